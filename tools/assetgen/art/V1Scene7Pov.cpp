/*
 * Builds POV-Ray scene text as strings; nothing is rendered here. The header text declares the
 * floor height, the fire and torch positions and two shared textures, and sets the lights. The
 * pillar mask begins with that header and so is a whole scene, while the room text leaves it out
 * and must be appended after it, because POV-Ray resolves names such as HearthP and FloorY as it
 * reads. Positions reach povFlame as POV expressions in quotes, so a renamed declaration fails
 * when the scene is parsed, not when this compiles. The functions keep no state of their own.
 */
#include "art/V1Scene7Pov.h"

#include "art/PovFlame.h"
#include "art/PovDesign.h"
#include "art/PovStone.h"

namespace assetgen {

// Joins the design preamble to the larder's own declarations. A scene should contain this text
// once: light_source statements add up, so a second copy would double the fire, the torches and
// the cold fills. The three positions come before the lights because the warm lights are written
// as offsets from them. larderSet hangs its flames, brackets, coals and cauldron on the same
// names, so changing HearthP, TorchLP or TorchRP moves the light and the thing that seems to cast
// it together. The cold lights have fixed coordinates and stay where they are.
std::string larderHeader() {
    // With fade_power 2, POV-Ray scales a light by 2 / (1 + (d / fade_distance)^2). The fire, with
    // fade_distance 0.75, therefore gives its stated colour at 0.75 units, 0.4 of it at 1.5 and
    // 0.2 at 2.25. Raising rgb brightens near and far alike; raising fade_distance mostly lifts
    // the far side. FloorY of -0.88 puts HearthP at y -0.66 and the fire's light at -0.36. The
    // torch lights sit 0.16 above their torches and a little into the room, toward -z from the
    // back wall and -x from the pillar. The last fill has no fade, so distance does not weaken it.
    return povDesignPreamble(false) + R"pov(
#declare FloorY = -0.88;
#declare HearthP = <-2.0, FloorY + 0.22, -0.6>;
#declare TorchLP = <-2.5, 0.86, 3.72>;
#declare TorchRP = <1.08, 0.72, -0.62>;
// The cooking fire is the key light: orange and close on the figures' left.
// Point lights, and only the fire's casts shadows: the room's many stones make every shadow ray
// dear, and the torches are small beside it.
light_source { HearthP + <0, 0.3, 0> rgb <4.2, 1.8, 0.56> fade_distance 0.75 fade_power 2 }
light_source { TorchLP + <0, 0.16, -0.06> rgb <1.7, 0.85, 0.32> fade_distance 0.8 fade_power 2 shadowless }
light_source { TorchRP + <-0.05, 0.16, 0> rgb <1.6, 0.8, 0.3> fade_distance 0.75 fade_power 2 shadowless }
// The cold light that falls down the stair spills round the pillar and catches the far sides.
light_source { <2.3, 1.5, -0.25> rgb <0.2, 0.25, 0.56> fade_distance 1.8 fade_power 2 shadowless }
// Cold blue-violet fill from the doorway and the stair above it, so the shadows turn cool.
light_source { <3.5, 2.4, 2.5> rgb <0.06, 0.07, 0.17> fade_distance 2.5 fade_power 1 shadowless }
light_source { <1, 6, -8> rgb <0.045, 0.05, 0.12> shadowless }
#declare Bone = texture { pigment { granite scale 0.2 color_map { [0 rgb <0.62, 0.55, 0.4>] [1 rgb <0.4, 0.34, 0.24>] } }
  normal { wrinkles 0.3 scale 0.02 } finish { diffuse 0.8 specular 0.3 roughness 0.03 } }
#declare Iron = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.2, 0.18, 0.17>] [0.7 rgb <0.1, 0.09, 0.09>] [1 rgb <0.2, 0.1, 0.05>] } }
  normal { bumps 0.4 scale 0.02 } finish { specular 0.6 roughness 0.015 metallic diffuse 0.7 } }
)pov";
}

// The result is white where the pillar stands and fully transparent elsewhere, which shows only if
// the render writes an alpha channel. Emission 1 with diffuse 0 keeps the header's coloured lights
// from tinting the shape; the header is still needed for the view and for FloorY. Sharing it with
// the room is what makes the mask line up with a room picture of the same size. One plain box
// stands in for the laid stones, so the mask's edge is straight where the stones' edge may be
// uneven. No constant ties the box to the pillar in larderSet: move one and the other must be
// moved by hand.
std::string larderPillarMask() {
    // The box follows the limits used for the pillar in larderSet. Its left side, x 1.17, is where
    // the turned face's CourseKeep begins: that box starts at z 1.17, and rotate y * 90 turns z
    // into x. The right side at 2.1, the back at -0.3, the top at 4 and the bottom at FloorY -
    // 0.3, which is -1.18, equal those of the front face's CourseKeep. The front, z -1.08, lies
    // 0.1 ahead of the mortar core's face at -0.98, so it covers stones that stand out by up to
    // that much.
    return larderHeader() + R"pov(
background { rgbt <0, 0, 0, 1> }
box { <1.17, FloorY - 0.3, -1.08>, <2.1, 4, -0.3> pigment { rgb 1 } finish { emission 1 diffuse 0 } }
)pov";
}

// The order of the text matters. StoneT reads Kind whenever it is expanded, so Kind is set ahead
// of the stones it colours: 0 for the wall and stair, 1 for the floor, 2 for the pillar, then 0
// again before the hearth ring. CourseKeep is declared for the wall and for each pillar face and
// undefined straight after, so the floor, laid in between, goes without one. All four runs of
// courses are handed the same random stream R, so adding or reordering a run can change the stones
// after it. The hams and the dried blood have seeds of their own and are unaffected.
std::string larderSet() {
    // The floor's rotate x * 90 turns depth 0.88 into y -0.88, which is FloorY; shifting to 0
    // before the scale flattens the relief without moving that level, and the 2.6 stretches
    // -1.0..1.6 to z -2.6..4.16. A ham's hook is BeamY - P.y - 0.16 * S long, 0.242 for the first,
    // so P.y must stay below BeamY - 0.16 * S. Sausage strings sag by 4T(1 - T): nothing at the
    // ends, the full 0.4 midway along the six-link one. The cauldron needs no_shadow because the
    // fire's light, 0.3 above HearthP, lies inside its hollow and would be shut in.
    return povHandLaidCoursesMacro() + R"pov(
background { rgb 0 }
#declare R = seed(7001);
#declare Kind = 0;
// Wall stone a cool grey-brown; floor flags warmer and worn smooth; the pillar's ashlar paler.
#macro StoneT(T)
  #local C = (Kind = 0 ? <0.15, 0.115, 0.09> : Kind = 1 ? <0.2, 0.155, 0.12> : <0.13, 0.11, 0.095>) * T;
  pigment { granite color_map { [0 rgb C * 1.15] [0.55 rgb C * 0.8] [1 rgb C * 0.45] } scale 0.6 }
  normal { average normal_map { [1 granite 0.4 scale 0.22] [1 wrinkles 0.5 scale 0.08] } }
  finish { diffuse 0.8 specular (Kind = 1 ? 0.2 : 0.05) roughness 0.04 } #end
// Soot climbs the wall above the fire and the torches; grime sits low on the floor's joints.
#declare Soot = texture { pigment { function { min(max((y - 0.6) / 2.2 + 0.25 * f_noise3d(x * 1.4, y * 1.4, z * 1.4) + 0.25 * exp(-pow(x + 2.4, 2) * 2), 0), 1) }
  color_map { [0 rgbt <0.015, 0.012, 0.01, 1>] [1 rgbt <0.015, 0.012, 0.01, 0.1>] } } finish { diffuse 0.2 } }
#declare Mortar = texture { pigment { granite color_map { [0 rgb <0.05, 0.04, 0.035>] [1 rgb <0.1, 0.085, 0.07>] } scale 0.08 }
  normal { granite 0.6 scale 0.04 } finish { diffuse 0.8 } }
// The back wall, with the arch of the doorway cut through it at the right.
#declare DoorC = <3.35, 0.9, 4.0>;
#declare CourseKeep = difference { box { <-5, -2, 3.5>, <5, 5, 4.6> }
  union { box { DoorC + <-0.5, -2, -1>, DoorC + <0.5, 0, 1> } cylinder { DoorC + <0, 0, -1>, DoorC + <0, 0, 1>, 0.5 } }
  texture { Mortar } }
object { HandLaidCourses(R, -4.2, 4.3, FloorY - 0.05, 3.5, 4.0) }
#undef CourseKeep
difference { plane { -z, -4.14 } box { DoorC + <-0.5, -2, -1>, DoorC + <0, 0, 1> + <0.5, 0, 0> } cylinder { DoorC + <0, 0, -1>, DoorC + <0, 0, 1>, 0.5 } texture { Mortar } }
// Beyond the door a stair climbs into cold light.
#for (K, 0, 6) box { <DoorC.x - 0.6, FloorY + K * 0.16, 4.3 + K * 0.24>, <DoorC.x + 0.6, FloorY + K * 0.16 + 0.16, 6> texture { StoneT(0.8) } } #end
light_source { DoorC + <0, 1.4, 1.6> rgb <0.12, 0.14, 0.3> fade_distance 0.8 fade_power 2 }
// The floor: the same hand-laid courses laid flat, flags of every size, some sunk.
#declare Kind = 1;
// (flattened, so they read as worn flags rather than cobbles)
object { HandLaidCourses(R, -4.4, 4.4, -1.0, 1.6, -FloorY) rotate x * 90 translate -y * FloorY scale <1, 0.35, 2.6> translate y * FloorY }
plane { y, FloorY - 0.06 texture { Mortar } }
// The near pillar of squared blocks, its side turned to the fire.
#declare Kind = 2;
#declare CourseKeep = box { <1.18, FloorY - 0.3, -1.25>, <2.1, 4, -0.3> texture { StoneT(0.6) } }
object { HandLaidCourses(R, 1.0, 2.2, FloorY - 0.05, 3.6, -0.98) }
#undef CourseKeep
// (laid as a wall facing -z, then turned to face -x: its x becomes the room's -z)
#declare CourseKeep = box { <0.35, FloorY - 0.3, 1.17>, <1.0, 4, 1.6> texture { StoneT(0.6) } }
object { HandLaidCourses(R, 0.3, 1.05, FloorY - 0.05, 3.6, 1.19) rotate y * 90 }
#undef CourseKeep
box { <1.2, FloorY - 0.1, -0.98>, <2.1, 4, -0.35> texture { Mortar } }
#declare Kind = 0;
// Smoke-black beams of the low vault.
#declare Wood = texture { pigment { wood turbulence 0.08 scale <0.05, 0.05, 1> color_map { [0 rgb <0.24, 0.14, 0.07>] [0.6 rgb <0.15, 0.09, 0.05>] [1 rgb <0.07, 0.045, 0.03>] } rotate y * 90 }
  normal { wood 0.5 scale <0.05, 0.05, 1> rotate y * 90 } finish { diffuse 0.8 specular 0.1 roughness 0.05 } }
#declare Beam = texture { pigment { wood turbulence 0.1 scale <0.04, 0.04, 1> color_map { [0 rgb <0.09, 0.06, 0.04>] [1 rgb <0.035, 0.025, 0.018>] } rotate y * 90 }
  normal { wood 0.6 scale <0.04, 0.04, 1> rotate y * 90 } finish { diffuse 0.8 } }
// The meat beam across the room, wedged into the walls on iron brackets.
#declare BeamY = 2.25; #declare BeamZ = 2.3;
box { <-4.6, BeamY, BeamZ - 0.13>, <4.6, BeamY + 0.26, BeamZ + 0.13> texture { Wood } }
// Cured hams hung shank-up: a dark lacquered rind with a greasy shine, the butt cut square to show
// red meat marbled with fat inside a rim of it, a bone knob at the top, tied round with twine and
// hung by a rope loop from an iron hook.
#declare Rind = texture { pigment { granite turbulence 0.3 scale 0.18 color_map { [0 rgb <0.36, 0.15, 0.06>] [0.35 rgb <0.24, 0.09, 0.04>] [0.7 rgb <0.14, 0.05, 0.025>] [1 rgb <0.42, 0.26, 0.12>] } }
  normal { average normal_map { [1 wrinkles 0.5 scale 0.05] [1 bumps 0.3 scale 0.015] } } finish { diffuse 0.75 specular 0.7 roughness 0.012 } }
#declare MeatCut = texture { pigment { granite turbulence 0.3 scale 0.4 color_map { [0 rgb <0.52, 0.09, 0.06>] [0.5 rgb <0.42, 0.06, 0.045>] [1 rgb <0.3, 0.04, 0.03>] } }
  normal { bumps 0.2 scale 0.02 } finish { diffuse 0.8 specular 0.55 roughness 0.015 } }
#declare Marble = texture { pigment { marble turbulence 1.1 scale 0.06 color_map { [0 rgbt <0.85, 0.74, 0.58, 0>] [0.1 rgbt <0.85, 0.74, 0.58, 0>] [0.16 rgbt <1, 1, 1, 1>] [1 rgbt <1, 1, 1, 1>] } } finish { diffuse 0.8 } }
#declare Twine = texture { pigment { rgb <0.42, 0.34, 0.2> } normal { gradient y 0.8 scale 0.012 } finish { diffuse 0.8 } }
#macro Hook(P, Len)
  union { cylinder { P, P - y * Len, 0.012 } torus { 0.04, 0.011 rotate x * 90 translate P - y * (Len + 0.035) }
    torus { 0.045, 0.014 translate P + <0, 0.13, 0> } texture { Iron } }
#end
#macro Ham(P, S, Turn, Sd)
  #local RR = seed(Sd);
  union {
    difference {
      blob { threshold 0.5
        sphere { <0, -0.62, 0>, 0.4, 1 } sphere { <0.04, -0.42, 0.02>, 0.32, 0.9 } sphere { <0.02, -0.24, 0>, 0.2, 0.8 }
        cylinder { <0, -0.24, 0>, <0, -0.02, 0>, 0.1, 1 } scale <1, 1, 0.72> }
      // Sliced off the lower front only, where the butt is broadest.
      plane { vnormalize(<0, 0.45, 1>), -0.39 texture { MeatCut } texture { Marble rotate z * 70 } }
      texture { Rind translate <rand(RR) * 5, 0, 0> } }
    sphere { <0, 0.01, 0>, 0.055 texture { Bone } }
    torus { 0.075, 0.01 rotate z * 8 translate <0, -0.07, 0> scale <1, 1, 0.75> texture { Twine } }
    torus { 0.105, 0.009 rotate x * -10 translate <0, -0.2, 0> scale <1, 1, 0.75> texture { Twine } }
    #for (K, 0, 3) sphere_sweep { cubic_spline 4, <0, 0.05, 0>, 0.008, <0, -0.07, -0.075>, 0.008, <0, -0.3, -0.2>, 0.008, <0, -0.5, -0.3>, 0.008 rotate y * (K * 90 + 45) scale <1, 1, 0.75> texture { Twine } } #end
    sphere_sweep { linear_spline 3, <-0.05, -0.04, -0.02>, 0.01, <0, 0.18, 0>, 0.01, <0.05, -0.04, -0.02>, 0.01 texture { Twine } }
    scale <S, S * 1.1, S> rotate y * Turn translate P }
  Hook(<P.x, BeamY, P.z>, BeamY - P.y - 0.16 * S)
#end
#macro Sausages(A, B, N, Sag)
  union {
    #local k = 0; #while (k < N)
      #local T0 = k / N; #local T1 = (k + 1) / N;
      #local P0 = A + (B - A) * T0 - y * Sag * 4 * T0 * (1 - T0); #local P1 = A + (B - A) * T1 - y * Sag * 4 * T1 * (1 - T1);
      sphere_sweep { cubic_spline 4, P0 + (P0 - P1) * 0.3, 0.03, P0, 0.045, P1, 0.045, P1 + (P1 - P0) * 0.3, 0.03 }
    #local k = k + 1; #end
    pigment { granite scale 0.03 color_map { [0 rgb <0.4, 0.12, 0.07>] [0.6 rgb <0.25, 0.06, 0.04>] [0.85 rgb <0.2, 0.05, 0.03>] [0.9 rgb <0.75, 0.6, 0.45>] [1 rgb <0.7, 0.55, 0.4>] } }
    normal { wrinkles 0.4 scale 0.02 } finish { diffuse 0.8 specular 0.6 roughness 0.015 } }
#end
Ham(<-1.62, BeamY - 0.45, BeamZ - 0.1>, 1.3, 10, 71)
Ham(<-0.85, BeamY - 0.5, BeamZ - 0.12>, 1.05, -15, 72)
Ham(<0.78, BeamY - 0.42, BeamZ - 0.1>, 1.25, 20, 73)
Ham(<-3.0, BeamY - 0.44, BeamZ - 0.1>, 1.2, -5, 74)
Sausages(<-0.6, BeamY - 0.02, BeamZ - 0.16>, <0.3, BeamY - 0.02, BeamZ - 0.16>, 7, 0.32)
Sausages(<1.3, BeamY - 0.02, BeamZ - 0.16>, <2.2, BeamY - 0.02, BeamZ - 0.16>, 6, 0.4)
Sausages(<-2.6, BeamY - 0.02, BeamZ - 0.16>, <-2.05, BeamY - 0.02, BeamZ - 0.16>, 4, 0.28)
// A shelf on the back wall with crocks and the skulls of old meals.
#declare Clay = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.4, 0.24, 0.13>] [1 rgb <0.22, 0.12, 0.07>] } } normal { bumps 0.2 scale 0.03 } finish { diffuse 0.8 specular 0.3 roughness 0.03 } }
box { <0.05, 0.5, 3.6>, <1.5, 0.57, 4.0> texture { Wood } }
#for (K, 0, 2) box { <0.15 + K * 0.6, 0.3, 3.85>, <0.2 + K * 0.6, 0.5, 3.98> texture { Iron } } #end
#macro Skull(P, S, Turn)
  union {
    blob { threshold 0.5 sphere { <0, 0, 0>, 0.13, 1 } sphere { <0.02, -0.05, -0.07>, 0.09, 0.8 } texture { Bone } }
    sphere { <-0.035, -0.02, -0.1>, 0.024 pigment { rgb 0.01 } } sphere { <0.045, -0.02, -0.09>, 0.024 pigment { rgb 0.01 } }
    scale S rotate y * Turn translate P }
#end
Skull(<0.3, 0.64, 3.8>, 1, 10) Skull(<0.62, 0.64, 3.8>, 0.9, -20) Skull(<1.32, 0.63, 3.8>, 1, 30)
union { cylinder { <0.95, 0.57, 3.8>, <0.95, 0.8, 3.8>, 0.1 } torus { 0.08, 0.025 translate <0.95, 0.8, 3.8> } texture { Clay } }
union { sphere { 0, 0.12 scale <1, 1.2, 1> translate <1.7, FloorY + 0.14, 3.5> } texture { Clay } }
// The cooking fire in the corner: a ring of blackened stones, split logs, coals, and the cauldron
// on its tripod over them.
union {
  #for (K, 0, 9) superellipsoid { <0.5, 0.5> scale <0.12, 0.08, 0.1> rotate y * K * 36 translate HearthP + <0.42 * cos(K * 0.628), -0.15, 0.3 * sin(K * 0.628)> texture { StoneT(0.7) } } #end
  cylinder { HearthP + <-0.3, -0.17, -0.1>, HearthP + <0.3, -0.1, 0.1>, 0.05 texture { Wood } }
  cylinder { HearthP + <-0.25, -0.1, 0.15>, HearthP + <0.28, -0.17, -0.12>, 0.05 texture { Wood } }
  sphere { 0, 1 scale <0.3, 0.06, 0.22> translate HearthP + <0, -0.18, 0>
    pigment { crackle scale 0.05 color_map { [0 rgb <3, 1.7, 0.5>] [0.12 rgb <1.8, 0.5, 0.08>] [0.45 rgb <0.2, 0.05, 0.02>] [1 rgb 0.03] } } finish { emission 0.9 } }
  no_shadow }
union {
  #for (K, 0, 2) cylinder { HearthP + <0, 1.15, 0>, HearthP + 0.55 * <cos(K * 2.1 + 0.5), -0.42 / 0.55, sin(K * 2.1 + 0.5)>, 0.022 texture { Iron } } #end
  cylinder { HearthP + <0, 1.15, 0>, HearthP + <0, 0.72, 0>, 0.008 texture { Iron } }
  difference { sphere { 0, 0.3 } sphere { 0, 0.28 } plane { -y, -0.08 } scale <1, 0.85, 1> translate HearthP + <0, 0.44, 0> texture { Iron } }
  torus { 0.285, 0.02 translate HearthP + <0, 0.51, 0> texture { Iron } }
  disc { HearthP + <0, 0.5, 0>, y, 0.27 pigment { rgb <0.2, 0.16, 0.06> } finish { specular 0.6 roughness 0.02 } }
  no_shadow }
)pov" + povFlame("(HearthP + <-0.08, -0.16, 0>)", 0.62, 0.15, 0.15, 3) + povFlame("(HearthP + <0.17, -0.16, 0.05>)", 0.45, 0.11, 0.55, 4) +
           povFlame("(HearthP + <-0.25, -0.16, -0.05>)", 0.32, 0.08, 0.8, 7) +
           R"pov(
// The wall torch and the pillar's torch in their brackets.
#macro Torch(P, Out)
  union {
    cylinder { P + <0, -0.42, 0>, P + <0, -0.04, 0>, 0.035 texture { Wood } }
    cone { P + <0, -0.1, 0>, 0.06, P + <0, 0.02, 0>, 0.08 pigment { rgb <0.05, 0.035, 0.03> } normal { bumps 1 scale 0.02 } }
    torus { 0.05, 0.011 translate P + <0, -0.28, 0> texture { Iron } }
    cylinder { P + <0, -0.3, 0>, P + <0, -0.3, 0> + Out * 0.22, 0.02 texture { Iron } }
    no_shadow }
#end
Torch(TorchLP, z)
Torch(TorchRP, x)
)pov" + povFlame("(TorchLP + <0, 0.0, 0>)", 0.4, 0.07, 0.3, 5) + povFlame("(TorchRP + <0, 0.0, 0>)", 0.36, 0.065, 0.7, 6) +
           R"pov(
// Bones of old meals kicked to the walls and under the fire, a skull by the near flags.
#macro LongBone(A, B, W) union { cylinder { A, B, W } #for (S, -1, 1, 2) sphere { A + vnormalize(vcross(B - A, y)) * S * W * 0.8, W * 1.3 } sphere { B + vnormalize(vcross(B - A, y)) * S * W * 0.8, W * 1.3 } #end texture { Bone } } #end
LongBone(<-1.7, FloorY + 0.03, -1.4>, <-1.3, FloorY + 0.03, -1.6>, 0.025)
LongBone(<-1.2, FloorY + 0.03, 3.2>, <-0.8, FloorY + 0.03, 3.4>, 0.022)
LongBone(<0.5, FloorY + 0.03, -1.8>, <0.85, FloorY + 0.03, -1.65>, 0.024)
Skull(<-1.35, FloorY + 0.1, -1.3>, 1.1, 40)
// Old blood dried into the flags where he feeds.
#declare BR = seed(7090);
#for (K, 0, 9) cylinder { <0, 0, 0>, <0, 0.002, 0>, 1 scale <0.1 + 0.12 * rand(BR), 1, 0.04 + 0.05 * rand(BR)> translate <-0.4 + 1.2 * rand(BR), FloorY + 0.005, -0.3 + 0.8 * rand(BR)>
  pigment { rgbt <0.12, 0.015, 0.01, 0.3> } finish { specular 0.6 roughness 0.01 } no_shadow } #end
// Barrels by the door.
#for (K, 0, 1)
  union { intersection { sphere { 0, 0.42 scale <1, 1.25, 1> } box { <-1, -0.4, -1>, <1, 0.4, 1> } texture { Wood rotate x * 90 } }
    #for (H, -1, 1, 2) torus { 0.36, 0.018 translate y * H * 0.27 texture { Iron } } #end
    translate <2.55 + K * 0.85, FloorY + 0.4, 3.1 - K * 0.3> }
#end
)pov";
}

}  // namespace assetgen
