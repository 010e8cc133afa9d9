// What an installer would have done: tells the store where the saver's files are when it does not
// know yet, so a freshly built saver runs from its build tree.
#pragma once

#include <filesystem>

#include "platform/qt/IniStore.h"

namespace vorka::app {

// The directory of the running program.
std::filesystem::path ExecutableDirectory();

// When "Path" is not set, points it at the "saver" directory in `programDir` (and the sibling's
// "Path" at "v1" there, when that exists). Never overwrites a stored path. Recording is a
// courtesy: when the store cannot be written, the paths are kept in memory for this process.
void InstallDefaultPaths(qtplatform::IniStore& store, const std::filesystem::path& programDir);

}  // namespace vorka::app
