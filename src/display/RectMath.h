// Sums over rectangles that drawing and presenting share.
#pragma once

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace vorka::display {

inline long long Area(const platform::Rect& r) { return static_cast<long long>(r.w) * r.h; }
inline bool Empty(const platform::Rect& r) { return r.w <= 0 || r.h <= 0; }

// The part of r inside b (empty when none).
inline platform::Rect Clip(const platform::Rect& r, const platform::Rect& b) {
    const int x0 = std::max(r.x, b.x), y0 = std::max(r.y, b.y);
    const int x1 = std::min(r.x + r.w, b.x + b.w), y1 = std::min(r.y + r.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The parts of r outside b: up to four rectangles (the band above b, the band below, and left and
// right of b between them).
inline std::vector<platform::Rect> Subtract(const platform::Rect& r, const platform::Rect& b) {
    const platform::Rect in = Clip(r, b);
    if (Empty(in)) return Empty(r) ? std::vector<platform::Rect>{} : std::vector<platform::Rect>{r};
    std::vector<platform::Rect> out;
    auto keep = [&](const platform::Rect& p) {
        if (!Empty(p)) out.push_back(p);
    };
    keep({r.x, r.y, r.w, in.y - r.y});
    keep({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    keep({r.x, in.y, in.x - r.x, in.h});
    keep({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
    return out;
}

// The box around both.
inline platform::Rect Union(const platform::Rect& a, const platform::Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Pixels the box around both covers beyond the two.
inline long long Spare(const platform::Rect& a, const platform::Rect& b) {
    return Area(Union(a, b)) - Area(a) - Area(b);
}

// The two rectangles (at least two given) whose box wastes least, first index first.
inline std::pair<size_t, size_t> CheapestPair(const std::vector<platform::Rect>& rects) {
    std::pair<size_t, size_t> best{0, 1};
    long long least = LLONG_MAX;  // overlapping rectangles waste less than nothing
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const long long spare = Spare(rects[i], rects[j]);
            if (spare < least) least = spare, best = {i, j};
        }
    return best;
}

// What JoinCheapestUntil works in, kept by a caller that joins every tick so it does not allocate.
struct JoinScratch {
    std::vector<char> gone;
    std::vector<size_t> partner;
    std::vector<long long> cost;
};

// Joins the two rectangles whose box wastes least, again and again, until at most `most` are left
// (the rest in their order), as CheapestPair would choose (ties aside). Each keeps its cheapest
// partner, so a join costs a pass or two over the others rather than over every pair.
inline void JoinCheapestUntil(std::vector<platform::Rect>& rects, size_t most, JoinScratch& scratch) {
    const size_t n = rects.size();
    most = std::max<size_t>(most, 1);
    if (n <= most) return;
    std::vector<char>& gone = scratch.gone;
    std::vector<size_t>& partner = scratch.partner;
    std::vector<long long>& cost = scratch.cost;
    gone.assign(n, 0);
    partner.resize(n);
    cost.resize(n);
    auto findPartner = [&](size_t i) {
        cost[i] = LLONG_MAX;
        for (size_t j = 0; j < n; ++j) {
            if (j == i || gone[j]) continue;
            const long long spare = Spare(rects[i], rects[j]);
            if (spare < cost[i]) cost[i] = spare, partner[i] = j;
        }
    };
    for (size_t i = 0; i < n; ++i) findPartner(i);
    for (size_t left = n; left > most; --left) {
        size_t a = n;
        for (size_t i = 0; i < n; ++i)
            if (!gone[i] && (a == n || cost[i] < cost[a])) a = i;
        const size_t b = partner[a];
        rects[a] = Union(rects[a], rects[b]);
        gone[b] = 1;
        // Every pair left is costed at one end at least: the joined one's pairs at its own, and
        // whoever was costed with either of the two looks again.
        findPartner(a);
        for (size_t k = 0; k < n; ++k)
            if (k != a && !gone[k] && (partner[k] == a || partner[k] == b)) findPartner(k);
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!gone[i]) rects[kept++] = rects[i];
    rects.resize(kept);
}

}  // namespace vorka::display
