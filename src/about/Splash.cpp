#include "about/Splash.h"

#include <algorithm>

#include "about/frmAboutBox.h"
#include "display/DisplayEngine.h"
#include "process/Process.h"

namespace vorka::about {

frmAboutBox& AboutBox(process::Process& saver, std::unique_ptr<frmAboutBox>& slot) {
    if (!slot) slot = std::make_unique<frmAboutBox>(saver);
    return *slot;
}

int SplashScale(const platform::ScreenMetrics& screen) {
    constexpr int RowsPerStep = 540;
    int scale = std::max({1, screen.heightPx / RowsPerStep, screen.dialogScale});
    while (scale > 1 && (frmAboutBox::Width * scale > screen.widthPx || frmAboutBox::Height * scale > screen.heightPx))
        --scale;
    return scale;
}

void PrepareSplash(process::Process& saver, std::unique_ptr<frmAboutBox>& slot) {
    saver.run.ProgressNumber = 3;
    saver.run.AboutOkVisible = false;
    frmAboutBox& box = AboutBox(saver, slot);
    // Only the splash grows with the screen: it is the one window of a run meant to be read from
    // across the room. Set before the load, which makes the view and centres the box.
    box.scale = SplashScale(saver.platform.windows().screen());
    box.border = forms::BorderStyle::None;
    box.setCaption("");
    box.load();
    box.Image1.setVisible(true);
    box.preparedAsSplash = true;
    saver.run.SplashDone = false;
}

void ShowSplash(process::Process& saver, std::unique_ptr<frmAboutBox>& slot) {
    frmAboutBox& box = AboutBox(saver, slot);
    if (!box.preparedAsSplash) PrepareSplash(saver, slot);
    if (saver.run.SplashDone) return;
    box.show();
    saver.display().UpdatePrimary();
    box.makeTopmost();
    if (box.loaded()) box.Timer1.setEnabled(true);
}

void UnloadSplash(std::unique_ptr<frmAboutBox>& slot) {
    if (slot) slot->unload();
}

void ShowAboutBox(process::Process& saver, std::unique_ptr<frmAboutBox>& slot) {
    frmAboutBox& box = AboutBox(saver, slot);
    saver.run.AboutOkVisible = true;
    box.border = forms::BorderStyle::FixedDialog;
    box.scale = 0;  // a dialog among dialogs: the desktop's scale
    box.load();
    box.setCaption("About...");
    box.showModal();
}

}  // namespace vorka::about
