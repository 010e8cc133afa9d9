/*
 * Shows one loop of six cells, laid out three to a row, stepping on every second tick over a
 * looping background sound.
 */
#include "scenes/Scene9.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Background = "sc1back";
}

void Scene9::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SceneTick = LoopFrame = 0;
    loop_ = kit.LoadSheet(kit.V1Dir(), "/sc9_1.bmp");
    kit.StartBackground(Background);
}

void Scene9::Tick(Kit& kit) {
    if (!StepDivider(SceneTick, 2)) return;
    LoopFrame = NextInLoop(LoopFrame, 5);
    // Frame 4, for example, is column 1, row 1 of the sheet.
    kit.DrawCell(Page(loop_), LoopFrame % 3, LoopFrame / 3, 180, 185, {136, 117, 180, 185});
}

void Scene9::Release(Kit& kit) {
    loop_.reset();
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
