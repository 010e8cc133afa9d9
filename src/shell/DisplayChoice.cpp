#include "shell/DisplayChoice.h"

#include <algorithm>

namespace vorka::shell {

namespace {

bool Names(const std::string& platforms, const std::string& name) {
    // A list of platforms separated by ';', each with its own ":arguments".
    for (size_t at = 0; at <= platforms.size();) {
        const size_t end = std::min(platforms.find(';', at), platforms.size());
        const std::string entry = platforms.substr(at, end - at);
        if (entry.substr(0, entry.find(':')) == name) return true;
        at = end + 1;
    }
    return false;
}

bool AsksForWayland(const std::string& platforms) {
    return Names(platforms, "wayland") || Names(platforms, "wayland-egl") || Names(platforms, "wayland-brcm");
}

std::string WhoNeedsX(RunMode mode) {
    return mode == RunMode::Preview ? "/p plays inside an X window and needs an X server"
                                    : "-root and -window-id play inside an X window and need an X server";
}

}  // namespace

DisplayChoice ChooseDisplay(RunMode mode, const DisplayEnvironment& env) {
    const bool needsX = mode == RunMode::Preview || mode == RunMode::Hack;
    if (needsX) {
        // Offscreen, minimal, xcb: whatever the user named that is not Wayland is theirs to choose.
        if (!env.qtPlatform.empty() && !AsksForWayland(env.qtPlatform)) return {};
        if (!env.x11Display.empty()) return {"xcb", {}};
        return {{}, "cannot open display: " + WhoNeedsX(mode) + " (XWayland on a Wayland desktop), and DISPLAY is not set"};
    }
    if (!env.qtPlatform.empty() || env.waylandDisplay.empty()) return {};
    if (mode == RunMode::Run) return {"wayland;xcb", {}};
    // The dialogs keep to X where there is one, as Qt would choose for them.
    if (env.x11Display.empty()) return {"wayland", {}};
    return {};
}

std::string NoDisplayLine(const DisplayEnvironment& env, bool waylandPlatformMissing) {
    const bool triedWayland = AsksForWayland(env.qtPlatform);
    const bool triedX = env.qtPlatform.empty() || Names(env.qtPlatform, "xcb");
    const std::string x = "'" + env.x11Display + "'";
    if (!triedWayland)
        return env.x11Display.empty() ? "cannot open display (DISPLAY is not set)" : "cannot open display " + x;
    std::string wayland;
    if (waylandPlatformMissing) wayland = "Qt's Wayland platform is not installed (Debian: qt6-wayland)";
    // Without WAYLAND_DISPLAY the Wayland library looks for "wayland-0".
    else if (env.waylandDisplay.empty()) wayland = "no Wayland compositor answers at 'wayland-0' (WAYLAND_DISPLAY is not set)";
    else wayland = "no Wayland compositor answers at '" + env.waylandDisplay + "'";
    if (triedX) wayland += env.x11Display.empty() ? ", and DISPLAY is not set" : ", nor does the X display " + x;
    return "cannot open display: " + wayland;
}

}  // namespace vorka::shell
