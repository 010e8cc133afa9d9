/*
 * Saves the user's Qt scaling variables, overrides them in this process, and puts the saved values
 * back into the environment built for child programs.
 */
#include "platform/qt/OwnQtScaling.h"

#include <QByteArray>

#include "platform/qt/DesktopScale.h"

namespace vorka::qtplatform {

namespace {

constexpr const char* ScalingVariables[] = {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                            "QT_AUTO_SCREEN_SCALE_FACTOR"};

}  // namespace

// A variable saved as not set is returned as such, without asking the live environment, which now
// holds this program's own value.
std::optional<std::string> UserScaling::get(const char* name) const {
    if (auto it = variables.find(name); it != variables.end()) return it->second;
    return ProcessEnvironment(name);
}

UserScaling TakeOverQtScaling() {
    UserScaling user;
    // Has to come before the changes below, or the "0" set there would be saved as the user's
    // value.
    for (const char* name : ScalingVariables) user.variables[name] = ProcessEnvironment(name);
    // Sizes are device pixels: the scenes are stretched by the saver itself, never a second time
    // (and blurred) by Qt's high-DPI scaling.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* name : ScalingVariables)
        if (std::string_view(name) != "QT_ENABLE_HIGHDPI_SCALING") qunsetenv(name);
    return user;
}

QProcessEnvironment ChildEnvironment(const UserScaling& user) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : user.variables) {
        const QString key = QString::fromStdString(name);
        // Without the removal a child would inherit our "0" where the user had set nothing.
        if (value) environment.insert(key, QString::fromStdString(*value));
        else environment.remove(key);
    }
    return environment;
}

}  // namespace vorka::qtplatform
