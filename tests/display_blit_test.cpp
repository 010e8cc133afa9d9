// Surfaces and the three copy operations: stretching, colour keys, clipping, overlapping
// copies, and the order of probe report and drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "display/Blit.h"
#include "display/Scaling.h"
#include "display/Surface.h"

namespace vorka::display {
namespace {

using platform::BlitRecord;

// Records every reported operation, optionally with a copy of one surface's pixels at the
// moment of the report, and fails operations on request.
class RecordingProbe : public platform::DrawProbe {
public:
    // Keeps the record and any snapshot before throwing, so a failed operation still leaves its
    // trace. The snapshot is taken inside the callback, which lets a test tell whether the blitter
    // reports before or after it draws.
    void surfaceOperation(const BlitRecord& record) override {
        records.push_back(record);
        if (watched) snapshots.push_back(Pixels(*watched));
        if (failWith) throw RuntimeError(failWith);
    }
    // Joins the rows without gaps, so pixel (x, y) sits at index y * width + x whatever the stride
    // of the surface. The memmove test depends on this layout.
    static std::vector<uint32_t> Pixels(const Surface& s) {
        std::vector<uint32_t> out;
        for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width());
        return out;
    }
    std::vector<BlitRecord> records;
    // Not owned; null turns snapshots off. The surface must outlive the operations. Set it before
    // the first one if snapshots[i] is to belong to records[i].
    const Surface* watched = nullptr;
    std::vector<std::vector<uint32_t>> snapshots;
    // Error number thrown from every report; 0 means that nothing fails.
    int32_t failWith = 0;
};

// Every pixel different and none of them the key colour.
uint32_t Pattern(int x, int y) { return 0x00800000u | (static_cast<uint32_t>(y) << 10) | x; }

// Each pixel carries its own coordinates: x in the low ten bits, y above them, and bit 23 set.
// Pattern(3, 2) is 0x00800803, and a test gets 3 back with & 0x3FF and 2 with >> 10. This holds
// only while the width is at most 1024, since a larger x would run into the bits of y.
Surface Patterned(const std::string& name, int w, int h) {
    Surface s(name, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, Pattern(x, y));
    return s;
}

// Bit 23 is clear, so this can never equal a Pattern value, and it is not black either. A pixel
// still holding it was not drawn.
constexpr uint32_t Background = 0x00123456;

Surface Filled(const std::string& name, int w, int h, uint32_t value) {
    Surface s(name, w, h);
    s.fill(value);
    return s;
}

// ---- Surfaces -------------------------------------------------------------------------------

TEST(DisplaySurface, NewSurfaceIsBlackAndPicturesAreCopied) {
    Surface s("snapshot", 3, 2);
    EXPECT_EQ(s.name(), "snapshot");
    EXPECT_FALSE(s.empty());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(s.pixel(x, y), 0u);

    // Pixels are stored row by row: index 1 is (1, 0) and index 2 is (0, 1), as the checks below
    // expect.
    Picture p{2, 2, {1, 2, 3, 4}, {}, {}};
    Surface t = Surface::fromPicture("a.bmp", p);
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.pixel(1, 0), 2u);
    EXPECT_EQ(t.pixel(0, 1), 3u);
    EXPECT_FALSE(t.colorKeyed());

    auto v = t.view();
    EXPECT_EQ(v.width, 2);
    EXPECT_EQ(v.height, 2);
    EXPECT_EQ(v.stride, 2);
    // The last pixel, (1, 1), is at 1 * stride + 1 = 3.
    EXPECT_EQ(v.pixels[3], 4u);

    EXPECT_TRUE(Surface().empty());
    // One zero dimension is enough to make a surface empty, even with a height of 5.
    EXPECT_TRUE(Surface("none", 0, 5).empty());
}

TEST(DisplaySurface, PictureWithWrongPixelCountIsInvalid) {
    Picture p{2, 2, {1, 2, 3}, {}, {}};
    try {
        // Three pixels for a 2 x 2 picture must be refused. If nothing is thrown, FAIL() records
        // the failure and leaves the test.
        Surface::fromPicture("bad.bmp", p);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidPicture);
    }
}

// ---- Stretching -----------------------------------------------------------------------------

TEST(DisplayBlit, DoubleScaleMakesEachDesignPixelATwoByTwoBlock) {
    // 1024 x 768 from 512 x 384: a cell drawn at design (1, 1) covers 2 x 2 pixel blocks.
    const float sx = ScaleFactor(1024, 512), sy = ScaleFactor(768, 384);
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sheet = Patterned("sheet", 5, 3);
    Surface back = Filled("back buffer", 16, 12, Background);
    const Rect dst = ScaleRect(Rect{1, 1, 5, 3}, sx, sy);
    // Fatal on purpose: the loop below has the limits 2..12 and 2..8 written out and would report
    // nonsense for another rectangle.
    ASSERT_EQ(dst, (Rect{2, 2, 10, 6}));
    blitter.blt(back, dst, sheet, sheet.bounds(), bltflags::Plain);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // Right and bottom edges are exclusive: x = 11 is the last column drawn and shows
            // source column (11 - 2) / 2 = 4. The band of background around it catches a draw that
            // is one pixel too wide.
            const bool inside = x >= 2 && x < 12 && y >= 2 && y < 8;
            EXPECT_EQ(back.pixel(x, y), inside ? Pattern((x - 2) / 2, (y - 2) / 2) : Background)
                << x << "," << y;
        }
}

TEST(DisplayBlit, UpscaleUsesEverySourcePixelInOrderInEvenRuns) {
    // 512 -> 800 and 384 -> 600 (factor 1.5625): no source column or row is skipped, and each is
    // repeated once or twice.
    RecordingProbe probe;
    // The sheet's 512 columns and 384 rows both fit in ten bits, so the source position of every
    // drawn pixel can be read back from its value.
    Blitter blitter(probe);
    Surface sheet = Patterned("sheet", 512, 384);
    Surface back("back buffer", 800, 600);
    blitter.blt(back, Rect{0, 0, 800, 600}, sheet, sheet.bounds(), bltflags::Plain);
    // Walks along one axis of the destination and returns how often each source index was
    // repeated. A gap or a step back fails at the place where it happens, but the walk goes on
    // from the new index, so one slip does not flood the output.
    auto runs = [](auto sourceOf, int length) {
        std::vector<int> counts;
        // Starting one before the first index forces the walk to begin at source 0. It also means
        // that the first pass always adds an entry, so counts.back() is never called on an empty
        // vector.
        int last = -1;
        for (int i = 0; i < length; ++i) {
            int s = sourceOf(i);
            if (s == last) {
                ++counts.back();
            } else {
                EXPECT_EQ(s, last + 1) << "at " << i;
                counts.push_back(1);
                last = s;
            }
        }
        return counts;
    };
    auto columns = runs([&](int x) { return static_cast<int>(back.pixel(x, 0) & 0x3FF); }, 800);
    auto rows = runs([&](int y) { return static_cast<int>((back.pixel(0, y) >> 10) & 0x3FF); }, 600);
    ASSERT_EQ(columns.size(), 512u);
    ASSERT_EQ(rows.size(), 384u);
    // 800 columns from 512 means 288 of them appear twice and 224 once; a run of three would show
    // that the rounding is uneven.
    for (int c : columns) EXPECT_TRUE(c == 1 || c == 2);
    for (int r : rows) EXPECT_TRUE(r == 1 || r == 2);
    // Whole rows agree with the first column's mapping.
    for (int y = 0; y < 600; y += 37)
        for (int x = 0; x < 800; x += 13)
            EXPECT_EQ(back.pixel(x, y), Pattern(back.pixel(x, 0) & 0x3FF, (back.pixel(0, y) >> 10) & 0x3FF));
}

// The expected value comes from the formula in the loop, so any shortcut the blitter takes for
// particular scales must give the same columns as computing each one separately.
TEST(DisplayBlit, EveryScaleFollowsTheCentreMappingPixelForPixel) {
    // Small and large upscales (runs of one length up to far past eight), uneven ones, downscales,
    // plain and keyed, each column and row checked against the mapping itself.
    const struct {
        int srcW, dstW, dstX;
    } cases[] = {{7, 7, 0}, {7, 13, 1}, {7, 26, 0}, {5, 19, 2}, {6, 45, 0}, {4, 61, 3}, {3, 100, 0}, {40, 11, 1}};
    for (const auto& c : cases) {
        // Patterned pixels are never black, so a keyed draw has nothing to skip here and must
        // match the plain one.
        for (uint32_t flags : {bltflags::Plain, bltflags::Keyed}) {
            SCOPED_TRACE(std::to_string(c.srcW) + " -> " + std::to_string(c.dstW) + (flags == bltflags::Keyed ? " keyed" : ""));
            RecordingProbe probe;
            Blitter blitter(probe);
            Surface sheet = Patterned("sheet", c.srcW, 3);
            // The surface is wider and higher than the target, which leaves at least three columns
            // free on the right and one row above and below. Writing past the end of a long run
            // would change one of them.
            Surface back = Filled("back", c.dstW + 6, 5, Background);
            blitter.blt(back, Rect{c.dstX, 1, c.dstW, 3}, sheet, sheet.bounds(), flags);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < back.width(); ++x) {
                    const bool inside = y >= 1 && y < 4 && x >= c.dstX && x < c.dstX + c.dstW;
                    // Takes the source column under the centre of the destination pixel, doubled
                    // so that the half stays an integer. For 40 -> 11, column 0 gives 1 * 40 / 22
                    // = 1 and column 1 gives 3 * 40 / 22 = 5. Outside the target the result means
                    // nothing and is not used.
                    const int sx = static_cast<int>((2LL * (x - c.dstX) + 1) * c.srcW / (2LL * c.dstW));
                    ASSERT_EQ(back.pixel(x, y), inside ? Pattern(sx, y - 1) : Background) << x << "," << y;
                }
        }
    }
}

// A window must only choose which pixels are written and must not restart the stretch. For 7 ->
// 13, a window starting three columns into the target needs source column 7 * 7 / 26 = 1, while a
// stretch restarted there would begin with column 0.
TEST(DisplayBlit, AWindowOfAStretchedDrawHoldsThePixelsOfTheWholeDraw) {
    // Windows starting and ending inside a run of equal columns, one column wide, or all the rest,
    // for each kind of stretch: plain, keyed, and a figure over its backdrop in one pass.
    const struct {
        int srcW, dstW;
    } scales[] = {{7, 13}, {7, 26}, {5, 19}, {4, 61}, {9, 10}, {40, 11}, {3, 100}};
    for (const auto& c : scales) {
        Surface sheet = Patterned("sheet", c.srcW, 3);
        Surface figure = Patterned("figure", c.srcW, 3);
        // Only the middle row gets holes, so the same draw also covers rows without any.
        for (int x = 0; x < c.srcW; x += 3) figure.setPixel(x, 1, 0);  // holes the backdrop shows through
        RecordingProbe probe;
        Blitter blitter(probe);
        // Offset by two columns and one row, so some windows begin or end outside the target, and
        // some miss it altogether.
        const Rect to{2, 1, c.dstW, 3};
        // All three kinds share one signature: a null rectangle draws everything, otherwise only
        // the pixels inside it. The loop can then treat them alike.
        const std::function<void(Surface&, const Rect*)> draws[] = {
            [&](Surface& d, const Rect* only) { blitter.drawBlt(d, to, sheet, sheet.bounds(), bltflags::Plain, only); },
            [&](Surface& d, const Rect* only) { blitter.drawBlt(d, to, figure, figure.bounds(), bltflags::Keyed, only); },
            [&](Surface& d, const Rect* only) {
                blitter.drawOver(d, to, sheet, sheet.bounds(), figure, figure.bounds(), only);
            },
        };
        for (size_t kind = 0; kind < std::size(draws); ++kind) {
            // The full draw serves only as the reference. This test shows that the parts agree
            // with the whole, not that the whole is right.
            Surface whole = Filled("back", c.dstW + 4, 5, Background);
            draws[kind](whole, nullptr);
            for (int x0 = 0; x0 < whole.width(); ++x0)
                for (int w : {1, 2, 3, 4, 7, 11, whole.width() - x0}) {
                    // Near the right edge the fixed widths no longer fit. The last entry in the
                    // list always reaches exactly to the edge, so every start column keeps at
                    // least one window.
                    if (x0 + w > whole.width()) continue;
                    SCOPED_TRACE(std::to_string(c.srcW) + " -> " + std::to_string(c.dstW) + ", kind " +
                                 std::to_string(kind) + ", window " + std::to_string(x0) + "+" + std::to_string(w));
                    Surface part = Filled("back", whole.width(), 5, Background);
                    // Given in destination coordinates and over the full height, so only the
                    // columns are restricted.
                    const Rect only{x0, 0, w, 5};
                    draws[kind](part, &only);
                    for (int y = 0; y < 5; ++y)
                        for (int x = 0; x < part.width(); ++x) {
                            const bool inWindow = x >= x0 && x < x0 + w;
                            ASSERT_EQ(part.pixel(x, y), inWindow ? whole.pixel(x, y) : Background) << x << "," << y;
                        }
                }
        }
    }
}

TEST(DisplayBlit, DownscaleByTwoTakesOnePixelOfEachPair) {
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sheet = Patterned("sheet", 8, 6);
    Surface back("back buffer", 4, 3);
    blitter.blt(back, back.bounds(), sheet, sheet.bounds(), bltflags::Plain);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint32_t p = back.pixel(x, y);
            const int px = p & 0x3FF, py = (p >> 10) & 0x3FF;
            // Accepts either pixel of a pair. The test fixes that each pair gives one pixel from
            // its own place, not which of the two it is.
            EXPECT_TRUE(px / 2 == x && py / 2 == y) << x << "," << y;
        }
}

// ---- Colour key -----------------------------------------------------------------------------

TEST(DisplayBlit, KeyedBlitSkipsExactBlackOnly) {
    // keyedDraws tells whether a keyed blit must show this colour; a plain blit must show it in
    // either case.
    struct Case { uint32_t source; bool keyedDraws; };
    const Case cases[] = {
        {0x00000000, false}, {0xFF000000, false},  // the unused top byte does not matter
        {0x00010101, true},  {0x00000001, true},  {0x00000100, true},
        {0x00010000, true},  {0x00FFFFFF, true},
    };
    for (const auto& c : cases) {
        for (bool stretched : {false, true}) {
            RecordingProbe probe;
            Blitter blitter(probe);
            Surface cell = Filled("cell", 4, 4, c.source);
            cell.setColorKey();
            // Runs each colour once at its own size and once stretched from 4 x 4 to 7 x 6, since
            // the key has to work the same way for both.
            const Rect to = stretched ? Rect{1, 1, 7, 6} : Rect{1, 1, 4, 4};
            Surface keyed = Filled("back buffer", 10, 10, Background);
            // Copied before anything is drawn, so both blits start from the same background on
            // separate pixels.
            Surface plain = keyed;
            blitter.blt(keyed, to, cell, cell.bounds(), bltflags::Keyed);
            blitter.blt(plain, to, cell, cell.bounds(), bltflags::Plain);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) {
                    const bool inside = x >= to.x && x < to.x + to.w && y >= to.y && y < to.y + to.h;
                    // A plain blit ignores the key even though the cell has one set, and it copies
                    // the value with its top byte unchanged.
                    EXPECT_EQ(plain.pixel(x, y), inside ? c.source : Background);
                    EXPECT_EQ(keyed.pixel(x, y), inside && c.keyedDraws ? c.source : Background)
                        << std::hex << c.source << " stretched " << stretched;
                }
        }
    }
}

TEST(DisplayBlit, KeyedBlitLetsTheBackgroundShowThroughHoles) {
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sprite = Patterned("sprite", 4, 4);
    // Doubled in size, this hole leaves background at x 2..3, y 2..3, and the one at (3, 0) leaves
    // it at x 6..7, y 0..1. The second lies on the edge of the sprite.
    sprite.setPixel(1, 1, 0);
    sprite.setPixel(3, 0, 0);
    sprite.setColorKey();
    Surface back = Filled("back buffer", 8, 8, Background);
    blitter.blt(back, Rect{0, 0, 8, 8}, sprite, sprite.bounds(), bltflags::Keyed);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t s = sprite.pixel(x / 2, y / 2);
            EXPECT_EQ(back.pixel(x, y), s == 0 ? Background : s) << x << "," << y;
        }
}

// ---- Clipping -------------------------------------------------------------------------------

TEST(DisplayBlit, DestinationOverhangingTheBottomDrawsTheRest) {
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sheet = Patterned("sheet", 4, 4);
    Surface back = Filled("back buffer", 8, 7, Background);
    // The target is one row higher than the surface. Clipping must cut that row off without
    // squeezing the picture into seven: row 3 has to show source row 1, but a stretch to seven
    // rows would put source row 2 there.
    EXPECT_NO_THROW(blitter.blt(back, Rect{0, 0, 8, 8}, sheet, sheet.bounds(), bltflags::Plain));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(back.pixel(x, y), Pattern(x / 2, y / 2));
}

// A clipped blit draws exactly the pixels that the same blit draws on a surface large enough
// for nothing to be clipped, at the same place.
struct ClipCase {
    const char* what;
    Rect dst;
    Rect src;
};
// googletest finds this by argument-dependent lookup and prints the case by its label instead of
// dumping the bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.what; }

std::string CaseName(const char* what) {
    std::string n = what;
    // googletest test names may hold only letters, digits and underscores, so "all sides" becomes
    // "all_sides". Labels must stay unique within a suite and use no other punctuation.
    for (auto& ch : n)
        if (ch == ' ') ch = '_';
    return n;
}

class DisplayBlitClipping : public ::testing::TestWithParam<ClipCase> {};

// The source rectangles of these cases all lie within the 9 x 7 sheet, so any clipping comes from
// the destination alone.
TEST_P(DisplayBlitClipping, DestinationClipKeepsTheUnclippedMapping) {
    const ClipCase& c = GetParam();
    // The margin must exceed the largest overhang of the cases. The farthest rectangle ends at
    // (59, 57), which is (123, 121) on the roomy surface of 148 x 143, so nothing is clipped
    // there.
    constexpr int W = 20, H = 15, Margin = 64;
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sheet = Patterned("sheet", 9, 7);
    for (uint32_t flags : {bltflags::Plain, bltflags::Keyed}) {
        Surface clipped = Filled("back buffer", W, H, Background);
        Surface roomy = Filled("roomy", W + 2 * Margin, H + 2 * Margin, Background);
        blitter.blt(clipped, c.dst, sheet, c.src, flags);
        blitter.blt(roomy, Rect{c.dst.x + Margin, c.dst.y + Margin, c.dst.w, c.dst.h}, sheet, c.src, flags);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(clipped.pixel(x, y), roomy.pixel(x + Margin, y + Margin)) << c.what << " " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Overhangs, DisplayBlitClipping,
    ::testing::Values(ClipCase{"inside", {2, 3, 9, 7}, {0, 0, 9, 7}},
                      ClipCase{"left", {-5, 2, 17, 9}, {0, 0, 9, 7}},
                      ClipCase{"right", {12, 1, 13, 10}, {1, 1, 7, 5}},
                      ClipCase{"top", {0, -4, 11, 13}, {0, 0, 9, 7}},
                      ClipCase{"bottom", {3, 9, 20, 11}, {2, 0, 7, 7}},
                      ClipCase{"all sides", {-7, -6, 35, 28}, {0, 0, 9, 7}},
                      ClipCase{"shrinking", {-3, -2, 6, 5}, {0, 0, 9, 7}},
                      ClipCase{"far outside", {50, 50, 9, 7}, {0, 0, 9, 7}}),
    [](const auto& info) { return CaseName(info.param.what); });

struct SourceCase {
    const char* what;
    Rect src;
};
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.what; }

class DisplayBlitSourceClipping : public ::testing::TestWithParam<SourceCase> {};

TEST_P(DisplayBlitSourceClipping, SourceClipKeepsTheUnclippedMapping) {
    // Compare with the same blit from a copy of the sheet padded with marker pixels: wherever
    // the padded blit drew a marker, the clipped blit must have left the destination alone, and
    // everywhere else both drew the same pixel.
    const Rect src = GetParam().src;
    // Large enough that every source rectangle below stays inside the padded sheet; the farthest
    // ends 17 pixels beyond the sheet's bottom edge.
    constexpr int Pad = 64;
    // Must differ from the background and from all pixels of the sheet, because the comparison
    // recognises padding by this value alone.
    constexpr uint32_t Marker = 0x00ABCDEF;
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sheet = Patterned("sheet", 9, 7);
    Surface padded = Filled("padded", 9 + 2 * Pad, 7 + 2 * Pad, Marker);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) padded.setPixel(x + Pad, y + Pad, sheet.pixel(x, y));
    const Rect padSrc{src.x + Pad, src.y + Pad, src.w, src.h};
    // One copy at the source's own size, one stretched to 23 x 17, and one that also hangs off the
    // left edge, so that both kinds of clipping meet in a single blit.
    for (const Rect dst : {Rect{3, 2, src.w, src.h}, Rect{3, 2, 23, 17}, Rect{-2, 1, 5, 4}}) {
        Surface clipped = Filled("back buffer", 40, 30, Background);
        Surface reference = clipped;
        blitter.blt(clipped, dst, sheet, src, bltflags::Plain);
        blitter.blt(reference, dst, padded, padSrc, bltflags::Plain);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint32_t r = reference.pixel(x, y);
                ASSERT_EQ(clipped.pixel(x, y), r == Marker ? Background : r)
                    << "source " << src.x << "," << src.y << " " << src.w << "x" << src.h
                    << " to " << dst.w << "x" << dst.h << " at " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Overhangs, DisplayBlitSourceClipping,
                         ::testing::Values(SourceCase{"inside", {0, 0, 9, 7}},
                                           SourceCase{"left", {-3, 0, 9, 7}},
                                           SourceCase{"right", {4, 0, 9, 7}},
                                           SourceCase{"top", {0, -2, 9, 7}},
                                           SourceCase{"bottom", {0, 3, 9, 7}},
                                           SourceCase{"all sides", {-2, -2, 13, 11}},
                                           SourceCase{"corner", {-1, -1, 3, 3}},
                                           SourceCase{"far outside", {20, 20, 4, 4}}),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(DisplayBlit, EmptyRectanglesDrawNothing) {
    // Each pair is the destination followed by the source. A zero or negative size on either side
    // makes the blit empty.
    const Rect rects[][2] = {
        {{0, 0, 0, 4}, {0, 0, 4, 4}}, {{0, 0, 4, -1}, {0, 0, 4, 4}},
        {{0, 0, 4, 4}, {0, 0, 0, 4}}, {{0, 0, 4, 4}, {0, 0, 4, -3}},
    };
    for (const auto& r : rects) {
        RecordingProbe probe;
        Blitter blitter(probe);
        Surface sheet = Patterned("sheet", 4, 4);
        Surface back = Filled("back buffer", 6, 6, Background);
        blitter.blt(back, r[0], sheet, r[1], bltflags::Plain);
        EXPECT_EQ(RecordingProbe::Pixels(back), RecordingProbe::Pixels(Filled("x", 6, 6, Background)));
        // An empty blit is still reported to the probe, although it draws nothing.
        EXPECT_EQ(probe.records.size(), 1u);
    }
}

TEST(DisplayBlit, ExtremeRectanglesStayInsideBothSurfaces) {
    constexpr int Big = std::numeric_limits<int>::max(), Small = std::numeric_limits<int>::min();
    // The values are chosen so that x + w, or a distance between two edges, does not fit in an
    // int: Big - 1 plus Big, for instance. Clipping has to do such sums in a wider type, as signed
    // overflow is undefined behaviour.
    const Rect rects[][2] = {
        {{Small, Small, Big, Big}, {0, 0, 4, 4}},
        {{-Big, 0, Big, 3}, {0, 0, 4, 4}},
        {{0, 0, 8, 8}, {Small, Small, Big, Big}},
        {{0, 0, 8, 8}, {-Big, -Big, Big, Big}},
        {{Big - 1, Big - 1, Big, Big}, {0, 0, 4, 4}},
        {{-3, -3, Big, Big}, {Small, -2, Big, Big}},
    };
    for (const auto& r : rects) {
        RecordingProbe probe;
        Blitter blitter(probe);
        Surface sheet = Patterned("sheet", 4, 4);
        Surface back = Filled("back buffer", 8, 8, Background);
        EXPECT_NO_THROW(blitter.blt(back, r[0], sheet, r[1], bltflags::Plain));
        EXPECT_NO_THROW(blitter.blt(back, r[0], sheet, r[1], bltflags::Keyed));
        // Takes only the position from the destination rectangle; the size comes from the source.
        EXPECT_NO_THROW(blitter.bltFast(back, r[0].x, r[0].y, sheet, r[1], bltflags::FastWait));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint32_t p = back.pixel(x, y);
                // Which pixel lands where is left open here. Each one must be either background or
                // a value from the 4 x 4 sheet, so anything read from outside the sheet shows up.
                EXPECT_TRUE(p == Background || ((p & 0x3FF) < 4 && ((p >> 10) & 0x3FF) < 4));
            }
    }
}

// Source and destination share pixel (2, 2). A loop that wrote while reading would replace it with
// Pattern(0, 0) first and then spread that value over x 6..7, y 6..7, where the old (2, 2)
// belongs.
TEST(DisplayBlit, StretchOntoItselfReadsTheOriginalPixels) {
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface s = Patterned("back buffer", 8, 8);
    Surface expected = s;
    // A separate surface as the source means that the expected result is drawn without any
    // overlap.
    Surface original = s;
    blitter.blt(expected, Rect{2, 2, 6, 6}, original, Rect{0, 0, 3, 3}, bltflags::Plain);
    blitter.blt(s, Rect{2, 2, 6, 6}, s, Rect{0, 0, 3, 3}, bltflags::Plain);
    EXPECT_EQ(RecordingProbe::Pixels(s), RecordingProbe::Pixels(expected));
}

// ---- Unstretched copies ---------------------------------------------------------------------

// A straightforward model of BltFast to compare with: read the whole clipped source rectangle first, then write it.
void ReferenceCopy(Surface& dst, int x, int y, const Surface& src, Rect r) {
    std::vector<std::pair<std::pair<int, int>, uint32_t>> taken;
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i) {
            const int sx = r.x + i, sy = r.y + j, dx = x + i, dy = y + j;
            // A pixel is dropped when either of its ends lies outside. The others keep their
            // offset, so clipping never shifts the copy.
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
            if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
            taken.push_back({{dx, dy}, src.pixel(sx, sy)});
        }
    // Writing starts only after all reads are done, which makes the result independent of the copy
    // direction even when both surfaces are the same.
    for (const auto& [at, v] : taken) dst.setPixel(at.first, at.second, v);
}

TEST(DisplayBltFast, MovingTheUpperPartUpOntoItselfIsAMemmove) {
    // The rising transition: rows 12.. move up by 12 rows, the bottom rows stay.
    constexpr int W = 16, H = 40;
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface back = Patterned("back buffer", W, H);
    std::vector<uint32_t> expected = RecordingProbe::Pixels(back);
    // Rows 12..38 go to rows 0..26, and rows 27..39 keep their old pixels. Rows 12..26 are both
    // read and overwritten, so the copy must handle overlap.
    std::memmove(expected.data(), expected.data() + 12 * W, sizeof(uint32_t) * W * 27);
    blitter.bltFast(back, 0, 0, back, Rect{0, 12, W, 27}, bltflags::FastWait);
    EXPECT_EQ(RecordingProbe::Pixels(back), expected);
}

TEST(DisplayBltFast, OverlappingCopiesInEveryDirection) {
    struct Case { int x, y; Rect src; };
    // Moving down needs the rows taken from the bottom up, and moving right within a row needs the
    // pixels taken from the right, or pixels are overwritten before they are read. In the case at
    // (5, 15), source (0, 0) lands at (7, 16), because clipping the source moves the destination
    // along with it.
    const Case cases[] = {
        {0, 5, {0, 0, 16, 20}},   // down
        {3, 0, {0, 0, 10, 10}},   // right
        {0, 0, {3, 2, 10, 10}},   // up and left
        {4, 6, {2, 3, 10, 10}},   // down and right
        {-3, -2, {0, 0, 16, 20}}, // off the top-left
        {5, 15, {-2, -1, 16, 20}},// source and destination overhanging
        {20, 0, {0, 0, 4, 4}},    // entirely outside
    };
    for (const auto& c : cases) {
        RecordingProbe probe;
        Blitter blitter(probe);
        Surface s = Patterned("back buffer", 16, 20);
        Surface expected = s;
        // The source is a temporary copy, so the model never reads a pixel it has changed.
        ReferenceCopy(expected, c.x, c.y, Surface(expected), c.src);
        blitter.bltFast(s, c.x, c.y, s, c.src, bltflags::FastWait);
        EXPECT_EQ(RecordingProbe::Pixels(s), RecordingProbe::Pixels(expected)) << c.x << "," << c.y;
    }
}

TEST(DisplayBltFast, CopiesBetweenSurfacesWithClipping) {
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sheet = Patterned("sheet", 10, 8);
    // The first case loses two source columns on the left, the second runs over the right and
    // bottom edges, and the third starts left of the sheet, so its first pixel lands in column 3.
    for (const auto& [x, y, r] : {std::tuple{-2, 1, Rect{0, 0, 10, 8}}, std::tuple{7, 5, Rect{1, 1, 6, 6}},
                                  std::tuple{0, 0, Rect{-3, 4, 8, 8}}}) {
        Surface back = Filled("back buffer", 9, 9, Background);
        Surface expected = back;
        ReferenceCopy(expected, x, y, sheet, r);
        blitter.bltFast(back, x, y, sheet, r, bltflags::FastWait);
        EXPECT_EQ(RecordingProbe::Pixels(back), RecordingProbe::Pixels(expected));
    }
}

// ---- Pictures -------------------------------------------------------------------------------

TEST(DisplayDrawPicture, DrawsAtItsOwnSizeAtTheTopLeft) {
    Picture p;
    p.width = 5;
    p.height = 3;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) p.pixels.push_back(Pattern(x, y));
    // One surface is larger than the 5 x 3 picture and must keep its background around it; the
    // other is smaller and must show the top-left part cut off, not shrunk.
    for (const auto& [w, h] : {std::pair{8, 6}, std::pair{4, 2}}) {
        RecordingProbe probe;
        Blitter blitter(probe);
        Surface back = Filled("back buffer", w, h, Background);
        blitter.drawPicture(back, p);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(back.pixel(x, y), x < 5 && y < 3 ? Pattern(x, y) : Background);
    }
}

// ---- The probe ------------------------------------------------------------------------------

TEST(DisplayProbe, SeesEachOperationBeforeThePixelsChange) {
    RecordingProbe probe;
    Blitter blitter(probe);
    Surface sheet = Patterned("SHEET.BMP", 4, 4);
    Surface back = Filled("back buffer", 8, 8, Background);
    const std::vector<uint32_t> before = RecordingProbe::Pixels(back);
    // Set before the first operation, so that snapshots and records share their indices.
    probe.watched = &back;
    Picture pic{2, 2, {1, 2, 3, 4}, {}, {}};

    blitter.setColorKey(sheet);
    blitter.blt(back, Rect{1, 2, 6, 5}, sheet, Rect{0, 1, 3, 2}, bltflags::Keyed);
    // Copies mostly background over part of the area just drawn, so this step visibly changes the
    // surface too.
    blitter.bltFast(back, 3, 4, back, Rect{0, 0, 2, 3}, bltflags::FastWait);
    blitter.drawPicture(back, pic);

    ASSERT_EQ(probe.records.size(), 4u);
    using Op = BlitRecord::Op;
    const BlitRecord& key = probe.records[0];
    EXPECT_EQ(key.op, Op::ColorKey);
    EXPECT_EQ(key.destination, "SHEET.BMP");
    EXPECT_EQ(key.flags, ColorKeySrcBlt);
    EXPECT_TRUE(sheet.colorKeyed());

    const BlitRecord& blt = probe.records[1];
    EXPECT_EQ(blt.op, Op::Blt);
    EXPECT_EQ(blt.destination, "back buffer");
    EXPECT_EQ(blt.source, "SHEET.BMP");
    EXPECT_EQ(blt.dst, (Rect{1, 2, 6, 5}));
    EXPECT_EQ(blt.src, (Rect{0, 1, 3, 2}));
    // The number is written out instead of the constant, so a change to the value that reaches the
    // probe fails here.
    EXPECT_EQ(blt.flags, 0x1008000u);

    const BlitRecord& fast = probe.records[2];
    EXPECT_EQ(fast.op, Op::BltFast);
    EXPECT_EQ(fast.destination, "back buffer");
    EXPECT_EQ(fast.source, "back buffer");
    // bltFast receives only a position; the reported destination takes its 2 x 3 size from the
    // source.
    EXPECT_EQ(fast.dst, (Rect{3, 4, 2, 3}));
    EXPECT_EQ(fast.src, (Rect{0, 0, 2, 3}));
    EXPECT_EQ(fast.flags, 16u);

    const BlitRecord& draw = probe.records[3];
    EXPECT_EQ(draw.op, Op::DrawPicture);
    EXPECT_EQ(draw.destination, "back buffer");
    EXPECT_EQ(draw.dst, (Rect{0, 0, 2, 2}));

    // Each snapshot shows the surface as the previous operation left it.
    ASSERT_EQ(probe.snapshots.size(), 4u);
    EXPECT_EQ(probe.snapshots[0], before);
    // Still unchanged: setting the key touches only the sheet, and the blit is reported before it
    // draws.
    EXPECT_EQ(probe.snapshots[1], before);
    EXPECT_NE(probe.snapshots[2], before);
    EXPECT_NE(probe.snapshots[3], probe.snapshots[2]);
    // No report follows the last operation, so its effect can only be seen on the surface itself.
    EXPECT_NE(RecordingProbe::Pixels(back), probe.snapshots[3]);
}

TEST(DisplayProbe, AFailedOperationLeavesTheDestinationUntouched) {
    // One signature for all operations, so a new one needs only another entry. Each must report to
    // the probe, since an operation that does not report cannot fail here and is counted as an
    // error.
    const std::vector<std::function<void(Blitter&, Surface&, Surface&)>> operations = {
        [](Blitter& b, Surface& back, Surface& sheet) { b.blt(back, back.bounds(), sheet, sheet.bounds(), bltflags::Plain); },
        [](Blitter& b, Surface& back, Surface& sheet) { b.blt(back, back.bounds(), sheet, sheet.bounds(), bltflags::Keyed); },
        [](Blitter& b, Surface& back, Surface&) { b.bltFast(back, 0, 0, back, Rect{0, 2, 8, 6}, bltflags::FastWait); },
        [](Blitter& b, Surface& back, Surface& sheet) { b.bltFast(back, 1, 1, sheet, sheet.bounds(), bltflags::FastWait); },
        [](Blitter& b, Surface& back, Surface&) { b.drawPicture(back, Picture{1, 1, {7}, {}, {}}); },
        [](Blitter& b, Surface&, Surface& sheet) { b.setColorKey(sheet); },
    };
    for (size_t i = 0; i < operations.size(); ++i) {
        // Probe and surfaces are made anew for each operation, so no entry depends on what an
        // earlier one did.
        RecordingProbe probe;
        probe.failWith = err::SurfaceBusy;
        Blitter blitter(probe);
        Surface sheet = Patterned("sheet", 4, 4);
        Surface back = Patterned("back buffer", 8, 8);
        const auto before = RecordingProbe::Pixels(back);
        try {
            operations[i](blitter, back, sheet);
            // Not fatal, so the remaining operations are still tried.
            ADD_FAILURE() << "operation " << i << " did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SurfaceBusy);
        }
        EXPECT_EQ(RecordingProbe::Pixels(back), before) << "operation " << i;
        // For setColorKey the state to protect is the key and not the pixels: a refused call must
        // leave the sheet without one.
        EXPECT_FALSE(sheet.colorKeyed()) << "operation " << i;
    }
}

}  // namespace
}  // namespace vorka::display
