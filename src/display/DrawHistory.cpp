#include "display/DrawHistory.h"

#include <algorithm>
#include <cstring>

#include "display/NearestMapping.h"
#include "display/RectMath.h"

namespace vorka::display {

namespace {

// Changes are found in tiles of at least MinTileW columns of a source row, gathered in bands of
// at most BandRows rows (JoinGap unchanged rows may join two), and a draw is split into at most
// MaxParts rectangles: each costs a blit's set-up and a present request of its own.
constexpr int MinTileW = 16;
constexpr int BandRows = 16;
constexpr int JoinGap = 2;
constexpr size_t MaxParts = 8;
// A draw that wrote four fifths of itself this many times in a row rests from comparing for
// that many draws (a sky restored under moving clouds, a layer under another layer).
constexpr int RestAfterMisses = 3;
constexpr int RestingDraws = 48;
// The differences kept hold at most this many rows (a few megabytes).
constexpr size_t MaxDifferenceRows = 1 << 16;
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

// Where in a word read from memory (the XOR of two) the first differing byte lies, and one past
// the last.
constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
int FirstDifferingByte(uint64_t diff) { return (LittleEndian ? __builtin_ctzll(diff) : __builtin_clzll(diff)) / 8; }
int EndOfDifferingBytes(uint64_t diff) {
    return 8 - (LittleEndian ? __builtin_clzll(diff) : __builtin_ctzll(diff)) / 8;
}

// Changes are found in up to 64 tiles a source row, at least MinTileW columns each (a whole
// number of 8-byte words each, so each word of a row lies in one tile).
int TileWidth(int sw) { return (std::max(MinTileW, (sw + 63) / 64) + 7) / 8 * 8; }

// Where two rows of `bytes` bytes differ, a word at a time: the tiles of `tileBytes` bytes, and the
// first byte and one past the last (first >= last when alike).
struct RowDifference {
    uint64_t tiles = 0;
    int first = 0, last = 0;
};
RowDifference DifferingBytes(const unsigned char* a, const unsigned char* b, int bytes, int tileBytes) {
    RowDifference d{0, bytes, 0};
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t x, z;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&z, b + i, 8);
        if (x == z) continue;
        const uint64_t diff = x ^ z;
        d.first = std::min(d.first, i + FirstDifferingByte(diff));
        d.last = i + EndOfDifferingBytes(diff);
        d.tiles |= uint64_t{1} << (i / tileBytes);
    }
    for (; i < bytes; ++i) {
        if (a[i] == b[i]) continue;
        d.first = std::min(d.first, i);
        d.last = i + 1;
        d.tiles |= uint64_t{1} << (i / tileBytes);
    }
    return d;
}

// A source's row and its copy's, as bytes.
const unsigned char* SourceRow(const Surface& s, const Rect& r, int y) {
    return s.indexed() ? s.indexRow(r.y + y) + r.x : reinterpret_cast<const unsigned char*>(s.row(r.y + y) + r.x);
}

}  // namespace

bool DrawHistory::Matches(const Draw& d, const Source* sources, int count) {
    if (!d.copied || d.sources.size() != static_cast<size_t>(count)) return false;
    for (int i = 0; i < count; ++i) {
        const Copy& c = d.sources[static_cast<size_t>(i)];
        if (c.w != sources[i].rect.w || c.h != sources[i].rect.h || c.indexed != sources[i].surface->indexed() ||
            c.to != sources[i].to)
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
        c.to = sources[i].to;
        c.indexed = s.indexed();
        c.stamp = s.stamp();
        c.rect = r;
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

size_t DrawHistory::PairHash::operator()(const Pair& p) const {
    size_t h = std::hash<uint64_t>()(p.from) ^ (std::hash<uint64_t>()(p.to) * 0x9E3779B97F4A7C15ull);
    for (const Rect* r : {&p.fromRect, &p.toRect})
        for (int v : {r->x, r->y, r->w, r->h})
            h = (h ^ static_cast<size_t>(static_cast<unsigned>(v))) * 0x100000001B3ull;
    return h;
}

DrawHistory::Difference DrawHistory::Compare(const Copy& c, const Surface& s, const Rect& r) {
    Difference diff;
    if (c.indexed && std::memcmp(c.palette.data(), s.palette(), 256 * sizeof(uint32_t)) != 0) {
        diff.whole = true;
        return diff;
    }
    const int size = c.indexed ? 1 : static_cast<int>(sizeof(uint32_t));
    const int tileBytes = TileWidth(r.w) * size;
    for (int y = 0; y < r.h; ++y) {
        const size_t at = static_cast<size_t>(y) * r.w;
        const auto* kept =
            c.indexed ? c.indices.data() + at : reinterpret_cast<const unsigned char*>(c.pixels.data() + at);
        const RowDifference d = DifferingBytes(kept, SourceRow(s, r, y), r.w * size, tileBytes);
        if (d.tiles) diff.rows.push_back({y, d.first / size, (d.last + size - 1) / size, d.tiles});
    }
    return diff;
}

const DrawHistory::Difference& DrawHistory::DifferenceTo(const Copy& c, const Surface& s, const Rect& r) {
    const Pair pair{c.stamp, s.stamp(), c.rect, r};
    if (auto found = differences_.find(pair); found != differences_.end()) return found->second;
    Difference diff = Compare(c, s, r);
    diff.rows.shrink_to_fit();  // kept for the run of the scene: no room to spare in each
    const size_t rows = diff.rows.size() + 1;
    if (differenceRows_ + rows > MaxDifferenceRows) differences_.clear(), differenceRows_ = 0;
    differenceRows_ += rows;
    return differences_.emplace(pair, std::move(diff)).first->second;
}

void DrawHistory::Take(Copy& c, const Surface& s, const Rect& r, const Difference& diff) {
    c.stamp = s.stamp();
    c.rect = r;
    const size_t size = c.indexed ? 1 : sizeof(uint32_t);
    auto* kept = c.indexed ? c.indices.data() : reinterpret_cast<unsigned char*>(c.pixels.data());
    if (diff.whole) {
        if (c.indexed) c.palette.assign(s.palette(), s.palette() + 256);
        for (int y = 0; y < r.h; ++y)
            std::memcpy(kept + static_cast<size_t>(y) * r.w * size, SourceRow(s, r, y), r.w * size);
        return;
    }
    for (const RowChange& row : diff.rows)
        std::memcpy(kept + (static_cast<size_t>(row.row) * r.w + row.first) * size,
                    SourceRow(s, r, row.row) + row.first * size, (row.last - row.first) * size);
}

DrawHistory::Draw& DrawHistory::makeRoom() {
    if (draws_.size() < MaxDraws) return draws_.emplace_back();
    // The draw unused for longest makes way, and its copies with it.
    Draw& d = *std::min_element(draws_.begin(), draws_.end(),
                                [](const Draw& a, const Draw& b) { return a.lastUse < b.lastUse; });
    d.sources.clear();
    return d;
}

void DrawHistory::MarkStale(Draw& d, const Rect& r) {
    const Rect v = Clip(r, d.dst);
    if (Empty(v)) return;
    const int x0 = v.x - d.dst.x, x1 = x0 + v.w;
    for (int j = v.y - d.dst.y; j < v.y + v.h - d.dst.y; ++j) {
        Columns& c = d.stale[static_cast<size_t>(j)];
        if (c.first >= c.last) c = {x0, x1};
        else c = {std::min(c.first, x0), std::max(c.last, x1)};
    }
}

void DrawHistory::markWritten(const Rect& r, const Draw* except) {
    for (Draw& d : draws_)
        if (&d != except) MarkStale(d, r);
}

void DrawHistory::written(const Rect& r) { markWritten(r, nullptr); }

void DrawHistory::compare(Draw& d, const Source* sources, int count, const Rect& visible) {
    const int sw = sources[0].rect.w, sh = sources[0].rect.h;
    const int tileW = TileWidth(sw);
    const int tiles = (sw + tileW - 1) / tileW;
    const uint64_t all = tiles >= 64 ? ~uint64_t{0} : (uint64_t{1} << tiles) - 1;
    rowTiles_.assign(static_cast<size_t>(sh), 0);
    rowFirst_.assign(static_cast<size_t>(sh), sw);
    rowLast_.assign(static_cast<size_t>(sh), 0);
    auto changed = [&](int y, uint64_t rowTiles, int first, int last) {
        const size_t at = static_cast<size_t>(y);
        rowTiles_[at] |= rowTiles;
        rowFirst_[at] = std::min(rowFirst_[at], first);
        rowLast_[at] = std::max(rowLast_[at], last);
    };
    // What something else wrote since is drawn again whatever the sources say. Stale rows mostly
    // come in runs with the same columns (a rectangle drawn over this one): their source columns
    // and tiles are worked out once a run.
    Columns mapped{};
    int first = 0, last = 0;
    uint64_t rowTiles = 0;
    for (int j = visible.y - d.dst.y; j < visible.y + visible.h - d.dst.y; ++j) {
        const Columns& c = d.stale[static_cast<size_t>(j)];
        if (c.first >= c.last) continue;
        if (c.first != mapped.first || c.last != mapped.last) {
            mapped = c;
            first = static_cast<int>(SourceOffset(c.first, sw, d.dst.w));
            last = static_cast<int>(SourceOffset(c.last - 1, sw, d.dst.w)) + 1;
            rowTiles = 0;
            for (int t = first / tileW; t <= (last - 1) / tileW; ++t) rowTiles |= uint64_t{1} << t;
        }
        changed(static_cast<int>(SourceOffset(j, sh, d.dst.h)), rowTiles, first, last);
    }
    std::fill(d.stale.begin(), d.stale.end(), Columns{});
    for (int i = 0; i < count; ++i) {
        Copy& c = d.sources[static_cast<size_t>(i)];
        const Surface& s = *sources[i].surface;
        const Rect& r = sources[i].rect;
        // The same pixels as last time, without reading them.
        if (c.stamp == s.stamp() && c.rect == r) continue;
        const Difference& diff = DifferenceTo(c, s, r);
        if (diff.whole)
            for (int y = 0; y < sh; ++y) changed(y, all, 0, sw);
        else
            for (const RowChange& row : diff.rows) changed(row.row, row.tiles, row.first, row.last);
        Take(c, s, r, diff);
    }
}

void DrawHistory::markLayerChanges(Draw& d, Copy& c, const Source& layer, const Rect& visible) {
    const Surface& s = *layer.surface;
    const Rect& r = layer.rect;
    if (c.stamp == s.stamp() && c.rect == r) return;
    const Rect& to = layer.to;
    // Source rows [y0, y1) and columns [x0, x1) of the layer: the back-buffer pixels showing them.
    auto stale = [&](int y0, int y1, int x0, int x1) {
        const auto dy0 = FirstShowing(y0, r.h, to.h), dy1 = FirstShowing(y1, r.h, to.h);
        const auto dx0 = FirstShowing(x0, r.w, to.w), dx1 = FirstShowing(x1, r.w, to.w);
        MarkStale(d, Clip({to.x + static_cast<int>(dx0), to.y + static_cast<int>(dy0), static_cast<int>(dx1 - dx0),
                           static_cast<int>(dy1 - dy0)},
                          visible));
    };
    const Difference& diff = DifferenceTo(c, s, r);
    if (diff.whole)
        stale(0, r.h, 0, r.w);
    else
        for (const RowChange& row : diff.rows) stale(row.row, row.row + 1, row.first, row.last);
    Take(c, s, r, diff);
}

void DrawHistory::gatherParts(const Draw& d, int sw, int sh, const Rect& visible) {
    const int tileW = TileWidth(sw);
    // Bands of changed rows (a few unchanged ones may join two), each at most BandRows high: each
    // run of tiles the band changed is a box, and a box goes on down while the band right below
    // changed the same run.
    boxes_.clear();
    size_t above = 0, aboveEnd = 0;  // the boxes that end where the next band may begin
    for (int y = 0; y < sh;) {
        if (!rowTiles_[static_cast<size_t>(y)]) {
            ++y;
            continue;
        }
        const int y0 = y;
        uint64_t tiles = 0;
        int y1 = y0;  // one past the last changed row of the band
        int left = sw, right = 0;  // the changed columns of the band
        for (int gap = 0; y < sh && y - y0 < BandRows && gap <= JoinGap; ++y) {
            const uint64_t row = rowTiles_[static_cast<size_t>(y)];
            gap = row ? 0 : gap + 1;
            if (!row) continue;
            tiles |= row, y1 = y + 1;
            left = std::min(left, rowFirst_[static_cast<size_t>(y)]);
            right = std::max(right, rowLast_[static_cast<size_t>(y)]);
        }
        y = y1;
        const size_t first = boxes_.size();
        for (int t = 0; t < 64 && (tiles >> t);) {
            if (!((tiles >> t) & 1)) {
                ++t;
                continue;
            }
            int end = t;
            while (end < 64 && ((tiles >> end) & 1)) ++end;
            const int x0 = std::max(left, t * tileW), x1 = std::min(right, end * tileW);
            bool extended = false;
            for (size_t k = above; k < aboveEnd && !extended; ++k) {
                Rect& b = boxes_[k];
                if (b.x == x0 && b.w == x1 - x0 && b.y + b.h == y0) b.h = y1 - b.y, extended = true;
            }
            if (!extended) boxes_.push_back({x0, y0, x1 - x0, y1 - y0});
            t = end;
        }
        // Of the boxes so far, those reaching down to y1 may go on into the next band.
        above = first;
        for (size_t k = 0; k < first; ++k)
            if (boxes_[k].y + boxes_[k].h == y1) above = std::min(above, k);
        aboveEnd = boxes_.size();
    }
    // A few parts at most: the two whose box adds the least join until they are few enough.
    JoinCheapestUntil(boxes_, MaxParts, joinScratch_);
    const Rect& dst = d.dst;
    for (const Rect& b : boxes_) {
        const long long x0 = FirstShowing(b.x, sw, dst.w), x1 = FirstShowing(b.x + b.w, sw, dst.w);
        const long long y0 = FirstShowing(b.y, sh, dst.h), y1 = FirstShowing(b.y + b.h, sh, dst.h);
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
    // The sources showing on the draw's rectangle come first, the layers with their own after.
    int onRect = 0;
    while (onRect < count && Empty(sources[onRect].to)) ++onRect;
    bool comparable = onRect > 0;
    size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const bool sized = i < onRect ? sources[i].rect.w == sources[0].rect.w && sources[i].rect.h == sources[0].rect.h
                                    : !Empty(sources[i].to);
        comparable = comparable && sources[i].surface && Inside(sources[i].rect, *sources[i].surface) && sized;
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
        for (int i = onRect; i < count; ++i)
            markLayerChanges(d, d.sources[static_cast<size_t>(i)], sources[i], visible);
        compare(d, sources, onRect, visible);
        gatherParts(d, sources[0].rect.w, sources[0].rect.h, visible);
        long long area = 0;
        for (const Rect& part : parts_) area += static_cast<long long>(part.w) * part.h;
        d.misses = area * 5 >= static_cast<long long>(visible.w) * visible.h * 4 ? d.misses + 1 : 0;
        if (d.misses >= RestAfterMisses) d.copied = false, d.misses = 0, d.resting = RestingDraws;
    } else {
        // Drawn whole; copied from the second time on unless resting.
        if (found && d.resting > 0) --d.resting;
        else if (found) CopySources(d, sources, count);
        d.stale.assign(static_cast<size_t>(dst.h), Columns{});
        parts_.push_back(visible);
    }
    for (const Rect& part : parts_) markWritten(part, &d);
    return parts_;
}

}  // namespace vorka::display
