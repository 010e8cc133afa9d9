#include "shell/Main.h"

#include "director/Director.h"
#include "display/DisplayEngine.h"
#include "display/Scaling.h"
#include "process/BuildInfo.h"
#include "process/ErrorPolicy.h"
#include "settings/Settings.h"
#include "shell/CommandLine.h"
#include "shell/Pacing.h"
#include "shell/Saver.h"
#include "shell/frmScrnSavr.h"

namespace vorka::shell {

namespace {

void RunSettingsMode(Saver& s, const ModeHooks& hooks) {
    s.run.ProgressNumber = 1;
    s.run.DialogMode = true;
    settings::ReadRegistry(s);
    if (hooks.settingsDialog) hooks.settingsDialog(s);
}

void RunPreviewMode(Saver& s, const std::string& line, const ModeHooks& hooks) {
    s.run.PreviewWindow = PreviewWindowOf(line);
    s.run.PreviewEnded = false;
    if (!hooks.preview) return;
    hooks.preview(s);
    while (!s.run.PreviewEnded) {
        s.DoEvents();
        if (!s.run.PreviewEnded) s.app.waitForEvents();
    }
}

// After a lost surface no more ticks run, but the window still answers its input and a close
// from outside still ends the program properly.
[[noreturn]] void ServeFrozenWindow(Saver& s) {
    for (;;) {
        s.DoEvents();
        if (s.run.ExitRequested) {
            s.saverWindow().unload();
            s.ClearRunningMark();
            s.EndProgram(0);
        }
        s.app.waitForEvents();
    }
}

void StartSequence(Saver& s, const ModeHooks& givenHooks, const HackOptions& options) {
    process::RunState& run = s.run;
    // Inside a daemon's window the run starts without the splash: the daemon's user did not ask
    // for the saver, it came on by itself, and a box of text does not belong in a blanked screen.
    ModeHooks hooks = givenHooks;
    if (run.HackMode) hooks.prepareSplash = hooks.showSplash = hooks.unloadSplash = nullptr;
    run.SceneReady = false;
    run.DialogMode = false;
    s.platform.random().seed(s.Now());
    run.ProgressNumber = 3;
    settings::ReadRegistry(s);
    // Inside a daemon's window the daemon locks the screen; the saver's own prompt never shows.
    // The daemon's options for this hack override the user's settings for this run only.
    if (run.HackMode) {
        s.settings.PWProtected = 0;
        if (options.sceneMinutes) s.settings.SceneMinutes = CheckedInt16(*options.sceneMinutes);
        if (options.volume) s.settings.VolumeOffset = *options.volume - 4000;
        if (options.noSound) s.settings.SoundEnabled = 0;
    }
    run.ProgressNumber = 3;
    run.PlatformId = s.platform.system().platformId();
    s.SetRunningMark();
    run.ProgressNumber = 3;
    run.AboutOkVisible = false;
    if (hooks.prepareSplash) hooks.prepareSplash(s);
    run.SplashDone = false;
    s.HideMouse();
    run.IgnoreNextKey = false;
    run.IgnoreNextMouse = true;
    run.SkySnapshotMade = false;
    run.SleepMs = 50;
    run.ProgressNumber = 3;

    const platform::ScreenMetrics screen = s.platform.windows().screen();
    const double widthTwips = double(screen.widthPx) * screen.twipsPerPixelX;
    const double heightTwips = double(screen.heightPx) * screen.twipsPerPixelY;
    run.ScreenWidth = CheckedInt16(display::RoundHalfEven(widthTwips / screen.twipsPerPixelX));
    run.ScreenHeight = CheckedInt16(display::RoundHalfEven(heightTwips / screen.twipsPerPixelY));
    if (s.settings.Force800x600 == 1 && run.ScreenWidth > 640) {
        run.OffsetX = CheckedInt16(display::RoundHalfEven((run.ScreenWidth - 640) / 2.0));
        run.OffsetY = CheckedInt16(display::RoundHalfEven((run.ScreenHeight - 480) / 2.0));
        run.ScreenWidth = 640;
        run.ScreenHeight = 480;
    } else {
        run.OffsetX = 0;
        run.OffsetY = 0;
    }

    run.ProgressNumber = 3;
    run.ProgressNumber = 4;
    s.display().InitSurfaces([&s] { director::ShowBetweenScenesPicture(s.director); });

    if (hooks.showSplash) hooks.showSplash(s);
    run.ProgressNumber = 5;
    if (hooks.setupSounds) hooks.setupSounds(s);
    run.ProgressNumber = 6;
    if (hooks.showSplash) {
        while (!run.SplashDone) {
            s.DoEvents();
            s.Sleep(0);
            if (!run.SplashDone) s.app.waitForEvents();
        }
    }
    s.display().UpdatePrimary();
    if (hooks.unloadSplash) hooks.unloadSplash(s);
    s.saverWindow().makeTopmost();
    if (hooks.pickAScene) hooks.pickAScene(s);
}

void Tick(Saver& s, const ModeHooks& hooks) {
    process::RunState& run = s.run;
    run.ProgressNumber = 7;
    if (hooks.tick && run.SceneNumber >= 1 && run.SceneNumber <= 18) hooks.tick(s, run.SceneNumber);
    CountFrame(run, s.Now(), s.Now());
    run.ProgressNumber = 21;
    s.display().UpdatePrimary();
    s.DoEvents();
    run.SleepMs = AdjustedSleep(run.SceneNumber, run.FramesPerSecond, run.SleepMs);
    s.Sleep(static_cast<uint32_t>(run.SleepMs));
    if (run.ExitRequested) {
        s.saverWindow().unload();
        s.ClearRunningMark();
        s.EndProgram(0);
    }
    s.saverWindow().SceneTimer.setEnabled(true);
}

void RunMode_(Saver& s, const ModeHooks& hooks, const HackOptions& options = {}) {
    s.run.ProgressNumber = 2;
    // A second run must not start beside a saver window, settings dialog or preview of ours. A
    // daemon starts one hack per screen at once: those never wait for each other.
    if (!s.run.HackMode && s.platform.windows().findWindow(process::SaverCaption)) return;
    try {
        StartSequence(s, hooks, options);
        for (;;) Tick(s, hooks);
    } catch (const RuntimeError& e) {
        if (e.number() == err::SurfaceLost) ServeFrozenWindow(s);
        process::FatalError(s, process::ErrorPlace::Main, e);
    }
}

}  // namespace

void Main(Saver& saver, const std::string& commandLine, const ModeHooks& hooks) {
    Launch launch;
    launch.mode = ModeOf(commandLine);
    launch.commandLine = commandLine;
    Main(saver, launch, hooks);
}

void Main(Saver& saver, const Launch& launch, const ModeHooks& hooks) {
    saver.run.LastRoutine = "Main";
    // A request to terminate (a daemon ending its hack, the session ending) leaves at once and
    // cleanly, the running mark undone, in every mode.
    saver.platform.system().onTerminationRequest([&saver] { saver.EndRun(0); });
    // Whatever a routine without an error policy of its own lets through (an input handler while
    // the frozen window is served, a failed allocation) ends in the general report, not in an abort.
    try {
        switch (launch.mode) {
        case RunMode::Settings: RunSettingsMode(saver, hooks); break;
        case RunMode::Run: RunMode_(saver, hooks); break;
        case RunMode::Hack:
            saver.run.HackMode = true;
            saver.platform.windows().embedIn(launch.hostWindow);
            RunMode_(saver, hooks, launch.options);
            break;
        case RunMode::Preview: RunPreviewMode(saver, launch.commandLine, hooks); break;
        case RunMode::None: saver.ShowMouse(); break;
        }
    } catch (const std::exception& e) {
        process::FatalError(saver, process::ErrorPlace::Main, AsRuntimeError(e));
    }
}

}  // namespace vorka::shell
