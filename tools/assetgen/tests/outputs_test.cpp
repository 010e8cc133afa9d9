// The generated files as the saver will read them: names, sizes and cell grids, the seams
// between cells and backgrounds, the sounds' levels and loops, and reproducibility.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <unistd.h>

#include "Generator.h"
#include "SoundChecks.h"
#include "art/Carried.h"
#include "toolkit/Writers.h"

namespace assetgen {
namespace {

// Checks directories that the build has already filled, at paths the build passes in as macros,
// against tables written by hand. The tables give each picture's size and cell grid; gif() reads a
// saver picture once and shares it between tests, and cellMismatches compares one cell with the
// background rectangle it is drawn over. The sounds run through one parameterised test that
// branches on whether a wave loops. The last test generates the directories anew and compares them
// byte for byte with the build's, so the build's run has to come first.
const std::string kSaver = ASSETGEN_SAVER_DIR;
const std::string kCarried = ASSETGEN_CARRIED_DIR;
const std::string kV1 = ASSETGEN_V1_DIR;

// cellW and cellH are the size of one frame, cols and rows the grid of frames. Their products must
// give width and height: for sc16c.gif, 8 x 73 = 584 and 4 x 38 = 152. A picture without frames is
// a 1 x 1 grid.
struct FileSpec {
    std::string name;
    int width, height, cellW, cellH, cols, rows;
};

// The saver's directory, as the scenes read it.
std::vector<FileSpec> saverFiles() {
    // Eight names stand here and the loops below add 14 + 8 + 7 + 13 + 12 numbered pages, which
    // makes 62 pictures. The tests for extra files and for reproducibility count on this list, so
    // a page added to the generator must be added here as well.
    std::vector<FileSpec> v = {{"Vorka16.gif", 512, 384, 512, 384, 1, 1}, {"sc16b.gif", 54, 23, 54, 23, 1, 1},
                               {"sc16c.gif", 584, 152, 73, 38, 8, 4},     {"Vorka17.gif", 512, 384, 512, 384, 1, 1},
                               {"sc17d_0.gif", 535, 424, 107, 53, 5, 8},  {"sc17d_1.gif", 535, 424, 107, 53, 5, 8},
                               {"sc17b.gif", 630, 56, 35, 28, 18, 2},     {"Vorka18.gif", 512, 384, 512, 384, 1, 1}};
    for (int i = 0; i <= 13; ++i) v.push_back({"sc16a_" + std::to_string(i) + ".gif", 635, 260, 127, 260, 5, 1});
    for (int i = 0; i <= 7; ++i) v.push_back({"sc17a_" + std::to_string(i) + ".gif", 537, 293, 179, 293, 3, 1});
    for (int i = 0; i <= 6; ++i) v.push_back({"sc17c_" + std::to_string(i) + ".gif", 537, 293, 179, 293, 3, 1});
    for (int i = 0; i <= 12; ++i) v.push_back({"sc18a_" + std::to_string(i) + ".gif", 576, 396, 144, 198, 4, 2});
    for (int i = 0; i <= 11; ++i) v.push_back({"sc18b_" + std::to_string(i) + ".gif", 633, 444, 211, 148, 3, 3});
    return v;
}

// The size test compares just width and height of these. The grids of the torch and idle sheets
// record 5 x 3 and 5 x 4 frames of 115 x 106.
std::vector<FileSpec> carriedFiles() {
    return {{"between_scenes.png", 320, 240, 320, 240, 1, 1},  {"torch_frames.png", 575, 318, 115, 106, 5, 3},
            {"idle_frames.png", 575, 424, 115, 106, 5, 4},     {"preview_title.png", 125, 94, 125, 94, 1, 1},
            {"setup_background.png", 348, 420, 348, 420, 1, 1}, {"enterpass_background.png", 275, 143, 275, 143, 1, 1},
            {"wrongpass_background.png", 200, 150, 200, 150, 1, 1}, {"about_background.png", 488, 319, 488, 319, 1, 1},
            {"about_image.png", 79, 90, 79, 90, 1, 1}};
}

// The reference stays valid while further pictures are loaded, because a std::map does not move
// its entries. cellMismatches needs that, as it holds a sheet and a background at once.
const IndexedImage& gif(const std::string& name) {
    static std::map<std::string, IndexedImage> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, readGif(kSaver + "/" + name)).first;
    return it->second;
}

// A file that cannot be opened gives an empty vector, so a missing file shows up as a mismatch
// against one with content and raises no error here.
std::vector<uint8_t> bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(SaverDirectory, EveryFileHasItsExactNameSizeAndGrid) {
    // A wrong size ends the test at once, since the later checks on that picture would tell
    // nothing new. The two grid checks test the table itself: a mistyped cell size fails here
    // before it misleads the composition tests.
    for (const FileSpec& f : saverFiles()) {
        const IndexedImage& img = gif(f.name);
        ASSERT_EQ(img.width, f.width) << f.name;
        ASSERT_EQ(img.height, f.height) << f.name;
        EXPECT_EQ(f.cols * f.cellW, f.width) << f.name;
        EXPECT_EQ(f.rows * f.cellH, f.height) << f.name;
        EXPECT_LE(img.palette.size(), 256u) << f.name;
    }
    for (const char* w : {"am_pkup.wav", "dr1_end.wav", "dr1_mid.wav"})
        EXPECT_FALSE(readWav16(kSaver + "/" + w).samples.empty()) << w;
}

TEST(SaverDirectory, HelpDocumentIsAPageThatSaysWhatTheUserNeeds) {
    const std::vector<uint8_t> doc = bytes(kSaver + "/" VORKA_HELP_DOCUMENT);
    const std::string text(doc.begin(), doc.end());
    // rfind with position 0 can match only at the very start, so this asks whether the page begins
    // with the doctype.
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(text.find("</html>"), std::string::npos);
    for (const char* topic : {"courtesy lock", "/s", "/c", "/p", "keypad", "Unofficial Vorka 2 Screen Saver.ini",
                              "scripts/run"})
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
}

TEST(SaverDirectory, HoldsNothingElse) {
    // Looks for extra files only; a missing one is caught by the test for names and sizes, or by
    // the one for the help document.
    std::set<std::string> expected{"am_pkup.wav", "dr1_end.wav", "dr1_mid.wav", VORKA_HELP_DOCUMENT};
    for (const FileSpec& f : saverFiles()) expected.insert(f.name);
    for (const auto& e : std::filesystem::directory_iterator(kSaver))
        EXPECT_TRUE(expected.count(e.path().filename().string())) << e.path();
}

TEST(CarriedPictures, EveryPictureHasItsExactSize) {
    for (const FileSpec& f : carriedFiles()) {
        const QImage img(QString::fromStdString(kCarried + "/" + f.name));
        ASSERT_FALSE(img.isNull()) << f.name;
        EXPECT_EQ(img.width(), f.width) << f.name;
        EXPECT_EQ(img.height(), f.height) << f.name;
    }
}

TEST(CarriedPictures, DialogBackgroundsAreDarkEnoughForWhiteLabels) {
    for (const char* name : {"setup_background.png", "enterpass_background.png", "wrongpass_background.png",
                             "about_background.png"}) {
        const QImage img(QString::fromStdString(kCarried + "/" + name));
        ASSERT_FALSE(img.isNull()) << name;
        std::vector<int> lum;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) lum.push_back(qGray(img.pixel(x, y)));
        std::sort(lum.begin(), lum.end());
        // The 99th percentile is used so that a few bright details may remain. For the 200 x 150
        // picture the index is 30000 * 99 / 100 = 29700, which leaves at most 299 pixels free to
        // reach 80 or more.
        EXPECT_LT(lum[lum.size() * 99 / 100], 80) << name;  // white text keeps a 3:1 contrast or better
    }
}

// The splash of a run is centred over the between-scenes picture: the logo must keep to its band
// at the top, where the splash never reaches, and the shipped picture must be the one with it.
TEST(CarriedPictures, TheBetweenScenesLogoKeepsToItsBandAboveTheSplash) {
    const QImage with = betweenScenesPicture(true), without = betweenScenesPicture(false);
    ASSERT_EQ(with.size(), QSize(320, 240));
    int inside = 0, outside = 0;
    QPoint firstOutside(-1, -1);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            if (BetweenScenesLogoBand.contains(x, y)) {
                ++inside;
            } else if (outside++ == 0) {
                firstOutside = QPoint(x, y);
            }
        }
    EXPECT_GT(inside, 320 * 40 / 2) << "the logo fills much of its band";
    EXPECT_EQ(outside, 0) << "the logo reaches " << firstOutside.x() << "," << firstOutside.y();
    const QImage shipped(QString::fromStdString(kCarried + "/between_scenes.png"));
    EXPECT_EQ(shipped.convertToFormat(QImage::Format_RGB32), with.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32));
}

QRgb rgbOf(const QImage& img, int x, int y) { return img.pixel(x, y); }
QRgb rgbOf(const IndexedImage& img, int x, int y) { return img.rgbAt(x, y); }

// The mean grey level of a picture's rectangle, for a written file or one read back.
template <class Picture>
double meanGrey(const Picture& img, const QRect& r) {
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) sum += qGray(rgbOf(img, x, y));
    return sum / (r.width() * r.height());
}

// The between-scenes picture is lit by its two wall torches (at x 40 and 280): the stone flags
// under each lie in a pool of their light, brighter than the flags between them, and the door's
// iron bands (their tops at rows 128, 158 and 188, across x 120-200) catch the light above them,
// standing out from the planks below them.
TEST(CarriedPictures, TheBetweenScenesTorchesLightTheFloorAndTheDoorsIronBands) {
    const QImage img = QImage(QString::fromStdString(kCarried + "/between_scenes.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(320, 240));
    const double between = meanGrey(img, QRect(145, 216, 30, 24));
    for (int torchX : {40, 280}) {
        const double pool = meanGrey(img, QRect(torchX - 15, 216, 30, 24));
        EXPECT_GT(pool, 20.0) << "the flags under the torch at x " << torchX << " are lit";
        EXPECT_GT(pool, 1.6 * between) << "the torch at x " << torchX << " pools its light";
    }
    for (int bandTop : {128, 158, 188}) {
        const double band = meanGrey(img, QRect(130, bandTop, 60, 2)), wood = meanGrey(img, QRect(130, bandTop + 8, 60, 3));
        EXPECT_GT(band, 2.0 * wood) << "the iron band at row " << bandTop << " glints";
    }
}

// The settings dialog and the about box (the run's splash) copy every torch and idle cell 1:1 to
// the same place over their own background picture. Where a cell's outer pixels differ from the
// background under them, the cell shows as a rectangle round the torch.
TEST(CarriedPictures, TorchCellsMeetTheBackgroundOfEveryWindowThatShowsThemWithoutASeam) {
    struct Window {
        const char* background;
        QPoint place;
    };
    struct Sheet {
        const char* name;
        int cells;
    };
    const Window windows[] = {{"setup_background.png", {1, 9}}, {"about_background.png", {1, 9}}};
    const Sheet sheets[] = {{"torch_frames.png", 15}, {"idle_frames.png", 20}};
    const int cw = 115, ch = 106, ring = 2;  // the flame keeps off the outer two rings
    for (const Window& win : windows) {
        const QImage bg = QImage(QString::fromStdString(kCarried + "/" + win.background)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(bg.isNull()) << win.background;
        for (const Sheet& sheet : sheets) {
            const QImage grid = QImage(QString::fromStdString(kCarried + "/" + sheet.name)).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(grid.isNull()) << sheet.name;
            for (int c = 0; c < sheet.cells; ++c) {
                const QPoint origin((c % 5) * cw, (c / 5) * ch);
                int differing = 0;
                QPoint first(-1, -1);
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x) {
                        if (std::min({x, y, cw - 1 - x, ch - 1 - y}) >= ring) continue;
                        if (grid.pixel(origin + QPoint(x, y)) == bg.pixel(win.place + QPoint(x, y))) continue;
                        if (differing++ == 0) first = QPoint(x, y);
                    }
                EXPECT_EQ(differing, 0) << sheet.name << " cell " << c << " over " << win.background
                                        << ": first at " << first.x() << "," << first.y();
            }
        }
    }
}

TEST(SaverDirectory, ExactBlackIsNeverUsedSoItStaysFreeAsAColourKey) {
    for (const FileSpec& f : saverFiles()) {
        const IndexedImage& img = gif(f.name);
        // Looks up the colour each pixel really uses, so a black palette entry that no pixel
        // refers to would pass.
        for (size_t i = 0; i < img.index.size(); ++i)
            ASSERT_NE(img.palette[img.index[i]], 0u) << f.name << " pixel " << i;
    }
}

// A cell of a sheet in scene coordinates.
struct CellAt {
    // file and background are names within the saver's directory. col and row choose the cell, and
    // destX and destY are where its top left corner lands on the background.
    std::string file;
    int cellW, cellH, col, row;
    std::string background;
    int destX, destY;
};

// Counts the pixels of a cell that differ from the background under it, and stores in total how
// many were compared. With borderOnly just the outermost ring counts: for a 127 x 260 cell that is
// 2 * 127 + 2 * 258 = 770 pixels.
int cellMismatches(const CellAt& c, bool borderOnly, int* total) {
    const IndexedImage& sheet = gif(c.file);
    const IndexedImage& bg = gif(c.background);
    int bad = 0;
    *total = 0;
    for (int y = 0; y < c.cellH; ++y)
        for (int x = 0; x < c.cellW; ++x) {
            if (borderOnly && x > 0 && y > 0 && x < c.cellW - 1 && y < c.cellH - 1) continue;
            ++*total;
            // Colours are compared, not palette indices, so the sheet and the background may order
            // their palettes differently.
            bad += sheet.rgbAt(c.col * c.cellW + x, c.row * c.cellH + y) != bg.rgbAt(c.destX + x, c.destY + y);
        }
    return bad;
}

// What an actor shows before it is first drawn is the background: its rest frame must be
// pixel for pixel what the background holds under its rectangle.
TEST(Composition, RestFramesAreTheBackgroundItself) {
    // Each row pairs a cell with the place where its scene draws it. The window's rest frame is
    // its last: frame 24 on a sheet 8 wide is column 0 of row 3.
    const CellAt cases[] = {
        {"sc16a_0.gif", 127, 260, 0, 0, "Vorka16.gif", 176, 122},  // sorcerer frame 0
        {"sc16b.gif", 54, 23, 0, 0, "Vorka16.gif", 146, 214},      // the lectern top, never erased
        {"sc16c.gif", 73, 38, 0, 3, "Vorka16.gif", 351, 98},       // window frame 24
        {"sc17a_0.gif", 179, 293, 0, 0, "Vorka17.gif", 243, 87},   // smith frame 0
        {"sc17b.gif", 35, 28, 0, 0, "Vorka17.gif", 125, 244},      // fire frame 0
        {"sc17d_0.gif", 107, 53, 0, 0, "Vorka17.gif", 59, 282},    // bellows frame 0
        {"sc18a_0.gif", 144, 198, 0, 0, "Vorka18.gif", 208, 33},   // serpent frame 0, upper
        {"sc18b_0.gif", 211, 148, 0, 0, "Vorka18.gif", 203, 231},  // serpent frame 0, lower
    };
    for (const CellAt& c : cases) {
        int total = 0;
        EXPECT_EQ(cellMismatches(c, false, &total), 0) << c.file << " cell " << c.col << "," << c.row;
    }
}

// Every plainly blitted cell carries the background under it: along its edges, away from the
// figure, its pixels are the background's own. A cell cut one pixel off would fail on the stone.
TEST(Composition, EveryCellsEdgeMatchesTheBackground) {
    struct Sheet {
        std::string prefix;
        int pages, cellW, cellH, cols, rows, frames;
        std::string background;
        int destX, destY;
    };
    // frames can be smaller than the number of cells, since a last page need not be full: sc16a_
    // has 14 x 5 = 70 cells for 69 frames. The spare cells are not checked. pages is 0 for a sheet
    // that is a single file with no number in its name.
    const Sheet sheets[] = {{"sc16a_", 14, 127, 260, 5, 1, 69, "Vorka16.gif", 176, 122},
                            {"sc16c", 0, 73, 38, 8, 4, 25, "Vorka16.gif", 351, 98},
                            {"sc17a_", 8, 179, 293, 3, 1, 24, "Vorka17.gif", 243, 87},
                            {"sc17c_", 7, 179, 293, 3, 1, 21, "Vorka17.gif", 243, 87},
                            {"sc17b", 0, 35, 28, 18, 2, 21, "Vorka17.gif", 125, 244},
                            {"sc17d_", 2, 107, 53, 5, 8, 48, "Vorka17.gif", 59, 282},
                            {"sc18a_", 13, 144, 198, 4, 2, 100, "Vorka18.gif", 208, 33},
                            {"sc18b_", 12, 211, 148, 3, 3, 100, "Vorka18.gif", 203, 231}};
    for (const Sheet& s : sheets) {
        const int perPage = s.cols * s.rows;
        for (int f = 0; f < s.frames; ++f) {
            // Frames run along the rows and then on to the next page. Frame 47 of sc17d_, with 40
            // cells to a page, is on page 1 as cell 7, which is column 2 of row 1.
            const int page = f / perPage, i = f % perPage;
            const std::string file = s.pages == 0 ? s.prefix + ".gif" : s.prefix + std::to_string(page) + ".gif";
            const CellAt c{file, s.cellW, s.cellH, i % s.cols, i / s.cols, s.background, s.destX, s.destY};
            int total = 0;
            const int bad = cellMismatches(c, true, &total);
            // Under half of the ring may differ, because a figure can reach the edge of its cell.
            // For the 770 pixels of a sc16a_ cell the limit is 384.
            EXPECT_LT(bad, total / 2) << file << " frame " << f;
        }
    }
}

// Mean change per pixel between two rows of w pixels, with the red, green and blue differences
// added up, so the result lies between 0 and 765.
double rowDifference(const IndexedImage& a, int ax, int ay, const IndexedImage& b, int bx, int by, int w) {
    double sum = 0;
    for (int x = 0; x < w; ++x) {
        const uint32_t p = a.rgbAt(ax + x, ay), q = b.rgbAt(bx + x, by);
        for (int s = 0; s < 24; s += 8) sum += std::abs(int((p >> s) & 0xff) - int((q >> s) & 0xff));
    }
    return sum / w;
}

// The serpent's two parts meet at y 231: across the joint the picture changes no more than
// between any two neighbouring rows inside the upper part.
TEST(Composition, SceneEighteensPartsJoinWithoutASeam) {
    for (int f = 0; f < 100; ++f) {
        const IndexedImage& upper = gif("sc18a_" + std::to_string(f / 8) + ".gif");
        const IndexedImage& lower = gif("sc18b_" + std::to_string(f / 9) + ".gif");
        // The column can be taken straight from f because 4 divides the 8 cells of an upper page
        // and 3 the 9 of a lower one. Frame 47 is page 5 in both sheets: upper column 3 of row 1,
        // lower column 2 of row 0.
        const int ux = (f % 4) * 144, uy = ((f % 8) / 4) * 198;
        const int lx = (f % 3) * 211, ly = ((f % 9) / 3) * 148;
        // Upper spans x 208-351; lower starts at x 203, so the shared columns start 5 in.
        const double joint = rowDifference(upper, ux, uy + 197, lower, lx + 5, ly, 144);
        double inside = 0;
        // Takes the roughest of the 46 neighbouring pairs just above the joint as the yardstick,
        // so a frame with strong detail there is allowed a stronger step.
        for (int r = 150; r < 196; ++r) inside = std::max(inside, rowDifference(upper, ux, uy + r, upper, ux, uy + r + 1, 144));
        // The constant 4 keeps a nearly flat picture from failing on dithering noise. With an
        // inside step of 20 the joint may reach 29.
        EXPECT_LE(joint, inside * 1.25 + 4) << "frame " << f;
    }
}

// The crypt's torches light more than the stones round them: their light carries, dimmer, to the
// wall behind the sorcerer and to the flags before him, so the middle of the picture is not a
// black hole he stands in. The torches' own pools stay the brightest stone.
TEST(Composition, SceneSixteensTorchlightReachesTheMiddleWallAndTheFloor) {
    struct Patch {
        const char* what;
        QRect where;
        double atLeast;
    };
    const Patch patches[] = {
        {"the wall right of the sorcerer", QRect(305, 160, 40, 120), 24},
        {"the wall above the lectern", QRect(120, 90, 50, 90), 32},
        {"the flags at the left", QRect(20, 345, 120, 30), 28},
        {"the flags at the right", QRect(330, 345, 150, 30), 28},
        {"the flags before the hem", QRect(200, 370, 80, 10), 28},
    };
    const IndexedImage& bg = gif("Vorka16.gif");
    // The stones beside each torch's flame.
    const double pool = std::min(meanGrey(bg, QRect(75, 120, 40, 50)), meanGrey(bg, QRect(408, 120, 40, 50)));
    for (const Patch& p : patches) {
        const double grey = meanGrey(bg, p.where);
        EXPECT_GE(grey, p.atLeast) << p.what;
        EXPECT_LT(grey, pool) << p.what << " is brighter than the torches' own pools";
    }
}

struct SoundCase {
    const char* name;
    bool loops;
    double minSeconds;
};

// GoogleTest finds this by argument lookup and prints the wave's name for a failed case; without
// it the struct would appear as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class Sounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sounds, StayBelowFullScaleAndJoinOrEndCleanly) {
    const SoundCase c = GetParam();
    const Wave w = readWav16(kSaver + "/" + c.name);
    ASSERT_FALSE(w.samples.empty());
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
    EXPECT_GE(w.samples.size(), size_t(c.minSeconds * w.rate));
    float peak = 0;
    double meanStep = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
        peak = std::max(peak, std::fabs(w.samples[i]));
        if (i) meanStep += std::fabs(w.samples[i] - w.samples[i - 1]);
    }
    // One fewer than the samples, because the first has no step before it.
    meanStep /= w.samples.size() - 1;
    EXPECT_LT(peak, 0.95f) << "clips";
    EXPECT_GT(peak, 0.2f) << "too quiet";
    if (c.loops) {
        // Compare the step across the joint with the steps around it (the last and first 100).
        const size_t n = w.samples.size();
        double local = 0;
        for (size_t i = n - 100; i < n; ++i) local += std::fabs(w.samples[i] - w.samples[i - 1]);
        for (size_t i = 1; i < 100; ++i) local += std::fabs(w.samples[i] - w.samples[i - 1]);
        local /= 199;
        // When a loop repeats, the last sample is followed by the first, so their difference is
        // the step the ear meets. Half the mean step is a floor for waves that are quiet near the
        // joint: with local 0.002 and meanStep 0.01 the limit is 2 * 0.005 = 0.01.
        EXPECT_LE(std::fabs(w.samples.back() - w.samples.front()), 2 * std::max(local, meanStep * 0.5))
            << "click at the loop's joint";
    } else {
        float early = 0;
        // rate / 50 is the first 0.02 s, 441 samples at 22050 Hz. That is also the least length
        // asked of am_pkup.wav.
        for (int i = 0; i < w.rate / 50; ++i) early = std::max(early, std::fabs(w.samples[i]));
        EXPECT_GT(early, peak * 0.3f) << "does not start at once";
        for (size_t i = w.samples.size() - 8; i < w.samples.size(); ++i) EXPECT_LT(std::fabs(w.samples[i]), 0.003f);
    }
}

TEST_P(Sounds, HoldNoOffsetAndLoopAtAZeroCrossing) {
    const SoundCase c = GetParam();
    const Wave w = readWav16(kSaver + "/" + c.name);
    ASSERT_FALSE(w.samples.empty());
    soundcheck::expectNoOffsetAndCleanJoin(w, c.loops);
}

// Cutting to seven characters drops the ".wav", since GoogleTest allows no dot in a test name. The
// three results stay distinct, which it also requires.
INSTANTIATE_TEST_SUITE_P(Common, Sounds,
                         ::testing::Values(SoundCase{"am_pkup.wav", false, 0.02}, SoundCase{"dr1_end.wav", false, 0.3},
                                           SoundCase{"dr1_mid.wav", true, 1.6}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 7); });

// A second run gives the same bytes as the build's run.
TEST(Reproducibility, ASecondRunWritesIdenticalFiles) {
    const auto root = std::filesystem::temp_directory_path() / ("assetgen_repro_test_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind, as a failed ASSERT
    // below returns before the final clean-up.
    std::filesystem::remove_all(root);
    OutputDirs dirs{(root / "saver").string(), (root / "carried").string(), "", (root / "v1").string()};
    std::string error;
    ASSERT_TRUE(generateAll(dirs, &error)) << error;
    // The loop below walks the new directories, so a file that only the build has would never be
    // compared. The count at the end catches that.
    int compared = 0;
    int v1Files = 0;
    for (const auto& e : std::filesystem::directory_iterator(kV1)) v1Files += e.is_regular_file();
    // Pairs each fresh directory with the build's own, and files are matched by name within a
    // pair. The order of the listing therefore does not matter.
    for (const auto& [dir, built] :
         {std::pair{dirs.saver, kSaver}, std::pair{dirs.carried, kCarried}, std::pair{dirs.v1, kV1}})
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(bytes(e.path().string()), bytes(built + "/" + name)) << name;
            ++compared;
        }
    // the pictures, three sounds and the help document
    EXPECT_EQ(compared, static_cast<int>(saverFiles().size() + 4 + carriedFiles().size()) + v1Files);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace assetgen
