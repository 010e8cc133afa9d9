// The last few draws onto the back buffer, each with a copy of the source pixels it drew from.
// A scene redraws its actors in the same rectangles tick after tick, and consecutive frames of
// an actor differ in a small part; drawing the same rectangle again compares the new source
// pixels with the copy (at the source's size, where they are few) and writes only the rows and
// columns that come out different. What lands on the back buffer is exactly what the whole draw
// would have left there.
//
// Sources are known by their stamps (see Surface::stamp): a source with the stamp and rectangle
// of last time is unchanged without a look at its pixels (a backdrop under its figure), and what
// differs between two frames is found once and kept for the pair, so a loop of frames is compared
// only the first time round.
//
// Why that holds: a plain draw overwrites its rectangle whatever was under it, and a keyed draw
// of unchanged source pixels leaves what the same draw left before. So a part may be skipped only
// while nothing else has written it since the recorded draw: every other write marks what it
// touched of each row as stale, and stale parts are drawn again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "display/RectMath.h"
#include "display/Surface.h"

namespace vorka::display {

class DrawHistory {
public:
    // Draws kept at most: every actor of the busiest scene.
    static constexpr size_t MaxDraws = 16;

    // One source of a draw: a plain or keyed blit has one; a figure over its backdrop has two
    // (backdrop first), both of one size. A layer between them (a banner the figure stands in
    // front of) shows on a rectangle of its own, `to`, and comes after those; the others show on
    // the draw's rectangle (`to` empty).
    struct Source {
        const Surface* surface;
        Rect rect;
        Rect to{};
    };

    // The parts of `dst` (clipped to `bounds`) the draw must write, at most a handful of
    // rectangles, none when nothing would change. `kind` tells draws of one rectangle apart
    // (their flags, or how they compose). Records the draw and marks the parts it returns as
    // written for every other recorded draw: the caller draws exactly those parts.
    // A draw that cannot be compared (a source rectangle not wholly inside its surface, sources
    // of different sizes) returns the whole visible rectangle and is not recorded. Sources are
    // copied from a draw's second time on (a transition's strips are each drawn once), and a draw
    // that changes most of itself again and again stops being compared for a while.
    const std::vector<Rect>& plan(Rect dst, uint32_t kind, const Source* sources, int count, const Rect& bounds);

    // Something other than a planned draw wrote `r` of the back buffer.
    void written(const Rect& r);
    // Forgets every draw (a new back buffer, or one written behind the history's back).
    void clear() { draws_.clear(); }

private:
    // The copy of one source rectangle: colour numbers and colours, or XRGB pixels, and whose they
    // are (the source's stamp and rectangle when it was drawn).
    struct Copy {
        int w = 0, h = 0;
        Rect to{};  // where a layer of its own showed
        bool indexed = false;
        uint64_t stamp = 0;
        Rect rect{};
        std::vector<uint8_t> indices;
        std::vector<uint32_t> pixels;
        std::vector<uint32_t> palette;
    };
    // What differs between the pixels of two sources of one size, row by row: the tiles of
    // columns, and the first and one past the last column. `whole` when the colours behind the
    // numbers differ (every pixel may).
    struct RowChange {
        int row = 0, first = 0, last = 0;
        uint64_t tiles = 0;
    };
    struct Difference {
        bool whole = false;
        std::vector<RowChange> rows;
    };
    // A pair of sources: (stamp, rectangle) before and after.
    struct Pair {
        uint64_t from = 0, to = 0;
        Rect fromRect, toRect;
        bool operator==(const Pair&) const = default;
    };
    struct PairHash {
        size_t operator()(const Pair& p) const;
    };
    // Columns [first, last) of a row, relative to the draw's rectangle; none when first >= last.
    struct Columns {
        int first = 0, last = 0;
    };
    struct Draw {
        Rect dst;
        uint32_t kind = 0;
        bool copied = false;  // sources holds what the last draw drew from
        std::vector<Copy> sources;
        std::vector<Columns> stale;  // per row of dst: what something else wrote since
        uint64_t lastUse = 0;
        int misses = 0;   // draws in a row that wrote most of the rectangle
        int resting = 0;  // draws left before comparing again
    };

    Draw& makeRoom();
    void markWritten(const Rect& r, const Draw* except);
    static bool Matches(const Draw& d, const Source* sources, int count);
    static void CopySources(Draw& d, const Source* sources, int count);
    // What changed from a copy's pixels to a source's now: found by comparing them the first time
    // that pair of sources is drawn one after the other, and kept for the next time (an actor's
    // frames follow one another in the same order loop after loop).
    const Difference& DifferenceTo(const Copy& c, const Surface& s, const Rect& r);
    static Difference Compare(const Copy& c, const Surface& s, const Rect& r);
    // The copy takes the source's pixels where they differ.
    static void Take(Copy& c, const Surface& s, const Rect& r, const Difference& diff);
    // Marks the changed tiles of each source row in rowTiles_ and updates the copy.
    void compare(Draw& d, const Source* sources, int count, const Rect& visible);
    // Marks what changed of a layer with a rectangle of its own as stale in d, and updates its copy.
    void markLayerChanges(Draw& d, Copy& c, const Source& layer, const Rect& visible);
    // Marks r (in back-buffer pixels) as written behind d's back.
    static void MarkStale(Draw& d, const Rect& r);
    // Turns rowTiles_ into parts_.
    void gatherParts(const Draw& d, int sw, int sh, const Rect& visible);

    std::vector<Draw> draws_;
    uint64_t uses_ = 0;
    // The differences found so far, and how many rows they hold (forgotten all at once when too
    // many: a scene's loops find theirs again within a few seconds).
    std::unordered_map<Pair, Difference, PairHash> differences_;
    size_t differenceRows_ = 0;
    std::vector<Rect> parts_;
    // Per source row of the draw being planned: one bit for each tile of columns that changed.
    std::vector<uint64_t> rowTiles_;
    std::vector<int> rowFirst_, rowLast_;  // and the first and one past the last changed column
    std::vector<Rect> boxes_;  // changed tiles gathered into rectangles, in source pixels
    JoinScratch joinScratch_;
};

}  // namespace vorka::display
