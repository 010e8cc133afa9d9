/*
 * Builds the stretched picture by working out the source column and row for each destination pixel
 * once, then copying pixels through those two tables.
 */
#include "display/Stretch.h"

#include <vector>

namespace vorka::display {

namespace {
// Source index under the centre of each destination pixel.
std::vector<int> Map(int from, int sourceLength, int length) {
    std::vector<int> map(static_cast<size_t>(length));
    // The 2LL makes the products 64-bit. Shrinking 4 pixels to 2 picks offsets 1 and 3; growing 2
    // to 4 picks 0, 0, 1, 1.
    for (int i = 0; i < length; ++i)
        map[i] = from + static_cast<int>((2LL * i + 1) * sourceLength / (2LL * length));
    return map;
}
}  // namespace

platform::Picture Stretch(const platform::Picture& source, platform::Rect from, int width, int height) {
    platform::Picture out;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    const std::vector<int> columns = Map(from.x, from.w, width), rows = Map(from.y, from.h, height);
    for (int y = 0; y < height; ++y) {
        const int sy = rows[y];
        // Skipped rows and pixels keep the 0 they were assigned above.
        if (sy < 0 || sy >= source.height) continue;
        uint32_t* line = out.pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const int sx = columns[x];
            if (sx >= 0 && sx < source.width) line[x] = source.at(sx, sy);
        }
    }
    return out;
}

}  // namespace vorka::display
