/*
 * Binds the subsystems to each other through lambdas, so the window and the director can trigger
 * work in layers they do not name. The returned hooks receive the Saver on each call. The
 * callbacks stored in the window and the director capture it by reference instead, which holds
 * because the Saver owns both.
 */
#include "shell/Wiring.h"

#include "about/Splash.h"
#include "about/frmAboutBox.h"
#include "director/Director.h"
#include "preview/ControlForm.h"
#include "settings/frmSetup.h"
#include "shell/Saver.h"
#include "shell/frmScrnSavr.h"
#include "sound/Sound.h"

namespace vorka::shell {

ModeHooks Wire(Saver& saver) {
    ModeHooks hooks;
    hooks.settingsDialog = [](Saver& s) {
        // The about box is passed as a function, so it is not requested until the dialog calls for
        // it.
        settings::ShowSettingsDialog(s, [&s]() -> forms::Form& { return about::AboutBox(s, s.aboutBox); });
    };
    hooks.preview = [](Saver& s) { preview::LoadPreview(s, s.previewForm); };
    hooks.prepareSplash = [](Saver& s) { about::PrepareSplash(s, s.aboutBox); };
    hooks.showSplash = [](Saver& s) { about::ShowSplash(s, s.aboutBox); };
    hooks.setupSounds = [](Saver& s) { sound::SetupSounds(s); };
    hooks.unloadSplash = [](Saver& s) { about::UnloadSplash(s.aboutBox); };
    hooks.pickAScene = [](Saver& s) { director::PickAScene(s.director); };
    hooks.tick = [](Saver& s, int16_t scene) { director::TickScene(s.director, scene); };

    frmScrnSavr& window = saver.saverWindow();
    window.SceneTimerTick = [&saver] { director::SceneTimerTick(saver.director); };
    window.SceneKey = [&saver] { director::SceneKey(saver.director); };
    // The latch goes by reference: sound::VolumeKey clears it on a press, and the window's key-up
    // handler sets it again.
    window.VolumeKey = [&saver, &window](int key) { sound::VolumeKey(saver, key, window.VolumeKeyArmed); };

    director::Director& d = saver.director;
    d.PlayClunk = [&saver] { sound::PlayClunk(saver); };
    d.StartGate = [&saver] { sound::StartGate(saver); };
    d.StopGate = [&saver] { sound::StopGate(saver); };
    return hooks;
}

}  // namespace vorka::shell
