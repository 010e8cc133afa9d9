/*
 * Writes the POV-Ray scene text for a night yard in three pieces: a header of shared measurements
 * and lights, a fixed set, and a figure posed per call. The header has to stand first in the
 * scene, because the set reads its wall, tower, gate, coop and flame positions by name and the
 * figure reads its ground height G. The set adds sky, buildings, ground and props, while the
 * figure turns one pose into joint positions and builds a body round them. The pieces share no C++
 * state; POV-Ray names are their only link, so changing a header value moves whatever is built
 * from it.
 */
#include "art/V1Scene2Pov.h"

#include <sstream>

#include "art/PovDesign.h"
#include "art/PovStone.h"
#include "toolkit/PovRender.h"

namespace assetgen {

// The include has to precede vtransform, and each value has to follow those it is built from:
// GateH is -0.36 + 1.15 = 0.79. LanternP repeats the offset <0.0, G + 1.0, -0.1> that the coop
// block gives the lantern model, so move both together or the light leaves its lamp. The flame
// lights sit in or close to their glowing shapes, which would block them if those shapes were not
// marked no_shadow. With fade_power 2 a light has its stated colour at fade_distance; the lantern,
// full at 0.5, gives 2 / (1 + 4) = 0.4 of it at 1.0.
std::string yardHeader() {
    // Shadows are hard: the lights are small flames and a moon, and a soft shadow costs a light
    // traced many times over for every frame of the dead man as well as for the set.
    return povDesignPreamble(false) + R"pov(#include "transforms.inc"
// The yard's ground at the dead man's feet (design row 278 at z = 0), the curtain wall's face, the
// tower's front and flank.
#declare G = -0.36;
#declare WallZ = 7.6;
#declare TowerZ = 5.0; #declare TowerX = -1.35;
#declare GateX = 3.3; #declare GateW = 0.58; #declare GateH = G + 1.15;
// The coop stands at an angle, its left corner by the dead man: its own frame has x along the
// front, z back along the side he strikes, y up.
#declare CoopX = transform { rotate y * -22 translate <-0.02, 0, -0.12> }
#declare TorchA = <TowerX + 0.1, 0.95, 6.05>;
#declare TorchB = <GateX - 1.0, 0.95, WallZ - 0.12>;
#declare LanternP = vtransform(<0.0, G + 1.0, -0.1>, CoopX);
// Lights: the lantern on the coop (the dead man's key light), the torches on the tower's flank and
// by the gate, the moon behind the wall, a cold fill from the sky over the viewer.
light_source { LanternP rgb <2.2, 1.35, 0.62> fade_distance 0.5 fade_power 2 }
light_source { TorchA + <0.06, 0.12, 0> rgb <3.0, 1.45, 0.45> fade_distance 1.1 fade_power 2 }
light_source { TorchB + <0, 0.12, -0.06> rgb <2.6, 1.25, 0.4> fade_distance 1.0 fade_power 2 }
light_source { <0.45, 0.45, 1> * 1000 rgb <0.15, 0.19, 0.34> parallel point_at 0 }
// A fire basket in the yard behind him, on his back and the coop's side.
#declare BasketP = <-1.05, G + 0.55, 1.6>;
light_source { BasketP + <0, 0.1, 0> rgb <2.6, 1.25, 0.38> fade_distance 0.7 fade_power 2 }
light_source { <-3, 4, -9> rgb <0.05, 0.062, 0.14> shadowless }
)pov";
}

namespace {

// Stone, mortar, wood and iron of the set.
const char* const kMaterials = R"pov(
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.3, 0.28, 0.26>] [0.45 rgb T*<0.2, 0.19, 0.18>] [0.8 rgb T*<0.12, 0.115, 0.11>] [1 rgb T*<0.07, 0.065, 0.065>] } scale 0.8 }
  normal { average normal_map { [1 granite 0.6 scale 0.3] [1 wrinkles 0.7 scale 0.12] [1 crackle 0.4 scale 0.2] } } finish { diffuse 0.8 specular 0.08 roughness 0.06 } #end
// Damp and moss rise from the yard up the foot of every wall; above, the rain has left streaks.
#declare Soot = texture { pigment { function { min(max(1 - (y - G) / 0.75 + 0.35 * f_noise3d(x * 2.5, y * 4, z * 2.5), 0), 1) }
  color_map { [0 rgbt <0.03, 0.04, 0.02, 1>] [0.6 rgbt <0.035, 0.05, 0.02, 0.55>] [1 rgbt <0.02, 0.03, 0.012, 0.2>] } } finish { diffuse 0.6 } }
#declare Mortar = texture { pigment { granite color_map { [0 rgb <0.2, 0.18, 0.15>] [0.5 rgb <0.12, 0.11, 0.095>] [1 rgb <0.05, 0.045, 0.045>] } scale 0.1 }
  normal { granite 1.1 scale 0.04 } finish { diffuse 0.85 } }
#declare Wood = texture { pigment { wood turbulence 0.12 scale <0.03, 0.03, 1> rotate x * 90
    color_map { [0 rgb <0.2, 0.14, 0.085>] [0.5 rgb <0.13, 0.09, 0.055>] [1 rgb <0.07, 0.05, 0.035>] } }
  normal { wood 0.4 scale <0.03, 0.03, 1> rotate x * 90 } finish { diffuse 0.8 specular 0.06 roughness 0.08 } }
#declare Weathered = texture { pigment { bozo turbulence 0.5 scale <0.05, 0.3, 0.05> color_map { [0.3 rgbt <0.1, 0.1, 0.09, 1>] [1 rgbt <0.12, 0.12, 0.11, 0.5>] } } }
#declare Iron = texture { pigment { granite scale 0.08 color_map { [0 rgb <0.16, 0.15, 0.15>] [0.7 rgb <0.07, 0.065, 0.065>] [1 rgb <0.18, 0.09, 0.04>] } }
  normal { bumps 0.4 scale 0.02 } finish { specular 0.6 roughness 0.015 metallic diffuse 0.7 } }
#declare FlameT = texture { pigment { gradient y color_map { [0 rgbt <5, 4, 2.2, 0>] [0.3 rgbt <4.2, 2.2, 0.5, 0>] [0.7 rgbt <2.2, 0.6, 0.1, 0.2>] [1 rgbt <0.8, 0.15, 0.03, 0.8>] } }
  finish { emission 1 diffuse 0 } }
)pov";

// The sky: night blue deepening upward, clouds lit from the moon, the moon low over the wall.
const char* const kSky = R"pov(
sky_sphere { pigment { gradient y color_map { [0 rgb <0.016, 0.02, 0.04>] [0.12 rgb <0.008, 0.01, 0.025>] [0.3 rgb <0.004, 0.005, 0.014>] } } }
#declare MoonX = -0.3; #declare MoonY = 11.7;
#declare MoonP = <MoonX, MoonY, 50>;
sphere { MoonP, 0.87 pigment { granite scale 0.6 color_map { [0 rgb <2.2, 2.15, 1.9>] [0.6 rgb <1.9, 1.85, 1.7>] [1 rgb <1.4, 1.4, 1.35>] } } finish { emission 1 diffuse 0 } no_shadow }
// Its halo and the cloud banks drifting past it, on a screen far behind the wall.
plane { -z, -58 hollow no_shadow
  texture { pigment { bozo turbulence 0.7 octaves 5 lambda 2.2 scale <9, 2.4, 1> translate <3, 1, 0>
      color_map { [0.38 rgbt <0.1, 0.11, 0.16, 1>] [0.62 rgbt <0.11, 0.12, 0.17, 0.3>] [1 rgbt <0.05, 0.055, 0.08, 0.1>] } }
    finish { emission 0.6 diffuse 0 } }
  texture { pigment { function { exp(-0.02 * ((x - MoonX) * (x - MoonX) + (y - MoonY) * (y - MoonY))) }
      color_map { [0 rgbt <0.2, 0.22, 0.35, 1>] [1 rgbt <0.45, 0.48, 0.6, 0.4>] } }
    finish { emission 1 diffuse 0 } } }
)pov";

// The curtain wall: courses of rough stones cut to the wall's shape (its merlons, the gate's
// arch), a mortar core behind them, the arch's voussoirs, the gate's doors set back in it.
const char* const kCurtain = R"pov(
#declare R = seed(2201);
#declare ArchHole = union { box { <-GateW, G - 0.5, -2>, <GateW, GateH, 3> } cylinder { <0, GateH, -2>, <0, GateH, 3>, GateW } translate <GateX, 0, WallZ> }
#declare Merlons = union { #for (Mx, -1.95, 5.4, 0.92) box { <Mx, 1.9, WallZ - 0.5>, <Mx + 0.56, 2.42, WallZ + 0.5> } #end }
#declare CourseKeep = object { difference { union { box { <-3, G - 0.3, WallZ - 0.5>, <6, 1.98, WallZ + 0.5> } object { Merlons } } object { ArchHole } }
  texture { StoneT(0.75) } texture { Soot } }
#macro CourseCutWhere(X, Y, L, H) (Y + H / 2 > 1.9 | (abs(X - GateX) < GateW + L / 2 + 0.05 & Y - H / 2 < GateH + GateW + 0.05)) #end
HandLaidCourses(R, -1.9, 5.3, G - 0.12, 2.42, WallZ)
#undef CourseKeep
#undef CourseCutWhere
difference { box { <-3, G - 0.3, WallZ - 0.08>, <6, 1.96, WallZ + 0.9> } object { ArchHole } texture { Mortar } }
difference { object { Merlons } box { <-4, 1.8, WallZ - 0.6>, <7, 3, WallZ - 0.08> } texture { Mortar } }
// The arch: wedge-shaped voussoirs round the opening, a keystone standing proud.
union {
  #for (K, 0, 10)
    #local A = 180 * (K + 0.5) / 11;
    superellipsoid { <0.15, 0.3> scale <0.11 + 0.03 * (K = 5), 0.075, 0.26> translate <GateW + 0.1, 0, 0> rotate z * A
      texture { StoneT(0.95 + 0.1 * mod(K * 7, 3)) translate K * 3 } texture { Soot } }
  #end
  translate <GateX, GateH, WallZ - 0.04 - 0.02 * 0> }
// Jambs: tall dressed stones on both sides.
#for (S, -1, 1, 2) #for (K, 0, 2)
  superellipsoid { <0.12, 0.12> scale <0.1, 0.24 - 0.02 * K, 0.26> translate <GateX + S * (GateW + 0.1), G + 0.25 + 0.5 * K - 0.02 * K, WallZ - 0.04>
    texture { StoneT(0.9 + 0.15 * K) translate <S, K, 0> } texture { Soot } }
#end #end
// The doors: oak planks, iron straps with nail heads, a ring; shut and dark in their deep arch.
union {
  #for (Px, -GateW, GateW - 0.01, 0.145)
    box { <Px + 0.006, G, 0>, <Px + 0.139, GateH + GateW + 0.1, 0.08> texture { Wood translate Px * 5 } texture { Weathered translate Px * 9 } }
  #end
  #for (Sy, G + 0.25, GateH + 0.3, 0.5)
    box { <-GateW, Sy - 0.025, -0.012>, <GateW, Sy + 0.025, 0> texture { Iron } }
    #for (Px, -GateW + 0.07, GateW - 0.05, 0.145) sphere { <Px, Sy, -0.012>, 0.013 texture { Iron } } #end
  #end
  box { <-0.006, G, -0.01>, <0.006, GateH + GateW, 0> pigment { rgb 0.005 } }
  torus { 0.05, 0.01 rotate x * 90 translate <0.1, G + 0.58, -0.025> texture { Iron } }
  clipped_by { object { ArchHole translate <-GateX, 0, -WallZ> } }
  translate <GateX, 0, WallZ + 0.42> }
// Inside of the arch: the tunnel's walls in shadow.
difference { box { <-GateW - 0.02, G - 0.1, -0.05>, <GateW + 0.02, GateH + GateW + 0.02, 0.43> } object { ArchHole translate <-GateX, 0, -WallZ> scale <0.999, 1, 1> }
  translate <GateX, 0, WallZ> texture { Mortar } }
// A stone threshold worn hollow, and a step of flags before it.
superellipsoid { <0.1, 0.25> scale <GateW + 0.15, 0.035, 0.25> translate <GateX, G + 0.01, WallZ + 0.15> texture { StoneT(1.1) } }
)pov";

// The tower on the left: its front and its flank towards the yard, laid as the wall, a merlon
// crown, an arrow slit; the torch on its flank.
const char* const kTower = R"pov(
#declare TR = seed(2211);
#declare TowerCut = union { box { <-8, G - 0.5, TowerZ - 0.5>, <TowerX, 3.22, WallZ + 1> }
  #for (Mx, -3.0, TowerX, 0.8) box { <Mx, 3.0, TowerZ - 0.5>, <min(Mx + 0.5, TowerX), 3.7, TowerZ + 0.6> } #end
  #for (Mz, TowerZ + 0.3, WallZ, 0.8) box { <TowerX - 0.6, 3.0, Mz>, <TowerX, 3.7, Mz + 0.5> } #end }
// Its stones are a size smaller than the curtain wall's: laid in a scaled frame.
#declare TS = 0.72;
#declare CourseKeep = object { TowerCut scale 1 / TS texture { StoneT(0.8) } texture { Soot } }
#macro CourseCutWhere(X, Y, L, H) (Y + H / 2 > 2.95 / TS | X + L / 2 > TowerX / TS - 0.02) #end
object { HandLaidCourses(TR, -3.5 / TS, TowerX / TS, (G - 0.12) / TS, 3.7 / TS, TowerZ / TS) scale TS }
// The flank is laid facing the viewer and turned to face the yard, so it is cut in its own frame.
#declare CourseKeep = object { TowerCut rotate y * 90 scale 1 / TS texture { StoneT(0.8) } texture { Soot } }
#macro CourseCutWhere(X, Y, L, H) (Y + H / 2 > 2.95 / TS | X - L / 2 < TowerZ / TS + 0.02) #end
object { HandLaidCourses(TR, (TowerZ - 0.1) / TS, (WallZ + 0.3) / TS, (G - 0.12) / TS, 3.7 / TS, -TowerX / TS) scale TS rotate y * -90 }
#undef CourseKeep
#undef CourseCutWhere
difference { box { <-8, G - 0.5, TowerZ - 0.08>, <TowerX + 0.08, 3.1, WallZ + 1> } box { <-5, 1.1, TowerZ - 1>, <-4.94, 1.7, TowerZ + 2> } texture { Mortar } }
// The torch: an iron cup on a bracket, the flame's tongues of glowing gas.
union {
  box { <-0.1, -0.03, -0.02>, <0.02, 0.03, 0.02> translate TorchA + <0, -0.12, 0> texture { Iron } }
  cylinder { TorchA + <0.02, -0.18, 0>, TorchA + <0.06, 0.02, 0>, 0.022 texture { Wood } }
  cone { TorchA + <0.06, -0.02, 0>, 0.03, TorchA + <0.065, 0.05, 0>, 0.045 texture { Iron } }
  no_shadow }
#macro Flame(P, H, W, S)
  blob { threshold 0.5
    sphere { P + <0, 0.02, 0>, W * 1.4, 1 } sphere { P + <0.01 * S, H * 0.3, 0>, W * 1.2, 1 } sphere { P + <-0.015 * S, H * 0.55, 0>, W * 0.9, 1 }
    sphere { P + <0.02 * S, H * 0.8, 0>, W * 0.5, 1 } sphere { P + <-0.03 * S, H * 0.45, 0.01>, W * 0.7, 0.7 }
    texture { FlameT scale H translate P } no_shadow }
  sphere { 0, 1 scale <H * 1.1, H * 1.2, H * 0.9> translate P + <0, H * 0.4, 0> hollow no_shadow
    pigment { spherical color_map { [0 rgbt <1, 0.4, 0.1, 1>] [0.6 rgbt <1.2, 0.5, 0.12, 0.85>] [1 rgbt <1.6, 0.7, 0.2, 0.55>] } } finish { emission 1 diffuse 0 } }
#end
Flame(TorchA + <0.065, 0.05, 0>, 0.26, 0.05, 1)
// The second torch, on the curtain wall by the gate.
union {
  box { <-0.03, -0.03, 0>, <0.03, 0.03, 0.12> translate TorchB + <0, -0.12, 0> texture { Iron } }
  cylinder { TorchB + <0, -0.18, 0>, TorchB + <0, 0.02, -0.04>, 0.022 texture { Wood } }
  cone { TorchB + <0, -0.02, -0.04>, 0.03, TorchB + <0, 0.05, -0.045>, 0.045 texture { Iron } }
  no_shadow }
Flame(TorchB + <0, 0.05, -0.045>, 0.26, 0.05, -1)
)pov";

// The yard: cobbles bedded in mud, worn smooth where feet and wheels go, puddles holding the sky,
// a gutter along the wall's foot; straw and feathers round the coop.
const char* const kGround = R"pov(
#declare Cobble = texture { pigment { crackle scale <0.16, 1, 0.13> turbulence 0.15
    color_map { [0 rgb <0.015, 0.012, 0.01>] [0.12 rgb <0.03, 0.025, 0.02>] [0.25 rgb <0.09, 0.08, 0.07>] [0.6 rgb <0.13, 0.12, 0.105>] [1 rgb <0.16, 0.145, 0.13>] } }
  normal { average normal_map { [3 crackle 2.0 scale <0.16, 1, 0.13> turbulence 0.15] [1 granite 0.4 scale 0.05] } } finish { diffuse 0.8 specular 0.06 roughness 0.05 } }
#declare Mud = texture { pigment { bozo turbulence 0.6 octaves 4 scale <0.5, 1, 0.35>
    color_map { [0.55 rgbt <0.05, 0.035, 0.022, 1>] [0.68 rgbt <0.05, 0.035, 0.022, 0.35>] [1 rgbt <0.035, 0.025, 0.017, 0.1>] } }
  normal { bumps 0.5 scale 0.04 } finish { diffuse 0.7 specular 0.02 roughness 0.1 } }
// Two ruts worn by carts from the gate, curving out into the yard.
#declare Ruts = texture { pigment { function { max(0, 1 - abs(abs(x - GateX * min(1, max(0, (z - 1) / 6.6)) - 0.1 * sin(z)) - 0.45) / 0.12) }
    color_map { [0 rgbt <0.04, 0.03, 0.02, 1>] [1 rgbt <0.04, 0.03, 0.02, 0.25>] } } finish { diffuse 0.6 specular 0.5 roughness 0.01 } }
plane { y, G texture { Cobble } texture { Mud } }
// A gutter of flags along the wall's foot.
#declare GR = seed(2221);
#for (Gx, -1.6, 5.3, 0.4)
  superellipsoid { <0.2, 0.3> scale <0.19 + 0.02 * rand(GR), 0.03, 0.2> rotate y * (rand(GR) - 0.5) * 8 translate <Gx, G, WallZ - 0.35> texture { StoneT(0.9 + 0.4 * rand(GR)) } texture { Soot } }
#end
#for (Gz, TowerZ - 2.2, TowerZ - 0.2, 0.42)
  superellipsoid { <0.2, 0.3> scale <0.2, 0.03, 0.19 + 0.02 * rand(GR)> rotate y * (rand(GR) - 0.5) * 8 translate <TowerX + 0.35, G, Gz + 2.6> texture { StoneT(0.9 + 0.4 * rand(GR)) } texture { Soot } }
#end
// Puddles: still water in hollows, black but for the sky and the lights.
union {
  cylinder { <0, G, 0>, <0, G + 0.004, 0>, 1 scale <0.6, 1, 0.22> rotate y * 8 translate <1.15, 0, -1.25> }
  cylinder { <0, G, 0>, <0, G + 0.004, 0>, 1 scale <0.3, 1, 0.14> rotate y * -20 translate <1.75, 0, -1.0> }
  cylinder { <0, G, 0>, <0, G + 0.004, 0>, 1 scale <0.5, 1, 0.25> rotate y * 5 translate <2.9, 0, 4.3> }
  // The near one holds the moon.
  cylinder { <0, G, 0>, <0, G + 0.004, 0>, 1 scale <0.5, 1, 0.3> rotate y * -4 translate <0.12, 0, -3.5> }
  cylinder { <0, G, 0>, <0, G + 0.004, 0>, 1 scale <0.22, 1, 0.16> rotate y * 12 translate <0.6, 0, -3.2> }
  pigment { rgb <0.004, 0.004, 0.006> } normal { ripples 0.05 scale 0.3 } finish { diffuse 0.2 specular 0.9 roughness 0.003 reflection 0.7 } }
// Loose straw and white feathers kicked out of the coop.
#declare SR = seed(2231);
union {
  #local K = 0; #while (K < 260)
    #local A = rand(SR) * 2 * pi; #local D = 0.9 * sqrt(rand(SR));
    #local P = vtransform(<0.5 + D * cos(A), 0, 0.2 + D * sin(A) * 0.8 - 0.5>, CoopX) * <1, 0, 1> + <0, G + 0.004, 0>;
    #if (!(P.x < 0 & P.x > -0.75 & P.z < 0.2 & P.z > -0.3))
      #local B = rand(SR) * 2 * pi;
      cylinder { P, P + (0.05 + 0.06 * rand(SR)) * <cos(B), 0.05, sin(B)>, 0.0035
        pigment { rgb (0.4 + 0.4 * rand(SR)) * <0.75, 0.58, 0.28> } finish { diffuse 0.8 specular 0.2 } }
    #end
  #local K = K + 1; #end
  #local K = 0; #while (K < 14)
    #local P = <0.2 + 1.2 * rand(SR), G + 0.006, -0.9 + 0.6 * rand(SR)>;
    #local B = rand(SR) * 180;
    sphere { 0, 1 scale <0.025, 0.004, 0.008> rotate y * B translate P pigment { rgb <0.7, 0.68, 0.62> } finish { diffuse 0.8 } }
  #local K = K + 1; #end
  no_shadow }
)pov";

// The hen coop: a plank box on stub legs, a pitched roof of boards, a hatch and ramp on its front,
// the lantern hung by its corner; a hen on the ridge. The dead man strikes its left side.
const char* const kCoop = R"pov(
#declare CW = 1.15; #declare CD = 0.8; #declare CB = G + 0.1; #declare CT = G + 0.8; #declare CR = G + 1.05;
#declare CoopR = seed(2241);
union {
  // Stub legs and the floor.
  #for (Lx, 0.03, CW, CW - 0.06) #for (Lz, 0.03, CD, CD - 0.06) box { <Lx - 0.03, G, Lz - 0.03>, <Lx + 0.03, CB, Lz + 0.03> texture { Wood } } #end #end
  box { <0, CB, 0>, <CW, CB + 0.03, CD> texture { Wood rotate y * 90 } }
  // Front: upright boards, a gap left for the hatch.
  #for (Bx, 0, CW - 0.01, 0.115)
    #local Top = CT + 0.005 * rand(CoopR);
    #if (Bx < 0.58 | Bx > 0.82)
      box { <Bx + 0.004, CB, -0.02>, <Bx + 0.111, Top, 0.005> texture { Wood translate Bx * 7 } texture { Weathered translate Bx * 3 } }
    #else
      box { <Bx + 0.004, CB + 0.3, -0.02>, <Bx + 0.111, Top, 0.005> texture { Wood translate Bx * 7 } texture { Weathered translate Bx * 3 } }
    #end
  #end
  box { <0.57, CB, 0.05>, <0.93, CB + 0.3, 0.06> pigment { rgb <0.01, 0.008, 0.006> } }
  // The left side and its gable: boards running up, where the dead man has struck a hundred times.
  #local Ga = CD / 2 + 0.12; #local Gb = CR - CT;
  union {
  #for (Bz, 0, CD - 0.01, 0.1)
    box { <-0.02, CB, Bz + 0.003>, <0.005, CR, Bz + 0.097> texture { Wood rotate y * 90 translate Bz * 11 } texture { Weathered translate Bz * 5 }
      texture { pigment { bozo scale 0.04 color_map { [0.5 rgbt <0.03, 0.04, 0.015, 1>] [0.75 rgbt <0.04, 0.05, 0.02, 0.2>] } } finish { specular 0.6 roughness 0.01 } } }
  #end
    clipped_by { plane { <0, Ga, -Gb>, Ga * CR - Gb * CD / 2 } } clipped_by { plane { <0, Ga, Gb>, Ga * CR + Gb * CD / 2 } } }
  // Cross brace over the front, a rail under the eaves.
  box { <0, -0.02, -0.045>, <0.78, 0.02, -0.02> rotate z * 35 translate <0.05, CB + 0.05, 0> texture { Wood } }
  box { <-0.04, CT - 0.05, -0.045>, <CW + 0.04, CT - 0.01, -0.02> texture { Wood } }
  // Roof: two slopes of boards meeting at a ridge plank, overhanging.
  #for (S, -1, 1, 2)
    #local Sl = degrees(atan2(CR - CT, CD / 2 + 0.12));
    union {
      #for (Rx, -0.1, CW + 0.09, 0.14)
        box { <Rx + 0.004, 0, 0>, <Rx + 0.136, 0.025, (CD / 2 + 0.16) / cos(radians(Sl))> texture { Wood rotate y * 90 translate Rx * 13 } texture { Weathered rotate x * 90 } rotate x * (-0.6 + 1.2 * rand(CoopR)) }
      #end
      rotate x * -Sl
      #if (S < 0) scale <1, 1, -1> #end
      translate <0, CR + 0.01, CD / 2> }
  #end
  box { <-0.12, CR - 0.01, CD / 2 - 0.035>, <CW + 0.12, CR + 0.05, CD / 2 + 0.035> texture { Wood } }
  // The ramp down from the hatch.
  box { <0.6, 0, 0>, <0.9, 0.02, -0.42> rotate x * -30 translate <0, CB + 0.17, -0.02> texture { Wood rotate y * 90 } }
  // The lantern: an iron frame, horn panes lit from within, hung from a nail.
  union {
    box { <-0.035, -0.05, -0.035>, <0.035, 0.05, 0.035> pigment { granite scale 0.03 color_map { [0 rgb <3.2, 1.9, 0.75>] [1 rgb <2.0, 0.95, 0.3>] } } finish { emission 1 diffuse 0 } }
    #for (K, 0, 3) cylinder { <0.037, -0.055, 0.037>, <0.037, 0.055, 0.037>, 0.006 rotate y * K * 90 texture { Iron } } #end
    cone { <0, 0.055, 0>, 0.05, <0, 0.095, 0>, 0.012 texture { Iron } }
    box { <-0.045, -0.065, -0.045>, <0.045, -0.05, 0.045> texture { Iron } }
    torus { 0.014, 0.004 rotate x * 90 translate <0, 0.11, 0> texture { Iron } }
    // Hung from an iron arm driven into the corner post.
    cylinder { <0, 0.12, 0>, <0.0, 0.14, 0.1>, 0.005 texture { Iron } }
    cylinder { <0, 0.14, 0.1>, <0.0, -0.15, 0.1>, 0.012 texture { Wood } }
    no_shadow translate <0.0, G + 1.0, -0.1> }
  transform CoopX }
// The hen on the ridge, wings up, crying out.
union {
  blob { threshold 0.5
    sphere { <0, 0, 0>, 0.065, 1 scale <1.3, 1, 1> } sphere { <0.06, 0.05, 0>, 0.04, 0.8 } sphere { <0.08, 0.09, 0>, 0.032, 1 }
    cylinder { <-0.05, 0.01, 0>, <-0.1, 0.08, 0>, 0.03, 0.8 }
    pigment { granite scale 0.05 color_map { [0 rgb <0.55, 0.5, 0.42>] [1 rgb <0.38, 0.33, 0.27>] } } finish { diffuse 0.8 } }
  #for (S, -1, 1, 2) sphere { 0, 1 scale <0.06, 0.02, 0.04> rotate x * 50 * S rotate z * 40 translate <-0.01, 0.05, 0.05 * S> pigment { rgb <0.5, 0.46, 0.38> } } #end
  cone { <0.1, 0.09, 0>, 0.01, <0.135, 0.085, 0>, 0 pigment { rgb <0.6, 0.4, 0.1> } }
  sphere { 0, 1 scale <0.02, 0.018, 0.006> translate <0.085, 0.125, 0> pigment { rgb <0.5, 0.04, 0.03> } }
  rotate y * -25 translate vtransform(<0.72, G + 1.1, 0.4>, CoopX) }
)pov";

// A barrel by the tower, a chopping block with its axe in the near left.
const char* const kProps = R"pov(
union {
  difference { cylinder { <0, 0, 0>, <0, 0.5, 0>, 0.2 } cylinder { <0, 0.47, 0>, <0, 0.6, 0>, 0.18 } }
  #for (Hy, 0.07, 0.46, 0.36) torus { 0.202, 0.01 translate y * Hy texture { Iron } } #end
  texture { Wood scale <1, 1, 0.3> rotate x * 90 } texture { Weathered }
  translate <-1.65, G, 2.0> }
union {
  cylinder { <0, 0, 0>, <0, 0.24, 0>, 0.2 texture { Wood rotate x * 90 scale 0.6 } }
  cylinder { <0, 0.239, 0>, <0, 0.241, 0>, 0.19 pigment { onion scale 0.03 color_map { [0 rgb <0.3, 0.22, 0.14>] [1 rgb <0.2, 0.14, 0.08>] } } }
  // The axe, its bit sunk in the block, the haft slanting up.
  cylinder { <0.02, 0.24, 0>, <-0.2, 0.55, -0.05>, 0.015 texture { Wood } }
  box { <-0.02, -0.04, -0.006>, <0.08, 0.05, 0.006> rotate z * 35 translate <0.03, 0.23, 0> texture { Iron } }
  translate <-1.35, G, -0.7> }
// A well in the near right: a ring of rough stones round black water, a bucket on its lip.
#declare WellP = <1.9, G, -1.45>;
#declare WR = seed(2261);
union {
  #for (C, 0, 2)
    #local N = 13;
    #for (K, 0, N - 1)
      #local A = (K + 0.5 * mod(C, 2) + 0.2 * rand(WR)) * 360 / N;
      superellipsoid { <0.2 + 0.35 * rand(WR), 0.2 + 0.3 * rand(WR)> scale <0.08 + 0.05 * rand(WR), 0.06 + 0.015 * rand(WR), 0.075>
        rotate <(rand(WR) - 0.5) * 10, (rand(WR) - 0.5) * 12, (rand(WR) - 0.5) * 10> translate <0, 0.07 + 0.15 * C, -0.42> rotate y * A
        texture { StoneT(0.55 + 0.45 * rand(WR)) translate <K, C, 0> } texture { Soot } }
    #end
  #end
  cylinder { <0, 0.02, 0>, <0, 0.44, 0>, 0.4 texture { Mortar } }
  disc { <0, 0.3, 0>, y, 0.36 pigment { rgb 0.002 } finish { specular 0.8 roughness 0.003 reflection 0.3 } }
  union { difference { cone { 0, 0.08, <0, 0.16, 0>, 0.095 } cone { <0, 0.015, 0>, 0.07, <0, 0.17, 0>, 0.085 } texture { Wood scale 0.5 } }
    torus { 0.088, 0.006 translate y * 0.12 texture { Iron } } translate <-0.12, 0.47, -0.33> }
  translate WellP }
// The fire basket: an iron cage on three legs, heaped with burning logs.
union {
  #for (K, 0, 2) cylinder { BasketP + <0, -0.05, 0>, BasketP + <0.22 * cos(K * 2.1 + 0.5), G - BasketP.y, 0.22 * sin(K * 2.1 + 0.5)>, 0.012 texture { Iron } } #end
  #for (K, 0, 7) cylinder { BasketP + <0.1 * cos(K * pi / 4), -0.06, 0.1 * sin(K * pi / 4)>, BasketP + <0.15 * cos(K * pi / 4), 0.1, 0.15 * sin(K * pi / 4)>, 0.008 texture { Iron } } #end
  torus { 0.15, 0.01 translate BasketP + <0, 0.1, 0> texture { Iron } }
  torus { 0.1, 0.01 translate BasketP + <0, -0.06, 0> texture { Iron } }
  sphere { 0, 1 scale <0.13, 0.07, 0.13> translate BasketP + <0, 0.05, 0>
    pigment { crackle scale 0.04 color_map { [0 rgb <4, 2.2, 0.6>] [0.1 rgb <2.2, 0.7, 0.12>] [0.35 rgb <0.2, 0.05, 0.02>] [1 rgb 0.03] } } finish { emission 0.9 } }
  no_shadow }
Flame(BasketP + <0, 0.08, 0>, 0.34, 0.07, 1)
// A heap of hay forked off a cart in the near right, a pitchfork left standing in it.
#declare HayT = texture { pigment { wrinkles turbulence 0.5 scale <0.05, 0.015, 0.05>
    color_map { [0 rgb <0.06, 0.04, 0.015>] [0.45 rgb <0.22, 0.16, 0.07>] [1 rgb <0.42, 0.32, 0.15>] } }
  normal { wrinkles 1.4 scale <0.03, 0.01, 0.03> turbulence 0.6 } finish { diffuse 0.8 specular 0.08 roughness 0.05 } }
blob { threshold 0.5
  sphere { <0, 0, 0>, 0.5, 1 scale <1.3, 0.75, 1> } sphere { <0.35, -0.02, 0.15>, 0.35, 0.8 } sphere { <-0.4, -0.05, -0.1>, 0.3, 0.7 }
  texture { HayT } translate <2.6, G - 0.02, 5.7> }
#declare HR = seed(2251);
union { #local K = 0; #while (K < 120)
    #local A = rand(HR) * 2 * pi; #local D = rand(HR);
    #local P = <2.6 + 0.7 * D * cos(A), G + 0.3 * (1 - D * D) + 0.01, 5.7 + 0.45 * D * sin(A)>;
    #local B = rand(HR) * 2 * pi;
    cylinder { P, P + (0.06 + 0.07 * rand(HR)) * <cos(B), 0.2 * (rand(HR) - 0.3), sin(B)>, 0.004 pigment { rgb (0.5 + 0.4 * rand(HR)) * <0.6, 0.46, 0.22> } finish { diffuse 0.8 specular 0.2 } }
  #local K = K + 1; #end }
union {
  cylinder { <0, 0, 0>, <0, 1.1, 0>, 0.014 texture { Wood } }
  #for (K, -1, 1) cylinder { <0.035 * K, -0.02, 0>, <0.04 * K, -0.2, 0>, 0.006 texture { Iron } } #end
  cylinder { <-0.04, -0.02, 0>, <0.04, -0.02, 0>, 0.007 texture { Iron } }
  rotate z * -18 rotate y * 30 translate <2.45, G + 0.3, 5.6> }
)pov";

}  // namespace

std::string yardSet() {
    // The order matters because POV-Ray needs a name declared before it is used: the course macro
    // and materials come first, and the tower block must precede the props, which reuse its Flame
    // macro. Fixed seeds make the set come out the same on each render. An extra rand call shifts
    // all later draws from that stream; the tower's front and flank share TR, and a straw skipped
    // near the figure's feet draws two numbers instead of five. The square root in the straw's
    // distance spreads it evenly: a draw of 0.25 gives 0.45, half the 0.9 radius, which encloses a
    // quarter of the area.
    return povHandLaidCoursesMacro() + kMaterials + kSky + kCurtain + kTower + kGround + kCoop + kProps;
}

// Only the declarations at the top vary with the pose; the body text after them is constant and
// works out the joints from those names. Hip and hand positions are scene coordinates, with hipY
// measured from y = 0, but a foot's lift is measured from the ground. Turns, lean and roll are
// degrees, since they go straight into rotate. The flat values are blend weights from 0, a hooked
// hand, to 1, a palm spread on the planks. Jaw is a fraction too: the hinge turns 4 + 30 * Jaw
// degrees, so 0 leaves it 4 degrees open and 1 gives 34.
std::string yardZombie(const ZombiePose& p) {
    // The pose has to be written ahead of the body because POV-Ray evaluates a declaration when it
    // reads it. Pelvis takes its value from HipX and HipY at that point, ChestX is then built on
    // Pelvis, and the shoulders and neck on ChestX. Declaring HipX again further down would leave
    // all of these where they were. The text also calls vtransform and Reorient_Trans and reads G,
    // so it can be parsed only after the header.
    std::ostringstream s;
    // Near is the viewer's side, at negative z. The feet keep fixed depths of -0.085 and 0.085,
    // slightly wider than the hip sockets at 0.075, so a pose moves them only along x and up. A
    // lift of 0.05 puts the ankle at -0.36 + 0.05 + 0.05 = -0.26, and the stain under that foot
    // goes from 0.15 to 0.4 transparent at its centre; from a lift of 0.1 it stays at 0.65.
    // RagSwing is in degrees and grows along the three strips: 10 turns them by 1, 9 and 17.
    s << "#declare HipX = " << povNumber(p.hipX) << "; #declare HipY = " << povNumber(p.hipY)
      << "; #declare HipTurn = " << povNumber(p.hipTurn) << ";\n#declare Lean = " << povNumber(p.lean)
      << "; #declare Twist = " << povNumber(p.twist) << "; #declare Roll = " << povNumber(p.roll) << ";\n"
      << "#declare HeadPitch = " << povNumber(p.headPitch) << "; #declare HeadTurn = " << povNumber(p.headTurn)
      << "; #declare HeadRoll = " << povNumber(p.headRoll) << "; #declare Jaw = " << povNumber(p.jaw) << ";\n"
      << "#declare NearHand = " << povVector(p.nearHand[0], p.nearHand[1], p.nearHand[2])
      << "; #declare FarHand = " << povVector(p.farHand[0], p.farHand[1], p.farHand[2]) << ";\n"
      << "#declare NearFlat = " << povNumber(p.nearFlat) << "; #declare FarFlat = " << povNumber(p.farFlat) << ";\n"
      << "#declare NearFoot = " << povVector(p.nearFootX, p.nearFootLift, -0.085)
      << "; #declare FarFoot = " << povVector(p.farFootX, p.farFootLift, 0.085) << ";\n"
      << "#declare RagSwing = " << povNumber(p.ragSwing) << ";\n";
    // Joint places an elbow or knee by the law of cosines: with bones of 0.21 and 0.2 and ends 0.3
    // apart, it lies 0.157 along the line and 0.140 off it, towards Pole. Reach first pulls a hand
    // target in to 99.5 percent of the arm's length, about 0.408, so a distant target gives a
    // nearly straight arm. The ankles skip Reach, so a pose has to keep each within 0.49 of its
    // hip socket for the leg bones to keep their lengths. A hand target must differ from its
    // shoulder, because the direction between them is normalized.
    s << R"pov(
// ---- the dead man ----------------------------------------------------------------------------
// Skin gone grey-green and mottled with rot, wet where it has split; rags of a shirt that was
// blue, trousers of sacking, both torn; bone at the worst wounds.
#declare Skin = texture { pigment { granite scale 0.09 turbulence 0.3
    color_map { [0 rgb <0.15, 0.19, 0.15>] [0.35 rgb <0.11, 0.145, 0.11>] [0.6 rgb <0.09, 0.1, 0.075>] [0.8 rgb <0.13, 0.085, 0.07>] [1 rgb <0.07, 0.04, 0.035>] } }
  normal { average normal_map { [1 wrinkles 0.6 scale 0.02] [1 bumps 0.3 scale 0.05] } } finish { diffuse 0.85 specular 0.3 roughness 0.02 } }
#declare ClothC = pigment { granite scale 0.1 color_map { [0 rgb <0.11, 0.12, 0.15>] [0.5 rgb <0.08, 0.085, 0.1>] [0.85 rgb <0.06, 0.055, 0.05>] [1 rgb <0.09, 0.03, 0.025>] } }
// Rents in the cloth, and a ragged hem where it has torn away: transparent, the body shows through.
#macro ClothT(HemY, HemAmp, Holes) texture {
  pigment { function { min(1, max(0, min(0.5 + 60 * (y - HemY + HemAmp * (f_noise3d(x * 22, 0, z * 22) - 0.5) * 2),
      0.5 + Holes * 40 * (0.68 - f_noise3d(x * 14 + 3, y * 9, z * 14))))) } pigment_map { [0 rgbt 1] [0.5 rgbt 1] [0.5 ClothC] [1 ClothC] } }
  normal { wrinkles 0.8 scale <0.08, 0.03, 0.08> } finish { diffuse 0.8 specular 0.04 } } #end
#declare Bone = texture { pigment { rgb <0.45, 0.42, 0.33> } normal { wrinkles 0.3 scale 0.01 } finish { diffuse 0.8 specular 0.4 roughness 0.02 } }
#declare Dark = texture { pigment { rgb <0.012, 0.006, 0.005> } finish { diffuse 0.5 } }

// Two-bone reach: the joint between A and the end point B (pulled in when out of reach), bending
// towards Pole.
#macro Reach(A, B, L1, L2) (A + vnormalize(B - A) * min(vlength(B - A), (L1 + L2) * 0.995)) #end
#macro Joint(A, B, L1, L2, Pole)
  #local D = vlength(B - A); #local U = vnormalize(B - A);
  #local Ax = (L1 * L1 - L2 * L2 + D * D) / (2 * D);
  #local Hh = sqrt(max(L1 * L1 - Ax * Ax, 0));
  #local Pn = vnormalize(Pole - U * vdot(Pole, U));
  (A + U * Ax + Pn * Hh)
#end
// A limb segment whose skin pattern rides with it.
#macro Seg(A, B, Ra, Rb, T) cone { A, Ra, B, Rb texture { T Reorient_Trans(y, B - A) translate A } } #end

#declare Pelvis = <HipX, HipY, 0>;
#declare PelvisX = transform { rotate y * HipTurn translate Pelvis }
#declare ChestX = transform { rotate x * Roll rotate y * (HipTurn + Twist) rotate z * -Lean translate Pelvis }
#declare Chest = vtransform(<0, 0.3, 0>, ChestX);
#declare ShN = vtransform(<-0.02, 0.3, -0.12>, ChestX);
#declare ShF = vtransform(<-0.02, 0.3, 0.12>, ChestX);
#declare Neck = vtransform(<0.03, 0.36, 0>, ChestX);
#declare HeadX = transform { rotate x * HeadRoll rotate y * HeadTurn rotate z * -HeadPitch translate <0.05, 0.07, 0>
  rotate x * Roll rotate y * (HipTurn + Twist) rotate z * -(Lean * 0.4) translate Neck }
#declare HipN = vtransform(<0, -0.03, -0.075>, PelvisX);
#declare HipF = vtransform(<0, -0.03, 0.075>, PelvisX);
// Feet: the ankle over the ground, the foot pointing forward and a little out.
#declare AnkN = <NearFoot.x, G + 0.05 + NearFoot.y, NearFoot.z>;
#declare AnkF = <FarFoot.x, G + 0.05 + FarFoot.y, FarFoot.z>;
#declare KneeN = Joint(HipN, AnkN, 0.25, 0.24, <1, 0, -0.25>);
#declare KneeF = Joint(HipF, AnkF, 0.25, 0.24, <1, 0, 0.2>);
#declare WrN = Reach(ShN, NearHand, 0.21, 0.2);
#declare WrF = Reach(ShF, FarHand, 0.21, 0.2);
#declare ElN = Joint(ShN, WrN, 0.21, 0.2, <-0.3, -1, -0.6>);
#declare ElF = Joint(ShF, WrF, 0.21, 0.2, <-0.3, -1, 0.5>);

#macro Foot(Ank, Out, Lift)
  #local Toe = Ank + <0.1, -0.035 + 0.02 * Lift, Out * 0.02>;
  sphere { Ank + <-0.015, -0.022, 0>, 0.032, 1 texture { Skin translate Ank } }
  cylinder { Ank + <0, -0.02, 0>, Toe, 0.03, 1 texture { Skin translate Ank } }
  sphere { Toe + <0, 0.002, 0>, 0.025, 0.8 texture { Skin translate Ank } }
#end
// Hand: palm and four bony fingers, spread flat on the planks or hooked as it swings.
#macro Hand(Wr, El, Flat, Side)
  #local Fw = vnormalize(Wr - El);
  #local Up = vnormalize(<-0.25, 1, 0.15>);
  #local Dir = vnormalize(Fw * (1 - Flat) + Up * Flat);
  #local Palm = vnormalize(vcross(Dir, <0, 0, 1>) * (1 - Flat) + <-0.8, 0, -0.55> * Flat);
  #local Ac = vnormalize(vcross(Palm, Dir));
  sphere { 0, 1 scale <0.03, 0.045, 0.014> Reorient_Trans(y, Dir) translate Wr + Dir * 0.04 texture { Skin translate Wr } }
  #for (K, 0, 3)
    #local B = Wr + Dir * 0.075 + Ac * (K - 1.5) * 0.016 * (1 + 0.4 * Flat);
    #local Curl = (1 - Flat) * 0.9;
    #local M = B + Dir * (0.038 - 0.005 * abs(K - 1.5));
    #local T = M + vnormalize(Dir * (1 - Curl) - Palm * Curl) * 0.03;
    sphere_sweep { linear_spline 3, B, 0.008, M, 0.007, T, 0.005 texture { Skin translate Wr } }
  #end
  sphere_sweep { linear_spline 2, Wr + Dir * 0.03 - Ac * Side * 0.022, 0.008, Wr + Dir * 0.06 - Ac * Side * 0.045 - Palm * 0.01, 0.006 texture { Skin translate Wr } }
#end

// Trousers of sacking to below the knee, the hems in tatters.
#declare Sacking = pigment { granite scale 0.08 color_map { [0 rgb <0.075, 0.066, 0.05>] [0.6 rgb <0.05, 0.045, 0.034>] [1 rgb <0.026, 0.024, 0.02>] } }
#macro Leg(Hp, Kn, Ak)
  #local Dn = vnormalize(Ak - Kn); #local Dx = Dn.x; #local Dy = Dn.y; #local Dz = Dn.z;
  #local Off = vdot(Kn + (Ak - Kn) * 0.32, Dn);
  union { cone { Hp, 0.062, Kn, 0.05 } sphere { Kn, 0.05 } cone { Kn, 0.05, Kn + (Ak - Kn) * 0.45, 0.046 }
    texture { pigment { function { min(1, max(0, 0.5 + 60 * (x * Dx + y * Dy + z * Dz - Off + 0.05 * (f_noise3d(x * 40, y * 40, z * 40) - 0.5)))) }
        pigment_map { [0 Sacking] [0.5 Sacking] [0.5 rgbt 1] [1 rgbt 1] } }
      normal { wrinkles 0.9 scale 0.03 } finish { diffuse 0.8 } } }
#end
#declare Zombie = union {
  // The body: a hunched, wasted trunk, its ribs standing out, shoulders knotted forward.
  blob { threshold 0.5
    sphere { vtransform(<0, 0.0, 0>, PelvisX), 0.1, 1 texture { Skin transform PelvisX } }
    sphere { vtransform(<0.01, 0.11, 0>, ChestX), 0.11, 0.9 texture { Skin transform ChestX } }
    sphere { vtransform(<0.0, 0.23, 0>, ChestX), 0.14, 1 scale 1 texture { Skin transform ChestX } }
    sphere { vtransform(<-0.03, 0.27, -0.08>, ChestX), 0.08, 0.7 texture { Skin transform ChestX } }
    sphere { vtransform(<-0.03, 0.27, 0.08>, ChestX), 0.08, 0.7 texture { Skin transform ChestX } }
    cylinder { vtransform(<0.0, 0.31, 0>, ChestX), Neck + vtransform(<0.03, 0.03, 0>, HeadX) - vtransform(<0, 0, 0>, HeadX), 0.05, 1 texture { Skin transform ChestX } }
    // Arms, bony and long.
    sphere { ShN, 0.05, 0.8 texture { Skin transform ChestX } } sphere { ShF, 0.05, 0.8 texture { Skin transform ChestX } }
    cylinder { ShN, ElN, 0.042, 1 texture { Skin Reorient_Trans(y, ElN - ShN) translate ShN } }
    cylinder { ElN, WrN, 0.035, 1 texture { Skin Reorient_Trans(y, WrN - ElN) translate ElN } }
    cylinder { ShF, ElF, 0.04, 1 texture { Skin Reorient_Trans(y, ElF - ShF) translate ShF } }
    cylinder { ElF, WrF, 0.033, 1 texture { Skin Reorient_Trans(y, WrF - ElF) translate ElF } }
    // Legs: thin shanks under the rags, knotted knees, long feet.
    cylinder { HipN, KneeN, 0.05, 1 texture { Skin Reorient_Trans(y, KneeN - HipN) translate HipN } }
    cylinder { KneeN, AnkN, 0.045, 1 texture { Skin Reorient_Trans(y, AnkN - KneeN) translate KneeN } }
    cylinder { HipF, KneeF, 0.048, 1 texture { Skin Reorient_Trans(y, KneeF - HipF) translate HipF } }
    cylinder { KneeF, AnkF, 0.043, 1 texture { Skin Reorient_Trans(y, AnkF - KneeF) translate KneeF } }
    sphere { KneeN, 0.045, 0.6 texture { Skin translate KneeN } } sphere { KneeF, 0.043, 0.6 texture { Skin translate KneeF } }
    Foot(AnkN, -1, NearFoot.y) Foot(AnkF, 1, FarFoot.y)
  }
  Hand(WrN, ElN, NearFlat, -1)
  Hand(WrF, ElF, FarFlat, 1)
  // The shirt, hanging off him: a loose shell round the trunk and shoulders, torn at the hem.
  blob { threshold 0.5
    sphere { <0.0, 0.04, 0>, 0.14, 1 scale <1, 1, 1.1> }
    sphere { <0.01, 0.15, 0>, 0.145, 1 scale <1, 1, 1.1> }
    sphere { <-0.01, 0.25, 0>, 0.16, 1 scale <1, 1, 1.15> }
    sphere { <-0.03, 0.28, -0.1>, 0.09, 0.8 } sphere { <-0.03, 0.28, 0.1>, 0.09, 0.8 }
    ClothT(-0.02, 0.05, 1) transform ChestX }
  // What is left of the sleeves: stubs torn off above the elbow.
  union { cone { ShN, 0.06, ShN + (ElN - ShN) * 0.5, 0.05 } cone { ShF, 0.058, ShF + (ElF - ShF) * 0.4, 0.05 }
    texture { pigment { ClothC } normal { wrinkles 0.8 scale 0.03 } finish { diffuse 0.8 } transform ChestX } }
  Leg(HipN, KneeN, AnkN) Leg(HipF, KneeF, AnkF)
  sphere { vtransform(<0, -0.01, 0>, PelvisX), 0.105 texture { pigment { Sacking } normal { wrinkles 0.9 scale 0.03 } } }
  // Rags hanging from the hem at the back, swinging behind his sway.
  #for (K, 0, 2)
    #local Root = vtransform(<-0.09 + 0.03 * K, 0.0, -0.07 + 0.07 * K>, ChestX);
    box { <-0.016, -0.12 + 0.025 * K, -0.002>, <0.016, 0.02, 0.002> ClothT(-0.1 + 0.02 * K, 0.015, 0)
      rotate z * (RagSwing * (1 + 0.3 * K) - 4 + 5 * (K - 1)) rotate y * (HipTurn + Twist) translate Root }
  #end
  // The head: a shrunken skull under tight skin, the jaw hanging, the eyes sunk dull.
  union {
    difference {
      blob { threshold 0.5
        sphere { <0, 0.02, 0>, 0.09, 1 scale <1.1, 1, 0.95> }
        sphere { <0.05, -0.015, 0>, 0.06, 0.8 }
        cylinder { <0.05, 0.025, -0.035>, <0.05, 0.025, 0.035>, 0.028, 0.6 }
        sphere { <0.045, -0.03, -0.045>, 0.03, 0.5 } sphere { <0.045, -0.03, 0.045>, 0.03, 0.5 }
        texture { Skin } }
      // Sockets and the hole where the nose was.
      sphere { <0.085, 0.006, -0.032>, 0.02 texture { Dark } } sphere { <0.085, 0.006, 0.032>, 0.02 texture { Dark } }
      sphere { <0.105, -0.022, 0>, 0.01 texture { Dark } }
    }
    sphere { <0.08, 0.006, -0.03>, 0.01 pigment { rgb <0.4, 0.38, 0.2> } finish { specular 0.9 roughness 0.005 } }
    sphere { <0.08, 0.006, 0.03>, 0.01 pigment { rgb <0.4, 0.38, 0.2> } finish { specular 0.9 roughness 0.005 } }
    // The jaw on its hinge, a row of teeth.
    union {
      blob { threshold 0.5 sphere { <0.035, -0.015, 0>, 0.05, 1 scale <1.2, 0.7, 1> } cylinder { <-0.01, 0, -0.04>, <-0.01, 0, 0.04>, 0.025, 0.6 } texture { Skin } }
      #for (K, 0, 4) cone { <0.045 + 0.008 * K, -0.002, -0.02 + 0.01 * K>, 0.005, <0.047 + 0.008 * K, 0.014, -0.02 + 0.01 * K>, 0 texture { Bone } } #end
      rotate z * -(4 + 30 * Jaw) translate <0.015, -0.045, 0> }
    sphere { <0.06, -0.055, 0>, 0.03 scale <1, 0.5 + Jaw, 0.8> texture { Dark } }
    #for (K, 0, 5) cone { <0.078, -0.045, -0.02 + 0.008 * K>, 0.005, <0.08, -0.06, -0.02 + 0.008 * K>, 0 texture { Bone } } #end
    // Lank hair in strands from the crown down the back of the skull.
    #for (K, 0, 8)
      #local Hz = -0.06 + 0.015 * K;
      sphere_sweep { cubic_spline 4, <0.03, 0.1, Hz>, 0.004, <0.0, 0.095, Hz * 1.1>, 0.004, <-0.07, 0.04, Hz * 1.15>, 0.003, <-0.08 - 0.01 * mod(K, 3), -0.05 - 0.015 * mod(K, 2), Hz * 1.2>, 0.002
        pigment { rgb <0.05, 0.045, 0.035> } finish { specular 0.3 roughness 0.02 } }
    #end
    scale 1.25 transform HeadX }
  no_shadow }
object { Zombie }
// His shadow pooled under him and a dark stain of contact under each foot.
#macro Pool(P, Rx, Rz, A)
  cylinder { <0, 0, 0>, <0, 0.001, 0>, 1 pigment { spherical color_map { [0 rgbt <0, 0, 0, 1>] [0.55 rgbt <0.004, 0.003, 0.003, 0.4>] [1 rgbt <0.004, 0.003, 0.003, A>] } }
    finish { diffuse 0 } scale <Rx, 1, Rz> translate P * <1, 0, 1> + <0, G + 0.0015, 0> no_shadow }
#end
Pool(<HipX + 0.04, 0, 0>, 0.19, 0.11, 0.5)
Pool(AnkN + <0.03, 0, 0>, 0.09, 0.045, 0.15 + 0.5 * min(1, NearFoot.y * 10))
Pool(AnkF + <0.03, 0, 0>, 0.09, 0.045, 0.15 + 0.5 * min(1, FarFoot.y * 10))
)pov";
    // The text already places the figure, so a caller adds no object statement. The whole union is
    // no_shadow and casts nothing on the ground, which is why the flat pools have to darken it.
    // They are worked out from HipX and the ankles and so follow the pose, and they start 0.0015
    // above G because discs level with the ground plane would compete with it for the same
    // surface. The head takes only 0.4 of the trunk's lean: a lean of 30 with no HeadPitch tips
    // the face 12 degrees, which keeps it looking ahead while the back bends.
    return s.str();
}

}  // namespace assetgen
