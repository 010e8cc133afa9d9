// Scene 3, the engine hall of a fortress. A chained demon squats in the foreground, breathing, the
// embers under its cracked hide swelling with each breath while it flexes its claws. Above it a
// window slit shows clouds drifting past the moon and, once a pass, lightning over the mountains.
// A beam engine rocks on its plinth and a portcullis rises and falls with its counterweight; both
// run on the same stroke, back and forth. Two torches burn on iron plates.
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Common.h"
#include "art/Sounds.h"
#include "art/V1Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

constexpr Rect kFigure{67, 218, 133, 166};
constexpr Rect kSky{97, 66, 28, 85};
constexpr Rect kLeft{188, 179, 143, 79};
constexpr Rect kRight{399, 245, 113, 116};
constexpr Rect kTorch{323, 127, 11, 19};
// The second torch is read one row lower in its cell, so its cell's top sits one row above it.
constexpr int kTorch2X = 465, kTorch2Y = 142;

constexpr int kFigureFrames = 12;  // frame 0 repeats frame 1: the loop runs 1..11
constexpr int kSkyFrames = 66;     // cell 22 is skipped by the loop
constexpr int kPanelFrames = 12;
constexpr int kTorchFrames = 12;

constexpr float kWallBase = 346;  // where the back wall meets the floor

const QPointF kTorch1Flame(328.5, 136.5);
const QPointF kFurnace(293, 304);

Lighting hallLights() {
    Lighting l;
    l.ambient = QColor(10, 9, 13);
    l.lights.push_back({QPointF(328.5, 132), QColor(255, 150, 60), 150, 1.15f});
    l.lights.push_back({QPointF(470.5, 147), QColor(255, 150, 60), 150, 1.15f});
    l.lights.push_back({kFurnace, QColor(255, 110, 35), 170, 1.35f});
    l.lights.push_back({QPointF(111, 112), QColor(120, 150, 225), 170, 0.9f});
    l.lights.push_back({QPointF(456, 318), QColor(255, 105, 30), 110, 0.9f});
    return l;
}


// A cold rim of moonlight along the edge of a shape that faces the window slit.
void coldRim(QPainter& p, const QPainterPath& path, QPointF from, float strength, float width = 1.6f) {
    const QPointF c = path.boundingRect().center();
    QPointF d = from - c;
    const float len = std::max(1.0f, float(std::hypot(d.x(), d.y())));
    d /= len;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 175, 235, int(255 * std::clamp(strength, 0.0f, 1.0f))));
    p.drawPath(path.subtracted(path.translated(-d * width)));
    p.restore();
}

// A limb segment as one closed outline: a tapered quad with a round end at each joint.
QPainterPath limbShape(QPointF a, QPointF b, qreal wa, qreal wb) {
    const QPointF d = b - a;
    const qreal len = std::max(1e-3, std::hypot(d.x(), d.y()));
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF({a + n * wa, b + n * wb, b - n * wb, a - n * wa, a + n * wa}));
    path.addEllipse(a, wa, wa);
    path.addEllipse(b, wb, wb);
    return path.simplified();
}

// ---- the sky in the window slit ---------------------------------------------------------------
QPainterPath slitPath() {
    QPainterPath s;
    s.moveTo(99.5, 149);
    s.lineTo(99.5, 81.5);
    s.arcTo(QRectF(99.5, 70, 23, 23), 180, -180);
    s.lineTo(122.5, 149);
    s.closeSubpath();
    return s;
}

// The loop's position of a sky frame: the frame the loop skips shares its neighbour's moment.
float skyPhase(int f) {
    const int k = f < 22 ? f : std::max(21, f - 1);
    return k / 65.0f;
}

float flashAt(int f) {
    const int k = f < 22 ? f : std::max(21, f - 1);
    switch (k) {
        case 12: return 0.3f;
        case 13: return 0.12f;
        case 40: return 1.0f;
        case 41: return 0.3f;
        case 42: return 0.8f;
        case 43: return 0.25f;
        case 44: return 0.08f;
        default: return 0.0f;
    }
}

float cloudLayer(float u, float v, float phase, float patternPx, int period, uint32_t seed) {
    // Noise that repeats every patternPx along x drifts exactly one repeat over the loop.
    float sum = 0, amp = 0.55f, norm = 0;
    float x = (u / patternPx + phase) * period, y = v / patternPx * period;
    int per = period;
    for (int o = 0; o < 4; ++o) {
        sum += amp * (0.5f + 0.5f * perlinPeriodicX(x, y, per, seed + o * 131u));
        norm += amp;
        x *= 2, y *= 2, per *= 2, amp *= 0.5f;
    }
    return sum / norm;
}

QImage skyImage(int f) {
    const float phase = skyPhase(f);
    const float flash = flashAt(f);
    const int W = kSky.w * kSuper, H = kSky.h * kSuper;
    QImage img(W, H, QImage::Format_RGB32);
    const QPointF moon(17.5, 22);
    const float moonR = 5.5f;
    for (int py = 0; py < H; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        for (int px = 0; px < W; ++px) {
            const float u = (px + 0.5f) / kSuper, v = (py + 0.5f) / kSuper;
            const float gy = v / kSky.h;
            float r = 0.04f + 0.09f * gy, g = 0.045f + 0.06f * gy, b = 0.11f + 0.08f * gy;
            // Stars, faint.
            if (hashUnit(int(u), int(v), 71) > 0.985f && gy < 0.6f) r += 0.25f, g += 0.25f, b += 0.3f;
            // The moon and its halo.
            const float dm = std::hypot(u - float(moon.x()), v - float(moon.y()));
            const float halo = std::exp(-std::max(0.0f, dm - moonR) / 7.0f) * 0.35f;
            r += halo * 0.55f, g += halo * 0.6f, b += halo * 0.7f;
            if (dm < moonR) {
                const float edge = smoothstep(moonR, moonR - 0.8f, dm);
                const float crater = 0.82f + 0.18f * fbm(u * 0.6f, v * 0.6f, 3, 77);
                r = lerpf(r, 0.92f * crater, edge), g = lerpf(g, 0.9f * crater, edge), b = lerpf(b, 0.8f * crater, edge);
            }
            // Distant mountains.
            const float ridge = 70 + 7 * fbm(u * 0.12f, 3.0f, 3, 91) - 4 * std::exp(-std::pow((u - 19) / 5, 2.0f));
            const bool mountain = v > ridge;
            if (mountain) {
                const float rim = std::exp(-(v - ridge) / 1.5f) * flash;
                r = 0.05f + 0.5f * rim, g = 0.045f + 0.5f * rim, b = 0.07f + 0.65f * rim;
            }
            // Lightning lights the whole sky behind the clouds.
            if (!mountain) r += 0.25f * flash * (0.5f + gy), g += 0.27f * flash * (0.5f + gy), b += 0.4f * flash * (0.5f + gy);
            // Two layers of cloud, the near one faster and bigger.
            const float far = cloudLayer(u, v * 1.8f, phase, 60, 3, 301);
            const float near = cloudLayer(u, v * 1.5f, phase, 150, 4, 517);
            const float moonLit = std::exp(-dm / 14.0f);
            auto cloud = [&](float d, float lo, float hi, float tone) {
                if (mountain) return;
                const float a = smoothstep(lo, hi, d) * (1.0f - 0.4f * smoothstep(50, 70, v));
                const float thick = smoothstep(lo, hi + 0.2f, d);
                const float lit = moonLit * (1.2f - thick) + flash * (0.9f - 0.4f * thick);
                const float cr = tone * 0.7f + 0.75f * lit, cg = tone * 0.75f + 0.78f * lit, cb = tone + 0.9f * lit;
                r = lerpf(r, cr, a), g = lerpf(g, cg, a), b = lerpf(b, cb, a);
            };
            cloud(far, 0.46f, 0.64f, 0.11f);
            cloud(near, 0.49f, 0.62f, 0.075f);
            row[px] = toRgbNoKey(r, g, b);
        }
    }
    return img;
}

void drawSky(QPainter& p, int f) {
    p.save();
    p.setClipPath(slitPath(), Qt::IntersectClip);
    p.drawImage(QRectF(kSky.x, kSky.y, kSky.w, kSky.h), skyImage(f));
    // The bolt itself, in the strongest flashes.
    const int k = f < 22 ? f : std::max(21, f - 1);
    if (k == 40 || k == 42) {
        Rng r(k == 40 ? 11 : 12);
        QPainterPath bolt;
        QPointF at(kSky.x + 9 + r.range(-1, 1), kSky.y + 36);
        bolt.moveTo(at);
        while (at.y() < kSky.y + 73) {
            at += QPointF(r.range(-2.4f, 2.4f), r.range(3, 6));
            bolt.lineTo(at);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 170, 255, 120), 2.2));
        p.drawPath(bolt);
        p.setPen(QPen(QColor(235, 240, 255), 0.8));
        p.drawPath(bolt);
    }
    p.restore();
}

// ---- the torches ------------------------------------------------------------------------------
// Only the flame moves; it stays inside the rows both torches show (1..17 of the cell).
void drawTorchFlame(QPainter& p, QPointF base, int f) {
    const float ph = f / float(kTorchFrames);
    auto wob = [&](int k, float amp) {
        return amp * (std::sin(kTau * (ph * (k % 3 + 1) + hashUnit(k, 1, 5))) * 0.6f +
                      std::sin(kTau * (ph * (k % 2 + 2) + hashUnit(k, 2, 5))) * 0.4f);
    };
    glow(p, base + QPointF(0, -3), 5, QColor(255, 140, 40), 0.35 + wob(0, 0.08f));
    p.save();
    p.setPen(Qt::NoPen);
    const QColor layers[] = {QColor(170, 40, 10), QColor(235, 95, 20), QColor(252, 170, 50), QColor(255, 235, 150)};
    const float ws[] = {4.6f, 3.6f, 2.5f, 1.3f}, hs[] = {6.6f, 5.4f, 3.9f, 2.2f};
    for (int i = 0; i < 4; ++i) {
        const float h = hs[i] * (1.0f + wob(i + 1, 0.1f));
        p.setBrush(layers[i]);
        p.drawPath(flamePath(base + QPointF(0, -0.3 * i), ws[i], h, wob(i + 5, 0.16f), wob(i + 9, 0.4f)));
    }
    p.restore();
}

void drawTorch(QPainter& p, int f) { drawTorchFlame(p, kTorch1Flame, f); }

// The iron plate, haft and pitch head under a torch's flame; `base` is the flame's base.
void drawTorchMount(QPainter& p, QPointF base) {
    Lighting own;
    own.ambient = QColor(40, 28, 22);
    own.lights.push_back({base + QPointF(0, -3), QColor(255, 150, 60), 14, 1.2f});
    QPainterPath plate;
    plate.addRoundedRect(QRectF(base.x() - 7.5, base.y() - 12.5, 15, 28), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 30, 30));
    p.drawPath(plate.translated(1, 1.5));
    QLinearGradient g(base + QPointF(0, -12), base + QPointF(0, 16));
    g.setColorAt(0, QColor(92, 70, 58));
    g.setColorAt(0.45, QColor(74, 58, 52));
    g.setColorAt(1, QColor(40, 34, 36));
    p.setBrush(g);
    p.drawPath(plate);
    p.setBrush(QColor(120, 96, 78));
    for (float yy : {-10.0f, 12.5f})
        for (float xx : {-5.2f, 5.2f}) p.drawEllipse(base + QPointF(xx, yy), 0.9, 0.9);
    shadeShape(p, capsule(base + QPointF(0, 12), base + QPointF(0, 1), 1.2, 1.6), QColor(110, 72, 42), own, 0.8f, 0.6f);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(base.x() - 3, base.y() + 5, 6, 2.2), 0.8, 0.8);
    shadeShape(p, ring, QColor(90, 86, 90), own, 1.0f, 0.6f);
    QPainterPath head;
    head.addEllipse(base + QPointF(0, 0.6), 2.3, 2.2);
    shadeShape(p, head, QColor(70, 40, 26), own, 1.0f, 0.7f);
}

// ---- the beam engine (left panel) -------------------------------------------------------------
const QPointF kPivot(260, 197);
constexpr float kBeamHalf = 56;
constexpr float kCylL = 204, kCylR = 316, kCylTop = 228, kPlinthTop = 252;

float stroke(int f) { return 0.5f - 0.5f * std::cos(kPi * f / 11.0f); }  // 0 at frame 0, 1 at frame 11

// The engine catches the furnace below it and the torch above it more than the wall does.
Lighting engineLights() {
    Lighting l;
    l.ambient = QColor(34, 28, 28);
    l.lights.push_back({QPointF(328.5, 132), QColor(255, 150, 60), 170, 1.3f});
    l.lights.push_back({kFurnace, QColor(255, 115, 40), 150, 1.8f});
    l.lights.push_back({QPointF(111, 112), QColor(120, 150, 225), 200, 0.6f});
    return l;
}

void drawEngine(QPainter& p, int f) {
    const Lighting L = engineLights();
    const float e = stroke(f);
    const float angle = (-11 + 22 * e) * kPi / 180;  // left end rises first, then sinks
    const QPointF dir(std::cos(angle), std::sin(angle));
    const QPointF endL = kPivot - dir * kBeamHalf, endR = kPivot + dir * kBeamHalf;
    const QColor iron(104, 100, 108), dark(74, 70, 76), brass(196, 150, 72);
    // Piston rods: from the beam ends straight down into the cylinders.
    for (const QPointF& end : {endL, endR}) {
        const float cx = end.x() < kPivot.x() ? kCylL : kCylR;
        shadeShape(p, limbShape(end, QPointF(cx, kCylTop + 6), 2.2, 2.2), QColor(190, 186, 190), L, 1.0f, 0.9f);
        // Crosshead on the rod.
        QPainterPath ch;
        const QPointF mid = lerpp(end, QPointF(cx, kCylTop), 0.55f);
        ch.addRoundedRect(QRectF(mid.x() - 4, mid.y() - 2.5, 8, 5), 1.2, 1.2);
        shadeShape(p, ch, dark, L, 1.0f, 0.8f);
    }
    // Cylinders with brass bands and glands.
    for (float cx : {kCylL, kCylR}) {
        QPainterPath cyl;
        cyl.addRoundedRect(QRectF(cx - 9, kCylTop, 18, kPlinthTop - kCylTop + 1), 2.5, 2.5);
        shadeShape(p, cyl, iron, L, 1.0f, 1.4f);
        for (float yy : {kCylTop + 3.0f, kPlinthTop - 5.0f}) {
            QPainterPath band;
            band.addRect(QRectF(cx - 9.5, yy - 1.2, 19, 2.4));
            shadeShape(p, band, brass, L, 1.0f, 0.8f);
        }
        QPainterPath gland;
        gland.addRoundedRect(QRectF(cx - 4.5, kCylTop - 3, 9, 4), 1, 1);
        shadeShape(p, gland, brass, L, 1.0f, 0.8f);
    }
    // The A-frame and its gauge.
    QPainterPath frame;
    frame.moveTo(kPivot + QPointF(-3, 0));
    frame.lineTo(QPointF(kPivot.x() - 17, kPlinthTop + 1));
    frame.lineTo(QPointF(kPivot.x() - 10, kPlinthTop + 1));
    frame.lineTo(kPivot + QPointF(0, 14));
    frame.lineTo(QPointF(kPivot.x() + 10, kPlinthTop + 1));
    frame.lineTo(QPointF(kPivot.x() + 17, kPlinthTop + 1));
    frame.lineTo(kPivot + QPointF(3, 0));
    frame.closeSubpath();
    shadeShape(p, frame, dark, L, 1.0f, 1.2f);
    const QPointF gauge(kPivot.x(), 232);
    QPainterPath dial;
    dial.addEllipse(gauge, 7, 7);
    shadeShape(p, dial, brass, L, 1.0f, 1.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 214, 180));
    p.drawEllipse(gauge, 5, 5);
    p.setPen(QPen(QColor(120, 40, 30), 0.5));
    for (int i = 0; i <= 4; ++i) {
        const float a = (-150 + 30 * i) * kPi / 180;
        p.drawLine(gauge + QPointF(std::cos(a), std::sin(a)) * 3.6, gauge + QPointF(std::cos(a), std::sin(a)) * 4.6);
    }
    const float na = (-140 + 100 * e) * kPi / 180;
    p.setPen(QPen(QColor(30, 20, 20), 0.9));
    p.drawLine(gauge, gauge + QPointF(std::cos(na), std::sin(na)) * 4.2);
    // The beam: a riveted girder, thicker over the pivot.
    const QPointF n(-dir.y(), dir.x());
    QPainterPath beam;
    beam.moveTo(endL - n * 3.2);
    beam.lineTo(kPivot - n * 6.0 - dir * 14);
    beam.lineTo(kPivot - n * 6.0 + dir * 14);
    beam.lineTo(endR - n * 3.2);
    beam.lineTo(endR + n * 3.2);
    beam.lineTo(kPivot + n * 5.0 + dir * 14);
    beam.lineTo(kPivot + n * 5.0 - dir * 14);
    beam.lineTo(endL + n * 3.2);
    beam.closeSubpath();
    shadeShape(p, beam, iron, L, 1.0f, 1.3f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 28, 32));
    for (int i = -5; i <= 5; ++i) {
        if (i == 0) continue;
        p.drawEllipse(kPivot + dir * (i * 9.5f) - n * 0.2, 0.8, 0.8);
    }
    // Clevises at the ends and the hub at the pivot.
    for (const QPointF& end : {endL, endR}) {
        QPainterPath cl;
        cl.addEllipse(end, 4, 4);
        shadeShape(p, cl, dark, L, 1.0f, 0.8f);
    }
    QPainterPath hub;
    hub.addEllipse(kPivot, 5.5, 5.5);
    shadeShape(p, hub, brass, L, 1.0f, 1.0f);
    p.setBrush(QColor(40, 30, 24));
    p.drawEllipse(kPivot, 1.6, 1.6);
    // Exhaust steam at the turns: the cylinder whose piston has just gone down blows off.
    auto puff = [&](QPointF at, float amount, uint32_t seed) {
        if (amount <= 0.01f) return;
        Rng r(seed);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 7; ++i) {
            const float t = i / 6.0f;
            const QPointF c = at + QPointF(r.range(-2, 2) + t * 3, -t * 18 * amount);
            const float rad = 2.5f + 4.5f * t * amount;
            QRadialGradient g(c, rad);
            g.setColorAt(0, QColor(215, 210, 205, int(150 * amount * (1 - 0.6f * t))));
            g.setColorAt(1, QColor(215, 210, 205, 0));
            p.setBrush(g);
            p.drawEllipse(c, rad, rad);
        }
    };
    puff(QPointF(kCylL + 11, kCylTop + 4), smoothstep(0.55f, 1.0f, e), 41);
    puff(QPointF(kCylR - 11, kCylTop + 4), smoothstep(0.45f, 0.0f, e), 42);
}

// ---- the portcullis (right panel) -------------------------------------------------------------
constexpr float kDoorL = 418, kDoorR = 494, kSpring = 290, kApex = 262;
const QPointF kPulley(503, 253);

QPainterPath doorPath() {
    QPainterPath d;
    d.moveTo(kDoorL, kWallBase);
    d.lineTo(kDoorL, kSpring);
    d.arcTo(QRectF(kDoorL, kApex, kDoorR - kDoorL, 2 * (kSpring - kApex)), 180, -180);
    d.lineTo(kDoorR, kWallBase);
    d.closeSubpath();
    return d;
}

void drawGate(QPainter& p, int f) {
    const Lighting L = hallLights();
    const float e = stroke(f);
    const float bottom = kWallBase - 72 * e;
    const QColor iron(70, 66, 70);
    p.save();
    p.setClipPath(doorPath(), Qt::IntersectClip);
    // Shadow the grid casts on the threshold, then the grid.
    for (int i = 0; i < 8; ++i) {
        const float x = kDoorL + 5 + i * 9.5f;
        QPainterPath bar;
        bar.moveTo(x - 1.6, bottom - 130);
        bar.lineTo(x + 1.6, bottom - 130);
        bar.lineTo(x + 1.6, bottom - 4);
        bar.lineTo(x, bottom);
        bar.lineTo(x - 1.6, bottom - 4);
        bar.closeSubpath();
        shadeShape(p, bar, iron, L, 1.0f, 0.9f);
    }
    for (int j = 0; j < 9; ++j) {
        const float y = bottom - 10 - j * 13;
        QPainterPath rail;
        rail.addRect(QRectF(kDoorL, y - 1.6, kDoorR - kDoorL, 3.2));
        shadeShape(p, rail, scaled(iron, 0.9f), L, 1.0f, 0.8f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 28, 30));
        for (int i = 0; i < 8; ++i) p.drawEllipse(QPointF(kDoorL + 5 + i * 9.5f, y), 0.9, 0.9);
    }
    p.restore();
    // The counterweight on its chain, and the pulley that turns as the gate moves.
    const float wy = 266 + 60 * e;
    p.setPen(QPen(QColor(60, 56, 60), 1.6));
    const float linkPhase = std::fmod(60 * e, 4.0f);
    for (float y = kPulley.y() + 2 - 4 + linkPhase; y < wy; y += 4) {
        if (y < kPulley.y()) continue;
        p.setPen(QPen(QColor(95, 88, 90), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(kPulley.x() + 3.6, y, 2.2, 3.6));
    }
    QPainterPath weight;
    weight.addRoundedRect(QRectF(kPulley.x() + 0.2, wy, 8.6, 17), 1.5, 1.5);
    shadeShape(p, weight, QColor(118, 108, 104), L, 1.0f, 1.0f);
    p.setPen(QPen(QColor(30, 28, 30), 0.6));
    p.drawLine(QPointF(kPulley.x() + 0.2, wy + 5), QPointF(kPulley.x() + 8.8, wy + 5));
    p.drawLine(QPointF(kPulley.x() + 0.2, wy + 11), QPointF(kPulley.x() + 8.8, wy + 11));
    QPainterPath wheel;
    wheel.addEllipse(kPulley, 5.6, 5.6);
    shadeShape(p, wheel, QColor(130, 112, 96), L, 1.0f, 1.0f);
    const float turn = 60 * e / 5.6f;
    p.setPen(QPen(QColor(40, 34, 34), 1.0));
    for (int i = 0; i < 3; ++i) {
        const float a = turn + i * kTau / 6;
        const QPointF d(std::cos(a) * 4.6, std::sin(a) * 4.6);
        p.drawLine(kPulley - d, kPulley + d);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 120, 80));
    p.drawEllipse(kPulley, 1.3, 1.3);
}

// ---- the chained demon (the figure) -----------------------------------------------------------
struct Pose {
    float breathe = 0;  // 0 exhaled .. 1 full chest
    float shift = 0;    // weight from foot to foot, -1..1
    float claw = 0;     // 0 curled .. 1 spread
    float look = 0;     // head turn, -1..1
    float swing = 0;    // the broken chains, radians
};

Pose poseAt(int f) {
    const float t = (std::max(1, f) - 1) / 11.0f;
    Pose s;
    s.breathe = 0.5f - 0.5f * std::cos(kTau * t);
    s.shift = std::sin(kTau * t + 0.6f);
    s.claw = 0.5f - 0.5f * std::cos(kTau * (t - 0.25f));
    s.look = std::sin(kTau * t - 0.4f);
    s.swing = 0.16f * std::sin(kTau * t + 1.4f);
    return s;
}

struct FigureTextures {
    QImage mottle;  // hide texture, alpha only
    QImage embers;  // glowing cracks
};

const FigureTextures& figureTextures() {
    static const FigureTextures t = [] {
        FigureTextures out;
        const int W = (kFigure.w + 8) * kSuper, H = (kFigure.h + 8) * kSuper;
        out.mottle = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        out.embers = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        for (int py = 0; py < H; ++py) {
            QRgb* m = reinterpret_cast<QRgb*>(out.mottle.scanLine(py));
            QRgb* e = reinterpret_cast<QRgb*>(out.embers.scanLine(py));
            for (int px = 0; px < W; ++px) {
                const float x = float(px) / kSuper, y = float(py) / kSuper;
                const float n = fbm(x * 0.16f, y * 0.16f, 4, 606);
                const float dark = std::clamp((0.55f - n) * 1.6f, 0.0f, 1.0f);
                const int a = int(120 * dark);
                m[px] = qRgba(0, 0, 0, a);
                const float cr = ridged(x * 0.035f, y * 0.05f, 4, 707);
                const float core = smoothstep(0.76f, 0.88f, cr), halo = 0.35f * smoothstep(0.58f, 0.8f, cr);
                const float ea = std::max(core, halo);
                const int g = int(60 + 150 * core);
                e[px] = qPremultiply(qRgba(255, g, int(20 + 60 * core), int(255 * ea)));
            }
        }
        return out;
    }();
    return t;
}

// Hide over a shape: the mottle darkens it, the embers glow through the cracks with the breath.
void hide(QPainter& p, const QPainterPath& shape, QPointF offset, float ember) {
    const FigureTextures& tx = figureTextures();
    const QRectF at(kFigure.x - 4 + offset.x(), kFigure.y - 4 + offset.y(), kFigure.w + 8, kFigure.h + 8);
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    p.drawImage(at, tx.mottle);
    if (ember > 0) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setOpacity(std::clamp(ember * 0.85f, 0.0f, 1.0f));
        p.drawImage(at, tx.embers);
    }
    p.restore();
}

// The demon is lit as a painter would light it: the furnace glow as a key from the right, the
// moon through the slit as a cold rim from above left.
Lighting demonLights() {
    Lighting l;
    l.ambient = QColor(16, 13, 18);
    l.lights.push_back({QPointF(222, 300), QColor(255, 165, 105), 230, 2.3f});
    l.lights.push_back({QPointF(328.5, 132), QColor(255, 150, 60), 200, 0.5f});
    l.lights.push_back({QPointF(111, 112), QColor(120, 150, 225), 220, 0.9f});
    return l;
}

// A dark seam around a limb so it reads apart from the body behind it.
void occlude(QPainter& p, const QPainterPath& shape, float width = 3.0f) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(6, 4, 8, 150), width));
    p.drawPath(shape);
    p.restore();
}

void drawDemon(QPainter& p, int f) {
    const Pose s = poseAt(f);
    const Lighting L = demonLights();
    const QPointF moon(111, 112);
    const QColor skin(90, 92, 112), horn(214, 196, 160), iron(92, 88, 94);
    const float lift = 3.0f * s.breathe;
    const QPointF body(1.2f * s.shift, -lift * 0.5f);
    const float ember = 0.3f + 0.7f * s.breathe;
    // The panel beside the demon is drawn over this corner every step: leave it alone.
    QPainterPath keep;
    keep.addRect(QRectF(kFigure.x, kFigure.y, kFigure.w, kFigure.h));
    QPainterPath corner;
    corner.addRect(QRectF(kLeft.x, kFigure.y, kFigure.x + kFigure.w - kLeft.x, kLeft.y + kLeft.h - kFigure.y));
    p.save();
    p.setClipPath(keep.subtracted(corner), Qt::IntersectClip);

    // Torso: a hunched mass, the back rising behind a low head, narrowing to the belly.
    QPainterPath torso;
    torso.moveTo(QPointF(110, 384) + body);
    torso.cubicTo(QPointF(104, 350) + body, QPointF(92, 318) + body, QPointF(92, 292 - lift) + body);
    torso.cubicTo(QPointF(90, 270 - lift) + body, QPointF(100, 250 - lift) + body, QPointF(118, 244 - lift) + body);
    torso.cubicTo(QPointF(132, 238 - lift) + body, QPointF(150, 238 - lift) + body, QPointF(162, 246 - lift) + body);
    torso.cubicTo(QPointF(176, 254 - lift) + body, QPointF(180, 272 - lift) + body, QPointF(176, 292 - lift) + body);
    torso.cubicTo(QPointF(176, 318) + body, QPointF(164, 350) + body, QPointF(160, 384) + body);
    torso.closeSubpath();
    shadeShape(p, torso, skin, L, 1.0f, 2.6f);
    hide(p, torso, body, ember);
    coldRim(p, torso, moon, 0.45f, 2.0f);
    // Chest and belly: shadows between the slabs of muscle.
    p.save();
    p.setClipPath(torso, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 14, 20, 150), 2.2));
    p.drawArc(QRectF(QPointF(104, 278 - lift) + body, QSizeF(32, 26)), 200 * 16, 150 * 16);
    p.drawArc(QRectF(QPointF(134, 278 - lift) + body, QSizeF(32, 26)), 190 * 16, 150 * 16);
    p.setPen(QPen(QColor(20, 14, 20, 120), 1.6));
    for (int i = 0; i < 3; ++i) {
        const float y = 316 + i * 15 - lift * 0.3f;
        p.drawArc(QRectF(QPointF(116, y) + body, QSizeF(18, 11)), 200 * 16, 140 * 16);
        p.drawArc(QRectF(QPointF(136, y) + body, QSizeF(18, 11)), 200 * 16, 140 * 16);
    }
    p.drawLine(QPointF(135, 302 - lift) + body, QPointF(135, 366) + body);
    p.restore();
    // A belt of iron plates low on the belly.
    QPainterPath belt;
    belt.moveTo(QPointF(90, 362) + body);
    belt.quadTo(QPointF(134, 372) + body, QPointF(180, 360) + body);
    belt.lineTo(QPointF(180, 374) + body);
    belt.quadTo(QPointF(134, 386) + body, QPointF(90, 376) + body);
    belt.closeSubpath();
    shadeShape(p, belt.intersected(torso), QColor(84, 60, 44), L, 1.0f, 1.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 156, 140));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(111 + i * 16, 369 + (i == 1 || i == 2 ? 2.5 : 1)) + body, 1.3, 1.3);

    // Arms: massive, hanging clear of the belly, wrists in manacles with broken chains.
    auto arm = [&](QPointF sh, QPointF el, QPointF wr, float k, bool claw) {
        const QColor c = scaled(skin, k);
        // The forearm starts a little past the elbow, so no two outlines coincide.
        const QPointF fd = (wr - el) / std::max(1.0, std::hypot(wr.x() - el.x(), wr.y() - el.y()));
        const QPainterPath limb = limbShape(sh, el, 16, 13.2).united(limbShape(el + fd * 1.5, wr, 12, 10)).simplified();
        occlude(p, limb, 3.2f);
        shadeShape(p, limb, c, L, 1.0f, 2.2f);
        hide(p, limb, body, ember * 0.7f);
        coldRim(p, limb, moon, 0.4f, 1.6f);
        // The bulge of the biceps and the crease of the elbow.
        p.save();
        p.setClipPath(limb, Qt::IntersectClip);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(16, 10, 16, 110), 1.1));
        const QPointF ud = (el - sh) / std::max(1.0, std::hypot(el.x() - sh.x(), el.y() - sh.y()));
        const QPointF un(-ud.y(), ud.x());
        p.drawLine(el - un * 5 - ud * 1, el + un * 1);
        p.setPen(QPen(QColor(255, 190, 140, 50), 2.4));
        p.drawLine(sh + ud * 10 + un * 7 * (claw ? 1 : -1), el - ud * 6 + un * 6 * (claw ? 1 : -1));
        p.restore();
        // Manacle.
        const QPointF d = (wr - el) / std::max(1.0, std::hypot(wr.x() - el.x(), wr.y() - el.y()));
        const QPointF side(-d.y(), d.x());
        const QPointF cuffC = wr - d * 3;
        QPainterPath cuff;
        cuff.moveTo(cuffC - d * 3.5 + side * 12);
        cuff.lineTo(cuffC + d * 3.5 + side * 12);
        cuff.lineTo(cuffC + d * 3.5 - side * 12);
        cuff.lineTo(cuffC - d * 3.5 - side * 12);
        cuff.closeSubpath();
        shadeShape(p, cuff, iron, L, 1.0f, 1.2f);
        p.setPen(QPen(QColor(30, 28, 32), 0.8));
        p.drawLine(cuffC + side * 11.5, cuffC - side * 11.5);
        // Broken chain: links hanging from the cuff, swinging a little.
        const float sw = s.swing * (claw ? 1.0f : -0.8f);
        QPointF link = cuffC + QPointF(claw ? 9 : -9, 5);
        for (int i = 0; i < 5; ++i) {
            const float a = kPi / 2 + sw * (1 + i * 0.35f);
            const QPointF next = link + QPointF(std::cos(a), std::sin(a)) * 6.5;
            const QPointF m = (link + next) / 2;
            const QPointF u = (next - link) / 6.5, v(-u.y(), u.x());
            const float w = (i % 2) ? 1.0f : 2.6f;
            QPolygonF poly;
            for (int j = 0; j < 16; ++j) {
                const float q = kTau * j / 16;
                poly << m + u * (4.6 * std::cos(q)) + v * (w * std::sin(q));
            }
            poly << poly.front();
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(40, 36, 40), 2.0));
            p.drawPolyline(poly);
            p.setPen(QPen(QColor(190, 150, 110, 200), 0.6));
            p.drawPolyline(poly.translated(0.4, -0.4));
            link = next;
        }
        // Hand: a fist, or a claw that flexes.
        if (!claw) {
            QPainterPath fist;
            fist.addEllipse(wr + d * 4, 10.5, 9.5);
            occlude(p, fist, 2.4f);
            shadeShape(p, fist, c, L, 1.0f, 1.6f);
            for (int i = -1; i <= 2; ++i) {
                QPainterPath knuckle;
                knuckle.addEllipse(wr + d * 10 + side * (i * 5 - 2.5), 3.4, 3.0);
                occlude(p, knuckle, 1.2f);
                shadeShape(p, knuckle, c, L, 1.0f, 0.9f);
            }
        } else {
            QPainterPath palm;
            palm.addEllipse(wr + d * 5, 9.5, 8.5);
            occlude(p, palm, 2.4f);
            shadeShape(p, palm, c, L, 1.0f, 1.6f);
            for (int i = 0; i < 4; ++i) {
                const float spread = (-0.6f + 0.4f * i) * (0.45f + 0.75f * s.claw);
                const float base = std::atan2(float(d.y()), float(d.x()));
                const float a = base + spread;
                const QPointF k0 = wr + d * 8 + QPointF(std::cos(a), std::sin(a)) * 5;
                const float bend = 1.0f - 0.8f * s.claw;
                const QPointF k1 = k0 + QPointF(std::cos(a), std::sin(a)) * 10;
                const float a2 = a + bend * (i < 2 ? -1.0f : 1.0f) * 0.8f;
                const QPointF tip = k1 + QPointF(std::cos(a2), std::sin(a2)) * 9.5;
                QPainterPath finger = limbShape(k0, k1, 3.0, 2.6);
                occlude(p, finger, 1.6f);
                shadeShape(p, finger, c, L, 1.0f, 1.0f);
                QPainterPath talon;
                const QPointF tn(-std::sin(a2), std::cos(a2));
                talon.moveTo(k1 + tn * 2.4);
                talon.quadTo(k1 + QPointF(std::cos(a2), std::sin(a2)) * 4 + tn * 2.4, tip);
                talon.lineTo(k1 - tn * 2.4);
                talon.closeSubpath();
                occlude(p, talon, 1.2f);
                shadeShape(p, talon, horn, L, 1.0f, 0.8f);
            }
        }
    };
    arm(QPointF(96, 282 - lift) + body, QPointF(80, 316 - lift * 0.5f) + body, QPointF(90, 344) + body, 0.85f, false);
    arm(QPointF(172, 282 - lift) + body, QPointF(187, 314 - lift * 0.5f) + body,
        QPointF(177 + 1.5f * s.shift, 342) + body, 1.0f, true);

    // Shoulder plates bolted into the hide: two overlapping lames on each side.
    for (int side = 0; side < 2; ++side) {
        const float sg = side ? 1.0f : -1.0f;
        const QPointF c = (side == 0 ? QPointF(98, 272) : QPointF(172, 272)) + body + QPointF(0, -lift);
        for (int k = 1; k >= 0; --k) {
            QPainterPath lame;
            lame.addEllipse(QPointF(0, 0), 19 - 2.5 * k, 11 - 1.5 * k);
            lame = QTransform()
                       .translate(c.x() + sg * 4 * k, c.y() + 8 * k)
                       .rotate(sg * (22 + 14 * k))
                       .map(lame);
            occlude(p, lame, 1.6f);
            shadeShape(p, lame, scaled(iron, 1.0f - 0.12f * k), L, 1.0f, 1.4f);
            coldRim(p, lame, moon, 0.35f, 1.2f);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 156, 140));
        for (int i = 0; i < 3; ++i) p.drawEllipse(c + QPointF(sg * (i * 7 - 9), -3 + sg * (i * 7 - 9) * 0.45), 1.1, 1.1);
    }

    // Collar.
    const QPointF neck = QPointF(138, 266 - lift) + body;
    QPainterPath collar;
    collar.addEllipse(neck, 26, 8);
    QPainterPath inner;
    inner.addEllipse(neck + QPointF(0, -3), 22, 5);
    shadeShape(p, collar.subtracted(inner), iron, L, 1.0f, 1.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 140, 130));
    for (int i = -2; i <= 2; ++i) p.drawEllipse(neck + QPointF(i * 9, 6 - std::abs(i) * 1.2), 1.1, 1.1);

    // Head: low and forward, ram horns curling forward, eyes of coal, an iron muzzle.
    const QPointF head = QPointF(140 + 3 * s.look, 252 - lift * 1.2f) + body;
    for (int side = -1; side <= 1; side += 2) {
        const QPointF b = head + QPointF(side * 12, -9);
        QPainterPath hp;
        hp.moveTo(b + QPointF(-side * 4, -3));
        hp.cubicTo(b + QPointF(side * 14, -16), b + QPointF(side * 30, -8), b + QPointF(side * 28, 8));
        hp.cubicTo(b + QPointF(side * 26, 16), b + QPointF(side * 18, 18), b + QPointF(side * 16, 12));
        hp.cubicTo(b + QPointF(side * 22, 8), b + QPointF(side * 20, -2), b + QPointF(side * 10, -2));
        hp.cubicTo(b + QPointF(side * 6, -1), b + QPointF(side * 2, 2), b + QPointF(side * 1, 5));
        hp.closeSubpath();
        shadeShape(p, hp, horn, L, 1.0f, 1.4f);
        p.save();
        p.setClipPath(hp, Qt::IntersectClip);
        p.setPen(QPen(QColor(60, 48, 40, 150), 0.8));
        for (int i = 0; i < 6; ++i) {
            const QPointF r0 = b + QPointF(side * (6 + i * 4), -10 + i * 2);
            p.drawLine(r0, r0 + QPointF(side * 3, 8));
        }
        p.restore();
    }
    // Pointed ears under the horns.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath ear;
        ear.moveTo(head + QPointF(side * 13, -4));
        ear.quadTo(head + QPointF(side * 22, -6), head + QPointF(side * 26, -12));
        ear.quadTo(head + QPointF(side * 22, 0), head + QPointF(side * 14, 4));
        ear.closeSubpath();
        occlude(p, ear, 1.2f);
        shadeShape(p, ear, skin, L, 1.0f, 1.0f);
    }
    // Skull: a flat brow, wide cheekbones and a heavy jaw.
    QPainterPath face;
    face.moveTo(head + QPointF(-12, -14));
    face.quadTo(head + QPointF(0, -18), head + QPointF(12, -14));
    face.cubicTo(head + QPointF(18, -4), head + QPointF(18, 6), head + QPointF(14, 11));
    face.lineTo(head + QPointF(15, 19));
    face.quadTo(head + QPointF(0, 25), head + QPointF(-15, 19));
    face.lineTo(head + QPointF(-14, 11));
    face.cubicTo(head + QPointF(-18, 6), head + QPointF(-18, -4), head + QPointF(-12, -14));
    face.closeSubpath();
    occlude(p, face, 2.0f);
    shadeShape(p, face, skin, L, 1.0f, 2.0f);
    hide(p, face, body, ember * 0.5f);
    coldRim(p, face, moon, 0.35f, 1.4f);
    // Brows drawn down into a scowl, the eyes in their shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 10, 16, 200));
    p.drawEllipse(head + QPointF(-7, 2), 5.5, 3.5);
    p.drawEllipse(head + QPointF(7, 2), 5.5, 3.5);
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath ridge;
        ridge.moveTo(head + QPointF(side * 16, -6));
        ridge.lineTo(head + QPointF(side * 1.5, 0));
        ridge.lineTo(head + QPointF(side * 2, -3));
        ridge.lineTo(head + QPointF(side * 15, -10));
        ridge.closeSubpath();
        shadeShape(p, ridge, scaled(skin, 1.15f), L, 1.0f, 0.8f);
    }
    p.setPen(QPen(QColor(200, 160, 140, 70), 1.2));
    p.drawLine(head + QPointF(0, -1), head + QPointF(0, 6));
    p.setPen(Qt::NoPen);
    for (int side = -1; side <= 1; side += 2) {
        const QPointF eye = head + QPointF(side * 7 + 1.5f * s.look, 1.5);
        glow(p, eye, 6, QColor(255, 120, 30), 0.35 + 0.25 * s.breathe);
        p.setBrush(QColor(255, 200, 90));
        p.drawEllipse(eye, 2.4, 1.3);
        p.setBrush(QColor(255, 250, 210));
        p.drawEllipse(eye, 0.9, 0.7);
    }
    // Nostrils, then tusks and the muzzle cage over the jaw.
    p.setBrush(QColor(30, 20, 24));
    p.drawEllipse(head + QPointF(-3, 8), 1.6, 1.0);
    p.drawEllipse(head + QPointF(3, 8), 1.6, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath tusk;
        tusk.moveTo(head + QPointF(side * 8, 18));
        tusk.quadTo(head + QPointF(side * 13, 14), head + QPointF(side * 12, 6));
        tusk.lineTo(head + QPointF(side * 6, 16));
        tusk.closeSubpath();
        shadeShape(p, tusk, QColor(225, 210, 180), L, 1.0f, 0.8f);
    }
    p.setBrush(Qt::NoBrush);
    for (const QPointF& off : {QPointF(0.5, 0.5), QPointF(0, 0)}) {
        const bool shadow = off.x() > 0;
        p.setPen(QPen(shadow ? QColor(14, 12, 16) : QColor(110, 104, 108), shadow ? 2.2 : 1.4));
        p.drawArc(QRectF(head.x() - 16 + off.x(), head.y() + 4 + off.y(), 32, 16), 190 * 16, 160 * 16);
        p.drawLine(head + QPointF(-15, 12) + off, head + QPointF(15, 12) + off);
        for (int i = -1; i <= 1; ++i) p.drawLine(head + QPointF(i * 7, 11) + off, head + QPointF(i * 7, 20) + off);
    }
    // Ember breath at the lips of the cracks: a faint glow over the chest with each breath.
    glow(p, QPointF(136, 300 - lift) + body, 30, QColor(255, 90, 20), 0.06 + 0.1 * s.breathe);
    p.restore();
}

// ---- the hall ---------------------------------------------------------------------------------
void ironGirder(QPainter& p, QRectF r, const Lighting& L) {
    QPainterPath g;
    g.addRect(r);
    shadeShape(p, g, QColor(62, 58, 62), L, 0.6f, 1.5f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 28, 30));
    p.drawRect(QRectF(r.left(), r.bottom() - 3, r.width(), 3));
    p.setBrush(QColor(110, 100, 96));
    if (r.width() > r.height()) {
        for (qreal x = r.left() + 6; x < r.right(); x += 12) {
            p.drawEllipse(QPointF(x, r.top() + 3), 1.1, 1.1);
            p.drawEllipse(QPointF(x, r.bottom() - 5), 1.1, 1.1);
        }
    } else {
        for (qreal y = r.top() + 6; y < r.bottom(); y += 12) {
            p.drawEllipse(QPointF(r.left() + 3, y), 1.1, 1.1);
            p.drawEllipse(QPointF(r.right() - 3, y), 1.1, 1.1);
        }
    }
}

void pipeRun(QPainter& p, QPointF a, QPointF b, float r, const Lighting& L) {
    shadeShape(p, capsule(a, b, r, r), QColor(96, 74, 60), L, 1.0f, 1.2f);
    const QPointF d = (b - a) / std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
    const float len = std::hypot(b.x() - a.x(), b.y() - a.y());
    for (float t = 20; t < len - 6; t += 48) {
        const QPointF c = a + d * t;
        shadeShape(p, capsule(c - d * 1.8, c + d * 1.8, r + 1.6, r + 1.6), QColor(120, 96, 70), L, 1.0f, 1.0f);
    }
}

// A great cogwheel bolted to the wall, idle: the hall's machinery is bigger than what moves.
void wallCog(QPainter& p, QPointF c, float r, int teeth, const Lighting& L) {
    QPolygonF rim;
    for (int i = 0; i < teeth * 4; ++i) {
        const float a = kTau * i / (teeth * 4.0f) + 0.1f;
        const float rr = (i % 4 == 0 || i % 4 == 1) ? r : r - 6;
        rim << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    QPainterPath wheel;
    wheel.addPolygon(rim);
    wheel.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, r - 12, r - 12);
    QPainterPath shape = wheel.subtracted(hole);
    for (int i = 0; i < 6; ++i) {
        const float a = kTau * i / 6 + 0.3f;
        shape = shape.united(limbShape(c, c + QPointF(std::cos(a), std::sin(a)) * (r - 10), 3.2, 2.4));
    }
    QPainterPath hub;
    hub.addEllipse(c, 7, 7);
    shape = shape.united(hub);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(shape.translated(3, 4));
    shadeShape(p, shape, QColor(80, 72, 70), L, 1.0f, 1.6f);
    p.setBrush(QColor(30, 26, 26));
    p.drawEllipse(c, 2.4, 2.4);
}

QImage paintPlate() {
    const Lighting L = hallLights();
    StoneStyle wall;
    wall.brickW = 56, wall.brickH = 27, wall.seed = 303, wall.stone = QColor(82, 78, 84), wall.variation = 0.2f;
    wall.mortar = 1.3f;
    StoneStyle floor = wall;
    floor.brickW = 40, floor.brickH = 10, floor.mortar = 1.6f, floor.seed = 304, floor.stone = QColor(70, 64, 62);
    QImage hi = paintRoom(L, wall, floor, kWallBase, 300);
    // The engine's plinth: a block of larger dressed stones.
    StoneStyle plinth = wall;
    plinth.brickW = 36, plinth.brickH = 23, plinth.seed = 305, plinth.stone = QColor(96, 86, 82);
    paintStoneWall(hi, kSuper, QRectF(184, kPlinthTop, 152, kWallBase - kPlinthTop), plinth, L);
    // The pillar between the engine and the gate.
    StoneStyle pillar = wall;
    pillar.brickW = 44, pillar.brickH = 19, pillar.seed = 306, pillar.stone = QColor(104, 96, 94);
    paintStoneWall(hi, kSuper, QRectF(356, 24, 34, kWallBase - 24), pillar, L);

    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // Shade the pillar's sides and the plinth's top edge.
    {
        QLinearGradient g(356, 0, 390, 0);
        g.setColorAt(0, QColor(0, 0, 0, 120));
        g.setColorAt(0.2, QColor(0, 0, 0, 0));
        g.setColorAt(0.8, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 140));
        p.fillRect(QRectF(356, 24, 34, kWallBase - 24), g);
        p.fillRect(QRectF(184, kPlinthTop, 152, 2), QColor(150, 120, 96, 150));
        p.fillRect(QRectF(184, kPlinthTop + 2, 152, 3), QColor(0, 0, 0, 90));
        p.fillRect(QRectF(184, kPlinthTop, 2, kWallBase - kPlinthTop), QColor(0, 0, 0, 90));
        p.fillRect(QRectF(334, kPlinthTop, 2, kWallBase - kPlinthTop), QColor(0, 0, 0, 110));
    }
    // Ceiling girder and the floor's dark far edge.
    ironGirder(p, QRectF(0, 0, 512, 24), L);
    // Iron straps round the pillar.
    for (float y : {70.0f, 150.0f, 230.0f, 310.0f}) {
        QPainterPath strap;
        strap.addRect(QRectF(354, y, 38, 6));
        shadeShape(p, strap, QColor(70, 66, 70), L, 1.0f, 1.0f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(130, 118, 110));
        for (float x : {359.0f, 373.0f, 387.0f}) p.drawEllipse(QPointF(x, y + 3), 1.1, 1.1);
    }
    p.fillRect(QRectF(0, kWallBase, 512, 3), QColor(0, 0, 0, 120));
    wallCog(p, QPointF(462, 84), 36, 14, L);
    wallCog(p, QPointF(418, 122), 17, 8, L);
    // Hooks and a hanging chain from the girder.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        p.setPen(QPen(QColor(70, 64, 64), 1.5));
        p.drawEllipse(QRectF(i % 2 ? 290.5 : 290, 24 + i * 5.2, i % 2 ? 1.5 : 3.2, 5.2));
    }
    {
        QPainterPath hook;
        hook.moveTo(291.5, 71);
        hook.cubicTo(291.5, 80, 298, 80, 298, 74);
        p.setPen(QPen(QColor(90, 82, 80), 2.0));
        p.drawPath(hook);
    }

    // The window slit: a deep embrasure with a stone frame, and cold light spilling on the sill.
    {
        QPainterPath outer;
        outer.moveTo(91, 158);
        outer.lineTo(91, 80);
        outer.arcTo(QRectF(91, 60, 40, 40), 180, -180);
        outer.lineTo(131, 158);
        outer.closeSubpath();
        shadeShape(p, outer, QColor(112, 104, 104), L, 0.8f, 1.5f);
        p.setPen(QPen(QColor(30, 26, 28), 1.0));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 6; ++i) p.drawLine(QPointF(91, 92 + i * 12), QPointF(96, 92 + i * 12));
        for (int i = 0; i < 6; ++i) p.drawLine(QPointF(126, 92 + i * 12), QPointF(131, 92 + i * 12));
        p.drawArc(QRectF(95, 64, 32, 32), 0, 180 * 16);
        QPainterPath reveal;
        reveal.moveTo(96, 153);
        reveal.lineTo(96, 82);
        reveal.arcTo(QRectF(96, 66, 30, 30), 180, -180);
        reveal.lineTo(126, 153);
        reveal.closeSubpath();
        QLinearGradient g(96, 0, 126, 0);
        g.setColorAt(0, QColor(36, 36, 46));
        g.setColorAt(0.5, QColor(22, 22, 30));
        g.setColorAt(1, QColor(50, 52, 66));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(reveal);
        QPainterPath sill;
        sill.addRect(QRectF(88, 152, 46, 6));
        shadeShape(p, sill, QColor(120, 116, 122), L, 1.0f, 1.0f);
        p.fillRect(QRectF(99.5, 149, 23, 3), QColor(70, 80, 110));
        glow(p, QPointF(111, 152), 24, QColor(90, 110, 170), 0.25);
        // A fallback sky so the slit is never empty where the frames do not reach.
        p.setBrush(QColor(14, 16, 34));
        p.drawPath(slitPath());
    }

    // Pipes: steam main along the wall into the engine, and on to the gate's winch.
    pipeRun(p, QPointF(-5, 164), QPointF(356, 164), 3.6f, L);
    pipeRun(p, QPointF(322, 242), QPointF(356, 242), 2.6f, L);
    pipeRun(p, QPointF(390, 236), QPointF(412, 236), 2.6f, L);

    // The furnace door in the plinth, glowing.
    {
        QPainterPath fd;
        fd.addRoundedRect(QRectF(278, 292, 32, 26), 3, 3);
        shadeShape(p, fd, QColor(60, 54, 56), L, 1.0f, 1.4f);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            QLinearGradient g(0, 298, 0, 314);
            g.setColorAt(0, QColor(255, 210, 110));
            g.setColorAt(1, QColor(220, 70, 15));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(282 + i * 7, 298, 3.6, 15), 1, 1);
        }
        glow(p, kFurnace, 70, QColor(255, 110, 30), 0.35);
        glow(p, QPointF(294, 352), 60, QColor(255, 100, 30), 0.25);
    }

    // The gateway: a dark passage lit from far below, the arch's voussoirs, the pulley bracket.
    {
        const QPainterPath door = doorPath();
        QLinearGradient g(0, kApex, 0, kWallBase);
        g.setColorAt(0, QColor(14, 10, 12));
        g.setColorAt(0.7, QColor(60, 22, 10));
        g.setColorAt(1, QColor(150, 56, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(door);
        p.save();
        p.setClipPath(door);
        // The passage recedes: its walls and a far opening full of lava light.
        p.setBrush(QColor(10, 8, 10, 170));
        QPainterPath lw, rw;
        lw.moveTo(kDoorL, kApex - 10);
        lw.lineTo(440, 296);
        lw.lineTo(440, 330);
        lw.lineTo(kDoorL, kWallBase);
        lw.closeSubpath();
        rw.moveTo(kDoorR, kApex - 10);
        rw.lineTo(472, 296);
        rw.lineTo(472, 330);
        rw.lineTo(kDoorR, kWallBase);
        rw.closeSubpath();
        p.drawPath(lw);
        p.drawPath(rw);
        QLinearGradient far(0, 296, 0, 330);
        far.setColorAt(0, QColor(120, 40, 14));
        far.setColorAt(1, QColor(255, 150, 50));
        p.setBrush(far);
        p.drawRect(QRectF(440, 296, 32, 34));
        glow(p, QPointF(456, 326), 30, QColor(255, 120, 40), 0.6);
        p.restore();
        QPainterPath ring;
        ring.moveTo(kDoorL - 9, kWallBase);
        ring.lineTo(kDoorL - 9, kSpring);
        ring.arcTo(QRectF(kDoorL - 9, kApex - 9, kDoorR - kDoorL + 18, 2 * (kSpring - kApex) + 18), 180, -180);
        ring.lineTo(kDoorR + 9, kWallBase);
        ring.closeSubpath();
        shadeShape(p, ring.subtracted(door), QColor(108, 98, 96), L, 0.8f, 1.5f);
        p.setPen(QPen(QColor(26, 22, 24), 1.0));
        const QPointF c((kDoorL + kDoorR) / 2, kSpring);
        for (int i = 0; i <= 8; ++i) {
            const float a = kPi + kPi * i / 8;
            const QPointF d(std::cos(a), std::sin(a) * (kSpring - kApex) / ((kDoorR - kDoorL) / 2));
            const QPointF d2(std::cos(a), std::sin(a) * (kSpring - kApex + 9) / ((kDoorR - kDoorL) / 2 + 9));
            p.drawLine(c + QPointF(d.x() * (kDoorR - kDoorL) / 2, d.y() * (kDoorR - kDoorL) / 2),
                       c + QPointF(d2.x() * ((kDoorR - kDoorL) / 2 + 9), d2.y() * ((kDoorR - kDoorL) / 2 + 9)));
        }
        for (float y = kSpring + 12; y < kWallBase; y += 14) {
            p.drawLine(QPointF(kDoorL - 9, y), QPointF(kDoorL, y));
            p.drawLine(QPointF(kDoorR, y), QPointF(kDoorR + 9, y));
        }
        // The slot the gate rises into, over the arch.
        p.fillRect(QRectF(kDoorL + 2, kApex - 4, kDoorR - kDoorL - 4, 3), QColor(10, 8, 10));
        // Pulley bracket.
        QPainterPath br;
        br.addRect(QRectF(kPulley.x() - 2, kPulley.y() - 8, 4, 8));
        shadeShape(p, br, QColor(60, 56, 60), L, 1.0f, 0.8f);
    }

    // Warm light pooled around both torches, then their plates and hafts.
    glow(p, kTorch1Flame + QPointF(0, -4), 46, QColor(255, 130, 40), 0.28);
    glow(p, QPointF(kTorch2X + 5.5, kTorch2Y + 9.5) + QPointF(0, -4), 46, QColor(255, 130, 40), 0.28);
    drawTorchMount(p, kTorch1Flame);
    drawTorchMount(p, QPointF(kTorch2X, kTorch2Y) + (kTorch1Flame - QPointF(kTorch.x, kTorch.y)));

    // The hall's far corners fall away into the dark.
    darkenCorners(p, QPointF(300, 230), 380, 0.55, 130, QRectF(0, 0, 512, 384));
    // Moonlight from the slit falls on the wall behind the demon and outlines it.
    glow(p, QPointF(140, 240), 80, QColor(90, 110, 170), 0.35);
    // Shadow on the floor where the demon squats.
    softShadow(p, QPointF(132, 384), 80, 10, 0.6);
    p.end();
    return hi;
}

// ---- the hall's sound -------------------------------------------------------------------------
Wave hallAmbience() {
    // The engine's hum and its slow chuff, iron knocking somewhere in the walls, wind in the slit.
    // Every periodic sound repeats a whole number of times in the loop; the noise is cross-faded.
    constexpr int kRate = 22050;
    const float loopSec = 4.0f;
    const int n = int(kRate * loopSec);
    const int overlap = kRate / 4;
    const int warm = kRate / 2;
    std::vector<float> s(warm + n + overlap);
    Noise noise(303);
    Biquad windBp = Biquad::bandpass(kRate, 520, 0.9f);
    Biquad whistleBp = Biquad::bandpass(kRate, 1180, 9.0f);
    Biquad chuffLp = Biquad::lowpass(kRate, 420, 0.8f);
    Biquad rumbleLp = Biquad::lowpass(kRate, 90, 0.7f);
    Biquad clankBp = Biquad::bandpass(kRate, 1500, 2.0f);
    struct Clank {
        float at, pitch, level;
    };
    const Clank clanks[] = {{0.85f, 1.0f, 0.7f}, {2.55f, 1.31f, 0.45f}, {3.05f, 0.83f, 0.3f}};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(int(i) - warm) / kRate;
        const float tm = std::fmod(t + 8 * loopSec, loopSec);
        const float hum = 0.55f * std::sin(kTau * 48 * t) + 0.3f * std::sin(kTau * 96.25f * t + 1.0f) +
                          0.18f * std::sin(kTau * 144.5f * t + 2.0f) + 0.06f * std::sin(kTau * 240 * t);
        const float humLevel = 0.8f + 0.2f * std::sin(kTau * t / loopSec * 2);
        // Two chuffs a stroke: the engine's exhaust, every second.
        const float ct = std::fmod(tm + 0.75f, 1.0f);
        const float chuff = chuffLp(noise.white()) * std::exp(-ct / 0.09f) * (1 - std::exp(-ct / 0.01f));
        const float thump = std::sin(kTau * 55 * ct) * std::exp(-ct / 0.07f);
        const float wind = windBp(noise.white()) * (0.55f + 0.45f * std::sin(kTau * t / loopSec + 0.5f));
        const float whistle = whistleBp(noise.white()) * (0.3f + 0.3f * std::sin(kTau * t / loopSec * 2 + 2.0f));
        const float rumble = rumbleLp(noise.white());
        float clank = 0;
        const float metal = clankBp(noise.white());
        for (const Clank& c : clanks) {
            float dt = tm - c.at;
            if (dt < 0) dt += loopSec;
            if (dt > 1.2f) continue;
            const float env = std::exp(-dt / 0.25f);
            clank += c.level * env *
                     (0.5f * std::sin(kTau * 420 * c.pitch * dt) + 0.35f * std::sin(kTau * 673 * c.pitch * dt + 1) +
                      0.25f * std::sin(kTau * 1109 * c.pitch * dt + 2) + metal * 1.5f * std::exp(-dt / 0.02f));
        }
        s[i] = hum * humLevel * 0.16f + chuff * 2.2f + thump * 0.25f + wind * 0.9f + whistle * 1.2f +
               rumble * 0.9f + clank * 0.22f;
    }
    std::vector<float> body(s.begin() + warm, s.end());
    std::vector<float> loop = makeLoop(body, n, overlap);
    // The loop is seamless all the way round; start it where two neighbours are closest, between
    // the chuffs, so even the first sample a player hears after the last one is a gentle step.
    size_t start = 1;
    for (size_t i = 1; i < size_t(kRate / 4); ++i)
        if (std::fabs(loop[i] - loop[i - 1]) < std::fabs(loop[start] - loop[start - 1])) start = i;
    std::rotate(loop.begin(), loop.begin() + long(start), loop.end());
    normalise(loop, 0.7f);
    return {kRate, loop};
}

}  // namespace

SceneArt v1Scene3() {
    SceneArt art;
    art.title = "3";
    art.backgroundName = "Vorka3.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // The rest frames: frame 1 of every actor is what the hall shows before its first step.
    paintRest(master, kSky, 1, drawSky);
    paintRest(master, kLeft, 1, drawEngine);
    paintRest(master, kRight, 1, drawGate);
    paintRest(master, kTorch, 1, drawTorch);
    // The second torch repeats the first one's patch exactly, one row higher in its cell.
    {
        const QImage patch = master.copy(kTorch.x * kSuper, kTorch.y * kSuper, kTorch.w * kSuper, kTorch.h * kSuper);
        QPainter p(&master);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(kTorch2X * kSuper, kTorch2Y * kSuper, patch);
    }
    // The demon's cells carry the engine's corner, which is drawn over them.
    const std::vector<QImage> demon = renderFrames(master, kFigure, kFigureFrames, drawDemon);
    paintRest(master, kFigure, 1, drawDemon);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"FIGURE DEMON", kFigure, demon},
                  Actor{"SKY SLIT", kSky, renderFrames(plate, kSky, kSkyFrames, drawSky)},
                  Actor{"LEFT PANEL ENGINE", kLeft, renderFrames(plate, kLeft, kPanelFrames, drawEngine)},
                  Actor{"RIGHT PANEL PORTCULLIS", kRight, renderFrames(plate, kRight, kPanelFrames, drawGate)},
                  Actor{"TORCHES", kTorch, renderFrames(plate, kTorch, kTorchFrames, drawTorch)}};
    art.files = {{"e1m2sky.bmp", 1, 0, 22, 3, 0, {}}, {"e1m2lp.bmp", 2, 0, 4, 3, 0, {}},
                 {"e1m2rp.bmp", 3, 0, 4, 3, 0, {}},   {"Sc3torch.bmp", 4, 0, 12, 1, 0, {}},
                 {"Sc3_1.bmp", 0, 0, 4, 2, 1, {}},    {"Sc3_2.bmp", 0, 8, 4, 1, 1, {}}};
    art.moments = {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
                   {{0, 4}, {1, 20}, {2, 6}, {3, 6}, {4, 5}},
                   {{0, 7}, {1, 41}, {2, 11}, {3, 11}, {4, 9}},
                   {{0, 10}, {1, 60}, {2, 8}, {3, 8}, {4, 2}}};
    art.sounds = {{"sc3back", hallAmbience()}};
    return art;
}

}  // namespace assetgen
