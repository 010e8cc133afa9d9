#include "shell/Saver.h"

#include <cstdlib>

#include "about/frmAboutBox.h"
#include "display/DisplayEngine.h"
#include "preview/ControlForm.h"
#include "process/BuildInfo.h"
#include "shell/frmScrnSavr.h"
#include "sound/Sound.h"

namespace vorka::shell {

Saver::Saver(platform::Platform& p)
    : platform(p),
      app(p),
      display_(std::make_unique<display::DisplayEngine>(*this)),
      saverWindow_(std::make_unique<frmScrnSavr>(*this)) {}

Saver::~Saver() = default;

display::DisplayEngine& Saver::display() { return *display_; }

frmScrnSavr& Saver::saverWindow() { return *saverWindow_; }

sound::Sounds& Saver::sounds() {
    if (!sounds_) sounds_ = std::make_unique<sound::Sounds>(*this);
    return *sounds_;
}

void Saver::HideMouse() {
    run.LastRoutine = "HideMouse";
    while (platform.windows().showCursor(false) >= 0) {
    }
}

void Saver::ShowMouse() {
    run.LastRoutine = "ShowMouse";
    while (platform.windows().showCursor(true) < 0) {
    }
}

void Saver::GeneralErrorBox(const std::string& text) {
    platform.windows().messageBox(text, process::GeneralErrorTitle, platform::mb::GeneralError);
}

void Saver::PlainBox(const std::string& text) { platform.windows().messageBox(text, process::AppName, platform::mb::OkOnly); }

bool Saver::RunningMarkApplies() const {
    return settings.PasswordHash != 0 && settings.PWProtected != 0 && run.PlatformId != 2;
}

void Saver::SetRunningMark() {
    if (RunningMarkApplies()) platform.windows().setScreenSaverRunning(true);
}

void Saver::ClearRunningMark() {
    if (RunningMarkApplies()) platform.windows().setScreenSaverRunning(false);
}

void Saver::AppendErrorLog(const std::string& line) {
    // Best effort: a saver directory we cannot write to must not turn a report into a crash.
    platform.files().appendLine(settings.SaverDir + "error.log", line);
}

void Saver::EndRun(int exitCode) {
    ClearRunningMark();
    saverWindow().unload();
    EndProgram(exitCode);
}

void Saver::EndProgram(int exitCode) {
    platform.system().endProgram(exitCode);
    std::abort();  // endProgram never returns
}

}  // namespace vorka::shell
