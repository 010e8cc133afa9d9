// Rounding, design-to-screen scaling, grid splits and cell rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/Scaling.h"

namespace vorka::display {
namespace {

int32_t ErrorNumberOf(auto&& call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(DisplayRounding, HalvesGoToEven) {
    struct Case { double in; int out; };
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},     {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
        {2.4999999, 2}, {2.5000001, 3}, {7.5, 8}, {-7.49, -7}, {0.0, 0}, {1e9, 1000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(DisplayRounding, OutOfRangeOrNotANumberOverflows) {
    for (double v : {3e9, -3e9, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ErrorNumberOf([&] { RoundHalfEven(v); }), err::Overflow) << v;
}

TEST(DisplayScaling, FactorsAreSinglePrecisionQuotients) {
    EXPECT_EQ(ScaleFactor(640, 512), 1.25f);
    EXPECT_EQ(ScaleFactor(800, 512), 1.5625f);
    EXPECT_EQ(ScaleFactor(600, 384), 1.5625f);
    EXPECT_EQ(ScaleFactor(1024, 512), 2.0f);
    EXPECT_EQ(ScaleFactor(768, 600), 768.0f / 600.0f);
    EXPECT_EQ(ErrorNumberOf([] { ScaleFactor(640, 0); }), err::DivisionByZero);
}

TEST(DisplayScaling, ValuesRoundHalfToEven) {
    struct Case { double design; float scale; int out; };
    const Case cases[] = {
        // A 640-pixel area over a 512 design width: 2.5 -> 2, 7.5 -> 8.
        {2, 1.25f, 2}, {6, 1.25f, 8}, {1, 1.25f, 1}, {10, 1.25f, 12}, {14, 1.25f, 18},
        {512, 1.25f, 640},
        // 800 x 600 from 512 x 384.
        {100, 1.5625f, 156}, {8, 1.5625f, 12}, {24, 1.5625f, 38}, {384, 1.5625f, 600},
        // The product is taken in double from the float factor (1.1f is a little above 1.1):
        // 16.50000036 rounds up, where decimal or single-precision arithmetic would land on
        // the tie 16.5 and give 16.
        {15, 1.1f, 17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleValue(c.design, c.scale), c.out) << c.design << " x " << c.scale;
}

TEST(DisplayScaling, RectScalesEachValueOnItsOwn) {
    // x 2 -> 2 and w 4 -> 5; a right edge derived from x + w = 6 -> 8 would make w 6.
    EXPECT_EQ(ScaleRect(Rect{2, 6, 4, 2}, 1.25f, 1.25f), (Rect{2, 8, 5, 2}));
    EXPECT_EQ(ScaleRect(Rect{6, 2, 2, 6}, 1.25f, 1.25f), (Rect{8, 2, 2, 8}));
    EXPECT_EQ(ScaleRect(Rect{100, 50, 512, 384}, 1.5625f, 1.5625f), (Rect{156, 78, 800, 600}));
    // The two factors are not mixed up.
    EXPECT_EQ(ScaleRect(Rect{10, 10, 10, 10}, 2.0f, 3.0f), (Rect{20, 30, 20, 30}));
}

struct GridCase {
    int frame, columns, rows;
    GridCell expected;
};

TEST(DisplayGrid, SplitsFramesIntoPageRowAndColumn) {
    const GridCase cases[] = {
        {68, 5, 1, {13, 0, 3}},
        {24, 8, 4, {0, 3, 0}},
        {0, 8, 4, {0, 0, 0}},
        {31, 8, 4, {0, 3, 7}},
        {32, 8, 4, {1, 0, 0}},
        {13, 5, 4, {0, 2, 3}},  // one page: row n / C, column n mod C
        {47, 5, 4, {2, 1, 2}},
        // No rows given: a page is one row of C cells.
        {68, 5, 0, {13, 0, 3}},
        {4, 5, 0, {0, 0, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridSplit(c.frame, c.columns, c.rows), c.expected)
            << c.frame << "/" << c.columns << "/" << c.rows;
}

TEST(DisplayGrid, NoColumnsMakesPagesOfRowsButTheRowDivisionFails) {
    // k = R pages are formed, then the remainder is divided by C = 0: 0 / 0 overflows, any other
    // remainder is a division by zero.
    EXPECT_EQ(ErrorNumberOf([] { GridSplit(8, 0, 4); }), err::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { GridSplit(9, 0, 4); }), err::DivisionByZero);
    EXPECT_EQ(ErrorNumberOf([] { GridSplit(3, 0, 0); }), err::DivisionByZero);
}

TEST(DisplayGrid, BeyondSixteenBitsOverflows) {
    EXPECT_EQ(ErrorNumberOf([] { GridSplit(0, 200, 200); }), err::Overflow);  // k = 40000
    EXPECT_EQ(ErrorNumberOf([] { GridSplit(40000, 5, 4); }), err::Overflow);
    EXPECT_EQ(ErrorNumberOf([] { GridSplit(5, 40000, 1); }), err::Overflow);
    EXPECT_EQ(GridSplit(32767, 1, 1), (GridCell{32767, 0, 0}));
}

TEST(DisplayGrid, CellRectangles) {
    EXPECT_EQ(CellRect(0, 0, 115, 106), (Rect{0, 0, 115, 106}));
    EXPECT_EQ(CellRect(4, 2, 115, 106), (Rect{460, 212, 115, 106}));
    EXPECT_EQ(CellRect(284, 0, 115, 10), (Rect{32660, 0, 115, 10}));
    EXPECT_EQ(ErrorNumberOf([] { CellRect(285, 0, 115, 10); }), err::Overflow);   // 32775
    EXPECT_EQ(ErrorNumberOf([] { CellRect(0, 310, 10, 106); }), err::Overflow);   // 32860
}

}  // namespace
}  // namespace vorka::display
