#pragma once

#include <string>

namespace assetgen {

// The help document the settings dialog's Help button opens: a rich-text file under the name the
// saver looks for ("readme.wri"), which word processors open as a document.
std::string helpDocument();
bool writeHelpDocument(const std::string& dir, std::string* error);

}  // namespace assetgen
