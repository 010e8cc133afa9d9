// Scenes 2 to 5 of the sibling's directory, tick by tick: the cells each actor shows, the random
// events with injected draws, and their sounds only with their setting on.
#include <gtest/gtest.h>

#include "scenes/Scene2.h"
#include "scenes/Scene3.h"
#include "scenes/Scene4.h"
#include "scenes/Scene5.h"
#include "support/V1SceneFixture.h"

namespace vorka {
namespace {

using platform::Rect;
using testing::Drawn;

// The inherited SetUp gives a 512 by 384 screen, the size at which destinations come out unscaled,
// so the rectangles below are the scenes' own pixels.
class V1Scenes : public testing::V1SceneTest {};

// ---- scene 2 -----------------------------------------------------------------------------------

Drawn Zombie(int f) { return {"zombies.bmp", {72 * (f % 8), 118 * (f / 8), 72, 118}, {185, 165, 72, 118}}; }

// No draws are queued and the draw counter is read at the end, which shows that the stepping needs
// no randomness while effects are off.
TEST_F(V1Scenes, Scene2ZombieStepsEverySecondTickThroughItsThreeRows) {
    Sounds(false, false);
    scenes::Scene2 scene;
    scene.SetUp(kit);
    EXPECT_TRUE(Tick(scene).empty()) << "tick 1";
    struct Case {
        int tick, frame;
    };
    std::vector<Case> seen;
    for (int tick = 2; tick <= 50; ++tick) {
        const auto drawn = Tick(scene);
        if (tick % 2) {
            EXPECT_TRUE(drawn.empty()) << tick;
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << tick;
        // One step takes two ticks: tick 2 shows frame 1, tick 46 frame 23 (column 7 of row 2,
        // source 504,236), and tick 48 wraps to frame 0. Running to tick 50 therefore covers all
        // three rows and the wrap.
        const int frame = (tick / 2) % 24;
        EXPECT_EQ(drawn[0], Zombie(frame)) << "tick " << tick;
    }
    EXPECT_EQ(fake.randomDraws(), 0) << "without sound effects the chicken is never drawn for";
}

// Counts in steps of two ticks. Step 1 is run on its own, so the loop starts at 2 and its step
// number matches the zombie's frame modulo 24.
TEST_F(V1Scenes, Scene2SlapsAtFrames6And20AndTheChickenCriesAtMostEvery50Steps) {
    Sounds(true, false);
    scenes::Scene2 scene;
    scene.SetUp(kit);
    // The first step may cry at once: the timer starts at 0.
    Draws(0.0f, 1);
    Tick(scene);
    Tick(scene);
    EXPECT_EQ(Played(), (std::vector<std::string>{"chicken"}));
    // Every later draw says "cry"; the timer holds it off for 50 steps.
    Draws(0.0f, 60);
    std::vector<int> chickens, slaps;
    for (int step = 2; step <= 60; ++step) {
        // Marking the end of the call log before each step lets Played(mark) return just that
        // step's sounds.
        const size_t mark = fake.soundCalls.size();
        Tick(scene);
        Tick(scene);
        // Whatever is not the chicken lands in slaps, so an unexpected one-shot wave would also
        // break the comparison below.
        for (const std::string& s : Played(mark)) (s == "chicken" ? chickens : slaps).push_back(step);
        EXPECT_EQ(scene.ZombieFrame, step % 24);
    }
    // The cry at step 1 blocks the next 50 steps, so the second comes at 51; a third could not
    // come before 101, past the end of the loop.
    EXPECT_EQ(chickens, (std::vector<int>{51}));
    // Frames 6 and 20 come round again after 24 steps: 6, 20, 30 (6 + 24), 44 (20 + 24) and 54 (6
    // + 48).
    EXPECT_EQ(slaps, (std::vector<int>{6, 20, 30, 44, 54}));
}

TEST_F(V1Scenes, Scene2RisesWithItsFirstCellPastedIntoTheBackgroundAndMoansWhileOn) {
    Sounds(false, true);
    scenes::Scene2 scene;
    const uint32_t before = fake.now();
    scene.SetUp(kit);
    EXPECT_EQ(fake.now() - before, 200u) << "set-up pauses first";
    EXPECT_EQ(Played(0, 1), (std::vector<std::string>{"zombmoan"}));
    display::Surface background("Vorka2.BMP", 512, 384);
    // Set-up may have left blits in the log; clearing it makes the count below belong to
    // BeforeStrip alone. The log is read directly because Blits() keeps only those onto the back
    // buffer.
    fake.clearBlits();
    scene.BeforeStrip(kit, background);
    ASSERT_EQ(fake.blits.size(), 1u);
    EXPECT_EQ(fake.blits[0].destination, "Vorka2.BMP");
    EXPECT_EQ(fake.blits[0].src, (Rect{0, 0, 72, 118}));
    EXPECT_EQ(fake.blits[0].dst, (Rect{185, 165, 72, 118})) << "unscaled, in the picture's own pixels";
    scene.Release(kit);
    EXPECT_FALSE(fake.isPlaying("/v1/zombmoan.wav"));
}

// ---- scene 3 -----------------------------------------------------------------------------------

TEST_F(V1Scenes, Scene3StepsEverySecondTickWithEachActorsOwnLoop) {
    // All actors show frame 2 after the first step, each source x being twice the cell width, as
    // in 266 = 2 * 133. The second torch shares the first one's frame but reads its cell one row
    // lower.
    Sounds(false, false);
    scenes::Scene3 scene;
    scene.SetUp(kit);
    EXPECT_TRUE(Tick(scene).empty()) << "tick 1";
    const auto second = Tick(scene);
    EXPECT_EQ(second, (std::vector<Drawn>{{"Sc3_1.bmp", {266, 0, 133, 166}, {67, 218, 133, 166}},
                                          {"e1m2sky.bmp", {56, 0, 28, 85}, {97, 66, 28, 85}},
                                          {"e1m2lp.bmp", {286, 0, 143, 79}, {188, 179, 143, 79}},
                                          {"e1m2rp.bmp", {226, 0, 113, 116}, {399, 245, 113, 116}},
                                          {"Sc3torch.bmp", {22, 0, 11, 18}, {323, 127, 11, 18}},
                                          {"Sc3torch.bmp", {22, 1, 11, 18}, {465, 143, 11, 18}}}));
    // Frame sequences over two full turns of the panels.
    std::vector<int> figure, sky, panel, torch;
    // The first step is already done, so index i holds the result of step i + 2: without a wrap or
    // skip that is frame i + 3, and index 7 holds frame 10.
    for (int step = 0; step < 70; ++step) {
        Tick(scene);
        Tick(scene);
        figure.push_back(scene.FigureFrame), sky.push_back(scene.SkyFrame), panel.push_back(scene.PanelFrame);
        torch.push_back(scene.TorchFrame);
    }
    EXPECT_EQ(std::vector<int>(figure.begin() + 7, figure.begin() + 12), (std::vector<int>{10, 11, 1, 2, 3}));
    // The sky jumps from 21 to 23, so from index 19 on the frame is i + 4; it reaches 65 at index
    // 61 and then returns to 0.
    EXPECT_EQ(std::vector<int>(sky.begin() + 18, sky.begin() + 22), (std::vector<int>{21, 23, 24, 25}));
    EXPECT_EQ(std::vector<int>(sky.begin() + 61, sky.begin() + 65), (std::vector<int>{65, 0, 1, 2}));
    // The panels swing instead of wrapping: up to 11 at index 8, down to 0 at index 19, then up
    // again, with neither end shown twice in a row.
    EXPECT_EQ(std::vector<int>(panel.begin() + 7, panel.begin() + 12), (std::vector<int>{10, 11, 10, 9, 8}));
    EXPECT_EQ(std::vector<int>(panel.begin() + 17, panel.begin() + 22), (std::vector<int>{2, 1, 0, 1, 2}));
    EXPECT_EQ(std::vector<int>(torch.begin() + 8, torch.begin() + 12), (std::vector<int>{11, 0, 1, 2}));
    // The slices above look at single turns; these counts cover all 70 steps, which pass the place
    // of sky frame 22 and several restarts of the figure.
    EXPECT_EQ(std::count(sky.begin(), sky.end(), 22), 0);
    EXPECT_EQ(std::count(figure.begin(), figure.end(), 0), 0);
}

TEST_F(V1Scenes, Scene3FigureCellsComeFromTwoPagesAndAreReleased) {
    Sounds(false, true);
    scenes::Scene3 scene;
    scene.SetUp(kit);
    EXPECT_EQ(Played(0, 1), (std::vector<std::string>{"sc3back"}));
    // Setting the frame by hand skips the earlier steps: the first tick draws nothing new, the
    // second moves the figure to 8, the first cell of the second page.
    scene.FigureFrame = 7;
    Tick(scene);
    EXPECT_EQ(Tick(scene).front(), (Drawn{"Sc3_2.bmp", {0, 0, 133, 166}, {67, 218, 133, 166}})) << "frame 8";
    scene.Release(kit);
    EXPECT_FALSE(kit.Pages().main[0] || kit.Pages().main[1]);
    EXPECT_FALSE(fake.isPlaying("/v1/sc3back.wav"));
}

// ---- scene 4 -----------------------------------------------------------------------------------

TEST_F(V1Scenes, Scene4LoopEverySecondTickBlinkerEveryFourthWithItsNarrowSource) {
    Sounds(false, false);
    scenes::Scene4 scene;
    scene.SetUp(kit);
    Draws(0.9f, 8);
    auto loop = [](int f) { return Drawn{"sc4_1.bmp", {21 * f, 0, 21, 38}, {251, 77, 21, 38}}; };
    // Cells lie 36 apart but only 35 columns are read, and the destination stays 36 wide, so the
    // blit stretches by one pixel.
    auto blink = [](int f) { return Drawn{"sc4_2.bmp", {36 * f, 0, 35, 24}, {156, 85, 36, 24}}; };
    // Entry t is tick t + 1. The loop's frame is tick / 2, and the blinker changes at ticks 4 and
    // 8, drawn after the loop.
    const std::vector<std::vector<Drawn>> expected = {{}, {loop(1)}, {}, {loop(2), blink(1)},
                                                      {}, {loop(3)}, {}, {loop(4), blink(0)}};
    for (size_t t = 0; t < expected.size(); ++t) EXPECT_EQ(Tick(scene), expected[t]) << "tick " << t + 1;
}

TEST_F(V1Scenes, Scene4AlarmFollowsBackgroundNoiseAndItsTimerCarriesOverVisits) {
    struct Case {
        bool noise;
        std::vector<std::string> played;
    };
    // Effects are on in both cases, so background noise alone decides whether the alarm is heard.
    // Each case builds a new scene, which starts its timer afresh.
    for (const Case& c : {Case{true, {"alarm"}}, Case{false, {}}}) {
        Sounds(true, c.noise);
        scenes::Scene4 scene;
        scene.SetUp(kit);
        const size_t mark = fake.soundCalls.size();
        Draws({0.0f});  // the very first tick may sound it: the timer is -1 after its decrement
        Tick(scene);
        EXPECT_EQ(Played(mark), c.played);
        EXPECT_EQ(scene.AlarmTimer, 50) << "the pause is kept even when nothing is heard";
        Draws(0.0f, 49);
        // These 49 ticks take the timer from 50 down to 1, with every queued draw asking for the
        // alarm.
        for (int i = 0; i < 49; ++i) Tick(scene);
        EXPECT_EQ(Played(mark), c.played) << "nothing sounds within the 50-tick pause";
        scene.Release(kit);
        // The same scene object is set up again; the timer lives in it and neither Release nor
        // SetUp resets it. The next tick brings it from 1 to 0 and the alarm may sound again.
        scene.SetUp(kit);
        EXPECT_EQ(scene.AlarmTimer, 1) << "the timer carries over to the next visit";
        Draws({0.0f});
        Tick(scene);
        EXPECT_EQ(Played(mark).size(), 2 * c.played.size());
    }
}

// ---- scene 5 -----------------------------------------------------------------------------------

TEST_F(V1Scenes, Scene5BurstPlaysElevenFramesFromTheTickOfItsDraw) {
    // Frame 1 shows on the tick of the draw and ticks 2 to 11 show frames 2 to 11, after which
    // BurstActive is cleared.
    Sounds(false, false);
    scenes::Scene5 scene;
    scene.SetUp(kit);
    Draws({0.0f});
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"sc5_3.bmp", {16, 0, 16, 19}, {391, 336, 16, 19}}}))
        << "tick 1 can only draw the burst";
    Draws(0.9f, 10);
    std::vector<int> frames;
    for (int t = 2; t <= 11; ++t)
        for (const Drawn& d : Tick(scene))
            if (d.source == "sc5_3.bmp") frames.push_back(d.src.x / 16);
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_FALSE(scene.BurstActive);
    Draws(0.9f, 1);
    // Tick 12 is due for both the large and the medium actor, so other blits are there to be
    // checked.
    for (const Drawn& d : Tick(scene)) EXPECT_NE(d.source, "sc5_3.bmp") << "frame 11 stays until the next burst";
}

TEST_F(V1Scenes, Scene5LargeEveryThirdTickMediumEverySecondSkippingRowOneColumnZero) {
    Sounds(false, true);
    scenes::Scene5 scene;
    scene.SetUp(kit);
    EXPECT_EQ(Played(0, 1), (std::vector<std::string>{"sc5back"}));
    // High draws keep the burst away; one would be counted as medium, since the loop below sorts
    // everything that is not sc5_1.bmp there.
    Draws(0.9f, 24);
    std::vector<Drawn> large, medium;
    for (int t = 1; t <= 24; ++t)
        for (const Drawn& d : Tick(scene)) (d.source == "sc5_1.bmp" ? large : medium).push_back(d);
    ASSERT_EQ(large.size(), 8u);
    EXPECT_EQ(large[0], (Drawn{"sc5_1.bmp", {152, 0, 152, 124}, {68, 80, 152, 124}}));
    // The large actor has four frames, so its fourth drawing, at tick 12, is frame 0 again.
    EXPECT_EQ(large[3].src.x, 0) << "frame 0 after 3";
    ASSERT_EQ(medium.size(), 12u);
    // Index 7 is the eighth drawing, at tick 16: frame 8 ends row 0 at 8 * 71 = 568. Frame 9 would
    // fall on row 1, column 0, but that cell is passed over.
    EXPECT_EQ(medium[7].src, (Rect{568, 0, 71, 49})) << "frame 8";
    EXPECT_EQ(medium[8].src, (Rect{71, 49, 71, 49})) << "frame 9: row 1, column 1";
    EXPECT_EQ(medium[9].src, (Rect{142, 49, 71, 49})) << "frame 10: row 1, column 2";
    EXPECT_EQ(medium[10].src, (Rect{0, 0, 71, 49})) << "frame 0 after 10";
    scene.Release(kit);
    EXPECT_FALSE(fake.isPlaying("/v1/sc5back.wav"));
}

TEST_F(V1Scenes, DestinationsScaleWithTheScreen) {
    Sounds(false, false);
    Screen(1024, 768);
    scenes::Scene3 scene;
    scene.SetUp(kit);
    Tick(scene);
    // Twice the base size in both directions doubles position and size of the figure's rectangle
    // {67, 218, 133, 166}.
    EXPECT_EQ(Tick(scene).front().dst, (Rect{134, 436, 266, 332}));
}

}  // namespace
}  // namespace vorka
