/*
 * Builds a lock file's path from its purpose, the display and the user, and opens it; locking is
 * left to the callers.
 */
#include "platform/qt/DisplayLockFile.h"

#include <fcntl.h>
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
    // The colon is replaced too: "host.lan:0.1", cut to "host.lan:0" above, ends as "host.lan_0".
    // A slash becomes '_' as well, so the name stays a single path component.
    for (char& c : display)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
    return display;
}

}  // namespace

std::string SessionDisplayName() {
    // A variable that is set but empty counts as unset, and the next one is tried.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string DisplayLockPath(const std::string& what, const std::string& display, const char* runtimeDir, unsigned uid) {
    const std::string name = SafeDisplayName(display);
    if (runtimeDir && *runtimeDir) return std::string(runtimeDir) + "/vorka2saver-" + what + "-" + name + ".lock";
    // Users share /tmp, so the uid keeps their files apart.
    return "/tmp/vorka2saver-" + what + "-" + std::to_string(uid) + "-" + name + ".lock";
}

std::string DisplayLockPathForThisProcess(const std::string& what) {
    return DisplayLockPath(what, SessionDisplayName(), std::getenv("XDG_RUNTIME_DIR"), ::getuid());
}

int OpenLockFile(const std::string& path) {
    // Without O_EXCL or O_TRUNC, a file another process already made is opened as it is.
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
}

}  // namespace vorka::qtplatform
