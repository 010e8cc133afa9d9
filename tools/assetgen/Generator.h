// Entry point of the generator: writes every file into the given directories.
#pragma once

#include <string>

namespace assetgen {

struct OutputDirs {
    std::string saver;    // the saver's own directory (GIF scenes, common waves)
    std::string carried;  // the pictures compiled into the program (PNG)
    std::string contact;  // contact sheets for review (PNG); empty: none
    std::string v1;       // the sibling directory (BMP scenes 1-15 and their waves); empty: none
};

bool generateAll(const OutputDirs& dirs, std::string* error);
// The sibling's scenes that exist so far, each with its contact sheet when contactDir is set, and
// the check picture once all fifteen do.
bool writeV1Scenes(const std::string& dir, const std::string& contactDir, std::string* error);

}  // namespace assetgen
