/*
 * Computes where the hips, hands and feet of the ogre and two dead men are at a given frame of a
 * loop of 62, from tables of keyed values with a few formulas laid over them. The ogre comes
 * first, because one dead man hangs from his hand while held; the other needs nothing but the
 * frame. The frame functions then turn hip, lean and head angle into transforms and shoulder
 * points, and the ogre's own pose uses his to bring the hand to the mouth at a bite. The tables
 * that reach frame 62 end on their values for 0, so the motion closes on itself.
 */
#include "art/V1Scene7Motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

// Values keyed at frames, eased in and out between keys (each key is a held extreme, as blows and
// grabs want); outside the keys the value holds.
struct Key {
    // Frame, then value at that frame.
    float f, v;
};
struct KeyP {
    float f;
    QPointF v;
};

// Needs at least one key, in rising order of frame, as the first key at or after f ends the
// stretch that is used. For keys at 2 and 3, f = 2.5 eases with 0.5 between their values; on a key
// the result is that key's value.
float keyed(const std::vector<Key>& k, float f) {
    if (f <= k.front().f) return k.front().v;
    for (size_t i = 1; i < k.size(); ++i)
        if (f <= k[i].f) return lerpf(k[i - 1].v, k[i].v, easeInOut((f - k[i - 1].f) / (k[i].f - k[i - 1].f)));
    return k.back().v;
}

// The same walk for points: x and y share one eased fraction, so a hand travels in a straight line
// between two keys. A curved path needs keys in between.
QPointF keyedP(const std::vector<KeyP>& k, float f) {
    if (f <= k.front().f) return k.front().v;
    for (size_t i = 1; i < k.size(); ++i)
        if (f <= k[i].f) return lerpp(k[i - 1].v, k[i].v, easeInOut((f - k[i - 1].f) / (k[i].f - k[i - 1].f)));
    return k.back().v;
}

}  // namespace

// Picks the sign for reachJoint that puts the joint on the side of `pref`. From a hip straight
// down to a foot, u is (0, 70) and n is (-70, 0); a preference of (1, -0.2) gives -70, so -1, and
// (-1, -0.2) gives 1. Only the direction of `pref` counts, and a tie, such as a target on the
// root, gives 1.
float bendToward(QPointF root, QPointF target, QPointF pref) {
    const QPointF u = target - root;
    const QPointF n(-u.y(), u.x());
    return n.x() * pref.x() + n.y() * pref.y() >= 0 ? 1.0f : -1.0f;
}

// Whole frames in which he hangs fully from the hand. It must agree with the `held` blend in
// zombieAAt, which is 1 from 2 to 19.5, because the drawing drops his shift on this answer.
bool heldByOgre(int f) { return f >= 2 && f <= 19; }

OgreFrame ogreFrame(const Ogre& o) {
    OgreFrame r;
    // Qt applies the rotation before the translation, so spine points turn about the hip. Positive
    // lean tips the top to the right, which is forwards for the ogre. With the hip at (196, 262)
    // and no lean, the neck is at (208, 170).
    r.spine.translate(o.hip.x(), o.hip.y());
    r.spine.rotateRadians(o.lean);
    r.neck = r.spine.map(QPointF(12, -92));
    r.shN = r.spine.map(QPointF(14, -80));
    r.shF = r.spine.map(QPointF(-14, -86));
    r.head.translate(r.neck.x(), r.neck.y());
    // The head takes only 0.4 of the lean, so it stays more level than the back. A lean of 0.36
    // with a head angle of 0.35 makes 0.494.
    r.head.rotateRadians(o.lean * 0.4f + o.head);
    r.mouth = r.head.map(QPointF(27, -4));
    return r;
}

Ogre ogreAt(float f) {
    Ogre o;
    // He rests at (196, 262). The keys around 6 rock him back for the kick, 51 throws his weight
    // forwards into the blow, and 54 sends him back on his heels.
    o.hip = keyedP({{0, {196, 262}}, {3, {198, 261}}, {6, {192, 262}}, {8, {196, 262}}, {48, {196, 262}},
                    {51, {210, 264}}, {53, {198, 262}}, {54, {190, 261}}, {57, {196, 262}}},
                   f);
    // kChewFrom stands as a key among fixed frames here and below. Its value has to stay between
    // 27 and 35, the neighbours it has in the hand's table, or the keys would be out of order.
    o.lean = keyed({{0, -0.06f}, {1, 0.12f}, {2, 0.22f}, {3, 0.16f}, {5, 0.1f}, {6, 0.0f}, {8, 0.12f}, {15, 0.12f},
                    {16, 0.0f}, {17, 0.12f}, {20, 0.18f}, {22, 0.12f}, {kChewFrom, 0.1f}, {35, 0.1f}, {44, 0.16f},
                    {49, 0.0f}, {51, 0.36f}, {52, 0.12f}, {53, 0.0f}, {54, -0.06f}, {57, 0.1f}, {60, 0.14f},
                    {61, 0.1f}, {62, -0.06f}},
                   f);
    o.head = keyed({{0, -0.3f}, {1, 0.28f}, {2, 0.3f}, {3, 0.32f}, {4, 0.05f}, {5, -0.15f}, {6, 0.25f}, {8, 0.1f},
                    {10, 0.3f}, {11, 0.05f}, {15, 0.1f}, {16, -0.3f}, {17, 0.1f}, {18, 0.3f}, {19, 0.1f}, {21, 0.35f},
                    {23, 0.0f}, {26, -0.05f}, {kChewFrom, 0.05f}, {35, 0.05f}, {38, 0.3f}, {48, 0.3f}, {49, 0.05f},
                    {51, 0.35f}, {52, -0.4f}, {53, -0.25f}, {54, -0.3f}, {56, 0.15f}, {58, 0.3f}, {61, 0.3f},
                    {62, -0.3f}},
                   f);
    o.jaw = keyed({{0, 0.75f}, {1, 0.2f}, {2, 0.55f}, {3, 0.12f}, {4, 0.45f}, {5, 0.6f}, {6, 0.3f}, {7, 0.1f},
                   {8, 0.35f}, {9, 0.6f}, {10, 0.12f}, {11, 0.4f}, {12, 0.1f}, {13, 0.4f}, {14, 0.1f}, {15, 0.3f},
                   {16, 0.8f}, {17, 0.3f}, {18, 0.12f}, {19, 0.4f}, {20, 0.1f}, {21, 0.4f}, {22, 0.1f}, {23, 0.35f},
                   {24, 0.1f}, {26, 0.3f}, {kChewFrom, 0.05f}, {35, 0.05f}, {37, 0.3f}, {39, 0.05f}, {42, 0.3f},
                   {45, 0.05f}, {49, 0.4f}, {51, 0.7f}, {52, 1.0f}, {53, 0.8f}, {54, 0.7f}, {56, 0.2f}, {60, 0.1f},
                   {61, 0.2f}, {62, 0.75f}},
                  f);
    // The chew that loops in place: seven frames of grinding jaw and a patting hand.
    if (f >= kChewFrom && f <= kChewFrom + kChewLen) {
        const float c = (f - kChewFrom) / kChewLen;
        o.jaw = 0.05f + 0.4f * (0.5f - 0.5f * std::cos(kTau * c * 2));
    }
    o.handN = keyedP({{0, {252, 196}}, {1, {272, 236}}, {2, {286, 247}}, {3, {268, 196}}, {4, {258, 204}},
                      {7, {258, 204}}, {9, {262, 200}}, {10, {268, 196}}, {11, {262, 206}}, {14, {262, 206}},
                      {15, {258, 196}}, {16, {258, 198}}, {17, {262, 204}}, {18, {268, 196}}, {19, {276, 226}},
                      {20, {282, 240}}, {21, {272, 252}}, {23, {250, 190}}, {25, {246, 186}}, {27, {246, 238}},
                      {kChewFrom, {246, 238}}, {35, {246, 238}}, {38, {236, 280}}, {47, {236, 280}}, {48, {246, 262}},
                      {49, {244, 128}}, {50, {246, 122}}, {51, {320, 226}}, {52, {312, 226}}, {53, {250, 198}},
                      {54, {244, 204}}, {55, {236, 226}}, {56, {238, 270}}, {58, {236, 280}}, {61, {236, 280}},
                      {62, {252, 196}}},
                     f);
    if (f >= kChewFrom && f <= kChewFrom + kChewLen) {
        const float c = (f - kChewFrom) / kChewLen;
        // Added to the keyed hand, which rests at (246, 238) throughout. At a quarter of the loop
        // the offset is (3, -6), at three quarters (-3, -6): two pats upwards, one to each side.
        // It is zero at both ends, so the loop joins up.
        o.handN += QPointF(3 * std::sin(kTau * c), -6 * std::fabs(std::sin(kPi * c * 2)));
    }
    // The far arm hangs behind the body, thrown up only when he is startled or hurt.
    o.handF = keyedP({{0, {168, 150}}, {1, {190, 262}}, {4, {190, 262}}, {5, {176, 200}}, {6, {176, 230}},
                      {8, {190, 262}}, {15, {190, 262}}, {16, {168, 152}}, {17, {190, 262}}, {48, {190, 262}},
                      {50, {176, 236}}, {51, {190, 262}}, {52, {172, 170}}, {54, {166, 150}}, {56, {190, 262}},
                      {61, {190, 262}}, {62, {168, 150}}},
                     f);
    // Closes from 1 to 2 and opens from 19 to 20, in step with the stretch in which the dead man
    // is held.
    o.grip = keyed({{1, 0}, {2, 1}, {19, 1}, {20, 0}}, f);
    // Whole frames 49 to 53: the raised arm, the blow at 51 and the recoil after it.
    o.fist = f >= 48.5f && f <= 53.5f;
    // Three peaks of 1 at frames 3, 10 and 18, each falling to 0 one frame away, so on whole
    // frames it is either 0 or 1. Spatter is drawn by these same frame numbers.
    o.bite = std::max({std::max(0.0f, 1 - std::fabs(f - 3)), std::max(0.0f, 1 - std::fabs(f - 10)),
                       std::max(0.0f, 1 - std::fabs(f - 18))});
    // The near foot is lifted only around 6, up to 296 for the kick that sends the other dead man
    // flying; the far foot stays planted.
    o.footN = keyedP({{0, {232, 330}}, {5, {232, 330}}, {6, {282, 296}}, {7, {238, 329}}, {8, {232, 330}},
                      {53, {232, 330}}, {54, {224, 330}}, {57, {232, 330}}},
                     f);
    o.footF = QPointF(170, 328);
    const int fi = static_cast<int>(std::lround(f));
    // The first match wins, so a startled or hurt frame is never turned fierce. The face follows
    // the nearest whole frame and switches at once, without easing.
    o.face = (fi == 0 || fi == 16 || fi == 54 || fi == 5) ? kStartled
             : (fi == 52 || fi == 53)                      ? kHurt
             : (o.bite > 0.5f || fi == 51 || fi == 50 || fi == 6) ? kFierce
                                                                    : kCalm;
    // At a bite the held body is lifted so its shoulder meets the teeth.
    if (o.bite > 0) {
        // Must come after hip, lean and head are final, since the mouth is worked out from them;
        // the hand itself plays no part in the frame. At a full bite the hand is exactly at mouth
        // + (-2, 20), which puts the held man's hip at mouth + (2, 40) and his shoulder, some 33
        // higher, by the teeth.
        const OgreFrame fr = ogreFrame(o);
        o.handN = lerpp(o.handN, fr.mouth + QPointF(-2, 20), o.bite);
    }
    return o;
}

ZombieFrame zombieFrame(const Zombie& z) {
    ZombieFrame r;
    r.spine.translate(z.hip.x(), z.hip.y());
    // The mirror makes him face left while his coordinates keep x forwards, so positive lean still
    // tips him forwards. A lean of -1.5 lays him on his back with the head to the right.
    r.spine.scale(-1, 1);
    r.spine.rotateRadians(z.lean);
    r.neck = r.spine.map(QPointF(1, -37));
    r.shN = r.spine.map(QPointF(-2, -33));
    r.shF = r.spine.map(QPointF(5, -34));
    r.head.translate(r.neck.x(), r.neck.y());
    // The head's frame is built from the neck point alone, not from the spine, so it needs its own
    // mirror. It takes half of the lean.
    r.head.scale(-1, 1);
    r.head.rotateRadians(z.lean * 0.5f + z.head);
    return r;
}

// `o` must be the ogre's pose at the same frame, as the held body is placed from his hand and his
// bite.
Zombie zombieAAt(float f, const Ogre& o) {
    Zombie z;
    // Standing at the ogre's belly; on the floor from 21 to 36; up again by 46.
    z.hip = keyedP({{0, {288, 279}}, {1, {290, 280}}, {21, {276, 327}}, {36, {276, 327}}, {37, {276, 326}},
                    {38, {278, 326}}, {40, {282, 314}}, {42, {286, 298}}, {45, {290, 281}}, {50, {292, 280}},
                    {51, {286, 279}}, {52, {282, 278}}, {53, {296, 281}}, {55, {292, 280}}, {58, {290, 280}},
                    {60, {286, 279}}, {61, {290, 280}}, {62, {288, 279}}},
                   f);
    // Lying down is a lean of -1.5 together with a hip near the floor, here from 21 to 36. Hip,
    // lean and feet share these key frames, so retiming the fall or the rise means moving the keys
    // in all of them.
    z.lean = keyed({{0, 0.34f}, {1, -0.2f}, {2, -0.15f}, {19, -0.15f}, {20, -0.6f}, {21, -1.5f}, {36, -1.5f},
                    {37, -1.1f}, {38, -0.35f}, {40, 0.45f}, {42, 0.5f}, {45, 0.22f}, {50, 0.3f}, {52, 0.55f},
                    {53, -0.15f}, {55, 0.15f}, {58, 0.1f}, {60, 0.34f}, {61, 0.05f}, {62, 0.34f}},
                   f);
    z.head = keyed({{0, 0.1f}, {1, -0.45f}, {2, 0.0f}, {3, -0.6f}, {4, 0.1f}, {8, -0.4f}, {9, 0.1f}, {10, -0.6f},
                    {11, 0.1f}, {16, 0.1f}, {17, -0.45f}, {18, -0.6f}, {19, 0.1f}, {21, 0.0f}, {35, 0.0f},
                    {36, -0.7f}, {37, -0.3f}, {40, 0.1f}, {50, 0.0f}, {51, -0.5f}, {52, -0.7f}, {53, 0.2f},
                    {56, 0.0f}, {62, 0.1f}},
                   f);
    z.jaw = keyed({{0, 0.35f}, {1, 1.0f}, {2, 0.5f}, {3, 1.0f}, {4, 0.4f}, {7, 0.3f}, {8, 1.0f}, {9, 0.4f},
                   {10, 1.0f}, {11, 0.4f}, {15, 0.6f}, {16, 0.7f}, {17, 1.0f}, {18, 1.0f}, {19, 0.4f}, {21, 0.6f},
                   {23, 0.2f}, {35, 0.2f}, {36, 1.0f}, {38, 0.4f}, {48, 0.3f}, {50, 0.9f}, {51, 0.9f}, {52, 0.15f},
                   {53, 0.6f}, {56, 0.3f}, {62, 0.35f}},
                  f);
    z.footN = keyedP({{0, {282, 330}}, {20, {282, 330}}, {21, {240, 331}}, {36, {240, 331}}, {38, {250, 332}},
                      {40, {270, 334}}, {42, {280, 332}}, {45, {282, 330}}, {62, {282, 330}}},
                     f);
    z.footF = keyedP({{0, {298, 327}}, {20, {298, 327}}, {21, {246, 328}}, {36, {246, 328}}, {38, {256, 331}},
                      {40, {290, 330}}, {42, {296, 328}}, {45, {298, 327}}, {62, {298, 327}}},
                     f);
    // The near hand slaps at 60 and 0; claws at the ogre's face at 15-16; grips his arm at 52.
    z.handN = keyedP({{0, {250, 238}}, {1, {262, 262}}, {2, {262, 240}}, {21, {262, 296}}, {36, {262, 296}},
                      {37, {266, 318}}, {38, {262, 326}}, {40, {270, 318}}, {42, {272, 296}}, {45, {266, 262}},
                      {50, {272, 246}}, {51, {290, 232}}, {52, {300, 228}}, {53, {278, 244}}, {56, {266, 262}},
                      {58, {284, 216}}, {59, {286, 212}}, {60, {250, 238}}, {61, {284, 214}}, {62, {250, 238}}},
                     f);
    z.handF = keyedP({{0, {262, 250}}, {1, {266, 256}}, {21, {300, 302}}, {36, {300, 302}}, {37, {290, 324}},
                      {38, {288, 328}}, {40, {276, 322}}, {42, {276, 300}}, {45, {268, 254}}, {50, {276, 240}},
                      {51, {286, 226}}, {52, {292, 224}}, {53, {280, 250}}, {56, {266, 256}}, {62, {262, 250}}},
                     f);
    // Two slaps in two tables, as one sits at the end of the loop and the other on its first
    // frame. Each table holds 0 outside its keys, so the larger value is the one that is active.
    // The key at -1 only gives the second peak a rising side.
    z.slap = std::max({keyed({{58, 0}, {60, 1}, {61, 0}}, f), keyed({{-1, 0}, {0, 1}, {1, 0}}, f)});
    // Held in the ogre's fist from 2 to 20: hung by the chest, legs dangling, arms thrown about.
    const float held = keyed({{1, 0}, {2, 1}, {19.5f, 1}, {20.5f, 0}}, f);
    if (held > 0) {
        // The hip hangs 20 below the hand, so the fist closes on the chest.
        const QPointF hipH = o.handN + QPointF(4, 20);
        const float kick = std::sin(f * 1.9f);
        const bool hurt = o.bite > 0.5f;
        // The near hand claws at the ogre's face around 15 and 16, is flung up at a bite, and
        // otherwise beats towards him with the kick. The feet swing in opposite senses, 5 pixels
        // one way and 4 the other.
        const QPointF hn = (f > 14.5f && f < 16.5f) ? ogreFrame(o).head.map(QPointF(22, -6))
                         : hurt                    ? hipH + QPointF(20, -62)
                                                   : hipH + QPointF(-24 - 4 * kick, -30);
        const QPointF hf = hurt ? hipH + QPointF(32, -44) : hipH + QPointF(-18 + 3 * kick, -18);
        z.hip = lerpp(z.hip, hipH, held);
        z.footN = lerpp(z.footN, hipH + QPointF(-4 + 5 * kick, 46), held);
        z.footF = lerpp(z.footF, hipH + QPointF(8 - 4 * kick, 45), held);
        z.handN = lerpp(z.handN, hn, held);
        z.handF = lerpp(z.handF, hf, held);
    }
    // Falling from the open hand at 20.
    if (f > 19.5f && f < 20.5f) z.hip = QPointF(282, 268), z.footN = QPointF(262, 312), z.footF = QPointF(272, 314);
    return z;
}

Zombie zombieBAt(float f) {
    Zombie z;
    // He steps in from 2 to 4, slaps at 5, is knocked into the air at 6 and lies from 7 to 40. By
    // 48 he is back on his feet, buckles at 51 under the ogre's blow, and returns to his place by
    // 55.
    z.hip = keyedP({{0, {346, 276}}, {2, {346, 276}}, {4, {300, 278}}, {5, {296, 279}}, {6, {318, 268}},
                    {7, {342, 322}}, {40, {342, 322}}, {41, {342, 320}}, {42, {340, 316}}, {44, {336, 306}},
                    {46, {332, 284}}, {48, {326, 278}}, {50, {322, 279}}, {51, {318, 290}}, {52, {326, 286}},
                    {53, {336, 280}}, {55, {344, 276}}, {62, {346, 276}}},
                   f);
    z.lean = keyed({{0, 0.22f}, {3, 0.3f}, {4, 0.1f}, {5, 0.4f}, {6, -0.6f}, {7, -1.5f}, {40, -1.5f}, {41, -1.2f},
                    {42, -0.6f}, {44, 0.5f}, {46, 0.35f}, {48, 0.25f}, {50, 0.3f}, {51, 0.75f}, {52, 0.3f},
                    {53, -0.2f}, {55, 0.1f}, {58, 0.2f}, {62, 0.22f}},
                   f);
    z.head = keyed({{0, 0.15f}, {5, 0.0f}, {6, -0.4f}, {7, 0.0f}, {8, -0.6f}, {9, 0.0f}, {39, 0.0f}, {40, -0.7f},
                    {42, -0.2f}, {46, 0.0f}, {50, -0.2f}, {51, 0.6f}, {52, 0.3f}, {55, 0.0f}, {56, -0.5f},
                    {57, 0.1f}, {62, 0.15f}},
                   f);
    z.jaw = keyed({{0, 0.3f}, {4, 0.6f}, {5, 0.8f}, {6, 0.7f}, {7, 0.4f}, {8, 1.0f}, {9, 0.3f}, {39, 0.3f},
                   {40, 1.0f}, {41, 0.5f}, {48, 0.4f}, {50, 0.8f}, {51, 0.3f}, {52, 0.6f}, {55, 0.3f}, {56, 1.0f},
                   {57, 0.3f}, {62, 0.3f}},
                  f);
    z.footN = keyedP({{0, {340, 326}}, {2, {340, 326}}, {3, {318, 322}}, {4, {296, 328}}, {6, {300, 322}},
                      {7, {300, 328}}, {40, {300, 328}}, {42, {318, 328}}, {44, {330, 330}}, {46, {326, 328}},
                      {48, {318, 328}}, {52, {318, 328}}, {53, {334, 326}}, {55, {340, 326}}, {62, {340, 326}}},
                     f);
    z.footF = keyedP({{0, {356, 323}}, {3, {356, 323}}, {4, {314, 325}}, {6, {316, 318}}, {7, {306, 324}},
                      {40, {306, 324}}, {42, {322, 324}}, {44, {342, 326}}, {46, {338, 325}}, {48, {334, 325}},
                      {52, {334, 325}}, {53, {348, 323}}, {55, {356, 323}}, {62, {356, 323}}},
                     f);
    z.handN = keyedP({{0, {318, 254}}, {2, {320, 252}}, {3, {318, 238}}, {4, {306, 212}}, {5, {258, 246}},
                      {6, {300, 232}}, {7, {336, 296}}, {39, {336, 296}}, {40, {352, 276}}, {41, {340, 300}},
                      {42, {322, 318}}, {44, {318, 322}}, {46, {306, 270}}, {48, {300, 252}}, {50, {296, 244}},
                      {51, {304, 262}}, {52, {312, 250}}, {55, {318, 254}}, {62, {318, 254}}},
                     f);
    z.handF = keyedP({{0, {324, 246}}, {4, {312, 250}}, {5, {296, 252}}, {6, {330, 226}}, {7, {360, 300}},
                      {40, {360, 300}}, {42, {350, 318}}, {44, {346, 322}}, {46, {312, 262}}, {50, {300, 240}},
                      {51, {310, 262}}, {52, {318, 246}}, {55, {324, 246}}, {62, {324, 246}}},
                     f);
    // Flat-handed only around 5, when the near hand reaches its furthest left, at (258, 246).
    z.slap = keyed({{3, 0}, {5, 1}, {6, 0}}, f);
    // Every shambling step has a sway to it while he stands about.
    const float sway = std::sin(kTau * f / 62.0f * 4);
    // 1 up to frame 2 and from 55 on, 0 from 3 to 53, so the sway fades out before he steps in and
    // doesn't disturb the fight. Four whole swings fit in 62 frames, which brings the sway back to
    // 0 where the loop closes.
    const float standing = 1.0f - keyed({{2, 0}, {3, 1}, {53, 1}, {55, 0}}, f);
    // Moves the hip alone, by up to 1.5 pixels each way. Feet and hands stay where they are keyed,
    // so the knees and elbows take up the sway.
    z.hip += QPointF(1.5f * sway * standing, 0);
    return z;
}


}  // namespace assetgen
