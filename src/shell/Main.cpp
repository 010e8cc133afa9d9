#include "shell/Main.h"

#include "director/Director.h"
#include "display/DisplayEngine.h"
#include "display/Scaling.h"
#include "process/BuildInfo.h"
#include "process/ErrorPolicy.h"
#include "settings/Settings.h"
#include "shell/CommandLine.h"
#include "shell/HostWatch.h"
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
// Inside a daemon's window the program also ends with that window, looked at as often as a tick
// would.
[[noreturn]] void ServeFrozenWindow(Saver& s, HostWatch& watch) {
    for (;;) {
        s.DoEvents();
        if (!s.run.ExitRequested && watch.look(s.platform.windows(), s.Now()) == HostWatch::Change::Gone)
            s.run.ExitRequested = true;
        if (s.run.ExitRequested) {
            s.saverWindow().unload();
            s.ClearRunningMark();
            s.EndProgram(0);
        }
        if (watch.watching()) s.platform.windows().waitForEvents(HostWatch::LookEveryMs);
        else s.app.waitForEvents();
    }
}

// The drawing area: the screen, or 640 x 480 in its middle when centring is on.
void SetDrawingArea(Saver& s, HostWatch& watch) {
    process::RunState& run = s.run;
    const platform::ScreenMetrics screen = s.platform.windows().screen();
    watch.madeFor(screen.widthPx, screen.heightPx);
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
}

// A daemon's window that changed size: the drawing area and everything made for its size (the
// saver window, the back buffer, the scene's pictures and snapshots) are made again as at the
// start of the run, and the next scene sets itself up at the new size and rises into view.
void FollowHostSize(Saver& s, const ModeHooks& hooks, HostWatch& watch) {
    s.saverWindow().unload();
    // Unloading the window is how a close from outside asks the run to end; this one is made again
    // at once, and the run goes on.
    s.run.ExitRequested = false;
    SetDrawingArea(s, watch);
    s.run.SkySnapshotMade = false;
    s.display().InitSurfaces([] {});  // the change of scene shows the between-scenes picture
    s.saverWindow().makeTopmost();
    if (hooks.pickAScene) hooks.pickAScene(s);
}

// Inside a daemon's window the run ends with that window: nothing is left to draw on.
void WatchHost(Saver& s, const ModeHooks& hooks, HostWatch& watch) {
    switch (watch.look(s.platform.windows(), s.Now())) {
    case HostWatch::Change::None: break;
    case HostWatch::Change::Gone: s.run.ExitRequested = true; break;
    case HostWatch::Change::Resized: FollowHostSize(s, hooks, watch); break;
    }
}

void StartSequence(Saver& s, const ModeHooks& givenHooks, const HackOptions& options, HostWatch& watch) {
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

    SetDrawingArea(s, watch);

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

void Tick(Saver& s, const ModeHooks& hooks, HostWatch& watch) {
    process::RunState& run = s.run;
    run.ProgressNumber = 7;
    if (hooks.tick && run.SceneNumber >= 1 && run.SceneNumber <= 18) hooks.tick(s, run.SceneNumber);
    CountFrame(run, s.Now(), s.Now());
    run.ProgressNumber = 21;
    s.display().UpdatePrimary();
    s.DoEvents();
    run.SleepMs = AdjustedSleep(run.SceneNumber, run.FramesPerSecond, run.SleepMs);
    s.Sleep(static_cast<uint32_t>(run.SleepMs));
    if (!run.ExitRequested) WatchHost(s, hooks, watch);
    if (run.ExitRequested) {
        s.saverWindow().unload();
        s.ClearRunningMark();
        s.EndProgram(0);
    }
    s.saverWindow().SceneTimer.setEnabled(true);
}

void RunMode_(Saver& s, const ModeHooks& hooks, const HackOptions& options = {}, uint64_t hostWindow = 0) {
    s.run.ProgressNumber = 2;
    // A second run must not start beside a saver window, settings dialog or preview of ours. A
    // daemon starts one hack per screen at once: those never wait for each other.
    if (!s.run.HackMode && s.platform.windows().findWindow(process::SaverCaption)) return;
    HostWatch watch(hostWindow);
    try {
        StartSequence(s, hooks, options, watch);
        for (;;) Tick(s, hooks, watch);
    } catch (const RuntimeError& e) {
        if (e.number() == err::SurfaceLost) ServeFrozenWindow(s, watch);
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
            RunMode_(saver, hooks, launch.options, launch.hostWindow);
            break;
        case RunMode::Preview: RunPreviewMode(saver, launch.commandLine, hooks); break;
        case RunMode::None: saver.ShowMouse(); break;
        }
    } catch (const std::exception& e) {
        process::FatalError(saver, process::ErrorPlace::Main, AsRuntimeError(e));
    }
}

}  // namespace vorka::shell
