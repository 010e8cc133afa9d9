/*
 * Builds the POV-Ray scene text for the pictures scene 9 is layered from: the still shrine, the
 * demon at one phase of his loop, and the fire at that phase. Nothing is rendered here; v1Scene9
 * puts the returned strings into its render jobs. All three texts start from the same header, so
 * camera, measures and brazier agree and the pictures line up when laid over each other. POV-Ray
 * reads a scene from top to bottom, so the pieces are joined in a fixed order: header, then phase,
 * then the forms that read them.
 */
#include "art/V1Scene9Pov.h"

#include <cmath>

#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

// One full turn in radians, so that heatAt's sine closes over a phase of 0 to 1 and the loop has
// no jump in brightness. The 0.6 added there is the same offset that Pulse has in kDemon, which
// keeps the light around him and the glow of his seams in step; change both together. With six
// frames, phase 1/6 gives sin(1.647), about 0.997, so Heat is about 1.08 and Pulse about 1.0;
// phase 4/6 gives about -0.997, so Heat falls to about 0.92 and Pulse to about 0.5.
constexpr double kTau = 6.283185307179586;

// The camera, the shrine's measures, its lights and the brazier; `heat` scales the fire's light
// (it flickers from frame to frame).
std::string header(bool softShadows, double heat) {
    // Soft and Heat go in ahead of the lights because #if (Soft) and the light colours are read as
    // the text is parsed. The camera shows 5.12 by 3.84 units at z = 0, so on the 512 by 384
    // design picture one unit there is 100 pixels: AxisX, -0.30, lands on x = 256 - 30 = 226, the
    // middle of the cell that starts at 136 and is 180 wide. Move AxisX and the cell must move
    // too. Brazier() looks for Matte when it is called, and reseeds RC each time, so the coals lie
    // the same in every scene.
    return "#version 3.7;\n#declare Soft = " + std::string(softShadows ? "1" : "0") + ";\n#declare Heat = " +
           povNumber(heat) + ";\n" + R"pov(global_settings { assumed_gamma 1.0 max_trace_level 8 ambient_light 0 }
#default { finish { ambient 0 diffuse 0.75 } }
#include "functions.inc"
camera { perspective location <0, 0.5, -8> direction <0, 0, 8> right <5.12, 0, 0> up <0, 3.84, 0> }
#declare AxisX = -0.30;
#declare FloorY = -0.98;
#declare DaisY = -0.68;
#declare RimY = -0.20;
#declare BowlR = 0.60;
#declare BowlZ = 0.05;
#declare LavaY = FloorY - 0.06;
// lights
light_source { <AxisX, 0.25, BowlZ - 0.55> rgb Heat * <3.6, 1.45, 0.4> fade_distance 0.4 fade_power 2
  #if (Soft) area_light <0.9, 0, 0>, <0, 0.5, 0>, 2, 2 adaptive 0 #end }
light_source { <AxisX + 0.05, RimY + 0.05, BowlZ - 0.1> rgb Heat * <3.0, 1.0, 0.25> fade_distance 0.5 fade_power 2
}
// The flames behind him, on the niche and his back edges.
light_source { <AxisX - 0.5, 0.55, BowlZ + 0.5> rgb Heat * <1.5, 0.72, 0.2> fade_distance 0.55 fade_power 2
}
light_source { <AxisX + 0.5, 0.45, BowlZ + 0.45> rgb Heat * <1.5, 0.65, 0.17> fade_distance 0.55 fade_power 2
}
// The lava before the dais.
light_source { <0, LavaY + 0.12, -0.95> rgb <2.6, 0.75, 0.13> fade_distance 0.45 fade_power 2
}
light_source { <-3, 5, -6> rgb <0.03, 0.03, 0.085> shadowless }

// The brazier's bowl: hammered bronze, a thick rolled lip, a band of studs, full of coals.
#macro Brazier()
union {
  #ifdef (Matte) #local BronzeT = Matte; #local BronzeDirt = Matte; #local CoalT = Matte; #else
  #local BronzeT = texture { pigment { rgb <0.42, 0.26, 0.13> } normal { dents 0.35 scale 0.03 } finish { diffuse 0.55 specular 0.55 roughness 0.02 metallic reflection { 0.05 metallic } } }
  #local BronzeDirt = texture { pigment { granite color_map { [0 rgbt <0.05, 0.03, 0.02, 0.3>] [0.5 rgbt <0.08, 0.05, 0.03, 0.9>] [1 rgbt 1] } scale 0.15 } }
  #local CoalT = texture { pigment { crackle scale 0.05 color_map { [0 rgb <4, 2.2, 0.6>] [0.08 rgb <2.4, 0.7, 0.1>] [0.2 rgb <0.3, 0.06, 0.02>] [1 rgb <0.05, 0.025, 0.02>] } } finish { emission 0.9 diffuse 0.4 } }
  #end
  lathe { cubic_spline 9, <0.0, -0.30>, <0.05, -0.30>, <0.18, -0.29>, <0.42, -0.2>, <0.56, -0.08>, <BowlR, 0>, <BowlR - 0.02, 0.025>, <BowlR - 0.06, -0.01>, <BowlR - 0.1, -0.04>
    translate <0, RimY, 0>
    texture { BronzeT } texture { BronzeDirt } }
  torus { BowlR - 0.01, 0.035 translate y * (RimY + 0.01) texture { BronzeT } }
  #for (K, 0, 23)
    sphere { <0, 0, 0>, 0.022 translate <0.51, RimY - 0.1, 0> rotate y * (K * 15) texture { BronzeT } }
  #end
  // the coals: lumps heaped in the bowl, their cracks glowing
  blob { threshold 0.5
    #declare RC = seed(31);
    #for (K, 0, 60)
      #declare Ang = rand(RC) * 2 * pi; #declare Rd = sqrt(rand(RC)) * (BowlR - 0.12);
      sphere { <Rd * cos(Ang), RimY - 0.04 + 0.05 * rand(RC) - 0.05 * Rd, Rd * sin(Ang)>, 0.09 + 0.06 * rand(RC), 1 }
    #end
    texture { CoalT }
    clipped_by { cylinder { <0, -5, 0>, <0, 5, 0>, BowlR - 0.04 } }
    translate <0, 0, 0> }
  translate <AxisX, 0, BowlZ>
}
#end
)pov";
}

// The demon: a hulk of cooling rock plates split by molten seams, sunk to the hips in the coals,
// one claw raised over the fire and the other hooked on the bowl's rim; horned, scowling, with
// eyes and a maw that glow from the fire inside him. Reads T (the phase) and, when Matte is
// declared, wears it everywhere.
const char* const kDemon = R"pov(// The demon, in frame phase T (0..1): chest heave B, claw flex C, head turn.
#declare B = 0.5 - 0.5 * cos(2 * pi * T);
#declare C = 0.5 - 0.5 * cos(2 * pi * (T - 0.15));
#declare Pulse = 0.75 + 0.25 * sin(2 * pi * T + 0.6);
#declare SeamHot = texture { pigment { gradient y scale 1.4 translate y * -0.3 color_map { [0 rgb <3.0, 1.5, 0.4> * Pulse] [0.5 rgb <2.2, 0.75, 0.12> * Pulse] [1 rgb <0.9, 0.2, 0.03> * Pulse] } } finish { emission 1 diffuse 0 } }
#declare SeamDeep = texture { pigment { gradient y scale 1.4 translate y * -0.3 color_map { [0 rgb <1.0, 0.25, 0.04> * Pulse] [1 rgb <0.25, 0.04, 0.02> * Pulse] } } finish { emission 0.9 diffuse 0.2 } }
#declare Plate = texture { pigment { granite scale 0.25 color_map { [0 rgb <0.13, 0.085, 0.075>] [0.5 rgb <0.075, 0.055, 0.055>] [1 rgb <0.04, 0.035, 0.045>] } }
  normal { average normal_map { [1 crackle 0.6 scale 0.09] [1 granite 0.35 scale 0.04] } }
  finish { diffuse 0.85 specular 0.35 roughness 0.02 } }
#declare Hide0 = texture { crackle scale 0.14 turbulence 0.2 texture_map { [0 SeamHot] [0.008 SeamHot] [0.022 SeamDeep] [0.04 Plate] [1 Plate] } }
#declare HideFine0 = texture { crackle scale 0.07 turbulence 0.1 texture_map { [0 SeamHot] [0.008 SeamHot] [0.022 SeamDeep] [0.045 Plate] [1 Plate] } }
#declare HornT = texture { pigment { gradient y scale 0.4 color_map { [0 rgb <0.08, 0.05, 0.045>] [0.6 rgb <0.2, 0.14, 0.1>] [1 rgb <0.42, 0.33, 0.24>] } }
  normal { ripples 0.5 scale 0.02 } finish { diffuse 0.8 specular 0.4 roughness 0.015 } }
#declare Ember = texture { pigment { rgb <3.4, 2.3, 0.7> } finish { emission 1 diffuse 0 } }
#declare Maw = texture { pigment { rgb <2.8, 1.0, 0.18> * (0.8 + 0.2 * Pulse) } finish { emission 1 diffuse 0 } }
#declare Tooth = texture { pigment { gradient y scale 0.1 color_map { [0 rgb <0.5, 0.4, 0.27>] [0.7 rgb <0.32, 0.24, 0.16>] [1 rgb <0.5, 0.4, 0.27>] } } finish { diffuse 0.8 specular 0.5 roughness 0.01 } }
// the maw's walls: dull red at the lips, white-hot down the throat
#declare MawIn = texture { pigment { function { min(1, max(0, (z + 0.34) / 0.14)) } color_map { [0 rgb <0.35, 0.05, 0.02>] [0.35 rgb <1.6, 0.35, 0.05> * Pulse] [1 rgb <3.2, 1.7, 0.5> * Pulse] } } finish { emission 1 diffuse 0 } }

#ifdef (Matte)
  #declare Hide = Matte; #declare HideFine = Matte; #declare HornT = Matte; #declare Ember = Matte; #declare Maw = Matte; #declare MawIn = Matte; #declare Tooth = Matte;
#else
  #declare Hide = Hide0; #declare HideFine = HideFine0;
#end
#declare Sh = 0.02 * B;   // shoulders rise with each breath
#declare LSh = <-0.40, 0.42 + Sh, 0.05>;
#declare RSh = < 0.38, 0.40 + Sh, 0.02>;
// left arm raised, claw open over the fire; right arm braced on the rim
#declare LEl = <-0.66, 0.36 + 0.5 * Sh, -0.02>;
#declare LWr = <-0.66, 0.72 + 0.015 * C, -0.08>;
#declare REl = < 0.64, 0.12 + 0.3 * Sh, -0.05>;
#declare RWr = < 0.50, RimY + 0.04, -0.34>;
#declare HeadP = <-0.03 + 0.01 * sin(2 * pi * T), 0.69 + 0.6 * Sh, -0.2>;

#macro Finger(Base, Dir, Len, Rad, Curl)
  #local D1 = vnormalize(Dir);
  #local P1 = Base + D1 * Len * 0.45;
  #local D2 = vnormalize(D1 + <0, 0, -Curl>);
  #local P2 = P1 + D2 * Len * 0.35;
  #local D3 = vnormalize(D2 + <0, -Curl * 0.5, -Curl>);
  sphere_sweep { linear_spline 3, Base, Rad, P1, Rad * 0.8, P2, Rad * 0.6 texture { Hide } }
  cone { P2, Rad * 0.6, P2 + D3 * Len * 0.35, 0 texture { HornT } }
#end

#declare Demon = union {
  blob { threshold 0.5
    // hips sunk in the coals, belly, chest, shoulder masses
    sphere { <0, RimY - 0.05, 0.05>, 0.5, 1 scale <1, 0.8, 0.8> }
    sphere { <0, 0.05 + Sh, -0.02>, 0.44, 1 scale <0.9, 1, 0.85> }
    sphere { <-0.02, 0.34 + Sh, -0.04>, 0.5, 1.1 scale <1.15, 0.85, 0.8> }
    sphere { <-0.2, 0.52 + Sh, 0.1>, 0.3, 0.8 }
    sphere { < 0.18, 0.50 + Sh, 0.1>, 0.28, 0.8 }
    sphere { LSh, 0.34, 1 } sphere { RSh, 0.32, 1 }
    // pectoral plates, lifted by the breath
    sphere { <-0.15, 0.30 + 1.5 * Sh, -0.24>, 0.26, 0.7 } sphere { <0.14, 0.29 + 1.5 * Sh, -0.24>, 0.25, 0.7 }
    // arms
    cylinder { LSh, LEl, 0.22, 1 } cylinder { LEl, LWr, 0.19, 1 } sphere { LEl, 0.23, 0.6 }
    cylinder { RSh, REl, 0.21, 1 } cylinder { REl, RWr, 0.18, 1 } sphere { REl, 0.22, 0.6 }
    sphere { LWr, 0.15, 0.8 } sphere { RWr, 0.14, 0.8 }
    // neck
    cylinder { <0, 0.45 + Sh, 0.02>, HeadP + <0, -0.05, 0.1>, 0.22, 1 }
    texture { Hide }
    clipped_by { plane { -y, -(RimY - 0.06) } }
  }
  // spurs on the forearms and shoulders
  cone { LEl + <-0.02, -0.02, 0>, 0.05, LEl + <-0.16, -0.1, 0.02>, 0 texture { HornT } }
  cone { REl + <0.03, 0, 0>, 0.05, REl + <0.17, 0.02, 0.02>, 0 texture { HornT } }
  cone { LSh + <-0.04, 0.1, 0.02>, 0.055, LSh + <-0.1, 0.3, 0.06>, 0 texture { HornT } }
  cone { RSh + <0.03, 0.1, 0.02>, 0.05, RSh + <0.12, 0.25, 0.06>, 0 texture { HornT } }
  // the raised claw: fingers spread, flexing with the breath
  #declare Hl = LWr + <0, 0.06, 0>;
  Finger(Hl + <-0.06, 0.0, 0>, <-0.55, 1, -0.1>, 0.26, 0.042, 0.25 + 0.3 * C)
  Finger(Hl + <-0.02, 0.03, 0>, <-0.15, 1, -0.15>, 0.3, 0.045, 0.3 + 0.3 * C)
  Finger(Hl + <0.03, 0.02, 0>, <0.3, 1, -0.15>, 0.28, 0.043, 0.3 + 0.35 * C)
  Finger(Hl + <0.06, -0.04, -0.02>, <0.8, 0.5, -0.3>, 0.2, 0.04, 0.4 + 0.3 * C)
  // the braced hand: fingers hooked over the rim
  #declare Hr = RWr + <0, 0.0, 0>;
  #for (K, 0, 3)
    Finger(Hr + <-0.08 + 0.05 * K, 0.02, -0.02>, <-0.15 + 0.1 * K, -0.25, -1>, 0.16, 0.036, 1.4)
  #end
  // the head
  union {
    difference {
      blob { threshold 0.5
        sphere { <0, 0, 0>, 0.34, 1 scale <1, 1.05, 1> }
        sphere { <0, -0.1, -0.1>, 0.26, 0.8 scale <1.15, 1, 1> }
        // brow ridges, heavy and drawn down hard over the eyes
        cylinder { <-0.18, 0.1, -0.15>, <-0.025, 0.0, -0.21>, 0.1, 1.2 }
        cylinder { < 0.18, 0.1, -0.15>, < 0.025, 0.0, -0.21>, 0.1, 1.2 }
        // a short snout, its bridge creased
        cylinder { <0, -0.02, -0.2>, <0, -0.1, -0.24>, 0.07, 0.8 }
        // cheekbones
        sphere { <-0.14, -0.07, -0.15>, 0.11, 0.7 } sphere { <0.14, -0.07, -0.15>, 0.11, 0.7 }
        // the upper jaw, and the heavy lower jaw dropped open; it works with each breath
        sphere { <0, -0.15, -0.12>, 0.2, 0.7 scale <1.25, 1, 1> }
        sphere { <0, -0.31 - 0.025 * B, -0.09>, 0.24, 1 scale <1.25, 0.85, 1> }
      }
      // the maw, gaping: its corners dragged down into a snarl, fire deep in the throat
      union {
        sphere { 0, 1 scale <0.1, 0.066 + 0.01 * B, 0.13> translate <0, -0.205 - 0.012 * B, -0.3> }
        #for (S, -1, 1, 2) sphere { 0, 1 scale <0.045, 0.034, 0.11> rotate z * (S * 35) translate <S * 0.078, -0.245 - 0.012 * B, -0.29> } #end
        texture { MawIn }
      }
      texture { HideFine }
    }
    // eyes: slits of fire slanted under the brow
    #for (S, -1, 1, 2)
      sphere { 0, 1 scale <0.058, 0.014, 0.04> rotate z * (S * 24) translate <S * 0.078, -0.05, -0.225> texture { Ember } }
      light_source { <S * 0.075, -0.02, -0.25> rgb <0.5, 0.25, 0.06> fade_distance 0.05 fade_power 2 }
    #end
    light_source { <0, -0.21, -0.31> rgb <1.5, 0.6, 0.12> * Pulse fade_distance 0.05 fade_power 2 }
    // fangs: long upper canines and lower tusks, short teeth between, lit by the throat
    #for (S, -1, 1, 2)
      cone { <S * 0.068, -0.145, -0.29>, 0.016, <S * 0.064, -0.25 - 0.01 * B, -0.305>, 0 texture { Tooth } }
      cone { <S * 0.088, -0.275 - 0.02 * B, -0.275>, 0.016, <S * 0.096, -0.2 - 0.015 * B, -0.295>, 0 texture { Tooth } }
      cone { <S * 0.035, -0.145, -0.295>, 0.013, <S * 0.034, -0.18, -0.3>, 0 texture { Tooth } }
      cone { <S * 0.04, -0.262 - 0.02 * B, -0.285>, 0.013, <S * 0.04, -0.232 - 0.02 * B, -0.295>, 0 texture { Tooth } }
    #end
    cone { <0, -0.142, -0.3>, 0.012, <0, -0.172, -0.305>, 0 texture { Tooth } }
    // horns: the left sweeps up and out, the right broken off short
    sphere_sweep { cubic_spline 6, <-0.05, 0.05, 0.05>, 0.07, <-0.16, 0.16, 0.02>, 0.072, <-0.3, 0.25, 0.06>, 0.058,
      <-0.44, 0.36, 0.1>, 0.038, <-0.47, 0.46, 0.1>, 0.014, <-0.42, 0.5, 0.1>, 0.005 texture { HornT } }
    sphere_sweep { cubic_spline 5, <0.05, 0.05, 0.05>, 0.07, <0.16, 0.16, 0.02>, 0.07, <0.28, 0.24, 0.06>, 0.058,
      <0.35, 0.33, 0.08>, 0.05, <0.38, 0.38, 0.09>, 0.045 texture { HornT } }
    // a ridge of spines back over the skull
    #for (K, 0, 3)
      cone { <0.01 * K, 0.16 - 0.02 * K, 0.02 + 0.07 * K>, 0.035, <0.015 * K, 0.26 - 0.02 * K, 0.1 + 0.09 * K>, 0 texture { HornT } }
    #end
    rotate <-8, 5 * sin(2 * pi * T), 3 - 2 * B>
    translate HeadP
  }
  translate <AxisX, 0, BowlZ - 0.02>
}
)pov";

// Follows the header and the phase line, whose measures and T it reads. Each wave takes T in whole
// turns and the noise moves round a circle, so T = 1 would repeat T = 0. A box must hold its
// tongue at full sway: FSx reaches at most 0.11 * 1.45 = 0.1595, hence the 0.16 in Ex; less would
// cut the flame off flat. With Ht0 = 1.5 a tongue tops out at -0.27 + 1.5 = 1.23, under the cell's
// top edge at about 1.25, so a taller one may reach the clear rim and fail the scene.
const char* const kFire = R"pov(// The fire: tongues of glowing gas rising off the coals, behind him, beside him and before his
// belly. Each tongue narrows and dims from a hot core at its root to a red tip that fades to
// nothing; waves run up it once a loop (the tongue sways, pinches and sheds its tip), so the last
// frame leads into the first. The demon and the bowl hold it out where they stand in front of it.
#declare FlameY0 = RimY - 0.07;
#declare FU = function(y, Ht) { (y - FlameY0) / Ht }
#declare FSx = function(Uh, y, Ph) { 0.11 * pow(max(Uh, 0), 1.3) * (sin(2 * pi * (1.4 * y - T) + Ph) + 0.45 * sin(2 * pi * (2.9 * y - 2 * T) + 2.3 * Ph)) }
#declare FSz = function(Uh, y, Ph) { 0.06 * max(Uh, 0) * sin(2 * pi * (1.3 * y - T) + 1.7 * Ph) }
#declare FR = function(x, y, z, Uh, Wd, Ph) { Wd * pow(max(0, 1 - Uh), 0.55) * min(1, 0.45 + 4 * Uh)
  * min(1.25, max(0, 1 + 1.0 * Uh * sin(2 * pi * (2.2 * y - T) + 1.3 * Ph)))
  * (0.65 + 0.6 * f_noise3d(x * 9 + 0.6 * cos(2 * pi * T + Ph), y * 6, z * 9 + 0.6 * sin(2 * pi * T + Ph))) }
#declare FD = function(x, z, Uh, y, Bx, Bz, Rr, Ph) { select(Uh, 0, select(Uh - 1,
  pow(max(0, 1 - sqrt(pow(x - Bx - FSx(Uh, y, Ph), 2) + pow(z - Bz - FSz(Uh, y, Ph), 2)) / (Rr + 1e-4)), 1.1) * pow(max(0, 1 - Uh), 0.45) * min(1, Uh * 12), 0)) }
#declare Tongue = function(x, y, z, Bx, Bz, Ht, Wd, Ph) { FD(x, z, FU(y, Ht), y, Bx, Bz, FR(x, y, z, FU(y, Ht), Wd, Ph), Ph) }
#declare Bed = function(x, y, z) { select(y - FlameY0, 0, exp(-(y - FlameY0) / 0.06) * max(0, min(1, (0.5 - sqrt(x * x + z * z)) / 0.15))) }
#declare FlameMap = color_map { [0 rgb 0] [0.04 rgb <0.25, 0.02, 0.005>] [0.15 rgb <0.9, 0.18, 0.02>] [0.35 rgb <1.6, 0.6, 0.08>] [0.6 rgb <2.3, 1.4, 0.35>] [0.85 rgb <3.0, 2.4, 1.1>] [1 rgb <3.4, 3.1, 2.2>] }
// One tongue in its own tight box, so that a ray pays only for the tongues it passes through.
#macro FlameTongue(Bx, Bz, Ht0, Wd, Ph)
  #local Ht = Ht0 * (0.86 + 0.14 * sin(2 * pi * T + 3 * Ph));
  #local Ex = 1.3 * Wd + 0.16; #local Ez = 1.3 * Wd + 0.06;
  box { <Bx - Ex, FlameY0, Bz - Ez>, <Bx + Ex, FlameY0 + Ht, Bz + Ez>
    pigment { rgbt 1 } hollow
    interior { media { emission 7 method 3 intervals 1 samples 6, 6
      density { function { Tongue(x, y, z, Bx, Bz, Ht, Wd, Ph) } color_map { FlameMap } } } } }
#end
union {
  // behind him, showing between his horns, over his shoulders and beside his raised claw
  FlameTongue(-0.52, 0.30, 1.35, 0.15, 0.0) FlameTongue(-0.26, 0.40, 1.5, 0.17, 1.7) FlameTongue(0.0, 0.45, 1.42, 0.17, 3.6)
  FlameTongue(0.25, 0.38, 1.5, 0.17, 3.1) FlameTongue(0.5, 0.30, 1.4, 0.16, 4.4)
  FlameTongue(-0.42, 0.18, 1.3, 0.1, 5.0) FlameTongue(0.36, 0.15, 1.25, 0.11, 0.6)
  // beside him
  FlameTongue(-0.55, -0.1, 0.75, 0.1, 2.2) FlameTongue(0.58, 0.1, 0.95, 0.1, 5.3)
  // before his belly, low
  FlameTongue(-0.38, -0.40, 0.6, 0.09, 0.9) FlameTongue(-0.12, -0.45, 0.5, 0.1, 2.6)
  FlameTongue(0.12, -0.42, 0.62, 0.09, 3.9) FlameTongue(0.36, -0.38, 0.55, 0.1, 5.9)
  // the coals' own glow
  box { <-0.5, FlameY0, -0.5>, <0.5, FlameY0 + 0.25, 0.5>
    pigment { rgbt 1 } hollow
    interior { media { emission 7 method 3 intervals 1 samples 6, 6
      density { function { 0.6 * Bed(x, y, z) } color_map { FlameMap } } } } }
  translate <AxisX, 0, BowlZ> }
)pov";

// Sets T, which kDemon and kFire read while they are parsed, so this line has to come before both.
// The phase runs from 0 up to but not including 1: v1Scene9 passes f / 6, and since the demon's
// motion and the flames' waves are sines and cosines of whole turns of T, frame 5 at 5/6 leads
// back into frame 0. At T = 1/6 the chest heave is B = 0.5 - 0.5 * cos(60 degrees) = 0.25, while
// the claw, held back by 0.15, has only just left its lowest point: C = 0.5 - 0.5 * cos(6
// degrees), about 0.003.
std::string phaseLine(double phase) { return "#declare T = " + povNumber(phase) + ";\n"; }

// The fire breathes with the demon, a little brighter as he draws breath.
double heatAt(double phase) { return 1.0 + 0.08 * std::sin(kTau * phase + 0.6); }

}  // namespace

// Every strip of the shrine is rendered from this same text, so chance has to fall alike in each:
// the seeds are fixed numbers. The stream R is shared by the wall, the arch, the jambs, the
// pillars, the dais and the kerb in that order, so one more or one fewer rand(R) call reshapes the
// stone that follows it. The niche's back draws on its own stream RB, so it can be reworked
// without disturbing the rest. Demon and flames are absent, since v1Scene9 lays them over this one
// picture frame by frame.
std::string shrineSetScene() {
    // Heat is a plain 1.0 because this one picture lies behind all the frames. Several measures
    // below have to agree. Above its springing the wall skips stones centred within ArchR + 0.28 =
    // 1.33 of the arch's centre, and a common voussoir, 0.28 deep and centred at ArchR + 0.14 =
    // 1.19, covers the band from 1.05 to 1.33. Three dais steps of 0.1 climb from FloorY, -0.98,
    // to DaisY, -0.68, where the stem stands. The lava crust is at most 0.04 high, so its
    // container, up to LavaY + 0.045, does not cut it.
    return header(true, 1.0) + R"pov(background { rgb 0 }
#declare R = seed(907);
#macro Stone(T)
  texture { pigment { granite color_map { [0 rgb T*<0.26,0.22,0.2>] [0.5 rgb T*<0.17,0.145,0.135>] [0.85 rgb T*<0.1,0.085,0.08>] [1 rgb T*<0.05,0.045,0.045>] } scale 0.7 }
    normal { average normal_map { [1 granite 0.45 scale 0.25] [1 dents 0.6 scale 0.08] } } finish { diffuse 0.85 specular 0.06 roughness 0.08 } translate <rand(R)*10, rand(R)*10, rand(R)*10> }
#end
#declare Soot = texture { pigment { function { min(1, max(0, (y - 0.2) / 2.5 + 0.3 * f_noise3d(x * 1.5, y * 1.5, z * 1.5) - 0.15 + 0.12 * abs(x - AxisX))) }
  color_map { [0 rgbt <0.01, 0.008, 0.008, 1>] [1 rgbt <0.01, 0.008, 0.008, 0.15>] } } finish { diffuse 0.2 } }
#declare WallZ = 1.45; #declare ArchY = 0.35; #declare ArchR = 1.05;
// hand laid wall with an arched niche
#declare Open = union { cylinder { <AxisX, ArchY, WallZ - 1>, <AxisX, ArchY, WallZ + 1>, ArchR } box { <AxisX - ArchR, FloorY - 1, WallZ - 1>, <AxisX + ArchR, ArchY, WallZ + 1> } }
union {
  #declare Yc = FloorY - 0.1;
  #while (Yc < 4.2)
    #declare H = 0.18 + 0.26 * rand(R);
    #declare Xc = -4.6 - 0.5 * rand(R);
    #while (Xc < 4.6)
      #declare L = 0.3 + 0.9 * rand(R);
      #declare G = 0.025 + 0.02 * rand(R);
      #declare Cx = Xc + L / 2; #declare Cy = Yc + H / 2;
      #declare Dx = (Cx - AxisX); #declare Dy = Cy - ArchY;
      #if ( (Dy > 0 & sqrt(Dx*Dx + Dy*Dy) < ArchR + 0.28) | (Dy <= 0 & abs(Dx) < ArchR + 0.05) )
      #else
        #declare E = 0.12 + 0.3 * rand(R);
        #declare Hs = H * (0.8 + 0.2 * rand(R));
        difference {
          superellipsoid { <E, E> scale <L/2 - G, Hs/2 - G, 0.2> translate y * (rand(R) - 0.5) * (H - Hs) }
          #declare k = 0; #while (k < 3)
            #declare C = 0.03 + 0.08 * rand(R);
            box { -C, C rotate <rand(R)*90, rand(R)*90, rand(R)*90> translate <(rand(R) - 0.5) * L, (rand(R) < 0.5 ? -1 : 1) * H / 2, -0.2 + 0.08 * rand(R)> }
          #declare k = k + 1; #end
          Stone(0.7 + 0.55 * rand(R))
          texture { Soot }
          rotate <(rand(R)-0.5)*8, (rand(R)-0.5)*8, (rand(R)-0.5)*4>
          translate <Cx, Cy, WallZ + 0.05 * rand(R)>
        }
      #end
      #declare Xc = Xc + L;
    #end
    #declare Yc = Yc + H;
  #end
}
// mortar
difference { plane { -z, -(WallZ + 0.12) } object { Open } pigment { granite color_map { [0 rgb 0.05] [1 rgb 0.11] } scale 0.1 } normal { granite 0.6 scale 0.05 } }
// voussoirs of the arch
#declare N = 15;
#declare k = 0; #while (k <= N)
  #declare A = 180 * k / N;
  #declare Thick = (k = 7 | k = 8 ? 0.36 : 0.28);
  difference {
    superellipsoid { <0.2, 0.2> scale <Thick/2, 0.105 - 0.01, 0.24> }
    box { -0.05, 0.05 rotate <rand(R)*90, rand(R)*90, 0> translate <(rand(R)-0.5)*Thick, 0.1, -0.24> }
    Stone(0.9 + 0.4 * rand(R))
    translate <ArchR + 0.14, 0, 0> rotate z * (A + (rand(R)-0.5)*1.5) translate <AxisX, ArchY, WallZ - 0.06>
  }
#declare k = k + 1; #end
// jambs
#for (S, -1, 1, 2)
  #declare Yc = FloorY;
  #while (Yc < ArchY)
    #declare H = 0.2 + 0.12 * rand(R);
    #declare L = 0.26 + 0.14 * rand(R);
    superellipsoid { <0.2, 0.2> scale <L/2 - 0.02, H/2 - 0.02, 0.25> Stone(0.85 + 0.4 * rand(R))
      translate <AxisX + S * (ArchR + L/2 - 0.02), Yc + H/2, WallZ - 0.06> }
    #declare Yc = Yc + H;
  #end
#end
// The niche's back: rough rubble blackened by the fire, each stone set at its own depth, lit only
// by the fire below it, which rakes up across their faces and leaves the top in soot and shadow.
#declare RB = seed(4513);
#declare BackStone = texture { pigment { granite color_map { [0 rgb <0.17, 0.13, 0.11>] [0.45 rgb <0.1, 0.08, 0.07>] [0.8 rgb <0.05, 0.042, 0.04>] [1 rgb <0.02, 0.018, 0.018>] } scale 0.5 }
  normal { average normal_map { [1 crackle 1.4 turbulence 0.3 scale 0.14] [1 granite 1.2 scale 0.35] [0.6 dents 1.5 scale 0.04] } }
  finish { diffuse 0.85 specular 0.15 roughness 0.03 } }
#declare BackSoot = texture { pigment { function { min(1, max(0, (y - 0.15) / 1.5 + 0.5 * f_noise3d(x * 2.2, y * 2.2, z * 2.2) - 0.2)) }
  color_map { [0 rgbt <0.012, 0.01, 0.01, 0.9>] [0.5 rgbt <0.012, 0.01, 0.01, 0.4>] [1 rgbt <0.006, 0.005, 0.005, 0.03>] } } finish { diffuse 0.3 specular 0.05 roughness 0.05 } }
light_group {
  // the fire below, close to the wall: it falls off fast up the niche
  light_source { <AxisX, RimY + 0.1, WallZ + 0.05> rgb <3.0, 1.15, 0.25> fade_distance 0.35 fade_power 2 }
  // the tongues that rise behind him: a warm glow on the stones at his back, dying out towards
  // the vault and the jambs
  light_source { <AxisX + 0.05, 0.4, WallZ - 0.25> rgb <1.3, 0.5, 0.11> fade_distance 0.45 fade_power 2 }
  union {
    #declare Yc = FloorY;
    #while (Yc < ArchY + ArchR)
      #declare H = 0.1 + 0.16 * rand(RB);
      #declare Xc = AxisX - ArchR - 0.3 * rand(RB);
      #while (Xc < AxisX + ArchR)
        #declare L = 0.15 + 0.3 * rand(RB);
        #declare E1 = 0.15 + 0.35 * rand(RB); #declare E2 = 0.15 + 0.35 * rand(RB);
        #declare G = 0.01 + 0.012 * rand(RB);
        superellipsoid { <E1, E2> scale <L/2 - G, H/2 - G, 0.12>
          rotate <(rand(RB)-0.5)*12, (rand(RB)-0.5)*12, (rand(RB)-0.5)*10> translate <Xc + L/2, Yc + H/2 + 0.03 * (rand(RB) - 0.5), WallZ + 0.5 + 0.1 * rand(RB)>
          // the soot lies in the shrine's own space: it thickens up the niche, whatever stone it is on
          texture { BackStone translate <rand(RB) * 10, rand(RB) * 10, rand(RB) * 10> scale 0.7 + 0.6 * rand(RB) }
          texture { BackSoot } }
        #declare Xc = Xc + L;
      #end
      #declare Yc = Yc + H;
    #end
    clipped_by { object { Open } }
  }
  plane { -z, -(WallZ + 0.6) pigment { granite color_map { [0 rgb 0.004] [1 rgb 0.03] } scale 0.05 } normal { granite 0.8 scale 0.03 } }
  global_lights off
}
// niche side walls and vault: only the arch's upper half is a vault, so nothing rings the opening below
intersection { difference { cylinder { <AxisX, ArchY, WallZ + 0.15>, <AxisX, ArchY, WallZ + 0.66>, ArchR + 0.01 } cylinder { <AxisX, ArchY, WallZ + 0.1>, <AxisX, ArchY, WallZ + 0.7>, ArchR - 0.005 } }
  plane { -y, -ArchY } Stone(0.6) }
#for (S, -1, 1, 2) box { <AxisX + S * ArchR, FloorY, WallZ + 0.15>, <AxisX + S * (ArchR + 0.05), ArchY, WallZ + 0.66> Stone(0.6) } #end
// floor flagstones
difference { plane { y, FloorY } box { <-5, FloorY - 1, -3>, <5, FloorY + 0.1, -0.55> } pigment { crackle color_map { [0 rgb 0.015] [0.05 rgb <0.14,0.11,0.1>] [1 rgb <0.22,0.18,0.16>] } scale 0.45 } normal { crackle 0.7 scale 0.45 } finish { diffuse 0.8 } }
// pillars
#for (S, -1, 1, 2)
  #declare Px = AxisX + S * 1.72; #declare Pz = 0.55;
  union {
    #declare Yc = FloorY + 0.22;
    #while (Yc < 3.2)
      #declare H = 0.36 + 0.16 * rand(R);
      #declare Rr = 0.29 + 0.02 * rand(R);
      difference {
        superellipsoid { <1, 0.1> rotate x * 90 scale <Rr, H/2 - 0.012, Rr> }
        #declare k = 0; #while (k < 3)
          #declare C = 0.04 + 0.06 * rand(R);
          box { -C, C rotate <rand(R)*90, rand(R)*90, rand(R)*90> translate <Rr, (rand(R) < 0.5 ? -1 : 1) * H / 2, 0> rotate y * (90 + 180 * rand(R)) }
        #declare k = k + 1; #end
        Stone(0.8 + 0.4 * rand(R)) texture { Soot }
        rotate y * rand(R) * 360 translate <Px + 0.01 * (rand(R) - 0.5), Yc + H/2, Pz> }
      #declare Yc = Yc + H;
    #end
    superellipsoid { <0.15, 0.15> scale <0.42, 0.11, 0.42> Stone(1) translate <Px, FloorY + 0.11, Pz> }
  }
#end
// dais steps
#declare Sy = FloorY;
#for (I, 0, 2)
  #declare Hw = 1.4 - 0.3 * I; #declare Zf = -0.4 + 0.17 * I;
  #declare Xc = AxisX - Hw;
  #while (Xc < AxisX + Hw - 0.05)
    #declare L = min(0.3 + 0.4 * rand(R), AxisX + Hw - Xc);
    difference {
      superellipsoid { <0.15, 0.15> scale <L/2 - 0.015, 0.05, (1.2 - Zf)/2> }
      box { -0.04, 0.04 rotate <rand(R)*90, rand(R)*90, 0> translate <(rand(R)-0.5)*L, 0.05, -(1.2 - Zf)/2> }
      Stone(0.9 + 0.4 * rand(R))
      translate <Xc + L/2, Sy + 0.05, Zf + (1.2 - Zf)/2>
    }
    #declare Xc = Xc + L;
  #end
  #declare Sy = Sy + 0.1;
#end
Brazier()
// brazier stem
union {
  cylinder { <AxisX, DaisY, BowlZ>, <AxisX, DaisY + 0.06, BowlZ>, 0.3 }
  cone { <AxisX, DaisY + 0.06, BowlZ>, 0.2, <AxisX, RimY - 0.3, BowlZ>, 0.08 }
  pigment { rgb <0.3, 0.2, 0.12> } finish { specular 0.5 roughness 0.03 metallic diffuse 0.6 } normal { bumps 0.3 scale 0.04 }
}
// lava channel
#declare Cr = function { pattern { crackle turbulence 0.25 scale <0.32, 1, 0.22> } }
box { <-3.5, LavaY - 0.1, -1.6>, <3.5, LavaY, -0.55>
  texture { pigment { bozo turbulence 0.6 color_map { [0 rgb <3.2, 1.9, 0.6>] [0.5 rgb <2.4, 0.8, 0.1>] [1 rgb <1.2, 0.25, 0.03>] } scale 0.15 } finish { emission 1 diffuse 0 } } }
isosurface { function { y - LavaY - 0.04 * min(1, max(0, Cr(x, 0, z) - 0.1) * 8) }
  contained_by { box { <-3.5, LavaY - 0.01, -1.6>, <3.5, LavaY + 0.045, -0.55> } } max_gradient 12 accuracy 0.005
  texture { pigment { gradient y color_map { [0 rgb <2.6, 0.9, 0.12>] [0.3 rgb <0.8, 0.14, 0.03>] [0.6 rgb <0.05, 0.025, 0.02>] [1 rgb <0.07, 0.045, 0.04>] } scale 0.04 translate y*LavaY }
    finish { emission 0.9 diffuse 0.35 } }
  texture { pigment { granite color_map { [0 rgbt <0.05,0.03,0.03,0.2>] [1 rgbt 1] } scale 0.1 } normal { granite 0.8 scale 0.05 } }
}
// channel banks

// banks of the channel: a kerb of blocks on the dais side
#declare Xc = -3.4;
#while (Xc < 3.4)
  #declare L = 0.25 + 0.35 * rand(R);
  superellipsoid { <0.3, 0.3> scale <L/2 - 0.02, 0.07, 0.09> Stone(0.8 + 0.4 * rand(R)) rotate y*(rand(R)-0.5)*6 translate <Xc + L/2, FloorY - 0.03, -0.5> }
  #declare Xc = Xc + L;
#end

)pov";
}

// Gives the demon and the brazier at one phase of the loop and nothing else, on a clear ground,
// for laying over the shrine. Drawing the bowl again with him does two things: its lip and coals
// hide the parts of him that sink behind them, and it takes the flicker of heatAt, which the still
// shrine does not have. Its stem is left to the shrine: that reaches down to DaisY, -0.68, below
// the cell's lower edge at about -0.6, and here it would count as demon in the clear rim and make
// v1Scene9 fail.
std::string shrineDemonScene(double phase) {
    // The header comes first because kDemon uses RimY, AxisX and BowlZ, and the phase line next
    // because kDemon uses T. Matte stays undeclared, so demon and bowl wear their full textures. A
    // transmit of 1 in the background leaves the ground clear where no form is hit; an opaque one
    // would hide the shrine under the whole cell. With no_shadow he does not block the light just
    // over the coals, which lies inside his hips; without it his own body would shut that light
    // in. Shadows here are hard, as passing false leaves out the area light.
    return header(false, heatAt(phase)) + phaseLine(phase) + "background { rgbt <0, 0, 0, 1> }\n" + kDemon +
           "object { Demon no_shadow }\nBrazier()\n";
}

// Gives the fire's light alone. Black in this picture means no light added, because v1Scene9 sums
// it onto the frame with CompositionMode_Plus, so whatever is not flame has to come out as exactly
// 0, and one stray value in the cell's outer 2 pixels is reported as fire reaching the rim. The
// phase must be the one given to shrineDemonScene for the same frame: the black demon here has to
// cover the same pixels as the painted one, or the flames behind him would spill over his edges or
// leave a dark gap beside him.
std::string shrineFireScene(double phase) {
    // Matte must be declared before kDemon and before Brazier() is called, as both test for it
    // with #ifdef at the moment they are read. Its pigment, diffuse, emission and specular are all
    // 0, so seams, eyes, coals and bronze turn black yet still block what is behind them. Without
    // it their glow would be added a second time over the demon's own picture; without the demon,
    // tongues behind his back would shine through his chest. The gas itself only emits, so it
    // needs no lamp, and the tongues in front of his belly still add their light over him.
    return header(false, heatAt(phase)) + phaseLine(phase) + "background { rgb 0 }\n" +
           "#declare Matte = texture { pigment { rgb 0 } finish { diffuse 0 emission 0 specular 0 } }\n" + kDemon +
           "object { Demon }\nBrazier()\n" + kFire;
}

}  // namespace assetgen
