// Scene 2, the castle yard by night. Under a clouded moon, between a wall torch on the tower and a
// lantern on a nail, a rotting dead man in torn clothes stands at the hen house and slaps at its
// planks with one hand, twice, while the other paws at the boards; he sways and gapes between blows.
// The hens are awake: one has fled onto the roof, one peers out of the hatch.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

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
constexpr Rect kZ{185, 165, 72, 118};
constexpr int kFrames = 24;
// The blows land on these frames; the slap is heard with them.
constexpr int kFirstBlow = 6, kSecondBlow = 20;

const QPointF kTorch(132, 192);       // the torch's bracket on the tower
const QPointF kTorchFlame(132, 163);  // where its flame burns
const QPointF kTorch2(490, 196), kTorch2Flame(490, 171);  // a lesser torch on the far wall
const QPointF kLantern(273, 209);  // hung from a nail on the hen house's corner
const QPointF kMoon(440, 52);
constexpr float kGroundY = 236;  // where the yard meets the curtain wall
// The side of the hen house the dead man slaps: its near (front) edge and the far edge.
constexpr float kSideFront = 262, kSideBack = 244;
constexpr float kWallX = 250;  // the palm stops here

Lighting yardLights() {
    Lighting l;
    l.ambient = QColor(12, 13, 22);
    l.lights.push_back({kTorchFlame, QColor(255, 140, 60), 190, 1.35f});
    l.lights.push_back({kLantern, QColor(255, 175, 85), 140, 1.2f});
    l.lights.push_back({kTorch2Flame, QColor(255, 140, 60), 140, 0.9f});
    l.lights.push_back({kMoon, QColor(110, 125, 190), 1400, 0.30f});
    return l;
}


// ---- the hens --------------------------------------------------------------------------------
// A hen seen side on, `s` about a design pixel per unit (body about 12 long), facing +x or -x.
void drawHen(QPainter& p, QPointF at, float s, int facing, float wings, bool beakOpen, const Lighting& yard,
             bool legs = true) {
    // The bird is drawn in its own frame, so the yard's lights are carried into it. Pale feathers
    // catch what light there is.
    Lighting L;
    L.ambient = QColor(34, 34, 46);
    for (const Light& l : yard.lights) {
        const QPointF d = (l.pos - at) / s;
        L.lights.push_back({QPointF(d.x() * facing, d.y()), l.colour, l.radius / s, l.intensity});
    }
    p.save();
    p.translate(at);
    p.scale(s * facing, s);
    const QColor feather(236, 226, 206), dark(150, 120, 88);
    if (legs) {
        p.setPen(QPen(QColor(200, 150, 60), 0.9));
        p.drawLine(QPointF(-0.5, 3), QPointF(-1, 8));
        p.drawLine(QPointF(1.5, 3), QPointF(2, 8));
        p.drawLine(QPointF(-1, 8), QPointF(1, 8.4));
        p.drawLine(QPointF(2, 8), QPointF(4, 8.4));
    }
    // Tail feathers raised behind.
    QPainterPath tail;
    tail.moveTo(-4, 0);
    tail.cubicTo(-8, -3, -9, -8, -7.5, -10);
    tail.cubicTo(-6, -7, -4, -5, -1, -3);
    tail.closeSubpath();
    shadeShape(p, tail, dark, L, 0.6f, 0.8f);
    QPainterPath body;
    body.moveTo(-6, -2);
    body.cubicTo(-6, 3, -1, 5.5, 3, 4);
    body.cubicTo(6.5, 2.5, 7, -2, 5.5, -5);
    body.cubicTo(4, -7, 0, -4, -6, -2);
    shadeShape(p, body, feather, L, 0.8f, 0.9f);
    // Wing: folded along the body, or flung up in alarm.
    QPainterPath wing;
    if (wings > 0.5f) {
        wing.moveTo(-1, -2);
        wing.cubicTo(-3, -7, -6, -11, -9, -12);
        wing.cubicTo(-6, -9, -5, -7, -5.5, -5);
        wing.cubicTo(-3, -6, -1, -5, 2, -2);
        wing.closeSubpath();
    } else {
        wing.moveTo(-4, -1);
        wing.cubicTo(-2, -3, 2, -3, 3.5, -0.5);
        wing.cubicTo(2, 2.5, -2, 2.5, -4, -1);
    }
    shadeShape(p, wing, mix(feather, dark, 0.35f), L, 0.8f, 0.7f);
    // Neck and head.
    QPainterPath head;
    head.addEllipse(QPointF(6.2, -7.2), 2.6, 2.5);
    head.addEllipse(QPointF(5.2, -4.5), 2.2, 2.6);
    shadeShape(p, head.simplified(), feather, L, 0.8f, 0.7f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 25));
    QPainterPath comb;
    comb.moveTo(4.5, -9);
    comb.cubicTo(4.5, -11, 5.5, -11.2, 6, -10);
    comb.cubicTo(6.5, -11.6, 7.5, -11.4, 7.6, -9.6);
    comb.cubicTo(8.4, -10.5, 9.2, -9.6, 8.4, -8.4);
    comb.closeSubpath();
    p.drawPath(comb);
    p.drawEllipse(QPointF(8.3, -5.3), 0.8, 1.2);  // wattle
    p.setBrush(QColor(225, 170, 60));
    QPainterPath beak;
    beak.moveTo(8.3, -7.6);
    beak.lineTo(10.8, beakOpen ? -7.9 : -6.9);
    beak.lineTo(8.4, -6.8);
    if (beakOpen) {
        beak.lineTo(10.4, -5.6);
        beak.lineTo(8.2, -6.2);
    }
    beak.closeSubpath();
    p.drawPath(beak);
    p.setBrush(QColor(20, 12, 8));
    p.drawEllipse(QPointF(6.9, -7.6), 0.55, 0.55);
    p.restore();
}

// ---- the hen house ---------------------------------------------------------------------------
// The side face the dead man stands at: a quad from the far edge (244) to the near one (262).
QPolygonF sideFace() {
    return QPolygonF({QPointF(kSideBack, 200), QPointF(kSideFront, 196), QPointF(kSideFront, 262),
                      QPointF(kSideBack, 258)});
}

void drawHenHouse(QPainter& p, const Lighting& L) {
    const QColor wood(112, 84, 58), dryWood(128, 100, 70);
    softShadow(p, QPointF(312, 282), 72, 7, 0.8);
    // Legs.
    for (float x : {kSideBack + 1.5f, kSideFront + 2.0f, 368.0f})
        shadeShape(p, capsule(QPointF(x, 256), QPointF(x, x < 250 ? 272 : 280), 2.2, 2.2), scaled(wood, 0.8f), L,
                   0.6f, 1.0f);
    // The side face: boards running back in perspective.
    const QPolygonF side = sideFace();
    QPainterPath sidePath;
    sidePath.addPolygon(side);
    sidePath.closeSubpath();
    shadeShape(p, sidePath, scaled(wood, 0.85f), L, 0.4f, 1.0f);
    p.save();
    p.setClipPath(sidePath);
    for (int i = 1; i < 9; ++i) {
        const float t = i / 9.0f;
        const float yf = 196 + t * 66, yb = 200 + t * 58;
        p.setPen(QPen(QColor(30, 20, 14, 190), 0.8));
        p.drawLine(QPointF(kSideBack, yb), QPointF(kSideFront, yf));
        p.setPen(QPen(QColor(200, 150, 100, 40), 0.5));
        p.drawLine(QPointF(kSideBack, yb + 0.8), QPointF(kSideFront, yf + 0.8));
    }
    // Old smears where he has slapped before, and cracks in the grain.
    Rng r(221);
    for (int i = 0; i < 7; ++i) {
        const QPointF c(r.range(kSideBack + 2, kWallX + 6), r.range(204, 228));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(34, 40, 20, 90 + r.irange(0, 70)));
        p.drawEllipse(c, r.range(1.0f, 2.6f), r.range(1.6f, 3.6f));
        p.setPen(QPen(QColor(34, 40, 20, 100), 0.7));
        p.drawLine(c, c + QPointF(r.range(-1, 1), r.range(3, 9)));
    }
    p.restore();
    // The front face: upright boards, the gable above.
    QPainterPath front;
    front.moveTo(kSideFront, 196);
    front.lineTo(372, 196);
    front.lineTo(372, 262);
    front.lineTo(kSideFront, 262);
    front.closeSubpath();
    shadeShape(p, front, wood, L, 0.5f, 1.2f);
    QPainterPath gable;
    gable.moveTo(kSideFront, 197);
    gable.lineTo(317, 166);
    gable.lineTo(372, 197);
    gable.closeSubpath();
    shadeShape(p, gable, scaled(dryWood, 0.9f), L, 0.5f, 1.2f);
    p.save();
    p.setClipPath(front.united(gable));
    Rng g(222);
    for (float x = kSideFront + 9; x < 372; x += 9 + g.range(-1.0f, 1.0f)) {
        p.setPen(QPen(QColor(28, 18, 12, 200), 1.0));
        p.drawLine(QPointF(x, 160), QPointF(x + g.range(-0.4f, 0.4f), 262));
        p.setPen(QPen(QColor(220, 170, 110, 45), 0.6));
        p.drawLine(QPointF(x + 1, 160), QPointF(x + 1, 262));
        // Knots and grain.
        for (int k = 0; k < 3; ++k) {
            const QPointF c(x + g.range(2, 7), g.range(170, 258));
            p.setPen(QPen(QColor(40, 26, 16, 120), 0.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 1.0, 1.6);
        }
    }
    p.restore();
    // A cross brace, nail heads.
    shadeShape(p, capsule(QPointF(kSideFront + 3, 258), QPointF(300, 202), 1.6, 1.6), scaled(wood, 1.1f), L, 0.8f,
               0.8f);
    // The hatch: an arched dark opening with straw inside and a ramp down to the yard.
    QPainterPath hatch;
    hatch.moveTo(330, 260);
    hatch.lineTo(330, 238);
    hatch.quadTo(340, 228, 350, 238);
    hatch.lineTo(350, 260);
    hatch.closeSubpath();
    p.setPen(Qt::NoPen);
    QLinearGradient in(0, 232, 0, 260);
    in.setColorAt(0, QColor(10, 7, 6));
    in.setColorAt(1, QColor(48, 34, 18));
    p.setBrush(in);
    p.drawPath(hatch);
    p.setPen(QPen(QColor(40, 26, 16), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hatch);
    // The hen peering out of it.
    drawHen(p, QPointF(337, 252), 0.95f, 1, 0.0f, false, L, false);
    p.setPen(QPen(QColor(170, 140, 70), 0.7));
    for (int i = 0; i < 9; ++i) p.drawLine(QPointF(331 + i * 2.2, 259.5), QPointF(332 + i * 2.0, 257 + (i % 3)));
    QPainterPath ramp;
    ramp.moveTo(331, 261);
    ramp.lineTo(350, 261);
    ramp.lineTo(384, 286);
    ramp.lineTo(370, 288);
    ramp.closeSubpath();
    shadeShape(p, ramp, dryWood, L, 0.8f, 1.0f);
    p.setPen(QPen(QColor(40, 26, 16), 1.0));
    for (int i = 1; i < 6; ++i) {
        const float t = i / 6.0f;
        p.drawLine(lerpp(QPointF(331, 261), QPointF(370, 288), t), lerpp(QPointF(350, 261), QPointF(384, 286), t));
    }
    // Roof: the left slope runs back from the gable, shingled; the eaves overhang.
    QPainterPath roofSide;
    roofSide.moveTo(317, 163);
    roofSide.lineTo(300, 167);
    roofSide.lineTo(kSideBack - 3, 202);
    roofSide.lineTo(kSideFront - 4, 199);
    roofSide.closeSubpath();
    shadeShape(p, roofSide, QColor(58, 46, 40), L, 0.15f, 1.0f);
    p.save();
    p.setClipPath(roofSide);
    for (int i = 1; i < 8; ++i) {
        const float t = i / 8.0f;
        const QPointF a = lerpp(QPointF(300, 167), QPointF(kSideBack - 3, 202), t);
        const QPointF b = lerpp(QPointF(317, 163), QPointF(kSideFront - 4, 199), t);
        p.setPen(QPen(QColor(24, 16, 12, 200), 1.0));
        p.drawLine(a, b);
    }
    p.restore();
    QPainterPath roofFront;  // the right slope's edge board, seen end on
    roofFront.moveTo(317, 161);
    roofFront.lineTo(378, 198);
    roofFront.lineTo(375, 201);
    roofFront.lineTo(317, 166);
    roofFront.lineTo(kSideFront - 5, 201);
    roofFront.lineTo(kSideFront - 7, 198);
    roofFront.closeSubpath();
    shadeShape(p, roofFront, QColor(96, 72, 52), L, 1.0f, 1.0f);
    // The hen that fled onto the roof, wings up and crying out.
    drawHen(p, QPointF(330, 166), 1.25f, 1, 1.0f, true, L);
}

// ---- the yard --------------------------------------------------------------------------------
void paintSky(QImage& hi) {
    const int H = static_cast<int>(140 * kSuper);
    for (int py = 0; py < H; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(hi.scanLine(py));
        for (int px = 0; px < hi.width(); ++px) {
            const float x = (px + 0.5f) / kSuper, y = (py + 0.5f) / kSuper;
            const float t = y / 140.0f;
            float r = 0.035f + 0.07f * t, g = 0.04f + 0.05f * t, b = 0.09f + 0.06f * t;
            // Clouds drifting across the moon, lit from it.
            const float n = fbm(x * 0.012f, y * 0.03f, 5, 2201);
            const float cloud = smoothstep(0.45f, 0.75f, n);
            const float dm = std::hypot(x - float(kMoon.x()), (y - float(kMoon.y())) * 1.3f);
            const float halo = 1.0f / (1.0f + (dm / 45.0f) * (dm / 45.0f));
            r += cloud * (0.05f + 0.30f * halo), g += cloud * (0.05f + 0.30f * halo), b += cloud * (0.08f + 0.34f * halo);
            r += halo * 0.10f, g += halo * 0.11f, b += halo * 0.16f;
            // Stars where the sky is clear.
            if (hashUnit(px / 2, py / 2, 2202) > 0.9993f && cloud < 0.2f) {
                const float s = 0.3f + 0.5f * hashUnit(px, py, 2203);
                r += s, g += s, b += s * 1.1f;
            }
            row[px] = toRgbNoKey(r, g, b);
        }
    }
}

void drawMoon(QPainter& p) {
    glow(p, kMoon, 40, QColor(150, 160, 210), 0.35);
    QRadialGradient g(kMoon + QPointF(-3, -3), 14);
    g.setColorAt(0, QColor(236, 232, 210));
    g.setColorAt(1, QColor(170, 170, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(kMoon, 12, 12);
    p.setBrush(QColor(120, 120, 120, 70));
    p.drawEllipse(kMoon + QPointF(3, 2), 3.5, 2.8);
    p.drawEllipse(kMoon + QPointF(-4, 4), 2.2, 2.0);
    p.drawEllipse(kMoon + QPointF(-2, -5), 1.6, 1.4);
    // A band of cloud across its lower edge.
    QLinearGradient c(0, kMoon.y() + 2, 0, kMoon.y() + 12);
    c.setColorAt(0, QColor(40, 42, 64, 0));
    c.setColorAt(0.5, QColor(46, 48, 72, 200));
    c.setColorAt(1, QColor(40, 42, 64, 0));
    p.setBrush(c);
    p.drawEllipse(QRectF(kMoon.x() - 34, kMoon.y() + 2, 70, 10));
}

void paintWalls(QImage& hi, const Lighting& L) {
    StoneStyle wall;
    wall.brickW = 30, wall.brickH = 15, wall.seed = 2101, wall.stone = QColor(88, 82, 80);
    wall.mortarColour = QColor(16, 14, 16);
    // Curtain wall with its merlons.
    paintStoneWall(hi, kSuper, QRectF(0, 116, 512, kGroundY - 116), wall, L);
    for (float x = 150; x < 512; x += 34) paintStoneWall(hi, kSuper, QRectF(x, 100, 20, 16), wall, L);
    // The tower on the left, taller, its own courses.
    StoneStyle tower = wall;
    tower.brickW = 26, tower.brickH = 14, tower.seed = 2102, tower.stone = QColor(92, 84, 78);
    paintStoneWall(hi, kSuper, QRectF(0, 34, 160, kGroundY - 34), tower, L);
    for (float x = 0; x < 160; x += 30) paintStoneWall(hi, kSuper, QRectF(x, 18, 18, 16), tower, L);
}

// Cobbles seen in perspective, mud in the gaps and over whole patches of them.
void paintYard(QImage& hi, const Lighting& L) {
    const float horizon = 150, vanishX = 256;
    const float B = kGroundY - horizon;  // one unit a design pixel wide at the foot of the wall
    const float A = B * 300;             // rows foreshortened toward the wall
    const float cell = 5.5f;
    const int y0 = static_cast<int>(kGroundY * kSuper);
    for (int py = y0; py < hi.height(); ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(hi.scanLine(py));
        const float y = (py + 0.5f) / kSuper;
        const float wz = A / (y - horizon);
        for (int px = 0; px < hi.width(); ++px) {
            const float x = (px + 0.5f) / kSuper;
            const float wx = (x - vanishX) * B / (y - horizon);
            // Nearest two stone centres on a jittered grid.
            const int cx = static_cast<int>(std::floor(wx / cell)), cz = static_cast<int>(std::floor(wz / cell));
            float d1 = 1e9f, d2 = 1e9f, ox = 0, oz = 0;
            int id = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int gx = cx + i, gz = cz + j;
                    const float fx = (gx + 0.15f + 0.7f * hashUnit(gx, gz, 2111)) * cell;
                    const float fz = (gz + 0.15f + 0.7f * hashUnit(gx, gz, 2112)) * cell;
                    const float dx = wx - fx, dz = wz - fz;
                    const float d = std::sqrt(dx * dx + dz * dz);
                    if (d < d1) {
                        d2 = d1, d1 = d, ox = dx, oz = dz, id = gx * 7919 + gz;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            const float edge = d2 - d1;
            const float stone = smoothstep(0.35f, 0.9f, edge);
            const float dome = std::min(1.0f, d1 / (cell * 0.6f));
            const QPointF n(ox / std::max(d1, 1e-3f) * dome * 0.8f, -oz / std::max(d1, 1e-3f) * dome * 0.8f);
            float lm[3], lf[3];
            L.at(QPointF(x, y), n, lm);
            L.at(QPointF(x, y), QPointF(0, 0), lf);
            const float tone = (0.75f + 0.45f * hashUnit(id, 3, 2113)) * (0.85f + 0.3f * fbm(wx * 0.9f, wz * 0.9f, 3, 2114)) *
                               (1.0f - 0.35f * dome * dome);
            const float warm = hashUnit(id, 5, 2115);
            float c[3] = {(0.36f + 0.05f * warm) * tone, (0.33f + 0.02f * warm) * tone, (0.30f - 0.02f * warm) * tone};
            // Mud: in every gap, and lying over the stones in patches, thickest near the hen house.
            const float patch = fbm(wx * 0.05f, wz * 0.08f, 4, 2116) +
                                0.18f * std::exp(-std::pow((x - 310) / 110.0f, 2.0f)) * smoothstep(250, 290, y);
            const float cover = std::max(1.0f - stone, smoothstep(0.52f, 0.62f, patch));
            const float mt = 0.8f + 0.4f * fbm(x * 0.4f, y * 0.6f, 2, 2117);
            const float mud[3] = {0.17f * mt, 0.125f * mt, 0.085f * mt};
            const float grit = 0.93f + 0.14f * hashUnit(px, py, 2118);
            float o[3];
            for (int k = 0; k < 3; ++k) o[k] = (c[k] * lm[k] * (1 - cover) + mud[k] * lf[k] * cover) * grit;
            row[px] = toRgbNoKey(o[0], o[1], o[2]);
        }
    }
}

void drawBarrel(QPainter& p, QPointF base, const Lighting& L) {
    softShadow(p, base + QPointF(4, 1), 18, 4, 0.7);
    QPainterPath body;
    body.moveTo(base + QPointF(-12, 0));
    body.cubicTo(base + QPointF(-16, -14), base + QPointF(-16, -24), base + QPointF(-12, -36));
    body.lineTo(base + QPointF(12, -36));
    body.cubicTo(base + QPointF(16, -24), base + QPointF(16, -14), base + QPointF(12, 0));
    body.closeSubpath();
    shadeShape(p, body, QColor(104, 74, 48), L, 0.9f, 1.5f);
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(QColor(30, 20, 14, 170), 0.8));
    for (int i = -3; i <= 3; ++i) p.drawLine(base + QPointF(i * 4, 0), base + QPointF(i * 4.2, -36));
    for (float y : {-6.0f, -30.0f}) {
        QPainterPath hoop = capsule(base + QPointF(-18, y), base + QPointF(18, y), 1.6, 1.6);
        shadeShape(p, hoop, QColor(70, 66, 70), L, 1.0f, 0.8f);
    }
    p.restore();
    QPainterPath top;
    top.addEllipse(base + QPointF(0, -36), 12, 3);
    shadeShape(p, top, QColor(80, 56, 36), L, 0.5f, 1.0f);
}

void drawLantern(QPainter& p) {
    // An iron lantern on a nail at the hen house's corner: the light the dead man was drawn to.
    p.setPen(QPen(QColor(30, 28, 30), 1.0));
    p.drawLine(kLantern + QPointF(-1, -14), kLantern + QPointF(0, -11));
    glow(p, kLantern, 60, QColor(255, 160, 70), 0.30);
    glow(p, kLantern, 16, QColor(255, 200, 110), 0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 130));
    p.drawRoundedRect(QRectF(kLantern.x() - 3.5, kLantern.y() - 5, 7, 10), 2, 2);
    p.setBrush(QColor(255, 245, 200));
    p.drawEllipse(kLantern, 1.4, 2.3);
    p.setPen(QPen(QColor(34, 30, 32), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(kLantern.x() - 4, kLantern.y() - 5.5, 8, 11));
    p.drawLine(kLantern + QPointF(0, -5.5), kLantern + QPointF(0, 5.5));
    QPainterPath cap;
    cap.moveTo(kLantern + QPointF(-5.5, -5.5));
    cap.lineTo(kLantern + QPointF(0, -10));
    cap.lineTo(kLantern + QPointF(5.5, -5.5));
    cap.closeSubpath();
    p.setBrush(QColor(40, 36, 38));
    p.drawPath(cap);
    p.drawRect(QRectF(kLantern.x() - 5, kLantern.y() + 5.5, 10, 2));
    p.drawEllipse(kLantern + QPointF(0, -11.5), 1.5, 1.5);
}

void drawHay(QPainter& p, const Lighting& L) {
    // A heap of hay against the curtain wall, right of the lantern.
    QPainterPath heap;
    heap.moveTo(414, 270);
    heap.cubicTo(420, 236, 446, 214, 474, 216);
    heap.cubicTo(500, 218, 514, 236, 516, 270);
    heap.closeSubpath();
    softShadow(p, QPointF(466, 271), 56, 6, 0.7);
    shadeShape(p, heap, QColor(150, 120, 64), L, 0.8f, 2.0f);
    p.save();
    p.setClipPath(heap);
    Rng r(2121);
    for (int i = 0; i < 260; ++i) {
        const QPointF a(r.range(410, 516), r.range(212, 272));
        const float ang = r.range(-0.9f, 0.9f) - kPi / 2 + (a.x() < 466 ? -0.4f : 0.4f);
        const QPointF b = a + QPointF(std::cos(ang), std::sin(ang)) * r.range(3, 8);
        const int shade = r.irange(0, 2);
        p.setPen(QPen(shade == 0 ? QColor(40, 28, 12, 150) : shade == 1 ? QColor(210, 180, 100, 110)
                                                                          : QColor(120, 92, 44, 140),
                      0.6));
        p.drawLine(a, b);
    }
    p.restore();
    // A pitchfork stuck in it.
    shadeShape(p, capsule(QPointF(448, 226), QPointF(424, 154), 1.3, 1.1), QColor(120, 90, 60), L, 0.8f, 0.8f);
    p.setPen(QPen(QColor(80, 78, 84), 1.0));
    for (int i = -1; i <= 1; ++i) p.drawLine(QPointF(448 + i * 2.5, 229), QPointF(443 + i * 3, 242));
}

void drawChoppingBlock(QPainter& p, QPointF top, const Lighting& L) {
    // The block where hens end: a stump, an axe bitten into it, feathers all round.
    softShadow(p, top + QPointF(4, 16), 24, 5, 0.75);
    QPainterPath stump;
    stump.moveTo(top + QPointF(-15, 0));
    stump.lineTo(top + QPointF(-16, 15));
    stump.quadTo(top + QPointF(0, 20), top + QPointF(16, 15));
    stump.lineTo(top + QPointF(15, 0));
    stump.closeSubpath();
    shadeShape(p, stump, QColor(96, 70, 48), L, 0.9f, 1.4f);
    p.save();
    p.setClipPath(stump);
    p.setPen(QPen(QColor(30, 20, 14, 170), 0.7));
    for (int i = -3; i <= 3; ++i) p.drawLine(top + QPointF(i * 4.3, 1), top + QPointF(i * 4.6 + 0.5, 19));
    p.restore();
    QPainterPath face;
    face.addEllipse(top, 15, 4.5);
    shadeShape(p, face, QColor(150, 118, 84), L, 0.4f, 1.0f);
    p.setPen(QPen(QColor(70, 50, 34, 160), 0.6));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) p.drawEllipse(top, 3.6 * i, 1.1 * i);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 14, 10, 170));
    p.drawEllipse(top + QPointF(4, 0.5), 5, 1.8);
    // The axe: blade sunk in the face, haft slanting up and back.
    const QPointF bite = top + QPointF(-2, 0.5);
    shadeShape(p, capsule(bite + QPointF(-1, -2), bite + QPointF(-20, -26), 1.5, 1.3), QColor(118, 88, 58), L, 0.9f, 0.8f);
    QPainterPath blade;
    blade.moveTo(bite + QPointF(-3, -4));
    blade.lineTo(bite + QPointF(4, -7));
    blade.lineTo(bite + QPointF(7, 0));
    blade.lineTo(bite + QPointF(-1, 0.5));
    blade.closeSubpath();
    shadeShape(p, blade, QColor(140, 140, 150), L, 1.0f, 0.8f);
    Rng r(2151);
    for (int i = 0; i < 14; ++i) {
        const QPointF a = top + QPointF(r.range(-34, 30), r.range(10, 30));
        const float ang = r.range(-0.8f, 0.8f);
        p.setPen(QPen(QColor(222, 214, 198, 220), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, a + QPointF(std::cos(ang) * 3.5, std::sin(ang) * 3.5));
        p.setPen(QPen(QColor(200, 190, 170, 140), 0.5));
        p.drawLine(a + QPointF(1, 0.4), a + QPointF(2.5, 1.8));
    }
}

void drawTrough(QPainter& p, const Lighting& L) {
    // A feeding trough of split planks with a little grain left in it.
    softShadow(p, QPointF(420, 318), 30, 4, 0.7);
    QPainterPath body;
    body.moveTo(392, 304);
    body.lineTo(448, 306);
    body.lineTo(445, 318);
    body.lineTo(395, 316);
    body.closeSubpath();
    shadeShape(p, body, QColor(108, 80, 54), L, 0.9f, 1.2f);
    QPainterPath rim;
    rim.moveTo(390, 302);
    rim.lineTo(450, 304);
    rim.lineTo(449, 307);
    rim.lineTo(391, 305);
    rim.closeSubpath();
    shadeShape(p, rim, QColor(140, 108, 74), L, 0.9f, 0.8f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 28, 18));
    p.drawRect(QRectF(393, 304.5, 54, 1.6));
    p.setBrush(QColor(176, 146, 80, 200));
    p.drawEllipse(QPointF(410, 305), 7, 0.8);
    for (float x : {398.0f, 440.0f})
        shadeShape(p, capsule(QPointF(x, 316), QPointF(x, 321), 1.6, 1.6), QColor(80, 60, 40), L, 0.6f, 0.8f);
}

void drawStraw(QPainter& p) {
    // Straw and feathers trodden into the mud before the hen house.
    Rng r(2131);
    for (int i = 0; i < 90; ++i) {
        const QPointF a(r.range(230, 400), 276 + std::pow(r.unit(), 2.0f) * 40);
        if (a.x() > 185 && a.x() < 257 && a.y() < 283) continue;  // not under the dead man's feet in the picture
        const float ang = r.range(0, kPi);
        const QPointF b = a + QPointF(std::cos(ang) * r.range(2, 6), std::sin(ang) * r.range(0.5f, 2));
        p.setPen(QPen(QColor(150 + r.irange(-30, 30), 120 + r.irange(-30, 20), 60, 130), 0.6));
        p.drawLine(a, b);
    }
    for (int i = 0; i < 9; ++i) {
        const QPointF a(r.range(270, 400), r.range(284, 330));
        const float ang = r.range(-0.6f, 0.6f);
        p.setPen(QPen(QColor(220, 212, 196, 210), 0.9));
        p.drawLine(a, a + QPointF(std::cos(ang) * 3.5, std::sin(ang) * 3.5));
        p.setPen(QPen(QColor(220, 212, 196, 120), 0.5));
        p.drawLine(a + QPointF(1, 0.5), a + QPointF(2.5, 1.6));
    }
}

QImage paintPlate() {
    const Lighting L = yardLights();
    QImage hi = makeCanvas(512 * kSuper, 384 * kSuper, QColor(8, 8, 12));
    paintSky(hi);
    paintWalls(hi, L);
    paintYard(hi, L);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    drawMoon(p);
    // The moon sets the wall tops apart from the sky.
    p.setPen(QPen(QColor(150, 155, 200, 70), 1.0));
    for (float x = 150; x < 512; x += 34) p.drawLine(QPointF(x, 100.5), QPointF(x + 20, 100.5));
    for (float x = 0; x < 160; x += 30) p.drawLine(QPointF(x, 18.5), QPointF(x + 18, 18.5));
    // The tower's corner throws the curtain wall into shade.
    QLinearGradient corner(160, 0, 190, 0);
    corner.setColorAt(0, QColor(4, 4, 8, 150));
    corner.setColorAt(1, QColor(4, 4, 8, 0));
    p.fillRect(QRectF(160, 100, 30, kGroundY - 100), corner);
    p.fillRect(QRectF(158, 18, 3, kGroundY - 18), QColor(10, 9, 12, 200));
    // An arrow slit in the tower, faintly lit from within.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 16));
    p.drawRoundedRect(QRectF(76, 70, 5, 26), 2, 2);
    glow(p, QPointF(78.5, 83), 10, QColor(255, 120, 40), 0.25);
    // Where the walls meet the yard.
    QLinearGradient base(0, kGroundY - 8, 0, kGroundY + 8);
    base.setColorAt(0, QColor(0, 0, 0, 0));
    base.setColorAt(0.55, QColor(5, 4, 6, 170));
    base.setColorAt(1, QColor(5, 4, 6, 0));
    p.fillRect(QRectF(0, kGroundY - 8, 512, 16), base);
    // Torchlight pooled on the wall and on the ground beneath it.
    glow(p, QPointF(kTorch.x(), kGroundY + 30), 90, QColor(255, 120, 40), 0.10);
    drawWallTorch(p, kTorch, 1.2f, 0.3f, 2141);
    drawWallTorch(p, kTorch2, 1.0f, 0.7f, 2142, 0.9f);
    // The lantern's light on the ground before the hen house.
    p.save();
    p.translate(kLantern.x() + 10, 290);
    p.scale(1.0, 0.3);
    glow(p, QPointF(0, 0), 80, QColor(255, 150, 60), 0.10);
    p.restore();
    drawBarrel(p, QPointF(150, 268), L);
    drawChoppingBlock(p, QPointF(96, 314), L);
    drawTrough(p, L);
    drawHay(p, L);
    drawHenHouse(p, L);
    drawStraw(p);
    drawLantern(p);
    // A puddle holding the sky's grey and a glint of the lantern.
    QPainterPath puddle;
    puddle.moveTo(290, 334);
    puddle.cubicTo(296, 327, 330, 326, 346, 330);
    puddle.cubicTo(360, 333, 352, 341, 336, 342);
    puddle.cubicTo(318, 344, 284, 341, 290, 334);
    p.setPen(QPen(QColor(20, 14, 10, 160), 1.0));
    QLinearGradient pg(0, 327, 0, 343);
    pg.setColorAt(0, QColor(54, 56, 78));
    pg.setColorAt(1, QColor(22, 22, 34));
    p.setBrush(pg);
    p.drawPath(puddle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 120, 130));
    p.drawEllipse(QPointF(300, 333), 5, 1.0);
    p.setBrush(QColor(170, 180, 220, 70));
    p.drawEllipse(QPointF(330, 330), 9, 0.8);
    p.end();
    return hi;
}

// ---- the dead man ----------------------------------------------------------------------------
struct Pose {
    QPointF hip;
    float lean = 0.3f;   // spine forward of upright, radians
    float head = 0;      // extra droop of the head
    float jaw = 0.3f;    // 0 shut .. 1 gaping
    QPointF hand[2];     // wrists: near, far
    float flat[2] = {0, 0};  // 1 while a palm lies flat on the planks
    float elbow[2] = {1.57f, 1.57f};  // the direction from the shoulder the elbow keeps to
    QPointF nearFoot{224, 278.5};
    float ragSwing = 0;  // the hanging rags lag behind the body's sway
    int splat = -1;      // which hand has just struck (0 near, 1 far), -1 none
    int splatAge = 0;    // frames since the blow
};

Pose poseAt(float t) {
    static const Track hx({{0, 213}, {4, 211}, {6, 215.5f}, {9, 214.5f}, {13, 212}, {17, 211}, {20, 215.5f}, {22, 214}},
                          kFrames);
    static const Track hy({{0, 232}, {3, 231}, {6, 233.5f}, {10, 232}, {14, 232.5f}, {17, 231}, {20, 233.5f},
                           {23, 232}},
                          kFrames);
    static const Track lean({{0, 0.38f}, {3, 0.27f}, {4, 0.26f}, {6, 0.42f}, {8, 0.43f}, {11, 0.40f}, {13, 0.38f},
                             {17, 0.28f}, {18, 0.27f}, {20, 0.43f}, {22, 0.41f}},
                            kFrames);
    static const Track head({{0, 0.10f}, {3, -0.25f}, {5, -0.2f}, {6, -0.05f}, {7, 0.1f}, {9, 0.3f}, {12, 0.22f},
                             {14, 0.05f}, {17, -0.22f}, {19, -0.15f}, {20, -0.05f}, {21, 0.1f}, {23, 0.15f}},
                            kFrames);
    static const Track jaw({{0, 0.35f}, {3, 0.95f}, {5, 0.6f}, {6, 0.15f}, {9, 0.4f}, {12, 0.6f}, {14, 0.5f},
                            {17, 0.95f}, {19, 0.6f}, {20, 0.15f}, {22, 0.35f}},
                           kFrames);
    // The near hand does the slapping: drawn back high and flung at the planks, dragged down them
    // and let fall; then again, from a little lower, striking a little lower.
    static const Track nx({{0, 240}, {1, 230}, {2, 214}, {3, 204}, {4, 205}, {5, 228}, {6, 247}, {7, 247.5f},
                           {8, 247}, {10, 243}, {12, 240}, {14, 236}, {15, 226}, {16, 214}, {17, 208}, {18, 209},
                           {19, 230}, {20, 247}, {21, 247.5f}, {22, 246}, {23, 243}},
                          kFrames);
    static const Track ny({{0, 231}, {1, 214}, {2, 198}, {3, 181}, {4, 177}, {5, 184}, {6, 211}, {7, 216},
                           {8, 221}, {10, 229}, {12, 232}, {14, 226}, {15, 210}, {16, 194}, {17, 186}, {18, 183},
                           {19, 192}, {20, 219}, {21, 224}, {22, 229}, {23, 232}},
                          kFrames);
    static const Track nf({{0, 0}, {4, 0}, {5, 0.5f}, {6, 1}, {8, 1}, {10, 0.2f}, {12, 0}, {18, 0}, {19, 0.5f},
                           {20, 1}, {22, 0.8f}, {23, 0.3f}},
                          kFrames);
    // The far hand stays pawing at the boards below.
    static const Track fx({{0, 245.5f}, {6, 246}, {12, 245.5f}, {18, 246}}, kFrames);
    static const Track fy({{0, 226}, {4, 222}, {8, 229}, {12, 223}, {16, 228}, {20, 224}}, kFrames);
    static const Track ff({{0, 0.5f}, {12, 0.7f}}, kFrames);
    Pose s;
    s.hip = QPointF(hx.at(t), hy.at(t));
    s.lean = lean.at(t);
    s.head = head.at(t);
    s.jaw = std::clamp(jaw.at(t), 0.0f, 1.0f);
    s.hand[0] = QPointF(std::min<float>(nx.at(t), kWallX - 1.5f), ny.at(t));
    s.hand[1] = QPointF(std::min<float>(fx.at(t), kWallX - 1.0f), fy.at(t));
    s.flat[0] = std::clamp(nf.at(t), 0.0f, 1.0f);
    s.flat[1] = std::clamp(ff.at(t), 0.0f, 1.0f);
    // Cocked back for the blow, the elbow drops behind him; swinging, it leads forward and down.
    static const Track ne({{0, 1.57f}, {1, 1.9f}, {2, 2.6f}, {4, 2.6f}, {5, 1.8f}, {6, 1.57f}, {13, 1.57f},
                           {14, 1.9f}, {15, 2.6f}, {18, 2.6f}, {19, 1.8f}, {20, 1.57f}},
                          kFrames);
    s.elbow[0] = ne.at(t), s.elbow[1] = 1.57f;
    // Between the blows he shuffles the near foot back and plants it again.
    static const Track footX({{0, 224}, {9, 224}, {11, 222}, {13, 220.5f}, {15, 222.5f}, {16, 224}}, kFrames);
    static const Track footLift({{0, 0}, {9, 0}, {10.5f, 1.6f}, {12, 0}, {13, 0}, {14.5f, 1.4f}, {16, 0}}, kFrames);
    s.nearFoot = QPointF(footX.at(t), 278.5f - std::max(0.0f, footLift.at(t)));
    s.ragSwing = (hx.at(t - 1.0f) - hx.at(t)) * 0.12f + (lean.at(t - 1.0f) - lean.at(t)) * 1.5f;
    const int f = static_cast<int>(std::lround(t));
    if (f >= kFirstBlow && f <= kFirstBlow + 2) s.splat = 0, s.splatAge = f - kFirstBlow;
    if (f >= kSecondBlow && f <= kSecondBlow + 2) s.splat = 0, s.splatAge = f - kSecondBlow;
    return s;
}

const QColor kSkin(150, 168, 122), kShirt(92, 98, 114), kTrousers(104, 82, 62);

// Stains soaked into his shirt: a fixed pattern in the body's own frame, so it moves with him.
const QImage& grime() {
    static const QImage tex = [] {
        QImage t(144, 208, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const float n = fbm(x * 0.05f, y * 0.04f, 4, 2371), m = fbm(x * 0.12f, y * 0.12f, 3, 2372);
                const float a = std::clamp(smoothstep(0.45f, 0.7f, n) * 0.75f + (m - 0.5f) * 0.5f, 0.0f, 0.8f);
                const bool blood = fbm(x * 0.03f + 5, y * 0.03f, 3, 2373) > 0.62f;
                const QColor c = blood ? QColor(70, 18, 14) : QColor(40, 34, 20);
                t.setPixel(x, y, qPremultiply(qRgba(c.red(), c.green(), c.blue(), int(a * 255))));
            }
        return t;
    }();
    return tex;
}

// Blotches of rot on a limb, placed along it so they travel with it.
void rotSpots(QPainter& p, QPointF a, QPointF b, float w, uint32_t seed, int count) {
    Rng r(seed);
    const QPointF d = b - a;
    const QPointF n = QPointF(-d.y(), d.x()) / std::max(1e-3, std::hypot(d.x(), d.y()));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c = a + d * r.range(0.1f, 0.9f) + n * r.range(-w * 0.6f, w * 0.6f);
        const int kind = r.irange(0, 2);
        p.setBrush(kind == 0 ? QColor(50, 44, 26, 150) : kind == 1 ? QColor(96, 40, 34, 130) : QColor(150, 160, 110, 90));
        p.drawEllipse(c, r.range(0.5f, 1.3f), r.range(0.4f, 1.0f));
    }
}

// A hand: claw-curled when it hangs, flat and spread when it slaps. `dir` is the direction of the
// fingers, `side` which way the thumb lies.
void drawHand(QPainter& p, QPointF wrist, float dir, float flat, float side, const QColor& skin, const Lighting& L) {
    constexpr float k = 1.25f;  // big, bony hands read at this size
    const QPointF u(std::cos(dir), std::sin(dir)), n(-u.y() * side, u.x() * side);
    QPainterPath palm;
    palm.addEllipse(wrist + u * 3.2 * k, 3.2 * k, 3.0 * k);
    palm = palm.united(capsule(wrist, wrist + u * 4.2 * k, 1.9 * k, 2.6 * k));
    shadeShape(p, palm, skin, L, 0.9f, 0.8f);
    const float curl = 1.0f - flat;
    for (int i = 0; i < 4; ++i) {
        const float off = (-1.5f + i) * (1.25f + 0.35f * flat) * k;
        const QPointF base = wrist + u * 5.6 * k + n * off;
        const float len = (i == 0 || i == 3 ? 3.4f : 4.2f) * (1.0f - 0.25f * curl) * k;
        const float bend = 0.9f * curl;
        const QPointF u2(std::cos(dir + bend * side), std::sin(dir + bend * side));
        const QPointF mid = base + u * (len * 0.55f) + n * (off * 0.15f * flat);
        const QPointF tip = mid + u2 * (len * 0.6f);
        shadeShape(p, capsule(base, mid, 0.85 * k, 0.75 * k), skin, L, 0.6f, 0.5f);
        shadeShape(p, capsule(mid, tip, 0.75 * k, 0.55 * k), skin, L, 0.6f, 0.5f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 36, 24));
        p.drawEllipse(tip, 0.5, 0.5);  // black nails
    }
    shadeShape(p, capsule(wrist + u * 2 * k - n * 2.4 * k, wrist + u * 4.5 * k - n * (3.8 + flat) * k, 0.95 * k, 0.7 * k),
               skin, L, 0.6f, 0.5f);
}

void drawArm(QPainter& p, QPointF shoulder, QPointF wrist, float flat, float elbowDir, bool nearSide, uint32_t seed,
             const Lighting& L) {
    const float shade = nearSide ? 1.0f : 0.72f;
    const QColor skin = scaled(kSkin, shade), shirt = scaled(kShirt, shade);
    QPointF w = wrist;
    const QPointF u = w - shoulder, n(-u.y(), u.x());
    const float bend = n.x() * std::cos(elbowDir) + n.y() * std::sin(elbowDir) >= 0 ? 1.0f : -1.0f;
    const QPointF el = reachJoint(shoulder, w, 19, 18, bend);
    // Fingers follow the forearm while it swings, stand up along the planks when flat.
    const QPointF fa = w - el;
    const float along = std::atan2(float(fa.y()), float(fa.x())) + 0.35f;
    const float dir = lerpf(along, -1.35f, flat);
    drawHand(p, w, dir, flat, nearSide ? -1.0f : 1.0f, skin, L);
    shadeShape(p, capsule(el, w, 2.9, 2.1), skin, L, 1.0f, 0.9f);
    rotSpots(p, el, w, 2.5f, seed, 4);
    // A bone shows through a rent in the near forearm.
    if (nearSide) {
        p.setPen(QPen(QColor(200, 190, 160), 0.8));
        p.drawLine(lerpp(el, w, 0.35f), lerpp(el, w, 0.6f));
    }
    shadeShape(p, capsule(shoulder, el, 3.8, 3.1), skin, L, 1.0f, 1.0f);
    // What is left of the sleeve: a stub torn off high on the arm, its rags hanging.
    const QPointF d = el - shoulder;
    const QPointF nn = QPointF(-d.y(), d.x()) / std::max(1e-3, std::hypot(d.x(), d.y()));
    const QPointF mid = lerpp(shoulder, el, 0.45f);
    QPainterPath sleeve = capsule(shoulder, mid, 5.0, 4.6);
    Rng r(seed + 5);
    for (int i = 0; i < 3; ++i) {
        const QPointF root = mid + nn * (-3.5 + i * 3.5);
        QPainterPath rag;
        rag.moveTo(root - nn * 1.6);
        rag.lineTo(root + nn * 1.6);
        rag.lineTo(root + d * r.range(0.12f, 0.25f) + QPointF(0, r.range(2.0f, 4.0f)));
        rag.closeSubpath();
        sleeve = sleeve.united(rag);
    }
    shadeShape(p, sleeve, shirt, L, 1.0f, 1.0f);
}

void drawLeg(QPainter& p, QPointF hip, QPointF foot, bool nearSide, uint32_t seed, const Lighting& L) {
    const float shade = nearSide ? 1.0f : 0.72f;
    QPointF f = foot;
    const QPointF knee = reachJoint(hip, f, 24, 23, -1.0f);
    const QColor skin = scaled(kSkin, shade * 0.9f), cloth = scaled(kTrousers, shade);
    // Bare foot, grey and bony.
    QPainterPath ft = capsule(f + QPointF(-1.5, -1), f + QPointF(7, 1.5), 2.6, 1.6);
    shadeShape(p, ft, skin, L, 0.8f, 0.8f);
    shadeShape(p, capsule(knee, f, 3.6, 2.6), skin, L, 0.6f, 0.9f);
    rotSpots(p, knee, f, 3.0f, seed, 5);
    // Trousers to mid-shin, ragged.
    QPainterPath leg = capsule(hip, knee, 6.0, 4.8);
    const QPointF d = f - knee;
    QPainterPath shin;
    const QPointF nn = QPointF(-d.y(), d.x()) / std::max(1e-3, std::hypot(d.x(), d.y()));
    shin.moveTo(knee + nn * 4.9);
    Rng r(seed + 3);
    for (int i = 0; i <= 5; ++i) {
        const float k = 4.9f - i * 1.96f;
        shin.lineTo(knee + nn * k + d * (i % 2 ? 0.42 : 0.28 + r.range(0, 0.08f)));
    }
    shin.lineTo(knee - nn * 4.9);
    shin.closeSubpath();
    shadeShape(p, leg.united(shin), cloth, L, 0.5f, 1.0f);
    p.setPen(QPen(QColor(20, 16, 14, 150), 0.7));
    p.drawLine(lerpp(hip, knee, 0.3f) + QPointF(1, 0), lerpp(hip, knee, 0.9f) + QPointF(0.5, 0));
}

void drawSpatter(QPainter& p, QPointF at, int age, uint32_t seed) {
    // A wet slap: gobbets fly from under the palm and fall away over two frames, and the dust of
    // the old boards puffs out round it.
    Rng r(seed);
    const float spread = 3.0f + age * 5.0f, fall = age * age * 1.8f;
    const int alpha = age == 0 ? 240 : age == 1 ? 200 : 130;
    p.setPen(Qt::NoPen);
    if (age <= 1) {
        Rng d(seed + 1);
        for (int i = 0; i < 10; ++i) {
            const float a = d.range(0, kTau), rr = (4.0f + age * 4.0f) * d.range(0.6f, 1.2f);
            const QPointF c = at + QPointF(std::cos(a) * rr * 0.8f - 1.0f, std::sin(a) * rr);
            p.setBrush(QColor(200, 180, 140, age == 0 ? 70 : 40));
            p.drawEllipse(c, 1.6 + age, 1.6 + age);
        }
    }
    for (int i = 0; i < 18; ++i) {
        const float a = r.range(-kPi * 0.95f, kPi * 0.05f) - kPi * 0.5f;  // mostly back and up
        const float d = spread * r.range(0.5f, 1.3f);
        const QPointF c = at + QPointF(std::cos(a) * d * 0.9f - 1.0f, std::sin(a) * d + fall);
        if (c.x() > kSideFront) continue;
        const float sz = r.range(0.5f, 1.2f) * (age == 2 ? 0.7f : 1.0f);
        p.setBrush(QColor(58, 66, 30, alpha));
        p.drawEllipse(c, sz, sz * (1.0f + 0.4f * age));
        p.setBrush(QColor(220, 226, 160, alpha * 2 / 3));  // wet, it catches the lantern
        p.drawEllipse(c + QPointF(0.25, -0.25), sz * 0.4, sz * 0.4);
    }
    if (age == 0) glow(p, at + QPointF(1, -1), 7, QColor(220, 190, 130), 0.22);
}

// Where each blow lands: the palm against the boards.
QPointF palmAt(const Pose& s, int side) { return s.hand[side] + QPointF(1.5, -4); }

void drawZombie(QPainter& p, int f) {
    const Pose s = poseAt(static_cast<float>(f));
    const Lighting L = yardLights();
    softShadow(p, QPointF(s.hip.x() + 4, 279), 22, 3.5, 0.75);
    QTransform spine;
    spine.translate(s.hip.x(), s.hip.y());
    spine.rotateRadians(s.lean);
    const QPointF neck = spine.map(QPointF(1, -37));
    const QPointF nearSh = spine.map(QPointF(-3, -33)), farSh = spine.map(QPointF(6, -35));
    const QPointF nearFoot = s.nearFoot, farFoot(204, 277);

    // Far side first: arm, leg; then the near leg, the body, the head, the near arm.
    drawArm(p, farSh, s.hand[1], s.flat[1], s.elbow[1], false, 2301, L);
    drawLeg(p, spine.map(QPointF(3, -1)), farFoot, false, 2311, L);
    drawLeg(p, spine.map(QPointF(-3, 1)), nearFoot, true, 2321, L);

    // Torso in the spine's frame: a hunched back, a sunken chest, the shirt torn at the hem.
    QPainterPath torso;
    torso.moveTo(-9, 3);
    torso.cubicTo(-13, -12, -15, -27, -8, -38);
    torso.lineTo(4, -40);
    torso.cubicTo(9, -34, 10, -24, 8.5f, -12);
    torso.lineTo(9, 3);
    Rng hem(2331);
    for (int i = 1; i < 8; ++i) torso.lineTo(9 - i * 18.0f / 8, 3 + (i % 2 ? hem.range(3, 6) : hem.range(0, 1.5f)));
    torso.closeSubpath();
    const QPainterPath body = spine.map(torso);
    // Two long rags hang from the hem and swing a beat behind him.
    for (int i = 0; i < 2; ++i) {
        const QPointF top = spine.map(QPointF(-6 + i * 9, 3));
        const float a = kPi / 2 + s.ragSwing * (1.0f + 0.4f * i) - 0.15f;
        const QPointF tip = top + QPointF(std::cos(a), std::sin(a)) * (8.0f + 3 * i);
        QPainterPath rag;
        rag.moveTo(top + QPointF(-1.8, 0));
        rag.quadTo((top + tip) / 2 + QPointF(-1.2, 0), tip);
        rag.quadTo((top + tip) / 2 + QPointF(1.2, 0), top + QPointF(1.8, 0));
        rag.closeSubpath();
        shadeShape(p, rag, scaled(kShirt, 0.85f), L, 0.6f, 0.8f);
    }
    shadeShape(p, body, kShirt, L, 1.0f, 1.4f);
    p.save();
    p.setClipPath(body);
    p.setTransform(spine, true);
    // Grime and dried blood soaked into the cloth, and the folds it hangs in.
    p.drawImage(QRectF(-18, -44, 36, 52), grime());
    p.setBrush(Qt::NoBrush);
    const float folds[3][4] = {{-8, -32, -12, 1}, {0, -30, -4, -8}, {6, -26, 1, 2}};
    for (const auto& fd : folds) {
        QPainterPath fold;
        fold.moveTo(fd[0], fd[1]);
        fold.cubicTo(fd[0] - 3, fd[1] + 8, fd[2] + 3, fd[3] - 10, fd[2], fd[3]);
        p.setPen(QPen(QColor(24, 22, 30, 90), 1.4));
        p.drawPath(fold);
        p.setPen(QPen(QColor(170, 176, 190, 30), 0.6));
        p.drawPath(fold.translated(1.2, 0));
    }
    p.setPen(Qt::NoPen);
    // A hole in the back shows grey skin over the knobs of the spine.
    QPainterPath hole;
    hole.moveTo(-12, -26);
    hole.lineTo(-7, -29);
    hole.lineTo(-5, -22);
    hole.lineTo(-8, -15);
    hole.lineTo(-12.5f, -17);
    hole.closeSubpath();
    p.setBrush(QColor(58, 62, 44));
    p.drawPath(hole);
    p.setBrush(QColor(96, 104, 74));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(-10.6 + i * 0.2, -26 + i * 3), 0.9, 0.7);
    p.setPen(QPen(QColor(30, 26, 20, 200), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hole);
    p.setPen(Qt::NoPen);
    // A rent over the ribs shows the rot beneath.
    QPainterPath rent;
    rent.moveTo(2, -30);
    rent.lineTo(8, -27);
    rent.lineTo(10, -18);
    rent.lineTo(6, -14);
    rent.lineTo(3, -19);
    rent.lineTo(0, -22);
    rent.closeSubpath();
    p.setBrush(QColor(46, 40, 30));
    p.drawPath(rent);
    p.setPen(QPen(QColor(150, 150, 118, 170), 0.6));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(3 + i * 0.8, -26 + i * 3.6), QPointF(9, -24.5 + i * 3.6));
    p.setPen(QPen(QColor(30, 22, 14, 180), 0.7));
    p.drawLine(QPointF(-4, -38), QPointF(-6, -20));  // a seam down the back
    p.drawLine(QPointF(-10, -6), QPointF(-4, 0));
    // Rope belt.
    p.setPen(QPen(QColor(90, 70, 40), 1.6));
    p.drawLine(QPointF(-11, -2), QPointF(10, -2));
    p.restore();

    // Neck and head, drooping forward of the shoulders.
    QTransform hd;
    hd.translate(neck.x(), neck.y());
    hd.rotateRadians(s.lean * 0.6f + s.head);
    const QPointF headC = hd.map(QPointF(6, -8));
    shadeShape(p, capsule(neck + QPointF(0, 2), headC + hd.map(QPointF(-1, 4)) - hd.map(QPointF(0, 0)), 3.0, 2.6),
               scaled(kSkin, 0.9f), L, 0.8f, 0.8f);
    QTransform ht;
    ht.translate(headC.x(), headC.y());
    ht.rotateRadians(s.lean * 0.6f + s.head);
    ht.scale(1.15, 1.15);
    // Skull-like head, the jaw hanging open below it.
    QPainterPath jawPath;
    const float ja = 0.1f + 0.55f * s.jaw;
    QTransform jt;
    jt.translate(1, 3);
    jt.rotateRadians(ja);
    QPainterPath jawLocal;
    jawLocal.moveTo(-3, -1);
    jawLocal.lineTo(7, 0);
    jawLocal.quadTo(8, 3, 6, 5);
    jawLocal.lineTo(0, 5);
    jawLocal.quadTo(-3, 3, -3, -1);
    jawPath = ht.map(jt.map(jawLocal));
    // Mouth cavity behind the jaw.
    QPainterPath mouth;
    mouth.moveTo(1, 2.5);
    mouth.lineTo(8.6, 2.5);
    mouth.lineTo(jt.map(QPointF(7.4, 0.8)));
    mouth.lineTo(jt.map(QPointF(-1, 0)));
    mouth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 12, 12));
    p.drawPath(ht.map(mouth));
    shadeShape(p, jawPath, scaled(kSkin, 0.85f), L, 0.8f, 0.8f);
    QPainterPath skull;
    skull.moveTo(-8, 1);
    skull.cubicTo(-9, -8, -3, -11, 2, -10.5);
    skull.cubicTo(7, -10, 9.5, -6, 9.5, -2);
    skull.lineTo(10.2, 0.5);  // the nose ridge
    skull.lineTo(9, 2.6);
    skull.lineTo(1, 3);
    skull.cubicTo(-3, 4.5, -7, 4, -8, 1);
    skull.closeSubpath();
    const QPainterPath headPath = ht.map(skull);
    shadeShape(p, headPath, kSkin, L, 1.0f, 1.1f);
    p.save();
    p.setClipPath(headPath);
    p.setTransform(ht, true);
    p.setPen(Qt::NoPen);
    // Sunken cheek and eye, a dull glint in the socket.
    p.setBrush(QColor(40, 40, 30, 170));
    p.drawEllipse(QPointF(5.2, -2.6), 2.4, 2.0);
    p.setBrush(QColor(60, 66, 44, 120));
    p.drawEllipse(QPointF(4, 1.2), 3.0, 1.4);
    p.setBrush(QColor(230, 220, 150));
    p.drawEllipse(QPointF(6.0, -2.5), 0.8, 0.65);
    p.setBrush(QColor(30, 26, 20));
    p.drawEllipse(QPointF(9.3, 0.8), 0.7, 0.6);  // the nose is gone
    p.setBrush(QColor(90, 40, 34, 140));
    p.drawEllipse(QPointF(-2, -4), 2.5, 1.6);    // a raw wound on the temple
    p.setBrush(QColor(60, 66, 44, 150));
    p.drawEllipse(QPointF(-3.5, 0), 1.4, 2.2);   // the ear, shrivelled
    p.setPen(QPen(QColor(210, 200, 160), 0.55));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(3 + i * 1.5, 2.4), QPointF(3 + i * 1.5, 3.3));  // teeth
    p.restore();
    // Lank hair in strands over the crown and down the back.
    p.save();
    p.setTransform(ht, true);
    Rng hr(2341);
    for (int i = 0; i < 6; ++i) {
        const QPointF a(hr.range(-7.5f, -2.0f), -8.5f + hr.range(0, 3));
        QPainterPath strand;
        strand.moveTo(a);
        strand.cubicTo(a + QPointF(-2, 1), a + QPointF(-3 + hr.range(-1, 1), 5), a + QPointF(-3.5f + hr.range(-1.5f, 1), 9));
        p.setPen(QPen(i % 2 ? QColor(40, 36, 30, 230) : QColor(96, 90, 74, 210), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(strand);
    }
    p.restore();

    // The fast swing before each blow leaves a smear of the arm behind it.
    const Pose before = poseAt(f - 1.0f);
    const QPointF travel = s.hand[0] - before.hand[0];
    if (std::hypot(travel.x(), travel.y()) > 12) {
        for (int k = 1; k <= 2; ++k) {
            const Pose g = poseAt(f - 0.66f + 0.33f * (k - 1));
            QTransform gs;
            gs.translate(g.hip.x(), g.hip.y());
            gs.rotateRadians(g.lean);
            p.setOpacity(0.18 + 0.14 * k);
            drawArm(p, gs.map(QPointF(-3, -33)), g.hand[0], g.flat[0], g.elbow[0], true, 2351, L);
        }
        p.setOpacity(1.0);
    }
    drawArm(p, nearSh, s.hand[0], s.flat[0], s.elbow[0], true, 2351, L);

    if (s.splat >= 0) {
        drawSpatter(p, palmAt(s, s.splat), s.splatAge, f >= kSecondBlow ? 2367u : 2360u);
    }
}

// ---- sounds ----------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave slapWave() {
    // Flesh on wet wood: a hard broadband crack, a squelch of bubbling noise, the dull knock of the
    // planks and a low thump of the hand's weight.
    const int n = kRate * 32 / 100;
    std::vector<float> s(n);
    Noise noise(2401);
    Biquad crackLp = Biquad::lowpass(kRate, 4200, 0.7f);
    Biquad squelchBp = Biquad::bandpass(kRate, 1100, 1.4f);
    Biquad squelchBp2 = Biquad::bandpass(kRate, 520, 2.0f);
    Biquad plank1 = Biquad::bandpass(kRate, 240, 9.0f);
    Biquad plank2 = Biquad::bandpass(kRate, 610, 7.0f);
    Rng r(2402);
    float bubble = 0;
    int nextBubble = 0;
    float thumpPhase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float crack = crackLp(w) * std::exp(-t / 0.006f);
        // The squelch: noise chopped into little wet pops that thin out.
        if (i >= nextBubble) {
            bubble = r.range(0.3f, 1.0f) * std::exp(-t / 0.09f);
            nextBubble = i + static_cast<int>(kRate * r.range(0.004f, 0.014f) * (1.0f + t * 8));
        }
        bubble *= 0.9965f;
        const float squelch = (squelchBp(w) * 1.4f + squelchBp2(w)) * bubble;
        const float knockIn = w * std::exp(-t / 0.004f);
        const float knock = plank1(knockIn) * 3.0f + plank2(knockIn) * 2.0f;
        thumpPhase += kTau * (70 + 60 * std::exp(-t / 0.02f)) / kRate;
        const float thump = std::sin(thumpPhase) * std::exp(-t / 0.05f);
        s[i] = crack * 1.1f + squelch * 2.2f + knock * 1.0f + thump * 0.55f;
    }
    normalise(s, 0.85f);
    fadeEnds(s, 3, n / 3);
    return {kRate, s};
}

// A voiced sound built from harmonics of a gliding pitch, each weighted by a set of formant peaks:
// close enough to a throat for a hen.
struct Formant {
    float freq, width, gain;
};

float formantGain(float f, const std::vector<Formant>& fs) {
    float g = 0;
    for (const Formant& fm : fs) {
        const float d = (f - fm.freq) / fm.width;
        g += fm.gain / (1.0f + d * d);
    }
    return g;
}

Wave chickenWave() {
    // Three startled clucks and a long squawk: "buk, buk, buk, ba-GAWK".
    const int n = kRate * 82 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(2411);
    Biquad raspBp = Biquad::bandpass(kRate, 2600, 1.5f);
    Biquad jitterLp = Biquad::lowpass(kRate, 40, 0.7f);
    struct Call {
        float start, dur, f0a, f0b, f0c, loud;
    };
    const Call calls[] = {{0.00f, 0.065f, 430, 560, 420, 0.5f},
                          {0.12f, 0.065f, 450, 580, 430, 0.55f},
                          {0.24f, 0.06f, 480, 640, 560, 0.65f},
                          {0.32f, 0.46f, 640, 1020, 700, 1.0f}};
    for (const Call& c : calls) {
        const int i0 = static_cast<int>(c.start * kRate), len = static_cast<int>(c.dur * kRate);
        float phase = 0;
        for (int i = 0; i < len && i0 + i < n; ++i) {
            const float u = float(i) / len, t = float(i) / kRate;
            // Pitch: up to a peak a third of the way in, sliding down at the end, never quite steady.
            const float jitter = jitterLp(noise.white()) * 4.0f;
            const float f0 = (u < 0.35f ? lerpf(c.f0a, c.f0b, easeInOut(u / 0.35f))
                                        : lerpf(c.f0b, c.f0c, easeInOut((u - 0.35f) / 0.65f))) *
                             (1.0f + 0.03f * std::sin(kTau * 28 * t) + 0.04f * jitter);
            phase += kTau * f0 / kRate;
            // Formants open as the beak opens in the middle of each call.
            const float open = std::sin(kPi * u);
            const std::vector<Formant> fs = {{900 + 500 * open, 300, 1.0f}, {2200 + 300 * open, 500, 0.8f},
                                             {3600, 700, 0.4f}};
            float v = 0;
            for (int k = 1; k * f0 < 7000; ++k) v += std::sin(phase * k) * formantGain(k * f0, fs) / std::sqrt(float(k));
            // The throat's roughness: every other cycle a little weaker, which sounds as a rasp.
            v *= 0.75f + 0.25f * std::sin(phase * 0.5f);
            const float env = std::pow(std::max(0.0f, std::sin(kPi * std::min(1.0f, u * 1.15f))), 0.6f) * c.loud;
            const float rasp = raspBp(noise.white()) * (0.6f + 0.4f * std::sin(kTau * 55 * t));
            s[i0 + i] += (v * (0.85f + 0.15f * std::sin(kTau * 90 * t)) + rasp * 1.4f) * env;
        }
    }
    normalise(s, 0.8f);
    fadeEnds(s, 20, kRate / 25);
    return {kRate, s};
}

}  // namespace

// The boards where he always strikes are fouled already: a smear under each landing palm.
void smearBoards(QImage& hi) {
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    p.setClipRect(QRectF(kSideBack, 200, kSideFront - kSideBack, 60));
    for (int blow : {kFirstBlow, kSecondBlow}) {
        const QPointF at = palmAt(poseAt(static_cast<float>(blow)), 0);
        p.setPen(Qt::NoPen);
        Rng r(2161u + static_cast<uint32_t>(blow));
        for (int i = 0; i < 7; ++i) {
            p.setBrush(QColor(36, 34, 18, 70 + r.irange(0, 50)));
            p.drawEllipse(at + QPointF(r.range(-2.5f, 2.5f), r.range(-3, 3)), r.range(0.6f, 1.6f), r.range(0.6f, 1.8f));
        }
        p.setPen(QPen(QColor(36, 34, 18, 90), 0.8, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            const QPointF d = at + QPointF(-2 + i * 2, 1.5);
            p.drawLine(d, d + QPointF(r.range(-0.4f, 0.4f), r.range(3, 8)));
        }
    }
}

SceneArt v1Scene2() {
    SceneArt art;
    art.title = "2";
    art.backgroundName = "Vorka2.BMP";
    QImage plate = paintPlate();
    smearBoards(plate);
    QImage master = plate;
    paintRest(master, kZ, 0, drawZombie);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"ZOMBIE", kZ, renderFrames(plate, kZ, kFrames, drawZombie)}};
    art.files.push_back({"zombies.bmp", 0, 0, 8, 3, 0, {}});
    art.moments = {{{0, 0}}, {{0, kFirstBlow}}, {{0, 12}}, {{0, kSecondBlow}}};
    art.sounds = {{"zombslap", slapWave()}, {"chicken", chickenWave()}, {"zombmoan", yardMoans()}};
    return art;
}

}  // namespace assetgen
