#include "scenes/Scene16.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

void Scene16::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    FrameA = 0;
    FrameC = 27;
    const std::string& dir = kit.SaverDir();
    kit.LoadPages(kit.Pages().main, 0, dir, "sc16a_", 0, 13, true);
    sheetB_ = kit.LoadSheet(dir, "sc16b.gif");
    sheetC_ = kit.LoadSheet(dir, "sc16c.gif");
}

void Scene16::Tick(Kit& kit) {
    // Actor A: the loop ends at 41; one time in six it goes on into the long action.
    FrameA = static_cast<int16_t>(FrameA + 1);
    if (FrameA == 42 && kit.Rand(1, 4) != 1) FrameA = 0;
    if (FrameA > 68) FrameA = 0;
    const display::GridCell a = display::GridSplit(FrameA, 5, 1);
    kit.DrawCell(Page(kit.Pages().main.at(static_cast<size_t>(a.page))), a.column, 0, 127, 260, {176, 122, 127, 260});

    // Actor B covers the left edge of A, except while A handles it at the end of the action.
    if (FrameA < 66) kit.DrawRect(Page(sheetB_), {0, 0, 54, 23}, {146, 214, 54, 23});

    // Actor C: 25 frames once every 120 ticks; the last one stays.
    FrameC = static_cast<int16_t>(FrameC + 1);
    if (FrameC == 120) FrameC = 0;
    if (FrameC < 25) {
        const display::GridCell c = display::GridSplit(FrameC, 8, 4);
        kit.DrawCell(Page(sheetC_), c.column, c.row, 73, 38, {351, 98, 73, 38});
    }
}

void Scene16::Release(Kit& kit) {
    ReleaseSlots(kit.Pages().main.data(), 0, 22);
    sheetB_.reset();
    sheetC_.reset();
}

}  // namespace vorka::scenes
