#include "shell/Pacing.h"

#include "display/Scaling.h"

namespace vorka::shell {

void CountFrame(process::RunState& run, uint32_t now, uint32_t freshNow) {
    run.FrameCount += 1;
    const uint32_t elapsed = now - run.LastMeasureTime;
    if (elapsed > 1000) {
        run.FramesPerSecond = display::RoundHalfEven(double(run.FrameCount) * 1000.0 / double(elapsed));
        run.LastMeasureTime = freshNow;
        run.FrameCount = 0;
    }
    if (run.FramesPerSecond > 99) run.FramesPerSecond = 99;
}

namespace {
struct Band {
    int32_t fasterThan;  // above this rate the pause grows ...
    int16_t longest;     // ... while it is below this
    int32_t slowFrom;    // between these rates (both exclusive) the pause shrinks ...
    int32_t slowTo;
    int16_t shortest;    // ... while it is above this
};

constexpr Band V1Scenes{12, 75, 5, 10, 20};
constexpr Band Scene18{6, 120, 1, 3, 40};
constexpr Band OwnScenes{10, 100, 3, 8, 30};
}  // namespace

int16_t AdjustedSleep(int16_t scene, int32_t fps, int16_t sleepMs) {
    const Band& b = scene < 16 ? V1Scenes : (scene == 18 ? Scene18 : OwnScenes);
    if (fps > b.fasterThan && sleepMs < b.longest) return static_cast<int16_t>(sleepMs + 1);
    if (fps > b.slowFrom && fps < b.slowTo && sleepMs > b.shortest) return static_cast<int16_t>(sleepMs - 1);
    return sleepMs;
}

}  // namespace vorka::shell
