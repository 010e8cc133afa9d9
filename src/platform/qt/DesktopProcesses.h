// Opening documents with the desktop's viewer.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "platform/qt/OwnQtScaling.h"

namespace vorka::qtplatform {

class DesktopProcesses : public platform::Processes {
public:
    explicit DesktopProcesses(std::string opener = "xdg-open", UserScaling user = {})
        : opener_(std::move(opener)), user_(std::move(user)) {}
    // Starts the opener with the path as its only argument (no shell) and does not wait for it.
    // It runs in the user's environment, not in the one this program made for its own Qt.
    bool openDocument(const std::string& path) override;

private:
    std::string opener_;
    UserScaling user_;
};

}  // namespace vorka::qtplatform
