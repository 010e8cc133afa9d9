// What every layer needs of one saver process: the platform it runs on, the forms runtime, the run
// state, the settings record, the message boxes, the error log, the pointer's display count, the
// running mark and the ways out. The shell's Saver is one, with the subsystems it makes; every
// layer below the shell is handed this and nothing of the shell.
#pragma once

#include <cstdint>
#include <string>

#include "forms/Form.h"
#include "platform/Platform.h"
#include "process/RunState.h"
#include "process/Settings.h"

namespace vorka::display {
class DisplayEngine;
}
namespace vorka::sound {
class Sounds;
}

namespace vorka::process {

class Process {
public:
    explicit Process(platform::Platform& p) : platform(p), app(p) {}
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    platform::Platform& platform;
    forms::Application app;
    RunState run;
    Settings settings;

    // What several layers share, made by the shell and handed over before anything runs: the saver
    // window and its scene timer as plain forms, the display engine and the sounds. Known here by
    // name only, so that a layer reaches them without including the one that makes them.
    forms::Form& saverWindow() { return *shared_.saverWindow; }
    forms::Timer& sceneTimer() { return *shared_.sceneTimer; }
    display::DisplayEngine& display() { return *shared_.display; }
    sound::Sounds& sounds() { return *shared_.sounds; }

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

    uint32_t Now() { return platform.clock().timeGetTime(); }
    void Sleep(uint32_t ms) { platform.clock().sleep(ms); }
    void DoEvents() { app.doEvents(); }

protected:
    ~Process() = default;

    struct Shared {
        forms::Form* saverWindow = nullptr;
        forms::Timer* sceneTimer = nullptr;
        display::DisplayEngine* display = nullptr;
        sound::Sounds* sounds = nullptr;
    };
    // Called once by the shell, which owns these objects for as long as the process lives.
    void Share(const Shared& shared) { shared_ = shared; }

private:
    Shared shared_;
};

}  // namespace vorka::process
