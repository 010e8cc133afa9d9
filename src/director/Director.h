// The scene director: which scene plays, and the change from one scene to the next.
#pragma once

#include <cstdint>
#include <optional>

#include "display/Surface.h"

namespace vorka::shell {
class Saver;
}

namespace vorka::director {

struct DirectorState {
    int16_t SceneMinuteCount = 0;    // whole minutes since the last change
    int16_t BetweenScenesCount = 0;  // showings of the between-scenes picture, held at 3
    std::optional<display::Surface> BetweenScenesPicture;  // made once, on first use
};

// Draws the between-scenes picture on the back buffer, presents it and holds it for 2 seconds
// (no events are delivered meanwhile). From the third showing of a run on, the clunk plays.
void ShowBetweenScenesPicture(shell::Saver& saver);

}  // namespace vorka::director
