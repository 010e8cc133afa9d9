// The scene director: which scene plays, and the change from one scene to the next.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "display/Surface.h"
#include "scenes/Scene.h"

namespace vorka::shell {
class Saver;
}

namespace vorka::director {

struct DirectorState {
    int16_t SceneMinuteCount = 0;    // whole minutes since the last change
    int16_t BetweenScenesCount = 0;  // showings of the between-scenes picture, held at 3
    bool Changing = false;           // a change is under way; no second one may start inside it
    std::optional<display::Surface> BetweenScenesPicture;  // made once, on first use
    std::optional<display::Surface> SkySnapshot;            // the sky of scene 1, made once a run
    scenes::PageLists Pages;
    // One object per scene number, made on first use and kept for the process.
    std::array<std::unique_ptr<scenes::Scene>, 19> Scenes;

    // The director's sounds, set when the common sounds are open.
    std::function<void()> PlayClunk;
    std::function<void()> StartGate;
    std::function<void()> StopGate;
};

// Draws the between-scenes picture on the back buffer, presents it and holds it for 2 seconds
// (no events are delivered meanwhile). From the third showing of a run on, the clunk plays.
void ShowBetweenScenesPicture(shell::Saver& saver);

// Leaves the current scene, chooses and sets up the next one and lets its background rise into
// view. Errors end the run with the report, except a lost surface, which stops the change.
void PickAScene(shell::Saver& saver);

// The scene timer: counts minutes and changes the scene when its time is up.
void SceneTimerTick(shell::Saver& saver);

// The scene key: changes the scene at once and restarts the minute count.
void SceneKey(shell::Saver& saver);

// The current scene's tick.
void TickScene(shell::Saver& saver, int16_t scene);

// The scene object of a number (made on first use), or null when there is none.
scenes::Scene* SceneOf(shell::Saver& saver, int number);

}  // namespace vorka::director
