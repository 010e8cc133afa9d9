// Scene 1: a portal, flames and torches, two groups of souls and a lava burst over a stormy sky
// that lightning lights now and then, and a figure that comes in at the left, runs, may stand and
// fire, and runs off into the distance.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene1 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t PortalTick = 0;
    int16_t PortalFrame = 0;      // 0-9
    int16_t FlameTick = -1;       // flames and torches
    int16_t RightFlameFrame = 0;  // 0-9
    int16_t LeftFlameFrame = 0;   // 0-4
    int16_t TorchFrame = 0;       // 0-4, both torches
    int16_t SoulsTick = -1;
    int16_t SoulsFrame = 0;       // 0-11, both groups
    bool LavaActive = false;
    int16_t LavaFrame = -1;       // -1-27
    int16_t ThunderTimer = 21;    // ticks until lightning may strike; the second flash comes at 24
    int16_t RunnerCountdown = 0;  // ticks until the next run; 0 while one is on
    int16_t FarTeleportDelay = -1;
    int16_t RunnerTick = -1;
    int16_t RunnerPhase = -1;     // -1-36
    int16_t RunnerX = -50, RunnerY = 360;  // design pixels
    float RunnerDepth = 1.0f;     // the drawn size is the cell's divided by this
    int16_t RunnerLegCount = 0;   // 0-4
    int16_t RunnerColumn = 0;     // the running cell; kept from one visit to the next
    int16_t RunnerStandColumn = 0, RunnerStandRow = 1;

private:
    void ResetRunner(Kit& kit);
    void RunnerStep(Kit& kit);
    void Lightning(Kit& kit);
    void Flash(Kit& kit);
    void RestoreSky(Kit& kit);
    // The runner's rectangle at its position and depth, in screen pixels.
    platform::Rect RunnerOnScreen(Kit& kit, int cellWidth) const;

    std::optional<display::Surface> rightFlame_, leftFlame_, rightTorch_, leftTorch_;
    std::optional<display::Surface> sky1_, sky2_;  // kept after the scene is left
    std::optional<display::Surface> lava1_, lava2_, leftSouls_, rightSouls_, portal_, runner_;
    std::optional<display::Surface> runnerSave_;  // what lies under the runner, screen pixels
};

}  // namespace vorka::scenes
