/*
 * Keeps one box in the saver and lends it to two uses that differ in flags, border and caption.
 * For the splash, PrepareSplash sets it up, ShowSplash puts it on screen with its timer, and
 * UnloadSplash takes it away. Both uses write run.AboutOkVisible before loading, because the box's
 * load handler reads it.
 */
#include "about/Splash.h"

#include <memory>

#include "about/frmAboutBox.h"
#include "display/DisplayEngine.h"
#include "shell/Saver.h"

namespace vorka::about {

frmAboutBox& AboutBox(shell::Saver& saver) {
    if (!saver.aboutBox) saver.aboutBox = std::make_unique<frmAboutBox>(saver);
    return *saver.aboutBox;
}

void PrepareSplash(shell::Saver& saver) {
    saver.run.ProgressNumber = 3;
    saver.run.AboutOkVisible = false;
    frmAboutBox& box = AboutBox(saver);
    box.border = forms::BorderStyle::None;
    box.setCaption("");
    box.load();
    // Has to follow load(), whose handler hides this picture.
    box.Image1.setVisible(true);
    box.preparedAsSplash = true;
    saver.run.SplashDone = false;
}

void ShowSplash(shell::Saver& saver) {
    frmAboutBox& box = AboutBox(saver);
    if (!box.preparedAsSplash) PrepareSplash(saver);
    if (saver.run.SplashDone) return;
    box.show();
    saver.display().UpdatePrimary();
    box.makeTopmost();
    if (box.loaded()) box.Timer1.setEnabled(true);
}

void UnloadSplash(shell::Saver& saver) {
    if (saver.aboutBox) saver.aboutBox->unload();
}

void ShowAboutBox(shell::Saver& saver) {
    frmAboutBox& box = AboutBox(saver);
    saver.run.AboutOkVisible = true;
    box.border = forms::BorderStyle::FixedDialog;
    box.load();
    box.setCaption("About...");
    box.showModal();
}

}  // namespace vorka::about
