// Scene 7, the ogre's larder: a vaulted cellar hung with meat, lit by a cooking fire and two
// torches. A huge ogre stands among the dead who wander in. One slaps his belly; he seizes it and
// bites into it three times while the second dead man slaps him and is kicked flat. He drops the
// chewed one, chews, pats his belly - and the two get up again. He clubs one down with his fist,
// the other sinks its teeth into his arm, he howls, and they are back where they started.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/Common.h"
#include "art/V1Scenes.h"
#include "art/V1Sounds.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr Rect kStage{105, 103, 319, 238};
constexpr Rect kCover{376, 103, 49, 84};
constexpr int kFrames = 64;
// The loop shows frames 0-34, then 28-34 again, 35-38, 40-61: frame 39 and 62-63 are never shown,
// and frames 28-35 hold still but for a chewing cycle seven frames long, so the repeat joins.
constexpr int kChewFrom = 28, kChewLen = 7;

const QPointF kHearth(40, 318);
const QPointF kTorchL(84, 168);
const QPointF kTorchR(398, 170);  // on the near pillar's face
constexpr float kFloorTop = 242;
constexpr float kPillarX = 387;  // the near pillar's left edge at the top

Lighting larderLights() {
    Lighting l;
    l.ambient = QColor(14, 11, 14);
    l.lights.push_back({kHearth + QPointF(0, -20), QColor(255, 120, 45), 330, 1.45f});
    l.lights.push_back({kTorchL + QPointF(0, -30), QColor(255, 150, 70), 230, 1.1f});
    l.lights.push_back({kTorchR + QPointF(0, -28), QColor(255, 160, 80), 210, 1.15f});
    return l;
}

// A limb: a tapered bar with round ends, convex all round, so joints overlap without notches.
QPainterPath pill(QPointF a, QPointF b, qreal wa, qreal wb) {
    QPainterPath ends;
    ends.setFillRule(Qt::WindingFill);
    ends.addEllipse(a, wa, wa);
    ends.addEllipse(b, wb, wb);
    const QPointF d = b - a;
    const qreal len = std::hypot(d.x(), d.y());
    if (len > 1e-3) {
        const QPointF n(-d.y() / len, d.x() / len);
        ends.addPolygon(QPolygonF({a + n * wa, b + n * wb, b - n * wb, a - n * wa}));
        ends.closeSubpath();
    }
    return ends.simplified();
}

// The figures stand nearer the fire and the pillar's torch than the walls do.
Lighting figureLights() {
    Lighting l = larderLights();
    l.ambient = QColor(24, 20, 22);
    l.lights[0].radius = 420, l.lights[0].intensity = 1.6f;
    l.lights[2].radius = 330, l.lights[2].intensity = 1.4f;
    return l;
}

// ---- keyed motion ------------------------------------------------------------------------------
// Values keyed at frames, eased in and out between keys (each key is a held extreme, as blows and
// grabs want); outside the keys the value holds.
struct Key {
    float f, v;
};
struct KeyP {
    float f;
    QPointF v;
};

float keyed(const std::vector<Key>& k, float f) {
    if (f <= k.front().f) return k.front().v;
    for (size_t i = 1; i < k.size(); ++i)
        if (f <= k[i].f) return lerpf(k[i - 1].v, k[i].v, easeInOut((f - k[i - 1].f) / (k[i].f - k[i - 1].f)));
    return k.back().v;
}

QPointF keyedP(const std::vector<KeyP>& k, float f) {
    if (f <= k.front().f) return k.front().v;
    for (size_t i = 1; i < k.size(); ++i)
        if (f <= k[i].f) return lerpp(k[i - 1].v, k[i].v, easeInOut((f - k[i - 1].f) / (k[i].f - k[i - 1].f)));
    return k.back().v;
}

// Which way a two-bone limb bends so its joint goes toward `pref`.
float bendToward(QPointF root, QPointF target, QPointF pref) {
    const QPointF u = target - root;
    const QPointF n(-u.y(), u.x());
    return n.x() * pref.x() + n.y() * pref.y() >= 0 ? 1.0f : -1.0f;
}

QPointF unit(QPointF d) { return d / std::max(1e-4, std::hypot(d.x(), d.y())); }

// Mottling soaked into a hide: a fixed pattern in the body's own frame, so it moves with it.
QImage mottle(int w, int h, uint32_t seed, QColor a, QColor b, float amount) {
    QImage t(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float n = fbm(x * 0.06f, y * 0.06f, 4, seed), m = fbm(x * 0.2f, y * 0.2f, 2, seed + 1);
            const float k = std::clamp(smoothstep(0.42f, 0.72f, n) * amount + (m - 0.5f) * 0.4f, 0.0f, 0.85f);
            const QColor c = fbm(x * 0.03f + 7, y * 0.03f, 3, seed + 2) > 0.6f ? b : a;
            t.setPixel(x, y, qPremultiply(qRgba(c.red(), c.green(), c.blue(), int(k * 255))));
        }
    return t;
}

// A figure's part: a dark edge first, so a limb reads against the body behind it, then the lit fill.
void inked(QPainter& p, const QPainterPath& path, const QColor& base, const Lighting& L, float rim = 1.0f,
           float rimWidth = 2.5f) {
    p.strokePath(path, QPen(QColor(10, 7, 6, 190), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    shadeShape(p, path, base, L, rim, rimWidth);
}

// One dark edge round a whole limb, before its parts are filled, so its joints show no seams.
// Where the limb grows out of the body (`root`, radius `r`) it has no edge.
void outline(QPainter& p, const QPainterPath& path, QPointF root = QPointF(-1000, -1000), qreal r = 0) {
    p.save();
    if (r > 0) {
        QPainterPath keep;
        keep.addRect(QRectF(-100, -100, 800, 600));
        QPainterPath hole;
        hole.addEllipse(root, r, r);
        p.setClipPath(keep.subtracted(hole), Qt::IntersectClip);
    }
    p.strokePath(path, QPen(QColor(10, 7, 6, 190), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.restore();
}

// ---- the ogre ----------------------------------------------------------------------------------
enum Face { kCalm, kStartled, kHurt, kFierce };

struct Ogre {
    QPointF hip;
    float lean = 0.12f;  // forward of upright (toward +x), radians
    float head = 0.1f;   // extra nod of the head
    float jaw = 0.1f;    // 0 shut .. 1 gaping
    Face face = kCalm;
    QPointF handN, handF;  // wrists: near (the grabbing hand), far
    float grip = 0;        // 1 while the near hand is closed round a body
    bool fist = false;
    QPointF footN, footF;
    float bite = 0;        // 1 while the near hand holds its prey at the mouth
};

const QColor kOgreSkin(120, 134, 82), kHide(112, 82, 52), kLeather(66, 44, 30);

struct OgreFrame {
    QTransform spine, head;
    QPointF neck, shN, shF, mouth;
};

OgreFrame ogreFrame(const Ogre& o) {
    OgreFrame r;
    r.spine.translate(o.hip.x(), o.hip.y());
    r.spine.rotateRadians(o.lean);
    r.neck = r.spine.map(QPointF(12, -92));
    r.shN = r.spine.map(QPointF(14, -80));
    r.shF = r.spine.map(QPointF(-14, -86));
    r.head.translate(r.neck.x(), r.neck.y());
    r.head.rotateRadians(o.lean * 0.4f + o.head);
    r.mouth = r.head.map(QPointF(27, -4));
    return r;
}

Ogre ogreAt(float f) {
    Ogre o;
    o.hip = keyedP({{0, {196, 262}}, {3, {198, 261}}, {6, {192, 262}}, {8, {196, 262}}, {48, {196, 262}},
                    {51, {210, 264}}, {53, {198, 262}}, {54, {190, 261}}, {57, {196, 262}}},
                   f);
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
        o.handN += QPointF(3 * std::sin(kTau * c), -6 * std::fabs(std::sin(kPi * c * 2)));
    }
    // The far arm hangs behind the body, thrown up only when he is startled or hurt.
    o.handF = keyedP({{0, {168, 150}}, {1, {190, 262}}, {4, {190, 262}}, {5, {176, 200}}, {6, {176, 230}},
                      {8, {190, 262}}, {15, {190, 262}}, {16, {168, 152}}, {17, {190, 262}}, {48, {190, 262}},
                      {50, {176, 236}}, {51, {190, 262}}, {52, {172, 170}}, {54, {166, 150}}, {56, {190, 262}},
                      {61, {190, 262}}, {62, {168, 150}}},
                     f);
    o.grip = keyed({{1, 0}, {2, 1}, {19, 1}, {20, 0}}, f);
    o.fist = f >= 48.5f && f <= 53.5f;
    o.bite = std::max({std::max(0.0f, 1 - std::fabs(f - 3)), std::max(0.0f, 1 - std::fabs(f - 10)),
                       std::max(0.0f, 1 - std::fabs(f - 18))});
    o.footN = keyedP({{0, {232, 330}}, {5, {232, 330}}, {6, {282, 296}}, {7, {238, 329}}, {8, {232, 330}},
                      {53, {232, 330}}, {54, {224, 330}}, {57, {232, 330}}},
                     f);
    o.footF = QPointF(170, 328);
    const int fi = static_cast<int>(std::lround(f));
    o.face = (fi == 0 || fi == 16 || fi == 54 || fi == 5) ? kStartled
             : (fi == 52 || fi == 53)                      ? kHurt
             : (o.bite > 0.5f || fi == 51 || fi == 50 || fi == 6) ? kFierce
                                                                    : kCalm;
    // At a bite the held body is lifted so its shoulder meets the teeth.
    if (o.bite > 0) {
        const OgreFrame fr = ogreFrame(o);
        o.handN = lerpp(o.handN, fr.mouth + QPointF(-2, 20), o.bite);
    }
    return o;
}

void drawOgreLeg(QPainter& p, QPointF hip, QPointF foot, bool nearSide, const Lighting& L) {
    const float shade = nearSide ? 1.0f : 0.7f;
    QPointF f = foot;
    const QPointF knee = reachJoint(hip, f, 37, 35, bendToward(hip, f, QPointF(1, -0.2)));
    const QColor skin = scaled(kOgreSkin, shade);
    // A broad bare foot with thick toes.
    QPainterPath ft = pill(f + QPointF(-8, -2), f + QPointF(12, 1), 7, 5);
    const QPainterPath thigh = pill(hip, knee, 16, 12.5), shin = pill(knee, f, 12, 9);
    outline(p, thigh.united(shin).united(ft), hip, 18);
    for (int i = 0; i < 3; ++i)
        inked(p, pill(f + QPointF(12, -1 + i * 2.6), f + QPointF(17, 0 + i * 2.4), 2.4, 2.0), skin, L, 0.6f, 0.8f);
    shadeShape(p, ft, skin, L, 0.7f, 1.2f);
    shadeShape(p, shin, skin, L, 0.9f, 1.6f);
    // A leather wrap round the shin.
    p.save();
    p.setClipPath(pill(knee, f, 12, 9));
    shadeShape(p, pill(lerpp(knee, f, 0.55f), lerpp(knee, f, 0.8f), 14, 14), scaled(kLeather, shade), L, 0.0f, 1.0f);
    p.setPen(QPen(QColor(24, 16, 10, 200), 0.8));
    for (int i = 0; i < 4; ++i) {
        const QPointF a = lerpp(knee, f, 0.58f + i * 0.06f);
        p.drawLine(a + QPointF(-12, -2), a + QPointF(12, 2));
    }
    p.restore();
    shadeShape(p, thigh, skin, L, 0.9f, 1.8f);
}

void drawOgreHand(QPainter& p, QPointF wrist, QPointF dir, float grip, bool fist, bool nearSide, const Lighting& L) {
    const QColor skin = scaled(kOgreSkin, nearSide ? 1.0f : 0.7f);
    const QPointF u = unit(dir), n(-u.y(), u.x());
    QPainterPath palm;
    palm.addEllipse(wrist + u * 8, 10, 9);
    inked(p, palm.united(pill(wrist, wrist + u * 8, 8, 9.5)), skin, L, 0.9f, 1.4f);
    // Fingers: straight and spread, curled into a fist, or wrapped round what it holds.
    for (int i = 0; i < 4; ++i) {
        const float off = (-1.5f + i) * 4.4f;
        const QPointF base = wrist + u * 14 + n * off;
        QPointF mid, tip;
        if (fist) {
            mid = base + u * 5, tip = mid - u * 3 + n * 0.5 + QPointF(0, 0);
        } else {
            const float curl = grip;
            const QPointF u2 = unit(u * (1 - curl) + n * curl * 1.2 + u * 0.2);
            mid = base + u * (7 - 2 * curl);
            tip = mid + u2 * (7 + 2 * curl);
        }
        inked(p, pill(base, mid, 3.2, 2.9), skin, L, 0.7f, 0.9f);
        inked(p, pill(mid, tip, 2.9, 2.4), skin, L, 0.7f, 0.9f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 48, 30));
        p.drawEllipse(tip, 1.3, 1.3);  // thick yellowed nails
    }
    inked(p, pill(wrist + u * 6 - n * 8, wrist + u * 12 - n * (12 - 4 * grip), 3.2, 2.6), skin, L, 0.7f, 0.9f);
}

void drawOgreArm(QPainter& p, QPointF shoulder, QPointF wrist, float grip, bool fist, bool nearSide,
                 const Lighting& L) {
    const float shade = nearSide ? 1.0f : 0.7f;
    QPointF w = wrist;
    // Hanging or reaching, the elbow drops; raised over the shoulder, it swings out to the side.
    const float up = smoothstep(0.0f, 30.0f, float(shoulder.y() - w.y()));
    const QPointF pref = lerpp(QPointF(-0.6, 1), QPointF(nearSide ? 1.0 : -1.0, 0.1), up);
    const QPointF el = reachJoint(shoulder, w, 46, 44, bendToward(shoulder, w, pref));
    const QColor skin = scaled(kOgreSkin, shade);
    const QPointF fore = w - el;
    drawOgreHand(p, w, fore, grip, fist, nearSide, L);
    const QPainterPath upper = pill(shoulder, el, 17, 13), lower = pill(el, w, 13, 10);
    outline(p, upper.united(lower), shoulder, 19);
    shadeShape(p, lower, skin, L, 1.0f, 1.8f);
    // An iron-studded leather bracer.
    p.save();
    p.setClipPath(lower, Qt::IntersectClip);
    QPainterPath bracer;
    const QPointF fu = unit(w - el), fn(-fu.y(), fu.x());
    bracer.addPolygon(QPolygonF({lerpp(el, w, 0.5f) + fn * 16, lerpp(el, w, 0.9f) + fn * 16,
                                 lerpp(el, w, 0.9f) - fn * 16, lerpp(el, w, 0.5f) - fn * 16}));
    shadeShape(p, bracer, scaled(kLeather, shade), L, 0.9f, 1.2f);
    p.setPen(QPen(QColor(20, 12, 8, 200), 0.9));
    p.drawLine(lerpp(el, w, 0.5f) + fn * 16, lerpp(el, w, 0.5f) - fn * 16);
    p.drawLine(lerpp(el, w, 0.9f) + fn * 16, lerpp(el, w, 0.9f) - fn * 16);
    p.restore();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(150, 140, 130));
        p.drawEllipse(lerpp(el, w, 0.55f + i * 0.14f) + unit(QPointF(-fore.y(), fore.x())) * -6, 1.3, 1.3);
    }
    shadeShape(p, upper, skin, L, 1.0f, 2.0f);
    // A ridge of muscle and an old scar on the upper arm.
    p.setPen(QPen(QColor(60, 40, 30, 150), 1.0));
    p.drawLine(lerpp(shoulder, el, 0.35f) + QPointF(-3, -2), lerpp(shoulder, el, 0.6f) + QPointF(4, 3));
}

// The head in its own frame: a low brow, a small eye, a flat nose, tusks from the underjaw.
void drawOgreHead(QPainter& p, const Ogre& o, const OgreFrame& fr, const Lighting& L) {
    const QTransform& H = fr.head;
    // Thick neck.
    inked(p, H.map(pill(QPointF(-6, 10), QPointF(12, -4), 15, 13)), scaled(kOgreSkin, 0.9f), L, 0.8f, 1.4f);
    // The underjaw swings open on its hinge below the ear.
    QTransform J;
    J.translate(6, 0);
    J.rotateRadians(0.08f + 0.5f * o.jaw);
    QPainterPath jaw;
    jaw.moveTo(-4, -2);
    jaw.lineTo(22, -2);
    jaw.quadTo(28, 0, 26, 7);
    jaw.quadTo(20, 13, 4, 12);
    jaw.quadTo(-6, 10, -4, -2);
    QPainterPath mouth;  // the dark of the mouth between the jaws
    mouth.moveTo(4, 0);
    mouth.lineTo(28, -2);
    mouth.lineTo(J.map(QPointF(24, 2)));
    mouth.lineTo(J.map(QPointF(4, 2)));
    mouth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(62, 18, 16));
    p.drawPath(H.map(mouth));
    p.setBrush(QColor(24, 6, 6));
    p.drawEllipse(H.map(J.map(QPointF(8, -1))), 3 + 3 * o.jaw, 1 + 2.5 * o.jaw);  // the throat
    p.setBrush(QColor(120, 40, 40));
    p.drawEllipse(H.map(J.map(QPointF(14, 3))), 4 * o.jaw + 0.5, 2 * o.jaw + 0.3);  // tongue
    inked(p, H.map(J.map(jaw)), scaled(kOgreSkin, 0.95f), L, 0.9f, 1.2f);
    // Tusks rising from the underjaw; little teeth along it.
    for (const auto& [x, h] : {std::pair{20.0f, 9.0f}, std::pair{12.0f, 6.0f}}) {
        QPainterPath tusk;
        tusk.moveTo(J.map(QPointF(x - 2.2f, 1)));
        tusk.quadTo(J.map(QPointF(x - 2, -h * 0.6f)), J.map(QPointF(x + 1.5f, -h)));
        tusk.lineTo(J.map(QPointF(x + 2.2f, 1)));
        tusk.closeSubpath();
        inked(p, H.map(tusk), QColor(222, 208, 168), L, 1.0f, 0.7f);
    }
    // Skull: a brute's head, low and broad, the brow jutting over the eye.
    QPainterPath skull;
    skull.moveTo(-10, 2);
    skull.cubicTo(-14, -12, -6, -26, 8, -27);
    skull.cubicTo(20, -27, 26, -20, 27, -13);
    skull.lineTo(30, -12);  // the brow ridge
    skull.lineTo(28, -8);
    skull.quadTo(34, -6, 33, -1);  // the flat nose
    skull.lineTo(29, 0);
    skull.lineTo(4, 1);
    skull.quadTo(-4, 6, -10, 2);
    const QPainterPath sk = H.map(skull);
    inked(p, sk, kOgreSkin, L, 1.0f, 1.6f);
    p.save();
    p.setClipPath(sk);
    p.setTransform(H, true);
    p.setPen(Qt::NoPen);
    // Warts, a shadow under the brow, the cheek's bulge.
    p.setBrush(QColor(40, 28, 18, 150));
    p.drawEllipse(QPointF(21, -9), 6, 3.5);
    p.setBrush(QColor(90, 70, 44, 120));
    for (const QPointF w : {QPointF(4, -18), QPointF(12, -4), QPointF(-3, -10), QPointF(17, -20)})
        p.drawEllipse(w, 1.5, 1.3);
    p.setBrush(QColor(30, 20, 14, 200));
    p.drawEllipse(QPointF(31, -4), 1.4, 1.0);  // nostril
    // The eye: small and mean, wide and round when startled, screwed shut in pain.
    if (o.face == kHurt) {
        p.setPen(QPen(QColor(30, 18, 12), 1.2));
        p.drawLine(QPointF(17, -11), QPointF(24, -9));
        p.drawLine(QPointF(18, -7), QPointF(24, -9));
    } else {
        const float open = o.face == kStartled ? 3.4f : o.face == kFierce ? 1.2f : 1.9f;
        p.setBrush(QColor(230, 210, 120));
        p.drawEllipse(QPointF(22, -9), 3.2, open);
        p.setBrush(QColor(20, 10, 6));
        p.drawEllipse(QPointF(23.2, -9), 1.2, std::min(open, 1.3f));
    }
    p.setPen(Qt::NoPen);
    // Ear: a ragged lobe behind the jaw hinge.
    p.restore();
    QPainterPath ear;
    ear.moveTo(-1, -12);
    ear.quadTo(-10, -20, -8, -8);
    ear.quadTo(-6, -2, 0, -4);
    ear.closeSubpath();
    inked(p, H.map(ear), scaled(kOgreSkin, 0.85f), L, 0.8f, 1.0f);
    // The brow: heavy, drawn down when fierce, up when startled or hurt.
    const float browY = o.face == kStartled ? -18 : o.face == kFierce ? -12 : o.face == kHurt ? -15 : -13.5f;
    QPainterPath brow;
    brow.moveTo(14, browY + 1);
    brow.quadTo(22, browY - 3 - (o.face == kFierce ? -2 : 0), 30, o.face == kFierce ? browY + 2 : browY);
    brow.lineTo(30, browY + 3);
    brow.quadTo(22, browY + 1, 14, browY + 3);
    brow.closeSubpath();
    inked(p, H.map(brow), scaled(kOgreSkin, 0.8f), L, 1.0f, 1.0f);
    // A greasy knot of hair on the crown.
    p.save();
    p.setTransform(H, true);
    Rng r(7101);
    for (int i = 0; i < 9; ++i) {
        const QPointF a(r.range(-4, 12), -26 + r.range(0, 2));
        QPainterPath s;
        s.moveTo(a);
        s.cubicTo(a + QPointF(-4, -4), a + QPointF(-9, -2), a + QPointF(-12 + r.range(-2, 2), 4));
        p.setPen(QPen(i % 2 ? QColor(30, 22, 18) : QColor(58, 44, 34), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
    }
    p.restore();
}

void drawOgreBody(QPainter& p, const Ogre& o, const OgreFrame& fr, const Lighting& L) {
    static const QImage hideTex = mottle(160, 220, 7111, QColor(70, 60, 30), QColor(110, 60, 40), 0.5f);
    const QTransform& S = fr.spine;
    // Torso: a hunched back, a great hanging belly.
    QPainterPath torso;
    torso.moveTo(14, 8);
    torso.cubicTo(-14, 12, -36, 4, -38, -22);
    torso.cubicTo(-40, -52, -38, -78, -22, -96);
    torso.cubicTo(-10, -104, 12, -102, 22, -90);
    torso.cubicTo(34, -80, 40, -66, 42, -52);
    torso.cubicTo(54, -38, 54, -10, 40, 0);
    torso.cubicTo(32, 6, 24, 8, 14, 8);
    const QPainterPath body = S.map(torso);
    inked(p, body, kOgreSkin, L, 1.0f, 2.4f);
    p.save();
    p.setClipPath(body);
    p.setTransform(S, true);
    p.setOpacity(0.55);
    p.drawImage(QRectF(-40, -104, 96, 116), hideTex);
    p.setOpacity(1.0);
    // The belly's underside in shadow, the navel, the chest's fold, bristles on the back.
    QRadialGradient under(QPointF(26, 6), 34);
    under.setColorAt(0, QColor(10, 6, 4, 170));
    under.setColorAt(1, QColor(10, 6, 4, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(under);
    p.drawEllipse(QPointF(26, 6), 34, 18);
    p.setBrush(QColor(50, 34, 22, 200));
    p.drawEllipse(QPointF(38, -26), 2.2, 1.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 40, 26, 150), 1.4));
    QPainterPath fold;
    fold.moveTo(18, -62);
    fold.quadTo(34, -54, 42, -50);
    p.drawPath(fold);
    p.setPen(QPen(QColor(190, 160, 110, 60), 0.9));
    p.drawPath(fold.translated(0, 1.8));
    // The belly bulges pale into the light; the chest hangs over it in a fold.
    QRadialGradient belly(QPointF(30, -32), 30);
    belly.setColorAt(0, QColor(220, 200, 140, 80));
    belly.setColorAt(1, QColor(220, 200, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(belly);
    p.drawEllipse(QPointF(30, -32), 30, 30);
    // An old scar across it.
    p.setPen(QPen(QColor(80, 44, 34, 120), 1.0));
    p.drawLine(QPointF(26, -46), QPointF(40, -36));
    Rng r(7121);
    p.setPen(QPen(QColor(30, 20, 14, 150), 0.8));
    for (int i = 0; i < 40; ++i) {
        const QPointF a(r.range(-36, -10), r.range(-92, -30));
        p.drawLine(a, a + QPointF(r.range(-2, 0), r.range(-3, -1)));
    }
    p.restore();
    // A hide loincloth hung from a rope belt, with a bone tied at the hip.
    QPainterPath cloth;
    cloth.moveTo(-36, -6);
    cloth.lineTo(40, -4);
    cloth.lineTo(38, 10);
    Rng hem(7131);
    for (int i = 1; i < 10; ++i) cloth.lineTo(38 - i * 76.0f / 10, 22 + (i % 2 ? hem.range(4, 9) : hem.range(-2, 2)));
    cloth.lineTo(-38, 14);
    cloth.closeSubpath();
    const QPainterPath cl = S.map(cloth);
    inked(p, cl, kHide, L, 0.9f, 1.6f);
    p.save();
    p.setClipPath(cl);
    p.setTransform(S, true);
    p.setPen(QPen(QColor(40, 26, 16, 150), 0.9));
    for (int i = 0; i < 14; ++i) p.drawLine(QPointF(-34 + i * 5.4, 0), QPointF(-35 + i * 5.6, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 24, 140));
    p.drawEllipse(QPointF(4, 8), 9, 5);
    p.restore();
    inked(p, S.map(pill(QPointF(-38, -5), QPointF(41, -3), 3.2, 3.2)), QColor(90, 70, 44), L, 0.9f, 1.0f);
    inked(p, S.map(pill(QPointF(22, 2), QPointF(32, 18), 2.4, 2.0)), QColor(170, 158, 130), L, 0.9f, 0.8f);
}

void drawOgreBack(QPainter& p, const Ogre& o, const OgreFrame& fr, const Lighting& L) {
    drawOgreArm(p, fr.shF, o.handF, 0, false, false, L);
    drawOgreLeg(p, fr.spine.map(QPointF(-14, 0)), o.footF, false, L);
    drawOgreLeg(p, fr.spine.map(QPointF(10, 4)), o.footN, true, L);
    drawOgreBody(p, o, fr, L);
    drawOgreHead(p, o, fr, L);
}

// ---- the dead --------------------------------------------------------------------------------
struct Dead {
    QColor skin, shirt, trousers;
    bool longHair;
    uint32_t seed;
};
const Dead kDeadA{QColor(140, 158, 118), QColor(88, 96, 120), QColor(96, 78, 60), false, 7201};
const Dead kDeadB{QColor(172, 166, 128), QColor(124, 62, 46), QColor(74, 68, 62), true, 7301};

struct Zombie {
    QPointF hip;
    float lean = 0.2f;  // forward of upright (toward -x, the way he faces); -pi/2 lies on his back
    float head = 0.1f;
    float jaw = 0.3f;
    QPointF handN, handF, footN, footF;
    float slap = 0;  // 1 when the near palm is flat for a blow
};

struct ZombieFrame {
    QTransform spine, head;
    QPointF neck, shN, shF;
};

ZombieFrame zombieFrame(const Zombie& z) {
    ZombieFrame r;
    r.spine.translate(z.hip.x(), z.hip.y());
    r.spine.scale(-1, 1);
    r.spine.rotateRadians(z.lean);
    r.neck = r.spine.map(QPointF(1, -37));
    r.shN = r.spine.map(QPointF(-2, -33));
    r.shF = r.spine.map(QPointF(5, -34));
    r.head.translate(r.neck.x(), r.neck.y());
    r.head.scale(-1, 1);
    r.head.rotateRadians(z.lean * 0.5f + z.head);
    return r;
}

// The near one: slaps, is seized and bitten three times, dropped, gets up, bites the ogre's arm.
Zombie zombieAAt(float f, const Ogre& o) {
    Zombie z;
    // Standing at the ogre's belly; on the floor from 21 to 36; up again by 46.
    z.hip = keyedP({{0, {288, 279}}, {1, {290, 280}}, {21, {276, 327}}, {36, {276, 327}}, {37, {276, 326}},
                    {38, {278, 326}}, {40, {282, 314}}, {42, {286, 298}}, {45, {290, 281}}, {50, {292, 280}},
                    {51, {286, 279}}, {52, {282, 278}}, {53, {296, 281}}, {55, {292, 280}}, {58, {290, 280}},
                    {60, {286, 279}}, {61, {290, 280}}, {62, {288, 279}}},
                   f);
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
    z.slap = std::max({keyed({{58, 0}, {60, 1}, {61, 0}}, f), keyed({{-1, 0}, {0, 1}, {1, 0}}, f)});
    // Held in the ogre's fist from 2 to 20: hung by the chest, legs dangling, arms thrown about.
    const float held = keyed({{1, 0}, {2, 1}, {19.5f, 1}, {20.5f, 0}}, f);
    if (held > 0) {
        const QPointF hipH = o.handN + QPointF(4, 20);
        const float kick = std::sin(f * 1.9f);
        const bool hurt = o.bite > 0.5f;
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

// The far one: slaps the ogre at 5, is kicked flat at 6-7, rises at 40-46, is clubbed at 51.
Zombie zombieBAt(float f) {
    Zombie z;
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
    z.slap = keyed({{3, 0}, {5, 1}, {6, 0}}, f);
    // Every shambling step has a sway to it while he stands about.
    const float sway = std::sin(kTau * f / 62.0f * 4);
    const float standing = 1.0f - keyed({{2, 0}, {3, 1}, {53, 1}, {55, 0}}, f);
    z.hip += QPointF(1.5f * sway * standing, 0);
    return z;
}

void rotSpots(QPainter& p, QPointF a, QPointF b, float w, uint32_t seed, int count) {
    Rng r(seed);
    const QPointF d = b - a;
    const QPointF n = unit(QPointF(-d.y(), d.x()));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c = a + d * r.range(0.1f, 0.9f) + n * r.range(-w * 0.6f, w * 0.6f);
        const int kind = r.irange(0, 2);
        p.setBrush(kind == 0 ? QColor(50, 44, 26, 150) : kind == 1 ? QColor(96, 40, 34, 140) : QColor(160, 170, 120, 90));
        p.drawEllipse(c, r.range(0.6f, 1.4f), r.range(0.5f, 1.1f));
    }
}

void drawDeadHand(QPainter& p, QPointF wrist, QPointF dir, float flat, const QColor& skin, const Lighting& L) {
    const QPointF u = unit(dir), n(-u.y(), u.x());
    QPainterPath palm;
    palm.addEllipse(wrist + u * 3.6, 3.8, 3.3);
    inked(p, palm, skin, L, 0.9f, 0.8f);
    for (int i = 0; i < 4; ++i) {
        const float off = (-1.5f + i) * (1.5f + 0.5f * flat);
        const QPointF base = wrist + u * 6.2 + n * off;
        const float curl = 1.0f - flat;
        const QPointF u2 = unit(u + n * curl * 1.1);
        const QPointF mid = base + u * (3.2f + 0.6f * flat) + n * off * 0.2 * flat;
        const QPointF tip = mid + u2 * 3.0;
        inked(p, pill(base, mid, 1.05, 0.9), skin, L, 0.6f, 0.5f);
        inked(p, pill(mid, tip, 0.9, 0.65), skin, L, 0.6f, 0.5f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 36, 24));
        p.drawEllipse(tip, 0.6, 0.6);
    }
}

void drawDeadArm(QPainter& p, const Dead& d, QPointF shoulder, QPointF wrist, float flat, bool nearSide,
                 const Lighting& L) {
    const float shade = nearSide ? 1.0f : 0.7f;
    const QColor skin = scaled(d.skin, shade), shirt = scaled(d.shirt, shade);
    QPointF w = wrist;
    const QPointF el = reachJoint(shoulder, w, 19, 18, bendToward(shoulder, w, QPointF(0.3, 1)));
    const QPointF fa = w - el;
    drawDeadHand(p, w, lerpp(unit(fa), QPointF(0, -1), flat * 0.5f), flat, skin, L);
    const QPainterPath upper = pill(shoulder, el, 3.9, 3.1), lower = pill(el, w, 3.0, 2.2);
    outline(p, upper.united(lower));
    shadeShape(p, lower, skin, L, 1.0f, 0.9f);
    rotSpots(p, el, w, 2.6f, d.seed + (nearSide ? 11 : 13), 4);
    shadeShape(p, upper, skin, L, 1.0f, 1.0f);
    // The sleeve, torn off above the elbow.
    const QPointF dd = el - shoulder;
    const QPointF nn = unit(QPointF(-dd.y(), dd.x()));
    const QPointF mid = lerpp(shoulder, el, 0.5f);
    QPainterPath sleeve = pill(shoulder, mid, 5.2, 4.8);
    for (int i = 0; i < 3; ++i) {
        const QPointF root = mid + nn * (-3.5 + i * 3.5);
        QPainterPath rag;
        rag.moveTo(root - nn * 1.6);
        rag.lineTo(root + nn * 1.6);
        rag.lineTo(root + dd * (0.14 + 0.05 * i) + QPointF(0, 3));
        rag.closeSubpath();
        sleeve = sleeve.united(rag);
    }
    inked(p, sleeve, shirt, L, 1.0f, 1.0f);
}

void drawDeadLeg(QPainter& p, const Dead& d, QPointF hip, QPointF foot, bool nearSide, const Lighting& L) {
    const float shade = nearSide ? 1.0f : 0.7f;
    QPointF f = foot;
    const QPointF knee = reachJoint(hip, f, 25, 24, bendToward(hip, f, QPointF(-1, -0.2)));
    const QColor skin = scaled(d.skin, shade * 0.9f), cloth = scaled(d.trousers, shade);
    // Bare feet, grey and bony, toes toward the way he faces.
    const QPointF along = unit(f - knee);
    const QPointF toe(-std::fabs(along.y()) - 0.3, 0.3);
    const QPainterPath ft = pill(f - unit(toe) * 1.5, f + unit(toe) * 7.5, 2.7, 1.7), calf = pill(knee, f, 3.7, 2.7);
    outline(p, ft.united(calf));
    shadeShape(p, ft, skin, L, 0.8f, 0.8f);
    shadeShape(p, calf, skin, L, 0.6f, 0.9f);
    rotSpots(p, knee, f, 3.0f, d.seed + (nearSide ? 21 : 23), 5);
    QPainterPath leg = pill(hip, knee, 6.2, 5.0);
    const QPointF dk = f - knee;
    const QPointF nn = unit(QPointF(-dk.y(), dk.x()));
    QPainterPath shin;
    shin.moveTo(knee + nn * 5.0);
    for (int i = 0; i <= 5; ++i) shin.lineTo(knee + nn * (5.0 - i * 2.0) + dk * (i % 2 ? 0.42 : 0.3));
    shin.lineTo(knee - nn * 5.0);
    shin.closeSubpath();
    inked(p, leg.united(shin), cloth, L, 0.5f, 1.0f);
}

void drawDeadHead(QPainter& p, const Dead& d, const Zombie& z, const ZombieFrame& fr, const Lighting& L) {
    QTransform ht = fr.head;
    ht.translate(6, -8);
    ht.scale(1.15, 1.15);
    inked(p, pill(fr.neck + QPointF(0, 2), ht.map(QPointF(-1, 3)), 3.0, 2.6), scaled(d.skin, 0.85f), L, 0.8f,
               0.8f);
    QTransform jt;
    jt.translate(1, 3);
    jt.rotateRadians(0.1f + 0.6f * z.jaw);
    QPainterPath jawLocal;
    jawLocal.moveTo(-3, -1);
    jawLocal.lineTo(7, 0);
    jawLocal.quadTo(8, 3, 6, 5);
    jawLocal.lineTo(0, 5);
    jawLocal.quadTo(-3, 3, -3, -1);
    QPainterPath mouth;
    mouth.moveTo(1, 2.5);
    mouth.lineTo(8.6, 2.5);
    mouth.lineTo(jt.map(QPointF(7.4, 0.8)));
    mouth.lineTo(jt.map(QPointF(-1, 0)));
    mouth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 12, 12));
    p.drawPath(ht.map(mouth));
    inked(p, ht.map(jt.map(jawLocal)), scaled(d.skin, 0.85f), L, 0.8f, 0.8f);
    QPainterPath skull;
    skull.moveTo(-8, 1);
    skull.cubicTo(-9, -8, -3, -11, 2, -10.5);
    skull.cubicTo(7, -10, 9.5, -6, 9.5, -2);
    skull.lineTo(10.2, 0.5);
    skull.lineTo(9, 2.6);
    skull.lineTo(1, 3);
    skull.cubicTo(-3, 4.5, -7, 4, -8, 1);
    skull.closeSubpath();
    const QPainterPath headPath = ht.map(skull);
    inked(p, headPath, d.skin, L, 1.0f, 1.1f);
    p.save();
    p.setClipPath(headPath);
    p.setTransform(ht, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 30, 180));
    p.drawEllipse(QPointF(5.2, -2.6), 2.4, 2.0);
    p.setBrush(QColor(60, 66, 44, 120));
    p.drawEllipse(QPointF(4, 1.2), 3.0, 1.4);
    p.setBrush(QColor(230, 220, 150));
    p.drawEllipse(QPointF(6.0, -2.5), 0.85, 0.7);
    p.setBrush(QColor(30, 26, 20));
    p.drawEllipse(QPointF(9.3, 0.8), 0.7, 0.6);
    p.setBrush(QColor(100, 36, 30, 150));
    p.drawEllipse(QPointF(-2, -4), 2.5, 1.6);
    p.setPen(QPen(QColor(210, 200, 160), 0.55));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(3 + i * 1.5, 2.4), QPointF(3 + i * 1.5, 3.3));
    p.restore();
    p.save();
    p.setTransform(ht, true);
    Rng hr(d.seed + 40);
    const int strands = d.longHair ? 12 : 5;
    for (int i = 0; i < strands; ++i) {
        const QPointF a(hr.range(-7.5f, d.longHair ? 4.0f : -2.0f), -9.5f + hr.range(0, 2));
        const float len = d.longHair ? hr.range(12, 17) : hr.range(5, 9);
        QPainterPath strand;
        strand.moveTo(a);
        strand.cubicTo(a + QPointF(-2, 1), a + QPointF(-3 + hr.range(-1, 1), len * 0.5f),
                       a + QPointF(-3.5f + hr.range(-1.5f, 1), len));
        p.setPen(QPen(i % 2 ? QColor(34, 30, 26, 240) : QColor(90, 80, 66, 220), d.longHair ? 0.9 : 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(strand);
    }
    p.restore();
}

void drawZombie(QPainter& p, const Dead& d, const Zombie& z, const Lighting& L, bool shadow) {
    const ZombieFrame fr = zombieFrame(z);
    if (shadow) {
        const float x = (z.footN.x() + z.footF.x() + z.hip.x()) / 3;
        softShadow(p, QPointF(x, std::max(z.footN.y(), z.footF.y()) + 1), 22, 3.5, 0.7);
    }
    drawDeadArm(p, d, fr.shF, z.handF, 0, false, L);
    drawDeadLeg(p, d, fr.spine.map(QPointF(3, -1)), z.footF, false, L);
    drawDeadLeg(p, d, fr.spine.map(QPointF(-3, 1)), z.footN, true, L);
    QPainterPath torso;
    torso.moveTo(-9, 3);
    torso.cubicTo(-13, -12, -15, -27, -8, -38);
    torso.lineTo(4, -40);
    torso.cubicTo(9, -34, 10, -24, 8.5f, -12);
    torso.lineTo(9, 3);
    Rng hem(d.seed + 50);
    for (int i = 1; i < 8; ++i) torso.lineTo(9 - i * 18.0f / 8, 3 + (i % 2 ? hem.range(3, 6) : hem.range(0, 1.5f)));
    torso.closeSubpath();
    const QPainterPath body = fr.spine.map(torso);
    inked(p, body, d.shirt, L, 1.0f, 1.4f);
    p.save();
    p.setClipPath(body);
    p.setTransform(fr.spine, true);
    static const QImage grimeA = mottle(40, 56, 7211, QColor(40, 34, 20), QColor(80, 20, 16), 0.8f);
    p.drawImage(QRectF(-16, -44, 32, 50), grimeA);
    p.setPen(Qt::NoPen);
    // A rent over the ribs: old bite wounds, dark and wet.
    QPainterPath rent;
    rent.moveTo(0, -32);
    rent.lineTo(7, -29);
    rent.lineTo(9, -20);
    rent.lineTo(4, -16);
    rent.lineTo(1, -21);
    rent.closeSubpath();
    p.setBrush(QColor(56, 22, 18));
    p.drawPath(rent);
    p.setPen(QPen(QColor(170, 160, 120, 170), 0.6));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(2 + i * 0.8, -28 + i * 3.6), QPointF(8, -26.5 + i * 3.6));
    p.setPen(QPen(QColor(90, 70, 40), 1.6));
    p.drawLine(QPointF(-11, -2), QPointF(10, -2));
    p.restore();
    drawDeadHead(p, d, z, fr, L);
    drawDeadArm(p, d, fr.shN, z.handN, z.slap, true, L);
}

// ---- strokes of the action ---------------------------------------------------------------------
// A burst where a blow lands: short strokes flung outward, a flash of dust.
void impact(QPainter& p, QPointF at, float size, int age, uint32_t seed, QColor c = QColor(240, 220, 170)) {
    Rng r(seed);
    p.save();
    glow(p, at, size * (1.2f + age * 0.6f), QColor(255, 200, 130), age == 0 ? 0.35 : 0.15);
    for (int i = 0; i < 8; ++i) {
        const float a = r.range(0, kTau);
        const QPointF u(std::cos(a), std::sin(a));
        const float r0 = size * (0.35f + 0.4f * age), r1 = r0 + size * r.range(0.35f, 0.7f);
        p.setPen(QPen(withAlpha(c, age == 0 ? 0.85f : 0.4f), 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + u * r0, at + u * r1);
    }
    p.restore();
}

// Gore torn loose by the teeth: dark gobbets thrown out and falling.
void gore(QPainter& p, QPointF at, int age, uint32_t seed) {
    Rng r(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 16; ++i) {
        const float a = r.range(-kPi, 0.3f);
        const float d = (4 + age * 7) * r.range(0.5f, 1.3f);
        const QPointF c = at + QPointF(std::cos(a) * d, std::sin(a) * d + age * age * 3.0f);
        const float s = r.range(0.6f, 1.5f);
        p.setBrush(QColor(70, 20, 14, age == 0 ? 240 : 170));
        p.drawEllipse(c, s, s * (1 + 0.4f * age));
        p.setBrush(QColor(160, 170, 100, age == 0 ? 150 : 90));
        p.drawEllipse(c + QPointF(0.3, -0.3), s * 0.4, s * 0.4);
    }
}

// Dust kicked up where a body hits the floor.
void dust(QPainter& p, QPointF at, float w, int age, uint32_t seed) {
    Rng r(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const QPointF c = at + QPointF(r.range(-w, w), -r.range(0, 6) - age * 4);
        const float s = r.range(3, 7) * (1 + 0.5f * age);
        p.setBrush(QColor(120, 100, 80, age == 0 ? 70 : 38));
        p.drawEllipse(c, s * 1.4, s);
    }
}

QImage& pillarLayer();

void drawAction(QPainter& p, int fi) {
    const float f = static_cast<float>(fi);
    const Lighting L = figureLights();
    const Ogre o = ogreAt(f);
    const OgreFrame of = ogreFrame(o);
    const Zombie a = zombieAAt(f, o);
    const Zombie b = zombieBAt(f);
    softShadow(p, QPointF(204, 331), 52, 5, 0.8);
    // The far one stands behind everything; the near one in front of the ogre's body but behind the
    // arm that grabs him.
    drawZombie(p, kDeadB, b, L, true);
    if (fi == 7 || fi == 8) dust(p, QPointF(340, 326), 30, fi - 7, 7401);
    drawOgreBack(p, o, of, L);
    const bool aHeld = fi >= 2 && fi <= 19;
    drawZombie(p, kDeadA, a, L, !aHeld);
    if (fi == 21 || fi == 22) dust(p, QPointF(270, 334), 34, fi - 21, 7402);
    drawOgreArm(p, of.shN, o.handN, o.grip, o.fist, true, L);
    // A fist raised high goes up behind his head; biting, he leans his head over the fist that holds
    // his meal.
    if (o.handN.y() < of.shN.y() - 30 || o.bite > 0.3f) drawOgreHead(p, o, of, L);
    // The moments the sounds are heard.
    for (int bite : {3, 10, 18})
        if (fi == bite || fi == bite + 1) gore(p, of.mouth + QPointF(4, 4), fi - bite, 7410u + bite);
    if (fi == 0 || fi == 60) impact(p, QPointF(248, 238), 12, 0, 7420u + fi);
    if (fi == 1 || fi == 61) impact(p, QPointF(248, 238), 12, 1, 7420u + fi);
    if (fi == 5) impact(p, QPointF(258, 246), 12, 0, 7425);
    if (fi == 6) impact(p, QPointF(284, 292), 14, 0, 7426);
    if (fi == 51) impact(p, o.handN + QPointF(4, 8), 16, 0, 7430);
    if (fi == 52) gore(p, a.handN + QPointF(-2, -2), 0, 7431);
    if (fi == 52 || fi == 53) impact(p, of.mouth + QPointF(14, -20), 12, fi - 52, 7432, QColor(255, 210, 160));
    if (fi == 16) impact(p, of.head.map(QPointF(24, -9)), 10, 0, 7433);
    // The near pillar stands in front of it all.
    p.drawImage(QRectF(0, 0, 512, 384), pillarLayer());
}

// ---- the larder --------------------------------------------------------------------------------
void drawCarcass(QPainter& p, QPointF hook, float len, uint32_t seed, const Lighting& L) {
    p.setPen(QPen(QColor(40, 36, 38), 1.2));
    p.drawLine(hook + QPointF(0, -22), hook);
    p.setPen(QPen(QColor(90, 86, 84), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(hook.x() - 3, hook.y() - 1, 6, 7), 180 * 16, 200 * 16);
    QPainterPath side;
    side.moveTo(hook + QPointF(-3, 6));
    side.cubicTo(hook + QPointF(-14, len * 0.3f), hook + QPointF(-13, len * 0.8f), hook + QPointF(-4, len));
    side.cubicTo(hook + QPointF(2, len + 4), hook + QPointF(10, len * 0.75f), hook + QPointF(9, len * 0.4f));
    side.cubicTo(hook + QPointF(8, len * 0.2f), hook + QPointF(5, 8), hook + QPointF(3, 6));
    side.closeSubpath();
    shadeShape(p, side, QColor(128, 56, 46), L, 0.7f, 1.4f);
    p.save();
    p.setClipPath(side);
    Rng r(seed);
    p.setPen(QPen(QColor(220, 200, 170, 150), 1.0));
    for (int i = 0; i < 6; ++i) {
        const float y = hook.y() + len * (0.25f + i * 0.1f);
        p.drawLine(QPointF(hook.x() - 10, y), QPointF(hook.x() + 6, y + r.range(2, 4)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 210, 170, 90));
    p.drawEllipse(hook + QPointF(-6, len * 0.35f), 4, len * 0.2f);
    p.restore();
}

void drawBones(QPainter& p, QPointF at, uint32_t seed, int count, const Lighting& L) {
    Rng r(seed);
    for (int i = 0; i < count; ++i) {
        const QPointF c = at + QPointF(r.range(-30, 30), r.range(-6, 6));
        const float a = r.range(-0.5f, 0.5f), len = r.range(7, 15);
        const QPointF u(std::cos(a), std::sin(a) * 0.4f);
        const QColor bone(200, 188, 156);
        shadeShape(p, pill(c - u * len * 0.5, c + u * len * 0.5, 1.3, 1.3), bone, L, 0.6f, 0.6f);
        p.setPen(Qt::NoPen);
        p.setBrush(bone);
        for (float s : {-0.5f, 0.5f}) {
            p.drawEllipse(c + u * len * s + QPointF(0, -1.2), 1.8, 1.4);
            p.drawEllipse(c + u * len * s + QPointF(0, 1.2), 1.8, 1.4);
        }
    }
}

void drawSkull(QPainter& p, QPointF c, float s, const Lighting& L) {
    QPainterPath sk;
    sk.addEllipse(c, 6 * s, 5 * s);
    sk.addRoundedRect(QRectF(c.x() - 1 * s, c.y() + 1 * s, 7 * s, 5 * s), 1.5 * s, 1.5 * s);
    shadeShape(p, sk.simplified(), QColor(206, 194, 160), L, 0.8f, 0.8f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 22, 16));
    p.drawEllipse(c + QPointF(2.4 * s, 0), 1.6 * s, 1.5 * s);
    p.drawEllipse(c + QPointF(5.5 * s, 2 * s), 0.7 * s, 1.0 * s);
}

void drawHearth(QPainter& p, const Lighting& L) {
    // The cooking fire in the corner: a ring of stones, the embers, a cauldron on a chain.
    glow(p, kHearth + QPointF(0, -10), 150, QColor(255, 110, 40), 0.22);
    p.setPen(QPen(QColor(30, 28, 30), 1.6));
    p.drawLine(QPointF(kHearth.x() + 4, 100), QPointF(kHearth.x() + 4, kHearth.y() - 56));
    QPainterPath pot;
    pot.moveTo(kHearth + QPointF(-22, -56));
    pot.lineTo(kHearth + QPointF(30, -56));
    pot.cubicTo(kHearth + QPointF(34, -34), kHearth + QPointF(20, -22), kHearth + QPointF(4, -22));
    pot.cubicTo(kHearth + QPointF(-12, -22), kHearth + QPointF(-26, -34), kHearth + QPointF(-22, -56));
    shadeShape(p, pot, QColor(52, 48, 50), L, 1.0f, 1.6f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 110, 60));
    p.drawEllipse(kHearth + QPointF(4, -56), 25, 3);
    drawFlame(p, kHearth + QPointF(-8, -6), 14, 24, 0.2f, 7501, 1.1f);
    drawFlame(p, kHearth + QPointF(10, -6), 16, 30, 0.6f, 7502, 1.1f);
    drawFlame(p, kHearth + QPointF(26, -4), 10, 18, 0.4f, 7503, 1.0f);
    Rng r(7504);
    for (int i = 0; i < 9; ++i) {
        const QPointF c = kHearth + QPointF(-34 + i * 9, -2 + r.range(-2, 2));
        QPainterPath st;
        st.addEllipse(c, 6, 4.5);
        shadeShape(p, st, QColor(84, 74, 70), L, 0.8f, 1.0f);
    }
}

void drawPillar(QImage& layer, const Lighting& L) {
    // The near pillar: rough-hewn blocks, lit along the edge that faces the room.
    QPainterPath outline;
    outline.moveTo(kPillarX, 0);
    outline.lineTo(512, 0);
    outline.lineTo(512, 384);
    outline.lineTo(kPillarX - 6, 384);
    outline.lineTo(kPillarX - 6, 352);
    outline.lineTo(kPillarX - 2, 346);
    outline.lineTo(kPillarX - 1, 40);
    outline.closeSubpath();
    QImage stone = makeCanvas(512 * kSuper, 384 * kSuper);
    StoneStyle s;
    s.brickW = 40, s.brickH = 26, s.seed = 7601, s.stone = QColor(70, 62, 58), s.mortarColour = QColor(22, 16, 14);
    Lighting near = L;
    near.lights.push_back({QPointF(300, 200), QColor(255, 140, 60), 160, 0.5f});
    paintStoneWall(stone, kSuper, QRectF(kPillarX - 8, 0, 512 - kPillarX + 8, 384), s, near);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    p.setClipPath(outline);
    p.drawImage(QRectF(0, 0, 512, 384), stone);
    // It is nearer than the light: it darkens toward its far side, and its edge catches the fire.
    QLinearGradient g(kPillarX, 0, kPillarX + 90, 0);
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(0.12, QColor(4, 2, 2, 40));
    g.setColorAt(1, QColor(4, 2, 2, 220));
    p.fillRect(QRectF(kPillarX - 8, 0, 520 - kPillarX, 384), g);
    // Its side, turned toward the fire: a narrow face of the same blocks, warmly lit.
    QPainterPath side;
    side.addPolygon(QPolygonF({QPointF(kPillarX - 8, 0), QPointF(kPillarX + 7, 0), QPointF(kPillarX + 7, 350),
                               QPointF(kPillarX - 8, 350)}));
    QLinearGradient sg(kPillarX - 1, 0, kPillarX + 7, 0);
    sg.setColorAt(0, QColor(104, 74, 54));
    sg.setColorAt(1, QColor(58, 42, 32));
    p.fillPath(side, sg);
    Rng jr(7611);
    for (float y = 6; y < 346; y += 26) {
        p.setPen(QPen(QColor(30, 20, 14, 200), 1.2));
        p.drawLine(QPointF(kPillarX - 2, y), QPointF(kPillarX + 7, y + 1.5f));
        for (int k = 0; k < 5; ++k) {
            p.setPen(QPen(QColor(40, 28, 20, 90), 0.8));
            const float yy = y + jr.range(3, 23);
            p.drawLine(QPointF(kPillarX, yy), QPointF(kPillarX + jr.range(2, 6), yy + jr.range(-1, 1)));
        }
    }
    p.setPen(QPen(QColor(14, 8, 6, 220), 1.4));
    p.drawLine(QPointF(kPillarX + 7, 0), QPointF(kPillarX + 7, 350));
    // Up in the vault the light fails.
    QLinearGradient top(0, 0, 0, 130);
    top.setColorAt(0, QColor(2, 2, 4, 240));
    top.setColorAt(1, QColor(2, 2, 4, 0));
    p.fillRect(QRectF(kPillarX - 8, 0, 520 - kPillarX, 130), top);
    // Soot above the torch, a chain hanging from a ring.
    QRadialGradient soot(kTorchR + QPointF(0, -50), 30);
    soot.setColorAt(0, QColor(6, 4, 4, 150));
    soot.setColorAt(1, QColor(6, 4, 4, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(soot);
    p.drawEllipse(kTorchR + QPointF(0, -50), 16, 30);
    p.setClipping(false);
    shadeShape(p, pill(QPointF(kPillarX - 2, 226), QPointF(kPillarX + 6, 226), 3, 3), QColor(80, 76, 78), L, 1.0f,
               1.0f);
    for (int i = 0; i < 9; ++i) {
        const QPointF c(kPillarX + 2 + std::sin(i * 0.5f) * 1.2f, 232 + i * 5.2f);
        p.setPen(QPen(QColor(70, 66, 68), 1.3));
        p.setBrush(Qt::NoBrush);
        if (i % 2) p.drawEllipse(c, 1.2, 2.6);
        else p.drawEllipse(c, 2.2, 2.6);
    }
    drawWallTorch(p, kTorchR, 0.8f, 0.45f, 7602, 1.0f, 0.9f);
}

QImage& pillarLayer() {
    static QImage layer = [] {
        QImage img(512 * kSuper, 384 * kSuper, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        drawPillar(img, larderLights());
        return img;
    }();
    return layer;
}

QImage paintPlate() {
    const Lighting L = larderLights();
    StoneStyle wall;
    wall.brickW = 44, wall.brickH = 22, wall.seed = 7001, wall.stone = QColor(46, 43, 43);
    wall.variation = 0.3f;
    wall.mortarColour = QColor(18, 14, 14);
    StoneStyle floor;
    floor.brickW = 52, floor.brickH = 34, floor.seed = 7002, floor.stone = QColor(62, 56, 52);
    QImage hi = paintRoom(L, wall, floor, kFloorTop, 250);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The vault: ribs springing from the wall, darkness gathering overhead.
    QLinearGradient top(0, 0, 0, 120);
    top.setColorAt(0, QColor(2, 2, 4, 235));
    top.setColorAt(1, QColor(2, 2, 4, 0));
    p.fillRect(QRectF(0, 0, 512, 120), top);
    // Where the wall meets the floor.
    QLinearGradient base(0, kFloorTop - 8, 0, kFloorTop + 10);
    base.setColorAt(0, QColor(0, 0, 0, 0));
    base.setColorAt(0.5, QColor(6, 4, 4, 170));
    base.setColorAt(1, QColor(6, 4, 4, 0));
    p.fillRect(QRectF(0, kFloorTop - 8, 512, 18), base);
    // The doorway the dead come through, behind the pillar's right.
    QPainterPath door;
    door.moveTo(452, kFloorTop + 2);
    door.lineTo(452, 150);
    door.quadTo(478, 118, 504, 150);
    door.lineTo(504, kFloorTop + 2);
    door.closeSubpath();
    p.setPen(QPen(QColor(70, 60, 54), 3));
    p.setBrush(QColor(8, 8, 10));
    p.drawPath(door);
    // A beam across the wall with meat hanging from its hooks.
    shadeShape(p, pill(QPointF(96, 112), QPointF(420, 112), 4, 4), QColor(90, 64, 42), L, 0.8f, 1.2f);
    drawCarcass(p, QPointF(140, 122), 62, 7011, L);
    drawCarcass(p, QPointF(330, 122), 56, 7012, L);
    drawCarcass(p, QPointF(362, 124), 44, 7013, L);
    // Shelves of pots and a row of skulls on the back wall.
    shadeShape(p, pill(QPointF(250, 196), QPointF(320, 196), 2.2, 2.2), QColor(96, 70, 46), L, 0.8f, 1.0f);
    for (int i = 0; i < 4; ++i) drawSkull(p, QPointF(258 + i * 17, 188), 0.9f, L);
    glow(p, QPointF(kTorchL.x(), kFloorTop), 120, QColor(255, 120, 40), 0.08);
    drawWallTorch(p, kTorchL, 1.0f, 0.2f, 7021);
    drawHearth(p, L);
    // Barrels by the door, bones and a cleaver on the floor.
    for (int i = 0; i < 2; ++i) {
        const QPointF b(466 + i * 26, 262);
        QPainterPath barrel;
        barrel.moveTo(b + QPointF(-11, 0));
        barrel.cubicTo(b + QPointF(-14, -12), b + QPointF(-14, -22), b + QPointF(-11, -32));
        barrel.lineTo(b + QPointF(11, -32));
        barrel.cubicTo(b + QPointF(14, -22), b + QPointF(14, -12), b + QPointF(11, 0));
        barrel.closeSubpath();
        shadeShape(p, barrel, QColor(96, 70, 46), L, 0.9f, 1.2f);
        for (float y : {-6.0f, -26.0f})
            shadeShape(p, pill(b + QPointF(-13, y), b + QPointF(13, y), 1.4, 1.4), QColor(60, 58, 60), L, 0.8f, 0.8f);
    }
    drawBones(p, QPointF(150, 352), 7031, 5, L);
    drawBones(p, QPointF(300, 366), 7032, 4, L);
    drawBones(p, QPointF(180, 256), 7033, 3, L);
    drawSkull(p, QPointF(116, 340), 1.3f, L);
    drawSkull(p, QPointF(352, 360), 1.1f, L);
    // Old blood on the flags where he feeds.
    p.setPen(Qt::NoPen);
    Rng r(7041);
    for (int i = 0; i < 10; ++i) {
        p.setBrush(QColor(50, 10, 8, 70 + r.irange(0, 60)));
        p.drawEllipse(QPointF(r.range(200, 330), r.range(334, 346)), r.range(3, 10), r.range(1, 2.5f));
    }
    p.end();
    // The near pillar, the torch on it.
    QPainter q(&hi);
    q.drawImage(0, 0, pillarLayer());
    return hi;
}

// ---- sounds ----------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave finish(std::vector<float> s, float peak, int fadeOut) {
    normalise(s, peak);
    fadeEnds(s, 40, fadeOut);
    return {kRate, s};
}

Wave bodyFall() {
    // A body on flagstones: a deep thump, the slap of limbs a moment after, a little grit.
    const int n = kRate * 60 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(7721);
    Biquad lp = Biquad::lowpass(kRate, 900, 0.8f), lp2 = Biquad::lowpass(kRate, 2400, 0.7f);
    Biquad grit = Biquad::bandpass(kRate, 3500, 1.2f);
    const float hits[][3] = {{0.0f, 1.0f, 55}, {0.09f, 0.55f, 80}, {0.16f, 0.35f, 95}};
    for (const auto& h : hits) {
        const int i0 = static_cast<int>(h[0] * kRate);
        float ph = 0;
        for (int i = i0; i < n; ++i) {
            const float t = float(i - i0) / kRate;
            ph += kTau * (h[2] + 60 * std::exp(-t / 0.02f)) / kRate;
            s[i] += std::sin(ph) * std::exp(-t / 0.08f) * h[1];
        }
    }
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate, w = noise.white();
        const float burst = std::exp(-t / 0.03f) + 0.5f * std::exp(-std::fabs(t - 0.09f) / 0.02f) +
                            0.3f * std::exp(-std::fabs(t - 0.16f) / 0.02f);
        s[i] += lp(w) * burst * 1.4f + lp2(w) * burst * 0.4f + grit(w) * 0.2f * std::exp(-t / 0.15f);
    }
    return finish(s, 0.85f, n / 3);
}

Wave hitOnZombie() {
    // A fist on a rotten head: a blunt smack with a wet crackle after it.
    const int n = kRate * 32 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(7731);
    Biquad lp = Biquad::lowpass(kRate, 1800, 0.8f), wet = Biquad::bandpass(kRate, 1300, 1.5f);
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate, w = noise.white();
        ph += kTau * (90 + 120 * std::exp(-t / 0.015f)) / kRate;
        const float crackle = (noise.white() > 0.93f ? 1.0f : 0.0f) * std::exp(-t / 0.08f);
        s[i] = std::sin(ph) * std::exp(-t / 0.06f) * 0.9f + lp(w) * std::exp(-t / 0.012f) * 1.5f +
               wet(w) * std::exp(-t / 0.07f) * 1.4f + crackle * 0.5f * w;
    }
    return finish(s, 0.85f, n / 3);
}

Wave boneCrunch() {
    // Teeth through bone: a dense cluster of cracks over a wet chew.
    const int n = kRate * 45 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(7741);
    Rng r(7742);
    Biquad crackBp = Biquad::bandpass(kRate, 2600, 0.9f), wet = Biquad::bandpass(kRate, 700, 1.3f);
    Biquad low = Biquad::lowpass(kRate, 300, 0.8f);
    std::vector<float> crackEnv(n, 0.0f);
    for (int k = 0; k < 26; ++k) {
        const int at = static_cast<int>(kRate * (std::pow(r.unit(), 1.6f) * 0.3f));
        const float amp = r.range(0.4f, 1.0f) * (1.0f - float(at) / n);
        for (int i = at; i < std::min(n, at + kRate / 150); ++i) crackEnv[i] += amp * std::exp(-float(i - at) / (kRate * 0.0015f));
    }
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate, w = noise.white();
        s[i] = crackBp(w) * crackEnv[i] * 3.0f + w * crackEnv[i] * 0.6f + wet(w) * std::exp(-t / 0.12f) * 0.9f +
               low(w) * std::exp(-t / 0.05f) * 1.5f;
    }
    return finish(s, 0.85f, n / 3);
}

Wave larderAmbience() {
    // The larder: the cooking fire's roar and crackle, a slow drip into a puddle, the chains
    // creaking now and then. Every cycle divides the loop, so it joins cleanly.
    const float seconds = 6.0f;
    const int n = static_cast<int>(kRate * seconds);
    const int overlap = kRate / 2;
    std::vector<float> s(n + overlap, 0.0f);
    Noise noise(7751);
    Rng r(7752);
    Biquad roarLp = Biquad::lowpass(kRate, 260, 0.7f), roarBp = Biquad::bandpass(kRate, 120, 0.6f);
    Biquad crackBp = Biquad::bandpass(kRate, 3000, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate, w = noise.white();
        const float breathe = 0.8f + 0.2f * std::sin(kTau * t / 3.0f) + 0.1f * std::sin(kTau * t / 1.5f);
        s[i] += (roarLp(w) * 2.0f + roarBp(w) * 0.6f) * breathe;
        if (r.unit() > 0.9993f) {
            const float a = r.range(0.2f, 0.9f);
            for (int k = 0; k < 120 && i + k < s.size(); ++k) s[i + k] += crackBp(noise.white()) * a * std::exp(-k / 25.0f) * 2.0f;
        }
    }
    // Drips: a falling plink every 1.5 s, at the same places in the loop and its overlap.
    for (float at = 0.4f; at < seconds + 0.5f; at += 1.5f) {
        const int i0 = static_cast<int>(at * kRate);
        float ph = 0;
        for (int k = 0; k < kRate / 6 && i0 + k < static_cast<int>(s.size()); ++k) {
            const float t = float(k) / kRate;
            ph += kTau * (1400 + 900 * std::exp(-t / 0.02f)) / kRate;
            s[i0 + k] += std::sin(ph) * std::exp(-t / 0.04f) * 0.25f;
        }
    }
    // A chain creaks under its carcass once a loop.
    {
        const int i0 = static_cast<int>(3.2f * kRate);
        Biquad creak = Biquad::bandpass(kRate, 600, 6.0f);
        for (int k = 0; k < kRate * 7 / 10; ++k) {
            const float t = float(k) / kRate;
            const float tick = std::fmod(t * (38 + 12 * std::sin(kPi * t / 0.7f)), 1.0f) < 0.12f ? 1.0f : 0.0f;
            s[i0 + k] += creak(tick * noise.white()) * std::sin(kPi * t / 0.7f) * 0.8f;
        }
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.6f);
    return {kRate, loop};
}

}  // namespace

SceneArt v1Scene7() {
    SceneArt art;
    art.title = "7";
    art.backgroundName = "Vorka7.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // The first step shows frame 0 at once, so the room opens on it.
    paintRest(master, kStage, 0, drawAction);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"OGRE AND THE DEAD", kStage, renderFrames(plate, kStage, kFrames, drawAction)},
                  Actor{"PILLAR", kCover, renderFrames(master, kCover, 1, [](QPainter&, int) {})}};
    for (int page = 0; page < 16; ++page)
        art.files.push_back({"sc7_" + std::to_string(page + 10) + ".bmp", 0, page * 4, 2, 2, 0, {}});
    art.files.push_back({"sc7_26.bmp", 1, 0, 1, 1, 0, {}});
    art.moments = {{{0, 0}, {1, 0}},  {{0, 3}, {1, 0}},  {{0, 5}, {1, 0}},  {{0, 7}, {1, 0}},
                   {{0, 16}, {1, 0}}, {{0, 21}, {1, 0}}, {{0, 31}, {1, 0}}, {{0, 40}, {1, 0}},
                   {{0, 44}, {1, 0}}, {{0, 51}, {1, 0}}, {{0, 52}, {1, 0}}, {{0, 54}, {1, 0}}};
    art.sounds = {{"ogresupr", ogreSurprise()},
                  {"zmoan", deadMoan(0)},
                  {"moan2", deadMoan(1)},
                  {"moan3", deadMoan(2)},
                  {"fall", bodyFall()},
                  {"zombhit", hitOnZombie()},
                  {"z_pain", deadPain(0)},
                  {"z_pain1", deadPain(1)},
                  {"o_crunch", boneCrunch()},
                  {"o_pain", ogrePain()},
                  {"sc7back", larderAmbience()}};
    return art;
}

}  // namespace assetgen
