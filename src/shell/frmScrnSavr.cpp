/*
 * Turns the window's input into run actions. Keys and the scene timer go out through callbacks
 * that are filled after construction, so each is tested before it is called. Other keys, clicks
 * and larger pointer moves end in EndScreensaver, unless a one-shot ignore flag in the run state
 * swallows them.
 */
#include "shell/frmScrnSavr.h"

#include <cmath>
#include <cstdlib>

#include "display/Scaling.h"
#include "process/BuildInfo.h"
#include "settings/EndScreensaver.h"
#include "shell/Saver.h"

namespace vorka::shell {

frmScrnSavr::frmScrnSavr(Saver& saver) : forms::Form(saver.app, "frmScrnSavr"), SceneTimer(*this, "SceneTimer", 60000), saver_(saver) {
    setCaption(process::SaverCaption);
    border = forms::BorderStyle::None;
    maximized = true;
    setBackColor(forms::colour::Black);
    controlBox = false;
    showInTaskbar = false;
    keyPreview = true;
    Form_Load = [this] { Form_Load_(); };
    Form_KeyDown = [this](int k, int s) { Form_KeyDown_(k, s); };
    Form_KeyUp = [this](int k, int s) { Form_KeyUp_(k, s); };
    Form_MouseDown = [this](int b, int s, float x, float y) { Form_MouseDown_(b, s, x, y); };
    Form_MouseMove = [this](int b, int s, float x, float y) { Form_MouseMove_(b, s, x, y); };
    Form_QueryUnload = [this] { Form_QueryUnload_(); };
    // Looks the callback up at every tick, so one assigned or replaced after construction still
    // takes effect.
    SceneTimer.Tick = [this] {
        if (SceneTimerTick) SceneTimerTick();
    };
}

void frmScrnSavr::Form_Load_() {
    VolumeKeyArmed = true;
    setPlace({0, 0, saver_.run.ScreenWidth, saver_.run.ScreenHeight});
}

void frmScrnSavr::Form_KeyDown_(int key, int) {
    if (saver_.run.HackMode) return;  // no volume or scene keys either
    const bool sound = saver_.settings.SoundEnabled != 0;
    // With sound off these two keys are not special: they fall through and end the run like other
    // keys.
    if ((key == forms::vk::Subtract || key == forms::vk::Add) && sound) {
        if (VolumeKey) VolumeKey(key);
        return;
    }
    if (key == forms::vk::Multiply) {
        if (saver_.run.SceneReady && SceneKey) SceneKey();
        return;
    }
    // The flag is cleared on key-up, not here, so the auto-repeat of a held key is ignored too.
    if (saver_.run.IgnoreNextKey) return;
    MouseRefX = MouseRefY = 0;
    EndScreensaver();
}

void frmScrnSavr::Form_KeyUp_(int, int) {
    VolumeKeyArmed = true;
    if (saver_.run.IgnoreNextKey) saver_.run.IgnoreNextKey = false;
}

void frmScrnSavr::Form_MouseDown_(int, int, float, float) {
    if (saver_.run.IgnoreNextMouse) {
        saver_.run.IgnoreNextMouse = false;
        return;
    }
    MouseRefX = MouseRefY = 0;
    EndScreensaver();
}

// Tolerates jitter of up to two pixels per axis between events. At 15 twips per pixel the limit is
// 30: a move of 2 pixels passes and becomes the new reference, while 3 pixels give 45 and end the
// run. Because the reference follows each accepted move, a slow drift does not add up.
void frmScrnSavr::Form_MouseMove_(int, int, float xPx, float yPx) {
    if (saver_.run.IgnoreNextMouse) {
        saver_.run.IgnoreNextMouse = false;
        return;
    }
    const platform::ScreenMetrics screen = saver_.platform.windows().screen();
    const float x = xPx * static_cast<float>(screen.twipsPerPixelX);
    const float y = yPx * static_cast<float>(screen.twipsPerPixelY);
    const auto take = [&] {
        MouseRefX = display::RoundHalfEven(x);
        MouseRefY = display::RoundHalfEven(y);
    };
    if (MouseRefX == 0 || MouseRefY == 0) take();
    const float limitX = 2.0f * static_cast<float>(screen.twipsPerPixelX);
    const float limitY = 2.0f * static_cast<float>(screen.twipsPerPixelY);
    if (std::fabs(static_cast<float>(MouseRefX) - x) <= limitX && std::fabs(static_cast<float>(MouseRefY) - y) <= limitY) {
        take();
        return;
    }
    // Forgets the reference first, so that if the run goes on after the request, the next move is
    // measured afresh.
    MouseRefX = MouseRefY = 0;
    EndScreensaver();
}

void frmScrnSavr::Form_QueryUnload_() { saver_.run.ExitRequested = true; }

void frmScrnSavr::EndScreensaver() { settings::EndScreensaver(saver_, *this, true); }

}  // namespace vorka::shell
