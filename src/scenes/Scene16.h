// Scene 16: a tall figure's idle loop that now and then goes on into a long action, a small
// object it handles, and a small event every 120 ticks.
#pragma once

#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene16 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t FrameA = 0;  // 0-68: 0-41 loop, 42-68 the long action
    int16_t FrameC = 27; // 0-119; 0-24 are drawn

private:
    std::optional<display::Surface> sheetB_, sheetC_;
};

}  // namespace vorka::scenes
