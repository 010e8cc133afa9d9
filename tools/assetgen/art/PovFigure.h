// Building blocks for figures written as POV-Ray scene text: points and directions in the world,
// the bend of a two-bone limb, a frame that places a part on given axes, and blob components
// sized by the surface they make, so a body can be modelled muscle by muscle.
#pragma once

#include <string>

namespace assetgen {

// A point in the world; y is up, z goes into the picture. The design camera's picture plane z = 0
// spans 5.12 x 3.84, so a design pixel there is 0.01.
struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, double k);
double dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
double length(Vec3 a);
Vec3 unit(Vec3 a);
Vec3 lerp(Vec3 a, Vec3 b, double t);

// Scene text of a point, and of a number.
std::string povVec(Vec3 a);

// The elbow (or knee) of a two-bone limb from `root` reaching for `target`, bending toward `pole`.
Vec3 joint(Vec3 root, Vec3 target, double upper, double lower, Vec3 pole);

// A matrix placing local x, y, z on the given axes at `at`.
std::string povFrame(Vec3 x, Vec3 y, Vec3 z, Vec3 at);

// Blob components sized by the radius of the surface they make alone (threshold 0.5, strength 1
// crosses the threshold at 0.54 of the component's radius).
std::string blobBall(Vec3 c, double r, double strength = 1);
std::string blobRod(Vec3 a, Vec3 b, double r, double strength = 1);
// An ellipsoid component with radii along the given right, up and forward axes.
std::string blobEgg(Vec3 c, Vec3 radii, Vec3 right, Vec3 up, Vec3 fwd, double strength = 1);

}  // namespace assetgen
