#include "shell/Wiring.h"

#include "director/Director.h"
#include "shell/Saver.h"
#include "shell/frmScrnSavr.h"

namespace vorka::shell {

ModeHooks Wire(Saver& saver) {
    ModeHooks hooks;
    hooks.pickAScene = [](Saver& s) { director::PickAScene(s); };
    hooks.tick = [](Saver& s, int16_t scene) { director::TickScene(s, scene); };

    frmScrnSavr& window = saver.saverWindow();
    window.SceneTimerTick = [&saver] { director::SceneTimerTick(saver); };
    window.SceneKey = [&saver] { director::SceneKey(saver); };
    return hooks;
}

}  // namespace vorka::shell
