// The dungeon cell of scene 11 as POV-Ray scene text: the cell, the prisoner hanging in his chains,
// and the small moving things (the torch's flame, the lantern, the drip under the grate). The cell
// is rendered whole; each moving part alone, under the cell's lights, on a transparent ground.
#pragma once

#include <string>

namespace assetgen {

struct PrisonerPose {
    double breath = 0;  // 0 emptied .. 1 the chest filled, the shoulders lifted
    double moan = 0;    // 0 head hanging on the chest .. 1 thrown back, the jaw hanging open
    double sway = 0;    // -1 .. 1, the body swinging a little in its chains
};

// The cell; `rest` is the pose whose shadow the cell's wall and floor carry.
std::string cellSetScene(const PrisonerPose& rest);
// The prisoner alone in `pose`, with his cuffs.
std::string cellPrisonerScene(const PrisonerPose& pose);
// The moving parts at `phase` 0..1 of their loops.
std::string cellTorchScene(double phase);
std::string cellLanternScene(double phase);
std::string cellDripScene(double phase);

}  // namespace assetgen
