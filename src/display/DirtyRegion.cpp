#include "display/DirtyRegion.h"

#include <algorithm>

namespace vorka::display {

namespace {
using platform::Rect;

long long Area(const Rect& r) { return static_cast<long long>(r.w) * r.h; }

Rect Clip(Rect r, const Rect& b) {
    const int x0 = std::max(r.x, b.x), y0 = std::max(r.y, b.y);
    const int x1 = std::min(r.x + r.w, b.x + b.w), y1 = std::min(r.y + r.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Merging pays when the box of the two wastes little: a present of one rectangle costs about a
// row's set-up more than its pixels, so a few hundred spare pixels are cheaper than a second one.
bool WorthMerging(const Rect& a, const Rect& b) {
    const long long spare = Area(Union(a, b)) - Area(a) - Area(b);
    return spare <= 1024 || spare * 4 <= Area(a) + Area(b);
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
    if (rects_.size() > MaxRects) {
        Rect all = rects_.front();
        for (const Rect& x : rects_) all = Union(all, x);
        rects_.assign(1, all);
    }
}

long long DirtyRegion::area() const {
    long long total = 0;
    for (const Rect& r : rects_) total += Area(r);
    return total;
}

}  // namespace vorka::display
