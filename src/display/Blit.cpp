#include "display/Blit.h"

#include <algorithm>
#include <cstring>

#include "display/NearestMapping.h"

namespace vorka::display {

namespace {

// Nearest-neighbour mapping along one axis (see NearestMapping.h): index i of a destination span
// takes source index sPos + SourceOffset(i). Walking i upwards needs no division after the first
// value.
class AxisStepper {
public:
    AxisStepper(long long i, long long sPos, long long sLen, long long dLen)
        : den_(2 * dLen), stepQ_((2 * sLen) / den_), stepR_((2 * sLen) % den_) {
        const long long num = (2 * i + 1) * sLen;
        q_ = sPos + num / den_;
        r_ = num % den_;
    }
    long long value() const { return q_; }
    void next() {
        q_ += stepQ_;
        r_ += stepR_;
        if (r_ >= den_) {
            ++q_;
            r_ -= den_;
        }
    }

private:
    long long den_, stepQ_, stepR_;
    long long q_ = 0, r_ = 0;
};

long long SourceIndex(long long i, long long sPos, long long sLen, long long dLen) {
    return AxisStepper(i, sPos, sLen, dLen).value();
}

// The destination indices [first, last) of one axis that land inside the destination window
// [dFrom, dLimit) and whose source index lies inside the source surface. The mapping is the
// unclipped one, so a clipped blit draws exactly the pixels the unclipped blit would have drawn
// there.
struct Span {
    long long first = 0, last = 0;
    bool empty() const { return first >= last; }
};

Span ClipStretched(long long dPos, long long dLen, long long dFrom, long long dLimit, long long sPos, long long sLen,
                   long long sLimit) {
    Span s{std::max(0LL, dFrom - dPos), std::min(dLen, dLimit - dPos)};
    if (s.empty()) return s;
    // The mapping never decreases: the first index of [lo, hi) showing at least that source index.
    auto firstWhere = [&](long long lo, long long hi, long long atLeast) {
        return std::clamp(FirstShowing(atLeast - sPos, sLen, dLen), lo, hi);
    };
    s.first = firstWhere(s.first, s.last, 0);
    s.last = firstWhere(s.first, s.last, sLimit);
    return s;
}

// Keyed row copy: a select per pixel, no branches. Sprite sheets mix key and figure pixels in
// short runs, so a branch per pixel would mispredict often; the build's default optimisation
// level does not vectorise the loop by itself, so it is written with the compiler's portable
// vector types (SSE2 or NEON underneath), four pixels at a time.
inline void CopyKeyed(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    int k = 0;
#if defined(__GNUC__)
    // 16-byte lanes: the width every 64-bit target has in registers (wider types spill).
    typedef uint32_t Lanes __attribute__((vector_size(16)));
    constexpr int Width = sizeof(Lanes) / sizeof(uint32_t);
    auto select = [](uint32_t* dp, const uint32_t* sp) {
        Lanes sv, dv;
        std::memcpy(&sv, sp, sizeof sv);
        std::memcpy(&dv, dp, sizeof dv);
        const Lanes key = reinterpret_cast<Lanes>((sv & 0x00FFFFFFu) == 0u);  // all ones where keyed
        dv = (dv & key) | (sv & ~key);
        std::memcpy(dp, &dv, sizeof dv);
    };
    for (; k + 2 * Width <= n; k += 2 * Width) {
        select(d + k, s + k);
        select(d + k + Width, s + k + Width);
    }
    for (; k + Width <= n; k += Width) select(d + k, s + k);
#endif
    for (; k < n; ++k) {
        const uint32_t v = s[k];
        const uint32_t key = 0u - static_cast<uint32_t>(IsKeyColour(v));
        d[k] = (d[k] & key) | (v & ~key);
    }
}

inline void Gather(uint32_t* __restrict d, const uint32_t* __restrict s, const int* __restrict map,
                   int n) {
    for (int k = 0; k < n; ++k) d[k] = s[map[k]];
}

// Widening by repetition: an upscale turns each source pixel into a run of equal destination
// pixels, so one colour is looked up per source pixel and stored as a whole run (four or eight
// at a time; the next run overwrites what a store put past the end of its own). Run r shows
// source element first + r and starts at starts[r]; starts[count] is the end of the span.
// `Colour` gives the colour of source element i.
template <int Store, typename Colour>
inline void WidenRuns(uint32_t* __restrict d, int first, const int* __restrict starts, int count, int n,
                      Colour colour) {
    typedef uint32_t Lanes __attribute__((vector_size(16)));
    int r = 0;
    if constexpr (Store > 0) {
        // The runs whose stores stay inside the span; each store is independent of the last.
        for (; r < count && starts[r] + Store <= n; ++r) {
            const uint32_t v = colour(first + r);
            const Lanes b = {v, v, v, v};
            for (int k = 0; k < Store; k += 4) std::memcpy(d + starts[r] + k, &b, sizeof b);
        }
    }
    for (; r < count; ++r) {
        const uint32_t v = colour(first + r);
        for (int k = starts[r]; k < starts[r + 1]; ++k) d[k] = v;
    }
}

template <typename Colour>
inline void Widen(uint32_t* __restrict d, int first, const std::vector<int>& starts, int longest, int n,
                  Colour colour) {
    const int count = static_cast<int>(starts.size()) - 1;
    if (longest <= 4)
        WidenRuns<4>(d, first, starts.data(), count, n, colour);
    else if (longest <= 8)
        WidenRuns<8>(d, first, starts.data(), count, n, colour);
    else
        WidenRuns<0>(d, first, starts.data(), count, n, colour);
}

// The same for an indexed source row: colour numbers through the surface's colours.
inline void Expand(uint32_t* __restrict d, const uint8_t* __restrict s, const uint32_t* __restrict colours, int n) {
    for (int k = 0; k < n; ++k) d[k] = colours[s[k]];
}

inline void GatherIndexed(uint32_t* __restrict d, const uint8_t* __restrict s, const int* __restrict map,
                          const uint32_t* __restrict colours, int n) {
    for (int k = 0; k < n; ++k) d[k] = colours[s[map[k]]];
}

// Calls `use` with the colour of source element i of row sy (`shift` columns on), for either
// kind of surface.
template <typename Use>
inline void WithRowColours(const Surface& src, int sy, int shift, Use use) {
    if (src.indexed()) {
        const uint8_t* s = src.indexRow(sy) + shift;
        const uint32_t* colours = src.palette();
        use([s, colours](int i) { return colours[s[i]]; });
    } else {
        const uint32_t* s = src.row(sy) + shift;
        use([s](int i) { return s[i]; });
    }
}

// Asks for the first and last pixels of the row a draw writes next. Between ticks the back buffer
// falls out of the caches and the TLB: each of its rows starts on a new page, which the
// processor's own prefetching never crosses, so every row would start with a page walk and a miss.
// Asked for one row ahead, those overlap the drawing of this row (a tick with cooled caches costs
// 5-30 % less, SceneTickCooled in bench/).
inline void PrefetchRow(const uint32_t* row, int n) {
    __builtin_prefetch(row, 1);
    __builtin_prefetch(row + n - 1, 1);
}

// The part of the destination a draw may touch: the surface, or the window inside it.
Rect Window(const Surface& dst, const Rect* only) {
    if (!only) return dst.bounds();
    const int x0 = std::max(0, only->x), y0 = std::max(0, only->y);
    const int x1 = std::min(dst.width(), only->x + only->w), y1 = std::min(dst.height(), only->y + only->h);
    return Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void Blitter::blt(Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags) {
    reportBlt(dst, dstRect, src, srcRect, flags);
    drawBlt(dst, dstRect, src, srcRect, flags);
}

void Blitter::reportBlt(const Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags) {
    probe_.surfaceOperation(platform::BlitRecord{platform::BlitRecord::Op::Blt, dst.name(),
                                                 src.name(), dstRect, srcRect, flags});
}

void Blitter::drawOver(Surface& dst, Rect dstRect, const Surface& under, Rect underRect, const Surface& over,
                       Rect overRect, const Rect* only) {
    const Rect w = Window(dst, only);
    // One pass needs both sources to map alike and to be clipped alike, and neither to be the
    // destination; anything else is drawn as the two blits.
    const bool alike = underRect.w == overRect.w && underRect.h == overRect.h && &dst != &under && &dst != &over &&
                       dstRect.w > 0 && dstRect.h > 0 && underRect.w > 0 && underRect.h > 0 && !dst.empty() &&
                       !under.empty() && !over.empty();
    Span cols, rows;
    if (alike) {
        cols = ClipStretched(dstRect.x, dstRect.w, w.x, w.x + w.w, underRect.x, underRect.w, under.width());
        rows = ClipStretched(dstRect.y, dstRect.h, w.y, w.y + w.h, underRect.y, underRect.h, under.height());
        const Span overCols =
            ClipStretched(dstRect.x, dstRect.w, w.x, w.x + w.w, overRect.x, overRect.w, over.width());
        const Span overRows =
            ClipStretched(dstRect.y, dstRect.h, w.y, w.y + w.h, overRect.y, overRect.h, over.height());
        if (cols.first != overCols.first || cols.last != overCols.last || rows.first != overRows.first ||
            rows.last != overRows.last) {
            cols = Span{};
        }
    }
    if (!alike || cols.empty() || rows.empty()) {
        drawBlt(dst, dstRect, under, underRect, bltflags::Plain, only);
        drawBlt(dst, dstRect, over, overRect, bltflags::Keyed, only);
        return;
    }
    dst.makeDirect();
    const int n = static_cast<int>(cols.last - cols.first);
    const int dx = static_cast<int>(dstRect.x + cols.first);
    const int shiftX = overRect.x - underRect.x, shiftY = overRect.y - underRect.y;
    mapColumns(cols.first, n, underRect.x, underRect.w, dstRect.w);
    rowBuffer_.resize(n);
    const bool widen = !sameWidth_ && longestRun_ > 1;
    AxisStepper r(rows.first, underRect.y, underRect.h, dstRect.h);
    long long prevSy = -1;
    const uint32_t* previous = nullptr;
    for (long long j = rows.first; j < rows.last; ++j, r.next()) {
        const long long sy = r.value();
        uint32_t* d = dst.row(static_cast<int>(dstRect.y + j)) + dx;
        if (j + 1 < rows.last) PrefetchRow(d + dst.width(), n);
        // Rows from one source row come out alike in both layers: the finished row is copied.
        if (sy == prevSy) {
            std::memcpy(d, previous, sizeof(uint32_t) * n);
        } else if (widen) {
            // Each run takes the figure's colour, or the backdrop's where the figure is keyed.
            WithRowColours(under, static_cast<int>(sy), 0, [&](auto below) {
                WithRowColours(over, static_cast<int>(sy) + shiftY, shiftX, [&](auto above) {
                    Widen(d, firstColumn_, runStarts_, longestRun_, n, [&](int i) {
                        const uint32_t v = above(i);
                        return IsKeyColour(v) ? below(i) : v;
                    });
                });
            });
        } else {
            stretchRow(d, under, static_cast<int>(sy), n);
            CopyKeyed(d, stretchedRow(rowBuffer_.data(), over, static_cast<int>(sy) + shiftY, n, shiftX), n);
        }
        previous = d;
        prevSy = sy;
    }
}

void Blitter::drawBlt(Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags,
                      const Rect* only) {
    if (dstRect.w <= 0 || dstRect.h <= 0 || srcRect.w <= 0 || srcRect.h <= 0) return;
    if (dst.empty() || src.empty()) return;
    dst.makeDirect();

    const Rect w = Window(dst, only);
    Span cols = ClipStretched(dstRect.x, dstRect.w, w.x, w.x + w.w, srcRect.x, srcRect.w, src.width());
    if (cols.empty()) return;
    Span rows = ClipStretched(dstRect.y, dstRect.h, w.y, w.y + w.h, srcRect.y, srcRect.h, src.height());
    if (rows.empty()) return;

    // A stretch of a surface onto itself reads from a copy, so no pixel is read after it was
    // written.
    Surface copy;
    const Surface* from = &src;
    if (&dst == &src) {
        copy = src;
        from = &copy;
    }

    const int n = static_cast<int>(cols.last - cols.first);
    const int dx = static_cast<int>(dstRect.x + cols.first);
    const bool keyed = (flags & bltflags::KeySrc) != 0;
    mapColumns(cols.first, n, srcRect.x, srcRect.w, dstRect.w);
    if (keyed) rowBuffer_.resize(n);

    AxisStepper r(rows.first, srcRect.y, srcRect.h, dstRect.h);
    long long prevSy = -1;
    const uint32_t* line = nullptr;  // the last source row, stretched
    for (long long j = rows.first; j < rows.last; ++j, r.next()) {
        const long long sy = r.value();
        uint32_t* d = dst.row(static_cast<int>(dstRect.y + j)) + dx;
        if (j + 1 < rows.last) PrefetchRow(d + dst.width(), n);
        if (!keyed) {
            // A row already stretched is copied from the destination row it went to.
            if (sy == prevSy)
                std::memcpy(d, line, sizeof(uint32_t) * n);
            else
                stretchRow(d, *from, static_cast<int>(sy), n);
            line = d;
        } else {
            if (sy != prevSy) line = stretchedRow(rowBuffer_.data(), *from, static_cast<int>(sy), n);
            CopyKeyed(d, line, n);
        }
        prevSy = sy;
    }
}

void Blitter::mapColumns(long long first, int n, long long sPos, long long sLen, long long dLen) {
    sameWidth_ = sLen == dLen;
    firstColumn_ = static_cast<int>(SourceIndex(first, sPos, sLen, dLen));
    if (sameWidth_) return;
    runStarts_.clear();
    longestRun_ = 0;
    if (sLen > dLen) {
        // A downscale: every destination column shows a source column of its own, picked by the
        // column map.
        longestRun_ = n > 0 ? 1 : 0;
        columnMap_.resize(n);
        AxisStepper c(first, sPos, sLen, dLen);
        for (int k = 0; k < n; ++k, c.next()) columnMap_[k] = static_cast<int>(c.value());
        return;
    }
    if (n <= 0) return;
    // An upscale shows every source column of the span in turn, each over a run of destination
    // columns: the runs are found one source column at a time from where each one starts,
    // FirstShowing(s) = ceil((2 dLen s - sLen) / (2 sLen)), stepped without a division.
    const long long firstOffset = SourceOffset(first, sLen, dLen);
    const long long lastOffset = SourceOffset(first + n - 1, sLen, dLen);
    const long long den = 2 * sLen, step = 2 * dLen;
    const long long startNum = step * (firstOffset + 1) + sLen - 1;  // ceil's numerator for the next column
    long long nextStart = startNum / den, remainder = startNum % den;
    const long long stepQ = step / den, stepR = step % den;
    long long runStart = first;
    const long long end = first + n;
    runStarts_.reserve(static_cast<size_t>(lastOffset - firstOffset + 2));
    for (long long offset = firstOffset; offset <= lastOffset; ++offset) {
        const long long runEnd = std::min(nextStart, end);
        runStarts_.push_back(static_cast<int>(runStart - first));
        longestRun_ = std::max(longestRun_, static_cast<int>(runEnd - runStart));
        runStart = runEnd;
        nextStart += stepQ;
        remainder += stepR;
        if (remainder >= den) {
            ++nextStart;
            remainder -= den;
        }
    }
    runStarts_.push_back(n);
    if (longestRun_ > 1) return;
    // Every run one column long (a part one column wide): the column map picks the pixels.
    columnMap_.resize(n);
    for (int k = 0; k < n; ++k) columnMap_[k] = firstColumn_ + k;
}

const uint32_t* Blitter::stretchedRow(uint32_t* scratch, const Surface& src, int sy, int n, int shift) {
    if (sameWidth_ && !src.indexed()) return src.row(sy) + firstColumn_ + shift;
    stretchRow(scratch, src, sy, n, shift);
    return scratch;
}

void Blitter::stretchRow(uint32_t* out, const Surface& src, int sy, int n, int shift) {
    // An upscale stores runs; a downscale (every run one pixel) picks pixels. The mapped columns
    // are those of the blit's own source rectangle, `shift` columns to the left of src's.
    if (!sameWidth_ && longestRun_ > 1) {
        WithRowColours(src, sy, shift, [&](auto colour) { Widen(out, firstColumn_, runStarts_, longestRun_, n, colour); });
        return;
    }
    if (src.indexed()) {
        const uint8_t* s = src.indexRow(sy) + shift;
        if (sameWidth_)
            Expand(out, s + firstColumn_, src.palette(), n);
        else
            GatherIndexed(out, s, columnMap_.data(), src.palette(), n);
        return;
    }
    const uint32_t* s = src.row(sy) + shift;
    if (sameWidth_)
        std::memcpy(out, s + firstColumn_, sizeof(uint32_t) * n);
    else
        Gather(out, s, columnMap_.data(), n);
}

void Blitter::bltFast(Surface& dst, int x, int y, const Surface& src, Rect srcRect, uint32_t flags) {
    probe_.surfaceOperation(platform::BlitRecord{platform::BlitRecord::Op::BltFast, dst.name(),
                                                 src.name(), Rect{x, y, srcRect.w, srcRect.h},
                                                 srcRect, flags});
    if (srcRect.w <= 0 || srcRect.h <= 0 || dst.empty() || src.empty()) return;
    dst.makeDirect();

    // Clip the source rectangle to the source, then the destination to the destination, moving
    // the other corner along so the copy stays unstretched.
    long long sx0 = srcRect.x, sy0 = srcRect.y;
    long long sx1 = sx0 + srcRect.w, sy1 = sy0 + srcRect.h;
    long long dx0 = x, dy0 = y;
    auto clip = [](long long& s0, long long& s1, long long& d0, long long sLimit, long long dLimit) {
        if (s0 < 0) {
            d0 -= s0;
            s0 = 0;
        }
        s1 = std::min(s1, sLimit);
        if (d0 < 0) {
            s0 -= d0;
            d0 = 0;
        }
        s1 = std::min(s1, s0 + (dLimit - d0));
    };
    clip(sx0, sx1, dx0, src.width(), dst.width());
    clip(sy0, sy1, dy0, src.height(), dst.height());
    if (sx0 >= sx1 || sy0 >= sy1) return;

    const int w = static_cast<int>(sx1 - sx0);
    const int h = static_cast<int>(sy1 - sy0);
    const size_t bytes = sizeof(uint32_t) * w;
    const int sx = static_cast<int>(sx0), sy = static_cast<int>(sy0);
    const int dx = static_cast<int>(dx0), dy = static_cast<int>(dy0);
    if (src.indexed()) {
        for (int j = 0; j < h; ++j) Expand(dst.row(dy + j) + dx, src.indexRow(sy + j) + sx, src.palette(), w);
    } else if (&dst == &src && dy > sy) {
        // Moving down within one surface: copy the bottom row first.
        for (int j = h - 1; j >= 0; --j) std::memmove(dst.row(dy + j) + dx, src.row(sy + j) + sx, bytes);
    } else {
        for (int j = 0; j < h; ++j) std::memmove(dst.row(dy + j) + dx, src.row(sy + j) + sx, bytes);
    }
}

void Blitter::drawPicture(Surface& dst, const Picture& p) {
    const Rect whole{0, 0, p.width, p.height};
    probe_.surfaceOperation(
        platform::BlitRecord{platform::BlitRecord::Op::DrawPicture, dst.name(), "", whole, whole, 0});
    if (p.empty() || dst.empty()) return;
    const size_t count = static_cast<size_t>(p.width) * p.height;
    if (p.indexed() ? p.indices.size() != count || p.palette.size() < 256 : p.pixels.size() != count)
        throw RuntimeError(err::InvalidPicture);
    dst.makeDirect();
    const int w = std::min(p.width, dst.width());
    const int h = std::min(p.height, dst.height());
    for (int j = 0; j < h; ++j) {
        const size_t at = static_cast<size_t>(j) * p.width;
        if (p.indexed())
            Expand(dst.row(j), p.indices.data() + at, p.palette.data(), w);
        else
            std::memcpy(dst.row(j), p.pixels.data() + at, sizeof(uint32_t) * w);
    }
}

void Blitter::setColorKey(Surface& surface) {
    probe_.surfaceOperation(platform::BlitRecord{platform::BlitRecord::Op::ColorKey, surface.name(),
                                                 "", Rect{}, Rect{}, ColorKeySrcBlt});
    surface.setColorKey();
}

}  // namespace vorka::display
