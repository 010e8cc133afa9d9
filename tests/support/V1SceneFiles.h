// The sibling's files of the scenes that exist, as the fake file system holds them: synthetic
// pictures of the right sizes and waves, in a directory that also holds the check picture.
#pragma once

#include <string>

#include "support/FakePlatform.h"

namespace vorka::testing {

inline void AddV1SceneFiles(fake::FakePlatform& fake, const std::string& dir) {
    struct Picture {
        const char* name;
        int width, height;
    };
    const Picture pictures[] = {
        {"Vorka1.BMP", 640, 480},   {"RFlame.BMP", 520, 133},   {"LFlame.BMP", 115, 29},
        {"RTorch.BMP", 25, 25},     {"LTorch.BMP", 35, 18},     {"sky1.BMP", 529, 241},
        {"sky2.BMP", 200, 56},      {"lava1.BMP", 640, 368},    {"lava2.BMP", 512, 184},
        {"lftsouls.BMP", 492, 82},  {"righsoul.BMP", 324, 172}, {"portal.BMP", 310, 47},
        {"runner.BMP", 575, 360},   {"Vorka2.BMP", 512, 384},   {"zombies.bmp", 576, 354},
        {"Vorka3.BMP", 512, 384},   {"e1m2sky.bmp", 616, 255},  {"e1m2lp.bmp", 572, 237},
        {"e1m2rp.bmp", 452, 348},   {"Sc3torch.bmp", 132, 19},  {"Sc3_1.bmp", 532, 332},
        {"Sc3_2.bmp", 532, 166},    {"Vorka4.BMP", 512, 384},   {"sc4_1.bmp", 210, 38},
        {"sc4_2.bmp", 72, 24},      {"Vorka5.BMP", 512, 384},   {"sc5_1.bmp", 608, 124},
        {"sc5_2.bmp", 639, 98},     {"sc5_3.bmp", 192, 19},     {"vorka15.bmp", 512, 384},
    };
    for (const Picture& p : pictures) fake.addPicture(dir + p.name, p.width, p.height);
    for (const char* wave : {"thunder", "telenear", "telefar", "gun1", "gun2", "sc1back", "zombslap", "chicken",
                             "zombmoan", "sc3back", "alarm", "sc5back"})
        fake.addWave(dir + wave + ".wav", 1000);
}

}  // namespace vorka::testing
