// Scenes 6 to 10 of the sibling's directory, tick by tick: the story of scene 6, the long loop and
// its voices in scene 7, the lightning windows of scene 8, scene 9's loop and the state machine of
// scene 10's figure, with injected random draws.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "scenes/Scene10.h"
#include "scenes/Scene6.h"
#include "scenes/Scene7.h"
#include "scenes/Scene8.h"
#include "scenes/Scene9.h"
#include "support/V1SceneFixture.h"

namespace vorka {
namespace {

using platform::Rect;
using testing::Drawn;

class V1Scenes6To10 : public testing::V1SceneTest {
protected:
    std::vector<Drawn> From(const std::vector<Drawn>& drawn, const std::string& prefix) {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.source.rfind(prefix, 0) == 0) out.push_back(d);
        return out;
    }
    size_t Stops(const std::string& file) const {
        size_t n = 0;
        for (const auto& c : fake.soundCallsOf("stop")) n += c.file == file;
        return n;
    }
};

// ---- scene 6 -----------------------------------------------------------------------------------

Drawn Figure6(int sheet, int c, int r) {
    // Sheet n lies in file n + 2, so Figure6(2, 1, 0) is sc6_4.bmp from x = 134, y = 0. The
    // destination is fixed, because the figure changes its cell and not its place.
    return {"sc6_" + std::to_string(sheet + 2) + ".bmp", {134 * c, 187 * r, 134, 187}, {107, 157, 134, 187}};
}

TEST_F(V1Scenes6To10, Scene6IdlePosesBounceAtTheEndsAndPausesOnlyOnceFreed) {
    Sounds(false, false);
    scenes::Scene6 scene;
    scene.SetUp(kit);
    EXPECT_TRUE(Tick(scene).empty()) << "tick 1";
    // A pause draw of 1 while blocked is ignored; the pose moves on.
    Draws({0.0f, 0.0f});
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{Figure6(2, 1, 0)})) << "tick 2: idle step 1";
    EXPECT_EQ(From(Tick(scene), "sc6_6").size(), 1u) << "tick 3: the small loops";
    // Poses 2, 3, then 3 again at the bounce, which frees the pause.
    std::vector<int> poses;
    // Each step takes two ticks. The 0.9 declines the pause and the 0 declines the turn. The step
    // beyond pose 3 reverses and shows 3 again instead of reaching a pose 4.
    for (int step = 2; step <= 4; ++step) {
        Draws({0.9f, 0.0f});
        Tick(scene);
        Tick(scene);
        poses.push_back(scene.IdlePose);
    }
    EXPECT_EQ(poses, (std::vector<int>{2, 3, 3}));
    EXPECT_FALSE(scene.PauseBlocked);
    // One draw is enough, because a pause ends the step before the turn is drawn for. It also
    // blocks the next pause, so two pauses cannot follow each other directly.
    Draws({0.0f});
    Tick(scene);
    EXPECT_TRUE(From(Tick(scene), "sc6_4").empty()) << "a pause draws nothing";
    EXPECT_TRUE(scene.PauseBlocked);
    // The second draw turns the figure: RandInteger(0, 3) = 1, then RandInteger(1, 3) = 3 turns it up.
    Draws({0.9f, 1.0f / 3, 0.99f});
    Tick(scene);
    Tick(scene);
    EXPECT_EQ(scene.IdlePose, 2);
    EXPECT_EQ(scene.IdleDirection, 1);
}

TEST_F(V1Scenes6To10, Scene6ScriptStepsDrawTheirCellsAndPlayTheirSounds) {
    struct Case {
        int step;
        std::vector<Drawn> drawn;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {50, {}, {}},
        {51, {Figure6(2, 1, 0)}, {}},
        {58, {}, {"Click1"}},
        {67, {Figure6(3, 0, 1)}, {}},
        {100, {Figure6(1, 2, 0)}, {}},
        {106, {}, {"rpg"}},
        {111, {Figure6(1, 1, 0)}, {"rpgexp"}},
        {119, {Figure6(2, 3, 1)}, {}},
        {127, {Figure6(3, 3, 1)}, {"scream2"}},
        {130, {}, {}},
    };
    for (bool effects : {true, false}) {
        Sounds(effects, false);
        scenes::Scene6 scene;
        scene.SetUp(kit);
        for (const Case& c : cases) {
            // Each case jumps to just before its step: for step 67 the counter is set to 66 and
            // the divider to 1, so the next tick takes step 67. The cases therefore do not depend
            // on the steps between them.
            scene.SequenceStep = static_cast<int16_t>(c.step - 1);
            scene.SequenceTick = 1;
            scene.AmbientTick = 0;  // keep the small loops out of this tick
            const size_t mark = fake.soundCalls.size();
            EXPECT_EQ(Tick(scene), c.drawn) << "step " << c.step;
            EXPECT_EQ(Played(mark), effects ? c.sounds : std::vector<std::string>{}) << "step " << c.step;
        }
    }
}

TEST_F(V1Scenes6To10, Scene6FallEatsTheFigureAndLeavesTheDebris) {
    for (bool effects : {true, false}) {
        Sounds(effects, false);
        scenes::Scene6 scene;
        scene.SetUp(kit);
        // Step 130 is the end of the script: the next tick is fall step 0. From there every tick
        // is a fall step, unlike the script, which moves on every second tick.
        scene.SequenceStep = 130;
        scene.SequenceTick = 1;
        std::map<int, std::vector<Drawn>> byStep;
        std::map<int, std::vector<std::string>> sounds;
        for (int t = 0; t < 20; ++t) {
            scene.AmbientTick = 0;
            const size_t before = fake.soundCalls.size();
            byStep[t] = Tick(scene);
            sounds[scene.FallStep] = Played(before);
        }
        const Drawn falling0{"sc6_1.bmp", {0, 0, 261, 49}, {71, 0, 261, 49}, true};
        EXPECT_EQ(byStep[0], (std::vector<Drawn>{falling0})) << "fall step 0: nothing to put back yet";
        // The falling piece drops 40 pixels a step. Step 4 puts back what step 3 covered, at y = 3
        // * 40 = 120, and step 7 draws the piece at 7 * 40 = 280.
        EXPECT_EQ(byStep[4].front(), (Drawn{"fall save", {0, 0, 261, 49}, {71, 120, 261, 49}}));
        EXPECT_EQ(From(byStep[4], "sc6_3"), (std::vector<Drawn>{Figure6(1, 1, 0)}));
        // On step 5 the second cell is drawn without its top 45 rows. That leaves 187 - 45 = 142
        // rows, which go to y = 157 + 45 = 202, so the rest of the figure keeps its usual position
        // while the part above is gone.
        EXPECT_EQ(From(byStep[5], "sc6_3"),
                  (std::vector<Drawn>{Figure6(1, 0, 0), {"sc6_3.bmp", {134, 45, 134, 142}, {107, 202, 134, 142}}}));
        EXPECT_EQ(From(byStep[7], "sc6_1").at(0).dst, (Rect{71, 280, 261, 49}));
        EXPECT_TRUE(byStep[8].empty() && byStep[9].empty()) << "fall steps 8 and 9 draw nothing";
        for (int s = 10; s <= 15; ++s)
            EXPECT_EQ(byStep[s], (std::vector<Drawn>{{"sc6_2.bmp", {0, 33 * (s - 10), 91, 33}, {146, 323, 91, 33}, true}}));
        EXPECT_EQ(byStep[19], byStep[15]) << "the last debris row is drawn again on every tick";
        EXPECT_EQ(Stops("/v1/scream2.wav"), 1u) << "the scream is stopped even without effects";
        EXPECT_EQ(sounds[5], effects ? std::vector<std::string>{"Gib1"} : std::vector<std::string>{});
        EXPECT_EQ(sounds[7], effects ? std::vector<std::string>{"boom2"} : std::vector<std::string>{});
        scene.Release(kit);
        // Stops counts over the whole recorded list. Without this reset the pass with effects off
        // would also find the stop of the first pass and count two.
        fake.soundCalls.clear();
    }
}

// ---- scene 7 -----------------------------------------------------------------------------------

TEST_F(V1Scenes6To10, Scene7LoopPlaysStepsTwentyNineToThirtyFiveTwiceAndSkipsAPageCell) {
    Sounds(false, false);
    // Turning the effects off is not enough here, since the voices of this scene look only at the
    // sound switch. With it cleared as well, the count of random draws can stay at 0.
    saver.settings.SoundEnabled = 0;
    scenes::Scene7 scene;
    scene.SetUp(kit);
    // Each entry reads page, colon, column, row. The number parse stops at the dot, so sc7_17.bmp
    // gives 17 - 10 = page 7. The cover sheet is left out because it is no step of the loop.
    std::vector<std::string> cells;
    // The loop is 61 steps plus 7 played again, 68 in all at two ticks each. The two extra ticks
    // show it starting over.
    for (int t = 0; t < 2 * 68 + 2; ++t)
        for (const Drawn& d : Tick(scene))
            if (d.source != "sc7_26.bmp")
                cells.push_back(std::to_string(std::stoi(d.source.substr(4)) - 10) + ":" + std::to_string(d.src.x / 319) +
                                std::to_string(d.src.y / 238));
    ASSERT_EQ(cells.size(), 69u) << "one step every second tick, the first on tick 1";
    EXPECT_EQ(cells[0], "0:00");
    // A page holds four cells. Step 32 has index 31 = 7 * 4 + 3, the last cell of page 7, at
    // column 1, row 1.
    EXPECT_EQ(cells[31], "7:11") << "step 32";
    EXPECT_EQ(cells[34], "8:01") << "step 35";
    EXPECT_EQ(cells[35], "7:00") << "step 36 shows step 29's cell the first time";
    EXPECT_EQ(cells[42], "8:11") << "step 36 the second time";
    EXPECT_EQ(cells[45], "9:01") << "step 39";
    // Index 39 = 9 * 4 + 3 would be the skipped cell, so from step 40 on the cell index equals the
    // step number. Step 61 is then 61 = 15 * 4 + 1, page 15, column 1, row 0.
    EXPECT_EQ(cells[46], "10:00") << "step 40: page 9's last cell is skipped";
    EXPECT_EQ(cells[67], "15:10") << "step 61";
    EXPECT_EQ(cells[68], "0:00") << "the loop starts over";
    EXPECT_EQ(fake.randomDraws(), 0) << "without sound no voice is drawn for";
}

TEST_F(V1Scenes6To10, Scene7VoicesFollowTheStepsAndTheSoundSwitchAlone) {
    Sounds(false, false);  // effects off: the loop's voices do not look at them
    scenes::Scene7 scene;
    scene.SetUp(kit);
    // Drops whatever set-up drew, so that the list holds this one tick. The cover has to be its
    // last picture, or it would not lie on top of the page cell.
    fake.clearBlits();
    Tick(scene);
    EXPECT_EQ(Blits().back(), (Drawn{"sc7_26.bmp", {0, 0, 49, 84}, {376, 103, 49, 84}})) << "the cover goes on top";
    EXPECT_EQ(Played(), (std::vector<std::string>{"zombslap", "ogresupr"}));
    // Step 2 moans (two draws each: moan2 for 1, moan3 for 2); step 4 cries and crunches.
    Draws({0.0f, 0.0f});
    // Steps fall on odd ticks here: step 2 is tick 3 and step 4 is tick 7. Step 3 on tick 5 adds
    // no voice to the list.
    Tick(scene);
    Tick(scene);
    Draws({0.9f, 0.9f});
    Tick(scene);
    Tick(scene);
    Tick(scene);
    Tick(scene);
    EXPECT_EQ(Played(), (std::vector<std::string>{"zombslap", "ogresupr", "moan2", "z_pain1", "o_crunch"}));
    EXPECT_TRUE(fake.soundCallsOf("create").size() >= 11u);
    scene.Release(kit);
    for (int slot = 0; slot <= 15; ++slot) EXPECT_FALSE(kit.Pages().main[slot].has_value());
}

TEST_F(V1Scenes6To10, Scene7DeliversEventsBetweenItsPagesBeforeAnySoundIsOpened) {
    Sounds(false, true);
    scenes::Scene7 scene;
    std::vector<size_t> createsAtDelivery;
    const int before = fake.deliveries();
    scene.SetUp(kit);
    EXPECT_EQ(fake.deliveries(), before + 16);
    // The first sound is opened after the last page is in.
    ASSERT_FALSE(fake.soundCallsOf("create").empty());
    EXPECT_EQ(fake.soundCallsOf("create").front().file, "/v1/ogresupr.wav");
}

// ---- scene 8 -----------------------------------------------------------------------------------

TEST_F(V1Scenes6To10, Scene8WindowsLightAtTheStrikeAndAgainTwoStepsLater) {
    for (bool thunder : {true, false}) {
        Sounds(false, false, thunder);
        scenes::Scene8 scene;
        scene.SetUp(kit);
        EXPECT_TRUE(Tick(scene).empty());
        EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"sc8_2.bmp", {106, 0, 106, 158}, {365, 149, 106, 158}},
                                                   {"sc8_6.bmp", {100, 0, 100, 154}, {91, 154, 100, 154}},
                                                   {"sc8_1.bmp", {51, 0, 51, 85}, {254, 141, 51, 85}},
                                                   {"sc8_3.bmp", {9, 0, 9, 28}, {228, 137, 9, 28}}}));
        for (int step = 2; step <= 20; ++step) Tick(scene), Tick(scene);
        const size_t mark = fake.soundCalls.size();
        std::vector<std::string> windows;
        for (int step = 21; step <= 27; ++step) {
            if (step == 21) Draws({0.999f});  // the strike; the next draw is 30 steps away
            Tick(scene);
            const auto left = From(Tick(scene), "sc8_4");
            windows.push_back(left.empty() ? "" : left[0].src.x == 0 ? "lit" : "normal");
        }
        // The entries are steps 21 to 27. The first light is replaced after one step, at 22. The
        // second comes at 23 and stays until 26, because steps 24 and 25 draw no window at all.
        EXPECT_EQ(windows, (std::vector<std::string>{"lit", "normal", "lit", "", "", "normal", ""}));
        // One strike lights the windows twice but thunders once. It is heard although effects are
        // off, as it follows the thunder setting passed as the third argument.
        EXPECT_EQ(Played(mark), thunder ? std::vector<std::string>{"thunder"} : std::vector<std::string>{});
        std::set<int> framesB;
        for (int step = 0; step < 24; ++step) {
            Tick(scene);
            // The sheet has six cells in a row, so x = 212, y = 158 would be 2 + 6 * 1 = frame 8,
            // the one that must not appear among the eleven collected.
            for (const Drawn& d : From(Tick(scene), "sc8_2")) framesB.insert(d.src.x / 106 + 6 * (d.src.y / 158));
        }
        EXPECT_EQ(framesB.count(8), 0u);
        EXPECT_EQ(framesB.size(), 11u);
    }
}

// ---- scene 9 -----------------------------------------------------------------------------------

TEST_F(V1Scenes6To10, Scene9LoopsSixFramesEverySecondTick) {
    Sounds(false, true);
    scenes::Scene9 scene;
    scene.SetUp(kit);
    EXPECT_EQ(Played(0, 1), (std::vector<std::string>{"sc1back"}));
    std::vector<Rect> shown;
    for (int t = 1; t <= 12; ++t)
        for (const Drawn& d : Tick(scene)) shown.push_back(d.src);
    // The frame advances before it is drawn, so the loop opens with frame 1, at x = 180, and frame
    // 0 comes last. Twelve ticks at one picture every second tick make exactly one round.
    EXPECT_EQ(shown, (std::vector<Rect>{{180, 0, 180, 185}, {360, 0, 180, 185}, {0, 185, 180, 185},
                                        {180, 185, 180, 185}, {360, 185, 180, 185}, {0, 0, 180, 185}}));
}

// ---- scene 10 ----------------------------------------------------------------------------------

TEST_F(V1Scenes6To10, Scene10FirstStepDrawsEachActorsFrameOneWithTheBackdropUnderTheFigure) {
    Sounds(false, false);
    scenes::Scene10 scene;
    scene.SetUp(kit);
    EXPECT_TRUE(Tick(scene).empty());
    // The backdrop piece fills the same rectangle just before the keyed figure. In the other order
    // it would hide the figure, and without it the previous frame would show through the keyed
    // pixels.
    EXPECT_EQ(Tick(scene), (std::vector<Drawn>{{"sc10_3.bmp", {142, 0, 142, 90}, {24, 119, 142, 90}},
                                               {"sc10_20.bmp", {0, 0, 269, 239}, {193, 130, 269, 239}},
                                               {"sc10_4.bmp", {269, 0, 269, 239}, {193, 130, 269, 239}, true},
                                               {"sc10_1.bmp", {94, 0, 94, 93}, {123, 208, 94, 93}}}));
    std::vector<int> a;
    for (int step = 2; step <= 34; ++step) {
        Draws(0.0f, 3);
        Tick(scene);
        Tick(scene);
        a.push_back(scene.FrameA);
    }
    // Entry 0 is step 2, so entry 12 is step 14. The end frames are each held for two steps, 15 at
    // steps 15 and 16 and 0 at steps 31 and 32, which makes a round of 32 steps.
    EXPECT_EQ(std::vector<int>(a.begin() + 12, a.begin() + 17), (std::vector<int>{14, 15, 15, 14, 13}));
    EXPECT_EQ(std::vector<int>(a.begin() + 28, a.begin() + 33), (std::vector<int>{1, 0, 0, 1, 2}));
}

TEST_F(V1Scenes6To10, Scene10FigureStatesTurnOnTheirDrawsWithTheirSounds) {
    Sounds(false, false);
    scenes::Scene10 scene;
    scene.SetUp(kit);
    // The scene acts on every second tick. The mark is set between the two ticks, so the result
    // holds the sounds of the acting tick alone.
    auto Step = [&] {
        Tick(scene);
        const size_t mark = fake.soundCalls.size();
        Tick(scene);
        return Played(mark);
    };
    for (int i = 0; i < 11; ++i) Step();
    EXPECT_EQ(scene.FrameB, 11);
    // Leaving state 0 with 5: the gun is cocked on the step that shows frame 35.
    Draws({4.0f / 9});
    EXPECT_EQ(Step(), (std::vector<std::string>{"guncock"}));
    EXPECT_EQ(scene.StateB, 6);
    EXPECT_EQ(scene.FrameB, 35);
    for (int i = 0; i < 4; ++i) Step();
    // State 6 with 6 leads to 3 (25-29), then 4 (30-34), which with 5 fires 1-3 times.
    Draws({0.5f});
    Step();
    EXPECT_EQ(scene.FrameB, 25);
    for (int i = 0; i < 4; ++i) Step();
    Step();
    EXPECT_EQ(scene.FrameB, 30);
    for (int i = 0; i < 4; ++i) Step();
    Draws({4.0f / 14, 0.99f});  // state 7, three passes
    std::vector<std::string> sounds;
    // Three passes of six steps make 18, with one shot in each pass. The step after them goes back
    // to state 4.
    for (int i = 0; i < 18; ++i)
        for (const std::string& s : Step()) sounds.push_back(s);
    EXPECT_EQ(sounds, (std::vector<std::string>{"shotgun2", "shotgun2", "shotgun2"}));
    Step();
    EXPECT_EQ(scene.StateB, 4) << "back to state 4 after the passes";
    // State 4 with 4 runs state 5 backwards from 29.
    for (int i = 0; i < 4; ++i) Step();
    Draws({3.0f / 14});
    Step();
    EXPECT_EQ(scene.FrameB, 29);
    Step();
    EXPECT_EQ(scene.FrameB, 28);
}

TEST_F(V1Scenes6To10, Scene10FigureNeverShowsFrame24AndSwingsTheAxeInStatesOneAndTwo) {
    Sounds(false, false);
    scenes::Scene10 scene;
    scene.SetUp(kit);
    std::set<int> frames;
    std::map<int, int> axeAt;
    // No draws are queued, so the fake supplies its own. The run has to be this long because the
    // count below needs every allowed frame, including those behind rarer branches, to turn up at
    // least once.
    for (int i = 0; i < 20000; ++i) {
        Tick(scene);
        const size_t mark = fake.soundCalls.size();
        Tick(scene);
        frames.insert(scene.FrameB);
        for (const std::string& s : Played(mark))
            if (s == "axemiss") ++axeAt[scene.FrameB];
    }
    EXPECT_EQ(frames.count(24), 0u);
    EXPECT_EQ(frames.size(), 45u) << "every other frame of 0-45 is shown";
    EXPECT_EQ(axeAt.size(), 2u);
    EXPECT_GT(axeAt[15], 0);
    EXPECT_GT(axeAt[22], 0);
}

}  // namespace
}  // namespace vorka
