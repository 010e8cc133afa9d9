// Scene 17, the forge. A horned smith stands at his anvil, breathing and glancing at the furnace;
// one time in six he swings his hammer overhead and strikes the glowing bar twice in a shower of
// sparks. The furnace mouth roars on its own quick loop, and below it the bellows rise and fall.
#include <QLinearGradient>

#include <cmath>

#include "art/Common.h"
#include "art/Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
// The three rectangles do not overlap, so the actors can be painted in any order without covering
// each other.
constexpr Rect kA{243, 87, 179, 293}, kB{125, 244, 35, 28}, kD{59, 282, 107, 53};
// A's 45 frames are 24 of idling (0 to 23) and 21 of hammering (24 to 44). poseAt and the page
// loops in scene17 have the split written in as numbers.
constexpr int kFramesA = 45, kFramesB = 21, kFramesD = 48;
const QPointF kFurnace(142, 262);
// The bar, its glow, its light and the sparks are all placed from this point, but the anvil's
// outline is in plain numbers and does not follow it.
const QPointF kAnvilTop(292, 322);

// Used by the plate, the bellows and the smith, so the moving parts are lit like the room around
// them.
Lighting forgeLights() {
    Lighting l;
    l.ambient = QColor(14, 10, 12);
    l.lights.push_back({kFurnace, QColor(255, 130, 50), 260, 1.5f});
    l.lights.push_back({QPointF(470, 140), QColor(255, 150, 70), 170, 0.8f});
    l.lights.push_back({kAnvilTop + QPointF(0, -6), QColor(255, 120, 40), 60, 0.6f});
    return l;
}

// ---- B: the fire in the furnace mouth ---------------------------------------------------------
QPainterPath mouthPath() {
    // The plate strokes this outline and drawActorB clips to it, so both need the same path. Its
    // crown is at (256 + 240) / 2 = 248, inside B's top edge of 244.
    QPainterPath m;
    m.moveTo(128, 271);
    m.lineTo(128, 256);
    m.quadTo(142.5, 240, 157, 256);
    m.lineTo(157, 271);
    m.closeSubpath();
    return m;
}

// Repaints the whole mouth from an opaque backdrop up, so nothing of the plate shows through. The
// waves run at whole multiples of `phase`, which is what makes frame 20 match frame 0; a
// fractional multiple would make the fire jump at the loop.
void drawActorB(QPainter& p, int f) {
    const float phase = f / 20.0f;  // the loop: frame 20 leads back into frame 0
    p.save();
    p.setClipPath(mouthPath(), Qt::IntersectClip);
    QLinearGradient back(0, 246, 0, 272);
    back.setColorAt(0, QColor(60, 12, 6));
    back.setColorAt(1, QColor(200, 70, 10));
    p.fillRect(QRectF(125, 244, 35, 28), back);
    // Odd flames run through their cycle twice per loop, even ones once, each from its own offset.
    // For i = 1 at frame 10, 0.5 * 2 + 0.31 = 1.31 wraps to 0.31, its value at frame 0.
    for (int i = 0; i < 4; ++i)
        drawFlame(p, QPointF(131 + i * 7.5, 270), 8, 16 + 4 * std::sin(kTau * (phase + i * 0.27f)),
                  std::fmod(phase * (i % 2 ? 2 : 1) + i * 0.31f, 1.0f), 40 + i, 1.0f);
    // The bed of coals.
    Rng r(9);
    // The fixed seed gives each coal the same height in every frame, so the bed only pulses. The
    // pulse stays between 0.2 and 1.
    for (int i = 0; i < 9; ++i) {
        const float pulse = 0.6f + 0.4f * std::sin(kTau * (phase * ((i % 3) + 1) + i * 0.13f));
        p.setPen(Qt::NoPen);
        p.setBrush(mix(QColor(120, 20, 5), QColor(255, 200, 80), pulse));
        p.drawEllipse(QPointF(130 + i * 3.3, 269 + r.range(-1, 1)), 2.2, 1.6);
    }
    p.restore();
}

// ---- D: the bellows ---------------------------------------------------------------------------
void drawActorD(QPainter& p, int f) {
    const Lighting L = forgeLights();
    // Goes from 0 at frame 0 to 1 at frame 47, so the 48 frames hold just the opening stroke.
    const float open = 0.5f - 0.5f * std::cos(3.14159265f * f / 47.0f);  // eased at both turns
    // The top board swings from 2 to 19 degrees, turned into radians here.
    const float angle = (2 + 17 * open) * kTau / 360;
    const QPointF hinge(150, 318);
    const float len = 78;
    const QPointF tipBottom = hinge + QPointF(-len, 4);
    // Minus the sine because y grows downward. The tip rises from about y 315 to 293, while the
    // bottom board stays where it is.
    const QPointF tipTop = hinge + QPointF(-len * std::cos(angle), -len * std::sin(angle));
    // Leather between the boards, in pleats.
    QPainterPath leather;
    leather.moveTo(hinge);
    const int pleats = 5;
    for (int i = 0; i <= pleats; ++i) {
        const float t = float(i) / pleats;
        const QPointF top = lerpp(hinge, tipTop, t), bottom = lerpp(hinge + QPointF(0, 4), tipBottom, t);
        const QPointF mid = (top + bottom) / 2 + QPointF(-3 - 5 * open, 0) * (i % 2 ? 1.0 : 0.4);
        leather.lineTo(mid.x() - 0, mid.y());
        (void)top;
    }
    // The leather's side between the two boards, bulging past their tips by a curve. The boards
    // are drawn later and cover its edges.
    QPainterPath sides;
    sides.moveTo(hinge);
    sides.lineTo(tipTop);
    sides.cubicTo(tipTop + QPointF(-6, 6), tipBottom + QPointF(-6, -4), tipBottom);
    sides.lineTo(hinge + QPointF(0, 4));
    sides.closeSubpath();
    shadeShape(p, sides, QColor(120, 70, 45), L, 0.8f, 1.5f);
    p.save();
    p.setClipPath(sides, Qt::IntersectClip);
    // Starts at 1 and stops before `pleats`, leaving out the lines that would fall on the hinge
    // and the tips.
    for (int i = 1; i < pleats; ++i) {
        const float t = float(i) / pleats;
        p.setPen(QPen(QColor(40, 20, 14, 200), 1.4));
        p.drawLine(lerpp(hinge, tipTop, t), lerpp(hinge + QPointF(0, 4), tipBottom, t));
    }
    p.restore();
    // Boards, the nozzle and the handle.
    auto board = [&](QPointF a, QPointF b, qreal w) {
        shadeShape(p, capsule(a, b, w, w), QColor(130, 90, 55), L, 1.0f, 1.2f);
    };
    board(hinge + QPointF(0, 5), tipBottom + QPointF(0, 1), 2.6);
    board(hinge, tipTop, 2.6);
    // tipTop lies exactly `len` from the hinge, so this has length 1 and the handle reaches 10
    // beyond the board. Closed, that is x 62, close to rectangle D's left edge at 59.
    const QPointF dir = (tipTop - hinge) / len;
    board(tipTop, tipTop + dir * 10 + QPointF(0, -2), 1.8);
    shadeShape(p, capsule(hinge + QPointF(0, 2), hinge + QPointF(12, 2), 3.4, 2.0), QColor(120, 110, 110), L, 1.0f, 1.0f);
    // Iron bands.
    for (float t : {0.3f, 0.7f}) {
        p.setPen(QPen(QColor(60, 56, 60), 1.6));
        p.drawLine(lerpp(hinge, tipTop, t) + QPointF(0, -2), lerpp(hinge, tipTop, t) + QPointF(0, 2));
    }
    (void)leather;
}

// ---- A: the smith -----------------------------------------------------------------------------
struct Pose {
    // breathe and look run from 0 to 1, with look at 1 turned fully to the furnace; bob is in
    // pixels, downward.
    float breathe = 0, look = 0, bob = 0;
    QPointF hand{300, 282};  // hammer hand
    float hammerAngle = 1.9f;  // direction from hand to head, radians (y down)
    float sparks = 0;
    int strike = 0;
};

// One breath as `t` goes from 0 to 1, with equal poses at both ends. poseAt also uses it for the
// poses that the hammering starts from and returns to.
Pose idlePose(float t) {
    Pose s;
    s.breathe = 0.5f - 0.5f * std::cos(kTau * t);
    s.look = 0.5f - 0.5f * std::cos(kTau * t);  // turns toward the furnace and back
    s.bob = s.breathe * 1.5f;
    s.hand = QPointF(298 + 1.5 * std::sin(kTau * t), 282 + s.breathe * 1.5);
    s.hammerAngle = 1.75f + 0.06f * std::sin(kTau * t);
    return s;
}

// Frame 23 gives t = 1, the same pose as frame 0. From frame 24 on, the tracks take over the hand
// and the hammer.
Pose poseAt(int f) {
    if (f <= 23) return idlePose(f / 23.0f);
    const float u = static_cast<float>(f - 24);  // 0 .. 20, then the loop's frame 8
    const Pose from = idlePose(0), to = idlePose(8 / 23.0f);
    // The key at -1 repeats the idle hand's 298, as the other two tracks do with 282 and 1.75. The
    // swing's first frame, u = 0, is thus already one step into the motion.
    static const Track hx{{-1, 298}, {3, 330}, {5, 336}, {6, 300}, {7, 292}, {9, 318}, {11, 336}, {12, 300}, {13, 292},
                          {16, 300}, {21, 0}};
    static const Track hy{{-1, 282}, {3, 150}, {5, 128}, {6, 250}, {7, 286}, {9, 200}, {11, 128}, {12, 250},
                          {13, 286}, {16, 286}, {21, 0}};
    // Angles with y downward: 1.75 hangs the hammer almost straight down, -1.6 points it straight
    // up, and 3.1 lays it out to the left.
    static const Track ha{{-1, 1.75f}, {3, -1.2f}, {5, -1.6f}, {6, 2.4f}, {7, 3.1f}, {9, 0.2f}, {11, -1.6f},
                          {12, 2.4f}, {13, 3.1f}, {16, 2.6f}, {21, 0}};
    Pose s = from;
    // Stays 0 through u = 16 and would reach 1 at 21, one step past the last frame.
    const float blendOut = smoothstep(16, 21, u);
    s.hand = lerpp(QPointF(hx.at(u), hy.at(u)), to.hand, blendOut);
    s.hammerAngle = lerpf(ha.at(u), to.hammerAngle, blendOut);
    s.breathe = lerpf(0.6f, to.breathe, blendOut);
    s.look = lerpf(0.0f, to.look, blendOut);
    // Two pixels of sag for the three frames around each blow, u 7 and 13.
    s.bob = (u >= 6 && u <= 8) || (u >= 12 && u <= 14) ? 2.0f : 0.0f;
    s.strike = (u == 7 || u == 13) ? 1 : 0;
    // Full sparks in frames 31 and 37, half in the frame after each, none otherwise.
    s.sparks = (u == 7 || u == 13) ? 1.0f : (u == 8 || u == 14) ? 0.5f : 0.0f;
    return s;
}

void drawHammer(QPainter& p, QPointF hand, float angle, const Lighting& L) {
    // d points along the handle from the hand and n is square to it, so the whole hammer turns
    // with `angle`. The handle starts 6 behind the hand, and the head reaches 10 to one side and 8
    // to the other.
    const QPointF d(std::cos(angle), std::sin(angle));
    const QPointF n(-d.y(), d.x());
    const QPointF end = hand + d * 34;
    shadeShape(p, capsule(hand - d * 6, end, 2.2, 2.2), QColor(110, 75, 45), L, 1.0f, 1.0f);
    QPainterPath head;
    head.moveTo(end + n * 10 + d * 5);
    head.lineTo(end - n * 8 + d * 5);
    head.lineTo(end - n * 8 - d * 5);
    head.lineTo(end + n * 10 - d * 5);
    head.closeSubpath();
    shadeShape(p, head, QColor(120, 116, 120), L, 1.0f, 1.5f);
}

// Paints back to front: far arm, legs, torso, apron, head, then the hammer arm. `f` only seeds the
// sparks.
void drawSmith(QPainter& p, const Pose& s, int f) {
    Lighting L = forgeLights();
    const QColor skin(150, 70, 55), leather(90, 56, 36), horn(200, 180, 150);
    const float cx = 356;
    // Half of bob lowers the hips while the feet stay at y 368, so the knees bend to take it up.
    const float hipY = 288 + s.bob * 0.5f;
    softShadow(p, QPointF(cx, 376), 60, 5, 0.7);
    // Far arm (his left): hand on the hip.
    const QPointF farSh(cx + 30, 196 - s.breathe * 1.5f);
    QPointF farHand(cx + 34, 268);
    const QPointF farEl = reachJoint(farSh, farHand, 44, 40, -1);
    shadeShape(p, capsule(farSh, farEl, 13, 10), scaled(skin, 0.8f), L, 1.0f, 2.0f);
    shadeShape(p, capsule(farEl, farHand, 10, 8), scaled(skin, 0.8f), L, 1.0f, 2.0f);
    // Legs, thick, with iron-shod boots.
    for (int side = -1; side <= 1; side += 2) {
        const QPointF hip(cx + side * 16, hipY);
        QPointF foot(cx + side * 28 - 6, 368);
        // Thigh and shin together reach 84. At rest the right-hand leg spans about 80, so its knee
        // is slightly bent; the signs send the two knees opposite ways.
        const QPointF knee = reachJoint(hip, foot, 44, 40, side > 0 ? 1.0f : -1.0f);
        // The right-hand leg gets 0.8 of the skin colour, like the far arm, to set it behind.
        shadeShape(p, capsule(hip, knee, 15, 12), scaled(skin, side > 0 ? 0.8f : 1.0f), L, 1.0f, 2.0f);
        shadeShape(p, capsule(knee, foot, 12, 10), scaled(skin, side > 0 ? 0.8f : 1.0f), L, 1.0f, 2.0f);
        QPainterPath boot;
        boot.addRoundedRect(QRectF(foot.x() - 14, foot.y() - 6, 26, 12), 4, 4);
        shadeShape(p, boot, QColor(60, 56, 60), L, 1.0f, 1.5f);
    }
    // Torso: barrel chest over a leather apron.
    const float chestY = 214 - s.breathe * 2;
    QPainterPath torso;
    // The shoulders rise with the breath while the lower edge follows the hips, so the chest
    // stretches between them.
    torso.moveTo(cx - 34, 190 - s.breathe * 1.5f);
    torso.cubicTo(QPointF(cx - 48, chestY), QPointF(cx - 36, 270), QPointF(cx - 22, hipY + 4));
    torso.lineTo(cx + 24, hipY + 4);
    torso.cubicTo(QPointF(cx + 40, 270), QPointF(cx + 48, chestY), QPointF(cx + 34, 190 - s.breathe * 1.5f));
    torso.quadTo(QPointF(cx, 178 - s.breathe * 1.5f), QPointF(cx - 34, 190 - s.breathe * 1.5f));
    shadeShape(p, torso, skin, L, 1.0f, 2.5f);
    // Chest and belly shapes.
    p.setPen(QPen(QColor(60, 20, 15, 140), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(cx - 30, chestY - 16, 28, 22), 200 * 16, 140 * 16);
    p.drawArc(QRectF(cx + 2, chestY - 16, 28, 22), 200 * 16, 140 * 16);
    QPainterPath apron;
    // Fixed in place from y 236 to about 340, which hides the seam between torso and legs, near
    // 292, through the whole motion.
    apron.moveTo(cx - 30, 236);
    apron.lineTo(cx + 32, 236);
    apron.lineTo(cx + 36, 340);
    apron.quadTo(QPointF(cx, 346), QPointF(cx - 34, 340));
    apron.closeSubpath();
    shadeShape(p, apron, leather, L, 1.0f, 2.0f);
    p.setPen(QPen(QColor(40, 26, 18), 2.0));
    p.drawLine(QPointF(cx - 30, 238), QPointF(cx - 38, 196));
    p.drawLine(QPointF(cx + 30, 238), QPointF(cx + 36, 196));
    // Head: heavy brow, jaw with tusks, curled horns.
    const QPointF head(cx - 6 - 6 * s.look, 160 - s.breathe * 1.5f);
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath hornPath;
        const QPointF base = head + QPointF(side * 12, -10);
        hornPath.moveTo(base + QPointF(-4, 2));
        hornPath.cubicTo(base + QPointF(side * 18, -8), base + QPointF(side * 26, -26), base + QPointF(side * 14, -38));
        hornPath.cubicTo(base + QPointF(side * 20, -24), base + QPointF(side * 10, -10), base + QPointF(4, 2));
        hornPath.closeSubpath();
        shadeShape(p, hornPath, horn, L, 1.0f, 1.5f);
    }
    QPainterPath skull;
    skull.addEllipse(head, 19, 21);
    skull.addRoundedRect(QRectF(head.x() - 15, head.y() + 2, 30, 22), 8, 8);
    shadeShape(p, skull.simplified(), skin, L, 1.0f, 2.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 10, 8));
    p.drawRect(QRectF(head.x() - 13 - 3 * s.look, head.y() - 4, 26, 6));
    for (int side = -1; side <= 1; side += 2) {
        const QPointF eye = head + QPointF(side * 6 - 4 * s.look, -1);
        glow(p, eye, 5, QColor(255, 160, 40), 0.5);
        p.setBrush(QColor(255, 220, 120));
        p.drawEllipse(eye, 2.0, 1.2);
        p.setBrush(QColor(235, 225, 200));
        QPainterPath tusk;
        tusk.moveTo(head + QPointF(side * 9, 18));
        tusk.lineTo(head + QPointF(side * 12, 8));
        tusk.lineTo(head + QPointF(side * 6, 17));
        tusk.closeSubpath();
        p.drawPath(tusk);
    }
    // Hammer arm (his right, nearest the anvil).
    const QPointF sh(cx - 32, 198 - s.breathe * 1.5f);
    QPointF hand = s.hand;
    // The bend flips once the hand rises above y 200, about shoulder height, so the elbow suits
    // both the raised and the lowered arm.
    const QPointF el = reachJoint(sh, hand, 46, 44, hand.y() < 200 ? -1.0f : 1.0f);
    shadeShape(p, capsule(sh, el, 14, 11), skin, L, 1.0f, 2.2f);
    // Comes between upper arm and forearm: the forearm and fist then cover the handle, and the
    // hand seems to close around it.
    drawHammer(p, hand, s.hammerAngle, L);
    shadeShape(p, capsule(el, hand, 11, 9), skin, L, 1.0f, 2.2f);
    QPainterPath fist;
    fist.addEllipse(hand, 8, 7);
    shadeShape(p, fist, skin, L, 1.0f, 1.5f);
    // Sparks from the bar when the hammer lands.
    if (s.sparks > 0) {
        // A seed per frame gives each shower its own pattern, and the same one each time that
        // frame is drawn.
        Rng r(300u + static_cast<uint32_t>(f));
        glow(p, kAnvilTop + QPointF(0, -4), 26 * s.sparks, QColor(255, 200, 90), 0.8 * s.sparks);
        for (int i = 0; i < 26; ++i) {
            // Negative angles point up, so the sparks fan from almost flat left to almost flat
            // right. They fly up to 48 in the frame of the blow and 24 in the next.
            const float a = r.range(-3.0f, -0.15f), d = r.range(6, 48) * s.sparks;
            const QPointF from = kAnvilTop + QPointF(0, -4);
            const QPointF to = from + QPointF(std::cos(a) * d, std::sin(a) * d * 0.8f);
            p.setPen(QPen(QColor(255, 220, 140, 230), 1.0));
            // Draws the outer 40% of the flight. A spark going straight up with d = 40 ends 32
            // above the bar and starts at 19.2.
            p.drawLine(lerpp(from, to, 0.6f), to);
        }
    }
}

void drawActorA(QPainter& p, int f) { drawSmith(p, poseAt(f), f); }

// ---- the room -------------------------------------------------------------------------------
QImage paintPlate() {
    const Lighting L = forgeLights();
    StoneStyle wall;
    wall.brickW = 38, wall.brickH = 19, wall.seed = 27, wall.stone = QColor(84, 74, 70);
    StoneStyle floor = wall;
    floor.brickW = 36, floor.brickH = 8, floor.seed = 28, floor.stone = QColor(74, 64, 58);
    QImage hi = paintRoom(L, wall, floor, 300, 200);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // Furnace: a brick dome with a chimney, its mouth where the fire burns.
    QPainterPath dome;
    dome.moveTo(92, 300);
    dome.lineTo(92, 236);
    // The top of the curve is at y 186.5, where the chimney, drawn down to 186, meets it.
    dome.cubicTo(92, 170, 193, 170, 193, 236);
    dome.lineTo(193, 300);
    dome.closeSubpath();
    shadeShape(p, dome, QColor(120, 70, 50), L, 0.6f, 2.0f);
    p.save();
    p.setClipPath(dome);
    p.setPen(QPen(QColor(35, 18, 14, 200), 1.2));
    for (int row = 0; row < 12; ++row) {
        const qreal y = 190 + row * 9;
        p.drawLine(QPointF(80, y), QPointF(200, y));
        for (int c = 0; c < 8; ++c) {
            // Odd rows shift by 8, half a brick, so the upright joints alternate. Lines run past
            // the dome and the clip trims them.
            const qreal x = 90 + c * 16 + (row % 2) * 8;
            p.drawLine(QPointF(x, y), QPointF(x, y + 9));
        }
    }
    p.restore();
    QPainterPath chimney;
    chimney.addRect(QRectF(124, 0, 38, 186));
    shadeShape(p, chimney, QColor(100, 62, 46), L, 0.6f, 2.0f);
    // Mouth surround, glow on the floor in front of it.
    p.setPen(QPen(QColor(40, 20, 14), 4));
    p.setBrush(Qt::NoBrush);
    // Strokes the rim alone. The fire comes from actor B, whose clip lets it cover the inner half
    // of this line.
    p.drawPath(mouthPath());
    glow(p, QPointF(142, 300), 80, QColor(255, 110, 30), 0.25);
    // Anvil on a stump, a glowing bar on it.
    QPainterPath stump;
    stump.addRect(QRectF(276, 340, 34, 34));
    shadeShape(p, stump, QColor(100, 70, 45), L, 1.0f, 1.5f);
    QPainterPath anvil;
    anvil.moveTo(262, 326);
    anvil.lineTo(316, 326);
    anvil.lineTo(322, 320);
    anvil.lineTo(334, 320);
    anvil.lineTo(324, 332);
    anvil.lineTo(306, 334);
    anvil.lineTo(308, 342);
    anvil.lineTo(280, 342);
    anvil.lineTo(282, 334);
    anvil.cubicTo(270, 334, 262, 330, 262, 326);
    anvil.closeSubpath();
    // The anvil lies inside the smith's rectangle and belongs to the plate, so his frames are
    // painted over it.
    shadeShape(p, anvil, QColor(90, 88, 96), L, 1.0f, 1.6f);
    glow(p, kAnvilTop + QPointF(0, -2), 14, QColor(255, 120, 30), 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 60));
    p.drawRoundedRect(QRectF(kAnvilTop.x() - 12, kAnvilTop.y() - 3, 24, 3.5), 1.5, 1.5);
    // Tools on the wall, a torch to the right.
    p.setPen(QPen(QColor(50, 44, 46), 2));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(228 + i * 10, 60), QPointF(228 + i * 10, 100 - i * 6));
    drawWallTorch(p, QPointF(470, 190), 1.3f, 0.4f, 171);
    p.end();
    return hi;
}

}  // namespace

// The room alone is the base for all frames; the master adds the three resting poses, and the
// background is made from it. Rendering the frames over the master would leave the resting smith
// visible behind the swinging one.
SceneArt scene17() {
    SceneArt art;
    art.title = "17";
    art.backgroundName = "Vorka17.gif";
    QImage plate = paintPlate();
    QImage master = plate;
    paintRest(master, kB, 0, drawActorB);
    paintRest(master, kD, 0, drawActorD);
    paintRest(master, kA, 0, drawActorA);
    art.background = downsample(master, kSuper);
    // Files and moments name actors by their place here: 0 the smith, 1 the fire, 2 the bellows.
    art.actors = {Actor{"A SMITH", kA, renderFrames(plate, kA, kFramesA, drawActorA)},
                  Actor{"B FURNACE FIRE", kB, renderFrames(plate, kB, kFramesB, drawActorB)},
                  Actor{"D BELLOWS", kD, renderFrames(plate, kD, kFramesD, drawActorD)}};
    // 8 pages of 3 hold the idle frames 0 to 23.
    for (int page = 0; page < 8; ++page)
        art.files.push_back({"sc17a_" + std::to_string(page) + ".gif", 0, page * 3, 3, 1, 0, {}});
    // 7 pages of 3 hold frames 24 to 44 of the same actor, the hammering.
    for (int page = 0; page < 7; ++page)
        art.files.push_back({"sc17c_" + std::to_string(page) + ".gif", 0, 24 + page * 3, 3, 1, 0, {}});
    art.files.push_back({"sc17d_0.gif", 2, 0, 5, 8, 0, {}});
    // Carries on at frame 40: 8 cells hold frames 40 to 47 and the other 32 show frame 0.
    art.files.push_back({"sc17d_1.gif", 2, 40, 5, 8, 0, {}});
    // 36 cells for 21 frames; the 15 left over show frame 0.
    art.files.push_back({"sc17b.gif", 1, 0, 18, 2, 0, {}});
    // Frames 31 and 37 are the two blows, so the contact sheet shows both showers of sparks.
    art.moments = {{{0, 1}, {1, 1}, {2, 1}}, {{0, 12}, {1, 12}, {2, 20}}, {{0, 27}, {1, 5}, {2, 40}},
                   {{0, 31}, {1, 9}, {2, 47}}, {{0, 35}, {1, 17}, {2, 30}}, {{0, 37}, {1, 3}, {2, 10}}};
    return art;
}

}  // namespace assetgen
