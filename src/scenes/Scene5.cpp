/*
 * Plays three loops that share nothing but Tick: a burst started at random and two steady ones on
 * dividers of 3 and 2. The medium loop leaves Tick early when its divider holds it back, so it has
 * to stay last or it would hold up the others as well.
 */
#include "scenes/Scene5.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Background = "sc5back";
}

void Scene5::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    BurstActive = false;
    BurstFrame = LargeTick = LargeFrame = MediumTick = MediumFrame = 0;
    const std::string& dir = kit.V1Dir();
    large_ = kit.LoadSheet(dir, "/sc5_1.bmp");
    medium_ = kit.LoadSheet(dir, "/sc5_2.bmp");
    burst_ = kit.LoadSheet(dir, "/sc5_3.bmp");
    kit.StartBackground(Background);
}

void Scene5::Tick(Kit& kit) {
    // A burst plays frames 1-11 on consecutive ticks; its last frame stays until the next one.
    if (kit.Rand(1, 5) == 1 && !BurstActive) BurstActive = true;
    // A burst that starts in this tick is drawn at once, beginning with frame 1 because the number
    // is raised before the draw.
    if (BurstActive) {
        BurstFrame = static_cast<int16_t>(BurstFrame + 1);
        kit.DrawRect(Page(burst_), {16 * BurstFrame, 0, 16, 19}, {391, 336, 16, 19});
        // Tested after the draw, so frame 11 is still shown before the number returns to 0.
        if (BurstFrame > 10) {
            BurstFrame = 0;
            BurstActive = false;
        }
    }

    if (StepDivider(LargeTick, 3)) {
        LargeFrame = NextInLoop(LargeFrame, 3);
        kit.DrawRect(Page(large_), {152 * LargeFrame, 0, 152, 124}, {68, 80, 152, 124});
    }

    if (!StepDivider(MediumTick, 2)) return;
    MediumFrame = NextInLoop(MediumFrame, 10);
    // Frames 9 and 10 sit in the second row at columns 1 and 2.
    const int column = MediumFrame <= 8 ? MediumFrame : MediumFrame - 8;
    const int row = MediumFrame <= 8 ? 0 : 1;
    kit.DrawCell(Page(medium_), column, row, 71, 49, {391, 247, 71, 49});
}

void Scene5::Release(Kit& kit) {
    large_.reset();
    medium_.reset();
    burst_.reset();
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
