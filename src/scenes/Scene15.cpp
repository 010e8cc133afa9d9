/*
 * Draws a two-frames-per-page figure whose frame number also decides when shots are heard. Each
 * step let through by the divider moves FrameB on by one or two, hands it to Script, which may
 * redirect it, and only then plays sounds and draws. Sound and picture therefore follow the
 * redirected number.
 */
#include "scenes/Scene15.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Gun1 = "gun1";
constexpr const char* Gun2 = "gun2";
constexpr const char* Shotgun = "shotgun2";
constexpr const char* Background = "sc1back";
constexpr Rect FigureAt{0, 32, 314, 352};
}  // namespace

void Scene15::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SceneDivider = FrameB = 0;
    FastB = false;
    const std::string& dir = kit.V1Dir();
    for (int i = 0; i <= 29; ++i) {
        kit.Pages().main.at(static_cast<size_t>(i)) = kit.LoadKeyedSheet(dir, PageFile("sc15a_", i, ".bmp"));
        kit.DeliverEvents();
    }
    backdrop_ = kit.LoadSheet(dir, "sc15a_30.bmp");
    kit.OpenSound(Gun1, 2);
    kit.OpenSound(Gun2, 2);
    kit.OpenSound(Shotgun, 4);
    kit.StartBackground(Background);
}

void Scene15::Script(Kit& kit, int v) {
    if (ShooterBranch(kit, v, FrameB, FastB)) return;
    // Reaching 48 closes the sequence and restarts at frame 0, which is what gets drawn in this
    // step.
    if (v == 48) {
        FastB = false;
        FrameB = 0;
    }
    // From 52 the double step visits 54 and 56; dropping back to single steps at 56 makes 57, the
    // gun shot, the next frame. In the same way 47 leads to 48, not past it.
    if (v == 47 || v == 56) FastB = false;
    if (v == 52) FastB = true;
}

void Scene15::Tick(Kit& kit) {
    if (!StepDivider(SceneDivider, 2)) return;
    // The figure's place is restored and the figure drawn on it together, once the frame is known.
    const display::Surface& backdrop = Page(backdrop_);
    FrameB = static_cast<int16_t>(FrameB + (FastB ? 2 : 1));
    Script(kit, FrameB);
    if (FrameB == 19 || FrameB == 52) kit.PlayOnce(Shotgun);
    if (FrameB == 57) kit.PlayOnce(kit.Rand(0, 1) == 1 ? Gun1 : Gun2);
    kit.DrawOverBackdrop(backdrop, {0, 0, FigureAt.w, FigureAt.h},
                         Page(kit.Pages().main.at(static_cast<size_t>(FrameB / 2))),
                         display::CellRect(FrameB % 2, 0, FigureAt.w, FigureAt.h), FigureAt);
}

void Scene15::Release(Kit& kit) {
    ReleaseSlots(kit.Pages().main.data(), 0, 29);
    backdrop_.reset();
    for (const char* s : {Gun1, Gun2, Shotgun}) kit.ReleaseSound(s);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
