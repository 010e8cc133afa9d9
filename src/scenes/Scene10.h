// Scene 10: a figure with a shotgun and an axe, driven by a state machine with random turns, over
// its backdrop; a small actor running back and forth, and a 36-frame loop in front.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene10 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SceneDivider = 0;
    int16_t FrameA = 0;  // 0-15
    int16_t StepA = 1;   // +1 or -1
    int16_t StateB = 0;  // 0-7
    int16_t CountB = 0;  // steps spent in the state
    int16_t RepeatB = 0; // further passes of state 7
    int16_t FrameB = 0;  // 0-45
    int16_t FrameC = 0;  // 0-35

private:
    void StepB(Kit& kit);
    void LeaveStateB(Kit& kit);

    std::optional<display::Surface> sheetA_, backdrop_;
};

}  // namespace vorka::scenes
