// Scene 6: a story played once. A figure stands idle and turns between four poses, then acts out a
// fixed script with clicks, a rocket and its explosion and a scream; at the end something falls
// from the top of the screen onto it and a heap of debris is left. Four small loops run all along.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene6 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t AmbientTick = -1;
    int16_t AmbientFrameAB = 0;  // 0-5
    int16_t AmbientFrameCD = 0;  // 0-6
    int16_t SequenceTick = 0;
    int16_t SequenceStep = 0;    // 1-49 idle, 50-130 script, 131 the fall
    int16_t IdlePose = 0;        // 0-3
    int16_t IdleDirection = 1;
    bool PauseBlocked = true;
    int16_t FallStep = -1;       // -1-15

private:
    void IdleStep(Kit& kit);
    void ScriptStep(Kit& kit);
    void FallStepOnce(Kit& kit);
    // Sheet 1, 2 or 3 at the figure's place; any other number draws nothing.
    void DrawFigureCell(Kit& kit, int sheet, int column, int row);

    std::optional<display::Surface> falling_, fallSave_, debris_;
    std::optional<display::Surface> figure_[3];
    std::optional<display::Surface> ambientA_, ambientB_, ambientC_, ambientD_;
};

}  // namespace vorka::scenes
