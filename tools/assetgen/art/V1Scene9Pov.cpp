#include "art/V1Scene9Pov.h"

#include <cmath>

#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

// The camera, the shrine's measures, its lights and the brazier; `heat` scales the fire's light
// (it flickers from frame to frame).
std::string header(bool softShadows, double heat) {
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
#declare Tooth = texture { pigment { rgb <0.12, 0.08, 0.06> } finish { diffuse 0.8 specular 0.5 roughness 0.01 } }

#ifdef (Matte)
  #declare Hide = Matte; #declare HideFine = Matte; #declare HornT = Matte; #declare Ember = Matte; #declare Maw = Matte; #declare Tooth = Matte;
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
    blob { threshold 0.5
      sphere { <0, 0, 0>, 0.34, 1 scale <1, 1.05, 1> }
      sphere { <0, -0.1, -0.1>, 0.26, 0.8 scale <1.15, 1, 1> }
      // brow ridges, drawn down into a scowl
      cylinder { <-0.17, 0.09, -0.15>, <-0.02, 0.03, -0.2>, 0.09, 1 }
      cylinder { < 0.17, 0.09, -0.15>, < 0.02, 0.03, -0.2>, 0.09, 1 }
      // cheekbones
      sphere { <-0.14, -0.07, -0.15>, 0.11, 0.7 } sphere { <0.14, -0.07, -0.15>, 0.11, 0.7 }
      // heavy jaw
      sphere { <0, -0.2, -0.1>, 0.24, 1 scale <1.3, 0.85, 1> }
      texture { HideFine }
    }
    // eyes: slits of fire deep under the scowling brow
    #for (S, -1, 1, 2)
      sphere { 0, 1 scale <0.06, 0.022, 0.04> rotate z * (S * 22) translate <S * 0.078, -0.035, -0.2> texture { Ember } }
      light_source { <S * 0.075, -0.01, -0.25> rgb <0.5, 0.25, 0.06> fade_distance 0.05 fade_power 2 }
    #end
    // the maw: jaws parted on a throat of fire, teeth black against it
    #for (S, -1, 1, 2)
      difference {
        sphere { 0, 1 scale <0.075, 0.045 + 0.012 * B, 0.08> }
        sphere { 0, 1 scale <0.2, 0.06, 0.2> translate <0, 0.075, 0> }
        rotate z * (S * 14) translate <S * 0.055, -0.215, -0.2> texture { Maw } }
    #end
    light_source { <0, -0.2, -0.3> rgb <1.2, 0.45, 0.08> * Pulse fade_distance 0.06 fade_power 2 }
    #declare Fang = array[6] { 0.075, 0.035, 0.05, 0.03, 0.045, 0.08 }
    #for (K, 0, 5)
      #declare Tx = -0.09 + K * 0.036; #declare Ty = -0.175 - 0.1 * abs(Tx);
      cone { <Tx, Ty, -0.265 + 0.1 * abs(Tx)>, 0.015, <Tx * 0.95, Ty - Fang[K], -0.275 + 0.1 * abs(Tx)>, 0 texture { Tooth } }
    #end
    #for (K, 0, 3)
      #declare Tx = -0.06 + K * 0.04; #declare Ty = -0.265 - 0.1 * abs(Tx);
      cone { <Tx, Ty, -0.255 + 0.1 * abs(Tx)>, 0.013, <Tx, Ty + 0.04 + 0.015 * mod(K, 2), -0.265 + 0.1 * abs(Tx)>, 0 texture { Tooth } }
    #end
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

const char* const kFire = R"pov(// Fire rising off the coals and around him, a volume of glowing gas; the demon and the bowl hold
// it out where they stand in front of it. Tongues are torn upward by noise that climbs one whole
// step per loop, cross-faded so that the last frame leads into the first; everything fades out
// well inside the box, so no edge of it shows.
#declare FlameLo = RimY - 0.08; #declare FlameHi = 1.08; #declare FlameHw = 0.76; #declare FlameD = 0.55;
#declare Rise = function(x, y, z, s) { f_noise3d(x * 5, (y - s) * 2.2, z * 5) * 0.7 + f_noise3d(x * 11, (y - 2 * s) * 5, z * 11) * 0.3 }
#declare Edge = function(a, lo, hi) { min(1, max(0, (a - lo) / (hi - lo))) }
#declare FlameF = function(x, y, z) {
  (exp(-(y - RimY) / select(z + 0.2, 0.15, 1.0)) * Edge(0.72 - 0.3 * max(0, y - RimY) - sqrt(x * x + z * z * 2), 0, 0.25) * 1.8
    + 3.2 * (Rise(x, y, z, T * 1.2) * (1 - T) + Rise(x, y, z, (T - 1) * 1.2) * T - 0.5) - 0.15)
  * Edge(y, FlameLo, FlameLo + 0.05) * Edge(FlameHi - y, 0, 0.3) * Edge(FlameHw - abs(x), 0, 0.18) * Edge(FlameD - abs(z), 0, 0.12) * 1.6 }
box { <-FlameHw, FlameLo, -FlameD>, <FlameHw, FlameHi, FlameD>
  pigment { rgbt 1 } hollow
  interior { media { emission 1 method 3 intervals 1 samples 16, 16
    density { function { max(0, FlameF(x, y, z)) } color_map { [0 rgb 0] [0.1 rgb <0.5, 0.07, 0.01>] [0.35 rgb <1.3, 0.4, 0.05>] [0.7 rgb <2.0, 1.0, 0.22>] [1 rgb <2.8, 1.9, 0.75>] } } } }
  translate <AxisX, 0, BowlZ> }
)pov";

std::string phaseLine(double phase) { return "#declare T = " + povNumber(phase) + ";\n"; }

// The fire breathes with the demon, a little brighter as he draws breath.
double heatAt(double phase) { return 1.0 + 0.08 * std::sin(kTau * phase + 0.6); }

}  // namespace

std::string shrineSetScene() {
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
// niche back: smaller stones, deeper
union {
  #declare Yc = FloorY;
  #while (Yc < ArchY + ArchR)
    #declare H = 0.16 + 0.12 * rand(R);
    #declare Xc = AxisX - ArchR - 0.3 * rand(R);
    #while (Xc < AxisX + ArchR)
      #declare L = 0.25 + 0.45 * rand(R);
      superellipsoid { <0.25, 0.25> scale <L/2 - 0.02, H/2 - 0.02, 0.15> Stone(0.8 + 0.5 * rand(R))
        rotate <(rand(R)-0.5)*4, (rand(R)-0.5)*4, (rand(R)-0.5)*2> translate <Xc + L/2, Yc + H/2, WallZ + 0.55> }
      #declare Xc = Xc + L;
    #end
    #declare Yc = Yc + H;
  #end
  clipped_by { object { Open } }
}
plane { -z, -(WallZ + 0.68) pigment { rgb 0.04 } }
// niche side walls and vault
difference { cylinder { <AxisX, ArchY, WallZ + 0.15>, <AxisX, ArchY, WallZ + 0.66>, ArchR + 0.01 } cylinder { <AxisX, ArchY, WallZ + 0.1>, <AxisX, ArchY, WallZ + 0.7>, ArchR - 0.005 } Stone(0.6) }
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

std::string shrineDemonScene(double phase) {
    return header(false, heatAt(phase)) + phaseLine(phase) + "background { rgbt <0, 0, 0, 1> }\n" + kDemon +
           "object { Demon no_shadow }\nBrazier()\n";
}

std::string shrineFireScene(double phase) {
    return header(false, heatAt(phase)) + phaseLine(phase) + "background { rgb 0 }\n" +
           "#declare Matte = texture { pigment { rgb 0 } finish { diffuse 0 emission 0 specular 0 } }\n" + kDemon +
           "object { Demon }\nBrazier()\n" + kFire;
}

}  // namespace assetgen
