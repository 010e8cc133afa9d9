#include "scenes/Scene16.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

void Scene16::SetUp(Kit& s) {
    s.SetDesignSize(512, 384);
    FrameA = 0;
    FrameC = 27;
    const std::string& dir = s.SaverDir();
    s.LoadPages(s.Pages().main, 0, dir, "sc16a_", 0, 13, true);
    sheetB_ = s.LoadSheet(dir, "sc16b.gif");
    sheetC_ = s.LoadSheet(dir, "sc16c.gif");
}

void Scene16::Tick(Kit& s) {
    // Actor A: the loop ends at 41; one time in six it goes on into the long action.
    FrameA = static_cast<int16_t>(FrameA + 1);
    if (FrameA == 42 && s.Rand(1, 4) != 1) FrameA = 0;
    if (FrameA > 68) FrameA = 0;
    const display::GridCell a = display::GridSplit(FrameA, 5, 1);
    s.DrawCell(Page(s.Pages().main.at(static_cast<size_t>(a.page))), a.column, 0, 127, 260, {176, 122, 127, 260});

    // Actor B covers the left edge of A, except while A handles it at the end of the action.
    if (FrameA < 66) s.DrawRect(Page(sheetB_), {0, 0, 54, 23}, {146, 214, 54, 23});

    // Actor C: 25 frames once every 120 ticks; the last one stays.
    FrameC = static_cast<int16_t>(FrameC + 1);
    if (FrameC == 120) FrameC = 0;
    if (FrameC < 25) {
        const display::GridCell c = display::GridSplit(FrameC, 8, 4);
        s.DrawCell(Page(sheetC_), c.column, c.row, 73, 38, {351, 98, 73, 38});
    }
}

void Scene16::Release(Kit& s) {
    ReleaseSlots(s.Pages().main.data(), 0, 22);
    sheetB_.reset();
    sheetC_.reset();
}

}  // namespace vorka::scenes
