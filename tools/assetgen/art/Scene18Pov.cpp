#include "art/Scene18Pov.h"

#include <cmath>
#include <sstream>

#include "art/PovStone.h"
#include "toolkit/PovRender.h"

namespace assetgen {

std::string pitHeader(bool softShadows) {
    return povDesignPreamble(softShadows) + R"pov(#declare LavaY = -1.5;
#declare WellX = 0.52; #declare WellZ = 1.5; #declare WellR = 1.25;
// Lights: the lava well (soft, from below), the two braziers, a cool fill from the dark above.
light_source { <WellX, LavaY + 0.55, WellZ> rgb <8.0, 2.3, 0.42>
  #if (Soft) area_light <1.6, 0, 0>, <0, 0, 1.6>, 3, 3 adaptive 0 circular orient #end
  fade_distance 1.0 fade_power 3 }
#declare BrL = <-2.45, -0.35, 2.6>; #declare BrR = <3.2, -0.35, 2.6>;
light_source { BrL + <0, 0.35, -0.2> rgb <4.5, 2.2, 0.6> fade_distance 0.5 fade_power 3 #if (Soft) area_light <0.3,0,0>,<0,0.3,0>,2,2 adaptive 0 #end }
light_source { BrR + <0, 0.35, -0.2> rgb <4.5, 2.2, 0.6> fade_distance 0.5 fade_power 3 #if (Soft) area_light <0.3,0,0>,<0,0.3,0>,2,2 adaptive 0 #end }
light_source { <-1, 6, -6> rgb <0.045, 0.04, 0.11> shadowless }
)pov";
}

std::string pitSet() {
    return povHandLaidCoursesMacro() + R"pov(background { rgb 0 }
#declare WallZ = 5.0;
#declare R = seed(1807);
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.30, 0.25, 0.23>] [0.45 rgb T*<0.2, 0.17, 0.165>] [0.8 rgb T*<0.12, 0.1, 0.1>] [1 rgb T*<0.07, 0.065, 0.07>] } scale 0.8 }
  normal { average normal_map { [1 granite 0.5 scale 0.3] [1 wrinkles 0.7 scale 0.12] } } finish { diffuse 0.8 specular 0.05 roughness 0.1 } #end
#declare StoneTex = texture { StoneT(1) }
// Soot from the well's smoke darkens the wall upwards, thickest above the well.
#declare Soot = texture { pigment { function { min(max((y + 0.6) / 3.2 + 0.25 * f_noise3d(x * 2, y * 2, z * 2) - 0.25 * (1 - min(abs(x - 0.5) / 3, 1)), 0), 1) }
  color_map { [0 rgbt <0.02, 0.015, 0.015, 1>] [1 rgbt <0.02, 0.015, 0.015, 0.1>] } } finish { diffuse 0.2 } }
HandLaidCourses(R, -4.6, 4.8, LavaY - 0.2, 4.2, WallZ)
// Mortar behind the stones.
plane { -z, -(WallZ + 0.12) pigment { granite color_map { [0 rgb 0.06] [1 rgb 0.12] } scale 0.1 } normal { granite 0.6 scale 0.05 } }
// Rough rock of the cavern's roof, hanging over the wall.
#declare Roof = function(x, y, z) { y - 3.3 + 0.55 * f_noise3d(x * 0.9, y * 0.9, z * 0.9) + 0.25 * f_noise3d(x * 3, y * 3, z * 3) }
isosurface { function { -Roof(x, y, z) } contained_by { box { <-6, 2.0, -2>, <6, 5, 6> } } max_gradient 4 accuracy 0.002
  pigment { granite color_map { [0 rgb <0.16, 0.12, 0.11>] [1 rgb <0.06, 0.05, 0.05>] } scale 0.6 }
  normal { wrinkles 0.8 scale 0.2 } finish { diffuse 0.8 } }
// Stalactites.
#declare k = 0; #while (k < 11)
  #declare Sx = -3.6 + k * 0.7 + rand(R) * 0.4; #declare Sl = 0.4 + rand(R) * 0.7; #declare Sz = 3.0 + rand(R) * 1.8;
  cone { <Sx, 3.0, Sz>, 0.12 + rand(R) * 0.12, <Sx + rand(R) * 0.1, 3.0 - Sl, Sz>, 0.0
    pigment { granite color_map { [0 rgb <0.3, 0.22, 0.2>] [1 rgb <0.12, 0.09, 0.08>] } scale 0.3 } normal { wrinkles 0.9 scale 0.08 } }
#declare k = k + 1; #end
// Floor: dark flagstones on both sides of the well.
difference { plane { y, LavaY + 0.08 } cylinder { <WellX, -5, WellZ>, <WellX, 0, WellZ>, WellR + 0.1 } pigment { crackle color_map { [0 rgb 0.02] [0.06 rgb <0.16, 0.12, 0.11>] [1 rgb <0.22, 0.17, 0.15>] } scale 0.6 }
  normal { crackle 0.6 scale 0.6 } finish { diffuse 0.8 } }

// The well: a ring of coping stones around the lava.
#declare k = 0; #declare N = 22; #while (k < N)
  #declare A = k * 360 / N + rand(R) * 4;
  difference {
    superellipsoid { <0.3, 0.3> scale <0.17 + rand(R) * 0.03, 0.13, 0.22> }
    box { <-0.2, -0.2, -0.4>, <0.2, 0.2, 0.4> rotate <rand(R)*50, 0, 45> translate <0.18, 0.13, -0.2> }
    texture { StoneTex translate <rand(R)*10, rand(R)*10, 0> }
    translate <WellR + 0.18, LavaY + 0.14, 0> rotate y * A translate <WellX, 0, WellZ>
  }
#declare k = k + 1; #end
// Lava: dark crust plates drifting on a white-hot core.
#declare LavaPig = pigment { crackle turbulence 0.3 color_map {
  [0.00 rgb <3.2, 2.2, 0.9>] [0.05 rgb <2.2, 0.9, 0.15>] [0.12 rgb <0.9, 0.22, 0.04>] [0.22 rgb <0.25, 0.06, 0.03>] [1 rgb <0.08, 0.03, 0.03>] } scale 0.22 }
cylinder { <WellX, LavaY - 0.5, WellZ>, <WellX, LavaY + 0.02, WellZ>, WellR + 0.05
  texture { pigment { LavaPig } normal { crackle -0.5 scale 0.28 turbulence 0.3 } finish { emission 0.85 diffuse 0.3 } } }
// Braziers: iron bowls of coals on stone pedestals, each with a flame.
#macro Brazier(P)
  union {
    cylinder { <0, LavaY, 0>, <0, -0.75, 0>, 0.16 texture { StoneTex } }
    box { <-0.24, LavaY + 0.08, -0.24>, <0.24, LavaY + 0.22, 0.24> texture { StoneTex } }
    difference { sphere { 0, 0.34 } sphere { 0, 0.31 } plane { -y, 0 } scale <1, 0.6, 1> translate <0, -0.35, 0>
      pigment { rgb <0.16, 0.14, 0.14> } normal { bumps 0.3 scale 0.05 } finish { specular 0.5 roughness 0.03 metallic diffuse 0.6 } }
    torus { 0.33, 0.025 translate <0, -0.35, 0> pigment { rgb 0.2 } finish { specular 0.6 roughness 0.02 metallic } }
    sphere { 0, 1 scale <0.3, 0.06, 0.3> translate <0, -0.37, 0>
      pigment { crackle color_map { [0 rgb <3, 1.6, 0.4>] [0.15 rgb <1.6, 0.4, 0.05>] [0.5 rgb <0.1, 0.03, 0.02>] [1 rgb 0.03] } scale 0.06 } finish { emission 0.9 } }
    blob { threshold 0.5
      sphere { <0, -0.25, 0>, 0.22, 1 } sphere { <0.03, -0.05, 0>, 0.16, 1 } sphere { <-0.02, 0.1, 0>, 0.1, 1 } sphere { <0.06, 0.2, 0>, 0.06, 1 }
      pigment { gradient y color_map { [0 rgb <3, 2.4, 1>] [0.35 rgb <2.6, 1.2, 0.25>] [0.7 rgb <1.4, 0.35, 0.05>] [1 rgb <0.4, 0.08, 0.02>] } scale 0.55 translate <0, -0.3, 0> }
      finish { emission 1 diffuse 0 } no_shadow }
    translate P }
#end
Brazier(BrL)
Brazier(BrR)
)pov";
}

std::string pitSerpent(const SerpentPose& p) {
    std::ostringstream s;
    s << R"pov(background { rgbt <0, 0, 0, 1> }
// Light the lava throws back off the far wall: a warm rim along the serpent's edges.
light_source { <0.9, 0.0, 3.4> rgb <1.3, 0.45, 0.16> fade_distance 1.3 fade_power 2 }
// Scales of dark oxblood horn, their seams glowing with the fire inside.
#declare SeamGlow = texture { pigment { rgb <1.0, 0.32, 0.06> } finish { emission 0.3 diffuse 0.5 } }
#declare ScaleHorn = texture {
  pigment { granite scale 0.4 color_map { [0 rgb <0.36, 0.075, 0.035>] [0.6 rgb <0.25, 0.05, 0.03>] [1 rgb <0.13, 0.03, 0.03>] } }
  normal { crackle 0.5 scale 0.1 }
  finish { diffuse 0.8 specular 0.45 roughness 0.012 } }
#declare Crevice = texture { pigment { rgb <0.04, 0.01, 0.01> } finish { diffuse 0.5 } }
#declare SerpentSkin = texture { crackle scale 0.1 texture_map { [0 SeamGlow] [0.006 SeamGlow] [0.02 Crevice] [0.045 ScaleHorn] [1 ScaleHorn] } }
#declare HeadSkin = texture { crackle scale 0.05 texture_map { [0 SeamGlow] [0.005 SeamGlow] [0.02 Crevice] [0.05 ScaleHorn] [1 ScaleHorn] } }
#declare Ivory = texture { pigment { gradient x color_map { [0 rgb <0.75, 0.66, 0.5>] [1 rgb <0.5, 0.4, 0.3>] } }
  finish { diffuse 0.8 specular 0.5 roughness 0.01 } }
#declare Horn = texture { pigment { gradient x scale 0.5 color_map { [0 rgb <0.12, 0.08, 0.07>] [1 rgb <0.55, 0.45, 0.35>] } }
  normal { wrinkles 0.4 scale 0.03 } finish { diffuse 0.8 specular 0.3 roughness 0.02 } }
#declare EyeT = texture { pigment { rgb <2.2, 1.5, 0.3> } finish { emission 1 diffuse 0 } }
#macro SerpentHead(Jaw, Fire)
union {
  // Skull and snout as one smooth form, flat underneath where the mouth opens.
  intersection {
    blob { threshold 0.5
      sphere { <0.06, 0.03, 0>, 0.42, 1 } sphere { <0.3, 0.01, 0>, 0.36, 1 }
      sphere { <0.52, -0.01, 0>, 0.28, 1 } sphere { <0.7, -0.02, 0>, 0.2, 0.9 }
      scale <1, 0.8, 0.78> }
    plane { -y, 0.045 }
    texture { HeadSkin } }
  // Heavy brows over the eyes, and the eyes' own fire with a slit of black.
  #for (Side, -1, 1, 2)
    sphere { 0, 1 scale <0.15, 0.05, 0.06> rotate z * -14 translate <0.31, 0.15, Side * 0.11> texture { HeadSkin } }
    sphere { <0.3, 0.095, Side * 0.12>, 0.042 texture { EyeT } }
    sphere { 0, 1 scale <0.009, 0.034, 0.01> translate <0.31, 0.095, Side * 0.158> pigment { rgb 0 } finish { diffuse 0 } }
    // Horns swept back from the crown, and spines off the cheek.
    sphere_sweep { linear_spline 3, <0.12, 0.16, Side * 0.1>, 0.055, <-0.06, 0.28, Side * 0.15>, 0.035,
      <-0.18, 0.4, Side * 0.17>, 0.004 texture { Horn } }
    cone { <0.04, -0.02, Side * 0.14>, 0.045, <-0.2, -0.06, Side * 0.24>, 0 texture { Horn } }
    // Upper teeth, the fangs in front the longest.
    #for (I, 0, 5)
      #local Tx = 0.3 + 0.075 * I; #local L = (I = 5 ? 0.15 : 0.075 + 0.01 * I);
      cone { <Tx, -0.035, Side * (0.1 - 0.012 * I)>, 0.019, <Tx + 0.012, -0.035 - L, Side * (0.095 - 0.012 * I)>, 0 texture { Ivory } }
    #end
    // Nostrils.
    sphere { <0.8, 0.02, Side * 0.04>, 0.017 pigment { rgb <0.05, 0.01, 0.01> } }
  #end
  // The lower jaw hangs from its hinge below the eyes.
  union {
    intersection {
      blob { threshold 0.5 sphere { <0.06, 0, 0>, 0.34, 1 } sphere { <0.32, -0.01, 0>, 0.28, 1 } sphere { <0.55, -0.02, 0>, 0.2, 1 }
        scale <1, 0.55, 0.72> }
      plane { y, -0.005 }
      texture { HeadSkin } }
    #for (Side, -1, 1, 2)
      #for (I, 0, 4)
        #local Tx = 0.22 + 0.075 * I;
        cone { <Tx, -0.01, Side * (0.085 - 0.01 * I)>, 0.016, <Tx + 0.01, 0.07 + 0.006 * I, Side * (0.08 - 0.01 * I)>, 0 texture { Ivory } }
      #end
    #end
    rotate z * (-4 - 40 * Jaw) translate <0.06, -0.03, 0> }
  // The mouth's inside: dark flesh that turns to fire when it roars.
  sphere { 0, 1 scale <0.34, 0.05 + 0.12 * Jaw, 0.1> translate <0.34, -0.07, 0>
    pigment { gradient x scale 0.7 translate <-0.05, 0, 0> color_map {
      [0 rgb (0.08 + 0.6 * Fire) * <1, 0.35, 0.08>] [1 rgb (0.04 + 0.2 * Fire) * <0.9, 0.12, 0.04>] } }
    finish { emission 0.9 diffuse 0.05 } }
  #if (Fire > 0.02)
    light_source { <0.42, -0.08, 0> rgb Fire * <2.4, 1.0, 0.3> fade_distance 0.25 fade_power 2 }
  #end
}
#end
)pov";
    const size_t n = p.x.size();
    s << "blob { threshold 0.5\n";
    for (size_t i = 0; i < n; ++i) {
        const double h = i + 1 < n ? std::hypot(p.x[i + 1] - p.x[i], p.y[i + 1] - p.y[i], p.z[i + 1] - p.z[i])
                                   : std::hypot(p.x[i] - p.x[i - 1], p.y[i] - p.y[i - 1], p.z[i] - p.z[i - 1]);
        // A dense row of components, each as strong as its spacing allows, makes a smooth tube of
        // the given radius (the sum of their fields is nearly even along the row).
        s << "  sphere { " << povVector(p.x[i], p.y[i], p.z[i]) << ", " << povNumber(1.8 * p.radius[i]) << ", "
          << povNumber(0.656 * h / p.radius[i]) << " }\n";
    }
    // One skin for the whole body (a skin per component costs every overlapping component's
    // pattern at every point), carried along with the body's mean movement so the scales ride
    // on it rather than the body sliding under them.
    double mx = 0, my = 0, mz = 0;
    for (size_t i = 0; i < n; ++i) mx += p.dx[i] / n, my += p.dy[i] / n, mz += p.dz[i] / n;
    s << "  texture { SerpentSkin translate " << povVector(mx, my, mz) << " }\n";
    s << "  clipped_by { plane { -y, -LavaY + 0.02 } } no_shadow }\n";
    // A crest of fins down the back, on the side away from the light's rim.
    for (size_t i = n / 5; i + 6 < n; i += 4) {
        const double tx = p.x[i + 1] - p.x[i - 1], ty = p.y[i + 1] - p.y[i - 1];
        const double len = std::max(1e-6, std::hypot(tx, ty));
        const double ux = tx / len, uy = ty / len;
        const double nx = uy, ny = -ux;  // to the right of the way up
        const double r = p.radius[i];
        const double bx = p.x[i] + nx * r * 0.55, by = p.y[i] + ny * r * 0.55, bz = p.z[i] + r * 0.6;
        const double reach = 0.09 + 0.35 * r;
        s << "cone { " << povVector(bx, by, bz) << ", " << povNumber(0.3 * r) << ", "
          << povVector(bx + nx * reach - ux * reach * 0.7, by + ny * reach - uy * reach * 0.7, bz + reach * 0.5)
          << ", 0 texture { Horn } no_shadow }\n";
    }
    // Where the body leaves the lava, a ring of molten rock that it drags up with it.
    for (size_t i = 1; i < n; ++i)
        if (p.y[i - 1] < -1.5 && p.y[i] >= -1.5) {
            s << "torus { " << povNumber(p.radius[i] * 1.1) << ", 0.05 scale <1, 0.5, 1> translate "
              << povVector(p.x[i], -1.49, p.z[i])
              << " pigment { rgb <2.6, 1.2, 0.3> } finish { emission 1 diffuse 0 } no_shadow }\n";
            s << "torus { " << povNumber(p.radius[i] * 1.45) << ", 0.035 scale <1, 0.4, 1> translate "
              << povVector(p.x[i], -1.495, p.z[i])
              << " pigment { rgb <1.4, 0.4, 0.08> } finish { emission 1 diffuse 0 } no_shadow }\n";
            break;
        }
    s << "object { SerpentHead(" << povNumber(p.jaw) << ", " << povNumber(p.fire) << ") scale 1.32 rotate z * "
      << povNumber(p.headPitch) << " rotate y * " << povNumber(p.headYaw) << " translate "
      << povVector(p.x[n - 1], p.y[n - 1], p.z[n - 1]) << " no_shadow }\n";
    if (p.fire > 0.2) {
        // Embers on the breath, thrown out along the snout.
        const double yaw = p.headYaw * M_PI / 180, pitch = p.headPitch * M_PI / 180;
        const double fx = std::cos(pitch) * std::cos(yaw), fy = std::sin(pitch), fz = -std::cos(pitch) * std::sin(yaw);
        unsigned r = 2654435761u * unsigned(p.seed + 1);
        auto rnd = [&r] { return (r = r * 1664525u + 1013904223u) / 4294967296.0; };
        for (int k = 0; k < 14; ++k) {
            const double d = 0.75 + rnd() * 0.45 * p.fire;
            s << "sphere { "
              << povVector(p.x[n - 1] + fx * d + (rnd() - 0.5) * 0.18, p.y[n - 1] + fy * d - 0.05 + (rnd() - 0.5) * 0.18,
                           p.z[n - 1] + fz * d)
              << ", " << povNumber(0.008 + 0.012 * rnd()) << " pigment { rgb <3, 1.8, 0.6> } finish { emission 1 diffuse 0 } no_shadow }\n";
        }
    }
    return s.str();
}

}  // namespace assetgen
