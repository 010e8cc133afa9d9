// A flame as POV-Ray scene text, shared by the scenes whose torches and candles are rendered.
#pragma once

#include <string>

namespace assetgen {

// A flame as three tongues of glowing lobes rising from `base` (world units), the middle one the
// tallest, each swaying and stretching on its own periods so that `phase` 0..1 closes the loop:
// white-hot at the root, orange, then red and thinning to nothing at the tips; a faint halo of
// glow round it.
// `base` is scene text (a vector expression); the flame casts no shadow.
std::string povFlame(const char* base, double height, double width, double phase, int seed);

}  // namespace assetgen
