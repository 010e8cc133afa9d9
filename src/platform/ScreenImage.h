// What a window shows, kept as a picture by the platforms that have no screen of their own (the
// test fake, the headless recorder): each present copies only its changed rectangles into it.
#pragma once

#include <vector>

#include "platform/Platform.h"

namespace vorka::platform {

// Copies the rectangles `changed` (source coordinates) of `source`, shown at (x, y), into the
// screen picture, clipped to both.
void ApplyPresent(Picture& screen, const PixelView& source, int x, int y, const std::vector<Rect>& changed);

}  // namespace vorka::platform
