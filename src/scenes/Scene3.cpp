#include "scenes/Scene3.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {
constexpr const char* Background = "sc3back";
}

void Scene3::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SceneTick = 0;
    FigureFrame = SkyFrame = PanelFrame = TorchFrame = 1;
    PanelRising = true;
    const std::string& dir = kit.V1Dir();
    sky_ = kit.LoadSheet(dir, "/e1m2sky.bmp");
    leftPanel_ = kit.LoadSheet(dir, "/e1m2lp.bmp");
    rightPanel_ = kit.LoadSheet(dir, "/e1m2rp.bmp");
    torch_ = kit.LoadSheet(dir, "/Sc3torch.bmp");
    kit.Pages().main.at(0) = kit.LoadSheet(dir, "/Sc3_1.bmp");
    kit.Pages().main.at(1) = kit.LoadSheet(dir, "/Sc3_2.bmp");
    kit.StartBackground(Background);
}

void Scene3::Tick(Kit& kit) {
    if (!StepDivider(SceneTick, 2)) return;

    // The figure loops 1-11; frame 0 is never shown.
    FigureFrame = static_cast<int16_t>(FigureFrame + 1);
    if (FigureFrame > 11) FigureFrame = 1;
    const display::GridCell figure = display::GridSplit(FigureFrame, 4, 2);
    kit.DrawCell(Page(kit.Pages().main.at(static_cast<size_t>(figure.page))), figure.column, figure.row, 133, 166,
                 {67, 218, 133, 166});

    // The sky strip skips its cell (0, 1).
    SkyFrame = static_cast<int16_t>(SkyFrame + 1);
    if (SkyFrame > 65) SkyFrame = 0;
    if (SkyFrame == 22) SkyFrame = 23;
    kit.DrawCell(Page(sky_), SkyFrame % 22, SkyFrame / 22, 28, 85, {97, 66, 28, 85});

    // Both panels run up and down on one frame number; each end is shown once per turn.
    PanelFrame = static_cast<int16_t>(PanelRising ? PanelFrame + 1 : PanelFrame - 1);
    if (PanelFrame > 11) {
        PanelRising = false;
        PanelFrame = 10;
    }
    if (PanelFrame < 0) {
        PanelRising = true;
        PanelFrame = 1;
    }
    kit.DrawCell(Page(leftPanel_), PanelFrame % 4, PanelFrame / 4, 143, 79, {188, 179, 143, 79});
    kit.DrawCell(Page(rightPanel_), PanelFrame % 4, PanelFrame / 4, 113, 116, {399, 245, 113, 116});

    // Two torches of one sheet; the second reads its cell one row lower.
    TorchFrame = static_cast<int16_t>(TorchFrame + 1);
    if (TorchFrame > 11) TorchFrame = 0;
    kit.DrawRect(Page(torch_), {11 * TorchFrame, 0, 11, 18}, {323, 127, 11, 18});
    kit.DrawRect(Page(torch_), {11 * TorchFrame, 1, 11, 18}, {465, 143, 11, 18});
}

void Scene3::Release(Kit& kit) {
    sky_.reset();
    leftPanel_.reset();
    rightPanel_.reset();
    torch_.reset();
    ReleaseSlots(kit.Pages().main.data(), 0, 1);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
