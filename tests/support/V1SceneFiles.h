// The sibling's files of the scenes that exist, as the fake file system holds them: synthetic
// pictures of the right sizes and waves, in a directory that also holds the check picture.
#pragma once

#include <string>

#include "support/FakePlatform.h"

namespace vorka::testing {

// With `keyHoles`, every picture has pixels of the colour key scattered over it, so keyed blits
// leave some of what is under them.
inline void AddV1SceneFiles(fake::FakePlatform& fake, const std::string& dir, bool keyHoles = false) {
    // The name carries its own extension and letter case, both of which vary between the files of
    // one scene.
    struct Picture {
        const char* name;
        int width, height;
    };
    // Sizes are whole sheets, not cells: zombies.bmp at 576 x 354 holds 8 columns and 3 rows of 72
    // x 118 cells. A wrong size here would move the source rectangles that the scene tests expect.
    // The two names vorka15.bmp and Vorka15.BMP are separate entries, the check picture and the
    // background of scene 15.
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
        {"Vorka6.BMP", 512, 384},   {"sc6_1.bmp", 261, 49},     {"sc6_2.bmp", 91, 198},
        {"sc6_3.bmp", 536, 374},    {"sc6_4.bmp", 536, 374},    {"sc6_5.bmp", 536, 374},
        {"sc6_6.bmp", 84, 17},      {"sc6_7.bmp", 84, 19},      {"sc6_8.bmp", 77, 24},
        {"sc6_9.bmp", 105, 32},     {"Vorka7.BMP", 512, 384},   {"sc7_26.bmp", 49, 84},
        {"Vorka8.BMP", 512, 384},   {"sc8_1.bmp", 357, 85},     {"sc8_2.bmp", 636, 316},
        {"sc8_3.bmp", 90, 28},      {"sc8_4.bmp", 100, 49},     {"sc8_5.bmp", 94, 47},
        {"sc8_6.bmp", 500, 154},    {"Vorka9.BMP", 512, 384},   {"sc9_1.bmp", 540, 370},
        {"Vorka10.BMP", 512, 384},  {"sc10_1.bmp", 564, 465},   {"sc10_2.bmp", 564, 465},
        {"sc10_3.bmp", 568, 360},   {"sc10_20.bmp", 269, 239},  {"Vorka11.BMP", 512, 384},
        {"sc11_5.bmp", 636, 59},    {"sc11_6.bmp", 492, 59},    {"sc11_7.bmp", 624, 156},
        {"Vorka12.BMP", 512, 384},  {"sc12_1.bmp", 584, 207},   {"sc12_2.bmp", 192, 45},
        {"sc12_3.bmp", 114, 34},    {"Vorka13.BMP", 512, 384},  {"sc13a_30.bmp", 221, 273},
        {"Vorka14.BMP", 512, 384},  {"sc14_1.bmp", 610, 384},   {"sc14a_0.bmp", 485, 115},
        {"sc14a_1.bmp", 97, 115},   {"Vorka15.BMP", 512, 384},  {"sc15a_30.bmp", 314, 352},
    };
    // Counts pictures only when keyHoles is set; it then feeds both the seed and the position of
    // the holes, so neighbouring pictures differ.
    int tag = 0;
    const auto add = [&](const std::string& name, int width, int height) {
        // Without holes the fake makes the picture from its size alone and the counter stays at 0.
        if (!keyHoles) return fake.addPicture(dir + name, width, height);
        // The counter goes up before it is used, so the first picture has seed 101 and the hole
        // test below sees the same tag of 1.
        platform::Picture p = fake::FakePlatform::syntheticPicture(width, height, static_cast<uint32_t>(++tag + 100));
        // Clears one block in four, each 3 pixels wide and 2 high, along diagonals. With tag 1,
        // rows 0 and 1 lose x 9 to 11 and 21 to 23, and rows 2 and 3 lose x 6 to 8 and so on.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x / 3 + y / 2 + tag) % 4 == 0) p.pixels[static_cast<size_t>(y) * width + x] = 0;
        fake.addPicture(dir + name, std::move(p));
    };
    // The table goes first and the numbered pages follow; with holes on, inserting a picture
    // changes the seed and holes of those added after it.
    for (const Picture& p : pictures) add(p.name, p.width, p.height);
    // These ranges hold pages of equal size. Pages of another size, such as sc7_26 or sc10_20,
    // stand in the table instead.
    for (int page = 10; page <= 25; ++page) add("sc7_" + std::to_string(page) + ".bmp", 638, 476);
    for (int page = 4; page <= 15; ++page) add("sc10_" + std::to_string(page) + ".bmp", 538, 478);
    for (int page = 1; page <= 4; ++page) add("sc11_" + std::to_string(page) + ".bmp", 628, 323);
    for (int page = 1; page <= 3; ++page) add("sc13_" + std::to_string(page) + ".bmp", 486, 475);
    for (int page = 0; page <= 29; ++page) {
        add("sc13a_" + std::to_string(page) + ".bmp", 442, 273);
        add("sc15a_" + std::to_string(page) + ".bmp", 628, 352);
    }
    // Names are listed without the extension, which is also how the fixture's Played reports them.
    for (const char* wave : {"thunder", "telenear", "telefar", "gun1", "gun2", "sc1back", "zombslap", "chicken",
                             "zombmoan", "sc3back", "alarm", "sc5back", "scream2", "rpg", "rpgexp", "Gib1", "boom2",
                             "Click1", "sc6back", "ogresupr", "zmoan", "moan2", "moan3", "fall", "zombhit", "z_pain",
                             "z_pain1", "o_crunch", "o_pain", "sc7back", "shotgun2", "guncock", "axemiss", "sc10back",
                             "sc12_1", "sc12_2", "sc12_3", "sc12_4", "sc12_5", "windfly", "train", "breath1",
                             "breath2", "wind2"})
        fake.addWave(dir + wave + ".wav", 1000);
}

}  // namespace vorka::testing
