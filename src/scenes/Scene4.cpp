#include "scenes/Scene4.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Alarm = "alarm";
constexpr const char* Background = "sc3back";
}  // namespace

void Scene4::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    LoopTick = BlinkTick = LoopFrame = BlinkFrame = 0;
    const std::string& dir = kit.V1Dir();
    loop_ = kit.LoadSheet(dir, "/sc4_1.bmp");
    blinker_ = kit.LoadSheet(dir, "/sc4_2.bmp");
    kit.OpenSound(Alarm, 1);
    kit.StartBackground(Background);
}

void Scene4::Tick(Kit& kit) {
    if (StepDivider(LoopTick, 2)) {
        LoopFrame = NextInLoop(LoopFrame, 9);
        kit.DrawRect(Page(loop_), {21 * LoopFrame, 0, 21, 38}, {251, 77, 21, 38});
    }
    if (StepDivider(BlinkTick, 4)) {
        BlinkFrame = NextInLoop(BlinkFrame, 1);
        // 35 columns of each cell, stretched to 36.
        kit.DrawRect(Page(blinker_), {36 * BlinkFrame, 0, 35, 24}, {156, 85, 36, 24});
    }
    // The alarm belongs to the place, so it follows the background noise switch, not the effects.
    AlarmTimer = static_cast<int16_t>(AlarmTimer - 1);
    if (kit.Rand(1, 16) == 1 && AlarmTimer <= 0) {
        if (kit.BackgroundNoise()) kit.PlayOnce(Alarm);
        AlarmTimer = 50;
    }
}

void Scene4::Release(Kit& kit) {
    loop_.reset();
    blinker_.reset();
    kit.ReleaseSound(Alarm);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
