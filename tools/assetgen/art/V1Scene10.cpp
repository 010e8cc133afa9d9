// Scene 10, the castle's slaughter shed. Under the roof timbers two carcasses sway on their chains
// from a crossbeam; a cauldron of offal boils over a fire of split logs; and in the middle of it all
// the shed's keeper, a hooded brute in a leather apron, stands with a bearded axe on his shoulder
// and a sawn-off pump gun in his other fist. Now and then he chops at the air, overhand or with a
// backhand cut; or he racks the gun, brings it up, holds his aim and fires, working the pump after
// each shot. A torch burns on either wall.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/Common.h"
#include "art/V1Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

constexpr Rect kHooks{24, 119, 142, 90};      // the swinging carcasses
constexpr Rect kKeeper{193, 130, 269, 239};   // the keeper, drawn over his own patch of the shed
constexpr Rect kPot{123, 208, 94, 93};        // the cauldron's fire, broth and steam
constexpr int kHookFrames = 16;
constexpr int kKeeperFrames = 46;
constexpr int kPotFrames = 36;
// The keeper's telling moments.
constexpr int kChop = 15, kCut = 22, kRack = 35, kShot = 40;

constexpr float kFloorY = 300;
const QPointF kFire(170, 292);
const QPointF kTorchL(11, 178), kTorchR(488, 168);
constexpr float kBeamBottom = 119;
// The cauldron's mouth.
const QPointF kRim(170, 238);
constexpr float kRimRx = 37, kRimRy = 8;
constexpr float kGunScale = 1.3f;

Lighting shedLights() {
    Lighting l;
    l.ambient = QColor(12, 10, 12);
    l.lights.push_back({kFire + QPointF(0, -8), QColor(255, 120, 40), 230, 1.35f});
    l.lights.push_back({kTorchL + QPointF(0, -30), QColor(255, 145, 60), 170, 1.05f});
    l.lights.push_back({kTorchR + QPointF(0, -30), QColor(255, 145, 60), 190, 1.15f});
    return l;
}

// The keeper stands between the fire and the right-hand torch and takes the light of both.
Lighting keeperLights() {
    Lighting l;
    l.ambient = QColor(26, 20, 22);
    l.lights.push_back({QPointF(175, 268), QColor(255, 120, 40), 420, 1.6f});
    l.lights.push_back({kTorchR + QPointF(0, -30), QColor(255, 150, 70), 330, 1.2f});
    return l;
}


// A tapered limb with a round end at each joint, as one solid outline.
QPainterPath limb(QPointF a, QPointF b, qreal wa, qreal wb) {
    const QPointF d = b - a;
    const qreal len = std::max(1e-3, std::hypot(d.x(), d.y()));
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath quad, ea, eb;
    quad.addPolygon(QPolygonF({a + n * wa, b + n * wb, b - n * wb, a - n * wa, a + n * wa}));
    ea.addEllipse(a, wa, wa);
    eb.addEllipse(b, wb, wb);
    return quad.united(ea).united(eb);
}


// ---- the carcasses ---------------------------------------------------------------------------
// Both sway from one push: the swing slows at either end, where the sheet turns round.
float swingAt(int f) { return 0.13f * std::cos(kPi * float(f) / float(kHookFrames - 1)); }

void drawChain(QPainter& p, QPointF a, QPointF b, int links) {
    for (int i = 0; i < links; ++i) {
        const QPointF c = lerpp(a, b, (i + 0.5f) / links);
        const QPointF d = (b - a) / links;
        const float ang = std::atan2(float(d.y()), float(d.x())) * 180 / kPi;
        p.save();
        p.translate(c);
        p.rotate(ang);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 26, 26), 1.9));
        const float len = std::hypot(float(d.x()), float(d.y()));
        if (i % 2)
            p.drawLine(QPointF(-len * 0.55f, 0), QPointF(len * 0.55f, 0));
        else
            p.drawEllipse(QPointF(0, 0), len * 0.6f, 1.6);
        p.setPen(QPen(QColor(170, 130, 100), 0.6));
        if (i % 2)
            p.drawLine(QPointF(-len * 0.4f, -0.5), QPointF(len * 0.4f, -0.5));
        else
            p.drawArc(QRectF(-len * 0.6f, -1.6, len * 1.2f, 3.2), 20 * 16, 140 * 16);
        p.restore();
    }
}

// A hog split and scraped, hung by its hind legs: drawn in its own frame, hook at the origin,
// hanging down +y; `s` scales it.
void drawHog(QPainter& p, float s, uint32_t seed, const Lighting& L) {
    const QColor fat(214, 170, 140), meat(150, 40, 36), skin(196, 150, 124);
    // The gambrel: a bar through both hocks, hung from the hook.
    shadeShape(p, limb(QPointF(-13 * s, 9 * s), QPointF(13 * s, 9 * s), 1.4 * s, 1.4 * s), QColor(70, 62, 60), L,
               1.0f, 0.8f);
    // Hind legs spread on the bar, the trotters over it.
    for (int side : {-1, 1}) {
        shadeShape(p, limb(QPointF(side * 10 * s, 6 * s), QPointF(side * 8 * s, 26 * s), 3.2 * s, 6 * s), skin, L,
                   0.7f, 1.2f);
        QPainterPath trotter;
        trotter.addEllipse(QPointF(side * 10.5 * s, 4.5 * s), 2.6 * s, 3.6 * s);
        shadeShape(p, trotter, QColor(120, 90, 76), L, 0.5f, 0.8f);
    }
    // The body: a long teardrop narrowing to the neck.
    QPainterPath body;
    body.moveTo(-12 * s, 22 * s);
    body.cubicTo(-17 * s, 36 * s, -16 * s, 56 * s, -9 * s, 70 * s);
    body.cubicTo(-6 * s, 76 * s, 6 * s, 76 * s, 9 * s, 70 * s);
    body.cubicTo(16 * s, 56 * s, 17 * s, 36 * s, 12 * s, 22 * s);
    body.cubicTo(6 * s, 18 * s, -6 * s, 18 * s, -12 * s, 22 * s);
    shadeShape(p, body, skin, L, 0.9f, 1.6f);
    // Opened down the belly: the red cavity with the ribs across it, the fat at its lips.
    QPainterPath cut;
    cut.moveTo(0, 24 * s);
    cut.cubicTo(-8 * s, 34 * s, -8 * s, 54 * s, -3 * s, 66 * s);
    cut.lineTo(3 * s, 66 * s);
    cut.cubicTo(8 * s, 54 * s, 8 * s, 34 * s, 0, 24 * s);
    shadeShape(p, cut.translated(0, 0), fat, L, 0.3f, 1.0f);
    QPainterPath cavity;
    cavity.moveTo(0, 27 * s);
    cavity.cubicTo(-6 * s, 36 * s, -6 * s, 52 * s, -2 * s, 63 * s);
    cavity.lineTo(2 * s, 63 * s);
    cavity.cubicTo(6 * s, 52 * s, 6 * s, 36 * s, 0, 27 * s);
    p.setPen(Qt::NoPen);
    QLinearGradient cg(-6 * s, 0, 6 * s, 0);
    cg.setColorAt(0, scaled(meat, 0.45f));
    cg.setColorAt(0.5, meat);
    cg.setColorAt(1, scaled(meat, 0.6f));
    p.setBrush(cg);
    p.drawPath(cavity);
    p.save();
    p.setClipPath(cavity);
    for (int i = 0; i < 8; ++i) {
        const float y = (31 + i * 4.2f) * s;
        p.setPen(QPen(QColor(200, 140, 120, 200), 0.9 * s));
        p.drawLine(QPointF(-7 * s, y + 1.5 * s), QPointF(0, y - 0.5 * s));
        p.drawLine(QPointF(7 * s, y + 1.5 * s), QPointF(0, y - 0.5 * s));
    }
    p.setPen(QPen(QColor(220, 196, 176), 1.2 * s));
    p.drawLine(QPointF(0, 28 * s), QPointF(0, 62 * s));  // the split spine
    p.restore();
    // Forelegs hanging, the head gone: a raw neck at the bottom.
    for (int side : {-1, 1})
        shadeShape(p, limb(QPointF(side * 8 * s, 64 * s), QPointF(side * 6 * s, 82 * s), 3.6 * s, 2.2 * s), skin, L,
                   0.6f, 1.0f);
    QPainterPath neck;
    neck.addEllipse(QPointF(0, 73 * s), 6.5 * s, 3.2 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 30, 28));
    p.drawPath(neck);
    p.setBrush(QColor(200, 150, 130));
    p.drawEllipse(QPointF(0, 72.6 * s), 1.6 * s, 1.2 * s);
    grain(p, body, seed, 120, QColor(120, 70, 60, 60), QColor(255, 220, 200, 50), 1.3f * s);
    // A dribble of blood down the neck.
    p.setPen(QPen(QColor(110, 16, 16, 200), 0.9 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-2 * s, 74 * s), QPointF(-2.4f * s, 80 * s));
}

// A side of something larger, cut square at the shoulder, hung on a plain hook.
void drawSide(QPainter& p, float s, uint32_t seed, const Lighting& L) {
    const QColor fat(222, 188, 150), meat(160, 46, 40);
    QPainterPath side;
    side.moveTo(-4 * s, 8 * s);
    side.cubicTo(-14 * s, 16 * s, -18 * s, 40 * s, -15 * s, 62 * s);
    side.lineTo(14 * s, 66 * s);
    side.cubicTo(16 * s, 42 * s, 12 * s, 18 * s, 4 * s, 8 * s);
    side.closeSubpath();
    shadeShape(p, side, meat, L, 0.9f, 1.5f);
    p.save();
    p.setClipPath(side);
    // The fat cap down one edge and the rib bones across the cut face.
    QPainterPath cap;
    cap.moveTo(4 * s, 6 * s);
    cap.cubicTo(14 * s, 20 * s, 17 * s, 44 * s, 14 * s, 68 * s);
    cap.lineTo(9 * s, 68 * s);
    cap.cubicTo(11 * s, 44 * s, 9 * s, 22 * s, 1 * s, 8 * s);
    shadeShape(p, cap, fat, L, 0.6f, 1.0f);
    for (int i = 0; i < 7; ++i) {
        const float y = (20 + i * 6.5f) * s;
        p.setPen(QPen(QColor(214, 180, 160, 210), 1.2 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-13 * s, y + 3 * s), QPointF(9 * s, y - 2 * s));
        p.setPen(QPen(QColor(90, 20, 20, 150), 0.8 * s));
        p.drawLine(QPointF(-13 * s, y + 4.6 * s), QPointF(9 * s, y - 0.4 * s));
    }
    p.restore();
    grain(p, side, seed, 90, QColor(70, 10, 10, 70), QColor(255, 200, 180, 40), 1.2f * s);
    // The shoulder's cut end: bone in a ring of meat.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 30, 26));
    p.drawEllipse(QPointF(0, 64 * s), 15 * s, 3.5 * s);
    p.setBrush(QColor(230, 214, 190));
    p.drawEllipse(QPointF(-3 * s, 64 * s), 3 * s, 1.6 * s);
}

void drawHook(QPainter& p, QPointF at, float len, const Lighting& L) {
    QPainterPath hook;
    hook.moveTo(at);
    hook.lineTo(at + QPointF(0, len));
    hook.cubicTo(at + QPointF(0, len + 6), at + QPointF(6, len + 6), at + QPointF(6, len + 1));
    QPainterPathStroker st;
    st.setWidth(1.8);
    st.setCapStyle(Qt::RoundCap);
    shadeShape(p, st.createStroke(hook), QColor(96, 90, 92), L, 1.0f, 0.7f);
}

void drawHooks(QPainter& p, int f) {
    const Lighting L = shedLights();
    p.save();
    // The cauldron's steam owns the row below: nothing of the sway reaches it.
    p.setClipRect(QRectF(kHooks.x, kHooks.y, kHooks.w, 208 - kHooks.y), Qt::IntersectClip);
    const float a = swingAt(f);
    struct Hung {
        float x, chain, amp;
        int kind;
    };
    // The empty hook is lighter and swings wider; the side hangs on a shorter chain.
    const Hung hung[] = {{58, 12, 1.0f, 0}, {96, 30, -1.5f, 2}, {134, 8, -0.8f, 1}};
    for (const Hung& h : hung) {
        const QPointF pivot(h.x, kBeamBottom + 1);
        const float ang = a * h.amp;
        const QPointF dir(std::sin(-ang), std::cos(ang));
        const QPointF end = pivot + dir * h.chain;
        drawChain(p, pivot, end, std::max(2, int(h.chain / 4)));
        p.save();
        p.translate(end);
        p.rotate(-ang * 180 / kPi);
        // Its own light, turned with it, so the shading stays with the scene.
        Lighting own;
        own.ambient = L.ambient;
        QTransform inv;
        inv.rotate(ang * 180 / kPi);
        for (const Light& l : L.lights) own.lights.push_back({inv.map(l.pos - end), l.colour, l.radius, l.intensity});
        if (h.kind == 0)
            drawHog(p, 0.84f, 1001, own);
        else if (h.kind == 1)
            drawSide(p, 0.9f, 1002, own);
        else
            drawHook(p, QPointF(0, 0), 8, own);
        p.restore();
    }
    p.restore();
}

// ---- the cauldron ------------------------------------------------------------------------------
void drawPot(QPainter& p, int f) {
    const float ph = float(f) / kPotFrames;
    p.save();
    p.setClipRect(QRectF(kPot.x, 209, kPot.w, kPot.y + kPot.h - 209), Qt::IntersectClip);
    // The fire under the belly: tongues licking up round it, brightest between the legs.
    const float flick = 0.85f + 0.15f * std::sin(kTau * ph * 3);
    glow(p, kFire + QPointF(0, -4), 46, QColor(255, 110, 30), 0.22 * flick);
    drawFlame(p, QPointF(150, 300), 14, 24, ph, 1011, 0.95f);
    drawFlame(p, QPointF(190, 300), 14, 22, std::fmod(ph + 0.4f, 1.0f), 1012, 0.9f);
    drawFlame(p, QPointF(170, 301), 20, 20, std::fmod(ph + 0.7f, 1.0f), 1013, 1.0f);
    drawFlame(p, QPointF(136, 298), 8, 18, std::fmod(ph + 0.2f, 1.0f), 1014, 0.8f);
    drawFlame(p, QPointF(204, 298), 8, 16, std::fmod(ph + 0.55f, 1.0f), 1015, 0.8f);
    // The broth: dark and oily, the fire's light in it, bubbles swelling and bursting.
    QPainterPath mouth;
    mouth.addEllipse(kRim, kRimRx - 3.5, kRimRy - 2.2);
    QRadialGradient bg(kRim + QPointF(-6, 1), kRimRx);
    bg.setColorAt(0, QColor(150, 66, 34));
    bg.setColorAt(0.7, QColor(86, 34, 20));
    bg.setColorAt(1, QColor(30, 14, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(mouth);
    p.save();
    p.setClipPath(mouth, Qt::IntersectClip);
    // A slow swirl of fat on the top.
    for (int i = 0; i < 5; ++i) {
        const float a = kTau * (ph + i / 5.0f);
        const QPointF c = kRim + QPointF(std::cos(a) * 18, std::sin(a) * 3);
        p.setBrush(QColor(200, 150, 70, 70));
        p.drawEllipse(c, 4, 1.0);
    }
    Rng r(1021);
    for (int b = 0; b < 9; ++b) {
        const QPointF at = kRim + QPointF(r.range(-28, 28), r.range(-3.5f, 3.5f));
        const float off = r.unit();
        const int life = 4 + r.irange(0, 3);
        const int start = int(off * kPotFrames);
        int age = (f - start + kPotFrames) % kPotFrames;
        if (age > life) continue;
        const float u = float(age) / life;
        if (age == life) {
            // Burst: a ring of spatter.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(230, 160, 90, 170), 0.7));
            p.drawEllipse(at, 5.0, 1.5);
            p.setPen(Qt::NoPen);
            continue;
        }
        const float rad = 1.6f + 3.4f * u;
        p.setBrush(QColor(60, 24, 14));
        p.drawEllipse(at + QPointF(0, 0.4f), rad, rad * 0.55f);
        p.setBrush(QColor(130, 60, 32));
        p.drawEllipse(at, rad * 0.9f, rad * 0.48f);
        p.setBrush(QColor(255, 190, 110, 170));
        p.drawEllipse(at + QPointF(-rad * 0.3f, -rad * 0.22f), rad * 0.35f, rad * 0.2f);
    }
    p.restore();
    // A leg bone and the long ladle stand out of it.
    shadeShape(p, limb(QPointF(156, 237), QPointF(146, 221), 2.0, 1.6), QColor(226, 212, 186), shedLights(), 0.8f,
               0.8f);
    QPainterPath knuckle;
    knuckle.addEllipse(QPointF(145.5, 220), 3.2, 2.4);
    knuckle.addEllipse(QPointF(147.5, 218.5), 2.6, 2.0);
    shadeShape(p, knuckle.simplified(), QColor(230, 216, 190), shedLights(), 0.8f, 0.8f);
    shadeShape(p, limb(QPointF(184, 238), QPointF(199, 212), 1.3, 1.3), QColor(90, 62, 40), shedLights(), 1.0f, 0.7f);
    // The rim in front of the broth.
    QPainterPath rimFront;
    rimFront.addEllipse(kRim, kRimRx, kRimRy);
    QPainterPath inner;
    inner.addEllipse(kRim, kRimRx - 3.5, kRimRy - 2.2);
    QLinearGradient rg(kRim.x() - kRimRx, 0, kRim.x() + kRimRx, 0);
    rg.setColorAt(0, QColor(120, 70, 50));
    rg.setColorAt(0.4, QColor(70, 56, 54));
    rg.setColorAt(1, QColor(36, 32, 34));
    p.setBrush(rg);
    p.drawPath(rimFront.subtracted(inner));
    // Steam rolling off the broth, drifting right as it rises; every wisp comes back round.
    for (int w = 0; w < 7; ++w) {
        const float u = std::fmod(ph * 2 + w / 7.0f, 1.0f);
        const float x0 = 142 + (w * 37) % 56;
        const QPointF c(x0 + u * 16 + 3 * std::sin(kTau * (u + w * 0.3f)), 236 - u * 30);
        const float rad = 4 + u * 9;
        const float alpha = std::sin(kPi * u) * 0.3f;
        QRadialGradient sg(c, rad);
        sg.setColorAt(0, QColor(200, 180, 170, int(255 * alpha)));
        sg.setColorAt(1, QColor(200, 180, 170, 0));
        p.setBrush(sg);
        p.drawEllipse(c, rad, rad * 0.8f);
    }
    p.restore();
}

// The cauldron itself, its legs, the hearth ring and the logs: fixtures of the shed.
void drawCauldron(QPainter& p, const Lighting& L) {
    // Hearth stones in a ring on the floor.
    softShadow(p, QPointF(170, 302), 56, 7, 0.8);
    Rng r(1031);
    for (int i = 0; i < 9; ++i) {
        const float a = kPi * (0.05f + 0.9f * i / 8.0f);
        const QPointF c(170 - std::cos(a) * 48, 300 + std::sin(a) * 5);
        QPainterPath st;
        st.addRoundedRect(QRectF(c.x() - 8, c.y() - 6, 16 + r.range(-2, 2), 10), 4, 4);
        shadeShape(p, st, QColor(92, 84, 80), L, 0.8f, 1.0f);
    }
    // Split logs glowing under the pot.
    for (int i = 0; i < 3; ++i) {
        const QPointF a(142 + i * 18, 301 - (i % 2) * 2), b(162 + i * 16, 297 + (i % 2));
        shadeShape(p, limb(a, b, 3.2, 3.0), QColor(70, 44, 28), L, 0.7f, 1.0f);
        p.setPen(QPen(QColor(255, 150, 50, 200), 0.9));
        p.drawLine(lerpp(a, b, 0.2f) + QPointF(0, 1.5), lerpp(a, b, 0.7f) + QPointF(0, 1.5));
    }
    glow(p, QPointF(170, 296), 26, QColor(255, 140, 40), 0.4);
    // Three stubby legs.
    for (float x : {142.0f, 170.0f, 198.0f})
        shadeShape(p, limb(QPointF(x, 276), QPointF(x + (x - 170) * 0.08f, 294), 3.0, 2.4), QColor(48, 44, 46), L,
                   0.8f, 1.0f);
    // The belly.
    QPainterPath belly;
    belly.moveTo(kRim.x() - kRimRx, kRim.y());
    belly.cubicTo(kRim.x() - kRimRx - 8, kRim.y() + 18, kRim.x() - kRimRx + 2, kRim.y() + 44, kRim.x(),
                  kRim.y() + 46);
    belly.cubicTo(kRim.x() + kRimRx - 2, kRim.y() + 44, kRim.x() + kRimRx + 8, kRim.y() + 18, kRim.x() + kRimRx,
                  kRim.y());
    belly.closeSubpath();
    p.setPen(Qt::NoPen);
    QLinearGradient bg(kRim.x() - kRimRx - 8, 0, kRim.x() + kRimRx + 8, 0);
    bg.setColorAt(0, QColor(84, 60, 52));
    bg.setColorAt(0.3, QColor(60, 52, 52));
    bg.setColorAt(0.75, QColor(30, 28, 30));
    bg.setColorAt(1, QColor(52, 44, 44));
    p.setBrush(bg);
    p.drawPath(belly);
    // Firelight from below, soot, a band of rivets.
    QLinearGradient under(0, kRim.y() + 20, 0, kRim.y() + 46);
    under.setColorAt(0, QColor(255, 120, 40, 0));
    under.setColorAt(1, QColor(255, 120, 40, 120));
    p.setBrush(under);
    p.drawPath(belly);
    grain(p, belly, 1032, 200, QColor(10, 8, 8, 80), QColor(150, 110, 90, 18), 1.2f);
    p.setBrush(QColor(110, 90, 80));
    for (int i = 0; i < 9; ++i) {
        const float a = kPi * (0.1f + 0.8f * i / 8.0f);
        p.drawEllipse(QPointF(kRim.x() - std::cos(a) * (kRimRx + 2), kRim.y() + 9 + std::sin(a) * 5), 1.1, 1.0);
    }
    // The lugs and the bail hanging down the sides.
    for (int s : {-1, 1}) {
        QPainterPath lug;
        lug.addEllipse(QPointF(kRim.x() + s * (kRimRx + 2), kRim.y() + 3), 3.2, 3.2);
        shadeShape(p, lug, QColor(70, 64, 66), L, 1.0f, 0.8f);
    }
    // A back rim so the plate alone reads as a pot before its broth is drawn.
    QPainterPath rimFront;
    rimFront.addEllipse(kRim, kRimRx, kRimRy);
    p.setBrush(QColor(40, 20, 14));
    p.drawPath(rimFront);
}

// ---- the keeper --------------------------------------------------------------------------------
struct Pose {
    QPointF hip{345, 262};
    float lean = -0.03f;  // of the torso from upright; negative leans toward his aim (left)
    float breath = 0;     // 0..1
    float head = 0;       // extra turn of the hood
    QPointF axeHand{388, 236};
    float axeAng = -1.25f;  // from the grip toward the axe head (screen angle, y down)
    QPointF gunHand{302, 276};
    float gunAng = 1.9f;  // from the grip toward the muzzle
    float pump = 0;       // 0 closed .. 1 racked back
    int shell = -1;       // frames since a shell was thrown out
    float flash = 0;      // muzzle flash
    int smoke = -1;       // frames since the last shot
    QPointF smokeAt;
    // The swing that ends at this frame, for its smear.
    bool swing = false;
    QPointF fromHand;
    float fromAng = 0;
    bool jerk = false;  // the gun was flicked to work its pump
};

const QPointF kFootL(300, 356), kFootR(388, 357);


Pose idlePose(float ph) {
    Pose s;
    const float b = 0.5f - 0.5f * std::cos(kTau * ph);
    s.breath = b;
    s.hip = QPointF(345, 262 + b * 0.8f);
    s.lean = -0.03f + 0.012f * std::sin(kTau * ph);
    s.head = 0.035f * std::sin(kTau * ph + 0.6f);
    s.axeHand = QPointF(388, 236 - b * 2.2f);
    s.axeAng = -1.25f - 0.025f * b;
    s.gunHand = QPointF(302 - 0.8f * b, 276 - 1.2f * b);
    s.gunAng = 1.9f + 0.025f * std::sin(kTau * ph);
    return s;
}

// The gun held level at his hip, ready.
Pose readyPose(float ph) {
    Pose s = idlePose(ph);
    s.gunHand = QPointF(280, 254 - s.breath * 1.2f);
    s.gunAng = kPi - 0.08f;
    s.lean = -0.04f;
    return s;
}

// Arm out, the gun at his eye, the hood bent to it.
Pose aimPose(float ph) {
    Pose s = idlePose(ph);
    s.gunHand = QPointF(276, 190 + 1.2f * std::sin(kTau * ph));
    s.gunAng = kPi + 0.2f + 0.012f * std::sin(kTau * ph + 1.0f);
    s.lean = -0.07f;
    s.head = -0.12f;
    s.hip = QPointF(343, 263 + s.breath * 0.6f);
    return s;
}

Pose lerpPose(const Pose& a, const Pose& b, float t) {
    Pose s = a;
    s.hip = lerpp(a.hip, b.hip, t);
    s.lean = lerpf(a.lean, b.lean, t);
    s.breath = lerpf(a.breath, b.breath, t);
    s.head = lerpf(a.head, b.head, t);
    s.axeHand = lerpp(a.axeHand, b.axeHand, t);
    s.axeAng = lerpf(a.axeAng, b.axeAng, t);
    s.gunHand = lerpp(a.gunHand, b.gunHand, t);
    s.gunAng = lerpf(a.gunAng, b.gunAng, t);
    return s;
}

struct AxeKey {
    float hx, hy, ang, lean, drop;
};

Pose axePose(const AxeKey& k) {
    Pose s = idlePose(0);
    s.axeHand = QPointF(k.hx, k.hy);
    s.axeAng = k.ang;
    s.lean = k.lean;
    s.hip += QPointF(0, k.drop);
    s.head = -k.lean * 0.5f;
    return s;
}

QTransform gunFrame(const Pose& s) {
    QTransform g;
    g.translate(s.gunHand.x(), s.gunHand.y());
    g.rotateRadians(s.gunAng);
    // Held either way round, the gun keeps its stock down.
    g.scale(kGunScale, std::cos(s.gunAng) < 0 ? -kGunScale : kGunScale);
    return g;
}

QPointF muzzleOf(const Pose& s) { return gunFrame(s).map(QPointF(40, -9.5)); }

Pose poseAt(int f) {
    if (f <= 11) return idlePose(f / 12.0f);
    // The overhand chop: up behind the shoulder, down through the air in front of him.
    static const AxeKey chop[] = {{392, 214, -1.05f, 0.0f, 0},     {390, 198, -0.62f, 0.05f, -1},
                                  {372, 162, 0.12f, 0.08f, -1},    {300, 236, 2.2f, -0.16f, 5},
                                  {314, 272, 1.95f, -0.2f, 7},     {360, 250, -0.4f, -0.08f, 3},
                                  {386, 236, -1.12f, -0.04f, 0}};
    if (f >= 12 && f <= 18) {
        Pose s = axePose(chop[f - 12]);
        if (f == kChop) {
            s.swing = true;
            s.fromHand = QPointF(chop[2].hx, chop[2].hy);
            s.fromAng = chop[2].ang;
        }
        return s;
    }
    // The backhand: the axe brought across to his left shoulder, then cut down to his right.
    static const AxeKey cut[] = {{372, 218, -1.55f, -0.02f, 0},
                                 {338, 214, -2.15f, -0.08f, 0},
                                 {322, 206, -2.5f, -0.1f, 1},
                                 {378, 246, 0.45f, 0.06f, 4},
                                 {392, 244, -0.55f, 0.02f, 2}};
    if (f >= 19 && f <= 23) {
        Pose s = axePose(cut[f - 19]);
        if (f == kCut) {
            s.swing = true;
            s.fromHand = QPointF(cut[2].hx, cut[2].hy);
            s.fromAng = cut[2].ang;
        }
        return s;
    }
    // Raising the gun from the hip to the eye (and, played backwards, lowering it).
    if (f >= 24 && f <= 29) {
        // The last frame of the raise stops just short of the aim, so the hold that follows moves.
        const float t = f <= 25 ? 0.0f : easeInOut((f - 25) / 4.6f);
        return lerpPose(readyPose(0), aimPose(0), t);
    }
    if (f >= 30 && f <= 34) return aimPose((f - 30) / 5.0f);
    if (f >= 35 && f <= 39) {
        Pose s = readyPose((f - 35) / 5.0f);
        if (f == kRack) {
            // Racked with a flick of the wrist: the gun snapped down, the slide back, a shell out.
            s.gunHand = QPointF(274, 262);
            s.gunAng = kPi - 0.5f;
            s.pump = 1;
            s.shell = 0;
            s.jerk = true;
        } else if (f == kRack + 1) {
            s.gunHand = QPointF(278, 257);
            s.gunAng = kPi - 0.22f;
            s.pump = 0.35f;
            s.shell = 1;
        } else if (f == kRack + 2) {
            s.shell = 2;
        }
        return s;
    }
    // The shot, the kick, and the pump worked again.
    Pose s = aimPose(0);
    const QPointF aimHand = s.gunHand;
    const float aimAng = s.gunAng;
    s.smokeAt = muzzleOf(s);
    switch (f) {
        case 40:
            s.flash = 1;
            break;
        case 41:
            s.gunHand = aimHand + QPointF(11, -14);
            s.gunAng = aimAng + 0.5f;
            s.lean = -0.01f;
            s.head = -0.04f;
            s.flash = 0.35f;
            s.smoke = 0;
            break;
        case 42:
            s.gunHand = aimHand + QPointF(5, -6);
            s.gunAng = aimAng + 0.22f;
            s.lean = -0.04f;
            s.smoke = 1;
            break;
        case 43:
            s.gunHand = aimHand + QPointF(1, -1);
            s.gunAng = aimAng + 0.05f;
            s.smoke = 2;
            break;
        case 44:
            s.gunHand = aimHand + QPointF(6, 3);
            s.gunAng = aimAng + 0.26f;
            s.pump = 1;
            s.shell = 0;
            s.jerk = true;
            s.smoke = 3;
            break;
        default:
            s.pump = 0.25f;
            s.shell = 1;
            s.smoke = 4;
            break;
    }
    return s;
}

// Picks the elbow (or knee) of a two-bone limb on the side that scores higher.
QPointF joint(QPointF root, QPointF& target, float upper, float lower, const std::function<float(QPointF)>& score) {
    QPointF t1 = target, t2 = target;
    const QPointF a = reachJoint(root, t1, upper, lower, 1), b = reachJoint(root, t2, upper, lower, -1);
    if (score(a) >= score(b)) {
        target = t1;
        return a;
    }
    target = t2;
    return b;
}

// ---- the keeper's kit ----------------------------------------------------------------------------
void drawAxe(QPainter& p, QPointF hand, float ang, const Lighting& L) {
    QTransform a;
    a.translate(hand.x(), hand.y());
    a.rotateRadians(ang);
    const QPointF dir(std::cos(ang), std::sin(ang));
    shadeShape(p, limb(hand - dir * 24, hand + dir * 72, 2.4, 2.8), QColor(118, 84, 54), L, 0.9f, 1.0f);
    // A leather wrap below the grip, iron langets up to the head.
    p.save();
    p.setPen(QPen(QColor(40, 24, 16), 1.0));
    for (int i = 0; i < 5; ++i) {
        const QPointF c = hand - dir * (8 + i * 3);
        p.drawLine(c + QPointF(-dir.y(), dir.x()) * 2.6, c - QPointF(-dir.y(), dir.x()) * 2.6 + dir * 1.5);
    }
    p.restore();
    QPainterPath head;
    head.moveTo(54, -5);
    head.lineTo(70, -5);
    head.lineTo(70, 4);
    head.cubicTo(74, 12, 82, 18, 84, 27);
    head.cubicTo(72, 35, 52, 35, 40, 29);
    head.cubicTo(46, 20, 52, 12, 54, 4);
    head.closeSubpath();
    QPainterPath spike;
    spike.moveTo(57, -5);
    spike.lineTo(62, -16);
    spike.lineTo(67, -5);
    spike.closeSubpath();
    const QPainterPath h = a.map(head.united(spike));
    shadeShape(p, h, QColor(92, 90, 98), L, 1.0f, 1.6f);
    // The ground bevel and its bright edge.
    QPainterPath bevel;
    bevel.moveTo(84, 27);
    bevel.cubicTo(72, 35, 52, 35, 40, 29);
    bevel.cubicTo(52, 30, 70, 30, 80, 24);
    bevel.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 176));
    p.drawPath(a.map(bevel));
    QPainterPath edge;
    edge.moveTo(84, 27);
    edge.cubicTo(72, 35, 52, 35, 40, 29);
    p.setPen(QPen(QColor(250, 236, 210), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(a.map(edge));
    // Rivets through the eye and a nick in the blade.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 140, 130));
    p.drawEllipse(a.map(QPointF(62, -1)), 1.1, 1.1);
    p.setBrush(QColor(30, 28, 30));
    p.drawEllipse(a.map(QPointF(58, 33.5)), 1.4, 1.0);
    grain(p, h, 1201, 50, QColor(30, 24, 24, 110), QColor(200, 190, 180, 60), 1.0f);
    p.restore();
}

void drawGun(QPainter& p, const Pose& s, const Lighting& L) {
    const QTransform g = gunFrame(s);
    QPainterPath stock;
    stock.moveTo(-8, -11);
    stock.lineTo(-30, -8);
    stock.cubicTo(-32, -4, -32, 2, -30, 4);
    stock.lineTo(-14, -1);
    stock.lineTo(-6, 5);
    stock.lineTo(-1, 5);
    stock.lineTo(-3, -4);
    stock.closeSubpath();
    QPainterPath receiver, barrel, mag, muzzle;
    receiver.addRoundedRect(QRectF(-8, -13, 22, 9.5), 1.5, 1.5);
    barrel.addRect(QRectF(13, -12.5, 27, 4.2));
    mag.addRect(QRectF(13, -8.3, 22, 3.4));
    muzzle.addRect(QRectF(37.5, -13, 2.5, 5.2));
    shadeParts(p, g, L, 1.0f,
               {{stock, QColor(150, 96, 58), 0.8f},
                {receiver, QColor(112, 112, 124), 1.0f},
                {barrel, QColor(100, 100, 112), 1.0f},
                {mag, QColor(84, 84, 94), 0.6f},
                {muzzle, QColor(130, 130, 140), 1.0f}});
    drawPumpAction(p, g, L, 1.0f,
                   {.fore = QRectF(17, -9.5, 14, 6.6),
                    .roundness = 2,
                    .wood = QColor(160, 104, 62),
                    .rim = 0.8f,
                    .travel = 11.0f,
                    .ridges = 4,
                    .firstRidge = 19,
                    .ridgeStep = 3,
                    .ridgeTop = -9,
                    .ridgeBottom = -3.4,
                    .ridgePen = QPen(QColor(50, 30, 20), 0.5),
                    .port = QRectF(0, -12.5, 7, 2.4),
                    .portShut = QColor(40, 40, 46),
                    .portOpen = QColor(14, 12, 12),
                    .bolt = QRectF(-5, -12.4, 5, 2.2),
                    .boltColour = QColor(170, 160, 150)},
                   s.pump);
    p.save();
    p.setTransform(g, true);
    // Trigger guard.
    p.setPen(QPen(QColor(70, 70, 76), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-2, -6, 8, 7), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(190, 190, 200, 150), 0.5));
    p.drawLine(QPointF(14, -12.2), QPointF(39, -12.2));
    p.restore();
}

void drawShell(QPainter& p, QPointF at, float spin) {
    p.save();
    p.translate(at);
    p.rotate(spin);
    p.scale(1.4, 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 30));
    p.drawRoundedRect(QRectF(-4.5, -1.8, 6.5, 3.6), 0.8, 0.8);
    p.setBrush(QColor(230, 180, 80));
    p.drawRect(QRectF(2, -1.9, 2.5, 3.8));
    p.setBrush(QColor(255, 220, 180));
    p.drawRect(QRectF(-4, -1.4, 5.5, 0.8));
    p.restore();
}

void drawFist(QPainter& p, QPointF at, float ang, float r, const QColor& skin, const Lighting& L) {
    QPainterPath fist;
    fist.addEllipse(at, r, r * 0.86f);
    shadeShape(p, fist, skin, L, 0.9f, 1.2f);
    const QPointF d(std::cos(ang), std::sin(ang)), n(-d.y(), d.x());
    p.save();
    p.setPen(QPen(QColor(60, 30, 24, 150), 0.6));
    for (int i = -1; i <= 1; ++i) p.drawLine(at + d * (r * 0.2f) + n * (i * r * 0.38f), at + d * (r * 0.75f) + n * (i * r * 0.38f));
    p.restore();
}

// An arm: a heavy upper arm, a forearm in a studded bracer, the fist at `hand`.
void drawArm(QPainter& p, QPointF shoulder, QPointF hand, QPointF elbow, float handAng, const QColor& skin,
             const Lighting& L) {
    shadeShape(p, limb(shoulder, elbow, 13.5, 10.5), skin, L, 0.9f, 1.6f);
    const QPainterPath upper = limb(shoulder, elbow, 13.5, 10.5);
    grain(p, upper, 1301, 40, QColor(70, 36, 30, 50), QColor(255, 210, 180, 16), 1.4f);
    // The bulge of the biceps.
    p.save();
    p.setPen(QPen(QColor(60, 34, 28, 90), 1.0));
    p.setBrush(Qt::NoBrush);
    const QPointF mid = lerpp(shoulder, elbow, 0.55f), d = elbow - shoulder;
    const float len = std::hypot(float(d.x()), float(d.y()));
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath crease;
    crease.moveTo(lerpp(shoulder, elbow, 0.25f) + n * 4);
    crease.quadTo(mid + n * 7, lerpp(shoulder, elbow, 0.85f) + n * 3);
    p.drawPath(crease);
    p.restore();
    shadeShape(p, limb(elbow, hand, 10.5, 8.0), skin, L, 0.9f, 1.4f);
    const QPointF b0 = lerpp(elbow, hand, 0.38f), b1 = lerpp(elbow, hand, 0.86f);
    const QPainterPath bracer = limb(b0, b1, 10.0, 8.6);
    shadeShape(p, bracer, QColor(74, 50, 36), L, 0.8f, 1.2f);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 160, 150));
    for (int i = 0; i < 3; ++i) p.drawEllipse(lerpp(b0, b1, 0.2f + i * 0.3f), 1.1, 1.1);
    p.restore();
    drawFist(p, hand, handAng, 8.5f, scaled(skin, 0.92f), L);
}

void drawKeeper(QPainter& p, QPainter& fx, int f) {
    const Pose s = poseAt(f);
    Lighting L = keeperLights();
    const QPointF muzzle = muzzleOf(s);
    if (s.flash > 0) L.lights.push_back({muzzle, QColor(255, 226, 170), 230, 2.4f * s.flash});
    const QColor skin(156, 110, 92), cloth(58, 46, 42), leather(88, 58, 40), boot(46, 34, 28);

    QTransform T;
    T.translate(s.hip.x(), s.hip.y());
    T.rotateRadians(s.lean);
    const QPointF neck = T.map(QPointF(0, -88));
    const QPointF shL = T.map(QPointF(-34, -75 - s.breath * 1.5f)), shR = T.map(QPointF(34, -75 - s.breath * 1.5f));

    // Legs: trousers, knee-high boots, feet turned toward his left.
    auto leg = [&](QPointF hipJ, QPointF foot, float side) {
        QPointF ankle = foot + QPointF(0, -9);
        const QPointF knee =
            joint(hipJ, ankle, 50, 48, [&](QPointF k) { return float(k.x()) * side; });
        shadeShape(p, limb(hipJ, knee, 17, 12.5), cloth, L, 0.6f, 1.5f);
        shadeShape(p, limb(knee, ankle, 12.5, 10), cloth, L, 0.6f, 1.4f);
        const QPointF top = lerpp(knee, ankle, 0.2f);
        QPainterPath b = limb(top, ankle, 13.5, 11);
        QPainterPath foot2;
        foot2.moveTo(ankle + QPointF(10, -6));
        foot2.cubicTo(ankle + QPointF(12, 6), ankle + QPointF(6, 10), ankle + QPointF(-4, 10));
        foot2.lineTo(ankle + QPointF(-22, 10));
        foot2.cubicTo(ankle + QPointF(-26, 9), ankle + QPointF(-25, 1), ankle + QPointF(-16, -1));
        foot2.lineTo(ankle + QPointF(-8, -8));
        foot2.closeSubpath();
        b = b.united(foot2);
        shadeShape(p, b, boot, L, 0.8f, 1.5f);
        // The boot's folded top and its sole.
        shadeShape(p, limb(top + QPointF(-13, 0), top + QPointF(13, 0), 3.2, 3.2), scaled(boot, 1.3f), L, 0.8f, 1.0f);
        p.fillRect(QRectF(ankle.x() - 24, ankle.y() + 8.5, 35, 2), QColor(20, 14, 12));
        grain(p, b, 1401 + int(side > 0), 40, QColor(10, 8, 6, 70), QColor(150, 110, 90, 50), 1.2f);
    };
    leg(s.hip + QPointF(19, 4), kFootR, 1);
    leg(s.hip + QPointF(-19, 4), kFootL, -1);

    // The torso: a barrel of a body, bare but for the apron.
    QPainterPath torsoL;
    const float w = 1.0f + 0.025f * s.breath;
    torsoL.moveTo(-32, 8);
    torsoL.cubicTo(-42 * w, -18, -48 * w, -48, -44 * w, -68);
    torsoL.cubicTo(-42 * w, -80, -30, -88, -14, -92);
    torsoL.lineTo(14, -92);
    torsoL.cubicTo(30, -88, 42 * w, -80, 44 * w, -68);
    torsoL.cubicTo(48 * w, -48, 42 * w, -18, 32, 8);
    torsoL.closeSubpath();
    const QPainterPath torso = T.map(torsoL);
    shadeShape(p, torso, skin, L, 1.0f, 2.2f);
    grain(p, torso, 1501, 260, QColor(80, 40, 34, 45), QColor(255, 210, 180, 16), 1.6f);
    p.save();
    p.setTransform(T, true);
    p.setBrush(Qt::NoBrush);
    // Chest and shoulders: heavy muscle under a pelt of hair, old scars.
    p.setPen(QPen(QColor(70, 38, 30, 120), 1.3));
    QPainterPath pecs;
    pecs.moveTo(-36, -60);
    pecs.quadTo(-20, -48, -3, -58);
    pecs.moveTo(36, -60);
    pecs.quadTo(20, -48, 3, -58);
    p.drawPath(pecs);
    p.setPen(QPen(QColor(40, 26, 20, 110), 0.7));
    Rng hr(1502);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(hr.range(-20, 20), hr.range(-84, -62));
        p.drawLine(c, c + QPointF(hr.range(-1.5f, 1.5f), hr.range(1.5f, 3.0f)));
    }
    p.setPen(QPen(QColor(230, 180, 160, 140), 0.8));
    p.drawLine(QPointF(-30, -80), QPointF(-14, -66));
    p.drawLine(QPointF(24, -78), QPointF(30, -64));
    p.restore();

    // The apron: thick hide from the chest to below the knee, black with old blood.
    QPainterPath apronL;
    apronL.moveTo(-24, -66);
    apronL.lineTo(24, -66);
    apronL.cubicTo(30, -40, 40, -12, 38, 20);
    apronL.lineTo(36, 74);
    apronL.cubicTo(12, 79, -12, 79, -36, 74);
    apronL.lineTo(-38, 20);
    apronL.cubicTo(-40, -12, -30, -40, -24, -66);
    apronL.closeSubpath();
    const QPainterPath apron = T.map(apronL);
    shadeShape(p, apron, leather, L, 0.8f, 1.8f);
    p.save();
    p.setClipPath(apron);
    p.setTransform(T, true);
    p.setPen(Qt::NoPen);
    Rng sr(1503);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(sr.range(-30, 30), sr.range(-20, 70));
        p.setBrush(QColor(70, 10, 8, 80 + sr.irange(0, 80)));
        p.drawEllipse(c, sr.range(2, 7), sr.range(3, 9));
        p.setPen(QPen(QColor(70, 10, 8, 120), sr.range(0.8f, 1.6f)));
        p.drawLine(c, c + QPointF(sr.range(-1, 1), sr.range(6, 16)));
        p.setPen(Qt::NoPen);
    }
    // Creases where it folds over the belly and the stitched hem.
    p.setPen(QPen(QColor(30, 18, 12, 150), 1.0));
    p.drawLine(QPointF(-12, -10), QPointF(-16, 60));
    p.drawLine(QPointF(14, -6), QPointF(18, 62));
    p.setPen(QPen(QColor(150, 110, 80, 120), 0.7, Qt::DashLine));
    p.drawLine(QPointF(-34, 70), QPointF(34, 70));
    p.drawLine(QPointF(-22, -62), QPointF(22, -62));
    p.restore();
    grain(p, apron, 1504, 180, QColor(20, 10, 8, 70), QColor(180, 130, 90, 16), 1.4f);
    // Its straps up over the shoulders, and the belt with a ring of hooks and a whetstone.
    for (int sd : {-1, 1})
        shadeShape(p, limb(T.map(QPointF(sd * 22, -64)), T.map(QPointF(sd * 12, -92)), 2.6, 2.6), scaled(leather, 0.8f),
                   L, 0.6f, 0.8f);
    const QPainterPath belt = T.map(limb(QPointF(-40, -6), QPointF(40, -6), 5, 5));
    shadeShape(p, belt, QColor(50, 34, 26), L, 0.8f, 1.2f);
    {
        QPainterPath buckle;
        buckle.addRoundedRect(QRectF(-7, -12, 14, 12), 2, 2);
        shadeShape(p, T.map(buckle), QColor(130, 120, 110), L, 1.0f, 1.0f);
        p.save();
        p.setTransform(T, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 24));
        p.drawRect(QRectF(-4, -9, 8, 6));
        p.restore();
    }

    // An iron pauldron over the left shoulder, the one that faces his aim.
    {
        QPainterPath pd;
        pd.moveTo(shL + QPointF(-18, 8));
        pd.cubicTo(shL + QPointF(-20, -12), shL + QPointF(4, -20), shL + QPointF(18, -10));
        pd.cubicTo(shL + QPointF(14, -2), shL + QPointF(6, 4), shL + QPointF(-18, 8));
        shadeShape(p, pd, QColor(84, 82, 90), L, 1.0f, 1.6f);
        for (int i = 0; i < 3; ++i) {
            const QPointF base = shL + QPointF(-12 + i * 9, -11 + std::abs(i - 1) * 3);
            QPainterPath sp;
            sp.moveTo(base + QPointF(-3, 1));
            sp.lineTo(base + QPointF(-1 - i, -9));
            sp.lineTo(base + QPointF(3, 1));
            sp.closeSubpath();
            shadeShape(p, sp, QColor(120, 116, 120), L, 1.0f, 0.8f);
        }
        grain(p, pd, 1505, 40, QColor(20, 18, 20, 100), QColor(200, 190, 180, 60), 1.0f);
    }

    // The head in its hood: a leather cowl with eye holes, the bearded jaw beneath it.
    {
        QTransform H;
        H.translate(neck.x(), neck.y());
        H.rotateRadians(s.lean * 0.5f + s.head);
        shadeShape(p, H.map(limb(QPointF(0, 4), QPointF(-2, -8), 11, 10)), skin, L, 0.6f, 1.0f);
        QPainterPath jaw;
        jaw.moveTo(-16, -12);
        jaw.cubicTo(-20, -2, -14, 8, -4, 9);
        jaw.cubicTo(6, 9, 12, 2, 12, -10);
        jaw.closeSubpath();
        shadeShape(p, H.map(jaw), QColor(60, 40, 32), L, 0.6f, 1.0f);
        grain(p, H.map(jaw), 1506, 70, QColor(20, 12, 10, 150), QColor(120, 90, 70, 90), 1.0f);
        p.save();
        p.setTransform(H, true);
        p.setPen(QPen(QColor(26, 12, 10), 1.2));
        p.drawLine(QPointF(-13, -7), QPointF(-4, -6));  // a grim mouth
        p.restore();
        QPainterPath hood;
        hood.moveTo(-19, -8);
        hood.cubicTo(-24, -24, -16, -40, -2, -46);
        hood.lineTo(6, -52);  // the peak, slumped back
        hood.cubicTo(16, -40, 20, -24, 16, -8);
        hood.cubicTo(26, -2, 30, 6, 28, 12);
        hood.cubicTo(10, 4, -10, 4, -28, 10);
        hood.cubicTo(-28, 2, -24, -4, -19, -8);
        hood.closeSubpath();
        const QPainterPath hd = H.map(hood);
        shadeShape(p, hd, QColor(70, 36, 32), L, 1.0f, 1.8f);
        grain(p, hd, 1507, 90, QColor(20, 8, 6, 90), QColor(180, 110, 90, 50), 1.2f);
        p.save();
        p.setTransform(H, true);
        // A seam up the middle of the face, turned toward his left, and the eye holes either side.
        p.setPen(QPen(QColor(30, 14, 12, 170), 0.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath seam;
        seam.moveTo(-5, -44);
        seam.quadTo(-9, -30, -6, -12);
        p.drawPath(seam);
        p.setPen(Qt::NoPen);
        for (const QPointF& e : {QPointF(-13, -25), QPointF(0, -25)}) {
            p.setBrush(QColor(12, 6, 6));
            p.drawEllipse(e, 4.4, 3.0);
            p.setBrush(QColor(255, 196, 110));
            p.drawEllipse(e + QPointF(-0.8, 0.2), 1.3, 1.1);
        }
        // Stitches round the holes.
        p.setPen(QPen(QColor(160, 110, 90, 130), 0.5));
        for (const QPointF& e : {QPointF(-13, -25), QPointF(0, -25)})
            for (int i = 0; i < 6; ++i) {
                const float a = kTau * i / 6;
                p.drawPoint(e + QPointF(std::cos(a) * 5.6, std::sin(a) * 4.0));
            }
        p.restore();
    }

    // The axe and the arm that holds it.
    const auto drawAxeArm = [&]() {
        QPointF hand = s.axeHand;
        const QPointF el = joint(shR, hand, 46, 44, [](QPointF e) { return float(e.x() + e.y()); });
        drawAxe(p, hand, s.axeAng, L);
        drawArm(p, shR, hand, el, s.axeAng, skin, L);
    };
    // The swing's smear: the blade's ghosts in the air behind it and streaks along its path.
    if (s.swing) {
        for (int k = 3; k <= 5; ++k) {
            const float t = k / 6.0f;
            const QPointF h = lerpp(s.fromHand, s.axeHand, t);
            const float a = lerpf(s.fromAng, s.axeAng, t);
            fx.save();
            fx.setOpacity(0.1 + 0.1 * k);
            drawAxe(fx, h, a, L);
            fx.restore();
        }
        for (float r : {48.0f, 64.0f, 80.0f}) {
            QPainterPath streak;
            for (int i = 0; i <= 24; ++i) {
                const float t = 0.45f + 0.55f * i / 24.0f;
                const QPointF h = lerpp(s.fromHand, s.axeHand, t);
                const float a = lerpf(s.fromAng, s.axeAng, t);
                const QPointF pt = h + QPointF(std::cos(a), std::sin(a)) * r +
                                   QPointF(-std::sin(a), std::cos(a)) * (r > 70 ? 24.0f : 10.0f);
                if (i == 0)
                    streak.moveTo(pt);
                else
                    streak.lineTo(pt);
            }
            p.setPen(QPen(QColor(236, 226, 210, 220), r > 70 ? 2.0 : 1.3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(streak);
        }
    }

    // The gun, the arm that holds it, and what it throws out.
    const auto drawGunArm = [&]() {
        QPointF hand = s.gunHand;
        const QPointF el = joint(shL, hand, 46, 44, [](QPointF e) { return float(e.y() - e.x()); });
        drawGun(p, s, L);
        drawArm(p, shL, hand, el, s.gunAng, skin, L);
    };
    drawAxeArm();
    drawGunArm();

    const QTransform g = gunFrame(s);
    const QPointF d(std::cos(s.gunAng), std::sin(s.gunAng));
    if (s.jerk) {
        // The flick that worked the pump.
        p.save();
        p.setPen(QPen(QColor(236, 226, 210, 210), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const QPointF a = g.map(QPointF(20 + i * 7, 2 + i));
            p.drawLine(a + QPointF(0, 4), a + QPointF(-2, 11));
        }
        p.restore();
    }
    if (s.shell >= 0) {
        const QPointF port = g.map(QPointF(4, -14));
        const QPointF path[] = {QPointF(6, -12), QPointF(16, -24), QPointF(25, -14)};
        drawShell(p, port + path[std::min(s.shell, 2)], 40.0f + 110.0f * s.shell);
    }
    if (s.flash > 0.9f) {
        // The blast: a star of fire out of the muzzle and a white core.
        const QPointF n(-d.y(), d.x());
        fx.save();
        glow(fx, muzzle + d * 10, 18, QColor(255, 190, 90), 1.0);
        fx.restore();
        QPainterPath star;
        const int spikes = 9;
        for (int i = 0; i <= spikes * 2; ++i) {
            const float a = kTau * i / (spikes * 2);
            const float along = std::cos(a), across = std::sin(a);
            float r = i % 2 ? 5.0f : 8.0f + 16.0f * std::max(0.0f, along) * (0.7f + 0.3f * hashUnit(i, 3, 1601));
            const QPointF pt = muzzle + d * (6 + along * r) + n * (across * r * 0.8f);
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 130, 40));
        p.drawPath(star);
        QTransform sc;
        sc.translate(muzzle.x() + d.x() * 6, muzzle.y() + d.y() * 6);
        sc.scale(0.6, 0.6);
        sc.translate(-(muzzle.x() + d.x() * 6), -(muzzle.y() + d.y() * 6));
        p.setBrush(QColor(255, 220, 120));
        p.drawPath(sc.map(star));
        p.setBrush(QColor(255, 252, 230));
        p.drawEllipse(muzzle + d * 5, 4.5, 4.5);
        // Sparks of burning powder.
        Rng r(1602);
        p.setPen(QPen(QColor(255, 210, 120), 0.8));
        for (int i = 0; i < 8; ++i) {
            const QPointF a = muzzle + d * r.range(14, 22) + n * r.range(-10, 10);
            p.drawLine(a, a + d * 2.5);
        }
    } else if (s.flash > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 150, 50));
        p.drawEllipse(muzzle + d * 3, 3.0, 2.2);
        p.setBrush(QColor(255, 230, 150));
        p.drawEllipse(muzzle + d * 2.5, 1.5, 1.2);
    }
    if (s.smoke >= 0) {
        // Powder smoke left hanging where the shot went off, rising, spreading and thinning out.
        const float a = float(s.smoke);
        Rng r(1603);
        for (int k = 0; k < 6; ++k) {
            const QPointF c = s.smokeAt + QPointF(3 + a * 2.5f + k * 3.2f + r.range(-1.5f, 1.5f),
                                                  -a * 5.0f - k * 2.6f + r.range(-2, 2));
            const float rad = 2.8f + a * 1.5f + k * 0.5f;
            if (k >= 6 - int(a)) continue;
            const QColor base = mix(QColor(196, 180, 160), QColor(96, 84, 78), a / 4.0f);
            fx.setPen(Qt::NoPen);
            fx.setBrush(withAlpha(base, 0.55f - a * 0.08f));
            fx.drawEllipse(c, rad * 1.35f, rad * 1.15f);
            p.setPen(Qt::NoPen);
            p.setBrush(base);
            p.drawEllipse(c, rad, rad * 0.85f);
            p.setBrush(scaled(base, 1.15f));
            p.drawEllipse(c + QPointF(-rad * 0.25f, -rad * 0.25f), rad * 0.55f, rad * 0.45f);
        }
    }
}

// Renders one frame of the keeper on the key: the figure's own pixels where it covers more than
// half a pixel, smoke and smears stippled in by their strength, exact black everywhere else.
QImage keeperFrame(int f) {
    // The cauldron is drawn over this corner of the keeper's patch: leave it to the cauldron.
    const auto underPot = [](int x, int y) {
        return kKeeper.x + x < kPot.x + kPot.w && kKeeper.y + y >= kPot.y && kKeeper.y + y < kPot.y + kPot.h;
    };
    return keyedFigureFrame(kKeeper, [f](QPainter& body, QPainter& fx) { drawKeeper(body, fx, f); }, bayerStipple,
                            underPot);
}

// ---- the shed -----------------------------------------------------------------------------------
// A squared timber, shaded across its depth, its grain and a few knots.
void timber(QPainter& p, QRectF r, const Lighting& L, uint32_t seed, QColor wood = QColor(96, 66, 44)) {
    QPainterPath path;
    path.addRect(r);
    shadeShape(p, path, wood, L, 0.7f, 1.2f);
    const bool across = r.width() > r.height();
    p.save();
    p.setClipRect(r);
    Rng g(seed);
    const int lines = int((across ? r.height() : r.width()) / 2.2f);
    for (int i = 0; i < lines; ++i) {
        p.setPen(QPen(QColor(30, 18, 12, 60 + g.irange(0, 60)), g.range(0.4f, 0.9f)));
        const float o = g.range(0, across ? float(r.height()) : float(r.width()));
        QPainterPath gr;
        if (across) {
            gr.moveTo(r.left(), r.top() + o);
            for (float x = r.left(); x < r.right(); x += 12)
                gr.lineTo(x + 12, r.top() + o + g.range(-0.6f, 0.6f));
        } else {
            gr.moveTo(r.left() + o, r.top());
            for (float y = r.top(); y < r.bottom(); y += 12)
                gr.lineTo(r.left() + o + g.range(-0.6f, 0.6f), y + 12);
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(gr);
    }
    for (int i = 0; i < 3; ++i) {
        const QPointF c(g.range(r.left(), r.right()), g.range(r.top(), r.bottom()));
        p.setPen(QPen(QColor(30, 18, 12, 160), 0.8));
        p.setBrush(QColor(50, 32, 22, 160));
        p.drawEllipse(c, across ? 3.0 : 1.6, across ? 1.6 : 3.0);
    }
    // Its lower edge in shadow, its upper edge catching the light.
    p.fillRect(QRectF(r.left(), r.bottom() - 1.5, r.width(), 1.5), QColor(0, 0, 0, 110));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1.0), QColor(220, 160, 110, 50));
    p.restore();
}

void drawCleaver(QPainter& p, QPointF top, float ang, float size, const Lighting& L) {
    p.save();
    p.translate(top);
    p.rotate(ang);
    p.scale(size, size);
    QPainterPath blade;
    blade.moveTo(-2, 12);
    blade.lineTo(-2, 40);
    blade.cubicTo(6, 42, 14, 42, 18, 40);
    blade.lineTo(16, 12);
    blade.closeSubpath();
    shadeShape(p, blade, QColor(120, 120, 126), L, 1.0f, 1.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 28, 30));
    p.drawEllipse(QPointF(12, 16), 1.6, 1.6);
    p.setBrush(QColor(200, 196, 190, 150));
    p.drawRect(QRectF(-2, 37, 20, 1.5));
    shadeShape(p, limb(QPointF(1, 0), QPointF(1, 12), 1.8, 2.2), QColor(90, 60, 40), L, 0.8f, 0.8f);
    p.setPen(QPen(QColor(60, 58, 60), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(1, -2.5), 2.2, 2.2);
    p.restore();
}

void drawSaw(QPainter& p, QPointF top, float size, const Lighting& L) {
    p.save();
    p.translate(top);
    p.scale(size, size);
    QPainterPath frame;
    frame.moveTo(-16, 4);
    frame.cubicTo(-16, -10, 16, -10, 16, 4);
    QPainterPathStroker st;
    st.setWidth(3);
    shadeShape(p, st.createStroke(frame), QColor(100, 70, 46), L, 0.8f, 0.8f);
    QPainterPath blade;
    blade.moveTo(-16, 4);
    for (int i = 0; i <= 16; ++i) {
        blade.lineTo(-16 + i * 2, 4 + (i % 2 ? 3.5 : 1.5));
    }
    blade.lineTo(16, 1.5);
    blade.lineTo(-16, 1.5);
    blade.closeSubpath();
    shadeShape(p, blade, QColor(130, 128, 132), L, 1.0f, 0.6f);
    p.restore();
}

void drawBarrel(QPainter& p, QRectF r, const Lighting& L, uint32_t seed) {
    QPainterPath body;
    body.moveTo(r.left() + 4, r.top());
    body.cubicTo(r.left() - 3, r.center().y() - 10, r.left() - 3, r.center().y() + 10, r.left() + 4, r.bottom());
    body.lineTo(r.right() - 4, r.bottom());
    body.cubicTo(r.right() + 3, r.center().y() + 10, r.right() + 3, r.center().y() - 10, r.right() - 4, r.top());
    body.closeSubpath();
    shadeShape(p, body, QColor(100, 68, 44), L, 0.8f, 1.4f);
    p.save();
    p.setClipPath(body);
    for (float x = r.left() + 6; x < r.right(); x += 7) {
        p.setPen(QPen(QColor(30, 20, 14, 150), 0.8));
        p.drawLine(QPointF(x, r.top()), QPointF(x + (x - r.center().x()) * 0.1f, r.bottom()));
    }
    for (float f : {0.15f, 0.85f}) {
        const QRectF hoop(r.left() - 4, r.top() + r.height() * f - 2.5, r.width() + 8, 5);
        QPainterPath h;
        h.addRect(hoop);
        shadeShape(p, h, QColor(62, 58, 60), L, 1.0f, 0.8f);
    }
    p.restore();
    grain(p, body, seed, 80, QColor(20, 12, 8, 80), QColor(180, 130, 90, 40), 1.2f);
    QPainterPath top;
    top.addEllipse(QPointF(r.center().x(), r.top()), r.width() / 2 - 4, 4);
    shadeShape(p, top, QColor(80, 54, 36), L, 0.6f, 1.0f);
}

QImage paintPlate() {
    const Lighting L = shedLights();
    StoneStyle wall;
    wall.brickW = 40, wall.brickH = 19, wall.seed = 1101, wall.stone = QColor(88, 78, 70);
    wall.mortarColour = QColor(20, 16, 14), wall.variation = 0.24f;
    StoneStyle floor = wall;
    floor.brickW = 36, floor.brickH = 14, floor.seed = 1102, floor.stone = QColor(78, 66, 58);
    QImage hi = paintRoom(L, wall, floor, kFloorY, 300);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);

    // Soot and damp streaking the wall, and the floor stained round the work.
    {
        Rng r(1103);
        for (int i = 0; i < 30; ++i) {
            const float x = r.range(0, 512), y = r.range(30, 280);
            QLinearGradient g(0, y, 0, y + 60);
            g.setColorAt(0, QColor(10, 8, 6, 0));
            g.setColorAt(0.3, QColor(10, 8, 6, 40 + r.irange(0, 40)));
            g.setColorAt(1, QColor(10, 8, 6, 0));
            p.fillRect(QRectF(x, y, r.range(3, 10), 60), g);
        }
    }

    // The roof: boards laid on heavy rafters, black with smoke.
    timber(p, QRectF(0, 0, 512, 16), L, 1110, QColor(58, 40, 30));
    for (float x : {40.0f, 170.0f, 300.0f, 430.0f}) timber(p, QRectF(x, 0, 18, 30), L, 1111 + int(x), QColor(74, 52, 36));
    timber(p, QRectF(0, 28, 512, 9), L, 1115, QColor(80, 56, 40));
    // The crossbeam the carcasses hang from, on its post.
    timber(p, QRectF(174, 100, 14, kFloorY - 100), L, 1116);
    timber(p, QRectF(0, 102, 196, kBeamBottom - 102), L, 1117);
    {
        QPainterPath brace;
        brace.moveTo(174, 119);
        brace.lineTo(152, 119);
        brace.lineTo(174, 142);
        brace.closeSubpath();
        shadeShape(p, brace, QColor(90, 62, 42), L, 0.7f, 1.0f);
    }
    for (float x : {58.0f, 96.0f, 134.0f}) {
        // An iron staple through the beam for each chain.
        p.setPen(QPen(QColor(40, 36, 36), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x - 3, kBeamBottom - 3, 6, 6), 180 * 16, 180 * 16);
        p.setPen(QPen(QColor(150, 120, 100), 0.6));
        p.drawArc(QRectF(x - 3, kBeamBottom - 3, 6, 6), 200 * 16, 60 * 16);
    }
    // Blood dripped under the hooks.
    p.setPen(Qt::NoPen);
    {
        Rng r(1118);
        for (float x : {58.0f, 134.0f})
            for (int i = 0; i < 6; ++i) {
                p.setBrush(QColor(60, 8, 6, 120 + r.irange(0, 80)));
                p.drawEllipse(QPointF(x + r.range(-10, 10), kFloorY + 6 + r.range(0, 8)), r.range(1.5f, 5), r.range(0.8f, 2));
            }
    }

    // The rack of tools on the back wall behind the keeper.
    timber(p, QRectF(228, 176, 226, 8), L, 1120);
    for (float x : {236.0f, 446.0f}) {
        QPainterPath bracket;
        bracket.addRect(QRectF(x - 2, 184, 4, 12));
        shadeShape(p, bracket, QColor(70, 64, 62), L, 1.0f, 0.8f);
    }
    drawCleaver(p, QPointF(250, 184), -4, 0.8f, L);
    drawSaw(p, QPointF(290, 192), 1.2f, L);
    drawCleaver(p, QPointF(420, 184), 5, 0.9f, L);
    for (float x : {330.0f, 346.0f, 392.0f, 404.0f}) {
        // Knives and hooks on pegs.
        shadeShape(p, limb(QPointF(x, 184), QPointF(x, 194), 1.6, 1.6), QColor(84, 56, 36), L, 0.8f, 0.6f);
        QPainterPath k;
        k.moveTo(x - 1.5, 194);
        k.lineTo(x + 1.8, 194);
        k.lineTo(x + 1.0, 216);
        k.lineTo(x - 1.5, 212);
        k.closeSubpath();
        shadeShape(p, k, QColor(130, 128, 134), L, 1.0f, 0.6f);
    }
    drawHook(p, QPointF(372, 184), 14, L);
    drawHook(p, QPointF(436, 184), 10, L);

    // Right of the keeper: barrels and a stack of split wood for the fire.
    drawBarrel(p, QRectF(474, 262, 40, 56), L, 1130);
    drawBarrel(p, QRectF(458, 300, 46, 64), L, 1131);
    {
        Rng r(1132);
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 3; ++i) {
                const QPointF c(16 + i * 13 + (row % 2) * 6, 294 - row * 11);
                QPainterPath log;
                log.addEllipse(c, 6.5, 5.5);
                shadeShape(p, log, QColor(120, 84, 54), L, 0.8f, 0.8f);
                p.setPen(QPen(QColor(60, 40, 24, 160), 0.6));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, 3.2, 2.6);
                p.drawEllipse(c, 1.2, 1.0);
                p.setPen(Qt::NoPen);
            }
    }
    // The chopping block, its top hacked, a cleaver driven into it.
    {
        softShadow(p, QPointF(426, 362), 34, 5, 0.8);
        QPainterPath blk;
        blk.moveTo(398, 326);
        blk.lineTo(398, 358);
        blk.cubicTo(410, 364, 440, 364, 452, 358);
        blk.lineTo(452, 326);
        blk.closeSubpath();
        shadeShape(p, blk, QColor(104, 72, 48), L, 0.8f, 1.4f);
        grain(p, blk, 1141, 120, QColor(30, 16, 10, 90), QColor(190, 140, 100, 40), 1.2f);
        p.save();
        p.setClipPath(blk);
        p.setPen(QPen(QColor(40, 24, 16, 150), 0.8));
        for (float x = 402; x < 452; x += 6) p.drawLine(QPointF(x, 328), QPointF(x + 1, 362));
        p.restore();
        QPainterPath top;
        top.addEllipse(QPointF(425, 326), 27, 6);
        shadeShape(p, top, QColor(150, 110, 76), L, 0.6f, 1.0f);
        p.setPen(QPen(QColor(80, 40, 26, 180), 0.6));
        p.setBrush(Qt::NoBrush);
        for (float r = 5; r < 26; r += 5) p.drawEllipse(QPointF(425, 326), r, r * 0.22f);
        p.setPen(QPen(QColor(60, 10, 8, 160), 1.0));
        p.drawLine(QPointF(408, 325), QPointF(420, 329));
        p.drawLine(QPointF(430, 323), QPointF(445, 327));
        drawCleaver(p, QPointF(440, 300), 28, 0.7f, L);
    }
    // Straw, a drain grate and the gore washed toward it.
    {
        Rng r(1150);
        for (int i = 0; i < 220; ++i) {
            const float y = r.range(kFloorY + 2, 382);
            const QPointF a(r.range(0, 512), y);
            const float len = r.range(3, 8) * (0.5f + (y - kFloorY) / 84.0f);
            const float ang = r.range(0, kPi);
            p.setPen(QPen(QColor(150 + r.irange(0, 50), 120 + r.irange(0, 40), 60, 120 + r.irange(0, 80)), 0.7));
            p.drawLine(a, a + QPointF(std::cos(ang) * len, std::sin(ang) * len * 0.4f));
        }
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 18; ++i) {
            p.setBrush(QColor(64, 10, 8, 90 + r.irange(0, 90)));
            const QPointF c(r.range(230, 400), r.range(330, 380));
            p.drawEllipse(c, r.range(2, 9), r.range(1, 3));
        }
        QPainterPath grate;
        grate.addEllipse(QPointF(256, 366), 18, 6);
        shadeShape(p, grate, QColor(40, 36, 36), L, 0.8f, 1.0f);
        p.setPen(QPen(QColor(12, 10, 10), 1.4));
        for (float x = 244; x <= 268; x += 5) p.drawLine(QPointF(x, 361.5), QPointF(x, 370.5));
    }

    // The cauldron on its hearth.
    drawCauldron(p, L);

    // The torches on either wall and the light they pool.
    glow(p, kTorchL + QPointF(0, -34), 60, QColor(255, 130, 40), 0.26);
    glow(p, kTorchR + QPointF(0, -34), 60, QColor(255, 130, 40), 0.26);
    drawWallTorch(p, kTorchL, 1.0f, 0.3f, 1160);
    drawWallTorch(p, kTorchR, 1.0f, 0.7f, 1161);
    // The fire's glow up the wall and across the floor.
    glow(p, QPointF(170, 280), 120, QColor(255, 110, 30), 0.18);
    // The keeper's shadow falls where he stands.
    softShadow(p, QPointF(344, 360), 62, 7, 0.7);
    // The corners fall away into the dark.
    darkenCorners(p, QPointF(270, 230), 400, 0.55, 150, QRectF(0, 0, 512, 384));
    p.end();
    return hi;
}

// ---- sounds ------------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave shotgunWave() {
    // The blast: a crack of the charge, a deep thump of the powder, and the shed throwing it back
    // off its walls in a short rattling tail.
    const int n = kRate * 12 / 10;
    std::vector<float> s(n, 0.0f);
    Noise noise(1701);
    Biquad crackHp = Biquad::highpass(kRate, 1800, 0.7f);
    Biquad boomLp = Biquad::lowpass(kRate, 420, 0.8f);
    Biquad tailLp = Biquad::lowpass(kRate, 1400, 0.7f);
    Biquad tailLp2 = Biquad::lowpass(kRate, 260, 0.7f);
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float crack = crackHp(w) * std::exp(-t / 0.006f);
        const float boom = boomLp(w) * std::exp(-t / 0.07f) * (1 - std::exp(-t / 0.002f));
        ph += kTau * (40 + 110 * std::exp(-t / 0.03f)) / kRate;
        const float thump = std::sin(ph) * std::exp(-t / 0.12f);
        // Reflections off the walls: later, softer, duller.
        float tail = 0;
        for (const float d : {0.045f, 0.083f, 0.131f}) {
            if (t > d) tail += std::exp(-(t - d) / 0.05f) * 0.5f;
        }
        const float room = (tailLp(w) * 0.6f + tailLp2(w) * 1.4f) * (std::exp(-t / 0.3f) * 0.5f + tail * 0.7f);
        s[i] = crack * 1.3f + boom * 3.0f + thump * 0.8f + room * 0.9f;
    }
    normalise(s, 0.9f);
    fadeEnds(s, 2, n / 2);
    return {kRate, s};
}

// A hard metal-on-metal clack: a click of noise and the ring of small steel parts.
void clack(std::vector<float>& s, float at, float pitch, float level, uint32_t seed) {
    Noise noise(seed);
    Biquad hp = Biquad::highpass(kRate, 2000, 0.7f);
    Biquad bp = Biquad::bandpass(kRate, 3200 * pitch, 3.0f);
    const int i0 = int(at * kRate);
    for (int i = 0; i0 + i < int(s.size()) && i < kRate / 8; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float click = hp(w) * std::exp(-t / 0.003f);
        const float ring = (std::sin(kTau * 1870 * pitch * t) * 0.5f + std::sin(kTau * 2950 * pitch * t + 1) * 0.35f +
                            std::sin(kTau * 4410 * pitch * t + 2) * 0.25f) *
                           std::exp(-t / 0.025f);
        const float body = bp(w) * std::exp(-t / 0.012f);
        s[i0 + i] += level * (click * 1.2f + ring * 0.5f + body * 1.5f);
    }
}

Wave guncockWave() {
    // The slide racked back and run home: a scrape between two clacks, the second the harder.
    const int n = kRate * 55 / 100;
    std::vector<float> s(n, 0.0f);
    clack(s, 0.01f, 1.0f, 0.8f, 1711);
    clack(s, 0.2f, 0.85f, 1.0f, 1712);
    clack(s, 0.215f, 1.3f, 0.4f, 1713);
    Noise noise(1714);
    Biquad bp = Biquad::bandpass(kRate, 1400, 1.2f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        // The slide's travel each way.
        const float slide = smoothstep(0.015f, 0.03f, t) * (1 - smoothstep(0.07f, 0.09f, t)) +
                            smoothstep(0.15f, 0.16f, t) * (1 - smoothstep(0.19f, 0.2f, t));
        s[i] += bp(noise.white()) * slide * 0.35f;
    }
    normalise(s, 0.8f);
    fadeEnds(s, 2, n / 3);
    return {kRate, s};
}

Wave axeWave() {
    // A heavy blade through air: a rush of noise that rises in pitch and strength as the swing
    // gathers speed, peaks as the edge passes, and falls away behind it.
    const int n = kRate * 45 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(1721);
    const float peak = 0.2f;
    // Filter coefficients follow the swing, so they are rebuilt every few samples.
    float z[2][2] = {{0, 0}, {0, 0}};
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float u = (t - peak) / 0.07f;
        const float env = std::exp(-u * u * (u < 0 ? 0.5f : 1.2f));
        const float fc = 300 + 1300 * env;
        const float q = 1.6f;
        const float w0 = kTau * fc / kRate, c = std::cos(w0), al = std::sin(w0) / (2 * q), a0 = 1 + al;
        const float b0 = al / a0, b2 = -al / a0, a1 = -2 * c / a0, a2 = (1 - al) / a0;
        float x = noise.white();
        for (int k = 0; k < 2; ++k) {
            const float y = b0 * x + z[k][0];
            z[k][0] = -a1 * y + z[k][1];
            z[k][1] = b2 * x - a2 * y;
            x = y;
        }
        // The edge's whistle as it passes.
        const float whistle = std::sin(kTau * (700 + 500 * env) * t) * env * env * 0.06f;
        s[i] = x * env + whistle;
    }
    normalise(s, 0.75f);
    fadeEnds(s, 20, n / 4);
    return {kRate, s};
}

Wave shedAmbience() {
    // The fire under the pot crackling and roaring softly, the broth's slow blurps, a chain creaking
    // on the beam and a draught under the roof. Made a little long and folded into a loop.
    const float loopSec = 6.0f;
    const int n = int(kRate * loopSec);
    const int overlap = kRate / 2;
    std::vector<float> s(n + overlap, 0.0f);
    Noise noise(1731);
    Biquad roarLp = Biquad::lowpass(kRate, 300, 0.7f);
    Biquad windBp = Biquad::bandpass(kRate, 420, 0.7f);
    Biquad crackHp = Biquad::highpass(kRate, 2500, 0.7f);
    Rng r(1732);
    int nextPop = 0;
    float pop = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        if (int(i) >= nextPop) {
            pop = r.range(0.2f, 1.0f) * (r.unit() < 0.15f ? 2.2f : 1.0f);
            nextPop = int(i) + int(kRate * r.range(0.015f, 0.18f));
        }
        pop *= 0.93f;
        const float crackle = crackHp(w) * pop;
        const float roar = roarLp(w) * (0.8f + 0.2f * std::sin(kTau * t * 0.5f));
        const float wind = windBp(noise.white()) * (0.5f + 0.5f * std::sin(kTau * t / 6.0f + 1.0f));
        s[i] = crackle * 0.5f + roar * 1.6f + wind * 0.5f;
    }
    // Bubbles bursting in the broth: short falling blurps.
    for (float at = 0.2f; at < loopSec + 0.4f; at += r.range(0.25f, 0.7f)) {
        const float f0 = r.range(120, 260), lvl = r.range(0.15f, 0.35f);
        const int i0 = int(at * kRate);
        float ph = 0;
        for (int i = 0; i < kRate / 10 && i0 + i < int(s.size()); ++i) {
            const float t = float(i) / kRate;
            ph += kTau * f0 * (1 + 1.5f * t / 0.1f) / kRate;
            s[i0 + i] += std::sin(ph) * lvl * std::sin(kPi * t / 0.1f) * std::exp(-t / 0.05f);
        }
    }
    // The chain creaking twice as the carcass sways: a rough, bowed squeak.
    for (float at : {1.3f, 4.3f}) {
        const int i0 = int(at * kRate);
        float ph = 0;
        for (int i = 0; i < kRate * 4 / 10 && i0 + i < int(s.size()); ++i) {
            const float t = float(i) / kRate;
            const float f0 = 520 + 90 * std::sin(kPi * t / 0.4f);
            ph += kTau * f0 / kRate;
            const float stick = 0.6f + 0.4f * std::sin(kTau * 37 * t);
            const float x = (std::sin(ph) + 0.5f * std::sin(2 * ph + 0.4f) + 0.3f * std::sin(3 * ph)) * stick;
            s[i0 + i] += x * 0.05f * std::sin(kPi * t / 0.4f);
        }
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.7f);
    return {kRate, loop};
}

}  // namespace

SceneArt v1Scene10() {
    SceneArt art;
    art.title = "10";
    art.backgroundName = "Vorka10.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // What the shed shows before anything moves: the carcasses at the end of their swing, the
    // cauldron's first frame. The keeper is only ever drawn over his own bare patch of the shed.
    paintRest(master, kHooks, 0, drawHooks);
    paintRest(master, kPot, 0, drawPot);
    art.background = downsample(master, kSuper);

    std::vector<QImage> keeper;
    for (int f = 0; f < kKeeperFrames; ++f) keeper.push_back(keeperFrame(f));
    Actor keeperActor{"B KEEPER", kKeeper, keeper};
    keeperActor.keyed = true;
    art.actors = {Actor{"A HOOKS", kHooks, renderFrames(plate, kHooks, kHookFrames, drawHooks)},
                  Actor{"PATCH UNDER KEEPER", kKeeper, {crop(art.background, kKeeper.x, kKeeper.y, kKeeper.w, kKeeper.h)}},
                  keeperActor,
                  Actor{"C CAULDRON", kPot, renderFrames(plate, kPot, kPotFrames, drawPot)}};
    art.files = {{"sc10_1.bmp", 3, 0, 6, 5, 0, {}}, {"sc10_2.bmp", 3, 30, 6, 5, 0, {}},
                 {"sc10_3.bmp", 0, 0, 4, 4, 0, {}}, {"sc10_20.bmp", 1, 0, 1, 1, 0, {}}};
    for (int page = 0; page < 12; ++page)
        art.files.push_back({"sc10_" + std::to_string(page + 4) + ".bmp", 2, page * 4, 2, 2, 0, {}});
    auto moment = [](int a, int b, int c) {
        return std::vector<std::pair<int, int>>{{0, a}, {1, 0}, {2, b}, {3, c}};
    };
    art.moments = {moment(1, 1, 1),   moment(4, 14, 6),  moment(6, kChop, 9), moment(9, 21, 13),
                   moment(11, kCut, 16), moment(14, kRack, 20), moment(15, 29, 24), moment(12, kShot, 28),
                   moment(9, 41, 32), moment(5, 44, 35)};
    art.sounds = {{"shotgun2", shotgunWave()}, {"guncock", guncockWave()}, {"axemiss", axeWave()},
                  {"sc10back", shedAmbience()}};
    return art;
}

}  // namespace assetgen
