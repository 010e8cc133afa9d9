// Scene 7: an ogre and zombies in one large loop of sixteen pages, a picture in front of it, and
// the grunts, moans, hits and falls that go with its steps.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene7 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t SequenceTick = 1;
    int16_t SequenceStep = 0;  // 1-61
    int16_t AnimPage = 0;      // main page list slot, 0-15
    int16_t AnimColumn = 0, AnimRow = 0;
    bool RepeatDone = false;   // steps 29-35 have been played twice in this loop

private:
    void PlayStepSounds(Kit& kit);
    void Moan(Kit& kit);
    void Pain(Kit& kit);

    std::optional<display::Surface> cover_;
};

}  // namespace vorka::scenes
