// The pit of scene 18 as POV-Ray scene text: the cavern, its lava well and braziers (the set,
// rendered once), and the fire serpent in one pose (rendered per frame over a transparent
// ground, lit by the same lights as the set).
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// World units: the camera's picture plane z = 0 spans 5.12 x 3.84, so a design pixel there is
// 0.01; y is up, z goes into the picture.
struct SerpentPose {
    // The spine from below the lava to the back of the skull, and the body's radius at each point.
    std::vector<double> x, y, z, radius;
    // How far each spine point has moved from where it rests, so the scales ride on the body.
    std::vector<double> dx, dy, dz;
    double headYaw = 0, headPitch = 0;  // degrees: yaw turns the snout about y, pitch lifts it
    double jaw = 0;                     // 0 shut .. 1 wide open
    double fire = 0;                    // 0..1, the glow in the throat and the breath of embers
    int seed = 0;                       // for the embers
};

// The serpent in frame `frame` of its 100-frame loop.
SerpentPose serpentPose(int frame);

// Lights, camera and shared declarations: the first part of every scene text. Soft shadows (area
// lights) are for the set; the serpent casts no shadow, so its lights need not be soft. The
// well's own light is the set's alone: the serpent rises through it and has its own lava lights.
std::string pitHeader(bool softShadows);
// The set without the serpent, to follow pitHeader().
std::string pitSet();
// The serpent in `pose`, its own lava, fill, rim, eye and throat lights, and nothing else, to
// follow pitHeader().
std::string pitSerpent(const SerpentPose& pose);

}  // namespace assetgen
