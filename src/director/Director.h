// The scene director: which scene plays, and the change from one scene to the next.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "display/Surface.h"
#include "scenes/Scene.h"
#include "scenes/SceneKit.h"

namespace vorka::process {
class Process;
}

namespace vorka::director {

// The director of one process: the process it plays in, the kit the scenes draw with (which keeps
// the pictures they share) and how far the change of scenes has come.
struct Director {
    explicit Director(process::Process& p) : saver(p), kit(p) {}
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    process::Process& saver;
    scenes::Kit kit;

    int16_t SceneMinuteCount = 0;    // whole minutes since the last change
    int16_t BetweenScenesCount = 0;  // showings of the between-scenes picture, held at 3
    bool Changing = false;           // a change is under way; no second one may start inside it
    std::optional<display::Surface> BetweenScenesPicture;  // made once, on first use
    // One object per scene number, made on first use and kept for the process.
    std::array<std::unique_ptr<scenes::Scene>, 19> Scenes;

    // The director's sounds, set when the common sounds are open.
    std::function<void()> PlayClunk;
    std::function<void()> StartGate;
    std::function<void()> StopGate;
};

// Draws the between-scenes picture on the back buffer, presents it and holds it for 2 seconds
// (no events are delivered meanwhile). From the third showing of a run on, the clunk plays.
void ShowBetweenScenesPicture(Director& director);

// Leaves the current scene, chooses and sets up the next one and lets its background rise into
// view. Errors end the run with the report, except a lost surface, which stops the change.
void PickAScene(Director& director);

// The scene timer: counts minutes and changes the scene when its time is up.
void SceneTimerTick(Director& director);

// The scene key: changes the scene at once and restarts the minute count.
void SceneKey(Director& director);

// The current scene's tick.
void TickScene(Director& director, int16_t scene);

// The scene object of a number (made on first use), or null when there is none.
scenes::Scene* SceneOf(Director& director, int number);

}  // namespace vorka::director
