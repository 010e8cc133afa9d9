// The crypt of scene 16 as POV-Ray scene text: a vault of hand-laid stone with two wall torches,
// a barred window onto a storm, a carved lectern with a skull and a candle (the set, rendered
// once), and the hooded sorcerer with his staff in one pose (rendered per frame over a
// transparent ground, lit by the same lights as the set).
#pragma once

#include <string>

namespace assetgen {

// World units: y is up from the floor, z goes into the picture; on the plane z = 0 a design
// pixel is 0.01 and design pixel (X, Y) lies at ((X - 256) / 100, (376 - Y) / 100).
struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct SorcererPose {
    double breathe = 0;    // 0..1, the chest's rise
    double sway = 0;       // sideways drift of the shoulders, world units
    double lean = 0;       // the upper body's lean towards the lectern (negative x), world units
    double headTurn = 0;   // degrees, positive looks towards the lectern
    double headDip = 0;    // degrees, positive bows the head
    double staffLift = 0;  // how far the staff is raised off the floor, world units
    double orbPower = 1;   // the orb's light, 1 at rest
    Vec3 leftHand;         // the hand on the lectern's side (screen left)
    double palm = 0;       // degrees the left palm turns: 0 hangs inwards, 90 faces up, -90 faces down
    double fingers = 0.3;  // 0 straight .. 1 curled
    double spark = 0;      // 0..1, lightning drawn from the orb into the open hand
    double charge = 0;     // 0..1, the drawn power held in the left hand
    double skullGlow = 0;  // 0..1, the skull's eyes answering the touch
    int seed = 0;          // for the lightning's path
};

// The sorcerer in frame `frame` of his 69 frames: 0-41 the idle loop, 42-68 the long sequence.
SorcererPose sorcererPose(int frame);

// Lights, camera and shared declarations: the first part of every scene text. `flash` (0..1) is
// the lightning's light through the window; `orbPower` the orb's light as the set sees it. Soft
// shadows (area lights) are for the set.
std::string cryptHeader(bool softShadows, double flash);
// The set without the sorcerer, to follow cryptHeader(). `flash` brightens the storm sky, `bolt`
// (0 none) picks a stroke of lightning in it. The sorcerer's rest pose stands in it unseen, so
// that he casts his shadow on the floor and the wall. `orbFlare` adds the light of the orb at
// its brightest, as it falls on the wall behind him.
std::string cryptSet(const SorcererPose& rest, double flash, int bolt, bool orbFlare);
// The sorcerer in `pose` with his own lights (the orb, the lightning, the skull), to follow
// cryptHeader().
std::string cryptSorcerer(const SorcererPose& pose);

}  // namespace assetgen
