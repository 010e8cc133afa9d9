// Scene 1 tick by tick: its steady actors, the lava burst, the lightning over the sky snapshot and
// the runner's path, branches and sounds, with injected random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/Scene1.h"
#include "support/V1SceneFixture.h"

namespace vorka {
namespace {

using platform::Rect;
using testing::Drawn;

// Draws that never start a lava burst, a strike or the standing branch.
constexpr float kNo = 0.0f;
// RandInteger(0, 150) = 100.
constexpr float kLava = 100.0f / 150.0f;
// RandInteger(0, 50) = 50 and RandInteger(0, 1) = 1.
constexpr float kHigh = 0.999f;

class Scene1Test : public testing::V1SceneTest {
protected:
    scenes::Scene1 scene;

    void SetUp() override {
        V1SceneTest::SetUp();
        Screen(800, 600);
        kit.SkySnapshot() = display::Surface("sky snapshot", 703, 278);
        Sounds(true, false);
    }
    // Set-up with the first run `countdown` ticks away (the draw of RandInteger(75, 500)).
    void Start(int countdown = 75) {
        // A countdown of 75 gives the draw 0, while 500 would give 425 / 425 = 1, which the clamp
        // holds just below 1. The draw has to be queued before SetUp, which uses it.
        Draws({std::min((countdown - 75) / 425.0f, 0.9999f)});
        scene.SetUp(kit);
    }
    std::vector<Drawn> Only(const std::vector<Drawn>& drawn, const std::string& source) {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.source == source) out.push_back(d);
        return out;
    }
};

TEST_F(Scene1Test, SteadyActorsStepOnTheirOwnDividers) {
    Start();
    Draws(kNo, 4);
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"portal.BMP", {31, 0, 31, 47}, {615, 367, 31, 47}}})) << "tick 1";
    EXPECT_EQ(Tick(scene).size(), 1u) << "tick 2: the portal only";
    // Source x divided by the cell width gives the frame. The portal is at 93 / 31 = 3 because it
    // moves on each of these ticks, while flames and torches are at frame 1 because tick 3 is
    // their first step. The comparison fixes the drawing order as well.
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"portal.BMP", {93, 0, 31, 47}, {615, 367, 31, 47}},
                                               {"RFlame.BMP", {52, 0, 52, 133}, {748, 354, 52, 133}},
                                               {"LFlame.BMP", {23, 0, 23, 29}, {7, 386, 23, 29}},
                                               {"RTorch.BMP", {5, 0, 5, 25}, {441, 336, 5, 25}},
                                               {"LTorch.BMP", {7, 0, 7, 18}, {273, 349, 7, 18}}}))
        << "tick 3";
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"portal.BMP", {124, 0, 31, 47}, {615, 367, 31, 47}},
                                               {"lftsouls.BMP", {41, 0, 41, 82}, {497, 327, 41, 82}},
                                               {"righsoul.BMP", {54, 0, 54, 86}, {702, 310, 54, 86}}}))
        << "tick 4";
    // With the divider at 2 the next tick is a souls step, from frame 5 to 6. A row holds six
    // cells, so frame 6 wraps to column 0 of the second row, at y = 86.
    scene.SoulsFrame = 5;
    scene.SoulsTick = 2;
    Draws({kNo});
    EXPECT_EQ(Only(Tick(scene), "righsoul.BMP").at(0).src, (Rect{0, 86, 54, 86})) << "frame 6: row 1, column 0";
}

TEST_F(Scene1Test, LavaBurstShowsTwentyEightFramesOnTwoSheetsAndRestsOnFrameZero) {
    Start(500);
    Draws({kLava});
    EXPECT_TRUE(Only(Tick(scene), "lava1.BMP").empty()) << "the starting tick draws nothing";
    std::vector<Drawn> lava;
    // The name prefix accepts both lava sheets and drops the portal, the souls and any lightning
    // drawn meanwhile. The long wait chosen above keeps the runner out of these ticks.
    for (int t = 0; t < 29; ++t)
        for (const Drawn& d : Tick(scene))
            if (d.source.rfind("lava", 0) == 0) lava.push_back(d);
    ASSERT_EQ(lava.size(), 29u);
    EXPECT_EQ(lava[0], (Drawn{"lava1.BMP", {0, 0, 64, 184}, {566, 298, 64, 184}}));
    EXPECT_EQ(lava[10].src, (Rect{0, 184, 64, 184})) << "frame 10: second row";
    EXPECT_EQ(lava[20], (Drawn{"lava2.BMP", {0, 0, 64, 184}, {566, 298, 64, 184}}));
    // The first sheet holds two rows of ten cells, so frame 27 is cell 27 - 20 = 7 of the second
    // sheet, at x = 7 * 64 = 448.
    EXPECT_EQ(lava[27].src, (Rect{448, 0, 64, 184}));
    EXPECT_EQ(lava[28], lava[0]) << "the last tick of a burst draws frame 0 and ends it";
    EXPECT_FALSE(scene.LavaActive);
}

TEST_F(Scene1Test, LightningFlashesTwiceAndTheSkyIsRestoredAfterEach) {
    struct Case {
        bool thunder;
        size_t thunders;
    };
    // One scene object runs both cases, so the second pass relies on SetUp putting ThunderTimer
    // back to 21. The pictures must be the same in both; only the sound differs.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        saver.settings.Thunder = c.thunder;
        Start(500);
        const size_t mark = fake.soundCalls.size();
        // Ticks 1-20 draw only for the lava; tick 21 draws for the lava and the strike.
        Draws(kNo, 20);
        for (int t = 1; t <= 20; ++t) Tick(scene);
        // The lava takes its draw before the lightning, so the high value has to come second.
        // Swapped, it would go to the lava and the strike would get 0.
        Draws({kNo, kHigh});
        std::vector<std::string> sky;
        for (int t = 21; t <= 30; ++t) {
            if (t > 21) Draws({kNo});  // the lava only: the next strike is 30 ticks away
            std::string what;
            for (const Drawn& d : Tick(scene))
                if (d.source == "sky1.BMP" || d.source == "sky snapshot") what = d.source;
            sky.push_back(what);
        }
        // The first flash stays up from tick 21 to the restore at 25, the second from 27 to 29.
        // The empty entries count too: a sky picture on any other tick fails the comparison.
        EXPECT_EQ(sky, (std::vector<std::string>{"sky1.BMP", "", "", "", "sky snapshot", "", "sky1.BMP", "",
                                                 "sky snapshot", ""}))
            << "thunder " << c.thunder;
        const std::vector<std::string> played = Played(mark);
        EXPECT_EQ(std::count(played.begin(), played.end(), "thunder"), long(c.thunders));
    }
    // A flash is the two keyed pictures; the restore is the snapshot in screen pixels.
    scene.ThunderTimer = 25;
    // The timer counts down and holds 30 after a strike. With the strike on tick 21, a value of 25
    // is what it holds ahead of tick 27, the second flash.
    Draws({kNo});
    EXPECT_EQ(Tick(scene).back(), (Drawn{"sky2.BMP", {0, 0, 200, 56}, {503, 222, 200, 56}, true}));
}

TEST_F(Scene1Test, SkyRestoreCopiesTheSnapshotsScreenPixelsAt1024x768) {
    Screen(1024, 768);
    // 703 x 278 scaled by 1024 / 800 = 1.28 is 899.84 x 355.84, rounded to 900 x 356. The snapshot
    // is already in screen pixels, so the restore must copy it one to one and not scale it again.
    kit.SkySnapshot() = display::Surface("sky snapshot", 900, 356);
    Start(500);
    scene.ThunderTimer = 27;
    Draws({kNo});
    EXPECT_EQ(Tick(scene).back(), (Drawn{"sky snapshot", {0, 0, 900, 356}, {0, 0, 900, 356}}));
}

// The runner's drawn rectangle (screen pixels at 800 x 600) phase by phase.
struct PhaseCase {
    int phase, x, y;
    // Divides the 115 x 120 cell, so a larger depth means a smaller figure: at 1.035 the runner is
    // 111 wide and 116 high after rounding.
    float depth;
};

TEST_F(Scene1Test, RunnerFollowsItsPathIntoTheDistance) {
    Start(75);
    scene.ThunderTimer = 1000;  // no lightning draws in between
    scene.RunnerCountdown = 1;
    Draws(kNo, 2);
    Tick(scene);  // the countdown runs out
    Tick(scene);  // the runner's divider starts at -1: no step yet
    EXPECT_EQ(scene.RunnerPhase, -1);

    // The list jumps from phase 4 to 25 because the high draw at phase 5 leaves out the standing
    // phases 5 to 24. Depth grows by increments that themselves grow by 0.0175: 0.035, 0.0525,
    // 0.07 and so on.
    const PhaseCase path[] = {{1, 50, 342, 1.0f},      {2, 111, 388, 1.035f},   {3, 161, 379, 1.0875f},
                              {4, 222, 425, 1.1575f},  {25, 254, 419, 1.245f},  {26, 283, 414, 1.35f},
                              {27, 308, 410, 1.4725f}, {28, 330, 406, 1.6125f}, {29, 348, 403, 1.77f},
                              {30, 363, 400, 1.945f},  {31, 374, 398, 2.1375f}};
    // Phase 0: the cell's front 75 columns at the left edge.
    Draws({kNo, kNo});
    EXPECT_EQ(Only(Tick(scene), "runner.BMP"), (std::vector<Drawn>{{"runner.BMP", {40, 0, 75, 120}, {0, 351, 75, 120}, true}}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"telenear"}));
    std::vector<Drawn> restores;
    int columnAt25 = -1;
    for (const PhaseCase& c : path) {
        // The standing part is skipped at phase 5 by a high draw (the runner draws before the lava).
        Draws({c.phase == 25 ? kHigh : kNo, kNo});
        const auto drawn = Tick(scene);
        ASSERT_EQ(scene.RunnerPhase, c.phase);
        EXPECT_EQ(scene.RunnerX, c.x) << c.phase;
        EXPECT_EQ(scene.RunnerY, c.y) << c.phase;
        EXPECT_FLOAT_EQ(scene.RunnerDepth, c.depth) << c.phase;
        const auto runner = Only(drawn, "runner.BMP");
        ASSERT_EQ(runner.size(), 1u) << c.phase;
        const Rect want{c.x, c.y, int(std::lround(115 / c.depth)), int(std::lround(120 / c.depth))};
        EXPECT_EQ(runner[0].dst, want) << c.phase;
        EXPECT_TRUE(runner[0].keyed);
        if (c.phase == 25) columnAt25 = runner[0].src.x / 115;
        for (const Drawn& d : Only(drawn, "runner save")) restores.push_back(d);
    }
    EXPECT_EQ(columnAt25, 1) << "the run into the distance starts on column 1";
    ASSERT_FALSE(restores.empty());
    EXPECT_EQ(restores[0].dst, (Rect{0, 351, 75, 120})) << "phase 1 puts back the entrance's 75 columns";
    EXPECT_EQ(restores[1].dst, (Rect{50, 342, 115, 120})) << "phase 2 puts back phase 1's rectangle";

    // Phase 32 shows the front 65 columns; 33 only restores; 34-35 draw nothing; 36 ends the run.
    Draws({kNo, kNo});
    const auto at32 = Only(Tick(scene), "runner.BMP");
    ASSERT_EQ(at32.size(), 1u);
    EXPECT_EQ(at32[0].src.w, 65);
    EXPECT_EQ(at32[0].dst, (Rect{399, 387, int(std::lround(65 / 2.3475)), int(std::lround(120 / 2.3475))}));
    Draws({kNo, kNo});
    const auto at33 = Tick(scene);
    EXPECT_TRUE(Only(at33, "runner.BMP").empty());
    // This last restore removes the strip drawn in phase 32. Without it the strip would stay on
    // the screen, since the phases after it draw nothing of the runner.
    EXPECT_EQ(Only(at33, "runner save").size(), 1u);
    for (int phase = 34; phase <= 35; ++phase) {
        Draws({kNo, kNo});
        EXPECT_TRUE(Only(Tick(scene), "runner save").empty()) << phase;
    }
    Draws({kNo, 0.5f, kNo});  // branch, the next wait (RandInteger(400, 900) = 650), lava
    Tick(scene);
    EXPECT_EQ(scene.RunnerPhase, -1);
    EXPECT_EQ(scene.RunnerCountdown, 650);
    // The far teleport comes on the 4th tick after the run ended, and not before.
    const size_t mark = fake.soundCalls.size();
    for (int t = 1; t <= 4; ++t) {
        Draws({kNo});
        Tick(scene);
        EXPECT_EQ(Played(mark).size(), t == 4 ? 1u : 0u) << t;
    }
    EXPECT_EQ(Played(mark), (std::vector<std::string>{"telefar"}));
}

TEST_F(Scene1Test, RunnerStandsAndFiresThroughItsTwentyCellsWithTwoShots) {
    Start(75);
    scene.ThunderTimer = 1000;  // no lightning draws in between
    scene.RunnerCountdown = 1;
    Draws(kNo, 2);
    Tick(scene);
    Tick(scene);
    // Five ticks at two draws each, runner and lava. At phase 5 a low draw then picks the standing
    // part, which a high draw skips.
    Draws(kNo, 10);
    for (int phase = 0; phase <= 4; ++phase) Tick(scene);
    // Column and row for phases 5 to 24: forward through rows 1 and 2, columns 2 to 4 of row 2
    // once more, then backwards. Both shots fall on the same cell, as phases 13 and 16 are entries
    // 8 and 11, both {3, 2}.
    const std::vector<std::pair<int, int>> cells = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 2}, {1, 2},
                                                    {2, 2}, {3, 2}, {4, 2}, {2, 2}, {3, 2}, {4, 2}, {2, 2},
                                                    {1, 2}, {0, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 1}};
    std::vector<int> shots;
    for (int phase = 5; phase <= 24; ++phase) {
        Draws({kNo, kNo});
        const size_t mark = fake.soundCalls.size();
        const auto runner = Only(Tick(scene), "runner.BMP");
        ASSERT_EQ(runner.size(), 1u) << phase;
        const auto [col, row] = cells[static_cast<size_t>(phase - 5)];
        EXPECT_EQ(runner[0].src, (Rect{115 * col, 120 * row, 115, 120})) << phase;
        EXPECT_EQ(runner[0].dst, (Rect{222, 425, 99, 104})) << "it stands where phase 4 left it";
        if (!Played(mark).empty()) shots.push_back(phase);
    }
    EXPECT_EQ(shots, (std::vector<int>{13, 16}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"telenear", "gun1", "gun2"}));
}

TEST_F(Scene1Test, WithoutSoundEffectsTheRunIsSilentAndTheColumnCarriesOverVisits) {
    Sounds(false, true);
    Start(75);
    EXPECT_EQ(Played(0, 1), (std::vector<std::string>{"sc1back"}));
    scene.RunnerCountdown = 1;
    Draws(kNo, 80);
    // Forty ticks span the run: two before the first phase, 37 for phases 0 to 36 and one more.
    // The zero draws take the standing part, so the two shot phases are passed in silence as well.
    for (int t = 0; t < 40; ++t) Tick(scene);
    EXPECT_TRUE(Played().empty());
    scene.RunnerColumn = 3;
    // Release ends the background sound but leaves the column as it is. The following SetUp resets
    // the phase and the lightning timer, not the column, so a new visit continues from column 3.
    scene.Release(kit);
    EXPECT_FALSE(fake.isPlaying("/v1/sc1back.wav"));
    Start(75);
    EXPECT_EQ(scene.RunnerColumn, 3);
    EXPECT_EQ(scene.RunnerPhase, -1);
    EXPECT_EQ(scene.ThunderTimer, 21);
}

}  // namespace
}  // namespace vorka
