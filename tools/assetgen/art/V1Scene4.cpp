// Scene 4, the gate watch. The guard room over a fortress gate at night: the portcullis is down,
// a red alarm beacon turns on the keystone above it, and on the wall beside it the iron alarm board
// flashes between its two lamp patterns. Now and then the gate klaxon sounds.
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "art/Common.h"
#include "art/V1Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr Rect kBeacon{251, 77, 21, 38}, kBoard{156, 85, 36, 24};
constexpr int kBeaconFrames = 10;
constexpr qreal kBeaconX = 261.5;   // the beacon's axis
constexpr qreal kLampY = 94;        // height of its bulb
constexpr qreal kGateX = 261.5;     // the gate sits under the beacon
constexpr qreal kGateSpring = 176;  // where the arch springs from the jambs
constexpr qreal kGateR = 46;
constexpr qreal kFloorTop = 262;
const QPointF kTorchL(92, 178), kTorchR(431, 178);
const QColor kAlarmRed(255, 46, 26);

Lighting roomLights() {
    Lighting l;
    l.ambient = QColor(12, 10, 13);
    l.lights.push_back({kTorchL + QPointF(0, -28), QColor(255, 140, 60), 210, 1.25f});
    l.lights.push_back({kTorchR + QPointF(0, -28), QColor(255, 140, 60), 210, 1.25f});
    // The beacon washes the wall around the gate with red whichever way it faces.
    l.lights.push_back({QPointF(kBeaconX, kLampY), kAlarmRed, 150, 0.75f});
    // Night through the arrow slits.
    l.lights.push_back({QPointF(38, 92), QColor(100, 120, 190), 70, 0.35f});
    l.lights.push_back({QPointF(486, 92), QColor(100, 120, 190), 70, 0.35f});
    return l;
}

void rivet(QPainter& p, QPointF c, qreal r, const Lighting& L) {
    QPainterPath d;
    d.addEllipse(c, r, r);
    shadeShape(p, d, QColor(120, 112, 110), L, 1.0f, r * 0.6f);
}

// ---- the beacon -------------------------------------------------------------------------------
// Its fixed iron: finial, hood, collar and the foot on the keystone. The glass between hood and
// collar is the part that changes.
void drawBeaconIron(QPainter& p, const Lighting& L) {
    const qreal x = kBeaconX;
    // Foot: a short flared post standing on the keystone.
    QPainterPath foot;
    foot.moveTo(x - 3, 106);
    foot.lineTo(x + 3, 106);
    foot.lineTo(x + 3.5, 112);
    foot.lineTo(x + 6.5, 115.5);
    foot.lineTo(x - 6.5, 115.5);
    foot.lineTo(x - 3.5, 112);
    foot.closeSubpath();
    shadeShape(p, foot, QColor(70, 64, 66), L, 1.0f, 1.0f);
    // Collar under the glass.
    QPainterPath collar;
    collar.addRoundedRect(QRectF(x - 8.5, 101.5, 17, 5), 1.2, 1.2);
    shadeShape(p, collar, QColor(86, 78, 78), L, 1.0f, 1.2f);
    p.setPen(QPen(QColor(20, 14, 14), 0.5));
    p.drawLine(QPointF(x - 8, 104.2), QPointF(x + 8, 104.2));
    // Hood over the glass: a shallow cone with a lip.
    QPainterPath hood;
    hood.moveTo(x - 9, 86.5);
    hood.lineTo(x - 2.6, 80.5);
    hood.lineTo(x + 2.6, 80.5);
    hood.lineTo(x + 9, 86.5);
    hood.lineTo(x + 9, 88);
    hood.lineTo(x - 9, 88);
    hood.closeSubpath();
    shadeShape(p, hood, QColor(88, 80, 80), L, 1.0f, 1.2f);
    // Finial ring.
    QPainterPath ring;
    ring.addEllipse(QPointF(x, 79), 2.1, 1.8);
    ring.addEllipse(QPointF(x, 79), 0.9, 0.7);
    ring.setFillRule(Qt::OddEvenFill);
    shadeShape(p, ring, QColor(96, 88, 86), L, 1.0f, 0.8f);
}

// The glass drum and its turning reflector. `turn` is the beam's heading in radians: 0 faces the
// viewer, positive turns to the right.
void drawBeaconGlass(QPainter& p, float turn) {
    const qreal x0 = kBeaconX - 7, x1 = kBeaconX + 7, y0 = 88, y1 = 101.5;
    const float facing = std::max(0.0f, std::cos(turn));
    const float away = std::max(0.0f, -std::cos(turn));
    // The drum, strip by strip: each strip is a piece of curved glass lit by the bulb and, where
    // the beam leaves through it, by the reflector's beam (front face bright, back face dim).
    const int strips = 28;
    const qreal sw = (x1 - x0) / strips;
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < strips; ++i) {
        const float u = std::clamp(float((i + 0.5) / strips * 2 - 1), -0.999f, 0.999f);
        const float phi = std::asin(u);
        const float front = std::pow(std::max(0.0f, std::cos(phi - turn)), 14.0f);
        const float back = std::pow(std::max(0.0f, std::cos(kPi - phi - turn)), 10.0f) * 0.5f;
        const float edge = std::sqrt(1 - u * u);  // glass seen edge-on looks darker
        const float b = std::clamp(0.12f + 0.14f * edge + front * 1.45f + back, 0.0f, 1.5f);
        auto at = [&](float k) {
            const float v = b * k;
            if (v <= 1.0f) return mix(QColor(40, 5, 5), QColor(232, 44, 22), v);
            return mix(QColor(232, 44, 22), QColor(255, 236, 190), std::min(1.0f, (v - 1.0f) * 2.4f));
        };
        QLinearGradient g(0, y0, 0, y1);
        g.setColorAt(0.0, at(0.55f));
        g.setColorAt(0.45, at(1.0f));
        g.setColorAt(1.0, at(0.6f));
        p.setBrush(g);
        p.drawRect(QRectF(x0 + i * sw, y0, sw + 0.02, y1 - y0));
    }
    // Inside: the bulb, and the reflector dish behind it (or in front of it when it faces away).
    const qreal dishW = 5.6 * std::fabs(std::cos(turn)) + 1.2;
    const qreal dishX = kBeaconX - 3.4 * std::sin(turn);
    QRectF dish(dishX - dishW / 2, kLampY - 5, dishW, 10);
    auto bulb = [&]() {
        QRadialGradient g(QPointF(kBeaconX, kLampY), 2.6);
        g.setColorAt(0, QColor(255, 246, 210));
        g.setColorAt(0.6, QColor(255, 170, 90));
        g.setColorAt(1, QColor(255, 90, 40, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(kBeaconX, kLampY), 2.6, 3.0);
    };
    if (std::cos(turn) >= 0) {
        QRadialGradient g(dish.center(), dishW / 2 + 1);
        g.setColorAt(0, QColor(255, 210, 160, int(230 * facing)));
        g.setColorAt(1, QColor(240, 70, 40, int(140 * facing)));
        p.setBrush(g);
        p.drawEllipse(dish);
        bulb();
    } else {
        bulb();
        // The back of the dish: dark spun iron with a red rim where the bulb catches its edge.
        QLinearGradient g(dish.left(), 0, dish.right(), 0);
        g.setColorAt(0, QColor(28, 14, 14));
        g.setColorAt(0.45, QColor(70, 46, 44));
        g.setColorAt(1, QColor(22, 10, 10));
        p.setBrush(g);
        p.drawEllipse(dish);
        p.setPen(QPen(QColor(255, 110, 70, int(180 * away)), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(dish.adjusted(0.2, 0.2, -0.2, -0.2));
        p.setPen(Qt::NoPen);
    }
    // A fixed sheen down the left of the drum.
    p.setBrush(QColor(255, 220, 200, 60));
    p.drawRect(QRectF(x0 + 2.1, y0 + 1.5, 0.9, y1 - y0 - 3.5));
    p.restore();
    // The cage: iron bars over the glass, lit red from within.
    const QColor bar(36, 26, 26);
    p.setPen(QPen(bar, 1.1));
    for (qreal bx : {x0 + 0.6, kBeaconX - 3.6, kBeaconX + 3.6, x1 - 0.6}) p.drawLine(QPointF(bx, y0), QPointF(bx, y1));
    p.setPen(QPen(bar, 1.0));
    p.drawLine(QPointF(x0, kLampY + 0.5), QPointF(x1, kLampY + 0.5));
    p.setPen(QPen(QColor(255, 110, 80, 90), 0.45));
    for (qreal bx : {kBeaconX - 3.6, kBeaconX + 3.6}) p.drawLine(QPointF(bx - 0.55, y0 + 0.5), QPointF(bx - 0.55, y1 - 0.5));
    // Red light spilling onto the underside of the hood and the top of the collar, brighter on
    // the side the beam sweeps past.
    p.setPen(Qt::NoPen);
    QLinearGradient spill(x0 - 2, 0, x1 + 2, 0);
    const float side = std::sin(turn);
    auto spillAt = [&](float s) { return withAlpha(QColor(255, 80, 50), 0.2f + 0.45f * facing + 0.4f * std::max(0.0f, s * side)); };
    spill.setColorAt(0, spillAt(-1));
    spill.setColorAt(0.5, spillAt(0));
    spill.setColorAt(1, spillAt(1));
    p.setBrush(spill);
    p.drawRect(QRectF(x0 - 1.5, 87.4, x1 - x0 + 3, 0.7));
    p.drawRect(QRectF(x0 - 1, 101.5, x1 - x0 + 2, 0.8));
    // Bloom when the beam looks straight out: a halo and a flat streak across the lens, both
    // fading out before the beacon's own edges.
    const float flare = std::pow(facing, 4.0f);
    if (flare > 0.02f) {
        glow(p, QPointF(kBeaconX, kLampY), 10.3, QColor(255, 90, 50), 0.75 * flare);
        QLinearGradient streak(kBeacon.x, 0, kBeacon.x + kBeacon.w, 0);
        streak.setColorAt(0, QColor(255, 200, 160, 0));
        streak.setColorAt(0.5, QColor(255, 235, 200, int(230 * flare)));
        streak.setColorAt(1, QColor(255, 200, 160, 0));
        p.setBrush(streak);
        p.drawRect(QRectF(kBeacon.x, kLampY - 0.5, kBeacon.w, 1.0));
        QLinearGradient spike(0, kLampY - 9, 0, kLampY + 9);
        spike.setColorAt(0, QColor(255, 200, 160, 0));
        spike.setColorAt(0.5, QColor(255, 235, 200, int(160 * flare)));
        spike.setColorAt(1, QColor(255, 200, 160, 0));
        p.setBrush(spike);
        p.drawRect(QRectF(kBeaconX - 0.4, kLampY - 9, 0.8, 18));
    }
}

float beaconTurn(int f) {
    // One turn per loop, half a step off the axes so no two frames show the beam at the same place
    // on the drum; the first frame points along the wall to the left, a quiet start.
    return kTau * (f + 0.5f) / kBeaconFrames - 0.6f * kPi;
}

void drawBeacon(QPainter& p, int f) {
    const float turn = beaconTurn(f);
    // When the beam points into the wall, the stones behind light up round the beacon's dark
    // outline; at other times only a faint red halo remains.
    const float away = std::max(0.0f, -std::cos(turn));
    glow(p, QPointF(kBeaconX, kLampY + 1), 10.3, kAlarmRed, 0.18 + 0.5 * away * away);
    drawBeaconIron(p, roomLights());
    drawBeaconGlass(p, turn);
}

// ---- the alarm board --------------------------------------------------------------------------
const QPointF kBigLamp(166.5, 97);
constexpr qreal kSmallX[3] = {177.4, 181.8, 186.2};
constexpr qreal kSmallY[2] = {93, 99};

void lampGlass(QPainter& p, QPointF c, qreal r, QColor lit, bool on) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(c + QPointF(-r * 0.25, -r * 0.25), r * 1.2);
    if (on) {
        g.setColorAt(0, QColor(255, 250, 225));
        g.setColorAt(0.35, mix(lit, QColor(255, 240, 200), 0.45f));
        g.setColorAt(1, scaled(lit, 0.7f));
    } else {
        g.setColorAt(0, scaled(lit, 0.34f));
        g.setColorAt(1, scaled(lit, 0.13f));
    }
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // A glint on the dome, lit or not.
    p.setBrush(QColor(255, 235, 215, on ? 200 : 90));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.4), r * 0.28, r * 0.22);
    p.restore();
}

void drawBoard(QPainter& p, int f) {
    const bool alarm = f == 1;
    // The great alarm lamp blinks; the small tell-tales swap between two patterns with it.
    if (alarm) glow(p, kBigLamp, 10, kAlarmRed, 0.55);
    lampGlass(p, kBigLamp, 4.6, kAlarmRed, alarm);
    const QColor amber(255, 170, 40), red(255, 60, 30);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            const bool on = ((i + row) % 2 == 0) != alarm;
            const QColor c = row == 0 ? amber : red;
            const QPointF at(kSmallX[i], kSmallY[row]);
            if (on) glow(p, at, 3.6, c, 0.35);
            lampGlass(p, at, 1.55, c, on);
        }
}

// The board's iron case, sockets and grille.
void drawBoardCase(QPainter& p, const Lighting& L) {
    QPainterPath back;
    back.addRoundedRect(QRectF(157.5, 86.5, 32, 21.5), 1.5, 1.5);
    softShadow(p, QPointF(174.5, 99), 19, 13, 0.6);
    shadeShape(p, back, QColor(74, 68, 68), L, 1.0f, 1.2f);
    QPainterPath face;
    face.addRoundedRect(QRectF(159.5, 88.5, 28, 17.5), 1, 1);
    shadeShape(p, face, QColor(44, 38, 40), L, 0.4f, 0.8f);
    // Bezel of the great lamp.
    QPainterPath bezel;
    bezel.addEllipse(kBigLamp, 6.4, 6.4);
    shadeShape(p, bezel, QColor(120, 100, 80), L, 1.0f, 1.0f);
    QPainterPath socket;
    socket.addEllipse(kBigLamp, 5.1, 5.1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 10, 10));
    p.drawPath(socket);
    for (qreal y : kSmallY)
        for (qreal x : kSmallX) {
            p.setBrush(QColor(104, 90, 74));
            p.drawEllipse(QPointF(x, y), 2.2, 2.2);
            p.setBrush(QColor(16, 10, 10));
            p.drawEllipse(QPointF(x, y), 1.75, 1.75);
        }
    // Speaking grille under the tell-tales.
    p.setPen(QPen(QColor(12, 8, 8), 0.7));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(176.5 + i * 3.2, 103), QPointF(176.5 + i * 3.2, 104.8));
    for (QPointF c : {QPointF(159, 88), QPointF(188, 88), QPointF(159, 106.5), QPointF(188, 106.5)}) rivet(p, c, 0.8, L);
}

// ---- the room ---------------------------------------------------------------------------------
QPainterPath archOpening() { return roundArch(kGateX, kFloorTop, kGateR, kGateSpring); }

void drawGate(QPainter& p, const Lighting& L) {
    const QPainterPath opening = archOpening();
    // Jambs and voussoirs: dressed stone framing the arch.
    StoneStyle dressed;
    Rng r(404);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 6; ++k) {
            const qreal y = kFloorTop - (k + 1) * 15;
            const qreal w = (k % 2) ? 13 : 17;
            const qreal xin = kGateX + side * kGateR;
            QRectF block = side < 0 ? QRectF(xin - w, y + 0.6, w - 0.6, 14) : QRectF(xin + 0.6, y + 0.6, w - 0.6, 14);
            QPainterPath b;
            b.addRect(block);
            shadeShape(p, b, mix(QColor(104, 94, 88), QColor(90, 84, 82), r.unit()), L, 1.0f, 1.5f);
        }
    }
    const int stones = 11;
    for (int k = 0; k < stones; ++k) {
        const qreal a0 = kPi * k / stones + 0.01, a1 = kPi * (k + 1) / stones - 0.01;
        const qreal ri = kGateR, ro = kGateR + ((k == stones / 2) ? 17 : 13);
        auto pt = [&](qreal rad, qreal a) { return QPointF(kGateX - rad * std::cos(a), kGateSpring - rad * std::sin(a)); };
        QPainterPath v;
        v.moveTo(pt(ri, a0));
        v.lineTo(pt(ro, a0));
        v.lineTo(pt(ro, a1));
        v.lineTo(pt(ri, a1));
        v.closeSubpath();
        shadeShape(p, v, k == stones / 2 ? QColor(116, 104, 96) : mix(QColor(104, 94, 88), QColor(92, 86, 84), r.unit()),
                   L, 1.0f, 1.5f);
    }
    // Beyond the bars: the dark passage, a hint of the night courtyard low down.
    p.save();
    p.setClipPath(opening);
    QLinearGradient deep(0, kGateSpring - kGateR, 0, kFloorTop);
    deep.setColorAt(0, QColor(6, 5, 8));
    deep.setColorAt(0.7, QColor(10, 10, 16));
    deep.setColorAt(1, QColor(22, 24, 36));
    p.fillRect(opening.boundingRect(), deep);
    // Portcullis: a grid of iron bars with spiked feet resting on the floor.
    const QColor iron(70, 62, 62);
    for (int i = 0; i < 9; ++i) {
        const qreal x = kGateX - kGateR + 6 + i * 10.5;
        shadeShape(p, capsule(QPointF(x, kGateSpring - kGateR - 4), QPointF(x, kFloorTop - 1), 1.6, 1.6), iron, L,
                   1.0f, 1.0f);
        QPainterPath spike;
        spike.moveTo(x - 1.8, kFloorTop - 3);
        spike.lineTo(x + 1.8, kFloorTop - 3);
        spike.lineTo(x, kFloorTop + 1);
        spike.closeSubpath();
        shadeShape(p, spike, iron, L, 1.0f, 0.8f);
    }
    for (int j = 0; j < 7; ++j) {
        const qreal y = kFloorTop - 10 - j * 16;
        shadeShape(p, capsule(QPointF(kGateX - kGateR - 2, y), QPointF(kGateX + kGateR + 2, y), 1.4, 1.4), iron, L,
                   1.0f, 1.0f);
        for (int i = 0; i < 9; ++i) rivet(p, QPointF(kGateX - kGateR + 6 + i * 10.5, y), 1.1, L);
    }
    p.restore();
    // A shadowed reveal inside the arch edge.
    p.save();
    p.setPen(QPen(QColor(5, 3, 4, 150), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(opening);
    p.restore();
}

void drawSlit(QPainter& p, qreal cx, const Lighting& L) {
    QPainterPath s;
    s.addRoundedRect(QRectF(cx - 4, 62, 8, 62), 3.5, 3.5);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(cx - 8, 57, 16, 72), 5, 5);
    shadeShape(p, frame.subtracted(s), QColor(98, 90, 86), L, 1.0f, 1.5f);
    QLinearGradient sky(0, 62, 0, 124);
    sky.setColorAt(0, QColor(14, 16, 36));
    sky.setColorAt(1, QColor(40, 46, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawPath(s);
    Rng r(static_cast<uint32_t>(cx));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(200, 210, 255, 200));
        p.drawEllipse(QPointF(cx + r.range(-2.5, 2.5), r.range(66, 110)), 0.45, 0.45);
    }
    glow(p, QPointF(cx, 96), 18, QColor(80, 100, 170), 0.12);
}

// Iron conduits carrying the alarm from the board to the beacon and down to the guard's lever.
void drawConduits(QPainter& p, const Lighting& L) {
    const QColor pipe(84, 72, 66);
    shadeShape(p, capsule(QPointF(188, 104.5), QPointF(kBeaconX - 6, 104.5), 1.3, 1.3), pipe, L, 1.0f, 0.8f);
    shadeShape(p, capsule(QPointF(174, 107), QPointF(174, 176), 1.3, 1.3), pipe, L, 1.0f, 0.8f);
    for (qreal x : {200.0, 216.0, 232.0}) {
        QPainterPath clamp;
        clamp.addRect(QRectF(x - 1, 102.2, 2, 4.6));
        shadeShape(p, clamp, QColor(60, 54, 54), L, 1.0f, 0.6f);
    }
    for (qreal y : {128.0, 152.0}) {
        QPainterPath clamp;
        clamp.addRect(QRectF(171.7, y - 1, 4.6, 2));
        shadeShape(p, clamp, QColor(60, 54, 54), L, 1.0f, 0.6f);
    }
    // The lever box: pull it and the board, the beacon and the klaxon wake together.
    QPainterPath box;
    box.addRoundedRect(QRectF(163, 176, 22, 26), 1.5, 1.5);
    softShadow(p, QPointF(176, 191), 14, 16, 0.5);
    shadeShape(p, box, QColor(78, 70, 68), L, 1.0f, 1.2f);
    QPainterPath slot;
    slot.addRoundedRect(QRectF(172.5, 180, 3, 18), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 8, 8));
    p.drawPath(slot);
    shadeShape(p, capsule(QPointF(174, 195), QPointF(183, 170), 1.2, 1.0), QColor(92, 86, 86), L, 1.0f, 0.8f);
    QPainterPath knob;
    knob.addEllipse(QPointF(183.5, 168.5), 2.6, 2.6);
    shadeShape(p, knob, QColor(150, 30, 22), L, 1.0f, 1.0f);
    for (QPointF c : {QPointF(165.5, 178.5), QPointF(182.5, 178.5), QPointF(165.5, 199.5), QPointF(182.5, 199.5)})
        rivet(p, c, 0.8, L);
}

// The guard's table with a signal horn, a helmet and a candle stub.
void drawTable(QPainter& p, const Lighting& L) {
    softShadow(p, QPointF(118, 300), 62, 9, 0.7);
    const QColor wood(104, 66, 40);
    for (qreal x : {72.0, 160.0}) {
        QPainterPath leg;
        leg.addRect(QRectF(x, 246, 5, 52));
        shadeShape(p, leg, scaled(wood, 0.8f), L, 1.0f, 1.2f);
    }
    QPainterPath top;
    top.addRect(QRectF(62, 240, 112, 7));
    shadeShape(p, top, wood, L, 1.0f, 1.5f);
    p.setPen(QPen(QColor(40, 22, 14, 160), 0.5));
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(62 + i * 28, 240.5), QPointF(62 + i * 28, 246.5));
    // The signal horn, lying on the table: a curved ox horn widening to a brass-bound bell.
    {
        auto spine = [](qreal t) {
            const QPointF a(84, 236.5), c(112, 240), b(128, 229);
            return a * (1 - t) * (1 - t) + c * 2 * t * (1 - t) + b * t * t;
        };
        std::vector<QPointF> upper, lower;
        const int n = 16;
        for (int i = 0; i <= n; ++i) {
            const qreal t = qreal(i) / n;
            const QPointF c = spine(t), d = spine(std::min(1.0, t + 0.01)) - spine(std::max(0.0, t - 0.01));
            const qreal len = std::max(1e-3, std::hypot(d.x(), d.y()));
            const QPointF nrm(-d.y() / len, d.x() / len);
            const qreal w = 0.9 + 4.6 * t * t;
            upper.push_back(c + nrm * w);
            lower.push_back(c - nrm * w);
        }
        QPainterPath horn;
        horn.moveTo(upper.front());
        for (const QPointF& q : upper) horn.lineTo(q);
        for (auto it = lower.rbegin(); it != lower.rend(); ++it) horn.lineTo(*it);
        horn.closeSubpath();
        shadeShape(p, horn, QColor(196, 172, 128), L, 1.0f, 1.0f);
        p.setPen(QPen(QColor(120, 84, 40), 0.9));
        for (qreal t : {0.35, 0.7}) p.drawLine(upper[int(t * n)], lower[int(t * n)]);
        QPainterPath mouth;
        mouth.addEllipse(spine(1.0), 2.2, 5.6);
        shadeShape(p, mouth, QColor(176, 124, 52), L, 1.0f, 1.0f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(22, 14, 10));
        p.drawEllipse(spine(1.0) + QPointF(0.4, 0), 1.2, 4.2);
    }
    // Helmet: a rounded iron cap with a nasal guard.
    QPainterPath helm;
    helm.moveTo(138, 240);
    helm.cubicTo(138, 222, 162, 222, 162, 240);
    helm.closeSubpath();
    shadeShape(p, helm, QColor(120, 116, 118), L, 1.0f, 1.5f);
    QPainterPath brim;
    brim.addRect(QRectF(137, 237, 26, 3));
    shadeShape(p, brim, QColor(96, 90, 92), L, 1.0f, 1.0f);
    rivet(p, QPointF(150, 226.5), 0.9, L);
    // A candle stub in a dish.
    p.setBrush(QColor(70, 60, 56));
    p.drawEllipse(QPointF(168, 239.5), 5, 1.5);
    QPainterPath candle;
    candle.addRect(QRectF(166.5, 232, 3, 7.5));
    shadeShape(p, candle, QColor(210, 196, 160), L, 1.0f, 0.8f);
    drawFlame(p, QPointF(168, 232), 2.6, 6.5, 0.3f, 414, 0.9f);
}

// A weapon rack: spears in a frame and a round shield hanging beside it.
void drawRack(QPainter& p, const Lighting& L) {
    softShadow(p, QPointF(382, 298), 46, 7, 0.6);
    const QColor wood(96, 62, 40);
    for (int i = 0; i < 4; ++i) {
        const qreal x = 354 + i * 12;
        shadeShape(p, capsule(QPointF(x, 294), QPointF(x + 1.5, 188), 1.2, 1.0), QColor(120, 84, 52), L, 1.0f, 0.8f);
        QPainterPath head;
        head.moveTo(x + 1.5 - 2.6, 190);
        head.lineTo(x + 1.5, 176);
        head.lineTo(x + 1.5 + 2.6, 190);
        head.lineTo(x + 1.5, 193);
        head.closeSubpath();
        shadeShape(p, head, QColor(150, 146, 148), L, 1.0f, 1.0f);
    }
    for (qreal y : {214.0, 282.0}) {
        QPainterPath rail;
        rail.addRect(QRectF(346, y, 48, 5));
        shadeShape(p, rail, wood, L, 1.0f, 1.2f);
    }
    for (qreal x : {346.0, 390.0}) {
        QPainterPath post;
        post.addRect(QRectF(x, 210, 5, 88));
        shadeShape(p, post, scaled(wood, 0.85f), L, 1.0f, 1.2f);
    }
    // Shield: boards with an iron rim and boss, the fortress's red band across it.
    const QPointF c(420, 236);
    softShadow(p, c + QPointF(3, 4), 22, 22, 0.5);
    QPainterPath rim;
    rim.addEllipse(c, 19, 19);
    shadeShape(p, rim, QColor(90, 84, 84), L, 1.0f, 1.5f);
    QPainterPath face;
    face.addEllipse(c, 16.5, 16.5);
    shadeShape(p, face, QColor(110, 72, 44), L, 0.5f, 1.0f);
    p.save();
    p.setClipPath(face);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 24, 18, 200));
    p.drawRect(QRectF(c.x() - 20, c.y() - 4.5, 40, 9));
    p.setPen(QPen(QColor(40, 24, 16, 150), 0.5));
    for (int i = -3; i <= 3; ++i) p.drawLine(QPointF(c.x() + i * 4.6, c.y() - 20), QPointF(c.x() + i * 4.6, c.y() + 20));
    p.restore();
    QPainterPath boss;
    boss.addEllipse(c, 5, 5);
    shadeShape(p, boss, QColor(130, 124, 124), L, 1.0f, 1.2f);
}

// The fortress's banner: red cloth in folds on a rod, a swallowtail hem and a gold gate-tower.
void drawBanner(QPainter& p, qreal cx, qreal top, qreal w, qreal h, const Lighting& L) {
    QPainterPath cloth;
    cloth.moveTo(cx - w / 2, top);
    cloth.lineTo(cx + w / 2, top);
    cloth.lineTo(cx + w / 2, top + h);
    cloth.lineTo(cx, top + h - w * 0.35);
    cloth.lineTo(cx - w / 2, top + h);
    cloth.closeSubpath();
    softShadow(p, QPointF(cx + 3, top + h / 2 + 3), w * 0.65, h * 0.55, 0.55);
    shadeShape(p, cloth, QColor(128, 24, 20), L, 0.6f, 1.2f);
    p.save();
    p.setClipPath(cloth);
    // Folds: soft dark and light bands running down the cloth.
    QLinearGradient folds(cx - w / 2, 0, cx + w / 2, 0);
    for (int i = 0; i <= 8; ++i) {
        const float t = i / 8.0f;
        const int a = int(70 * (0.5f + 0.5f * std::cos(t * kTau * 2.0f)));
        folds.setColorAt(t, QColor(10, 2, 2, a));
    }
    p.fillRect(cloth.boundingRect(), folds);
    // The sigil: a gold gate-tower with a dark arch.
    const qreal s = w * 0.5, ty = top + h * 0.3;
    QPainterPath tower;
    tower.addRect(QRectF(cx - s / 2, ty, s, s * 1.1));
    for (int k = 0; k < 3; ++k) tower.addRect(QRectF(cx - s / 2 + k * s * 0.4, ty - s * 0.22, s * 0.2, s * 0.24));
    tower.setFillRule(Qt::WindingFill);
    QPainterPath door;
    door.moveTo(cx - s * 0.2, ty + s * 1.1);
    door.lineTo(cx - s * 0.2, ty + s * 0.6);
    door.arcTo(QRectF(cx - s * 0.2, ty + s * 0.4, s * 0.4, s * 0.4), 180, -180);
    door.lineTo(cx + s * 0.2, ty + s * 1.1);
    door.closeSubpath();
    shadeShape(p, tower.simplified().subtracted(door), QColor(210, 160, 70), L, 0.8f, 0.8f);
    p.restore();
    // The rod and its finials.
    shadeShape(p, capsule(QPointF(cx - w / 2 - 4, top - 1), QPointF(cx + w / 2 + 4, top - 1), 1.3, 1.3),
               QColor(90, 60, 36), L, 1.0f, 0.8f);
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        QPainterPath knob;
        knob.addEllipse(QPointF(cx + sgn * (w / 2 + 4.5), top - 1), 2, 2);
        shadeShape(p, knob, QColor(150, 120, 70), L, 1.0f, 0.8f);
    }
    p.setPen(QPen(QColor(40, 30, 26), 0.6));
    p.drawLine(QPointF(cx - w / 2 - 2, top - 1), QPointF(cx, top - 9));
    p.drawLine(QPointF(cx + w / 2 + 2, top - 1), QPointF(cx, top - 9));
    rivet(p, QPointF(cx, top - 9), 1.2, L);
}

// A bench along the wall under the right-hand torch.
void drawBench(QPainter& p, const Lighting& L) {
    softShadow(p, QPointF(470, 288), 18, 4, 0.5);
    const QColor wood(100, 64, 40);
    for (qreal x : {458.0, 478.0}) {
        QPainterPath leg;
        leg.addRect(QRectF(x, 274, 4, 16));
        shadeShape(p, leg, scaled(wood, 0.8f), L, 1.0f, 1.0f);
    }
    QPainterPath seat;
    seat.addRect(QRectF(454, 270, 32, 5));
    shadeShape(p, seat, wood, L, 1.0f, 1.2f);
}

QImage paintPlate() {
    const Lighting L = roomLights();
    StoneStyle wall;
    wall.brickW = 30, wall.brickH = 15, wall.stone = QColor(86, 78, 76), wall.seed = 41;
    StoneStyle floor;
    floor.brickW = 40, floor.brickH = 24, floor.stone = QColor(78, 70, 66), floor.seed = 43, floor.variation = 0.28f;
    QImage hi = paintRoom(L, wall, floor, kFloorTop, kGateX);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The wall meets the floor in a shadowed skirting course.
    QLinearGradient skirt(0, kFloorTop - 8, 0, kFloorTop + 6);
    skirt.setColorAt(0, QColor(4, 3, 4, 0));
    skirt.setColorAt(0.55, QColor(4, 3, 4, 150));
    skirt.setColorAt(1, QColor(4, 3, 4, 0));
    p.fillRect(QRectF(0, kFloorTop - 8, 512, 14), skirt);
    // Pools of light on the flags: the torches, and the beacon's red before the gate.
    auto pool = [&](QPointF c, qreal rx, qreal ry, QColor colour, qreal strength) {
        p.save();
        p.translate(c);
        p.scale(1.0, ry / rx);
        glow(p, QPointF(0, 0), rx, colour, strength);
        p.restore();
    };
    pool(QPointF(kTorchL.x() + 6, 286), 90, 22, QColor(255, 130, 50), 0.3);
    pool(QPointF(kTorchR.x() - 6, 286), 90, 22, QColor(255, 130, 50), 0.3);
    pool(QPointF(kGateX, 272), 70, 12, QColor(220, 40, 24), 0.25);
    // The ceiling beams fade into darkness.
    QLinearGradient top(0, 0, 0, 60);
    top.setColorAt(0, QColor(3, 2, 3, 230));
    top.setColorAt(1, QColor(3, 2, 3, 0));
    p.fillRect(QRectF(0, 0, 512, 60), top);
    // A timber wall plate carries the joists of the floor above.
    for (int i = 0; i < 9; ++i) {
        QPainterPath joist;
        joist.addRect(QRectF(14 + i * 62, 0, 14, 16));
        shadeShape(p, joist, QColor(62, 42, 30), L, 0.6f, 1.0f);
    }
    QPainterPath plateBeam;
    plateBeam.addRect(QRectF(0, 16, 512, 9));
    shadeShape(p, plateBeam, QColor(70, 46, 32), L, 0.8f, 1.0f);
    p.setPen(QPen(QColor(20, 12, 8, 140), 0.6));
    p.drawLine(QPointF(0, 20.5), QPointF(512, 20.8));
    p.setPen(Qt::NoPen);
    softShadow(p, QPointF(256, 27), 260, 3, 0.5);
    drawSlit(p, 38, L);
    drawSlit(p, 486, L);
    drawBanner(p, 118, 46, 26, 74, L);
    drawBanner(p, 398, 46, 26, 74, L);
    drawGate(p, L);
    // Red wash of the beacon on the stones around it, fixed: the turning beam itself lives in the
    // beacon's own frames.
    glow(p, QPointF(kBeaconX, kLampY), 70, QColor(200, 30, 20), 0.18);
    drawConduits(p, L);
    drawBoardCase(p, L);
    drawBeaconIron(p, L);
    drawWallTorch(p, kTorchL, 1.0f, 0.15f, 401);
    drawWallTorch(p, kTorchR, 1.0f, 0.65f, 402);
    drawTable(p, L);
    drawRack(p, L);
    drawBench(p, L);
    // Darken the corners so the gate and its beacon hold the eye.
    QRadialGradient vignette(QPointF(256, 170), 330);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(2, 1, 2, 170));
    p.fillRect(QRectF(0, 0, 512, 384), vignette);
    p.end();
    return hi;
}

// The board is read 35 columns wide and stretched to 36, so its last column is never seen: make it
// a copy of the one before, and the board looks the same whichever column the stretch doubles.
void repeatLastColumn(QImage& img, int x, int y, int h) {
    for (int j = y; j < y + h; ++j) img.setPixel(x, j, img.pixel(x - 1, j));
}

// ---- the klaxon -------------------------------------------------------------------------------
Wave alarmKlaxon() {
    // Three rasping blasts of a hand-cranked gate klaxon: two detuned buzzing reeds through a horn
    // that favours a few formants, each blast spinning up and sagging at its end, then the stone
    // room's echo dying away.
    constexpr int rate = 22050;
    const float blast = 0.36f, gap = 0.12f, tail = 0.55f;
    const int blasts = 3;
    const int n = int(rate * (blasts * (blast + gap) + tail));
    std::vector<float> dry(n, 0.0f);
    float ph1 = 0, ph2 = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / rate;
        const int k = int(t / (blast + gap));
        if (k >= blasts) break;
        const float lt = t - k * (blast + gap);
        if (lt > blast) continue;
        const float spin = 1.0f - std::exp(-lt / 0.03f);
        const float sag = 1.0f - 0.08f * smoothstep(blast - 0.08f, blast, lt);
        const float f = (0.78f + 0.22f * spin) * sag * (k == 1 ? 392.0f : 349.0f);
        ph1 += f / rate, ph2 += f * 1.012f / rate;
        ph1 -= std::floor(ph1), ph2 -= std::floor(ph2);
        // Band-limited saw-like reeds: a few harmonics falling off as 1/h.
        float v = 0;
        for (int h = 1; h <= 12; ++h) v += (std::sin(kTau * h * ph1) + 0.7f * std::sin(kTau * h * ph2)) / h;
        const float rasp = 0.75f + 0.25f * std::sin(kTau * 55 * t);
        const float env = smoothstep(0.0f, 0.012f, lt) * (1.0f - smoothstep(blast - 0.03f, blast, lt));
        dry[i] = v * rasp * env;
    }
    // The horn's throat: formants, and a soft clip for the diaphragm's bite.
    Biquad f1 = Biquad::bandpass(rate, 720, 2.0f), f2 = Biquad::bandpass(rate, 1650, 2.5f),
           f3 = Biquad::bandpass(rate, 2900, 3.0f);
    Biquad body = Biquad::highpass(rate, 180);
    std::vector<float> wet(n);
    for (int i = 0; i < n; ++i) {
        const float x = body(dry[i]);
        const float y = f1(x) * 1.0f + f2(x) * 0.8f + f3(x) * 0.35f + x * 0.15f;
        wet[i] = std::tanh(y * 1.6f);
    }
    // The guard room: two short echoes fed back, darkened each time round.
    const int d1 = rate * 83 / 1000, d2 = rate * 127 / 1000;
    Biquad dark1 = Biquad::lowpass(rate, 2400), dark2 = Biquad::lowpass(rate, 1800);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const float e1 = i >= d1 ? dark1(out[i - d1]) : 0.0f;
        const float e2 = i >= d2 ? dark2(out[i - d2]) : 0.0f;
        out[i] = wet[i] + 0.32f * e1 + 0.22f * e2;
    }
    normalise(out, 0.8f);
    fadeEnds(out, 16, rate / 5);
    return {rate, out};
}

}  // namespace

SceneArt v1Scene4() {
    SceneArt art;
    art.title = "4";
    art.backgroundName = "Vorka4.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    paintRest(master, kBeacon, 0, drawBeacon);
    paintRest(master, kBoard, 0, drawBoard);
    art.background = downsample(master, kSuper);
    repeatLastColumn(art.background, kBoard.x + kBoard.w - 1, kBoard.y, kBoard.h);
    Actor board{"B ALARM BOARD", kBoard, renderFrames(plate, kBoard, 2, drawBoard)};
    for (QImage& f : board.frames) repeatLastColumn(f, kBoard.w - 1, 0, kBoard.h);
    art.actors = {Actor{"A BEACON", kBeacon, renderFrames(plate, kBeacon, kBeaconFrames, drawBeacon)}, board};
    art.files.push_back({"sc4_1.bmp", 0, 0, kBeaconFrames, 1, 0, {}});
    art.files.push_back({"sc4_2.bmp", 1, 0, 2, 1, 0, {}});
    for (const auto& [beacon, lamps] : std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {4, 0}, {5, 1}, {7, 0}, {8, 1}})
        art.moments.push_back({{0, beacon}, {1, lamps}});
    art.sounds.push_back({"alarm", alarmKlaxon()});
    return art;
}

}  // namespace assetgen
