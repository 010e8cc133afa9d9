// Scene 14, the pit line's halt at night. A stone platform under iron columns, a sunken track along
// the back wall, and through a great arch in that wall the viaduct that carries the ore trains over
// the valley, the furnaces of the workings glowing red beyond it. Now and then a train crosses the
// arch, its windows lit and its engine throwing sparks. On the platform a wounded soldier leans back
// against a column, a hand pressed to his side, his rifle hanging from the other, heaving for breath
// in the cold so that it smokes from his mouth.
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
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

constexpr Rect kTrain{44, 142, 122, 48};    // the window of the arch the trains cross
constexpr Rect kSoldier{116, 266, 97, 115};  // the soldier, drawn over his own patch of platform
constexpr int kTrainFrames = 40;
constexpr int kSoldierFrames = 5;

// The arch in the back wall: straight jambs under a round head.
constexpr float kArchL = 57, kArchR = 153, kArchSpring = 112, kArchSill = 232;
// The viaduct beyond it: the rail level and the parapet in front of the wheels.
constexpr float kRail = 183, kParapet = 179;
constexpr float kWallFoot = 250, kPlatform = 294;
const QPointF kLantern(232, 226);
const QPointF kBrazier(420, 338);
const QPointF kTorch(478, 178);

Lighting hallLights() {
    Lighting l;
    l.ambient = QColor(14, 13, 18);
    l.lights.push_back({kLantern, QColor(255, 170, 80), 190, 1.25f});
    l.lights.push_back({kBrazier + QPointF(0, -20), QColor(255, 120, 40), 180, 1.15f});
    l.lights.push_back({kTorch + QPointF(0, -30), QColor(255, 145, 60), 150, 1.0f});
    // The furnace glow coming in through the arch.
    l.lights.push_back({QPointF(105, 220), QColor(220, 70, 40), 130, 0.7f});
    return l;
}

// The soldier stands just under the lantern and takes its light from above and behind.
Lighting soldierLights() {
    Lighting l;
    l.ambient = QColor(26, 24, 30);
    l.lights.push_back({kLantern + QPointF(-6, 4), QColor(255, 170, 90), 260, 1.4f});
    l.lights.push_back({QPointF(60, 240), QColor(230, 80, 50), 260, 0.6f});
    return l;
}


QPainterPath archOpening() {
    QPainterPath a;
    const float cx = (kArchL + kArchR) / 2, r = (kArchR - kArchL) / 2;
    a.moveTo(kArchL, kArchSill);
    a.lineTo(kArchL, kArchSpring);
    a.arcTo(QRectF(cx - r, kArchSpring - r, 2 * r, 2 * r), 180, -180);
    a.lineTo(kArchR, kArchSill);
    a.closeSubpath();
    return a;
}


// ---- the view through the arch ---------------------------------------------------------------
// The parapet of the viaduct, which hides the train's wheels: part of the plate, and painted again
// over every frame of the train.
void drawParapet(QPainter& p) {
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient g(0, kParapet, 0, kRail + 8);
    g.setColorAt(0, QColor(70, 40, 38));
    g.setColorAt(0.25, QColor(38, 26, 30));
    g.setColorAt(1, QColor(22, 16, 20));
    p.setBrush(g);
    p.drawRect(QRectF(kArchL - 4, kParapet, kArchR - kArchL + 8, kRail + 8 - kParapet));
    // Coping stones catching the furnace light along their top.
    p.setBrush(QColor(120, 60, 44));
    p.drawRect(QRectF(kArchL - 4, kParapet, kArchR - kArchL + 8, 0.8));
    p.setBrush(QColor(16, 12, 16));
    for (float x = kArchL - 2; x < kArchR + 4; x += 7.5f) p.drawRect(QRectF(x, kParapet + 0.8, 0.5, 3));
    p.restore();
}

void drawOutside(QPainter& p) {
    const QPainterPath arch = archOpening();
    p.save();
    p.setClipPath(arch);
    p.setPen(Qt::NoPen);
    // Night sky over the workings, red low down where the furnaces light the smoke.
    QLinearGradient sky(0, 60, 0, kArchSill);
    sky.setColorAt(0, QColor(12, 12, 26));
    sky.setColorAt(0.45, QColor(34, 20, 36));
    sky.setColorAt(0.75, QColor(120, 44, 30));
    sky.setColorAt(1, QColor(190, 80, 36));
    p.fillRect(QRectF(kArchL, 50, kArchR - kArchL, kArchSill - 50), sky);
    // Banks of smoke, lit from under.
    {
        Rng r(1401);
        for (int i = 0; i < 26; ++i) {
            const QPointF c(r.range(kArchL - 10, kArchR + 10), r.range(70, 150));
            const float rad = r.range(8, 22);
            QRadialGradient g(c, rad);
            const int a = 30 + r.irange(0, 40);
            g.setColorAt(0, QColor(110, 50, 40, a));
            g.setColorAt(1, QColor(110, 50, 40, 0));
            p.setBrush(g);
            p.drawEllipse(c, rad * 1.6f, rad * 0.7f);
        }
        for (int i = 0; i < 18; ++i) {
            p.setBrush(QColor(220, 210, 200, 60 + r.irange(0, 120)));
            const QPointF c(r.range(kArchL, kArchR), r.range(64, 120));
            p.drawEllipse(c, 0.5, 0.5);
        }
    }
    // The far side of the valley: hills and a pit head with its wheel and stacks.
    QPainterPath hills;
    hills.moveTo(kArchL - 5, 200);
    hills.cubicTo(80, 186, 98, 194, 112, 190);
    hills.cubicTo(126, 186, 140, 192, kArchR + 5, 188);
    hills.lineTo(kArchR + 5, kArchSill);
    hills.lineTo(kArchL - 5, kArchSill);
    hills.closeSubpath();
    p.setBrush(QColor(44, 20, 24));
    p.drawPath(hills);
    // A pit head frame left of centre, and two stacks smoking on the right.
    p.setPen(QPen(QColor(30, 16, 20), 1.3));
    p.drawLine(QPointF(74, 190), QPointF(82, 160));
    p.drawLine(QPointF(90, 190), QPointF(82, 160));
    p.drawLine(QPointF(76, 182), QPointF(88, 182));
    p.drawLine(QPointF(78, 172), QPointF(86, 172));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(82, 160), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 16, 20));
    p.drawRect(QRectF(128, 150, 4, 40));
    p.drawRect(QRectF(137, 160, 3, 30));
    for (int i = 0; i < 6; ++i) {
        const QPointF c(130 - i * 4.5f, 148 - i * 4.0f);
        QRadialGradient g(c, 4 + i * 1.5f);
        g.setColorAt(0, QColor(60, 36, 40, 120));
        g.setColorAt(1, QColor(60, 36, 40, 0));
        p.setBrush(g);
        p.drawEllipse(c, 4 + i * 1.5f, 3 + i);
    }
    // Lit windows of the workings and the glow of an open furnace.
    {
        Rng r(1402);
        for (int i = 0; i < 14; ++i) {
            p.setBrush(QColor(255, 170 + r.irange(0, 50), 80, 160 + r.irange(0, 90)));
            p.drawRect(QRectF(r.range(kArchL + 2, kArchR - 3), r.range(188, 198), 1.0, 0.8));
        }
    }
    glow(p, QPointF(110, 196), 26, QColor(255, 110, 40), 0.5);
    // The viaduct: a dark deck on piers, the glow showing through its arches.
    p.setBrush(QColor(26, 16, 20));
    p.drawRect(QRectF(kArchL - 5, kRail, kArchR - kArchL + 10, 9));
    for (float x = kArchL - 16; x < kArchR + 10; x += 26) {
        QPainterPath pier;
        pier.addRect(QRectF(x, kRail + 8, 7, kArchSill - kRail));
        QPainterPath span;
        span.moveTo(x + 7, kRail + 9);
        span.lineTo(x + 26, kRail + 9);
        span.lineTo(x + 26, kRail + 16);
        span.arcTo(QRectF(x + 7, kRail + 12, 19, 16), 0, 180);
        span.closeSubpath();
        p.drawPath(pier);
        p.drawPath(span);
    }
    // The rails catch the glow.
    p.setBrush(QColor(150, 80, 60));
    p.drawRect(QRectF(kArchL - 5, kRail - 0.6, kArchR - kArchL + 10, 0.6));
    drawParapet(p);
    p.restore();
}

// ---- the train ----------------------------------------------------------------------------------
// The train runs left to right: its nose just shows at the left jamb on frame 1, and its tail has
// gone behind the right jamb by frame 39. Frame 0 is the empty viaduct.
constexpr float kTrainLen = 170;
float noseAt(int f) { return kArchL - 2 + (f - 1) * (kArchR - kArchL + kTrainLen + 4) / 38.0f; }

void drawCar(QPainter& p, float x0, float x1, uint32_t seed, bool lit) {
    const float top = 164, bottom = kParapet + 1;
    QPainterPath body;
    body.addRoundedRect(QRectF(x0, top, x1 - x0, bottom - top), 1.2, 1.2);
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, QColor(52, 34, 34));
    g.setColorAt(0.5, QColor(30, 22, 26));
    g.setColorAt(1, QColor(70, 34, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    // The roof, curved, its edge catching the sky.
    QPainterPath roof;
    roof.moveTo(x0 - 0.6, top + 0.5);
    roof.cubicTo(x0 + 2, top - 2.5, x1 - 2, top - 2.5, x1 + 0.6, top + 0.5);
    roof.closeSubpath();
    p.setBrush(QColor(40, 28, 34));
    p.drawPath(roof);
    p.setBrush(QColor(120, 70, 70, 150));
    p.drawRect(QRectF(x0 + 1, top - 1.9, x1 - x0 - 2, 0.6));
    // Windows, most of them lit warm, a few dark.
    Rng r(seed);
    for (float x = x0 + 2.5f; x + 3 < x1 - 1.5f; x += 5.0f) {
        const bool on = lit && r.unit() < 0.82f;
        p.setBrush(on ? QColor(255, 200 + r.irange(0, 40), 110) : QColor(20, 16, 20));
        p.drawRect(QRectF(x, top + 3, 3, 4.5));
        if (on) glow(p, QPointF(x + 1.5, top + 5), 5, QColor(255, 170, 80), 0.25);
    }
    // The light of the windows falls on the parapet below.
    if (lit) {
        QLinearGradient w(0, top + 8, 0, bottom);
        w.setColorAt(0, QColor(255, 160, 80, 0));
        w.setColorAt(1, QColor(255, 160, 80, 40));
        p.setBrush(w);
        p.drawRect(QRectF(x0, top + 8, x1 - x0, bottom - top - 8));
    }
}

void drawEngine(QPainter& p, float nose, int f) {
    const float x0 = nose - 44;
    // Tender: a low box heaped with ore.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 24, 28));
    p.drawRect(QRectF(x0, 168, 12, kParapet + 1 - 168));
    p.setBrush(QColor(60, 40, 36));
    p.drawEllipse(QPointF(x0 + 6, 168), 5.5, 2.0);
    // Cab with its fire door glowing through the window.
    p.setBrush(QColor(40, 28, 32));
    p.drawRect(QRectF(x0 + 13, 160, 10, kParapet + 1 - 160));
    p.drawRect(QRectF(x0 + 12, 158.5, 12, 2));
    const float fl = 0.8f + 0.2f * std::sin(f * 2.3f);
    p.setBrush(QColor(255, int(130 * fl), 50));
    p.drawRect(QRectF(x0 + 15, 163, 5, 5));
    glow(p, QPointF(x0 + 17.5, 166), 10, QColor(255, 120, 40), 0.5 * fl);
    // Boiler, banded, with chimney and dome.
    QLinearGradient b(0, 165, 0, 177);
    b.setColorAt(0, QColor(80, 60, 58));
    b.setColorAt(0.4, QColor(44, 34, 38));
    b.setColorAt(1, QColor(22, 18, 22));
    p.setBrush(b);
    p.drawRoundedRect(QRectF(x0 + 23, 165, nose - x0 - 25, 12), 5, 5);
    p.setBrush(QColor(120, 90, 70));
    for (float x = x0 + 28; x < nose - 6; x += 5) p.drawRect(QRectF(x, 165.5, 0.6, 11));
    p.setBrush(QColor(36, 28, 30));
    p.drawRect(QRectF(nose - 9, 158, 3.5, 8));
    p.drawRect(QRectF(nose - 10, 157, 5.5, 1.6));
    p.drawEllipse(QPointF(x0 + 32, 165), 3, 2.5);
    // Smoke box door and buffer beam; the firebox throws red down between the wheels.
    p.setBrush(QColor(28, 22, 26));
    p.drawRoundedRect(QRectF(nose - 3, 165.5, 3, 11), 1, 1);
    p.setBrush(QColor(150, 40, 30));
    p.drawRect(QRectF(nose - 2, 177, 3, 2));
    glow(p, QPointF(x0 + 22, kParapet), 12, QColor(255, 90, 30), 0.45 * fl);
    // The headlamp and its beam along the rails ahead.
    const QPointF lamp(nose + 0.5, 169);
    QPainterPath beam;
    beam.moveTo(lamp);
    beam.lineTo(lamp + QPointF(60, -7));
    beam.lineTo(lamp + QPointF(60, 11));
    beam.closeSubpath();
    QLinearGradient bg(lamp.x(), 0, lamp.x() + 60, 0);
    bg.setColorAt(0, QColor(255, 240, 190, 130));
    bg.setColorAt(1, QColor(255, 240, 190, 0));
    p.setBrush(bg);
    p.drawPath(beam);
    glow(p, lamp, 7, QColor(255, 240, 200), 0.9);
    p.setBrush(QColor(255, 250, 230));
    p.drawEllipse(lamp, 1.3, 1.3);
}

// Puffs of smoke left behind by the chimney, each born where the chimney was, rising and spreading
// and thinning out; sparks thrown up among them.
void drawSmoke(QPainter& p, int f) {
    p.setPen(Qt::NoPen);
    for (int b = 1; b <= f; ++b) {
        const int age = f - b;
        if (age > 7) continue;
        const float x = noseAt(b) - 7.5f - age * 2.0f;
        const float u = age / 7.0f;
        const QPointF c(x, 154 - age * 1.1f);
        const float rad = 3.5f + age * 1.6f;
        QRadialGradient g(c, rad);
        const int a = int(170 * (1 - u));
        g.setColorAt(0, QColor(150, 110, 110, a));
        g.setColorAt(0.6, QColor(90, 60, 66, a / 2));
        g.setColorAt(1, QColor(90, 60, 66, 0));
        p.setBrush(g);
        p.drawEllipse(c, rad * 1.3f, rad * 0.8f);
        // Its underside lit by the chimney's sparks.
        if (age < 3) glow(p, c + QPointF(0, 2), rad, QColor(255, 110, 40), 0.25 * (1 - u));
    }
    Rng r(1410 + f);
    if (noseAt(f) - 8 < kArchR + 4)
        for (int i = 0; i < 5; ++i) {
            const QPointF s(noseAt(f) - 8 - r.range(0, 16), 156 - r.range(0, 9));
            p.setBrush(QColor(255, 200, 90, 200));
            p.drawEllipse(s, 0.5, 0.5);
        }
}

void drawTrain(QPainter& p, int f) {
    if (f == 0) return;
    p.save();
    p.setClipPath(archOpening(), Qt::IntersectClip);
    // Smoke never climbs out of the window: it thins before it reaches the top.
    p.setClipRect(QRectF(kTrain.x, kTrain.y + 1, kTrain.w, kTrain.h - 2), Qt::IntersectClip);
    const float nose = noseAt(f);
    drawEngine(p, nose, f);
    float x1 = nose - 46;
    for (int c = 0; c < 3; ++c) {
        const float x0 = x1 - 38;
        drawCar(p, x0, x1, 1420 + c, true);
        if (c == 2) {
            // The tail lamp, so the last of the train is seen going.
            p.setPen(Qt::NoPen);
            glow(p, QPointF(x0 - 0.5, 172), 7, QColor(255, 40, 30), 0.8);
            p.setBrush(QColor(255, 90, 70));
            p.drawEllipse(QPointF(x0 - 0.5, 172), 1.1, 1.1);
        }
        x1 = x0 - 2;
    }
    // The couplings between them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 16, 18));
    for (int c = 0; c < 4; ++c) p.drawRect(QRectF(nose - 46 - c * 40 - 2.5, 175, 3, 1.5));
    drawSmoke(p, f);
    drawParapet(p);
    // Sparks off the wheels, under the parapet's lip.
    Rng r(1430 + f);
    for (int i = 0; i < 6; ++i) {
        const float x = nose - r.range(0, kTrainLen);
        p.setBrush(QColor(255, 220, 120, 220));
        p.drawEllipse(QPointF(x, kParapet - 0.3), 0.6, 0.4);
    }
    p.restore();
}

// ---- the soldier --------------------------------------------------------------------------------
struct Breath {
    float chest;   // 0 emptied .. 1 filled
    float head;    // 0 bowed .. 1 thrown back
    float mouth;   // open
    float vapour;  // 0 none, else the age of the puff (0..1)
};

Breath breathAt(int f) {
    switch (f) {
        case 0: return {0.35f, 0.3f, 0.3f, 0.0f};
        case 1: return {0.75f, 0.8f, 1.0f, 0.0f};   // dragging the air in
        case 2: return {1.0f, 1.0f, 0.7f, 0.0f};    // full, head back on the column
        case 3: return {0.5f, 0.45f, 1.0f, 0.3f};   // out in a rush, smoking in the cold
        default: return {0.1f, 0.05f, 0.5f, 0.8f};  // emptied, head sunk
    }
}

QPainterPath limb(QPointF a, QPointF b, qreal wa, qreal wb) { return capsule(a, b, wa, wb); }

void drawSoldier(QPainter& p, QPainter& fx, int f) {
    const Lighting L = soldierLights();
    const Breath br = breathAt(f);
    const QColor coat(92, 92, 72), coatDark(62, 62, 50), cloth(70, 66, 54), leather(84, 58, 38);
    const QColor skin(196, 156, 132), steel(96, 100, 92), blood(100, 14, 12);
    // He sags against the column: shoulders on the iron, hips slid forward, knees giving.
    const QPointF neck(185.5f - br.head * 1.0f, 294.5f - br.chest * 3.0f);
    const QPointF shoulderFar(190, neck.y() + 5), shoulderNear(177 - br.chest * 0.6f, neck.y() + 6.5f);
    const QPointF hip(180, 334 + br.chest * 0.3f);
    const float tilt = -20 - br.head * 22 + (1 - br.head) * 10;  // degrees: back when filled, sunk when empty
    const QPointF head = neck + QPointF(-3.5f - (1 - br.head) * 2.5f, -10.5f + (1 - br.head) * 2.0f);

    // Legs below the coat's hem: the far one behind, both bent, boots turned out to the left.
    const QPointF kneeFar(171, 352), footFar(178, 375), kneeNear(161, 350), footNear(162, 376);
    auto leg = [&](QPointF knee, QPointF foot, QColor c, float lit) {
        shadeShape(p, limb(hip + QPointF(knee == kneeFar ? 4 : -3, 0), knee, 8.5, 6.5), c, L, lit, 2.0f);
        shadeShape(p, limb(knee, foot, 5.8, 4.6), mix(cloth, c, 0.3f), L, lit, 1.8f);
        p.save();
        p.setPen(QPen(QColor(36, 34, 28, 170), 0.9));
        for (int i = 0; i < 5; ++i) {
            const QPointF c2 = lerpp(knee, foot, 0.3f + i * 0.13f);
            p.drawLine(c2 + QPointF(-5.5, -1.4), c2 + QPointF(5.5, 1.4));
        }
        p.restore();
        QPainterPath boot;
        boot.addRoundedRect(QRectF(foot.x() - 13, foot.y() - 3, 17.5, 7.5), 3, 3);
        boot.addRoundedRect(QRectF(foot.x() - 5, foot.y() - 10, 10, 11), 2, 2);
        shadeShape(p, boot.simplified(), QColor(56, 42, 32), L, lit, 1.5f);
        p.save();
        p.setPen(QPen(QColor(18, 14, 12), 1.1));
        p.drawLine(QPointF(foot.x() - 13, foot.y() + 4.2), QPointF(foot.x() + 4.5, foot.y() + 4.2));
        p.restore();
    };
    leg(kneeFar, footFar, coatDark, 0.5f);
    leg(kneeNear, footNear, coat, 0.9f);

    // The rifle hanging from his near hand, its butt on the flags.
    const QPointF butt(139, 378), muzzle(151, 296);
    const QPointF grip = lerpp(butt, muzzle, 0.56f);
    {
        const QPointF d = (muzzle - butt) / std::hypot(muzzle.x() - butt.x(), muzzle.y() - butt.y());
        const QPointF n(-d.y(), d.x());
        QPainterPath stock;
        stock.moveTo(butt - n * 3.6);
        stock.lineTo(butt + n * 3.4);
        stock.lineTo(butt + d * 24 + n * 2.0);
        stock.lineTo(butt + d * 56 + n * 1.6);
        stock.lineTo(butt + d * 56 - n * 1.6);
        stock.lineTo(butt + d * 24 - n * 2.4);
        stock.closeSubpath();
        shadeShape(p, stock, QColor(112, 72, 44), L, 0.9f, 1.2f);
        shadeShape(p, limb(butt + d * 44, muzzle, 1.3, 1.0), steel, L, 1.0f, 0.8f);
        shadeShape(p, limb(butt + d * 26, butt + d * 34, 2.0, 1.8), QColor(64, 64, 64), L, 1.0f, 0.8f);
        // The sling hanging slack from the stock.
        p.save();
        p.setPen(QPen(QColor(70, 52, 34), 1.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath sling;
        sling.moveTo(butt + d * 10 + n * 3);
        sling.quadTo(butt + d * 30 + n * 9, butt + d * 62 + n * 1.5);
        p.drawPath(sling);
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 36, 34));
        p.drawRect(QRectF(butt.x() - 4, butt.y() - 1.2, 8, 1.8));
    }

    // The greatcoat to below the knee, skirts parted over the near leg; it swells with each breath.
    const float sw = br.chest * 2.6f;
    QPainterPath torso;
    torso.moveTo(shoulderNear + QPointF(-5 - sw * 0.5f, 0));
    torso.cubicTo(QPointF(166 - sw, 304), QPointF(164 - sw * 0.7f, 318), QPointF(167, 330));
    torso.cubicTo(QPointF(163, 340), QPointF(157, 350), QPointF(154, 358));
    torso.lineTo(QPointF(166, 361));
    torso.lineTo(QPointF(170, 352));
    torso.lineTo(QPointF(176, 362));
    torso.lineTo(QPointF(192, 360));
    torso.cubicTo(QPointF(193, 340), QPointF(194, 318), shoulderFar + QPointF(3, 2));
    torso.cubicTo(shoulderFar + QPointF(1, -5), shoulderNear + QPointF(-1, -6), shoulderNear + QPointF(-5 - sw * 0.5f, 0));
    torso.closeSubpath();
    shadeShape(p, torso, coat, L, 1.0f, 2.5f);
    grain(p, torso, 1440, 220, QColor(30, 30, 22, 80), QColor(170, 160, 120, 40), 1.0f);
    p.save();
    p.setClipPath(torso);
    // Folds, the shadow of the parted skirt, buttons down the front.
    p.setPen(QPen(QColor(34, 34, 26, 170), 1.0));
    p.drawLine(QPointF(176, 310 - br.chest), QPointF(172, 328));
    p.drawLine(QPointF(186, 312), QPointF(184, 340));
    p.drawLine(QPointF(168, 336), QPointF(162, 354));
    p.drawLine(QPointF(178, 338), QPointF(182, 360));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 16, 120));
    p.drawRect(QRectF(150, 357, 50, 6));
    p.setBrush(QColor(170, 150, 90));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(172 - sw * 0.4f + i * 0.4f, 306 + i * 7), 0.9, 0.9);
    QPainterPath belt;
    belt.moveTo(164, 326);
    belt.lineTo(196, 324);
    belt.lineTo(196, 330);
    belt.lineTo(164, 332);
    belt.closeSubpath();
    shadeShape(p, belt, leather, L, 0.6f, 1.0f);
    for (float x : {182.0f, 189.0f}) {
        QPainterPath pouch;
        pouch.addRoundedRect(QRectF(x, 327, 6.5, 7), 1, 1);
        shadeShape(p, pouch, QColor(90, 66, 44), L, 0.6f, 1.0f);
    }
    // The strap of his haversack across the chest from the far shoulder.
    p.setPen(QPen(QColor(72, 52, 36), 2.2));
    p.drawLine(shoulderFar + QPointF(-1, 1), QPointF(166, 326));
    p.setPen(Qt::NoPen);
    // The wound low on his side: the coat soaked dark round it, a run of blood down the skirt.
    QRadialGradient wg(QPointF(170, 320), 9);
    wg.setColorAt(0, QColor(70, 8, 8, 230));
    wg.setColorAt(0.6, QColor(60, 12, 10, 170));
    wg.setColorAt(1, QColor(60, 12, 10, 0));
    p.setBrush(wg);
    p.drawEllipse(QPointF(170, 321), 9, 10);
    p.setBrush(QColor(66, 10, 8, 210));
    p.drawRoundedRect(QRectF(167, 330, 2.6, 20), 1.3, 1.3);
    p.drawRoundedRect(QRectF(171, 331, 2.0, 12), 1.0, 1.0);
    p.restore();

    // The near arm hangs down to the rifle.
    const QPointF elbowNear(167, 320 - br.chest * 0.8f);
    shadeShape(p, limb(shoulderNear, elbowNear, 6.2, 5.2), coat, L, 0.35f, 1.5f);
    shadeShape(p, limb(elbowNear, grip + QPointF(3, 0), 5.2, 4.2), coat, L, 0.35f, 1.5f);
    {
        p.setBrush(QColor(50, 50, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(grip + QPointF(3.5, -0.5), 4.0, 4.4);  // the cuff
        QPainterPath fist;
        fist.addEllipse(grip + QPointF(0.3, 0), 3.8, 4.4);
        shadeShape(p, fist, skin, L, 0.8f, 1.0f);
    }
    // The far arm comes round to press the wound, the hand black with blood.
    const QPointF elbowFar(193, 320 - br.chest * 1.0f), handFar(173, 322);
    shadeShape(p, limb(shoulderFar, elbowFar, 6.0, 5.0), coatDark, L, 0.5f, 1.5f);
    shadeShape(p, limb(elbowFar, handFar + QPointF(4, 0), 5.0, 4.2), coat, L, 0.35f, 1.5f);
    {
        QPainterPath hand;
        hand.addEllipse(handFar, 4.8, 4.0);
        shadeShape(p, hand, QColor(150, 96, 84), L, 0.8f, 1.0f);
        p.setPen(QPen(blood, 1.0));
        p.drawLine(handFar + QPointF(-3.5, -1.2), handFar + QPointF(2, -1.6));
        p.drawLine(handFar + QPointF(-3.5, 1.2), handFar + QPointF(2, 0.9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 16, 12, 170));
        p.drawEllipse(handFar + QPointF(-1.5, 1.8), 2.8, 1.6);
    }

    // Collar turned up round the neck.
    {
        QPainterPath collar;
        collar.moveTo(neck + QPointF(-9, 5));
        collar.lineTo(neck + QPointF(-6, -3));
        collar.lineTo(neck + QPointF(6, -4));
        collar.lineTo(neck + QPointF(8, 6));
        collar.closeSubpath();
        shadeShape(p, collar, coatDark, L, 0.9f, 1.5f);
    }
    // The head in its steel helmet, drawn in its own frame so the light follows it round.
    const float k = 1.25f;
    p.save();
    p.translate(head);
    p.rotate(tilt + 20);
    p.scale(k, k);
    Lighting Lh = L;
    {
        QTransform t;
        t.translate(head.x(), head.y());
        t.rotate(tilt + 20);
        t.scale(k, k);
        const QTransform inv = t.inverted();
        for (Light& li : Lh.lights) li.pos = inv.map(li.pos);
    }
    // Face in profile looking left: brow, nose, the jaw dropping as he gasps, stubble.
    QPainterPath face;
    face.moveTo(4, -6);
    face.cubicTo(-1, -7, -5, -5, -6, -2);
    face.lineTo(-8.2, 0.8);
    face.lineTo(-6.2, 1.6);
    face.lineTo(-6.4, 3.0 + br.mouth * 0.6);
    face.lineTo(-5.2, 3.8 + br.mouth * 1.8);
    face.cubicTo(-4.5, 7.5 + br.mouth * 1.5, 0, 8.5 + br.mouth, 4, 6);
    face.cubicTo(7, 4, 7, -3, 4, -6);
    face.closeSubpath();
    shadeShape(p, face, skin, Lh, 0.9f, 1.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 60, 52, 110));
    p.drawEllipse(QPointF(-1, 5.5 + br.mouth * 0.5), 4.0, 2.8);
    p.setBrush(QColor(36, 12, 12));
    p.drawEllipse(QPointF(-5.3, 3.5 + br.mouth * 0.9), 1.1, 0.35 + br.mouth * 1.0);
    p.setBrush(QColor(70, 46, 40));
    p.drawEllipse(QPointF(-3.2, -1.8), 1.7, 1.1);
    p.setPen(QPen(QColor(30, 20, 20), 0.6));
    p.drawLine(QPointF(-4.5, -1.7), QPointF(-2.0, -1.4));
    p.setPen(QPen(QColor(40, 30, 26), 0.7));
    p.drawLine(QPointF(-5.0, -3.4), QPointF(-1.6, -3.6));  // the brow knotted
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 22, 18, 210));
    p.drawRect(QRectF(-2, 0.6, 3.0, 0.7));
    p.setBrush(QColor(150, 110, 96));
    p.drawEllipse(QPointF(3.2, 1), 1.4, 1.9);
    // The helmet: a wide-brimmed dome, dented, pushed back off the brow.
    QPainterPath helmet;
    helmet.moveTo(-10, -4.5);
    helmet.cubicTo(-8, -15, 8, -16, 10, -4);
    helmet.closeSubpath();
    QPainterPath brim;
    brim.addEllipse(QPointF(0, -4.2), 12, 2.0);
    shadeShape(p, helmet.united(brim), steel, Lh, 1.0f, 1.2f);
    grain(p, helmet, 1450, 50, QColor(40, 40, 36, 120), QColor(180, 180, 160, 60), 0.8f);
    p.setBrush(QColor(44, 36, 28));
    p.drawRect(QRectF(4, -3, 1.2, 9));  // the chin strap hanging loose
    p.restore();

    // His breath smoking in the cold: a puff out of the mouth, drifting and spreading.
    if (br.vapour > 0) {
        const float u = br.vapour;
        const QPointF mouth = head + QPointF(-8, 4);
        fx.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            const float kk = i / 4.0f;
            const QPointF c = mouth + QPointF(-3 - u * 12 - kk * 9, 1 + u * 2 - kk * 4);
            const float rad = 2.5f + u * 4 + kk * 3;
            QRadialGradient g(c, rad);
            const int a = int(255 * (0.95f - u * 0.45f) * (1 - kk * 0.55f));
            g.setColorAt(0, QColor(196, 190, 194, a));
            g.setColorAt(1, QColor(196, 190, 194, 0));
            fx.setBrush(g);
            fx.drawEllipse(c, rad * 1.3f, rad);
        }
    }
}

// One frame of the soldier on the key: his own pixels where he covers more than half a pixel, his
// breath stippled in by its density, exact black everywhere else.
QImage soldierFrame(int f) {
    // Breath is thin: stippled by a noise of its own, sparser than its coverage.
    const auto breath = [f](int x, int y, float coverage) {
        return coverage * 0.85f > 0.1f + 0.8f * hashUnit(x, y, 1455 + f);
    };
    return keyedFigureFrame(kSoldier, [f](QPainter& body, QPainter& fx) { drawSoldier(body, fx, f); }, breath);
}

// ---- the halt -----------------------------------------------------------------------------------
void drawColumn(QPainter& p, float x, float top, float foot, const Lighting& L) {
    QPainterPath shaft;
    shaft.addRect(QRectF(x - 4.5, top, 9, foot - top));
    shadeShape(p, shaft, QColor(60, 62, 68), L, 1.0f, 2.0f);
    // Flutes, a plinth and a capital with brackets out to the roof beam.
    p.save();
    p.setPen(QPen(QColor(20, 20, 26, 150), 0.7));
    for (float dx : {-2.0f, 0.5f, 3.0f}) p.drawLine(QPointF(x + dx, top + 8), QPointF(x + dx, foot - 16));
    p.restore();
    QPainterPath plinth;
    plinth.addRect(QRectF(x - 7.5, foot - 14, 15, 14));
    plinth.addRect(QRectF(x - 6, foot - 17, 12, 3));
    shadeShape(p, plinth.simplified(), QColor(70, 70, 74), L, 0.8f, 1.5f);
    QPainterPath cap;
    cap.addRect(QRectF(x - 8, top, 16, 5));
    cap.addRect(QRectF(x - 6, top + 5, 12, 4));
    shadeShape(p, cap.simplified(), QColor(70, 70, 74), L, 0.8f, 1.5f);
    for (int s : {-1, 1}) {
        QPainterPath br;
        br.moveTo(x + s * 4, top + 30);
        br.quadTo(x + s * 6, top + 8, x + s * 24, top + 2);
        br.lineTo(x + s * 24, top + 5);
        br.quadTo(x + s * 8, top + 10, x + s * 5.5, top + 30);
        br.closeSubpath();
        shadeShape(p, br, QColor(56, 58, 64), L, 0.6f, 1.0f);
    }
    // Rivets down the shaft.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 108, 110));
    for (float y = top + 14; y < foot - 20; y += 10) p.drawEllipse(QPointF(x - 3, y), 0.7, 0.7);
}

void drawLantern(QPainter& p, QPointF at, const Lighting& L) {
    // The arm off the column and the lantern hanging from its hook.
    p.setPen(QPen(QColor(30, 30, 34), 2.0));
    p.drawLine(QPointF(200, at.y() - 16), QPointF(at.x() + 2, at.y() - 16));
    p.drawLine(QPointF(200, at.y() - 6), QPointF(at.x() - 8, at.y() - 16));
    p.setPen(QPen(QColor(40, 38, 40), 1.0));
    p.drawLine(QPointF(at.x(), at.y() - 16), QPointF(at.x(), at.y() - 10));
    glow(p, at, 60, QColor(255, 150, 60), 0.35);
    glow(p, at, 16, QColor(255, 200, 120), 0.6);
    QPainterPath hood;
    hood.moveTo(at.x() - 6, at.y() - 6);
    hood.lineTo(at.x(), at.y() - 11);
    hood.lineTo(at.x() + 6, at.y() - 6);
    hood.closeSubpath();
    shadeShape(p, hood, QColor(50, 46, 44), L, 0.5f, 1.0f);
    p.setPen(Qt::NoPen);
    QRadialGradient g(at, 6);
    g.setColorAt(0, QColor(255, 250, 210));
    g.setColorAt(0.5, QColor(255, 200, 110));
    g.setColorAt(1, QColor(220, 120, 50));
    p.setBrush(g);
    p.drawRect(QRectF(at.x() - 4.5, at.y() - 6, 9, 12));
    p.setBrush(QColor(30, 28, 30));
    for (float dx : {-4.8f, -0.5f, 3.8f}) p.drawRect(QRectF(at.x() + dx, at.y() - 6, 1, 12));
    p.drawRect(QRectF(at.x() - 5.5, at.y() + 6, 11, 2));
}

void drawCrate(QPainter& p, QRectF r, const Lighting& L, uint32_t seed) {
    QPainterPath box;
    box.addRect(r);
    shadeShape(p, box, QColor(96, 72, 46), L, 0.7f, 1.5f);
    grain(p, box, seed, int(r.width() * r.height() / 10), QColor(40, 26, 16, 90), QColor(170, 130, 90, 40), 1.0f);
    p.save();
    p.setPen(QPen(QColor(36, 24, 16, 200), 0.8));
    for (float y = r.top() + 6; y < r.bottom(); y += 6) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.setPen(QPen(QColor(60, 44, 30), 2.4));
    p.drawLine(r.topLeft() + QPointF(2, 2), r.bottomRight() - QPointF(2, 2));
    p.setPen(QPen(QColor(30, 22, 16), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.restore();
}

QImage paintPlate() {
    const Lighting L = hallLights();
    StoneStyle wall;
    wall.brickW = 30, wall.brickH = 14, wall.seed = 1461, wall.stone = QColor(82, 74, 72);
    wall.mortarColour = QColor(18, 15, 16), wall.variation = 0.22f;
    StoneStyle floor = wall;
    floor.brickW = 40, floor.brickH = 18, floor.seed = 1462, floor.stone = QColor(86, 80, 76);
    QImage hi = paintRoom(L, wall, floor, kPlatform, 260);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    p.setPen(Qt::NoPen);

    // Soot streaks down the wall.
    {
        Rng r(1463);
        for (int i = 0; i < 34; ++i) {
            const float x = r.range(0, 512), y = r.range(30, 220);
            QLinearGradient g(0, y, 0, y + 50);
            g.setColorAt(0, QColor(8, 6, 8, 0));
            g.setColorAt(0.3, QColor(8, 6, 8, 40 + r.irange(0, 50)));
            g.setColorAt(1, QColor(8, 6, 8, 0));
            p.fillRect(QRectF(x, y, r.range(3, 12), 50), g);
        }
    }
    // The arch: the view out, the reveal's depth, then the ring of voussoirs and the sill.
    drawOutside(p);
    {
        const QPainterPath arch = archOpening();
        QPainterPath reveal = arch.subtracted(arch.translated(4, 3));
        p.setBrush(QColor(30, 24, 26));
        p.drawPath(reveal.intersected(arch));
        const float cx = (kArchL + kArchR) / 2, r0 = (kArchR - kArchL) / 2;
        for (int i = 0; i <= 12; ++i) {
            const float a0 = kPi * (i - 0.45f) / 13.0f, a1 = kPi * (i + 0.45f) / 13.0f;
            QPainterPath v;
            auto pt = [&](float a, float r) { return QPointF(cx - std::cos(a) * r, kArchSpring - std::sin(a) * r); };
            v.moveTo(pt(std::max(0.0f, a0), r0));
            v.lineTo(pt(std::max(0.0f, a0), r0 + 12));
            v.lineTo(pt(std::min(kPi, a1), r0 + 12));
            v.lineTo(pt(std::min(kPi, a1), r0));
            v.closeSubpath();
            shadeShape(p, v, QColor(104, 94, 90), L, 0.7f, 1.2f);
        }
        for (float x : {kArchL - 9, kArchR}) {
            for (float y = kArchSpring; y < kArchSill; y += 15) {
                QPainterPath q;
                q.addRect(QRectF(x + ((int(y) / 15) % 2 ? 0 : -1), y, 9 + ((int(y) / 15) % 2 ? 0 : 2), 14));
                shadeShape(p, q, QColor(98, 88, 84), L, 0.6f, 1.0f);
            }
        }
        QPainterPath sill;
        sill.addRect(QRectF(kArchL - 12, kArchSill, kArchR - kArchL + 24, 6));
        shadeShape(p, sill, QColor(110, 100, 94), L, 0.9f, 1.2f);
        // The furnace light spilling over the sill and the jambs' inner faces.
        glow(p, QPointF(105, kArchSill + 4), 50, QColor(230, 80, 40), 0.22);
    }
    // The roof: iron girders across the top, black against the dark.
    p.setBrush(QColor(14, 13, 18));
    p.drawRect(QRectF(0, 0, 512, 22));
    for (float y : {22.0f}) {
        QPainterPath g;
        g.addRect(QRectF(0, y - 2, 512, 8));
        shadeShape(p, g, QColor(52, 52, 58), L, 0.7f, 1.2f);
    }
    p.setPen(QPen(QColor(40, 40, 46), 1.4));
    for (float x = 0; x < 512; x += 16) {
        p.drawLine(QPointF(x, 2), QPointF(x + 8, 20));
        p.drawLine(QPointF(x + 16, 2), QPointF(x + 8, 20));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(QRectF(0, 1, 512, 2));

    // The sunken track along the wall: ballast, sleepers, two rails and a buffer stop.
    {
        QLinearGradient g(0, kWallFoot, 0, kPlatform);
        g.setColorAt(0, QColor(30, 26, 26));
        g.setColorAt(1, QColor(46, 40, 38));
        p.setBrush(g);
        p.drawRect(QRectF(0, kWallFoot, 512, kPlatform - kWallFoot));
        Rng r(1470);
        for (int i = 0; i < 1400; ++i) {
            const QPointF c(r.range(0, 512), r.range(kWallFoot + 1, kPlatform));
            const int v = 40 + r.irange(0, 50);
            p.setBrush(QColor(v, v - 6, v - 10, 200));
            p.drawEllipse(c, r.range(0.5f, 1.3f), r.range(0.4f, 0.9f));
        }
        for (float x = 3; x < 512; x += 13) {
            QPainterPath s;
            s.moveTo(x, 262);
            s.lineTo(x + 7, 262);
            s.lineTo(x + 9, 286);
            s.lineTo(x + 1, 286);
            s.closeSubpath();
            shadeShape(p, s, QColor(70, 52, 38), L, 0.4f, 1.0f);
        }
        for (float y : {267.0f, 280.0f}) {
            QPainterPath rail;
            rail.addRect(QRectF(0, y - 1.5, 512, 3));
            shadeShape(p, rail, QColor(76, 72, 74), L, 1.2f, 1.0f);
            QLinearGradient hl(0, 0, 512, 0);
            hl.setColorAt(0, QColor(255, 130, 80, 60));
            hl.setColorAt(0.45, QColor(255, 200, 140, 150));
            hl.setColorAt(0.8, QColor(255, 170, 90, 120));
            hl.setColorAt(1, QColor(255, 170, 90, 60));
            p.setBrush(hl);
            p.drawRect(QRectF(0, y - 1.5, 512, 0.8));
        }
        // The buffer stop at the end of the line, under the torch.
        QPainterPath stop;
        stop.addRect(QRectF(486, 252, 22, 30));
        shadeShape(p, stop, QColor(90, 64, 44), L, 0.8f, 1.4f);
        QPainterPath beam;
        beam.addRect(QRectF(482, 258, 30, 7));
        shadeShape(p, beam, QColor(120, 30, 26), L, 0.8f, 1.2f);
        for (float y : {261.5f}) {
            QPainterPath buf;
            buf.addEllipse(QPointF(482, y), 2.5, 3.4);
            shadeShape(p, buf, QColor(90, 90, 90), L, 1.0f, 0.8f);
        }
    }
    // The platform's edge: a coping of dressed stone, worn and chipped.
    {
        QPainterPath cope;
        cope.addRect(QRectF(0, kPlatform - 3, 512, 7));
        shadeShape(p, cope, QColor(120, 110, 100), L, 0.8f, 1.2f);
        p.setBrush(QColor(20, 16, 16, 180));
        p.drawRect(QRectF(0, kPlatform + 4, 512, 1.5));
        Rng r(1475);
        for (float x = 0; x < 512; x += 24 + r.range(0, 6)) p.drawRect(QRectF(x, kPlatform - 3, 0.8, 7));
        for (int i = 0; i < 14; ++i) {
            p.setBrush(QColor(40, 34, 32, 200));
            p.drawEllipse(QPointF(r.range(0, 512), kPlatform - 2.5f), r.range(1, 4), r.range(0.5f, 1.5f));
        }
    }

    // A painted sign board on the wall: the name of the halt.
    {
        QPainterPath board;
        board.addRect(QRectF(210, 128, 124, 26));
        shadeShape(p, board, QColor(40, 44, 56), L, 0.6f, 1.4f);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 130, 90), 1.2));
        p.drawRect(QRectF(212, 130, 120, 22));
        p.setPen(Qt::NoPen);
        // Letters painted on in block capitals, the paint flaking.
        const std::vector<std::vector<QPointF>> strokes[] = {
            {{{0, 1}, {0, 0}, {0.6, 0}, {0.6, 0.5}, {0, 0.5}}},                       // P
            {{{0.3, 0}, {0.3, 1}}},                                                    // I
            {{{0, 0}, {0.7, 0}}, {{0.35, 0}, {0.35, 1}}},                              // T
            {},                                                                        // space
            {{{0, 0}, {0, 1}}, {{0.6, 0}, {0.6, 1}}, {{0, 0.5}, {0.6, 0.5}}},          // H
            {{{0, 1}, {0.35, 0}, {0.7, 1}}, {{0.15, 0.6}, {0.55, 0.6}}},               // A
            {{{0, 0}, {0, 1}, {0.6, 1}}},                                              // L
            {{{0, 0}, {0.7, 0}}, {{0.35, 0}, {0.35, 1}}}};                             // T
        const float lh = 11, adv = 9.5f;
        float x = 272 - adv * 8 / 2 + 1;
        for (const auto& letter : strokes) {
            for (const auto& st : letter) {
                QPainterPath path;
                path.moveTo(x + st[0].x() * lh, 135.5 + st[0].y() * lh);
                for (size_t i = 1; i < st.size(); ++i) path.lineTo(x + st[i].x() * lh, 135.5 + st[i].y() * lh);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(20, 16, 14, 200), 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawPath(path.translated(0.6, 0.7));
                p.setPen(QPen(QColor(206, 182, 130), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawPath(path);
            }
            x += adv;
        }
        p.setPen(Qt::NoPen);
        grain(p, board, 1466, 120, QColor(30, 30, 40, 150), QColor(20, 20, 26, 120), 0.9f);
        p.setPen(QPen(QColor(40, 36, 34), 1.2));
        p.drawLine(QPointF(228, 128), QPointF(232, 108));
        p.drawLine(QPointF(316, 128), QPointF(312, 108));
        p.setPen(Qt::NoPen);
    }
    // The second column, far along, and its roof brackets.
    drawColumn(p, 348, 28, 348, L);
    // A blind arch in the wall beyond, bricked up long ago, and a notice board.
    {
        QPainterPath plank;
        plank.addRect(QRectF(404, 196, 40, 30));
        shadeShape(p, plank, QColor(90, 70, 50), L, 0.6f, 1.2f);
        Rng r(1476);
        for (int i = 0; i < 5; ++i) {
            const QRectF paper(r.range(406, 432), r.range(198, 216), r.range(7, 11), r.range(7, 10));
            p.setBrush(QColor(170 + r.irange(0, 30), 156 + r.irange(0, 20), 120, 230));
            p.drawRect(paper);
            p.setBrush(QColor(60, 50, 40, 150));
            for (float y = paper.top() + 2; y < paper.bottom() - 1; y += 1.6f)
                p.drawRect(QRectF(paper.left() + 1, y, paper.width() - 2, 0.5));
        }
    }
    // Crates stacked by the wall, a stretcher left against them.
    drawCrate(p, QRectF(262, 326, 38, 32), L, 1480);
    drawCrate(p, QRectF(298, 334, 34, 25), L, 1481);
    drawCrate(p, QRectF(268, 299, 28, 27), L, 1482);
    softShadow(p, QPointF(296, 360), 42, 4, 0.7);
    // The brazier: an iron drum on legs, the fire in it.
    {
        softShadow(p, kBrazier + QPointF(0, 26), 30, 5, 0.8);
        glow(p, kBrazier + QPointF(0, -10), 110, QColor(255, 120, 40), 0.3);
        for (int s : {-1, 1})
            shadeShape(p, capsule(kBrazier + QPointF(s * 10, 10), kBrazier + QPointF(s * 15, 26), 1.6, 1.4),
                       QColor(40, 36, 36), L, 0.8f, 0.8f);
        QPainterPath drum;
        drum.addRoundedRect(QRectF(kBrazier.x() - 15, kBrazier.y() - 12, 30, 26), 3, 3);
        shadeShape(p, drum, QColor(64, 48, 40), L, 0.8f, 1.5f);
        p.setBrush(QColor(255, 110, 30, 200));
        Rng r(1485);
        for (int i = 0; i < 12; ++i)
            p.drawEllipse(QPointF(kBrazier.x() - 11 + i * 2, kBrazier.y() - 4 + (i % 3) * 6), 0.9, 1.6);
        p.setBrush(QColor(60, 20, 10));
        p.drawEllipse(QPointF(kBrazier.x(), kBrazier.y() - 12), 15, 3.5);
        drawFlame(p, kBrazier + QPointF(-5, -11), 12, 22, 0.2f, 1486, 1.0f);
        drawFlame(p, kBrazier + QPointF(5, -11), 11, 18, 0.6f, 1487, 0.9f);
        drawFlame(p, kBrazier + QPointF(0, -11), 14, 26, 0.4f, 1488, 1.0f);
    }
    glow(p, kTorch + QPointF(0, -34), 60, QColor(255, 130, 40), 0.26);
    drawWallTorch(p, kTorch, 1.0f, 0.5f, 1490);
    // A dropped pack and a helmet on the platform by the soldier's column.
    {
        QPainterPath pack;
        pack.addRoundedRect(QRectF(222, 352, 22, 16), 4, 4);
        shadeShape(p, pack, QColor(70, 70, 54), L, 0.8f, 1.4f);
        p.setPen(QPen(QColor(50, 36, 26), 1.4));
        p.drawLine(QPointF(226, 354), QPointF(230, 368));
        p.setPen(Qt::NoPen);
        softShadow(p, QPointF(234, 368), 14, 2.5, 0.7);
    }
    // Blood on the flags where he dragged himself to the column.
    {
        Rng r(1495);
        for (int i = 0; i < 16; ++i) {
            const float t = i / 15.0f;
            p.setBrush(QColor(70, 10, 8, 110 + r.irange(0, 80)));
            p.drawEllipse(QPointF(60 + t * 110 + r.range(-4, 4), 384 - t * 8 + r.range(-2, 2)), r.range(1, 3),
                          r.range(0.5f, 1.4f));
        }
    }
    // The soldier's column, the lantern on its arm, and his shadow at its foot.
    drawColumn(p, 196, 28, 380, L);
    drawLantern(p, kLantern, L);
    softShadow(p, QPointF(170, 378), 34, 4, 0.7);
    // The corners fall away into the dark.
    darkenCorners(p, QPointF(240, 220), 420, 0.55, 150, QRectF(0, 0, 512, 384));
    p.end();
    return hi;
}

// ---- sounds ------------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave trainWave() {
    // The train crossing the viaduct: a rumble that swells as it comes and dies as it goes, the
    // wheels beating over the rail joints in pairs, and the engine's whistle as it nears.
    const float len = 6.0f;
    const int n = int(kRate * len);
    std::vector<float> s(n, 0.0f);
    Noise noise(1501);
    Biquad rumbleLp = Biquad::lowpass(kRate, 140, 0.8f);
    Biquad rumbleLp2 = Biquad::lowpass(kRate, 500, 0.7f);
    Biquad hissBp = Biquad::bandpass(kRate, 2400, 0.8f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float near = std::exp(-std::pow((t - 2.4f) / 1.4f, 2.0f));
        const float w = noise.white();
        const float chug = 0.7f + 0.3f * std::sin(kTau * 4.2f * t);
        s[i] = rumbleLp(w) * 4.0f * (0.2f + near) + rumbleLp2(w) * 0.6f * near * chug + hissBp(noise.white()) * 0.08f * near;
    }
    // The joints: each truck's two axles a beat apart, trucks passing steadily.
    Noise cn(1502);
    for (float at = 0.2f; at < len - 1.0f; at += 0.34f) {
        const float near = std::exp(-std::pow((at - 2.4f) / 1.3f, 2.0f));
        for (float d : {0.0f, 0.09f}) {
            const int i0 = int((at + d) * kRate);
            Biquad bp = Biquad::bandpass(kRate, 900 + 300 * near, 1.4f);
            for (int i = 0; i < kRate / 12 && i0 + i < n; ++i) {
                const float t = float(i) / kRate;
                const float c = bp(cn.white()) * std::exp(-t / 0.012f) + std::sin(kTau * 180 * t) * std::exp(-t / 0.03f) * 0.5f;
                s[i0 + i] += c * (0.15f + 1.2f * near);
            }
        }
    }
    // The whistle: two pipes a third apart, breathy, swelling on and falling off.
    float ph1 = 0, ph2 = 0;
    Biquad breathBp = Biquad::bandpass(kRate, 1100, 2.0f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float on = smoothstep(0.5f, 0.62f, t) * (1 - smoothstep(1.7f, 1.95f, t));
        if (on <= 0) continue;
        const float bend = 1.0f - 0.03f * smoothstep(1.5f, 1.95f, t);
        ph1 += kTau * 440 * bend / kRate;
        ph2 += kTau * 554 * bend / kRate;
        const float v = std::sin(ph1) + 0.3f * std::sin(2 * ph1) + std::sin(ph2) * 0.8f + 0.25f * std::sin(2 * ph2);
        s[i] += (v * 0.22f + breathBp(noise.white()) * 0.3f) * on;
    }
    normalise(s, 0.85f);
    fadeEnds(s, 400, kRate * 3 / 2);
    return {kRate, s};
}

// A heavy breath: air dragged in through the teeth, a catch, and let out in a ragged rush with a
// groan under it.
Wave breathWave(uint32_t seed, float inLen, float outLen, float pitch) {
    const float gap = 0.08f;
    const int n = int(kRate * (inLen + gap + outLen + 0.1f));
    std::vector<float> s(n, 0.0f);
    Noise noise(seed);
    Biquad inBp = Biquad::bandpass(kRate, 2000 * pitch, 0.9f);
    Biquad inBp2 = Biquad::bandpass(kRate, 3600 * pitch, 1.5f);
    Biquad outBp = Biquad::bandpass(kRate, 900 * pitch, 0.8f);
    Biquad outLp = Biquad::lowpass(kRate, 1800, 0.7f);
    float ph = 0;
    Rng r(seed + 1);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        // In: rising, a little shaky.
        const float ui = t / inLen;
        const float ein = ui < 1 ? std::sin(kPi * std::pow(ui, 0.7f)) * (0.8f + 0.2f * std::sin(kTau * 23 * t)) : 0;
        // Out: a burst that trails off.
        const float to = t - inLen - gap;
        const float uo = to / outLen;
        const float eout = (uo > 0 && uo < 1) ? std::pow(std::sin(kPi * std::pow(uo, 0.4f)), 1.5f) : 0;
        ph += kTau * (105 * pitch - 15 * std::max(0.0f, uo)) / kRate;
        const float voice = (std::sin(ph) + 0.5f * std::sin(2 * ph) + 0.3f * std::sin(3 * ph)) * (0.6f + 0.4f * w);
        s[i] = (inBp(w) * 0.9f + inBp2(w) * 0.4f) * ein + (outBp(w) * 1.2f + outLp(w) * 0.5f) * eout +
               voice * eout * eout * 0.05f;
    }
    normalise(s, 0.8f);
    fadeEnds(s, 100, kRate / 10);
    return {kRate, s};
}

Wave windWave() {
    // Wind through the arch and along the platform: a moaning band of noise that swells and sinks,
    // a thin whistle in the ironwork over it. Made long and folded into a loop.
    const float loopSec = 8.0f;
    const int n = int(kRate * loopSec);
    const int overlap = kRate;
    std::vector<float> s(n + overlap, 0.0f);
    Noise noise(1521);
    float lp1 = 0, bp1 = 0, lp2 = 0, bp2 = 0;
    Biquad low = Biquad::lowpass(kRate, 200, 0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float gust = 0.55f + 0.3f * std::sin(kTau * t / 4.0f + 0.5f) + 0.15f * std::sin(kTau * t / 1.7f);
        // A state-variable band pass whose centre rides with the gusts.
        const float fc = 300 + 500 * gust;
        const float F = 2 * std::sin(kPi * fc / kRate), Q = 0.35f;
        const float hp1 = w - lp1 - Q * bp1;
        bp1 += F * hp1;
        lp1 += F * bp1;
        const float fc2 = 1500 + 400 * gust;
        const float F2 = 2 * std::sin(kPi * fc2 / kRate), Q2 = 0.04f;
        const float hp2 = w - lp2 - Q2 * bp2;
        bp2 += F2 * hp2;
        lp2 += F2 * bp2;
        s[i] = bp1 * gust * 1.0f + bp2 * 0.01f * gust * gust + low(noise.white()) * 0.8f;
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.7f);
    return {kRate, loop};
}

}  // namespace

SceneArt v1Scene14() {
    SceneArt art;
    art.title = "14";
    art.backgroundName = "Vorka14.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // Between trains the arch shows the empty viaduct; the soldier is only ever drawn over his own
    // bare patch of the platform.
    paintRest(master, kTrain, 0, drawTrain);
    art.background = downsample(master, kSuper);

    std::vector<QImage> soldier;
    for (int f = 0; f < kSoldierFrames; ++f) soldier.push_back(soldierFrame(f));
    Actor soldierActor{"B SOLDIER", kSoldier, soldier};
    soldierActor.keyed = true;
    art.actors = {Actor{"A TRAIN", kTrain, renderFrames(plate, kTrain, kTrainFrames, drawTrain)},
                  Actor{"PATCH UNDER SOLDIER", kSoldier,
                        {crop(art.background, kSoldier.x, kSoldier.y, kSoldier.w, kSoldier.h)}},
                  soldierActor};
    art.files = {{"sc14_1.bmp", 0, 0, 5, 8, 0, {}},
                 {"sc14a_0.bmp", 2, 0, 5, 1, 0, {}},
                 {"sc14a_1.bmp", 1, 0, 1, 1, 0, {}}};
    auto moment = [](int a, int b) { return std::vector<std::pair<int, int>>{{0, a}, {1, 0}, {2, b}}; };
    art.moments = {moment(0, 0), moment(3, 1), moment(8, 2), moment(14, 3), moment(20, 4),
                   moment(26, 2), moment(32, 3), moment(38, 4)};
    art.sounds = {{"train", trainWave()},
                  {"breath1", breathWave(1511, 0.45f, 0.6f, 1.0f)},
                  {"breath2", breathWave(1512, 0.4f, 0.7f, 0.9f)},
                  {"wind2", windWave()}};
    return art;
}

}  // namespace assetgen
