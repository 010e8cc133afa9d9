// Which window system each mode opens, decided before Qt starts, and what is said when none opens.
#include <gtest/gtest.h>

#include <string>

#include "shell/DisplayChoice.h"

namespace vorka {
namespace {

using shell::ChooseDisplay;
using shell::DisplayEnvironment;
using shell::NoDisplayLine;
using shell::RunMode;

const char* NameOf(RunMode mode) {
    switch (mode) {
    case RunMode::None: return "none";
    case RunMode::Settings: return "/c";
    case RunMode::Run: return "/s";
    case RunMode::Preview: return "/p";
    case RunMode::Hack: return "-root";
    }
    return "?";
}

TEST(DisplayChoiceTest, TheRunPrefersWaylandAndWhatLivesInAnXWindowNeedsX) {
    const std::string needsX = "(XWayland on a Wayland desktop), and DISPLAY is not set";
    struct Case {
        RunMode mode;
        DisplayEnvironment env;  // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY
        std::string platform;
        std::string refusal;     // a part of the line; empty: none
    };
    const Case cases[] = {
        // A Wayland session: the run on the compositor, X (XWayland) if Qt cannot.
        {RunMode::Run, {"", ":0", "wayland-1"}, "wayland;xcb", ""},
        {RunMode::Run, {"", "", "wayland-1"}, "wayland;xcb", ""},
        // The dialogs as Qt would choose while there is an X server, Wayland where there is none.
        {RunMode::Settings, {"", ":0", "wayland-1"}, "", ""},
        {RunMode::Settings, {"", "", "wayland-1"}, "wayland", ""},
        {RunMode::None, {"", "", "wayland-1"}, "wayland", ""},
        // An X session is left to Qt, and so is a platform the user named.
        {RunMode::Run, {"", ":0", ""}, "", ""},
        {RunMode::Run, {"", "", ""}, "", ""},
        {RunMode::Run, {"xcb", ":0", "wayland-1"}, "", ""},
        {RunMode::Run, {"offscreen", "", "wayland-1"}, "", ""},
        // The preview and the hack play in an X window: X, through XWayland on a Wayland desktop.
        {RunMode::Preview, {"", ":0", "wayland-1"}, "xcb", ""},
        {RunMode::Hack, {"", ":1", ""}, "xcb", ""},
        {RunMode::Hack, {"wayland", ":0", "wayland-1"}, "xcb", ""},
        {RunMode::Preview, {"wayland-egl", ":0", "wayland-1"}, "xcb", ""},
        {RunMode::Hack, {"offscreen", "", ""}, "", ""},
        {RunMode::Hack, {"xcb", "", "wayland-1"}, "", ""},
        // ... and say so in one line where there is no X server.
        {RunMode::Preview, {"", "", "wayland-1"}, "", "/p plays inside an X window and needs an X server " + needsX},
        {RunMode::Hack, {"wayland", "", "wayland-1"}, "", "-root and -window-id play inside an X window and need an X server " + needsX},
        {RunMode::Hack, {"wayland;xcb", "", "wayland-1"}, "", "-root and -window-id"},
        {RunMode::Hack, {"", "", ""}, "", "-root and -window-id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.mode)) + " QT_QPA_PLATFORM=" + c.env.qtPlatform +
                     " DISPLAY=" + c.env.x11Display + " WAYLAND_DISPLAY=" + c.env.waylandDisplay);
        const shell::DisplayChoice choice = ChooseDisplay(c.mode, c.env);
        EXPECT_EQ(choice.qtPlatform, c.platform);
        if (c.refusal.empty()) {
            EXPECT_EQ(choice.refusal, "");
        } else {
            EXPECT_EQ(choice.refusal.rfind("cannot open display: ", 0), 0u) << choice.refusal;
            EXPECT_NE(choice.refusal.find(c.refusal), std::string::npos) << choice.refusal;
        }
    }
}

TEST(DisplayChoiceTest, TheLineWithoutADisplayNamesWhatWasTried) {
    struct Case {
        DisplayEnvironment env;
        bool waylandPlatformMissing;
        std::string line;
    };
    const Case cases[] = {
        // X alone, in the words the program always used.
        {{"", "", ""}, false, "cannot open display (DISPLAY is not set)"},
        {{"", ":9999", ""}, false, "cannot open display ':9999'"},
        {{"xcb", ":9", "wayland-1"}, false, "cannot open display ':9'"},
        // Wayland first, then X.
        {{"wayland;xcb", "", "wayland-9"}, false,
         "cannot open display: no Wayland compositor answers at 'wayland-9', and DISPLAY is not set"},
        {{"wayland;xcb", ":5", "wayland-9"}, false,
         "cannot open display: no Wayland compositor answers at 'wayland-9', nor does the X display ':5'"},
        {{"wayland;xcb", "", "wayland-0"}, true,
         "cannot open display: Qt's Wayland platform is not installed (Debian: qt6-wayland), and DISPLAY is not set"},
        // Wayland alone.
        {{"wayland", "", "wayland-0"}, true, "cannot open display: Qt's Wayland platform is not installed (Debian: qt6-wayland)"},
        {{"wayland", ":0", ""}, false,
         "cannot open display: no Wayland compositor answers at 'wayland-0' (WAYLAND_DISPLAY is not set)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("QT_QPA_PLATFORM=" + c.env.qtPlatform + " DISPLAY=" + c.env.x11Display +
                     " WAYLAND_DISPLAY=" + c.env.waylandDisplay);
        EXPECT_EQ(NoDisplayLine(c.env, c.waylandPlatformMissing), c.line);
    }
}

}  // namespace
}  // namespace vorka
