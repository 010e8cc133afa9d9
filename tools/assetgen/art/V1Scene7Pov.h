// The ogre's larder of scene 7 as POV-Ray scene text: a cellar of hand-laid stone with a flagged
// floor, a beam across it hung with cured hams and strings of sausage, a cooking fire in the left
// corner under its cauldron, a torch on the back wall and one on the near pillar, a doorway
// behind the pillar where the dead come in. The camera is the design camera, so a point of the
// 512 x 384 design picture maps straight to the world; the figures (V1Scene7Figures) stand in
// the same lights.
#pragma once

#include <string>

namespace assetgen {

// Lights, camera and the shared declarations, the same for the room and the figures.
std::string larderHeader();
// The room, to follow larderHeader().
std::string larderSet();
// The near pillar alone, lit flat, over a transparent ground: where it hides what stands behind.
std::string larderPillarMask();

}  // namespace assetgen
