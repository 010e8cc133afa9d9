// Scene 9: one large six-frame loop.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene9 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SceneTick = 0;
    // Advanced before it is drawn, so the first cell shown after SetUp is 1 and cell 0 follows 5.
    int16_t LoopFrame = 0;  // 0-5

private:
    std::optional<display::Surface> loop_;
};

}  // namespace vorka::scenes
