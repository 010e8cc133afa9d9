// The castle yard of scene 2 as POV-Ray scene text: a curtain wall of hand-laid stone with its
// battlements and gate, a tower on the left with a torch on its flank, a hen coop with a lantern on
// its front, the cobbled yard and the moon over it (the set), and the walking dead man in one pose.
// The man is lit by the same lights as the set; he casts no shadow of his own (it would reach past
// his cell), a soft contact shadow under his feet stands in, so a render of the set with him
// added differs from the set's own render only where he is.
#pragma once

#include <string>

namespace assetgen {

// One frame of the dead man. Lengths in world units (a design pixel is 0.01 at z = 0), angles in
// degrees; he faces +x, towards the coop, his near side is -z.
struct ZombiePose {
    double hipX = -0.5, hipY = 0.16;  // the pelvis
    double hipTurn = 0;               // the pelvis's yaw towards the viewer
    double lean = 30;                 // the spine forward of upright
    double twist = 10;                // the chest's yaw towards the viewer, over the pelvis's
    double roll = 0;                  // the chest's sideways tilt
    double headPitch = 0, headTurn = 0, headRoll = 0, jaw = 0.3;  // the head over the chest; jaw 0..1
    double nearHand[3] = {-0.1, 0.25, -0.12}, farHand[3] = {-0.12, 0.12, 0.06};  // the wrists
    double nearFlat = 0, farFlat = 0;  // 1 while a palm lies flat on the planks
    double nearFootX = -0.42, nearFootLift = 0, farFootX = -0.58, farFootLift = 0;
    double ragSwing = 0;  // the rags' lag behind the body's sway
};

// Lights, camera and the declarations every part uses.
std::string yardHeader();
// The yard without the dead man, to follow yardHeader().
std::string yardSet();
// The dead man in `pose` with the shadow pooled under him, to follow yardSet().
std::string yardZombie(const ZombiePose& pose);

}  // namespace assetgen
