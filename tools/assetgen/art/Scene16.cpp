// Scene 16, the crypt. A hooded sorcerer stands beside a lectern that carries a skull and a
// candle. He breathes, his staff's orb flickers; one time in six he raises the staff, draws a
// crackle of violet lightning into his hand and lays the hand on the skull, whose eyes flare.
// High on the wall a barred window shows the storm outside; every so often lightning strikes.
#include <QLinearGradient>

#include <cmath>

#include "art/Common.h"
#include "art/Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
// A spans x 176 to 303 and B spans 146 to 200, so they share the strip from 176 to 200. A pose
// that grows past its rectangle is cut off at the edge.
constexpr Rect kA{176, 122, 127, 260}, kB{146, 214, 54, 23}, kC{351, 98, 73, 38};
// The 69 frames are 42 of idling (0 to 41) and 27 of casting (42 to 68); poseAt has that split
// written in as 42. The 25 must match the length of the table in flashAt.
constexpr int kFramesA = 69, kFramesC = 25;
// The plate paints the skull here and drawSorcerer lights its eyes from the same point. The hand
// keys in poseAt are plain numbers that end beside it, so moving the skull means changing those
// too.
const QPointF kSkull(184, 224);
const QPointF kCandle(156, 226);

// Shared by the plate and the figure so that both are shaded alike. The first two lights sit 40
// above the wall torches, the third just above the candle. The result is a value, so drawSorcerer
// can add the orb's light to its own copy.
Lighting roomLights() {
    Lighting l;
    l.ambient = QColor(13, 10, 14);
    l.lights.push_back({QPointF(62, 150), QColor(255, 140, 60), 200, 1.25f});
    l.lights.push_back({QPointF(462, 150), QColor(255, 140, 60), 200, 1.25f});
    l.lights.push_back({kCandle + QPointF(0, -8), QColor(255, 170, 80), 55, 0.7f});
    l.lights.push_back({QPointF(387, 118), QColor(110, 120, 200), 90, 0.35f});
    return l;
}

// ---- the window and its storm ---------------------------------------------------------------
QPainterPath windowOpening() {
    // The curve's control point at y 96 only pulls the edge up: the crown lies at (109 + 96) / 2 =
    // 102.5, inside rectangle C, which starts at 98.
    QPainterPath w;
    w.moveTo(362, 134);
    w.lineTo(362, 109);
    w.quadTo(387, 96, 412, 109);
    w.lineTo(412, 134);
    w.closeSubpath();
    return w;
}

// `flash` runs from 0 to 1; `bolt` is 0 for none or the number of the strike. The cloud noise
// takes just the position and fixed numbers, so the clouds hold still between frames and only
// their brightness changes.
void drawSky(QPainter& p, float flash, int bolt) {
    const QPainterPath opening = windowOpening();
    p.save();
    p.setClipPath(opening, Qt::IntersectClip);
    // Storm clouds, brightened by the flash.
    QImage clouds(52 * 4, 40 * 4, QImage::Format_RGB32);
    for (int y = 0; y < clouds.height(); ++y)
        for (int x = 0; x < clouds.width(); ++x) {
            // The image has 4 samples per design pixel, so dividing by 4 gives the design position
            // that the noise is read at.
            const float u = 360 + x / 4.0f, v = 96 + y / 4.0f;
            const float n = fbm(u * 0.06f, v * 0.09f, 5, 1601);
            const float lit = 0.35f + 0.9f * n;
            const float f = flash * (0.6f + 0.8f * n);
            // With n = 0.5 and full flash, lit is 0.8 and f is 1: red is 34 * 0.8 + 200 = 227, and
            // blue comes to 301, held at 255. Unclamped, qRgb would keep just the low byte, 45,
            // and leave dark specks in the brightest cloud.
            auto c = [&](float base, float fl) { return std::clamp(int(base * lit + fl * f), 0, 255); };
            clouds.setPixel(x, y, qRgb(c(34, 200), c(28, 205), c(58, 255)));
        }
    p.drawImage(QRectF(360, 96, 52, 40), clouds);
    if (bolt > 0) {
        // Seeding by the strike's number repeats the same path in each of its frames, so the bolt
        // stays in place. Strike 1 starts at x 387, strike 2 at 396.
        Rng r(77u + static_cast<uint32_t>(bolt));
        QPolygonF path;
        QPointF at(378 + bolt * 9, 100);
        path << at;
        // A step goes down by at least 3, so the walk from 100 reaches 134 in at most 12 steps.
        while (at.y() < 134) {
            at += QPointF(r.range(-5, 5), r.range(3, 6));
            path << at;
        }
        glow(p, QPointF(path[path.size() / 2]), 26, QColor(170, 180, 255), 0.5f * flash);
        p.setPen(QPen(QColor(200, 205, 255, 220), 2.2));
        p.drawPolyline(path);
        p.setPen(QPen(QColor(255, 255, 255), 0.9));
        p.drawPolyline(path);
    }
    p.restore();
}

void drawWindowFrame(QPainter& p, float flash) {
    // Iron bars, lit by the sky behind them.
    p.save();
    // The bars are plain boxes from y 96 to 136, so the clip is what gives them the shape of the
    // arch.
    p.setClipPath(windowOpening(), Qt::IntersectClip);
    for (int i = 0; i < 3; ++i) {
        const qreal x = 374.5 + i * 12.5;
        QLinearGradient g(x - 1.5, 0, x + 1.5, 0);
        g.setColorAt(0, QColor(18, 16, 20));
        g.setColorAt(0.5, mix(QColor(60, 55, 62), QColor(200, 200, 255), flash * 0.6f));
        g.setColorAt(1, QColor(14, 12, 16));
        p.fillRect(QRectF(x - 1.5, 96, 3, 40), g);
    }
    p.fillRect(QRectF(360, 117, 56, 2.2), QColor(25, 22, 28));
    p.restore();
    // The flash washes the stone just inside the opening.
    if (flash > 0) {
        QPainterPath inner = windowOpening();
        // Drawn after the restore, because the clip would cut away the outer half of this stroke.
        p.setPen(QPen(QColor(170, 175, 255, int(120 * flash)), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(inner);
    }
}

// Takes frames 0 to 24 and checks no range. Strikes peak at frames 2 and 9, and a weaker flicker
// at 15 comes without a bolt. The closing zeros return the window to rest.
float flashAt(int f) {
    static const float env[kFramesC] = {0.15f, 0.0f, 1.0f, 0.8f, 0.55f, 0.3f, 0.18f, 0.1f, 0.05f, 0.7f, 0.45f, 0.25f,
                                        0.14f, 0.08f, 0.05f, 0.22f, 0.1f, 0.05f, 0.03f, 0.02f, 0.01f, 0.0f, 0.0f, 0.0f,
                                        0.0f};
    return env[f];
}
// The stroke shows in frames 2 to 4 and 9 to 10; after that the strike is just fading light.
int boltAt(int f) { return (f >= 2 && f <= 4) ? 1 : (f >= 9 && f <= 10 ? 2 : 0); }

// Frame 1 and frames 21 to 24 draw nothing and so keep the plate's own unlit window.
void drawActorC(QPainter& p, int f) {
    const float flash = flashAt(f);
    if (flash <= 0 && boltAt(f) == 0) return;  // the rest frame is the background itself
    drawSky(p, flash, boltAt(f));
    drawWindowFrame(p, flash);
}

// ---- the sorcerer ---------------------------------------------------------------------------
struct Pose {
    // breathe, spark, skullGlow and blink run from 0 to 1, tilt is in radians, and sway, lean and
    // staffLift are in design pixels. The casting frames leave sway, tilt and blink at these
    // defaults.
    float breathe = 0, sway = 0, lean = 0, tilt = 0;
    float staffLift = 0, orbPower = 1, orbPhase = 0;
    QPointF leftHand{212, 262};
    float skullGlow = 0, spark = 0, blink = 0;
};

// Each idle wave makes a whole number of turns in 42 frames (breath two, sway one, orb three), so
// frame 41 runs on into frame 0. A new wave needs a whole number too.
Pose poseAt(int f) {
    Pose s;
    if (f < 42) {
        const float t = f / 42.0f;
        s.breathe = 0.5f - 0.5f * std::cos(kTau * t * 2);
        s.sway = 1.5f * std::sin(kTau * t);
        s.tilt = 0.04f * std::sin(kTau * t + 1.0f);
        s.orbPhase = t * 3;
        s.orbPower = 1.0f + 0.12f * std::sin(kTau * t * 3);
        s.leftHand = QPointF(212 + 1.5 * std::sin(kTau * t), 262 + 1.5 * s.breathe);
        s.blink = (f == 30 || f == 31) ? 1.0f : 0.0f;
        return s;
    }
    const float u = static_cast<float>(f - 42);  // 0 .. 26
    // The orb and the breath keep their idle rates and start from zero, as they do at frame 0, and
    // the hand tracks open at the idle hand's (212, 262). The cast can therefore follow the end of
    // the loop.
    s.orbPhase = u / 42.0f * 3;
    s.breathe = 0.5f - 0.5f * std::cos(kTau * (u / 21.0f));
    // Keys are {u, value}. The staff is up from u 6 to 14 while the power climbs to 2.3 at u 12.
    // The hand is high from u 8 to 14 and comes down to (187, 218) at u 24, next to the skull.
    static const Track lift{{0, 0}, {6, 12}, {14, 12}, {18, 0}, {26, 0}};
    static const Track power{{0, 1}, {5, 1.3f}, {9, 2.2f}, {12, 2.3f}, {15, 1.4f}, {18, 1.0f}, {26, 1.0f}};
    static const Track hx{{0, 212}, {4, 218}, {8, 222}, {14, 224}, {18, 214}, {21, 205}, {23, 205}, {24, 187},
                          {25, 186}, {26, 193}};
    static const Track hy{{0, 262}, {4, 228}, {8, 196}, {14, 194}, {18, 200}, {21, 203}, {23, 204}, {24, 218},
                          {25, 219}, {26, 213}};
    // Negative values lean him left, toward the lectern.
    static const Track lean{{0, 0}, {14, 0}, {20, -4}, {23, -5}, {24, -8}, {25, -8}, {26, -6}};
    s.staffLift = lift.at(u);
    s.orbPower = power.at(u);
    s.leftHand = QPointF(hx.at(u), hy.at(u));
    s.lean = lean.at(u);
    // Frames 51 to 55, when the hand is up and the orb near its strongest.
    s.spark = (u >= 9 && u <= 13) ? 1.0f : 0.0f;
    // The eyes light when the hand keys arrive at u 24, burn fully for two frames and drop to 0.6
    // in the last.
    s.skullGlow = u >= 24 ? (u >= 26 ? 0.6f : 1.0f) : 0.0f;
    return s;
}

// The orb's light, its drawing, the staff's top and the lightning all start from this point, so
// they rise together.
QPointF orbAt(const Pose& s) { return QPointF(285, 156 - s.staffLift); }

// Paints back to front: staff, robe, head, right arm, orb, left arm, then the lightning and the
// skull's eyes. `f` only seeds the lightning; the rest comes from the pose.
void drawSorcerer(QPainter& p, const Pose& s, int f) {
    Lighting L = roomLights();
    const QPointF orb = orbAt(s);
    // Both figures grow with the orb's power: 70 and 0.8 at power 1 become 161 and 1.84 at 2.3.
    L.lights.push_back({orb, QColor(170, 120, 255), 70.0f * s.orbPower, 0.8f * s.orbPower});
    const float cx = 243;
    const float shoulderY = 180 - s.breathe * 1.5f;
    const QPointF neck(cx + s.lean, shoulderY - 10);
    // Lean moves the neck and left shoulder fully, the right shoulder by 0.7 and the waist by
    // about half, while the hem ignores it, so he bends over planted feet.
    const QPointF lSh(cx - 20 + s.lean, shoulderY + 2), rSh(cx + 20 + s.lean * 0.7f, shoulderY + 2);

    softShadow(p, QPointF(cx, 376), 46, 4.5, 0.7);

    // Staff behind the right hand: dark wood with an iron claw holding the orb.
    const QPointF rHand(283, 238 - s.staffLift);
    // Orb, hand and staff foot all subtract staffLift, which keeps the staff's length and the grip
    // on it fixed.
    const QPointF staffTop = orb + QPointF(0, 8), staffBottom(282, 374 - s.staffLift);
    shadeShape(p, capsule(staffTop, staffBottom, 2.0, 2.4), QColor(95, 62, 40), L, 1.0f, 1.2f);

    // Robe: a bell of cloth from the shoulders to the floor, gathered at the waist.
    const float sw = s.sway;
    QPainterPath robe;
    robe.moveTo(lSh + QPointF(-4, 0));
    robe.cubicTo(QPointF(cx - 26 + s.lean * 0.6f, 230), QPointF(cx - 30 + sw, 300), QPointF(cx - 38 + sw * 1.5f, 376));
    robe.quadTo(QPointF(cx, 381), QPointF(cx + 40 + sw * 1.5f, 376));
    robe.cubicTo(QPointF(cx + 30 + sw, 300), QPointF(cx + 26 + s.lean * 0.4f, 230), rSh + QPointF(4, 0));
    robe.quadTo(neck + QPointF(0, -4), lSh + QPointF(-4, 0));
    robe.closeSubpath();
    const QColor cloth(104, 58, 120);
    shadeShape(p, robe, cloth, L, 1.0f, 2.2f);
    // Folds: darker troughs falling from the waist.
    p.save();
    p.setClipPath(robe, Qt::IntersectClip);
    for (int i = -2; i <= 2; ++i) {
        QPainterPath fold;
        fold.moveTo(cx + i * 6 + s.lean * 0.5f, 252);
        fold.cubicTo(QPointF(cx + i * 9 + sw * 0.5f, 300), QPointF(cx + i * 12 + sw, 340),
                     QPointF(cx + i * 14 + sw * 1.4f, 378));
        p.setPen(QPen(QColor(20, 10, 26, 150), 2.4));
        p.drawPath(fold);
        p.setPen(QPen(QColor(140, 100, 170, 50), 1.0));
        p.drawPath(fold.translated(2, 0));
    }
    // Gold trim at the hem and a cord at the waist.
    p.setPen(QPen(QColor(180, 135, 60), 2.0));
    // Runs 2 past the robe at each end; the clip trims it to the cloth.
    p.drawLine(QPointF(cx - 40 + sw * 1.5f, 373), QPointF(cx + 42 + sw * 1.5f, 373));
    p.setPen(QPen(QColor(150, 110, 50), 2.2));
    p.drawLine(QPointF(cx - 24 + s.lean * 0.5f, 250), QPointF(cx + 24 + s.lean * 0.4f, 250));
    p.setPen(QPen(QColor(150, 110, 50), 1.6));
    p.drawLine(QPointF(cx - 4 + s.lean * 0.5f, 251), QPointF(cx - 7 + sw * 0.6f, 285));
    p.restore();

    // Hood and the face in its shadow.
    const QPointF head = neck + QPointF(s.sway * 0.3f, -18);
    p.save();
    p.translate(head);
    // QPainter rotates in degrees, so the radians are multiplied by 57.3: 0.04 becomes about 2.3
    // degrees.
    p.rotate(s.tilt * 57.3f);
    QPainterPath hood;
    hood.moveTo(-17, 16);
    hood.cubicTo(-20, -4, -12, -22, 2, -24);
    hood.cubicTo(14, -22, 20, -6, 17, 16);
    hood.quadTo(0, 22, -17, 16);
    shadeShape(p, hood.translated(head) .translated(-head), cloth.lighter(110), L, 1.0f, 2.0f);
    QPainterPath face;
    face.addEllipse(QPointF(0, 2), 10, 12.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 5, 9));
    p.drawPath(face);
    // A blink dims the eyes instead of hiding them: at blink 1 this is 0.15, an alpha of 38.
    const float eye = 1.0f - 0.85f * s.blink;
    for (int side = -1; side <= 1; side += 2) {
        glow(p, QPointF(side * 4.2, 2), 5, QColor(255, 170, 40), 0.6 * eye);
        p.setBrush(QColor(255, 220, 120, int(255 * eye)));
        p.drawEllipse(QPointF(side * 4.2, 2), 1.4, 0.9 + 0.3 * eye);
    }
    // Gold trim along the hood's opening.
    p.setPen(QPen(QColor(180, 135, 60), 1.4));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, so this runs from 20 to 160 degrees, over the top
    // of the opening.
    p.drawArc(QRectF(-11.5, -12, 23, 28), 20 * 16, 140 * 16);
    p.restore();

    // Right arm to the staff.
    QPointF rTarget = rHand;
    const QPointF rEl = reachJoint(rSh, rTarget, 32, 32, -1);
    shadeShape(p, capsule(rSh, rEl, 8, 7.5), cloth, L, 1.0f, 1.8f);
    shadeShape(p, capsule(rEl, rTarget + QPointF(-2, -2), 7, 9), cloth, L, 1.0f, 1.8f);
    shadeShape(p, capsule(rTarget + QPointF(-2, -3), rTarget + QPointF(1, 2), 3.6, 3.4), QColor(190, 160, 140), L, 1.0f,
               1.0f);

    // The orb in its claw.
    p.setPen(QPen(QColor(40, 36, 40), 1.6));
    p.drawLine(orb + QPointF(-4, 7), orb + QPointF(-5, -3));
    p.drawLine(orb + QPointF(4, 7), orb + QPointF(5, -3));
    const float flick = 0.85f + 0.15f * std::sin(kTau * s.orbPhase);
    glow(p, orb, 10 + 3 * s.orbPower, QColor(160, 110, 255), 0.45 * s.orbPower * flick);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 110, 230));
    p.drawEllipse(orb, 4.5, 4.5);
    p.setBrush(QColor(235, 220, 255));
    p.drawEllipse(orb + QPointF(-1, -1), 2.0 * flick, 2.0 * flick);

    // Left arm: at his side, raised to catch the lightning, or laid on the skull.
    QPointF lTarget = s.leftHand;
    const QPointF lEl = reachJoint(lSh, lTarget, 32, 32, 1);
    shadeShape(p, capsule(lSh, lEl, 8, 7.5), cloth, L, 1.0f, 1.8f);
    shadeShape(p, capsule(lEl, lTarget, 7, 7.5), cloth, L, 1.0f, 1.8f);
    // A unit vector along the forearm, used to place the fingers and the lightning's end. The
    // floor of 1 avoids a division by zero if hand and elbow coincide.
    const QPointF dir = (lTarget - lEl) / std::max(1.0, std::hypot(lTarget.x() - lEl.x(), lTarget.y() - lEl.y()));
    shadeShape(p, capsule(lTarget, lTarget + dir * 6, 3.6, 3.0), QColor(190, 160, 140), L, 1.0f, 1.0f);

    // Lightning drawn from the orb into the open hand.
    if (s.spark > 0) {
        // The seed changes with the frame, so the crackle jumps about, yet the same frame comes
        // out alike each time it is drawn.
        Rng r(500u + static_cast<uint32_t>(f));
        for (int k = 0; k < 2; ++k) {
            QPolygonF bolt;
            const QPointF a = orb, b = lTarget + dir * 4;
            for (int i = 0; i <= 8; ++i) {
                const float t = i / 8.0f;
                const QPointF n(-(b - a).y(), (b - a).x());
                // n is square to the line and as long as it, so a point strays by up to 9% of the
                // distance. The two ends stay pinned to the orb and the fingers.
                bolt << a + (b - a) * t + n * (i == 0 || i == 8 ? 0 : r.range(-0.09f, 0.09f));
            }
            p.setPen(QPen(QColor(190, 150, 255, 200), 2.0));
            p.drawPolyline(bolt);
            p.setPen(QPen(QColor(250, 240, 255), 0.8));
            p.drawPolyline(bolt);
        }
        glow(p, lTarget + dir * 4, 9, QColor(180, 140, 255), 0.5);
    }
    // The skull answers the touch.
    if (s.skullGlow > 0) {
        for (int side = -1; side <= 1; side += 2) {
            // These offsets repeat those of the sockets in drawSkullAndCandle and have to change
            // with them.
            const QPointF e = kSkull + QPointF(side * 3.6, -1.5);
            glow(p, e, 6, QColor(120, 255, 120), 0.7 * s.skullGlow);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 255, 190, int(255 * s.skullGlow)));
            p.drawEllipse(e, 1.3, 1.3);
        }
    }
}

void drawActorA(QPainter& p, int f) { drawSorcerer(p, poseAt(f), f); }

// ---- the room -------------------------------------------------------------------------------
void drawSkullAndCandle(QPainter& p, const Lighting& L) {
    // Lectern: a stone column with a slanted top slab.
    QPainterPath column;
    column.addRect(QRectF(160, 240, 34, 132));
    shadeShape(p, column, QColor(96, 84, 76), L, 0.8f, 1.5f);
    p.fillRect(QRectF(158, 366, 38, 8), QColor(40, 32, 30));
    QPainterPath slab;
    slab.moveTo(148, 234);
    slab.lineTo(199, 234);
    slab.lineTo(197, 241);
    slab.lineTo(150, 241);
    slab.closeSubpath();
    shadeShape(p, slab, QColor(110, 96, 86), L, 1.0f, 1.2f);
    // Candle stub with a small flame and drips.
    shadeShape(p, capsule(kCandle + QPointF(0, 7), kCandle + QPointF(0, -3), 2.6, 2.4), QColor(210, 190, 150), L, 1.0f,
               1.0f);
    drawFlame(p, kCandle + QPointF(0, -4), 3.2, 8, 0.3f, 12);
    // Skull: cranium, cheeks, jaw, dark sockets.
    QPainterPath skull;
    skull.addEllipse(kSkull + QPointF(0, -3), 9, 8);
    skull.addRoundedRect(QRectF(kSkull.x() - 6, kSkull.y() + 1, 12, 8), 2.5, 2.5);
    shadeShape(p, skull.simplified(), QColor(210, 195, 160), L, 1.0f, 1.3f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 12, 10));
    p.drawEllipse(kSkull + QPointF(-3.6, -1.5), 2.4, 2.2);
    p.drawEllipse(kSkull + QPointF(3.6, -1.5), 2.4, 2.2);
    QPainterPath nose;
    nose.moveTo(kSkull + QPointF(0, 1));
    nose.lineTo(kSkull + QPointF(-1.2, 3.5));
    nose.lineTo(kSkull + QPointF(1.2, 3.5));
    nose.closeSubpath();
    p.drawPath(nose);
    p.setPen(QPen(QColor(40, 28, 22), 0.8));
    for (int i = -2; i <= 2; ++i) p.drawLine(kSkull + QPointF(i * 2, 5.5), kSkull + QPointF(i * 2, 8.5));
}

QImage paintPlate() {
    const int W = 512;
    const Lighting L = roomLights();
    StoneStyle wall;
    wall.brickW = 44, wall.brickH = 22, wall.seed = 16, wall.stone = QColor(86, 76, 72);
    // The copy carries over whatever the wall style sets, and the next line replaces the brick
    // size, seed and colour.
    StoneStyle floor = wall;
    floor.brickW = 40, floor.brickH = 9, floor.seed = 17, floor.stone = QColor(80, 70, 64);
    QImage hi = paintRoom(L, wall, floor, 302, 256);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // Where the wall meets the floor.
    QLinearGradient base(0, 294, 0, 308);
    // The dark band is strongest at 60% of its 14 pixels, y 302.4, right by the 302 given to
    // paintRoom.
    base.setColorAt(0, QColor(0, 0, 0, 0));
    base.setColorAt(0.6, QColor(6, 4, 5, 170));
    base.setColorAt(1, QColor(6, 4, 5, 0));
    p.fillRect(QRectF(0, 294, W, 14), base);
    // Window recess: a deep stone frame with a sill.
    QPainterPath recess = windowOpening();
    p.setPen(QPen(QColor(30, 24, 26), 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(recess);
    p.setPen(QPen(QColor(120, 104, 96), 1.2));
    p.drawPath(recess.translated(-1.5, -1.5));
    // The unlit window has to be in the plate, since drawActorC leaves its dark frames untouched.
    // It comes after the recess and covers the inner half of that stroke.
    drawSky(p, 0, 0);
    drawWindowFrame(p, 0);
    p.fillRect(QRectF(356, 134, 62, 3), QColor(110, 96, 88));
    p.fillRect(QRectF(356, 137, 62, 2), QColor(30, 24, 24));
    // Torches on the side walls.
    drawWallTorch(p, QPointF(62, 190), 1.4f, 0.15f, 161);
    drawWallTorch(p, QPointF(462, 190), 1.4f, 0.6f, 162);
    // Chains hanging from the ceiling and a carved sigil above the doorway of the dark.
    p.setPen(QPen(QColor(40, 34, 34), 2.0));
    for (int c = 0; c < 2; ++c) {
        const qreal x = 120 + c * 290;
        for (int i = 0; i < 9; ++i) p.drawEllipse(QPointF(x + (i % 2) * 0.5, 6 + i * 6), 1.8, 3.2);
    }
    drawSkullAndCandle(p, L);
    p.end();
    return hi;
}

}  // namespace

// The plate holds the empty room and the master holds the room with both actors at rest. A and C
// are rendered over the plate, so no resting figure shows behind a moved arm. B is cut from the
// master and needs both rests painted first.
SceneArt scene16() {
    SceneArt art;
    art.title = "16";
    art.backgroundName = "Vorka16.gif";
    QImage plate = paintPlate();
    QImage master = plate;
    paintRest(master, kA, 0, drawActorA);
    // The window rests in its last frame, 24, because frame 0 already has a flash of 0.15.
    paintRest(master, kC, kFramesC - 1, drawActorC);
    art.background = downsample(master, kSuper);

    Actor a{"A SORCERER", kA, renderFrames(plate, kA, kFramesA, drawActorA)};
    // B is the lectern's top as the background shows it: it covers the figure's edge until his hand
    // reaches over it in the last frames.
    Actor b{"B LECTERN", kB, renderFrames(master, kB, 1, [](QPainter&, int) {})};
    Actor c{"C WINDOW", kC, renderFrames(plate, kC, kFramesC, drawActorC)};
    // The files and moments below refer to actors by their place in this list: 0, 1, 2.
    art.actors = {a, b, c};
    // 14 pages of 5 cells make 70 for 69 frames, so the last cell falls back to frame 0.
    for (int page = 0; page < 14; ++page)
        art.files.push_back({"sc16a_" + std::to_string(page) + ".gif", 0, page * 5, 5, 1, 0, {}});
    art.files.push_back({"sc16b.gif", 1, 0, 1, 1, 0, {}});
    // 32 cells for 25 frames: the other 7 show the resting window.
    art.files.push_back({"sc16c.gif", 2, 0, 8, 4, kFramesC - 1, {}});
    // The last two moments leave B out, so that the hand shows over the lectern.
    art.moments = {{{0, 1}, {1, 0}}, {{0, 20}, {1, 0}, {2, 2}}, {{0, 51}, {1, 0}, {2, 9}},
                   {{0, 60}, {1, 0}},  {{0, 66}},                {{0, 68}}};
    return art;
}

}  // namespace assetgen
