// The sibling's directory as its scenes read it: every picture of every scene painted so far with
// its exact name, size and grid, keyed sheets on exact black, plain cells that carry the background
// under them, the waves' levels and loops, and the check picture only when all fifteen scenes exist.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "art/V1Scenes.h"
#include "SoundChecks.h"
#include "toolkit/Writers.h"

namespace assetgen {
namespace {

// Holds the sibling's generated directory to two hand-written tables, one of pictures and one of
// waves, each row tagged with its scene. paintedScenes asks the generator's own list which scenes
// exist, and the table-driven tests pass over rows of the others, so a partly painted set can
// still pass. bmp() reads a picture once and shares it between the tests, which then check names
// and sizes, use of exact black, and agreement between cells and backgrounds. The waves form a
// parameterised suite that skips unpainted scenes when it runs.
const std::string kV1 = ASSETGEN_V1_DIR;

// scene ties a row to the painted list, and the cell size times the grid must give the picture's
// size. keyed marks a sheet whose exact black is left out when it is drawn. Keyed figures mostly
// have -1 as their place too, and a plain sheet with a place is compared with the background
// there.
struct V1File {
    int scene;
    std::string name;
    int width, height, cellW, cellH, cols, rows;
    bool keyed;
    int destX, destY;  // where its cells are drawn (design pixels); -1 for the background
};

// From the scenes' scripts: names exactly as they are read (lookups fold case).
const std::vector<V1File>& v1Files() {
    // The grid columns can be checked by hand: lava1.BMP is 10 x 64 = 640 wide and 2 x 184 = 368
    // high. Scene 1's places are on a larger scale than its background, reaching x 748 over a
    // picture 640 wide, so they cannot be used as pixel positions in it. For the other scenes a
    // place counts in background pixels, and the whole cell has to fit: sc15a_30.bmp starts at y
    // 32 and is 352 high, which ends exactly at 384.
    static const std::vector<V1File> files = {
        {1, "Vorka1.BMP", 640, 480, 640, 480, 1, 1, false, -1, -1},
        {1, "RFlame.BMP", 520, 133, 52, 133, 10, 1, false, 748, 354},
        {1, "LFlame.BMP", 115, 29, 23, 29, 5, 1, false, 7, 386},
        {1, "RTorch.BMP", 25, 25, 5, 25, 5, 1, false, 441, 336},
        {1, "LTorch.BMP", 35, 18, 7, 18, 5, 1, false, 273, 349},
        {1, "sky1.BMP", 529, 241, 529, 241, 1, 1, true, 0, 0},
        {1, "sky2.BMP", 200, 56, 200, 56, 1, 1, true, 503, 222},
        {1, "lava1.BMP", 640, 368, 64, 184, 10, 2, false, 566, 298},
        {1, "lava2.BMP", 512, 184, 64, 184, 8, 1, false, 566, 298},
        {1, "lftsouls.BMP", 492, 82, 41, 82, 12, 1, false, 497, 327},
        {1, "righsoul.BMP", 324, 172, 54, 86, 6, 2, false, 702, 310},
        {1, "portal.BMP", 310, 47, 31, 47, 10, 1, false, 615, 367},
        {1, "runner.BMP", 575, 360, 115, 120, 5, 3, true, -1, -1},
        {2, "Vorka2.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {2, "zombies.bmp", 576, 354, 72, 118, 8, 3, false, 185, 165},
        {3, "Vorka3.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {3, "e1m2sky.bmp", 616, 255, 28, 85, 22, 3, false, 97, 66},
        {3, "e1m2lp.bmp", 572, 237, 143, 79, 4, 3, false, 188, 179},
        {3, "e1m2rp.bmp", 452, 348, 113, 116, 4, 3, false, 399, 245},
        // The second torch reads its cells one row lower: the sheet has a 19th row.
        {3, "Sc3torch.bmp", 132, 19, 11, 19, 12, 1, false, 323, 127},
        {3, "Sc3_1.bmp", 532, 332, 133, 166, 4, 2, false, 67, 218},
        {3, "Sc3_2.bmp", 532, 166, 133, 166, 4, 1, false, 67, 218},
        {4, "Vorka4.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {4, "sc4_1.bmp", 210, 38, 21, 38, 10, 1, false, 251, 77},
        {4, "sc4_2.bmp", 72, 24, 36, 24, 2, 1, false, 156, 85},
        {5, "Vorka5.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {5, "sc5_1.bmp", 608, 124, 152, 124, 4, 1, false, 68, 80},
        {5, "sc5_2.bmp", 639, 98, 71, 49, 9, 2, false, 391, 247},
        {5, "sc5_3.bmp", 192, 19, 16, 19, 12, 1, false, 391, 336},
        {6, "Vorka6.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {6, "sc6_1.bmp", 261, 49, 261, 49, 1, 1, true, -1, -1},
        {6, "sc6_2.bmp", 91, 198, 91, 33, 1, 6, true, -1, -1},
        {6, "sc6_3.bmp", 536, 374, 134, 187, 4, 2, false, 107, 157},
        {6, "sc6_4.bmp", 536, 374, 134, 187, 4, 2, false, 107, 157},
        {6, "sc6_5.bmp", 536, 374, 134, 187, 4, 2, false, 107, 157},
        {6, "sc6_6.bmp", 84, 17, 14, 17, 6, 1, false, 70, 58},
        {6, "sc6_7.bmp", 84, 19, 14, 19, 6, 1, false, 191, 75},
        {6, "sc6_8.bmp", 77, 24, 11, 24, 7, 1, false, 325, 154},
        {6, "sc6_9.bmp", 105, 32, 15, 32, 7, 1, false, 438, 59},
        {7, "Vorka7.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {7, "sc7_10.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_11.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_12.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_13.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_14.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_15.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_16.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_17.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_18.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_19.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_20.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_21.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_22.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_23.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_24.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_25.bmp", 638, 476, 319, 238, 2, 2, false, 105, 103},
        {7, "sc7_26.bmp", 49, 84, 49, 84, 1, 1, false, 376, 103},
        {8, "Vorka8.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {8, "sc8_1.bmp", 357, 85, 51, 85, 7, 1, false, 254, 141},
        {8, "sc8_2.bmp", 636, 316, 106, 158, 6, 2, false, 365, 149},
        {8, "sc8_3.bmp", 90, 28, 9, 28, 10, 1, false, 228, 137},
        {8, "sc8_4.bmp", 100, 49, 50, 49, 2, 1, false, 14, 124},
        {8, "sc8_5.bmp", 94, 47, 47, 47, 2, 1, false, 461, 125},
        {8, "sc8_6.bmp", 500, 154, 100, 154, 5, 1, false, 91, 154},
        {9, "Vorka9.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {9, "sc9_1.bmp", 540, 370, 180, 185, 3, 2, false, 136, 117},
        {10, "Vorka10.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {10, "sc10_1.bmp", 564, 465, 94, 93, 6, 5, false, 123, 208},
        {10, "sc10_2.bmp", 564, 465, 94, 93, 6, 5, false, 123, 208},
        {10, "sc10_3.bmp", 568, 360, 142, 90, 4, 4, false, 24, 119},
        // The backdrop under every frame of the large figure: the background itself.
        {10, "sc10_20.bmp", 269, 239, 269, 239, 1, 1, false, 193, 130},
        {10, "sc10_4.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_5.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_6.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_7.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_8.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_9.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_10.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_11.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_12.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_13.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_14.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {10, "sc10_15.bmp", 538, 478, 269, 239, 2, 2, true, -1, -1},
        {11, "Vorka11.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {11, "sc11_1.bmp", 628, 323, 157, 323, 4, 1, false, 261, 61},
        {11, "sc11_2.bmp", 628, 323, 157, 323, 4, 1, false, 261, 61},
        {11, "sc11_3.bmp", 628, 323, 157, 323, 4, 1, false, 261, 61},
        {11, "sc11_4.bmp", 628, 323, 157, 323, 4, 1, false, 261, 61},
        {11, "sc11_5.bmp", 636, 59, 53, 59, 12, 1, false, 139, 9},
        {11, "sc11_6.bmp", 492, 59, 41, 59, 12, 1, false, 319, 1},
        {11, "sc11_7.bmp", 624, 156, 52, 52, 12, 3, false, 219, 48},
        {12, "Vorka12.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {12, "sc12_1.bmp", 584, 207, 73, 69, 8, 3, false, 302, 144},
        {12, "sc12_2.bmp", 192, 45, 32, 45, 6, 1, false, 0, 85},
        {12, "sc12_3.bmp", 114, 34, 19, 34, 6, 1, false, 124, 55},
        {13, "Vorka13.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {13, "sc13_1.bmp", 486, 475, 162, 95, 3, 5, false, 167, 160},
        {13, "sc13_2.bmp", 486, 475, 162, 95, 3, 5, false, 167, 160},
        {13, "sc13_3.bmp", 486, 475, 162, 95, 3, 5, false, 167, 160},
        {13, "sc13a_0.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_1.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_2.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_3.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_4.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_5.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_6.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_7.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_8.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_9.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_10.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_11.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_12.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_13.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_14.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_15.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_16.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_17.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_18.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_19.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_20.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_21.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_22.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_23.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_24.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_25.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_26.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_27.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_28.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_29.bmp", 442, 273, 221, 273, 2, 1, true, -1, -1},
        {13, "sc13a_30.bmp", 221, 273, 221, 273, 1, 1, false, 32, 109},
        {14, "Vorka14.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {14, "sc14_1.bmp", 610, 384, 122, 48, 5, 8, false, 44, 142},
        {14, "sc14a_0.bmp", 485, 115, 97, 115, 5, 1, true, -1, -1},
        {14, "sc14a_1.bmp", 97, 115, 97, 115, 1, 1, false, 116, 266},
        {15, "Vorka15.BMP", 512, 384, 512, 384, 1, 1, false, -1, -1},
        {15, "sc15a_0.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_1.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_2.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_3.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_4.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_5.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_6.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_7.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_8.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_9.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_10.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_11.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_12.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_13.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_14.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_15.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_16.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_17.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_18.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_19.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_20.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_21.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_22.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_23.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_24.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_25.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_26.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_27.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_28.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_29.bmp", 628, 352, 314, 352, 2, 1, true, -1, -1},
        {15, "sc15a_30.bmp", 314, 352, 314, 352, 1, 1, false, 0, 32},
    };
    // The table is built on the first call and kept until the program ends, so the reference can
    // be held freely.
    return files;
}

// name has no extension; the tests add ".wav". It also becomes the name of the test case, so it
// may hold only letters, digits and underscores and must not occur twice.
struct V1Wave {
    int scene;  // the first scene that uses it writes it
    std::string name;
    bool loops;
    double minSeconds;
};

// A wave used by several scenes has one row, under the scene that writes it. Scenes 8, 9, 11 and
// 15 have no rows, so no wave is expected from them. Each looping wave is asked to last at least 2
// seconds, which is 44100 samples at 22050 Hz.
const std::vector<V1Wave>& v1Waves() {
    static const std::vector<V1Wave> waves = {
        {1, "thunder", false, 1.5}, {1, "telenear", false, 0.3}, {1, "telefar", false, 0.3},
        {1, "gun1", false, 0.15},   {1, "gun2", false, 0.15},    {1, "sc1back", true, 2.0},
        {2, "zombslap", false, 0.1}, {2, "chicken", false, 0.3},  {2, "zombmoan", true, 2.0},
        {3, "sc3back", true, 2.0},   {4, "alarm", false, 0.5},    {5, "sc5back", true, 2.0},
        {6, "scream2", false, 0.5},  {6, "rpg", false, 0.3},      {6, "rpgexp", false, 0.8},
        {6, "Gib1", false, 0.3},     {6, "boom2", false, 0.8},    {6, "Click1", false, 0.03},
        {6, "sc6back", true, 2.0},   {7, "ogresupr", false, 0.5}, {7, "zmoan", false, 0.5},
        {7, "moan2", false, 0.5},    {7, "moan3", false, 0.5},    {7, "fall", false, 0.3},
        {7, "zombhit", false, 0.1},  {7, "z_pain", false, 0.3},   {7, "z_pain1", false, 0.3},
        {7, "o_crunch", false, 0.2}, {7, "o_pain", false, 0.3},   {7, "sc7back", true, 2.0},
        {10, "shotgun2", false, 0.4}, {10, "guncock", false, 0.2}, {10, "axemiss", false, 0.2},
        {10, "sc10back", true, 2.0}, {12, "sc12_1", false, 0.2}, {12, "sc12_2", false, 0.2},
        {12, "sc12_3", false, 0.2}, {12, "sc12_4", false, 0.2},  {12, "sc12_5", true, 2.0},
        {13, "windfly", true, 2.0}, {14, "train", false, 2.0},   {14, "breath1", false, 0.5},
        {14, "breath2", false, 0.5}, {14, "wind2", true, 2.0},
    };
    return waves;
}

// GoogleTest picks this up by argument lookup, so a failing case is shown by the wave's name and
// not as the bytes of the struct.
void PrintTo(const V1Wave& w, std::ostream* os) { *os << w.name; }

// Being a set, it answers whether a scene is painted and, by its size, whether all are. A number
// listed twice would count once, so comparing the size with kV1SceneCount is a count of different
// scenes.
std::set<int> paintedScenes() {
    std::set<int> s;
    for (const V1Scene& v : v1Scenes()) s.insert(v.number);
    return s;
}

// A picture that cannot be read is reported here with the reader's reason and stays in the cache
// as a null image. The failure is thus reported once, and later callers get the null image again.
// EXPECT is used because an ASSERT cannot stand in a function that returns a value. References
// stay valid as the cache grows, since std::map does not move its entries, and the tests below
// hold a background and a sheet at the same time.
const QImage& bmp(const std::string& name) {
    static std::map<std::string, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::string why;
        it = cache.emplace(name, readBmp(kV1 + "/" + name, &why)).first;
        EXPECT_FALSE(it->second.isNull()) << name << ": " << why;
    }
    return it->second;
}

// The mask drops the alpha byte: opaque black is 0xFF000000 in a QImage, and comparing it with 0
// directly would never match.
bool isBlack(QRgb c) { return (c & 0xffffff) == 0; }

TEST(SiblingDirectory, EveryFileOfAPaintedSceneHasItsExactNameSizeAndGrid) {
    const std::set<int> painted = paintedScenes();
    for (const V1File& f : v1Files()) {
        if (!painted.count(f.scene)) continue;
        const QImage& img = bmp(f.name);
        // A null picture ends the test here, before its size is compared with the table.
        ASSERT_FALSE(img.isNull()) << f.name;
        EXPECT_EQ(img.width(), f.width) << f.name;
        EXPECT_EQ(img.height(), f.height) << f.name;
        // These two lines test the table rather than the picture. A wrong cell size or count would
        // otherwise send the cell tests below to the wrong pixels.
        EXPECT_EQ(f.cols * f.cellW, f.width) << f.name;
        EXPECT_EQ(f.rows * f.cellH, f.height) << f.name;
    }
    for (const V1Wave& w : v1Waves()) {
        if (!painted.count(w.scene)) continue;
        // Asks only that the wave can be read and has samples; its level, length and ending are
        // the business of V1Sounds.
        EXPECT_FALSE(readWav16(kV1 + "/" + w.name + ".wav").samples.empty()) << w.name;
    }
}

// Collects the names that painted scenes may write and rejects any other. A file of a scene that
// is not painted yet counts as extra, so a half-finished scene cannot leave pictures behind
// unnoticed. Missing files are found by the test above.
TEST(SiblingDirectory, HoldsNothingElse) {
    const std::set<int> painted = paintedScenes();
    std::set<std::string> expected;
    for (const V1File& f : v1Files()) {
        if (painted.count(f.scene)) expected.insert(f.name);
    }
    for (const V1Wave& w : v1Waves()) {
        if (painted.count(w.scene)) expected.insert(w.name + ".wav");
    }
    // Differs from Vorka15.BMP in case alone, and the set compares case exactly, so both names
    // must be listed. The check picture is expected once the fifteenth scene is there.
    if (painted.size() == kV1SceneCount) expected.insert("vorka15.bmp");
    for (const auto& e : std::filesystem::directory_iterator(kV1))
        EXPECT_TRUE(expected.count(e.path().filename().string())) << e.path();
}

// The saver offers the sibling's scenes only when the check picture is there; it must not be
// until every scene can be played, or a run would end on the first missing file.
TEST(SiblingDirectory, CheckPictureExistsExactlyWhenAllFifteenScenesDo) {
    const bool all = paintedScenes().size() == kV1SceneCount;
    // Compares two truth values, so it fails both when the picture is missing from a full set and
    // when it is present in an incomplete one.
    EXPECT_EQ(std::filesystem::exists(kV1 + "/vorka15.bmp"), all);
    if (all) {
        // The check picture has to be a copy of scene 15's background. QImage compares size,
        // format and pixels, not just the names or dimensions.
        EXPECT_EQ(bmp("vorka15.bmp"), bmp("Vorka15.BMP"));
    }
}

// Keyed sheets leave the scene showing through exact black and nowhere else; plain sheets and
// backgrounds never hold exact black, so a key can never punch holes in them.
TEST(SiblingDirectory, ExactBlackOnlyAroundKeyedFigures) {
    // Counts exact black over the whole picture first. For a plain picture the count must be 0 and
    // the loop moves on; a keyed sheet goes through two more checks, on the sheet and then on each
    // cell.
    const std::set<int> painted = paintedScenes();
    for (const V1File& f : v1Files()) {
        if (!painted.count(f.scene)) continue;
        const QImage& img = bmp(f.name);
        int black = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) black += isBlack(img.pixel(x, y));
        if (!f.keyed) {
            EXPECT_EQ(black, 0) << f.name;
            continue;
        }
        // Mostly key, but with a figure in it: every cell has something to show.
        EXPECT_GT(black, img.width() * img.height() / 4) << f.name;
        // Goes cell by cell because a sheet's total would hide one empty frame among full ones,
        // and the figure would vanish for that frame. A cell of 269 x 239 pixels must show more
        // than 64291 / 50 = 1285 of them.
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.cols; ++c) {
                int shown = 0;
                for (int y = 0; y < f.cellH; ++y)
                    for (int x = 0; x < f.cellW; ++x) shown += !isBlack(img.pixel(c * f.cellW + x, r * f.cellH + y));
                EXPECT_GT(shown, f.cellW * f.cellH / 50) << f.name << " cell " << c << "," << r;
            }
    }
}

// Every plainly blitted cell carries the background under it: along its edges, away from the
// figure, most of its pixels are the background's own, so no seam shows where it is drawn.
TEST(SiblingDirectory, PlainCellsCarryTheBackgroundAlongTheirEdges) {
    const std::set<int> painted = paintedScenes();
    for (const V1File& f : v1Files()) {
        // Leaves out keyed sheets, whose edges are meant to be black, backgrounds, which have no
        // place, and scene 1, whose places are not in its background's pixels.
        if (!painted.count(f.scene) || f.keyed || f.destX < 0 || f.scene == 1) continue;
        // The name is put together from the scene number and must match the table's spelling,
        // capitals included, or bmp() would look for another file.
        const QImage& bg = bmp("Vorka" + std::to_string(f.scene) + ".BMP");
        const QImage& img = bmp(f.name);
        // The torch sheet's 19th row belongs to the second torch's reading, one row lower. The
        // first torch covers rows 0 to 17, so its bottom edge is row 17 and the extra row is left
        // out of the ring.
        const int cellH = f.name == "Sc3torch.bmp" ? 18 : f.cellH;
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.cols; ++c) {
                int total = 0, same = 0;
                for (int y = 0; y < cellH; ++y)
                    for (int x = 0; x < f.cellW; ++x) {
                        // Skips the inside of the cell, where the figure moves, and keeps the ring
                        // one pixel wide. For the torch's 11 x 18 that leaves 2 * 11 + 2 * 16 = 54
                        // pixels.
                        if (x > 0 && y > 0 && x < f.cellW - 1 && y < cellH - 1) continue;
                        ++total;
                        // Colours must be equal, not close, so a cell cut one pixel off loses most
                        // of its matches on a textured background. The stride down the sheet is
                        // the full f.cellH, even where the compared height is smaller.
                        same += img.pixel(c * f.cellW + x, r * f.cellH + y) == bg.pixel(f.destX + x, f.destY + y);
                    }
                // Half of the ring is enough, as a moving figure may touch the edge; the torch
                // needs 27 of its 54 pixels.
                EXPECT_GE(same, total / 2) << f.name << " cell " << c << "," << r;
            }
    }
}

// Scenes whose moving parts are each rendered as the set with that part added (the yard's dead
// man; the engine hall's demon, engine, gate and torches; the larder's ogre and the dead with their pools of shadow; the prisoner and the dungeon's
// small loops; the kennel's hound and flames): a cell's outer ring differs from the background only
// where the part itself reaches the cell's edge, where the saver would show it cut off by a
// straight line, or where its shadow or light spills over the edge, which would show as a seam.
// None may.
TEST(SiblingDirectory, RenderedPartsStayInsideTheirCells) {
    struct Rendered {
        int scene;
        bool pastBorder;  // a ring on the picture's own border cuts nothing off (a figure standing on it)
    };
    const std::set<int> painted = paintedScenes();
    for (const Rendered& scene : {Rendered{2, false}, Rendered{3, true}, Rendered{7, false}, Rendered{11, false},
                                  Rendered{12, false}}) {
        if (!painted.count(scene.scene)) continue;
        const QImage& bg = bmp("Vorka" + std::to_string(scene.scene) + ".BMP");
        for (const V1File& f : v1Files()) {
            if (f.scene != scene.scene || f.destX < 0) continue;
            const QImage& img = bmp(f.name);
            // The engine hall's torch cells are drawn 18 rows high of their 20.
            const int cellH = f.name == "Sc3torch.bmp" ? 18 : f.cellH;
            for (int r = 0; r < f.rows; ++r)
                for (int c = 0; c < f.cols; ++c) {
                    int differing = 0;
                    QPoint first;
                    for (int y = 0; y < cellH; ++y)
                        for (int x = 0; x < f.cellW; ++x) {
                            if (x > 0 && y > 0 && x < f.cellW - 1 && y < cellH - 1) continue;
                            const int bx = f.destX + x, by = f.destY + y;
                            if (scene.pastBorder && (bx == 0 || by == 0 || bx == bg.width() - 1 || by == bg.height() - 1))
                                continue;
                            if (img.pixel(c * f.cellW + x, r * f.cellH + y) == bg.pixel(bx, by)) continue;
                            if (differing++ == 0) first = QPoint(x, y);
                        }
                    EXPECT_EQ(differing, 0) << f.name << " cell " << c << "," << r << " first at " << first.x()
                                            << "," << first.y();
                }
        }
    }
}

// The shed's keeper is keyed over his patch, and the cauldron's plain cell is drawn after him over
// its left edge: any of his pixels there would be wiped out each step, and any in the outer ring
// of his cell would be cut off by a straight line. His cells show only the key in both places.
TEST(SiblingDirectory, ShedKeeperKeepsClearOfTheCauldronAndHisCellsEdges) {
    if (!paintedScenes().count(10)) GTEST_SKIP() << "scene 10 is not painted yet";
    constexpr int kCellW = 269, kCellH = 239, kX = 193, kY = 130;
    const QRect pot(123, 208, 94, 93);
    struct Zone {
        const char* what;
        std::function<bool(int x, int y)> holds;  // cell coordinates
    };
    const Zone zones[] = {
        {"under the cauldron's cell", [&](int x, int y) { return pot.contains(kX + x, kY + y); }},
        {"on the cell's outer ring", [](int x, int y) { return x == 0 || y == 0 || x == kCellW - 1 || y == kCellH - 1; }},
    };
    for (int page = 0; page < 12; ++page) {
        const std::string name = "sc10_" + std::to_string(page + 4) + ".bmp";
        const QImage& img = bmp(name);
        ASSERT_EQ(img.size(), QSize(2 * kCellW, 2 * kCellH)) << name;
        for (int cell = 0; cell < 4; ++cell) {
            const int ox = (cell % 2) * kCellW, oy = (cell / 2) * kCellH;
            for (const Zone& z : zones) {
                int shown = 0;
                for (int y = 0; y < kCellH; ++y)
                    for (int x = 0; x < kCellW; ++x)
                        if (z.holds(x, y) && !isBlack(img.pixel(ox + x, oy + y))) ++shown;
                EXPECT_EQ(shown, 0) << name << " cell " << cell << ": the keeper shows " << z.what;
            }
        }
    }
}

// In the dungeon the lantern's cells are drawn every tick over the top-left corner of the
// prisoner's, his only every second tick: unless both show the background there, the corner
// flickers between the two.
TEST(SiblingDirectory, DungeonLanternAndPrisonerLeaveTheirSharedCornerToTheBackground) {
    if (!paintedScenes().count(11)) GTEST_SKIP() << "scene 11 is not painted yet";
    const QImage& bg = bmp("Vorka11.BMP");
    const QRect corner(261, 61, 10, 39);
    for (const V1File& f : v1Files()) {
        if (f.scene != 11 || f.destX < 0) continue;
        const QRect cellRect(f.destX, f.destY, f.cellW, f.cellH);
        const QRect shared = corner.intersected(cellRect);
        if (shared.isEmpty()) continue;
        const QImage& img = bmp(f.name);
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.cols; ++c) {
                int differing = 0;
                for (int y = shared.top(); y <= shared.bottom(); ++y)
                    for (int x = shared.left(); x <= shared.right(); ++x)
                        differing += img.pixel(c * f.cellW + x - f.destX, r * f.cellH + y - f.destY) != bg.pixel(x, y);
                EXPECT_EQ(differing, 0) << f.name << " cell " << c << "," << r;
            }
    }
}

// A backdrop drawn under every frame of a keyed figure puts back the background: it must be the
// background's own pixels, or the figure's rectangle would show a patch.
TEST(SiblingDirectory, BackdropsAreTheBackgroundItself) {
    // x and y are the top left corner of the rectangle that the backdrop restores, in background
    // pixels.
    struct Backdrop {
        int scene;
        std::string name;
        int x, y;
    };
    const std::set<int> painted = paintedScenes();
    // These places repeat the ones in v1Files. If a figure is moved, both lists and the scene's
    // painting have to change together, or one of the two tests fails.
    for (const Backdrop& b : {Backdrop{10, "sc10_20.bmp", 193, 130}, Backdrop{13, "sc13a_30.bmp", 32, 109},
                              Backdrop{14, "sc14a_1.bmp", 116, 266}, Backdrop{15, "sc15a_30.bmp", 0, 32}}) {
        if (!painted.count(b.scene)) continue;
        const QImage& bg = bmp("Vorka" + std::to_string(b.scene) + ".BMP");
        const QImage& img = bmp(b.name);
        // Stricter than the edge test, which these backdrops pass through as well: the inside has
        // to match too. copy cuts the same rectangle out of the background, and all four lie
        // wholly within 512 x 384; sc14a_1.bmp, for one, ends at 266 + 115 = 381.
        EXPECT_EQ(img, bg.copy(b.x, b.y, img.width(), img.height())) << b.name;
    }
}

// Adds nothing to the base class, but gives the cases a suite name of their own.
class V1Sounds : public ::testing::TestWithParam<V1Wave> {};

TEST_P(V1Sounds, StayBelowFullScaleAndJoinOrEndCleanly) {
    const V1Wave c = GetParam();
    // The suite lists all the waves of the table, whichever scenes are painted, so a wave that is
    // not due yet is skipped here and does not fail for want of its file.
    if (!paintedScenes().count(c.scene)) GTEST_SKIP() << "scene " << c.scene << " is not painted yet";
    const Wave w = readWav16(kV1 + "/" + c.name + ".wav");
    ASSERT_FALSE(w.samples.empty());
    // One rate is fixed for the sibling's waves, and the lengths below are counted at it.
    EXPECT_EQ(w.rate, 22050);
    // The product is cut down to a whole number: 0.03 s for Click1 is 661.5, so 661 samples are
    // enough.
    EXPECT_GE(w.samples.size(), size_t(c.minSeconds * w.rate));
    float peak = 0;
    double meanStep = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
        peak = std::max(peak, std::fabs(w.samples[i]));
        // The first sample has no step before it, which is why the sum is divided by one less than
        // the number of samples.
        if (i) meanStep += std::fabs(w.samples[i] - w.samples[i - 1]);
    }
    meanStep /= w.samples.size() - 1;
    EXPECT_LT(peak, 0.95f) << "clips";
    EXPECT_GT(peak, 0.2f) << "too quiet";
    // A loop is judged by its joint and a single wave by its ending, since each has a different
    // place where a click could be heard.
    if (c.loops) {
        const size_t n = w.samples.size();
        double local = 0;
        // 100 steps at the end and 99 at the beginning make the 199 that the sum is divided by.
        // The second loop starts at 1 because sample 0 has no step inside the wave; its step from
        // the last sample is the one under test.
        for (size_t i = n - 100; i < n; ++i) local += std::fabs(w.samples[i] - w.samples[i - 1]);
        for (size_t i = 1; i < 100; ++i) local += std::fabs(w.samples[i] - w.samples[i - 1]);
        local /= 199;
        // The joint may be twice as rough as its surroundings. Where these are almost silent, half
        // the wave's mean step takes over as the yardstick, so the limit never falls below the
        // mean step itself.
        EXPECT_LE(std::fabs(w.samples.back() - w.samples.front()), 2 * std::max(local, meanStep * 0.5))
            << "click at the loop's joint";
    } else {
        // The last eight samples must be close to zero, or the sound would stop with a click.
        for (size_t i = w.samples.size() - 8; i < w.samples.size(); ++i) EXPECT_LT(std::fabs(w.samples[i]), 0.003f);
    }
}

TEST_P(V1Sounds, HoldNoOffsetAndLoopAtAZeroCrossing) {
    const V1Wave c = GetParam();
    if (!paintedScenes().count(c.scene)) GTEST_SKIP() << "scene " << c.scene << " is not painted yet";
    const Wave w = readWav16(kV1 + "/" + c.name + ".wav");
    ASSERT_FALSE(w.samples.empty());
    soundcheck::expectNoOffsetAndCleanJoin(w, c.loops);
}

// Makes one case per row of the wave table, named after the wave, so a single sound can be run by
// a filter on its name.
INSTANTIATE_TEST_SUITE_P(Sibling, V1Sounds, ::testing::ValuesIn(v1Waves()),
                         [](const auto& info) { return info.param.name; });

struct SceneWave {
    int scene;
    std::string name;
};
void PrintTo(const SceneWave& w, std::ostream* os) { *os << w.name; }

Wave sceneWave(const SceneWave& c) {
    if (!paintedScenes().count(c.scene)) return {};
    return readWav16(kV1 + "/" + c.name + ".wav");
}

// A voice is a pitch line that moves, one voice gliding a few semitones at least, over a source
// that is mostly periodic: a drone on one note, or a hiss, is not heard as a throat.
class V1Voices : public ::testing::TestWithParam<SceneWave> {};

TEST_P(V1Voices, CarryAPitchLineThatMoves) {
    const Wave w = sceneWave(GetParam());
    if (w.samples.empty()) GTEST_SKIP() << "scene " << GetParam().scene << " is not painted yet";
    double voiced = 0;
    const std::vector<double> track = soundcheck::pitchTrack(w, &voiced);
    EXPECT_GE(voiced, 0.5) << "mostly noise, not a voice";
    EXPECT_GE(soundcheck::widestGlideSemitones(track), 4.0) << "the pitch hardly moves";
}

INSTANTIATE_TEST_SUITE_P(Sibling, V1Voices,
                         ::testing::Values(SceneWave{2, "zombmoan"}, SceneWave{2, "chicken"}, SceneWave{6, "scream2"},
                                           SceneWave{7, "ogresupr"}, SceneWave{7, "zmoan"}, SceneWave{7, "moan2"},
                                           SceneWave{7, "moan3"}, SceneWave{7, "z_pain"}, SceneWave{7, "z_pain1"},
                                           SceneWave{7, "o_pain"}),
                         [](const auto& info) { return info.param.name; });

// A firearm: its first few milliseconds are a crack of noise spread evenly over the upper band
// with the body's thump under it (a zap is a tone standing out of the band, sweeping down), then
// the room ringing after it.
class V1Gunshots : public ::testing::TestWithParam<SceneWave> {};

TEST_P(V1Gunshots, StartBroadbandAndRingInTheRoom) {
    const Wave w = sceneWave(GetParam());
    if (w.samples.empty()) GTEST_SKIP() << "scene " << GetParam().scene << " is not painted yet";
    const int at = soundcheck::onsetOf(w), len = 256;  // about 12 ms
    const std::vector<double> onset = soundcheck::powerSpectrum(w, at, len);
    EXPECT_GE(soundcheck::bandShare(onset, w.rate, len, 0, 700), 0.15) << "no body under the crack";
    EXPECT_GE(soundcheck::spectralFlatness(onset, w.rate, len, 1000, 8000), 0.4) << "the onset is tonal, not a crack";
    EXPECT_LE(soundcheck::peakToMean(onset, w.rate, len, 1000, 8000), 10.0) << "a tone stands out of the crack";
    const std::vector<double> env = soundcheck::envelope(w, w.rate / 50);
    const double peak = *std::max_element(env.begin(), env.end());
    const size_t tail = size_t(at / (w.rate / 50)) + 15;  // 300 ms after the onset
    ASSERT_LT(tail, env.size()) << "no tail";
    EXPECT_GT(env[tail], peak * 0.01) << "no room after the shot";
}

INSTANTIATE_TEST_SUITE_P(Sibling, V1Gunshots,
                         ::testing::Values(SceneWave{1, "gun1"}, SceneWave{1, "gun2"}, SceneWave{10, "shotgun2"}),
                         [](const auto& info) { return info.param.name; });

// Thunder: a crack, then a long low roll that comes back in several separate swells.
TEST(V1Thunder, CracksThenRollsLowWithSeveralReturns) {
    const Wave w = sceneWave({1, "thunder"});
    if (w.samples.empty()) GTEST_SKIP() << "scene 1 is not painted yet";
    const int frame = w.rate / 20;  // 50 ms
    const std::vector<double> env = soundcheck::envelope(w, frame);
    const double peak = *std::max_element(env.begin(), env.end());
    const int crack = int(std::max_element(env.begin(), env.begin() + 6) - env.begin());
    EXPECT_GT(env[crack], peak * 0.5) << "no crack in the first 300 ms";
    const std::vector<int> returns = soundcheck::separatedPeaks(env, crack + 2, 5, peak * 0.08, 1.5);
    EXPECT_GE(returns.size(), 3u) << "the roll does not come back";
    // The roll is low: after the crack most of its power lies under 400 Hz.
    const int len = 4096, from = w.rate * 6 / 10;
    ASSERT_GT(int(w.samples.size()), from + len);
    EXPECT_GT(soundcheck::bandShare(soundcheck::powerSpectrum(w, from, len), w.rate, len, 0, 400), 0.6);
}

}  // namespace
}  // namespace assetgen
