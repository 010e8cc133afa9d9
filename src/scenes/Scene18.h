// Scene 18: one large slow creature in two parts that share a frame number.
#pragma once

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene18 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;

    int16_t FrameAB = 0;  // 0-99, without 2, 60, 81, 85 and 91
};

}  // namespace vorka::scenes
