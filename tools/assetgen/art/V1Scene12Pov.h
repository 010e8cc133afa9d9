// The kennel of scene 12 as POV-Ray scene text: the cellar with its pens, torch, candle, coal
// basket, flagged floor, the near pen's wall, the lantern over the water trough, the chain's ring,
// bucket, puddle, carcass, straw and bones (the set), the chained hound in one pose, and the two
// small flames. Every part is lit by the same lights; a render of the set with one of the moving
// parts added differs from the set's own render only where that part is.
#pragma once

#include <string>

namespace assetgen {

struct HoundPose {
    double bark = 0;    // 0 growling low .. 1 head thrown up, jaws wide
    double crouch = 0;  // 0 .. 1 gathering itself on its haunches for the next bark
    double breath = 0;  // -1 .. 1
};

// Lights, camera and the declarations every part uses; soft shadows cost area lights.
std::string kennelHeader(bool softShadows);
// The room without the hound or the flames, to follow kennelHeader().
std::string kennelSet();
// The hound in `pose` with the part of its chain that rises to the collar, to follow kennelSet().
std::string kennelHound(const HoundPose& pose);
// The torch's and the candle's flames at `phase` 0..1 of their loops, to follow kennelSet().
std::string kennelTorchFlame(double phase);
std::string kennelCandleFlame(double phase);

}  // namespace assetgen
