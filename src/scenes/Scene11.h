// Scene 11: a large figure that moans now and then, a small loop on every tick and two narrow
// loops on one frame counter.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene11 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t FrameA = 0;        // 0-35, every tick
    int16_t SceneDivider = 0;  // B, C and D step every second tick
    int16_t FrameB = 0;        // 0-15, never 12
    int16_t FrameC = 0;        // 0-11, C and D

private:
    std::optional<display::Surface> sheetA_, sheetC_, sheetD_;
};

}  // namespace vorka::scenes
