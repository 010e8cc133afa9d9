// The sibling's fifteen scenes, each painted as one master with its actors and carrying its own
// waves (a wave two scenes share is written by the first of them).
#pragma once

#include <cstddef>
#include <vector>

#include "art/Compose.h"

namespace assetgen {

inline constexpr size_t kV1SceneCount = 15;

struct V1Scene {
    int number;
    SceneArt (*paint)();
};

SceneArt v1Scene1();  // the lava field: storm, souls, a portal, and the soldier who comes through
// The scenes painted so far, in number order.
std::vector<V1Scene> v1Scenes();

}  // namespace assetgen
