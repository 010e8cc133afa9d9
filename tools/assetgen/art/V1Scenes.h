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

SceneArt v1Scene2();  // the castle yard by night: a zombie slapping at a hen house
SceneArt v1Scene3();  // the engine hall: a chained demon, a window slit, a beam engine, a portcullis
SceneArt v1Scene4();  // the gate watch: a turning alarm beacon and a blinking alarm board
SceneArt v1Scene5();  // the cistern mill: a water wheel, a rat at a trough, a dripping tap
SceneArt v1Scene6();  // the broken chapel: a mercenary, his rocket tube and the vault that falls on him

// The scenes painted so far, in number order.
std::vector<V1Scene> v1Scenes();

}  // namespace assetgen
