#include "preview/ControlForm.h"

#include <string>

#include "display/Stretch.h"
#include "process/BuildInfo.h"
#include "process/Process.h"

namespace vorka::preview {

ControlForm::ControlForm(process::Process& saver)
    : forms::Form(saver.app, "ControlForm"),
      Picture1(*this, "Picture1", {0, 0, 1, 1}),
      Timer1(*this, "Timer1", 100),
      saver_(saver) {
    setCaption(process::SaverCaption);
    font = forms::Font{"MS Sans Serif", 9.75, true};
    Picture1.setBorder(false);
    Picture1.setBackColor(forms::colour::Blue);
    Picture1.setForeColor(forms::colour::White);
    Form_Load = [this] { Form_Load_(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Picture1.HostClose = [this] { Picture1_HostClose(); };
}

void ControlForm::Form_Load_() {
    platform::WindowSystem& windows = saver_.platform.windows();
    const uint64_t host = saver_.run.PreviewWindow;
    const platform::Rect client = windows.clientRect(host);
    PreviewWidth = client.w;
    PreviewHeight = client.h;
    Picture1.setPlace({0, 0, PreviewWidth, PreviewHeight});
    windows.reparent(Picture1, host);
    const platform::Picture title = saver_.platform.pictures().carried(platform::CarriedPicture::PreviewTitle);
    StretchToPicture(title, {0, 0, title.width, title.height});
    PreviewAlive = true;
    Timer1.setEnabled(true);
}

void ControlForm::Timer1_Timer() {
    if (!saver_.platform.windows().isWindow(saver_.run.PreviewWindow) || !PreviewAlive) {
        unload();
        saver_.run.PreviewEnded = true;
        return;
    }
    // After an error the animation stays still with its message, but the end is still watched
    // for, so the program leaves with its host.
    if (stopped_) return;
    try {
        torch.Step(saver_);
        StretchToPicture(torch.Sheet(saver_), torch.CellRect());
    } catch (const RuntimeError& e) {
        Picture1.print("ERROR" + std::to_string(e.number()));
        stopped_ = true;
    }
}

// The host closes the picture: it comes back into this hidden form at once, and the next tick
// ends the preview.
void ControlForm::Picture1_HostClose() {
    saver_.platform.windows().reparent(Picture1, 0);
    PreviewAlive = false;
}

void ControlForm::StretchToPicture(const platform::Picture& source, platform::Rect from) {
    Picture1.setPicture(display::Stretch(source, from, PreviewWidth, PreviewHeight));
    Picture1.refresh();
}

void LoadPreview(process::Process& saver, std::unique_ptr<ControlForm>& slot) {
    slot = std::make_unique<ControlForm>(saver);
    slot->load();
}

}  // namespace vorka::preview
