// Which window system a run opens, decided before Qt starts. The full-screen run prefers the
// session's Wayland compositor (a Wayland desktop has no X screen saver that could take the screen,
// its idle daemon starts the program), falling back to the X server (XWayland). The preview and a
// daemon's hack play inside an X window whose id they were given, so they need an X server; where
// there is none they say so in one line instead of starting.
#pragma once

#include <string>

#include "shell/CommandLine.h"

namespace vorka::shell {

// The variables that decide it, each empty when it is not set.
struct DisplayEnvironment {
    std::string qtPlatform;      // QT_QPA_PLATFORM: what the user (or a test) asked Qt for
    std::string x11Display;      // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
};

struct DisplayChoice {
    // The platform list to start Qt with ("wayland;xcb": the first that works); empty: as Qt
    // decides by itself (the user's QT_QPA_PLATFORM, else its default).
    std::string qtPlatform;
    // Not empty: the run does not start; the line to say after "<program>: ", then exit 1.
    std::string refusal;
};

// A platform the user named is kept, but a Wayland one for a mode that needs X: X is taken then
// when there is an X server, else the mode is refused.
DisplayChoice ChooseDisplay(RunMode mode, const DisplayEnvironment& env);

// What to say after "<program>: " when Qt could open no display at all, from what it tried
// (`qtPlatform` as Qt was started with, empty for its default: X) and whether Qt's Wayland platform
// is missing from this machine: "cannot open display ..." and why.
std::string NoDisplayLine(const DisplayEnvironment& env, bool waylandPlatformMissing);

}  // namespace vorka::shell
