// Presenting only what changed: what the screen shows after partial presents is, tick after tick,
// exactly what a present of the whole back buffer would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "display/DisplayEngine.h"
#include "display/DirtyRegion.h"
#include "display/RectMath.h"
#include "forms/Form.h"
#include "shell/Wiring.h"
#include "support/OwnSceneFiles.h"
#include "support/V1SceneFiles.h"
#include "process/BuildInfo.h"
#include "shell/Main.h"
#include "shell/Saver.h"
#include "support/FakePlatform.h"

namespace vorka {
namespace {

// The first row where the drawing area of the screen differs from the back buffer, or -1.
int FirstDifferingRow(const fake::FakePlatform& fake, shell::Saver& saver) {
    const auto it = fake.screens.find("frmScrnSavr");
    if (it == fake.screens.end()) return 0;
    const platform::Picture& screen = it->second;
    const display::Surface& back = saver.display().backBuffer();
    const int x = saver.run.OffsetX, y = saver.run.OffsetY;
    if (screen.width < x + back.width() || screen.height < y + back.height()) return 0;
    for (int row = 0; row < back.height(); ++row)
        if (std::memcmp(back.row(row), screen.pixels.data() + static_cast<size_t>(y + row) * screen.width + x,
                        static_cast<size_t>(back.width()) * 4) != 0)
            return row;
    return -1;
}

// A run of the saver on the fake with our scenes, and the sibling's fifteen too when asked (their
// figures with keyed holes), whose pictures lie where the store says.
void AddEveryScene(fake::FakePlatform& f, bool v1, bool centred) {
    f.setStore(process::AppName, process::Section, "Path", "/saver/");
    f.setStore(process::AppName, process::Section, "Force800x600", centred ? "1" : "0");
    testing::AddOwnSceneFiles(f, "/saver/");
    if (!v1) return;
    testing::AddV1SceneFiles(f, "/v1/", true);
    f.setStore(process::AppName, process::Section, "UseV1Scenes", "1");
    f.setStore(process::SiblingAppName, process::Section, "Path", "/v1/");
}

// Scene changes by the scene key every `stay` ms, `changes` times, then the end.
void ChangeScenesAndEnd(fake::FakePlatform& f, uint32_t stay, uint32_t changes) {
    for (uint32_t k = 1; k <= changes; ++k) f.at(k * stay, fake::keyDown(forms::vk::Multiply), "frmScrnSavr");
    f.terminateAt((changes + 1) * stay);
}

TEST(PresentTest, PartialPresentsShowWhatAFullPresentWouldOverThousandsOfTicksOfEveryScene) {
    struct Case {
        const char* what;
        bool centred;  // "Disable Bitmap Stretching": the drawing area in the middle of the screen
        int lostPresent;
        bool v1;  // the sibling's fifteen scenes too, their figures with keyed holes
    };
    for (const Case& c : {Case{"whole screen", false, 0, false}, Case{"centred area, a present lost", true, 700, false},
                          Case{"every scene, keyed figures", false, 0, true}}) {
        SCOPED_TRACE(c.what);
        fake::FakePlatform f;
        f.setScreen(c.centred ? 800 : 640, c.centred ? 600 : 480);
        shell::Saver s(f);
        AddEveryScene(f, c.v1, c.centred);
        shell::ModeHooks h = shell::Wire(s);
        h.prepareSplash = h.showSplash = h.unloadSplash = nullptr;
        const auto tick = h.tick;
        int count = 0, bad = 0;
        std::map<int, int> scenes;
        // After every present that reached the screen, in ticks and inside scene changes alike.
        int presents = 0;
        int16_t scene = 0;
        f.afterPresent = [&] {
            ++presents;
            const int row = FirstDifferingRow(f, s);
            if (row >= 0 && bad++ < 3) ADD_FAILURE() << "scene " << scene << ", present " << presents << ", row " << row;
        };
        h.tick = [&](shell::Saver& sv, int16_t n) {
            ++count;
            scene = n;
            ++scenes[n];
            tick(sv, n);
        };
        if (c.lostPresent) f.failAt("present", c.lostPresent, err::SurfaceLost);
        // Scene changes by the scene key, a few thousand ticks in all; with the sibling's scenes,
        // through the whole cycle.
        ChangeScenesAndEnd(f, c.v1 ? 40000 : 150000, c.v1 ? 18 : 3);
        try {
            shell::Main(s, "/s", h);
        } catch (const fake::ProgramEnded&) {
        }
        EXPECT_EQ(bad, 0);
        if (c.lostPresent) {
            EXPECT_EQ(static_cast<size_t>(f.calls("present")), f.presents.size() + 1);
        }
        EXPECT_GT(count, 3000);
        if (c.v1)
            for (int scene = 1; scene <= 18; ++scene) EXPECT_GT(scenes[scene], 100) << "scene " << scene;
        else
            for (int scene : {16, 17, 18}) EXPECT_GT(scenes[scene], 500) << "scene " << scene;
        // The ticks themselves draw only their actors: far less than the area.
        long long changed = 0, presentsInTicks = 0;
        for (const auto& p : f.presents) {
            long long area = 0;
            for (const platform::Rect& r : p.changed) area += static_cast<long long>(r.w) * r.h;
            if (area < static_cast<long long>(p.w) * p.h) ++presentsInTicks, changed += area;
        }
        ASSERT_GT(presentsInTicks, 0);
        EXPECT_LT(changed / presentsInTicks, static_cast<long long>(s.run.ScreenWidth) * s.run.ScreenHeight / 3)
            << "an average tick presents less than a third of the area";
    }
}

// Redrawing only what changes leaves, present after present, the back buffer a redraw of
// everything leaves, and presents less.
TEST(PresentTest, RedrawingOnlyWhatChangesLeavesWhatRedrawingEverythingLeavesInEveryScene) {
    struct Played {
        std::vector<uint64_t> frames;  // a hash of the back buffer after each present
        long long presented = 0;       // pixels handed to the window
        std::map<int, int> ticks;      // per scene
    };
    const auto play = [](bool onlyChanges) {
        fake::FakePlatform f;
        f.setScreen(640, 480);
        shell::Saver s(f);
        AddEveryScene(f, true, false);
        s.display().SetRedrawOnlyChanges(onlyChanges);
        shell::ModeHooks h = shell::Wire(s);
        h.prepareSplash = h.showSplash = h.unloadSplash = nullptr;
        Played p;
        const auto tick = h.tick;
        h.tick = [&](shell::Saver& sv, int16_t n) {
            ++p.ticks[n];
            tick(sv, n);
        };
        f.afterPresent = [&] {
            p.frames.push_back(fake::hashPixels(s.display().backBuffer().view()));
            for (const platform::Rect& r : f.presents.back().changed)
                p.presented += static_cast<long long>(r.w) * r.h;
        };
        ChangeScenesAndEnd(f, 25000, 18);
        try {
            shell::Main(s, "/s", h);
        } catch (const fake::ProgramEnded&) {
        }
        return p;
    };
    const Played all = play(false), changes = play(true);
    for (int scene = 1; scene <= 18; ++scene) EXPECT_GT(changes.ticks.at(scene), 50) << "scene " << scene;
    ASSERT_EQ(changes.frames.size(), all.frames.size());
    int shown = 0;
    for (size_t i = 0; i < all.frames.size(); ++i)
        if (changes.frames[i] != all.frames[i] && shown++ < 3) ADD_FAILURE() << "present " << i << " differs";
    // The fake's pictures differ everywhere from frame to frame: little is left out here.
    EXPECT_LE(changes.presented, all.presented);
}

TEST(DirtyRegionTest, KeepsRectanglesApartMergesNeighboursAndClips) {
    const platform::Rect bounds{0, 0, 1000, 800};
    display::DirtyRegion d;
    d.add({10, 10, 50, 50}, bounds);
    d.add({500, 400, 50, 50}, bounds);  // far apart: two rectangles
    EXPECT_EQ(d.rects().size(), 2u);
    d.add({60, 10, 40, 50}, bounds);  // touching the first: merged
    EXPECT_EQ(d.rects().size(), 2u);
    EXPECT_EQ(d.area(), 90 * 50 + 50 * 50);
    d.add({-20, 790, 100, 100}, bounds);  // clipped to the bounds
    EXPECT_EQ(d.rects().back(), (platform::Rect{0, 790, 80, 10}));
    d.add({300, 300, 0, 10}, bounds);  // empty: nothing
    EXPECT_EQ(d.rects().size(), 3u);
    // Beside a large one, a small one stays apart when the box around both would copy thousands of
    // pixels neither drew (a figure's changed parts must not grow into the figure's whole box).
    d.clear();
    d.add({0, 0, 500, 500}, bounds);
    d.add({520, 0, 40, 40}, bounds);
    EXPECT_EQ(d.area(), 500 * 500 + 40 * 40);
    d.add({500, 40, 20, 2}, bounds);  // a few spare pixels: joined
    EXPECT_EQ(d.rects().size(), 2u);
    for (int i = 0; i < 20; ++i) d.add({i * 45, 200 + (i % 2) * 300, 5, 5}, bounds);
    EXPECT_LE(d.rects().size(), display::DirtyRegion::MaxRects) << "many: joined down to a few";
    d.addAll(bounds);
    EXPECT_EQ(d.rects(), std::vector<platform::Rect>{bounds});
}

// Joining rectangles down to a few: the pair whose box wastes least goes first, every time, as
// comparing every pair would choose (random rectangles, so no two pairs tie).
TEST(RectMathTest, JoiningDownToAFewJoinsTheCheapestPairEachTime) {
    auto joinedByEveryPair = [](std::vector<platform::Rect> rects, size_t most) {
        while (rects.size() > most) {
            const auto [i, j] = display::CheapestPair(rects);
            rects[i] = display::Union(rects[i], rects[j]);
            rects.erase(rects.begin() + static_cast<long>(j));
        }
        return rects;
    };
    auto sorted = [](std::vector<platform::Rect> rects) {
        std::sort(rects.begin(), rects.end(),
                  [](const platform::Rect& a, const platform::Rect& b) {
                      return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
                  });
        return rects;
    };
    std::mt19937 random(7);
    auto number = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    display::JoinScratch scratch;  // one for every round, as a caller keeps it
    for (int round = 0; round < 300; ++round) {
        std::vector<platform::Rect> rects(static_cast<size_t>(1 + number(70)));
        for (platform::Rect& r : rects) r = {number(100000), number(100000), 1 + number(9000), 1 + number(9000)};
        const size_t most = static_cast<size_t>(1 + number(12));
        std::vector<platform::Rect> joined = rects;
        display::JoinCheapestUntil(joined, most, scratch);
        ASSERT_EQ(sorted(joined), sorted(joinedByEveryPair(rects, most))) << "round " << round;
    }
}

}  // namespace
}  // namespace vorka
