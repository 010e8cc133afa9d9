// Redrawing only what changed: thousands of draws of every kind, repeated onto a few rectangles
// from sources that change a little or a lot, leave the back buffer exactly as drawing
// everything does, and every present shows all of what changed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "display/DisplayEngine.h"
#include "shell/Saver.h"
#include "support/FakePlatform.h"

namespace vorka {
namespace {

using display::Surface;
using platform::Rect;

constexpr int CellW = 40, CellH = 16, Cells = 4;

// Four cells alike but for a block each (two of them in the same tile of columns), with black
// (key) holes; palettised or XRGB.
platform::Picture Sheet(bool indexed, uint32_t tint) {
    platform::Picture p;
    p.width = CellW * Cells;
    p.height = CellH;
    for (int i = 0; i < 256; ++i) p.palette.push_back(i == 0 ? 0u : (tint ^ (static_cast<uint32_t>(i) * 0x010307u)) & 0xFFFFFF);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int cell = x / CellW, cx = x % CellW;
            uint8_t v = static_cast<uint8_t>(1 + (cx * 7 + y * 3) % 200);
            if ((cx + y) % 5 == 0) v = 0;
            if (y >= 2 * cell + 3 && y < 2 * cell + 6 && cx >= 9 * cell + 2 && cx < 9 * cell + 6)
                v = static_cast<uint8_t>(210 + cell);
            p.indices.push_back(v);
        }
    if (!indexed) {
        for (uint8_t v : p.indices) p.pixels.push_back(p.palette[v]);
        p.indices.clear();
        p.palette.clear();
    }
    return p;
}

struct Side {
    fake::FakePlatform fake;
    shell::Saver saver{fake};
    Surface indexed = Surface::fromPicture("indexed", Sheet(true, 0x402010));
    Surface direct = Surface::fromPicture("direct", Sheet(false, 0x104020));
    Surface backdrop = Surface::fromPicture("backdrop", Sheet(false, 0x204060));
    long long presented = 0;

    explicit Side(bool onlyChanges) {
        saver.display().backBuffer() = Surface("back buffer", 160, 96);
        saver.display().SetRedrawOnlyChanges(onlyChanges);
    }
};

// How many steps out of 20 draw one source (plain for the first half, keyed for the rest), draw a
// figure over its backdrop, the same with a layer between, or write behind the history's back;
// one more step may draw on a source, and the rest present. Draws land on the first `places`
// places.
struct Mix {
    int single, over, layered, unplanned;
    int places;
};

void ExpectRedrawingChangesShowsWhatDrawingEverythingShows(const Mix& mix, uint32_t seed) {
    // Upscales by 3 (one over the bottom and right edges) and by 1.5, a downscale, a rectangle over
    // the left and bottom edges.
    const Rect places[] = {{4, 4, 120, 48}, {60, 60, 120, 48}, {20, 10, 60, 24}, {30, 30, 30, 14}, {-15, 20, 80, 80}};
    // Where a layer between a backdrop and its figure shows: inside a place, across its edges (by
    // 4, coarser than the figure's 3), over the screen's edges.
    const Rect layers[] = {{40, 20, 50, 30}, {0, 0, 30, 100}, {30, 28, 160, 64}, {-10, 50, 200, 8}};
    const int over = mix.single, layered = over + mix.over, unplanned = layered + mix.layered,
              drawOn = unplanned + mix.unplanned, present = drawOn + 1;
    Side changes(true), everything(false);
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int presents = 0;
    for (int step = 0; step < 6000; ++step) {
        const int op = pick(20), place = pick(mix.places), cell = pick(Cells);
        const Rect from{cell * CellW, 0, CellW, CellH};
        const int x = pick(170) - 20, y = pick(100) - 6;
        const uint32_t colour = random() & 0xFFFFFF;
        const bool drawnOn = op == drawOn && pick(8) == 0;
        const int px = cell * CellW + pick(CellW), py = pick(CellH);
        const int layerCell = pick(Cells), layer = (2 * place + 1 + pick(2)) % 4;
        // Half the time only the layer between may change.
        const Rect figure = pick(2) ? from : Rect{0, 0, CellW, CellH};
        for (Side* side : {&changes, &everything}) {
            display::DisplayEngine& d = side->saver.display();
            Surface& back = d.backBuffer();
            Surface& sheet = op % 2 ? side->indexed : side->direct;
            if (op < over) {
                const uint32_t flags = op < over / 2 ? display::bltflags::Plain : display::bltflags::Keyed;
                d.Blt(back, places[place], sheet, from, flags);
            } else if (op < layered) {
                d.BltOver(back, places[place], side->backdrop, {0, 0, CellW, CellH}, sheet, from);
            } else if (op < unplanned) {
                const Surface& other = layerCell % 2 ? side->direct : side->indexed;
                const display::DisplayEngine::Layer between{&other, {layerCell * CellW, 0, CellW, CellH},
                                                            layers[layer]};
                if (side == &changes) {
                    d.BltOver(back, places[place], side->backdrop, {0, 0, CellW, CellH}, sheet, figure, &between);
                } else {
                    // What drawing as one stands for.
                    d.Blt(back, places[place], side->backdrop, {0, 0, CellW, CellH}, display::bltflags::Plain);
                    d.Blt(back, between.dstRect, other, between.srcRect, display::bltflags::Plain);
                    d.Blt(back, places[place], sheet, figure, display::bltflags::Keyed);
                }
            } else if (op < drawOn) {
                d.BltFast(back, x, y, side->direct, from);  // a write no earlier draw knows of
            } else if (drawnOn) {
                // A source drawn on: a pixel changes (and a palettised one turns XRGB).
                sheet.setPixel(px, py, colour);
            } else if (op >= present) {
                d.UpdatePrimary();
            }
        }
        SCOPED_TRACE("step " + std::to_string(step));
        const Surface& a = changes.saver.display().backBuffer();
        const Surface& b = everything.saver.display().backBuffer();
        for (int row = 0; row < a.height(); ++row)
            ASSERT_EQ(std::memcmp(a.row(row), b.row(row), sizeof(uint32_t) * static_cast<size_t>(a.width())), 0)
                << "row " << row;
        if (op < present) continue;
        ++presents;
        // What the window shows is the back buffer.
        const platform::Picture& screen = changes.fake.screens.at("frmScrnSavr");
        for (int row = 0; row < a.height(); ++row)
            ASSERT_EQ(std::memcmp(a.row(row), screen.pixels.data() + static_cast<size_t>(row) * screen.width,
                                  sizeof(uint32_t) * static_cast<size_t>(a.width())),
                      0)
                << "presented row " << row;
        for (Side* side : {&changes, &everything})
            for (const Rect& r : side->fake.presents.back().changed)
                side->presented += static_cast<long long>(r.w) * r.h;
    }
    EXPECT_GT(presents, 6000 * (20 - present) / 20 * 4 / 5);
    EXPECT_LT(changes.presented, everything.presented) << "repeated draws left out what did not change";
}


TEST(DrawHistoryTest, RepeatedDrawsLeaveWhatWholeDrawsLeaveAndEveryPresentShowsAllThatChanged) {
    ExpectRedrawingChangesShowsWhatDrawingEverythingShows({12, 1, 2, 1, 5}, 20261215);
}

// Few places, so that the layers' draws stay in the history and are compared again and again.
TEST(DrawHistoryTest, ALayerBetweenAFigureAndItsBackdropRedrawsWhereItChanged) {
    ExpectRedrawingChangesShowsWhatDrawingEverythingShows({2, 0, 12, 1, 2}, 20261216);
}

// Frames that never repeat: every pair of sources is new, so the differences kept run past what
// the history holds and are forgotten on the way, while what is drawn stays exact.
TEST(DrawHistoryTest, DifferencesBeyondWhatIsKeptAreForgottenWithoutLosingADraw) {
    Side changes(true), everything(false);
    std::mt19937 random(20261231);
    for (Side* side : {&changes, &everything}) {
        side->direct = Surface("figure", CellW, 96);
        side->backdrop = Surface("backdrop", CellW, 96);
    }
    for (int step = 0; step < 1500; ++step) {
        const int x = static_cast<int>(random() % 8);
        const uint32_t colour = random() & 0xFFFFFF;
        for (Side* side : {&changes, &everything}) {
            // Every row of both sources changes, in their first columns only (a draw that changes
            // most of itself would rest from comparing).
            for (int y = 0; y < 96; ++y) {
                side->direct.setPixel((x + y) % 8, y, y % 3 ? colour : 0);
                side->backdrop.setPixel((x + 2 * y) % 8, y, colour ^ 0x808080);
            }
            display::DisplayEngine& d = side->saver.display();
            d.BltOver(d.backBuffer(), {0, 0, 160, 96}, side->backdrop, {0, 0, CellW, 96}, side->direct,
                      {0, 0, CellW, 96});
        }
        const Surface& a = changes.saver.display().backBuffer();
        const Surface& b = everything.saver.display().backBuffer();
        for (int row = 0; row < a.height(); ++row)
            ASSERT_EQ(std::memcmp(a.row(row), b.row(row), sizeof(uint32_t) * static_cast<size_t>(a.width())), 0)
                << "step " << step << ", row " << row;
    }
}

}  // namespace
}  // namespace vorka
