// Scene 5: a large slow loop, a medium loop, and a small actor that bursts into life at random.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene5 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    bool BurstActive = false;
    int16_t BurstFrame = 0;   // 0-11
    int16_t LargeTick = 0;
    int16_t LargeFrame = 0;   // 0-3
    int16_t MediumTick = 0;
    int16_t MediumFrame = 0;  // 0-10

private:
    std::optional<display::Surface> large_, medium_, burst_;
};

}  // namespace vorka::scenes
