/*
 * Builds the POV-Ray text of the pit scene as plain strings. The text from pitHeader must come
 * first, because the other two use names it declares, such as LavaY, WellX and BrL. scene18 joins
 * it once with pitSet for the room and once per frame with pitSerpent, which turns a SerpentPose
 * into geometry. Both pictures thus share the same places and brazier lights, so the serpent can
 * be laid over the set. Nothing is kept between calls: a frame's text depends only on its pose.
 */
#include "art/Scene18Pov.h"

#include <cmath>
#include <sstream>

#include "art/PovDesign.h"
#include "toolkit/PovRender.h"
#include "toolkit/PovWall.h"

namespace assetgen {

// The flag goes into the design preamble, and the text below tests it as Soft. When true, the
// braziers get area lights and the well gets its own light. When false, the braziers become point
// lights and the well light is left out altogether, since pitSerpent brings its own ring of lava
// lights.
std::string pitHeader(bool softShadows) {
    // LavaY, WellX, WellZ and WellR place the well, its light, the floor's hole and the serpent's
    // lights, so they stand before everything that uses them. BrL and BrR also serve twice: each
    // light hangs 0.35 above and 0.2 in front of its point, while pitSet puts the bowls and the
    // soot plumes at the same points. Moving a brazier here moves all of them together.
    return povDesignPreamble(softShadows) + R"pov(#include "transforms.inc"
#declare LavaY = -1.5;
#declare WellX = 0.52; #declare WellZ = 1.5; #declare WellR = 1.25;
// Lights: the lava well (soft, from below), the two braziers, a cool fill from the dark above.
// The serpent rises through the well's middle, where this light is, so it is lit by a ring of
// its own lava lights around its body instead.
#if (Soft)
light_source { <WellX, LavaY + 0.55, WellZ> rgb <8.0, 2.3, 0.42>
  area_light <1.6, 0, 0>, <0, 0, 1.6>, 3, 3 adaptive 0 circular orient
  fade_distance 1.0 fade_power 3 }
#end
#declare BrL = <-2.45, -0.35, 2.6>; #declare BrR = <3.2, -0.35, 2.6>;
light_source { BrL + <0, 0.35, -0.2> rgb <4.5, 2.2, 0.6> fade_distance 0.5 fade_power 3 #if (Soft) area_light <0.3,0,0>,<0,0.3,0>,2,2 adaptive 0 #end }
light_source { BrR + <0, 0.35, -0.2> rgb <4.5, 2.2, 0.6> fade_distance 0.5 fade_power 3 #if (Soft) area_light <0.3,0,0>,<0,0.3,0>,2,2 adaptive 0 #end }
light_source { <-1, 6, -6> rgb <0.045, 0.04, 0.11> shadowless }
)pov";
}

// The random stream R has a fixed seed because scene18 renders this same text in twelve strips;
// with a changing seed the stones would not match where two strips meet. The wall, stalactites,
// coping stones and their textures all draw from that one stream in order, so an added or removed
// rand(R) changes everything random that follows it.
std::string pitSet() {
    // SootAmount is held to 0..1 to fit its colour map, where 0 is clear and 1 nearly opaque. A
    // plume is zero below its source and widens by 0.3 per unit of height: over a brazier its
    // width is 0.22 at the start and 0.52 one unit higher. The coping stones stand 360 / 22, about
    // 16.4 degrees, apart, each turned up to 4 degrees further so that the ring looks laid by
    // hand.
    return R"pov(background { rgb 0 }
#declare WallZ = 5.0;
#declare R = seed(1807);
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.34, 0.28, 0.25>] [0.4 rgb T*<0.23, 0.19, 0.175>] [0.75 rgb T*<0.14, 0.115, 0.11>] [1 rgb T*<0.08, 0.07, 0.075>] } scale 0.7 }
  normal { average normal_map { [1 granite 0.9 scale 0.35] [1 wrinkles 0.8 scale 0.1] [1 crackle 0.5 scale 0.18] } } finish { diffuse 0.8 specular 0.06 roughness 0.08 } #end
#declare StoneTex = texture { StoneT(1) }
// Soot from the fires' smoke: a plume rising over each brazier, a broad one over the well, and the
// whole wall darker towards the roof where the smoke gathers.
#declare Plume = function(x, y, Bx, By, W) { max(0, min(1, (y - By) / 0.5)) * exp(-pow((x - Bx) / (W + 0.3 * max(y - By, 0)), 2)) }
#declare BrLx = BrL.x; #declare BrRx = BrR.x; #declare BrY = BrL.y + 0.1;
#declare SootAmount = function(x, y, z) { min(max(0.35 * (y + 0.6) / 3.2 + 0.2 * f_noise3d(x * 1.5, y * 1.5, z * 1.5) - 0.1
  + 0.95 * Plume(x + 0.25 * f_noise3d(x, y * 2, 0) - 0.12, y, BrLx, BrY, 0.22)
  + 0.95 * Plume(x + 0.25 * f_noise3d(x, y * 2, 3) - 0.12, y, BrRx, BrY, 0.22)
  + 0.45 * Plume(x, y, WellX, 0.4, 0.9), 0), 1) }
#declare Soot = texture { pigment { function { SootAmount(x, y, z) }
  color_map { [0 rgbt <0.02, 0.014, 0.012, 1>] [1 rgbt <0.02, 0.014, 0.012, 0.06>] } } finish { diffuse 0.15 } }
// The wall is laid by hand on a gentle curve around the pit.
)pov" + handLaidWall({"11", "<0, 0, WallZ + 0.22 - WallR>", "LavaY - 0.2", "4.0", "0.26 + 0.3 * rand(R)", "0.36",
                      "-5.4 - 0.6 * rand(R)", "5.6",
                      "texture { StoneT(Tone) translate <rand(R) * 10, rand(R) * 10, rand(R) * 10> }\n    texture { Soot }", "", ""}) +
           R"pov(// Mortar in the joints, sandy and rough and only a little behind the stones' faces, so that its
// grit catches the light at every joint.
cylinder { WallC - <0, 5, 0>, WallC + <0, 6, 0>, WallR - 0.1 open
  texture { pigment { granite color_map { [0 rgb <0.24, 0.19, 0.16>] [0.5 rgb <0.15, 0.12, 0.1>] [1 rgb <0.07, 0.06, 0.06>] } scale 0.12 }
    normal { granite 1.2 scale 0.04 } finish { diffuse 0.85 } }
  texture { Soot } }
// Rough rock of the cavern's roof, hanging over the wall.
#declare Roof = function(x, y, z) { y - 3.3 + 0.55 * f_noise3d(x * 0.9, y * 0.9, z * 0.9) + 0.25 * f_noise3d(x * 3, y * 3, z * 3) }
isosurface { function { -Roof(x, y, z) } contained_by { box { <-6, 2.0, -2>, <6, 5, 6> } } max_gradient 4 accuracy 0.002
  pigment { granite color_map { [0 rgb <0.16, 0.12, 0.11>] [1 rgb <0.06, 0.05, 0.05>] } scale 0.6 }
  normal { wrinkles 0.8 scale 0.2 } finish { diffuse 0.8 } }
// Stalactites.
#declare k = 0; #while (k < 11)
  #declare Sx = -3.6 + k * 0.7 + rand(R) * 0.4; #declare Sl = 0.4 + rand(R) * 0.7; #declare Sz = 3.0 + rand(R) * 1.2;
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

// First writes the fixed lights, textures and the SerpentHead macro, then the parts that follow
// the pose: body, crest, lava rings, head and embers. The pose needs at least two spine points,
// since spacing is measured between neighbours, and every array must be as long as x. Points run
// from the tail under the lava to the head, an order that the crest, the rings and the head all
// rely on.
std::string pitSerpent(const SerpentPose& p) {
    std::ostringstream s;
    // The background is fully transparent, because scene18 reads any pixel with alpha as serpent,
    // both to lay it over the set and to check that it stays in its cells. In the macro the head
    // is modelled at the origin with its snout along +x. JawTurn runs from -4 degrees shut to -44
    // at Jaw 1. The skin at the mouth's corner applies the same turn and Hinge as the lower jaw,
    // so it stays attached as the jaw drops; change them together.
    s << R"pov(background { rgbt <0, 0, 0, 1> }
// The lava well lights the serpent from below and in front: a ring of warm points just above
// the molten surface round the body (the well's own light sits inside the body, where it lights
// nothing of it but the head).
light_source { <WellX - 0.75, LavaY + 0.12, WellZ - 0.8> rgb <2.4, 0.6, 0.14> fade_distance 0.8 fade_power 3 }
light_source { <WellX + 0.35, LavaY + 0.12, WellZ - 1.05> rgb <2.4, 0.6, 0.14> fade_distance 0.8 fade_power 3 }
light_source { <WellX + 1.1, LavaY + 0.12, WellZ - 0.25> rgb <1.5, 0.38, 0.09> fade_distance 0.8 fade_power 3 }
// The glow of the whole lava pool, reaching the head: broad and weaker, from low in front.
light_source { <WellX - 0.9, LavaY + 0.4, WellZ - 2.2> rgb <0.55, 0.16, 0.05> fade_distance 2.6 fade_power 2 }
// Cool violet fill on the far side, from the dark above and to the right.
light_source { <4.5, 4.0, -1.0> rgb <0.3, 0.2, 0.62> }
// Rims: the lava's light thrown back off the wall behind, to part the serpent from it.
light_source { <-1.4, 1.3, 3.8> rgb <1.0, 0.34, 0.1> fade_distance 1.8 fade_power 2 }
light_source { <2.2, 0.3, 3.8> rgb <0.9, 0.3, 0.1> fade_distance 1.8 fade_power 2 }
light_source { <0.6, 2.8, 3.2> rgb <0.7, 0.28, 0.16> fade_distance 1.8 fade_power 2 }
// Scales of dark oxblood horn, their seams glowing with the fire inside.
#declare SeamGlow = texture { pigment { rgb <1.1, 0.34, 0.06> } finish { emission 0.35 diffuse 0.5 } }
#declare ScaleHorn = texture {
  pigment { granite scale 0.4 color_map { [0 rgb <0.3, 0.075, 0.07>] [0.6 rgb <0.2, 0.05, 0.05>] [1 rgb <0.1, 0.03, 0.04>] } }
  normal { crackle 0.6 scale 0.1 }
  finish { diffuse 0.85 specular 0.5 roughness 0.012 } }
#declare Crevice = texture { pigment { rgb <0.04, 0.01, 0.01> } finish { diffuse 0.5 } }
#declare BackSkin = texture { crackle scale 0.1 texture_map { [0 SeamGlow] [0.006 SeamGlow] [0.02 Crevice] [0.045 ScaleHorn] [1 ScaleHorn] } }
// Belly plates: broad bands of pale amber horn across the body's front, dark seams between.
#declare BellyPlate = texture { gradient y scale 0.1 warp { turbulence <0.02, 0.1, 0.02> } texture_map {
  [0 Crevice] [0.1 Crevice]
  [0.16 pigment { rgb <0.5, 0.27, 0.12> } normal { bumps 0.25 scale 0.04 } finish { diffuse 0.85 specular 0.35 roughness 0.02 }]
  [0.75 pigment { rgb <0.36, 0.17, 0.08> } normal { bumps 0.25 scale 0.04 } finish { diffuse 0.85 specular 0.35 roughness 0.02 }]
  [1 pigment { rgb <0.22, 0.08, 0.04> } finish { diffuse 0.85 }] } }
// The belly faces the way the head looks: forwards and to the left.
#declare SerpentSkin = texture { slope { <-0.5, -0.05, -0.86> } texture_map { [0 BackSkin] [0.79 BackSkin] [0.84 BellyPlate] [1 BellyPlate] } }
#declare HeadSkin = texture { crackle scale 0.05 texture_map { [0 SeamGlow] [0.005 SeamGlow] [0.02 Crevice] [0.05 ScaleHorn] [1 ScaleHorn] } }
#declare Ivory = texture { pigment { gradient y scale 0.12 color_map { [0 rgb <0.55, 0.42, 0.3>] [1 rgb <0.9, 0.82, 0.64>] } }
  finish { diffuse 0.8 specular 0.6 roughness 0.01 } }
#declare Horn = texture { pigment { gradient x scale 0.5 color_map { [0 rgb <0.08, 0.05, 0.045>] [1 rgb <0.36, 0.27, 0.2>] } }
  normal { wrinkles 0.4 scale 0.03 } finish { diffuse 0.8 specular 0.4 roughness 0.015 } }
#declare Spine = texture { pigment { rgb <0.3, 0.2, 0.15> } normal { wrinkles 0.3 scale 0.03 } finish { diffuse 0.8 specular 0.45 roughness 0.015 } }
#declare Membrane = texture { pigment { rgb <0.55, 0.09, 0.04> } normal { wrinkles 0.5 scale 0.05 } finish { diffuse 0.7 emission 0.22 specular 0.2 roughness 0.03 } }
#declare Flesh = texture { pigment { gradient x scale 0.09 color_map { [0 rgb <0.32, 0.04, 0.04>] [0.5 rgb <0.5, 0.09, 0.07>] [1 rgb <0.32, 0.04, 0.04>] } }
  normal { gradient x 0.7 scale 0.09 } finish { diffuse 0.85 specular 0.5 roughness 0.02 } }
#declare EyeT = texture { pigment { rgb <3.2, 2.4, 0.6> } finish { emission 1 diffuse 0 } }
#macro SerpentHead(Jaw, Fire)
#local JawTurn = -4 - 40 * Jaw;
#local Hinge = <0.06, -0.03, 0>;
union {
  // Skull and snout as one form, flat underneath where the mouth opens: a broad crown over
  // heavy cheeks, ridged brows over sunk eyes, a snout that narrows to a blunt nose.
  intersection {
    blob { threshold 0.5
      sphere { 0, 0.42, 1 scale <1, 0.82, 0.84> translate <0.05, 0.035, 0> }
      sphere { 0, 0.36, 1 scale <1, 0.8, 0.78> translate <0.3, 0.01, 0> }
      sphere { 0, 0.28, 1 scale <1.1, 0.76, 0.74> translate <0.53, -0.005, 0> }
      sphere { 0, 0.2, 0.95 scale <1, 0.8, 0.78> translate <0.72, -0.012, 0> }
      #for (Side, -1, 1, 2)
        sphere { 0, 0.13, 0.85 scale <1.55, 0.55, 0.7> rotate x * Side * 12 rotate z * -10 translate <0.32, 0.135, Side * 0.11> }
        sphere { 0, 0.16, 0.6 scale <1.4, 0.75, 0.6> translate <0.1, -0.005, Side * 0.16> }
        sphere { 0, 0.07, 0.5 translate <0.74, 0.07, Side * 0.05> }
        sphere { 0, 0.075, -0.9 translate <0.3, 0.085, Side * 0.158> }
        sphere { 0, 0.04, -0.8 translate <0.83, 0.055, Side * 0.045> }
      #end
    }
    plane { -y, 0.045 texture { Flesh } }
    texture { HeadSkin } }
  #for (Side, -1, 1, 2)
    // The eyes' own fire with a slit of black, and the glow they throw on the brow above.
    sphere { <0.305, 0.09, Side * 0.125>, 0.048 texture { EyeT } }
    sphere { 0, 1 scale <0.009, 0.036, 0.01> translate <0.318, 0.09, Side * 0.171> pigment { rgb 0 } finish { diffuse 0 } }
    light_source { <0.33, 0.07, Side * 0.2> rgb <0.9, 0.55, 0.12> fade_distance 0.05 fade_power 2 }
    // Horns swept back from the crown, and spines off the cheek.
    sphere_sweep { linear_spline 4, <0.16, 0.15, Side * 0.1>, 0.06, <0.0, 0.26, Side * 0.16>, 0.045,
      <-0.1, 0.35, Side * 0.2>, 0.025, <-0.15, 0.45, Side * 0.21>, 0.004 texture { Horn } }
    cone { <0.04, -0.0, Side * 0.15>, 0.05, <-0.24, -0.04, Side * 0.26>, 0 texture { Horn } }
    cone { <0.0, 0.07, Side * 0.14>, 0.04, <-0.22, 0.14, Side * 0.22>, 0 texture { Horn } }
    // Upper teeth, the fangs in front the longest.
    #for (I, 0, 5)
      #local Tx = 0.3 + 0.075 * I; #local L = (I = 5 ? 0.16 : 0.075 + 0.01 * I);
      cone { <Tx, -0.035, Side * (0.1 - 0.012 * I)>, 0.02, <Tx + 0.012, -0.035 - L, Side * (0.095 - 0.012 * I)>, 0 texture { Ivory } }
    #end
    // Embers smoulder in the nostrils.
    sphere { <0.83, 0.05, Side * 0.045>, 0.02 pigment { rgb (0.3 + 1.2 * Fire) * <1.3, 0.3, 0.05> } finish { emission 1 diffuse 0 } }
    // The skin at the corner of the mouth, stretched between the jaws as they part.
    triangle { <0.0, -0.04, Side * 0.14>, <0.32, -0.04, Side * 0.12>, vrotate(<0.26, -0.005, Side * 0.12>, z * JawTurn) + Hinge texture { Flesh } }
  #end
  // The lower jaw hangs from its hinge below the eyes, a tongue lying in it.
  union {
    intersection {
      blob { threshold 0.5 sphere { <0.06, 0, 0>, 0.34, 1 } sphere { <0.32, -0.01, 0>, 0.28, 1 } sphere { <0.55, -0.02, 0>, 0.2, 1 }
        sphere { 0, 0.12, 0.5 scale <1.2, 0.8, 1> translate <0.62, -0.07, 0> }
        scale <1, 0.55, 0.72> }
      plane { y, -0.005 texture { Flesh } }
      texture { HeadSkin } }
    sphere_sweep { linear_spline 4, <0.02, 0.0, 0>, 0.04, <0.2, 0.01, 0>, 0.035, <0.38, 0.0, 0>, 0.025, <0.48, 0.02, 0>, 0.012
      texture { Flesh } }
    #for (Side, -1, 1, 2)
      cone { <0.47, 0.015, 0>, 0.012, <0.56, 0.04, Side * 0.04>, 0.002 texture { Flesh } }
      #for (I, 0, 4)
        #local Tx = 0.22 + 0.075 * I;
        cone { <Tx, -0.01, Side * (0.085 - 0.01 * I)>, 0.017, <Tx + 0.01, 0.075 + 0.007 * I, Side * (0.08 - 0.01 * I)>, 0 texture { Ivory } }
      #end
    #end
    rotate z * JawTurn translate Hinge }
  // The throat, deep behind the tongue: dark flesh at rest, white fire when it roars.
  sphere { 0, 1 scale <0.12, 0.05 + 0.07 * Jaw, 0.09> translate <0.05, -0.07, 0>
    pigment { rgb (0.12 + 2.4 * Fire) * <1, 0.45 + 0.25 * Fire, 0.1 + 0.15 * Fire> } finish { emission 1 diffuse 0 } }
  light_source { <0.12, -0.07, 0> rgb (0.15 + Fire) * <2.6, 1.1, 0.3> fade_distance 0.2 fade_power 2 }
}
#end
)pov";
    // The last index, n - 1, is the head's end of the spine and is where the head is set on.
    const size_t n = p.x.size();
    s << "blob { threshold 0.5\n";
    for (size_t i = 0; i < n; ++i) {
        // Distance to the next point; the last point has none and uses the one before. The
        // strength 0.656 * h / radius goes with the reach of 1.8 radii: summed along the row, the
        // fields come to about 0.5, the blob's threshold, at exactly one radius from the spine.
        // For radius 0.3 and spacing 0.06 that gives reach 0.54 and strength 0.131. Changing the
        // threshold, 1.8 or 0.656 alone makes the body thicker or thinner than the pose asks.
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
    // dx, dy and dz hold each point's offset from the resting spine, so this is the average shift
    // of the body. A single texture can take only one translation; parts that move more or less
    // than the average still slide a little through the pattern.
    for (size_t i = 0; i < n; ++i) mx += p.dx[i] / n, my += p.dy[i] / n, mz += p.dz[i] / n;
    s << "  texture { SerpentSkin translate " << povVector(mx, my, mz) << " }\n";
    // The plane faces down, so what stays is the part above LavaY - 0.02, that is y > -1.52. The
    // spine starts at about -1.85, and without the cut its sunken end would be drawn over the
    // lava, which this picture does not contain.
    s << "  clipped_by { plane { -y, -LavaY + 0.02 } } no_shadow }\n";
    // A crest down the back: curved spines with a web of skin between them, standing out to the
    // side in the picture so that they show against the wall.
    struct Fin { double bx, by, bz, mx, my, mz, tx, ty, tz; };
    // Holds the current unbroken run of spines: for each the base (b), the bend (m) and the tip
    // (t). Only the last two are ever joined, and the run is emptied wherever a spine is left out.
    std::vector<Fin> fins;
    // The web between two spines reaches two thirds up each, scalloped between them.
    auto web = [&s](const Fin& a, const Fin& b) {
        // A point 45 per cent of the way from bend to tip. The bend stands at 0.6 of the reach and
        // the tip at all of it, so the web is fastened at 0.6 + 0.45 * 0.4 = 0.78 of the reach,
        // leaving the spine's point free.
        auto part = [](double u, double v) { return u + 0.45 * (v - u); };
        const std::string ba = povVector(a.bx, a.by, a.bz), bb = povVector(b.bx, b.by, b.bz);
        const std::string ta = povVector(part(a.mx, a.tx), part(a.my, a.ty), part(a.mz, a.tz));
        const std::string tb = povVector(part(b.mx, b.tx), part(b.my, b.ty), part(b.mz, b.tz));
        // Halfway between the lower spine's bend and the upper spine's base, so it lies closer to
        // the body than the two fastening points and pulls the web's outer edge inwards.
        const std::string dip = povVector((a.mx + b.bx) / 2, (a.my + b.by) / 2, (a.mz + b.bz) / 2);
        // Three triangles meeting at the dip: one along the lower spine, one along the body, one
        // along the upper spine. They share corners, so the web has no gaps.
        s << "mesh { triangle { " << ba << ", " << ta << ", " << dip << " } triangle { " << ba << ", " << dip << ", " << bb
          << " } triangle { " << dip << ", " << tb << ", " << bb << " } texture { Membrane } no_shadow }\n";
    };
    // Every third point carries a spine, starting a sixth of the way up. With 56 points i runs 9,
    // 12, .. 48. The upper bound also covers short spines: below six points, where n / 6 is 0, the
    // loop does not run, so p.x[i - 1] stays inside the array.
    for (size_t i = n / 6; i + 5 < n; i += 3) {
        // The direction is taken across both neighbours, which smooths it, and in the picture
        // plane only, because the crest is meant to be seen from the side.
        const double ax = p.x[i + 1] - p.x[i - 1], ay = p.y[i + 1] - p.y[i - 1];
        // The floor avoids a division by zero when the neighbours lie one behind the other in the
        // picture.
        const double len = std::max(1e-6, std::hypot(ax, ay));
        const double ux = ax / len, uy = ay / len;   // up the body
        // A quarter turn clockwise: where the body goes straight up, (0, 1), the back is at (1,
        // 0), to the right.
        const double nx = uy, ny = -ux;              // to the right of the way up: the back
        const double r = p.radius[i];
        // Height along the body, 0 at the tail and 1 at the head. The sine below peaks where 0.15
        // + 1.05 * s01 is 0.5, at s01 = 1/3, and is held at zero from about 0.81 on. With 56
        // points the spines at i = 45 and 48 therefore get no reach and are dropped, which keeps
        // the neck behind the head bare.
        const double s01 = double(i) / double(n - 1);
        // Longest halfway up, small where the body leaves the lava and behind the head.
        double reach = (0.16 + 0.75 * r) * std::sin(M_PI * std::min(1.0, 0.15 + 1.05 * s01));
        // 0.94 and 0.34 make a direction of almost exactly unit length, so reach and radius can be
        // multiplied onto it as true distances.
        const double ox = nx * 0.94, oy = ny * 0.94, oz = 0.34;  // out of the back, a little towards the wall
        // The upper cell is narrow: a spine beside it is drawn in shorter, so it never reaches
        // past the cell's right edge.
        const double tipX = p.x[i] + ox * (r * 0.8 + reach) - ux * reach * 0.55, tipZ = p.z[i] + oz * (r * 0.8 + reach);
        // Projects the tip as seen from an eye 8 units in front of z = 0, in hundreds of design
        // pixels: 2.56 is the middle of the 512 wide picture. The upper cell ends at 208 + 144 =
        // 352, so an edge of 3.46 leaves 6 pixels for the spine's thickness. A tip at x 1.2, z 1.6
        // lands at 3.56, which is 0.10 too far. scene18 fails the whole scene if anything leaves
        // the cells.
        const double screenX = 2.56 + tipX * 8 / (8 + tipZ), edge = 3.46;
        // The excess is turned back into scene units at the tip's depth, then divided by how far
        // the tip moves right per unit of reach. In the example 0.10 becomes 0.12, and with a rate
        // of 0.8 the spine loses 0.15. The floor of 0.3 keeps a steep spine from dividing by
        // almost nothing, and the reach cannot go below zero.
        if (p.y[i] > -0.15 && screenX > edge) reach = std::max(0.0, reach - (screenX - edge) * (8 + tipZ) / 8 / std::max(0.3, ox - 0.55 * ux));
        // Catches both the spines the sine has shrunk away near the head and those cut short at
        // the cell's edge. The next spine that is long enough starts a new run.
        if (reach < 0.04) {
            fins.clear();  // the web ends here: no web reaches over a missing spine
            continue;
        }
        Fin f;
        // The base lies at 0.8 of the radius, inside the body, so that neither spine nor web shows
        // a gap at the skin.
        f.bx = p.x[i] + ox * r * 0.8, f.by = p.y[i] + oy * r * 0.8, f.bz = p.z[i] + oz * r * 0.8;
        // The bend leans back down the body by 0.1 of the reach and the tip by 0.55, which is what
        // curves the spine towards the tail. The tip's formula is repeated in tipX and tipZ above,
        // so a change of shape here must be made there too, or the edge test measures the wrong
        // point.
        f.mx = f.bx + ox * reach * 0.6 - ux * reach * 0.1, f.my = f.by + oy * reach * 0.6 - uy * reach * 0.1;
        f.mz = f.bz + oz * reach * 0.6;
        f.tx = f.bx + ox * reach - ux * reach * 0.55, f.ty = f.by + oy * reach - uy * reach * 0.55;
        f.tz = f.bz + oz * reach;
        fins.push_back(f);
        // The first spine of a run has nothing below it to join.
        if (fins.size() >= 2) web(fins[fins.size() - 2], fins.back());
        // The sweep starts another 0.2 of the radius deeper than the base, at 0.6, to bury its
        // rounded end. It thins along its length: for radius 0.3 from 0.038 at the root to 0.021
        // at the bend and 0.003 at the tip.
        s << "sphere_sweep { linear_spline 3, " << povVector(f.bx - ox * r * 0.2, f.by - oy * r * 0.2, f.bz - oz * r * 0.2)
          << ", " << povNumber(0.02 + 0.06 * r) << ", " << povVector(f.mx, f.my, f.mz) << ", " << povNumber(0.012 + 0.03 * r)
          << ", " << povVector(f.tx, f.ty, f.tz) << ", 0.003 texture { Spine } no_shadow }\n";
    }
    // Where the body leaves the lava, a ring of molten rock that it drags up with it.
    for (size_t i = 1; i < n; ++i)
        if (p.y[i - 1] < -1.5 && p.y[i] >= -1.5) {
            // The test above and the heights here repeat the header's LavaY as plain numbers,
            // since its value exists only in the scene text; if the lava's level changes, these
            // must follow. The ring is flattened before it is moved, so the scaling does not shift
            // its height.
            s << "torus { " << povNumber(p.radius[i] * 1.1) << ", 0.05 scale <1, 0.5, 1> translate "
              << povVector(p.x[i], -1.49, p.z[i])
              << " pigment { rgb <2.6, 1.2, 0.3> } finish { emission 1 diffuse 0 } no_shadow }\n";
            // A wider, dimmer ring slightly lower, so the glow fades outwards from the body.
            s << "torus { " << povNumber(p.radius[i] * 1.45) << ", 0.035 scale <1, 0.4, 1> translate "
              << povVector(p.x[i], -1.495, p.z[i])
              << " pigment { rgb <1.4, 0.4, 0.08> } finish { emission 1 diffuse 0 } no_shadow }\n";
            // Only the first crossing upwards gets rings, even if a pose should dip below the
            // surface again.
            break;
        }
    // The order matters: the head is scaled and pitched while its snout still lies along x, then
    // turned, then moved to the last spine point. Turning first would make the pitch partly a
    // roll. At a yaw near 142 the snout points left and towards the viewer.
    s << "object { SerpentHead(" << povNumber(p.jaw) << ", " << povNumber(p.fire) << ") scale 1.32 rotate z * "
      << povNumber(p.headPitch) << " rotate y * " << povNumber(p.headYaw) << " translate "
      << povVector(p.x[n - 1], p.y[n - 1], p.z[n - 1]) << " no_shadow }\n";
    // serpentPose derives fire as (jaw - 0.3) / 0.6, so embers appear once the jaw is more than
    // 0.42 open.
    if (p.fire > 0.2) {
        // Embers on the breath, thrown out along the snout.
        const double yaw = p.headYaw * M_PI / 180, pitch = p.headPitch * M_PI / 180;
        // The snout's direction after the head's own pitch and yaw: at pitch 0 and yaw 142 it is
        // about (-0.79, 0, -0.62). It must match the rotations given to SerpentHead, or the embers
        // would miss the mouth.
        const double fx = std::cos(pitch) * std::cos(yaw), fy = std::sin(pitch), fz = -std::cos(pitch) * std::sin(yaw);
        // The start value comes from the pose's seed, which is the frame number, so each frame
        // scatters its embers differently without any state carried between frames. Adding 1 keeps
        // frame 0 from starting at zero.
        unsigned r = 2654435761u * unsigned(p.seed + 1);
        // The multiplication wraps around at 32 bits, which unsigned arithmetic allows, and the
        // division brings the result to 0 or more but below 1.
        auto rnd = [&r] { return (r = r * 1664525u + 1013904223u) / 4294967296.0; };
        for (int k = 0; k < 14; ++k) {
            // Distance from the head's origin: at full fire from 0.75 to 1.2, at a fire of 0.2
            // only to 0.84, so the embers fly further as the roar grows.
            const double d = 0.75 + rnd() * 0.45 * p.fire;
            // The scatter is up to 0.09 either way in x and y; depth follows the breath alone.
            // Each ember's radius lies between 0.008 and 0.02.
            s << "sphere { "
              << povVector(p.x[n - 1] + fx * d + (rnd() - 0.5) * 0.18, p.y[n - 1] + fy * d - 0.05 + (rnd() - 0.5) * 0.18,
                           p.z[n - 1] + fz * d)
              << ", " << povNumber(0.008 + 0.012 * rnd()) << " pigment { rgb <3, 1.8, 0.6> } finish { emission 1 diffuse 0 } no_shadow }\n";
        }
    }
    return s.str();
}

}  // namespace assetgen
