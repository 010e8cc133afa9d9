// The picture files of the saver's own scenes (16-18) as the fake file system holds them:
// synthetic pictures of the right sizes in a directory.
#pragma once

#include <string>

#include "support/FakePlatform.h"

namespace vorka::testing {

inline void AddOwnSceneFiles(fake::FakePlatform& fake, const std::string& dir) {
    struct Pages {
        const char* prefix;
        int first, last, width, height;
    };
    const Pages pages[] = {
        {"sc16a_", 0, 13, 635, 260}, {"sc17a_", 0, 7, 537, 293}, {"sc17c_", 0, 6, 537, 293},
        {"sc17d_", 0, 1, 535, 424},  {"sc18a_", 0, 12, 576, 396}, {"sc18b_", 0, 11, 633, 444},
    };
    for (const Pages& p : pages)
        for (int n = p.first; n <= p.last; ++n)
            fake.addPicture(dir + p.prefix + std::to_string(n) + ".gif", p.width, p.height);
    fake.addPicture(dir + "sc16b.gif", 54, 23);
    fake.addPicture(dir + "sc16c.gif", 584, 152);
    fake.addPicture(dir + "sc17b.gif", 630, 56);
    for (int scene = 16; scene <= 18; ++scene) fake.addPicture(dir + "Vorka" + std::to_string(scene) + ".gif", 512, 384);
}

}  // namespace vorka::testing
