// The program's start routine: chooses the mode from the command line and carries it out.
#pragma once

#include <functional>
#include <string>

#include "shell/CommandLine.h"

namespace vorka::shell {

class Saver;

// What the other modes and the later steps of a run plug in. Each is optional; a missing one is
// skipped.
struct ModeHooks {
    std::function<void(Saver&)> settingsDialog;   // /c: shows the settings dialog modally
    std::function<void(Saver&)> preview;          // /p: loads the preview form
    std::function<void(Saver&)> prepareSplash;    // loads the splash before the pointer hides
    std::function<void(Saver&)> showSplash;       // shows it over the between-scenes picture
    std::function<void(Saver&)> setupSounds;      // opens the device and the common sounds
    std::function<void(Saver&)> unloadSplash;     // once the splash has had its time
    std::function<void(Saver&)> pickAScene;       // the first scene, and every scene change
    std::function<void(Saver&, int16_t scene)> tick;  // the current scene's tick
};

// Runs the program for one command line. Every ending of the run goes through
// platform::System::endProgram; Main returns only when the program is to end quietly.
void Main(Saver& saver, const std::string& commandLine, const ModeHooks& hooks);
// The same for a launch decided by LaunchOf (a daemon's hack among them).
void Main(Saver& saver, const Launch& launch, const ModeHooks& hooks);

}  // namespace vorka::shell
