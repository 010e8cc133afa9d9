#include "platform/qt/DisplaySoundLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace vorka::qtplatform {

namespace {

std::string SafeDisplayName(std::string display) {
    // ":0.1" and ":0" are one display; a host name's dots stay ("host.lan:0").
    const auto colon = display.rfind(':');
    if (colon != std::string::npos) {
        const auto dot = display.find('.', colon);
        if (dot != std::string::npos) display.resize(dot);
    }
    if (display.empty()) display = "none";
    for (char& c : display)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
    return display;
}

}  // namespace

std::string SoundLockPath(const std::string& display, const char* runtimeDir, unsigned uid) {
    const std::string name = SafeDisplayName(display);
    if (runtimeDir && *runtimeDir) return std::string(runtimeDir) + "/vorka2saver-sound-" + name + ".lock";
    return "/tmp/vorka2saver-sound-" + std::to_string(uid) + "-" + name + ".lock";
}

std::string DisplaySoundLock::PathForThisProcess() {
    const char* display = std::getenv("DISPLAY");
    return SoundLockPath(display ? display : "", std::getenv("XDG_RUNTIME_DIR"), ::getuid());
}

DisplaySoundLock::~DisplaySoundLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DisplaySoundLock::claimDisplaySound() {
    if (answered_) return held_;
    answered_ = true;
    // Never through a link someone else put there; not inherited by the document viewer we start.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) return held_ = true;
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (!held_) {
        ::close(fd_);
        fd_ = -1;
    }
    return held_;
}

}  // namespace vorka::qtplatform
