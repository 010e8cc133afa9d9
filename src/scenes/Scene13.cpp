/*
 * Advances a shooting figure through frames that Script may redirect, and draws it over its
 * backdrop with a looping flag in between. Tick raises the frame first, then runs Script, and only
 * then picks sounds and cells, so a jump takes effect in the same step. Release clears the page
 * slots that SetUp fills, 0-2 in one shared list and 0-29 in the other.
 */
#include "scenes/Scene13.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Gun1 = "gun1";
constexpr const char* Gun2 = "gun2";
constexpr const char* Shotgun = "shotgun2";
constexpr const char* Background = "windfly";
constexpr Rect FigureAt{32, 109, 221, 273};
}  // namespace

void Scene13::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SceneDivider = FrameA = FrameB = 0;
    FastB = false;
    const std::string& dir = kit.V1Dir();
    kit.LoadPages(kit.Pages().second, 0, dir, "sc13_", 1, 3, false, ".bmp");
    // Events are delivered between the pages, before any sound is opened: the volume keys only
    // restart a background sound that is open.
    for (int i = 0; i <= 29; ++i) {
        kit.Pages().main.at(static_cast<size_t>(i)) = kit.LoadKeyedSheet(dir, PageFile("sc13a_", i, ".bmp"));
        kit.DeliverEvents();
    }
    backdrop_ = kit.LoadSheet(dir, "sc13a_30.bmp");
    kit.OpenSound(Gun1, 2);
    kit.OpenSound(Gun2, 2);
    kit.OpenSound(Shotgun, 4);
    kit.StartBackground(Background);
}

// v is the frame just reached, passed by value so that the tests below still see it after FrameB
// is changed. They run only when ShooterBranch returns false.
void Scene13::Script(Kit& kit, int v) {
    if (ShooterBranch(kit, v, FrameB, FastB)) return;
    if (v == 49) FastB = false;
    if (v == 51) FrameB = 0;
    if (v == 52) FastB = true;
    // Steps of two can land on 60 or 61, hence the test for anything above 59. Without it FrameB /
    // 2 would reach 30, past the last of the 30 main pages.
    if (v > 59) {
        FrameB = 38;
        FastB = false;
    }
}

void Scene13::Tick(Kit& kit) {
    if (!StepDivider(SceneDivider, 2)) return;
    FrameA = static_cast<int16_t>(FrameA + 1);
    if (FrameA > 35) FrameA = 0;
    // Fifteen cells to a page: frame 35 is on page 2.
    const display::GridCell a = display::GridSplit(FrameA, 3, 5);

    FrameB = static_cast<int16_t>(FrameB + (FastB ? 2 : 1));
    Script(kit, FrameB);
    if (FrameB == 18 || FrameB == 51) kit.PlayOnce(Shotgun);
    if (FrameB == 57) kit.PlayOnce(kit.Rand(0, 1) == 1 ? Gun1 : Gun2);
    // The backdrop, the flag behind the figure, then the figure: drawn as one, since each frame
    // changes a little of each.
    const Kit::Between flag{Page(kit.Pages().second.at(static_cast<size_t>(a.page))),
                            display::CellRect(a.column, a.row, 162, 95), {167, 160, 162, 95}};
    kit.DrawOverBackdrop(Page(backdrop_), {0, 0, FigureAt.w, FigureAt.h},
                         Page(kit.Pages().main.at(static_cast<size_t>(FrameB / 2))),
                         display::CellRect(FrameB % 2, 0, FigureAt.w, FigureAt.h), FigureAt, &flag);
}

void Scene13::Release(Kit& kit) {
    ReleaseSlots(kit.Pages().second.data(), 0, 2);
    ReleaseSlots(kit.Pages().main.data(), 0, 29);
    backdrop_.reset();
    for (const char* s : {Gun1, Gun2, Shotgun}) kit.ReleaseSound(s);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
