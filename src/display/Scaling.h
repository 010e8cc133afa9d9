// Design-to-screen scaling, the rounding every real-to-integer conversion uses, and the grid
// arithmetic that finds a frame's cell on a sprite sheet.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace vorka::display {

using platform::Rect;

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Uses std::nearbyint in the
// default FE_TONEAREST mode, which the program never changes. A value outside the 32-bit range
// (or not a number) raises error 6.
int RoundHalfEven(double v);

// A scale factor: the area's pixel count over the design's, each converted to single precision
// and the quotient stored as single precision (800 / 512 -> 1.5625f). A design size of 0 raises
// error 11.
float ScaleFactor(int areaPixels, int designPixels);

// One design value in back-buffer pixels: designValue times the float factor, the product formed
// in double (exact for the values used) and rounded half to even.
int ScaleValue(double designValue, float scale);

// A design rectangle in back-buffer pixels: x, y, w and h each scaled on its own (the right edge
// is not derived from x + w).
Rect ScaleRect(Rect design, float scaleX, float scaleY);

// Where frame n lies on a grid of `columns` x `rows` cells per page:
//   cells per page k = columns * rows (k = columns when rows is 0, k = rows when columns is 0),
//   page = floor(n / k), row = floor((n - k * page) / columns), column = n - k * page - columns * row.
// Every value is 16-bit: anything beyond raises error 6. The quotients behave like floating
// division rounded down: a zero divisor raises error 11, or error 6 for 0 / 0.
struct GridCell {
    int16_t page = 0, row = 0, column = 0;
    bool operator==(const GridCell&) const = default;
};
GridCell GridSplit(int frame, int columns, int rows);

// The source rectangle of the cell at (column, row) of a sheet of cellW x cellH cells:
// (column * cellW, row * cellH, cellW, cellH). The products are 16-bit: beyond 32767 raises
// error 6.
Rect CellRect(int column, int row, int cellW, int cellH);

}  // namespace vorka::display
