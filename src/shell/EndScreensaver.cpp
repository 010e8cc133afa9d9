#include "settings/Settings.h"
#include "shell/BuildInfo.h"
#include "shell/Saver.h"
#include "shell/frmScrnSavr.h"

namespace vorka::shell {

void frmScrnSavr::EndScreensaver() {
    saver_.run.LastRoutine = "EndScreenSaver";
    // While one of our error boxes is open the run must go on until it is answered.
    if (saver_.platform.windows().findWindow(GeneralErrorTitle)) return;
    saver_.ShowMouse();
    if (saver_.settings.PWProtected != 0 && saver_.AskPassword) {
        if (!saver_.AskPassword(*this)) return;
    }
    saver_.ShowMouse();
    saver_.ClearRunningMark();
    unload();
    settings::WriteVolume(saver_);
    saver_.EndProgram(0);
}

}  // namespace vorka::shell
