// Scene 15: a large shooting figure at the left edge, on branching sequences drawn at random, over
// its backdrop.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene15 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SceneDivider = 0;
    int16_t FrameB = 0;  // 0-59
    bool FastB = false;  // the figure advances two frames a step

private:
    void Script(Kit& kit, int v);

    std::optional<display::Surface> backdrop_;
};

}  // namespace vorka::scenes
