/*
 * Steps four sprite loops and a lightning countdown on one shared divider, so nothing here changes
 * on the ticks between. The loops advance before they draw, which makes frame 1 the first one
 * shown after SetUp. ThunderTimer is both the rest between strikes and the clock of the flash, and
 * Windows redraws the two windows just at the steps where their light changes.
 */
#include "scenes/Scene8.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Thunder = "thunder";
constexpr const char* Background = "sc5back";
constexpr int Lit = 0, Normal = 1;
}  // namespace

void Scene8::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SceneTick = FrameA = FrameB = FrameC = FrameD = 0;
    ThunderTimer = 21;
    const std::string& dir = kit.V1Dir();
    sheetA_ = kit.LoadSheet(dir, "/sc8_1.bmp");
    sheetB_ = kit.LoadSheet(dir, "/sc8_2.bmp");
    sheetC_ = kit.LoadSheet(dir, "/sc8_3.bmp");
    leftWindow_ = kit.LoadSheet(dir, "/sc8_4.bmp");
    rightWindow_ = kit.LoadSheet(dir, "/sc8_5.bmp");
    sheetD_ = kit.LoadSheet(dir, "/sc8_6.bmp");
    // Opened whatever the thunder switch says, to match the unconditional ReleaseSound in Release;
    // the switch is asked when a strike comes.
    kit.OpenSound(Thunder, 2);
    kit.StartBackground(Background);
}

void Scene8::Windows(Kit& kit, int column) {
    kit.DrawRect(Page(leftWindow_), {50 * column, 0, 50, 49}, {14, 124, 50, 49});
    kit.DrawRect(Page(rightWindow_), {47 * column, 0, 47, 47}, {461, 125, 47, 47});
}

void Scene8::Tick(Kit& kit) {
    if (!StepDivider(SceneTick, 2)) return;

    // Actor B skips its cell at row 1, column 2.
    FrameB = NextInLoop(FrameB, 11);
    if (FrameB == 8) FrameB = 9;
    kit.DrawCell(Page(sheetB_), FrameB % 6, FrameB / 6, 106, 158, {365, 149, 106, 158});
    FrameD = NextInLoop(FrameD, 4);
    kit.DrawRect(Page(sheetD_), {100 * FrameD, 0, 100, 154}, {91, 154, 100, 154});
    FrameA = NextInLoop(FrameA, 6);
    kit.DrawRect(Page(sheetA_), {51 * FrameA, 0, 51, 85}, {254, 141, 51, 85});
    FrameC = NextInLoop(FrameC, 9);
    kit.DrawRect(Page(sheetC_), {9 * FrameC, 0, 9, 28}, {228, 137, 9, 28});

    // A strike lights the windows for one step, and again from two steps later for three.
    ThunderTimer = static_cast<int16_t>(ThunderTimer - 1);
    // After a strike sets 30, the steps run 29 normal, 28 lit, 27 and 26 untouched and so still
    // lit, 25 normal. The starting value of 21 lies below these marks, so no flash is drawn before
    // the first strike.
    if (ThunderTimer == 29 || ThunderTimer == 25) Windows(kit, Normal);
    if (ThunderTimer == 28) Windows(kit, Lit);
    if (ThunderTimer > 0) return;
    // Holds the counter at zero while the draws miss, so that it doesn't run on below zero.
    ThunderTimer = 0;
    if (kit.Rand(0, 50) != 50) return;
    // The switch silences the sound alone; the windows flash either way.
    if (kit.Thunder()) kit.PlayOnce(Thunder);
    ThunderTimer = 30;
    Windows(kit, Lit);
}

void Scene8::Release(Kit& kit) {
    sheetA_.reset();
    sheetB_.reset();
    sheetC_.reset();
    leftWindow_.reset();
    rightWindow_.reset();
    sheetD_.reset();
    kit.ReleaseSound(Thunder);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
