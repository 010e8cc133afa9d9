// Plays one scene of the real saver on the headless platform and hands over what the screen shows
// at each present once the scene has risen: the frame recorder, the golden-frame tests and the
// whole-tick benchmarks are built on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace vorka::app {

struct Recording {
    int scene = 16;
    int width = 640;
    int height = 480;
    uint32_t milliseconds = 5000;  // of the scene itself, after it has risen
    uint32_t seed = 1;
    std::string saverDir;  // ending with '/'
    std::string v1Dir;     // empty: no V1 scenes
    bool keepScreen = true;  // false: frames carry no picture (timing the engine alone)
    bool redrawOnlyChanges = true;  // false: every draw writes its whole rectangle (to compare)
    // Called before each frame with the rectangles its present brought to the screen.
    std::function<void(const std::vector<platform::Rect>&)> presented;
};

// Calls `frame` for every present of the scene's steady play, with the time since it became
// ready. Returns the number of frames; throws RuntimeError when the scene cannot be played, and
// what `frame` throws as it was thrown.
using FrameSink = std::function<void(uint32_t time, const platform::Picture& screen, long long changedPixels)>;
int Record(const Recording& recording, const FrameSink& frame);

}  // namespace vorka::app
