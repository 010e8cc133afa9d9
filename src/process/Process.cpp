/*
 * Carries out the process-wide services that the layers share: pointer visibility, message boxes,
 * the running mark, the error log and the way out. Each goes through the platform interface,
 * guided by the settings and the run state.
 */
#include "process/Process.h"

#include <cstdlib>

#include "process/BuildInfo.h"

namespace vorka::process {

void Process::HideMouse() {
    run.LastRoutine = "HideMouse";
    // The call itself changes the count, so it runs at least once: from 1 it takes two calls to
    // reach -1, and from -1 it goes on to -2, which ShowMouse then needs two calls to undo.
    while (platform.windows().showCursor(false) >= 0) {
    }
}

void Process::ShowMouse() {
    run.LastRoutine = "ShowMouse";
    while (platform.windows().showCursor(true) < 0) {
    }
}

void Process::GeneralErrorBox(const std::string& text) {
    platform.windows().messageBox(text, GeneralErrorTitle, platform::mb::GeneralError);
}

void Process::PlainBox(const std::string& text) { platform.windows().messageBox(text, AppName, platform::mb::OkOnly); }

bool Process::RunningMarkApplies() const {
    return settings.PasswordHash != 0 && settings.PWProtected != 0 && run.PlatformId != 2;
}

void Process::SetRunningMark() {
    if (RunningMarkApplies()) platform.windows().setScreenSaverRunning(true);
}

void Process::ClearRunningMark() {
    if (RunningMarkApplies()) platform.windows().setScreenSaverRunning(false);
}

void Process::AppendErrorLog(const std::string& line) {
    // Best effort: a saver directory we cannot write to must not turn a report into a crash.
    platform.files().appendLine(settings.SaverDir + "error.log", line);
}

void Process::EndRun(int exitCode) {
    // The mark and the window are dealt with first, because EndProgram does not come back.
    ClearRunningMark();
    saverWindow().unload();
    EndProgram(exitCode);
}

void Process::EndProgram(int exitCode) {
    platform.system().endProgram(exitCode);
    std::abort();  // endProgram never returns
}

}  // namespace vorka::process
