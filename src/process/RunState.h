// The run state: one record per process, held by its process context. The start sequence gives every field
// its first value; handlers, the director and the scenes change them later.
#pragma once

#include <cstdint>
#include <string>

namespace vorka::process {

struct RunState {
    std::string LastRoutine = "Main";  // shown as "Last Proc Called:" in error reports
    int32_t ProgressNumber = 0;        // shown as "Ref Number:"
    int16_t ScreenWidth = 0;           // the drawing area, in pixels
    int16_t ScreenHeight = 0;
    int16_t OffsetX = 0;               // the drawing area's place on the screen
    int16_t OffsetY = 0;
    int32_t PlatformId = 0;
    bool SplashDone = false;
    bool IgnoreNextKey = false;
    bool IgnoreNextMouse = true;
    bool SkySnapshotMade = false;
    int16_t SleepMs = 50;
    bool SceneReady = false;
    bool ExitRequested = false;
    uint64_t PreviewWindow = 0;
    bool PreviewEnded = false;
    bool DialogMode = false;
    bool AboutOkVisible = false;
    // Playing inside a screen-saver daemon's window: no password, no grab, no input.
    bool HackMode = false;

    // The frame counter of the main loop.
    uint32_t FrameCount = 0;
    uint32_t LastMeasureTime = 0;
    int32_t FramesPerSecond = 0;

    // The scene being played: 1 to 18, or -1 before the first scene of a run.
    int16_t SceneNumber = -1;
};

}  // namespace vorka::process
