// Qt's own high-DPI scaling stays off in this program: the saver's pictures are sized in device
// pixels by the saver, and the dialogs are scaled by their views (a whole number, pictures kept
// crisp). The variables that tell Qt so are ours alone: the programs we start get the user's.
#pragma once

#include <QProcessEnvironment>

#include <map>
#include <optional>
#include <string>

namespace vorka::qtplatform {

// The scaling variables as they were before this program set its own (nothing: not set).
struct UserScaling {
    std::map<std::string, std::optional<std::string>> variables;
    std::optional<std::string> get(const char* name) const;
};

// Keeps the user's values, then switches Qt's scaling off for this process. Call before the
// QApplication is made.
UserScaling TakeOverQtScaling();

// The environment for a program we start: ours, with the scaling variables as the user had them.
QProcessEnvironment ChildEnvironment(const UserScaling& user);

}  // namespace vorka::qtplatform
