#include "settings/EndScreensaver.h"

#include "display/DisplayEngine.h"
#include "process/BuildInfo.h"
#include "process/ErrorText.h"
#include "process/Process.h"
#include "process/WriteSetting.h"
#include "settings/Password.h"
#include "settings/frmEnterPass.h"
#include "settings/frmWrongPass.h"

namespace vorka::settings {

namespace {

// The saver whose leave prompt (or wrong-password notice) is up. An exit request that reaches a
// window of the same saver meanwhile is not a second request: it must not stack another prompt.
const process::Process* asking = nullptr;

struct Asking {
    explicit Asking(const process::Process& s) { asking = &s; }
    ~Asking() { asking = nullptr; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
};

// The prompt is made afresh for every request and gone when the answer is known, so no typed text
// stays in memory.
int16_t AskForThePassword(process::Process& saver) {
    frmEnterPass prompt(saver);
    prompt.PasswordResult = passwordResult::NotDecided;
    prompt.tmrTimeOut.setEnabled(true);
    prompt.showModal();
    return prompt.PasswordResult;
}

void ShowWrongPasswordNotice(process::Process& saver) {
    frmWrongPass notice(saver);
    notice.showModal();
}

}  // namespace

void EndScreensaver(process::Process& saver, forms::Form& caller, bool writesVolume) {
    saver.run.LastRoutine = "EndScreenSaver";
    // Inside a daemon's window input is the daemon's business.
    if (saver.run.HackMode) return;
    // While one of our error boxes is open the run must go on until it is answered.
    if (saver.platform.windows().findWindow(process::GeneralErrorTitle)) return;
    if (asking == &saver) return;
    saver.ShowMouse();
    if (saver.settings.PWProtected != 0) {
        const Asking guard(saver);
        const int16_t result = AskForThePassword(saver);
        if (result == passwordResult::Wrong) {
            caller.makeTopmost();
            saver.display().UpdatePrimary();
            saver.DoEvents();
            ShowWrongPasswordNotice(saver);
            saver.run.IgnoreNextMouse = true;
            saver.display().UpdatePrimary();
            saver.DoEvents();
            saver.HideMouse();
            // Whatever the pointer did while the notice was up, its next event only re-arms the
            // movement test.
            saver.run.IgnoreNextMouse = true;
            return;
        }
        if (result != passwordResult::Correct) {
            caller.makeTopmost();
            saver.HideMouse();
            return;
        }
    }
    saver.ShowMouse();
    saver.ClearRunningMark();
    saver.saverWindow().unload();
    if (writesVolume) {
        // The user asked to leave: a store that cannot take the volume must not keep them here.
        try {
            process::WriteVolume(saver);
        } catch (const RuntimeError& e) {
            saver.AppendErrorLog(process::ErrorLogLine(saver.platform.clock().now(), e.number(), " in EndScreenSaver"));
        }
    }
    saver.EndProgram(0);
}

}  // namespace vorka::settings
