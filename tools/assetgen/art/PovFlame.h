// A flame as POV-Ray scene text, shared by the scenes that burn torches and candles.
#pragma once

#include <string>

namespace assetgen {

// Three tongues of glowing lobes rising from `base` (a vector expression in world units), the
// middle one the tallest, each swaying and stretching on its own periods so that `phase` 0..1
// closes the loop: white-hot at the root, orange, then red and thinning to nothing at the tips,
// with a faint halo of glow round it. `seed` sets the flame's own sway.
std::string povFlame(const char* base, double height, double width, double phase, int seed);

}  // namespace assetgen
