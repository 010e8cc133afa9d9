// Everything one process of the saver holds: the platform it runs on, the forms runtime, the run
// state, the settings record and the subsystems. Built once in main() and handed down.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/Form.h"
#include "platform/Platform.h"
#include "director/Director.h"
#include "settings/Settings.h"
#include "process/RunState.h"

namespace vorka::display {
class DisplayEngine;
}
namespace vorka::sound {
class Sounds;
}
namespace vorka::about {
class frmAboutBox;
}
namespace vorka::preview {
class ControlForm;
}

namespace vorka::shell {

class frmScrnSavr;

class Saver {
public:
    explicit Saver(platform::Platform& platform);
    ~Saver();
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    platform::Platform& platform;
    forms::Application app;
    process::RunState run;
    process::Settings settings;
    director::DirectorState director;

    display::DisplayEngine& display();
    frmScrnSavr& saverWindow();
    // Every named sound of the process and the sound device; made on first use.
    sound::Sounds& sounds();

    // ShowCursor until the display count is below zero (hide) or zero and above (show).
    void HideMouse();
    void ShowMouse();

    // The general error box: fixed title, system-modal, stop icon, OK only.
    void GeneralErrorBox(const std::string& text);
    // A box with one OK button, no icon and the program's default title.
    void PlainBox(const std::string& text);

    // The screen-saver-running mark is set and cleared only for a protected run with a password
    // on platforms where the saver owns it.
    bool RunningMarkApplies() const;
    void SetRunningMark();
    void ClearRunningMark();

    // Appends one line to "error.log" in the saver's directory; never fails.
    void AppendErrorLog(const std::string& line);

    // Unloads the saver window, clears the running mark and ends the process.
    [[noreturn]] void EndRun(int exitCode);
    [[noreturn]] void EndProgram(int exitCode);

    // The splash of a run and the about box of the settings dialog; made when first needed.
    std::unique_ptr<about::frmAboutBox> aboutBox;
    // The preview's form, while the preview mode runs.
    std::unique_ptr<preview::ControlForm> previewForm;

    uint32_t Now() { return platform.clock().timeGetTime(); }
    void Sleep(uint32_t ms) { platform.clock().sleep(ms); }
    void DoEvents() { app.doEvents(); }

private:
    std::unique_ptr<display::DisplayEngine> display_;
    std::unique_ptr<frmScrnSavr> saverWindow_;
    std::unique_ptr<sound::Sounds> sounds_;
};

}  // namespace vorka::shell
