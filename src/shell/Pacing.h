// The frame counter and the pause at the end of each tick, which keeps every group of scenes at
// its own pace.
#pragma once

#include <cstdint>

#include "process/RunState.h"

namespace vorka::shell {

// Counts one tick; once more than a second has passed since the last measurement, measures the
// rate. Times are unsigned 32-bit milliseconds, so the counter works across the clock's wrap.
void CountFrame(process::RunState& run, uint32_t now, uint32_t freshNow);

// The pause after one tick of `scene` at `framesPerSecond`, moved by at most 1 ms.
int16_t AdjustedSleep(int16_t scene, int32_t framesPerSecond, int16_t sleepMs);

}  // namespace vorka::shell
