/*
 * Animates two adjoining pictures from a single frame number, so the halves cannot drift apart.
 * The upper ends at y 231, where the lower begins.
 */
#include "scenes/Scene18.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

void Scene18::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    FrameAB = 0;
    const std::string& dir = kit.SaverDir();
    kit.LoadPages(kit.Pages().main, 0, dir, "sc18a_", 0, 12, true);
    kit.LoadPages(kit.Pages().second, 0, dir, "sc18b_", 0, 11, true);
}

void Scene18::Tick(Kit& kit) {
    FrameAB = static_cast<int16_t>(FrameAB + 1);
    if (FrameAB > 99) FrameAB = 0;
    // Five frames are skipped; none is next to another, so one more step is always enough.
    if (FrameAB == 2 || FrameAB == 60 || FrameAB == 81 || FrameAB == 85 || FrameAB == 91)
        FrameAB = static_cast<int16_t>(FrameAB + 1);

    // The two page sets hold different numbers of cells, so each needs its own split. Frame 99 is
    // page 12, column 3, row 0 here, but page 11, column 0, row 0 below.
    const display::GridCell upper = display::GridSplit(FrameAB, 4, 2);
    kit.DrawCell(Page(kit.Pages().main.at(static_cast<size_t>(upper.page))), upper.column, upper.row, 144, 198,
             {208, 33, 144, 198});
    const display::GridCell lower = display::GridSplit(FrameAB, 3, 3);
    kit.DrawCell(Page(kit.Pages().second.at(static_cast<size_t>(lower.page))), lower.column, lower.row, 211, 148,
             {203, 231, 211, 148});
}

}  // namespace vorka::scenes
