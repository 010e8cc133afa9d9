#include "shell/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "settings/Settings.h"

namespace vorka::shell {

RunMode ModeOf(const std::string& commandLine) {
    std::string line = commandLine;
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    if (line.find("/c") != std::string::npos) return RunMode::Settings;
    if (line.find("/s") != std::string::npos) return RunMode::Run;
    if (line.find("/p") != std::string::npos) return RunMode::Preview;
    return RunMode::None;
}

namespace {
// The options that are ours, in both spellings where daemons write both, and whether the next
// argument is their value.
struct Option {
    const char* name;
    bool takesValue;
};
constexpr Option Options[] = {
    {"-root", false},          {"--root", false},          // XScreenSaver 6 writes the latter
    {"-window-id", true},      {"--window-id", true},      {"--scene-minutes", true},
    {"--volume", true},        {"--no-sound", false},
};

const Option* OptionNamed(const std::string& arg) {
    for (const Option& o : Options)
        if (arg == o.name) return &o;
    return nullptr;
}

uint64_t WindowIdOf(const std::string& text) {
    if (text.empty()) return 0;
    // strtoull reports overflow only through errno and never clears it, so an old error would
    // reject a good id.
    errno = 0;
    char* end = nullptr;
    const unsigned long long id = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0' || id > 0xFFFFFFFFull) return 0;
    return id;
}
}  // namespace

Launch LaunchOf(const std::vector<std::string>& args, const std::string& xscreensaverWindow) {
    Launch launch;
    for (size_t i = 0; i < args.size(); ++i) launch.commandLine += (i ? " " : "") + args[i];
    bool hack = false;
    std::string windowArg;
    // The whole text must be a number: "5x" gives no value, so no override is set. Numbers out of
    // range are clamped, so 70 scene minutes become 60.
    const auto number = [](const std::string& text, int lo, int hi) -> std::optional<int> {
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || *end != '\0') return std::nullopt;
        return static_cast<int>(std::clamp<long>(v, lo, hi));
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "-root" || args[i] == "--root") hack = true;  // XScreenSaver 6 writes the latter
        // Taking the value advances i, so the next pass does not read it as a switch. Without a
        // value the switch is ignored and does not select hack mode.
        if ((args[i] == "-window-id" || args[i] == "--window-id") && hasValue) {
            hack = true;
            windowArg = args[++i];
        }
        if (args[i] == "--scene-minutes" && hasValue) launch.options.sceneMinutes = number(args[++i], 0, 60);
        if (args[i] == "--volume" && hasValue) launch.options.volume = number(args[++i], 0, 4000);
        if (args[i] == "--no-sound") launch.options.noSound = true;
    }
    launch.mode = ModeOf(launch.commandLine);
    // An inherited variable must not turn a start with /c, /s or /p into a hack run.
    if (!hack && launch.mode == RunMode::None && !xscreensaverWindow.empty()) hack = true;
    if (!hack) return launch;
    launch.mode = RunMode::Hack;
    // The daemon starts its hacks with -root and names its own window in the variable.
    launch.hostWindow = WindowIdOf(windowArg.empty() ? xscreensaverWindow : windowArg);
    return launch;
}

CommandLineRequest RequestOf(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") return {Request::Help, {}};
        if (arg == "--version") return {Request::Version, {}};
        const Option* option = OptionNamed(arg);
        if (option && option->takesValue) ++i;
        // A lone "--" and everything with one dash or none (the desktop's switches, a path that
        // holds "/s") keep the meaning they always had.
        if (!option && arg.size() > 2 && arg.compare(0, 2, "--") == 0) return {Request::UnknownOption, arg};
    }
    return {};
}

uint64_t PreviewWindowOf(const std::string& commandLine) {
    const std::string rest = commandLine.size() > 2 ? commandLine.substr(2) : std::string();
    try {
        // X window ids are unsigned 32-bit; the stored value keeps all 32 bits.
        const int32_t id = settings::NumericValue(rest, 32);
        // Going through uint32_t stops sign extension: a stored -1 becomes 4294967295, not a
        // 64-bit value with all bits set.
        return static_cast<uint32_t>(id);
    } catch (...) {
        return 0;
    }
}

}  // namespace vorka::shell
