// Finds a file the way the saver's file names are meant: the exact name when it exists, else the
// first name in its directory (in sorted order) that matches without regard to ASCII case. Only
// regular files count.
#pragma once

#include <string>

namespace vorka::openal {

// The on-disk path for a name, or the empty text when there is no such file.
std::string ResolveCaseInsensitive(const std::string& path);

}  // namespace vorka::openal
