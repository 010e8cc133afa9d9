/*
 * Writes the POV-Ray scene text for the forge: a shared header of measures, lights and materials,
 * then separate bodies of text for the still room, the smith, the fire and the bellows. The scene
 * text uses names that must already be declared, so the header goes in front of a body, and
 * textures go ahead of the shapes that wear them. Because the room and the moving parts are
 * rendered apart, they are built from the same helpers and constants, and some figures stand both
 * in C++ and in the scene text and have to stay equal. Room shapes that hide a moving part are
 * drawn again in the holdout colour, which the caller turns transparent. No state is kept between
 * calls: random choices come from fixed seeds or the pose's seed, so equal arguments give equal
 * text and the caller can share one render between equal frames.
 */
#include "art/Scene17Pov.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "art/PovDesign.h"
#include "toolkit/PovRender.h"
#include "toolkit/PovWall.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.141592653589793;

std::string v(Vec3 a) { return povVec(a); }
std::string n(double a) { return povNumber(a); }
// The first three vectors are the directions the object's own x, y and z axes take in the scene,
// and the last is where its origin lands. Shapes below are modelled round the origin and then
// placed with this.
std::string frame(Vec3 x, Vec3 y, Vec3 z, Vec3 at) { return povFrame(x, y, z, at); }

// Where the smith stands and which way he faces: toward the anvil, turned three-quarters to us.
const Vec3 kRoot{1.02, 0.0, 0.15};
// Facing is toward negative x and negative z, which is picture left and out toward the viewer. It
// has no y part, so the body's axes stay level.
const Vec3 kFwd = unit({-0.55, 0, -0.83});
const Vec3 kUp{0, 1, 0};
// With kFwd as above this comes to about (-0.83, 0, 0.55), so his right side lies toward picture
// left, where the anvil is. That is why kFootR has the smaller x of the two feet.
const Vec3 kRight = unit(cross(kUp, kFwd));  // his right hand's side
// Tied to Bar in forgeHeader: x and z are equal, and y is Bar's -0.33 plus the 0.02 by which both
// Anvil and HotBar are raised, giving -0.31, the height of the anvil's face. HotBar itself reaches
// 0.02 higher, to -0.29. Move the two definitions together, or hammer, tongs and sparks part from
// the bar.
const Vec3 kBar{0.33, -0.31, -0.35};                 // the glowing bar's top, on the anvil's face
// The point he looks at when he turns to the fire. x repeats MouthX and z repeats FrontZ from
// forgeHeader, and y lies inside the opening, which runs from -0.389 to -0.117.
const Vec3 kMouth{-1.277, -0.24, 1.0};
// His feet, planted on the floor through every frame.
const Vec3 kFootR{0.66, -1.23, 0.02}, kFootL{1.36, -1.23, 0.36};

}  // namespace

// Works backwards from the blow: it fixes where the hammer's face must touch and returns the hand
// position that puts it there for a haft at this angle, in degrees. h runs along the haft from
// hand to head, and across is h turned a quarter turn, the way the face strikes. The swing stays
// in the picture's plane, so z is the bar's own.
Vec3 hammerGripOnBar(double angle) {
    const double a = angle * kPi / 180;
    const Vec3 h{std::cos(a), std::sin(a), 0}, across{-std::sin(a), std::cos(a), 0};
    // The point of contact, (0.27, -0.29, -0.35): a little left of the bar's middle, with y at the
    // top of HotBar.
    const Vec3 face{kBar.x - 0.06, kBar.y + 0.02, kBar.z};
    // The 0.44 is how far up the haft forgeSmith sets the head, and 0.115 is just short of the
    // head's face at 0.015 + 0.11 = 0.125, so the two overlap by 0.01 at the blow. At 185 degrees
    // h is about (-0.996, -0.087) and across (0.087, -0.996), which puts the hand near (0.70,
    // -0.14, -0.35). Changing the hammer's shape means changing these figures too.
    return face - h * 0.44 - across * 0.115;
}

// The left fist's base position. smithPose shifts its y with breath and crouch, while tongsJaw
// stays fixed, so the tongs pivot slightly about the bar instead of sliding off it.
Vec3 tongsGrip() { return {0.86, -0.24, -0.47}; }

namespace {
// Where the tongs' jaws close on the bar's end.
Vec3 tongsJaw() { return {kBar.x + 0.17, kBar.y - 0.01, kBar.z}; }
}  // namespace

// The flag goes to the preamble, and the #if (Soft) below needs that text in front of it. The
// caller asks for soft shadows for the room and plain ones for the moving parts. All four bodies
// of text depend on names declared here, such as FloorY, Bar and IronT.
std::string forgeHeader(bool softShadows) {
    // The mouth is a box under a half circle: it is 2 * 0.163 = 0.326 wide, its straight sides end
    // at MouthTop, and the arch peaks at -0.28 + 0.163 = -0.117. Holdout has full emission and no
    // diffuse or ambient, so the lights cannot tint it. The caller compares pixels with the
    // holdout colour exactly, and a shaded holdout would stay in the picture.
    return povDesignPreamble(softShadows) + R"pov(#declare FloorY = -1.3;
#declare WallZ = 2.6;
#declare FrontZ = 1.0;
#declare MouthX = -1.277; #declare MouthY0 = -0.389; #declare MouthR = 0.163; #declare MouthTop = -0.28;
#declare Bar = <0.33, -0.33, -0.35>;
#declare Holdout = texture { pigment { rgb <1, 0, 1> } finish { emission 1 diffuse 0 ambient 0 } }
// The hearth's mouth throws its light across the room, low and orange.
light_source { <MouthX, -0.22, 0.8> rgb <11, 3.5, 0.6>
  #if (Soft) area_light <0.3, 0, 0>, <0, 0.24, 0>, 3, 3 adaptive 0 #end
  fade_distance 1.3 fade_power 2 }
// The bar on the anvil glows and lights the iron around it and the smith's fists.
light_source { Bar + <0, 0.12, -0.1> rgb <0.9, 0.32, 0.07> fade_distance 0.3 fade_power 2 }
// Night through the smoke hole and the open door: a cool fill from the right.
light_source { <1.2, 4, -6> rgb <0.06, 0.075, 0.19> shadowless }
// The fire's glow thrown back off the smoke under the roof: a soft warmth on the wall near the hearth.
light_source { <-1.0, 0.3, 0.6> rgb <0.9, 0.32, 0.07> fade_distance 0.7 fade_power 2 shadowless }
// Iron, leather, wood.
#declare IronT = texture { pigment { granite scale 0.2 color_map { [0 rgb <0.13, 0.13, 0.14>] [1 rgb <0.07, 0.07, 0.08>] } }
  normal { bumps 0.15 scale 0.02 } finish { diffuse 0.7 specular 1.0 roughness 0.025 metallic } }
#declare BrightIronT = texture { pigment { rgb <0.4, 0.4, 0.44> } normal { bumps 0.1 scale 0.01 }
  finish { diffuse 0.75 specular 1.0 roughness 0.02 metallic } }
// The hammer's haft: pale ash worn smooth by the hand.
#declare HaftT = texture { pigment { wood turbulence 0.05 scale 0.02 color_map { [0 rgb <0.55, 0.4, 0.25>] [1 rgb <0.42, 0.29, 0.17>] } }
  finish { diffuse 0.8 specular 0.3 roughness 0.03 } }
#declare WoodT = texture { pigment { wood turbulence 0.08 scale 0.03 rotate x * 90 color_map {
  [0 rgb <0.26, 0.15, 0.08>] [0.5 rgb <0.18, 0.1, 0.05>] [1 rgb <0.3, 0.18, 0.1>] } }
  normal { wood 0.4 turbulence 0.08 scale 0.03 rotate x * 90 } finish { diffuse 0.8 specular 0.08 roughness 0.05 } }
)pov";
}

namespace {

// The textures of one laid stone: its own shade and grain, the soot over it.
const char* kStoneTextures = "texture { StoneT(Tone) translate <rand(R) * 10, rand(R) * 10, rand(R) * 10> }\n    texture { Soot }";

// The hearth's face of laid stone with its arched mouth, the same in every render that draws it:
// smaller stones than the wall's, trimmed to the hearth's block round the mouth.
std::string hearthFront() {
    // The layout's strings are POV-Ray expressions, so rand(R) is drawn while the scene is parsed,
    // from the seed set just ahead of the wall. Each stone's textures draw from R as well.
    // forgeFire replaces what StoneT means but keeps these draws, so the random sequence stays in
    // step and its mask has the same stones as the room.
    StoneWallLayout face{"", "<0, 0, FrontZ + 0.22>", "FloorY - 0.05", "0.28", "0.19 + 0.15 * rand(R)", "0.3",
                         "-2.35 - 0.3 * rand(R)", "-0.4", kStoneTextures, "", "", "object { HearthKeep }"};
    // HearthKeep has to be declared before the wall text that trims itself to it. The seven arch
    // stones stand at angles from -8 to 188 degrees in steps of 196 / 6, so k = 3 gives 90
    // degrees, a rotation of 0 and the keystone upright at the top. Their centres lie at radius
    // 0.223 with half height 0.075, so they reach in to 0.148, inside the opening's 0.163, and the
    // cylinder cuts them back to a smooth arch.
    return R"pov(
#declare R = seed(1717);
#declare MouthHole = union { box { <MouthX - MouthR, MouthY0, FrontZ - 0.2>, <MouthX + MouthR, MouthTop, 1.9> }
  cylinder { <MouthX, MouthTop, FrontZ - 0.2>, <MouthX, MouthTop, 1.9>, MouthR } }
#declare HearthKeep = difference { box { <-2.3, FloorY - 0.1, FrontZ - 0.1>, <-0.42, 0.26, FrontZ + 0.5> }
  object { MouthHole } texture { StoneT(0.6) } }
#declare HearthFront = union {
  // The core behind the face: what shows between its stones.
  difference { box { <-2.3, FloorY, FrontZ + 0.12>, <-0.42, 0.26, WallZ> } object { MouthHole }
    box { <MouthX - 0.3, MouthY0, FrontZ + 0.42>, <MouthX + 0.3, -0.02, FrontZ + 1.0> }
    texture { StoneT(0.2) } texture { Soot } }
)pov" + handLaidWall(face) +
           R"pov(  // Wedge stones round the arch, and a sill under the mouth.
  #local k = 0; #while (k < 7)
    #local A = -8 + k * 196 / 6;
    difference {
      superellipsoid { <0.35, 0.35> scale <0.05, 0.075, 0.14> translate <0, MouthR + 0.06, 0> rotate z * (A - 90) translate <MouthX, MouthTop, FrontZ + 0.12> }
      cylinder { <MouthX, MouthTop, FrontZ - 0.2>, <MouthX, MouthTop, 1.9>, MouthR }
      texture { StoneT(0.8 + 0.08 * mod(k, 3)) translate <k * 3, k, 0> } texture { Soot } }
  #local k = k + 1; #end
  superellipsoid { <0.2, 0.2> scale <0.24, 0.045, 0.16> translate <MouthX, MouthY0 - 0.045, FrontZ + 0.1> texture { StoneT(1.1) } }
}
)pov";
}

// StoneT holds a pigment, normal and finish without the surrounding texture braces, so a caller
// can add its own translate, and T scales the brightness. Soot is a layer whose function gives its
// strength, held between 0 and 0.9: at 0.9 the layer still transmits 1 - 0.95 * 0.9, about 0.15,
// so stone shows through the thickest part. The plume's half width is 0.2 at the mouth and grows
// to 0.5 at y = 0.75. This text must come before hearthFront's, which uses both names.
std::string stoneTextures() {
    return R"pov(
#macro StoneT(T)
  pigment { granite color_map { [0 rgb T*<0.27, 0.23, 0.2>] [0.45 rgb T*<0.18, 0.155, 0.14>] [0.8 rgb T*<0.11, 0.095, 0.09>] [1 rgb T*<0.06, 0.055, 0.055>] } scale 0.8 }
  normal { average normal_map { [1 granite 0.5 scale 0.3] [1 wrinkles 0.7 scale 0.12] } } finish { diffuse 0.8 specular 0.05 roughness 0.1 } #end
// Soot: a plume out of the hearth's mouth, up its face and the chimney breast, widening as it
// climbs; a thinner film everywhere that grows toward the roof where the smoke gathers.
#declare Soot = texture { pigment { function { min(max(0.3 * min(1, max(0, (y + 0.5) / 3.5)) + 0.25 * f_noise3d(x * 2, y * 2, z * 2) - 0.1 + 0.06 * max(0, x)
  + 0.65 * exp(-pow((x + 1.28 + 0.1 * f_noise3d(x * 3, y * 3, 0)) / (0.2 + 0.3 * max(0, y + 0.25)), 2)) * min(1, max(0, (y + 0.26) / 0.35)), 0), 0.9) }
  color_map { [0 rgbt <0.02, 0.015, 0.015, 1>] [1 rgbt <0.02, 0.015, 0.015, 0.05>] } } finish { diffuse 0.2 } }
)pov";
}

// The smith's body in `pose`, without hammer, tongs or sparks.
std::string smithBody(const SmithPose& p) {
    // The body is solved as a skeleton first and clothed afterwards. The trunk is stacked from the
    // pelvis up, the hands come from the pose and the feet are fixed, and joint finds the elbows
    // and knees between them. The text uses names from smithTextures as well as the header's
    // irons, so both must already be written.
    std::ostringstream s;
    const Vec3 up = kUp, fw = kFwd, rt = kRight;
    // A full crouch lowers the pelvis by 0.05 and the chest by 0.075, since the chest loses half
    // of sink again, and it tips the chest 0.04 forward. A full breath lifts the chest by 0.013
    // and the shoulders by 0.023, because their own 0.01 is added to the chest's.
    const double sink = 0.05 * p.crouch, br = p.breathe;
    const Vec3 pelvis = kRoot + Vec3{0, -0.14 - sink, 0};
    const Vec3 chest = pelvis + Vec3{0, 0.58 + 0.013 * br - 0.5 * sink, 0} + fw * (0.05 + 0.04 * p.crouch);
    const Vec3 neck = chest + Vec3{0, 0.3 + 0.008 * br, 0} + fw * 0.06;
    const Vec3 shoulderR = chest + Vec3{0, 0.17 + 0.01 * br, 0} + rt * 0.37;
    const Vec3 shoulderL = chest + Vec3{0, 0.17 + 0.01 * br, 0} - rt * 0.37;
    // The two lengths are upper arm and forearm, and the last vector says which way the elbow
    // should bend: out to his side, down and a little back. The hands lead and the arms follow, so
    // a new hand position needs no other change here as long as it lies within 0.96 of the
    // shoulder.
    const Vec3 elbowR = joint(shoulderR, p.hammerHand, 0.5, 0.46, rt * 1.0 + Vec3{0, -0.6, 0} - fw * 0.4);
    const Vec3 elbowL = joint(shoulderL, p.tongsHand, 0.5, 0.46, rt * -1.0 + Vec3{0, -1.0, 0} - fw * 0.2);
    const Vec3 hipR = pelvis + rt * 0.18 + Vec3{0, -0.08, 0}, hipL = pelvis - rt * 0.18 + Vec3{0, -0.08, 0};
    const Vec3 footR = kFootR, footL = kFootL;
    // Thigh and shin add up to 1.11, while hip to foot is about 1.06 on the right and 1.07 on the
    // left at rest, so the knees are slightly bent already. A full crouch shortens the right side
    // to about 1.01 and the knee moves further forward, with the boot staying where it is.
    const Vec3 kneeR = joint(hipR, footR, 0.56, 0.55, fw * 1.0 + rt * 0.3);
    const Vec3 kneeL = joint(hipL, footL, 0.56, 0.55, fw * 1.0 - rt * 0.3);

    // Skin: one smooth body of heavy muscle from the neck to the fists.
    s << "blob { threshold 0.5\n";
    // Parts of one blob melt into each other where their fields overlap, which is what joins
    // trunk, arms and fists without seams. Making one part bigger or stronger therefore also
    // swells its neighbours.
    s << blobEgg(chest, {0.36, 0.26, 0.25}, rt, up, fw);
    s << blobEgg(chest + Vec3{0, -0.25, 0} + fw * 0.04, {0.3, 0.22, 0.25}, rt, up, fw);  // belly
    s << blobEgg(pelvis + Vec3{0, 0.04, 0}, {0.27, 0.16, 0.2}, rt, up, fw, 0.8);
    for (int side = -1; side <= 1; side += 2) {  // the chest's two slabs, a little apart
        s << blobEgg(chest + Vec3{0, 0.07, 0} + fw * 0.13 + rt * (0.15 * side), {0.16, 0.11, 0.1}, rt, up, fw, 0.7);
    }
    // A bull's neck, and the trapezius sloping from it into the shoulders.
    s << blobRod(chest + Vec3{0, 0.12, 0}, neck + Vec3{0, 0.12, 0}, 0.155);
    for (const Vec3& sh : {shoulderR, shoulderL}) {
        const Vec3 along = unit(sh - neck);
        s << blobEgg(lerp(neck, sh, 0.45) + Vec3{0, 0.03, 0} - fw * 0.03, {0.17, 0.09, 0.11}, along, up, unit(cross(along, up)) * -1.0, 0.8);
    }
    // Each arm: the deltoid capping the shoulder, biceps before and triceps behind the bone, a
    // knob of elbow, the forearm swelling below it and narrowing to the wrist, then the fist.
    const double swing = p.hammerAngle * kPi / 180;
    // This has to be the same haft direction that hammerGripOnBar and forgeSmith work out from
    // hammerAngle, or the knuckles would not line up along the haft. The other fist takes its axis
    // from the line to the tongs' jaws.
    const Vec3 hammerAxis{std::cos(swing), std::sin(swing), 0};
    const Vec3 tongsAxis = unit(tongsJaw() - p.tongsHand);
    for (const auto& [sh, el, hand, side, grip] : {std::tuple{shoulderR, elbowR, p.hammerHand, 1.0, hammerAxis},
                                                   std::tuple{shoulderL, elbowL, p.tongsHand, -1.0, tongsAxis}}) {
        // aFront is forward with its share along the bone taken away, so it stands at right angles
        // to the upper arm however the arm points, and biceps and triceps keep to opposite sides
        // of it. side mirrors aOut between the two arms. The upper arm must not lie exactly along
        // fw, where nothing would be left to normalise.
        const Vec3 a = unit(el - sh), aFront = unit(fw - a * dot(fw, a)), aOut = unit(cross(a, aFront)) * side;
        s << blobEgg(sh + a * 0.05 + aOut * 0.03, {0.14, 0.17, 0.15}, aOut, a, aFront);  // deltoid
        s << blobRod(sh, el, 0.085);
        s << blobEgg(lerp(sh, el, 0.52) + aFront * 0.05, {0.085, 0.16, 0.09}, aOut, a, aFront, 0.75);   // biceps
        s << blobEgg(lerp(sh, el, 0.42) - aFront * 0.05, {0.09, 0.17, 0.085}, aOut, a, aFront, 0.7);    // triceps
        s << blobBall(el, 0.075, 0.8);
        // The same projection for the forearm, started from aOut so that its swell turns with the
        // upper arm and not with the trunk.
        const Vec3 f = unit(hand - el), fFront = unit(aOut - f * dot(aOut, f)), fSide = unit(cross(f, fFront));
        s << blobRod(el, lerp(el, hand, 0.85), 0.06);
        s << blobEgg(lerp(el, hand, 0.27), {0.105, 0.15, 0.09}, fFront, f, fSide, 0.8);  // the forearm's swell
        // The fist closed round the haft: a palm, four knuckles in a row along the haft on the
        // back of the hand, the curled fingers below them and the thumb across.
        const Vec3 back = unit(unit(Vec3{0, 0, -1} + aOut * 0.6) - grip * dot(unit(Vec3{0, 0, -1} + aOut * 0.6), grip));
        // The third axis of the fist, at right angles to both the grip and the back of the hand.
        // The curled fingers are moved along it and the thumb crosses it the other way.
        const Vec3 wrap = unit(cross(grip, back));
        s << blobEgg(hand - back * 0.01, {0.07, 0.075, 0.07}, back, grip, wrap);
        for (int k = 0; k < 4; ++k) {
            // Centres the row on the hand: k from 0 to 3 gives -0.051, -0.017, 0.017 and 0.051
            // along the grip.
            const double along = (k - 1.5) * 0.034;
            s << blobBall(hand + back * 0.058 + grip * along, 0.024, 0.9);
            s << blobBall(hand + back * 0.02 + wrap * 0.055 + grip * along, 0.022, 0.8);
        }
        s << blobRod(hand - wrap * 0.04 + grip * 0.05, hand + wrap * 0.03 + back * 0.03 + grip * 0.06, 0.022, 0.8);  // thumb
    }
    // The skin's blob is closed here, so the bracers and clothes that follow are separate objects
    // and do not melt into it.
    s << "  texture { SkinT }\n}\n";

    // Bracers of riveted leather on both forearms.
    for (const auto& [el, hand] : {std::pair{elbowR, p.hammerHand}, std::pair{elbowL, p.tongsHand}}) {
        s << "cylinder { " << v(lerp(el, hand, 0.45)) << ", " << v(lerp(el, hand, 0.85)) << ", 0.085 texture { LeatherT } }\n";
        // A POV-Ray torus lies flat round the y axis, so it is first turned to circle z, and the
        // frame then points z down the forearm. The other two axes come from the cross product
        // with up, which needs a forearm that is not exactly vertical.
        s << "torus { 0.088, 0.01 rotate x * 90 " << frame(unit(cross(hand - el, up)), unit(cross(cross(hand - el, up), hand - el)) * -1.0, unit(hand - el), lerp(el, hand, 0.5))
          << " texture { IronT } }\n";
    }

    // Legs in heavy wool breeches, thick in the thigh and calf, into tall boots of scorched
    // leather with a turned-down cuff and a thick sole: the legs that carry the weight of him.
    s << "blob { threshold 0.5\n";
    // Both legs go into one blob, and the wide egg at the pelvis after the loop joins them into a
    // single pair of breeches.
    for (const auto& [hip, knee, foot] : {std::tuple{hipR, kneeR, footR}, std::tuple{hipL, kneeL, footL}}) {
        const Vec3 thigh = unit(knee - hip), shin = unit(foot - knee);
        s << blobRod(hip, knee, 0.16) << blobEgg(lerp(hip, knee, 0.4), {0.19, 0.24, 0.19}, rt, thigh, fw, 0.8);
        // The cloth runs to 60 percent of the shin while the boot begins at 50 percent, so the
        // breeches end out of sight inside the boot.
        s << blobBall(knee, 0.14, 0.7) << blobRod(knee, lerp(knee, foot, 0.6), 0.13);
        s << blobEgg(lerp(knee, foot, 0.3) - fw * 0.03, {0.15, 0.17, 0.15}, rt, shin, fw, 0.7);  // the calf
    }
    s << blobEgg(pelvis + Vec3{0, -0.08, 0}, {0.3, 0.15, 0.21}, rt, up, fw);
    s << "  texture { ClothT }\n}\n";
    for (const auto& [knee, foot, turn] : {std::tuple{kneeR, footR, -12.0}, std::tuple{kneeL, footL, 8.0}}) {
        const Vec3 top = lerp(knee, foot, 0.5);
        s << "union {\n"
             "  superellipsoid { <0.6, 0.45> scale <0.115, 0.075, 0.2> rotate y * " << n(turn) << " translate " << v(foot + fw * 0.08 + Vec3{0, 0.005, 0}) << " }\n"
             "  cone { " << v(foot + Vec3{0, 0.04, 0}) << ", 0.13, " << v(top) << ", 0.15 }\n"
             "  torus { 0.15, 0.035 " << frame(rt, up, fw, top + Vec3{0, -0.01, 0}) << " }\n"
             "  texture { BootT } }\n";
        // The sole's underside is at -1.23 - 0.05 - 0.02 = -1.30, which is FloorY. A change to the
        // feet's height, this offset or the floor has to keep that sum, or he floats or sinks.
        s << "superellipsoid { <0.5, 0.3> scale <0.12, 0.02, 0.205> rotate y * " << n(turn) << " translate " << v(foot + fw * 0.08 + Vec3{0, -0.05, 0})
          << " texture { SoleT } }\n";
    }

    // The apron: heavy leather hung from the chest to below the knees, with a strap round the neck
    // and a belt with an iron buckle.
    {
        // Measured from the chest, so the apron rises with his breath and drops with the crouch
        // without any figures of its own for them.
        const Vec3 top = chest + Vec3{0, -0.02, 0};
        // Hung from the chest it falls in a curve over the belly and flares toward the knees; the
        // leather's weight draws it into soft vertical folds, deeper toward the hem, and the hem
        // rides higher at the sides.
        s << "blob { threshold 0.5\n";
        constexpr int kFolds = 7;
        // Gives a point on the leather: u runs from -1 to 1 across, t from 0 at the top to 1 at
        // the hem. The half width grows from 0.19 to 0.48, and the ellipse rx by rz bends the
        // sheet round the body, with 0.48 / 0.51 still inside it; the max keeps the root valid if
        // wider figures are tried. The hem hangs to -1.2 below top in the middle and -1.06 at the
        // sides.
        auto at = [&](double u, double t, double fold) {
            const double x = u * (0.19 + 0.29 * t), rx = 0.42 + 0.09 * t, rz = 0.37 + 0.08 * t;
            const double y = 0.1 - (1.3 - 0.14 * u * u) * t;
            return top + rt * x + up * y + fw * (-0.04 + rz * std::sqrt(std::max(0.0, 1 - (x / rx) * (x / rx))) + fold);
        };
        for (int i = 0; i < kFolds; ++i) {
            const double u = 2.0 * i / (kFolds - 1) - 1;
            // Odd strips are pushed out by 0.03 and are stronger, even ones drawn in by 0.012,
            // which makes the folds. The fold is 0 at the upper end, so the leather starts smooth
            // and the folds deepen on the way down.
            s << blobRod(at(u, 0, 0), at(u, 1, i % 2 ? 0.03 : -0.012), 0.07, i % 2 ? 1.0 : 0.8);
        }
        s << "  texture { ApronT } }\n";
        // One half of the strap, from the apron's corner past the side of the neck to a point
        // behind it. The other half ends at that same point, so the two close into a loop.
        s << "sphere_sweep { linear_spline 3, " << v(top + fw * 0.22 + rt * 0.17 + Vec3{0, 0.1, 0}) << ", 0.02, "
          << v(neck + rt * 0.1 + Vec3{0, 0.05, 0}) << ", 0.02, " << v(neck - fw * 0.08 + Vec3{0, 0.05, 0}) << ", 0.02 texture { LeatherT } }\n";
        s << "sphere_sweep { linear_spline 3, " << v(top + fw * 0.22 - rt * 0.17 + Vec3{0, 0.1, 0}) << ", 0.02, "
          << v(neck - rt * 0.1 + Vec3{0, 0.05, 0}) << ", 0.02, " << v(neck - fw * 0.08 + Vec3{0, 0.05, 0}) << ", 0.02 texture { LeatherT } }\n";
        const Vec3 belt = pelvis + Vec3{0, 0.12, 0};
        s << "torus { 1, 0.06 scale <0.3, 0.5, 0.24> " << frame(rt, up, fw, belt) << " texture { BeltT } }\n";
        // The belt's front reaches 1.06 * 0.24, about 0.254, and the buckle spans 0.245 to 0.275,
        // so it is sunk slightly into the belt and still stands proud of it.
        s << "box { <-0.055, -0.045, -0.01>, <0.055, 0.045, 0.02> " << frame(rt, up, fw, belt + fw * 0.255) << " texture { BrightIronT } }\n";
    }

    // The head: heavy brow, broad jaw with tusks, a short black beard, horns curling back.
    {
        const Vec3 headAt = neck + Vec3{0, 0.24, 0} + fw * 0.07;
        const Vec3 toAnvil = unit(kBar - headAt), toFire = unit(kMouth - headAt);
        // The aim is blended between bar and fire, and the added 0.75 lifts his face. At rest the
        // straight line to the bar drops about 62 degrees, which would hide the face; with the
        // lift the head looks down by about 16. The sum is not of unit length, hence the unit
        // around it.
        const Vec3 look = unit(lerp(toAnvil, toFire, p.lookFurnace) + Vec3{0, 0.75, 0});
        // Rebuilds the head's side and up axes from the look direction in the same order as
        // kRight, so the three stay at right angles while he turns. look must not be vertical.
        const Vec3 hr = unit(cross(up, look));
        const Vec3 hu = unit(cross(look, hr));
        s << "union {\n";
        // Modelled round the origin with the face toward +z. A blob sphere shows well inside its
        // stated radius: alone, with strength 1 and threshold 0.5, it appears at about 0.54 of it,
        // so the 0.33 sphere looks about 0.18 across its radius before scaling. That is why brow,
        // eyes and tusks sit near z = 0.2.
        s << "  blob { threshold 0.5\n"
             "    sphere { <0, 0.04, -0.03>, 0.33, 1 scale <0.95, 1.05, 1.05> }\n"
             "    sphere { <0, -0.1, 0.07>, 0.27, 1 scale <1.15, 0.85, 0.95> }\n"
             "    texture { SkinT } }\n"
             "  sphere { 0, 1 scale <0.135, 0.04, 0.06> translate <0, 0.06, 0.185> texture { SkinT } }\n"
             "  sphere { 0, 1 scale <0.035, 0.06, 0.045> rotate x * -20 translate <0, -0.0, 0.235> texture { SkinT } }\n"
             "  sphere { 0, 1 scale <0.07, 0.03, 0.03> translate <0, -0.085, 0.2> pigment { rgb <0.12, 0.05, 0.04> } }\n"
             "  blob { threshold 0.5 sphere { <0, -0.2, 0.15>, 0.18, 1 } sphere { <0, -0.29, 0.12>, 0.13, 1 } sphere { <0.09, -0.16, 0.13>, 0.12, 0.8 } sphere { <-0.09, -0.16, 0.13>, 0.12, 0.8 }\n"
             "    texture { HairT } }\n"
             "  #for (Side, -1, 1, 2)\n"
             "    sphere { <Side * 0.062, 0.022, 0.19>, 0.026 texture { EyeT } }\n"
             "    sphere { <Side * 0.15, 0.0, -0.02>, 0.045 scale <0.6, 1.2, 1> texture { SkinT } }\n"
             "    cone { <Side * 0.065, -0.12, 0.205>, 0.02, <Side * 0.08, -0.035, 0.215>, 0 texture { IvoryT } }\n"
             "    sphere_sweep { cubic_spline 6, <Side * 0.04, 0.05, 0>, 0.055, <Side * 0.12, 0.1, 0>, 0.05, <Side * 0.25, 0.15, -0.05>, 0.042,\n"
             "      <Side * 0.31, 0.28, -0.09>, 0.028, <Side * 0.26, 0.38, -0.0>, 0.012, <Side * 0.2, 0.4, 0.06>, 0.004 texture { HornT } }\n"
             "  #end\n";
        // The frame is applied to the whole union, so horns, beard and eyes turn together with the
        // skull.
        s << "  " << frame(hr, hu, look, headAt) << "\n}\n";
    }
    return s.str();
}

// Both the room and the smith's own render take these, and each must write them before smithBody.
// The irons and the hammer's haft are not here but in forgeHeader.
std::string smithTextures() {
    return R"pov(
// A hide of deep red-brown: warm even in shadow (as light scattered under the skin would be),
// lit through from behind at its thin edges, and slick with sweat.
#declare SkinT = texture { pigment { granite scale 0.25 color_map { [0 rgb <0.17, 0.064, 0.036>] [0.6 rgb <0.135, 0.05, 0.03>] [1 rgb <0.1, 0.035, 0.024>] } }
  normal { average normal_map { [1 bumps 0.22 scale 0.02] [1 wrinkles 0.18 scale 0.08] } }
  finish { diffuse 0.78, 0.06 brilliance 0.85 specular 0.6 roughness 0.035 emission rgb <0.016, 0.004, 0.002> } }
// The apron: thick old leather, darker than the hide, rubbed to a dull shine where the work wears it.
#declare ApronT = texture { pigment { bozo turbulence 0.5 scale 0.1 color_map { [0 rgb <0.09, 0.047, 0.026>] [0.5 rgb <0.062, 0.032, 0.019>] [0.8 rgb <0.038, 0.021, 0.014>] [1 rgb <0.13, 0.07, 0.04>] } }
  normal { average normal_map { [1 wrinkles 0.45 scale 0.07] [1 bumps 0.25 scale 0.015] } } finish { diffuse 0.75 specular 0.45 roughness 0.035 } }
#declare LeatherT = texture { pigment { bozo turbulence 0.4 scale 0.12 color_map { [0 rgb <0.3, 0.17, 0.09>] [0.6 rgb <0.24, 0.13, 0.07>] [0.85 rgb <0.12, 0.07, 0.04>] [1 rgb <0.05, 0.03, 0.02>] } }
  normal { average normal_map { [1 wrinkles 0.55 scale 0.09] [1 bumps 0.2 scale 0.02] } } finish { diffuse 0.8 specular 0.2 roughness 0.04 } }
#declare BeltT = texture { pigment { rgb <0.13, 0.08, 0.05> } normal { bumps 0.3 scale 0.02 } finish { diffuse 0.8 specular 0.3 roughness 0.03 } }
#declare ClothT = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.13, 0.075, 0.03>] [1 rgb <0.075, 0.045, 0.02>] } }
  normal { wrinkles 0.6 scale 0.07 } finish { diffuse 0.8 } }
// Boots blackened and cracked by the forge, dull but for a sheen where the leather is worn.
#declare BootT = texture { pigment { bozo scale 0.06 color_map { [0 rgb <0.08, 0.045, 0.02>] [0.7 rgb <0.05, 0.03, 0.015>] [1 rgb <0.11, 0.065, 0.03>] } }
  normal { wrinkles 0.6 scale 0.04 } finish { diffuse 0.75 specular 0.12 roughness 0.06 } }
#declare SoleT = texture { pigment { rgb <0.03, 0.022, 0.018> } finish { diffuse 0.7 } }
// The hammer's head: dark forged iron, its edges and face worn bright, catching the cold light.
#declare HammerT = texture { pigment { granite scale 0.04 color_map { [0 rgb <0.19, 0.19, 0.21>] [1 rgb <0.09, 0.09, 0.1>] } }
  normal { bumps 0.08 scale 0.01 } finish { diffuse 0.6 brilliance 1.5 specular 1.6 roughness 0.006 metallic 0.4 } }
#declare HairT = texture { pigment { rgb <0.035, 0.026, 0.024> } normal { gradient y 0.5 sine_wave scale 0.012 turbulence 0.4 } finish { diffuse 0.8 specular 0.2 roughness 0.03 } }
#declare HornT = texture { pigment { gradient y scale 0.5 color_map { [0 rgb <0.18, 0.13, 0.1>] [1 rgb <0.6, 0.52, 0.4>] } }
  normal { wrinkles 0.4 scale 0.03 } finish { diffuse 0.8 specular 0.35 roughness 0.02 } }
#declare IvoryT = texture { pigment { rgb <0.7, 0.62, 0.48> } finish { diffuse 0.8 specular 0.4 roughness 0.02 } }
#declare EyeT = texture { pigment { rgb <1.8, 0.9, 0.2> } finish { emission 1 diffuse 0 } }
)pov";
}

// The anvil on its stump, in front of the smith.
std::string anvil() {
    // These are declarations, so nothing appears until a caller places an object; that lets the
    // room show the anvil in iron and the smith's render use it as a mask. The bar spans x from
    // 0.16 to 0.52, and its gradient is scaled to the same 0.36, so the colours run once from end
    // to end. Its no_shadow keeps it from blocking the lights set close above it.
    return R"pov(
#declare Anvil = union {
  superellipsoid { <0.15, 0.15> scale <0.25, 0.06, 0.1> translate <0.02, -0.06, 0> }
  intersection { cone { <-0.2, -0.06, 0>, 0.095, <-0.58, -0.03, 0>, 0.008 } plane { y, 0 } }
  superellipsoid { <0.2, 0.2> scale <0.06, 0.05, 0.08> translate <0.3, -0.06, 0> }
  superellipsoid { <0.3, 0.3> scale <0.13, 0.14, 0.07> translate <0.03, -0.24, 0> }
  superellipsoid { <0.25, 0.25> scale <0.21, 0.05, 0.13> translate <0.03, -0.41, 0> }
  texture { IronT }
  translate Bar + <0, 0.02, 0> }
#declare Stump = cylinder { <0, FloorY - 0.02, 0>, <0, -0.82, 0>, 0.27 texture { WoodT } translate <Bar.x + 0.03, 0, Bar.z + 0.05> }
#declare HotBar = box { <-0.17, -0.025, -0.022>, <0.19, 0.02, 0.022>
  pigment { gradient x scale 0.36 translate <-0.17, 0, 0> color_map { [0 rgb <1.4, 0.3, 0.04>] [0.3 rgb <2.6, 1.3, 0.3>] [0.7 rgb <2.8, 1.6, 0.45>] [1 rgb <0.9, 0.15, 0.03>] } }
  finish { emission 1 diffuse 0 } no_shadow translate Bar + <0, 0.02, 0> }
)pov";
}

}  // namespace

// The pose is used for an unseen smith who shades the room. The caller renders the room once, with
// the pose of frame 0, so these shadows stay the same while he moves.
std::string forgeSet(const SmithPose& rest) {
    std::ostringstream s;
    // The order matters: the hearth's stones call StoneT and Soot, and the body further down needs
    // the smith's textures.
    s << stoneTextures() << hearthFront() << smithTextures() << anvil();
    // The back wall: big stones in courses of every height, set in sandy mortar a little behind
    // their faces, so that every joint catches the light.
    StoneWallLayout wall{"", "<0, 0, WallZ + 0.22>", "FloorY - 0.1", "3.1", "0.24 + 0.3 * rand(R)", "0.38",
                         "-3.7 - 0.5 * rand(R)", "3.7", kStoneTextures, "", ""};
    // The chimney breast: smaller stones corbelled in over the hearth to the flue, trimmed to
    // its slope; what shows of its sides is its rubble core.
    StoneWallLayout hood{"", "<0, 0, FrontZ + 0.36>", "0.5", "3.2", "0.18 + 0.14 * rand(R)", "0.28",
                         "-2.35 - 0.3 * rand(R)", "-0.45", kStoneTextures, "", "", "object { HoodKeep }"};
    // Hearth, back wall and chimney breast are each laid from a seed of their own, so altering one
    // leaves the stones of the other two in place.
    s << "background { rgb 0 }\n#declare R = seed(1701);\n" << handLaidWall(wall);
    s << R"pov(plane { -z, -(WallZ + 0.12)
  texture { pigment { granite color_map { [0 rgb <0.2, 0.16, 0.13>] [0.6 rgb <0.12, 0.1, 0.085>] [1 rgb <0.06, 0.05, 0.05>] } scale 0.2 }
    normal { granite 0.8 scale 0.05 } finish { diffuse 0.85 } }
  texture { Soot } }
// Floor: trodden flags, ash and cinders thickest before the hearth.
plane { y, FloorY
  texture { pigment { crackle color_map { [0 rgb 0.02] [0.05 rgb <0.14, 0.11, 0.1>] [1 rgb <0.24, 0.19, 0.16>] } scale 0.45 }
    normal { crackle 0.7 scale 0.45 } finish { diffuse 0.8 } }
  texture { pigment { function { max(0, 1 - sqrt(pow(x + 1.2, 2) + pow(z - 0.6, 2)) / 1.9) * (0.6 + 0.4 * f_noise3d(x * 6, 0, z * 6)) }
    color_map { [0 rgbt <0.05, 0.04, 0.04, 1>] [1 rgbt <0.05, 0.04, 0.04, 0.15>] } } }
}
// The hearth: its laid face on a dark core, a hot cavity behind the mouth, a stone slab on top.
object { HearthFront }
box { <MouthX - 0.3, MouthY0 - 0.1, FrontZ + 0.95>, <MouthX + 0.3, 0, FrontZ + 1.0> pigment { rgb <1.2, 0.35, 0.06> } finish { emission 0.6 } }
superellipsoid { <0.15, 0.15> scale <0.98, 0.05, 0.86> translate <-1.36, 0.3, FrontZ + 0.7> texture { StoneT(1.15) } texture { Soot } }
#macro HoodShape(Z0, Z1)
  prism { linear_spline -(Z1), -(Z0), 7, <-2.2, 0.45>, <-0.5, 0.45>, <-0.98, 1.6>, <-0.98, 3.5>, <-1.72, 3.5>, <-1.72, 1.6>, <-2.2, 0.45> rotate x * -90 }
#end
#declare HoodKeep = object { HoodShape(FrontZ - 0.2, WallZ) texture { StoneT(0.5) } texture { Soot } }
object { HoodShape(FrontZ + 0.36, WallZ) texture { StoneT(0.45) } texture { Soot } }
#declare R = seed(1718);
)pov" << handLaidWall(hood);
    // The chain's 19 links step down by 0.075 from 2.85 to 1.5, with alternate links turned a
    // quarter, and the hook begins just below at 1.48. The coal heap draws from R where the
    // chimney breast left off, so a change to that wall's stones also moves the coals. BellowsY is
    // declared a second time in forgeBellows and has to match, or the bellows leave their trestle
    // and pipe.
    s << R"pov(// The oak lintel the chimney breast stands on.
box { <-2.2, 0.33, FrontZ + 0.05>, <-0.5, 0.5, FrontZ + 0.35> texture { WoodT } texture { Soot } }
// A hoist chain hanging from the dark under the roof, with its hook.
#declare k = 0; #while (k < 19)
  torus { 0.04, 0.012 rotate (mod(k, 2) = 0 ? x : y) * 90 translate <2.3, 2.85 - k * 0.075, 1.45> texture { IronT } }
#declare k = k + 1; #end
sphere_sweep { cubic_spline 6, <2.3, 1.48, 1.45>, 0.025, <2.3, 1.44, 1.45>, 0.025, <2.32, 1.28, 1.45>, 0.026, <2.22, 1.18, 1.45>, 0.024, <2.15, 1.28, 1.45>, 0.018, <2.17, 1.34, 1.45>, 0.016 texture { IronT } }
// A rack on the wall to the right: hooks with the smith's spare tongs, hammers and a rasp.
box { <1.9, 1.55, WallZ - 0.28>, <3.3, 1.7, WallZ - 0.2> texture { WoodT } }
#declare k = 0; #while (k < 4)
  #declare Hx = 2.05 + k * 0.36;
  sphere_sweep { linear_spline 3, <Hx, 1.6, WallZ - 0.28>, 0.014, <Hx, 1.6, WallZ - 0.38>, 0.014, <Hx, 1.68, WallZ - 0.4>, 0.012 texture { IronT } }
#declare k = k + 1; #end
// tongs
union { sphere_sweep { linear_spline 4, <0, 0, 0>, 0.016, <0.03, -0.1, 0>, 0.018, <0.05, -0.6, 0>, 0.014, <0.04, -0.68, 0>, 0.012 }
        sphere_sweep { linear_spline 4, <0, 0, 0.02>, 0.016, <-0.03, -0.1, 0.02>, 0.018, <-0.06, -0.6, 0.02>, 0.014, <-0.04, -0.68, 0.02>, 0.012 }
        texture { IronT } translate <2.05, 1.6, WallZ - 0.38> }
// hammers
#macro WallHammer(Hx, L)
  union { cylinder { <0, 0, 0>, <0, -L, 0>, 0.022 texture { WoodT } }
          superellipsoid { <0.3, 0.3> scale <0.1, 0.04, 0.04> translate <0, -L, 0> texture { IronT } }
          torus { 0.025, 0.008 translate <0, 0.02, 0> rotate x * 90 texture { IronT } } translate <Hx, 1.6, WallZ - 0.38> }
#end
WallHammer(2.41, 0.5)
WallHammer(2.77, 0.42)
union { box { <-0.025, -0.5, -0.008>, <0.025, 0, 0.008> texture { IronT } normal { gradient y 0.8 scale 0.012 } }
        cylinder { <0, 0, 0>, <0, 0.14, 0>, 0.02 texture { WoodT } } rotate z * 4 translate <3.13, 1.46, WallZ - 0.38> }
// A quench tub of staves and iron hoops, the water black and still.
union {
  difference { cylinder { <0, FloorY, 0>, <0, FloorY + 0.62, 0>, 0.32 } cylinder { <0, FloorY + 0.1, 0>, <0, FloorY + 0.7, 0>, 0.28 }
    texture { pigment { gradient x scale 0.11 color_map { [0 rgb <0.07, 0.04, 0.02>] [0.08 rgb <0.2, 0.12, 0.06>] [0.92 rgb <0.24, 0.14, 0.07>] [1 rgb <0.07, 0.04, 0.02>] } }
      normal { wood 0.4 scale 0.02 } finish { diffuse 0.8 } } }
  #for (Hy, 0.1, 0.55, 0.45) torus { 0.325, 0.015 translate <0, FloorY + Hy, 0> texture { IronT } } #end
  cylinder { <0, FloorY + 0.5, 0>, <0, FloorY + 0.52, 0>, 0.285 pigment { rgb <0.01, 0.012, 0.015> } finish { specular 0.9 roughness 0.003 reflection 0.25 } }
  translate <2.25, 0, 0.45> }
// Coal in a heap by the hearth, and a shovel in it.
blob { threshold 0.5
  #declare k = 0; #while (k < 14) sphere { <-2.45 + rand(R) * 0.4, FloorY + rand(R) * 0.12, 0.3 + rand(R) * 0.4>, 0.16 + rand(R) * 0.08, 1 } #declare k = k + 1; #end
  pigment { granite scale 0.05 color_map { [0 rgb 0.02] [1 rgb 0.1] } } normal { crackle 1.0 scale 0.04 } finish { specular 0.6 roughness 0.01 } }
// The bellows' trestle and the pipe from its nozzle into the hearth.
#declare BellowsY = -0.955;
union { box { <-1.95, BellowsY - 0.06, 0.45>, <-1.12, BellowsY - 0.03, 0.75> }
  #for (Lx, -1.88, -1.2, 0.68) box { <Lx - 0.03, FloorY, 0.48>, <Lx + 0.03, BellowsY - 0.06, 0.52> } box { <Lx - 0.03, FloorY, 0.68>, <Lx + 0.03, BellowsY - 0.06, 0.72> } #end
  texture { WoodT } }
sphere_sweep { linear_spline 3, <-1.0, BellowsY + 0.01, 0.6>, 0.033, <-0.9, BellowsY + 0.01, 0.6>, 0.033, <-0.9, BellowsY + 0.01, FrontZ + 0.3>, 0.033 texture { IronT } }
object { Anvil }
object { Stump }
object { HotBar }
)pov";
    // With no_image the camera does not see him, but he still casts his shadow on the floor and
    // appears in reflections. His visible picture comes from forgeSmith and is laid on top; drawn
    // here as well, he would show through behind each moved pose.
    s << "union {\n" << smithBody(rest) << " no_image }\n";
    // Where his boots press the floor the room's light cannot reach: a soft dark pool under each.
    for (const Vec3& foot : {kFootR, kFootL})
        s << "cylinder { 0, <0, 0.002, 0>, 1 pigment { spherical color_map { [0 rgbt <0, 0, 0, 1>] [0.5 rgbt <0.01, 0.008, 0.006, 0.45>] [1 rgbt <0.01, 0.008, 0.006, 0.1>] } }"
             " finish { diffuse 0 } no_shadow scale <0.2, 1, 0.3> translate " << v(Vec3{foot.x, -1.299, foot.z + 0.07}) << " }\n";
    return s.str();
}

// The smith alone on a clear ground, with what he holds and strikes. The caller cuts the holdout
// pixels away and lays the rest over the room, so anything drawn here must stay inside his cell,
// or the caller stops with an error.
std::string forgeSmith(const SmithPose& p) {
    std::ostringstream s;
    s << smithTextures() << anvil();
    // Full transmission leaves pixels that hit nothing transparent, and the caller passes over
    // those.
    s << "background { rgbt <0, 0, 0, 1> }\n";
    // Light that reaches the smith and not the room's walls: the glowing bar lighting his chest
    // and face from below, the night's cold blue from above (a glint on the iron), the floor's
    // warm bounce under him, and two rims off his back (the fire's glow on the smoke to the left,
    // the cold blue-violet of the door to the right) that part him from the dark wall behind.
    s << "light_source { Bar + <0.02, 0.05, -0.2> rgb <2.4, 0.85, 0.2> fade_distance 0.5 fade_power 2 shadowless }\n"
         "light_source { <1.5, 3.5, -3.0> rgb <0.2, 0.22, 0.55> shadowless }\n"
         "light_source { <0.3, -1.7, -0.6> rgb <0.4, 0.16, 0.05> shadowless }\n"
         "light_source { <3.6, 1.0, 1.4> rgb <1.0, 1.1, 3.3> shadowless }\n"
         "light_source { <-0.5, 1.4, 2.5> rgb <1.8, 0.7, 0.2> shadowless }\n";
    // Anvil and stump hide whatever of him is behind them, and the room's own anvil shows where
    // they are cut out. As mere masks they have no_shadow, so they do not darken him. The bar is
    // drawn for real and belongs to his layer.
    s << "object { Anvil texture { Holdout } no_shadow }\nobject { Stump texture { Holdout } no_shadow }\nobject { HotBar }\n";
    s << smithBody(p);
    // The hammer: an ash handle, a head of bright-worn iron with a rounded peen. It swings in the
    // picture's plane; its face meets the bar square at the blow.
    const double a = p.hammerAngle * kPi / 180;
    const Vec3 h = unit({std::cos(a), std::sin(a), 0});
    const Vec3 nrm{0, 0, 1};
    // Equal to across in hammerGripOnBar: z crossed with h gives (-sin, cos, 0). The frame below
    // uses it as the hammer's own z, so the flat face is on the +z side and the peen on the other,
    // and at 185 degrees the face looks down at the bar.
    const Vec3 across = unit(cross(nrm, h));
    s << "union { cylinder { <0, -0.07, 0>, <0, 0.5, 0>, 0.034 texture { HaftT } }\n"
         "  superellipsoid { <0.25, 0.25> scale <0.08, 0.08, 0.11> translate <0, 0.44, 0.015> texture { HammerT } }\n"
         "  cone { <0, 0.44, -0.06>, 0.07, <0, 0.44, -0.155>, 0.032 texture { HammerT } }\n"
         "  sphere { <0, 0.44, -0.155>, 0.032 texture { HammerT } }\n"
      << "  " << frame(nrm, h, across, p.hammerHand) << " }\n";
    // The tongs from the fist to the bar's end.
    const Vec3 grip = p.tongsHand, jaw = tongsJaw();
    // The two arms of the tongs are 0.04 apart at the fist, close to 0.02 at four fifths of the
    // way, and open again to 0.05 at the jaws to take the bar between them.
    s << "union { sphere_sweep { linear_spline 3, " << v(grip + Vec3{0, 0.02, 0}) << ", 0.016, " << v(lerp(grip, jaw, 0.8) + Vec3{0, 0.01, 0})
      << ", 0.014, " << v(jaw + Vec3{0, 0.025, 0}) << ", 0.012 }\n"
      << "  sphere_sweep { linear_spline 3, " << v(grip + Vec3{0, -0.02, 0}) << ", 0.016, " << v(lerp(grip, jaw, 0.8) + Vec3{0, -0.01, 0})
      << ", 0.014, " << v(jaw + Vec3{0, -0.025, 0}) << ", 0.012 }\n  texture { IronT } }\n";
    // sparks is 1 on the frame of a blow, 0.6 on the next and 0.25 on the one after. Otherwise it
    // is 0 and none of this is written.
    if (p.sparks > 0) {
        // The blow: a white flash on the bar that lights the smith from below, and sparks thrown
        // off in every direction along the anvil's face, slower and redder as they fly.
        const Vec3 hit = kBar + Vec3{0, 0.02, -0.02};
        s << "light_source { " << v(hit + Vec3{0, 0.1, -0.1}) << " rgb " << n(p.sparks) << " * <2.4, 1.5, 0.6> fade_distance 0.35 fade_power 2 }\n";
        // The generator starts from the pose's seed, which is the frame number, so a frame gets
        // the same sparks however often it is rendered while neighbouring frames differ. Unsigned
        // arithmetic wraps at 2 to the 32nd, and dividing by that number gives values from 0 up to
        // but not including 1.
        unsigned r = 2654435761u * unsigned(p.seed + 7);
        auto rnd = [&r] { return (r = r * 1664525u + 1013904223u) / 4294967296.0; };
        // The spray widens as it dies: 1.0 at the blow, then 1.6 - 0.36 = 1.24 and 1.6 - 0.15 =
        // 1.45.
        const double reach = p.sparks >= 1 ? 1.0 : 1.6 - 0.6 * p.sparks;
        for (int k = 0; k < 34; ++k) {
            // Angles run from 9 to 171 degrees, so sparks leave upward and none goes into the
            // anvil. Each spark takes five random draws; adding one would change every spark after
            // it.
            const double ang = kPi * (0.05 + 0.9 * rnd()), dz = (rnd() - 0.5) * 0.6;
            const Vec3 dir = unit({std::cos(ang), std::sin(ang) * 0.8, dz});
            // Toward the horn the anvil's end is near the cell's edge: sparks there fly shorter.
            const double room = dir.x < 0 ? 0.55 : 1.0;
            // At the blow a spark on the right ends at most 0.32 + 0.13 = 0.45 from the bar, and
            // one on the left at 0.55 of that, about 0.25. With reach 1.45 the limits are about
            // 0.63 and 0.35. Larger figures may carry a spark to the cell's edge, which fails the
            // whole scene.
            const double d = (0.05 + 0.27 * rnd()) * reach * room, len = (0.04 + 0.09 * rnd() * reach) * room;
            // The outer end is lowered, by 0.02 at the blow and about 0.04 on the last spark
            // frame, so late sparks begin to fall.
            const Vec3 a0 = hit + dir * d, a1 = hit + dir * (d + len) + Vec3{0, -0.02 * reach * reach, 0};
            const double heat = p.sparks >= 1 ? 1.0 : 0.6;
            // heat lowers the whole colour and, inside it, green and blue once more: 1 gives <4,
            // 3.4, 1.4>, while 0.6 gives about <2.4, 1.66, 0.62>, dimmer and redder.
            s << "cylinder { " << v(a0) << ", " << v(a1) << ", " << n(0.008 + 0.006 * rnd()) << " pigment { rgb "
              << n(heat) << " * <4, " << n(1.8 + 1.6 * heat) << ", " << n(0.5 + 0.9 * heat) << "> } finish { emission 1 diffuse 0 } no_shadow }\n";
        }
        // The flash itself, written for the two striking frames and gone on the next.
        if (p.sparks >= 1)
            s << "sphere { " << v(hit) << ", 0.07 pigment { rgbt <4, 3.4, 2.2, 0.2> } finish { emission 1 diffuse 0 } no_shadow }\n";
    }
    return s.str();
}

// One moment of the fire's loop, with phase running from 0 to 1. The terms in phase go through
// whole cycles, so phase 1 gives the same picture as phase 0; a rate that is not a whole number
// would make the loop jump. StoneT and Soot are given holdout meanings before hearthFront is
// written, so the same stones become a mask with the mouth left open.
std::string forgeFire(double phase) {
    std::ostringstream s;
    // The hearth's face is drawn in the holdout colour, so only what shows through its mouth is kept.
    s << "#macro StoneT(T) pigment { rgb <1, 0, 1> } finish { emission 1 diffuse 0 ambient 0 } #end\n"
         "#declare Soot = texture { Holdout }\n"
      << hearthFront();
    // The face is a mask here, and no_shadow keeps it from shading the fire's cavity.
    s << "background { rgbt <0, 0, 0, 1> }\nobject { HearthFront no_shadow }\n";
    const double tau = 2 * kPi;
    // Two sines of different rates are multiplied for an uneven beat. The product stays within -1
    // and 1, so the light keeps between 0.70 and 1.00 of its strength.
    const double flicker = 0.85 + 0.15 * std::sin(tau * phase * 3) * std::sin(tau * (phase * 2 + 0.3));
    s << "light_source { <MouthX, -0.3, FrontZ + 0.5> rgb " << n(flicker) << " * <3, 1.3, 0.35> fade_distance 0.2 fade_power 2 }\n";
    // The cavity: fire-blackened brick glowing where the fire licks it.
    s << "difference { box { <MouthX - 0.32, MouthY0 - 0.2, FrontZ + 0.42>, <MouthX + 0.32, 0.05, FrontZ + 1.05> }\n"
         "  box { <MouthX - 0.3, MouthY0, FrontZ + 0.3>, <MouthX + 0.3, -0.02, FrontZ + 1.0> }\n"
         "  pigment { crackle scale 0.06 color_map { [0 rgb 0.02] [0.1 rgb <0.3, 0.12, 0.06>] [1 rgb <0.36, 0.16, 0.08>] } } finish { diffuse 0.8 } }\n";
    // Coals heaped on the grate, each breathing on its own beat.
    unsigned r = 977u;
    auto rnd = [&r] { return (r = r * 1664525u + 1013904223u) / 4294967296.0; };
    for (int k = 0; k < 16; ++k) {
        // The height shrinks away from the middle: up to 0.02 + 0.07 = 0.09 at x = 0, but 0.055 at
        // x = 0.25, which heaps the coals. The ranges keep their centres within the cavity.
        const double x = -0.25 + 0.5 * rnd(), z = 0.45 + 0.45 * rnd(), y = 0.02 + 0.07 * rnd() * (1 - std::abs(x) * 2);
        // Gives 1, 2 or 3 beats in a loop. It has to be a whole number for the glow to meet itself
        // at the end.
        const int beat = 1 + int(rnd() * 3);
        const double off = rnd();
        // Swings between 0.10 and 1.00, so a coal dims without going black.
        const double heat = 0.55 + 0.45 * std::sin(tau * (phase * beat + off));
        s << "sphere { 0, 1 scale <0.042, 0.03, 0.038> rotate y * " << n(rnd() * 180) << " translate "
          << povVector(-1.277 + x, -0.389 + y, 1.0 + z) << " pigment { granite scale 0.03 color_map { [0 rgb " << n(heat)
          << " * <3, 1.7, 0.45>] [0.45 rgb " << n(heat) << " * <1.8, 0.5, 0.06>] [1 rgb <0.3, 0.05, 0.02>] } } finish { emission 1 diffuse 0 } }\n";
    }
    // Tongues of flame rising off the coals, leaning and tearing as they go.
    for (int k = 0; k < 5; ++k) {
        // Five tongues 0.1 apart across the mouth, set at three depths so that they overlap.
        const double base = -0.2 + k * 0.1, z = 0.55 + 0.1 * (k % 3);
        // Odd tongues rise twice in a loop and even ones once, and k * 0.37 starts them at
        // different points. life drops from 1 back to 0, but sin(pi * life) is 0 at both, so the
        // height below does not jump.
        const double life = std::fmod(phase * (k % 2 ? 2 : 1) + k * 0.37, 1.0);
        const double h = 0.12 + 0.12 * std::sin(kPi * life) + 0.03 * std::sin(tau * (phase * 3 + k * 0.2));
        const double lean = 0.03 * std::sin(tau * (phase + k * 0.21));
        s << "blob { threshold 0.5\n";
        for (int j = 0; j < 5; ++j) {
            const double t = j / 4.0;
            // The sphere at the root stays put while the tip moves by three times lean, up to
            // 0.09, because the shift grows with the square of t. Radii taper from 0.075 to about
            // 0.019. The plain numbers repeat MouthX and FrontZ from the header and must follow
            // them.
            s << "  sphere { " << povVector(-1.277 + base + lean * t * t * 3, -0.33 + h * t, 1.0 + z) << ", "
              << n(0.075 * (1 - 0.75 * t)) << ", 1 }\n";
        }
        // The gradient is stretched to h + 0.1 and starts at y = -0.38, so the colours follow the
        // flame's height: with h = 0.24 the tip's centre is 0.29 / 0.34, about 0.85 of the way, in
        // the red. It repeats beyond its length, so a shorter stretch would bring the pale root
        // colour back at the tip.
        s << "  pigment { gradient y scale " << n(h + 0.1) << " translate <0, -0.38, 0> color_map { [0 rgb <3, 2.4, 1.1>] [0.35 rgb <2.8, 1.4, 0.3>] [0.7 rgb <1.8, 0.5, 0.08>] [1 rgb <0.7, 0.12, 0.03>] } }\n"
             "  finish { emission 1 diffuse 0 } no_shadow }\n";
    }
    return s.str();
}

// open runs from 0 to 1. This render does not contain the room's text, so BellowsY is declared
// again here.
std::string forgeBellows(double open) {
    std::ostringstream s;
    s << "#declare BellowsY = -0.955;\nbackground { rgbt <0, 0, 0, 1> }\n"
         "#declare LeatherBellowsT = texture { pigment { bozo scale 0.08 color_map { [0 rgb <0.26, 0.15, 0.08>] [1 rgb <0.14, 0.08, 0.04>] } }"
         " normal { wrinkles 0.6 scale 0.05 } finish { diffuse 0.8 specular 0.15 roughness 0.05 } }\n";
    // Two boards shaped like a pear, hinged at the nozzle; the top one rises and falls, the
    // leather between them in pleats that open like a fan.
    const double angle = 3 + 17 * open;
    // In a cubic_spline prism the first and last points steer the curve and are not on it; the
    // outline itself starts and ends at <0, 0>, the nozzle end, and runs back to x = -0.86. It is
    // one unit thick, so a y scale of 0.03 makes a board.
    s << "#declare Outline = prism { linear_sweep cubic_spline 0, 1, 9, <0.05, 0.06>, <0, 0>, <-0.3, -0.14>, <-0.7, -0.17>, <-0.86, 0>, <-0.7, 0.17>, <-0.3, 0.14>, <0, 0>, <0.05, -0.06> }\n";
    // The parts are modelled with the hinge at the origin, so that rotate z turns them about it,
    // and the move to this point comes last. Moving first would swing them about the scene's
    // origin.
    s << "#declare Hinge = <-1.1, BellowsY, 0.6>;\n";
    s << "union {\n"
         "  object { Outline scale <1, 0.03, 1> translate <0, -0.03, 0> texture { WoodT } }\n"
         "  object { Outline scale <1, 0.03, 1> rotate z * -" << n(angle) << " texture { WoodT } }\n";
    // The pleats share the opening evenly: t is 0.1, 0.3, 0.5, 0.7 and 0.9, so at 20 degrees they
    // stand at 2, 6, 10, 14 and 18. They are 1.1 times as wide as the boards, so their edges stick
    // out as ridges.
    for (int k = 0; k < 5; ++k) {
        const double t = (k + 0.5) / 5.0;
        s << "  object { Outline scale <0.97, 0.02, 1.1> translate <0.01, -0.01, 0> rotate z * -" << n(angle * t)
          << " texture { LeatherBellowsT } }\n";
    }
    // A solid wedge between the lower board's level and the tilted upper one, a little narrower
    // than the pleats, fills the gaps between them so one cannot see through the bellows.
    s << "  intersection { object { Outline scale <0.96, 1, 0.96> translate <0.0, -0.5, 0> } plane { y, 0 rotate z * -"
      << n(angle) << " } plane { -y, 0 } texture { LeatherBellowsT } }\n";
    // The handle at the tail of the top board, the nozzle at the head.
    s << "  union { cylinder { <-0.8, 0.03, 0>, <-0.95, 0.1, 0>, 0.022 } sphere { <-0.95, 0.1, 0>, 0.03 } rotate z * -" << n(angle)
      << " texture { WoodT } }\n";
    // The nozzle does not turn with the board. Its tip is at -1.1 + 0.11 = -0.99, just inside the
    // room's pipe, which starts at -1.0 at the same height and is slightly thicker.
    s << "  cone { <0.0, 0.01, 0>, 0.05, <0.11, 0.01, 0>, 0.032 texture { IronT } }\n";
    // Studs on the upper board's top face, at y = 0.03, on alternate sides; they take the board's
    // full angle so that they ride with it.
    for (int k = 0; k < 4; ++k)
        s << "  sphere { <" << n(-0.2 - 0.15 * k) << ", 0.03, " << n(k % 2 ? 0.1 : -0.1) << ">, 0.012 rotate z * -" << n(angle)
          << " texture { BrightIronT } }\n";
    s << "  translate Hinge }\n";
    return s.str();
}

}  // namespace assetgen
