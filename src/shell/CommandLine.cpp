#include "shell/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "settings/Settings.h"

namespace vorka::shell {

RunMode ModeOf(const std::string& commandLine) {
    std::string line = commandLine;
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    if (line.find("/c") != std::string::npos) return RunMode::Settings;
    if (line.find("/s") != std::string::npos) return RunMode::Run;
    if (line.find("/p") != std::string::npos) return RunMode::Preview;
    return RunMode::None;
}

uint64_t PreviewWindowOf(const std::string& commandLine) {
    const std::string rest = commandLine.size() > 2 ? commandLine.substr(2) : std::string();
    try {
        // X window ids are unsigned 32-bit; the stored value keeps all 32 bits.
        const int32_t id = settings::NumericValue(rest, 32);
        return static_cast<uint32_t>(id);
    } catch (...) {
        return 0;
    }
}

}  // namespace vorka::shell
