// Scene 12: a loop that makes one of four sounds twice a turn, and two small loops on one counter.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene12 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SceneDivider = 0;
    int16_t FrameA = 0;  // 0-22
    int16_t FrameB = 0;  // 0-5, B and C

private:
    std::optional<display::Surface> sheetA_, sheetB_, sheetC_;
};

}  // namespace vorka::scenes
