// A whole new picture made by stretching a rectangle of another (the preview's StretchBlt).
#pragma once

#include "platform/Platform.h"

namespace vorka::display {

// The rectangle `from` of `source` stretched to width x height with the blits' nearest-neighbour
// mapping: destination column i takes source column from.x + floor((2i + 1) * from.w / (2 * width)),
// rows alike. Source pixels outside the picture read as black; a size <= 0 gives an empty picture.
platform::Picture Stretch(const platform::Picture& source, platform::Rect from, int width, int height);

}  // namespace vorka::display
