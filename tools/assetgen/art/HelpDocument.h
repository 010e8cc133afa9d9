#pragma once

#include <string>

namespace assetgen {

// The help document the settings dialog's Help button opens with the desktop's viewer: a small
// HTML page under the name the build gives it (VORKA_HELP_DOCUMENT).
std::string helpDocument();
bool writeHelpDocument(const std::string& dir, std::string* error);

}  // namespace assetgen
