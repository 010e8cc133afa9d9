// The engine hall of scene 3 as POV-Ray scene text. The hall (rendered once): a back wall of
// hand-laid stone with a lancet slit high on the left, a beam engine on its trestle over a glowing
// firebox, the corner of a nearer wall on the right with a gate arch and a dark passage, two
// torches in iron brackets, a timber tie-beam overhead and a flagged floor. The parts that move,
// each rendered alone over a transparent ground under the hall's own lights: the chained demon,
// the engine's beam with its rods, the portcullis, the torches' flames (glowing gas on black,
// added over the picture) and the sky seen through the slit.
#pragma once

#include <string>

namespace assetgen {

// World units: the design camera's picture plane z = 0 spans 5.12 x 3.84, so a design pixel
// there is 0.01; y is up, z goes into the picture.

struct DemonPose {
    double breath = 0;  // 0 breathed out .. 1 chest full, shoulders up
    double pull = 0;    // 0 the chain slack in its fist .. 1 hauled taut against the floor ring
    double look = 0;    // -1 head turned to the engine .. 1 to us
    double claw = 0;    // 0 the hanging hand open .. 1 clenched
};

// Lights, camera and the declarations every part uses; soft shadows cost area lights.
std::string hallHeader(bool softShadows);
// The hall without any moving part; rays through the slit find nothing (transparent).
std::string hallSet();
// The demon in `pose`, over a transparent ground.
std::string hallDemon(const DemonPose& pose);
// The beam rocked `rock` (-1 left end down .. 1 right end down) with its rods.
std::string hallBeam(double rock);
// The portcullis raised `lift` (0 down .. 1 up), seen only within the gate's opening.
std::string hallGate(double lift);
// One torch flame at `phase` 0..1 of its loop, on black, at the first torch's place.
std::string hallFlame(double phase);
// The night behind the slit: `clouds` false draws the sky with the moon and the far peaks; true
// draws only the drifting clouds (transparent between them), repeating every `period` world units
// along x so that they can slide past the slit in a loop.
std::string hallSky(bool clouds, double period);
// A lightning bolt on black, to be added over the sky.
std::string hallBolt();

}  // namespace assetgen
