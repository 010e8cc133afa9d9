// The slaughter shed of scene 10 as POV-Ray scene text: a shed of hand-laid stone under old roof
// timbers, a hearth with a cauldron, two torches, a chopping block (the set); the two carcasses
// on their chains, the hearth's fire and the cauldron's steam (the small parts); and the keeper, a
// heavy hooded butcher in a leather apron with a bearded axe and a pump gun. Every part is lit by
// the same lights, the set's.
#pragma once

#include <cmath>
#include <string>

namespace assetgen {

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(V3 a) { return std::sqrt(dot(a, a)); }
inline V3 unit(V3 a) { return a * (1 / length(a)); }

// The keeper in one frame, in world units (design pixel (X, Y) at depth 0 is at
// ((X-256)/100, 0.5+(192-Y)/100)); he faces the viewer (-z), his right hand on the left.
struct KeeperPose {
    V3 hip;               // the middle of his pelvis
    double yaw = 0;       // degrees his trunk turns to his right (toward the left of the picture)
    double lean = 0;      // degrees his trunk bends forward
    double breath = 0;    // 0 .. 1
    double headYaw = 0, headPitch = 0;  // degrees, on top of the trunk's
    V3 rightHand, leftHand;             // where each fist closes
    // The gun, which he shoulders on the left: its grip (in his left fist), the barrel's direction
    // and its top's direction; his right fist holds the axe or the gun's pump.
    V3 gunGrip, gunDir, gunUp;
    double pump = 0;        // 0 closed .. 1 racked back
    bool axeInHand = true;  // else the axe hangs in his belt at his right hip
    V3 axeDir, axeEdge;     // from his right fist up the haft; the way the blade faces
    double flash = 0;          // muzzle flash, 0 .. 1
    int smoke = -1;            // steps since the shot (the smoke's age), -1 none
    int shell = -1;            // steps since a spent shell was thrown out, -1 none
};

// Lights, camera and the textures every part uses.
std::string shedHeader();
// The shed without its moving parts, to follow shedHeader().
std::string shedSet();
// The carcasses on their chains at `swing` (-1 .. 1 of their sway), alone on a transparent ground.
std::string shedCarcasses(double swing);
// The hearth's fire and the cauldron's steam at `phase` 0..1 of their loop, alone.
std::string shedHearthFire(double phase);
// The keeper in `pose`, alone, with a soft pool of shadow under his feet.
std::string shedKeeper(const KeeperPose& pose);

}  // namespace assetgen
