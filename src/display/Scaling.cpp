/*
 * Turns design measurements into whole pixels and frame numbers into sheet cells, raising an error
 * where a result does not fit. ScaleRect passes each value through ScaleValue to RoundHalfEven, so
 * they share one rounding and one range test. GridSplit takes its quotients from FloorDiv16 and
 * derives row and column from what the page leaves over.
 */
#include "display/Scaling.h"

#include <cmath>
#include <limits>

namespace vorka::display {

int RoundHalfEven(double v) {
    // Rounding comes before the range test, so 2147483647.4 still becomes 2147483647, while
    // 2147483647.5 is refused.
    const double r = std::nearbyint(v);
    // The comparisons are false for NaN, which is refused with the overflows.
    if (!(r >= static_cast<double>(std::numeric_limits<int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<int>::max())))
        throw RuntimeError(err::Overflow);
    return static_cast<int>(r);
}

float ScaleFactor(int areaPixels, int designPixels) {
    if (designPixels == 0) throw RuntimeError(areaPixels == 0 ? err::Overflow : err::DivisionByZero);
    return static_cast<float>(areaPixels) / static_cast<float>(designPixels);
}

int ScaleValue(double designValue, float scale) {
    return RoundHalfEven(designValue * static_cast<double>(scale));
}

Rect ScaleRect(Rect design, float scaleX, float scaleY) {
    return Rect{ScaleValue(design.x, scaleX), ScaleValue(design.y, scaleY),
                ScaleValue(design.w, scaleX), ScaleValue(design.h, scaleY)};
}

namespace {
// floor(a / b) as a floating division would give it, with its two failures.
int16_t FloorDiv16(int16_t a, int16_t b) {
    if (b == 0) throw RuntimeError(a == 0 ? err::Overflow : err::DivisionByZero);
    return CheckedInt16(static_cast<long long>(
        std::floor(static_cast<double>(a) / static_cast<double>(b))));
}
}  // namespace

GridCell GridSplit(int frame, int columns, int rows) {
    const int16_t n = CheckedInt16(frame);
    const int16_t c = CheckedInt16(columns);
    const int16_t r = CheckedInt16(rows);
    int16_t k = CheckedMul16(c, r);
    if (r == 0) k = c;
    if (c == 0) k = r;
    GridCell cell;
    cell.page = FloorDiv16(n, k);
    // Flooring keeps the rest within 0 to k - 1 for a positive k, even for a negative n: frame -1
    // on 3 x 2 cells gives page -1, rest 5, row 1, column 2.
    const int16_t rest = CheckedAdd16(n, -CheckedMul16(k, cell.page));
    cell.row = FloorDiv16(rest, c);
    cell.column = CheckedAdd16(rest, -CheckedMul16(c, cell.row));
    return cell;
}

Rect CellRect(int column, int row, int cellW, int cellH) {
    return Rect{CheckedMul16(column, cellW), CheckedMul16(row, cellH), cellW, cellH};
}

}  // namespace vorka::display
