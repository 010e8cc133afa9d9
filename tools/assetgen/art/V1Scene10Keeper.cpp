// The keeper of the slaughter shed as POV-Ray scene text: a heavy man, bare-armed, in a leather
// hood whose cape covers his shoulders and a long leather apron over his gut, with a pump gun
// and a bearded axe. His joints are placed here from the pose (arms and legs reach their hands
// and feet through two bones each); the forms round them are blobs, so a limb is one surface from
// shoulder to fist.
#include <cmath>
#include <sstream>

#include "art/V1Scene10Pov.h"
#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

constexpr double kDeg = 3.14159265358979 / 180;
// A blob component of strength 1 shows a surface at this fraction of its radius (threshold 0.5).
constexpr double kShown = 0.541;

std::string vec(V3 a) { return povVector(a.x, a.y, a.z); }

// Blob components by the radius of the surface they show on their own.
std::string ball(V3 c, double shown, double strength = 1) {
    return "sphere { " + vec(c) + ", " + povNumber(shown / kShown) + ", " + povNumber(strength) + " }\n";
}
std::string rod(V3 a, V3 b, double shown, double strength = 1) {
    return "cylinder { " + vec(a) + ", " + vec(b) + ", " + povNumber(shown / kShown) + ", " + povNumber(strength) + " }\n";
}

// The joint between `root` and `end` of two bones `upper` and `lower`, bent toward `pole`.
V3 bend(V3 root, V3 end, double upper, double lower, V3 pole) {
    const V3 d = end - root;
    const double len = std::fmin(length(d), (upper + lower) * 0.999);
    const V3 axis = unit(d);
    const double along = (upper * upper - lower * lower + len * len) / (2 * len);
    const double out = std::sqrt(std::fmax(upper * upper - along * along, 0.0));
    const V3 side = unit(pole - axis * dot(pole, axis));
    return root + axis * along + side * out;
}

// The trunk's frame: his left, up and back (toward the wall) after his turn and bend.
struct Trunk {
    V3 hip, left, up, back;
    V3 at(double x, double y, double z) const { return hip + left * x + up * y + back * z; }
};

Trunk trunkOf(const KeeperPose& p) {
    const double a = p.yaw * kDeg, l = p.lean * kDeg;
    const V3 left{std::cos(a), 0, -std::sin(a)}, front{-std::sin(a), 0, -std::cos(a)};
    const V3 up = V3{0, 1, 0} * std::cos(l) + front * std::sin(l);
    const V3 frontBent = front * std::cos(l) - V3{0, 1, 0} * std::sin(l);
    return {p.hip, left, up, frontBent * -1};
}

// A matrix that takes an object built along x (its length), y (its top) and z to `origin`.
std::string frame(V3 along, V3 top, V3 origin) {
    const V3 u = unit(along), w = unit(cross(u, top)), v = cross(w, u);
    std::ostringstream s;
    s << "matrix <" << povNumber(u.x) << ", " << povNumber(u.y) << ", " << povNumber(u.z) << ", " << povNumber(v.x)
      << ", " << povNumber(v.y) << ", " << povNumber(v.z) << ", " << povNumber(w.x) << ", " << povNumber(w.y) << ", "
      << povNumber(w.z) << ", " << povNumber(origin.x) << ", " << povNumber(origin.y) << ", " << povNumber(origin.z)
      << ">";
    return s.str();
}

// One arm from shoulder to fist: deltoid, biceps and triceps on the upper arm, the forearm's
// muscle swelling below the elbow, a leather bracer, a fist.
std::string arm(V3 shoulder, V3 hand, V3 pole) {
    const double upper = 0.36, lower = 0.34;
    const V3 elbow = bend(shoulder, hand, upper, lower, pole);
    const V3 ua = unit(elbow - shoulder), fa = unit(hand - elbow);
    // The inside of the bend, where the biceps swells; the triceps sits opposite.
    V3 inside = fa - ua * dot(fa, ua);
    inside = length(inside) > 1e-3 ? unit(inside) : unit(cross(ua, V3{0, 0, 1}));
    std::ostringstream s;
    s << "blob { threshold 0.5\n"
      << ball(shoulder, 0.105) << rod(shoulder, elbow, 0.072)
      << ball(shoulder + (elbow - shoulder) * 0.45 + inside * 0.03, 0.072, 0.8)
      << ball(shoulder + (elbow - shoulder) * 0.4 - inside * 0.03, 0.066, 0.7) << ball(elbow, 0.06, 0.8)
      << ball(elbow + (hand - elbow) * 0.25 - inside * 0.012, 0.07, 0.8) << rod(elbow, hand, 0.05)
      << ball(hand, 0.058) << ball(hand + fa * 0.03, 0.05, 0.6) << "texture { Skin } }\n";
    // A bracer laced round the forearm.
    s << "cone { " << vec(elbow + (hand - elbow) * 0.5) << ", 0.058, " << vec(elbow + (hand - elbow) * 0.88)
      << ", 0.05 texture { Strap } }\n";
    return s.str();
}

// A leg from the hip joint to the boot on the floor, bent at the knee toward `pole`.
std::string leg(V3 hipJoint, V3 ankle, V3 toe) {
    const V3 knee = bend(hipJoint, ankle, 0.48, 0.47, V3{0, 0, -1} + (ankle - hipJoint) * 0.0);
    std::ostringstream s;
    s << "blob { threshold 0.5\n" << ball(hipJoint, 0.13) << rod(hipJoint, knee, 0.1) << ball(knee, 0.078, 0.6)
      << rod(knee, ankle, 0.075) << ball(hipJoint + (knee - hipJoint) * 0.4, 0.11, 0.6) << "texture { Cloth } }\n";
    s << "blob { threshold 0.5\n" << rod(ankle + V3{0, 0.25, 0}, ankle, 0.082) << rod(ankle, toe, 0.07)
      << ball(toe, 0.06) << "texture { Boot } }\n";
    return s.str();
}

// The apron: flutes of leather side by side down from his chest, over the gut and hanging to
// his knees, so its folds catch the light; a belt over it.
std::string apron(const Trunk& t, double breath) {
    std::ostringstream s;
    s << "blob { threshold 0.5\n";
    constexpr int kFlutes = 9;
    for (int i = 0; i < kFlutes; ++i) {
        const double u = (i - (kFlutes - 1) / 2.0) / ((kFlutes - 1) / 2.0);
        // Every other flute stands forward: the leather hangs in folds, deepest toward the hem.
        const double fold = (i % 2 ? 1.0 : -1.0) * (0.6 + 0.4 * std::sin(i * 2.3));
        const V3 top = t.at(u * 0.2, 0.58, -0.28 - 0.008 * breath + 0.06 * u * u);
        const V3 gut = t.at(u * 0.34, 0.3, -0.45 - 0.01 * breath + 0.17 * u * u + 0.006 * fold);
        const V3 belt = t.at(u * 0.35, 0.1, -0.43 + 0.16 * u * u + 0.012 * fold);
        const V3 hem = t.at(u * 0.4, -0.56 + 0.025 * std::sin(i * 1.7), -0.4 + 0.045 * fold + 0.12 * u * u);
        s << rod(top, gut, 0.05) << rod(gut, belt, 0.05) << rod(belt, hem, 0.05);
    }
    s << "texture { ApronT } }\n";
    // The belt round his middle, its buckle over the apron.
    const V3 c = t.at(0, 0.1, -0.04);
    s << "torus { 0.39, 0.03 scale <1, 1, 1.15> " << frame(t.left, t.back * -1, c)
      << " texture { Strap } }\n";
    s << "box { <-0.045, -0.04, -0.012>, <0.045, 0.04, 0.012> texture { Brass } " << frame(t.left, t.up, t.at(0, 0.1, -0.475))
      << " }\n";
    return s.str();
}

// The hood: a leather sack over the head with two eye holes, a seam over the crown and a short
// cape over the shoulders.
std::string hood(const Trunk& t, const KeeperPose& p) {
    const V3 neck = t.at(0, 0.74, 0.0);
    const double a = (p.yaw + p.headYaw) * kDeg, pitch = (p.lean * 0.5 + p.headPitch) * kDeg;
    const V3 left{std::cos(a), 0, -std::sin(a)}, front0{-std::sin(a), 0, -std::cos(a)};
    const V3 up = V3{0, 1, 0} * std::cos(pitch) + front0 * std::sin(pitch);
    const V3 front = front0 * std::cos(pitch) - V3{0, 1, 0} * std::sin(pitch);
    const V3 c = neck + up * 0.16 + front * 0.03;
    auto at = [&](double x, double y, double z) { return c + left * x + up * y + front * z; };
    std::ostringstream s;
    s << "union {\nblob { threshold 0.5\n" << ball(at(0, 0.03, 0), 0.13) << ball(at(0, 0.1, -0.02), 0.075, 0.7)
      << "texture { HoodT } }\n";
    // The bare jaw below the hood, heavy and stubbled.
    s << "blob { threshold 0.5\n" << ball(at(0, -0.085, 0.035), 0.095) << rod(at(0, -0.1, 0), at(0, -0.22, -0.01), 0.1)
      << "texture { Skin } texture { pigment { granite scale 0.01 color_map { [0.5 rgbt 1] [0.7 rgbt <0.08, 0.05, 0.04, 0.3>] } } } }\n";
    // The cape: a low cone from the neck over the shoulders, its hem ragged.
    s << "cone { " << vec(neck + t.up * 0.03) << ", 0.13, " << vec(neck - t.up * 0.13 + t.back * 0.03)
      << ", 0.3 texture { HoodT } }\n";
    // The seam up the middle, stitched.
    s << "sphere_sweep { cubic_spline 5, " << vec(at(0, -0.18, 0.1)) << ", 0.006, " << vec(at(0, -0.08, 0.125)) << ", 0.008, "
      << vec(at(0, 0.06, 0.13)) << ", 0.008, " << vec(at(0, 0.14, 0.06)) << ", 0.007, " << vec(at(0, 0.16, -0.05))
      << ", 0.005 texture { Strap } }\n";
    // The eye holes: dark, with a glint of the fire in each eye.
    for (int side = -1; side <= 1; side += 2) {
        s << "sphere { 0, 1 scale <0.036, 0.024, 0.03> " << frame(left, up, at(side * 0.05, 0.035, 0.132))
          << " pigment { rgb <0.012, 0.008, 0.008> } finish { diffuse 0.4 } }\n";
        s << "sphere { " << vec(at(side * 0.048, 0.034, 0.15)) << ", 0.011 pigment { rgb <0.5, 0.4, 0.32> } "
          << "finish { diffuse 0.4 specular 1 roughness 0.004 } }\n";
    }
    s << "}\n";
    return s.str();
}

// The pump gun along x from its grip, its top toward y: walnut stock and pump, iron receiver,
// barrel and magazine.
std::string gun(const KeeperPose& p) {
    std::ostringstream s;
    const double back = 0.12 * p.pump;
    s << "union {\n"
         "prism { linear_sweep linear_spline -0.022, 0.022, 7, <-0.37, 0.012>, <-0.06, 0.02>, <0.005, 0.028>, <0.005, -0.022>,"
         " <-0.07, -0.05>, <-0.37, -0.13>, <-0.37, 0.012> rotate x * -90 texture { Walnut } }\n"
         "box { <-0.375, -0.132, -0.024>, <-0.362, 0.014, 0.024> texture { GunIron } }\n"
         "box { <0.0, -0.022, -0.023>, <0.18, 0.045, 0.023> texture { GunIron } }\n"
         "cylinder { <0.17, 0.026, 0>, <0.73, 0.026, 0>, 0.017 texture { GunIron } }\n"
         "cylinder { <0.17, -0.008, 0>, <0.66, -0.008, 0>, 0.014 texture { GunIron } }\n"
         "torus { 0.024, 0.006 rotate x * 90 translate <0.05, -0.04, 0> texture { GunIron } }\n"
         "sphere { <0.7, 0.046, 0>, 0.006 texture { GunIron } }\n";
    s << "union { cylinder { <0.33, -0.006, 0>, <0.5, -0.006, 0>, 0.03 }\n"
         "  #for (K, 0, 5) torus { 0.03, 0.004 rotate z * 90 translate <0.355 + K * 0.025, -0.006, 0> } #end\n"
         "  translate x * "
      << povNumber(-back) << " texture { Walnut } }\n";
    s << frame(p.gunDir, p.gunUp, p.gunGrip) << "\n}\n";
    return s.str();
}

// The bearded axe, built up its haft (y) from the fist, the blade facing x.
std::string axe(V3 grip, V3 dir, V3 edge) {
    std::ostringstream s;
    s << "union {\n"
         "cylinder { <0, -0.14, 0>, <0, 0.66, 0>, 0.022 texture { HaftT } }\n"
         "sphere { <0, -0.14, 0>, 0.028 texture { HaftT } }\n"
         "box { <-0.05, 0.5, -0.03>, <0.035, 0.63, 0.03> texture { AxeIron } }\n"
         "intersection {\n"
         "  prism { linear_sweep cubic_spline -0.03, 0.03, 11, <0.0, 0.62>, <0.02, 0.625>, <0.12, 0.64>, <0.23, 0.69>,"
         " <0.26, 0.56>, <0.22, 0.37>, <0.13, 0.43>, <0.04, 0.5>, <0.02, 0.5>, <0.02, 0.625>, <0.12, 0.64>"
         " rotate x * -90 }\n"
         "  plane { z, 0.028 rotate y * -5 } plane { -z, 0.028 rotate y * 5 }\n"
         "  #for (K, 0, 3) sphere { <0.245 - 0.01 * K, 0.6 - 0.065 * K, 0>, 0.008 + 0.004 * mod(K, 2) inverse } #end\n"
         "  texture { AxeIron } texture { EdgeT } }\n";
    // The frame's "along" is the way the blade faces, its "top" up the haft.
    s << frame(edge - unit(dir) * dot(edge, unit(dir)), dir, grip) << "\n}\n";
    return s.str();
}

}  // namespace

std::string shedKeeper(const KeeperPose& p) {
    const Trunk t = trunkOf(p);
    std::ostringstream s;
    s << "background { rgbt 1 }\n" << R"pov(
#declare Skin = texture { pigment { granite scale 0.15 color_map { [0 rgb <0.64, 0.38, 0.27>] [0.6 rgb <0.55, 0.3, 0.21>] [1 rgb <0.44, 0.22, 0.16>] } }
  normal { average normal_map { [1 wrinkles 0.25 scale 0.03] [1 bumps 0.15 scale 0.01] } } finish { diffuse 0.85 specular 0.35 roughness 0.025 } }
#declare ApronT = texture {
  pigment { bozo turbulence 0.8 scale 0.09 color_map { [0 rgb <0.42, 0.24, 0.12>] [0.45 rgb <0.32, 0.17, 0.085>] [0.6 rgb <0.26, 0.09, 0.05>] [0.7 rgb <0.18, 0.03, 0.02>] [1 rgb <0.12, 0.02, 0.015>] } }
  normal { average normal_map { [1 wrinkles 0.55 scale 0.04] [1 dents 0.35 scale 0.015] } } finish { diffuse 0.8 specular 0.45 roughness 0.03 } }
#declare HoodT = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.26, 0.12, 0.07>] [1 rgb <0.15, 0.065, 0.04>] } }
  normal { wrinkles 0.6 scale 0.035 } finish { diffuse 0.8 specular 0.3 roughness 0.04 } }
#declare Strap = texture { pigment { rgb <0.09, 0.05, 0.03> } normal { bumps 0.3 scale 0.01 } finish { diffuse 0.8 specular 0.3 roughness 0.03 } }
#declare Brass = texture { pigment { rgb <0.45, 0.32, 0.12> } finish { diffuse 0.6 specular 0.8 roughness 0.01 metallic } }
#declare Cloth = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.17, 0.13, 0.11>] [1 rgb <0.1, 0.08, 0.07>] } } normal { wrinkles 0.5 scale 0.05 } finish { diffuse 0.8 } }
#declare Boot = texture { pigment { rgb <0.08, 0.05, 0.035> } normal { wrinkles 0.5 scale 0.03 } finish { diffuse 0.7 specular 0.5 roughness 0.02 } }
#declare Walnut = texture { pigment { wood turbulence 0.06 scale <0.012, 0.012, 1> rotate y * 90
  color_map { [0 rgb <0.3, 0.13, 0.055>] [0.5 rgb <0.2, 0.085, 0.035>] [0.8 rgb <0.13, 0.05, 0.022>] [1 rgb <0.26, 0.11, 0.045>] } }
  normal { wood 0.3 scale <0.012, 0.012, 1> rotate y * 90 } finish { diffuse 0.75 specular 0.55 roughness 0.015 } }
#declare GunIron = texture { pigment { rgb <0.05, 0.055, 0.07> } normal { bumps 0.1 scale 0.01 } finish { diffuse 0.5 specular 0.95 roughness 0.006 metallic 0.4 } }
#declare HaftT = texture { pigment { wood turbulence 0.1 scale <0.015, 1, 0.015> color_map { [0 rgb <0.28, 0.17, 0.09>] [0.6 rgb <0.18, 0.1, 0.05>] [1 rgb <0.1, 0.06, 0.035>] } }
  normal { wood 0.4 scale <0.015, 1, 0.015> } finish { diffuse 0.8 specular 0.25 roughness 0.03 } }
#declare AxeIron = texture { pigment { granite scale 0.05 color_map { [0 rgb <0.13, 0.12, 0.12>] [0.6 rgb <0.08, 0.075, 0.075>] [1 rgb <0.16, 0.07, 0.035>] } }
  normal { dents 0.6 scale 0.012 } finish { diffuse 0.7 specular 0.6 roughness 0.015 metallic } }
// The edge ground bright by the whetstone, a smear of blood over it.
#declare EdgeT = texture { pigment { gradient x color_map { [0 rgbt 1] [0.19 rgbt 1] [0.2 rgbt <0.55, 0.55, 0.58, 0>] [1 rgbt <0.6, 0.6, 0.62, 0>] } }
  finish { diffuse 0.5 specular 1 roughness 0.004 metallic } }
)pov";
    // A cold light from the door behind the viewer, for the iron's highlight only.
    s << "light_group {\n  light_source { <-3, 3, -6> rgb <0.8, 0.95, 1.4> }\n";
    s << gun(p);
    s << "  global_lights on\n}\n";
    s << "union {\n";
    // The trunk: a heavy gut, a deep chest, thick shoulders and neck.
    s << "blob { threshold 0.5\n"
      << ball(t.at(0, 0.03, 0.02), 0.24) << ball(t.at(0, 0.28, -0.09), 0.3 + 0.006 * p.breath)
      << ball(t.at(0, 0.5, 0.0), 0.26 + 0.008 * p.breath) << ball(t.at(-0.15, 0.55, -0.12), 0.14, 0.8)
      << ball(t.at(0.15, 0.55, -0.12), 0.14, 0.8) << ball(t.at(0, 0.6, 0.1), 0.2, 0.8)
      << rod(t.at(0, 0.6, 0), t.at(0, 0.8, -0.01), 0.1) << ball(t.at(-0.26, 0.6, 0), 0.14, 0.8)
      << ball(t.at(0.26, 0.6, 0), 0.14, 0.8) << "texture { Skin } }\n";
    s << apron(t, p.breath) << hood(t, p);
    const V3 shoulderR = t.at(-0.33, 0.6, 0.0), shoulderL = t.at(0.33, 0.6, 0.0);
    s << arm(shoulderR, p.rightHand, t.left * -1 + V3{0, -1, 0} + t.back * 0.4);
    s << arm(shoulderL, p.leftHand, t.left + V3{0, -1, 0} + t.back * 0.4);
    // Legs apart, planted; they do not turn with the trunk.
    const V3 hipR = p.hip + V3{-0.15, -0.08, 0.0}, hipL = p.hip + V3{0.15, -0.08, 0.0};
    s << leg(hipR, {0.64, -1.06, 0.0}, {0.58, -1.1, -0.16}) << leg(hipL, {1.16, -1.06, 0.05}, {1.24, -1.1, -0.1});
    if (p.axeInHand) {
        s << axe(p.rightHand, p.axeDir, p.axeEdge);
    } else {
        // Hung head-up through his belt at his right hip, the haft along his thigh.
        s << axe(t.at(-0.37, -0.5, -0.14), t.up, t.left * -1);
    }
    s << "}\n";
    // The flash at the muzzle, its light on him, and the smoke after it.
    const V3 d = unit(p.gunDir);
    const V3 muzzle = p.gunGrip + d * 0.74 + unit(p.gunUp) * 0.026;
    if (p.flash > 0) {
        s << "light_source { " << vec(muzzle + d * 0.08) << " rgb " << povNumber(p.flash * 3) << " * <1, 0.8, 0.45> fade_distance 0.4 fade_power 2 }\n";
        s << "union { sphere { 0, 1 scale " << povVector(0.07 * p.flash, 0.035 * p.flash, 0.035 * p.flash)
          << " translate x * " << povNumber(0.05 * p.flash) << " pigment { rgb <5, 4, 2.2> } }\n"
          << "  #for (K, 0, 5) cone { 0, 0.022, <" << povNumber(0.18 * p.flash) << ", 0, 0>, 0 rotate z * (K * 24 - 60) rotate x * (K * 67)"
          << " pigment { rgb <4, 1.9, 0.5> } } #end\n"
          << "  finish { emission 1 diffuse 0 } no_shadow " << frame(d, p.gunUp, muzzle) << " }\n";
    }
    if (p.smoke >= 0) {
        for (int k = 0; k < 3; ++k) {
            const double age = p.smoke + 0.5 * k;
            const V3 at = muzzle + d * (0.06 + 0.05 * age + 0.05 * k) + V3{0, 0.03 * age + 0.02 * k, 0};
            s << "sphere { " << vec(at) << ", " << povNumber(0.035 + 0.02 * age) << " pigment { rgbt <0.45, 0.4, 0.38, "
              << povNumber(0.45 + 0.1 * age) << "> } finish { diffuse 0.7 } no_shadow }\n";
        }
    }
    if (p.shell >= 0) {
        const V3 port = p.gunGrip + d * 0.1 + unit(p.gunUp) * 0.06;
        const V3 at = port + V3{0.05, 0.08, -0.05} * (p.shell + 1) + V3{0, -0.035, 0} * (p.shell * p.shell);
        s << "union { cylinder { <0, 0, 0>, <0.06, 0, 0>, 0.011 pigment { rgb <0.5, 0.06, 0.04> } } cylinder { <-0.004, 0, 0>, <0.014, 0, 0>, 0.012 texture { Brass } }"
          << " finish { specular 0.6 roughness 0.02 } rotate z * " << povNumber(70 * p.shell + 20) << " translate " << vec(at) << " no_shadow }\n";
    }
    // A soft pool of shadow under his feet, where the fire's light cannot reach the boards.
    s << "cylinder { <0, 0, 0>, <0, 0.002, 0>, 1 pigment { spherical color_map { [0 rgbt <0, 0, 0, 1>] [0.35 rgbt <0.01, 0.006, 0.004, 0.55>] [1 rgbt <0.01, 0.006, 0.004, 0.35>] } }"
         " finish { diffuse 0 } scale <0.55, 1, 0.28> translate <0.92, -1.137, 0.0> no_shadow }\n";
    return s.str();
}

}  // namespace assetgen
