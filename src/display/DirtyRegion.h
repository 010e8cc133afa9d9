// The parts of the back buffer drawn on since the last present. Rectangles are kept as they are;
// overlapping or nearby ones are merged where the merged box costs few pixels more than the two, so
// a present copies about what changed in no more than a few dozen put requests.
#pragma once

#include <vector>

#include "platform/Platform.h"

namespace vorka::display {

class DirtyRegion {
public:
    static constexpr size_t MaxRects = 64;

    // Adds a drawn rectangle, clipped to the bounds; an empty one adds nothing.
    void add(platform::Rect r, const platform::Rect& bounds);
    // Everything within the bounds.
    void addAll(const platform::Rect& bounds) { rects_.assign(1, bounds); }
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<platform::Rect>& rects() const { return rects_; }
    // Pixels covered (rectangles do not overlap after merging only approximately: an upper bound).
    long long area() const;

private:
    std::vector<platform::Rect> rects_;
};

}  // namespace vorka::display
