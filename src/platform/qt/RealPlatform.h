// The real platform: Qt widgets on X11 (or any Qt platform), the INI store, POSIX files, the
// desktop's document opener and OpenAL sound. Construct it once at the start of main; it owns the
// QApplication unless one exists already.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"

class QApplication;

namespace vorka::qtplatform {

class IniStore;
class QtWindows;

// How Qt starts.
struct QtStart {
    // The platform (or ';'-separated list, the first that works) Qt alone starts on; the programs
    // we start keep the user's QT_QPA_PLATFORM. Empty: as the environment says.
    std::string platform;
    // What to say after the program's name when no display opens, told whether Qt's Wayland
    // platform is missing from the machine. Unset: that X's display cannot be opened.
    std::function<std::string(bool waylandPlatformMissing)> noDisplayLine;
};

class RealPlatform : public platform::Platform {
public:
    RealPlatform(int& argc, char** argv, const QtStart& start = {});
    ~RealPlatform() override;
    RealPlatform(const RealPlatform&) = delete;
    RealPlatform& operator=(const RealPlatform&) = delete;

    platform::Clock& clock() override;
    platform::Random& random() override;
    platform::WindowSystem& windows() override;
    platform::PictureLoader& pictures() override;
    platform::SoundSystem& sound() override;
    platform::SoundClaim& soundClaim() override;
    platform::SettingsStore& store() override;
    platform::FileSystem& files() override;
    platform::Processes& processes() override;
    platform::DrawProbe& probe() override;
    platform::System& system() override;

    QtWindows& qtWindows();
    IniStore& iniStore();

private:
    struct Services;
    std::unique_ptr<QApplication> ownedApp_;
    std::unique_ptr<Services> s_;
};

}  // namespace vorka::qtplatform
