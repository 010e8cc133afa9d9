// Sheets kept as colour numbers (palettised files): every copy from or onto such a surface must
// show exactly what the same copy of its XRGB twin shows, keys included.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "display/Blit.h"
#include "display/Surface.h"

namespace vorka::display {
namespace {

// Draws a fixed 7 x 5 sheet, once as colour numbers and once expanded to XRGB, through the same
// Blitter calls and compares the results pixel by pixel. Each copy case starts from two equal 23 x
// 17 backdrops, so a difference can come only from how the sheet is stored. A second parameterised
// suite compares drawOver with a plain and a keyed drawBlt in turn. The remaining tests draw on,
// copy and fill indexed surfaces and hand malformed pictures to fromPicture. The probe ignores its
// records, so the pixels alone decide.
class NullProbe : public platform::DrawProbe {
public:
    void surfaceOperation(const platform::BlitRecord&) override {}
};

// 7 x 5 colour numbers over a palette whose entries 0 and 9 are exact black (key colour) and
// whose entry 3 is black with a stray top byte (also key); entry 1 is not black.
Picture IndexedSheet() {
    Picture p;
    p.width = 7;
    p.height = 5;
    p.palette.assign(256, 0u);
    // Entry 2, for example, becomes 0x00020406 + 0x00400000 = 0x00420406. The special entries
    // below must be set after this loop, which would overwrite them.
    for (int i = 1; i < 256; ++i) p.palette[i] = 0x00010203u * static_cast<uint32_t>(i) + 0x00400000u;
    p.palette[9] = 0;
    p.palette[3] = 0xFF000000u;
    p.palette[1] = 0x00000001u;
    // Key colours stand in the top left and bottom right corners, singly and in runs such as 0, 0,
    // 3 in the second row, so keyed copies meet them at edges as well as between visible pixels.
    const uint8_t rows[5][7] = {{0, 1, 2, 9, 4, 5, 6},
                                {7, 0, 0, 3, 10, 11, 1},
                                {12, 13, 9, 9, 14, 0, 15},
                                {16, 17, 18, 19, 3, 20, 21},
                                {22, 0, 23, 24, 25, 26, 9}};
    for (const auto& row : rows) p.indices.insert(p.indices.end(), row, row + 7);
    return p;
}

// Looks each pixel up through at(), row by row, and leaves the index and palette members empty,
// which makes fromPicture build a direct surface.
Picture Expanded(const Picture& p) {
    Picture q{p.width, p.height, {}, {}, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) q.pixels.push_back(p.at(x, y));
    return q;
}

// Reads through pixel(), so indexed and direct surfaces compare by the colour shown and not by
// storage. Pixel (x, y) lands at y * width + x.
std::vector<uint32_t> Pixels(const Surface& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) out.push_back(s.pixel(x, y));
    return out;
}

// Each pixel gets its own colour while w is at most 64: (3, 2) gives 2 * 64 + 3 = 131, so
// 0x00500083. A pixel wrongly left alone or taken from a neighbouring place therefore shows.
Surface Backdrop(int w, int h) {
    Surface s("back", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, 0x00500000u | static_cast<uint32_t>(y * 64 + x));
    return s;
}

struct Case {
    std::string name;
    // Runs twice per test, with the indexed sheet and with its twin, so it must do the same
    // drawing for both.
    std::function<void(Blitter&, Surface& dst, const Surface& sheet)> draw;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class IndexedSheets : public testing::TestWithParam<Case> {};

TEST_P(IndexedSheets, DrawExactlyLikeTheirXrgbTwin) {
    NullProbe probe;
    Blitter blitter(probe);
    const Surface indexed = Surface::fromPicture("sheet.gif", IndexedSheet());
    const Surface direct = Surface::fromPicture("sheet.gif", Expanded(IndexedSheet()));
    // Without these two checks the test could compare a storage form with itself and still pass.
    ASSERT_TRUE(indexed.indexed());
    ASSERT_FALSE(direct.indexed());
    Surface a = Backdrop(23, 17), b = Backdrop(23, 17);
    GetParam().draw(blitter, a, indexed);
    GetParam().draw(blitter, b, direct);
    EXPECT_EQ(Pixels(a), Pixels(b));
    EXPECT_NE(Pixels(a), Pixels(Backdrop(23, 17))) << "the case draws nothing";
}

// The overhanging case reaches past the 23 x 17 target on all four sides and one pixel past the
// sheet on each side. FastClipped at (19, 14) has room for 4 columns and 3 rows, and its first two
// source columns lie left of the sheet. The corner case passes a Picture, not a Surface, so it
// picks the form that matches the sheet it was given. Case names become test names and must stay
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Copies, IndexedSheets,
    testing::Values(
        Case{"Plain", [](Blitter& b, Surface& d, const Surface& s) { b.blt(d, {2, 3, 7, 5}, s, {0, 0, 7, 5}, bltflags::Plain); }},
        Case{"PlainPart", [](Blitter& b, Surface& d, const Surface& s) { b.blt(d, {1, 1, 4, 3}, s, {2, 1, 4, 3}, bltflags::Plain); }},
        Case{"Keyed", [](Blitter& b, Surface& d, const Surface& s) { b.blt(d, {2, 3, 7, 5}, s, {0, 0, 7, 5}, bltflags::Keyed); }},
        Case{"PlainStretchedUp", [](Blitter& b, Surface& d, const Surface& s) { b.blt(d, {0, 0, 20, 13}, s, {0, 0, 7, 5}, bltflags::Plain); }},
        Case{"KeyedStretchedUp", [](Blitter& b, Surface& d, const Surface& s) { b.blt(d, {1, 2, 19, 14}, s, {0, 0, 7, 5}, bltflags::Keyed); }},
        Case{"KeyedStretchedDown", [](Blitter& b, Surface& d, const Surface& s) { b.blt(d, {3, 3, 4, 3}, s, {0, 0, 7, 5}, bltflags::Keyed); }},
        Case{"KeyedOverhangingEveryEdge", [](Blitter& b, Surface& d, const Surface& s) { b.blt(d, {-5, -4, 40, 30}, s, {-1, -1, 9, 7}, bltflags::Keyed); }},
        Case{"Fast", [](Blitter& b, Surface& d, const Surface& s) { b.bltFast(d, 4, 2, s, {1, 1, 6, 4}, bltflags::FastWait); }},
        Case{"FastClipped", [](Blitter& b, Surface& d, const Surface& s) { b.bltFast(d, 19, 14, s, {-2, 0, 9, 5}, bltflags::FastWait); }},
        Case{"PictureAtTheCorner", [](Blitter& b, Surface& d, const Surface& s) {
            b.drawPicture(d, s.indexed() ? IndexedSheet() : Expanded(IndexedSheet()));
        }}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A figure over its backdrop in one pass shows what the backdrop's plain blit and the figure's
// keyed blit show one after the other, whether the pass is taken or not.
struct OverCase {
    std::string name;
    // Both layers land on dst; under and over are source rectangles, each in its own sheet, and
    // may differ in size.
    Rect dst, under, over;
    bool overIsDirect;
    bool underIsDirect = false;
};

void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }

class FigureOverBackdrop : public testing::TestWithParam<OverCase> {};

TEST_P(FigureOverBackdrop, ShowsWhatTheTwoBlitsShow) {
    const OverCase& c = GetParam();
    NullProbe probe;
    Blitter blitter(probe);
    Picture underPicture = IndexedSheet();
    // Numbers 0 to 26 become 40 to 66, which avoids the key entries 0, 3 and 9 and stays within a
    // byte.
    for (uint8_t& i : underPicture.indices) i = static_cast<uint8_t>(40 + i);  // no key in the backdrop
    const Surface under =
        Surface::fromPicture("backdrop.bmp", c.underIsDirect ? Expanded(underPicture) : underPicture);
    const Surface over = Surface::fromPicture("page.bmp", c.overIsDirect ? Expanded(IndexedSheet()) : IndexedSheet());
    Surface fused = Backdrop(23, 17), apart = Backdrop(23, 17);
    blitter.drawOver(fused, c.dst, under, c.under, over, c.over);
    // The plain copy has to come first, since it would otherwise cover the figure.
    blitter.drawBlt(apart, c.dst, under, c.under, bltflags::Plain);
    blitter.drawBlt(apart, c.dst, over, c.over, bltflags::Keyed);
    EXPECT_EQ(Pixels(fused), Pixels(apart));
    EXPECT_NE(Pixels(fused), Pixels(Backdrop(23, 17))) << "the case draws nothing";
}

// FigureClippedByItsPage asks for columns 3 to 9 and rows 2 to 6 of a 7 x 5 page, so part of the
// figure has no source. DifferentSizes stretches 7 x 5 and 5 x 3 onto one rectangle, so the two
// layers need separate scale steps.
INSTANTIATE_TEST_SUITE_P(
    Layers, FigureOverBackdrop,
    testing::Values(OverCase{"SameSize", {3, 2, 7, 5}, {0, 0, 7, 5}, {0, 0, 7, 5}, false},
                    OverCase{"StretchedUp", {1, 1, 20, 14}, {0, 0, 7, 5}, {0, 0, 7, 5}, false},
                    OverCase{"CellOfAPage", {2, 2, 15, 11}, {1, 1, 4, 3}, {3, 2, 4, 3}, false},
                    OverCase{"DirectFigure", {2, 2, 15, 11}, {1, 1, 4, 3}, {2, 0, 4, 3}, true},
                    OverCase{"StretchedDown", {4, 4, 4, 3}, {0, 0, 7, 5}, {0, 0, 7, 5}, false},
                    OverCase{"OverhangingTheScreen", {-6, 9, 30, 12}, {0, 0, 7, 5}, {0, 0, 7, 5}, false},
                    OverCase{"FigureClippedByItsPage", {1, 1, 20, 14}, {0, 0, 7, 5}, {3, 2, 7, 5}, false},
                    OverCase{"DifferentSizes", {1, 1, 20, 14}, {0, 0, 7, 5}, {1, 1, 5, 3}, false},
                    OverCase{"StretchedSixfold", {-2, 0, 40, 16}, {0, 0, 7, 5}, {0, 0, 7, 5}, false},
                    OverCase{"StretchedTenfoldBothDirect", {-9, -3, 70, 25}, {1, 1, 6, 4}, {0, 1, 6, 4}, true, true}),
    [](const testing::TestParamInfo<OverCase>& info) { return info.param.name; });

TEST(IndexedSurface, DrawingOnItKeepsItsColoursAndChangesOnlyWhatWasDrawn) {
    NullProbe probe;
    Blitter blitter(probe);
    Surface sheet = Surface::fromPicture("picture.bmp", IndexedSheet());
    // Taken before the blit, as the sheet itself is the target.
    const std::vector<uint32_t> before = Pixels(sheet);
    const Surface patch("patch", 2, 2);  // black, drawn plain
    blitter.blt(sheet, {1, 1, 2, 2}, patch, {0, 0, 2, 2}, bltflags::Plain);
    EXPECT_FALSE(sheet.indexed());
    std::vector<uint32_t> expected = before;
    // The patch covers positions 8, 9, 15 and 16 of the row-by-row list.
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) expected[static_cast<size_t>(y) * 7 + x] = 0;
    EXPECT_EQ(Pixels(sheet), expected);

    // A copy onto itself, as the rising background is pushed up.
    Surface own = Surface::fromPicture("own.bmp", IndexedSheet());
    Surface twin = Surface::fromPicture("twin.bmp", Expanded(IndexedSheet()));
    // Rows 1 to 4 move up to rows 0 to 3 of the same surface, so each source row must be read
    // before it is overwritten, and row 4 stays. The target is also the indexed source, which
    // drawing can turn direct during the call.
    blitter.bltFast(own, 0, 0, own, {0, 1, 7, 4}, bltflags::FastWait);
    blitter.bltFast(twin, 0, 0, twin, {0, 1, 7, 4}, bltflags::FastWait);
    EXPECT_EQ(Pixels(own), Pixels(twin));

    // A copy of an indexed surface is indexed and alike; filling makes it one colour.
    Surface copy = Surface::fromPicture("c.gif", IndexedSheet());
    Surface second = copy;
    EXPECT_TRUE(second.indexed());
    EXPECT_EQ(Pixels(second), Pixels(copy));
    // Filling the copy must leave the surface it came from indexed, which the last check confirms.
    second.fill(0x00ABCDEFu);
    EXPECT_EQ(Pixels(second), std::vector<uint32_t>(35, 0x00ABCDEFu));
    EXPECT_TRUE(copy.indexed());
}

TEST(IndexedSurface, MalformedIndexedPicturesAreInvalid) {
    // One index short: 34 for 35 pixels.
    Picture shortRows = IndexedSheet();
    shortRows.indices.pop_back();
    Picture both = IndexedSheet();
    // Here the pixel list has the right length, so the fault is having pixels and indices
    // together.
    both.pixels.assign(35, 1u);
    Picture longPalette = IndexedSheet();
    // Makes 257 entries, one more than a byte can address.
    longPalette.palette.push_back(0);
    for (const Picture& p : {shortRows, both, longPalette}) {
        try {
            Surface::fromPicture("bad.gif", p);
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidPicture);
        }
    }
    // A short palette reads black past its end instead of past its memory.
    Picture shortPalette = IndexedSheet();
    // Keeps entries 0 to 3. Pixel (4, 1) holds number 10 and reads black, while (2, 0) holds
    // number 2 and keeps its colour.
    shortPalette.palette.resize(4);
    const Surface s = Surface::fromPicture("small.gif", shortPalette);
    EXPECT_EQ(s.pixel(4, 1), 0u);
    EXPECT_EQ(s.pixel(2, 0), 0x00420406u);
}

}  // namespace
}  // namespace vorka::display
