// What an installer would have done: tells the store where the saver's files are when it does not
// know yet, so a freshly built saver runs from its build tree.
#pragma once

#include "platform/Platform.h"

namespace vorka::app {

// When "Path" is not set, points it at the "saver" directory beside the executable (and the
// sibling's "Path" at "v1" beside it, when that exists). Never overwrites a stored path.
void InstallDefaultPaths(platform::SettingsStore& store);

}  // namespace vorka::app
