// The switches desktops start a screen saver with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorka::shell {

enum class RunMode { None, Settings, Run, Preview, Hack };

// "/c", then "/s", then "/p", each anywhere in the line and in any letter case; the first found
// decides.
RunMode ModeOf(const std::string& commandLine);

// How this process was started, decided once: as a screen-saver daemon's hack ("-root" or "--root",
// "-window-id <id>" or "--window-id <id>" among the arguments, or, without a desktop switch,
// XScreenSaver's XSCREENSAVER_WINDOW), else by the desktop switches of the joined arguments.
// A daemon's hack options: each overrides the user's setting for this run ("--scene-minutes N"
// 0-60, "--volume N" 0-4000 as stored, "--no-sound").
struct HackOptions {
    std::optional<int> sceneMinutes;
    std::optional<int> volume;
    bool noSound = false;
};

struct Launch {
    RunMode mode = RunMode::None;
    std::string commandLine;  // the arguments joined by blanks
    uint64_t hostWindow = 0;  // Hack: the window to play in; 0 is the root window
    HackOptions options;
};
// `xscreensaverWindow` is the variable's value, empty when it is not set. Window ids are decimal
// or hexadecimal with 0x, as XScreenSaver writes them.
Launch LaunchOf(const std::vector<std::string>& args, const std::string& xscreensaverWindow);

// What the arguments ask before any mode is chosen, as of any command-line program: "--help" the
// usage, "--version" the version; an argument starting with "--" that is none of these nor one of
// the options above is a mistake. The first of these in the line decides (the value of an option
// that takes one is never read as one). A line without any runs its mode as LaunchOf decides.
enum class Request { Mode, Help, Version, UnknownOption };
struct CommandLineRequest {
    Request request = Request::Mode;
    std::string option;  // UnknownOption: the argument
};
CommandLineRequest RequestOf(const std::vector<std::string>& args);

// The preview's window: the number the line starts with once its first two characters are
// dropped ("/p 1234" gives 1234), rounded to 32 bits; 0 when there is none.
uint64_t PreviewWindowOf(const std::string& commandLine);

}  // namespace vorka::shell
