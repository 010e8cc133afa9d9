/*
 * Copies the changed parts of a presented image into a screen picture, row by row, clipped to
 * source and screen alike.
 */
#include "platform/ScreenImage.h"

#include <algorithm>

namespace vorka::platform {

void ApplyPresent(Picture& screen, const PixelView& source, int x, int y, const std::vector<Rect>& changed) {
    for (const Rect& r : changed) {
        // Columns stay in source coordinates: with x = 300 on a screen 320 wide, a rectangle
        // spanning columns 0 to 50 is cut to 0 to 20.
        const int from = std::max({r.x, 0, -x});
        const int to = std::min({r.x + r.w, source.width, screen.width - x});
        if (to <= from) continue;
        for (int row = std::max(r.y, 0); row < std::min(r.y + r.h, source.height); ++row) {
            const int sy = y + row;
            if (sy < 0 || sy >= screen.height) continue;
            const uint32_t* in = source.pixels + static_cast<size_t>(row) * source.stride;
            std::copy(in + from, in + to, screen.pixels.begin() + static_cast<std::ptrdiff_t>(sy) * screen.width + x + from);
        }
    }
}

}  // namespace vorka::platform
