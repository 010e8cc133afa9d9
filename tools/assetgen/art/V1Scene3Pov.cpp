/*
 * Turns a few pose numbers into POV-Ray scene text for the fortress hall, its moving parts and the
 * night sky behind its slit. The functions keep no state and render nothing: the caller joins the
 * strings and hands them to the renderer. hallHeader's text has to come first for the hall, demon,
 * beam, gate and flame, because they read the positions, lights or textures it declares. The sky
 * and the bolt are self-lit and need just the design preamble before them. The demon's skeleton is
 * worked out here in C++ and written as finished coordinates, while the beam and the gate pass one
 * number on and leave the geometry to the scene language.
 */
#include "art/V1Scene3Pov.h"

#include <cmath>
#include <sstream>
#include <tuple>

#include "art/PovFigure.h"
#include "art/PovDesign.h"
#include "art/PovStone.h"
#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

// One full turn in radians. hallFlame multiplies it by whole cycle counts, which is what makes its
// sines meet again at the end of a loop.
constexpr double kTau = 6.283185307179586;

}  // namespace

// Declares the shared measurements once, so that a moving part rendered alone lines up with the
// hall rendered separately. Torch2Scale compares the two torches' distances, each its z plus 8:
// 9.05 / 10.55 is about 0.86. Moving a torch in depth therefore resizes the second one, and the
// lights follow Torch1, Torch2 and FireBox because they are placed relative to them.
std::string hallHeader(bool softShadows) {
    // The preamble goes in front because the text tests Soft without declaring it. The
    // transforms.inc include supplies Reorient_Trans, which the torches in hallSet and the chain
    // links in hallDemon use to turn parts along a direction. StoneT is a macro rather than a
    // texture so that its argument can brighten or darken each stone's colours.
    return povDesignPreamble(softShadows) + R"pov(#include "transforms.inc"
#declare FloorY = -1.36;
#declare WallZ = 3.0;    // the back wall's face
#declare NearZ = 1.5;    // the nearer wall's face, on the right
#declare NearX = 1.15;   // where the nearer wall's corner stands
#declare EngineZ = 2.15; // the beam's plane
#declare Pivot = <0.04, 0.33, EngineZ>;
// The torch flames; the second torch is the first one made smaller by how much nearer it stands,
// so that both look the same size.
#declare Torch1 = <0.956, 1.146, 2.55>;
#declare Torch2 = <2.4265, 0.8858, 1.05>;
#declare Torch2Scale = (8 + Torch2.z) / (8 + Torch1.z);
#declare FireBox = <0.06, -0.95, 1.75>;
// The gate's opening in the nearer wall.
#declare GateX = 2.375; #declare GateHalf = 0.52; #declare GateSpring = -0.74;
// Torches: warm, close, hard-edged.
light_source { Torch1 + <0, 0.07, -0.03> rgb <2.6, 1.25, 0.42> fade_distance 0.65 fade_power 3
  #if (Soft) area_light <0.12, 0, 0>, <0, 0.12, 0>, 2, 2 adaptive 0 #end }
light_source { Torch2 + <0, 0.06, -0.03> rgb <2.4, 1.15, 0.38> fade_distance 0.6 fade_power 3
  #if (Soft) area_light <0.12, 0, 0>, <0, 0.12, 0>, 2, 2 adaptive 0 #end }
// The firebox under the engine: low, orange, broad.
light_source { FireBox + <0, 0.1, -0.35> rgb <3.6, 1.3, 0.3> fade_distance 0.85 fade_power 3
  #if (Soft) area_light <0.4, 0, 0>, <0, 0.2, 0>, 2, 2 adaptive 0 #end }
// The glow out of the open firebox door, thrown forward across the floor onto the demon.
light_source { <FireBox.x - 0.1, -1.05, FireBox.z - 1.2> rgb <1.8, 0.66, 0.16> fade_distance 1.0 fade_power 3 }
// Moonlight through the slit, cold and from high behind on the left.
light_source { <-2.7, 3.07, 6.0> rgb <0.75, 0.9, 1.6> spotlight point_at <-1.2, -0.3, 0.0> radius 10 falloff 18 }
// The cool of the hall's dark, from the viewer's left.
light_source { <-5, 0.8, -8> rgb <0.035, 0.04, 0.09> shadowless }
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.15, 0.13, 0.12>] [0.45 rgb T*<0.095, 0.085, 0.08>] [0.8 rgb T*<0.055, 0.05, 0.05>] [1 rgb T*<0.03, 0.028, 0.032>] } scale 0.8 }
  normal { average normal_map { [1 granite 0.5 scale 0.3] [1 wrinkles 0.7 scale 0.12] } } finish { diffuse 0.8 specular 0.06 roughness 0.08 } #end
// Soot climbs from the firebox and the torches; damp and dirt gather low.
#declare Soot = texture { pigment { function { min(max((y + 0.2) / 3.0 + 0.3 * f_noise3d(x * 2, y * 2, z * 2) - 0.25 + 0.6 * max(0, 1 - abs(x - 0.05) / 1.2) * min(1, max(0, y + 0.6)), 0), 1) }
  color_map { [0 rgbt <0.02, 0.015, 0.015, 1>] [1 rgbt <0.02, 0.015, 0.015, 0.1>] } } finish { diffuse 0.2 } }
#declare IronT = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.2, 0.19, 0.19>] [1 rgb <0.09, 0.085, 0.085>] } } normal { bumps 0.35 scale 0.02 }
  finish { diffuse 0.7 specular 0.7 roughness 0.012 metallic } }
#declare RustT = texture { pigment { granite scale 0.15 color_map { [0 rgb <0.22, 0.1, 0.05>] [0.5 rgb <0.13, 0.075, 0.05>] [1 rgb <0.08, 0.07, 0.07>] } } normal { bumps 0.5 scale 0.015 }
  finish { diffuse 0.75 specular 0.35 roughness 0.03 metallic } }
// Riveted firebox plate, blackened by the heat.
#declare PlateT = texture { pigment { granite scale 0.2 color_map { [0 rgb <0.06, 0.05, 0.05>] [1 rgb <0.025, 0.022, 0.022>] } } normal { dents 0.4 scale 0.05 }
  finish { diffuse 0.6 specular 0.5 roughness 0.02 metallic } }
#declare WoodT = texture { pigment { wood turbulence 0.08 scale 0.05 rotate y * 90 color_map { [0 rgb <0.16, 0.09, 0.05>] [0.6 rgb <0.1, 0.06, 0.035>] [1 rgb <0.06, 0.035, 0.02>] } }
  normal { wood 0.4 scale 0.05 rotate y * 90 } finish { diffuse 0.75 specular 0.1 roughness 0.05 } }
)pov";
}

// Builds what stands still. The background is fully transparent, so rays that leave through the
// slit hit nothing and leave a hole for the sky. Most irregularity comes from one random stream
// with a fixed seed, read in order: adding, removing or moving a rand(R) call changes the stones
// and coals after it. The fixed seed also lets separately rendered strips of the same text fit
// together.
std::string hallSet() {
    // The macro text must precede its two calls. CourseKeep is declared before each call and
    // undefined after it, so the slit's cut stays with the back wall and the arch's with the
    // nearer one. The Torch macro scales its whole union last, so the second torch's arm length is
    // divided by the scale beforehand: 0.23 / 0.858 gives 0.268, which shrinks back to the 0.23
    // needed to reach the wall.
    return povHandLaidCoursesMacro() + R"pov(
background { rgbt 1 }
#declare R = seed(303);
// The slit: a tall lancet through the back wall, its reveals splayed inward.
#declare Slit = prism { linear_sweep linear_spline -1, 1, 4, <-2.145, 1.12>, <-1.845, 1.12>, <-1.845, 1.95>, <-2.145, 1.95> rotate x * -90 }
#declare SlitHole = union {
  box { <-2.13, 1.11, WallZ - 0.5>, <-1.86, 1.96, WallZ + 1> }
  intersection { cylinder { <-1.995, 1.95, WallZ - 0.5>, <-1.995, 1.95, WallZ + 1>, 0.15 } plane { -y, -1.9 } }
  // The splay: wider toward the hall.
  intersection { box { <-2.3, 1.02, WallZ - 0.5>, <-1.69, 2.18, WallZ - 0.05> } }
}
#declare CourseKeep = difference { box { <-9, -9, -9>, <9, 9, 9> } object { SlitHole } texture { StoneT(0.9) } }
HandLaidCourses(R, -4.2, 1.7, FloorY - 0.1, 3.3, WallZ)
#undef CourseKeep
// The mortar, close behind the stones' faces so that it catches the light.
difference { box { <-9, FloorY - 1, WallZ - 0.11>, <9, 5, WallZ + 0.6> } object { SlitHole }
  pigment { granite color_map { [0 rgb <0.05, 0.045, 0.04>] [1 rgb <0.11, 0.1, 0.09>] } scale 0.1 } normal { granite 0.8 scale 0.04 } }

// The nearer wall on the right: its face, its corner of big quoins facing the engine, the gate
// arch through it.
#declare GateHole = union {
  box { <GateX - GateHalf, FloorY - 1, NearZ - 1>, <GateX + GateHalf, GateSpring, NearZ + 2> }
  cylinder { <GateX, GateSpring, NearZ - 1>, <GateX, GateSpring, NearZ + 2>, GateHalf }
}
#declare CourseKeep = difference { box { <NearX + 0.3, -9, -9>, <9, 9, 9> } object { GateHole } texture { StoneT(0.9) } }
HandLaidCourses(R, NearX - 0.3, 3.6, FloorY - 0.1, 3.2, NearZ)
#undef CourseKeep
difference { box { <NearX + 0.2, FloorY - 1, NearZ - 0.11>, <4, 5, WallZ> } object { GateHole }
  pigment { granite color_map { [0 rgb <0.05, 0.045, 0.04>] [1 rgb <0.11, 0.1, 0.09>] } scale 0.1 } normal { granite 0.8 scale 0.04 } }
// Quoins down the corner, running back to the back wall: each course two stones, split where it
// falls, facing the engine.
#declare Yq = FloorY - 0.05;
#while (Yq < 3.2)
  #declare Hq = 0.3 + 0.16 * rand(R);
  #declare Zs = NearZ + 0.1 + 0.9 * rand(R);
  #for (J, 0, 1)
    #local Za = (J = 0 ? NearZ - 0.22 : Zs); #local Zb = (J = 0 ? Zs : WallZ);
    superellipsoid { <0.12 + 0.12 * rand(R), 0.2> scale <0.175, Hq / 2 - 0.02, (Zb - Za) / 2 - 0.02>
      rotate <(rand(R) - 0.5) * 3, (rand(R) - 0.5) * 3, (rand(R) - 0.5) * 3>
      translate <NearX + 0.125 + 0.03 * rand(R), Yq + Hq / 2, (Za + Zb) / 2>
      texture { StoneT(0.85 + 0.4 * rand(R)) translate <rand(R) * 10, rand(R) * 10, 0> } texture { Soot } }
  #end
  #declare Yq = Yq + Hq;
#end
// The gate's arch: wedge stones round the opening, a keystone that stands proud.
#for (K, 0, 8)
  #local A = 180 - K * 22.5;
  #local Wv = (K = 4 ? 0.2 : 0.15);
  superellipsoid { <0.2, 0.2> scale <0.09, 0.16, 0.22> translate <0, GateHalf + 0.16, 0> rotate z * (A - 90) translate <GateX, GateSpring, NearZ - (K = 4 ? 0.04 : 0.01)>
    texture { StoneT(1.05 + 0.2 * rand(R)) translate <rand(R) * 10, rand(R) * 10, 0> } texture { Soot } }
#end
// The passage behind the gate, dark and running away to a red glow.
difference {
  box { <GateX - GateHalf - 0.1, FloorY - 0.1, NearZ + 0.2>, <GateX + GateHalf + 0.1, GateSpring + GateHalf + 0.1, NearZ + 6> }
  box { <GateX - GateHalf + 0.02, FloorY, NearZ + 0.1>, <GateX + GateHalf - 0.02, GateSpring, NearZ + 5.5> }
  cylinder { <GateX, GateSpring, NearZ + 0.1>, <GateX, GateSpring, NearZ + 5.5>, GateHalf - 0.02 }
  texture { StoneT(0.8) } }
box { <GateX - 0.6, FloorY, NearZ + 5.4>, <GateX + 0.6, 0, NearZ + 5.5> pigment { rgb <1.0, 0.22, 0.05> } finish { emission 0.9 diffuse 0 } }
light_source { <GateX, FloorY + 0.35, NearZ + 4.6> rgb <1.6, 0.4, 0.08> fade_distance 0.8 fade_power 2 }
// The slot the portcullis rises into, and its grooves.
box { <GateX - GateHalf - 0.05, FloorY, NearZ + 0.05>, <GateX + GateHalf + 0.05, GateSpring + GateHalf + 0.05, NearZ + 0.15> pigment { rgb 0.01 } }

// The floor: big worn flags, damp, cinders swept before the firebox.
plane { y, FloorY
  texture { pigment { crackle form <1, 0, 0> color_map { [0 rgb 0.015] [0.04 rgb <0.09, 0.08, 0.075>] [0.1 rgb <0.19, 0.165, 0.15>] [1 rgb <0.26, 0.22, 0.2>] } scale <0.55, 1, 0.45> }
    normal { average normal_map { [1 crackle 0.8 form <1, 0, 0> scale <0.55, 1, 0.45>] [1 granite 0.3 scale 0.2] } } finish { diffuse 0.8 specular 0.25 roughness 0.02 } }
  texture { pigment { function { max(0, 1 - sqrt(pow(x - 0.06, 2) + pow(z - 1.4, 2)) / 1.3) * (0.5 + 0.5 * f_noise3d(x * 5, 0, z * 5)) }
    color_map { [0 rgbt <0.03, 0.025, 0.022, 1>] [1 rgbt <0.03, 0.025, 0.022, 0.2>] } } }
  // Where the demon stands the flags are scored and blackened, and it casts a pool of shadow.
  texture { pigment { function { max(0, 1 - sqrt(pow((x + 1.2) / 0.75, 2) + pow((z + 0.05) / 0.45, 2))) }
    color_map { [0 rgbt <0, 0, 0, 1>] [0.5 rgbt <0.004, 0.003, 0.004, 0.35>] [1 rgbt <0.004, 0.003, 0.004, 0.1>] } } }
}
// The demon's floor ring, leaded into the flags.
torus { 0.058, 0.015 rotate x * 70 translate <-0.948, FloorY + 0.053, -0.277> texture { IronT } }
cylinder { <-0.948, FloorY - 0.01, -0.277>, <-0.948, FloorY + 0.012, -0.277>, 0.075 texture { RustT } }

// The tie-beam overhead, strapped with iron, and the chain from it over the engine.
box { <-6, 2.4, 0.9>, <6, 2.78, 1.2> texture { WoodT } }
#for (K, -5, 5) box { <K * 0.9 - 0.05, 2.38, 0.88>, <K * 0.9 + 0.05, 2.8, 1.22> texture { RustT } } #end

// Chains hang from the beam on hooks, one with a hook swinging empty, between us and the wall.
#macro HangingChain(X, Z, Len)
  #local k = 0; #while (k < Len / 0.06)
    torus { 0.026, 0.008 scale <1, 1.6, 1> rotate y * (mod(k, 2) * 90) translate <X + 0.004 * sin(k), 2.38 - k * 0.06, Z> texture { IronT } }
  #local k = k + 1; #end
  torus { 0.05, 0.012 rotate x * 90 clipped_by { plane { y, 0 } } translate <X + 0.03, 2.38 - Len - 0.02, Z> texture { IronT } }
#end
HangingChain(-0.55, 1.05, 1.2)
HangingChain(-2.9, 1.05, 1.7)
HangingChain(3.2, 1.05, 0.9)
// The engine: the trestle of iron columns behind the beam, the steam cylinder under its left end,
// the pump barrel under its right, the firebox of riveted plate between them on a stone plinth.
union {
  #for (S, -1, 1, 2)
    cone { <S * 0.32, FloorY + 0.55, EngineZ + 0.25>, 0.07, <S * 0.05, Pivot.y - 0.02, EngineZ + 0.25>, 0.045 }
  #end
  box { <-0.12, Pivot.y - 0.1, EngineZ + 0.15>, <0.12, Pivot.y + 0.03, EngineZ + 0.32> }
  cylinder { <0, Pivot.y, EngineZ + 0.1>, <0, Pivot.y, EngineZ + 0.35>, 0.045 }
  box { <-0.42, FloorY + 0.5, EngineZ + 0.14>, <0.42, FloorY + 0.6, EngineZ + 0.36> }
  texture { IronT } }
// The steam cylinder, lagged with wooden staves and banded.
union {
  cylinder { <-0.74, -0.36, EngineZ>, <-0.74, FloorY + 0.6, EngineZ>, 0.2 texture { WoodT } }
  #for (K, 0, 4) cylinder { <-0.74, -0.4 - K * 0.25, EngineZ>, <-0.74, -0.36 - K * 0.25 - 0.05, EngineZ>, 0.215 texture { IronT } } #end
  cylinder { <-0.74, -0.36, EngineZ>, <-0.74, -0.32, EngineZ>, 0.23 texture { IronT } }
  cylinder { <-0.74, -0.32, EngineZ>, <-0.74, -0.29, EngineZ>, 0.06 texture { IronT } }
  // A steam pipe from the firebox's dome.
  sphere_sweep { cubic_spline 5, <-0.1, -0.7, EngineZ + 0.1>, 0.04, <-0.2, -0.65, EngineZ + 0.1>, 0.04, <-0.45, -0.55, EngineZ + 0.05>, 0.04,
    <-0.55, -0.5, EngineZ>, 0.04, <-0.6, -0.45, EngineZ - 0.05>, 0.04 texture { RustT } }
}
// The pump barrel under the right end, and its outlet.
union {
  cylinder { <0.74, -0.36, EngineZ>, <0.74, FloorY + 0.5, EngineZ>, 0.13 }
  cylinder { <0.74, -0.36, EngineZ>, <0.74, -0.32, EngineZ>, 0.16 }
  cylinder { <0.74, -0.32, EngineZ>, <0.74, -0.29, EngineZ>, 0.05 }
  cylinder { <0.74, -0.7, EngineZ>, <1.0, -0.7, EngineZ - 0.1>, 0.06 }
  texture { RustT } }
// Plinth of dressed stone under it all.
#for (K, 0, 5)
  superellipsoid { <0.15, 0.15> scale <0.2 + 0.06 * rand(R), 0.25, 0.4> translate <-1.0 + K * 0.4, FloorY + 0.25, EngineZ + 0.1> texture { StoneT(0.9 + 0.4 * rand(R)) translate <rand(R) * 9, 0, 0> } }
#end
// The firebox: riveted plate, its door open on the coals.
difference {
  superellipsoid { <0.3, 0.3> scale <0.42, 0.3, 0.35> translate <FireBox.x, -0.74, FireBox.z + 0.15> }
  box { <FireBox.x - 0.17, -0.98, FireBox.z - 0.4>, <FireBox.x + 0.17, -0.72, FireBox.z + 0.2> }
  texture { PlateT } }
#for (K, 0, 8) sphere { <FireBox.x - 0.38 + K * 0.095, -0.5, FireBox.z - 0.19>, 0.016 texture { IronT } } #end
box { <FireBox.x - 0.17, -1.0, FireBox.z>, <FireBox.x + 0.17, -0.72, FireBox.z + 0.2>
  pigment { crackle scale 0.04 color_map { [0 rgb <4, 2.2, 0.6>] [0.08 rgb <2.6, 0.8, 0.12>] [0.25 rgb <0.5, 0.1, 0.03>] [1 rgb <0.12, 0.03, 0.02>] } } finish { emission 1 diffuse 0 } }
// The door, swung open.
box { <0, -0.13, -0.01>, <0.3, 0.13, 0.01> rotate y * -70 translate <FireBox.x + 0.17, -0.85, FireBox.z - 0.2> texture { IronT } }
// Coals spilled on the flags before it.
#for (K, 0, 14)
  sphere { <FireBox.x + (rand(R) - 0.5) * 0.5, FloorY + 0.01, FireBox.z - 0.3 - 0.4 * rand(R)>, 0.02 + 0.02 * rand(R)
    pigment { rgb (rand(R) < 0.5 ? <2.2, 0.6, 0.1> : <0.1, 0.03, 0.02>) } finish { emission 0.8 diffuse 0.3 } }
#end

// The torches: a pitch-soaked head on a haft, held in an iron ring on a bracket from the wall.
#macro Torch(Base, ArmDir, ArmLen, Sc)
union {
  // The head: rags bound round the haft, charred and glowing at the top.
  cylinder { <0, -0.1, 0>, <0, 0.0, 0>, 0.055 pigment { granite scale 0.02 color_map { [0 rgb <2.2, 0.8, 0.15>] [0.3 rgb <0.4, 0.1, 0.03>] [1 rgb <0.04, 0.025, 0.02>] } } finish { emission 0.5 diffuse 0.6 } }
  torus { 0.054, 0.01 translate y * -0.06 pigment { rgb 0.04 } }
  torus { 0.052, 0.009 translate y * -0.09 pigment { rgb 0.05 } }
  cone { <0, -0.1, 0>, 0.045, <0, -0.6, 0>, 0.028 texture { WoodT } }
  // The ring that holds it, the arm out to the wall plate, a scroll under the arm.
  torus { 0.058, 0.016 translate y * -0.22 texture { IronT } }
  torus { 0.05, 0.014 translate y * -0.4 texture { IronT } }
  cylinder { <0, -0.22, 0>, ArmDir * ArmLen + <0, -0.22, 0>, 0.02 texture { IronT } }
  sphere_sweep { cubic_spline 5, <0, -0.4, 0>, 0.014, <0, -0.42, 0>, 0.014, ArmDir * ArmLen * 0.5 + <0, -0.46, 0>, 0.014,
    ArmDir * ArmLen + <0, -0.42, 0>, 0.014, ArmDir * ArmLen + <0, -0.46, 0>, 0.014 texture { IronT } }
  box { <-0.07, -0.52, -0.015>, <0.07, -0.12, 0.015> Reorient_Trans(z, ArmDir) translate ArmDir * ArmLen texture { RustT } }
  scale Sc translate Base
}
#end
Torch(Torch1 + <0, -0.01, 0>, <0, 0, 1>, WallZ - 0.22 - Torch1.z, 1)
// The second stands on the nearer wall, above the gate's right side.
Torch(Torch2 + <0, -0.01, 0> * Torch2Scale, <0, 0, 1>, (NearZ - 0.22 - Torch2.z) / Torch2Scale, Torch2Scale)
)pov";
}

// Places the joints first, from the pelvis up to the chest, neck, shoulders and hands, then writes
// flesh, claws, clothing, head, chain and tail around them. All of it is laid out at a larger
// size, and the closing transform shrinks it into the hall. The pose values breath, pull and claw
// are meant to run from 0 to 1; the textures IronT and RustT and the height FloorY come from
// hallHeader.
std::string hallDemon(const DemonPose& p) {
    std::ostringstream s;
    s << R"pov(
// A hide of dark oxblood, ridged and pitted, with a dull sheen where it stretches over muscle and
// a heat glowing faintly through it from inside.
#declare HideT = texture { pigment { granite scale 0.3 color_map { [0 rgb <0.34, 0.1, 0.06>] [0.6 rgb <0.26, 0.075, 0.05>] [1 rgb <0.16, 0.05, 0.04>] } }
  normal { average normal_map { [1 bumps 0.3 scale 0.018] [1 wrinkles 0.35 scale 0.07] [1 crackle 0.25 scale 0.05] } }
  finish { diffuse 0.8 brilliance 0.9 specular 0.45 roughness 0.03 emission rgb <0.012, 0.003, 0.002> } }
#declare HornT = texture { pigment { gradient y scale 0.4 color_map { [0 rgb <0.08, 0.06, 0.05>] [0.6 rgb <0.3, 0.25, 0.19>] [1 rgb <0.55, 0.5, 0.4>] } }
  normal { gradient y 0.6 sine_wave scale 0.02 } finish { diffuse 0.8 specular 0.5 roughness 0.02 } }
#declare ClawT = texture { pigment { rgb <0.06, 0.05, 0.045> } finish { diffuse 0.6 specular 0.8 roughness 0.01 } }
#declare EyeT = texture { pigment { rgb <3.0, 1.7, 0.3> } finish { emission 1 diffuse 0 } }
#declare ClothT = texture { pigment { bozo turbulence 0.6 scale 0.08 color_map { [0 rgb <0.09, 0.07, 0.05>] [0.6 rgb <0.05, 0.04, 0.03>] [1 rgb <0.02, 0.018, 0.016>] } }
  normal { wrinkles 0.7 scale 0.05 } finish { diffuse 0.8 } }
#declare ChainT = texture { pigment { rgb <0.2, 0.18, 0.17> } normal { bumps 0.3 scale 0.02 } finish { diffuse 0.7 specular 0.8 roughness 0.01 metallic } }
#macro ChainAlong(Sp, N)
  #local k = 0; #while (k < N)
    #local P = Sp(k / N); #local Q = Sp((k + 0.5) / N);
    torus { 0.03, 0.009 scale <1.5, 1, 1> rotate x * (mod(k, 2) * 90) Reorient_Trans(x, vnormalize(Q - P)) translate P texture { ChainT } }
  #local k = k + 1; #end
#end
)pov";
    const Vec3 up{0, 1, 0};
    // It stands three-quarters to us, turned toward the engine and the fire.
    const Vec3 fw = unit({0.42, 0, -0.9});
    // The order of the cross product decides which side is which: fw is about (0.42, 0, -0.91), so
    // rt comes out near (-0.91, 0, -0.42). Swapping the arguments would exchange the arms and
    // legs.
    const Vec3 rt = unit(cross(up, fw));  // its right hand's side (toward our left)
    // Since both run from 0 to 1, a coefficient beside them below is that movement's full travel,
    // measured before the final shrink to 0.66.
    const double br = p.breath, pull = p.pull;
    // The root of the skeleton. It sinks by 0.015 at the height of a haul and carries the trunk,
    // arms and head with it, while the hooves stay put, so the knees take up the difference.
    const Vec3 pelvis{-1.22, -0.5 - 0.015 * pull, 0.0};
    // Hunched over the chain: the chest leans forward and twists toward the fist that hauls on it.
    const Vec3 chest = pelvis + up * (0.5 + 0.02 * br) + fw * (0.14 + 0.03 * pull) + rt * (-0.02 * pull);
    // The chest turns away from its right side, towards the left fist, by about 7 degrees at rest
    // and 12 at full pull. No height is mixed in, so cfw stays level and at right angles to up.
    const Vec3 cfw = unit(fw + rt * (-0.12 - 0.1 * pull));
    // Derived from the twisted front, so that the shoulders turn with the chest. The belt and hips
    // keep using rt and fw, which puts the twist in the waist.
    const Vec3 crt = unit(cross(up, cfw));
    const Vec3 neck = chest + up * (0.31 + 0.015 * br) + cfw * 0.13;
    // The shoulders do not move alike: breathing lifts this one by 0.035 and the left by 0.025,
    // and the haul also drags the left one down by up to 0.03.
    const Vec3 shR = chest + up * (0.16 + 0.035 * br) + crt * 0.42 - cfw * 0.02;
    const Vec3 shL = chest + up * (0.13 + 0.025 * br - 0.03 * pull) - crt * 0.42 - cfw * 0.02;
    // Its right hand hangs heavy by its knee, claws working; its left fist hauls the chain up.
    const Vec3 handR = pelvis + rt * 0.58 + up * (-0.3 + 0.02 * br) + fw * 0.14;
    // The fist is placed from the chest, so it inherits the breathing and the twist, and then adds
    // its own haul: 0.08 up and 0.04 in towards the body.
    const Vec3 handL = chest + crt * -0.2 + up * (-0.1 + 0.08 * pull) + cfw * (0.36 - 0.04 * pull);
    const Vec3 elR = joint(shR, handR, 0.43, 0.42, rt * 1.0 - fw * 0.6 + up * 0.2);
    // Hauling folds this arm by shortening the span it has to bridge. With breath at 0, shoulder
    // to fist is about 0.50 at rest and 0.42 at full pull, against bones of 0.43 and 0.42. The
    // direction given sends the elbow outward and down.
    const Vec3 elL = joint(shL, handL, 0.43, 0.42, crt * -1.0 + up * -0.8 - cfw * 0.3);
    // Digitigrade legs: thigh, shank back to a high hock, the hoof planted.
    const Vec3 hipR = pelvis + rt * 0.2 + up * -0.06, hipL = pelvis - rt * 0.2 + up * -0.06;
    // Fixed points in the layout space, independent of the pose, so the hooves do not slide from
    // frame to frame. One stands farther back than the other, which gives the stance its depth.
    const Vec3 hoofR{-1.72, -1.3, 0.12}, hoofL{-0.8, -1.3, -0.22};
    const Vec3 hockR = hoofR + Vec3{-0.06, 0.28, 0.1}, hockL = hoofL + Vec3{-0.02, 0.27, 0.12};
    // The knees are sent forward while the hocks lie behind the hooves, and that makes the
    // animal's backward-bent leg. At rest the right hip and hock are about 0.67 apart, within the
    // 0.78 the two bones can span, so there is a bend left to show. Moving a hoof or the pelvis
    // changes that margin.
    const Vec3 kneeR = joint(hipR, hockR, 0.42, 0.36, fw * 1.0 + rt * 0.4);
    const Vec3 kneeL = joint(hipL, hockL, 0.42, 0.36, fw * 1.0 - rt * 0.3);

    // This union stays open until the closing transform at the end, so whatever is written between
    // must leave its own braces balanced. Inside a blob the components' fields add up, and the
    // skin lies where the sum reaches 0.5, so neighbouring masses flow together.
    s << "union {\nblob { threshold 0.5\n";  // the trunk
    // Torso: a barrel of a chest, heavy belly, the lats flaring under the arms.
    s << blobEgg(chest, {0.36, 0.25, 0.25}, crt, up, cfw);
    s << blobEgg(chest + up * -0.27 + cfw * 0.03, {0.27, 0.22, 0.22}, crt, up, cfw);
    // Uses the pelvis's axes, unlike the belly above it. The blend between the two masses hides
    // the turn.
    s << blobEgg(pelvis + up * 0.05, {0.29, 0.18, 0.22}, rt, up, fw, 0.9);
    // Mirrors the muscles about the spine: side multiplies the offset along crt. The axes need no
    // mirroring, as an egg looks the same from both ends.
    for (int side = -1; side <= 1; side += 2) {
        s << blobEgg(chest + up * (0.07 + 0.01 * br) + cfw * 0.15 + crt * (0.17 * side), {0.17, 0.12, 0.1}, crt, up, cfw, 0.75);  // pectorals
        s << blobEgg(chest + up * -0.1 + crt * (0.33 * side) - cfw * 0.06, {0.12, 0.22, 0.14}, crt, up, cfw, 0.7);  // lats
        // Three pairs of ridges at 0.14, 0.26 and 0.38 below the chest's centre, the last still
        // above the pelvis, which lies about 0.5 below.
        for (int k = 0; k < 3; ++k)  // the belly's ridges
            s << blobEgg(chest + up * (-0.14 - 0.12 * k) + cfw * 0.2 + crt * (0.07 * side), {0.07, 0.05, 0.06}, crt, up, cfw, 0.5);
    }
    // A bull's neck sunk between humped shoulders.
    s << blobRod(chest + up * 0.1, neck + up * 0.08, 0.17);
    // The humps are measured between neck and shoulder, both of which move with the breath, so the
    // heaving carries through to them without a term of its own.
    for (const Vec3& sh : {shR, shL}) {
        const Vec3 along = unit(sh - neck);
        s << blobEgg(lerp(neck, sh, 0.45) + up * 0.06 - cfw * 0.05, {0.2, 0.11, 0.13}, along, up, unit(cross(along, up)) * -1.0, 0.85);
    }
    // Closing the blob here keeps the limbs out of it. Components added before this line would
    // melt into the trunk.
    s << "  texture { HideT }\n}\n";
    // Arms: deltoid, biceps before the bone and triceps behind, the elbow's knob, a forearm that
    // swells below it. Each limb is a body of its own, so it meets the trunk in a fold rather than
    // melting into it.
    for (const auto& [sh, el, hand, side] : {std::tuple{shR, elR, handR, 1.0}, std::tuple{shL, elL, handL, -1.0}}) {
        // A frame for the upper arm: a runs down the bone, and aFront is the chest's front with
        // its part along the bone removed, so that the two are at right angles. This needs an arm
        // that does not point straight along cfw, or nothing would be left to normalise. The
        // factor side makes the third axis a mirror image on the two arms.
        const Vec3 a = unit(el - sh), aFront = unit(cfw - a * dot(cfw, a)), aOut = unit(cross(a, aFront)) * side;
        s << "blob { threshold 0.5\n";
        s << blobEgg(sh + a * 0.05 + aOut * 0.04, {0.16, 0.19, 0.17}, aOut, a, aFront);
        // A continuous core from joint to joint. It holds the limb together where the muscle
        // masses on either side of it thin out.
        s << blobRod(sh, el, 0.095);
        // The front muscle sits slightly past the middle of the bone and the rear one slightly
        // before it, 0.06 to either side, so their bulges do not line up.
        s << blobEgg(lerp(sh, el, 0.52) + aFront * 0.06, {0.1, 0.17, 0.1}, aOut, a, aFront, 0.8);
        s << blobEgg(lerp(sh, el, 0.42) - aFront * 0.06, {0.1, 0.18, 0.095}, aOut, a, aFront, 0.75);
        s << blobBall(el, 0.085, 0.8);
        // The forearm gets its own frame, since it points elsewhere than the upper arm. Its first
        // axis is taken from aOut instead of the chest's front, and the broad 0.12 radius below
        // lies along it. As above, the part along the bone is removed first.
        const Vec3 f = unit(hand - el), fFront = unit(aOut - f * dot(aOut, f)), fSide = unit(cross(f, fFront));
        // The core stops at 85 percent of the way, and the flattened mass at the hand finishes the
        // limb, which leaves the wrist narrower.
        s << blobRod(el, lerp(el, hand, 0.85), 0.07);
        s << blobEgg(lerp(el, hand, 0.3), {0.12, 0.16, 0.1}, fFront, f, fSide, 0.8);
        s << blobEgg(hand - f * 0.02, {0.08, 0.09, 0.06}, fFront, f, fSide, 0.9);
        s << "  texture { HideT }\n}\n";
    }
    // Legs: a heavy thigh, the shank's calf behind, a sinewy hock.
    for (const auto& [hip, knee, hock, hoof] : {std::tuple{hipR, kneeR, hockR, hoofR}, std::tuple{hipL, kneeL, hockL, hoofL}}) {
        // The thigh's direction, used as the long axis of its muscle mass. The shank's mass below
        // takes its own direction from knee to hock.
        const Vec3 t = unit(knee - hip);
        s << "blob { threshold 0.5\n";
        s << blobEgg(lerp(hip, knee, 0.45), {0.17, 0.27, 0.17}, unit(cross(t, fw)), t, fw, 1.0);
        s << blobRod(hip, knee, 0.12);
        s << blobBall(knee, 0.1, 0.8);
        s << blobRod(knee, hock, 0.085);
        s << blobEgg(lerp(knee, hock, 0.35) - fw * 0.05, {0.1, 0.14, 0.1}, rt, unit(hock - knee), fw, 0.7);
        // Ends 0.06 above the hoof's origin. The hoof blocks reach from 0 to 0.10 there, so the
        // leg finishes inside them and no gap shows.
        s << blobRod(hock, hoof + up * 0.06, 0.06);
        s << "  texture { HideT }\n}\n";
    }

    // Hooves: cloven, black and worn.
    for (const Vec3& hoof : {hoofR, hoofL})
        s << "union { superellipsoid { <0.6, 0.5> scale <0.07, 0.05, 0.09> translate <0.035, 0.05, 0> } superellipsoid { <0.6, 0.5> scale <0.07, 0.05, 0.09> translate <-0.035, 0.05, 0> } "
          << povFrame(rt, up, fw, hoof) << " texture { ClawT } }\n";
    // Claws: the hanging hand's curl with `claw`, the fist's closed on the chain.
    for (const auto& [el, hand, curl] : {std::tuple{elR, handR, p.claw}, std::tuple{elL, handL, 1.0}}) {
        // The axis across the knuckles, at right angles to both the forearm and the chest's front.
        // The hand must not point straight along cfw, or the fingers would have no direction to
        // spread in.
        const Vec3 f = unit(hand - el), out = unit(cross(f, cfw));
        // Subtracting 1.5 centres the four fingers on the hand: they sit at -0.0525, -0.0175,
        // 0.0175 and 0.0525 across it.
        for (int k = 0; k < 4; ++k) {
            const Vec3 base = hand + f * 0.06 + out * (0.035 * (k - 1.5)) + cfw * 0.03;
            const Vec3 mid = base + f * (0.08 - 0.04 * curl) + cfw * (0.04 + 0.05 * curl);
            // Curling trades reach along the forearm for reach towards the chest's front. From
            // base to tip an open finger covers 0.14 along f and 0.05 along cfw; at curl 1 it
            // covers 0.01 and 0.14, because the last joint turns back by 0.03. Values between give
            // a smooth clench.
            const Vec3 tip = mid + f * (0.06 - 0.06 * curl) + cfw * (0.01 + 0.04 * curl) + f * -0.03 * curl;
            s << "sphere_sweep { linear_spline 3, " << povVec(base) << ", 0.022, " << povVec(mid) << ", 0.018, " << povVec(tip)
              << ", 0.004 texture { " << (k == 0 ? "HideT" : "HideT") << " } }\n";
            // The claw continues the last joint by 0.9 of its length with a slight forward hook,
            // so it follows the curl without a setting of its own.
            s << "cone { " << povVec(tip) << ", 0.012, " << povVec(tip + (tip - mid) * 0.9 + cfw * 0.02) << ", 0 texture { ClawT } }\n";
        }
    }
    // A loincloth of scorched hide under an iron-studded belt.
    s << "torus { 1, 0.055 scale <0.31, 0.6, 0.25> " << povFrame(rt, up, fw, pelvis + up * 0.1) << " texture { ClothT } }\n";
    // Studs across the front half of the belt, 0.3 radians apart from -1.2 to 1.2, with k = 4 dead
    // ahead. The radii 0.31 and 0.25 repeat the belt ring's scale and have to change with it; the
    // extra 0.04 pushes the studs forward.
    for (int k = 0; k < 9; ++k) {
        const double a = -1.2 + 0.3 * k;
        s << "sphere { " << povVec(pelvis + up * 0.1 + rt * (0.31 * std::sin(a)) + fw * (0.25 * std::cos(a) + 0.04)) << ", 0.018 texture { IronT } }\n";
    }
    // The flap hangs flat before the hips, its torn hem longer on one side.
    s << "blob { threshold 0.5 " << blobEgg(pelvis + up * -0.1 + fw * 0.24, {0.19, 0.2, 0.045}, rt, up, fw)
      << blobEgg(pelvis + up * -0.22 + fw * 0.25 + rt * 0.08, {0.1, 0.14, 0.04}, rt, up, fw, 0.8)
      << " texture { ClothT } }\n";
    // Manacle on the hanging wrist, a broken link swinging from it.
    {
        // A torus lies round its y axis, so the forearm's direction is given as the frame's second
        // axis and the ring encircles the wrist. The two cross products build the other axes at
        // right angles to it.
        const Vec3 f = unit(handR - elR);
        const Vec3 w = lerp(elR, handR, 0.78);
        s << "torus { 0.1, 0.025 " << povFrame(unit(cross(f, fw)), f, unit(cross(unit(cross(f, fw)), f)), w) << " texture { RustT } }\n";
        s << "torus { 0.035, 0.011 scale <1.5, 1, 1> rotate z * 80 translate " << povVec(w + fw * 0.1 + up * -0.06) << " texture { ChainT } }\n";
    }

    // The head: a heavy brow, a jaw of fangs, eyes like coals, two horns that sweep out and
    // forward, the left one snapped short.
    {
        // The two directions the gaze swings between. They are blended and then normalised, so the
        // head turns between them without changing size.
        const Vec3 toUs = unit(Vec3{0.25, 0.05, -1}), toEngine = unit(Vec3{1, -0.05, 0.25});
        // A look of 0 is already halfway towards the viewer and 1 is fully so. The poses in use
        // run from 0.35 to 0.95, which gives weights of 0.675 to 0.975. The small downward term
        // tips the head over its work.
        const Vec3 look = unit(lerp(toEngine, toUs, 0.5 + 0.5 * p.look) + up * -0.08);
        // Because the gaze tilts down, the plain up vector is no longer at right angles to it. The
        // head's own up is therefore rebuilt from the other two axes, which keeps the skull from
        // being sheared.
        const Vec3 hr = unit(cross(up, look)), hu = unit(cross(look, hr));
        const Vec3 headAt = neck + up * 0.19 + cfw * 0.08;
        // The head is written round its own origin, with z along the gaze and y up, so its fixed
        // numbers hold for any pose.
        s << "union {\n"
             "  blob { threshold 0.5\n"
             "    sphere { <0, 0.05, -0.02>, 0.28, 1 scale <1.05, 0.95, 1.05> }\n"
             "    sphere { <0, -0.08, 0.1>, 0.24, 1 scale <1.1, 0.8, 1> }\n"
             "    sphere { <0, 0.1, 0.12>, 0.13, 0.7 scale <1.8, 0.6, 1> }\n"
             "    cylinder { <0, -0.15, -0.1>, <0, 0.0, -0.15>, 0.22, 0.9 }\n"
             "    texture { HideT } }\n"
             "  #for (Side, -1, 1, 2)\n"
             "    sphere { <Side * 0.06, 0.06, 0.15>, 0.022 texture { EyeT } }\n"
             "    sphere { 0, 1 scale <0.07, 0.025, 0.04> rotate z * (Side * 14) translate <Side * 0.065, 0.095, 0.15> texture { HideT } }\n"
             "    cone { <Side * 0.055, -0.1, 0.185>, 0.018, <Side * 0.06, -0.02, 0.19>, 0 texture { ClawT } }\n"
             "    cone { <Side * 0.035, -0.05, 0.19>, 0.012, <Side * 0.032, -0.11, 0.185>, 0 pigment { rgb <0.6, 0.55, 0.45> } finish { specular 0.5 roughness 0.02 } }\n"
             "  #end\n"
             "  // The mouth's glow between the fangs.\n"
             "  sphere { 0, 1 scale <0.06, 0.015, 0.02> translate <0, -0.07, 0.18> pigment { rgb <1.4, 0.4, 0.08> } finish { emission 0.8 diffuse 0 } }\n"
             "  sphere_sweep { cubic_spline 6, <-0.06, 0.08, -0.02>, 0.07, <-0.12, 0.12, -0.04>, 0.065, <-0.3, 0.16, -0.08>, 0.055,\n"
             "    <-0.46, 0.2, 0.0>, 0.035, <-0.5, 0.26, 0.12>, 0.014, <-0.44, 0.28, 0.24>, 0.002 texture { HornT } }\n"
             "  sphere_sweep { cubic_spline 5, <0.06, 0.08, -0.02>, 0.07, <0.12, 0.12, -0.04>, 0.065, <0.28, 0.17, -0.07>, 0.055,\n"
             "    <0.36, 0.25, -0.04>, 0.045, <0.4, 0.3, 0.0>, 0.045 texture { HornT } }\n"
             "  // Where it snapped: a jagged end.\n"
             "  cone { <0.37, 0.27, -0.03>, 0.046, <0.4, 0.33, 0.01>, 0.01 texture { HornT } }\n"
             "  #for (K, 0, 5) cone { <0.05 * (K - 2.5), 0.16 + 0.02 * abs(K - 2.5), -0.1 - 0.04 * abs(K - 2.5)>, 0.03, <0.06 * (K - 2.5), 0.23, -0.22>, 0 texture { HornT } } #end\n";
        // Turns and moves the finished head into place. It must close this union, since the collar
        // and chain that follow are already in the body's coordinates.
        s << "  " << povFrame(hr, hu, look, headAt) << "\n}\n";
        // Iron collar round the neck, the chain from it through the fist to the floor ring.
        const Vec3 collar = lerp(chest + up * 0.12, neck, 0.75);
        s << "torus { 0.2, 0.035 scale <1, 0.8, 1> " << povFrame(crt, up, cfw, collar) << " texture { RustT } }\n";
        // The chain's last point has to meet the floor ring that hallSet draws. Scaled by 0.66
        // about the closing transform's centre, (-0.8, -1.28, -0.42) lands near (-0.943, -1.307,
        // -0.277), against the ring's (-0.948, -1.307, -0.277). Changing the ring, this point or
        // the shrink means changing the others.
        const Vec3 front = collar + cfw * 0.19 + up * -0.05, ring{-0.8, -1.28, -0.42};
        // The middle of the upper run hangs 0.12 below the straight line at rest and 0.02 at full
        // pull, so the chain tightens as the fist hauls.
        const Vec3 sag = lerp(front, handL, 0.5) + up * (-0.12 + 0.1 * pull);
        // The lower run loses its slack on the same pull: its bow forward goes from 0.05 to 0, and
        // its dip from 0.04 to 0.01.
        const Vec3 below = lerp(handL, ring, 0.5) + fw * (0.05 - 0.05 * pull) + up * (-0.04 + 0.03 * pull);
        // Both curves use the fist as an end point, so the two runs stay joined wherever the hand
        // goes. The middle key at 0.5 carries the slack.
        s << "#declare Sp1 = spline { natural_spline 0, " << povVec(front) << ", 0.5, " << povVec(sag) << ", 1, " << povVec(handL) << " }\n";
        s << "#declare Sp2 = spline { natural_spline 0, " << povVec(handL) << ", 0.5, " << povVec(below) << ", 1, " << povVec(ring) << " }\n";
        // Each link aims at the curve half a step ahead and is turned a quarter against its
        // neighbour. The last aim is at (N - 0.5) / N, so the curve is not read past its end. The
        // lower run is longer, about 1.18 against 0.38 in a straight line at rest, hence the
        // larger count; a change of length needs a new count to keep the links meeting.
        s << "ChainAlong(Sp1, 12) ChainAlong(Sp2, 22)\n";
    }
    // The tail, thick at the root, sweeping behind to the floor and curling up at its barbed end.
    const Vec3 t0 = pelvis - fw * 0.2 + up * -0.05;
    // A cubic sweep uses its first sphere just to steer, so an extra point is set inside the hips
    // and the visible tail begins at the root. The first three points follow the pelvis; the other
    // three are fixed, so the far end rests while the root moves.
    s << "sphere_sweep { cubic_spline 6, " << povVec(t0 + fw * 0.1) << ", 0.09, " << povVec(t0) << ", 0.09, "
      << povVec(t0 + rt * 0.25 + up * -0.25 + Vec3{0, 0, 0.2}) << ", 0.065, " << povVec(Vec3{-1.72, -1.22, 0.35}) << ", 0.045, "
      << povVec(Vec3{-1.86, -1.18, 0.1}) << ", 0.03, " << povVec(Vec3{-1.84, -1.05, -0.05}) << ", 0.02 texture { HideT } }\n";
    // Written in fixed numbers like the far end of the tail, so the two have to be moved together.
    s << "cone { <-1.84, -1.06, -0.05>, 0.03, <-1.8, -0.96, -0.12>, 0 texture { ClawT } }\n";
    // Drawn a size smaller about the point between its hooves, so it stands inside its cell.
    s << "scale 0.66 translate <-1.22, FloorY, 0> * 0.34 no_shadow }\n";
    // The transform just written sends a point P to 0.66 P plus 0.34 times (-1.22, FloorY, 0), so
    // a point at floor height stays at floor height. With no_shadow the demon darkens neither the
    // set nor itself; the black pool painted into hallSet's floor near (-1.2, -0.05) stands in for
    // its shadow.
    return s.str();
}

// Draws the beam and its two rods for one moment of the stroke; rock runs from -1 to 1, with 0
// level.
std::string hallBeam(double rock) {
    std::ostringstream s;
    // Gives at most 7.5 degrees either way, which moves the beam's ends about 0.1 up or down. A
    // positive value raises the right end.
    s << "#declare Rock = " << povNumber(rock * 7.5) << ";\n";
    // EndOf repeats the beam's own rotation and shift, so the rods stay pinned to it. Their lower
    // ends are fixed at y = -0.29, where hallSet's glands stop, so a rod appears to slide as it is
    // redrawn longer or shorter: at 7.5 degrees the left one spans about 0.47 in height and the
    // right about 0.67.
    s << R"pov(
// The beam: two baulks of oak bolted either side of a cast iron spine, pivoting on the trestle.
#declare BeamHalf = 0.76;
union {
  box { <-BeamHalf, -0.05, -0.09>, <BeamHalf, 0.06, -0.04> texture { WoodT } }
  box { <-BeamHalf, -0.05, 0.04>, <BeamHalf, 0.06, 0.09> texture { WoodT } }
  box { <-BeamHalf + 0.02, -0.035, -0.04>, <BeamHalf - 0.02, 0.045, 0.04> texture { IronT } }
  #for (K, -3, 3) cylinder { <K * 0.25, 0.005, -0.1>, <K * 0.25, 0.005, 0.1>, 0.014 texture { IronT } } #end
  #for (S, -1, 1, 2) box { <S * BeamHalf - 0.05, -0.06, -0.1>, <S * BeamHalf + 0.05, 0.07, 0.1> texture { RustT } } #end
  // The boss over the pivot.
  cylinder { <0, 0, -0.12>, <0, 0, 0.12>, 0.075 texture { IronT } }
  cylinder { <0, 0, -0.13>, <0, 0, -0.12>, 0.03 texture { IronT } }
  rotate z * Rock translate Pivot
}
// The rods hang from the beam's ends into the cylinder and the pump.
#macro EndOf(S) vrotate(<S * (BeamHalf - 0.02), -0.05, 0>, z * Rock) + Pivot #end
#declare LE = EndOf(-1); #declare RE = EndOf(1);
union {
  // They end where they enter the glands, which stand in the hall itself.
  cylinder { LE, <-0.74, -0.29, EngineZ>, 0.022 }
  cylinder { RE, <0.74, -0.29, EngineZ>, 0.02 }
  sphere { LE, 0.035 } sphere { RE, 0.033 }
  texture { IronT }
}
)pov";
    return s.str();
}

// Draws the portcullis at one height; lift runs from 0, lowered, to 1, raised.
std::string hallGate(double lift) {
    std::ostringstream s;
    s << "#declare Lift = " << povNumber(lift) << ";\n";
    // The shift sits inside the grid's own union, so the bars move while the outline of the
    // opening that clips them stays still. Moved outside, it would carry the opening along. At
    // full lift the spikes stand 1.03 above the floor and the arch's crown 1.14, so the points
    // still show. The uprights are 2.2 high, enough to fill the opening when lowered.
    s << R"pov(
// The portcullis: a grid of iron-shod oak bars, the uprights pointed at the foot, hung in the
// opening and seen only there.
intersection {
  union {
    #for (K, -3, 3) box { <GateX + K * 0.145 - 0.022, FloorY + 0.12, NearZ + 0.07>, <GateX + K * 0.145 + 0.022, FloorY + 2.2, NearZ + 0.12> texture { WoodT } }
      cone { <GateX + K * 0.145, FloorY + 0.12, NearZ + 0.095>, 0.028, <GateX + K * 0.145, FloorY - 0.02, NearZ + 0.095>, 0 texture { IronT } }
    #end
    #for (K, 0, 6) box { <GateX - GateHalf, FloorY + 0.3 + K * 0.22, NearZ + 0.04>, <GateX + GateHalf, FloorY + 0.34 + K * 0.22, NearZ + 0.07> texture { RustT } } #end
    #for (K, -3, 3) #for (J, 0, 6) sphere { <GateX + K * 0.145, FloorY + 0.32 + J * 0.22, NearZ + 0.035>, 0.012 texture { IronT } } #end #end
    translate y * Lift * 1.05
  }
  union {
    box { <GateX - GateHalf, FloorY - 0.2, NearZ - 1>, <GateX + GateHalf, GateSpring, NearZ + 1> }
    cylinder { <GateX, GateSpring, NearZ - 1>, <GateX, GateSpring, NearZ + 1>, GateHalf }
  }
}
)pov";
    return s.str();
}

// Draws the first torch's flame at a point of its loop. A phase of 0 and a phase of 1 give the
// same picture, so frames spaced evenly below 1 repeat without a jump.
std::string hallFlame(double phase) {
    // A repeatable wobble in place of random numbers: k picks the speed and the offset, and the
    // result stays within amp either way because the two weights add up to 1. It expects k to be
    // zero or more, since a negative remainder could stop or reverse the motion.
    auto wob = [&](int k, double amp) {
        // The remainder gives one, two or three whole cycles a loop, and the second sine one or
        // two. For k = 4 that is two cycles here and one below. A fractional count would break the
        // loop's join.
        const double a = std::sin(kTau * (phase * (k % 3 + 1) + 0.37 * k));
        const double b = std::sin(kTau * (phase * (k % 2 + 1) + 0.23 * k + 0.4));
        return amp * (0.6 * a + 0.4 * b);
    };
    std::ostringstream s;
    // Black rather than transparent, because the caller adds this picture to the wall as light,
    // and black adds nothing.
    s << "background { rgb 0 }\nunion {\n";
    // Three tongues of glowing lobes, the middle one tallest, white at the root, red and thinning
    // at the tips; they sway on their own periods so that the loop closes.
    const double height = 0.125, width = 0.022;
    // Middle, left and right tongue. The offsets are in units of width, so the left one stands
    // 0.0099 to the side, and the heights come to 0.125, 0.075 and about 0.069 before they
    // flicker.
    const double dxs[3] = {0.0, -0.45, 0.5}, talls[3] = {1.0, 0.6, 0.55}, thicks[3] = {1.0, 0.65, 0.6};
    static const double profile[6] = {0.8, 1.0, 0.85, 0.62, 0.4, 0.22};
    for (int t = 0; t < 3; ++t) {
        // The height flickers by up to a quarter: the middle tongue ranges between about 0.094 and
        // 0.156. The tongues use 7, 12 and 17 as seeds, so they do not rise together.
        const double h = height * talls[t] * (1 + wob(7 + 5 * t, 0.25));
        s << "blob { threshold 0.5\n";
        for (int k = 0; k < 6; ++k) {
            const double u = k / 5.0;
            // Squaring u keeps the root still and gives the tip the full sway, up to about 0.02.
            // The second term draws the side tongues inward as they climb: the left goes from
            // -0.0099 at the root to -0.0059 at the tip.
            const double sway = wob(k + 11 * t, 0.9 * width) * u * u + dxs[t] * width * (1 - 0.4 * u);
            // The lobes' centres climb from 0.05 h below the torch's point to 0.8 h above it. A
            // lone component of strength 1 shows out to about 0.54 of its radius at this
            // threshold, so the factor 1.9 makes the widest lobe about as thick as width says.
            s << "  sphere { Torch1 + " << povVector(sway, (u * 0.85 - 0.05) * h, 0) << ", "
              << povNumber(width * thicks[t] * profile[k] * 1.9) << ", 1 }\n";
        }
        // The colours are scaled by the common height and not by h, so they depend on the distance
        // above the torch. A short tongue therefore ends in a hotter colour: the left one's top
        // lobe sits near 0.48 on the scale, between orange and red.
        s << "  pigment { gradient y color_map { [0 rgbt <4, 3.3, 2, 0>] [0.22 rgbt <3.8, 2.1, 0.5, 0>] [0.55 rgbt <2.2, 0.6, 0.1, 0.1>] "
             "[0.85 rgbt <0.9, 0.15, 0.03, 0.5>] [1 rgbt <0.5, 0.05, 0.02, 0.9>] } scale "
          << povNumber(height) << " translate Torch1 }\n  finish { emission 1 diffuse 0 } }\n";
    }
    s << "}\n";
    return s.str();
}

// Gives one of two layers, which the caller stacks: the opaque night sky, or the clouds alone on a
// transparent ground, so that they can slide while the moon stays still. Surfaces in both glow by
// themselves, because no lights are declared here.
std::string hallSky(bool clouds, double period) {
    std::ostringstream s;
    s << "#declare Period = " << povNumber(period) << ";\n";
    // Depth alone orders this layer: the sky plane at 40, the moon's halo at 39.95, the moon at
    // 39.9, and the peaks with their front at 38.5. The thin gap between halo and moon keeps the
    // disc on top.
    if (!clouds)
        return s.str() + R"pov(
background { rgb 0 }
// A deep night sky, paler toward the horizon, the moon high in the slit, peaks far below it.
plane { -z, -40 pigment { gradient y color_map { [0 rgb <0.12, 0.12, 0.22>] [0.5 rgb <0.03, 0.035, 0.08>] [1 rgb <0.01, 0.012, 0.03>] } scale 30 translate y * -2 }
  finish { emission 1 diffuse 0 } }
disc { <-8.62, 6.49, 39.9>, -z, 0.5 pigment { granite scale 0.4 color_map { [0 rgb <1.3, 1.35, 1.4>] [1 rgb <0.9, 0.95, 1.1>] } } finish { emission 1 diffuse 0 } }
disc { <-8.62, 6.49, 39.95>, -z, 1.6 pigment { spherical color_map { [0 rgbt <0.2, 0.25, 0.4, 1>] [1 rgbt <0.4, 0.45, 0.7, 0.2>] } scale 1.6 translate <-8.62, 6.49, 0> } finish { emission 1 diffuse 0 } }
prism { linear_spline -1, 1, 7, <-11, 0>, <-10, 3.2>, <-9.2, 2.8>, <-8.5, 3.9>, <-7.6, 2.9>, <-6.5, 3.3>, <-11, 0> rotate x * -90 translate z * 39.5
  pigment { rgb <0.015, 0.015, 0.03> } finish { emission 1 diffuse 0 } }
)pov";
    // To make the noise repeat, x is wrapped round a circle, and one Period is one full turn. The
    // finer layer reads it at three times x, so it repeats three times in that span and joins as
    // well. Period must not be zero, as it is divided by. Noise at or below 0.45 adds no cover
    // from the main layer, and 0.6 gives 0.48 of it before the fine detail.
    return s.str() + R"pov(
background { rgbt 1 }
// Ragged clouds drifting past, lit from below by the moon; their noise wraps round every Period
// along x so that the strip joins end to end.
#declare Cl = function(X, Y) { f_noise3d(cos(X * 2 * pi / Period) * Period / 2, sin(X * 2 * pi / Period) * Period / 2, Y * 1.7) }
plane { -z, -30 pigment { function { min(1, max(0, (Cl(x, y) - 0.45) * 3.2 + 0.3 * (Cl(x * 3, y * 3 + 7) - 0.5))) }
  color_map { [0 rgbt <0.1, 0.1, 0.2, 1>] [0.4 rgbt <0.16, 0.17, 0.3, 0.4>] [1 rgbt <0.42, 0.45, 0.62, 0>] } }
  finish { emission 1 diffuse 0 } }
)pov";
}

// The lightning stroke alone on black, so that the caller can add it over a finished sky as light.
// The linear spline keeps the kinks sharp, and the radius shrinks from 0.05 to 0.02 on the way
// down.
std::string hallBolt() {
    return R"pov(
background { rgb 0 }
sphere_sweep { linear_spline 7, <-8.0, 8.6, 39>, 0.05, <-8.25, 7.6, 39>, 0.05, <-7.95, 6.7, 39>, 0.045, <-8.3, 5.8, 39>, 0.04,
  <-8.05, 4.9, 39>, 0.035, <-8.35, 4.2, 39>, 0.03, <-8.2, 3.6, 39>, 0.02
  pigment { rgb <2.6, 2.7, 3.2> } finish { emission 1 diffuse 0 } }
)pov";
}

}  // namespace assetgen
