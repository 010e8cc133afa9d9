// Scene 11, the hanging cell. Deep in the dungeon a dead giant stands chained by the wrists to the
// vault, arms dragged up, ankles pinned to rings in the floor. It will not stay dead: its chest
// heaves, its head lifts and its jaw falls open in a long moan, breath smoking out cold. A torch
// burns on the left wall, a fire basket hangs over the giant's head and a little iron lantern
// swings on its chain beside it.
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

constexpr Rect kGiant{261, 61, 157, 323};
constexpr Rect kTorch{139, 9, 53, 59};
constexpr Rect kBasket{319, 1, 41, 59};
constexpr Rect kLantern{219, 48, 52, 52};
// The lantern's cell is drawn over the giant's top-left corner between his steps: neither of them
// paints there, so the corner is always the wall.
constexpr QRectF kShared(261, 61, 10, 39);

constexpr int kGiantFrames = 16;  // cell 12 is skipped: the loop shows 15 poses
constexpr int kFlameFrames = 12;
constexpr int kLanternFrames = 36;

constexpr float kCx = 340;            // the giant's axis
constexpr float kFloorTop = 300;      // where the wall meets the floor
constexpr float kChainL = 291, kChainR = 396;  // where the wrist chains come down out of the vault
const QPointF kTorchMount(165.5f, 50);
const QPointF kBasketFire(339.5f, 44);
const QPointF kPivot(240, 48.5f);

Lighting cellLights() {
    Lighting l;
    l.ambient = QColor(20, 16, 18);
    l.lights.push_back({kBasketFire + QPointF(0, -6), QColor(255, 150, 60), 230, 1.6f});
    l.lights.push_back({kTorchMount + QPointF(0, -22), QColor(255, 140, 55), 240, 1.2f});
    l.lights.push_back({QPointF(240, 80), QColor(255, 190, 110), 110, 0.6f});
    return l;
}

// A tapered limb built piece by piece: one outline drawn round both ends could wind against its
// own sides and leave holes where the ends overlap.
QPainterPath limb(QPointF a, QPointF b, qreal wa, qreal wb) {
    const QPointF d = b - a;
    const qreal len = std::max(1e-3, std::hypot(d.x(), d.y()));
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath side, endA, endB;
    side.addPolygon(QPolygonF({a + n * wa, b + n * wb, b - n * wb, a - n * wa, a + n * wa}));
    endA.addEllipse(a, wa, wa);
    endB.addEllipse(b, wb, wb);
    return side.united(endA).united(endB);
}

// ---- chains ---------------------------------------------------------------------------------------
// Links laid from `from` toward `to`, counted from the fixed end so a moving end only shifts the
// last links.
void drawChain(QPainter& p, QPointF from, QPointF to, float link, float width, float bright = 1.0f) {
    const QPointF d = to - from;
    const float len = std::hypot(float(d.x()), float(d.y()));
    if (len < 1) return;
    const QPointF u = d / len;
    const int n = int(len / link);
    const float ang = std::atan2(float(u.y()), float(u.x())) * 180.0f / 3.14159265f;
    for (int i = 0; i <= n; ++i) {
        const QPointF c = from + u * (i * link);
        p.save();
        p.translate(c);
        p.rotate(ang);
        if (i % 2 == 0) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(14, 10, 10), width * 1.0));
            p.drawEllipse(QPointF(0, 0), link * 0.62, width * 1.05);
            p.setPen(QPen(scaled(QColor(120, 96, 80), bright), width * 0.55));
            p.drawEllipse(QPointF(0, 0), link * 0.62, width * 1.05);
        } else {
            p.setPen(QPen(QColor(14, 10, 10), width * 1.1, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(-link * 0.6, 0), QPointF(link * 0.6, 0));
            p.setPen(QPen(scaled(QColor(150, 118, 92), bright), width * 0.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(-link * 0.55, -width * 0.15), QPointF(link * 0.55, -width * 0.15));
        }
        p.restore();
    }
}

void ironBand(QPainter& p, QPointF c, float rx, float ry, float angleDeg, const Lighting& L) {
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    QPainterPath band;
    band.addRoundedRect(QRectF(-rx, -ry, 2 * rx, 2 * ry), ry * 0.5, ry * 0.5);
    p.restore();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angleDeg);
    shadeShape(p, t.map(band), QColor(78, 70, 68), L, 1.0f, 1.2f);
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    p.setPen(QPen(QColor(10, 8, 8, 200), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-rx, -ry, 2 * rx, 2 * ry), ry * 0.5, ry * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 150, 110, 180));
    p.drawEllipse(QPointF(-rx * 0.55, -ry * 0.1), 0.9, 0.9);
    p.drawEllipse(QPointF(rx * 0.55, -ry * 0.1), 0.9, 0.9);
    p.restore();
}

// ---- the giant's pose ----------------------------------------------------------------------------
struct Pose {
    float moan;   // 0 slumped .. 1 head thrown back, jaw hanging open
    float heave;  // the chest swells
    float sway;
    QPointF head, jaw, neck, shL, shR, elL, elR, waL, waR, chest, hipL, hipR, knL, knR, anL, anR;
};

// The cell's frame number to the step of the 15-pose loop (cell 12 repeats the pose of cell 13).
float loopPhase(int f) {
    const int step = f < 12 ? f : std::max(12, f - 1);
    return step / 15.0f;
}

Pose poseAt(int f) {
    const float t = loopPhase(f);
    Pose s;
    // The moan builds slowly, holds, and the head drops again.
    const float bump = 0.5f - 0.5f * std::cos(kTau * t);
    s.moan = smoothstep(0.15f, 0.85f, bump);
    s.heave = 0.5f - 0.5f * std::cos(kTau * t - 0.6f);
    s.sway = 2.0f * std::sin(kTau * t + 0.9f);
    const float lift = 4.0f * s.heave;
    s.chest = QPointF(kCx + s.sway * 0.5f, 200 - lift * 0.6f);
    s.shL = QPointF(kCx - 40 + s.sway * 0.6f, 170 - lift);
    s.shR = QPointF(kCx + 40 + s.sway * 0.6f, 170 - lift);
    s.neck = QPointF(kCx + s.sway * 0.7f, 162 - lift);
    // Slumped, the head hangs low between the arms; moaning, it rolls back and up.
    s.head = QPointF(kCx + s.sway * 0.9f + 1.5f * s.moan, 150 - lift - 16 * s.moan);
    s.jaw = s.head + QPointF(0, 13 + 11 * s.moan);
    s.waL = QPointF(kChainL + 2 + 1.0f * s.sway, 100 + 2 * s.heave);
    s.waR = QPointF(kChainR - 2 + 1.0f * s.sway, 100 + 2 * s.heave);
    s.elL = QPointF(kCx - 58 + s.sway * 0.7f, 138 - lift * 0.8f);
    s.elR = QPointF(kCx + 58 + s.sway * 0.7f, 138 - lift * 0.8f);
    s.hipL = QPointF(kCx - 20 + s.sway * 0.3f, 272);
    s.hipR = QPointF(kCx + 20 + s.sway * 0.3f, 272);
    s.knL = QPointF(kCx - 26 + s.sway * 0.15f, 326);
    s.knR = QPointF(kCx + 26 + s.sway * 0.15f, 326);
    s.anL = QPointF(kCx - 28, 370);
    s.anR = QPointF(kCx + 28, 370);
    return s;
}

// Rotten skin: blotches of decay and dark veins, laid over the giant's body and moved with it.
const QImage& skinTexture() {
    static const QImage t = [] {
        const int W = (kGiant.w + 20) * kSuper, H = (kGiant.h + 20) * kSuper;
        QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
        for (int py = 0; py < H; ++py) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
            for (int px = 0; px < W; ++px) {
                const float x = float(px) / kSuper, y = float(py) / kSuper;
                const float blot = fbm(x * 0.06f, y * 0.05f, 4, 1101);
                const float vein = ridged(x * 0.045f, y * 0.035f, 3, 1103);
                const float grain = hashUnit(px, py, 1105);
                float a = 0.55f * smoothstep(0.55f, 0.75f, blot) + 0.5f * smoothstep(0.8f, 0.92f, vein) + 0.08f * grain;
                a = std::clamp(a, 0.0f, 0.85f);
                // Decay goes from bruised purple to black-green.
                const int r = int(40 - 20 * smoothstep(0.6f, 0.8f, blot)), g = int(34 + 10 * blot), b = 36;
                row[px] = qPremultiply(qRgba(r, g, b, int(255 * a)));
            }
        }
        return img;
    }();
    return t;
}

void drawGiant(QPainter& p, int f) {
    // Nothing of the giant in the corner the lantern's cell shares.
    {
        QPainterPath keep;
        keep.addRect(QRectF(kGiant.x, kGiant.y, kGiant.w, kGiant.h));
        QPainterPath corner;
        corner.addRect(kShared);
        p.setClipPath(keep.subtracted(corner), Qt::IntersectClip);
    }
    const Pose s = poseAt(f);
    const Lighting L = cellLights();
    const QColor skin(150, 152, 122);
    const QColor skinDark(118, 120, 98);

    // Wrist chains hang from the vault; they slacken a little as he sags and snap taut as he lifts.
    drawChain(p, QPointF(kChainL, kGiant.y), s.waL + QPointF(0, -6), 7, 2.2f);
    drawChain(p, QPointF(kChainR, kGiant.y), s.waR + QPointF(0, -6), 7, 2.2f);
    // Ankle chains to the rings in the floor.
    drawChain(p, QPointF(kCx - 62, 380), s.anL + QPointF(-6, 2), 6, 1.8f, 0.8f);
    drawChain(p, QPointF(kCx + 62, 380), s.anR + QPointF(6, 2), 6, 1.8f, 0.8f);

    // Legs: long and wasted, the knees bony.
    QPainterPath legs = limb(s.hipL, s.knL, 17, 11).united(limb(s.knL, s.anL, 11, 7));
    legs = legs.united(limb(s.hipR, s.knR, 17, 11)).united(limb(s.knR, s.anR, 11, 7));
    QPainterPath feet;
    feet.addEllipse(s.anL + QPointF(-4, 8), 12, 6);
    feet.addEllipse(s.anR + QPointF(4, 8), 12, 6);
    legs = legs.united(feet);
    shadeShape(p, legs, skinDark, L, 0.8f, 2.0f);
    // Each leg lit on its own, the rot creeping up the shins.
    p.save();
    p.setClipPath(legs, Qt::IntersectClip);
    for (const QPainterPath& part : {limb(s.hipL, s.knL, 16, 10), limb(s.knL, s.anL, 10, 6),
                                     limb(s.hipR, s.knR, 16, 10), limb(s.knR, s.anR, 10, 6)}) {
        shadeShape(p, part, skinDark, L, 0.6f, 1.4f);
        p.setPen(QPen(QColor(10, 8, 8, 110), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(part);
    }
    p.drawImage(QRectF(kGiant.x - 10, kGiant.y - 10, kGiant.w + 20, kGiant.h + 20), skinTexture());
    p.restore();
    // Torso: a great barrel of ribs on a wasted waist, the shoulders hunched up by the chains.
    QPainterPath torso;
    torso.addEllipse(s.chest + QPointF(0, 2), 40 + 1.5f * s.heave, 46 + 1.0f * s.heave);
    torso = torso.united(limb(s.shL + QPointF(4, 2), s.shR + QPointF(-4, 2), 15, 15));
    torso = torso.united(limb(s.chest + QPointF(0, 30), (s.hipL + s.hipR) / 2 + QPointF(0, -6), 24, 22));
    {
        QPainterPath pelvis;
        pelvis.addEllipse((s.hipL + s.hipR) / 2, 31, 16);
        torso = torso.united(pelvis);
    }
    QPainterPath arms = limb(s.shL, s.elL, 16, 12).united(limb(s.elL, s.waL, 12, 8));
    arms = arms.united(limb(s.shR, s.elR, 16, 12)).united(limb(s.elR, s.waR, 12, 8));
    // Hands hang limp out of the manacles, fingers curled.
    QPainterPath hands;
    for (int sd = -1; sd <= 1; sd += 2) {
        const QPointF w = sd < 0 ? s.waL : s.waR;
        hands.addEllipse(w + QPointF(0, -9), 7, 8);
        for (int k = -1; k <= 1; ++k)
            hands = hands.united(limb(w + QPointF(k * 3.5f, -13), w + QPointF(k * 4.5f + sd * 1.5f, -22), 2.2, 1.5));
    }
    QPainterPath neck = limb(s.neck + QPointF(0, 6), s.head + QPointF(0, 8), 11, 9);
    QPainterPath body = torso.united(arms).united(hands).united(neck).simplified();
    shadeShape(p, body, skin, L, 1.0f, 2.2f);
    // Each mass shaded on its own, so the arms stand off the chest.
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    for (const QPainterPath& part : {limb(s.shL, s.elL, 15, 11), limb(s.elL, s.waL, 11, 7),
                                     limb(s.shR, s.elR, 15, 11), limb(s.elR, s.waR, 11, 7)}) {
        shadeShape(p, part, skin, L, 0.8f, 1.6f);
        p.setPen(QPen(QColor(10, 8, 8, 120), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(part);
    }
    // Underarms and the hollow under the ribs fall into shadow.
    QRadialGradient belly(QPointF(kCx + s.sway * 0.4f, 250), 34);
    belly.setColorAt(0, QColor(10, 8, 10, 140));
    belly.setColorAt(1, QColor(10, 8, 10, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(belly);
    p.drawEllipse(QPointF(kCx + s.sway * 0.4f, 250), 34, 26);
    // The rot.
    p.setOpacity(0.9);
    p.drawImage(QRectF(kGiant.x - 10 + s.sway * 0.5f, kGiant.y - 10 - 2 * s.heave, kGiant.w + 20, kGiant.h + 20),
                skinTexture());
    p.setOpacity(1.0);
    // Ribs pushing through the skin: lit ridges with the hollows between them in shadow, spreading
    // as the chest heaves.
    for (int i = 0; i < 5; ++i) {
        const float y = s.chest.y() - 12 + i * 11.0f;
        const float w = 30 - i * 1.5f + 2 * s.heave;
        for (int sd = -1; sd <= 1; sd += 2) {
            QPainterPath rib;
            const QPointF c(s.chest.x() + sd * 5, y);
            rib.moveTo(c);
            rib.cubicTo(c + QPointF(sd * w * 0.5f, -6), c + QPointF(sd * w, -1), c + QPointF(sd * w * 1.1f, 9));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(20, 14, 14, 150), 3.4, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(rib.translated(0, 4.5));
            p.setPen(QPen(QColor(230, 200, 150, 90), 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(rib);
        }
    }
    // Breastbone.
    p.setPen(QPen(QColor(20, 14, 14, 110), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(s.chest + QPointF(0.8, -18), s.chest + QPointF(0.8, 22));
    p.setPen(QPen(QColor(220, 196, 150, 70), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(s.chest + QPointF(-0.6, -20), s.chest + QPointF(-0.6, 18));
    // Collar bones.
    p.setBrush(Qt::NoBrush);
    for (int sd = -1; sd <= 1; sd += 2) {
        QPainterPath cb;
        cb.moveTo(s.neck + QPointF(sd * 5, 11));
        cb.quadTo(s.neck + QPointF(sd * 18, 16), (sd < 0 ? s.shL : s.shR) + QPointF(-sd * 8, 6));
        p.setPen(QPen(QColor(20, 14, 14, 110), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(cb.translated(0, 2.5));
        p.setPen(QPen(QColor(220, 196, 150, 80), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(cb);
    }
    // A torn wound across the belly, and stitches where someone sewed it shut long ago.
    {
        const QPointF w0(kCx - 22 + s.sway * 0.4f, 244), w1(kCx + 16 + s.sway * 0.4f, 256);
        p.setPen(QPen(QColor(60, 14, 14, 220), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(w0, w1);
        p.setPen(QPen(QColor(120, 30, 24, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(w0, w1);
        p.setPen(QPen(QColor(30, 22, 18, 220), 1.0));
        for (int k = 1; k < 7; ++k) {
            const QPointF c = lerpp(w0, w1, k / 7.0f);
            p.drawLine(c + QPointF(-1, -3.5), c + QPointF(1, 3.5));
        }
    }
    p.restore();
    // A rag of sacking round the hips.
    {
        QPainterPath rag;
        const float sx = s.sway * 0.5f;
        rag.moveTo(s.hipL + QPointF(-16, -12));
        rag.quadTo(QPointF(kCx, 264), s.hipR + QPointF(16, -12));
        rag.lineTo(s.hipR + QPointF(15, 3));
        rag.lineTo(s.hipR + QPointF(8, 1));
        rag.lineTo(QPointF(kCx + 20 + sx, 292));
        rag.lineTo(QPointF(kCx + 15 + sx, 304));
        rag.lineTo(QPointF(kCx + 10 + sx, 318));
        rag.lineTo(QPointF(kCx + 3 + sx, 308));
        rag.lineTo(QPointF(kCx - 3 + sx, 322));
        rag.lineTo(QPointF(kCx - 9 + sx, 304));
        rag.lineTo(QPointF(kCx - 17 + sx, 298));
        rag.lineTo(s.hipL + QPointF(-8, 2));
        rag.lineTo(s.hipL + QPointF(-15, 5));
        rag.closeSubpath();
        shadeShape(p, rag, QColor(88, 70, 50), L, 0.7f, 1.5f);
        p.setPen(QPen(QColor(30, 22, 16, 160), 1.0));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 5; ++k) {
            const float x = kCx - 16 + k * 8 + s.sway * 0.4f;
            p.drawLine(QPointF(x, 270), QPointF(x + 1.5f, 300 - std::abs(k - 2) * 6));
        }
    }
    // Kneecaps and shin bones showing.
    p.setPen(Qt::NoPen);
    for (const QPointF k : {s.knL, s.knR}) {
        QRadialGradient kg(k + QPointF(-1, -1), 7);
        kg.setColorAt(0, QColor(220, 196, 150, 90));
        kg.setColorAt(1, QColor(220, 196, 150, 0));
        p.setBrush(kg);
        p.drawEllipse(k, 7, 6);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 14, 14, 90), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(s.knL + QPointF(4, 8), s.anL + QPointF(3, -8));
    p.drawLine(s.knR + QPointF(-4, 8), s.anR + QPointF(-3, -8));
    // Manacles and shackles.
    ironBand(p, s.waL + QPointF(0, -3), 9, 4.5f, -8, L);
    ironBand(p, s.waR + QPointF(0, -3), 9, 4.5f, 8, L);
    ironBand(p, s.anL + QPointF(0, -1), 8.5f, 4, 0, L);
    ironBand(p, s.anR + QPointF(0, -1), 8.5f, 4, 0, L);

    // ---- the head: a long bald skull under tight grey skin --------------------------------------
    const QPointF h = s.head;
    const float tilt = -6.0f * s.moan + 2.0f * s.sway * 0.3f;
    p.save();
    p.translate(h);
    p.rotate(tilt);
    // Jaw: hangs open on the moan, showing the dark of the throat.
    const float open = 14 * s.moan;
    QPainterPath jaw;
    jaw.moveTo(-12, 4);
    jaw.cubicTo(-13, 12 + open, -6, 20 + open, 0, 21 + open);
    jaw.cubicTo(6, 20 + open, 13, 12 + open, 12, 4);
    jaw.closeSubpath();
    QPainterPath skull;
    skull.addEllipse(QPointF(0, -6), 18, 19);
    QPainterPath cheeks;
    cheeks.moveTo(-17, -4);
    cheeks.cubicTo(-17, 8, -11, 12, -10, 12);
    cheeks.lineTo(10, 12);
    cheeks.cubicTo(11, 12, 17, 8, 17, -4);
    cheeks.closeSubpath();
    skull = skull.united(cheeks);
    p.restore();
    QTransform ht;
    ht.translate(h.x(), h.y());
    ht.rotate(tilt);
    const QPainterPath jawW = ht.map(jaw), skullW = ht.map(skull);
    shadeShape(p, jawW, skinDark, L, 0.8f, 1.6f);
    shadeShape(p, skullW, skin, L, 1.0f, 2.0f);
    p.save();
    p.setClipPath(skullW, Qt::IntersectClip);
    p.setOpacity(0.8);
    p.drawImage(QRectF(h.x() - 40, h.y() - 40, 80, 80), skinTexture(), QRectF(40, 60, 160, 160));
    p.setOpacity(1.0);
    p.restore();
    // The open mouth: throat dark, broken teeth top and bottom.
    if (open > 0.5f) {
        QPainterPath mouth;
        mouth.addEllipse(QPointF(0, 10 + open * 0.5f), 8.5, 2 + open * 0.55f);
        const QPainterPath mouthW = ht.map(mouth);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(18, 6, 8));
        p.drawPath(mouthW);
        p.save();
        p.setClipPath(mouthW, Qt::IntersectClip);
        p.setBrush(QColor(190, 176, 130));
        for (int k = -3; k <= 3; ++k) {
            if (k == -1 || k == 2) continue;
            p.drawRect(ht.mapRect(QRectF(k * 2.1f - 0.8f, 9.2f, 1.6, 2.6)));
            p.drawRect(ht.mapRect(QRectF(k * 2.1f - 0.8f, 9.6f + open - 2.4f, 1.6, 2.4)));
        }
        p.restore();
    }
    p.save();
    p.translate(h);
    p.rotate(tilt);
    // Sunken temples and cheeks.
    p.setPen(Qt::NoPen);
    for (int sd = -1; sd <= 1; sd += 2) {
        QRadialGradient g(QPointF(sd * 10, 4), 7);
        g.setColorAt(0, QColor(10, 8, 8, 150));
        g.setColorAt(1, QColor(10, 8, 8, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(sd * 10, 4), 7, 7);
    }
    // Deep eye sockets with a cold light far down in them.
    for (int sd = -1; sd <= 1; sd += 2) {
        const QPointF e(sd * 6.5f, -3);
        p.setBrush(QColor(8, 6, 8));
        p.drawEllipse(e, 4.6, 3.8);
        glow(p, e, 6, QColor(150, 230, 190), 0.35 + 0.35 * s.moan);
        p.setBrush(QColor(200, 255, 220));
        p.drawEllipse(e + QPointF(0, 0.4), 1.3, 1.0);
    }
    // Heavy brow and a nose eaten to a hole.
    p.setPen(QPen(QColor(12, 10, 10, 180), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-12, -8, 11, 6), 20 * 16, 140 * 16);
    p.drawArc(QRectF(1, -8, 11, 6), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 8, 8));
    p.drawEllipse(QPointF(-1.4, 4.5), 1.2, 2.0);
    p.drawEllipse(QPointF(1.4, 4.5), 1.2, 2.0);
    // Closed lips when slumped: a tight stitched line.
    if (open <= 0.5f) {
        p.setPen(QPen(QColor(20, 10, 10, 220), 1.4));
        p.drawLine(QPointF(-7, 10), QPointF(7, 10));
    }
    // Lank strands of hair hanging off the back of the skull.
    p.setPen(QPen(QColor(40, 36, 32, 200), 1.0));
    for (int k = 0; k < 7; ++k) {
        const float x = -14 + k * 1.2f;
        p.drawLine(QPointF(x, -10 + k), QPointF(x - 3 - s.moan * 2, 14 + k * 2));
        p.drawLine(QPointF(-x, -10 + k), QPointF(-x + 3 + s.moan * 2, 14 + k * 2));
    }
    p.restore();
    // An iron collar round the neck.
    ironBand(p, s.neck + QPointF(0, 3), 13, 4, 0, L);
    // The moan's breath: a cold smoke rolling out of the open mouth and rising.
    if (s.moan > 0.05f) {
        const QPointF m = ht.map(QPointF(0, 10 + open * 0.6f));
        Rng r(1131);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 12; ++k) {
            // Rolls forward and up out of the mouth, thinning as it climbs.
            const float u = r.unit(), side = r.range(-1, 1);
            const float dist = (4 + 26 * u) * s.moan;
            const QPointF c = m + QPointF(side * (4 + 16 * u) * s.moan, 3 - dist * 0.45f);
            const float rad = (3 + 6 * u) * (0.5f + 0.6f * s.moan);
            QRadialGradient g(c, rad);
            g.setColorAt(0, QColor(180, 225, 205, int(55 * s.moan * (1.0f - 0.6f * u))));
            g.setColorAt(1, QColor(180, 225, 205, 0));
            p.setBrush(g);
            p.drawEllipse(c, rad, rad);
        }
    }
}

// ---- the torch, the fire basket and the lantern -------------------------------------------------
void drawTorch(QPainter& p, int f) { drawWallTorch(p, kTorchMount, 0.75f, f / float(kFlameFrames), 1141, 1.0f, 0.8f); }

void drawBasket(QPainter& p, int f) {
    const float ph = f / float(kFlameFrames);
    const Lighting L = cellLights();
    // The chain it hangs by.
    drawChain(p, QPointF(kBasketFire.x(), 0), QPointF(kBasketFire.x(), 38), 5, 1.5f);
    // Flames behind the bars, then the bars over them.
    drawFlame(p, kBasketFire + QPointF(-5, 4), 9, 17, ph, 1151, 0.9f);
    drawFlame(p, kBasketFire + QPointF(5, 4), 9, 19, std::fmod(ph + 0.5f, 1.0f), 1153, 0.9f);
    drawFlame(p, kBasketFire + QPointF(0, 5), 13, 28, ph, 1155, 1.0f);
    // Coals glowing in the basket's mouth.
    glow(p, kBasketFire + QPointF(0, 6), 10, QColor(255, 120, 40), 0.5);
    QPainterPath bowl;
    bowl.moveTo(kBasketFire + QPointF(-13, 4));
    bowl.cubicTo(kBasketFire + QPointF(-12, 14), kBasketFire + QPointF(-5, 16), kBasketFire + QPointF(0, 16));
    bowl.cubicTo(kBasketFire + QPointF(5, 16), kBasketFire + QPointF(12, 14), kBasketFire + QPointF(13, 4));
    p.setBrush(Qt::NoBrush);
    for (int k = -2; k <= 2; ++k) {
        QPainterPath bar;
        bar.moveTo(kBasketFire + QPointF(k * 5.6f, 3));
        bar.quadTo(kBasketFire + QPointF(k * 5.0f, 14), kBasketFire + QPointF(k * 1.5f, 16));
        p.setPen(QPen(QColor(14, 10, 10), 2.2));
        p.drawPath(bar);
        p.setPen(QPen(QColor(120, 80, 56), 1.0));
        p.drawPath(bar);
    }
    p.setPen(QPen(QColor(14, 10, 10), 2.4));
    p.drawPath(bowl);
    p.setPen(QPen(QColor(150, 100, 66), 1.1));
    p.drawPath(bowl);
    ironBand(p, kBasketFire + QPointF(0, 3), 14, 1.8f, 0, L);
    // A drop of the chain's tail under the basket.
    drawChain(p, kBasketFire + QPointF(0, 16), kBasketFire + QPointF(0, 24), 4, 1.2f);
}

void drawLantern(QPainter& p, int f) {
    {
        QPainterPath keep;
        keep.addRect(QRectF(kLantern.x, kLantern.y, kLantern.w, kLantern.h));
        QPainterPath corner;
        corner.addRect(kShared);
        p.setClipPath(keep.subtracted(corner), Qt::IntersectClip);
    }
    const float ang = 0.3f * std::sin(kTau * f / kLanternFrames);
    const Lighting L = cellLights();
    const QPointF dir(std::sin(ang), std::cos(ang));
    const QPointF top = kPivot + dir * 22;
    drawChain(p, kPivot, top, 4, 1.3f);
    const QPointF c = kPivot + dir * 32;
    glow(p, c, 13, QColor(255, 180, 90), 0.35);
    p.save();
    p.translate(c);
    p.rotate(-ang * 180.0f / 3.14159265f);
    // A cage of iron straps round a horn pane with a candle burning inside.
    QPainterPath pane;
    pane.addRoundedRect(QRectF(-6, -8, 12, 16), 2, 2);
    QLinearGradient g(0, -7, 0, 7);
    g.setColorAt(0, QColor(255, 220, 140));
    g.setColorAt(1, QColor(230, 130, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(pane);
    p.setBrush(QColor(255, 250, 220));
    p.drawEllipse(QPointF(0, 0), 1.4, 3.0);
    p.restore();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(-ang * 180.0f / 3.14159265f);
    QPainterPath cap;
    cap.moveTo(-7, -7);
    cap.lineTo(0, -12);
    cap.lineTo(7, -7);
    cap.closeSubpath();
    shadeShape(p, t.map(cap), QColor(70, 62, 60), L, 1.0f, 1.0f);
    QPainterPath base;
    base.addRect(QRectF(-6.5, 7, 13, 2.5));
    shadeShape(p, t.map(base), QColor(70, 62, 60), L, 1.0f, 1.0f);
    p.setBrush(Qt::NoBrush);
    for (float x : {-5.5f, 0.0f, 5.5f}) {
        p.setPen(QPen(QColor(20, 14, 12), 1.4));
        p.drawLine(t.map(QPointF(x, -7)), t.map(QPointF(x, 7)));
    }
    p.setPen(QPen(QColor(20, 14, 12), 2.0));
    p.drawEllipse(t.map(QPointF(0, -13)), 1.8, 1.8);
}

// ---- the cell ----------------------------------------------------------------------------------
void drawSkull(QPainter& p, QPointF c, float size, float turn, const Lighting& L) {
    QPainterPath sk;
    sk.addEllipse(c, 6 * size, 5 * size);
    QPainterPath jaw;
    jaw.addRoundedRect(QRectF(c.x() - 3.5 * size + turn, c.y() + 2 * size, 7 * size, 4 * size), 1.5, 1.5);
    shadeShape(p, sk.united(jaw), QColor(190, 176, 146), L, 1.0f, 1.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 10, 10));
    p.drawEllipse(c + QPointF(-2.2 * size + turn, 0.6 * size), 1.6 * size, 1.5 * size);
    p.drawEllipse(c + QPointF(2.2 * size + turn, 0.6 * size), 1.6 * size, 1.5 * size);
    p.drawEllipse(c + QPointF(turn, 2.6 * size), 0.6 * size, 0.9 * size);
}

QImage paintPlate() {
    const Lighting L = cellLights();
    const int W = 512, H = 384;
    StoneStyle wall;
    wall.brickW = 38, wall.brickH = 19, wall.seed = 1111, wall.stone = QColor(88, 80, 76);
    StoneStyle floor = wall;
    floor.brickW = 36, floor.brickH = 9, floor.seed = 1113, floor.stone = QColor(74, 64, 60);
    QImage hi = paintRoom(L, wall, floor, kFloorTop, kCx);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    QLinearGradient base(0, kFloorTop - 8, 0, kFloorTop + 8);
    base.setColorAt(0, QColor(0, 0, 0, 0));
    base.setColorAt(0.6, QColor(6, 4, 5, 170));
    base.setColorAt(1, QColor(6, 4, 5, 0));
    p.fillRect(QRectF(0, kFloorTop - 8, W, 16), base);
    // The niche the giant hangs in: a deep arched recess, darker than the wall.
    {
        QPainterPath niche;
        niche.moveTo(kCx - 86, kFloorTop + 2);
        niche.lineTo(kCx - 86, 70);
        niche.quadTo(kCx, -10, kCx + 86, 70);
        niche.lineTo(kCx + 86, kFloorTop + 2);
        niche.closeSubpath();
        p.setPen(Qt::NoPen);
        QLinearGradient g(kCx - 86, 0, kCx + 86, 0);
        g.setColorAt(0, QColor(8, 6, 8, 200));
        g.setColorAt(0.5, QColor(8, 6, 8, 120));
        g.setColorAt(1, QColor(8, 6, 8, 210));
        p.setBrush(g);
        p.drawPath(niche);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 120, 96, 110), 2.0));
        p.drawPath(niche.translated(-1.5, 0));
        p.setPen(QPen(QColor(10, 8, 8, 200), 3.0));
        p.drawPath(niche.translated(1.5, 1.5));
    }
    // Dried blood streaked down the wall and pooled on the floor under him.
    {
        Rng r(1121);
        for (int i = 0; i < 7; ++i) {
            const float x = kCx + r.range(-60, 60), y0 = r.range(150, 250), len = r.range(20, 60);
            p.setPen(QPen(QColor(70, 16, 14, 120), r.range(1.2f, 3.0f), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, y0), QPointF(x + r.range(-2, 2), y0 + len));
        }
        QRadialGradient pool(QPointF(kCx, 368), 70);
        pool.setColorAt(0, QColor(60, 10, 10, 170));
        pool.setColorAt(0.7, QColor(50, 10, 10, 90));
        pool.setColorAt(1, QColor(50, 10, 10, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(pool);
        p.drawEllipse(QPointF(kCx, 368), 70, 14);
    }
    // Floor rings for his ankle chains.
    for (int sd = -1; sd <= 1; sd += 2) {
        const QPointF c(kCx + sd * 64, 381);
        QPainterPath plate;
        plate.addEllipse(c, 6, 2.5);
        shadeShape(p, plate, QColor(60, 54, 52), L, 1.0f, 1.0f);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(14, 10, 10), 2.4));
        p.drawEllipse(c + QPointF(0, -2), 3.5, 2.5);
        p.setPen(QPen(QColor(130, 100, 80), 1.1));
        p.drawEllipse(c + QPointF(0, -2), 3.5, 2.5);
    }
    softShadow(p, QPointF(kCx, 378), 56, 6, 0.5);
    // The wrist chains down out of the vault, and the lamp's and the basket's.
    drawChain(p, QPointF(kChainL, -4), QPointF(kChainL, kGiant.y + 0.5f), 7, 2.2f);
    drawChain(p, QPointF(kChainR, -4), QPointF(kChainR, kGiant.y + 0.5f), 7, 2.2f);
    drawChain(p, QPointF(kPivot.x(), -4), kPivot, 4, 1.3f);
    // The left of the cell: a barred door under a low arch.
    {
        const QRectF door(38, 168, 84, 134);
        QPainterPath arch;
        arch.moveTo(door.left(), door.bottom());
        arch.lineTo(door.left(), door.top() + 30);
        arch.quadTo(door.center().x(), door.top() - 24, door.right(), door.top() + 30);
        arch.lineTo(door.right(), door.bottom());
        arch.closeSubpath();
        QPainterPath frame;
        frame.addPath(arch);
        QTransform t;
        t.translate(door.center().x(), door.bottom());
        t.scale(1.18, 1.1);
        t.translate(-door.center().x(), -door.bottom());
        QPainterPath outer = t.map(arch);
        shadeShape(p, outer.subtracted(arch), QColor(104, 92, 86), L, 1.0f, 2.0f);
        p.setPen(QPen(QColor(16, 12, 12, 180), 1.2));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 7; ++k) {
            const float a = 3.14159265f * k / 6.0f;
            p.drawLine(QPointF(door.center().x() - std::cos(a) * 42, door.top() + 30 - std::sin(a) * 54),
                       QPointF(door.center().x() - std::cos(a) * 52, door.top() + 30 - std::sin(a) * 64));
        }
        // Darkness beyond, with a hint of a stair going down.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 8, 10));
        p.drawPath(arch);
        for (int k = 0; k < 5; ++k)
            p.fillRect(QRectF(door.left() + 10 + k * 6, door.bottom() - 10 - k * 14, door.width() - 20 - k * 12, 2),
                       QColor(60, 44, 36, 120 - k * 20));
        // Iron bars and cross straps.
        p.save();
        p.setClipPath(arch);
        for (float x = door.left() + 8; x < door.right(); x += 11) {
            QPainterPath bar;
            bar.addRect(QRectF(x - 1.6, door.top() - 30, 3.2, door.height() + 30));
            shadeShape(p, bar, QColor(70, 60, 58), L, 1.0f, 1.0f);
        }
        for (float y : {door.top() + 36, door.top() + 80, door.bottom() - 18}) {
            QPainterPath strap;
            strap.addRect(QRectF(door.left(), y, door.width(), 4));
            shadeShape(p, strap, QColor(74, 62, 58), L, 1.0f, 1.0f);
            for (float x = door.left() + 8; x < door.right(); x += 11) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(170, 130, 90, 160));
                p.drawEllipse(QPointF(x, y + 2), 1.0, 1.0);
            }
        }
        p.restore();
        // A heavy lock plate.
        QPainterPath lock;
        lock.addRoundedRect(QRectF(door.right() - 20, door.top() + 84, 12, 16), 2, 2);
        shadeShape(p, lock, QColor(96, 76, 56), L, 1.0f, 1.2f);
    }
    // Shackles hanging empty on the wall between the door and the niche.
    for (int k = 0; k < 2; ++k) {
        const QPointF ring(178 + k * 36, 150 + k * 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(14, 10, 10), 2.8));
        p.drawEllipse(ring, 3.6, 3.6);
        p.setPen(QPen(QColor(130, 100, 80), 1.2));
        p.drawEllipse(ring, 3.6, 3.6);
        drawChain(p, ring + QPointF(0, 3), ring + QPointF(k ? -5 : 4, 46), 5, 1.5f, 0.9f);
        ironBand(p, ring + QPointF(k ? -5 : 4, 50), 6, 3.2f, k ? 20 : -15, L);
    }
    // Bones and skulls kicked into the corners.
    {
        Rng r(1125);
        for (int i = 0; i < 9; ++i) {
            const QPointF a(r.range(20, 240), r.range(318, 378));
            const float ang = r.range(0, 3.14159f), len = r.range(10, 22);
            const QPointF b = a + QPointF(std::cos(ang) * len, std::sin(ang) * len * 0.3f);
            QPainterPath bone = capsule(a, b, 1.8, 1.8);
            bone.addEllipse(a, 2.8, 2.4);
            bone.addEllipse(b, 2.8, 2.4);
            softShadow(p, (a + b) / 2 + QPointF(0, 3), len * 0.6f, 2.5f, 0.4);
            shadeShape(p, bone.simplified(), QColor(176, 160, 128), L, 1.0f, 1.0f);
        }
        for (const QPointF c : {QPointF(70, 344), QPointF(150, 362), QPointF(470, 350), QPointF(206, 330)}) {
            softShadow(p, c + QPointF(0, 5), 9, 3, 0.5);
            drawSkull(p, c, 1.1f, r.range(-1.5f, 1.5f), L);
        }
        for (int i = 0; i < 5; ++i) {
            const QPointF a(r.range(440, 500), r.range(330, 378));
            const QPointF b = a + QPointF(r.range(-14, 14), r.range(-3, 3));
            QPainterPath bone = capsule(a, b, 1.8, 1.8);
            shadeShape(p, bone, QColor(170, 154, 124), L, 1.0f, 1.0f);
        }
    }
    // The right of the cell: a rack of irons and a brazier of glowing coals for them.
    {
        const QRectF rack(448, 150, 50, 8);
        QPainterPath beam;
        beam.addRect(rack);
        shadeShape(p, beam, QColor(80, 56, 38), L, 1.0f, 1.2f);
        for (int k = 0; k < 4; ++k) {
            const float x = rack.left() + 7 + k * 12;
            QPainterPath tool = capsule(QPointF(x, rack.bottom()), QPointF(x + (k % 2 ? 1 : -1), rack.bottom() + 40 + k * 4), 1.4, 1.4);
            shadeShape(p, tool, QColor(70, 64, 64), L, 1.0f, 1.0f);
            QPainterPath head;
            if (k == 0) head.addEllipse(QPointF(x - 1, rack.bottom() + 44), 4, 2);
            else if (k == 1) head.addRect(QRectF(x - 3, rack.bottom() + 44, 7, 4));
            else if (k == 2) head = capsule(QPointF(x + 1, rack.bottom() + 48), QPointF(x + 6, rack.bottom() + 52), 2, 1);
            else head.addEllipse(QPointF(x - 1, rack.bottom() + 54), 3, 3);
            shadeShape(p, head, QColor(80, 72, 70), L, 1.0f, 1.0f);
        }
        const QPointF bz(472, 312);
        glow(p, bz + QPointF(0, -6), 44, QColor(255, 90, 30), 0.35);
        QPainterPath bowl;
        bowl.moveTo(bz + QPointF(-18, -6));
        bowl.quadTo(bz + QPointF(0, 16), bz + QPointF(18, -6));
        bowl.closeSubpath();
        shadeShape(p, bowl, QColor(70, 58, 54), L, 1.0f, 1.2f);
        for (int sd = -1; sd <= 1; sd += 2) {
            QPainterPath leg = capsule(bz + QPointF(sd * 8, 2), bz + QPointF(sd * 14, 26), 1.8, 1.5);
            shadeShape(p, leg, QColor(60, 50, 48), L, 1.0f, 1.0f);
        }
        Rng r(1127);
        for (int i = 0; i < 14; ++i) {
            const QPointF c = bz + QPointF(r.range(-15, 15), r.range(-8, -4));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, int(r.range(70, 200)), 30));
            p.drawEllipse(c, r.range(1.5, 3), r.range(1, 2));
        }
        // Two irons resting in the coals.
        p.setPen(QPen(QColor(40, 34, 34), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(bz + QPointF(-6, -6), bz + QPointF(-20, -30));
        p.drawLine(bz + QPointF(4, -6), bz + QPointF(22, -26));
    }
    // Torchlight on the wall around each fire.
    glow(p, kTorchMount + QPointF(0, -20), 110, QColor(255, 130, 50), 0.16);
    glow(p, kBasketFire, 150, QColor(255, 130, 50), 0.18);
    // The far corners and the vault sink into the dark.
    darkenCorners(p, QPointF(300, 200), 380, 0.5, 170, QRectF(0, 0, W, H));
    QLinearGradient top(0, 0, 0, 40);
    top.setColorAt(0, QColor(0, 0, 0, 120));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, W, 40), top);
    p.end();
    return hi;
}

}  // namespace

SceneArt v1Scene11() {
    SceneArt art;
    art.title = "11";
    art.backgroundName = "Vorka11.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // Every actor shows its first frame before it first moves.
    paintRest(master, kGiant, 0, drawGiant);
    paintRest(master, kTorch, 0, drawTorch);
    paintRest(master, kBasket, 0, drawBasket);
    paintRest(master, kLantern, 0, drawLantern);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"MOANING GIANT", kGiant, renderFrames(plate, kGiant, kGiantFrames, drawGiant)},
                  Actor{"WALL TORCH", kTorch, renderFrames(plate, kTorch, kFlameFrames, drawTorch)},
                  Actor{"FIRE BASKET", kBasket, renderFrames(plate, kBasket, kFlameFrames, drawBasket)},
                  Actor{"SWINGING LANTERN", kLantern, renderFrames(plate, kLantern, kLanternFrames, drawLantern)}};
    art.files = {{"sc11_1.bmp", 0, 0, 4, 1, 0, {}},  {"sc11_2.bmp", 0, 4, 4, 1, 0, {}},
                 {"sc11_3.bmp", 0, 8, 4, 1, 0, {}},  {"sc11_4.bmp", 0, 12, 4, 1, 13, {}},
                 {"sc11_5.bmp", 1, 0, 12, 1, 0, {}}, {"sc11_6.bmp", 2, 0, 12, 1, 0, {}},
                 {"sc11_7.bmp", 3, 0, 12, 3, 0, {}}};
    art.moments = {{{3, 0}, {0, 0}, {1, 0}, {2, 0}},
                   {{3, 9}, {0, 4}, {1, 4}, {2, 4}},
                   {{3, 18}, {0, 8}, {1, 8}, {2, 8}},
                   {{3, 27}, {0, 11}, {1, 2}, {2, 2}}};
    return art;
}

}  // namespace assetgen
