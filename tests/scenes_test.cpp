// The saver's own scenes, tick by tick: which cell of which picture is drawn where.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayEngine.h"
#include "scenes/Scene16.h"
#include "scenes/SceneKit.h"
#include "scenes/Scene17.h"
#include "scenes/Scene18.h"
#include "support/ErrorOf.h"
#include "support/OwnSceneFiles.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using platform::BlitRecord;
using platform::Rect;

// One blit reduced to what the scenes decide: the source picture, the cell cut from it and the
// place on the screen. Op, flags and destination are left out because Tick checks them before it
// builds a Drawn.
struct Drawn {
    std::string source;
    Rect src, dst;
    bool operator==(const Drawn&) const = default;
};

// gtest finds this operator through the namespace of Drawn and uses it to print both lists when a
// comparison fails; otherwise a mismatch would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << d.source << " (" << d.src.x << "," << d.src.y << "," << d.src.w << "," << d.src.h << ") -> ("
              << d.dst.x << "," << d.dst.y << "," << d.dst.w << "," << d.dst.h << ")";
}

class SceneTest : public testing::SaverFixture {
protected:
    // Built after the base class, so the saver it is given already exists. Tests use the same kit
    // for setting up, ticking and releasing.
    scenes::Kit kit{saver};
    void SetUp() override {
        testing::AddOwnSceneFiles(fake, "/saver/");
        saver.settings.SaverDir = "/saver/";
        Screen(512, 384);
    }
    // Changes the recorded screen size and the back buffer together, so that positions scaled from
    // the one fit the other. The new surface replaces whatever had been drawn. Call it before the
    // scene's SetUp, as the 1024x768 test does.
    void Screen(int w, int h) {
        saver.run.ScreenWidth = static_cast<int16_t>(w);
        saver.run.ScreenHeight = static_cast<int16_t>(h);
        saver.display().backBuffer() = display::Surface("back buffer", w, h);
    }
    // The blits of one tick.
    std::vector<Drawn> Tick(scenes::Scene& scene) {
        // Forgets the blits of earlier ticks and of the set-up, so the returned list holds this
        // tick alone, in drawing order. Comparing whole lists therefore checks the order of the
        // layers and that nothing extra was drawn.
        fake.clearBlits();
        scene.Tick(kit);
        std::vector<Drawn> drawn;
        for (const BlitRecord& b : fake.blits)
            if (b.op == BlitRecord::Op::Blt) {
                // EXPECT rather than ASSERT: this function returns a value, and gtest's ASSERT
                // macros only work in functions returning void.
                EXPECT_EQ(b.flags, 0x1000000u) << "every blit of these scenes is plain";
                EXPECT_EQ(b.destination, "back buffer");
                drawn.push_back({b.source, b.src, b.dst});
            }
        return drawn;
    }
};

// ---- scene 16 ----------------------------------------------------------------------------------

const Drawn kScene16B{"sc16b.gif", {0, 0, 54, 23}, {146, 214, 54, 23}};
// The expected blit for one frame of the large figure. Each page holds five cells of 127x260 side
// by side, so frame 42 is on page 8 (42 / 5) in column 2 (42 % 5), at x = 254. The destination
// stays the same for every frame.
Drawn A16(int frame) {
    return {"sc16a_" + std::to_string(frame / 5) + ".gif", {127 * (frame % 5), 0, 127, 260}, {176, 122, 127, 260}};
}

// The counter moves on before drawing, so a new scene shows frame 1 first and frame 0 only when
// the loop comes round. The object follows the figure in the list and so is drawn over it.
TEST_F(SceneTest, Scene16FirstTickShowsFrame1AndTheObject) {
    scenes::Scene16 scene;
    scene.SetUp(kit);
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{A16(1), kScene16B}));
}

TEST_F(SceneTest, Scene16LoopGoesOnIntoTheActionOneTimeInSix) {
    struct Case {
        float u;
        int shown;
    };
    // RandInteger(1, 4): only u below 1/6 gives 1
    for (const Case& c : {Case{0.0f, 42}, Case{0.16f, 42}, Case{0.17f, 0}, Case{0.99f, 0}}) {
        scenes::Scene16 scene;
        scene.SetUp(kit);
        for (int i = 0; i < 41; ++i) Tick(scene);
        // Queued only now, after the 41 ticks, so that the value is there for the deciding tick.
        fake.queueRandom({c.u});
        const int draws = fake.randomDraws();
        EXPECT_EQ(Tick(scene).front(), A16(c.shown)) << c.u;
        // Exactly one number is drawn whichever way the choice falls. An additional draw would
        // shift every later random choice of the saver.
        EXPECT_EQ(fake.randomDraws(), draws + 1);
    }
}

TEST_F(SceneTest, Scene16ObjectIsHandledDuringTheLastFramesAndTheLoopRestartsWithoutADraw) {
    scenes::Scene16 scene;
    scene.SetUp(kit);
    // Sets the counter directly to skip the long run-up; the next tick shows the frame after it,
    // 65.
    scene.FrameA = 64;
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{A16(65), kScene16B}));
    // The object is missing from these three frames and comes back with frame 0, so its blit
    // depends on the figure's frame.
    for (int frame : {66, 67, 68}) EXPECT_EQ(Tick(scene), (std::vector<Drawn>{A16(frame)})) << frame;
    const int draws = fake.randomDraws();
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{A16(0), kScene16B}));
    EXPECT_EQ(fake.randomDraws(), draws);
}

// Within each 120 ticks the event fills 25, one frame per tick: ticks 93 to 117, then 213 to 237.
// 240 ticks cover two rounds, hence 50 cells, and index 25 is the first cell of the second round.
TEST_F(SceneTest, Scene16SmallEventRunsOnceEvery120Ticks) {
    scenes::Scene16 scene;
    scene.SetUp(kit);
    fake.queueRandom({0.9f, 0.9f, 0.9f, 0.9f});
    std::vector<int> ticksWithC;
    std::vector<Drawn> cells;
    for (int tick = 1; tick <= 240; ++tick)
        for (const Drawn& d : Tick(scene))
            if (d.source == "sc16c.gif") {
                ticksWithC.push_back(tick);
                cells.push_back(d);
            }
    ASSERT_EQ(ticksWithC.size(), 50u);
    EXPECT_EQ(ticksWithC.front(), 93);
    EXPECT_EQ(ticksWithC[24], 117);
    EXPECT_EQ(ticksWithC[25], 213);
    EXPECT_EQ(cells[0], (Drawn{"sc16c.gif", {0, 0, 73, 38}, {351, 98, 73, 38}}));
    // Rows hold eight cells, so frame 24 is 3 * 8 + 0, at y = 3 * 38 = 114.
    EXPECT_EQ(cells[24], (Drawn{"sc16c.gif", {0, 114, 73, 38}, {351, 98, 73, 38}})) << "frame 24: row 3, column 0";
}

TEST_F(SceneTest, Scene16LoadsItsPagesWithEventsBetweenAndReleasesThem) {
    scenes::Scene16 scene;
    const int before = fake.deliveries();
    scene.SetUp(kit);
    // One delivery for each of the 14 pages in slots 0 to 13. They hold frames 0 to 68 at five to
    // a page, the last page being only partly used.
    EXPECT_EQ(fake.deliveries(), before + 14);
    for (int slot = 0; slot <= 13; ++slot) EXPECT_TRUE(kit.Pages().main[slot].has_value());
    // SetUp does not fill this slot. Putting a picture there shows that Release empties the whole
    // range up to 22 and not just the slots the scene loaded.
    kit.Pages().main[20] = display::Surface("stray", 1, 1);
    scene.Release(kit);
    for (int slot = 0; slot <= 22; ++slot) EXPECT_FALSE(kit.Pages().main[slot].has_value()) << slot;
}

TEST_F(SceneTest, APageThatFailsLeavesThePagesBeforeItInPlaceAndLoadsNoneAfterIt) {
    scenes::Scene16 scene;
    const int before = fake.deliveries(), loads = fake.calls("loadPicture");
    // Failures are counted from the calls already made, so this hits the sixth load of the SetUp
    // below: slots 0 to 4 are filled by then and slot 5 stays empty.
    fake.failAt("loadPicture", loads + 6, err::FileNotFound);
    EXPECT_EQ(testing::errorOf([&] { scene.SetUp(kit); }), err::FileNotFound);
    // The failed load is counted too. A total of six therefore means that no seventh load was
    // tried.
    EXPECT_EQ(fake.calls("loadPicture"), loads + 6);
    EXPECT_EQ(fake.deliveries(), before + 5) << "events after each page that came";
    for (int slot = 0; slot <= 13; ++slot) EXPECT_EQ(kit.Pages().main[slot].has_value(), slot < 5) << slot;
    // Release has to cope with a set-up that stopped half way, where most of the slots are empty.
    scene.Release(kit);
}

TEST_F(SceneTest, AFigureOverItsBackdropIsReportedBlitByBlitAndAFailedBlitLeavesThoseBeforeItDrawn) {
    display::Surface backdrop("backdrop.bmp", 4, 4), figure("page.bmp", 4, 4), flag("flag.bmp", 2, 2);
    backdrop.fill(0x00AA0000u);
    figure.fill(0x000000BBu);
    flag.fill(0x0000CC00u);
    figure.setPixel(0, 0, 0);  // key: the backdrop shows there
    figure.setPixel(2, 0, 0);  // and the flag between, when there is one
    constexpr uint32_t Backdrop = 0x00AA0000u, Figure = 0x000000BBu, Flag = 0x0000CC00u, Before = 0x00123456u;
    struct Case {
        const char* what;
        bool flagBetween;  // on (10, 8, 4, 2): half behind the figure, half beside it
        int failing;       // which report fails, from 1
        int32_t failure;
        // Blits that reached the record. With the flag the order is backdrop, flag, figure;
        // without it the figure is the second report, which is why the same failing number hits
        // different layers.
        int reports;  // a failed report records nothing; a retried backdrop would show twice
        // The four points tell the layers apart. (8, 8) and (10, 8) lie under key pixels of the
        // figure, (10, 10) under a solid one, and (12, 8) is just right of the figure, where only
        // the flag can reach.
        uint32_t corner, middle, behind, beside;  // at (8, 8), (10, 10), (10, 8), (12, 8)
    };
    for (const Case& c : {
             Case{"drawn", false, 0, 0, 2, Backdrop, Figure, Backdrop, Before},
             Case{"figure busy once, then drawn", false, 2, err::SurfaceBusy, 2, Backdrop, Figure, Backdrop, Before},
             Case{"figure lost", false, 2, err::SurfaceLost, 1, Backdrop, Backdrop, Backdrop, Before},
             Case{"with a flag between, drawn", true, 0, 0, 3, Backdrop, Figure, Flag, Flag},
             Case{"flag busy once, then drawn", true, 2, err::SurfaceBusy, 3, Backdrop, Figure, Flag, Flag},
             Case{"flag lost", true, 2, err::SurfaceLost, 1, Backdrop, Backdrop, Backdrop, Before},
             Case{"figure over the flag lost", true, 3, err::SurfaceLost, 2, Backdrop, Backdrop, Flag, Flag}}) {
        SCOPED_TRACE(c.what);
        saver.display().backBuffer().fill(Before);
        fake.clearBlits();
        fake.clearFailures();
        // Read the call count here, after the buffer was filled, so that c.failing counts only the
        // reports of the draw that follows.
        if (c.failing) fake.failAt("surface", fake.calls("surface") + c.failing, c.failure);
        const scenes::Kit::Between between{flag, {0, 0, 2, 2}, {10, 8, 4, 2}};
        const auto draw = [&] {
            kit.DrawOverBackdrop(backdrop, {0, 0, 4, 4}, figure, {0, 0, 4, 4}, {8, 8, 4, 4},
                                 c.flagBetween ? &between : nullptr);
        };
        // A busy surface is tried again and the caller sees no error; a lost one ends the drawing
        // with its error, and the layers after it are not drawn.
        EXPECT_EQ(testing::errorOf(draw), c.failure == err::SurfaceBusy ? 0 : c.failure);
        ASSERT_EQ(static_cast<int>(fake.blits.size()), c.reports);
        const char* order[] = {"backdrop.bmp", "flag.bmp", "page.bmp"};
        for (int i = 0; i < c.reports; ++i) {
            const auto& blit = fake.blits[static_cast<size_t>(i)];
            // Without a flag there are two reports, and 2 * i maps them to entries 0 and 2 of the
            // order, skipping the flag.
            const int kind = c.flagBetween ? i : 2 * i;
            EXPECT_EQ(blit.source, order[kind]);
            EXPECT_EQ(blit.flags, kind == 2 ? display::bltflags::Keyed : display::bltflags::Plain);
        }
        const display::Surface& back = saver.display().backBuffer();
        EXPECT_EQ(back.pixel(8, 8), c.corner);
        EXPECT_EQ(back.pixel(10, 10), c.middle);
        EXPECT_EQ(back.pixel(10, 8), c.behind);
        EXPECT_EQ(back.pixel(12, 8), c.beside);
        EXPECT_EQ(back.pixel(7, 8), Before);
    }
}

// Both sizes are twice 512x384, so the figure's place {176, 122, 127, 260} doubles in position and
// extent.
TEST_F(SceneTest, ScaledDestinationsOnAScreenOf1024x768) {
    Screen(1024, 768);
    scenes::Scene16 scene;
    scene.SetUp(kit);
    EXPECT_EQ(Tick(scene).front().dst, (Rect{352, 244, 254, 520}));
}

// ---- scene 17 ----------------------------------------------------------------------------------

int FrameOf(const Drawn& d, int columns, int rows, int cellW, int cellH) {
    // Turns a blit back into its frame number, the reverse of the page and cell arithmetic. It
    // needs a name with an underscore before the page number; stoi stops at the dot. For
    // sc18b_11.gif with 3x3 cells, the first cell is frame 11 * 9 = 99.
    const size_t u = d.source.find('_');
    const int page = std::stoi(d.source.substr(u + 1));
    return page * columns * rows + (d.src.y / cellH) * columns + d.src.x / cellW;
}

TEST_F(SceneTest, Scene17FirstTicksDrawAAndBThenDOnTheSecond) {
    scenes::Scene17 scene;
    scene.SetUp(kit);
    const std::vector<Drawn> first = Tick(scene);
    EXPECT_EQ(first, (std::vector<Drawn>{{"sc17a_0.gif", {179, 0, 179, 293}, {243, 87, 179, 293}},
                                         {"sc17b.gif", {35, 0, 35, 28}, {125, 244, 35, 28}}}));
    const std::vector<Drawn> second = Tick(scene);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2], (Drawn{"sc17d_0.gif", {107, 0, 107, 53}, {59, 282, 107, 53}}));
}

// The strip appears on every second tick, so 184 ticks give 92 frames: 46 on the way up, 45 on the
// way down and the first of the next swing. Frame 0 is the 91st, at tick 182.
TEST_F(SceneTest, Scene17StripSwingsBackAndForthSkipping13) {
    scenes::Scene17 scene;
    scene.SetUp(kit);
    fake.queueRandom({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f});
    std::vector<int> frames;
    int firstZeroTick = 0;
    for (int tick = 1; tick <= 184; ++tick)
        for (const Drawn& d : Tick(scene))
            if (d.source.rfind("sc17d_", 0) == 0) {
                frames.push_back(FrameOf(d, 5, 8, 107, 53));
                if (frames.back() == 0 && !firstZeroTick) firstZeroTick = tick;
            }
    std::vector<int> expected;
    for (int f = 1; f <= 47; ++f)
        if (f != 13) expected.push_back(f);
    // The way back starts at 45: after the turn at 47, frame 46 is not shown again.
    for (int f = 45; f >= 0; --f)
        if (f != 13) expected.push_back(f);
    expected.push_back(1);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(firstZeroTick, 182);
}

// At 22 the loop ends and a random number chooses between the action at frame 24 and the loop from
// 0. The action runs on a second sheet whose pages count from 0 again, and after 44 it rejoins the
// loop at 8, page 2, column 2.
TEST_F(SceneTest, Scene17ActionLeadsBackIntoTheLoopAt8) {
    struct Case {
        float u;
        const char* page;  // frame 24 is the first cell of the second sheet's first page
    };
    for (const Case& c : {Case{0.1f, "sc17c_0.gif"}, Case{0.5f, "sc17a_0.gif"}}) {
        scenes::Scene17 scene;
        scene.SetUp(kit);
        scene.FrameA = 22;
        fake.queueRandom({c.u});
        EXPECT_EQ(Tick(scene).front(), (Drawn{c.page, {0, 0, 179, 293}, {243, 87, 179, 293}})) << c.u;
    }
    scenes::Scene17 scene;
    scene.SetUp(kit);
    scene.FrameA = 44;
    EXPECT_EQ(Tick(scene).front(), (Drawn{"sc17a_2.gif", {358, 0, 179, 293}, {243, 87, 179, 293}})) << "frame 8";
    scene.FrameA = 12;
    EXPECT_EQ(FrameOf(Tick(scene).front(), 3, 1, 179, 293), 14);
    scene.FrameA = 25;
    EXPECT_EQ(Tick(scene).front().source, "sc17c_0.gif") << "frame 26 is the third cell of the second sheet's first page";
}

// The sheet has 18 cells in a row, so frame 18 begins the second row. Frames 1 to 20 without 13
// take 19 ticks, then come 0 and 1, which makes 21.
TEST_F(SceneTest, Scene17SmallLoopSkips13) {
    scenes::Scene17 scene;
    scene.SetUp(kit);
    fake.queueRandom({0.9f, 0.9f});
    std::vector<int> frames;
    for (int tick = 0; tick < 21; ++tick)
        for (const Drawn& d : Tick(scene))
            if (d.source == "sc17b.gif") frames.push_back(d.src.y / 28 * 18 + d.src.x / 35);
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 0, 1};
    EXPECT_EQ(frames, expected);
}

// Main slots 8 to 14 still hold their pictures after Release, so code that uses those slots next
// can find them occupied.
TEST_F(SceneTest, Scene17ReleasesItsFirstPagesOnly) {
    scenes::Scene17 scene;
    scene.SetUp(kit);
    scene.Release(kit);
    auto& p = kit.Pages();
    for (int slot = 0; slot <= 7; ++slot) EXPECT_FALSE(p.main[slot].has_value());
    for (int slot = 8; slot <= 14; ++slot) EXPECT_TRUE(p.main[slot].has_value());
    EXPECT_FALSE(p.second[0].has_value());
    EXPECT_FALSE(p.second[1].has_value());
}

// ---- scene 18 ----------------------------------------------------------------------------------

TEST_F(SceneTest, Scene18BothPartsShowOneFrameAndSkipFive) {
    scenes::Scene18 scene;
    scene.SetUp(kit);
    std::vector<int> shown;
    int firstZero = 0;
    for (int tick = 1; tick <= 96; ++tick) {
        const std::vector<Drawn> d = Tick(scene);
        ASSERT_EQ(d.size(), 2u);
        const int upper = FrameOf(d[0], 4, 2, 144, 198), lower = FrameOf(d[1], 3, 3, 211, 148);
        EXPECT_EQ(upper, lower) << "tick " << tick;
        shown.push_back(upper);
        if (upper == 0 && !firstZero) firstZero = tick;
        EXPECT_EQ(d[0].dst, (Rect{208, 33, 144, 198}));
        EXPECT_EQ(d[1].dst, (Rect{203, 231, 211, 148}));
    }
    EXPECT_EQ(firstZero, 95);
    for (int skipped : {2, 60, 81, 85, 91}) EXPECT_EQ(std::count(shown.begin(), shown.end(), skipped), 0) << skipped;
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 3);
}

// Frame 99 is 12 * 8 + 3 on the upper sheet, hence x = 3 * 144 = 432, and 11 * 9 + 0 on the lower
// one.
TEST_F(SceneTest, Scene18LastFrameTakesTheLastCells) {
    scenes::Scene18 scene;
    scene.SetUp(kit);
    scene.FrameAB = 98;
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"sc18a_12.gif", {432, 0, 144, 198}, {208, 33, 144, 198}},
                                               {"sc18b_11.gif", {0, 0, 211, 148}, {203, 231, 211, 148}}}));
}

// ---- ticks without a whole set-up ------------------------------------------------------------

// A lost surface can stop a set-up half way; the scene then ticks with sheets it never loaded and
// must say so with error 91 instead of drawing from nothing.
TEST_F(SceneTest, ATickAfterASetUpStoppedBeforeTheLastSheetIsError91) {
    struct Case {
        const char* scene;
        std::function<std::unique_ptr<scenes::Scene>()> make;
        int lastSheetLoad;  // which picture load of the set-up brings the last sheet
    };
    const Case cases[] = {
        {"16", [] { return std::make_unique<scenes::Scene16>(); }, 15},
        {"17", [] { return std::make_unique<scenes::Scene17>(); }, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::unique_ptr<scenes::Scene> scene = c.make();
        // Drops the failure planned for the previous scene, so only the one set below can stop
        // this set-up.
        fake.clearFailures();
        fake.failAt("loadPicture", fake.calls("loadPicture") + c.lastSheetLoad, err::SurfaceLost);
        EXPECT_EQ(testing::errorOf([&] { scene->SetUp(kit); }), err::SurfaceLost);
        EXPECT_EQ(testing::errorOf([&] { scene->Tick(kit); }), err::ObjectVariableNotSet);
        scene->Release(kit);
    }
}

}  // namespace
}  // namespace vorka
