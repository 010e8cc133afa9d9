// The switches desktops start a screen saver with.
#pragma once

#include <cstdint>
#include <string>

namespace vorka::shell {

enum class RunMode { None, Settings, Run, Preview };

// "/c", then "/s", then "/p", each anywhere in the line and in any letter case; the first found
// decides.
RunMode ModeOf(const std::string& commandLine);

// The preview's window: the number the line starts with once its first two characters are
// dropped ("/p 1234" gives 1234), rounded to 32 bits; 0 when there is none.
uint64_t PreviewWindowOf(const std::string& commandLine);

}  // namespace vorka::shell
