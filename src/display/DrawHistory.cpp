#include "display/DrawHistory.h"

#include <algorithm>
#include <cstring>

namespace vorka::display {

namespace {

// Parts a draw is split into at most, and the unchanged source rows a part may span to save
// another: each part costs a blit's set-up and a present request of its own.
constexpr size_t MaxParts = 4;
constexpr int JoinGap = 2;
// A draw that wrote nine tenths of itself this many times in a row rests from comparing for
// that many draws (a sky restored under moving clouds, a layer under another layer).
constexpr int RestAfterMisses = 3;
constexpr int RestingDraws = 48;
// Comparing pays only where the sources are much smaller than what they draw (sheets at their
// design size, stretched, or one byte a pixel); a copy is at most this big, so the history stays
// a few megabytes at most.
constexpr size_t MaxCopyBytes = 512 * 1024;

size_t SourceBytes(const Surface& s, const Rect& r) {
    return static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * (s.indexed() ? 1 : sizeof(uint32_t));
}

bool Inside(const Rect& r, const Surface& s) {
    return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= s.width() && r.y + r.h <= s.height();
}

Rect Clip(const Rect& r, const Rect& b) {
    const int x0 = std::max(r.x, b.x), y0 = std::max(r.y, b.y);
    const int x1 = std::min(r.x + r.w, b.x + b.w), y1 = std::min(r.y + r.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const Rect& r) { return r.w <= 0 || r.h <= 0; }

// The blits' nearest-neighbour mapping along one axis (index i of a destination span of dLen
// shows source offset floor((2i + 1) sLen / (2 dLen))), and the first destination index that
// shows a source offset of at least s.
long long SourceOf(long long i, long long sLen, long long dLen) { return (2 * i + 1) * sLen / (2 * dLen); }
long long FirstShowing(long long s, long long sLen, long long dLen) {
    const long long num = 2 * dLen * s - sLen, den = 2 * sLen;
    return num <= 0 ? 0 : (num + den - 1) / den;
}

// The columns [first, last) where two rows differ; first == last when they are alike.
template <typename T>
void Differing(const T* a, const T* b, int n, int& first, int& last) {
    first = last = 0;
    if (std::memcmp(a, b, sizeof(T) * static_cast<size_t>(n)) == 0) return;
    while (a[first] == b[first]) ++first;
    last = n;
    while (a[last - 1] == b[last - 1]) --last;
}

}  // namespace

bool DrawHistory::Matches(const Draw& d, const Source* sources, int count) {
    if (!d.copied || d.sources.size() != static_cast<size_t>(count)) return false;
    for (int i = 0; i < count; ++i) {
        const Copy& c = d.sources[static_cast<size_t>(i)];
        if (c.w != sources[i].rect.w || c.h != sources[i].rect.h || c.indexed != sources[i].surface->indexed())
            return false;
    }
    return true;
}

void DrawHistory::CopySources(Draw& d, const Source* sources, int count) {
    d.sources.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Copy& c = d.sources[static_cast<size_t>(i)];
        const Surface& s = *sources[i].surface;
        const Rect& r = sources[i].rect;
        c.w = r.w;
        c.h = r.h;
        c.indexed = s.indexed();
        const size_t area = static_cast<size_t>(r.w) * r.h;
        if (c.indexed) {
            c.indices.resize(area);
            c.palette.assign(s.palette(), s.palette() + 256);
            for (int y = 0; y < r.h; ++y)
                std::memcpy(c.indices.data() + static_cast<size_t>(y) * r.w, s.indexRow(r.y + y) + r.x,
                            static_cast<size_t>(r.w));
        } else {
            c.pixels.resize(area);
            for (int y = 0; y < r.h; ++y)
                std::memcpy(c.pixels.data() + static_cast<size_t>(y) * r.w, s.row(r.y + y) + r.x,
                            sizeof(uint32_t) * r.w);
        }
    }
    d.copied = true;
}

DrawHistory::Draw& DrawHistory::makeRoom() {
    if (draws_.size() < MaxDraws) return draws_.emplace_back();
    // The draw unused for longest makes way, and its copies with it.
    Draw& d = *std::min_element(draws_.begin(), draws_.end(),
                                [](const Draw& a, const Draw& b) { return a.lastUse < b.lastUse; });
    d.sources.clear();
    return d;
}

void DrawHistory::markWritten(const Rect& r, const Draw* except) {
    for (Draw& d : draws_) {
        if (&d == except) continue;
        const Rect v = Clip(r, d.dst);
        if (Empty(v)) continue;
        std::fill(d.stale.begin() + (v.y - d.dst.y), d.stale.begin() + (v.y + v.h - d.dst.y), uint8_t{1});
    }
}

void DrawHistory::written(const Rect& r) { markWritten(r, nullptr); }

void DrawHistory::compare(Draw& d, const Source* sources, int count, const Rect& visible) {
    const int sw = sources[0].rect.w, sh = sources[0].rect.h;
    first_.assign(static_cast<size_t>(sh), 0);
    last_.assign(static_cast<size_t>(sh), 0);
    auto widen = [&](int y, int f, int l) {
        if (f >= l) return;
        if (first_[y] >= last_[y]) first_[y] = f, last_[y] = l;
        else first_[y] = std::min(first_[y], f), last_[y] = std::max(last_[y], l);
    };
    // Rows something else wrote since are drawn whole: no need to compare them.
    for (int j = visible.y - d.dst.y; j < visible.y + visible.h - d.dst.y; ++j)
        if (d.stale[static_cast<size_t>(j)]) widen(static_cast<int>(SourceOf(j, sh, d.dst.h)), 0, sw);
    std::fill(d.stale.begin(), d.stale.end(), uint8_t{0});
    for (int i = 0; i < count; ++i) {
        Copy& c = d.sources[static_cast<size_t>(i)];
        const Surface& s = *sources[i].surface;
        const Rect& r = sources[i].rect;
        // Other colours behind the same numbers change every row.
        const bool recoloured = c.indexed && std::memcmp(c.palette.data(), s.palette(), 256 * sizeof(uint32_t)) != 0;
        if (recoloured) c.palette.assign(s.palette(), s.palette() + 256);
        for (int y = 0; y < sh; ++y) {
            const bool whole = recoloured || (first_[y] == 0 && last_[y] == sw);
            int f = 0, l = 0;
            if (c.indexed) {
                uint8_t* kept = c.indices.data() + static_cast<size_t>(y) * sw;
                const uint8_t* now = s.indexRow(r.y + y) + r.x;
                if (whole) std::memcpy(kept, now, static_cast<size_t>(sw)), f = 0, l = sw;
                else Differing(kept, now, sw, f, l);
                if (f < l && !whole) std::memcpy(kept + f, now + f, static_cast<size_t>(l - f));
            } else {
                uint32_t* kept = c.pixels.data() + static_cast<size_t>(y) * sw;
                const uint32_t* now = s.row(r.y + y) + r.x;
                if (whole) std::memcpy(kept, now, sizeof(uint32_t) * sw), f = 0, l = sw;
                else Differing(kept, now, sw, f, l);
                if (f < l && !whole) std::memcpy(kept + f, now + f, sizeof(uint32_t) * static_cast<size_t>(l - f));
            }
            widen(y, f, l);
        }
    }
}

void DrawHistory::gatherParts(const Draw& d, int sw, int sh, const Rect& visible) {
    // Changed rows gathered into a few bands of source rows, each with the columns any of its
    // rows changed.
    struct Band {
        int y0, y1, x0, x1;
    };
    std::vector<Band> bands;
    for (int y = 0; y < sh; ++y) {
        if (first_[y] >= last_[y]) continue;
        if (!bands.empty() && y - bands.back().y1 <= JoinGap) {
            Band& b = bands.back();
            b.y1 = y + 1;
            b.x0 = std::min(b.x0, first_[y]);
            b.x1 = std::max(b.x1, last_[y]);
        } else {
            bands.push_back({y, y + 1, first_[y], last_[y]});
        }
    }
    while (bands.size() > MaxParts) {
        size_t at = 0;
        for (size_t k = 1; k + 1 < bands.size(); ++k)
            if (bands[k + 1].y0 - bands[k].y1 < bands[at + 1].y0 - bands[at].y1) at = k;
        Band& b = bands[at];
        const Band& next = bands[at + 1];
        b = {b.y0, next.y1, std::min(b.x0, next.x0), std::max(b.x1, next.x1)};
        bands.erase(bands.begin() + static_cast<long>(at) + 1);
    }
    const Rect& dst = d.dst;
    for (const Band& b : bands) {
        const long long x0 = FirstShowing(b.x0, sw, dst.w), x1 = FirstShowing(b.x1, sw, dst.w);
        const long long y0 = FirstShowing(b.y0, sh, dst.h), y1 = FirstShowing(b.y1, sh, dst.h);
        const Rect part = Clip({dst.x + static_cast<int>(x0), dst.y + static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)},
                               visible);
        if (!Empty(part)) parts_.push_back(part);
    }
}

const std::vector<Rect>& DrawHistory::plan(Rect dst, uint32_t kind, const Source* sources, int count,
                                           const Rect& bounds) {
    parts_.clear();
    const Rect visible = Clip(dst, bounds);
    if (Empty(visible) || count <= 0) return parts_;
    bool comparable = true;
    size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        comparable = comparable && sources[i].surface && Inside(sources[i].rect, *sources[i].surface) &&
                     sources[i].rect.w == sources[0].rect.w && sources[i].rect.h == sources[0].rect.h;
        if (comparable) bytes += SourceBytes(*sources[i].surface, sources[i].rect);
    }
    const size_t drawnBytes = static_cast<size_t>(visible.w) * static_cast<size_t>(visible.h) * sizeof(uint32_t);
    comparable = comparable && bytes <= MaxCopyBytes && bytes * 2 <= drawnBytes;
    Draw* found = nullptr;
    for (Draw& d : draws_)
        if (d.dst == dst && d.kind == kind) found = &d;
    if (!comparable) {
        if (found) found->copied = false;
        parts_.push_back(visible);
        markWritten(visible, nullptr);
        return parts_;
    }

    Draw& d = found ? *found : makeRoom();
    d.lastUse = ++uses_;
    if (!found) {
        // Seen for the first time: remembered, not yet copied.
        d.dst = dst;
        d.kind = kind;
        d.copied = false;
        d.misses = d.resting = 0;
    }
    if (found && Matches(d, sources, count)) {
        compare(d, sources, count, visible);
        gatherParts(d, sources[0].rect.w, sources[0].rect.h, visible);
        long long area = 0;
        for (const Rect& part : parts_) area += static_cast<long long>(part.w) * part.h;
        d.misses = area * 10 >= static_cast<long long>(visible.w) * visible.h * 9 ? d.misses + 1 : 0;
        if (d.misses >= RestAfterMisses) d.copied = false, d.misses = 0, d.resting = RestingDraws;
    } else {
        // Drawn whole; copied from the second time on unless resting.
        if (found && d.resting > 0) --d.resting;
        else if (found) CopySources(d, sources, count);
        d.stale.assign(static_cast<size_t>(dst.h), 0);
        parts_.push_back(visible);
    }
    for (const Rect& part : parts_) markWritten(part, &d);
    return parts_;
}

}  // namespace vorka::display
