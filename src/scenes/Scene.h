// A scene: its set-up, its tick and its release. One object per scene number lives for the whole
// process, so a scene's counters keep their values when it is left (its set-up starts them
// afresh).
#pragma once

#include <array>
#include <optional>

#include "display/Surface.h"

namespace vorka::scenes {

class Kit;

class Scene {
public:
    virtual ~Scene() = default;
    // Sets the scale for the design size, starts the counters, loads the sheets and pages and
    // opens the sounds. Draws nothing.
    virtual void SetUp(Kit& kit) = 0;
    // Composes the tick's changes on the back buffer.
    virtual void Tick(Kit& kit) = 0;
    // Frees what the scene holds when the director leaves it.
    virtual void Release(Kit& kit) {}
    // Runs before each strip of the rising transition draws this scene's background.
    virtual void BeforeStrip(Kit& kit, display::Surface& background) {}
};

// The shared page lists of the scenes that load many pictures.
struct PageLists {
    std::array<std::optional<display::Surface>, 30> main;
    std::array<std::optional<display::Surface>, 12> second;
};

}  // namespace vorka::scenes
