// Scene 8, the storm chapel. A hooded priest stands behind the altar and raises his hands to the
// storm, a tall candle guttering beside him; rain from the roof runs out of a gargoyle's jaws into
// a font on the left, and on the right a prisoner's cage swings on its chain in the draught. Two
// round windows look out on the night, and when the lightning strikes they blaze white.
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

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

constexpr Rect kPriest{254, 141, 51, 85}, kCage{365, 149, 106, 158}, kCandle{228, 137, 9, 28};
constexpr Rect kLeftWin{14, 124, 50, 49}, kRightWin{461, 125, 47, 47}, kFont{91, 154, 100, 154};
constexpr int kPriestFrames = 7, kCageFrames = 12, kCandleFrames = 10, kFontFrames = 5;

constexpr float kFloorTop = 300;
const QPointF kLeftEye(39, 148.5), kRightEye(484.5, 148.5);
constexpr float kEyeR = 17.5f;  // the glass of a round window
const QPointF kFlame(232.5, 163.5);  // the candle's wick
constexpr float kAltarTop = 209, kAltarL = 222, kAltarR = 338;
const QPointF kPivot(416, 153);  // where the cage's chain hangs from its bracket
const QPointF kSpout(141, 193);  // the gargoyle's lower lip
constexpr float kBasinY = 266;   // the water's surface in the font

Lighting chapelLights() {
    Lighting l;
    l.ambient = QColor(12, 12, 18);
    l.lights.push_back({kFlame + QPointF(0, -6), QColor(255, 165, 80), 190, 1.5f});
    l.lights.push_back({kLeftEye, QColor(110, 135, 210), 150, 0.75f});
    l.lights.push_back({kRightEye, QColor(110, 135, 210), 150, 0.75f});
    return l;
}


// A limb or rod as one closed outline: a tapered quad with a round end at each joint.
QPainterPath limb(QPointF a, QPointF b, qreal wa, qreal wb) {
    const QPointF d = b - a;
    const qreal len = std::max(1e-3, std::hypot(d.x(), d.y()));
    const QPointF n(-d.y() / len, d.x() / len);
    // United piece by piece: drawn into one path, the ends could wind against the sides and
    // leave holes where they overlap.
    QPainterPath side, endA, endB;
    side.addPolygon(QPolygonF({a + n * wa, b + n * wb, b - n * wb, a - n * wa, a + n * wa}));
    endA.addEllipse(a, wa, wa);
    endB.addEllipse(b, wb, wb);
    return side.united(endA).united(endB);
}

QPainterPath circle(QPointF c, qreal r) {
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// ---- the windows ------------------------------------------------------------------------------
// The night outside one window: storm clouds and rain, or the same sky torn open by a strike.
QImage skyImage(QPointF eye, bool lit, uint32_t seed) {
    const int S = int(2 * kEyeR + 2) * kSuper;
    QImage img(S, S, QImage::Format_RGB32);
    for (int py = 0; py < S; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        for (int px = 0; px < S; ++px) {
            const float u = (px + 0.5f) / kSuper + float(eye.x()) - kEyeR - 1;
            const float v = (py + 0.5f) / kSuper + float(eye.y()) - kEyeR - 1;
            const float gy = (v - float(eye.y()) + kEyeR) / (2 * kEyeR);
            const float cl = fbm(u * 0.09f, v * 0.13f, 4, seed);
            const float rain = hashUnit(int(std::floor(u * 1.5f - v * 0.35f)), int(std::floor(v / 6)), seed + 9) > 0.9f ? 1.0f : 0.0f;
            float r, g, b;
            if (!lit) {
                r = 0.05f + 0.05f * gy, g = 0.06f + 0.05f * gy, b = 0.13f + 0.06f * gy;
                const float c = smoothstep(0.42f, 0.7f, cl);
                r = lerpf(r, 0.16f, c * 0.7f), g = lerpf(g, 0.17f, c * 0.7f), b = lerpf(b, 0.25f, c * 0.7f);
                r += 0.05f * rain, g += 0.06f * rain, b += 0.08f * rain;
            } else {
                // The sky behind the clouds is white-hot; the clouds stand dark against it.
                r = 0.62f - 0.25f * gy, g = 0.68f - 0.22f * gy, b = 0.95f - 0.12f * gy;
                const float c = smoothstep(0.4f, 0.62f, cl);
                r = lerpf(r, 0.2f, c), g = lerpf(g, 0.23f, c), b = lerpf(b, 0.38f, c);
                r -= 0.12f * rain, g -= 0.1f * rain, b -= 0.05f * rain;
            }
            row[px] = toRgbNoKey(r, g, b);
        }
    }
    return img;
}

QPainterPath boltPath(QPointF top, float length, uint32_t seed) {
    // A jagged stroke slanting across the glass, so the tracery does not hide it, with a fork.
    Rng r(seed);
    QPainterPath bolt;
    const int steps = 8;
    QPointF at = top;
    bolt.moveTo(at);
    QPointF forkFrom;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps;
        const QPointF next(top.x() + 17 * t + ((i % 2) ? 4.5f : -3.0f) + r.range(-1.2f, 1.2f), top.y() + length * t);
        bolt.lineTo(next);
        if (i == 3) forkFrom = next;
        at = next;
    }
    bolt.moveTo(forkFrom);
    bolt.lineTo(forkFrom + QPointF(-5, 5));
    bolt.lineTo(forkFrom + QPointF(-3, 9));
    bolt.lineTo(forkFrom + QPointF(-8, 14));
    return bolt;
}

// A round window: the glass (sky), its iron tracery, and in the lit cell the bolt and the cold
// light spilling over the stone of the reveal.
void drawWindow(QPainter& p, QPointF eye, bool lit, uint32_t seed) {
    const Lighting L = chapelLights();
    p.save();
    p.setClipPath(circle(eye, kEyeR), Qt::IntersectClip);
    p.drawImage(QRectF(eye.x() - kEyeR - 1, eye.y() - kEyeR - 1, 2 * kEyeR + 2, 2 * kEyeR + 2), skyImage(eye, lit, seed));
    if (lit) {
        const QPainterPath bolt = boltPath(eye + QPointF(-9, -kEyeR - 2), 2 * kEyeR + 4, seed + 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 215, 255, 70), 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bolt);
        p.setPen(QPen(QColor(190, 205, 255, 120), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bolt);
        p.setPen(QPen(QColor(225, 235, 255, 200), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bolt);
        p.setPen(QPen(QColor(255, 255, 255), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(bolt);
    }
    p.restore();
    // Tracery: a ring and six spokes of iron, a small rose in the middle.
    const QColor iron = lit ? QColor(22, 22, 30) : QColor(52, 50, 56);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(iron, 1.3));
    for (int i = 0; i < 6; ++i) {
        const float a = kTau * i / 6 + kPi / 2;
        p.drawLine(eye + QPointF(std::cos(a), std::sin(a)) * 4.0, eye + QPointF(std::cos(a), std::sin(a)) * kEyeR);
    }
    p.drawEllipse(eye, 9.5, 9.5);
    p.setPen(QPen(iron, 1.0));
    for (int i = 0; i < 6; ++i) {
        const float a = kTau * (i + 0.5f) / 6 + kPi / 2;
        p.drawEllipse(eye + QPointF(std::cos(a), std::sin(a)) * 13.5, 3.2, 3.2);
    }
    QPainterPath hub = circle(eye, 3.6);
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(iron);
        p.drawPath(hub);
        // The flash lights the stone of the frame and throws the glass's glare around it.
        glow(p, eye, kEyeR + 8, QColor(170, 190, 255), 0.55);
        QPainterPath reveal = circle(eye, kEyeR + 4.5).subtracted(circle(eye, kEyeR));
        p.setBrush(QColor(200, 215, 255, 90));
        p.drawPath(reveal);
    } else {
        shadeShape(p, hub, QColor(70, 66, 72), L, 0.6f, 1.0f);
    }
}

// The stone surround of a round window, part of the wall.
void drawWindowFrame(QPainter& p, QPointF eye, const Lighting& L) {
    const QPainterPath outer = circle(eye, kEyeR + 7);
    shadeShape(p, outer.subtracted(circle(eye, kEyeR + 4.5)), QColor(112, 106, 110), L, 0.8f, 1.4f);
    p.setPen(QPen(QColor(26, 24, 28), 0.9));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 10; ++i) {
        const float a = kTau * i / 10 + 0.2f;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(eye + d * (kEyeR + 4.5), eye + d * (kEyeR + 7));
    }
    // The deep reveal, darker toward the glass.
    QRadialGradient g(eye, kEyeR + 4.5);
    g.setColorAt(0.75, QColor(16, 16, 22));
    g.setColorAt(1.0, QColor(44, 42, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(circle(eye, kEyeR + 4.5));
}

void drawLeftWindow(QPainter& p, int f) { drawWindow(p, kLeftEye, f == 0, 81); }
void drawRightWindow(QPainter& p, int f) { drawWindow(p, kRightEye, f == 0, 82); }

// ---- the candle -------------------------------------------------------------------------------
void drawCandleFlame(QPainter& p, int f) {
    const float ph = f / float(kCandleFrames);
    auto wob = [&](int k, float amp) {
        return amp * (0.6f * std::sin(kTau * (ph * (k % 3 + 1) + hashUnit(k, 3, 8))) +
                      0.4f * std::sin(kTau * (ph * (k % 2 + 2) + hashUnit(k, 4, 8))));
    };
    glow(p, kFlame + QPointF(0, -5), 6, QColor(255, 150, 50), 0.35 + wob(0, 0.1f));
    p.save();
    p.setPen(Qt::NoPen);
    const QColor layers[] = {QColor(190, 60, 15), QColor(240, 120, 30), QColor(255, 190, 70), QColor(255, 245, 200)};
    const float ws[] = {3.4f, 2.7f, 1.9f, 1.0f}, hs[] = {16.0f, 13.0f, 9.0f, 4.6f};
    for (int i = 0; i < 4; ++i) {
        const float h = hs[i] * (1.0f + wob(i + 1, 0.16f));
        p.setBrush(layers[i]);
        p.drawPath(flamePath(kFlame + QPointF(0, -0.4 * i), ws[i], h, wob(i + 5, 0.12f), wob(i + 9, 0.5f)));
    }
    // The wick, black in the flame's root.
    p.setBrush(QColor(40, 24, 18));
    p.drawRect(QRectF(kFlame.x() - 0.4, kFlame.y() - 2.5, 0.8, 2.6));
    p.restore();
}

// ---- the priest -------------------------------------------------------------------------------
Lighting priestLights() {
    Lighting l;
    l.ambient = QColor(14, 12, 18);
    l.lights.push_back({kFlame + QPointF(0, -8), QColor(255, 170, 90), 110, 2.0f});
    l.lights.push_back({QPointF(279, 120), QColor(120, 140, 220), 160, 0.5f});
    return l;
}

void drawPriest(QPainter& p, int f) {
    const Lighting L = priestLights();
    const float raise = 0.5f - 0.5f * std::cos(kTau * f / kPriestFrames);  // 0 hands on the book .. 1 raised
    const float cx = 279.5f;
    const QColor robe(96, 30, 26), robeDark(58, 18, 18), skin(196, 170, 150);
    // Only his front above the altar shows; his hands pass in front of the altar's top.
    p.save();
    p.setClipRect(QRectF(kPriest.x, kPriest.y, kPriest.w, kAltarTop + 1 - kPriest.y), Qt::IntersectClip);
    const float lean = -2.0f * raise;  // he leans back as he lifts his arms
    const QPointF neck(cx + lean * 0.3f, 171 + lean * 0.5f);
    // Body: a heavy robe widening toward the altar.
    QPainterPath body;
    body.moveTo(neck + QPointF(-9, -1));
    body.cubicTo(neck + QPointF(-17, 4), QPointF(cx - 21, 190), QPointF(cx - 22, kAltarTop + 2));
    body.lineTo(QPointF(cx + 22, kAltarTop + 2));
    body.cubicTo(QPointF(cx + 21, 190), neck + QPointF(17, 4), neck + QPointF(9, -1));
    body.closeSubpath();
    shadeShape(p, body, robe, L, 1.0f, 1.6f);
    // Folds falling from the shoulders.
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    p.setPen(QPen(QColor(20, 6, 8, 140), 1.3));
    for (int i = -2; i <= 2; ++i) p.drawLine(neck + QPointF(i * 4.0, 6), QPointF(cx + i * 8.0, kAltarTop + 2));
    // A pale stole down the front.
    p.setPen(QPen(QColor(170, 140, 90, 200), 3.0));
    p.drawLine(neck + QPointF(-3, 3), QPointF(cx - 5, kAltarTop + 2));
    p.drawLine(neck + QPointF(3, 3), QPointF(cx + 5, kAltarTop + 2));
    p.restore();
    // Arms: sleeves from the shoulders to the hands, which rise from the book to above the hood.
    for (int side = -1; side <= 1; side += 2) {
        const QPointF sh = neck + QPointF(side * 11, 5);
        const QPointF handLow(cx + side * 9, 204);
        const QPointF handHigh(cx + side * 17, 151);
        const QPointF hand = lerpp(handLow, handHigh, easeInOut(raise));
        const QPointF elbow = lerpp(QPointF(cx + side * 19, 192), QPointF(cx + side * 21, 170), raise);
        QPainterPath sleeve = limb(sh, elbow, 6.5, 6.0).united(limb(elbow, hand + (elbow - hand) * 0.3, 6.0, 7.5));
        shadeShape(p, sleeve, side < 0 ? QColor(150, 52, 40) : QColor(128, 44, 36), L, 1.0f, 1.4f);
        p.setPen(QPen(QColor(12, 4, 6, 200), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawPath(sleeve);
        // A gold hem at the cuff.
        const QPointF cuff = hand + (elbow - hand) * 0.3;
        const QPointF cd = (hand - elbow) / std::max(1.0, std::hypot(hand.x() - elbow.x(), hand.y() - elbow.y()));
        p.setPen(QPen(QColor(200, 160, 90), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(cuff + QPointF(-cd.y(), cd.x()) * 6, cuff - QPointF(-cd.y(), cd.x()) * 6);
        QPainterPath palm = circle(hand, 2.8);
        const QPointF up = (hand - elbow) / std::max(1.0, std::hypot(hand.x() - elbow.x(), hand.y() - elbow.y()));
        for (int k = -1; k <= 1; ++k) {
            const QPointF n(-up.y(), up.x());
            palm = palm.united(limb(hand, hand + up * 4.5 + n * (k * 1.6), 1.0, 0.7));
        }
        shadeShape(p, palm, skin, L, 0.8f, 0.8f);
        // Cold fire kindles in his palms as they rise.
        glow(p, hand + up * 2, 4 + 6 * raise, QColor(150, 190, 255), 0.1 + 0.6 * raise);
    }
    // The hood: a peak, deep shadow inside, two embers for eyes.
    const QPointF hc = neck + QPointF(lean * 0.6f, -10);
    QPainterPath hood;
    hood.moveTo(hc + QPointF(-11, 9));
    hood.cubicTo(hc + QPointF(-12, -3), hc + QPointF(-6, -11), hc + QPointF(1, -15));
    hood.cubicTo(hc + QPointF(7, -10), hc + QPointF(12, -3), hc + QPointF(11, 9));
    hood.closeSubpath();
    shadeShape(p, hood, robe, L, 1.0f, 1.4f);
    QPainterPath face;
    face.addEllipse(hc + QPointF(0, 1.5), 6.0, 7.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 4, 6));
    p.drawPath(face);
    for (int side = -1; side <= 1; side += 2) {
        const QPointF eye = hc + QPointF(side * 2.4, 0.5 - raise);
        glow(p, eye, 3.5, QColor(255, 90, 30), 0.35 + 0.3 * raise);
        p.setBrush(QColor(255, 190, 90));
        p.drawEllipse(eye, 1.0, 0.6);
    }
    p.restore();
}

// ---- the gargoyle's water ---------------------------------------------------------------------
const QColor kWater(60, 80, 100), kWaterLight(200, 214, 226);

QPainterPath streamPath() {
    QPainterPath s;
    s.moveTo(kSpout);
    s.cubicTo(kSpout + QPointF(3, 14), kSpout + QPointF(2, 44), QPointF(kSpout.x() + 1, kBasinY));
    return s;
}

void drawFontWater(QPainter& p, int f) {
    const float ph = f / float(kFontFrames);
    const QPainterPath path = streamPath();
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(kWater, 0.8f), 6.0, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
    p.setPen(QPen(withAlpha(mix(kWater, kWaterLight, 0.45f), 0.8f), 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
    // Threads of light sliding down the stream, one whole repeat per loop.
    const qreal len = path.length();
    Rng r(808);
    for (int k = 0; k < 14; ++k) {
        const float off = r.range(-2.4f, 2.4f), dash = r.range(4, 9), start = r.unit();
        const int speed = 1 + (k % 2);
        for (int rep = -1; rep <= 1; ++rep) {
            const float s0 = start + ph * speed + rep;
            const qreal a = std::clamp<qreal>(s0 * len, 0, len), b = std::clamp<qreal>(s0 * len + dash, 0, len);
            if (b - a < 0.5) continue;
            const QPointF pa = path.pointAtPercent(path.percentAtLength(a)), pb = path.pointAtPercent(path.percentAtLength(b));
            p.setPen(QPen(withAlpha(kWaterLight, 0.7f), 0.9, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(pa + QPointF(off, 0), pb + QPointF(off, 0));
        }
    }
    // Where it strikes the pool: rings spreading and a crown of drops thrown up.
    const QPointF hit(kSpout.x() + 1, kBasinY);
    for (int k = 0; k < 3; ++k) {
        const float t = std::fmod(ph + k / 3.0f, 1.0f);
        p.setPen(QPen(withAlpha(kWaterLight, 0.55f * (1 - t)), 0.8));
        p.drawEllipse(hit, 4 + 22 * t, 1.2 + 4.0 * t);
    }
    p.setPen(Qt::NoPen);
    Rng d(909);
    for (int k = 0; k < 12; ++k) {
        const float vx = d.range(-9, 9), vy = d.range(8, 16), off = d.unit();
        const float t = std::fmod(ph + off, 1.0f);
        const QPointF at = hit + QPointF(vx * t, -vy * t + 22 * t * t);
        if (at.y() > hit.y() + 0.5) continue;
        p.setBrush(withAlpha(kWaterLight, 0.85f * (1 - 0.6f * t)));
        p.drawEllipse(at, 0.9, 0.9);
    }
    QRadialGradient foam(hit, 7);
    foam.setColorAt(0, QColor(220, 230, 240, 190));
    foam.setColorAt(1, QColor(220, 230, 240, 0));
    p.setBrush(foam);
    p.drawEllipse(hit, 7 + 1.2 * std::sin(kTau * ph), 2.6);
    p.restore();
}

// ---- the cage ---------------------------------------------------------------------------------
Lighting cageLights() {
    Lighting l;
    l.ambient = QColor(30, 28, 36);
    l.lights.push_back({QPointF(300, 175), QColor(255, 170, 100), 260, 2.2f});
    l.lights.push_back({kRightEye + QPointF(-6, 10), QColor(140, 165, 240), 130, 1.6f});
    return l;
}

// The cage's angle in a frame: the loop runs 0..7, 9..11, so it swings through eleven steps.
float cageAngle(int f) {
    const float k = f < 8 ? float(f) : (f == 8 ? 7.5f : float(f - 1));
    return 0.13f * std::sin(kTau * k / 11.0f);
}

void drawCage(QPainter& p, int f) {
    const Lighting L = cageLights();
    const float a = cageAngle(f);
    // The window's corner overlaps this rectangle and puts back the wall there: stay out of it.
    QPainterPath keep;
    keep.addRect(QRectF(kCage.x, kCage.y, kCage.w, kCage.h));
    QPainterPath corner;
    corner.addRect(QRectF(kRightWin.x - 1, kCage.y, 20, kRightWin.y + kRightWin.h + 1 - kCage.y));
    p.save();
    p.setClipPath(keep.subtracted(corner), Qt::IntersectClip);
    // Its shadow on the floor, swinging with it.
    softShadow(p, QPointF(kPivot.x() + 120 * std::sin(a), 302), 30, 4, 0.55);
    QTransform t;
    t.translate(kPivot.x(), kPivot.y());
    t.rotateRadians(a);
    p.save();
    p.setTransform(t, true);
    const QColor iron(112, 104, 106);
    // Chain of links from the bracket.
    for (int i = 0; i < 5; ++i) {
        const float y = 1 + i * 5.0f;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 28, 32), 1.8));
        if (i % 2) p.drawLine(QPointF(0, y), QPointF(0, y + 5));
        else p.drawEllipse(QRectF(-1.6, y, 3.2, 5.5));
        p.setPen(QPen(QColor(150, 130, 120, 180), 0.6));
        if (i % 2) p.drawLine(QPointF(0.4, y), QPointF(0.4, y + 5));
        else p.drawEllipse(QRectF(-1.2, y + 0.3, 2.4, 4.9));
    }
    const float top = 27, bodyTop = 46, bottom = 132, half = 28;
    // Bars behind the prisoner (the cage's far side), dim.
    for (int i = 0; i < 7; ++i) {
        const float x = -half + 4 + i * (2 * half - 8) / 6.0f;
        p.setPen(QPen(QColor(38, 36, 40), 1.4));
        p.drawLine(QPointF(x, bodyTop + 2), QPointF(x, bottom - 2));
    }
    // The prisoner: crouched on the cage floor, one hand gripping the bars, the other arm hanging
    // out between them; his head lolls with the swing.
    const Lighting& LL = L;
    const QColor skin(200, 172, 146), rag(130, 112, 86);
    const QPointF hip(-4, bottom - 14), shoulder(-2, bottom - 50);
    QPainterPath legs = limb(hip, QPointF(10, bottom - 30), 7, 5).united(limb(QPointF(10, bottom - 30), QPointF(12, bottom - 6), 5, 4));
    legs = legs.united(limb(hip + QPointF(-4, 2), QPointF(-14, bottom - 6), 6, 4));
    shadeShape(p, legs, scaled(skin, 0.8f), LL, 0.8f, 1.2f);
    QPainterPath torso = limb(shoulder, hip, 10, 9);
    shadeShape(p, torso, rag, LL, 1.0f, 1.4f);
    p.save();
    p.setClipPath(torso, Qt::IntersectClip);
    p.setPen(QPen(QColor(30, 26, 22, 150), 1.0));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(-10, bottom - 44 + i * 7), QPointF(8, bottom - 40 + i * 7));
    p.restore();
    // Arm reaching up to grip a bar.
    const QPointF grip(15, bottom - 66 - 4 * std::sin(kTau * (f < 8 ? f : f - 1) / 11.0f + 1.0f));
    const QPointF elbow(14, bottom - 44);
    shadeShape(p, limb(shoulder + QPointF(6, 2), elbow, 3.8, 3.2).united(limb(elbow, grip, 3.2, 2.6)), skin, LL, 1.0f, 1.0f);
    // Head, hanging toward the swing's low side.
    const QPointF head = shoulder + QPointF(-3 - 40 * a, -11);
    // A gaunt face: long skull, lank hair down the sides, sunken eyes, a ragged beard.
    QPainterPath skull;
    skull.addEllipse(head, 5.6, 7.2);
    QPainterPath hair;
    hair.addEllipse(head + QPointF(0, -2.5), 6.8, 5.8);
    hair = hair.united(limb(head + QPointF(-5.5, -1), head + QPointF(-6.2, 7), 1.8, 1.2));
    hair = hair.united(limb(head + QPointF(5.5, -1), head + QPointF(6.2, 7), 1.8, 1.2));
    shadeShape(p, hair, QColor(58, 46, 38), LL, 0.6f, 1.0f);
    shadeShape(p, skull, skin, LL, 1.0f, 1.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 46, 38));
    p.drawChord(QRectF(head.x() - 5.6, head.y() - 9.5, 11.2, 9), 0, 180 * 16);
    p.setBrush(QColor(30, 20, 20, 220));
    p.drawEllipse(head + QPointF(2.1, 0), 1.5, 1.3);
    p.drawEllipse(head + QPointF(-2.1, 0), 1.5, 1.3);
    p.setBrush(QColor(200, 190, 170));
    p.drawEllipse(head + QPointF(2.1, 0.1), 0.4, 0.4);
    p.drawEllipse(head + QPointF(-2.1, 0.1), 0.4, 0.4);
    QPainterPath beard;
    beard.moveTo(head + QPointF(-4.8, 2.5));
    beard.quadTo(head + QPointF(0, 4), head + QPointF(4.8, 2.5));
    beard.lineTo(head + QPointF(2.5, 10));
    beard.lineTo(head + QPointF(0, 8.5));
    beard.lineTo(head + QPointF(-2.5, 10));
    beard.closeSubpath();
    shadeShape(p, beard, QColor(72, 60, 50), LL, 0.6f, 0.8f);
    p.setBrush(QColor(24, 12, 12));
    p.drawEllipse(head + QPointF(0, 4.6), 1.4, 1.1);
    // Front bars, rings and the domed top.
    for (int i = 0; i < 7; ++i) {
        const float x = -half + 1 + i * (2 * half - 2) / 6.0f;
        QPainterPath bar;
        bar.addRect(QRectF(x - 1.2, bodyTop, 2.4, bottom - bodyTop));
        shadeShape(p, bar, iron, L, 0.8f, 0.8f);
    }
    for (float y : {bodyTop, bodyTop + 40.0f, bottom - 3.0f}) {
        QPainterPath band;
        band.addRoundedRect(QRectF(-half - 1.5, y - 1.8, 2 * half + 3, 3.6), 1, 1);
        shadeShape(p, band, iron, L, 1.0f, 0.9f);
    }
    QPainterPath dome;
    dome.moveTo(-half - 1, bodyTop);
    dome.cubicTo(-half, top + 4, half, top + 4, half + 1, bodyTop);
    dome.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 18, 22, 160));
    p.drawPath(dome);
    for (int i = -2; i <= 2; ++i) {
        QPainterPath strap;
        strap.moveTo(0, top);
        strap.quadTo(i * half * 0.5, top + 4, i * (half * 0.5f), bodyTop);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 28, 32), 2.4));
        p.drawPath(strap);
        p.setPen(QPen(QColor(140, 126, 120), 1.0));
        p.drawPath(strap);
    }
    QPainterPath ringTop = circle(QPointF(0, top), 3.2).subtracted(circle(QPointF(0, top), 1.6));
    shadeShape(p, ringTop, iron, L, 1.0f, 0.8f);
    // The floor plate under his feet.
    QPainterPath floor;
    floor.addRect(QRectF(-half - 1, bottom - 1, 2 * half + 2, 5));
    shadeShape(p, floor, scaled(iron, 0.8f), L, 1.0f, 1.0f);
    // The other arm hangs out through the bars and swings after the cage.
    const QPointF outShoulder = shoulder + QPointF(-8, 3);
    const QPointF outElbow(-half - 4, bottom - 34);
    const QPointF outHand = outElbow + QPointF(-3 + 60 * a, 20);
    shadeShape(p, limb(outShoulder, outElbow, 3.6, 3.0).united(limb(outElbow, outHand, 3.0, 2.4)), skin, LL, 1.0f, 1.0f);
    shadeShape(p, circle(outHand, 3.0), skin, LL, 1.0f, 0.8f);
    p.restore();
    p.restore();
}

// ---- the chapel -------------------------------------------------------------------------------
void drawGargoyle(QPainter& p, const Lighting& L) {
    const QColor stone(108, 102, 98);
    const QPointF c(141, 180);
    // Corbel it sits on.
    QPainterPath corbel;
    corbel.moveTo(124, 160);
    corbel.lineTo(158, 160);
    corbel.lineTo(150, 172);
    corbel.lineTo(132, 172);
    corbel.closeSubpath();
    shadeShape(p, corbel, stone, L, 0.8f, 1.2f);
    // Horns sweeping back.
    for (int s = -1; s <= 1; s += 2) {
        QPainterPath horn;
        horn.moveTo(c + QPointF(s * 7, -10));
        horn.cubicTo(c + QPointF(s * 14, -20), c + QPointF(s * 22, -20), c + QPointF(s * 24, -28));
        horn.cubicTo(c + QPointF(s * 18, -14), c + QPointF(s * 13, -10), c + QPointF(s * 10, -5));
        horn.closeSubpath();
        shadeShape(p, horn, scaled(stone, 0.95f), L, 1.0f, 1.0f);
    }
    // Head: a brow, cheeks, and jaws wide open with the water coming out.
    QPainterPath head;
    head.moveTo(c + QPointF(-12, -10));
    head.quadTo(c + QPointF(0, -16), c + QPointF(12, -10));
    head.cubicTo(c + QPointF(15, 0), c + QPointF(12, 8), c + QPointF(7, 11));
    head.lineTo(c + QPointF(-7, 11));
    head.cubicTo(c + QPointF(-12, 8), c + QPointF(-15, 0), c + QPointF(-12, -10));
    head.closeSubpath();
    shadeShape(p, head, stone, L, 1.0f, 1.6f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 8, 10));
    p.drawEllipse(c + QPointF(-5, -3), 2.8, 2.0);
    p.drawEllipse(c + QPointF(5, -3), 2.8, 2.0);
    p.setBrush(QColor(20, 16, 18, 200));
    p.drawEllipse(c + QPointF(-2, 3), 1.2, 0.9);
    p.drawEllipse(c + QPointF(2, 3), 1.2, 0.9);
    QPainterPath mouth;
    mouth.addEllipse(QPointF(kSpout.x(), kSpout.y() - 4), 7, 5);
    p.setBrush(QColor(14, 10, 12));
    p.drawPath(mouth);
    for (int i = -2; i <= 2; ++i) {
        QPainterPath tooth;
        tooth.moveTo(kSpout.x() + i * 2.8 - 1.2, kSpout.y() - 9);
        tooth.lineTo(kSpout.x() + i * 2.8 + 1.2, kSpout.y() - 9);
        tooth.lineTo(kSpout.x() + i * 2.8, kSpout.y() - 5.5);
        tooth.closeSubpath();
        p.setBrush(QColor(150, 140, 130));
        p.drawPath(tooth);
    }
    QPainterPath jaw;
    jaw.moveTo(kSpout + QPointF(-8, -3));
    jaw.quadTo(kSpout + QPointF(0, 4), kSpout + QPointF(8, -3));
    jaw.lineTo(kSpout + QPointF(6, 0.5));
    jaw.quadTo(kSpout + QPointF(0, 1.5), kSpout + QPointF(-6, 0.5));
    jaw.closeSubpath();
    shadeShape(p, jaw, stone, L, 1.0f, 1.0f);
    // Wet streaks down the wall under it.
    p.setPen(QPen(QColor(0, 0, 0, 50), 3.0));
    p.drawLine(QPointF(136, 196), QPointF(134, 250));
    p.drawLine(QPointF(147, 196), QPointF(149, 240));
}

void drawFont(QPainter& p, const Lighting& L) {
    const QColor stone(118, 110, 104);
    // Pedestal and bowl.
    QPainterPath ped;
    ped.moveTo(128, 300);
    ped.lineTo(131, 280);
    ped.lineTo(151, 280);
    ped.lineTo(154, 300);
    ped.closeSubpath();
    shadeShape(p, ped, scaled(stone, 0.9f), L, 1.0f, 1.2f);
    QPainterPath base;
    base.addRoundedRect(QRectF(121, 298, 40, 7), 1.5, 1.5);
    shadeShape(p, base, stone, L, 1.0f, 1.0f);
    QPainterPath bowl;
    bowl.moveTo(104, kBasinY - 1);
    bowl.cubicTo(106, 282, 176, 282, 178, kBasinY - 1);
    bowl.closeSubpath();
    shadeShape(p, bowl, stone, L, 1.0f, 1.6f);
    // The water's face inside the rim, dark, with the candle's reflection.
    QPainterPath water;
    water.addEllipse(QPointF(141, kBasinY), 35, 4.2);
    QPainterPath lip;
    lip.addEllipse(QPointF(141, kBasinY - 0.5), 38, 6);
    shadeShape(p, lip.subtracted(water), scaled(stone, 1.1f), L, 1.0f, 1.0f);
    QLinearGradient g(0, kBasinY - 4, 0, kBasinY + 4);
    g.setColorAt(0, QColor(20, 26, 34));
    g.setColorAt(1, QColor(44, 56, 66));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(water);
    p.setBrush(QColor(255, 170, 90, 70));
    p.drawEllipse(QPointF(166, kBasinY + 1), 6, 1.2);
    // A carved band round the bowl.
    p.setPen(QPen(QColor(30, 26, 26, 160), 0.8));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        const float x = 112 + i * 7.3f;
        p.drawEllipse(QPointF(x, kBasinY + 8 + 0.02f * (x - 141) * (x - 141) * 0.1f), 2.2, 2.2);
    }
}

void drawAltar(QPainter& p, const Lighting& L) {
    const QColor stone(104, 98, 96);
    // Dais: two steps across the apse.
    QPainterPath step1, step2;
    step1.addRect(QRectF(196, 288, 168, 14));
    step2.addRect(QRectF(208, 280, 144, 9));
    shadeShape(p, step1, scaled(stone, 0.85f), L, 1.0f, 1.2f);
    shadeShape(p, step2, stone, L, 1.0f, 1.2f);
    p.fillRect(QRectF(196, 288, 168, 1.5), QColor(170, 140, 110, 120));
    p.fillRect(QRectF(208, 280, 144, 1.5), QColor(170, 140, 110, 120));
    // Block and slab.
    QPainterPath block;
    block.addRect(QRectF(kAltarL + 6, kAltarTop + 7, kAltarR - kAltarL - 12, 280 - kAltarTop - 7));
    shadeShape(p, block, stone, L, 0.8f, 1.4f);
    // A red cloth hanging over the front, a pale sigil worked into it.
    QPainterPath cloth;
    cloth.moveTo(252, kAltarTop + 8);
    cloth.lineTo(308, kAltarTop + 8);
    cloth.lineTo(306, 266);
    cloth.lineTo(280, 274);
    cloth.lineTo(254, 266);
    cloth.closeSubpath();
    shadeShape(p, cloth, QColor(120, 26, 24), L, 0.8f, 1.2f);
    p.setPen(QPen(QColor(210, 180, 120, 190), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(280, 243), 10, 10);
    QPolygonF star;
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + i * 2 * kTau / 5;
        star << QPointF(280 + 9.5 * std::cos(a), 243 + 9.5 * std::sin(a));
    }
    star << star.front();
    p.drawPolyline(star);
    // The slab, its top seen from a little above.
    QPainterPath slab;
    slab.addRect(QRectF(kAltarL, kAltarTop, kAltarR - kAltarL, 8));
    shadeShape(p, slab, scaled(stone, 1.1f), L, 1.0f, 1.0f);
    p.fillRect(QRectF(kAltarL, kAltarTop, kAltarR - kAltarL, 1.6), QColor(200, 170, 130, 130));
    // Candlestick and its candle (the flame is the animation's).
    QPainterPath stick = limb(QPointF(kFlame.x(), kAltarTop), QPointF(kFlame.x(), 194), 5.5, 1.6);
    stick = stick.united(circle(QPointF(kFlame.x(), 194), 3.6));
    shadeShape(p, stick, QColor(170, 130, 60), L, 1.0f, 1.0f);
    QPainterPath wax;
    wax.addRoundedRect(QRectF(kFlame.x() - 2.6, kFlame.y() + 0.6, 5.2, 194 - kFlame.y() - 1.6), 1, 1);
    shadeShape(p, wax, QColor(226, 214, 190), L, 1.0f, 1.0f);
    p.setPen(QPen(QColor(240, 232, 214), 1.0));
    p.drawLine(QPointF(kFlame.x() + 1.6, kFlame.y() + 2), QPointF(kFlame.x() + 1.9, kFlame.y() + 9));
    // A skull at the other end, and the priest's book lies where his hands come down.
    QPainterPath skull = circle(QPointF(326, kAltarTop - 7), 6.5);
    skull.addRoundedRect(QRectF(322, kAltarTop - 4, 8, 5), 1.5, 1.5);
    shadeShape(p, skull.simplified(), QColor(200, 188, 160), L, 1.0f, 1.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 14, 14));
    p.drawEllipse(QPointF(323.5, kAltarTop - 7), 1.8, 2.0);
    p.drawEllipse(QPointF(328.5, kAltarTop - 7), 1.8, 2.0);
    p.drawEllipse(QPointF(326, kAltarTop - 3.5), 0.8, 1.0);
    QPainterPath book;
    book.moveTo(264, kAltarTop + 2);
    book.lineTo(279.5, kAltarTop - 1);
    book.lineTo(295, kAltarTop + 2);
    book.lineTo(295, kAltarTop + 5);
    book.lineTo(264, kAltarTop + 5);
    book.closeSubpath();
    shadeShape(p, book, QColor(214, 196, 160), L, 1.0f, 0.8f);
    p.setPen(QPen(QColor(90, 60, 40), 0.6));
    p.drawLine(QPointF(279.5, kAltarTop - 1), QPointF(279.5, kAltarTop + 5));
}

QImage paintPlate() {
    const Lighting L = chapelLights();
    StoneStyle wall;
    wall.brickW = 38, wall.brickH = 19, wall.seed = 801, wall.stone = QColor(78, 76, 86), wall.variation = 0.22f;
    wall.mortar = 1.3f;
    StoneStyle floor = wall;
    floor.brickW = 36, floor.brickH = 12, floor.seed = 802, floor.stone = QColor(66, 62, 64), floor.mortar = 1.5f;
    QImage hi = paintRoom(L, wall, floor, kFloorTop, 280);
    // The apse behind the altar: a pointed recess of darker, smaller stones.
    QPainterPath apse;
    apse.moveTo(222, kFloorTop);
    apse.lineTo(222, 120);
    apse.quadTo(224, 64, 280, 40);
    apse.quadTo(336, 64, 338, 120);
    apse.lineTo(338, kFloorTop);
    apse.closeSubpath();
    {
        StoneStyle in = wall;
        in.brickW = 26, in.brickH = 13, in.seed = 803, in.stone = QColor(62, 58, 66);
        QImage recess = makeCanvas(512 * kSuper, 384 * kSuper);
        paintStoneWall(recess, kSuper, QRectF(200, 30, 160, kFloorTop - 30), in, L);
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(QTransform::fromScale(kSuper, kSuper).map(apse));
        p.drawImage(0, 0, recess);
    }
    // Pilasters framing the bays.
    StoneStyle pil = wall;
    pil.brickW = 30, pil.brickH = 22, pil.seed = 804, pil.stone = QColor(96, 90, 96);
    for (float x : {72.0f, 196.0f, 342.0f})
        paintStoneWall(hi, kSuper, QRectF(x, 0, 22, kFloorTop), pil, L);

    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    for (float x : {72.0f, 196.0f, 342.0f}) {
        QLinearGradient g(x, 0, x + 22, 0);
        g.setColorAt(0, QColor(0, 0, 0, 130));
        g.setColorAt(0.25, QColor(0, 0, 0, 0));
        g.setColorAt(0.75, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 150));
        p.fillRect(QRectF(x, 0, 22, kFloorTop), g);
        p.fillRect(QRectF(x - 3, kFloorTop - 10, 28, 10), QColor(0, 0, 0, 70));
    }
    // The apse's moulded arch and its shadowed depth.
    {
        QPainterPath arch;
        arch.moveTo(216, kFloorTop);
        arch.lineTo(216, 120);
        arch.quadTo(218, 58, 280, 32);
        arch.quadTo(342, 58, 344, 120);
        arch.lineTo(344, kFloorTop);
        arch.lineTo(338, kFloorTop);
        arch.lineTo(338, 120);
        arch.quadTo(336, 64, 280, 40);
        arch.quadTo(224, 64, 222, 120);
        arch.lineTo(222, kFloorTop);
        arch.closeSubpath();
        shadeShape(p, arch, QColor(118, 110, 112), L, 0.8f, 1.4f);
        QRadialGradient g(QPointF(280, 150), 110);
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 120));
        p.save();
        p.setClipPath(apse);
        p.fillRect(QRectF(222, 40, 116, kFloorTop - 40), g);
        // A great iron sigil hung in the apse above the altar.
        p.setPen(QPen(QColor(20, 16, 18), 4.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(280, 98), 26, 26);
        p.setPen(QPen(QColor(130, 84, 60), 2.0));
        p.drawEllipse(QPointF(280, 97), 26, 26);
        QPolygonF star;
        for (int i = 0; i < 5; ++i) {
            const float a = kPi / 2 + i * 2 * kTau / 5;
            star << QPointF(280 + 25 * std::cos(a), 97 + 25 * std::sin(a));
        }
        star << star.front();
        p.setPen(QPen(QColor(20, 16, 18), 3.4));
        p.drawPolyline(star.translated(0, 1));
        p.setPen(QPen(QColor(140, 92, 64), 1.6));
        p.drawPolyline(star);
        p.restore();
    }
    // Ceiling beams.
    {
        QPainterPath beam;
        beam.addRect(QRectF(0, 0, 512, 14));
        shadeShape(p, beam, QColor(70, 50, 40), L, 0.6f, 1.4f);
        p.fillRect(QRectF(0, 14, 512, 3), QColor(0, 0, 0, 110));
    }
    // The windows' stone frames, each under a hood-mould.
    for (const QPointF& eye : {kLeftEye, kRightEye}) {
        glow(p, eye + QPointF(0, 30), 50, QColor(90, 110, 180), 0.18);
        drawWindowFrame(p, eye, L);
    }
    glow(p, QPointF(420, 215), 70, QColor(90, 110, 170), 0.22);
    drawGargoyle(p, L);
    drawFont(p, L);
    // Floor wet under the font, and puddles of rain in the worn flags.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 50, 66, 120));
    p.drawEllipse(QPointF(141, 312), 46, 7);
    p.setBrush(QColor(120, 140, 190, 50));
    p.drawEllipse(QPointF(150, 313), 20, 2);
    // The cage's bracket: an iron arm out from the pilaster.
    {
        QPainterPath arm;
        arm.addRect(QRectF(360, 144, 60, 4.5));
        shadeShape(p, limb(QPointF(364, 178), QPointF(392, 147), 1.8, 1.8), QColor(80, 74, 78), L, 0.8f, 1.0f);
        shadeShape(p, arm, QColor(80, 74, 78), L, 1.0f, 1.0f);
        QPainterPath ringP = circle(QPointF(kPivot.x(), kPivot.y() - 1), 3).subtracted(circle(QPointF(kPivot.x(), kPivot.y() - 1), 1.5));
        shadeShape(p, ringP, QColor(90, 84, 86), L, 1.0f, 0.8f);
    }
    // Warm light of the candle on the apse and the altar.
    glow(p, kFlame + QPointF(10, -4), 70, QColor(255, 140, 50), 0.22);
    drawAltar(p, L);
    softShadow(p, QPointF(280, 303), 90, 6, 0.45);
    // The hall's corners fall away into the dark.
    darkenCorners(p, QPointF(270, 210), 360, 0.6, 120, QRectF(0, 0, 512, 384));
    p.end();
    return hi;
}

}  // namespace

SceneArt v1Scene8() {
    SceneArt art;
    art.title = "8";
    art.backgroundName = "Vorka8.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // Frame 0 of each loop is what the chapel shows before its first step; the windows show their
    // ordinary night.
    paintRest(master, kPriest, 0, drawPriest);
    paintRest(master, kCage, 0, drawCage);
    paintRest(master, kCandle, 0, drawCandleFlame);
    paintRest(master, kFont, 0, drawFontWater);
    paintRest(master, kLeftWin, 1, drawLeftWindow);
    paintRest(master, kRightWin, 1, drawRightWindow);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"PRIEST", kPriest, renderFrames(plate, kPriest, kPriestFrames, drawPriest)},
                  Actor{"CAGE", kCage, renderFrames(plate, kCage, kCageFrames, drawCage)},
                  Actor{"CANDLE", kCandle, renderFrames(plate, kCandle, kCandleFrames, drawCandleFlame)},
                  Actor{"LEFT WINDOW", kLeftWin, renderFrames(master, kLeftWin, 2, drawLeftWindow)},
                  Actor{"RIGHT WINDOW", kRightWin, renderFrames(master, kRightWin, 2, drawRightWindow)},
                  Actor{"GARGOYLE FONT", kFont, renderFrames(plate, kFont, kFontFrames, drawFontWater)}};
    art.files = {{"sc8_1.bmp", 0, 0, 7, 1, 0, {}}, {"sc8_2.bmp", 1, 0, 6, 2, 0, {}},
                 {"sc8_3.bmp", 2, 0, 10, 1, 0, {}}, {"sc8_4.bmp", 3, 0, 2, 1, 1, {}},
                 {"sc8_5.bmp", 4, 0, 2, 1, 1, {}},  {"sc8_6.bmp", 5, 0, 5, 1, 0, {}}};
    art.moments = {{{1, 0}, {5, 0}, {0, 0}, {2, 0}, {3, 1}, {4, 1}},
                   {{1, 3}, {5, 2}, {0, 2}, {2, 3}, {3, 0}, {4, 0}},
                   {{1, 6}, {5, 4}, {0, 4}, {2, 6}, {3, 1}, {4, 1}},
                   {{1, 10}, {5, 1}, {0, 5}, {2, 9}, {3, 0}, {4, 0}}};
    return art;
}

}  // namespace assetgen
