// Scene 9, the fire shrine. In a cave under the fortress a great bronze brazier stands on a dais
// between two basalt pillars, and out of its coals rises a fire demon: a body of cooling rock
// split by molten seams, arms lifted, flames streaming off its horns and shoulders. Lava seeps
// along the floor in front of the dais.
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Common.h"
#include "art/V1Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;

constexpr Rect kFire{136, 117, 180, 185};
constexpr int kFireFrames = 6;

constexpr float kCx = 226;      // the brazier's axis
constexpr float kRimY = 258;    // the bowl's rim
constexpr float kRimRx = 62, kRimRy = 9;
constexpr float kFloorY = 336;  // the foot of the dais

Lighting caveLights() {
    Lighting l;
    l.ambient = QColor(16, 11, 12);
    l.lights.push_back({QPointF(kCx, 215), QColor(255, 140, 55), 260, 2.2f});
    l.lights.push_back({QPointF(256, 372), QColor(255, 100, 30), 220, 1.2f});
    return l;
}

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

float sdCapsule(float px, float py, float ax, float ay, float bx, float by, float ra, float rb) {
    const float dx = bx - ax, dy = by - ay;
    const float h = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - dx * h, py - ay - dy * h) - lerpf(ra, rb, h);
}

// ---- the demon's pose -------------------------------------------------------------------------
struct Pose {
    float sway;   // the body leans from side to side
    float lift;   // arms rise and fall
    float heave;  // the chest swells
    QPointF head, shL, shR, elL, elR, haL, haR, hip;
};

Pose poseAt(int f) {
    const float t = f / float(kFireFrames);
    Pose s;
    s.sway = 3.0f * std::sin(kTau * t);
    s.lift = 0.5f - 0.5f * std::cos(kTau * t);
    s.heave = 0.5f + 0.5f * std::sin(kTau * t - 0.8f);
    s.hip = QPointF(kCx, 250);
    const float sy = 196 - 2 * s.heave;
    s.shL = QPointF(kCx - 24 + s.sway * 0.6f, sy + 1.5f * std::sin(kTau * t));
    s.shR = QPointF(kCx + 24 + s.sway * 0.6f, sy - 1.5f * std::sin(kTau * t));
    s.head = QPointF(kCx + s.sway, 172 - 2 * s.heave);
    s.elL = QPointF(kCx - 50 + s.sway * 0.3f, 190 - 8 * s.lift);
    s.elR = QPointF(kCx + 50 + s.sway * 0.3f, 190 - 8 * s.lift);
    s.haL = QPointF(kCx - 62, 156 - 14 * s.lift);
    s.haR = QPointF(kCx + 62, 156 - 14 * s.lift);
    return s;
}

// Signed distance to the demon's body (negative inside), design pixels.
float bodyDistance(const Pose& s, float u, float v) {
    float d = sdCapsule(u, v, s.hip.x(), s.hip.y(), (s.shL.x() + s.shR.x()) / 2, s.shL.y() + 4, 19, 23);
    d = std::min(d, sdCapsule(u, v, s.shL.x(), s.shL.y(), s.shR.x(), s.shR.y(), 11, 11));
    d = std::min(d, std::hypot(u - float(s.head.x()), (v - float(s.head.y())) * 0.9f) - 13);
    d = std::min(d, sdCapsule(u, v, s.shL.x(), s.shL.y(), s.elL.x(), s.elL.y(), 10, 8));
    d = std::min(d, sdCapsule(u, v, s.shR.x(), s.shR.y(), s.elR.x(), s.elR.y(), 10, 8));
    d = std::min(d, sdCapsule(u, v, s.elL.x(), s.elL.y(), s.haL.x(), s.haL.y(), 8, 6.5f));
    d = std::min(d, sdCapsule(u, v, s.elR.x(), s.elR.y(), s.haR.x(), s.haR.y(), 8, 6.5f));
    return d;
}

// Noise that rises one whole repeat per loop, so the last frame leads into the first.
float risingNoise(float u, float v, float phase, uint32_t seed) {
    float sum = 0, amp = 0.55f, norm = 0;
    const float lens[] = {72, 36, 18, 9};
    const int pers[] = {3, 3, 3, 3};
    const int speeds[] = {1, 2, 4, 8};
    for (int o = 0; o < 4; ++o) {
        const float x = (v / lens[o] + speeds[o] * phase) * pers[o];
        sum += amp * (0.5f + 0.5f * perlinPeriodicX(x, u / lens[o] * pers[o], pers[o], seed + o * 97u));
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// The flames: a field over the actor's rectangle, hottest at the coals and along the body, with
// tongues torn upward by the rising noise. Alpha carries how much fire covers a pixel.
QImage fireLayer(int f, bool front) {
    const Pose s = poseAt(f);
    const float phase = f / float(kFireFrames);
    const int W = kFire.w * kSuper, H = kFire.h * kSuper;
    QImage img(W, H, QImage::Format_ARGB32);
    for (int py = 0; py < H; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        for (int px = 0; px < W; ++px) {
            const float u = kFire.x + (px + 0.5f) / kSuper, v = kFire.y + (py + 0.5f) / kSuper;
            // Narrow across, tall along: tongues rather than billows.
            const float n = risingNoise(u * 2.2f, v, phase, front ? 917 : 913);
            const float n2 = risingNoise(u + 40, v, phase, front ? 931 : 929);
            // Sample the sources lower down where the noise is strong: fire stretches upward.
            const float reach = front ? 22.0f : 26.0f;
            const float sv = v + reach * (front ? n * n * n * 3.0f : n * n * 1.8f);
            const float su = u + 7 * (n2 - 0.5f);
            const float body = bodyDistance(s, su, sv);
            // The coals: a wide bed across the bowl's mouth.
            const float coals = std::hypot((su - kCx) / (kRimRx - 4), (sv - kRimY + 2) / 10) * 10 - 10;
            // In front of him only the coals burn, licking up over his belly.
            const float src = front ? coals : std::min(body, coals);
            float heat = std::exp(-std::max(0.0f, src) / (front ? 2.5f : 5.5f));
            heat *= 0.55f + 0.7f * n2;
            if (front) heat *= smoothstep(0.35f, 0.75f, n);
            // Keep the flames inside the rectangle, so its edges stay the cave's.
            const float edge = smoothstep(kFire.x + 4, kFire.x + 18, u) * smoothstep(kFire.x + kFire.w - 4, kFire.x + kFire.w - 18, u) *
                               smoothstep(kFire.y + 3, kFire.y + 22, v);
            heat = std::clamp(heat * edge, 0.0f, 1.2f);
            if (heat < 0.02f) {
                row[px] = 0;
                continue;
            }
            // Colour from dark red through orange to yellow-white.
            const float t = std::clamp(heat, 0.0f, 1.0f);
            const float r = std::min(1.0f, 0.55f + 0.6f * t);
            const float g = std::clamp(0.12f + 0.95f * (t - 0.2f), 0.05f, 1.0f);
            const float b = std::clamp(0.05f + 1.2f * (t - 0.72f), 0.02f, 0.9f);
            const float a = std::clamp(smoothstep(0.02f, 0.45f, heat) * (front ? 0.8f : 0.95f), 0.0f, 1.0f);
            row[px] = qRgba(int(r * 255), int(g * 255), int(b * 255), int(a * 255));
        }
    }
    return img;
}

// ---- the brazier --------------------------------------------------------------------------------
void drawBowl(QPainter& p, bool frontOnly) {
    // Lit from the fire above it and the lava in front: bright on the rim, dark underneath.
    Lighting L;
    L.ambient = QColor(30, 20, 18);
    L.lights.push_back({QPointF(kCx, kRimY - 30), QColor(255, 150, 70), 90, 1.3f});
    L.lights.push_back({QPointF(kCx, 380), QColor(255, 100, 30), 120, 0.6f});
    const QColor bronze(122, 80, 44);
    if (!frontOnly) {
        // Two curved legs ending in claws on the top step, and a waisted pedestal between them.
        const float stepTop = kFloorY - 20;
        for (int sd = -1; sd <= 1; sd += 2) {
            QPainterPath leg;
            leg.moveTo(kCx + sd * 30, kRimY + 24);
            leg.cubicTo(kCx + sd * 58, kRimY + 26, kCx + sd * 64, stepTop - 16, kCx + sd * 54, stepTop - 3);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(40, 24, 16), 6.5, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(leg);
            p.setPen(QPen(scaled(bronze, 0.9f), 4.5, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(leg);
            p.setPen(QPen(QColor(230, 160, 90, 170), 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(leg.translated(-sd * 1.2, -0.8));
            const QPointF foot(kCx + sd * 54, stepTop - 2);
            for (int k = -1; k <= 1; ++k) {
                QPainterPath claw = limb(foot, foot + QPointF(k * 4.5 + sd * 2.5, 3.5), 2.4, 0.8);
                shadeShape(p, claw, QColor(150, 100, 56), L, 1.0f, 0.8f);
            }
        }
        QPainterPath ped;
        ped.moveTo(kCx - 12, kRimY + 26);
        ped.cubicTo(kCx - 5, kRimY + 34, kCx - 5, stepTop - 10, kCx - 20, stepTop - 2);
        ped.lineTo(kCx + 20, stepTop - 2);
        ped.cubicTo(kCx + 5, stepTop - 10, kCx + 5, kRimY + 34, kCx + 12, kRimY + 26);
        ped.closeSubpath();
        shadeShape(p, ped, scaled(bronze, 0.85f), L, 1.0f, 1.4f);
        QPainterPath plinth;
        plinth.addRoundedRect(QRectF(kCx - 25, stepTop - 3, 50, 4), 1.5, 1.5);
        shadeShape(p, plinth, bronze, L, 1.0f, 1.0f);
    }
    // The bowl: deep, with a rolled rim and a band of cast faces.
    QPainterPath bowl;
    bowl.moveTo(kCx - kRimRx, kRimY);
    bowl.cubicTo(kCx - kRimRx + 2, kRimY + 30, kCx - 26, kRimY + 30, kCx - 12, kRimY + 28);
    bowl.lineTo(kCx + 12, kRimY + 28);
    bowl.cubicTo(kCx + 26, kRimY + 30, kCx + kRimRx - 2, kRimY + 30, kCx + kRimRx, kRimY);
    bowl.arcTo(QRectF(kCx - kRimRx, kRimY - kRimRy, 2 * kRimRx, 2 * kRimRy), 0, -180);
    bowl.closeSubpath();
    shadeShape(p, bowl, bronze, L, 1.0f, 2.0f);
    // Hot from inside: the upper bowl glows dull red.
    QLinearGradient heat(0, kRimY, 0, kRimY + 24);
    heat.setColorAt(0, QColor(255, 90, 30, 110));
    heat.setColorAt(1, QColor(255, 90, 30, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(heat);
    p.drawPath(bowl);
    p.setPen(QPen(QColor(40, 22, 14, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    for (int i = -4; i <= 4; ++i) {
        const float x = kCx + i * 12.5f;
        p.drawEllipse(QPointF(x, kRimY + 13 - std::abs(i) * 0.6f), 3.2, 3.6);
    }
    QPainterPath rim;
    rim.addEllipse(QPointF(kCx, kRimY + 1), kRimRx + 2, 4);
    QPainterPath mouth;
    mouth.addRect(QRectF(kCx - kRimRx - 3, kRimY - 6, 2 * kRimRx + 6, 6.5));
    shadeShape(p, rim.subtracted(mouth), QColor(200, 140, 74), L, 1.0f, 1.0f);
    // Ring handles on the sides.
    for (int sd = -1; sd <= 1; sd += 2) {
        QPainterPath ring;
        ring.addEllipse(QPointF(kCx + sd * (kRimRx + 2), kRimY + 10), 6, 7);
        ring.addEllipse(QPointF(kCx + sd * (kRimRx + 2), kRimY + 10), 3.8, 4.8);
        ring.setFillRule(Qt::OddEvenFill);
        shadeShape(p, ring, bronze, L, 1.0f, 1.0f);
    }
}

// ---- the demon --------------------------------------------------------------------------------
const QImage& crackTexture() {
    static const QImage t = [] {
        const int W = (kFire.w + 20) * kSuper, H = (kFire.h + 20) * kSuper;
        QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
        for (int py = 0; py < H; ++py) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
            for (int px = 0; px < W; ++px) {
                const float x = float(px) / kSuper, y = float(py) / kSuper;
                const float cr = ridged(x * 0.05f, y * 0.06f, 4, 919);
                const float core = smoothstep(0.76f, 0.88f, cr), halo = 0.35f * smoothstep(0.62f, 0.82f, cr);
                const float a = std::max(core, halo);
                row[px] = qPremultiply(qRgba(255, int(70 + 170 * core), int(20 + 90 * core), int(255 * a)));
            }
        }
        return img;
    }();
    return t;
}

void drawDemon(QPainter& p, int f) {
    const Pose s = poseAt(f);
    Lighting L;
    L.ambient = QColor(26, 16, 14);
    L.lights.push_back({QPointF(kCx, kRimY + 10), QColor(255, 150, 60), 110, 1.7f});
    const QColor rock(76, 54, 46);
    // Horns: long, swept up and out, drawn behind the head.
    for (int sd = -1; sd <= 1; sd += 2) {
        const QPointF b = s.head + QPointF(sd * 8, -7);
        QPainterPath horn;
        horn.moveTo(b + QPointF(-sd * 4, 2));
        horn.cubicTo(b + QPointF(sd * 14, -4), b + QPointF(sd * 22, -14), b + QPointF(sd * 20, -30));
        horn.cubicTo(b + QPointF(sd * 16, -16), b + QPointF(sd * 10, -8), b + QPointF(-sd * 1, -4));
        horn.closeSubpath();
        shadeShape(p, horn, QColor(58, 44, 40), L, 1.0f, 1.2f);
    }
    // Body: torso, shoulders, arms and head as one mass of dark rock.
    QPainterPath body = limb(s.hip, QPointF((s.shL.x() + s.shR.x()) / 2, s.shL.y() + 4), 19, 23);
    body = body.united(limb(s.shL, s.shR, 11, 11));
    body = body.united(limb(s.shL, s.elL, 10, 8)).united(limb(s.elL, s.haL, 8, 6.5));
    body = body.united(limb(s.shR, s.elR, 10, 8)).united(limb(s.elR, s.haR, 8, 6.5));
    QPainterPath head;
    head.addEllipse(s.head, 13, 14.4);
    body = body.united(head).simplified();
    shadeShape(p, body, rock, L, 1.0f, 2.4f);
    // Each mass shaded on its own over the whole, so the arms and chest stand out in the glow
    // from the coals under them.
    {
        p.save();
        p.setClipPath(body, Qt::IntersectClip);
        const QPainterPath parts[] = {limb(s.hip, QPointF((s.shL.x() + s.shR.x()) / 2, s.shL.y() + 4), 17, 21),
                                      limb(s.shL, s.elL, 9, 7),  limb(s.elL, s.haL, 7, 5.5),
                                      limb(s.shR, s.elR, 9, 7),  limb(s.elR, s.haR, 7, 5.5), head};
        for (const QPainterPath& part : parts) {
            const QRectF r = part.boundingRect();
            QLinearGradient g(r.center().x(), r.top(), r.center().x(), r.bottom());
            g.setColorAt(0.0, QColor(0, 0, 0, 0));
            g.setColorAt(0.6, QColor(255, 110, 40, 0));
            g.setColorAt(1.0, QColor(255, 110, 40, 80));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(part);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(10, 4, 4, 140), 1.4));
            p.drawPath(part);
        }
        p.restore();
    }
    // Molten seams glowing through, brighter as the chest swells.
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setOpacity(0.6 + 0.4 * s.heave);
    p.drawImage(QRectF(kFire.x - 10, kFire.y - 10, kFire.w + 20, kFire.h + 20), crackTexture());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(1.0);
    // The core burns through the chest.
    glow(p, QPointF(kCx + s.sway * 0.5f, 212), 9 + 3 * s.heave, QColor(255, 150, 50), 0.4 + 0.3 * s.heave);
    // The fire behind him burns through at his outline.
    p.setPen(QPen(QColor(255, 150, 50, 150), 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 220, 140, 170), 1.0));
    p.drawPath(body);
    // Muscle shadows on chest and arms.
    p.setPen(QPen(QColor(16, 8, 8, 130), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kCx - 20 + s.sway * 0.5f, 196, 20, 16), 200 * 16, 140 * 16);
    p.drawArc(QRectF(kCx + s.sway * 0.5f, 196, 20, 16), 200 * 16, 140 * 16);
    p.restore();
    // Claws: three talons off each hand, spread toward the roof.
    for (int sd = -1; sd <= 1; sd += 2) {
        const QPointF hand = sd < 0 ? s.haL : s.haR, el = sd < 0 ? s.elL : s.elR;
        const float base = std::atan2(float(hand.y() - el.y()), float(hand.x() - el.x()));
        for (int k = -1; k <= 1; ++k) {
            const float a = base + k * 0.45f;
            const QPointF tip = hand + QPointF(std::cos(a), std::sin(a)) * 11;
            QPainterPath talon = limb(hand, tip, 2.6, 0.6);
            shadeShape(p, talon, QColor(50, 36, 32), L, 1.0f, 0.8f);
        }
    }
    // Face: a heavy brow, white-hot eyes and a mouth full of fire.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 10, 10, 200));
    p.drawEllipse(s.head + QPointF(0, -1), 10, 4.5);
    for (int sd = -1; sd <= 1; sd += 2) {
        const QPointF eye = s.head + QPointF(sd * 5, -1);
        glow(p, eye, 6, QColor(255, 200, 90), 0.5);
        QPainterPath slit;
        slit.moveTo(eye + QPointF(-sd * 3.2, -1.2));
        slit.lineTo(eye + QPointF(sd * 3.2, 0.2));
        slit.lineTo(eye + QPointF(-sd * 2.0, 1.2));
        slit.closeSubpath();
        p.setBrush(QColor(255, 250, 210));
        p.drawPath(slit);
    }
    QPainterPath mouth;
    mouth.moveTo(s.head + QPointF(-6, 6));
    mouth.quadTo(s.head + QPointF(0, 11 + 2 * s.heave), s.head + QPointF(6, 6));
    mouth.quadTo(s.head + QPointF(0, 8), s.head + QPointF(-6, 6));
    p.setBrush(QColor(255, 190, 80));
    p.drawPath(mouth);
    glow(p, s.head + QPointF(0, 8), 7, QColor(255, 140, 40), 0.45);
}

void drawFireActor(QPainter& p, int f) {
    // Light thrown on the wall behind, breathing with the flames.
    const float pulse = 0.5f + 0.5f * std::sin(kTau * f / kFireFrames + 0.7f);
    glow(p, QPointF(kCx, 200), 58, QColor(255, 120, 40), 0.08 + 0.08 * pulse);
    p.drawImage(QRectF(kFire.x, kFire.y, kFire.w, kFire.h), fireLayer(f, false));
    drawDemon(p, f);
    p.drawImage(QRectF(kFire.x, kFire.y, kFire.w, kFire.h), fireLayer(f, true));
    // The bowl's front stands before the coals.
    drawBowl(p, true);
    // Sparks rising off the fire, one full climb per loop.
    p.setPen(Qt::NoPen);
    Rng r(977);
    for (int k = 0; k < 22; ++k) {
        const float x0 = kCx + r.range(-60, 60), start = r.unit(), drift = r.range(-8, 8);
        const float t = std::fmod(start + f / float(kFireFrames), 1.0f);
        const QPointF at(x0 + drift * t + 3 * std::sin(kTau * (t * 2 + start)), kRimY - 8 - 120 * t);
        if (at.y() < kFire.y + 8) continue;
        const float a = 1.0f - t;
        p.setBrush(QColor(255, int(180 + 60 * a), int(80 + 100 * a), int(230 * a)));
        p.drawEllipse(at, 0.8, 0.8);
    }
}

// ---- the cave -----------------------------------------------------------------------------------
QImage paintPlate() {
    const Lighting L = caveLights();
    const int W = 512, H = 384;
    QImage hi = makeCanvas(W * kSuper, H * kSuper);
    paintRock(hi, kSuper, QRectF(0, 0, W, H), QColor(96, 72, 66), 901, L, 0.03f);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The cave's floor: a darker shelf of rock, lava seeping along a crack in front.
    {
        QPainterPath floor;
        floor.moveTo(0, 300);
        floor.cubicTo(120, 292, 380, 292, 512, 302);
        floor.lineTo(512, 384);
        floor.lineTo(0, 384);
        floor.closeSubpath();
        p.setPen(Qt::NoPen);
        QLinearGradient g(0, 292, 0, 384);
        g.setColorAt(0, QColor(30, 20, 20, 150));
        g.setColorAt(1, QColor(10, 6, 8, 90));
        p.setBrush(g);
        p.drawPath(floor);
        QPainterPath lava;
        lava.moveTo(0, 362);
        lava.cubicTo(90, 350, 160, 372, 256, 364);
        lava.cubicTo(350, 356, 420, 374, 512, 360);
        lava.lineTo(512, 378);
        lava.cubicTo(420, 388, 350, 372, 256, 380);
        lava.cubicTo(160, 388, 90, 368, 0, 378);
        lava.closeSubpath();
        glow(p, QPointF(256, 370), 180, QColor(255, 90, 20), 0.35);
        QLinearGradient lg(0, 356, 0, 384);
        lg.setColorAt(0, QColor(255, 210, 90));
        lg.setColorAt(0.5, QColor(255, 120, 30));
        lg.setColorAt(1, QColor(170, 40, 10));
        p.setBrush(lg);
        p.drawPath(lava);
        // A crust of cooling rock floating on it.
        Rng r(933);
        for (int i = 0; i < 26; ++i) {
            const float x = r.range(0, 512), y = r.range(362, 380);
            p.setBrush(QColor(50, 26, 20, 200));
            p.drawEllipse(QPointF(x, y), r.range(3, 9), r.range(1, 2.5));
        }
    }
    // Basalt pillars framing the shrine, with iron braziers' chains hanging between.
    QImage basalt = makeCanvas(W * kSuper, H * kSuper);
    {
        Lighting warm = L;
        warm.ambient = QColor(44, 34, 34);
        paintRock(basalt, kSuper, QRectF(60, 0, 80, 320), QColor(92, 78, 76), 907, warm, 0.08f);
        paintRock(basalt, kSuper, QRectF(372, 0, 80, 320), QColor(92, 78, 76), 908, warm, 0.08f);
    }
    for (float x : {70.0f, 382.0f}) {
        const QRectF col(x, 0, 60, 318);
        p.save();
        p.setClipRect(col);
        p.drawImage(QRectF(0, 0, W, H), basalt);
        p.restore();
        // Lit on the face turned to the fire, falling into shadow on the far side; the column's
        // facets as faint vertical edges, and the joints between its drums.
        const bool leftSide = x < kCx;
        QLinearGradient g(x, 0, x + 60, 0);
        g.setColorAt(0, leftSide ? QColor(0, 0, 0, 170) : QColor(255, 120, 50, 50));
        g.setColorAt(0.5, QColor(0, 0, 0, 60));
        g.setColorAt(1, leftSide ? QColor(255, 120, 50, 50) : QColor(0, 0, 0, 170));
        p.fillRect(col, g);
        p.fillRect(QRectF(x, 0, 2, 318), QColor(0, 0, 0, 150));
        p.fillRect(QRectF(x + 58, 0, 2, 318), QColor(0, 0, 0, 150));
        p.fillRect(QRectF(leftSide ? x + 56.5 : x + 2, 0, 1.5, 318), QColor(255, 150, 80, 70));
        p.setPen(QPen(QColor(10, 6, 6, 120), 1.0));
        for (int i = 1; i < 4; ++i) p.drawLine(QPointF(x + i * 15, 0), QPointF(x + i * 15, 318));
        p.setPen(QPen(QColor(10, 6, 6, 170), 1.2));
        for (float y = 46; y < 300; y += 64) p.drawLine(QPointF(x, y), QPointF(x + 60, y + 1.5));
        p.setPen(QPen(QColor(255, 150, 80, 60), 1.0));
        for (float y = 47.5f; y < 300; y += 64) p.drawLine(QPointF(x, y), QPointF(x + 60, y + 1.5));
        QPainterPath cap;
        cap.addRect(QRectF(x - 6, 300, 72, 18));
        shadeShape(p, cap, QColor(84, 62, 56), L, 1.0f, 1.2f);
    }
    // Chains hanging in loops from the roof.
    p.setBrush(Qt::NoBrush);
    for (int side = -1; side <= 1; side += 2) {
        const float x0 = kCx + side * 150;
        for (int i = 0; i < 24; ++i) {
            const float t = i / 23.0f;
            const QPointF c(x0 + side * -28 * std::sin(t * 3.1416f), 4 + t * 92);
            p.setPen(QPen(QColor(30, 24, 24), 1.8));
            if (i % 2) p.drawLine(c + QPointF(0, -2), c + QPointF(0, 2));
            else p.drawEllipse(c, 1.3, 2.4);
        }
    }
    // The dais: three steps of dressed stone, their edges catching the fire.
    {
        StoneStyle st;
        st.brickW = 22, st.brickH = 10, st.mortar = 1.1f, st.seed = 905, st.stone = QColor(112, 90, 80);
        QImage steps = makeCanvas(W * kSuper, H * kSuper);
        paintStoneWall(steps, kSuper, QRectF(kCx - 100, kFloorY - 20, 200, 30), st, L);
        for (int i = 0; i < 3; ++i) {
            const float w = 200 - i * 40, y = kFloorY + (2 - i) * 10 - 20;
            const QRectF r(kCx - w / 2, y, w, 10);
            p.save();
            p.setClipRect(r);
            p.drawImage(QRectF(0, 0, W, H), steps);
            p.restore();
            p.fillRect(QRectF(r.left(), y, w, 1.4), QColor(255, 170, 100, 120));
            QLinearGradient g(0, y, 0, y + 10);
            g.setColorAt(0, QColor(0, 0, 0, 0));
            g.setColorAt(1, QColor(0, 0, 0, 110));
            p.fillRect(r, g);
            p.fillRect(QRectF(r.left(), y, 1.5, 10), QColor(0, 0, 0, 90));
            p.fillRect(QRectF(r.right() - 1.5, y, 1.5, 10), QColor(0, 0, 0, 90));
        }
    }
    // Firelight on the rock behind the brazier and the pillars' inner faces.
    glow(p, QPointF(kCx, 210), 200, QColor(255, 110, 40), 0.32);
    drawBowl(p, false);
    softShadow(p, QPointF(kCx, kFloorY - 18), 60, 4, 0.4);
    // The far corners sink into the dark.
    darkenCorners(p, QPointF(kCx, 230), 380, 0.55, 150, QRectF(0, 0, W, H));
    p.end();
    return hi;
}

}  // namespace

SceneArt v1Scene9() {
    SceneArt art;
    art.title = "9";
    art.backgroundName = "Vorka9.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    paintRest(master, kFire, 0, drawFireActor);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"FIRE DEMON IN THE BRAZIER", kFire, renderFrames(plate, kFire, kFireFrames, drawFireActor)}};
    art.files = {{"sc9_1.bmp", 0, 0, 3, 2, 0, {}}};
    art.moments = {{{0, 0}}, {{0, 2}}, {{0, 4}}};
    return art;
}

}  // namespace assetgen
