/*
 * Handles run-time errors in two ways: a busy display is waited out so the statement can be tried
 * again, while a fatal error is logged or shown and then ends the process with exit code 1.
 */
#include "process/ErrorPolicy.h"

namespace vorka::process {

void WaitWhileBusy(Process& saver) {
    // Off before DoEvents, so that no scene tick is delivered while a statement is still waiting
    // to be retried.
    saver.sceneTimer().setEnabled(false);
    saver.Sleep(50);
    saver.DoEvents();
}

void FatalError(Process& saver, ErrorPlace place, const RuntimeError& error) {
    saver.ShowMouse();
    const int32_t n = error.number();
    if (place != ErrorPlace::PickAScene && LoggedSilently(n)) {
        saver.AppendErrorLog(ErrorLogLine(saver.platform.clock().now(), n, LogPlaceText(place)));
    } else if (place == ErrorPlace::Main && n == err::IllegalFunctionCall && saver.run.LastRoutine == "ShowMouse" &&
               saver.run.ProgressNumber == 4) {
        saver.GeneralErrorBox(NoDisplayDeviceMessage());
    } else {
        saver.GeneralErrorBox(ErrorReport(place, n, error.description(), saver.run));
    }
    saver.EndRun(1);
}

}  // namespace vorka::process
