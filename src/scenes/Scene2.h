// Scene 2: a zombie slapping away on every second tick, a chicken that cries now and then, and the
// moaning of the place. Its first cell is pasted into the background while the scene rises.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene2 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;
    void BeforeStrip(Kit& kit, display::Surface& background) override;

    int16_t ZombieTick = 0;
    int16_t ZombieFrame = 0;   // 0-23
    int16_t ChickenTimer = 0;  // zombie steps until the chicken may cry again

private:
    std::optional<display::Surface> zombie_;
};

}  // namespace vorka::scenes
