#include <algorithm>
#include <cmath>

#include "director/Director.h"
#include "display/DisplayEngine.h"
#include "process/ErrorPolicy.h"
#include "process/Process.h"
#include "scenes/Scenes.h"

namespace vorka::director {

namespace {

int Round(double v) { return display::RoundHalfEven(v); }

std::string BackgroundFile(const process::Process& s, int scene) {
    if (scene >= 16) return s.settings.SaverDir + "Vorka" + std::to_string(scene) + ".gif";
    return s.settings.V1Dir + "Vorka" + std::to_string(scene) + ".BMP";
}

void ChooseNextScene(Director& st) {
    process::Process& s = st.saver;
    int16_t& scene = s.run.SceneNumber;
    if (scene == -1) {
        int16_t n = st.kit.Rand(s.settings.RandomSceneLow, 18);
        if (n == 0) n = 1;
        scene = n;
        return;
    }
    scene = static_cast<int16_t>(scene + 1);
    if (scene > 18) scene = s.settings.UseV1 ? 1 : 16;
}

// The new background rises from the bottom, strip by strip, pushing the old picture up.
void RiseInto(Director& st, scenes::Scene* scene, display::Surface& background, float k) {
    process::Process& s = st.saver;
    display::DisplayEngine& d = s.display();
    display::Surface& back = d.backBuffer();
    for (int y = 372; y >= 0; y -= 12) {
        if (scene) scene->BeforeStrip(st.kit, background);
        if (y > 0) {
            d.BltFast(back, 0, 0, back,
                      {0, Round(12.0 * d.BaseScaleY), Round(512.0 * d.BaseScaleX), Round((y - 1) * double(d.BaseScaleY))});
        }
        const double kd = k;
        const platform::Rect src{0, Round(y * kd), Round(512.0 * kd), Round(12.0 * kd)};
        // A strip reaches down at least to the top of the strip below it. Where a strip's rounded
        // height is less than the distance between two strips (22 rows for 22.5 on a screen 720
        // rows high), the rows between would show the old picture for as long as the scene plays.
        const int top = Round(y * kd * d.ScaleY);
        const int height = std::max(Round(12.0 * kd * d.ScaleY), Round((y + 12) * kd * d.ScaleY) - top);
        const platform::Rect dst{0, top, Round(512.0 * kd * d.ScaleX), height};
        d.Blt(back, dst, background, src, display::bltflags::Plain);
        d.UpdatePrimary();
        s.Sleep(50);
        s.DoEvents();
    }
}

void Change(Director& st) {
    process::Process& s = st.saver;
    s.sceneTimer().setEnabled(false);
    s.run.SceneReady = false;

    scenes::Kit& kit = st.kit;
    if (scenes::Scene* leaving = SceneOf(st, s.run.SceneNumber)) leaving->Release(kit);
    // The scene that made way, and the last background, are gone: their memory goes back before
    // the next scene's pictures are decoded.
    s.platform.system().releaseFreedMemory();
    ChooseNextScene(st);
    ShowBetweenScenesPicture(st);

    scenes::Scene* scene = SceneOf(st, s.run.SceneNumber);
    if (scene) scene->SetUp(kit);
    display::Surface background = s.display().LoadSurface(BackgroundFile(s, s.run.SceneNumber));

    display::DisplayEngine& d = s.display();
    float k = 1.0f;
    if (s.run.SceneNumber == 1) {
        kit.SetDesignSize(640, 480);
        k = 1.25f;
    }
    const bool noise = s.settings.BackgroundNoise != 0;
    if (noise && st.StartGate) st.StartGate();
    RiseInto(st, scene, background, k);
    if (noise && st.StopGate) st.StopGate();

    if (s.run.SceneNumber == 1) {
        kit.SetDesignSize(800, 600);
        if (!s.run.SkySnapshotMade) {
            s.run.SkySnapshotMade = true;
            const int w = Round(703.0 * d.ScaleX), h = Round(278.0 * d.ScaleY);
            kit.SkySnapshot() = d.MakeSurface("sky snapshot", w, h);
            d.Blt(*kit.SkySnapshot(), {0, 0, w, h}, d.backBuffer(), {0, 0, w, h}, display::bltflags::Plain);
        }
    }
    d.UpdatePrimary();
    s.sceneTimer().setEnabled(true);
    s.sceneTimer().setEnabled(true);
    s.run.SceneReady = true;
}

}  // namespace

scenes::Scene* SceneOf(Director& st, int number) {
    if (number < 1 || number > 18) return nullptr;
    auto& slot = st.Scenes[static_cast<size_t>(number)];
    if (!slot) slot = scenes::MakeScene(number);
    return slot.get();
}

void PickAScene(Director& st) {
    // A change runs for seconds and delivers events; one that is under way is never re-entered.
    if (st.Changing) return;
    st.Changing = true;
    try {
        Change(st);
    } catch (const RuntimeError& e) {
        st.Changing = false;
        if (e.number() == err::SurfaceLost) return;
        process::FatalError(st.saver, process::ErrorPlace::PickAScene, e);
    } catch (...) {
        st.Changing = false;
        throw;
    }
    st.Changing = false;
}

void SceneTimerTick(Director& st) {
    const process::Process& s = st.saver;
    if (s.settings.SceneMinutes <= 0) return;
    st.SceneMinuteCount = static_cast<int16_t>(st.SceneMinuteCount + 1);
    // During a change the minutes are counted; the next timer event starts the change.
    if (st.SceneMinuteCount >= s.settings.SceneMinutes && !st.Changing) {
        PickAScene(st);
        st.SceneMinuteCount = 0;
    }
}

void SceneKey(Director& st) {
    if (!st.saver.run.SceneReady) return;
    st.SceneMinuteCount = 0;
    PickAScene(st);
}

void TickScene(Director& st, int16_t number) {
    if (scenes::Scene* scene = SceneOf(st, number)) scene->Tick(st.kit);
}

}  // namespace vorka::director
