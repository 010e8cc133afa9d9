// Scene 8: four loops stepping together, and lightning that lights a left and a right window.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene8 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SceneTick = 0;
    int16_t FrameA = 0;         // 0-6
    int16_t FrameB = 0;         // 0-11, never 8 after a step
    int16_t FrameC = 0;         // 0-9
    int16_t FrameD = 0;         // 0-4
    int16_t ThunderTimer = 21;  // steps until lightning may strike; the second flash comes at 28

private:
    void Windows(Kit& kit, int column);  // column 0 lit, 1 normal

    std::optional<display::Surface> sheetA_, sheetB_, sheetC_, leftWindow_, rightWindow_, sheetD_;
};

}  // namespace vorka::scenes
