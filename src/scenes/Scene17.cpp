/*
 * Runs three independent animations from one Tick: A and B move on every call, D on every second
 * one. A and D spread their frames over several pages, while B fits on a single sheet. D comes
 * last because its divider leaves Tick early, so code added below that return would run at half
 * speed.
 */
#include "scenes/Scene17.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

void Scene17::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    FrameA = FrameB = TickD = FrameD = 0;
    ReverseD = false;
    const std::string& dir = kit.SaverDir();
    kit.LoadPages(kit.Pages().main, 0, dir, "sc17a_", 0, 7, true);
    kit.LoadPages(kit.Pages().main, 8, dir, "sc17c_", 0, 6, true);
    kit.LoadPages(kit.Pages().second, 0, dir, "sc17d_", 0, 1, false);
    sheetB_ = kit.LoadSheet(dir, "sc17b.gif");
}

void Scene17::Tick(Kit& kit) {
    // Actor A; frames 13 and 23 are never shown.
    FrameA = static_cast<int16_t>(FrameA + 1);
    // Frame 23 is a fork: one time in four A goes on to 24, otherwise back to 0. Frame 24 is
    // column 0 of page 8, the first sc17c page, so the action has pages of its own.
    if (FrameA == 23) FrameA = kit.Rand(1, 4) == 1 ? 24 : 0;
    if (FrameA == 13) FrameA = 14;
    if (FrameA > 44) FrameA = 8;
    const display::GridCell a = display::GridSplit(FrameA, 3, 1);
    kit.DrawCell(Page(kit.Pages().main.at(static_cast<size_t>(a.page))), a.column, 0, 179, 293, {243, 87, 179, 293});

    // Actor B; frame 13 is never shown.
    FrameB = static_cast<int16_t>(FrameB + 1);
    if (FrameB > 20) FrameB = 0;
    if (FrameB == 13) FrameB = 14;
    const display::GridCell b = display::GridSplit(FrameB, 18, 2);
    kit.DrawCell(Page(sheetB_), b.column, b.row, 35, 28, {125, 244, 35, 28});

    // Actor D swings back and forth, one step every second tick.
    TickD = static_cast<int16_t>(TickD + 1);
    if (TickD != 2) return;
    TickD = 0;
    FrameD = static_cast<int16_t>(ReverseD ? FrameD - 1 : FrameD + 1);
    // The turn at the top skips a frame: 47 is followed by 45. At the bottom no frame is lost: 1,
    // 0, 1.
    if (FrameD > 47) {
        FrameD = 45;
        ReverseD = true;
    }
    if (FrameD < 0) {
        FrameD = 1;
        ReverseD = false;
    }
    // The skip must follow the direction; going to 14 while reversing would trap D between 13 and
    // 14.
    if (FrameD == 13) FrameD = ReverseD ? 12 : 14;
    const display::GridCell d = display::GridSplit(FrameD, 5, 8);
    kit.DrawCell(Page(kit.Pages().second.at(static_cast<size_t>(d.page))), d.column, d.row, 107, 53,
             {59, 282, 107, 53});
}

void Scene17::Release(Kit& kit) {
    ReleaseSlots(kit.Pages().main.data(), 0, 7);
    sheetB_.reset();
    ReleaseSlots(kit.Pages().second.data(), 0, 1);
}

}  // namespace vorka::scenes
