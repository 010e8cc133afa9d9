// The fire shrine of scene 9 as POV-Ray scene text: the shrine (an arched niche of hand-laid
// stone between two pillars, a stepped dais, a lava channel before it; rendered once), and the
// demon rising out of the bronze brazier in one phase of its breath (rendered per frame over a
// transparent ground) with the fire that streams up around him (rendered per frame as glowing gas
// on black, to be added over the picture).
#pragma once

#include <string>

namespace assetgen {

// World units: the camera's picture plane z = 0 spans 5.12 x 3.84, so a design pixel there is
// 0.01; y is up, z goes into the picture. `phase` is the loop's time in [0, 1).

// The shrine without the demon and his fire. Soft shadows: it is rendered once.
std::string shrineSetScene();
// The demon and the brazier's bowl in `phase`, lit by the fire and the lava, over a transparent
// ground.
std::string shrineDemonScene(double phase);
// The fire in `phase` on black, with the demon and the bowl standing black in front of the fire
// behind them; its light is added to the composed picture.
std::string shrineFireScene(double phase);

}  // namespace assetgen
