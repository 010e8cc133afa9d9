// Whole ticks of the real scenes on the headless platform at 1920 x 1080, with no X involved: the
// engine's cost of a tick (the scene's blits, the dirty region, the present hand-over), the pixels
// a tick changes, and two copies of that many pixels for comparison (one block copied again and
// again, hot in the caches, and the tick's own rectangles copied between two screens); the same
// with the caches cooled before each tick, as sleeping between ticks leaves them; how much of what
// a tick presents really differs from the screen before; and each scene's set-up (decoding its
// pictures included).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Install.h"
#include "app/Recorder.h"
#include "display/DisplayEngine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/qt/PictureMemory.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "shell/Saver.h"

namespace {

using namespace vorka;

std::string SaverDir() { return app::DataDirectories(app::ExecutableDirectory() / "..").saver; }
std::string V1Dir() { return app::DataDirectories(app::ExecutableDirectory() / "..").v1; }

QCoreApplication& Qt() {
    static int argc = 1;
    static char name[] = "vorka_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Seconds one memcpy of that many pixels takes (the mean of many, caches as warm as a tick's).
double MemcpySeconds(size_t pixels) {
    if (pixels == 0) return 0;
    std::vector<uint32_t> from(pixels, 0x123456), to(pixels);
    using Clock = std::chrono::steady_clock;
    constexpr int Rounds = 200;
    std::memcpy(to.data(), from.data(), pixels * 4);
    const auto start = Clock::now();
    for (int i = 0; i < Rounds; ++i) {
        std::memcpy(to.data(), from.data(), pixels * 4);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / Rounds;
}

// A recording of the benchmark's scene at 1920 x 1080; false (the run skipped) when the scene's
// pictures are not there.
bool SceneRecording(benchmark::State& state, uint32_t milliseconds, app::Recording& r) {
    Qt();
    r.scene = static_cast<int>(state.range(0));
    r.width = 1920;
    r.height = 1080;
    r.milliseconds = milliseconds;
    r.saverDir = SaverDir();
    r.v1Dir = V1Dir();
    if (r.scene <= 15 && !std::filesystem::exists(V1Dir() + "Vorka" + std::to_string(r.scene) + ".BMP")) {
        state.SkipWithError("the scene's pictures are not built yet");
        return false;
    }
    return true;
}

// What the saver finds after sleeping between ticks: other work has pushed its memory out of the
// caches and its pages out of the TLB. Writing a buffer larger than the last-level
// cache (touching every line, and many more pages than the TLB holds) does the same.
void CoolCaches() {
    static std::vector<unsigned char> scrub(64u << 20);
    static unsigned char value = 0;
    std::memset(scrub.data(), ++value, scrub.size());
    benchmark::ClobberMemory();
}

// Seconds per tick of copying, tick after tick, each tick's presented rectangles from one
// full-screen buffer to the same places of another: the yardstick with the memory a tick really
// writes (an 8 MB back buffer, a few rows of each part cached) instead of one small hot block.
// `cooled`: the caches are cooled before each tick's copy, as they are before the tick.
double FootprintCopySeconds(const std::vector<std::vector<platform::Rect>>& ticks, int width, int height,
                            bool cooled) {
    if (ticks.empty()) return 0;
    const size_t size = static_cast<size_t>(width) * height;
    std::vector<uint32_t> from(size, 0x123456), to(size, 0);
    using Clock = std::chrono::steady_clock;
    const int rounds = cooled ? 1 : 3;
    double seconds = 0;
    for (int round = 0; round < rounds; ++round)
        for (const std::vector<platform::Rect>& rects : ticks) {
            if (cooled) CoolCaches();
            const auto start = Clock::now();
            // Plain row copies, not the headless present's ApplyPresent: its clipping per row
            // costs 5-40 % more and would flatter the tick.
            for (const platform::Rect& r : rects) {
                const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, width);
                if (x1 <= x0) continue;
                for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, height); ++y) {
                    const size_t at = static_cast<size_t>(y) * width + x0;
                    std::memcpy(to.data() + at, from.data() + at, sizeof(uint32_t) * (x1 - x0));
                }
            }
            benchmark::ClobberMemory();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
    return seconds / (rounds * ticks.size());
}

void TimeTicks(benchmark::State& state, bool redrawOnlyChanges, bool cooled = false) {
    app::Recording r;
    if (!SceneRecording(state, 20000, r)) return;
    r.keepScreen = false;  // the engine alone: no copy of the screen on the headless side
    r.redrawOnlyChanges = redrawOnlyChanges;
    std::vector<std::vector<platform::Rect>> presented;
    const std::vector<platform::Rect>* rects = nullptr;
    r.presented = [&](const std::vector<platform::Rect>& these) { rects = &these; };
    for (auto _ : state) {
        presented.clear();
        using Clock = std::chrono::steady_clock;
        // Time between two presents is one tick's engine work: the clock stops before the sink
        // keeps the present's rectangles (and cools the caches) and starts again after.
        Clock::time_point last{};
        double seconds = 0;
        long long changed = 0;
        int ticks = 0;
        app::Record(r, [&](uint32_t, const platform::Picture&, long long pixels) {
            const auto now = Clock::now();
            if (last != Clock::time_point{}) seconds += std::chrono::duration<double>(now - last).count(), ++ticks;
            changed += pixels;
            if (rects) presented.push_back(*rects);
            if (cooled) CoolCaches();
            last = Clock::now();
        });
        const double perTick = ticks ? seconds / ticks : 0;
        state.SetIterationTime(perTick);
        state.counters["ticks"] = ticks;
        const size_t pixels = ticks ? static_cast<size_t>(changed / ticks) : 0;
        state.counters["changed_px_per_tick"] = static_cast<double>(pixels);
        // The yardstick: copying that many pixels, timed here the same way.
        const double copy = MemcpySeconds(pixels);
        state.counters["memcpy_us"] = copy * 1e6;
        state.counters["x_memcpy"] = copy > 0 ? perTick / copy : 0;
        // The same pixels copied where the tick writes them (the first present is not a tick).
        if (!presented.empty()) presented.erase(presented.begin());
        const double inPlace = FootprintCopySeconds(presented, r.width, r.height, cooled);
        state.counters["in_place_copy_us"] = inPlace * 1e6;
        state.counters["x_in_place_copy"] = inPlace > 0 ? perTick / inPlace : 0;
    }
}
void SceneTick(benchmark::State& state) { TimeTicks(state, true); }
BENCHMARK(SceneTick)->DenseRange(1, 18)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
// The same with every draw writing its whole rectangle: what redrawing only changes saves.
void SceneTickDrawingEverything(benchmark::State& state) { TimeTicks(state, false); }
BENCHMARK(SceneTickDrawingEverything)->DenseRange(1, 18)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
// Ticks as a real run meets them, with the caches cooled before each (and before each tick's
// in-place copy, the yardstick that counts here; the hot memcpy stays hot).
void SceneTickCooled(benchmark::State& state) { TimeTicks(state, true, true); }
BENCHMARK(SceneTickCooled)->DenseRange(1, 18)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

// How much of what a tick presents really differs from the screen before it: the presented area
// is every rectangle drawn, while a figure redrawn over its own place may change a fraction of it.
void PresentedAndDiffering(benchmark::State& state) {
    app::Recording r;
    if (!SceneRecording(state, 10000, r)) return;
    for (auto _ : state) {
        std::vector<uint32_t> last;
        long long presented = 0, differing = 0, boxes = 0;
        int frames = 0;
        app::Record(r, [&](uint32_t, const platform::Picture& screen, long long pixels) {
            const std::vector<uint32_t>& now = screen.pixels;
            if (last.size() == now.size()) {
                int top = screen.height, bottom = -1, left = screen.width, right = -1;
                for (int y = 0; y < screen.height; ++y) {
                    const uint32_t* a = &now[static_cast<size_t>(y) * screen.width];
                    const uint32_t* b = &last[static_cast<size_t>(y) * screen.width];
                    if (std::memcmp(a, b, sizeof(uint32_t) * screen.width) == 0) continue;
                    for (int x = 0; x < screen.width; ++x) {
                        if (a[x] == b[x]) continue;
                        ++differing;
                        top = std::min(top, y), bottom = std::max(bottom, y);
                        left = std::min(left, x), right = std::max(right, x);
                    }
                }
                if (bottom >= 0) boxes += static_cast<long long>(bottom - top + 1) * (right - left + 1);
                presented += pixels;
                ++frames;
            }
            last = now;
        });
        state.counters["presented_px_per_frame"] = frames ? static_cast<double>(presented) / frames : 0;
        state.counters["differing_px_per_frame"] = frames ? static_cast<double>(differing) / frames : 0;
        state.counters["differing_box_px_per_frame"] = frames ? static_cast<double>(boxes) / frames : 0;
    }
}
BENCHMARK(PresentedAndDiffering)->DenseRange(1, 18)->Iterations(1)->Unit(benchmark::kMillisecond);

// How many pixels a tick changes, and what copying that many costs: the yardstick for a tick.
void ChangedPixelsMemcpy(benchmark::State& state) {
    const size_t pixels = static_cast<size_t>(state.range(0));
    std::vector<uint32_t> from(pixels, 0x123456), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
}
BENCHMARK(ChangedPixelsMemcpy)->Arg(200000)->Arg(500000)->Arg(900000)->Unit(benchmark::kMicrosecond);

void SceneSetUp(benchmark::State& state) {
    Qt();
    qtplatform::KeepPictureMemoryForReuse();  // as the program does
    headless::HeadlessPlatform platform(1920, 1080, 1);
    shell::Saver saver(platform);
    saver.settings.SaverDir = SaverDir();
    saver.settings.V1Dir = V1Dir();
    saver.run.ScreenWidth = 1920;
    saver.run.ScreenHeight = 1080;
    const int number = static_cast<int>(state.range(0));
    if (number <= 15 && !std::filesystem::exists(V1Dir() + "Vorka" + std::to_string(number) + ".BMP")) {
        state.SkipWithError("the scene's pictures are not built yet");
        return;
    }
    const std::unique_ptr<scenes::Scene> scene = scenes::MakeScene(number);
    scenes::Kit kit(saver);
    for (auto _ : state) {
        scene->SetUp(kit);
        state.PauseTiming();
        scene->Release(kit);
        platform.system().releaseFreedMemory();  // as a scene change does: the next set-up gets fresh pages
        state.ResumeTiming();
    }
}
// Wall time of the set-up (pages decode side by side), with the CPU of every thread beside it.
BENCHMARK(SceneSetUp)->DenseRange(1, 18)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
