/*
 * Builds the shed as POV-Ray scene text, returned as plain strings for the renderer. The text from
 * shedHeader() has to come first, because the other fragments use names it declares, such as D,
 * HearthP, PotP, RimY and Iron. shedSet() takes no arguments and describes what stands still,
 * while shedCarcasses() and shedHearthFire() take a number for the frame and describe moving parts
 * over a transparent background. The functions share no C++ state: what ties them together are
 * names inside the text, which POV-Ray resolves, so a renamed or missing declaration shows up at
 * render time and not when this code is compiled.
 */
#include "art/V1Scene10Pov.h"

#include <cmath>
#include <sstream>

#include "art/PovFlame.h"
#include "art/PovDesign.h"
#include "art/PovStone.h"
#include "toolkit/PovRender.h"

namespace assetgen {

// The declarations run in order of need: D and WallZ must precede TorchL and TorchR, which are
// computed from them, and HearthP must precede the lights placed relative to it. Moving HearthP or
// a torch position therefore moves its lights too. PotP, PotR and RimY are separate numbers, so
// the cauldron does not follow HearthP by itself; its centre has to be moved by hand to stay over
// the fire.
std::string shedHeader() {
    // D undoes the perspective: offsets from the picture's middle grow by (8 + Z) / 8, so a thing
    // keeps its place in the picture whatever its depth. Pixel (256, 192) gives x = 0 and y = 0.5
    // at any Z. For TorchL, Z is 2.25 and the factor 1.28125, so x = -2.44 * 1.28125 = -3.126 and
    // y = 0.5 + 0.2 * 1.28125 = 0.756.
    return povDesignPreamble(false) + R"pov(
// The point at depth Z that the camera shows at design pixel (X, Y).
#macro D(X, Y, Z) <(X - 256) / 100 * (8 + Z) / 8, 0.5 + (192 - Y) / 100 * (8 + Z) / 8, Z> #end
#declare FloorY = -1.14;
#declare WallZ = 2.45;
#declare HearthP = <-1.0, -0.8, 1.3>;   // the middle of the hearth's top
#declare PotP = <-1.0, -0.2, 1.3>;      // the cauldron's centre
#declare PotR = 0.43;
#declare RimY = -0.035;
#declare TorchL = D(12, 172, WallZ - 0.2);
#declare TorchR = D(488, 162, WallZ - 0.2);
// The hearth fire, under the cauldron: the strongest light, low and to the keeper's right.
// Its glow reaches out from the hearth's mouth toward the middle of the shed.
light_source { HearthP + <0.4, 0.35, -1.55> rgb <5.0, 2.1, 0.6> fade_distance 0.9 fade_power 2 }
light_source { HearthP + <0, 0.12, 0.05> rgb <2.0, 0.7, 0.16> fade_distance 0.5 fade_power 2 }
// The torches on the wall: they rim whatever stands before them.
light_source { TorchL + <0, 0.2, -0.15> rgb <2.2, 1.15, 0.42> fade_distance 0.8 fade_power 2 }
light_source { TorchR + <0, 0.2, -0.15> rgb <3.2, 1.6, 0.55> fade_distance 0.9 fade_power 2 }
// Cold night through the door behind the viewer: blue-violet in every shadow.
light_source { <-2.5, 4, -9> rgb <0.08, 0.07, 0.17> shadowless }
#declare Iron = texture { pigment { granite scale 0.08 color_map { [0 rgb <0.16, 0.15, 0.15>] [0.7 rgb <0.08, 0.075, 0.075>] [1 rgb <0.17, 0.08, 0.04>] } }
  normal { bumps 0.35 scale 0.015 } finish { diffuse 0.7 specular 0.7 roughness 0.012 metallic } }
#declare OldWood = texture { pigment { wood turbulence 0.12 scale <0.03, 0.03, 1> rotate y * 90
  color_map { [0 rgb <0.2, 0.12, 0.065>] [0.55 rgb <0.13, 0.08, 0.045>] [0.8 rgb <0.09, 0.055, 0.032>] [1 rgb <0.16, 0.1, 0.055>] } }
  normal { average normal_map { [2 wood 0.6 scale <0.03, 0.03, 1> rotate y * 90] [1 dents 0.5 scale 0.04] } } finish { diffuse 0.8 specular 0.08 roughness 0.06 } }
#declare Blood = texture { pigment { rgb <0.2, 0.015, 0.01> } finish { diffuse 0.6 specular 0.6 roughness 0.01 } }
)pov";
}

// The scattered detail comes from fixed seeds, so repeated renders of this text agree. The floor,
// the straw and the hearth stones draw from their own streams (FR, SR, HR), so an extra rand() in
// one leaves the others as they were, but shifts whatever follows in its own stream. Planks are
// 0.2 to 0.32 wide and are laid until Xc reaches 4.2, so the last may run a little past it. The
// staples at pixel columns 70 and 140 must match the columns given to Hanging in shedCarcasses().
std::string shedSet() {
    // The raw text is broken inside the Torch macro because povFlame() has to run in C++. Its
    // result becomes part of the macro's body with the name P as its base, so both Torch calls
    // place the same flame at their own points. The phase passed is a constant 0.3, where the
    // hearth passes a moving one, which is why these flames stand still. The torch bodies carry
    // no_shadow since their light sits just above and before them and would otherwise throw their
    // shadows on the wall.
    return povHandLaidCoursesMacro() + R"pov(
background { rgb 0 }
#declare R = seed(1007);
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.11, 0.095, 0.085>] [0.45 rgb T*<0.075, 0.066, 0.06>] [1 rgb T*<0.035, 0.031, 0.03>] } scale 0.6 }
  normal { average normal_map { [1 granite 0.5 scale 0.25] [1 wrinkles 0.6 scale 0.08] } } finish { diffuse 0.8 specular 0.05 roughness 0.1 } #end
// Soot climbs the wall above the torches and the hearth; damp darkens the foot.
#declare Soot = texture { pigment { function { min(max((y - 0.2) / 2.0 + 0.3 * f_noise3d(x * 1.2, y * 1.2, z * 1.2), 0), 1) }
  color_map { [0 rgbt <0.02, 0.015, 0.012, 1>] [1 rgbt <0.02, 0.015, 0.012, 0.25>] } } finish { diffuse 0.2 } }
// The mortar behind the stones: pale lime, catching the light where the stones stand apart.
plane { -z, -(WallZ + 0.12) pigment { granite color_map { [0 rgb <0.13, 0.11, 0.09>] [1 rgb <0.07, 0.06, 0.05>] } scale 0.08 } normal { granite 0.5 scale 0.04 } }
object { HandLaidCourses(R, -4.6, 4.6, FloorY - 0.1, 2.3, WallZ) }
// Old timber: a wall plate along the top of the stone, posts at both ends, rafters over it.
box { <-5, 1.95, WallZ - 0.3>, <5, 2.3, WallZ - 0.02> texture { OldWood } }
#for (Px, -3.55, 3.6, 7.1) box { <Px - 0.16, FloorY, WallZ - 0.34>, <Px + 0.16, 2.0, WallZ - 0.04> texture { OldWood rotate z * 90 translate Px * 3 } } #end
plane { -y, -2.75 texture { OldWood } }
#for (Bx, -4.4, 4.5, 1.1) box { <Bx - 0.11, 2.3, -6>, <Bx + 0.11, 2.6, WallZ> texture { OldWood translate Bx * 5 } } #end
// The hanging beam for the carcasses, propped on a post and a bracket in the wall.
#declare HangY = D(0, 121, 1.0).y;
box { <D(-20, 0, 1.0).x, HangY, 0.9>, <D(196, 0, 1.0).x, HangY + 0.17, 1.1> texture { OldWood translate 3 } }
box { <D(176, 0, 1.0).x, HangY - 0.12, 0.92>, <D(188, 0, 1.0).x, HangY + 0.3, 1.08> texture { OldWood rotate z * 90 } }
cylinder { <D(182, 0, 1.0).x, HangY - 0.12, 1.0>, <D(182, 0, 1.0).x - 0.22, HangY - 0.34, 1.3>, 0.04 texture { OldWood rotate z * 40 } }
// Staples driven into the beam for the chains.
#for (Sx, 70, 141, 70) torus { 0.018, 0.006 rotate x * 90 translate <D(Sx, 0, 1.0).x, HangY - 0.01, 1.0> texture { Iron } } #end
// The floor: old planks running back, each its own width and wear, blood soaked into their seams.
#declare FR = seed(1021);
union {
  #local Xc = -4.2;
  #while (Xc < 4.2)
    #local Wd = 0.2 + 0.12 * rand(FR);
    box { <Xc + 0.008, FloorY - 0.1, -6>, <Xc + Wd - 0.008, FloorY, WallZ>
      texture { pigment { wood turbulence 0.15 scale <0.05, 0.05, 1>
        color_map { [0 rgb (0.8 + 0.4 * rand(FR)) * <0.15, 0.095, 0.055>] [0.6 rgb <0.095, 0.06, 0.036>] [1 rgb <0.05, 0.032, 0.022>] } translate <rand(FR) * 9, 0, rand(FR) * 9> }
        normal { average normal_map { [2 wood 0.7 scale <0.05, 0.05, 1>] [1 dents 0.6 scale 0.05] } } finish { diffuse 0.8 specular 0.12 roughness 0.04 } }
      texture { pigment { bozo turbulence 0.7 scale <0.35, 1, 0.5> translate <rand(FR) * 9, 0, rand(FR) * 9> color_map { [0.55 rgbt <0.12, 0.012, 0.008, 1>] [0.8 rgbt <0.12, 0.012, 0.008, 0.15>] } }
        finish { diffuse 0.6 specular 0.5 roughness 0.015 } } }
    #local Xc = Xc + Wd;
  #end
}
box { <-5, FloorY - 0.3, -6>, <5, FloorY - 0.09, WallZ> pigment { rgb 0.004 } }
// A pool of blood by the block, wet and bright where the fire catches it.
sphere { 0, 1 scale <0.5, 0.01, 0.22> translate <1.75, FloorY, -0.55> texture { Blood } }
// Straw scattered on the boards.
#declare SR = seed(1031);
union { #for (K, 0, 320)
  #local P = <-3.4 + 6.8 * rand(SR), FloorY + 0.005, -1.6 + 3.9 * rand(SR)>;
  #local A = rand(SR) * 2 * pi;
  cylinder { P, P + (0.04 + 0.06 * rand(SR)) * <cos(A), 0.02, sin(A)>, 0.004
    pigment { rgb (0.4 + 0.4 * rand(SR)) * <0.5, 0.37, 0.17> } finish { diffuse 0.8 specular 0.2 roughness 0.05 } }
#end }
// The hearth: a low curb of rough stones round a bed of ash, three split logs under the cauldron.
#declare HR = seed(1041);
union { #for (K, 0, 13)
  #local A = 2 * pi * K / 14; #local Rr = 0.62 + 0.04 * rand(HR);
  superellipsoid { <0.35, 0.35> scale <0.15 + 0.03 * rand(HR), 0.17 + 0.03 * rand(HR), 0.14> rotate y * (-degrees(A) + 90 + 10 * rand(HR))
    translate HearthP + <Rr * cos(A), -0.15 + 0.02 * rand(HR), Rr * 0.7 * sin(A)> texture { StoneT(1.0 + 0.3 * rand(HR)) } }
#end
  cylinder { HearthP + <0, -0.34, 0>, HearthP + <0, -0.02, 0>, 0.62 scale <1, 1, 0.7> translate <0, 0, 0.4> pigment { rgb <0.07, 0.055, 0.05> } normal { granite 0.6 scale 0.1 } }
  cylinder { HearthP + <0, -0.36, 0>, HearthP + <0, -0.01, 0>, 0.56 pigment { granite scale 0.05 color_map { [0 rgb <0.35, 0.1, 0.03>] [0.3 rgb <0.07, 0.05, 0.045>] [1 rgb <0.12, 0.1, 0.09>] } } normal { granite 0.5 scale 0.04 } scale <1, 1, 0.7> translate <0, 0, 0.39> }
}
#for (K, 0, 2)
  cylinder { <-0.4, 0.05, 0>, <0.4, 0.03, 0>, 0.06 rotate y * (K * 60 - 60) translate HearthP + <0, 0.03 * K, 0>
    texture { pigment { crackle scale 0.04 color_map { [0 rgb <3.2, 1.4, 0.3>] [0.08 rgb <1.2, 0.3, 0.05>] [0.2 rgb <0.06, 0.03, 0.02>] [1 rgb <0.03, 0.02, 0.015>] } } finish { emission 0.8 diffuse 0.3 } } }
#end
// The cauldron: black iron on three legs, its lip rolled, a bail handle up from its ears.
union {
  difference { sphere { 0, PotR } sphere { 0, PotR - 0.025 } plane { -y, -(RimY - PotP.y) } }
  torus { sqrt(PotR * PotR - (RimY - PotP.y) * (RimY - PotP.y)), 0.022 translate y * (RimY - PotP.y) }
  #for (K, 0, 2) cylinder { <0, 0, 0>, <0, -0.62, 0>, 0.03 rotate z * 16 rotate y * (K * 120 + 30) } #end
  #for (S, -1, 1, 2) torus { 0.045, 0.012 rotate x * 90 translate <S * 0.39, RimY - PotP.y - 0.02, 0> } #end
  torus { 0.4, 0.01 clipped_by { plane { -y, 0 } } rotate x * 70 translate <0, RimY - PotP.y, 0> }
  texture { pigment { granite scale 0.1 color_map { [0 rgb <0.05, 0.045, 0.045>] [0.8 rgb <0.025, 0.022, 0.022>] [1 rgb <0.12, 0.06, 0.03>] } }
    normal { dents 0.5 scale 0.03 } finish { diffuse 0.6 specular 0.5 roughness 0.02 metallic } }
  texture { pigment { gradient y scale 0.4 translate -0.2 color_map { [0 rgbt <0.01, 0.01, 0.01, 0.2>] [0.5 rgbt 1] [1 rgbt 1] } } }
  translate PotP }
// Torches in iron brackets; their flames burn steady at this size.
#macro Torch(P)
  union {
    cylinder { P + <0, -0.55, 0.05>, P + <0, -0.05, 0>, 0.045 texture { OldWood rotate x * 90 } }
    cone { P + <0, -0.14, 0>, 0.07, P + <0, 0.02, 0>, 0.09 pigment { rgb <0.04, 0.03, 0.025> } normal { bumps 1 scale 0.02 } }
    torus { 0.06, 0.013 translate P + <0, -0.34, 0> texture { Iron } }
    box { <-0.03, -0.38, 0>, <0.03, -0.3, 0.25> translate P texture { Iron } }
    no_shadow }
)pov" + povFlame("P", 0.42, 0.075, 0.3, 3) + R"pov(
#end
Torch(TorchL)
Torch(TorchR)
// A chopping block at the keeper's left, a cleaver bitten into it; a barrel and a bucket behind.
union {
  cylinder { <0, FloorY, 0>, <0, FloorY + 0.55, 0>, 0.3 texture { OldWood rotate x * 90 } }
  cylinder { <0, FloorY + 0.54, 0>, <0, FloorY + 0.56, 0>, 0.29 pigment { onion scale 0.03 color_map { [0 rgb <0.2, 0.12, 0.07>] [0.5 rgb <0.12, 0.07, 0.04>] [1 rgb <0.16, 0.05, 0.03>] } } normal { dents 0.6 scale 0.03 } }
  union { box { <-0.01, 0, -0.12>, <0.01, 0.2, 0.12> texture { Iron } } cylinder { <0, 0.2, -0.02>, <0, 0.2, -0.3>, 0.025 texture { OldWood } } rotate x * -10 rotate y * 30 translate <0.05, FloorY + 0.52, 0> }
  translate <2.25, 0, 0.55> }
union {
  #local Br = 0.36;
  cylinder { <0, FloorY, 0>, <0, FloorY + 0.95, 0>, Br texture { OldWood rotate x * 90 scale 0.5 } }
  #for (Hy, 0.12, 0.9, 0.38) torus { Br + 0.005, 0.016 translate y * (FloorY + Hy) texture { Iron } } #end
  translate <3.35, 0, 1.5> }
union {
  difference { cone { <0, FloorY, 0>, 0.16, <0, FloorY + 0.3, 0>, 0.2 } cone { <0, FloorY + 0.03, 0>, 0.14, <0, FloorY + 0.31, 0>, 0.18 } texture { OldWood rotate x * 90 } }
  torus { 0.19, 0.01 translate y * (FloorY + 0.26) texture { Iron } }
  cylinder { <0, FloorY + 0.27, 0>, <0, FloorY + 0.275, 0>, 0.18 texture { Blood } }
  translate <-2.25, 0, 0.1> }
// Tools of the trade on pegs in the wall over the block: a saw and two cleavers.
#for (K, 0, 2)
  #local Tp = D(395 + 32 * K, 212, WallZ - 0.05);
  union {
    box { <-0.06, -0.34, 0>, <0.06, 0, 0.012> texture { Iron } }
    cylinder { <0, 0, 0.006>, <0, 0.16, 0.006>, 0.022 texture { OldWood } }
    rotate z * (8 * K - 6) translate Tp }
#end
)pov";
}

// Each carcass is built hanging down from the origin, turned, and only then moved to the beam, so
// it pivots at the top of its chain. Translating first would swing it round the world's origin
// instead. Phase scales and reverses the sway: at swing 1 the first turns 4 degrees about z and 8
// about y, the second, with -0.6, turns -2.4 and -4.8, so they never move in step.
std::string shedCarcasses(double swing) {
    std::ostringstream s;
    // Sw is the one value that changes between frames, and it must be declared before the Hanging
    // calls read it. The fully transmitting background leaves the ground clear round the
    // carcasses, so the picture can be laid over the set.
    s << "background { rgbt 1 }\n#declare Sw = " << povNumber(swing) << ";\n";
    // HangY is declared again with the same formula as in shedSet(), since this text is used
    // without the set: 0.5 + 0.71 * 9 / 8 = 1.299. Change both together or the chains part from
    // the beam. Len stretches the hide, the cavity and the ribs alike, which keeps the ribs lying
    // across the opening. The cavity is cut by a plane at z = -0.04 so that it stays on the
    // viewer's side of the body.
    s << R"pov(
#declare HangY = D(0, 121, 1.0).y;
#declare Meat = texture { pigment { granite scale 0.12 color_map { [0 rgb <0.55, 0.12, 0.08>] [0.5 rgb <0.4, 0.07, 0.05>] [1 rgb <0.24, 0.035, 0.03>] } }
  normal { wrinkles 0.5 scale 0.03 } finish { diffuse 0.8 specular 0.45 roughness 0.02 } }
#declare Hide = texture { pigment { granite scale 0.2 color_map { [0 rgb <0.62, 0.42, 0.34>] [1 rgb <0.42, 0.26, 0.2>] } }
  normal { wrinkles 0.4 scale 0.05 } finish { diffuse 0.8 specular 0.25 roughness 0.04 } }
#declare Fat = texture { pigment { rgb <0.75, 0.62, 0.45> } normal { bumps 0.3 scale 0.02 } finish { diffuse 0.8 specular 0.4 roughness 0.02 } }
// A split hog hung by its hind legs: hide outside, the opened belly showing ribs and meat.
#macro Hog(Len, Seed)
  #local RR = seed(Seed);
  union {
    blob { threshold 0.5
      sphere { <0, -0.12, 0>, 0.13, 1 } sphere { <0, -0.3, 0>, 0.2, 1 } sphere { <0, -0.5, 0>, 0.19, 1 } sphere { <0, -0.66, 0.01>, 0.15, 1 }
      cylinder { <-0.05, -0.1, 0>, <-0.08, 0.08, 0>, 0.06, 1 } cylinder { <0.05, -0.1, 0>, <0.08, 0.08, 0>, 0.06, 1 }
      sphere { <0, -0.8, 0.0>, 0.1, 1 } cylinder { <0, -0.8, 0>, <0, -0.92, -0.03>, 0.06, 1 }
      scale <1.35, Len, 0.8> texture { Hide } }
    // the open belly: a dark cavity, rib bones across it
    intersection { sphere { <0, -0.42, -0.13>, 0.23 scale <0.6, 1.3 * Len, 0.4> } plane { z, -0.04 }
      texture { Meat } }
    #for (I, 0, 5) cylinder { <-0.09, -0.24 - 0.055 * I, -0.09>, <0.09, -0.26 - 0.055 * I, -0.09>, 0.008 scale <1, Len, 1> texture { Fat } } #end
  }
#end
#macro Hanging(Sx, Len, Phase, Seed)
  union {
    #for (K, 0, 4) torus { 0.016, 0.005 scale <1, 1.6, 1> rotate y * (mod(K, 2) * 90) translate <0, -0.02 - 0.035 * K, 0> texture { Iron } } #end
    cone { <0, -0.17, 0>, 0.01, <0, -0.22, 0>, 0.012 texture { Iron } }
    object { Hog(Len, Seed) scale 0.74 translate <0, -0.2, 0> }
    rotate z * (Sw * 4 * Phase) rotate y * (Sw * 8 * Phase)
    translate <D(Sx, 0, 1.0).x, HangY - 0.02, 1.0> }
#end
Hanging(70, 1.0, 1, 11)
Hanging(140, 0.9, -0.6, 12)
)pov";
    return s.str();
}

// The loop closes because phase enters only through fmod and through a sine of whole turns, so
// phase 0 and phase 1 give the same picture. Phase should not be negative, as std::fmod would then
// keep the sign and hand povFlame() a negative beat.
std::string shedHearthFire(double phase) {
    constexpr double kTau = 6.283185307179586;
    std::ostringstream s;
    s << "background { rgbt 1 }\n";
    // Tongues of flame round the cauldron's belly, each on its own beat of the loop.
    // They stand in front of the cauldron, which their own render does not hide them behind.
    const double at[][3] = {{-0.3, -0.36, 0.75}, {-0.06, -0.42, 1.0}, {0.24, -0.38, 0.85}, {-0.17, -0.47, 0.55}, {0.1, -0.47, 0.62}};
    // Counts the tongues by hand, as the range loop gives no index. It sets each one's beat,
    // thickness and last argument, so reordering the table changes how the flames look as well as
    // where they stand.
    int k = 0;
    for (const auto& a : at) {
        std::ostringstream base;
        // The table's second number is a depth, so it goes into z; the height is fixed at 0.2
        // above HearthP. The first tongue stands at <-1.3, -0.6, 0.94>. The brackets keep the sum
        // a single operand wherever the flame's text puts it.
        base << "(HearthP + " << povVector(a[0], 0.2, a[1]) << ")";
        // The beats are 0.17 of a loop apart and wrap below 1: at phase 0.6 the fourth tongue gets
        // 0.6 + 0.51 = 1.11, so 0.11. The temporary string behind c_str() lives until this
        // statement ends, which is long enough for the call but not for a pointer kept beyond it.
        s << povFlame(base.str().c_str(), 0.3 * a[2], 0.055 + 0.01 * (k % 2), std::fmod(phase + 0.17 * k, 1.0), 5 + k);
        ++k;
    }
    // Steam: two faint wisps rising off the cauldron and drifting on the loop.
    for (int w = 0; w < 2; ++w) {
        // The 5 must equal the number of points the loop below writes. A b_spline does not reach
        // its end points, so the visible wisp runs from about the second point to the fourth,
        // 0.075 to 0.185 above the rim.
        s << "sphere_sweep { b_spline 5";
        for (int j = 0; j < 5; ++j) {
            // Runs 0, 0.25, 0.5, 0.75, 1 up the wisp. The divisor has to be floating point, or
            // integer division would put the first four points in one place.
            const double u = j / 4.0;
            // The 2.2 * u term shifts the sine along the height, so the wisp bends instead of
            // sliding sideways as a whole. The second wisp is half a turn behind and leans the
            // other way. At phase 0 the first wisp's top is at 0.05 * sin(2.2) - 0.1 = -0.06 and
            // the second's foot at 0.12.
            const double dx = 0.05 * std::sin(kTau * (phase + 0.5 * w) + 2.2 * u) + (w ? 0.12 : -0.1);
            // The comma leads each point because the count before it ends without one. Positions
            // stay written in terms of PotP and RimY, so the steam follows the cauldron if the
            // header moves it.
            s << ", <PotP.x + " << povNumber(dx) << ", RimY + " << povNumber(0.02 + 0.22 * u) << ", PotP.z - 0.05>, "
              << povNumber(0.03 + 0.03 * u);
        }
        // no_shadow keeps the wisps from darkening one another, and the small emission keeps them
        // faintly visible where little light falls.
        s << " pigment { rgbt <0.5, 0.4, 0.34, 0.9> } finish { emission 0.08 diffuse 0.6 } no_shadow }\n";
    }
    return s.str();
}

}  // namespace assetgen
