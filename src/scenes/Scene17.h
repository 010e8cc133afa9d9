// Scene 17: a large figure's idle loop with a rarer action, a small fast loop, and a strip that
// swings back and forth.
#pragma once

#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene17 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t FrameA = 0;  // 0-44: 0-22 loop, 24-44 the action that leads back in at 8
    int16_t FrameB = 0;  // 0-20
    int16_t TickD = 0;   // divider: D steps every second tick
    int16_t FrameD = 0;  // 0-47
    bool ReverseD = false;

private:
    std::optional<display::Surface> sheetB_;
};

}  // namespace vorka::scenes
