/*
 * Builds the text of a POV-Ray scene, a torchlit kennel with a posed hound, as separate fragments
 * that a caller joins into one scene. The header fragment sets the camera, lights and shared
 * anchor points. The set fragment builds walls, floor and props on those anchors and declares the
 * chain macro and floor chain end that the hound fragment picks up. Since POV-Ray resolves names
 * as it parses, the header must come first, the set before the hound, and the two flame fragments
 * somewhere after the header. Nothing is kept between calls; the fragments share state purely
 * through names declared in the scene text.
 */
#include "art/V1Scene12Pov.h"

#include <cmath>
#include <sstream>

#include "art/PovFlame.h"
#include "toolkit/PovRender.h"

namespace assetgen {

// The flag becomes the scene constant Soft, which turns the torch, basket and lantern into area
// lights of 2x2, 3x3 and 2x2 samples; the candle, den and pen lights stay points either way, and
// the fill casts no shadow. Ambient is zero both globally and in the default finish, so a surface
// shows just what the lights or its own emission give it. Light fades as 2 / (1 + (d /
// fade_distance)^2): the torch, with fade_distance 0.9, is at full colour 0.9 units away, and at
// 1.8 units its factor is 2 / (1 + 4) = 0.4, so red 2.4 drops to 0.96.
std::string kennelHeader(bool softShadows) {
    // The version line has to open the scene, and Soft must be declared before the lights because
    // their #if tests run while the text is parsed. transforms.inc supplies Reorient_Trans and
    // vtransform, which the low wall, the chain and the hound need, and functions.inc supplies
    // f_noise3d for the soot on the stones. The camera's right vector is 512/384, so an image that
    // is not 4:3 comes out stretched. TorchP, CandleP, BasketP and LanternP each place both a
    // light and its prop, so moving one moves the pair; the torch, skull and lantern props are
    // no_shadow so that they do not block their own light.
    return std::string("#version 3.7;\n#include \"transforms.inc\"\n#declare Soft = ") + (softShadows ? "1" : "0") +
           ";\n" + R"pov(
global_settings { assumed_gamma 1.0 max_trace_level 6 ambient_light 0 }
#default { finish { ambient 0 diffuse 0.75 } }
#include "functions.inc"
camera { perspective location <0, 0.62, -7> look_at <0, 0.35, 1> right x*512/384 angle 44 }
#declare WallZ = 4.5;
#declare TorchP = <-4.28, 1.62, 4.2>;
#declare CandleP = <-2.15, 2.40, 4.15>;
#declare BasketP = <0.3, 0.62, 1.25>;
#declare LanternP = <-1.13, 0.68, -3.45>;
#declare PenGlow = <3.7, 0.6, 5.2>;
light_source { TorchP rgb <2.4, 1.2, 0.42> fade_distance 0.9 fade_power 2 #if (Soft) area_light <0.2,0,0>,<0,0.2,0>,2,2 adaptive 0 #end }
light_source { CandleP rgb <0.9, 0.55, 0.24> fade_distance 0.35 fade_power 2 }
light_source { BasketP + <0, 0.2, 0> rgb <4.0, 1.6, 0.42> fade_distance 1.0 fade_power 2 #if (Soft) area_light <0.45,0,0>,<0,0,0.45>,3,3 adaptive 0 circular orient #end }
// A horn-paned lantern hung on the post lights the straw in front.
light_source { LanternP rgb <1.6, 0.85, 0.3> fade_distance 0.55 fade_power 2 #if (Soft) area_light <0.1,0,0>,<0,0.1,0>,2,2 adaptive 0 #end }
// The bedding in the hound's den smoulders, catching its back.
// They glow up out of the den's mouth, catching its back, horns and quills from behind.
light_source { <1.5, 0.35, 4.75> rgb <1.0, 0.28, 0.07> fade_distance 0.5 fade_power 2 }
light_source { <1.45, 0.75, 4.8> rgb <2.6, 0.8, 0.2> fade_distance 0.7 fade_power 2 }
// The litter's den glows dull red behind the right-hand bars.
light_source { PenGlow rgb <0.7, 0.16, 0.05> fade_distance 0.9 fade_power 2 }
// Cool fill from the dark above the door behind the viewer.
light_source { <2, 5, -9> rgb <0.06, 0.04, 0.15> shadowless }
)pov";
}

// The text is the same on each call, and fixed seeds make the layout repeat from render to render.
// Separate random streams drive the wall stones (R), the pen arches (RR, seeded per pen), the
// flags (FR), the straw (SR) and the low wall (WR). One extra rand call therefore reshuffles
// whatever follows in its own stream and leaves the others alone. Stone tests InArch before it
// draws any number, so moving or resizing an arch also changes the stones laid after it. Flags
// darken towards the viewer: the factor is 0.5 at Zc = -5.6 and reaches 1 near Zc = -2.27.
std::string kennelSet() {
    // Courses ends because its steps stay positive: H is at least 0.24 and L at least 0.32. The
    // ranges in Stone are tight: a split course can be 0.24 * 0.4 = 0.096 high, and half of that
    // less the largest Gap, 0.048 - 0.045, leaves a half height of 0.003. A wider gap or lower
    // course would push the scale to zero or below. InArch drops a stone by its centre with 0.2 to
    // spare, so for the left pen, centres from x -3.92 to -2.28 are skipped up to y 1.55, then
    // within 0.82 of the arch centre. ArchHole cuts the same openings in the plane behind.
    return R"pov(
background { rgb 0 }
#declare R = seed(1207);
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.075, 0.066, 0.064>] [0.5 rgb T*<0.05, 0.045, 0.044>] [1 rgb T*<0.026, 0.024, 0.026>] } scale 0.7 }
  normal { average normal_map { [1 granite 0.45 scale 0.25] [1 wrinkles 0.6 scale 0.1] } } finish { diffuse 0.8 specular 0.04 roughness 0.1 } #end
#declare PenL = <-3.1, 0, 4.5>; #declare PenR = <3.55, 0, 4.5>;
#declare PenW = 0.62; #declare PenH = 1.55;
#declare Soot = texture { pigment { function { min(max((y - 0.5) / 2.2 + 0.3 * f_noise3d(x * 1.5, y * 1.5, z * 1.5), 0), 1) }
  color_map { [0 rgbt <0.02, 0.015, 0.015, 1>] [1 rgbt <0.02, 0.015, 0.015, 0.15>] } } finish { diffuse 0.2 } }
// Hand-laid courses: stones of varying length and height, some split in two, chipped, set a little proud or sunk.
#declare DenP = <1.45, 0, 4.5>; #declare DenW = 0.55; #declare DenH = 0.62;
#macro InArch(Xm, Ym, P, W, Hh) (abs(Xm - P.x) < W + 0.2 & (Ym < Hh | vlength(<Xm - P.x, Ym - Hh, 0>) < W + 0.2)) #end
#macro Stone(X0, L, Y0, H, Zb)
 #if (!(InArch(X0 + L/2, Y0 + H/2, PenL, PenW, PenH) | InArch(X0 + L/2, Y0 + H/2, PenR, PenW, PenH) | InArch(X0 + L/2, Y0 + H/2, DenP, DenW, DenH)))
  #local Gap = 0.025 + 0.02 * rand(R);
  #local E = 0.25 + 0.35 * rand(R);
  #local D = 0.16 + 0.06 * rand(R);
  difference {
    superellipsoid { <E, E> scale <L/2 - Gap, H/2 - Gap, D> }
    #local k = 0; #while (k < 3)
      #local C = 0.03 + 0.06 * rand(R);
      box { -C, C rotate <rand(R)*90, rand(R)*90, rand(R)*90> translate <(rand(R) - 0.5) * L, (rand(R) < 0.5 ? -1 : 1) * H/2, -D + 0.06 * rand(R)> }
    #local k = k + 1; #end
    texture { StoneT(0.75 + 0.45 * rand(R)) translate <rand(R)*10, rand(R)*10, 0> }
    texture { Soot }
    rotate <(rand(R) - 0.5) * 6, (rand(R) - 0.5) * 6, (rand(R) - 0.5) * 4>
    translate <X0 + L/2, Y0 + H/2, Zb + rand(R) * 0.05 - 0.03>
  }
 #end
#end
#macro Courses(Xa, Xb, Ya, Yb, Zb)
union {
  #local Yc = Ya;
  #while (Yc < Yb)
    #local H = 0.24 + 0.16 * rand(R);
    #local Xc = Xa - 0.6 * rand(R);
    #while (Xc < Xb)
      #local L = 0.32 + 0.6 * rand(R);
      #if (rand(R) < 0.22 & L < 0.7)
        #local Hs = H * (0.4 + 0.2 * rand(R));
        Stone(Xc, L, Yc, Hs, Zb)
        Stone(Xc + 0.03 * rand(R), L - 0.04, Yc + Hs, H - Hs, Zb)
      #else
        Stone(Xc, L, Yc, H, Zb)
      #end
      #local Xc = Xc + L;
    #end
    #local Yc = Yc + H;
  #end
}
#end
// An arch-shaped hole running deep into the wall, to open a pen or the den in the dark face behind the stones.
#macro ArchHole(P, W, Hh) union { box { <-W, -0.1, -0.5>, <W, Hh, 3> } cylinder { <0, Hh, -0.5>, <0, Hh, 3>, W } translate P } #end
Courses(-5.6, 5.6, -0.05, 4.2, WallZ)
difference { plane { -z, -(WallZ + 0.12) } ArchHole(PenL, PenW, PenH) ArchHole(PenR, PenW, PenH) ArchHole(DenP, DenW, DenH)
  pigment { granite color_map { [0 rgb 0.06] [1 rgb 0.11] } scale 0.1 } normal { granite 0.6 scale 0.05 } }
// The arches: voussoirs round the top and jamb stones, the pen floor and back wall inside in the dark.
#macro Pen(P, Seed)
  #local RR = seed(Seed);
  union {
    #local k = 0; #while (k < 9)
      #local A = 180 * (k + 0.5) / 9;
      superellipsoid { <0.3, 0.3> scale <0.1, 0.17, 0.2> translate <PenW + 0.14, 0, 0> rotate z * (A - 90 + 90) rotate z*0 translate <0, 0, 0>
        rotate z * 0 texture { StoneT(0.9 + 0.3 * rand(RR)) } translate <0, PenH, -0.05> }
    #local k = k + 1; #end
    // Iron bars, a cross rail, rust at the feet.
    #local k = -3; #while (k <= 3)
      #local Bx = k * PenW / 3.6;
      #local Top = PenH + sqrt(max(PenW * PenW - Bx * Bx, 0)) - 0.02;
      cylinder { <Bx, 0, -0.12>, <Bx, Top, -0.12>, 0.028
        pigment { granite scale 0.2 color_map { [0 rgb <0.2, 0.18, 0.17>] [0.6 rgb <0.12, 0.1, 0.09>] [1 rgb <0.24, 0.11, 0.05>] } }
        normal { bumps 0.4 scale 0.03 } finish { specular 0.5 roughness 0.02 metallic diffuse 0.7 } }
    #local k = k + 1; #end
    #for (Ry, 0.45, 1.3, 0.85)
      box { <-PenW, Ry - 0.035, -0.16>, <PenW, Ry + 0.035, -0.09> pigment { rgb <0.14, 0.12, 0.11> } normal { bumps 0.5 scale 0.03 } finish { specular 0.4 roughness 0.03 metallic } }
    #end
    box { <-PenW, 0, 0.2>, <PenW, 0.02, 1.5> pigment { rgb <0.12, 0.09, 0.05> } }
    translate P }
#end
object { Pen(PenL, 11) }
object { Pen(PenR, 12) }
// The hound's own den behind it: an arch without bars, black inside but for the dull red of its bedding.
union {
  #local k = 0; #while (k < 7)
    #local A = 180 * (k + 0.5) / 7;
    superellipsoid { <0.3, 0.3> scale <0.1, 0.15, 0.2> translate <DenW + 0.12, 0, 0> rotate z * A texture { StoneT(1.0) } translate <0, DenH, -0.05> }
  #local k = k + 1; #end
  #for (Jy, 0.0, DenH - 0.05, 0.21) box { <-0.1, 0, -0.18>, <0.1, 0.2, 0.18> texture { StoneT(0.9) } translate <-DenW - 0.12, Jy + 0.1, -0.02> }
    box { <-0.1, 0, -0.18>, <0.1, 0.2, 0.18> texture { StoneT(0.9) } translate <DenW + 0.12, Jy + 0.1, -0.02> } #end
  box { <-DenW - 0.2, -0.01, 0.2>, <DenW + 0.2, 0.02, 1.6> pigment { rgb <0.02, 0.01, 0.006> } }
  box { <-DenW - 0.2, 0, 1.6>, <DenW + 0.2, 2, 1.7> pigment { rgb 0.004 } }
  translate DenP }
// Eyes of the litter in the dark of the left pen.
#macro Eyes(P) union { sphere { <-0.05, 0, 0>, 0.018 } sphere { <0.05, 0, 0>, 0.018 } pigment { rgb <2.4, 1.2, 0.2> } finish { emission 1 diffuse 0 } no_shadow translate P } #end
Eyes(PenL + <-0.2, 0.42, 0.8>)
Eyes(PenL + <0.28, 0.33, 1.0>)
Eyes(PenR + <0.1, 0.36, 0.9>)
// The floor: flags of uneven size laid in rough rows, each a slab with worn edges set a little
// proud of the mud in the joints, some tilted where the ground has sunk.
plane { y, 0.005 pigment { crackle color_map { [0 rgb <0.012, 0.009, 0.007>] [0.3 rgb <0.05, 0.037, 0.027>] [1 rgb <0.07, 0.055, 0.04>] } scale 0.2 }
  normal { bumps 0.5 scale 0.05 } finish { diffuse 0.8 specular 0.3 roughness 0.02 } }
#declare FR = seed(1221);
#macro FlagT(T) pigment { granite color_map { [0 rgb T*<0.2, 0.17, 0.15>] [0.6 rgb T*<0.15, 0.125, 0.11>] [1 rgb T*<0.085, 0.07, 0.065>] } scale 0.5 }
  normal { average normal_map { [1 granite 0.35 scale 0.2] [1 dents 0.5 scale 0.06] } } finish { diffuse 0.8 specular 0.18 roughness 0.03 } #end
// Mud and old dung trodden into the stone, darkest along the joints where the feet do not reach.
#declare FlagDirt = texture { pigment { bozo turbulence 0.6 scale 0.18 color_map { [0.35 rgbt <0.03, 0.022, 0.015, 1>] [0.75 rgbt <0.03, 0.022, 0.015, 0.2>] } } finish { diffuse 0.6 specular 0.05 } }
union {
  #local Zc = -5.6;
  #while (Zc < 2.3)
    #local D = 0.32 + 0.22 * rand(FR);
    #local Xc = -3.2 - 0.5 * rand(FR);
    #while (Xc < 3.4)
      #local L = 0.35 + 0.45 * rand(FR);
      #local G = 0.012 + 0.012 * rand(FR);
      #local E = 0.12 + 0.15 * rand(FR);
      #local Df = D * (0.8 + 0.25 * rand(FR));
      superellipsoid { <E, 0.2> scale <L / 2 - G, 0.03, Df / 2 - G> texture { FlagT((0.6 + 0.5 * rand(FR)) * min(1, 0.5 + 0.15 * (Zc + 5.6))) translate <rand(FR) * 9, 0, rand(FR) * 9> } texture { FlagDirt translate <rand(FR) * 9, 0, rand(FR) * 9> }
        rotate <(rand(FR) - 0.5) * 3, (rand(FR) - 0.5) * 10, (rand(FR) - 0.5) * 3> translate <Xc + L / 2, 0.025 + 0.015 * rand(FR), Zc + Df / 2 + (D - Df) * rand(FR)> }
      #local Xc = Xc + L;
    #end
    #local Zc = Zc + D;
  #end
}
// Torch bracket and haft on the left wall, the candle's skull on its corbel, the coal basket.
#declare Wood = texture { pigment { wood turbulence 0.08 scale <0.05, 0.05, 1> color_map { [0 rgb <0.22, 0.13, 0.07>] [0.6 rgb <0.15, 0.09, 0.05>] [1 rgb <0.08, 0.05, 0.03>] } rotate x * 90 }
  normal { wood 0.5 scale <0.05, 0.05, 1> rotate x * 90 } finish { diffuse 0.8 specular 0.1 roughness 0.05 } }
#declare Iron = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.2, 0.18, 0.17>] [0.7 rgb <0.1, 0.09, 0.09>] [1 rgb <0.2, 0.1, 0.05>] } } normal { bumps 0.4 scale 0.02 } finish { specular 0.6 roughness 0.015 metallic diffuse 0.7 } }
#declare BoneT = texture { pigment { granite scale 0.2 color_map { [0 rgb <0.5, 0.42, 0.3>] [1 rgb <0.34, 0.27, 0.19>] } } normal { wrinkles 0.3 scale 0.02 } finish { diffuse 0.8 specular 0.3 roughness 0.03 } }
union {
  cylinder { TorchP + <0, -0.5, 0>, TorchP + <0, -0.05, -0.02>, 0.04 texture { Wood } }
  cone { TorchP + <0, -0.12, -0.02>, 0.07, TorchP + <0, 0.02, -0.02>, 0.09 pigment { rgb <0.05, 0.035, 0.03> } normal { bumps 1 scale 0.02 } }
  torus { 0.055, 0.012 translate TorchP + <0, -0.32, 0> texture { Iron } }
  box { <-0.03, -0.36, 0>, <0.03, -0.28, 0.25> translate TorchP texture { Iron } }
  no_shadow }
// Skull on a corbel, candle stuck to its crown.
union {
  box { <-0.2, -0.08, -0.25>, <0.2, 0, 0.2> translate CandleP + <0, -0.42, 0> texture { StoneT(1.1) } }
  blob { threshold 0.5 sphere { <0, 0, 0>, 0.2, 1 } sphere { <0, -0.07, -0.06>, 0.13, 0.8 } translate CandleP + <0, -0.29, -0.05> texture { BoneT } }
  sphere { CandleP + <-0.045, -0.29, -0.14>, 0.028 pigment { rgb 0.01 } }
  sphere { CandleP + <0.045, -0.29, -0.14>, 0.028 pigment { rgb 0.01 } }
  cylinder { CandleP + <0, -0.21, -0.05>, CandleP + <0, -0.04, -0.05>, 0.035 pigment { rgb <0.8, 0.72, 0.55> } finish { diffuse 0.6 specular 0.3 } }
  no_shadow }
// Coal basket on three legs.
union {
  #for (K, 0, 2) cylinder { BasketP + <0, -0.1, 0>, BasketP + 0.3 * <cos(K * 2.1 + 0.4), -2.05, sin(K * 2.1 + 0.4)>, 0.018 texture { Iron } } #end
  difference { sphere { 0, 0.24 } sphere { 0, 0.22 } plane { -y, 0 } scale <1, 0.7, 1> translate BasketP + <0, 0.02, 0> texture { Iron } }
  torus { 0.235, 0.015 translate BasketP + <0, 0.02, 0> texture { Iron } }
  sphere { 0, 1 scale <0.22, 0.07, 0.22> translate BasketP + <0, 0.01, 0>
    pigment { crackle scale 0.05 color_map { [0 rgb <3, 1.7, 0.5>] [0.12 rgb <1.8, 0.5, 0.08>] [0.45 rgb <0.2, 0.05, 0.02>] [1 rgb 0.03] } } finish { emission 0.9 } no_shadow }
}
// The lantern: an iron cage with horn panes, hung from an arm on a post of the near pen's rail.
union {
  box { <-0.06, -0.08, -0.06>, <0.06, 0.08, 0.06> pigment { granite scale 0.05 color_map { [0 rgb <1.5, 0.8, 0.3>] [1 rgb <0.9, 0.4, 0.12>] } } finish { emission 0.8 diffuse 0.2 } }
  #for (K, 0, 3) cylinder { <0.062, -0.09, 0.062>, <0.062, 0.09, 0.062>, 0.008 rotate y * K * 90 texture { Iron } } #end
  cone { <0, 0.09, 0>, 0.08, <0, 0.15, 0>, 0.02 texture { Iron } }
  box { <-0.07, -0.008, -0.07>, <0.07, 0.008, 0.07> texture { Iron } }
  #for (K, 0, 1) box { <-0.008, -0.09, -0.07>, <0.008, 0.09, 0.07> rotate y * K * 90 texture { Iron } } #end
  box { <-0.075, -0.11, -0.075>, <0.075, -0.085, 0.075> texture { Iron } }
  torus { 0.025, 0.006 rotate x * 90 translate <0, 0.18, 0> texture { Iron } }
  cylinder { <0, 0.2, 0>, <-0.16, 0.24, 0.0>, 0.012 texture { Iron } }
  no_shadow scale 0.7 translate LanternP }
// The low vault: smoke-black beams across the ceiling, boards between them.
#declare Beam = texture { pigment { wood turbulence 0.1 scale <0.04, 0.04, 1> color_map { [0 rgb <0.028, 0.019, 0.013>] [1 rgb <0.01, 0.008, 0.006>] } }
  normal { wood 0.6 scale <0.04, 0.04, 1> } finish { diffuse 0.8 } }
plane { -y, -3.05 texture { Beam rotate y * 90 } }
#for (Bx, -5.4, 5.5, 1.05) box { <Bx - 0.1, 2.8, -8>, <Bx + 0.1, 3.06, WallZ> texture { Beam translate Bx * 7 } } #end
box { <-6, 2.7, WallZ - 0.25>, <6, 2.95, WallZ + 0.05> texture { Beam rotate y * 90 } }
// Straw: tufts and drifts kicked into the corners and round the hound, the flags bare between.
#declare SR = seed(1230);
#declare StrawT = texture { pigment { rgb <0.95, 0.7, 0.32> } finish { diffuse 0.8 specular 0.2 roughness 0.05 } }
#declare StrawD = texture { pigment { rgb <0.3, 0.22, 0.11> } finish { diffuse 0.8 } }
#declare StrawMound = texture { pigment { wrinkles turbulence 0.4 scale <0.06, 0.02, 0.06> color_map { [0 rgb <0.2, 0.13, 0.06>] [0.5 rgb <0.6, 0.44, 0.2>] [1 rgb <0.85, 0.64, 0.3>] } }
  normal { wrinkles 1.2 scale <0.04, 0.015, 0.04> turbulence 0.5 } finish { diffuse 0.8 specular 0.1 roughness 0.05 } }
#macro Heap(C, Rad, N) HeapL(C, Rad, N, 1) #end
// Loft: how high the heap is piled (trodden flat where the hound stands).
#macro HeapL(C, Rad, N, Loft)
  // A trodden mound under the loose stalks gives the heap its mass.
  sphere { 0, 1 scale <Rad * 0.9, (0.1 + 0.1 * Rad) * Loft, Rad * 0.72> translate C + <0, -0.03, 0> texture { StrawMound translate C * 3 } }
  union { #local k = 0; #while (k < N)
    #local A = rand(SR) * 2 * pi; #local D = Rad * sqrt(rand(SR));
    #local P = C + <D * cos(A), 0.03 + (0.05 + 0.1 * (1 - D / Rad)) * (1 - D * D / (Rad * Rad)) * rand(SR) + (0.06 + 0.1 * Rad) * Loft * (1 - D * D / (Rad * Rad)), D * sin(A) * 0.8>;
    #local B = rand(SR) * 2 * pi; #local Ln = 0.1 + 0.14 * rand(SR);
    cylinder { P, P + Ln * <cos(B), (rand(SR) - 0.4) * 0.4, sin(B)>, 0.0045 texture { #if (rand(SR) < 0.8) StrawT #else StrawD #end } }
  #local k = k + 1; #end }
#end
HeapL(<1.1, 0, 2.8>, 0.7, 300, 0.25)
HeapL(<-0.4, 0, 1.4>, 0.55, 260, 0.5)
Heap(<3.0, 0, 3.6>, 0.8, 350)
Heap(<-2.7, 0, 3.4>, 0.8, 350)
Heap(<2.3, 0, 1.2>, 0.35, 120)
Heap(<-1.45, 0, 0.3>, 0.3, 100)
Heap(<-0.15, 0, -0.75>, 0.22, 70)
Heap(<0.95, 0, 0.35>, 0.25, 80)
Heap(<-0.95, 0, -2.4>, 0.22, 70)
Heap(<0.95, 0, -2.5>, 0.18, 50)
Heap(<1.6, 0, -0.2>, 0.3, 90)
Heap(<-0.25, 0, -4.6>, 0.25, 60)
Heap(<1.25, 0, -4.5>, 0.2, 40)
Heap(<-0.8, 0, -1.6>, 0.3, 90)
// The iron ring the hound's chain is made fast to, leaded into a flag.
#declare RingP = <0.2, 0.06, -4.25>;
union {
  cylinder { <0, -0.02, 0>, <0, 0.012, 0>, 0.11 pigment { rgb <0.06, 0.055, 0.05> } finish { specular 0.4 roughness 0.02 } }
  box { <-0.03, 0, -0.05>, <0.03, 0.06, 0.05> }
  torus { 0.11, 0.024 rotate z * 80 rotate y * 20 translate <0.09, 0.02, 0> }
  texture { Iron } translate RingP }
// A bucket kicked over, its water run out across the flags into a puddle that holds the coals' glow.
union {
  difference { cone { 0, 0.17, <0, 0.36, 0>, 0.2 } cone { <0, 0.03, 0>, 0.15, <0, 0.37, 0>, 0.18 } texture { Wood scale 0.5 } }
  #for (Y, 0.05, 0.32, 0.25) torus { 0.172 + 0.1 * Y, 0.01 translate y * Y texture { Iron } } #end
  torus { 0.18, 0.007 rotate x * 90 translate <0, 0.33, 0> clipped_by { plane { -y, -0.34 } } texture { Iron } }
  scale 0.7 rotate z * -90 rotate y * -35 translate <-0.62, 0.15, -3.3> }
// The puddle: a skin of still water on a dip in the floor.
union { sphere { 0, 1 scale <0.5, 0.004, 0.3> translate <0.1, 0, 0> } sphere { 0, 1 scale <0.32, 0.004, 0.36> rotate y * 30 translate <-0.2, 0, 0.1> }
  sphere { 0, 1 scale <0.3, 0.004, 0.2> rotate y * -20 translate <0.35, 0, -0.22> } sphere { 0, 1 scale <0.22, 0.004, 0.14> translate <-0.45, 0, -0.12> }
  translate <0.1, 0.068, -2.95>
  pigment { rgb <0.01, 0.008, 0.007> } normal { ripples 0.05 scale 0.2 } finish { diffuse 0.2 specular 0.8 roughness 0.004 reflection 0.75 } }
// A wooden trough of slop along the right, iron-banded, one leg propped on a stone.
#declare TroughP = <1.75, 0, -1.75>;
union {
  difference { box { <-0.75, 0, -0.24>, <0.75, 0.42, 0.24> } box { <-0.69, 0.07, -0.18>, <0.69, 0.5, 0.18> }
    #for (Y, 0.1, 0.4, 0.1) box { <-0.8, Y - 0.004, -0.3>, <0.8, Y + 0.004, -0.238> } #end texture { Wood rotate y * 90 scale <1, 0.6, 1> } texture { pigment { rgbt <0.02, 0.012, 0.008, 0.35> } } }
  box { <-0.69, 0.07, -0.18>, <0.69, 0.3, 0.18> pigment { rgb <0.12, 0.07, 0.035> } normal { bumps 0.25 scale 0.06 } finish { specular 0.9 roughness 0.006 reflection 0.1 } }
  #for (X, -0.6, 0.61, 1.2) box { <X - 0.035, 0, -0.255>, <X + 0.035, 0.43, 0.255> texture { Iron } } #end
  rotate y * -40 translate TroughP }
// A low wall of rough stone capped by an oak rail closes a pen on the near left.
#declare WallA = <-0.62, 0, -5.8>; #declare WallB = <-2.5, 0, 0.9>;
#declare WR = seed(1240);
union {
  #local Ln = vlength(WallB - WallA);
  #for (C, 0, 1)
    #local S = 0.3 * rand(WR) * C;
    #while (S < Ln)
      #local L = 0.3 + 0.35 * rand(WR);
      #local H = 0.12 + 0.03 * rand(WR) + 0.04 * C;
      #local E = 0.25 + 0.3 * rand(WR);
      superellipsoid { <E, E> scale <0.11, H / 2 - 0.012, L / 2 - 0.02> texture { StoneT(1.3 + 0.6 * rand(WR)) translate <rand(WR) * 10, rand(WR) * 10, 0> }
        rotate <(rand(WR) - 0.5) * 5, (rand(WR) - 0.5) * 6, (rand(WR) - 0.5) * 5> translate <0, 0.03 + C * 0.14 + H / 2, S + L / 2> }
      #local S = S + L;
    #end
  #end
  #for (S, 0.6, Ln, 1.2) superellipsoid { <0.3, 0.3> scale <0.05, 0.2, 0.05> translate <0, 0.22 + 0.2, S> texture { Wood } } #end
  superellipsoid { <0.2, 0.2> scale <0.05, 0.04, Ln / 2> translate <0, 0.6, Ln / 2> texture { Wood } }
  Reorient_Trans(z, WallB - WallA) translate WallA }
// Bones gnawed clean: long bones and a broken rib cage.
#macro LongBone(A, B, W) union { cylinder { A, B, W } #for (S, -1, 1, 2) sphere { A + vnormalize(vcross(B - A, y)) * S * W * 0.8, W * 1.3 } sphere { B + vnormalize(vcross(B - A, y)) * S * W * 0.8, W * 1.3 } #end texture { BoneT } } #end
// The carcass the hound was thrown: a rack of ribs gnawed half bare, a haunch with its bone out.
#declare MeatT = texture { pigment { granite scale 0.12 color_map { [0 rgb <0.35, 0.06, 0.04>] [0.5 rgb <0.22, 0.035, 0.025>] [1 rgb <0.09, 0.02, 0.015>] } }
  normal { wrinkles 0.8 scale 0.03 } finish { diffuse 0.8 specular 0.6 roughness 0.01 } }
union {
  // It lies on its side: the spine along the flags, the ribs curving up and over from it, three
  // snapped off short, a rag of flesh still on the back.
  #for (K, 0, 15) union { sphere { 0, 0.028 scale <0.8, 1, 1> } cone { 0, 0.018, <-0.02, 0.07, -0.03>, 0.004 } translate <-0.48 + K * 0.065, 0.05, -0.2> texture { BoneT } } #end
  #for (K, 0, 6)
    #local Rr = 0.2 - 0.012 * abs(K - 3);
    torus { Rr, 0.011 rotate x * 90 clipped_by { plane { -y, -0.03 } } #if (K = 1 | K = 4 | K = 6) clipped_by { plane { x, Rr * (0.1 + 0.1 * K / 6) } } #end
      scale <1, 0.85, 1> rotate y * (90 + (K - 3) * 4) translate <-0.3 + K * 0.09, 0.03, -0.2 + Rr> texture { BoneT } }
  #end
  blob { threshold 0.5 sphere { <-0.25, 0.08, -0.18>, 0.17, 1 } sphere { <0.0, 0.07, -0.16>, 0.15, 0.8 } sphere { <-0.42, 0.06, -0.14>, 0.12, 0.8 }
    sphere { <-0.1, 0.05, 0.02>, 0.1, 0.6 } scale <1, 0.6, 1> texture { MeatT } }
  // The haunch with its bone.
  blob { threshold 0.5 sphere { <0.75, 0.12, 0.3>, 0.22, 1 } sphere { <0.58, 0.1, 0.22>, 0.16, 1 } texture { MeatT } }
  LongBone(<0.55, 0.12, 0.2>, <0.3, 0.15, 0.04>, 0.018)
  scale 1.25 rotate y * -25 translate <0.85, 0.02, -4.0> }
// Gnawed bones strewn on the flags.
LongBone(<-0.15, 0.07, -1.3>, <0.2, 0.08, -1.5>, 0.022)
LongBone(<0.7, 0.07, 1.6>, <1.0, 0.07, 1.85>, 0.02)
LongBone(<1.05, 0.07, -3.0>, <1.4, 0.08, -2.75>, 0.026)
union { #for (K, 0, 5) torus { 0.22 - 0.015 * K, 0.012 scale <1, 1, 0.7> clipped_by { plane { -y, -0.02 } } translate <0, 0, K * 0.07> } #end
  cylinder { <0, 0.2, -0.02>, <0, 0.17, 0.4>, 0.02 } texture { BoneT } rotate z * 20 rotate y * 30 translate <-1.25, 0.1, -0.9> }
// The hound's chain, lying slack across the flags from the post to where it rises to the collar.
#declare ChainT = texture { pigment { rgb <0.18, 0.16, 0.15> } normal { bumps 0.3 scale 0.02 } finish { specular 0.7 roughness 0.012 metallic diffuse 0.7 } }
#macro ChainAlong(Sp, N, Len)
  #local k = 0; #while (k < N)
    #local T = k / N; #local P = Sp(T); #local Q = Sp(T + 0.5 / N);
    #local D = vnormalize(Q - P);
    torus { 0.035, 0.01 scale <1.4, 1, 1> rotate x * (mod(k, 2) * 90)
      Reorient_Trans(x, D) translate P texture { ChainT } }
  #local k = k + 1; #end
#end

#declare Gf = <0.98, 0.012, 2.55>;
#declare FloorSp = spline { natural_spline 0, RingP + <0.2, -0.03, 0.06>, 0.2, <0.5, 0.08, -2.9>, 0.5, <0.7, 0.08, -0.9>, 0.78, <0.75, 0.08, 1.2>, 1, Gf }
ChainAlong(FloorSp, 150, 1)
)pov";
}

// Poses the hound by moving joints rather than whole parts. Shoulder (Sh) and hip (Hp) shift with
// the pose while the paws keep a fixed height of 0.045, so the feet stay planted as the body rises
// or sinks; the joints between are worked out from both ends. The hind paws do not move at all,
// and the front ones slide 0.04 forward on a full bark. The text needs the set fragment ahead of
// it, since it ends by calling ChainAlong from Gf, both declared there. It has no random draws, so
// equal poses give equal text.
std::string kennelHound(const HoundPose& pose) {
    // The pose reaches the scene through three declared numbers, and the rest of the text is
    // constant. A new pose-driven effect should therefore be written in the scene text as an
    // expression on Bark, Crouch or Breath, and a new pose value needs its own declaration beside
    // theirs. Breath is meant as a slight sway: over its -1..1 range the shoulder moves 0.006 up
    // or down, the head tips 2 degrees either way and Jaw gains between 0 and 0.08, so an idle
    // hound still moves a little from frame to frame.
    std::ostringstream s;
    // These must be written before the body, because POV-Ray evaluates Lift, Lean, Sh, Hp and the
    // rest once, where they are declared; setting Bark later would not move joints already
    // computed. With Crouch 1 and the others 0, Lift is -0.06 and Lean 0.05, so Sh goes from
    // <0.25, 0.8> to <0.30, 0.74> and Hp drops from 0.66 to 0.56: the haunches sink further than
    // the chest. With Bark 1 instead, NeckA goes from -0.05 to 0.75 radians, HeadPitch from -22 to
    // 23 degrees, and Jaw from 0.24 to 1.04, swinging the jaw from about 13 to 47 degrees open.
    s << "#declare Bark = " << povNumber(pose.bark) << ";\n#declare Crouch = " << povNumber(pose.crouch)
      << ";\n#declare Breath = " << povNumber(pose.breath) << ";\n";
    // FrontLeg and HindLeg emit bare blob components, so they must be called inside a blob;
    // sharing one blob with chest and neck is what melts the joints into a single hide. Angles
    // come in two units: NeckA is in radians for cos and sin, while HeadPitch and the collar's
    // turn are in degrees for rotate. The quills follow a quadratic curve from NeckEnd to a point
    // above the hip, pulled towards a point above the shoulder without touching it. At rest their
    // length falls from 0.16 * 1.3 + 0.04 = 0.248 at the neck to 0.104 at the rump; a full bark
    // lengthens the first to 0.326.
    s << R"pov(
// The cinder mastiff: a hide of charred leather split by seams of ember, bone horns, a crest of quills.
// Pose: Bark 0..1 (head thrown up, jaws wide), Crouch 0..1 (gathering on its haunches), Breath -1..1.
#declare HideGlow = texture { pigment { rgb <1.3, 0.4, 0.06> } finish { emission 0.8 diffuse 0.3 } }
#declare HideDark = texture { pigment { rgb <0.03, 0.015, 0.012> } finish { diffuse 0.5 } }
#declare Hide = texture {
  pigment { granite scale 0.25 color_map { [0 rgb <0.17, 0.1, 0.08>] [0.5 rgb <0.1, 0.06, 0.05>] [1 rgb <0.05, 0.032, 0.03>] } }
  normal { average normal_map { [1 wrinkles 0.6 scale 0.04] [1 granite 0.3 scale 0.1] } }
  finish { diffuse 0.9 specular 0.6 roughness 0.02 } }
#declare HoundSkin = texture { crackle scale 0.2 turbulence 0.2 texture_map { [0 HideGlow] [0.01 HideGlow] [0.028 HideDark] [0.055 Hide] [1 Hide] } }
#declare Bone = texture { pigment { gradient y scale 0.3 color_map { [0 rgb <0.55, 0.48, 0.36>] [1 rgb <0.75, 0.68, 0.55>] } }
  normal { wrinkles 0.3 scale 0.02 } finish { diffuse 0.8 specular 0.35 roughness 0.02 } }
#declare HornT = texture { pigment { gradient x scale 0.3 color_map { [0 rgb <0.09, 0.06, 0.05>] [1 rgb <0.58, 0.5, 0.38>] } }
  normal { wrinkles 0.5 scale 0.02 } finish { diffuse 0.8 specular 0.3 roughness 0.02 } }
#declare EyeT = texture { pigment { rgb <2.6, 1.8, 0.5> } finish { emission 1 diffuse 0 } }
#declare IronT = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.22, 0.2, 0.19>] [1 rgb <0.11, 0.1, 0.1>] } } normal { bumps 0.4 scale 0.02 } finish { specular 0.6 roughness 0.015 metallic diffuse 0.7 } }
// Joint positions in the hound's own frame: x forward, y up, z to its left.
#declare Lift = 0.05 * Bark - 0.06 * Crouch;
#declare Lean = -0.05 * Bark + 0.05 * Crouch;
#declare Sh = <0.25 + Lean, 0.8 + Lift + 0.006 * Breath, 0>;
#declare Hp = <-0.4 + Lean * 0.5, 0.66 - 0.1 * Crouch + 0.02 * Bark, 0>;
#declare NeckA = -0.05 + 0.8 * Bark - 0.2 * Crouch;   // radians above forward
#declare NeckEnd = Sh + <0.1, 0.02, 0> + 0.3 * <cos(NeckA), sin(NeckA), 0>;
#declare HeadPitch = -22 + 45 * Bark - 10 * Crouch + 2 * Breath;
#declare Jaw = 0.2 + 0.8 * Bark + 0.04 * (1 + Breath);
#macro FrontLeg(Side, PawX)
  #local S = Sh + <0, -0.06, Side * 0.14>;
  #local Paw = <PawX, 0.045, Side * 0.16>;
  #local Wr = Paw + <-0.02, 0.12, 0>;
  #local El = <(S.x + Wr.x) / 2 - 0.1, (S.y + Wr.y) / 2 + 0.0, Side * 0.16>;
  cylinder { S, El, 0.19, 1.0 }
  cylinder { El, Wr, 0.105, 1.0 }
  cylinder { Wr, Paw, 0.09, 1.0 }
  sphere { Paw + <0.04, -0.01, 0>, 0.13, 0.9 }
#end
#macro HindLeg(Side, PawX)
  #local S = Hp + <0.02, -0.02, Side * 0.14>;
  #local Paw = <PawX, 0.045, Side * 0.16>;
  #local Ho = Paw + <-0.12, 0.24, 0>;
  #local St = <S.x + 0.14, (S.y + Ho.y) / 2 + 0.0, Side * 0.17>;
  cylinder { S, St, 0.24, 1.0 }
  cylinder { St, Ho, 0.1, 1.0 }
  cylinder { Ho, Paw, 0.085, 1.0 }
  sphere { Paw + <0.04, -0.01, 0>, 0.12, 0.9 }
#end
#declare HoundHead = union {
  // Skull and long muzzle, the brow ridge heavy over the eyes.
  intersection {
    blob { threshold 0.5
      sphere { <0, 0.03, 0>, 0.23, 1 } sphere { <0.11, 0.01, 0>, 0.18, 1 } sphere { <0.22, -0.01, 0>, 0.13, 1 } sphere { <0.33, -0.02, 0>, 0.1, 1 }
      cylinder { <0.07, 0.07, -0.06>, <0.07, 0.07, 0.06>, 0.08, 0.8 }
      scale <1, 0.9, 0.95> }
    plane { -y, 0.035 }
    texture { HoundSkin } }
  #for (Side, -1, 1, 2)
    sphere { <0.13, 0.04, Side * 0.06>, 0.022 texture { EyeT } }
    sphere { 0, 1 scale <0.07, 0.025, 0.03> rotate z * -12 translate <0.13, 0.08, Side * 0.06> texture { HoundSkin } }
    // Horns swept back and then forward like a bull's, bone-pale at the tips.
    sphere_sweep { cubic_spline 6, <0.14, 0.0, 0>, 0.04, <0.08, 0.1, Side * 0.07>, 0.04, <-0.06, 0.17, Side * 0.12>, 0.03,
      <-0.22, 0.2, Side * 0.16>, 0.02, <-0.34, 0.26, Side * 0.17>, 0.008, <-0.4, 0.36, Side * 0.15>, 0.001 texture { HornT } }
    cone { <-0.02, 0.1, Side * 0.07>, 0.035, <-0.16, 0.2, Side * 0.12>, 0 texture { HoundSkin } }
    cone { <0.0, 0.02, Side * 0.08>, 0.02, <-0.12, -0.04, Side * 0.16>, 0 texture { HornT } }
    // Upper fangs.
    #for (I, 0, 3)
      #local Tx = 0.14 + 0.06 * I; #local L = (I = 3 ? 0.09 : 0.05);
      cone { <Tx, -0.03, Side * (0.055 - 0.006 * I)>, 0.012, <Tx + 0.01, -0.03 - L, Side * (0.05 - 0.006 * I)>, 0 texture { Bone } }
    #end
    sphere { <0.34, -0.005, Side * 0.022>, 0.012 pigment { rgb <0.03, 0.01, 0.01> } }
  #end
  // Lower jaw on its hinge, tusks jutting up from it.
  union {
    intersection {
      blob { threshold 0.5 sphere { <0.02, 0, 0>, 0.15, 1 } sphere { <0.15, -0.01, 0>, 0.12, 1 } sphere { <0.3, -0.015, 0>, 0.09, 1 } scale <1, 0.6, 0.8> }
      plane { y, -0.003 }
      texture { HoundSkin } }
    #for (Side, -1, 1, 2)
      cone { <0.24, -0.01, Side * 0.035>, 0.016, <0.27, 0.08, Side * 0.045>, 0 texture { Bone } }
      #for (I, 0, 2) cone { <0.08 + 0.04 * I, -0.005, Side * 0.045>, 0.009, <0.09 + 0.04 * I, 0.03, Side * 0.043>, 0 texture { Bone } } #end
    #end
    rotate z * (-3 - 42 * Jaw) translate <0.02, -0.02, 0> }
  // Inside of the mouth, a furnace when it barks.
  sphere { 0, 1 scale <0.15, 0.02 + 0.06 * Jaw, 0.05> translate <0.15, -0.04, 0>
    pigment { rgb (0.15 + 1.4 * Bark) * <1, 0.3, 0.07> } finish { emission 0.9 diffuse 0.1 } }
}
#declare Hound = union {
  blob { threshold 0.5
    // Deep chest, tucked waist, heavy haunch, the shoulder hump of a fighter.
    sphere { Sh + <0.0, -0.08, 0>, 0.42, 1 }
    sphere { Sh + <0.0, 0.06, 0>, 0.36, 0.9 }
    sphere { Sh + <0.1, -0.18, 0>, 0.26, 0.7 }
    sphere { (Sh + Hp) / 2 + <0.1, 0.0, 0>, 0.3, 0.8 }
    sphere { (Sh + Hp) / 2 + <-0.08, 0.05, 0>, 0.2, 0.8 }
    sphere { Hp + <0, 0.03, 0>, 0.27, 1 }
    // Neck, thick as the head.
    cylinder { Sh + <0.04, 0.02, 0>, NeckEnd, 0.25, 1 }
    FrontLeg(1, 0.42 + 0.04 * Bark) FrontLeg(-1, 0.24 + 0.04 * Bark)
    HindLeg(1, -0.3) HindLeg(-1, -0.46)
    texture { HoundSkin }
  }
  // Crest of quills down the neck and back, raised with the bark.
  #for (I, 0, 11)
    #local T = I / 11;
    #local Bp = NeckEnd * (1 - T) * (1 - T) + (Sh + <0, 0.2, 0>) * 2 * T * (1 - T) + (Hp + <0, 0.15, 0>) * T * T;
    #local Len = (0.16 + 0.06 * Bark + 0.05 * Crouch) * (1.3 - 0.9 * T) + 0.04;
    cone { Bp + <0, -0.04, 0>, 0.035, Bp + <-Len * 0.75, Len, (mod(I, 2) - 0.5) * 0.08>, 0 texture { HornT } }
  #end
  // The tail: a whip of hide ending in a knot of spurs, lashing up on the bark.
  #local TA = Hp + <-0.12, 0.06, 0>;
  #local TUp = -0.2 + 0.6 * Bark + 0.05 * Breath;
  #local TR = 1 - 0.3 * Bark;  // the tail lashes up rather than out
  sphere_sweep { cubic_spline 5, TA + <0.08, 0, 0>, 0.05, TA, 0.05, TA + <-0.14 * TR, -0.12 + 0.2 * TUp, 0.03>, 0.035,
    TA + <-0.26 * TR, -0.2 + 0.45 * TUp, 0.07>, 0.022, TA + <-0.32 * TR, -0.15 + 0.7 * TUp, 0.1>, 0.015 texture { HoundSkin } }
  #local TT = TA + <-0.3 * TR, -0.16 + 0.64 * TUp, 0.09>;
  #for (K, 0, 3) cone { TT, 0.018, TT + 0.06 * <-cos(K * 1.6), sin(K * 1.6 + 0.5), sin(K * 2.3)>, 0 texture { HornT } } #end
  // Iron collar, spiked.
  #declare Cc = Sh + <0.04, 0.06, 0> + 0.55 * (NeckEnd - Sh - <0.04, 0.06, 0>);
  #local Nd = vnormalize(NeckEnd - Sh - <0.04, 0.06, 0>);
  union {
    torus { 0.13, 0.025 rotate z * 90 texture { IronT } }
    #for (K, 0, 6) cone { <0, 0.13, 0>, 0.018, <0, 0.19, 0>, 0 rotate x * (K * 360 / 7 + 10) texture { IronT } } #end
    rotate z * (degrees(atan2(Nd.y, Nd.x))) translate Cc }
  object { HoundHead scale 1.15 rotate z * HeadPitch translate NeckEnd + <0.02, 0.01, 0> }
}
#declare HoundX = transform { scale 0.72 rotate y * 145 translate <1.38, 0, 3.1> }
// The hound casts no shadow of its own, which would reach past its cell onto the wall; a soft
// pool of shadow on the straw under it stands in, moving with it.
object { Hound transform HoundX no_shadow }
cylinder { <0, 0.004, 0>, <0, 0.006, 0>, 1 pigment { spherical color_map { [0 rgbt <0, 0, 0, 1>] [0.6 rgbt <0.01, 0.005, 0.004, 0.45>] [1 rgbt <0.01, 0.005, 0.004, 0.25>] } }
  finish { diffuse 0 } scale <0.62 + 0.04 * Bark, 1, 0.3> translate <-0.04 + 0.05 * Bark, 0, 0> transform HoundX no_shadow }
// chain from its collar down to the floor by its fore paws
#declare Cw = vtransform(Cc, HoundX);
#declare UpSp = spline { natural_spline 0, Gf, 0.25, Gf + <0.12, 0, 0.12>, 0.65, (Gf + Cw) / 2 + <0.05, -0.1, -0.05>, 1, Cw }
union { ChainAlong(UpSp, 18, 1) no_shadow }
)pov";
    return s.str();
}

// The anchor is passed as scene text, not as numbers, so it is worked out when POV-Ray parses the
// scene and follows TorchP if the header moves it. The brackets keep the sum whole should it land
// inside a larger expression. Its -0.02 in z matches the offset of the torch head built in
// kennelSet, whose cone runs from y 1.50 to 1.64; the anchor sits at 1.62, just below the rim. If
// the head is moved relative to TorchP, this offset has to follow or the flame will stand apart
// from it. The phase is handed on unchanged.
std::string kennelTorchFlame(double phase) { return povFlame("(TorchP + <0, 0.0, -0.02>)", 0.46, 0.08, phase, 1); }

// The offset follows the candle stub in kennelSet, which is set 0.05 towards the viewer from
// CandleP and ends 0.04 below it. With CandleP at y 2.40 the stub's top is at 2.36 and the anchor
// at 2.35, so the flame's anchor lies 0.01 inside the wax rather than hovering over it. The
// candle's light sits at CandleP itself, 0.05 above the anchor, and so moves along with both. The
// last argument is 2 where the torch passes 1, so the two calls differ even when they are given
// the same phase.
std::string kennelCandleFlame(double phase) { return povFlame("(CandleP + <0, -0.05, -0.05>)", 0.14, 0.024, phase, 2); }

}  // namespace assetgen
