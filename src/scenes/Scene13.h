// Scene 13: a large figure that shoots, on branching sequences drawn at random, over its backdrop,
// with a loop behind it.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene13 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SceneDivider = 0;
    int16_t FrameA = 0;  // 0-35
    int16_t FrameB = 0;  // 0-59
    bool FastB = false;  // the figure advances two frames a step

private:
    void Script(Kit& kit, int v);

    std::optional<display::Surface> backdrop_;
};

}  // namespace vorka::scenes
