/*
 * Runs two animations on separate dividers: a train that alternates between a pass and a random
 * rest, and a breathing figure over its backdrop. The train's part is nested rather than left by a
 * return, so the figure goes on breathing while the train rests. The figure's part does return
 * early, so it has to stay last in Tick.
 */
#include "scenes/Scene14.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Train = "train";
constexpr const char* BreathIn = "breath1";
constexpr const char* BreathOut = "breath2";
constexpr const char* Background = "wind2";
constexpr Rect FigureAt{116, 266, 97, 115};
}  // namespace

void Scene14::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    DividerA = FrameA = DividerB = FrameB = 0;
    WaitA = 10;
    const std::string& dir = kit.V1Dir();
    sheetA_ = kit.LoadSheet(dir, "sc14_1.bmp");
    sheetB_ = kit.LoadKeyedSheet(dir, "sc14a_0.bmp");
    backdrop_ = kit.LoadSheet(dir, "sc14a_1.bmp");
    kit.OpenSound(Train, 1);
    kit.OpenSound(BreathIn, 1);
    kit.OpenSound(BreathOut, 1);
    kit.StartBackground(Background);
}

void Scene14::Tick(Kit& kit) {
    // The train passes in 40 steps, then rests; its frame 0, the empty track, stays meanwhile.
    if (StepDivider(DividerA, 2)) {
        WaitA = static_cast<int16_t>(WaitA - 1);
        // WaitA is held at 0 during a pass, so each step gets through. A rest of 50 skips 49
        // steps, and the 50th starts the next pass.
        if (WaitA <= 0) {
            if (FrameA == 0) kit.PlayOnce(Train);
            WaitA = 0;
            FrameA = static_cast<int16_t>(FrameA + 1);
            if (FrameA > 39) {
                FrameA = 0;
                WaitA = kit.Rand(50, 100);
            }
            kit.DrawCell(Page(sheetA_), FrameA % 5, FrameA / 5, 122, 48, {44, 142, 122, 48});
        }
    }

    if (!StepDivider(DividerB, 4)) return;
    FrameB = static_cast<int16_t>(FrameB + 1);
    // After frame 4 the loop goes back to 2, or to 0 on one draw in five. Frame 1 and its sound
    // therefore come only on the first step and after a return to 0.
    if (FrameB > 4) {
        FrameB = 2;
        if (kit.Rand(0, 4) == 0) FrameB = 0;
    }
    if (FrameB == 1) kit.PlayOnce(BreathOut);
    if (FrameB == 3) kit.PlayOnce(BreathIn);
    const display::Surface& backdrop = Page(backdrop_);
    kit.DrawOverBackdrop(backdrop, {0, 0, FigureAt.w, FigureAt.h}, Page(sheetB_),
                         {FigureAt.w * FrameB, 0, FigureAt.w, FigureAt.h}, FigureAt);
}

void Scene14::Release(Kit& kit) {
    sheetA_.reset();
    sheetB_.reset();
    backdrop_.reset();
    for (const char* s : {Train, BreathIn, BreathOut}) kit.ReleaseSound(s);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
