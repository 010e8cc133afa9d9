// Scene 5, the cistern mill. Deep under the keep a stream bursts from a culvert, runs along a
// wooden flume and turns a great overshot wheel in its niche; the wheel works a pump behind the
// wall, and the pump fills a stone trough on the landing across the flooded hall. A rat drinks at
// the trough beside the inflow, and every so often a drop gathers at the trough's leaking tap,
// falls and splashes into the puddle below.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "art/Common.h"
#include "art/V1Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr int W = 512, H = 384;

constexpr Rect kWheelRect{68, 80, 152, 124}, kRatRect{391, 247, 71, 49}, kDripRect{391, 336, 16, 19};
constexpr int kWheelFrames = 4, kRatFrames = 11, kDripFrames = 12;
constexpr int kDripRest = 11;  // the drop that hangs at the tap between two falls

// The wheel, its niche and the water it stands in.
const QPointF kHub(144, 140);
constexpr float kRimOuter = 59, kRimInner = 46.5f, kSole = 49.5f, kBucketOuter = 56.5f;
constexpr float kWaterLine = 192;  // the pool where it meets the back wall
constexpr float kFloorLine = 184;  // the landing where it meets the back wall
const QPointF kFlumeLip(154, 73.5);  // the end of the flume's near board, at the top
// Light sources.
const QPointF kTorchL(240, 122), kTorchR(478, 226);
// The floor's vanishing point.
const QPointF kVanish(300, 110);
// A great pier stands out from the wall on the right; the trough stands against it.
constexpr float kPierX = 368, kPierBase = 262;
// x of the pier's far edge where its side face meets the back wall.
constexpr float kPierBackX = kPierX - (kPierBase - kFloorLine) * (kPierX - 300) / (kPierBase - 110);
// The trough on the landing.
constexpr float kTroughL = 376, kTroughR = 494;
constexpr float kTroughBackY = 264, kTroughFrontY = 290, kTroughBaseY = 331;
constexpr float kInflowX = 400;
const QPointF kTap(399, 336);       // where a drop hangs
const QPointF kPuddle(399, 350.5);  // centre of the puddle under the tap

// The quay edge of the landing: x of its top edge at height y, running toward the viewer.
float quayX(float y) { return 236 + (y - kFloorLine) * 0.32f; }
float quayFace(float y) { return 8 + (y - kFloorLine) * 0.05f; }

Lighting hallLights() {
    Lighting l;
    l.ambient = QColor(13, 16, 20);
    l.lights.push_back({kTorchL + QPointF(0, -26), QColor(255, 150, 60), 200, 1.45f});
    l.lights.push_back({kTorchR + QPointF(0, -26), QColor(255, 150, 60), 170, 1.45f});
    // Pale light falls in with the water through the culvert.
    l.lights.push_back({QPointF(38, 40), QColor(110, 160, 170), 140, 0.55f});
    return l;
}


// Runs fn over every pixel of the hi-res canvas inside `area` (design coordinates).
void shadeArea(QImage& hi, QRectF area, const std::function<void(float, float, QRgb&)>& fn) {
    const int x0 = std::max(0, int(area.left() * kSuper)), x1 = std::min(hi.width(), int(std::ceil(area.right() * kSuper)));
    const int y0 = std::max(0, int(area.top() * kSuper)), y1 = std::min(hi.height(), int(std::ceil(area.bottom() * kSuper)));
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(hi.scanLine(py));
        for (int px = x0; px < x1; ++px) fn((px + 0.5f) / kSuper, (py + 0.5f) / kSuper, row[px]);
    }
}

QPainterPath ring(QPointF c, qreal r0, qreal r1) {
    QPainterPath p;
    p.addEllipse(c, r1, r1);
    p.addEllipse(c, r0, r0);
    p.setFillRule(Qt::OddEvenFill);
    return p;
}

QPointF polar(QPointF c, float r, float a) { return c + QPointF(r * std::cos(a), r * std::sin(a)); }

// An annular sector between radii r0 and r1 and angles a0..a1 (radians, y down).
QPainterPath sector(QPointF c, float r0, float r1, float a0, float a1) {
    QPainterPath p;
    const int steps = 6;
    p.moveTo(polar(c, r0, a0));
    for (int i = 0; i <= steps; ++i) p.lineTo(polar(c, r1, a0 + (a1 - a0) * i / steps));
    for (int i = steps; i >= 0; --i) p.lineTo(polar(c, r0, a0 + (a1 - a0) * i / steps));
    p.closeSubpath();
    return p;
}

const QColor kWater(52, 88, 98), kWaterLight(196, 214, 210), kFoam(208, 220, 214);

// ---- the wheel --------------------------------------------------------------------------------
// How full a bucket is at screen angle a (0 right, pi/2 bottom): it fills under the flume at the
// top, rides down the right side and spills as it comes round the bottom.
float bucketFill(float a) {
    float d = std::remainder(a, kTau) * 180 / kPi;  // -180..180
    return smoothstep(-82, -62, d) * (1 - smoothstep(40, 78, d));
}

void drawFallingWater(QPainter& p, const QPainterPath& path, float width, float phase, uint32_t seed) {
    // A body of water, then lighter threads that slide down with the phase.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(kWater, 0.85f), width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(withAlpha(mix(kWater, kWaterLight, 0.5f), 0.8f), width * 0.55, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    const qreal len = path.length();
    Rng r(seed);
    for (int k = 0; k < 9; ++k) {
        const float off = r.range(-0.42f, 0.42f) * width;
        const float dash = r.range(3, 7);
        const float speed = r.range(0.8f, 1.2f);
        const float start = std::fmod(r.unit() + phase * speed * 2.0f, 1.0f);
        for (float s0 : {start, start - 1.0f}) {
            const qreal a = std::clamp<qreal>(s0 * len, 0, len), b = std::clamp<qreal>(s0 * len + dash, 0, len);
            if (b - a < 0.5) continue;
            const qreal ta = path.percentAtLength(a), tb = path.percentAtLength(b);
            const QPointF pa = path.pointAtPercent(ta), pb = path.pointAtPercent(tb);
            const QPointF dir = (pb - pa) / std::max<qreal>(1e-3, std::hypot(pb.x() - pa.x(), pb.y() - pa.y()));
            const QPointF n(-dir.y(), dir.x());
            p.setPen(QPen(withAlpha(kWaterLight, 0.75f), 0.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(pa + n * off, pb + n * off);
        }
    }
    p.restore();
}

void drawWheel(QPainter& p, int f, const QImage& plate) {
    const Lighting L = hallLights();
    // An eighth of a turn over the loop: the eight spokes (and sixteen buckets) come back to the
    // place they started from, so the last frame leads into the first.
    const float rot = f * (kTau / 8) / kWheelFrames;
    constexpr int buckets = 16, spokes = 8;
    const float step = kTau / buckets;
    const QColor wood(136, 94, 56), iron(88, 86, 92);

    softShadow(p, kHub + QPointF(4, 6), 62, 62, 0.45);

    // Bucket cavities: the far shroud seen between the near boards, in deep shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 20, 17));
    p.drawPath(ring(kHub, kSole, kRimOuter - 1));
    // Water held in the buckets.
    for (int i = 0; i < buckets; ++i) {
        const float a = rot + (i + 0.5f) * step;
        const float fill = bucketFill(a);
        if (fill <= 0.01f) continue;
        const float r1 = kSole + (kBucketOuter - kSole) * (0.25f + 0.75f * fill);
        float lm[3];
        const QPointF at = polar(kHub, r1, a);
        L.at(at, QPointF(0, 0), lm);
        const QColor wc = toRgbNoKey(0.17f * lm[0], 0.31f * lm[1], 0.37f * lm[2]);
        p.setBrush(wc);
        p.drawPath(sector(kHub, kSole, r1, a - step * 0.42f, a + step * 0.48f));
        p.setPen(QPen(withAlpha(kWaterLight, 0.8f * fill), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(sector(kHub, r1 - 0.5f, r1, a - step * 0.25f, a + step * 0.35f));
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor(255, 235, 200), 0.8f * fill));
        p.drawEllipse(polar(kHub, r1 - 1.2f, a + step * 0.1f), 0.55, 0.55);
        p.setPen(Qt::NoPen);
    }
    // Bucket boards, slanted so the descending side holds its water.
    for (int i = 0; i < buckets; ++i) {
        const float a = rot + i * step;
        const QPointF a0 = polar(kHub, kSole, a), a1 = polar(kHub, kRimOuter - 1, a - 0.13f);
        shadeShape(p, capsule(a0, a1, 1.2, 1.2), wood, L, 1.0f, 0.6f);
    }
    // The sole and the outer shroud band with its iron tyre.
    shadeShape(p, ring(kHub, kRimInner, kSole), wood, L, 1.0f, 1.0f);
    shadeShape(p, ring(kHub, kRimOuter - 2.6f, kRimOuter), wood, L, 1.0f, 1.0f);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 30, 24, 150), 0.5));
    p.drawEllipse(kHub, kRimInner + 1.5, kRimInner + 1.5);
    p.setPen(QPen(iron, 0.9));
    p.drawEllipse(kHub, kRimOuter - 0.4, kRimOuter - 0.4);
    // Spokes: paired arms from the hub to the sole, each shaded on its own.
    for (int i = 0; i < spokes; ++i) {
        const float a = rot + i * kTau / spokes + step * 0.5f;
        const QPointF s0 = polar(kHub, 9, a), s1 = polar(kHub, kRimInner + 0.5f, a);
        shadeShape(p, capsule(s0, s1, 3.0, 2.4), wood, L, 1.0f, 1.1f);
        // Grain along the arm, and the iron strap where it meets the sole.
        const QPointF d(std::cos(a), std::sin(a)), n(-d.y(), d.x());
        p.setPen(QPen(QColor(50, 34, 22, 120), 0.45));
        p.drawLine(s0 + n * 1.0 + d * 3, s1 - n * 0.8 - d * 4);
        p.drawLine(s0 - n * 1.2 + d * 6, s1 + n * 0.5 - d * 9);
        const QPointF strap = polar(kHub, kRimInner - 3, a);
        p.setPen(QPen(iron, 1.6));
        p.drawLine(strap + n * 3.0, strap - n * 3.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 160, 150));
        p.drawEllipse(strap + d * 0.2, 0.55, 0.55);
    }
    // Bolt heads on the shroud, one per bucket.
    for (int i = 0; i < buckets; ++i) {
        const QPointF b = polar(kHub, kRimOuter - 1.3f, rot + i * step + 0.1f);
        float lm[3];
        L.at(b, QPointF(0, 0), lm);
        p.setBrush(QColor(toRgbNoKey(0.45f * lm[0], 0.43f * lm[1], 0.42f * lm[2])));
        p.drawEllipse(b, 0.8, 0.8);
    }
    // Hub: an iron drum with bolts round it and the axle cap in the middle.
    QPainterPath hub;
    hub.addEllipse(kHub, 11, 11);
    shadeShape(p, hub, iron, L, 1.0f, 1.5f);
    for (int i = 0; i < 8; ++i) {
        const QPointF b = polar(kHub, 8, rot + i * kTau / 8 + 0.2f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 38, 42));
        p.drawEllipse(b, 1.1, 1.1);
        p.setBrush(QColor(150, 140, 130));
        p.drawEllipse(b + QPointF(0.3, -0.3), 0.45, 0.45);
    }
    QPainterPath cap;
    cap.addEllipse(kHub, 4.2, 4.2);
    shadeShape(p, cap, QColor(70, 68, 74), L, 1.0f, 1.0f);
    // A square key through the cap turns with the wheel.
    p.save();
    p.translate(kHub);
    p.rotate(rot * 180 / kPi);
    p.setBrush(QColor(30, 28, 30));
    p.drawRect(QRectF(-1.4, -1.4, 2.8, 2.8));
    p.restore();

    const float phase = float(f) / kWheelFrames;
    // Water tipping out of the buckets as they come round the bottom.
    for (int i = 0; i < buckets; ++i) {
        const float a = rot + (i + 0.5f) * step;
        const float d = std::remainder(a, kTau) * 180 / kPi;
        const float spill = smoothstep(34, 52, d) * (1 - smoothstep(70, 88, d));
        if (spill <= 0.02f) continue;
        const QPointF mouth = polar(kHub, kRimOuter - 1, a);
        QPainterPath fall;
        fall.moveTo(mouth);
        fall.cubicTo(mouth + QPointF(2, 3), mouth + QPointF(2.5, 6), QPointF(mouth.x() + 2.5, kWaterLine + 1));
        p.setOpacity(std::min(1.0f, spill * 1.3f));
        drawFallingWater(p, fall, 3.2f * spill + 0.8f, phase, 30u + i);
        p.setOpacity(1.0);
    }

    // The wheel stands in the pool: below the surface only a drowned glimpse of it shows.
    p.save();
    p.setOpacity(0.78);
    const qreal top = kWaterLine;
    p.drawImage(QRectF(kWheelRect.x, top, kWheelRect.w, kWheelRect.y + kWheelRect.h - top), plate,
                QRectF(kWheelRect.x * kSuper, top * kSuper, kWheelRect.w * kSuper, (kWheelRect.y + kWheelRect.h - top) * kSuper));
    p.restore();

    // Churned water where the wheel cuts the surface and where the spill lands.
    Rng r(700u + static_cast<uint32_t>(f));
    for (int i = 0; i < 46; ++i) {
        const float x = r.range(112, 184);
        const float spread = std::fabs(x - 150) / 36;
        const float y = kWaterLine + r.range(-1.0f, 2.5f) + spread * r.range(0, 4);
        const float rad = r.range(0.6f, 1.8f) * (1.1f - 0.6f * spread);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kFoam, r.range(0.25f, 0.7f) * (1.05f - spread * 0.7f)));
        p.drawEllipse(QPointF(x, y), rad * 1.6, rad * 0.7);
    }
    for (int k = 0; k < 3; ++k) {
        const float u = std::fmod(phase + k / 3.0f, 1.0f);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(kWaterLight, 0.35f * (1 - u)), 0.7));
        p.drawEllipse(QPointF(150, kWaterLine + 3 + 3 * u), 22 + 14 * u, 2.0 + 1.8 * u);
    }

    // The race from the flume lands on the buckets just past the top.
    QPainterPath race;
    race.moveTo(kFlumeLip + QPointF(3.6, 5.5));
    race.cubicTo(kFlumeLip + QPointF(3.8, 9), kFlumeLip + QPointF(6, 13), polar(kHub, kBucketOuter - 2, -1.16f));
    drawFallingWater(p, race, 5.0f, phase, 11);
    const QPointF impact = polar(kHub, kBucketOuter, -1.16f);
    glow(p, impact, 6, QColor(160, 190, 190), 0.25);
    Rng spray(900u + static_cast<uint32_t>(f));
    for (int i = 0; i < 16; ++i) {
        const float a = spray.range(-2.9f, -0.3f), d = spray.range(2, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kFoam, spray.range(0.35f, 0.85f)));
        p.drawEllipse(impact + QPointF(std::cos(a) * d * 1.2f, std::sin(a) * d * 0.7f), 0.6, 0.6);
    }
}

// ---- the rat at the trough --------------------------------------------------------------------
QPainterPath troughWater() {
    QPainterPath w;
    w.moveTo(kTroughL + 7, kTroughBackY + 4);
    w.lineTo(kTroughR - 7, kTroughBackY + 4);
    w.lineTo(kTroughR - 5, kTroughFrontY - 4);
    w.lineTo(kTroughL + 5, kTroughFrontY - 4);
    w.closeSubpath();
    return w;
}

struct RatPose {
    float dip;     // 0 head up, 1 snout in the water
    float sniff;   // nose twitch
    float tail;    // -1..1
    float breathe; // 0..1
    float ear;     // ear flick
};

RatPose ratPose(int f) {
    // Down to the water, three laps, up again to look round and sniff.
    static const Track dip{{0, 0.0f}, {1, 0.45f}, {2, 0.9f}, {3, 1.0f}, {4, 0.86f}, {5, 1.0f}, {6, 0.86f},
                           {7, 1.0f}, {8, 0.55f}, {9, 0.08f}, {10, 0.0f}};
    RatPose r;
    r.dip = std::clamp(dip.at(float(f)), 0.0f, 1.0f);
    r.sniff = f == 9 ? 1.0f : f == 10 ? -0.7f : f == 0 ? 0.4f : 0.0f;
    r.tail = std::sin(kTau * f / kRatFrames);
    r.breathe = 0.5f - 0.5f * std::cos(kTau * 2 * f / kRatFrames);
    r.ear = f == 10 ? 1.0f : 0.0f;
    return r;
}

// The rat is drawn about its own feet and set down on the rim a size larger.
constexpr float kRatScale = 1.3f;
const QPointF kRatLocal(434, 288), kRatAnchor(436.5, 288.6);
QPointF ratWorld(QPointF local) { return kRatAnchor + (local - kRatLocal) * kRatScale; }
// Where the tail goes over the front of the rim; below it the tail hangs still down the face.
const QPointF kTailRimLocal(450.5, 289.4);

void drawHangingTail(QPainter& p) {
    const QPointF top = ratWorld(kTailRimLocal);
    QPainterPath tail;
    tail.moveTo(top);
    tail.cubicTo(top + QPointF(0.8, 5), top + QPointF(0.2, 10), top + QPointF(-1.5, 17));
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        QPainterPath piece;
        const int steps = 12;
        piece.moveTo(tail.pointAtPercent(0));
        for (int k = 1; k <= steps; ++k) piece.lineTo(tail.pointAtPercent((1.0 - i * 0.22) * k / steps));
        // A dark outline the full length, then paler skin narrowing toward the tip.
        const QColor c = i == 0 ? QColor(70, 46, 44) : QColor(150, 104, 96);
        p.setPen(QPen(c, i == 0 ? 1.7 : 0.5 + 0.35 * (3 - i), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(piece);
    }
    p.restore();
}

QPointF ratNeck(const RatPose& s) { return QPointF(421.5 - 0.8 * s.dip, 279.2 + 2.6 * s.dip); }

QPointF ratSnout(const RatPose& s, QPointF* neckOut = nullptr, float* angleOut = nullptr) {
    const QPointF neck = ratNeck(s);
    const float a = (-14 + 29 * s.dip + 4 * s.sniff) * kPi / 180;  // head pitch, + tips the snout down
    if (neckOut) *neckOut = neck;
    if (angleOut) *angleOut = a;
    return neck + QPointF(-std::cos(a), std::sin(a)) * 16.5;
}

void drawRat(QPainter& p, const RatPose& s) {
    p.save();
    p.translate(kRatAnchor);
    p.scale(kRatScale, kRatScale);
    p.translate(-kRatLocal);
    Lighting L = hallLights();
    // Cold light thrown up off the water in the trough fills the side away from the torch.
    L.lights.push_back({QPointF(409, 284), QColor(170, 160, 145), 34, 0.75f});
    const QColor fur(112, 96, 82), belly(140, 122, 106), skin(182, 128, 118);
    QPointF neck;
    float a = 0;
    const QPointF snout = ratSnout(s, &neck, &a);
    const QPointF dir(-std::cos(a), std::sin(a)), up(-std::sin(a), -std::cos(a));
    const float br = 0.7f * s.breathe, d = s.dip;

    softShadow(p, QPointF(436, 288.6), 17, 2.0, 0.75);
    // Tail: from the rump over the edge of the rim, flicking a little where it leaves the body.
    {
        const QPointF root(449.5, 283.5);
        QPainterPath t;
        t.moveTo(root);
        t.cubicTo(root + QPointF(1.5 + 0.6 * s.tail, 1.2 - 0.8 * s.tail), kTailRimLocal + QPointF(-0.6, -2.5),
                  kTailRimLocal);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(70, 46, 44), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(t);
        p.setPen(QPen(QColor(150, 104, 96), 0.75, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(t);
    }
    // Hind foot, long and pale, under the haunch.
    QPainterPath hindFoot;
    hindFoot.addEllipse(QPointF(444.5, 288.0), 4.0, 1.1);
    shadeShape(p, hindFoot, skin, L, 0.5f, 0.5f);
    // Body: a low arched back rising to a round rump, the chest dropping as it drinks.
    const QPointF neckTop = neck + QPointF(2.0, -5.2), neckLow = neck + QPointF(0.5, 5.0);
    QPainterPath body;
    body.moveTo(neckTop);
    body.cubicTo(QPointF(429, 271.5 - br + 1.5 * d), QPointF(437, 268.0 - br), QPointF(445, 269.0 - br * 0.5));
    body.cubicTo(QPointF(452, 270.5), QPointF(454.5, 283), QPointF(447, 287.6));
    body.cubicTo(QPointF(438, 288.6), QPointF(430, 288.4), QPointF(425, 286.5 + 0.5 * d));
    body.cubicTo(QPointF(422.5, 285.5 + d), neckLow + QPointF(2, 1), neckLow);
    body.closeSubpath();
    QPainterPath nape;
    nape.addEllipse(neck + QPointF(2.5, 0.2), 5.6, 5.4);
    body = body.united(nape);
    shadeShape(p, body, fur, L, 1.0f, 1.2f);
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    // Haunch, a soft belly, and fur laid back along the body.
    p.setPen(QPen(QColor(40, 30, 26, 110), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(437, 272, 16, 15), 60 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(belly, 0.35f));
    p.drawEllipse(QPointF(434, 289.5), 12, 3.6);
    Rng r(51);
    for (int i = 0; i < 70; ++i) {
        const QPointF base(r.range(420, 453), r.range(266, 287));
        const QPointF tip = base + QPointF(r.range(1.6f, 2.8f), r.range(0.1f, 0.6f));
        const bool light = r.unit() < 0.5f;
        p.setPen(QPen(light ? QColor(160, 136, 112, 50) : QColor(36, 28, 24, 60), 0.4));
        p.drawLine(base, tip);
    }
    p.restore();
    // Front leg and paw on the rim.
    const QPointF paw(420.5 - 1.2 * d, 287.8);
    shadeShape(p, capsule(QPointF(424, 282.5 + d), paw, 2.1, 1.2), scaled(fur, 0.9f), L, 0.5f, 0.6f);
    QPainterPath pawPath;
    pawPath.addEllipse(paw + QPointF(-0.9, 0.2), 1.9, 0.9);
    shadeShape(p, pawPath, skin, L, 0.5f, 0.5f);
    // Head: a long wedge from the neck to the snout, the ear behind the eye.
    const QPointF earAt = neck + dir * (2.6 - 1.2 * s.ear) + up * 4.6;
    QPainterPath ear;
    ear.addEllipse(earAt, 3.0, 3.4);
    shadeShape(p, ear, scaled(skin, 0.8f), L, 0.8f, 0.8f);
    QPainterPath head = capsule(neck + dir * 1.5, snout - dir * 0.8, 6.2, 1.7);
    // The head turns its crown to the torch; the water's glow is laid over its underside.
    shadeShape(p, head, scaled(fur, 1.2f), hallLights(), 1.0f, 1.0f);
    {
        // A paler cheek and muzzle, lit from the water below.
        p.save();
        p.setClipPath(head.united(nape), Qt::IntersectClip);
        QRadialGradient cheek(neck + dir * 6.0 - up * 2.5, 7.0);
        cheek.setColorAt(0, QColor(160, 136, 112, 140));
        cheek.setColorAt(1, QColor(160, 136, 112, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(cheek);
        p.drawEllipse(neck + dir * 6.0 - up * 2.5, 7.0, 7.0);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 50, 170));
    p.drawEllipse(earAt + dir * 0.5 + up * 0.3, 1.8, 2.2);
    // Eye with a point of torchlight in it.
    const QPointF eye = neck + dir * 7.0 + up * 2.0;
    p.setBrush(QColor(8, 6, 6));
    p.drawEllipse(eye, 1.6, 1.4);
    p.setBrush(QColor(255, 232, 190));
    p.drawEllipse(eye + QPointF(0.5, -0.5), 0.6, 0.6);
    // Nose and whiskers.
    p.setBrush(QColor(205, 125, 122));
    p.drawEllipse(snout + up * 0.2, 1.2, 1.05);
    for (int k = -1; k <= 1; ++k) {
        const float wa = a + k * 0.3f + 0.12f * s.sniff;
        const QPointF wd(-std::cos(wa), std::sin(wa));
        p.setPen(QPen(QColor(210, 200, 180, 80), 0.3));
        const QPointF root = snout - dir * 2.2 + up * 0.4;
        p.drawLine(root, root + wd * 7.0 + up * (k * 1.3f));
    }
    p.restore();
}

void drawRatActor(QPainter& p, int f) {
    const RatPose s = ratPose(f);
    const float phase = float(f) / kRatFrames;
    // Rings from the inflow spread across the trough and fade.
    const QPointF inflow(kInflowX, 277);
    p.save();
    p.setClipPath(troughWater(), Qt::IntersectClip);
    for (int k = 0; k < 3; ++k) {
        const float u = std::fmod(phase * 2 + k / 3.0f, 1.0f);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(QColor(210, 190, 160), 0.42f * (1 - u)), 0.6));
        p.drawEllipse(inflow, 2.0 + 5.2 * u, (2.0 + 5.2 * u) * 0.34);
    }
    // Rings where the rat laps.
    for (int c : {3, 5, 7}) {
        const int age = f - c;
        if (age < 0 || age > 3) continue;
        const QPointF at = ratWorld(ratSnout(ratPose(c))) + QPointF(-1, -1.2);
        p.setPen(QPen(withAlpha(QColor(220, 200, 170), 0.5f - 0.12f * age), 0.55));
        p.drawEllipse(at, 2.0 + 2.2 * age, (2.0 + 2.2 * age) * 0.34);
    }
    p.restore();
    // The inflow itself, splashing where it meets the surface.
    QPainterPath fall;
    fall.moveTo(kInflowX, 255);
    fall.lineTo(kInflowX + 0.2, inflow.y());
    drawFallingWater(p, fall, 2.4f, phase, 77);
    Rng r(500u + static_cast<uint32_t>(f));
    for (int i = 0; i < 7; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kFoam, r.range(0.3f, 0.7f)));
        p.drawEllipse(inflow + QPointF(r.range(-3.5f, 3.5f), r.range(-1.2f, 0.8f)), 0.7, 0.45);
    }
    drawHangingTail(p);
    drawRat(p, s);
}

// ---- the drop from the tap --------------------------------------------------------------------
void drawDrop(QPainter& p, QPointF c, float rx, float ry, float alpha = 1.0f) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(QColor(120, 150, 150), 0.85f * alpha));
    p.drawEllipse(c, rx, ry);
    p.setBrush(withAlpha(QColor(255, 236, 200), 0.95f * alpha));
    p.drawEllipse(c + QPointF(rx * 0.3, -ry * 0.35), std::max(0.35f, rx * 0.35f), std::max(0.35f, ry * 0.3f));
}

void ring2(QPainter& p, float r, float alpha) {
    if (alpha <= 0) return;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(QColor(230, 205, 165), alpha), 0.6));
    p.drawEllipse(kPuddle, r, r * 0.3);
}

void drawDripActor(QPainter& p, int f) {
    const QPointF bead = kTap + QPointF(0, 1.6);
    switch (f) {
        case 1: drawDrop(p, bead + QPointF(0, 0.5), 1.5f, 1.9f); break;
        case 2:
            drawDrop(p, bead + QPointF(0, 0.4), 0.7f, 1.4f);
            drawDrop(p, bead + QPointF(0, 2.6), 1.4f, 1.8f);
            break;
        case 3:
            drawDrop(p, bead, 0.6f, 0.6f);
            drawDrop(p, kTap + QPointF(0, 7.5), 1.2f, 1.9f);
            break;
        case 4:
            p.setPen(QPen(QColor(150, 170, 170, 90), 1.0));
            p.drawLine(kTap + QPointF(0, 8), kTap + QPointF(0, 11.5));
            drawDrop(p, kTap + QPointF(0, 12.3), 1.1f, 2.0f);
            break;
        case 5: {
            // The crown thrown up where it strikes.
            glow(p, kPuddle, 5, QColor(200, 200, 180), 0.35);
            p.setPen(Qt::NoPen);
            for (int k = -2; k <= 2; ++k) drawDrop(p, kPuddle + QPointF(k * 1.6f, -1.2f - (2 - std::abs(k)) * 0.6f), 0.6f, 0.9f);
            ring2(p, 2.5f, 0.7f);
            break;
        }
        case 6:
            for (int k = -1; k <= 1; k += 2) drawDrop(p, kPuddle + QPointF(k * 3.6f, -2.4f), 0.55f, 0.55f);
            p.setPen(QPen(QColor(190, 200, 195, 200), 1.1, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(kPuddle + QPointF(0, -0.5), kPuddle + QPointF(0, -3.5));
            drawDrop(p, kPuddle + QPointF(0, -4.5), 0.8f, 0.9f);
            ring2(p, 4.0f, 0.6f);
            break;
        case 7:
            drawDrop(p, kPuddle + QPointF(0, -6.5), 0.8f, 0.8f);
            for (int k = -1; k <= 1; k += 2) drawDrop(p, kPuddle + QPointF(k * 5.2f, -0.8f), 0.45f, 0.45f);
            ring2(p, 5.4f, 0.5f);
            ring2(p, 2.2f, 0.35f);
            break;
        case 8:
            drawDrop(p, kPuddle + QPointF(0, -3.0), 0.7f, 0.8f);
            ring2(p, 6.6f, 0.38f);
            ring2(p, 3.6f, 0.3f);
            break;
        case 9:
            ring2(p, 6.8f, 0.22f);
            ring2(p, 4.8f, 0.22f);
            ring2(p, 1.8f, 0.4f);
            drawDrop(p, bead, 0.6f, 0.55f);
            break;
        case 10:
            ring2(p, 5.8f, 0.14f);
            ring2(p, 3.2f, 0.2f);
            drawDrop(p, bead, 0.8f, 0.85f);
            break;
        default:
            // At rest: a bead swelling at the lip of the tap.
            drawDrop(p, bead, 1.05f, 1.2f);
            break;
    }
}

// ---- the hall ---------------------------------------------------------------------------------
void paintWallStains(QImage& hi, QRectF area, float base) {
    // Damp: green-black streaks running down from the culvert, the pipe joints and the waterline.
    shadeArea(hi, area, [base](float x, float y, QRgb& px) {
        const float streak = fbm(x * 0.22f, y * 0.012f, 3, 61);
        const float under = std::max({smoothstep(90, 30, std::fabs(x - 40)) * smoothstep(60, 110, y),
                                      smoothstep(12, 3, std::fabs(x - kInflowX)) * smoothstep(225, 245, y) * 0.7f,
                                      smoothstep(base - 70, base, y) * 0.8f});
        const float wet = smoothstep(0.45f, 0.75f, streak) * under;
        const float moss = smoothstep(0.55f, 0.8f, fbm(x * 0.09f, y * 0.09f, 4, 62)) * smoothstep(base - 40, base, y);
        float r = qRed(px) / 255.0f, g = qGreen(px) / 255.0f, b = qBlue(px) / 255.0f;
        r *= 1 - 0.45f * wet, g *= 1 - 0.32f * wet, b *= 1 - 0.38f * wet;
        r = lerpf(r, r * 0.55f, moss), g = lerpf(g, g * 0.95f + 0.02f, moss), b = lerpf(b, b * 0.5f, moss);
        // The ceiling vault draws the top of the wall into shadow.
        const float shade = 0.3f + 0.7f * smoothstep(0, 70, y);
        px = toRgbNoKey(r * shade, g * shade, b * shade);
    });
}

void paintNiche(QImage& hi, const Lighting& L) {
    // The wheel pit: an arched recess in the wall, deep in shadow.
    const float R = 68;
    shadeArea(hi, QRectF(kHub.x() - R - 8, kHub.y() - R - 8, 2 * R + 16, kWaterLine - (kHub.y() - R - 8)),
              [&](float x, float y, QRgb& px) {
                  const float dx = x - kHub.x(), dy = std::min(0.0f, float(y - kHub.y()));
                  const float d = std::sqrt(dx * dx + dy * dy);
                  if (d > R) return;
                  const float k = 0.22f + 0.25f * smoothstep(R - 10, R, d);
                  px = qRgb(std::max(1, int(qRed(px) * k)), std::max(1, int(qGreen(px) * k)), std::max(1, int(qBlue(px) * k)));
              });
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // Voussoirs round the arch, and the jambs down to the water.
    const int stones = 13;
    for (int i = 0; i < stones; ++i) {
        const float a0 = kPi + kPi * i / stones, a1 = kPi + kPi * (i + 1) / stones;
        QPainterPath v = sector(kHub, R, R + 8, a0 + 0.01f, a1 - 0.01f);
        shadeShape(p, v, QColor(96, 92, 82), L, 0.8f, 1.0f);
    }
    for (int side = -1; side <= 1; side += 2) {
        for (int j = 0; j < 3; ++j) {
            QPainterPath jamb;
            const qreal x = side < 0 ? kHub.x() - R - 8 : kHub.x() + R;
            jamb.addRect(QRectF(x + 0.5, kHub.y() + 1 + j * 17, 7, 16));
            shadeShape(p, jamb, QColor(92, 88, 80), L, 0.8f, 1.0f);
        }
    }
    // The bearing block the axle runs in.
    QPainterPath block;
    block.addRoundedRect(QRectF(kHub.x() - 16, kHub.y() - 16, 32, 32), 3, 3);
    shadeShape(p, block, QColor(70, 66, 70), L, 1.0f, 1.2f);
}

void paintCulvertAndFlume(QPainter& p, const Lighting& L) {
    // Culvert mouth: an arched opening with the stream pouring over its sill.
    QPainterPath arch;
    arch.moveTo(12, 66);
    arch.lineTo(12, 40);
    arch.arcTo(QRectF(12, 18, 48, 44), 180, -180);
    arch.lineTo(60, 66);
    arch.closeSubpath();
    QPainterPath surround;
    surround.addRect(QRectF(4, 12, 64, 58));
    QPainterPath frame = surround.subtracted(arch);
    QPainterPath frameShape;
    frameShape.moveTo(4, 68);
    frameShape.lineTo(4, 40);
    frameShape.arcTo(QRectF(4, 10, 64, 60), 180, -180);
    frameShape.lineTo(68, 68);
    frameShape.closeSubpath();
    shadeShape(p, frameShape.subtracted(arch), QColor(100, 96, 86), L, 0.8f, 1.5f);
    QLinearGradient dark(0, 18, 0, 66);
    dark.setColorAt(0, QColor(4, 5, 6));
    dark.setColorAt(1, QColor(14, 20, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawPath(arch);
    // Joints in the surround.
    p.setPen(QPen(QColor(20, 18, 16, 180), 0.8));
    for (int i = 0; i < 7; ++i) {
        const float a = kPi + kPi * (i + 0.5f) / 7;
        p.drawLine(QPointF(36 + 24 * std::cos(a), 40 + 22 * std::sin(a)), QPointF(36 + 32 * std::cos(a), 40 + 30 * std::sin(a)));
    }
    // Inside the mouth the stream runs toward us, catching a little of the light.
    p.save();
    p.setClipPath(arch);
    QLinearGradient inner(0, 48, 0, 62);
    inner.setColorAt(0, QColor(10, 16, 18));
    inner.setColorAt(1, QColor(40, 62, 66));
    p.setPen(Qt::NoPen);
    p.setBrush(inner);
    p.drawRect(QRectF(12, 50, 48, 14));
    Rng r(404);
    for (int i = 0; i < 26; ++i) {
        const float y = r.range(51, 62), x = r.range(14, 58), len = 1.5f + (y - 50) * 0.35f;
        p.setPen(QPen(QColor(150, 180, 180, int(40 + (y - 50) * 9)), 0.5));
        p.drawLine(QPointF(x, y), QPointF(x + len, y + r.range(-0.2f, 0.2f)));
    }
    p.restore();
    // The flume: a plank channel on iron braces, sloping gently down to the wheel. Seen from a
    // little above, the water shows between its boards.
    auto topAt = [](float x) { return 66.5f + (x - 14) * 0.05f; };
    const float lipX = kFlumeLip.x();
    QPainterPath water;
    water.moveTo(14, topAt(14) - 3.2f);
    water.lineTo(lipX, topAt(lipX) - 3.2f);
    water.lineTo(lipX, topAt(lipX));
    water.lineTo(14, topAt(14));
    water.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 104, 110));
    p.drawPath(water);
    for (int i = 0; i < 40; ++i) {
        const float x = r.range(16, lipX - 4), y = topAt(x) - r.range(0.6f, 2.6f);
        p.setPen(QPen(QColor(220, 228, 215, r.irange(60, 170)), 0.45));
        p.drawLine(QPointF(x, y), QPointF(x + r.range(2, 6), y + 0.2f));
    }
    p.setPen(QPen(QColor(80, 56, 36), 0.9));
    p.drawLine(QPointF(14, topAt(14) - 3.4f), QPointF(lipX, topAt(lipX) - 3.4f));  // the far board's edge
    QPainterPath board;
    board.moveTo(14, topAt(14));
    board.lineTo(lipX + 1, topAt(lipX + 1));
    board.lineTo(lipX + 1, topAt(lipX + 1) + 6.5f);
    board.lineTo(14, topAt(14) + 6.5f);
    board.closeSubpath();
    shadeShape(p, board, QColor(118, 82, 50), L, 1.0f, 0.9f);
    p.setPen(QPen(QColor(40, 26, 18, 170), 0.5));
    p.drawLine(QPointF(14, topAt(14) + 3.2f), QPointF(lipX + 1, topAt(lipX + 1) + 3.2f));
    for (int i = 0; i < 6; ++i) {
        const float x = 30 + i * 22;
        QPainterPath strap;
        strap.addRect(QRectF(x - 1, topAt(x) - 0.5, 2.2, 7.5));
        shadeShape(p, strap, QColor(66, 64, 68), L, 1.0f, 0.6f);
    }
    // Water sheeting over the culvert's sill into the head of the flume.
    QPainterPath sheet;
    sheet.moveTo(16, 62);
    sheet.lineTo(56, 62);
    sheet.quadTo(58, 64, 57, topAt(57) - 1.5f);
    sheet.lineTo(15, topAt(15) - 1.5f);
    sheet.closeSubpath();
    QLinearGradient sg(0, 61, 0, 66);
    sg.setColorAt(0, QColor(150, 176, 176));
    sg.setColorAt(1, QColor(90, 124, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    p.drawPath(sheet);
    p.setPen(QPen(QColor(225, 232, 220, 150), 0.45));
    for (int i = 0; i < 10; ++i) p.drawLine(QPointF(18 + i * 4, 62.2), QPointF(18.4 + i * 4, topAt(18 + i * 4) - 1.8f));
    // Braces into the wall.
    for (float x : {48.0f, 112.0f}) {
        const float y = topAt(x) + 6.5f;
        shadeShape(p, capsule(QPointF(x, y), QPointF(x + 9, y + 13), 0.9, 0.9), QColor(70, 68, 72), L, 1.0f, 0.5f);
        shadeShape(p, capsule(QPointF(x + 9, y + 13), QPointF(x + 12, y + 13), 1.4, 1.4), QColor(70, 68, 72), L, 1.0f, 0.5f);
    }
    // The race tips over the lip and falls into the top of the wheel's rectangle.
    QPainterPath pour;
    pour.moveTo(lipX - 1, topAt(lipX) - 3.0f);
    pour.cubicTo(QPointF(lipX + 2.5, topAt(lipX) - 2.5f), QPointF(lipX + 3.5, topAt(lipX) + 2), QPointF(lipX + 3.6, 81));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(78, 112, 118), 4.6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(pour);
    p.setPen(QPen(QColor(200, 215, 210, 170), 0.6));
    p.drawPath(pour.translated(-0.8, 0));
    p.drawPath(pour.translated(1.0, 0.3));
}

void paintPipesAndTank(QPainter& p, const Lighting& L) {
    const QColor iron(104, 100, 104);
    auto pipe = [&](QPointF a, QPointF b, qreal w) {
        // Its shadow on the wall behind, then the pipe.
        p.setPen(QPen(QColor(6, 5, 5, 120), w * 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a + QPointF(1.5, 2.5), b + QPointF(1.5, 2.5));
        p.setPen(Qt::NoPen);
        shadeShape(p, capsule(a, b, w, w), iron, L, 1.0f, 1.0f);
        // A cylinder's sheen along its length, on the side toward the nearer torch.
        const QPointF d = (b - a) / std::max(1e-3, std::hypot(b.x() - a.x(), b.y() - a.y()));
        QPointF n(-d.y(), d.x());
        const QPointF toLight = L.mainDir((a + b) / 2);
        if (std::fabs(d.y()) < 0.5) n = QPointF(0, -1);  // lying pipes: the sheen along the top
        else if (n.x() * toLight.x() + n.y() * toLight.y() < 0) n = -n;
        p.setPen(QPen(QColor(230, 190, 140, 90), w * 0.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a + n * w * 0.45, b + n * w * 0.45);
        p.setPen(Qt::NoPen);
    };
    auto flange = [&](QPointF c, bool vertical) {
        QPainterPath fl;
        if (vertical) fl.addRoundedRect(QRectF(c.x() - 6, c.y() - 1.6, 12, 3.2), 1, 1);
        else fl.addRoundedRect(QRectF(c.x() - 1.6, c.y() - 6, 3.2, 12), 1, 1);
        shadeShape(p, fl, scaled(iron, 1.1f), L, 1.0f, 0.8f);
    };
    // The pump's tank on the landing: riveted plates, a domed head, a gauge and a valve.
    const QRectF tank(262, 108, 54, 90);
    softShadow(p, QPointF(289, 199), 34, 5, 0.7);
    QPainterPath body;
    body.addRoundedRect(tank, 6, 6);
    QPainterPath dome;
    dome.addEllipse(QPointF(289, 110), 27, 10);
    shadeShape(p, body.united(dome), QColor(92, 80, 70), L, 1.0f, 2.0f);
    // Round the drum: the torch's sheen down its left flank, the right side turning into shadow.
    {
        QLinearGradient cyl(tank.left(), 0, tank.right(), 0);
        cyl.setColorAt(0.0, QColor(0, 0, 0, 90));
        cyl.setColorAt(0.12, QColor(255, 190, 120, 70));
        cyl.setColorAt(0.22, QColor(255, 190, 120, 20));
        cyl.setColorAt(0.6, QColor(0, 0, 0, 30));
        cyl.setColorAt(1.0, QColor(0, 0, 0, 150));
        p.save();
        p.setClipPath(body.united(dome));
        p.setPen(Qt::NoPen);
        p.setBrush(cyl);
        p.drawRect(tank.adjusted(0, -14, 0, 0));
        p.restore();
    }
    p.setPen(QPen(QColor(30, 26, 24, 200), 0.8));
    for (float y : {132.0f, 158.0f, 182.0f}) p.drawLine(QPointF(tank.left() + 1, y), QPointF(tank.right() - 1, y));
    p.setPen(Qt::NoPen);
    for (float y : {130.0f, 156.0f, 180.0f})
        for (int i = 0; i < 9; ++i) {
            const QPointF rv(tank.left() + 4 + i * 5.8f, y);
            float lm[3];
            L.at(rv, QPointF(0, 0), lm);
            p.setBrush(QColor(toRgbNoKey(0.5f * lm[0], 0.45f * lm[1], 0.4f * lm[2])));
            p.drawEllipse(rv, 0.9, 0.9);
        }
    // Gauge.
    QPainterPath gauge;
    gauge.addEllipse(QPointF(304, 146), 6, 6);
    shadeShape(p, gauge, QColor(150, 120, 70), L, 1.0f, 1.0f);
    p.setBrush(QColor(200, 190, 160));
    p.drawEllipse(QPointF(304, 146), 4.4, 4.4);
    p.setPen(QPen(QColor(30, 20, 20), 0.7));
    p.drawLine(QPointF(304, 146), QPointF(306.5, 143));
    // The main from the pump behind the wall into the tank.
    pipe(QPointF(226, 176), QPointF(264, 176), 4.5);
    flange(QPointF(244, 176), false);
    // The riser from the dome runs along the wall into the pier; the trough's feed comes out of
    // the pier's face.
    pipe(QPointF(289, 98), QPointF(289, 108), 4.0);
    pipe(QPointF(289, 98), QPointF(kPierBackX, 98), 3.6);
    flange(QPointF(kPierBackX - 1.5, 98), false);
    QPainterPath elbow;
    elbow.addEllipse(QPointF(289, 98), 5.2, 5.2);
    shadeShape(p, elbow, scaled(iron, 1.1f), L, 1.0f, 1.0f);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(kInflowX - 8, 206, 16, 8), 1.5, 1.5);
    shadeShape(p, plate, scaled(iron, 0.9f), L, 1.0f, 1.0f);
    pipe(QPointF(kInflowX, 212), QPointF(kInflowX, 246), 3.6);
    flange(QPointF(kInflowX, 228), true);
    // The spout bends out over the trough.
    QPainterPath spout;
    spout.addRoundedRect(QRectF(kInflowX - 4.6, 244, 9.2, 11), 2.5, 2.5);
    shadeShape(p, spout, scaled(iron, 1.05f), L, 1.0f, 1.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 12));
    p.drawEllipse(QPointF(kInflowX, 254.6), 2.6, 0.9);
    // Valve wheel on the riser.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 40, 30), 1.4));
    p.drawEllipse(QPointF(314, 98), 6, 6);
    p.drawLine(QPointF(308, 98), QPointF(320, 98));
    p.drawLine(QPointF(314, 92), QPointF(314, 104));
}

void paintTrough(QImage& hi, const Lighting& L) {
    {
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        softShadow(p, QPointF((kTroughL + kTroughR) / 2, kTroughBaseY + 1), 66, 6, 0.8);
    }
    // The front face: two long blocks of the same stone as the hall.
    StoneStyle s;
    s.brickW = 62, s.brickH = 44, s.seed = 55, s.stone = QColor(92, 88, 80), s.mortar = 1.2f;
    paintStoneWall(hi, kSuper, QRectF(kTroughL, kTroughFrontY, kTroughR - kTroughL, kTroughBaseY - kTroughFrontY), s, L);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The top: a rim round the water, seen from a little above.
    QPainterPath top;
    top.moveTo(kTroughL + 3, kTroughBackY);
    top.lineTo(kTroughR - 3, kTroughBackY);
    top.lineTo(kTroughR, kTroughFrontY);
    top.lineTo(kTroughL, kTroughFrontY);
    top.closeSubpath();
    shadeShape(p, top, QColor(118, 112, 100), L, 0.5f, 1.0f);
    // The water in it: dark, with the torch shining on it.
    QLinearGradient wg(0, kTroughBackY + 4, 0, kTroughFrontY - 4);
    wg.setColorAt(0, QColor(12, 20, 22));
    wg.setColorAt(1, QColor(26, 38, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(wg);
    p.drawPath(troughWater());
    p.save();
    p.setClipPath(troughWater());
    glow(p, QPointF(kTorchR.x() - 8, 278), 26, QColor(255, 150, 70), 0.35);
    glow(p, QPointF(kTorchR.x() - 6, 272), 10, QColor(255, 190, 110), 0.3);
    p.restore();
    // The front lip catches the light.
    p.setPen(QPen(QColor(170, 150, 120, 140), 0.8));
    p.drawLine(QPointF(kTroughL + 1, kTroughFrontY - 0.4), QPointF(kTroughR - 1, kTroughFrontY - 0.4));
    p.setPen(QPen(QColor(20, 18, 16, 200), 0.8));
    p.drawLine(QPointF(kTroughL, kTroughFrontY + 0.6), QPointF(kTroughR, kTroughFrontY + 0.6));
    // Damp darkening down the face from the tap.
    QLinearGradient damp(0, kTroughFrontY, 0, kTroughBaseY);
    damp.setColorAt(0, QColor(0, 0, 0, 0));
    damp.setColorAt(1, QColor(8, 16, 12, 150));
    p.setBrush(damp);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(kTap.x() - 9, kTroughFrontY + 1, 18, kTroughBaseY - kTroughFrontY - 1));
    // The bronze tap: a boss on the face, a short neck bending down to the lip.
    QPainterPath boss;
    boss.addEllipse(QPointF(kTap.x(), 325), 3.8, 3.2);
    shadeShape(p, boss, QColor(140, 100, 50), L, 1.0f, 1.0f);
    shadeShape(p, capsule(QPointF(kTap.x(), 326), QPointF(kTap.x(), kTap.y() - 0.6), 1.8, 1.5), QColor(150, 108, 56), L,
               1.0f, 0.8f);
    p.setBrush(QColor(30, 22, 14));
    p.drawEllipse(QPointF(kTap.x(), kTap.y() - 0.3), 1.3, 0.5);
    // The puddle the drops fall into, and a green stain where it runs off.
    QPainterPath runoff;
    runoff.moveTo(kPuddle + QPointF(6, 1));
    runoff.cubicTo(kPuddle + QPointF(20, 4), QPointF(432, 356), QPointF(446, 361));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(16, 22, 22, 70), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(runoff);
    p.setPen(QPen(QColor(16, 22, 22, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(runoff);
    QRadialGradient pg(kPuddle, 12);
    pg.setColorAt(0, QColor(44, 54, 54));
    pg.setColorAt(0.75, QColor(30, 38, 38));
    pg.setColorAt(1, QColor(20, 26, 26, 0));
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(kPuddle);
    p.scale(1.0, 0.3);
    p.translate(-kPuddle);
    p.setBrush(pg);
    p.drawEllipse(kPuddle, 12, 12);
    p.restore();
    glow(p, kPuddle + QPointF(3, -0.5), 4, QColor(255, 160, 80), 0.3);
    // Moss creeping up the trough's face where it stays wet.
    Rng r(808);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const float x = r.range(kTroughL + 2, kTroughR - 2);
        const float near = std::exp(-std::fabs(x - float(kTap.x())) / 24);
        const float y = kTroughBaseY - 0.8f - r.range(0, 1) * r.range(0, 1) * (3 + 9 * near);
        p.setBrush(QColor(24 + r.irange(0, 12), 36 + r.irange(0, 14), 22, 150));
        p.drawEllipse(QPointF(x, y), r.range(0.8f, 2.0f), r.range(0.5f, 1.0f));
    }
}

void paintBucket(QPainter& p, const Lighting& L, QPointF base) {
    // A stave bucket left by the trough, a rope through its ears.
    softShadow(p, base + QPointF(2, 1), 14, 3, 0.7);
    QPainterPath body;
    body.moveTo(base + QPointF(-10, -19));
    body.lineTo(base + QPointF(10, -19));
    body.lineTo(base + QPointF(8, 0));
    body.quadTo(base + QPointF(0, 2.4), base + QPointF(-8, 0));
    body.closeSubpath();
    shadeShape(p, body, QColor(112, 80, 50), L, 1.0f, 1.2f);
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(QColor(40, 26, 16, 150), 0.6));
    for (int i = -3; i <= 3; ++i) p.drawLine(base + QPointF(i * 2.9f, -19), base + QPointF(i * 2.35f, 2));
    for (float y : {-15.5f, -4.5f}) {
        QPainterPath hoop;
        hoop.addRect(QRectF(base.x() - 11, base.y() + y, 22, 2.2));
        shadeShape(p, hoop, QColor(70, 68, 72), L, 1.0f, 0.6f);
    }
    p.restore();
    QPainterPath mouth;
    mouth.addEllipse(base + QPointF(0, -19), 10, 2.8);
    shadeShape(p, mouth, QColor(100, 72, 46), L, 1.0f, 0.8f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 20, 22));
    p.drawEllipse(base + QPointF(0, -18.7), 8.6, 2.0);
    p.setBrush(QColor(200, 170, 120, 90));
    p.drawEllipse(base + QPointF(3, -19.2), 2.0, 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 100, 70), 0.9));
    QPainterPath rope;
    rope.moveTo(base + QPointF(-9.5, -17));
    rope.cubicTo(base + QPointF(-10, -30), base + QPointF(10, -30), base + QPointF(9.5, -17));
    p.drawPath(rope);
}

void paintPool(QImage& hi, const QImage& src) {
    // The flooded half of the hall: dark water mirroring the wall and the torch, broken by slow
    // ripples, with foam from the wheel drifting toward us.
    const QPointF torchImage(kTorchL.x(), 2 * kWaterLine - (kTorchL.y() - 30));
    shadeArea(hi, QRectF(0, kWaterLine, 320, H - kWaterLine), [&](float x, float y, QRgb& px) {
        if (x >= quayX(y)) return;
        const float dy = y - kWaterLine;
        const float wob = perlin(x * 0.03f, y * 0.22f, 91) + 0.5f * perlin(x * 0.09f, y * 0.5f, 92);
        const float my = kWaterLine - dy * 0.95f - 0.5f;
        const float mx = x + wob * (1.0f + dy * 0.03f);
        float rr = 0, rg = 0, rb = 0;
        if (my > 0) {
            const int sx = std::clamp(int(mx * kSuper), 0, src.width() - 1), sy = std::clamp(int(my * kSuper), 0, src.height() - 1);
            const QRgb s = src.pixel(sx, sy);
            rr = qRed(s) / 255.0f, rg = qGreen(s) / 255.0f, rb = qBlue(s) / 255.0f;
        }
        const float band = 0.6f + 0.4f * std::sin(y * 1.3f + wob * 4.0f);
        const float refl = 0.8f * std::exp(-dy / 220) * (0.75f + 0.35f * wob) * band;
        const float crest = smoothstep(0.25f, 0.6f, perlin(x * 0.05f, y * 0.34f, 93));
        const float depth = 1.0f - 0.3f * smoothstep(0, 190, dy);
        // The torch's broken streak.
        const float sx = (x - torchImage.x() - wob * 3.0f) / (2.5f + dy * 0.02f);
        const float sy = (y - torchImage.y()) / 55.0f;
        const float streak = std::exp(-sx * sx - sy * sy) * smoothstep(0.2f, 0.9f, band) * 0.9f;
        // Foam lines from the wheel, drawn out by the current.
        const float fx = x - 150 + dy * 0.45f;
        const float foamBand = std::exp(-(fx * fx) / (900.0f + dy * 30));
        const float foam = smoothstep(0.55f, 0.8f, fbm(x * 0.12f + dy * 0.05f, y * 0.5f, 3, 94)) * foamBand *
                           std::exp(-dy / 90) * 0.5f;
        float r = 0.028f + rr * refl + crest * 0.025f + streak * 0.9f + foam * 0.5f;
        float g = 0.06f + rg * refl + crest * 0.04f + streak * 0.5f + foam * 0.58f;
        float b = 0.072f + rb * refl + crest * 0.04f + streak * 0.2f + foam * 0.58f;
        px = toRgbNoKey(r * depth, g * depth, b * depth);
    });
}

void paintQuay(QPainter& p, const Lighting& L) {
    // The landing's edge drops to the water in a face of dressed stone.
    const int n = 10;
    for (int i = 0; i < n; ++i) {
        const float y0 = kFloorLine + (H + 10 - kFloorLine) * i / n, y1 = kFloorLine + (H + 10 - kFloorLine) * (i + 1) / n;
        QPainterPath face;
        face.moveTo(quayX(y0), y0);
        face.lineTo(quayX(y1), y1);
        face.lineTo(quayX(y1), y1 + quayFace(y1));
        face.lineTo(quayX(y0), y0 + quayFace(y0));
        face.closeSubpath();
        shadeShape(p, face, QColor(88 + (i % 2) * 6, 84 + (i % 2) * 5, 76), L, 0.0f);
        p.setPen(QPen(QColor(16, 14, 12, 200), 0.6));
        p.drawLine(QPointF(quayX(y0), y0), QPointF(quayX(y0), y0 + quayFace(y0)));
        p.setPen(Qt::NoPen);
    }
    // Coping edge catches the light; slime at the waterline.
    p.setPen(QPen(QColor(150, 130, 100, 150), 0.9));
    p.drawLine(QPointF(quayX(kFloorLine), kFloorLine), QPointF(quayX(H + 10), H + 10));
    QPainterPath slime;
    slime.moveTo(quayX(kFloorLine), kFloorLine + quayFace(kFloorLine) - 1.5);
    slime.lineTo(quayX(H + 10), H + 10 + quayFace(H + 10) - 3);
    p.setPen(QPen(QColor(30, 52, 34, 200), 2.2));
    p.drawPath(slime);
}

void paintLanding(QImage& hi, const Lighting& L) {
    // Square flagstones laid in perspective toward the vanishing point, worn and damp, with the
    // torches' light lying on them in long wet streaks.
    shadeArea(hi, QRectF(0, kFloorLine, W, H - kFloorLine), [&](float x, float y, QRgb& px) {
        const float depth = y - float(kVanish.y());
        const float X = (x - float(kVanish.x())) / depth * 60.0f, Z = 30000.0f / depth;  // ground plane
        const float tile = 42;
        const int row = int(std::floor(Z / tile));
        const float Xs = X + (row & 1) * tile * 0.5f;
        const int col = int(std::floor(Xs / tile));
        const float lu = Xs - col * tile, lv = Z - row * tile;
        const float edge = std::min({lu, tile - lu, lv, tile - lv});
        const float jag = (valueNoise(X * 0.3f, Z * 0.3f, 601) - 0.5f) * 1.2f;
        const float pxWorld = depth / 60.0f;  // design px per ground unit across
        const float joint = 1 - smoothstep(0.6f, 1.6f + 0.6f / pxWorld, edge + jag);
        const float var = (hashUnit(row, col, 602) - 0.5f) * 0.36f;
        const float tex = fbm(X * 0.08f, Z * 0.08f, 4, 603) - 0.5f;
        const float wear = smoothstep(0.55f, 0.8f, fbm(X * 0.03f, Z * 0.03f, 3, 604));
        float lm[3];
        L.at(QPointF(x, y), QPointF(0, 0), lm);
        const float tone = (1 + var) * (1 + tex * 0.55f) * (1 - 0.25f * wear) * (1 - 0.82f * joint);
        const float grit = 0.92f + 0.16f * hashUnit(int(x * 2), int(y * 2), 605);
        const float fade = 0.6f + 0.4f * smoothstep(kFloorLine, kFloorLine + 140, y);
        // Damp sheen: the torches mirrored faintly in the wet stone below them.
        float sheen = 0;
        for (const QPointF t : {kTorchL, kTorchR}) {
            const float dx = (x - float(t.x())) / (6 + (y - kFloorLine) * 0.08f);
            sheen += std::exp(-dx * dx) * smoothstep(t.y() + 40, t.y() + 90, y) * std::exp(-(y - t.y()) / 160) * 0.35f;
        }
        sheen *= (1 - joint) * (0.6f + 0.8f * wear);
        const float k = tone * grit * fade;
        px = toRgbNoKey(0.29f * k * lm[0] + sheen * 0.9f, 0.29f * k * lm[1] + sheen * 0.55f, 0.275f * k * lm[2] + sheen * 0.3f);
    });
}

void paintPier(QImage& hi, const Lighting& L, const StoneStyle& wall) {
    // Front face, then the side face turned toward the vanishing point, in its own shade.
    // It stands nearer than the wall behind it, so its courses are larger.
    StoneStyle front = wall;
    front.seed = 507;
    front.brickW = wall.brickW * 1.5f, front.brickH = wall.brickH * 1.5f, front.mortar = wall.mortar * 1.4f;
    paintStoneWall(hi, kSuper, QRectF(kPierX, 0, W - kPierX, kPierBase), front, L);
    const QImage keep = hi.copy();
    StoneStyle side = wall;
    side.seed = 508;
    side.brickW = 24;
    paintStoneWall(hi, kSuper, QRectF(kPierBackX, 0, kPierX - kPierBackX, kPierBase), side, L);
    shadeArea(hi, QRectF(kPierBackX, 0, kPierX - kPierBackX + 1, kPierBase), [&](float x, float y, QRgb& px) {
        const float edgeY = kFloorLine + (x - kPierBackX) / (kPierX - kPierBackX) * (kPierBase - kFloorLine);
        if (y > edgeY) {
            px = keep.pixel(int(x * kSuper), int(y * kSuper));
            return;
        }
        const float k = 0.38f + 0.2f * smoothstep(0, kPierBase, y);
        px = qRgb(std::max(1, int(qRed(px) * k)), std::max(1, int(qGreen(px) * k)), std::max(1, int(qBlue(px) * k)));
    });
    paintWallStains(hi, QRectF(kPierBackX, 0, W - kPierBackX, kPierBase), kPierBase);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The pier's corner catches the light; where it meets the floor, a deep contact shadow.
    p.setPen(QPen(QColor(160, 130, 100, 120), 0.9));
    p.drawLine(QPointF(kPierX, 0), QPointF(kPierX, kPierBase));
    QLinearGradient foot(0, kPierBase, 0, kPierBase + 8);
    foot.setColorAt(0, QColor(5, 5, 6, 200));
    foot.setColorAt(1, QColor(5, 5, 6, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(foot);
    p.drawRect(QRectF(kPierX, kPierBase, W - kPierX, 8));
    QPainterPath sideFoot;
    sideFoot.moveTo(kPierBackX, kFloorLine);
    sideFoot.lineTo(kPierX, kPierBase);
    sideFoot.lineTo(kPierX - 8, kPierBase + 4);
    sideFoot.lineTo(kPierBackX - 6, kFloorLine + 2);
    sideFoot.closeSubpath();
    p.setBrush(QColor(5, 5, 6, 120));
    p.drawPath(sideFoot);
}

// Everything that does not move.
QImage paintPlate() {
    const Lighting L = hallLights();
    QImage hi = makeCanvas(W * kSuper, H * kSuper, QColor(10, 10, 12));
    StoneStyle wall;
    wall.brickW = 60, wall.brickH = 28, wall.seed = 505, wall.stone = QColor(80, 82, 78), wall.mortarColour = QColor(24, 25, 23);
    wall.variation = 0.2f, wall.mortar = 1.4f, wall.rough = 0.42f;
    paintStoneWall(hi, kSuper, QRectF(0, 0, W, kWaterLine + 1), wall, L);
    paintWallStains(hi, QRectF(0, 0, W, kWaterLine), kWaterLine);
    paintLanding(hi, L);
    paintNiche(hi, L);
    paintPier(hi, L, wall);
    {
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        paintCulvertAndFlume(p, L);
        drawWallTorch(p, kTorchL, 1.0f, 0.2f, 511);
        drawWallTorch(p, kTorchR, 1.0f, 0.7f, 512);
    }
    const QImage before = hi.copy();
    paintPool(hi, before);
    {
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        paintQuay(p, L);
        paintPipesAndTank(p, L);
        // Wet sheen on the landing where the trough has overflowed.
        glow(p, QPointF(410, 352), 26, QColor(60, 70, 70), 0.2);
        paintBucket(p, L, QPointF(349, 326));
        // A drain grate in the landing.
        QPainterPath grate;
        grate.addRoundedRect(QRectF(440, 356, 34, 12), 2, 2);
        shadeShape(p, grate, QColor(60, 58, 62), L, 1.0f, 1.0f);
        p.setPen(QPen(QColor(6, 6, 8), 1.6));
        for (int i = 0; i < 6; ++i) p.drawLine(QPointF(444 + i * 5.2, 358), QPointF(444 + i * 5.2, 366));
    }
    paintTrough(hi, L);
    {
        // The rat's tail hangs down the trough's face below its rectangle.
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        p.setClipRect(QRectF(kRatRect.x, kRatRect.y + kRatRect.h, kRatRect.w, 40));
        drawHangingTail(p);
    }
    return hi;
}

// ---- the sound --------------------------------------------------------------------------------
Wave cisternAmbience() {
    // Deep under stone: a low rumble of running water and machinery, a mains-like hum that beats
    // slowly, a stream's burble, and drops falling into still water with the hall's echo.
    constexpr int rate = 22050;
    const int n = rate * 6;
    const int overlap = rate * 3 / 10;
    const int warm = rate / 2;
    std::vector<float> s(warm + n + overlap, 0.0f);
    Noise noise(5005);
    Biquad rumbleLp = Biquad::lowpass(rate, 200, 0.8f), rumbleLp2 = Biquad::lowpass(rate, 260, 0.7f);
    Biquad rumbleHp = Biquad::highpass(rate, 45, 0.7f);
    Biquad streamBp = Biquad::bandpass(rate, 650, 0.9f), streamHp = Biquad::highpass(rate, 300);
    Biquad hissBp = Biquad::bandpass(rate, 2600, 0.7f);
    Rng rng(5006);
    // Bubbles in the stream: short rising chirps, many and faint.
    std::vector<float> bubbles(s.size(), 0.0f);
    for (int i = 0; i < 6 * 14 + 10; ++i) {
        const int at = rng.irange(0, int(s.size()) - 2000);
        const float f0 = rng.range(500, 1300), amp = rng.range(0.05f, 0.2f), dur = rng.range(0.012f, 0.03f);
        float ph = 0;
        for (int k = 0; k < int(dur * 4 * rate) && at + k < int(bubbles.size()); ++k) {
            const float t = float(k) / rate;
            ph += kTau * f0 * (1 + t / dur * 0.8f) / rate;
            bubbles[at + k] += amp * std::sin(ph) * std::exp(-t / dur);
        }
    }
    // Drops: a pitched plink with a few echoes off the vault, placed clear of the loop's joint.
    std::vector<float> drips(s.size(), 0.0f);
    const float dropTimes[] = {0.55f, 1.9f, 2.45f, 3.8f, 4.9f};
    const float dropPitch[] = {1450, 1900, 1250, 1700, 2100};
    for (int d = 0; d < 5; ++d) {
        for (int e = 0; e < 4; ++e) {
            const int at = warm + int((dropTimes[d] + e * 0.11f + e * e * 0.02f) * rate);
            const float gain = (e == 0 ? 1.0f : 0.38f / e) * (d % 2 ? 1.0f : 0.8f);
            float ph = 0;
            for (int k = 0; k < rate / 5 && at + k < int(drips.size()); ++k) {
                const float t = float(k) / rate;
                const float f = dropPitch[d] * (1 + 0.5f * (1 - std::exp(-t / 0.012f)));
                ph += kTau * f / rate;
                const float env = (1 - std::exp(-t / 0.0008f)) * std::exp(-t / (e == 0 ? 0.035f : 0.05f));
                drips[at + k] += gain * std::sin(ph) * env;
            }
        }
    }
    // The pump behind the wall: a muffled stroke every second and a half.
    std::vector<float> strokes(s.size(), 0.0f);
    Biquad strokeLp = Biquad::lowpass(rate, 260, 0.8f);
    for (int k = 0; k < 4; ++k) {
        const int at = warm + int((0.75f + 1.5f * k) * rate);
        float ph = 0;
        for (int j = 0; j < rate / 2 && at + j < int(strokes.size()); ++j) {
            const float t = float(j) / rate;
            ph += kTau * (42 + 30 * std::exp(-t / 0.04f)) / rate;
            strokes[at + j] += std::sin(ph) * (1 - std::exp(-t / 0.004f)) * std::exp(-t / 0.11f);
        }
    }
    for (size_t i = 0; i < strokes.size(); ++i) strokes[i] = strokeLp(strokes[i] + 0.15f * noise.white() * std::fabs(strokes[i]));
    Biquad dripLp = Biquad::lowpass(rate, 4200, 0.7f);
    // A small hall of stone: three damped combs give the water its echo.
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float fb, damp, last = 0;
        float operator()(float x) {
            const float y = buf[pos];
            last = y * (1 - damp) + last * damp;
            buf[pos] = x + last * fb;
            pos = (pos + 1) % buf.size();
            return y;
        }
    };
    Comb combs[] = {{std::vector<float>(size_t(rate * 0.0371f)), 0, 0.72f, 0.35f},
                    {std::vector<float>(size_t(rate * 0.0437f)), 0, 0.7f, 0.35f},
                    {std::vector<float>(size_t(rate * 0.0531f)), 0, 0.68f, 0.4f}};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(int(i) - warm) / rate;
        // The hum beats at 0.5 Hz: a whole number of beats in the loop.
        const float hum = 0.5f * std::sin(kTau * 55 * t) + 0.22f * std::sin(kTau * 110.5f * t + 1) +
                          0.12f * std::sin(kTau * 165 * t + 2);
        const float swell = 0.8f + 0.2f * std::sin(kTau * t / 3.0f);
        const float rumble = rumbleHp(rumbleLp2(rumbleLp(noise.white()))) * swell;
        const float stream = streamBp(streamHp(noise.white())) * (0.75f + 0.25f * std::sin(kTau * t * 1.5f + 0.7f));
        const float hiss = hissBp(noise.white());
        const float wet = bubbles[i] * 0.5f + dripLp(drips[i]) * 0.55f + stream * 0.2f;
        float echo = 0;
        for (Comb& c : combs) echo += c(wet);
        s[i] = rumble * 1.6f + hum * 0.07f + stream * 0.6f + hiss * 0.05f + wet * 0.8f + echo * 0.12f +
               strokes[i] * 0.28f;
    }
    std::vector<float> body(s.begin() + warm, s.end());
    std::vector<float> loop = makeLoop(body, n, overlap);
    normalise(loop, 0.72f);
    return {rate, loop};
}

}  // namespace

SceneArt v1Scene5() {
    SceneArt art;
    art.title = "5";
    art.backgroundName = "Vorka5.BMP";
    const QImage plate = paintPlate();
    auto wheel = [&plate](QPainter& p, int f) { drawWheel(p, f, plate); };
    QImage master = plate;
    paintRest(master, kWheelRect, 0, wheel);
    paintRest(master, kRatRect, 0, drawRatActor);
    paintRest(master, kDripRect, kDripRest, drawDripActor);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"WATER WHEEL", kWheelRect, renderFrames(plate, kWheelRect, kWheelFrames, wheel)},
                  Actor{"RAT AT THE TROUGH", kRatRect, renderFrames(plate, kRatRect, kRatFrames, drawRatActor)},
                  Actor{"DRIP", kDripRect, renderFrames(plate, kDripRect, kDripFrames, drawDripActor)}};
    art.files.push_back({"sc5_1.bmp", 0, 0, 4, 1, 0, {}});
    art.files.push_back({"sc5_2.bmp", 1, 0, 9, 2, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 9, 10, -1, -1, -1, -1, -1, -1}});
    art.files.push_back({"sc5_3.bmp", 2, 0, 12, 1, kDripRest, {}});
    art.moments = {{{0, 0}, {1, 0}, {2, 11}}, {{0, 1}, {1, 3}, {2, 3}}, {{0, 2}, {1, 5}, {2, 5}},
                   {{0, 3}, {1, 7}, {2, 6}}, {{0, 0}, {1, 9}, {2, 8}}, {{0, 1}, {1, 10}, {2, 10}}};
    art.sounds.push_back({"sc5back", cisternAmbience()});
    return art;
}

}  // namespace assetgen
