/*
 * Fills the pause inside a scene change, after the old scene is released and before the next is
 * set up, keeping its surface and count in the Director.
 */
#include "director/Director.h"
#include "display/DisplayEngine.h"
#include "process/Process.h"

namespace vorka::director {

void ShowBetweenScenesPicture(Director& d) {
    process::Process& saver = d.saver;
    display::DisplayEngine& screen = saver.display();
    if (!d.BetweenScenesPicture) {
        d.BetweenScenesPicture = display::Surface::fromPicture(
            "between-scenes picture", saver.platform.pictures().carried(platform::CarriedPicture::BetweenScenes));
    }
    screen.DrawPicture(screen.backBuffer(), *d.BetweenScenesPicture);
    d.BetweenScenesCount = static_cast<int16_t>(d.BetweenScenesCount + 1);
    if (d.BetweenScenesCount > 2) {
        // Showings one and two stay silent; later counts go 3, then 4 back to 3, so the int16_t
        // cannot overflow.
        d.BetweenScenesCount = 3;
        if (saver.settings.SoundEffects != 0 && d.PlayClunk) d.PlayClunk();
    }
    screen.UpdatePrimary();
    saver.Sleep(2000);
}

}  // namespace vorka::director
