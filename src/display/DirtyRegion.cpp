#include "display/DirtyRegion.h"

#include <algorithm>

#include "display/RectMath.h"

namespace vorka::display {

namespace {
using platform::Rect;

// Merging pays when the box of the two wastes little: one more put request costs the server about
// what copying two thousand pixels does (bench/present). No allowance grows with the rectangles:
// one that did would let a figure's scattered changed boxes snowball into its whole box.
bool WorthMerging(const Rect& a, const Rect& b) {
    const long long spare = Spare(a, b);
    return spare <= 2048;
}
}  // namespace

void DirtyRegion::add(Rect r, const Rect& bounds) {
    r = Clip(r, bounds);
    if (Area(r) == 0) return;
    // Merge with whatever it pays to merge with, again until nothing more does.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (!WorthMerging(rects_[i], r)) continue;
            r = Union(rects_[i], r);
            rects_.erase(rects_.begin() + static_cast<long>(i));
            merged = true;
            break;
        }
    }
    rects_.push_back(r);
    // Too many: the two whose box wastes least become one (and that box may swallow others).
    while (rects_.size() > MaxRects) {
        const auto [bi, bj] = CheapestPair(rects_);
        const Rect joined = Union(rects_[bi], rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<long>(bj));
        rects_.erase(rects_.begin() + static_cast<long>(bi));
        add(joined, bounds);
    }
}

long long DirtyRegion::area() const {
    long long total = 0;
    for (const Rect& r : rects_) total += Area(r);
    return total;
}

}  // namespace vorka::display
