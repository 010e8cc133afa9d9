// The forge of scene 17 as POV-Ray scene text: the room (stone wall, hearth, hood, anvil, tools;
// rendered once), and the parts that move, each rendered over a transparent ground in its own
// cells and lit by the same lights as the room: the smith with his hammer, the fire in the
// hearth's mouth, the bellows.
#pragma once

#include <string>

#include "art/PovFigure.h"

namespace assetgen {

struct SmithPose {
    double breathe = 0;            // 0 breathed out .. 1 in
    double lookFurnace = 0;        // 0 eyes on the anvil .. 1 head turned to the fire
    double crouch = 0;             // how far the body sinks into a blow
    Vec3 hammerHand, tongsHand;    // the fists
    double hammerAngle = 0;        // the handle's direction in the picture plane, degrees from +x
    double sparks = 0;             // 0 none, 1 the instant of a blow, less as they fly apart
    int seed = 0;                  // for the sparks
};

// Where the fist holds the hammer when its face rests on the bar, the handle at `angle`.
Vec3 hammerGripOnBar(double angle);
// The fist on the tongs that hold the bar, at rest.
Vec3 tongsGrip();

// The smith in frame `frame` (0..44) of his animation.
SmithPose smithPose(int frame);

// Lights, camera and shared declarations: the first part of every scene text. Soft shadows (area
// lights) are for the room; the moving parts are lit by the same lights made points.
std::string forgeHeader(bool softShadows);
// The room, with the smith in `rest` as a shadow only (he stands planted, so his shadow on the
// floor and wall is the same in every frame).
std::string forgeSet(const SmithPose& rest);
// The smith in `pose`, his hammer, tongs and the sparks of a blow; the anvil in front of him is
// drawn in the holdout colour (see forgeHoldout).
std::string forgeSmith(const SmithPose& pose);
// The fire in the hearth's mouth at `phase` (0..1, a loop), the hearth's face in the holdout colour.
std::string forgeFire(double phase);
// The bellows opened `open` (0 shut .. 1 full).
std::string forgeBellows(double open);

// Pixels rendered in this exact colour (red, green, blue) belong to the room in front of a
// moving part: they are taken from the room's picture.
constexpr unsigned kForgeHoldout[3] = {255, 0, 255};

}  // namespace assetgen
