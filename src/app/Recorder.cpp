#include "app/Recorder.h"

#include <exception>

#include "display/DisplayEngine.h"
#include "process/BuildInfo.h"
#include "shell/Main.h"
#include "shell/Saver.h"
#include "shell/Wiring.h"

namespace vorka::app {

namespace {
// Neither is a std::exception: nothing on the way up takes them for a failure of the saver's own.
struct Done {};
struct SinkFailed {  // the frame sink's own failure, carried past the saver's error policies
    std::exception_ptr failure;
};
}  // namespace

int Record(const Recording& r, const FrameSink& frame) {
    headless::HeadlessPlatform platform(r.width, r.height, r.seed);
    platform.keepScreen = r.keepScreen;
    platform.setSetting(process::AppName, "Path", r.saverDir);
    platform.setSetting(process::SiblingAppName, "Path", r.v1Dir);
    platform.setSetting(process::AppName, "UseV1Scenes", r.v1Dir.empty() ? "0" : "1");
    platform.setSetting(process::AppName, "SceneMinutes", "0");
    platform.setSetting(process::AppName, "SoundEnabled", "0");

    shell::Saver saver(platform);
    saver.display().SetRedrawOnlyChanges(r.redrawOnlyChanges);
    shell::ModeHooks hooks = shell::Wire(saver);
    hooks.prepareSplash = hooks.showSplash = hooks.unloadSplash = nullptr;
    const auto pick = hooks.pickAScene;
    bool first = true;
    hooks.pickAScene = [&](shell::Saver& s) {
        // The cycle goes on from the scene before the one wanted.
        if (first) s.run.SceneNumber = static_cast<int16_t>(r.scene - 1);
        first = false;
        pick(s);
    };
    int frames = 0;
    bool ready = false;
    uint32_t readyAt = 0;
    platform.onFrame = [&](const headless::Frame& f) {
        if (!saver.run.SceneReady) return;
        if (!ready) ready = true, readyAt = f.time;
        const uint32_t t = f.time - readyAt;
        if (t >= r.milliseconds) throw Done{};
        ++frames;
        if (r.presented) r.presented(f.changed);
        try {
            frame(t, f.screen, f.changedPixels);
        } catch (...) {
            throw SinkFailed{std::current_exception()};
        }
    };
    try {
        shell::Main(saver, "/s", hooks);
    } catch (const Done&) {
    } catch (const SinkFailed& f) {
        std::rethrow_exception(f.failure);
    } catch (const headless::HeadlessPlatform::Ended& e) {
        if (e.exitCode != 0) throw RuntimeError(err::InternalError, "the scene could not be played");
    }
    return frames;
}

}  // namespace vorka::app
