#include "shell/EndScreensaver.h"

#include "settings/Settings.h"
#include "shell/BuildInfo.h"
#include "shell/Saver.h"
#include "shell/frmScrnSavr.h"

namespace vorka::shell {

void EndScreensaver(Saver& saver, forms::Form& caller, bool writesVolume) {
    saver.run.LastRoutine = "EndScreenSaver";
    // While one of our error boxes is open the run must go on until it is answered.
    if (saver.platform.windows().findWindow(GeneralErrorTitle)) return;
    saver.ShowMouse();
    if (saver.settings.PWProtected != 0 && saver.AskPassword) {
        if (!saver.AskPassword(caller)) return;
    }
    saver.ShowMouse();
    saver.ClearRunningMark();
    saver.saverWindow().unload();
    if (writesVolume) settings::WriteVolume(saver);
    saver.EndProgram(0);
}

void frmScrnSavr::EndScreensaver() { shell::EndScreensaver(saver_, *this, true); }

}  // namespace vorka::shell
