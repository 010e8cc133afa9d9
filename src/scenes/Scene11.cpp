/*
 * Plays one loop on each tick and three on a divided step, and may start a moan. The figure's loop
 * is 15 steps long and the two narrow ones 12, so they keep shifting against each other. The sound
 * draw ends Tick and returns early while sound is off, so any further drawing belongs above it.
 */
#include "scenes/Scene11.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
// The draw of 1-30 picks a moan by its position; position 0 is opened with the others but no draw
// ever gives 0.
constexpr const char* Moans[3] = {"zmoan", "moan2", "moan3"};
constexpr const char* Background = "sc1back";
}  // namespace

void Scene11::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    FrameA = SceneDivider = FrameB = FrameC = 0;
    const std::string& dir = kit.V1Dir();
    // Files 1-4 go to slots 0-3, the range that Release clears.
    kit.LoadPages(kit.Pages().main, 0, dir, "sc11_", 1, 4, false, ".bmp");
    sheetC_ = kit.LoadSheet(dir, "sc11_5.bmp");
    sheetD_ = kit.LoadSheet(dir, "sc11_6.bmp");
    sheetA_ = kit.LoadSheet(dir, "sc11_7.bmp");
    for (const char* m : Moans) kit.OpenSound(m, 3);
    kit.StartBackground(Background);
}

void Scene11::Tick(Kit& kit) {
    FrameA = static_cast<int16_t>(FrameA + 1);
    if (FrameA > 35) FrameA = 0;
    kit.DrawCell(Page(sheetA_), FrameA % 12, FrameA / 12, 52, 52, {219, 48, 52, 52});

    if (StepDivider(SceneDivider, 2)) {
        FrameB = static_cast<int16_t>(FrameB + 1);
        if (FrameB > 15) FrameB = 0;
        // The first cell of the last page is left out: 11 is followed by 13, which is page 3,
        // column 1.
        if (FrameB == 12) FrameB = 13;
        kit.DrawCell(Page(kit.Pages().main.at(static_cast<size_t>(FrameB / 4))), FrameB % 4, 0, 157, 323,
                     {261, 61, 157, 323});
        FrameC = NextInLoop(FrameC, 11);
        kit.DrawRect(Page(sheetC_), {53 * FrameC, 0, 53, 59}, {139, 9, 53, 59});
        kit.DrawRect(Page(sheetD_), {41 * FrameC, 0, 41, 59}, {319, 1, 41, 59});
    }

    if (!kit.SoundEnabled()) return;
    // Of the draws 1-30, 1 and 2 play a moan and the rest stay silent.
    const int r = kit.Rand(1, 30);
    if (r >= 0 && r <= 2) kit.PlayOnce(Moans[r]);
}

void Scene11::Release(Kit& kit) {
    sheetA_.reset();
    sheetC_.reset();
    sheetD_.reset();
    ReleaseSlots(kit.Pages().main.data(), 0, 3);
    for (const char* m : Moans) kit.ReleaseSound(m);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
