// The dungeon cell of scene 11 as POV-Ray scene text: the cell (hand-laid walls sweating damp, a
// barred door, a grate under the vault, flags, straw, chains), the prisoner hanging in his chains in
// one pose, and the three small moving things: the torch's flame, the lantern swinging on its
// chain, a drop of water gathering under the grate and falling. Every part is lit by the same
// lights as the cell and rendered on its own over a transparent ground.
#include "art/V1Scene11Pov.h"

#include <cmath>
#include <sstream>

#include "art/PovFlame.h"
#include "art/PovDesign.h"
#include "art/PovStone.h"
#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

// Measures, lights and the textures the parts share.
const char* const kCommon = R"pov(#include "transforms.inc"
#declare FloorY = -1.34;
#declare WallZ = 2.0;
#declare TorchP = <-1.13, 2.26, 1.82>;
#declare LampP = <-0.14, 1.615, 0>;
#declare GrateP = <1.04, 2.62, WallZ>;
// The lantern hung from the vault is the key; the torch by the door lights the left of the cell.
light_source { LampP rgb <3.2, 1.7, 0.62> fade_distance 0.5 fade_power 2 }
light_source { TorchP + <0, 0.2, -0.15> rgb <3.4, 1.5, 0.45> fade_distance 0.3 fade_power 2 }
// Cold night through the grate, falling in from behind and above.
light_source { GrateP + <0.0, -0.1, -0.2> rgb <0.17, 0.27, 0.62> spotlight point_at <0.84, 0.5, 0> radius 18 falloff 34 tightness 4 fade_distance 1.0 fade_power 2 }
// The lantern's light thrown back up off the flags and the straw, warm under the legs.
light_source { <0.7, -1.15, -0.5> rgb <0.09, 0.055, 0.03> fade_distance 0.9 fade_power 2 shadowless }
// Blue-violet fill from the dark the viewer stands in.
light_source { <3, 3, -9> rgb <0.018, 0.022, 0.055> shadowless }
#declare Iron = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.16, 0.15, 0.15>] [0.7 rgb <0.08, 0.075, 0.075>] [1 rgb <0.16, 0.08, 0.04>] } }
  normal { bumps 0.4 scale 0.02 } finish { specular 0.7 roughness 0.015 metallic diffuse 0.7 } }
#declare R = seed(1101);
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.15, 0.135, 0.12>] [0.45 rgb T*<0.095, 0.088, 0.08>] [0.8 rgb T*<0.06, 0.056, 0.052>] [1 rgb T*<0.03, 0.03, 0.03>] } scale 0.8 }
  normal { average normal_map { [1 granite 0.5 scale 0.3] [1 wrinkles 0.7 scale 0.12] } } finish { diffuse 0.8 specular 0.05 roughness 0.1 } #end
// Damp: water seeps from under the grate and down the wall, and rises from the floor; the wet
// stone is darker, greened at the foot, and glints.
#declare Soot = texture { pigment { function { min(max(
    max(0, 1 - abs(x - 0.97 + 0.25 * f_noise3d(0, y * 1.5, 0)) / (0.35 + 0.1 * (2.6 - y))) * min(1, max(0, 2.5 - y)) * (0.6 + 0.6 * f_noise3d(x * 9, y * 1.2, 0))
    + max(0, 1 - (y - FloorY) / 0.9) * (0.5 + 0.5 * f_noise3d(x * 3, y * 3, z * 3))
    + 0.2 * f_noise3d(x * 1.5, y * 1.5, 1)
    // Smoke from the torch and the lantern blackens the wall towards the vault.
    + max(0, (y - 1.9) / 1.6) * (0.7 + 0.3 * f_noise3d(x * 2, y * 2, 2)) + 0.25 * max(0, abs(x - 0.4) - 2.2), 0), 1) }
  color_map { [0 rgbt <0.01, 0.012, 0.01, 1>] [0.5 rgbt <0.012, 0.02, 0.012, 0.55>] [1 rgbt <0.006, 0.012, 0.006, 0.2>] } }
  finish { diffuse 0.4 specular 0.45 roughness 0.008 } }
#declare Pivot = <-0.14, 1.88, 0>;
// Chains: links of round iron laid from A to B, every other one turned a quarter.
#macro ChainLine(A, B, L)
  #local D = B - A; #local N = max(1, int(vlength(D) / L));
  union { #for (K, 0, N - 1)
    torus { L * 0.42, L * 0.13 scale <1, 1, 1.55> rotate y * 90 * mod(K, 2) Reorient_Trans(z, D) translate A + D * (K + 0.5) / N }
  #end texture { Iron } }
#end
)pov";

// The prisoner in the pose declared before it (Breath, Moan, Sway), as the object Figure.
const char* const kFigure = R"pov(// He hangs a little back from the plane the design is measured on.
#declare Deep = <0, 0, 0.2>;
#declare WL = <0.37, 1.5, 0.04>; #declare WR = <1.33, 1.53, 0.02>;
#declare Lift = 0.035 * Breath + 0.03 * Moan;
#declare ShL = <0.59 + 0.01 * Sway, 0.7 + Lift, 0.02>; #declare ShR = <1.1 + 0.01 * Sway, 0.73 + Lift, 0.0>;
#macro Toward(A, B, T) (A + (B - A) * T) #end
// Elbows bow a little outward and back.
#declare ElL = Toward(ShL, WL, 0.47) + <-0.05, 0, 0.05>; #declare ElR = Toward(ShR, WR, 0.47) + <0.05, 0, 0.05>;
#declare Pel = <0.8 + 0.015 * Sway, -0.16 + 0.5 * Lift, 0.0>;
#declare HipL = Pel + <-0.13, -0.04, 0>; #declare HipR = Pel + <0.13, -0.02, 0>;
#declare KnL = <0.66 + 0.01 * Sway, -0.7, -0.2>; #declare KnR = <1.02, -0.76, -0.06>;
#declare AnL = <0.63, -1.23, 0.06>; #declare AnR = <1.1, -1.24, -0.02>;
#declare Chest = <0.845 + 0.01 * Sway, 0.4 + 0.6 * Lift, 0.0>;
#declare NeckB = <0.845, 0.72 + Lift, 0.02>;
// The head hangs forward on the chest; as it moans it lifts and rolls back.
#declare HeadPitch = -34 + 58 * Moan;    // degrees back
#declare HeadRoll = -12 + 10 * Moan + 3 * Sway;
#declare NeckT = NeckB + <0.0, 0.1 + 0.05 * Moan, -0.03 - 0.05 * (1 - Moan)>;
#declare HeadX = transform { rotate x * HeadPitch rotate z * HeadRoll translate NeckT }
#macro HdP(V) vtransform(V, HeadX) #end
#declare Jaw = 0.08 + 0.92 * Moan;
// Blob radii given as the size the part shows (a lone component of strength 1 shows 0.54 of its radius).
#macro Bs(P, Rv, S) sphere { P, Rv / 0.54, S } #end
#macro Bc(A, B, Rv, S) cylinder { A, B, Rv / 0.54, S } #end
#declare Ca = 0.2 + 0.012 * Breath; #declare Cb = 0.28; #declare Cc = 0.145 + 0.02 * Breath;
#declare SkinT = texture {
  pigment { bozo turbulence 0.5 scale 0.12 color_map { [0 rgb <0.5, 0.4, 0.28>] [0.45 rgb <0.45, 0.35, 0.25>] [0.7 rgb <0.38, 0.29, 0.23>] [0.88 rgb <0.33, 0.22, 0.2>] [1 rgb <0.26, 0.2, 0.2>] } }
  normal { average normal_map { [1 wrinkles 0.35 scale 0.03] [1 bumps 0.2 scale 0.01] } }
  finish { diffuse 0.85 specular 0.18 roughness 0.035 } }
#declare Grime = texture { pigment { function { min(max((-0.6 - y) / 0.7 + 0.4 * f_noise3d(x * 6, y * 6, z * 6) - 0.2, 0), 1) }
  color_map { [0 rgbt <0.08, 0.06, 0.04, 1>] [1 rgbt <0.08, 0.06, 0.04, 0.25>] } } }
#declare Body = blob { threshold 0.5
  // Rib cage (its own skin a little inside the ribs), the chest over it, a hollow belly and a
  // bony pelvis.
  sphere { 0, 1, 1 scale <Ca, Cb, Cc> * 0.94 / 0.54 translate Chest }
  Bs(Chest + <0, 0.17, 0.03>, 0.15, 0.45)
  Bc(ShL + <0.05, -0.06, 0.02>, ShR + <-0.05, -0.06, 0.02>, 0.08, 0.7)
  Bc(Chest + <0, -0.2, 0.05>, Pel + <0, 0.05, 0.04>, 0.085, 0.9)
  Bs(Pel + <0, 0.03, 0.015>, 0.14, 1)
  Bs(Pel + <-0.12, 0.08, -0.03>, 0.035, 0.5) Bs(Pel + <0.12, 0.09, -0.03>, 0.035, 0.5)
  // Ribs: each a row of little spheres just under the skin, from the breastbone round the side,
  // falling as they go; the lower ones stop short of the front, so the arch under them shows.
  #for (I, 0, 7)
    #local Yi = 0.2 - 0.055 * I;
    #for (S, -1, 1, 2)
      #for (Ph, 20 + (I > 4 ? 14 * (I - 4) : 0), 100, 6)
        #local Yp = Yi - (0.06 + 0.012 * I) * sin(radians(Ph * 1.5));
        #local Ks = 0.955 * sqrt(max(0.0, 1 - pow(Yp / (0.94 * Cb), 2)));
        #local P = Chest + <S * Ca * Ks * sin(radians(Ph)), Yp, -Cc * Ks * cos(radians(Ph))>;
        #if (Ks > 0.3) Bs(P, 0.021, (I < 2 ? 0.05 : 0.1) * min(1, (Ks - 0.3) * 3) * (0.6 + 0.4 * sin(radians(Ph)))) #end
      #end
    #end
  #end
  // Collarbones.
  Bc(NeckB + <-0.03, -0.03, -0.06>, ShL + <0.02, 0.0, -0.04>, 0.02, 0.5)
  Bc(NeckB + <0.03, -0.03, -0.06>, ShR + <-0.02, 0.0, -0.04>, 0.02, 0.5)
  // Neck, with the cords that stand out of it as it strains.
  Bc(NeckB, NeckT, 0.05, 1)
  Bc(HdP(<-0.05, 0.03, 0.0>), NeckB + <-0.02, -0.02, -0.07>, 0.012 + 0.006 * Moan, 0.5)
  Bc(HdP(<0.05, 0.03, 0.0>), NeckB + <0.02, -0.02, -0.07>, 0.012 + 0.006 * Moan, 0.5)
  // Shoulders hunched up by the chains, arms wasted to the bone, knobbed at the elbow.
  #macro Arm(Sh, El, Wr, Side)
    Bs(Sh, 0.062, 1)
    Bc(Sh, El, 0.04, 0.9)
    Bs(El, 0.034, 0.7)
    Bc(El, Toward(El, Wr, 0.55), 0.034, 0.8)
    Bc(Toward(El, Wr, 0.5), Wr, 0.024, 0.9)
    // The hand flops forward over the cuff, fingers hanging.
    #local D = vnormalize(Wr - El);
    #local Pm = Wr + D * 0.06 + <Side * 0.01, 0, -0.03>;
    Bc(Wr, Pm, 0.024, 0.9)
    Bs(Pm, 0.032, 0.8)
    #for (F, 0, 3)
      #local Fb = Pm + <Side * (F - 1.5) * 0.016, 0.01, -0.025>;
      #local Fm = Fb + <Side * (F - 1.5) * 0.006, -0.02, -0.04>;
      Bc(Fb, Fm, 0.011, 0.9) Bc(Fm, Fm + <0, -0.045 + 0.004 * F, -0.005>, 0.009, 0.9)
    #end
    Bc(Pm + <-Side * 0.03, -0.01, -0.01>, Pm + <-Side * 0.045, -0.05, -0.04>, 0.011, 0.9)
  #end
  Arm(ShL, ElL, WL, -1) Arm(ShR, ElR, WR, 1)
  // Legs: thin thighs, big knees, shins like sticks, knobbed ankles, long feet.
  #macro Leg(Hp, Kn, An, Turn)
    Bc(Hp, Toward(Hp, Kn, 0.5), 0.068, 0.9)
    Bc(Toward(Hp, Kn, 0.4), Kn, 0.045, 0.9)
    Bs(Kn + <0, 0.01, 0.005>, 0.046, 0.6)
    Bs(Kn + <0, 0.0, -0.035>, 0.028, 0.45)
    Bc(Kn, Toward(Kn, An, 0.35), 0.04, 0.9)
    Bc(Toward(Kn, An, 0.3), An, 0.027, 0.9)
    Bs(An + <-0.02, 0, 0>, 0.022, 0.5) Bs(An + <0.02, 0, 0>, 0.022, 0.5)
    Bs(An + <0, -0.07, 0.035>, 0.035, 0.8)
    Bc(An + <0, -0.05, 0.02>, An + <Turn, -0.085, -0.15>, 0.032, 0.9)
    Bs(An + <Turn, -0.09, -0.17>, 0.03, 0.8)
    #for (T, 0, 3) Bc(An + <Turn + (T - 1.5) * 0.017, -0.095, -0.17>, An + <Turn * 1.2 + (T - 1.5) * 0.02, -0.105, -0.22>, 0.011, 0.9) #end
  #end
  Leg(HipL, KnL, AnL, -0.03) Leg(HipR, KnR, AnR, 0.04)
  // The skull under thin skin: cranium, brow, cheekbones, a hollow under each, the jaw hanging.
  Bs(HdP(<0, 0.17, 0.025>), 0.122, 1)
  Bs(HdP(<0, 0.1, -0.06>), 0.075, 0.7)
  Bs(HdP(<-0.05, 0.1, -0.1>), 0.025, 0.5) Bs(HdP(<0.05, 0.1, -0.1>), 0.025, 0.5)
  Bs(HdP(<-0.058, 0.04, -0.085>), 0.022, 0.6) Bs(HdP(<0.058, 0.04, -0.085>), 0.022, 0.6)
  Bs(HdP(<-0.035, 0.075, -0.135>), 0.03, -0.8) Bs(HdP(<0.035, 0.075, -0.135>), 0.03, -0.8)
  Bc(HdP(<0, 0.08, -0.12>), HdP(<0, 0.03, -0.145>), 0.012, 0.6)
  Bc(HdP(<-0.06, 0.03, -0.02>), HdP(<-0.03, -0.035 - 0.1 * Jaw, -0.085 + 0.03 * Jaw>), 0.022, 0.7)
  Bc(HdP(<0.06, 0.03, -0.02>), HdP(<0.03, -0.035 - 0.1 * Jaw, -0.085 + 0.03 * Jaw>), 0.022, 0.7)
  Bc(HdP(<-0.03, -0.035 - 0.1 * Jaw, -0.085 + 0.03 * Jaw>), HdP(<0.03, -0.035 - 0.1 * Jaw, -0.085 + 0.03 * Jaw>), 0.022, 0.7)
  Bs(HdP(<0, -0.01 - 0.05 * Jaw, -0.1>), 0.018 + 0.03 * Jaw, -1.4)
  texture { SkinT } texture { Grime } }
// Inside the mouth.
#declare Mouth = sphere { 0, 1 scale <0.032, 0.02 + 0.04 * Jaw, 0.04> translate HdP(<0, 0.0 - 0.045 * Jaw, -0.06>) pigment { rgb <0.012, 0.004, 0.003> } finish { diffuse 0.3 } }
// A rag of sacking at the hips.
#declare Rag = blob { threshold 0.5
  Bs(Pel + <-0.07, 0.0, -0.03>, 0.115, 1) Bs(Pel + <0.07, 0.01, -0.03>, 0.115, 1)
  Bs(Pel + <-0.1, -0.1, -0.05>, 0.07, 0.7) Bs(Pel + <0.09, -0.08, -0.04>, 0.06, 0.6)
  Bc(Pel + <-0.12, -0.02, -0.05>, Pel + <-0.15, -0.17, -0.06>, 0.035, 0.7)
  pigment { wrinkles scale <0.2, 0.04, 0.2> color_map { [0 rgb <0.13, 0.1, 0.065>] [1 rgb <0.06, 0.045, 0.03>] } } normal { wrinkles 0.9 scale <0.15, 0.03, 0.15> } finish { diffuse 0.8 } }
// Manacles on the wrists and ankles.
#macro Cuff(P, D) torus { 0.045, 0.016 scale <1, 1.6, 1> Reorient_Trans(y, D) translate P texture { Iron } } #end
#declare Figure = union { object { Body } object { Mouth } object { Rag }
  Cuff(WL + <0, 0.01, 0>, ShL - WL) Cuff(WR + <0, 0.01, 0>, ShR - WR)
  Cuff(AnL + <0, 0.05, 0>, KnL - AnL) Cuff(AnR + <0, 0.05, 0>, KnR - AnR) translate Deep }
)pov";

// Expects kCommon, the HandLaidCourses macro and kFigure ahead of it, since the chains are laid to
// WL, WR, AnL and AnR, shifted by the same Deep as Figure so that they end at his cuffs. Wall and
// voussoirs share the random stream R, so a changed number of draws in the courses also changes
// the arch's tints; the straw has its own stream SR and stays put. Each door bar ends on the
// arch's curve: 0.0256 is the 0.16 spacing squared, so for K = 3 the top is 0.55 + sqrt(0.3844 -
// 0.2304), about 0.94. Change the spacing and that constant together.
const char* const kCell = R"pov(// The door's arch and the grate's hole are cut out of the courses.
#declare DoorX = -1.95; #declare DoorW = 0.62; #declare DoorH = 0.55;
#declare CourseKeep = difference { box { <-9, -9, -9>, <9, 9, 9> }
  union { box { <DoorX - DoorW, FloorY - 1, -1>, <DoorX + DoorW, DoorH, 5> } cylinder { <DoorX, DoorH, -1>, <DoorX, DoorH, 5>, DoorW }
          box { GrateP + <-0.24, -0.2, -1>, GrateP + <0.24, 0.2, 3> } }
  texture { StoneT(0.6) } }
HandLaidCourses(R, -4.0, 4.0, FloorY - 0.05, 4.3, WallZ)
// Behind the stones, a dark core (seen in the joints).
difference { plane { -z, -(WallZ - 0.06) }
  box { <DoorX - DoorW, FloorY - 1, WallZ - 0.5>, <DoorX + DoorW, DoorH, WallZ + 1> } cylinder { <DoorX, DoorH, WallZ - 0.5>, <DoorX, DoorH, WallZ + 1>, DoorW }
  box { GrateP + <-0.24, -0.2, -0.5>, GrateP + <0.24, 0.2, 1> }
  pigment { granite scale 0.05 color_map { [0 rgb 0.025] [1 rgb 0.07] } } normal { granite 0.8 scale 0.04 } }
// The door: an arch of voussoirs and a barred door set back in the dark.
union {
  #for (K, 0, 10)
    #local A = 180 * (K + 0.5) / 11;
    superellipsoid { <0.25, 0.25> scale <0.1, 0.17, 0.24> translate <DoorW + 0.12, 0, 0> rotate z * A texture { StoneT(0.9 + 0.3 * rand(R)) } translate <DoorX, DoorH, WallZ - 0.04> }
  #end
  box { <DoorX - DoorW, FloorY, WallZ + 0.35>, <DoorX + DoorW, DoorH + DoorW, WallZ + 0.45>
    pigment { wood turbulence 0.1 scale <0.03, 1, 0.03> color_map { [0 rgb <0.06, 0.04, 0.025>] [1 rgb <0.025, 0.018, 0.012>] } } normal { wood 0.5 scale <0.03, 1, 0.03> } }
  #for (K, -3, 3)
    cylinder { <DoorX + K * 0.16, FloorY, WallZ + 0.25>, <DoorX + K * 0.16, DoorH + sqrt(max(0, DoorW * DoorW - K * K * 0.0256)) , WallZ + 0.25>, 0.025 texture { Iron } }
  #end
  #for (Yb, -0.9, 0.6, 0.75) box { <DoorX - DoorW, Yb - 0.03, WallZ + 0.2>, <DoorX + DoorW, Yb + 0.03, WallZ + 0.23> texture { Iron } } #end
}
// The grate: a deep slot under the vault, four bars, night beyond, a sill worn wet.
union {
  box { GrateP + <-0.24, -0.2, 0.5>, GrateP + <0.24, 0.2, 0.55> pigment { gradient y color_map { [0 rgb <0.05, 0.07, 0.14>] [1 rgb <0.16, 0.22, 0.4>] } scale 0.4 translate GrateP - <0, 0.2, 0> } finish { emission 1 diffuse 0 } }
  #for (K, -2, 2) cylinder { GrateP + <K * 0.09, -0.22, 0.08>, GrateP + <K * 0.09, 0.22, 0.08>, 0.018 texture { Iron } } #end
  box { GrateP + <-0.3, -0.27, -0.08>, GrateP + <0.3, -0.2, 0.2> texture { StoneT(1.0) } texture { Soot } }
}
// The floor: worn flags in mud, a puddle under the grate, straw trodden into the corners.
plane { y, FloorY
  texture { pigment { crackle form <1, 0, 0> scale <0.45, 1, 0.32> turbulence 0.15
    color_map { [0 rgb <0.015, 0.012, 0.01>] [0.06 rgb <0.05, 0.043, 0.036>] [0.2 rgb <0.1, 0.088, 0.075>] [1 rgb <0.13, 0.115, 0.1>] } }
    normal { average normal_map { [1 crackle 0.8 form <1, 0, 0> scale <0.45, 1, 0.32> turbulence 0.15] [1 granite 0.3 scale 0.2] } }
    finish { diffuse 0.8 specular 0.15 roughness 0.03 } }
  texture { pigment { bozo turbulence 0.6 scale 0.35 color_map { [0.4 rgbt <0.03, 0.025, 0.018, 1>] [0.8 rgbt <0.03, 0.025, 0.018, 0.3>] } } finish { diffuse 0.6 } } }
// Standing water where the drip has worn a hollow.
disc { <1.05, FloorY + 0.004, 1.35>, y, 1 scale <0.55, 1, 0.3> translate <0.47, 0, 0.95>
  pigment { rgbt <0.01, 0.015, 0.02, 0.2> } finish { diffuse 0.2 specular 0.9 roughness 0.004 reflection 0.25 } }
#declare SR = seed(1131);
#declare Stalk = texture { pigment { rgb <0.55, 0.42, 0.2> } finish { diffuse 0.8 specular 0.2 roughness 0.04 } }
#declare StalkD = texture { pigment { rgb <0.22, 0.16, 0.08> } finish { diffuse 0.8 } }
// A drift of straw: a matted pad of it and loose stalks lying every way on top.
#macro Straw(C, Rx, Rz, N)
  sphere { 0, 1 scale <Rx, 0.06, Rz> translate C + <0, FloorY - 0.02, 0>
    pigment { wrinkles turbulence 0.5 scale <0.05, 0.02, 0.05> color_map { [0 rgb <0.08, 0.06, 0.03>] [0.6 rgb <0.3, 0.22, 0.1>] [1 rgb <0.45, 0.34, 0.16>] } }
    normal { wrinkles 1.2 scale <0.03, 0.01, 0.03> } finish { diffuse 0.8 } }
  union { #for (K, 1, N)
    #local A = 2 * pi * rand(SR); #local D = sqrt(rand(SR));
    #local P = C + <Rx * D * cos(A), FloorY + 0.035 * (1 - D * D) + 0.01 * rand(SR), Rz * D * sin(A)>;
    #local B = 2 * pi * rand(SR); #local L = 0.08 + 0.14 * rand(SR);
    cylinder { P, P + L * <cos(B), 0.15 * (rand(SR) - 0.3), sin(B)>, 0.005 texture { #if (rand(SR) < 0.75) Stalk #else StalkD #end } }
  #end }
#end
Straw(<-0.15, 0, 0.9>, 0.7, 0.35, 220)
Straw(<2.5, 0, 1.4>, 0.9, 0.4, 260)
Straw(<0.85, 0, -0.05>, 0.55, 0.3, 160)
#declare TopY = 4.0;
// The wrist chains down out of the vault, the lantern's chain beside them.
ChainLine(<WL.x - 0.01, TopY, WL.z + 0.01> + Deep, WL + <0, 0.04, 0> + Deep, 0.075)
ChainLine(<WR.x + 0.01, TopY, WR.z + 0.01> + Deep, WR + <0, 0.04, 0> + Deep, 0.075)
ChainLine(<Pivot.x, TopY, Pivot.z>, Pivot, 0.05)
// The ankle chains run to a ring in a stone set in the floor.
#declare RingP = <0.86, FloorY, -0.1>;
union { box { <-0.14, -0.05, -0.11>, <0.14, 0.015, 0.11> texture { StoneT(1.1) } } torus { 0.05, 0.012 rotate x * 90 translate <0, 0.06, 0> texture { Iron } } translate RingP }
ChainLine(RingP + <-0.02, 0.03, 0>, AnL + <0.03, 0.03, -0.01> + Deep, 0.05)
ChainLine(RingP + <0.02, 0.03, 0>, AnR + <-0.03, 0.03, -0.01> + Deep, 0.05)
// The torch's iron bracket and pitch-soaked haft.
union {
  cylinder { TorchP + <0, -0.42, 0.06>, TorchP + <0, -0.02, -0.02>, 0.035 pigment { wood turbulence 0.08 scale <0.05, 0.05, 1> rotate x * 90 color_map { [0 rgb <0.2, 0.12, 0.06>] [1 rgb <0.07, 0.045, 0.03>] } } normal { wood 0.5 scale 0.05 rotate x * 90 } }
  cone { TorchP + <0, -0.12, -0.0>, 0.055, TorchP + <0, 0.02, -0.02>, 0.075 pigment { rgb <0.04, 0.03, 0.025> } normal { bumps 1 scale 0.02 } }
  torus { 0.05, 0.012 translate TorchP + <0, -0.26, 0.02> texture { Iron } }
  box { <-0.025, -0.3, 0>, <0.025, -0.22, 0.2> translate TorchP texture { Iron } }
  no_shadow }
// Empty irons on the right wall, and a slop bucket.
#declare Hook1 = <2.35, 1.15, WallZ - 0.2>; #declare Hook2 = <2.75, 1.0, WallZ - 0.2>;
union { sphere { Hook1, 0.04 } sphere { Hook2, 0.04 } texture { Iron } }
ChainLine(Hook1, Hook1 + <0.08, -0.55, -0.02>, 0.06)
ChainLine(Hook2, Hook2 + <-0.1, -0.45, -0.02>, 0.06)
torus { 0.06, 0.018 scale <1, 1.5, 1> rotate x * 20 translate Hook1 + <0.08, -0.62, -0.02> texture { Iron } }
torus { 0.06, 0.018 scale <1, 1.5, 1> rotate x * -15 translate Hook2 + <-0.1, -0.52, -0.02> texture { Iron } }
union {
  difference { cone { <0, 0, 0>, 0.2, <0, 0.34, 0>, 0.24 } cone { <0, 0.03, 0>, 0.18, <0, 0.4, 0>, 0.22 } }
  #for (Hb, 0.06, 0.3, 0.22) torus { 0.21 + 0.04 * Hb / 0.3, 0.012 translate y * Hb texture { Iron } } #end
  pigment { wood turbulence 0.2 scale <0.02, 1, 0.02> color_map { [0 rgb <0.13, 0.09, 0.05>] [1 rgb <0.05, 0.035, 0.02>] } } normal { wood 0.4 scale <0.02, 1, 0.02> }
  translate <2.2, FloorY, 0.9> }
)pov";

// Turns the pose into the three POV-Ray variables from which kFigure works out its joints, so this
// text has to stand before kFigure in any scene. The numbers are not held to the ranges given in
// PrisonerPose; a moan above 1 would simply carry the head and jaw on past their end positions.
std::string poseDeclares(const PrisonerPose& pose) {
    std::ostringstream s;
    // The figure's formulas are linear in these values. A moan of 0.5 gives HeadPitch = -34 + 58 *
    // 0.5 = -5 degrees and Jaw = 0.08 + 0.92 * 0.5 = 0.54, while a full breath without a moan
    // lifts the shoulders by 0.035. The names must match those in kFigure exactly, because POV-Ray
    // identifiers are case-sensitive.
    s << "#declare Breath = " << povNumber(pose.breath) << ";\n#declare Moan = " << povNumber(pose.moan)
      << ";\n#declare Sway = " << povNumber(pose.sway) << ";\n";
    return s.str();
}

// Builds the scene of one moving part. kCommon goes ahead of the body because the bodies use its
// positions, textures and macros (TorchP, GrateP, Pivot, Iron, ChainLine). It holds only lights,
// declarations and macros, so it adds nothing visible and the picture shows just what the body
// places. The macro for the stone courses is left out, as no part uses it.
std::string part(const std::string& body) {
    // The fourth component of rgbt is transmittance: at 1 the background lets everything through,
    // which leaves it clear when the picture is rendered with an alpha channel. The cell uses an
    // opaque black ground instead. As the walls, door and chains are not in a part's scene, they
    // throw no shadow on the part either; only the lights are shared.
    return povDesignPreamble(false) + kCommon + "background { rgbt <0, 0, 0, 1> }\n" + body;
}

}  // namespace

// The order of the pieces matters. The pose comes before kFigure, which computes with it, and
// kFigure before kCell, which needs the wrist and ankle points for its chains. kFigure only
// declares the prisoner, so the last line is what puts him in the scene. With no_image the
// camera's direct rays miss him, yet he still blocks light and can still appear in the puddle's
// reflection. The shadow is fixed in the picture at the rest pose and does not follow the animated
// poses. The flame, the lantern's body and the drop are left out, as they have scenes of their
// own.
std::string cellSetScene(const PrisonerPose& rest) {
    // The prisoner is in the set unseen, for the shadow he throws on the wall and the flags.
    return povDesignPreamble(false) + kCommon + povHandLaidCoursesMacro() + "background { rgb 0 }\n" + poseDeclares(rest) +
           kFigure + kCell + "object { Figure no_image }\n";
}

// The wrist and ankle points in kFigure are constants that do not depend on Breath, Moan or Sway;
// shoulders, elbows, hips, knees and head move between them. That is why the chains can be drawn
// once in the cell and still meet the cuffs in each pose. Only the tilt of the cuffs changes, as
// it follows the line from wrist to shoulder and from ankle to knee. Anyone who makes WL, WR, AnL
// or AnR depend on the pose must move the chains out of the cell as well.
std::string cellPrisonerScene(const PrisonerPose& pose) { return part(poseDeclares(pose) + kFigure + "object { Figure }\n"); }

std::string cellTorchScene(double phase) { return part(povFlame("(TorchP + <0, 0, -0.02>)", 0.4, 0.055, phase, 11)); }

// Both angles are sines over one full turn, so phase 1 gives the same picture as phase 0 and the
// loop closes without a jump; frames should therefore be spaced at k / n, without a frame at 1.
// The twist runs 0.8 radians ahead of the swing, about an eighth of the loop. At phase 0 the
// lantern hangs straight but is turned by 25 * sin(0.8), about 17.9 degrees; at phase 0.25 it
// swings out the full 9 degrees with a twist of about 17.4.
std::string cellLanternScene(double phase) {
    constexpr double kTau = 6.283185307179586;
    // The two declarations go into the stream before the scene text, since POV-Ray reads from top
    // to bottom and the last line of that text uses them.
    std::ostringstream s;
    // It swings on its chain as the draught from the grate catches it, a little out of a plane.
    s << "#declare Swing = " << povNumber(9.0 * std::sin(kTau * phase)) << ";\n#declare Twist = "
      << povNumber(25.0 * std::sin(kTau * phase + 0.8)) << ";\n";
    // Cage is modelled hanging from the origin, so the rotations turn it about its point of
    // suspension; only then is it moved to Pivot. Translating first would swing it round the
    // centre of the world. The panes' middle lies 0.265 below Pivot, at 1.88 - 0.265 = 1.615,
    // which is the height of LampP. That light stays still while the lantern swings, but at 9
    // degrees the panes shift only about 0.041, less than their radius of 0.05, so it remains
    // inside them. Without no_shadow the closed pane cylinder would keep this light from the
    // ironwork.
    s << R"pov(
#declare Cage = union {
  ChainLine(<0, 0, 0>, <0, -0.12, 0>, 0.045)
  torus { 0.018, 0.006 rotate x * 90 translate <0, -0.135, 0> texture { Iron } }
  cone { <0, -0.15, 0>, 0.012, <0, -0.19, 0>, 0.06 texture { Iron } }
  cylinder { <0, -0.19, 0>, <0, -0.2, 0>, 0.066 texture { Iron } }
  // Horn panes, lit from within.
  cylinder { <0, -0.2, 0>, <0, -0.33, 0>, 0.05 pigment { granite scale 0.04 color_map { [0 rgb <1.6, 0.85, 0.3>] [1 rgb <0.9, 0.4, 0.12>] } } finish { emission 0.85 diffuse 0.2 } }
  #for (K, 0, 5) cylinder { <0.056, -0.2, 0>, <0.056, -0.33, 0>, 0.007 rotate y * (K * 60 + 15) texture { Iron } } #end
  torus { 0.056, 0.006 translate <0, -0.265, 0> texture { Iron } }
  cylinder { <0, -0.33, 0>, <0, -0.345, 0>, 0.064 texture { Iron } }
  cone { <0, -0.345, 0>, 0.03, <0, -0.365, 0>, 0.005 texture { Iron } }
  no_shadow
}
object { Cage rotate y * Twist rotate z * Swing translate Pivot }
)pov";
    // The long chain from the vault down to Pivot belongs to the cell's picture and does not move.
    // This part starts with its own short chain at Pivot, the one point that both rotations leave
    // in place, so the two join at each phase.
    return part(s.str());
}

// Expects a phase from 0 to 1. Growth is capped at 1, but nothing limits the values at the other
// ends: a negative phase would shrink the drop below its starting size, and one above 1 would
// carry it further down.
std::string cellDripScene(double phase) {
    // A drop swells under the sill's lip for three quarters of the loop, lets go and falls.
    const double grow = std::min(1.0, phase / 0.75);
    // Maps the last quarter of the loop to 0..1, so a phase of 0.875 gives 0.5. At exactly 0.75
    // the result is still 0, and the drop is shown fully grown and hanging for that frame.
    const double fall = phase < 0.75 ? 0.0 : (phase - 0.75) / 0.25;
    std::ostringstream s;
    // Fall also selects the branch in the scene text: zero means a hanging drop, anything else a
    // falling one. Grow is read only while the drop hangs.
    s << "#declare Grow = " << povNumber(grow) << ";\n#declare Fall = " << povNumber(fall) << ";\n";
    // Lip lies on the underside of the sill in kCell, just behind its front edge, so the two must
    // be moved together. The falling drop's scale works about Lip and stretches its distance as
    // well as its shape: at Fall = 0.5 the centre is (0.03 + 0.025 + 0.015) * 1.3 = 0.091 below.
    // It starts at 0.039, close to the 0.036 of the grown bead, so letting go shows no jump. The
    // bead left behind has nearly the size and place of the one at Grow = 0, which lets the loop
    // start again smoothly.
    s << R"pov(
#declare Lip = GrateP + <0.06, -0.27, -0.075>;
// The drop glints with the night beyond the grate.
#declare Water = texture { pigment { rgb <0.5, 0.62, 0.8> } finish { emission 0.3 diffuse 0.4 specular 1 roughness 0.002 } }
#if (Fall = 0)
  blob { threshold 0.5 sphere { <0, -0.004, 0>, 0.024, 1 } sphere { <0, -0.016 - 0.02 * Grow, 0>, 0.012 + 0.024 * Grow, 1 } texture { Water } translate Lip no_shadow }
#else
  sphere { <0, -0.03 - 0.1 * Fall * Fall - 0.03 * Fall, 0>, 0.016 scale <0.85, 1.3, 0.85> texture { Water } translate Lip no_shadow }
  blob { threshold 0.5 sphere { <0, -0.004, 0>, 0.024, 1 } sphere { <0, -0.016, 0>, 0.013, 1 } texture { Water } translate Lip no_shadow }
#end
)pov";
    // The sill is not in this scene, so the bead is drawn whole and is not cut off where it would
    // enter the stone.
    return part(s.str());
}

}  // namespace assetgen
