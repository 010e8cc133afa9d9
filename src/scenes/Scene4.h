// Scene 4: a small loop and a two-state blinker over a still picture, and now and then an alarm.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene4 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t LoopTick = 0;
    int16_t BlinkTick = 0;
    int16_t LoopFrame = 0;   // 0-9
    int16_t BlinkFrame = 0;  // 0-1
    // Ticks until an alarm may sound again; kept from one visit to the next.
    int16_t AlarmTimer = 0;

private:
    std::optional<display::Surface> loop_, blinker_;
};

}  // namespace vorka::scenes
