// assetgen --saver DIR [--v1 DIR] --carried DIR [--contact DIR]
// Generates every picture and sound of the saver's and the sibling's directories and the carried
// pictures.
#include <cstdio>
#include <cstring>
#include <string>

#include "Generator.h"

int main(int argc, char** argv) {
    assetgen::OutputDirs dirs;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--saver") dirs.saver = argv[i + 1];
        else if (opt == "--v1") dirs.v1 = argv[i + 1];
        else if (opt == "--carried") dirs.carried = argv[i + 1];
        else if (opt == "--contact") dirs.contact = argv[i + 1];
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", opt.c_str());
            return 2;
        }
    }
    if (dirs.saver.empty() || dirs.carried.empty()) {
        std::fprintf(stderr, "usage: assetgen --saver DIR [--v1 DIR] --carried DIR [--contact DIR]\n");
        return 2;
    }
    std::string error;
    if (!assetgen::generateAll(dirs, &error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
