/*
 * Vector arithmetic for posing figures, and the POV-Ray text that places their parts: positions
 * are worked out as Vec3 values, then printed as blob components or a matrix.
 */
#include "art/PovFigure.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "toolkit/PovRender.h"

namespace assetgen {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// The floor on the length turns a zero vector into zero instead of dividing by zero.
Vec3 unit(Vec3 a) { return a * (1.0 / std::max(1e-9, length(a))); }
Vec3 lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

std::string povVec(Vec3 a) { return povVector(a.x, a.y, a.z); }

// Finds the bend of a two-part limb by the law of cosines: `a` runs along the line to the target,
// `h` sideways towards `pole`. Lengths 3 and 4 at distance 5 give a = 1.8 and h = 2.4. A target
// out of reach is treated as just within it, so the limb stays slightly bent.
Vec3 joint(Vec3 root, Vec3 target, double upper, double lower, Vec3 pole) {
    const Vec3 d = target - root;
    const double dist = std::clamp(length(d), 1e-6, (upper + lower) * 0.999);
    const Vec3 u = unit(d);
    const double a = (upper * upper - lower * lower + dist * dist) / (2 * dist);
    const double h = std::sqrt(std::max(0.0, upper * upper - a * a));
    const Vec3 q = unit(pole - u * dot(u, pole));
    return root + u * a + q * h;
}

// POV-Ray reads the rows as the images of the x, y and z axes, then the translation.
std::string povFrame(Vec3 x, Vec3 y, Vec3 z, Vec3 at) {
    const auto n = [](double a) { return povNumber(a); };
    std::ostringstream s;
    s << "matrix <" << n(x.x) << ", " << n(x.y) << ", " << n(x.z) << ", " << n(y.x) << ", " << n(y.y) << ", " << n(y.z)
      << ", " << n(z.x) << ", " << n(z.y) << ", " << n(z.z) << ", " << n(at.x) << ", " << n(at.y) << ", " << n(at.z)
      << ">";
    return s.str();
}

// POV-Ray's density at 0.54 of a component's radius is (1 - 0.54²)², about half its strength, so a
// lone ball has its surface at r when the blob's threshold is half `strength`.
std::string blobBall(Vec3 c, double r, double strength) {
    return "sphere { " + povVec(c) + ", " + povNumber(r / 0.54) + ", " + povNumber(strength) + " }\n";
}
std::string blobRod(Vec3 a, Vec3 b, double r, double strength) {
    return "cylinder { " + povVec(a) + ", " + povVec(b) + ", " + povNumber(r / 0.54) + ", " + povNumber(strength) + " }\n";
}
// Scaling comes before the frame, so the radii lie along the egg's own axes.
std::string blobEgg(Vec3 c, Vec3 radii, Vec3 right, Vec3 up, Vec3 fwd, double strength) {
    return "sphere { 0, " + povNumber(1 / 0.54) + ", " + povNumber(strength) + " scale " + povVec(radii) + " " +
           povFrame(right, up, fwd, c) + " }\n";
}

}  // namespace assetgen
