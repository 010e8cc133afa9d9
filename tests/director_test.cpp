// The scene cycle on whole runs: first scene, order, scene timer, scene key, transition.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "director/Director.h"
#include "display/DisplayEngine.h"
#include "shell/Wiring.h"
#include "shell/frmScrnSavr.h"
#include "support/OwnSceneFiles.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using fake::keyDown;

// The splash's 15 seconds and its torch's random draws would only blur the scene timings here.
shell::ModeHooks NoSplash(shell::ModeHooks h) {
    h.prepareSplash = h.showSplash = h.unloadSplash = nullptr;
    return h;
}

class DirectorTest : public testing::SaverFixture {
protected:
    struct Change {
        uint32_t time;
        int16_t scene;
    };
    std::vector<Change> changes;  // when each change started, and the scene it brought
    int clunks = 0;

    void SetUp() override {
        Install();
        fake.setScreen(512, 384);  // small frames keep long runs cheap; the transition test sets its own
        testing::AddOwnSceneFiles(fake, "/saver/");
        hooks = NoSplash(shell::Wire(saver));
        saver.director.PlayClunk = [this] { ++clunks; };
        // Watch every way a change starts.
        auto record = [this](auto inner) {
            return [this, inner] {
                const int16_t before = saver.run.SceneNumber;
                const uint32_t t = fake.now();
                inner();
                if (saver.run.SceneNumber != before) changes.push_back({t, saver.run.SceneNumber});
            };
        };
        auto& w = saver.saverWindow();
        w.SceneTimerTick = record(w.SceneTimerTick);
        w.SceneKey = record(w.SceneKey);
        auto pick = hooks.pickAScene;
        hooks.pickAScene = [this, pick, record](shell::Saver& s) { record([&] { pick(s); })(); };
    }
    std::vector<int16_t> Scenes() const {
        std::vector<int16_t> v;
        for (const Change& c : changes) v.push_back(c.scene);
        return v;
    }
};

TEST_F(DirectorTest, FirstSceneIsDrawnAtRandomThenTheCycleFollows) {
    struct Case {
        float u;
        int16_t first;
    };
    // RandInteger(16, 18): 16 and 18 a quarter each, 17 half
    const Case cases[] = {{0.0f, 16}, {0.24f, 16}, {0.26f, 17}, {0.74f, 17}, {0.76f, 18}, {0.99f, 18}};
    for (const Case& c : cases) {
        changes.clear();
        fake::FakePlatform p;
        shell::Saver s(p);
        testing::AddOwnSceneFiles(p, "/saver/");
        p.setStore(process::AppName, process::Section, "Path", "/saver/");
        p.setScreen(512, 384);
        shell::ModeHooks h = NoSplash(shell::Wire(s));
        p.queueRandom({c.u});
        for (uint32_t t = 10000; t <= 40000; t += 10000) p.at(t, keyDown(forms::vk::Multiply), "frmScrnSavr");
        p.at(45000, keyDown('X'), "frmScrnSavr");
        try {
            shell::Main(s, "/s", h);
        } catch (const fake::ProgramEnded&) {
        }
        std::vector<int16_t> cycle;
        for (int i = 0; i < 5; ++i) cycle.push_back(static_cast<int16_t>(16 + (c.first - 16 + i) % 3));
        EXPECT_EQ(s.run.SceneNumber, cycle[4]) << c.u;
    }
}

TEST_F(DirectorTest, SceneChangesThreeMinutesAfterTheFirstPresentOfThePreviousChange) {
    Store("SceneMinutes", "3");
    fake.at(10 * 60 * 1000 + 500, keyDown('X'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    ASSERT_EQ(changes.size(), 4u) << "the first scene and three changes in ten minutes";
    for (size_t i = 1; i < changes.size(); ++i) {
        const uint32_t gap = changes[i].time - changes[i - 1].time;
        EXPECT_GE(gap, 180000u);
        EXPECT_LE(gap, 180000u + 150u) << "within a tick of three minutes";
    }
    const std::vector<int16_t> scenes = Scenes();
    for (size_t i = 1; i < scenes.size(); ++i) EXPECT_EQ(scenes[i], scenes[i - 1] == 18 ? 16 : scenes[i - 1] + 1);
    EXPECT_EQ(clunks, 3) << "not at the run's first two showings, at every change after";
}

TEST_F(DirectorTest, ZeroMinutesNeverChangesByTime) {
    fake.at(15 * 60 * 1000, keyDown('X'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(clunks, 0);
}

// Every change gives the freed memory back once the scene before has let go of its pictures, and
// before the next scene's pictures are decoded: the run keeps no holes from scene to scene.
TEST_F(DirectorTest, EachChangeGivesFreedMemoryBackBeforeTheNextScenesPicturesLoad) {
    fake.at(12000, keyDown(forms::vk::Multiply), "frmScrnSavr");
    fake.at(22000, keyDown(forms::vk::Multiply), "frmScrnSavr");
    fake.at(30000, keyDown('X'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    ASSERT_EQ(changes.size(), 3u);
    ASSERT_EQ(fake.memoryReleases.size(), changes.size()) << "once a change";
    const std::vector<std::string>& loads = fake.loadedPictures;
    for (size_t k = 0; k < changes.size(); ++k) {
        const std::string background = "/saver/Vorka" + std::to_string(changes[k].scene) + ".gif";
        const size_t from = fake.memoryReleases[k];
        const size_t to = k + 1 < changes.size() ? fake.memoryReleases[k + 1] : loads.size();
        ASSERT_LE(from, to);
        EXPECT_NE(std::find(loads.begin() + static_cast<std::ptrdiff_t>(from), loads.begin() + static_cast<std::ptrdiff_t>(to),
                            background),
                  loads.begin() + static_cast<std::ptrdiff_t>(to))
            << "scene " << changes[k].scene << "'s background loads after its change gave the memory back";
    }
}

TEST_F(DirectorTest, SceneKeyIsIgnoredWhileAChangeIsUnderWay) {
    // The first change runs from about 2 s (after the start-up picture) to past 5.6 s.
    fake.at(4500, keyDown(forms::vk::Multiply), "frmScrnSavr");
    fake.at(12000, keyDown(forms::vk::Multiply), "frmScrnSavr");
    fake.at(20000, keyDown('X'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_GE(changes[1].time, 12000u);
    EXPECT_EQ(saver.director.SceneMinuteCount, 0);
}

TEST_F(DirectorTest, RisingTransitionMoves24RowsPerStepOn1024x768) {
    fake.setScreen(1024, 768);
    fake.at(4500, keyDown('X'), "frmScrnSavr");  // during the first transition
    EXPECT_EQ(RunMain("/s"), 0);
    std::vector<platform::BlitRecord> moves, strips;
    for (const auto& b : fake.blits) {
        if (b.op == platform::BlitRecord::Op::BltFast) moves.push_back(b);
        if (b.op == platform::BlitRecord::Op::Blt && b.source.rfind("Vorka", 0) == 0) strips.push_back(b);
    }
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0].src, (platform::Rect{0, 24, 1024, 742})) << "y 372: 371 design rows";
    EXPECT_EQ(moves[0].destination, "back buffer");
    EXPECT_EQ(moves[0].source, "back buffer");
    ASSERT_FALSE(strips.empty());
    EXPECT_EQ(strips[0].src, (platform::Rect{0, 372, 512, 12}));
    EXPECT_EQ(strips[0].dst, (platform::Rect{0, 744, 1024, 24}));
}

// Rows of the back buffer that still show the between-scenes picture once the new background has
// risen, on a screen of that size. Both pictures are of one colour each.
int RowsLeftOfThePictureBefore(int width, int height) {
    constexpr uint32_t Before = 0x00FF00, Background = 0x0000FF;
    fake::FakePlatform p;
    shell::Saver s(p);
    p.setStore(process::AppName, process::Section, "Path", "/saver/");
    p.setScreen(width, height);
    testing::AddOwnSceneFiles(p, "/saver/");
    auto solid = [](int w, int h, uint32_t colour) {
        platform::Picture picture;
        picture.width = w;
        picture.height = h;
        picture.pixels.assign(static_cast<size_t>(w) * h, colour);
        return picture;
    };
    p.setCarried(platform::CarriedPicture::BetweenScenes, solid(320, 240, Before));
    for (int scene = 16; scene <= 18; ++scene)
        p.addPicture("/saver/Vorka" + std::to_string(scene) + ".gif", solid(512, 384, Background));
    shell::ModeHooks h = NoSplash(shell::Wire(s));
    int left = -1;
    const auto pick = h.pickAScene;
    h.pickAScene = [&](shell::Saver& saver) {
        pick(saver);
        // Before any tick draws over it.
        const display::Surface& back = saver.display().backBuffer();
        left = 0;
        for (int y = 0; y < back.height(); ++y) left += back.pixel(0, y) == Before || back.pixel(width / 2, y) == Before;
    };
    p.at(6000, keyDown('X'), "frmScrnSavr");
    try {
        shell::Main(s, "/s", h);
    } catch (const fake::ProgramEnded&) {
    }
    return left;
}

TEST(RisingTransitionTest, TheNewBackgroundCoversEveryRowWhateverTheScreenHeight) {
    struct Case {
        int width, height;
    };
    // 720 and 900 rows: a strip's rounded height is less than its pitch (22 for 22.5, 28 for
    // 28.125 rows); the others divide evenly or round up.
    for (const Case c : {Case{1280, 720}, Case{1440, 900}, Case{1024, 768}, Case{1920, 1080}, Case{800, 600}})
        EXPECT_EQ(RowsLeftOfThePictureBefore(c.width, c.height), 0) << c.width << "x" << c.height;
}

TEST_F(DirectorTest, AChangeUnderWayIsNeverReentered) {
    Store("SceneMinutes", "1");
    int nested = 0;
    // The gate sound starts in the middle of every change: try to start another one from there.
    saver.director.StartGate = [&] {
        const int16_t scene = saver.run.SceneNumber;
        director::PickAScene(saver.director);
        saver.director.SceneMinuteCount = 5;
        director::SceneTimerTick(saver.director);  // the time is up, but a change is under way
        EXPECT_EQ(saver.run.SceneNumber, scene);
        EXPECT_EQ(saver.director.SceneMinuteCount, 6) << "counted, not reset";
        ++nested;
    };
    fake.at(70000, keyDown('X'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(nested, 2);
    ASSERT_EQ(changes.size(), 2u) << "the next timer event after the first change starts the second";
    EXPECT_EQ(saver.director.SceneMinuteCount, 0);
}

TEST_F(DirectorTest, AMissingPictureEndsTheRunWithTheReport) {
    fake::FakePlatform p;
    shell::Saver s(p);
    p.setStore(process::AppName, process::Section, "Path", "/empty/");
    shell::ModeHooks h = shell::Wire(s);
    try {
        shell::Main(s, "/s", h);
    } catch (const fake::ProgramEnded&) {
    }
    ASSERT_EQ(p.messageBoxes.size(), 1u);
    EXPECT_NE(p.messageBoxes[0].text.find("Error Number: 53\rFile not found in PickAScene\r\rYou can"), std::string::npos)
        << p.messageBoxes[0].text;
}

}  // namespace
}  // namespace vorka
