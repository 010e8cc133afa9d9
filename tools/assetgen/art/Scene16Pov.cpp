#include "art/Scene16Pov.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "toolkit/PovRender.h"
#include "toolkit/PovWall.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kCameraY = 1.84, kCameraZ = -8.0;
// Where the sorcerer stands, and the wall's front face.
constexpr double kFigureX = -0.13, kFigureZ = 0.2;
constexpr double kWallZ = 3.0;
constexpr double kLecternZ = 0.3;

// The world point at depth z that the camera shows at design pixel (X, Y).
Vec3 atPixel(double X, double Y, double z) {
    const double k = (z - kCameraZ) / -kCameraZ;
    return {(X - 256) / 100 * k, kCameraY + (192 - Y) / 100 * k, z};
}

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }
Vec3 unit(Vec3 a) { return a * (1.0 / std::max(1e-9, length(a))); }
std::string v(Vec3 a) { return povVector(a.x, a.y, a.z); }
std::string n(double x) { return povNumber(x); }

// The skull and the candle on the lectern's top, where the set puts them.
Vec3 skullCentre() { return atPixel(184, 225, kLecternZ + 0.02); }
Vec3 candleFlame() { return atPixel(157, 219, kLecternZ - 0.02); }
// The lectern's top surface.
double lecternTop() { return atPixel(0, 234, kLecternZ).y; }
// The skull is modelled round its centre with its face towards -z, then scaled and turned a
// little towards the sorcerer, resting on the desk.
constexpr double kSkullScale = 1.25, kSkullTurn = -18;
Vec3 skullAt() { return {skullCentre().x, lecternTop() + 0.095 * kSkullScale, skullCentre().z}; }
// A point given in the skull's own units, in the world.
Vec3 onSkull(Vec3 p) {
    const double a = kSkullTurn * kTau / 360;
    p = p * kSkullScale;
    return skullAt() + Vec3{p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}

// The orb's own light at `power` (1 at rest): it reaches the staff hand and the hood, and, faintly,
// the floor and the wall. It shines from the orb's front, so the sleeve under it does not hide
// the hand on the staff from it. The set and the sorcerer light by the same one.
std::string orbLight(Vec3 orb, double power) {
    return "light_source { " + v(orb + Vec3{-0.04, 0, -0.12}) + " rgb " + n(power) + " * <0.55, 0.32, 1.1> fade_distance 0.9 fade_power 2 }\n";
}

// Two-bone reach: the elbow of an arm from `shoulder` to `hand`, bent towards `pole`.
Vec3 elbowFor(Vec3 shoulder, Vec3 hand, double upper, double fore, Vec3 pole) {
    const Vec3 axis = hand - shoulder;
    const double d = std::clamp(length(axis), 0.05, 0.995 * (upper + fore));
    const Vec3 u = unit(axis);
    const double along = (upper * upper + d * d - fore * fore) / (2 * d);
    const double out = std::sqrt(std::max(0.0, upper * upper - along * along));
    const Vec3 side = unit(pole - u * dot(pole, u));
    return shoulder + u * along + side * out;
}

// The shoulders' and the head's drift: the upper body bends over its hips.
double bend(double y, const SorcererPose& p) {
    const double t = std::clamp((y - 1.05) / 0.85, 0.0, 1.2);
    return (p.sway + p.lean) * std::pow(t, 1.5);
}

struct Arms {
    Vec3 lShoulder, lElbow, lWrist, rShoulder, rElbow, rWrist, orb, staffFoot;
};

Arms armsOf(const SorcererPose& p) {
    Arms a;
    const double sy = 1.84 + 0.014 * p.breathe;
    a.lShoulder = {kFigureX - 0.25 + bend(sy, p), sy, kFigureZ};
    a.rShoulder = {kFigureX + 0.25 + 0.8 * bend(sy, p), sy, kFigureZ};
    a.lWrist = p.leftHand;
    // A hanging arm's elbow bends back; a raised one's comes forward and down, so the forearm is seen
    // from the side and the hand stands out of the sleeve against the wall.
    const double raised = std::clamp((a.lWrist.y - 1.5) / 0.4, 0.0, 1.0);
    a.lElbow = elbowFor(a.lShoulder, a.lWrist, 0.33, 0.31, Vec3{0.05, -0.6, 0.9} * (1 - raised) + Vec3{-0.15, -0.45, -0.88} * raised);
    a.staffFoot = {0.31, p.staffLift, kFigureZ + 0.04};
    a.rWrist = {0.26, 1.44 + p.staffLift, kFigureZ - 0.02};
    a.rElbow = elbowFor(a.rShoulder, a.rWrist, 0.33, 0.31, {0.55, -0.5, 0.8});
    a.orb = a.staffFoot + Vec3{0.005, 2.31, 0};
    return a;
}

// Materials and the shapes the figure is built from.
const char* kFigureDeclarations = R"pov(
// Heavy wool dyed violet, the dye uneven in long streaks down the cloth; a soft sheen where
// light grazes it. Its weave is too fine to show; what shows is the cloth's slow rumple.
#declare Wool = texture {
  pigment { bozo turbulence 0.4 scale <0.2, 0.6, 0.2> color_map { [0 rgb <0.46, 0.18, 0.52>] [0.55 rgb <0.36, 0.13, 0.44>] [1 rgb <0.26, 0.08, 0.34>] } }
  normal { average normal_map { [1 wrinkles 0.35 scale <0.07, 0.16, 0.07>] [1 bumps 0.1 scale 0.03] } }
  finish { diffuse 0.85 specular 0.14 roughness 0.07 } }
// The inside of the hood and the sleeves: darker, with a wine-red cast where light gets in.
#declare Lining = texture { pigment { rgb <0.13, 0.035, 0.07> } finish { diffuse 0.7 } }
// A band of gold stitching: chevrons that catch the light stitch by stitch.
#declare Trim = texture { pigment { gradient y triangle_wave scale 0.05 color_map { [0 rgb <1.0, 0.74, 0.32>] [0.6 rgb <0.8, 0.55, 0.2>] [1 rgb <0.55, 0.35, 0.12>] } }
  normal { gradient y 0.3 triangle_wave scale 0.05 } finish { diffuse 0.8 specular 0.5 roughness 0.02 } }
#declare Gold = texture { pigment { rgb <0.75, 0.52, 0.2> } normal { bumps 0.2 scale 0.01 }
  finish { diffuse 0.6 specular 0.7 roughness 0.015 metallic } }
#declare Skin = texture { pigment { granite scale 0.05 color_map { [0 rgb <0.9, 0.74, 0.6>] [1 rgb <0.74, 0.58, 0.47>] } }
  normal { wrinkles 0.3 scale 0.01 } finish { diffuse 0.8 specular 0.2 roughness 0.04 } }
#declare StaffWood = texture { pigment { wood turbulence 0.3 scale 0.02 rotate x * 90 color_map { [0 rgb <0.32, 0.19, 0.1>] [0.6 rgb <0.2, 0.11, 0.06>] [1 rgb <0.12, 0.07, 0.04>] } }
  normal { wood 0.4 scale 0.02 rotate x * 90 } finish { diffuse 0.8 specular 0.25 roughness 0.03 } }
#declare Iron = texture { pigment { rgb <0.16, 0.15, 0.16> } normal { bumps 0.4 scale 0.01 } finish { diffuse 0.5 specular 0.8 roughness 0.01 metallic } }
// A hand: the wrist at the origin, the fingers along +x, the palm facing -y, the thumb on +z.
// Curl bends the fingers down towards the palm.
#macro Hand(Curl)
union {
  sphere { 0, 1 scale <0.04, 0.015, 0.034> translate <0.038, 0, 0> }
  sphere { 0, 1 scale <0.022, 0.013, 0.026> translate <0.005, 0, 0> }
  #for (I, 0, 3)
    #local Z = -0.024 + 0.016 * I;
    #local Len = (I = 0 ? 0.04 : (I = 3 ? 0.04 : 0.05));
    #local A = Curl * 70;
    #local P0 = <0.07, 0.002, Z>;
    #local P1 = P0 + Len * 0.55 * <cos(radians(A * 0.6)), -sin(radians(A * 0.6)), 0>;
    #local P2 = P1 + Len * 0.45 * <cos(radians(A * 1.6)), -sin(radians(A * 1.6)), 0>;
    sphere_sweep { linear_spline 3, P0, 0.0085, P1, 0.0075, P2, 0.006 }
    sphere { P0 + <0, 0.004, 0>, 0.0095 }
  #end
  sphere_sweep { linear_spline 3, <0.02, -0.004, 0.026>, 0.01, <0.045, -0.012, 0.05>, 0.0085,
    <0.07 - 0.02 * Curl, -0.018 - 0.01 * Curl, 0.056 - 0.02 * Curl>, 0.0065 }
  texture { Skin } }
#end
)pov";

std::string figureBody(const SorcererPose& p, bool forShadow) {
    std::ostringstream s;
    const Arms a = armsOf(p);
    const double fx = kFigureX;
    // One soft form from the hem to the shoulders: the skirt is a ring of long strokes that
    // meet at the waist and spread to the hem, deep and shallow in turn, so the heavy cloth falls
    // in folds that deepen towards the floor and pools there; the hem trails the shoulders'
    // drift a little. The upper body bends with the lean; the shoulders slope from the neck.
    const double hemDrift = -0.35 * p.sway;
    s << "blob { threshold 0.5\n";
    constexpr int kFolds = 14;
    for (int i = 0; i < kFolds; ++i) {
        const double ang = kTau * (i + 0.3) / kFolds;
        const double hem = (i % 2 ? 0.32 : 0.4) + 0.02 * std::sin(i * 2.7);
        const Vec3 foot{fx + hemDrift + hem * std::cos(ang), -0.02, kFigureZ + hem * std::sin(ang)};
        s << "  cylinder { " << povVector(fx + 0.08 * std::cos(ang), 1.22, kFigureZ + 0.08 * std::sin(ang)) << ", " << v(foot) << ", "
          << n(i % 2 ? 0.15 : 0.2) << ", 1 }\n";
        // Where the cloth meets the floor it spreads out a little further.
        s << "  sphere { " << v(foot + Vec3{0.06 * std::cos(ang), 0, 0.06 * std::sin(ang)}) << ", " << n(i % 2 ? 0.12 : 0.15) << ", 0.9 }\n";
    }
    auto body = [&](double x, double y, double r) {
        s << "  sphere { " << povVector(fx + x + bend(y, p), y, kFigureZ) << ", " << n(r) << ", 1 }\n";
    };
    body(0, 1.12, 0.36);
    body(0, 1.32, 0.37);
    body(0, 1.55, 0.42 + 0.01 * p.breathe);
    body(0, 1.72, 0.37 + 0.012 * p.breathe);
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 sh = side < 0 ? a.lShoulder : a.rShoulder;
        const Vec3 neck{fx + bend(1.98, p) + side * 0.07, 1.98, kFigureZ};
        for (int k = 0; k < 3; ++k) {
            const double t = k / 2.0;
            s << "  sphere { " << v(neck + (sh + Vec3{-side * 0.03, -0.05, 0} - neck) * t) << ", " << n(0.14 + 0.04 * t) << ", 0.8 }\n";
        }
    }
    // A band of gold stitching round the hem.
    s << "  texture { gradient y texture_map { [0.055 Trim] [0.055 Wool] } }\n"
      << "  translate <0, 0, " << n(-kFigureZ) << "> scale <1, 1, 0.75> translate <0, 0, " << n(kFigureZ) << "> clipped_by { plane { -y, 0 } } }\n";
    // The belt: a cord of gold round the waist, its knot and hanging ends.
    const Vec3 waist{fx + bend(1.22, p), 1.22, kFigureZ};
    s << "torus { 0.205, 0.014 scale <1, 1, 0.78> rotate z * " << n(-std::atan(p.lean) * 20) << " translate " << v(waist)
      << " texture { Gold } }\n";
    s << "sphere_sweep { b_spline 5, " << v(waist + Vec3{-0.02, 0.03, -0.2}) << ", 0.012, " << v(waist + Vec3{-0.04, 0, -0.16}) << ", 0.012, "
      << v(waist + Vec3{-0.05 - 0.3 * p.sway, -0.2, -0.2}) << ", 0.011, " << v(waist + Vec3{-0.04 - 0.5 * p.sway, -0.42, -0.19})
      << ", 0.01, " << v(waist + Vec3{-0.03 - 0.5 * p.sway, -0.5, -0.18}) << ", 0.01 texture { Gold } }\n";

    // The cowl: a deep hood whose heavy rim stands off the face, falling into a mantle over the
    // shoulders; the face deep in its shadow, two embers of eyes that light the lining round them.
    const Vec3 neck{fx + bend(1.96, p), 1.96, kFigureZ};
    s << "union {\n  difference {\n    blob { threshold 0.5\n"
      << "      sphere { <0, 0.18, 0.04>, 0.31, 1 } sphere { <0, 0.27, 0.12>, 0.19, 0.7 } sphere { <0, 0.3, 0.2>, 0.1, 0.5 }\n"
      // The cowl's peak, falling back.
      << "      sphere { <0, 0.37, 0.17>, 0.1, 0.6 } sphere { <0, 0.42, 0.25>, 0.065, 0.6 } sphere { <0, 0.43, 0.31>, 0.045, 0.6 }\n"
      << "      sphere { <-0.15, -0.04, 0.02>, 0.24, 0.9 } sphere { <0.15, -0.04, 0.02>, 0.24, 0.9 } sphere { <0, -0.08, -0.03>, 0.2, 0.7 }\n"
      << "    }\n"
      << "    sphere { 0, 1 scale <0.078, 0.13, 0.22> translate <0, 0.175, -0.17> }\n"
      << "    texture { Wool } interior_texture { Lining } }\n"
      << "  torus { 0.1, 0.013 scale <0.82, 1.4, 1> rotate x * 72 translate <0, 0.18, -0.16> texture { Wool } }\n"
      << "  sphere { 0, 1 scale <0.065, 0.08, 0.06> translate <0, 0.15, -0.03> texture { Lining } }\n";
    if (!forShadow) {
        for (int side = -1; side <= 1; side += 2) {
            s << "  sphere { <" << n(side * 0.029) << ", 0.172, -0.08>, 0.011 pigment { rgb <3.2, 1.9, 0.5> } finish { emission 1 diffuse 0 } no_shadow }\n"
              << "  sphere { <" << n(side * 0.029) << ", 0.172, -0.08>, 0.026 pigment { rgbt <1.0, 0.45, 0.08, 0.75> } finish { emission 1 diffuse 0 } no_shadow }\n";
        }
        s << "  light_source { <0, 0.165, -0.1> rgb <0.6, 0.3, 0.08> fade_distance 0.04 fade_power 2 }\n";
        // The orb's glow reaching in under the hood's rim on the staff's side.
        s << "  light_source { <0.07, 0.2, -0.2> rgb " << n(p.orbPower) << " * <0.25, 0.14, 0.55> fade_distance 0.08 fade_power 2 }\n";
    }
    s << "  scale 1.14 rotate x * " << n(p.headDip) << " rotate y * " << n(p.headTurn) << " translate " << v(neck) << " }\n";

    // The arms: bell sleeves from the shoulders, their cuffs edged with stitching and ending short
    // of the wrist, so the hands stand clear of them.
    auto arm = [&](Vec3 sh, Vec3 el, Vec3 wr, double bare) {
        const Vec3 dir = unit(wr - el);
        const Vec3 cuff = wr - dir * bare;
        // The sleeve starts inside the shoulder's slope, so the arm grows out of it.
        const Vec3 root = sh + Vec3{(sh.x < kFigureX ? 0.07 : -0.07), -0.03, 0.04};
        s << "sphere_sweep { linear_spline 3, " << v(root) << ", 0.1, " << v(root + (el - root) * 0.45) << ", 0.11, " << v(el) << ", 0.092 texture { Wool } }\n";
        s << "cone { " << v(el) << ", 0.09, " << v(cuff) << ", 0.105 open texture { Wool } interior_texture { Lining } }\n";
        s << "torus { 0.103, 0.011 Reorient_Trans(y, " << v(dir) << ") translate " << v(cuff) << " texture { Trim } }\n";
        s << "cylinder { " << v(wr - dir * 0.12) << ", " << v(wr + dir * 0.01) << ", 0.028 texture { Skin } }\n";
    };
    arm(a.lShoulder, a.lElbow, a.lWrist, 0.025);
    // The staff arm's sleeve has slid back off the wrist, so the gripping hand shows under it.
    arm(a.rShoulder, a.rElbow, a.rWrist, 0.07);
    // The left hand follows its forearm, bent at the wrist by the gesture, its palm turned.
    const Vec3 fore = unit(a.lWrist - a.lElbow);
    s << "object { Hand(" << n(p.fingers) << ") scale 1.7 rotate x * " << n(p.palm) << " Reorient_Trans(x, " << v(fore)
      << ") translate " << v(a.lWrist) << " }\n";
    // The right hand closes round the staff.
    s << "object { Hand(1) scale 1.6 rotate x * -90 translate " << v(a.rWrist + Vec3{-0.06, -0.01, -0.03}) << " }\n";

    // The staff: knotted dark wood, an iron claw and the orb it holds.
    const Vec3 top = a.orb - Vec3{0.005, 0.07, 0};
    s << "union { cylinder { " << v(a.staffFoot) << ", " << v(top) << ", 0.019 }\n";
    for (double t : {0.32, 0.58, 0.83})
        s << "  torus { 0.021, 0.006 translate " << v(a.staffFoot + (top - a.staffFoot) * t) << " }\n";
    s << "  texture { StaffWood } }\n";
    s << "union { cone { " << v(top - Vec3{0, 0.1, 0}) << ", 0.02, " << v(top) << ", 0.03 }\n";
    for (int k = 0; k < 3; ++k) {
        const double ang = kTau * k / 3 + 0.5;
        const Vec3 o{std::cos(ang), 0, std::sin(ang)};
        s << "  sphere_sweep { b_spline 4, " << v(top - Vec3{0, 0.02, 0}) << ", 0.008, " << v(top + o * 0.03) << ", 0.008, "
          << v(a.orb + o * 0.052 + Vec3{0, -0.01, 0}) << ", 0.006, " << v(a.orb + o * 0.03 + Vec3{0, 0.05, 0}) << ", 0.003 }\n";
    }
    s << "  texture { Iron } }\n";
    const double power = p.orbPower;
    s << "sphere { " << v(a.orb) << ", 0.042 pigment { rgb <" << n(0.5 * power) << ", " << n(0.3 * power) << ", " << n(1.1 * power)
      << "> } finish { emission 1 diffuse 0.2 specular 1 roughness 0.002 } no_shadow }\n";
    if (!forShadow) {
        s << "sphere { " << v(a.orb + Vec3{-0.012, 0.012, -0.03}) << ", 0.016 pigment { rgb <2.4, 2.1, 3.0> } finish { emission 1 diffuse 0 } no_shadow }\n";
        s << "sphere { " << v(a.orb) << ", " << n(0.07 + 0.012 * power) << " pigment { rgbt <0.5, 0.25, 1.0, " << n(std::clamp(0.93 - 0.05 * power, 0.75, 0.9))
          << "> } finish { emission 1 diffuse 0 } no_shadow }\n";
    }
    return s.str();
}

// A crooked stroke of lightning from a to b: a bright core inside a violet glow.
// `path`, when given, receives the stroke's bends, for branches to fork from.
std::string lightningStroke(Vec3 a, Vec3 b, unsigned seed, double core, double glowR, double bend,
                            std::vector<Vec3>* bends = nullptr) {
    unsigned r = 2654435761u * (seed + 7);
    auto rnd = [&r] { return (r = r * 1664525u + 1013904223u) / 4294967296.0 - 0.5; };
    constexpr int kPoints = 9;
    const Vec3 d = b - a;
    const Vec3 side = unit(Vec3{-d.y, d.x, 0});
    std::vector<Vec3> path;
    for (int i = 0; i < kPoints; ++i) {
        const double off = (i == 0 || i == kPoints - 1) ? 0 : rnd() * bend * length(d);
        path.push_back(a + d * (i / double(kPoints - 1)) + side * off);
    }
    if (bends) *bends = path;
    auto sweep = [&](double radius, const char* look) {
        std::string t = "sphere_sweep { linear_spline " + std::to_string(kPoints);
        for (const Vec3& q : path) t += ", " + v(q) + ", " + n(radius);
        return t + " " + look + " finish { emission 1 diffuse 0 } no_shadow }\n";
    };
    return sweep(core, "pigment { rgb <3.2, 3.0, 4.0> }") + sweep(glowR, "pigment { rgbt <0.7, 0.4, 1.3, 0.7> }");
}

// The window's opening in the wall: a segmental arch over straight jambs.
struct Opening {
    Vec3 archCentre;
    double radius, left, right, bottom, top;
};
Opening windowOpening() {
    const Vec3 c = atPixel(387, 134.9, kWallZ - 0.2);
    const double k = (kWallZ - 0.2 - kCameraZ) / -kCameraZ;
    Opening o;
    o.archCentre = c;
    o.radius = 0.339 * k;
    o.left = c.x - 0.25 * k, o.right = c.x + 0.25 * k;
    o.bottom = atPixel(0, 134, kWallZ - 0.2).y;
    o.top = c.y + o.radius;
    return o;
}
std::string openingPrism() {
    const Opening o = windowOpening();
    std::ostringstream s;
    s << "intersection { cylinder { " << povVector(o.archCentre.x, o.archCentre.y, kWallZ - 0.6) << ", "
      << povVector(o.archCentre.x, o.archCentre.y, kWallZ + 0.6) << ", " << n(o.radius) << " } box { "
      << povVector(o.left, o.bottom, kWallZ - 0.6) << ", " << povVector(o.right, o.top + 0.1, kWallZ + 0.6) << " } }";
    return s.str();
}

// Small deterministic generator for the figure's sparks.
struct Dice {
    unsigned state;
    double next() { return (state = state * 1664525u + 1013904223u) / 4294967296.0; }
};

// The wall bows gently away from the room: its stones' faces lie on a cylinder round the
// camera's side, at kWallZ straight ahead.
constexpr double kWallRadius = 16;
double wallFaceZ(double x) { return kWallZ + 0.22 - kWallRadius + std::sqrt(kWallRadius * kWallRadius - x * x) - 0.22; }

// The wall, stone by stone (the shared hand-laid wall), the window cut through the stones it
// crosses, the mortar behind them.
std::string wallStones() {
    const Opening o = windowOpening();
    const double u = kWallRadius * std::asin(o.archCentre.x / kWallRadius);
    std::ostringstream cutWhere;
    cutWhere << "abs(U - " << n(u) << ") < " << n((o.right - o.left) / 2 + 0.04) << " + L / 2 & V + H / 2 > " << n(o.bottom - 0.04)
             << " & V - H / 2 < " << n(o.top + 0.04);
    StoneWallLayout w{n(kWallRadius), povVector(0, 0, kWallZ + 0.22 - kWallRadius), "-0.12", "4.8", "0.2 + 0.2 * rand(R)", "0.3",
                      "-4.3 - 0.5 * rand(R)", "4.3",
                      "texture { WallStone(Tone) translate <rand(R) * 10, rand(R) * 10, rand(R) * 10> }\n    texture { Grime }",
                      cutWhere.str(), "object { WallHole texture { WallStone(0.85) } texture { Grime } }"};
    std::ostringstream s;
    s << "#declare R = seed(1601);\n#declare WallHole = " << openingPrism() << ";\n" << handLaidWall(w);
    // Mortar in the joints, sandy and rough and only a little behind the stones' faces, so its
    // grit catches the light at every joint.
    s << "cylinder { WallC - <0, 1, 0>, WallC + <0, 6, 0>, WallR - 0.1 open clipped_by { object { WallHole inverse } }\n"
         "  texture { pigment { granite color_map { [0 rgb <0.17, 0.14, 0.115>] [0.6 rgb <0.11, 0.09, 0.08>] [1 rgb <0.06, 0.05, 0.05>] } scale 0.25 }\n"
         "    normal { granite 0.5 scale 0.08 } finish { diffuse 0.85 } }\n"
         "  texture { Grime } }\n";
    return s.str();
}

// The lectern: a turned and carved pedestal of dark oak, a sloped desk on two scrolled brackets,
// a carved apron, a moulded foot.
std::string lectern() {
    std::ostringstream s;
    const Vec3 c = atPixel(172, 300, kLecternZ);
    const double topY = lecternTop();
    const double x = c.x, z = kLecternZ;
    s << "union {\n";
    // The foot: a stepped plinth on four paws.
    s << "  superellipsoid { <0.15, 0.15> scale <0.19, 0.045, 0.17> translate " << povVector(x, 0.07, z) << " }\n";
    s << "  superellipsoid { <0.2, 0.2> scale <0.15, 0.03, 0.13> translate " << povVector(x, 0.14, z) << " }\n";
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            s << "  sphere { 0, 1 scale <0.05, 0.035, 0.05> translate " << povVector(x + i * 0.16, 0.025, z + j * 0.14) << " }\n";
    // The shaft: turned wood, bead and cove, with a twist cut into its middle.
    s << "  lathe { cubic_spline 14, <0.02, 0.1>, <0.085, 0.16>, <0.07, 0.22>, <0.055, 0.3>, <0.09, 0.36>, <0.05, 0.42>, <0.045, 0.7>,"
         " <0.045, 0.95>, <0.05, 1.0>, <0.085, 1.05>, <0.06, 1.1>, <0.075, 1.2>, <0.12, 1.28>, <0.02, 1.3> translate "
      << povVector(x, 0, z) << " }\n";
    s << "  #for (K, 0, 11) torus { 0.05, 0.011 rotate z * 28 rotate y * K * 30 translate " << povVector(x, 0, z)
      << " + <0, 0.45 + K * 0.042, 0> } #end\n";
    // The apron under the desk, carved through with round-headed arches, and its brackets.
    const double apronY = topY - 0.13;
    s << "  difference { box { " << povVector(x - 0.23, apronY, z - 0.17) << ", " << povVector(x + 0.23, topY - 0.035, z - 0.14) << " }\n";
    for (int k = 0; k < 4; ++k) {
        const double ax = x - 0.165 + k * 0.11;
        s << "    union { cylinder { " << povVector(ax, apronY + 0.06, z - 0.2) << ", " << povVector(ax, apronY + 0.06, z - 0.1) << ", 0.03 }"
          << " box { " << povVector(ax - 0.03, apronY - 0.01, z - 0.2) << ", " << povVector(ax + 0.03, apronY + 0.06, z - 0.1) << " } }\n";
    }
    s << "  }\n";
    s << "  box { " << povVector(x - 0.23, apronY - 0.01, z - 0.17) << ", " << povVector(x + 0.23, apronY + 0.012, z + 0.14) << " }\n";
    for (int i = -1; i <= 1; i += 2)
        s << "  sphere_sweep { b_spline 5, " << povVector(x, 1.16, z - 0.1) << ", 0.016, " << povVector(x + i * 0.03, 1.2, z - 0.12) << ", 0.02, "
          << povVector(x + i * 0.12, apronY - 0.02, z - 0.13) << ", 0.016, " << povVector(x + i * 0.19, apronY - 0.02, z - 0.13) << ", 0.013, "
          << povVector(x + i * 0.17, apronY - 0.06, z - 0.13) << ", 0.01 }\n";
    // The desk: a board with a lip along its front edge.
    s << "  superellipsoid { <0.1, 0.1> scale <0.255, 0.02, 0.19> translate " << povVector(x, topY - 0.02, z) << " }\n";
    s << "  superellipsoid { <0.3, 0.3> scale <0.255, 0.014, 0.014> translate " << povVector(x, topY + 0.004, z - 0.19) << " }\n";
    s << "  texture { Oak } }\n";
    return s.str();
}

std::string skullAndCandle() {
    std::ostringstream s;
    // A yellowed skull: the dome, the brow over deep sockets, cheekbones, the nose's hole, the
    // upper teeth and a jaw that hangs a little open.
    s << "union { difference {\n"
         "  blob { threshold 0.5\n"
         "    sphere { <0, 0.025, 0.015>, 0.16, 1 } sphere { <0, -0.02, -0.04>, 0.12, 0.8 }\n"
         "    sphere { <0, -0.062, -0.05>, 0.07, 0.8 } sphere { <-0.05, -0.032, -0.045>, 0.05, 0.6 } sphere { <0.05, -0.032, -0.045>, 0.05, 0.6 }\n"
         "    cylinder { <-0.045, 0.014, -0.07>, <0.045, 0.014, -0.07>, 0.035, 0.45 } }\n"
         "  sphere { <-0.029, -0.012, -0.092>, 0.025 } sphere { <0.029, -0.012, -0.092>, 0.025 }\n"
         "  cone { <0, -0.03, -0.1>, 0.005, <0, -0.056, -0.1>, 0.014 }\n"
         "  box { <-0.06, -0.2, -0.2>, <0.06, -0.09, 0.02> }\n"
         "  texture { Bone } }\n"
         "  sphere { <-0.029, -0.013, -0.074>, 0.021 pigment { rgb <0.03, 0.02, 0.015> } } sphere { <0.029, -0.013, -0.074>, 0.021 pigment { rgb <0.03, 0.02, 0.015> } }\n"
         "  sphere { <0, -0.05, -0.08>, 0.01 pigment { rgb <0.03, 0.02, 0.015> } }\n"
         "  #for (I, -2, 2) box { <-0.0045, -0.012, -0.006>, <0.0045, 0.01, 0.006> translate <I * 0.0105, -0.088, -0.09 + abs(I) * 0.003> texture { Bone } } #end\n"
         "  union { difference { sphere { 0, 1 scale <0.058, 0.028, 0.062> } sphere { 0, 1 scale <0.046, 0.03, 0.05> translate <0, 0.012, 0.012> }\n"
         "      box { <-0.1, 0, -0.1>, <0.1, 0.1, 0.1> } }\n"
         "    #for (I, -2, 2) box { <-0.0042, 0, -0.005>, <0.0042, 0.011, 0.005> translate <I * 0.0098, 0, -0.052 + abs(I) * 0.004> } #end\n"
         "    rotate x * 8 translate <0, -0.102, -0.04> texture { Bone } }\n"
         "  scale " << n(kSkullScale) << " rotate y * " << n(kSkullTurn) << " translate " << v(skullAt()) << " }\n";
    const Vec3 f = candleFlame();
    const double top = lecternTop();
    s << "union { cylinder { " << povVector(f.x, top, f.z) << ", " << povVector(f.x, f.y - 0.035, f.z) << ", 0.018 }\n"
      << "  sphere { " << povVector(f.x + 0.01, f.y - 0.05, f.z - 0.016) << ", 0.007 } sphere { " << povVector(f.x - 0.012, f.y - 0.06, f.z - 0.014)
      << ", 0.006 }\n  cylinder { " << povVector(f.x, top, f.z) << ", " << povVector(f.x, top + 0.008, f.z) << ", 0.04 texture { Iron } }\n"
      << "  pigment { rgb <0.85, 0.78, 0.6> } finish { diffuse 0.7 specular 0.3 roughness 0.05 } }\n"
      << "blob { threshold 0.5 sphere { " << povVector(f.x, f.y - 0.014, f.z) << ", 0.022, 1 } sphere { " << povVector(f.x, f.y + 0.01, f.z)
      << ", 0.016, 1 } sphere { " << povVector(f.x, f.y + 0.03, f.z) << ", 0.008, 0.8 }\n"
      << "  pigment { gradient y color_map { [0 rgb <3, 2.6, 1.6>] [0.5 rgb <3, 1.7, 0.5>] [1 rgb <1.6, 0.5, 0.08>] } scale 0.06 translate <0, "
      << n(f.y - 0.03) << ", 0> } finish { emission 1 diffuse 0 } no_shadow }\n";
    return s.str();
}

// A wall torch: an iron plate bolted to the wall, an arm out and up to a strap basket, a stave
// whose head is wrapped in pitch-soaked rags, and its flame, a white-hot core inside tongues of
// orange that thin to red. In the torch's own units (scaled by kTorchScale): the plate at the
// origin, -z out of the wall.
constexpr double kTorchScale = 2.2;
const Vec3 kTorchFlameAt{0, 0.34, -0.17};
Vec3 torchBase(double X) {
    Vec3 b = atPixel(X, 198, kWallZ);
    for (int i = 0; i < 3; ++i) b = atPixel(X, 198, wallFaceZ(b.x) - 0.01);
    return b;
}
Vec3 torchFlame(double X) { return torchBase(X) + kTorchFlameAt * kTorchScale; }

std::string wallTorch(double X, unsigned seed) {
    Dice d{seed};
    std::ostringstream s;
    s << "union {\n"
         "  superellipsoid { <0.3, 0.3> scale <0.05, 0.1, 0.012> translate <0, -0.04, 0> texture { Iron } }\n"
         "  sphere { <0, 0.03, -0.012>, 0.01 texture { Iron } } sphere { <0, -0.11, -0.012>, 0.01 texture { Iron } }\n"
         "  sphere_sweep { b_spline 5, <0, -0.12, 0>, 0.011, <0, -0.08, -0.01>, 0.011, <0, -0.05, -0.11>, 0.011, <0, 0.03, -0.17>, 0.01, <0, 0.08, -0.17>, 0.01 texture { Iron } }\n"
         "  torus { 0.04, 0.007 translate <0, 0.06, -0.17> texture { Iron } } torus { 0.05, 0.007 translate <0, 0.15, -0.17> texture { Iron } }\n"
         "  #for (K, 0, 4) cylinder { <0.04 * cos(K * 1.2566), 0.06, -0.17 + 0.04 * sin(K * 1.2566)>, <0.05 * cos(K * 1.2566), 0.15, -0.17 + 0.05 * sin(K * 1.2566)>, 0.006 texture { Iron } } #end\n"
         "  cylinder { <0, -0.07, -0.16>, <0, 0.17, -0.17>, 0.022 texture { StaffWood } }\n";
    // The rags wound round the head, charred and glowing where the flame licks them.
    s << "  union {\n";
    for (int k = 0; k < 5; ++k)
        s << "    torus { " << n(0.03 + 0.004 * d.next()) << ", 0.012 rotate <" << n((d.next() - 0.5) * 30) << ", 0, " << n((d.next() - 0.5) * 30)
          << "> translate <0, " << n(0.16 + 0.019 * k) << ", -0.17> }\n";
    s << "    sphere { <0, 0.2, -0.17>, 0.035 }\n"
         "    texture { pigment { gradient y color_map { [0 rgb <0.09, 0.06, 0.04>] [0.6 rgb <0.05, 0.03, 0.02>] [0.85 rgb <0.35, 0.08, 0.01>] [1 rgb <0.9, 0.3, 0.04>] }"
         " scale 0.1 translate <0, 0.145, 0> } normal { wrinkles 0.8 scale 0.01 } finish { emission 0.5 diffuse 0.5 } } }\n";
    // The flame: tongues that lean their own ways and thin to points, round a bright core.
    s << "  blob { threshold 0.5\n    sphere { <0, 0.235, -0.17>, 0.08, 1 } sphere { <0, 0.29, -0.17>, 0.07, 1 }\n";
    for (int k = 0; k < 5; ++k) {
        const double a = kTau * (k + d.next() * 0.5) / 5, lean = (d.next() - 0.5) * 0.09, len = 0.16 + 0.14 * d.next();
        for (int j = 0; j < 7; ++j) {
            const double t = j / 6.0;
            s << "    sphere { " << povVector(0.03 * std::cos(a) * (1 - t) + lean * t * t, 0.27 + len * t, -0.17 + 0.02 * std::sin(a)) << ", "
              << n(0.055 * (1 - 0.7 * t)) << ", 1.6 }\n";
        }
    }
    s << "    pigment { gradient y color_map { [0 rgbt <2.8, 1.6, 0.45, 0>] [0.3 rgbt <2.6, 1.05, 0.18, 0.15>] [0.65 rgbt <1.5, 0.36, 0.05, 0.45>] [1 rgbt <0.5, 0.08, 0.02, 0.9>] }"
         " scale 0.36 translate <0, 0.2, 0> }\n    finish { emission 1 diffuse 0 } hollow no_shadow }\n"
         "  blob { threshold 0.5 sphere { <0, 0.26, -0.2>, 0.05, 1 } sphere { <0, 0.32, -0.2>, 0.04, 1 } sphere { <0, 0.37, -0.2>, 0.025, 1 }\n"
         "    pigment { rgb <3.4, 2.7, 1.4> } finish { emission 1 diffuse 0 } no_shadow }\n";
    s << "  scale " << n(kTorchScale) << " translate " << v(torchBase(X)) << " }\n";
    return s.str();
}

}  // namespace

SorcererPose sorcererPose(int frame) {
    SorcererPose s;
    s.seed = frame;
    const Vec3 restHand{-0.36, 1.22, 0.08};
    if (frame < 42) {
        // The idle loop: slow breath twice a pass, a sway once, the orb pulsing three times.
        const double t = frame / 42.0;
        s.breathe = 0.5 - 0.5 * std::cos(kTau * t * 2);
        s.sway = 0.012 * std::sin(kTau * t);
        s.headTurn = 6 * std::sin(kTau * t + 0.8);
        s.headDip = 4 + 2 * s.breathe;
        s.orbPower = 1.0 + 0.15 * std::sin(kTau * t * 3);
        s.leftHand = restHand + Vec3{0.01 * std::sin(kTau * t), 0.012 * s.breathe, 0};
        s.palm = 0;
        s.fingers = 0.45;
        return s;
    }
    // The long sequence, u = 0..26: he lifts the staff and his open hand (anticipation), the
    // orb flares and lightning leaps into the palm (action), he turns to the lectern and holds
    // the crackling hand over the skull, then lays it on the skull, whose eyes blaze.
    const float u = float(frame - 42);
    s.breathe = 0.5 - 0.5 * std::cos(kTau * u / 26.0);
    static const Track lift{{0, 0}, {4, 0.06f}, {7, 0.12f}, {14, 0.12f}, {17, 0.03f}, {19, 0}, {26, 0}};
    static const Track power{{0, 1}, {4, 1.4f}, {7, 2.4f}, {10, 2.8f}, {13, 2.3f}, {16, 1.4f}, {19, 1.1f}, {26, 1}};
    static const Track hx{{0, -0.36f}, {3, -0.3f}, {5, -0.38f}, {7, -0.47f}, {13, -0.48f}, {16, -0.56f}, {19, -0.63f}, {21, -0.65f},
                          {23, -0.64f}, {24, -0.645f}, {26, -0.645f}};
    static const Track hy{{0, 1.22f}, {3, 1.55f}, {5, 1.92f}, {7, 2.14f}, {13, 2.16f}, {16, 2.02f}, {19, 1.9f}, {21, 1.9f},
                          {23, 1.88f}, {24, 1.68f}, {26, 1.68f}};
    static const Track hz{{0, 0.08f}, {3, -0.02f}, {7, 0.02f}, {13, 0.02f}, {16, 0.08f}, {19, 0.18f}, {23, 0.22f},
                          {24, 0.24f}, {26, 0.24f}};
    static const Track palm{{0, 0}, {3, 40}, {7, 95}, {13, 95}, {16, 20}, {19, -80}, {26, -90}};
    static const Track fingers{{0, 0.45f}, {3, 0.15f}, {7, 0.05f}, {13, 0.25f}, {16, 0.3f}, {21, 0.2f}, {23, 0.15f},
                               {24, 0.75f}, {26, 0.8f}};
    static const Track lean{{0, 0}, {14, 0.01f}, {19, -0.06f}, {23, -0.07f}, {24, -0.1f}, {26, -0.1f}};
    static const Track turn{{0, 0}, {7, -6}, {13, -4}, {18, 16}, {24, 20}, {26, 19}};
    static const Track dip{{0, 4}, {7, -8}, {13, -6}, {19, 10}, {24, 16}, {26, 16}};
    s.staffLift = lift.at(u);
    s.orbPower = power.at(u);
    s.leftHand = {hx.at(u), hy.at(u), hz.at(u)};
    s.palm = palm.at(u);
    s.fingers = fingers.at(u);
    s.lean = lean.at(u);
    s.headTurn = turn.at(u);
    s.headDip = dip.at(u);
    s.spark = (u >= 7 && u <= 12) ? 1.0 : 0.0;
    s.charge = std::clamp(double(Track{{0, 0}, {7, 0}, {9, 1}, {23, 1}, {24, 0.45f}, {25, 0.25f}, {26, 0.12f}}.at(u)), 0.0, 1.0);
    s.skullGlow = u >= 24 ? (u >= 26 ? 0.7 : 1.0) : 0.0;
    return s;
}

std::string cryptHeader(bool softShadows, double flash) {
    std::ostringstream s;
    s << "#version 3.7;\n#declare Soft = " << (softShadows ? 1 : 0) << ";\n#declare Flash = " << n(flash) << ";\n";
    s << R"pov(
global_settings { assumed_gamma 1.0 max_trace_level 8 ambient_light 0 }
#default { finish { ambient 0 diffuse 0.75 } }
#include "functions.inc"
#include "transforms.inc"
// Camera: design pixel (X, Y) on the plane z = 0 is at ((X-256)/100, (376-Y)/100).
camera { perspective location <0, 1.84, -8> direction <0, 0, 8> right <5.12, 0, 0> up <0, 3.84, 0> }
)pov";
    const Vec3 f = candleFlame();
    // The candle: the nearest fire, so its shadows are the hardest.
    s << "light_source { " << v(f + Vec3{0, 0.01, -0.02}) << " rgb <2.6, 1.4, 0.5> fade_distance 0.6 fade_power 3\n"
      << "  #if (Soft) area_light <0.03, 0, 0>, <0, 0.03, 0>, 2, 2 adaptive 0 #end }\n";
    // The torches light the wall in pools round them; their light carries, dimmer, across the
    // middle of the vault, so the wall behind the sorcerer and the floor before him still show.
    for (double X : {62.0, 462.0})
        s << "light_source { " << v(torchFlame(X) + Vec3{0, 0, -0.05}) << " rgb <3.1, 1.42, 0.41> fade_distance 0.7 fade_power 2.35\n"
          << "  #if (Soft) area_light <0.16, 0, 0>, <0, 0.16, 0>, 2, 2 adaptive 0 #end }\n";
    // A cool violet fill from the dark vault above: the shadows' colour.
    s << "light_source { <-1.5, 6, -5> rgb <0.028, 0.02, 0.068> shadowless }\n";
    if (flash > 0) {
        const Opening o = windowOpening();
        s << "light_source { " << povVector(o.archCentre.x + 0.3, o.archCentre.y + 0.5, kWallZ + 1.4) << " rgb " << n(flash) << " * <4.5, 4.8, 7.0>\n"
          << "  #if (Soft) area_light <0.6, 0, 0>, <0, 0.6, 0>, 2, 2 adaptive 0 #end }\n";
    }
    return s.str();
}

std::string cryptSet(const SorcererPose& rest, double flash, int bolt, bool orbFlare) {
    std::ostringstream s;
    s << "background { rgb 0 }\n";
    // Soot over each torch, in a plume that widens as the smoke rises.
    s << "#declare SootOverTorches = function(x, y) { 0";
    for (double X : {62.0, 462.0}) {
        const Vec3 f = torchFlame(X);
        s << " + 0.95 * max(0, min(1, (y - " << n(f.y + 0.05) << ") / 0.5)) * exp(-pow((x - " << n(f.x) << " + 0.1 * f_noise3d(x, y * 2, 0)) / (0.18 + 0.3 * max(0, y - "
          << n(f.y) << ")), 2))";
    }
    s << " }\n";
    s << R"pov(
#macro WallStone(T)
  pigment { granite scale 0.7 color_map { [0 rgb T * <0.25, 0.21, 0.19>] [0.4 rgb T * <0.19, 0.16, 0.145>] [0.75 rgb T * <0.13, 0.11, 0.105>] [1 rgb T * <0.07, 0.065, 0.065>] } }
  normal { average normal_map { [1 granite 0.6 scale 0.25] [1 wrinkles 0.8 scale 0.09] [1 dents 0.5 scale 0.03] } }
  finish { diffuse 0.8 specular 0.06 roughness 0.08 } #end
// Soot over the torches, damp grime rising from the floor.
#declare Grime = texture { pigment { function { min(1, max(0,
    SootOverTorches(x, y) + max(0, 0.7 - y / 0.9) + 0.25 * f_noise3d(x * 3, y * 3, z * 3) - 0.1)) }
  color_map { [0 rgbt <0.02, 0.02, 0.015, 1>] [1 rgbt <0.02, 0.025, 0.015, 0.12>] } } finish { diffuse 0.3 } }
#declare Oak = texture { pigment { wood turbulence 0.35 scale 0.05 rotate <80, 10, 0> color_map {
    [0 rgb <0.46, 0.27, 0.12>] [0.5 rgb <0.31, 0.17, 0.075>] [0.8 rgb <0.2, 0.1, 0.045>] [1 rgb <0.4, 0.22, 0.1>] } }
  normal { average normal_map { [1 wood 0.6 scale 0.05 rotate <80, 10, 0>] [1 bumps 0.15 scale 0.012] } }
  finish { diffuse 0.8 specular 0.35 roughness 0.025 } }
#declare Bone = texture { pigment { granite scale 0.08 color_map { [0 rgb <0.86, 0.78, 0.6>] [0.7 rgb <0.72, 0.63, 0.46>] [1 rgb <0.5, 0.41, 0.28>] } }
  normal { wrinkles 0.35 scale 0.015 } finish { diffuse 0.8 specular 0.3 roughness 0.03 } }
)pov";
    s << kFigureDeclarations;
    s << wallStones();
    // The window: a sill of dressed stone, iron bars, and the storm beyond.
    const Opening o = windowOpening();
    const double sink = wallFaceZ(o.archCentre.x) - kWallZ;  // where the curved wall's face is at the window
    s << "superellipsoid { <0.15, 0.15> scale <" << n((o.right - o.left) / 2 + 0.08) << ", 0.035, 0.26> translate "
      << povVector(o.archCentre.x, o.bottom - 0.03, kWallZ + sink - 0.05) << " texture { WallStone(1.25) } }\n";
    s << "union {\n";
    for (int i = -1; i <= 1; ++i)
        s << "  cylinder { " << povVector(o.archCentre.x + i * 0.17, o.bottom - 0.02, kWallZ + sink + 0.02) << ", "
          << povVector(o.archCentre.x + i * 0.17, o.top + 0.05, kWallZ + sink + 0.02) << ", 0.014 }\n";
    s << "  cylinder { " << povVector(o.left - 0.05, o.bottom + 0.19, kWallZ + sink + 0.01) << ", " << povVector(o.right + 0.05, o.bottom + 0.19, kWallZ + sink + 0.01)
      << ", 0.012 }\n  texture { Iron } }\n";
    // The sky: banks of storm cloud, their edges lit from within by the lightning.
    const double glow = 1 + 2.2 * flash;
    s << "plane { -z, -14 pigment { bozo turbulence 0.5 octaves 3 omega 0.5 lambda 2 scale <0.55, 0.2, 0.5> color_map { [0 rgb "
      << n(glow) << " * <0.008, 0.008, 0.025>] [0.45 rgb " << n(glow) << " * <0.03, 0.028, 0.075>] [0.7 rgb " << n(glow)
      << " * <0.09, 0.08, 0.18>] [0.88 rgb " << n(glow) << " * <0.22, 0.2, 0.36>] [1 rgb " << n(glow) << " * <0.42, 0.38, 0.58>] } } finish { emission 1 diffuse 0 } }\n";
    if (bolt > 0) {
        // A forked stroke from the clouds down past the sill, two branches splitting off it.
        const double k = (14 - kCameraZ) / -kCameraZ;
        const Vec3 a{(368 + bolt * 14 - 256) / 100.0 * k, kCameraY + (192 - 94) / 100.0 * k, 13.9};
        const Vec3 b{(380 + bolt * 5 - 256) / 100.0 * k, kCameraY + (192 - 142) / 100.0 * k, 13.9};
        std::vector<Vec3> bends;
        s << lightningStroke(a, b, 40 + bolt, 0.03, 0.11, 0.13, &bends);
        for (int i : {3, 5}) {
            const double side = (i == 3 ? -1 : 1) * (bolt == 1 ? 1 : -1);
            const Vec3 end = bends[i] + Vec3{side * 0.55 * k / 1.375, -0.55 * k / 1.375, 0};
            s << lightningStroke(bends[i], end, 60 + bolt * 3 + i, 0.016, 0.06, 0.2);
        }
    }
    // The floor: worn flags of different shades, their joints sunk and dark, their faces worn
    // smooth enough to take a sheen from the torches; darker where the wall's grime runs down to
    // them, and in the still air round the hem and the lectern's foot, where no light gets.
    const Vec3 foot = atPixel(172, 300, kLecternZ);
    s << "#declare Flags = pigment { crackle scale <0.62, 1, 0.42> }\n"
         "plane { y, 0 texture { pigment { crackle solid scale <0.62, 1, 0.42> color_map { [0 rgb <0.34, 0.28, 0.24>] [0.5 rgb <0.25, 0.21, 0.19>] [1 rgb <0.17, 0.15, 0.14>] } }\n"
         "  normal { average normal_map { [1 crackle 1.4 scale <0.62, 1, 0.42>] [1 granite 0.35 scale 0.12] } } finish { diffuse 0.8 specular 0.3 roughness 0.02 } }\n"
         "  texture { pigment { Flags color_map { [0 rgbt <0.012, 0.01, 0.01, 0>] [0.05 rgbt <0.04, 0.035, 0.03, 0.25>] [0.11 rgbt <0, 0, 0, 1>] [1 rgbt <0, 0, 0, 1>] } } }\n"
         "  texture { pigment { function { min(0.99, sqrt(pow(x - " << n(kFigureX) << ", 2) + pow((z - " << n(kFigureZ) << ") / 0.8, 2)) / 0.62, sqrt(pow(x - "
      << n(foot.x) << ", 2) + pow(z - " << n(kLecternZ) << ", 2)) / 0.36) }\n"
         "    color_map { [0.55 rgbt <0.006, 0.005, 0.006, 0.05>] [1 rgbt <0, 0, 0, 1>] } } }\n"
         "  texture { pigment { gradient z color_map { [0 rgbt <0.01, 0.01, 0.01, 1>] [0.7 rgbt <0.01, 0.01, 0.01, 1>] [1 rgbt <0.01, 0.01, 0.01, 0.3>] } scale 3.2 } } }\n";
    s << wallTorch(62, 11) << wallTorch(462, 23);
    // Chains hanging from the vault.
    for (double X : {118.0, 432.0}) {
        const Vec3 c = atPixel(X, 0, 2.2);
        s << "union { #for (I, 0, 13) torus { 0.028, 0.008 rotate <0, 0, 90> rotate y * mod(I, 2) * 90 translate <0, -I * 0.05, 0> } #end"
          << " translate " << v(c + Vec3{0, 0.1, 0}) << " texture { Iron } }\n";
    }
    s << lectern() << skullAndCandle();
    // The orb's resting light, and the sorcerer's rest pose, unseen, for his shadow.
    const Arms a = armsOf(rest);
    s << orbLight(a.orb, 1);
    if (orbFlare)
        s << "light_source { " << v(a.orb + Vec3{0, 0.1, 0}) << " rgb <2.4, 1.3, 5.0> fade_distance 1.0 fade_power 3 }\n";
    s << "union {\n" << figureBody(rest, true) << " no_image }\n";
    return s.str();
}

std::string cryptSorcerer(const SorcererPose& p) {
    std::ostringstream s;
    s << "background { rgbt <0, 0, 0, 1> }\n";
    s << "#declare Bone = texture { pigment { rgb 0.7 } }\n" << kFigureDeclarations;
    const Arms a = armsOf(p);
    // The orb's light at its present strength.
    s << orbLight(a.orb, p.orbPower);
    // What the torches and the orb throw back off the wall behind him: a warm rim on the
    // candle's side, a violet one on the staff's, so his edge stands off the dark stone.
    s << "light_source { <-1.1, 2.0, 1.5> rgb <1.3, 0.62, 0.26> fade_distance 1.2 fade_power 2 shadowless }\n";
    s << "light_source { <0.9, 2.3, 1.4> rgb " << n(0.7 + 0.4 * p.orbPower) << " * <0.5, 0.33, 1.0> fade_distance 1.0 fade_power 2 shadowless }\n";
    s << figureBody(p, false);
    // The power in the hand, the lightning from the orb, the skull's answer.
    const Vec3 fore = unit(a.lWrist - a.lElbow);
    const Vec3 palm = a.lWrist + fore * 0.05;
    if (p.charge > 0.01) {
        s << "light_source { " << v(palm + Vec3{0, 0.04, -0.06}) << " rgb " << n(p.charge) << " * <0.8, 0.5, 1.6> fade_distance 0.2 fade_power 2 }\n";
        s << "sphere { " << v(palm) << ", " << n(0.045 + 0.02 * p.charge) << " pigment { rgbt <0.7, 0.4, 1.4, " << n(0.93 - 0.13 * p.charge)
          << "> } finish { emission 1 diffuse 0 } no_shadow }\n";
        Dice d{unsigned(p.seed * 31 + 5)};
        for (int k = 0; k < 3; ++k) {
            const Vec3 tip = palm + Vec3{(d.next() - 0.5) * 0.12, (d.next() - 0.2) * 0.1, (d.next() - 0.5) * 0.06} * p.charge;
            s << lightningStroke(palm, tip, unsigned(p.seed * 7 + k), 0.0035, 0.01, 0.3);
        }
    }
    if (p.spark > 0) {
        for (int k = 0; k < 2; ++k) s << lightningStroke(a.orb, palm, unsigned(p.seed * 3 + k), 0.006, 0.018, 0.14);
    }
    if (p.skullGlow > 0) {
        for (int side = -1; side <= 1; side += 2) {
            const Vec3 e = onSkull({side * 0.029, -0.013, -0.085});
            s << "sphere { " << v(e) << ", 0.011 pigment { rgb " << n(p.skullGlow) << " * <1.4, 3.2, 1.2> } finish { emission 1 diffuse 0 } no_shadow }\n";
            s << "sphere { " << v(e) << ", 0.019 pigment { rgbt <0.4, 1.2, 0.4, " << n(0.95 - 0.2 * p.skullGlow) << "> } finish { emission 1 diffuse 0 } no_shadow }\n";
        }
        s << "light_source { " << v(onSkull({0, 0, -0.12})) << " rgb " << n(p.skullGlow) << " * <0.5, 1.5, 0.5> fade_distance 0.25 fade_power 2 }\n";
    }
    return s.str();
}

}  // namespace assetgen
