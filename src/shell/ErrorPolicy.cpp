#include "shell/ErrorPolicy.h"

#include "shell/frmScrnSavr.h"

namespace vorka::shell {

void WaitWhileBusy(Saver& saver) {
    // Switched off before DoEvents so no new scene tick arrives during the wait; it stays off on
    // return.
    saver.saverWindow().SceneTimer.setEnabled(false);
    saver.Sleep(50);
    saver.DoEvents();
}

void FatalError(Saver& saver, process::ErrorPlace place, const RuntimeError& error) {
    saver.ShowMouse();
    const int32_t n = error.number();
    if (place != process::ErrorPlace::PickAScene && process::LoggedSilently(n)) {
        saver.AppendErrorLog(process::ErrorLogLine(saver.platform.clock().now(), n, process::LogPlaceText(place)));
    } else if (place == process::ErrorPlace::Main && n == err::IllegalFunctionCall && saver.run.LastRoutine == "ShowMouse" &&
               saver.run.ProgressNumber == 4) {
        saver.GeneralErrorBox(process::NoDisplayDeviceMessage());
    } else {
        saver.GeneralErrorBox(process::ErrorReport(place, n, error.description(), saver.run));
    }
    saver.EndRun(1);
}

}  // namespace vorka::shell
