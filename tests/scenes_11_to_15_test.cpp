// Scenes 11 to 15 of the sibling's directory, tick by tick: the moaning figure and its loops, the
// random sounds of scene 12, the branching scripts of the two shooting figures with their shots,
// and the train and the breathing figure, with injected random draws.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "scenes/Scene11.h"
#include "scenes/Scene12.h"
#include "scenes/Scene13.h"
#include "scenes/Scene14.h"
#include "scenes/Scene15.h"
#include "support/V1SceneFixture.h"

namespace vorka {
namespace {

using platform::Rect;
using testing::Drawn;

// Holds no scene: each test makes its own, and the shooter tables make new ones for each row, so
// no scene state passes from one case to the next.
class V1Scenes11To15 : public testing::V1SceneTest {
protected:
    // Matches the start of the name so that numbered sheets are taken together: sc14a_ catches the
    // figure's sheets but not the train's sc14_1.
    std::vector<Drawn> From(const std::vector<Drawn>& drawn, const std::string& prefix) {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.source.rfind(prefix, 0) == 0) out.push_back(d);
        return out;
    }
};

// ---- scene 11 ----------------------------------------------------------------------------------

TEST_F(V1Scenes11To15, Scene11LoopsAndRandomMoans) {
    // The moans below are heard although both flags are off; what silences them is SoundEnabled,
    // set to 0 at the end.
    Sounds(false, false);
    scenes::Scene11 scene;
    scene.SetUp(kit);
    Draws({0.5f});
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"sc11_7.bmp", {52, 0, 52, 52}, {219, 48, 52, 52}}})) << "tick 1";
    Draws({0.5f});
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"sc11_7.bmp", {104, 0, 52, 52}, {219, 48, 52, 52}},
                                               {"sc11_1.bmp", {157, 0, 157, 323}, {261, 61, 157, 323}},
                                               {"sc11_5.bmp", {53, 0, 53, 59}, {139, 9, 53, 59}},
                                               {"sc11_6.bmp", {41, 0, 41, 59}, {319, 1, 41, 59}}}));
    std::set<int> framesB;
    for (int t = 0; t < 60; ++t) {
        Draws({0.5f});
        Tick(scene);
        framesB.insert(scene.FrameB);
    }
    // FrameB takes 15 different values and passes over 12, so its numbering has a gap that a plain
    // count up would not leave.
    EXPECT_EQ(framesB.size(), 15u);
    EXPECT_EQ(framesB.count(12), 0u);
    // RandInteger(1, 30): 1 plays moan2, 2 plays moan3, anything else nothing; "zmoan" never.
    const size_t mark = fake.soundCalls.size();
    // RandInteger(1, 30) spans 29 steps: 0.0 gives 1, 1/29 gives 2, and 0.99 gives 1 + 28.7,
    // rounded to 30.
    for (float u : {0.0f, 1.0f / 29, 0.5f, 0.99f}) {
        Draws({u});
        Tick(scene);
    }
    EXPECT_EQ(Played(mark), (std::vector<std::string>{"moan2", "moan3"}));
    saver.settings.SoundEnabled = 0;
    const int draws = fake.randomDraws();
    Tick(scene);
    EXPECT_EQ(fake.randomDraws(), draws) << "without sound no moan is drawn for";
}

// ---- scene 12 ----------------------------------------------------------------------------------

TEST_F(V1Scenes11To15, Scene12SoundsAtFramesOneAndTwelveFromFourAtRandom) {
    Sounds(false, true);
    scenes::Scene12 scene;
    scene.SetUp(kit);
    EXPECT_EQ(Played(0, 1), (std::vector<std::string>{"sc12_5"}));
    EXPECT_TRUE(Tick(scene).empty());
    // Queued for the second tick, on which the loops step to frame 1 and a sound is picked: 0.0
    // gives sc12_1.
    Draws({0.0f});
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"sc12_1.bmp", {73, 0, 73, 69}, {302, 144, 73, 69}},
                                               {"sc12_2.bmp", {32, 0, 32, 45}, {0, 85, 32, 45}},
                                               {"sc12_3.bmp", {19, 0, 19, 34}, {124, 55, 19, 34}}}));
    std::vector<int> soundSteps;
    // 1/3 is taken at frame 12 and picks sc12_2; 2/3 is taken when frame 1 comes round again and
    // picks sc12_3.
    Draws({1.0f / 3, 2.0f / 3, 0.99f});
    for (int step = 2; step <= 24; ++step) {
        const size_t mark = fake.soundCalls.size();
        Tick(scene);
        Tick(scene);
        if (!Played(mark).empty()) soundSteps.push_back(scene.FrameA);
    }
    EXPECT_EQ(soundSteps, (std::vector<int>{12, 1}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"sc12_1", "sc12_2", "sc12_3"}));
}

// ---- scenes 13 and 15: the branching shooters --------------------------------------------------

// Scripted draws: u for RandInteger(lo, hi) = value.
float U(int value, int lo, int hi) { return hi == lo ? 0.0f : std::min((value - lo) / float(hi - lo), 0.9999f); }

// The frame and speed are set by hand, draws is the script in the order it is used, and the last
// two fields are what one step must leave. A step adds 1, or 2 when fast, and the branch is judged
// on the frame reached: "34 to 0" counts 32 + 2 = 34 first.
struct BranchCase {
    const char* what;
    int frame;
    bool fast;
    std::vector<float> draws;
    int shown;
    bool fastAfter;
};

TEST_F(V1Scenes11To15, ShootersBranchOnTheirDraws) {
    // no10 is 0.0 and gives 1; yes10 is 1/9 and gives 2. Two in a row answer two questions in
    // turn: from frame 1, yes then no leads to 5, yes then yes to 34.
    const float no10 = U(1, 1, 10), yes10 = U(2, 1, 10);
    const BranchCase shared[] = {
        {"idle loop back to 0", 4, false, {no10, no10}, 0, false},
        {"idle into the double-speed run", 1, false, {yes10, no10}, 5, true},
        {"idle straight to 34", 1, false, {yes10, yes10}, 34, true},
        {"13-17 loop back to 13", 17, false, {no10, no10}, 13, false},
        {"13-17 to the run at 24", 14, false, {yes10, no10}, 24, true},
        {"24 back to 18", 22, true, {U(1, 1, 3)}, 18, false},
        {"24 back to 13", 22, true, {U(3, 1, 3)}, 13, false},
        {"34 again", 33, false, {U(2, 1, 5)}, 34, false},
        {"34 to 0", 32, true, {U(1, 1, 5)}, 0, false},
        {"38-42 to 51", 40, false, {no10, U(2, 1, 8), U(2, 1, 2)}, 51, false},
        {"57 to 51", 56, false, {U(1, 1, 3)}, 51, false},
        {"59 to 38", 58, false, {U(2, 1, 2)}, 38, false},
    };
    for (int which : {13, 15}) {
        for (const BranchCase& c : shared) {
            Sounds(false, false);
            int16_t* frame;
            bool* fast;
            scenes::Scene13 s13;
            scenes::Scene15 s15;
            if (which == 13) {
                s13.SetUp(kit);
                frame = &s13.FrameB, fast = &s13.FastB;
            } else {
                s15.SetUp(kit);
                frame = &s15.FrameB, fast = &s15.FastB;
            }
            // The cast gives one arm the base type, so the other converts to it and the result is
            // a reference to the scene itself.
            scenes::Scene& sc = which == 13 ? static_cast<scenes::Scene&>(s13) : s15;
            *frame = static_cast<int16_t>(c.frame);
            *fast = c.fast;
            // The figure steps on the second tick, so the first is spent before the values are
            // queued.
            Tick(sc);
            for (float u : c.draws) Draws({u});
            const int before = fake.randomDraws();
            std::vector<Drawn> drawn;
            for (const Drawn& d : Tick(sc))
                if (d.keyed) drawn.push_back(d);
            EXPECT_EQ(*frame, c.shown) << which << ": " << c.what;
            EXPECT_EQ(*fast, c.fastAfter) << which << ": " << c.what;
            EXPECT_EQ(fake.randomDraws() - before, static_cast<int>(c.draws.size()) + (c.shown == 57 ? 1 : 0))
                << which << ": " << c.what;
            ASSERT_EQ(drawn.size(), 1u);
            // Two frames share a sheet: frame 34 is on sheet 17, frame 51 on sheet 25.
            EXPECT_EQ(drawn[0].source, (which == 13 ? "sc13a_" : "sc15a_") + std::to_string(c.shown / 2) + ".bmp");
        }
    }
}

TEST_F(V1Scenes11To15, ShootersFireOnTheirOwnFrames) {
    // The row names its scene because the scripts part here: scene 13 ends at 0 when it counts
    // into 51, while scene 15 goes on from 51 and fires on 52.
    struct ShotCase {
        int scene, from;
        bool fast;
        std::vector<float> draws;
        int shown;
        std::vector<std::string> sounds;
    };
    // The fourth row traced: 40 + 1 = 41, the 1 of 10 does not branch, the 2 of 8 does, the 1 of 2
    // picks frame 57 and the final 1 picks gun1. In the last row 58 + 1 = 59, the 1 of 2 turns
    // back to 57 and the 0 picks gun2.
    const ShotCase cases[] = {
        {13, 17, false, {U(1, 1, 10), U(2, 1, 10)}, 18, {"shotgun2"}},
        {13, 50, false, {}, 0, {}},  // counting into 51 ends at 0, silent
        {13, 58, true, {}, 38, {}},  // above 59: back to 38 at normal speed
        {13, 40, false, {U(1, 1, 10), U(2, 1, 8), U(1, 1, 2), U(1, 0, 1)}, 57, {"gun1"}},
        {15, 18, false, {}, 19, {"shotgun2"}},
        {15, 51, false, {}, 52, {"shotgun2"}},
        {15, 46, true, {}, 0, {}},  // 48 ends the run at 0
        {15, 58, false, {U(1, 1, 2), U(0, 0, 1)}, 57, {"gun2"}},
    };
    for (const ShotCase& c : cases) {
        Sounds(false, false);
        scenes::Scene13 s13;
        scenes::Scene15 s15;
        scenes::Scene& sc = c.scene == 13 ? static_cast<scenes::Scene&>(s13) : s15;
        sc.SetUp(kit);
        int16_t& frame = c.scene == 13 ? s13.FrameB : s15.FrameB;
        bool& fast = c.scene == 13 ? s13.FastB : s15.FastB;
        frame = static_cast<int16_t>(c.from);
        fast = c.fast;
        Tick(sc);
        for (float u : c.draws) Draws({u});
        const size_t mark = fake.soundCalls.size();
        Tick(sc);
        EXPECT_EQ(frame, c.shown) << c.scene << " from " << c.from;
        EXPECT_EQ(Played(mark), c.sounds) << c.scene << " from " << c.from;
        sc.Release(kit);
    }
}

TEST_F(V1Scenes11To15, ShootersDrawBackdropThenLoopThenFigureAndNeverShowTheirSkippedFrames) {
    Sounds(false, false);
    scenes::Scene13 s13;
    s13.SetUp(kit);
    Tick(s13);
    Draws({0.0f, 0.0f});
    const auto first = Tick(s13);
    ASSERT_EQ(first.size(), 3u);
    // The backdrop is sheet 30, the one after the figure's sheets 0 to 29, and fills the figure's
    // own rectangle: it wipes the old frame before the keyed one goes on top.
    EXPECT_EQ(first[0], (Drawn{"sc13a_30.bmp", {0, 0, 221, 273}, {32, 109, 221, 273}}));
    EXPECT_EQ(first[1], (Drawn{"sc13_1.bmp", {162, 0, 162, 95}, {167, 160, 162, 95}}));
    EXPECT_EQ(first[2], (Drawn{"sc13a_0.bmp", {221, 0, 221, 273}, {32, 109, 221, 273}, true}));
    std::set<int> shown13, shown15;
    scenes::Scene15 s15;
    s15.SetUp(kit);
    // No values are scripted here. At one step in two ticks this makes 20000 steps, enough to
    // reach the rarer branches.
    for (int i = 0; i < 40000; ++i) {
        Tick(s13);
        Tick(s15);
        shown13.insert(s13.FrameB);
        shown15.insert(s15.FrameB);
    }
    // The double-speed runs step by 2: from 5 to 13 they pass over 6, 8, 10 and 12, from 24 to 34
    // over the odd frames between. 59 is turned back to 57 or 38 before it is drawn.
    for (int never : {6, 8, 10, 12, 25, 27, 29, 31, 33, 59}) EXPECT_EQ(shown13.count(never), 0u) << never;
    // Scene 15 also lacks 48 to 50, as its run ends at 0 on reaching 48, and 51 is entered by a
    // jump.
    for (int never : {6, 8, 10, 12, 25, 27, 29, 31, 33, 48, 49, 50, 59}) EXPECT_EQ(shown15.count(never), 0u) << never;
    EXPECT_EQ(*shown13.rbegin(), 58);
    EXPECT_LE(*shown15.rbegin(), 58);
    EXPECT_EQ(shown13.size(), 60u - 10u) << "every other frame is reached";
}

// ---- scene 14 ----------------------------------------------------------------------------------

TEST_F(V1Scenes11To15, Scene14TrainPassesOnTickTwentyThenRests) {
    Sounds(false, false);
    scenes::Scene14 scene;
    scene.SetUp(kit);
    std::map<int, int> trainAt;  // tick -> frame
    std::vector<int> trains;
    for (int tick = 1; tick <= 300; ++tick) {
        // 98 is not a multiple of 4, so the figure does not step on this tick and the value goes
        // to the train.
        if (tick == 98) Draws({0.0f});  // the rest after the pass: RandInteger(50, 100) = 50
        const size_t mark = fake.soundCalls.size();
        // The sheet has five columns of 122 x 48 cells: source (488, 336) is column 4 of row 7,
        // frame 4 + 5 * 7 = 39.
        for (const Drawn& d : From(Tick(scene), "sc14_1")) trainAt[tick] = d.src.x / 122 + 5 * (d.src.y / 48);
        for (const std::string& s : Played(mark))
            if (s == "train") trains.push_back(tick);
    }
    // The train steps on every second tick: frame 1 on tick 20, frame 39 on 20 + 2 * 38 = 96, and
    // the step on tick 98 wraps to 0.
    EXPECT_EQ(trainAt.begin()->first, 20);
    EXPECT_EQ(trainAt.begin()->second, 1);
    EXPECT_EQ(trainAt[96], 39);
    EXPECT_EQ(trainAt[98], 0);
    EXPECT_EQ(trains, (std::vector<int>{20, 198})) << "the next pass 2 x 50 ticks after frame 0";
}

TEST_F(V1Scenes11To15, Scene14FigureBreathesOverItsBackdropEveryFourthTick) {
    Sounds(false, false);
    scenes::Scene14 scene;
    scene.SetUp(kit);
    std::vector<int> frames;
    std::vector<std::string> breaths;
    for (int tick = 1; tick <= 40; ++tick) {
        // Frame 4 is shown on ticks 16 and 28, so the turn falls on the step after each: 0.9 goes
        // back to frame 2, 0.0 on to frame 0.
        if (tick == 20 || tick == 32) Draws({tick == 20 ? 0.9f : 0.0f});  // the turns after frame 4
        const size_t mark = fake.soundCalls.size();
        const auto drawn = Tick(scene);
        const auto figure = From(drawn, "sc14a_");
        if (tick % 4 == 0) {
            ASSERT_EQ(figure.size(), 2u) << tick;
            EXPECT_EQ(figure[0], (Drawn{"sc14a_1.bmp", {0, 0, 97, 115}, {116, 266, 97, 115}}));
            EXPECT_TRUE(figure[1].keyed);
            frames.push_back(figure[1].src.x / 97);
        } else {
            EXPECT_TRUE(figure.empty()) << tick;
        }
        // The train starts on tick 20, inside these 40 ticks, so its sound is left out.
        for (const std::string& s : Played(mark))
            if (s != "train") breaths.push_back(s);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(breaths, (std::vector<std::string>{"breath2", "breath1", "breath1", "breath2"}));
}

}  // namespace
}  // namespace vorka
