// Entry point of the generator: writes every file into the given directories.
#pragma once

#include <string>

namespace assetgen {

struct OutputDirs {
    std::string saver;    // the saver's own directory (GIF scenes, common waves)
    std::string carried;  // the pictures compiled into the program (PNG)
    std::string contact;  // contact sheets for review (PNG); empty: none
};

bool generateAll(const OutputDirs& dirs, std::string* error);

}  // namespace assetgen
