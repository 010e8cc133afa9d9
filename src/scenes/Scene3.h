// Scene 3: a large figure, a narrow strip of sky, two side panels that run up and down together
// and two small torches, all stepping on every second tick.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene3 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SceneTick = 0;     // divider: the whole scene steps every second tick
    int16_t FigureFrame = 1;   // 1-11
    int16_t SkyFrame = 1;      // 0-65, never 22 after a step
    int16_t PanelFrame = 1;    // 0-11, both panels
    bool PanelRising = true;
    int16_t TorchFrame = 1;    // 0-11, both torches

private:
    std::optional<display::Surface> sky_, leftPanel_, rightPanel_, torch_;
};

}  // namespace vorka::scenes
