/*
 * Steps a 23-frame loop and two 6-frame ones on the same divided tick, starting a random sound at
 * two points of the long loop.
 */
#include "scenes/Scene12.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Sounds[4] = {"sc12_1", "sc12_2", "sc12_3", "sc12_4"};
constexpr const char* Background = "sc12_5";
}  // namespace

void Scene12::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SceneDivider = FrameA = FrameB = 0;
    const std::string& dir = kit.V1Dir();
    sheetA_ = kit.LoadSheet(dir, "sc12_1.bmp");
    sheetB_ = kit.LoadSheet(dir, "sc12_2.bmp");
    sheetC_ = kit.LoadSheet(dir, "sc12_3.bmp");
    for (const char* s : Sounds) kit.OpenSound(s, 3);
    kit.StartBackground(Background);
}

void Scene12::Tick(Kit& kit) {
    if (!StepDivider(SceneDivider, 2)) return;
    FrameA = NextInLoop(FrameA, 22);
    // Rows of eight: frame 22 is column 6 of row 2.
    kit.DrawCell(Page(sheetA_), FrameA % 8, FrameA / 8, 73, 69, {302, 144, 73, 69});
    // Frames 1 and 12 lie 11 and 12 steps apart, about half a turn each way. As FrameA starts at
    // 0, the first step can already make a sound.
    if (kit.SoundEnabled() && (FrameA == 1 || FrameA == 12)) kit.PlayOnce(Sounds[kit.Rand(0, 3)]);
    FrameB = NextInLoop(FrameB, 5);
    kit.DrawRect(Page(sheetB_), {32 * FrameB, 0, 32, 45}, {0, 85, 32, 45});
    kit.DrawRect(Page(sheetC_), {19 * FrameB, 0, 19, 34}, {124, 55, 19, 34});
}

void Scene12::Release(Kit& kit) {
    sheetC_.reset();
    sheetB_.reset();
    sheetA_.reset();
    for (const char* s : Sounds) kit.ReleaseSound(s);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
