// Scene 14: a train that passes now and then in the distance, and a figure breathing heavily over
// its backdrop.
#pragma once

#include <cstdint>
#include <optional>

#include "scenes/Scene.h"

namespace vorka::scenes {

class Scene14 : public Scene {
public:
    void SetUp(Kit& kit) override;
    void Tick(Kit& kit) override;
    void Release(Kit& kit) override;

    int16_t DividerA = 0;
    int16_t WaitA = 10;   // steps the train still rests before its next pass
    int16_t FrameA = 0;   // 0-39
    int16_t DividerB = 0;
    int16_t FrameB = 0;   // 0-4

private:
    std::optional<display::Surface> sheetA_, sheetB_, backdrop_;
};

}  // namespace vorka::scenes
