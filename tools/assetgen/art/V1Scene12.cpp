// Scene 12, the kennel. A cellar where the keep's hell-hound is chained to the wall beside the
// barred pens of its litter: twice a round it throws its head up and barks sparks at the fire,
// then sinks back to a low growl. A torch gutters on the left wall and a candle burns on a skull
// set on a shelf.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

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
constexpr Rect kHoundRect{302, 144, 73, 69}, kTorchRect{0, 85, 32, 45}, kCandleRect{124, 55, 19, 34};
constexpr int kHoundFrames = 23, kFlameFrames = 6;
constexpr qreal kFloorTop = 206;
const QPointF kTorchMount(14, 131);
const QPointF kTorchFlame(14, 114);   // base of the torch's flame
const QPointF kCandleWick(133.5, 69);  // base of the candle's flame
const QPointF kBrazier(252, 246);     // the coal basket the hound barks at
const QPointF kRing(354, 159);        // the wall ring its chain runs to

Lighting kennelLights() {
    Lighting l;
    l.ambient = QColor(11, 9, 11);
    l.lights.push_back({kTorchFlame + QPointF(0, -8), QColor(255, 140, 60), 200, 1.2f});
    l.lights.push_back({kBrazier + QPointF(0, -20), QColor(255, 96, 36), 240, 1.35f});
    l.lights.push_back({kCandleWick + QPointF(0, -5), QColor(255, 170, 90), 60, 0.6f});
    // The pens breathe a dull red of their own.
    l.lights.push_back({QPointF(450, 170), QColor(170, 40, 24), 110, 0.35f});
    return l;
}

// ---- flames -----------------------------------------------------------------------------------
// A flame with only a tight glow, so a small frame holds all of its flicker; the wide wash on the
// wall around it is painted into the plate once.
void smallFlame(QPainter& p, QPointF base, qreal width, qreal height, float phase, uint32_t seed, qreal glowR) {
    auto wob = [&](int k, float amp) {
        return amp * (std::sin(kTau * (phase * (k + 1) + hashUnit(k, 1, seed))) * 0.6f +
                      std::sin(kTau * (phase * (k + 2) + hashUnit(k, 2, seed))) * 0.4f);
    };
    glow(p, base + QPointF(0, -height * 0.35), glowR, QColor(255, 120, 40), 0.35 + wob(20, 0.1f));
    p.save();
    p.setPen(Qt::NoPen);
    struct Layer {
        float w, h;
        QColor c;
    };
    const Layer layers[] = {{1.0f, 1.0f, QColor(160, 34, 10)},
                            {0.8f, 0.84f, QColor(228, 86, 18)},
                            {0.6f, 0.64f, QColor(250, 164, 44)},
                            {0.4f, 0.42f, QColor(255, 228, 126)},
                            {0.2f, 0.22f, QColor(255, 250, 220)}};
    int li = 0;
    for (const Layer& l : layers) {
        const qreal hh = height * l.h * (1.0 + wob(li, 0.16f));
        p.setBrush(l.c);
        p.drawPath(flamePath(base + QPointF(0, -height * 0.02 * li), width * l.w, hh, wob(li + 3, 0.2f), wob(li + 6, 0.5f)));
        ++li;
    }
    for (int s = -1; s <= 1; s += 2) {
        const qreal hh = height * (0.35 + wob(9 + s, 0.2f));
        p.setBrush(QColor(230, 95, 20, 200));
        p.drawPath(flamePath(base + QPointF(s * width * 0.28, 0), width * 0.3, hh, s * 0.25 + wob(12 + s, 0.15f), 0));
    }
    p.restore();
}

void drawTorchFlame(QPainter& p, int f) {
    smallFlame(p, kTorchFlame, 9, 21, float(f) / kFlameFrames, 1201, 12);
    // Sparks thrown up from the pitch, each on its own rising path.
    p.save();
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 3; ++k) {
        const float t = std::fmod(float(f) / kFlameFrames + k / 3.0f, 1.0f);
        const QPointF at = kTorchFlame + QPointF(4.0 * std::sin(kTau * (t + k * 0.3f)) + (k - 1) * 2, -14 - 14 * t);
        p.setBrush(withAlpha(QColor(255, 200, 110), 1.0f - t));
        p.drawEllipse(at, 0.6, 0.6);
    }
    p.restore();
}

void drawCandleFlame(QPainter& p, int f) {
    const float ph = float(f) / kFlameFrames;
    // The flame lights the melted wax top and the crown of the skull a little more or less.
    glow(p, kCandleWick + QPointF(0, 6), 7, QColor(255, 150, 70), 0.22 + 0.08 * std::sin(kTau * ph));
    smallFlame(p, kCandleWick, 3.6, 10, ph, 1202, 6);
}

// ---- the hound --------------------------------------------------------------------------------
// The hound stands close to the coals: they light its flank and face hard from the left, and the
// glow of its own den catches its back from behind.
Lighting houndLights() {
    Lighting l;
    l.ambient = QColor(30, 22, 22);
    l.lights.push_back({kBrazier + QPointF(0, -24), QColor(255, 130, 60), 420, 2.0f});
    l.lights.push_back({QPointF(392, 150), QColor(190, 60, 30), 90, 0.7f});
    return l;
}

struct HoundPose {
    float bark = 0;    // 0 growling low, 1 head thrown up, jaws wide
    float crouch = 0;  // gathering itself for the next bark
    float breath = 0;  // -1..1
};

HoundPose houndPose(int f) {
    // Barks on the frames that carry its voice; it recoils from each over a few frames and
    // gathers itself (head low, haunches down) before the second.
    static const float bark[kHoundFrames] = {0, 1, 0.88f, 0.6f, 0.32f, 0.14f, 0.04f, 0, 0, 0, 0, 0,
                                             1, 0.88f, 0.6f, 0.32f, 0.14f, 0.04f, 0, 0, 0, 0, 0};
    static const float crouch[kHoundFrames] = {0, 0, 0, 0, 0, 0, 0, 0, 0.1f, 0.35f, 0.7f, 0.85f,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    HoundPose s;
    s.bark = bark[f];
    s.crouch = crouch[f];
    s.breath = std::sin(kTau * 3.0f * f / kHoundFrames);
    return s;
}

QPointF normalised(QPointF v) {
    const qreal l = std::hypot(v.x(), v.y());
    return l > 1e-6 ? v / l : QPointF(1, 0);
}

// A chain from a to b: links alternating face-on and edge-on, sagging when slack.
void drawChain(QPainter& p, QPointF a, QPointF b, qreal length, const Lighting& L) {
    const qreal dist = std::hypot(b.x() - a.x(), b.y() - a.y());
    const qreal sag = std::max<qreal>(0, length - dist) * 0.7;
    const QPointF mid = (a + b) / 2 + QPointF(0, sag);
    auto at = [&](qreal t) { return a * (1 - t) * (1 - t) + mid * 2 * t * (1 - t) + b * t * t; };
    const int links = std::max(4, int(length / 2.6));
    for (int i = 0; i < links; ++i) {
        const qreal t0 = qreal(i) / links, t1 = qreal(i + 1) / links;
        const QPointF p0 = at(t0), p1 = at(t1);
        const QPointF d = normalised(p1 - p0);
        const qreal len = std::hypot(p1.x() - p0.x(), p1.y() - p0.y()) + 0.9;
        QPainterPath link;
        const qreal w = (i % 2) ? 0.55 : 1.3;
        QTransform t;
        t.translate((p0.x() + p1.x()) / 2, (p0.y() + p1.y()) / 2);
        t.rotateRadians(std::atan2(d.y(), d.x()));
        QPainterPath ring;
        ring.addEllipse(QPointF(0, 0), len / 2, w);
        if (i % 2 == 0) {
            QPainterPath hole;
            hole.addEllipse(QPointF(0, 0), len / 2 - 0.7, std::max(0.1, w - 0.7));
            ring = ring.subtracted(hole);
        }
        link = t.map(ring);
        shadeShape(p, link, QColor(104, 96, 92), L, 1.0f, 0.5f);
    }
}

void drawHound(QPainter& p, int f) {
    const HoundPose s = houndPose(f);
    const Lighting L = houndLights();
    const QPointF o(kHoundRect.x, kHoundRect.y);
    auto W = [&](qreal x, qreal y) { return o + QPointF(x, y); };
    // The body lunges forward and up on a bark and settles back on its haunches in the crouch.
    const QPointF body(-2.6 * s.bark + 1.6 * s.crouch, -3.5 - 1.8 * s.bark + 1.6 * s.crouch + 0.3 * s.breath);
    const QPointF haunch(-1.2 * s.bark + 0.8 * s.crouch, -3.5 - 0.8 * s.bark + 2.4 * s.crouch);
    const QColor skin(88, 68, 62), skinFar(50, 38, 34);
    const QColor horn(196, 170, 130);

    // Shoulders, hips and the paws that stay planted.
    const QPointF shoulder = W(35, 41) + body, hip = W(56, 40) + haunch;
    const QPointF frontPaw = W(27, 66), frontPawFar = W(32, 66), hindPaw = W(58, 66), hindPawFar = W(63, 66);

    auto frontLeg = [&](QPointF sh, QPointF paw, QColor c, qreal scale) {
        QPointF wrist = paw + QPointF(1.5, -4.5);
        const QPointF elbow = reachJoint(sh, wrist, 12.5, 11.5, -1);
        shadeShape(p, capsule(sh, elbow, 4.6 * scale, 3.2 * scale), c, L, 0.35f, 0.8f);
        shadeShape(p, capsule(elbow, wrist, 3.0 * scale, 2.1 * scale), c, L, 0.35f, 0.8f);
        QPainterPath foot;
        foot.addEllipse(paw + QPointF(0, -1.3), 3.4 * scale, 1.7);
        shadeShape(p, foot, c, L, 0.8f, 0.8f);
        shadeShape(p, capsule(wrist, paw + QPointF(0.5, -1.5), 2.1 * scale, 2.2 * scale), c, L, 0.8f, 0.8f);
        p.setPen(QPen(QColor(220, 200, 170), 0.45));
        for (int k = 0; k < 3; ++k) p.drawLine(paw + QPointF(-2.6 + k * 1.1, -0.6), paw + QPointF(-3.6 + k * 1.1, 0.3));
        p.setPen(Qt::NoPen);
    };
    auto hindLeg = [&](QPointF hp, QPointF paw, QColor c, qreal scale) {
        QPointF hock = paw + QPointF(3.2, -8.5);
        const QPointF stifle = reachJoint(hp, hock, 12, 11.5, 1);
        shadeShape(p, capsule(hp, stifle, 6.0 * scale, 3.4 * scale), c, L, 0.35f, 0.8f);
        shadeShape(p, capsule(stifle, hock, 3.0 * scale, 1.9 * scale), c, L, 0.35f, 0.8f);
        shadeShape(p, capsule(hock, paw + QPointF(0.5, -1.5), 1.9 * scale, 2.0 * scale), c, L, 0.8f, 0.8f);
        QPainterPath foot;
        foot.addEllipse(paw + QPointF(0, -1.3), 3.2 * scale, 1.6);
        shadeShape(p, foot, c, L, 0.8f, 0.8f);
        p.setPen(QPen(QColor(220, 200, 170), 0.45));
        for (int k = 0; k < 3; ++k) p.drawLine(paw + QPointF(-2.4 + k * 1.1, -0.6), paw + QPointF(-3.4 + k * 1.1, 0.3));
        p.setPen(Qt::NoPen);
    };

    softShadow(p, W(44, 66.5), 27, 2.6, 0.75);
    // Far legs, in the body's shadow.
    frontLeg(shoulder + QPointF(4, -1), frontPawFar, skinFar, 0.9);
    hindLeg(hip + QPointF(4, -1), hindPawFar, skinFar, 0.9);

    // Hackles along the spine stand up with the bark.
    {
        p.save();
        const float h = 2.0f + 3.2f * s.bark + 0.6f * s.crouch;
        for (int k = 0; k < 7; ++k) {
            const float t = k / 6.0f;
            const QPointF base = lerpp(W(31, 30) + body, W(54, 31) + haunch, t) + QPointF(0, std::sin(t * 3.1416f) * -1.2);
            const float hk = h * (1.0f - 0.55f * t);
            QPainterPath sp;
            sp.moveTo(base + QPointF(-1.6, 1.5));
            sp.lineTo(base + QPointF(1.8 + hk * 0.55, -hk));
            sp.lineTo(base + QPointF(2.0, 1.5));
            sp.closeSubpath();
            shadeShape(p, sp, QColor(56, 30, 26), L, 1.0f, 0.6f);
        }
        p.restore();
    }

    // Torso: deep chest, tucked belly, lean haunch.
    QPainterPath chest, rump;
    chest.addEllipse(W(35, 40) + body, 11.5, 12);
    rump.addEllipse(W(56, 39) + haunch, 10, 9.5);
    const QPainterPath torso = chest.united(rump).united(capsule(W(36, 36) + body, W(55, 36) + haunch, 9.5, 8.0));
    shadeShape(p, torso, skin, L, 0.8f, 1.0f);
    p.save();
    p.setClipPath(torso);
    // Ribs under the hide, and the seams of embers that run through it.
    p.setPen(QPen(QColor(20, 10, 10, 120), 0.8));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 4; ++k) {
        const QPointF c = W(40 + k * 3.4, 34) + body * (1.0 - k * 0.15) + haunch * (k * 0.15);
        p.drawArc(QRectF(c.x() - 5, c.y() - 2, 10, 18), 200 * 16, 70 * 16);
    }
    const float heat = 0.55f + 0.3f * s.bark + 0.1f * s.breath;
    auto seam = [&](std::initializer_list<QPointF> pts, QPointF shift) {
        QPainterPath path;
        bool first = true;
        for (QPointF q : pts) {
            if (first) path.moveTo(o + q + shift), first = false;
            else path.lineTo(o + q + shift);
        }
        p.setPen(QPen(withAlpha(QColor(255, 90, 20), 0.4f * heat), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(withAlpha(QColor(255, 210, 110), 0.8f * heat), 0.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    seam({QPointF(29, 41), QPointF(32, 45), QPointF(31, 48), QPointF(35, 50)}, body);
    seam({QPointF(52, 33), QPointF(55, 38), QPointF(59, 39), QPointF(61, 44)}, haunch);
    seam({QPointF(46, 44), QPointF(49, 41)}, (body + haunch) / 2);
    p.restore();
    // The shoulder and thigh muscles read as rounded masses over the torso.

    // Tail: a whip with a barbed tip, hanging low when it growls and lashing up when it barks.
    {
        const float up = s.bark;
        QPointF a = W(62, 33) + haunch;
        float ang = 0.9f - 1.9f * up + 0.15f * s.breath;  // radians, 0 = straight back
        const float seg[3] = {6, 5, 4};
        const float bendBy = -0.45f + 0.2f * up;
        for (int i = 0; i < 3; ++i) {
            const QPointF b = a + QPointF(std::cos(ang), std::sin(ang)) * seg[i];
            shadeShape(p, capsule(a, b, 2.2 - 0.55 * i, 1.7 - 0.55 * i), skin, L, 0.8f, 0.8f);
            a = b;
            ang += bendBy;
        }
        QPainterPath barb;
        const QPointF d(std::cos(ang), std::sin(ang)), n(-d.y(), d.x());
        barb.moveTo(a - d * 0.6 + n * 2.0);
        barb.lineTo(a + d * 3.6);
        barb.lineTo(a - d * 0.6 - n * 2.0);
        barb.lineTo(a + d * 0.4);
        barb.closeSubpath();
        shadeShape(p, barb, horn, L, 0.8f, 0.6f);
    }

    // Neck and head: the head is built in its own frame (u along the snout, v toward the chin).
    const QPointF neckBase = W(32, 34) + body;
    const QPointF neckDir = normalised(lerpp(QPointF(-1, 0.45), QPointF(-0.75, -0.9), s.bark) + QPointF(0, 0.35 * s.crouch));
    const QPointF headBase = neckBase + neckDir * 11.0;
    const float pitch = 0.5f - 0.95f * s.bark + 0.2f * s.crouch + 0.03f * s.breath;  // snout down > 0
    const float c = std::cos(pitch), sn = std::sin(pitch);
    const qreal hk = 1.18;  // the head is drawn a little large so its snarl reads
    const QTransform H(-c * hk, sn * hk, sn * hk, c * hk, headBase.x(), headBase.y());
    const float jaw = 0.06f + 0.75f * s.bark + 0.03f * (1 + s.breath);

    // Chain from the wall ring to the collar: slack while it growls, drawn tight when it lunges.
    const QPointF collar = neckBase + neckDir * 5.0 + QPointF(0, -3.5);
    drawChain(p, kRing, collar, 27, L);

    shadeShape(p, capsule(neckBase + QPointF(1, 2), headBase, 8.5, 6.0), skin, L, 1.0f, 1.2f);
    // Spiked iron collar.
    {
        const QPointF n(-neckDir.y(), neckDir.x());
        const QPointF cc = neckBase + neckDir * 5.0;
        QPainterPath band;
        band.moveTo(cc + n * 7.6 - neckDir * 1.3);
        band.lineTo(cc + n * 7.6 + neckDir * 1.3);
        band.lineTo(cc - n * 7.6 + neckDir * 1.3);
        band.lineTo(cc - n * 7.6 - neckDir * 1.3);
        band.closeSubpath();
        shadeShape(p, band, QColor(96, 88, 86), L, 1.0f, 0.6f);
        for (int k = -1; k <= 1; ++k) {
            const QPointF at = cc + n * (k * 4.6);
            QPainterPath spike;
            spike.moveTo(at - neckDir * 0.9);
            spike.lineTo(at + QPointF(0, k == 1 ? 0 : -2.2) - (k == 1 ? n * -2.2 : QPointF(0, 0)));
            spike.lineTo(at + neckDir * 0.9);
            spike.closeSubpath();
            shadeShape(p, spike, QColor(150, 140, 136), L, 1.0f, 0.5f);
        }
    }

    // Horns swept back from the brow.
    auto hornPath = [&](qreal side) {
        std::vector<QPointF> pts = {QPointF(0.5, -4.2 + side), QPointF(-3.5, -7.5 + side), QPointF(-8, -8.2 + side),
                                    QPointF(-11, -6.5 + side)};
        QPainterPath h;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            h.addPath(capsule(pts[i], pts[i + 1], 1.9 - 0.55 * i, 1.4 - 0.55 * i));
        h.setFillRule(Qt::WindingFill);
        return H.map(h.simplified());
    };
    shadeShape(p, hornPath(1.2), scaled(horn, 0.6f), L, 0.6f, 0.5f);

    // The open mouth: a throat full of fire behind the teeth.
    const QPointF hinge(1.5, 1.6);
    QTransform J;
    J.translate(hinge.x(), hinge.y());
    J.rotateRadians(jaw);
    J.translate(-hinge.x(), -hinge.y());
    if (jaw > 0.12f) {
        QPainterPath mouth;
        mouth.moveTo(1, 1.2);
        mouth.lineTo(15, 1.0);
        mouth.lineTo(J.map(QPointF(14, 2.4)));
        mouth.lineTo(J.map(QPointF(2, 2.8)));
        mouth.closeSubpath();
        const QPainterPath m = H.map(mouth);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 8, 6));
        p.drawPath(m);
        p.save();
        p.setClipPath(m);
        glow(p, H.map(QPointF(3, 2.5)), 9, QColor(255, 120, 30), 0.9 * std::min(1.0f, jaw * 1.3f));
        p.restore();
    }
    // Lower jaw.
    {
        QPainterPath lower;
        lower.moveTo(0, 1.4);
        lower.lineTo(13.5, 1.9);
        lower.quadTo(15.2, 2.3, 14.2, 3.6);
        lower.quadTo(8, 5.6, 2, 6.0);
        lower.quadTo(-1.5, 4.5, 0, 1.4);
        shadeShape(p, H.map(J.map(lower)), skin, L, 0.9f, 0.8f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 222, 196));
        for (qreal u : {12.3, 9.0}) {
            QPainterPath t;
            t.moveTo(u - 0.6, 2.0);
            t.lineTo(u, u > 10 ? -0.4 : 0.4);
            t.lineTo(u + 0.6, 2.0);
            t.closeSubpath();
            p.drawPath(H.map(J.map(t)));
        }
    }
    // Skull and snout.
    {
        QPainterPath head;
        head.addEllipse(QPointF(1.5, -0.6), 6.4, 5.4);
        QPainterPath snout;
        snout.moveTo(2.5, -4.6);
        snout.quadTo(9, -4.0, 14.2, -2.8);
        snout.quadTo(16.8, -2.1, 16.6, 0.0);
        snout.quadTo(16.4, 1.4, 14.5, 1.4);
        snout.lineTo(3, 2.4);
        snout.closeSubpath();
        head.addPath(snout);
        head.setFillRule(Qt::WindingFill);
        shadeShape(p, H.map(head.simplified()), skin, L, 1.0f, 1.0f);
        // Snarl wrinkles over the muzzle, deeper when it barks.
        p.setPen(QPen(QColor(22, 10, 10, 170), 0.55));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 2 + int(s.bark * 2); ++k) {
            QPainterPath w;
            w.moveTo(H.map(QPointF(8 + k * 1.6, -3.4)));
            w.quadTo(H.map(QPointF(8.8 + k * 1.6, -2.2)), H.map(QPointF(8.4 + k * 1.6, -1.0)));
            p.drawPath(w);
        }
        // Upper fangs over the lip.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 228, 200));
        for (qreal u : {12.8, 8.5, 6.4}) {
            QPainterPath t;
            t.moveTo(H.map(QPointF(u - 0.65, 1.0)));
            t.lineTo(H.map(QPointF(u, u > 10 ? 4.0 : 2.8)));
            t.lineTo(H.map(QPointF(u + 0.65, 1.0)));
            t.closeSubpath();
            p.drawPath(t);
        }
        // Nostril, brow and the burning eye.
        p.setBrush(QColor(14, 6, 6));
        p.drawEllipse(H.map(QPointF(15.6, -1.6)), 0.7, 0.7);
        shadeShape(p, H.map(capsule(QPointF(3.8, -4.0), QPointF(8.0, -3.4), 1.3, 0.9)), scaled(skin, 0.8f), L, 0.6f, 0.5f);
        const QPointF eye = H.map(QPointF(6.2, -2.0));
        glow(p, eye, 4.5 + 1.5 * s.bark, QColor(255, 90, 30), 0.7);
        QRadialGradient g(eye, 1.4);
        g.setColorAt(0, QColor(255, 246, 200));
        g.setColorAt(0.5, QColor(255, 170, 60));
        g.setColorAt(1, QColor(200, 40, 10));
        p.setBrush(g);
        p.drawEllipse(eye, 1.4, 1.0);
    }
    shadeShape(p, hornPath(0), horn, L, 1.0f, 0.6f);

    // Near legs last: they stand in front of the chest and belly.
    hindLeg(hip, hindPaw, skin, 1.0);
    frontLeg(shoulder, frontPaw, skin, 1.0);

    // Sparks blown from the jaws with each bark.
    if (s.bark > 0.25f) {
        const QPointF mouthAt = H.map(QPointF(15, 2.0));
        const QPointF fwd = normalised(H.map(QPointF(20, 3.5)) - mouthAt);
        p.save();
        p.setClipRect(QRectF(o.x() + 1.5, o.y() + 1.5, kHoundRect.w - 3, kHoundRect.h - 3));
        glow(p, mouthAt + fwd * 3, 5 * s.bark, QColor(255, 130, 40), 0.55 * s.bark);
        p.setPen(Qt::NoPen);
        Rng r(1210 + f);
        for (int k = 0; k < 9; ++k) {
            const float dist = (1.0f - s.bark) * 10 + r.range(1, 9);
            const QPointF side(-fwd.y(), fwd.x());
            const QPointF at = mouthAt + fwd * dist + side * r.range(-3.5f, 3.5f) * (0.4f + dist / 10);
            p.setBrush(withAlpha(mix(QColor(255, 240, 160), QColor(255, 90, 20), r.unit()), std::min(1.0f, s.bark * 1.2f)));
            p.drawEllipse(at, 0.7, 0.7);
        }
        p.restore();
    }
}

// ---- the kennel -------------------------------------------------------------------------------
void drawPen(QPainter& p, qreal cx, qreal w, qreal top, const Lighting& L, bool eyes) {
    const qreal bottom = kFloorTop + 2;
    QPainterPath opening;
    opening.moveTo(cx - w / 2, bottom);
    opening.lineTo(cx - w / 2, top + w / 2);
    opening.arcTo(QRectF(cx - w / 2, top, w, w), 180, -180);
    opening.lineTo(cx + w / 2, bottom);
    opening.closeSubpath();
    // Dressed stone frame.
    QPainterPath frame;
    const qreal fw = 7;
    frame.moveTo(cx - w / 2 - fw, bottom);
    frame.lineTo(cx - w / 2 - fw, top + w / 2);
    frame.arcTo(QRectF(cx - w / 2 - fw, top - fw, w + 2 * fw, w + 2 * fw), 180, -180);
    frame.lineTo(cx + w / 2 + fw, bottom);
    frame.closeSubpath();
    softShadow(p, QPointF(cx + 3, (top + bottom) / 2 + 3), w * 0.7, (bottom - top) * 0.55, 0.5);
    shadeShape(p, frame.subtracted(opening), QColor(98, 88, 82), L, 1.0f, 1.4f);
    p.save();
    p.setClipPath(opening);
    QLinearGradient deep(0, top, 0, bottom);
    deep.setColorAt(0, QColor(4, 3, 4));
    deep.setColorAt(1, QColor(14, 8, 8));
    p.fillRect(opening.boundingRect(), deep);
    // Straw on the pen's floor, just catching the light.
    Rng r(uint32_t(cx * 7));
    p.setPen(QPen(QColor(90, 70, 36, 150), 0.5));
    for (int k = 0; k < 40; ++k) {
        const qreal x = cx + r.range(-w / 2, w / 2), y = bottom - r.range(0, 6);
        const qreal a = r.range(-0.6f, 0.6f);
        p.drawLine(QPointF(x, y), QPointF(x + 4 * std::cos(a), y + 4 * std::sin(a) * 0.4));
    }
    if (eyes) {
        // Something of the litter watching from the dark.
        for (QPointF e : {QPointF(cx - 5, bottom - 26), QPointF(cx + 2, bottom - 25.5)}) {
            glow(p, e, 5, QColor(255, 70, 20), 0.55);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 190, 90));
            p.drawEllipse(e, 1.0, 0.6);
        }
    }
    // Iron bars with cross straps.
    for (int i = 0; i < 7; ++i) {
        const qreal x = cx - w / 2 + w * (i + 0.5) / 7;
        shadeShape(p, capsule(QPointF(x, top - 2), QPointF(x, bottom), 1.2, 1.2), QColor(84, 76, 74), L, 1.0f, 0.6f);
    }
    for (qreal y : {top + w * 0.55, bottom - 22.0}) {
        QPainterPath strap;
        strap.addRect(QRectF(cx - w / 2, y, w, 2.6));
        shadeShape(p, strap, QColor(78, 70, 68), L, 1.0f, 0.6f);
    }
    p.restore();
}

// The hound's own pen: an open arch, its gate long gone, darker than the wall round it so the
// beast stands out against it.
void drawLair(QPainter& p, const Lighting& L) {
    const qreal cx = 341, w = 88, top = 112, bottom = kFloorTop + 2;
    QPainterPath opening;
    opening.moveTo(cx - w / 2, bottom);
    opening.lineTo(cx - w / 2, top + w / 2);
    opening.arcTo(QRectF(cx - w / 2, top, w, w), 180, -180);
    opening.lineTo(cx + w / 2, bottom);
    opening.closeSubpath();
    QPainterPath frame;
    const qreal fw = 8;
    frame.moveTo(cx - w / 2 - fw, bottom);
    frame.lineTo(cx - w / 2 - fw, top + w / 2);
    frame.arcTo(QRectF(cx - w / 2 - fw, top - fw, w + 2 * fw, w + 2 * fw), 180, -180);
    frame.lineTo(cx + w / 2 + fw, bottom);
    frame.closeSubpath();
    shadeShape(p, frame.subtracted(opening), QColor(100, 90, 84), L, 1.0f, 1.4f);
    // Voussoir joints.
    p.setPen(QPen(QColor(20, 14, 12), 0.7));
    for (int k = 1; k < 9; ++k) {
        const qreal a = 3.14159 * k / 9;
        const QPointF c(cx, top + w / 2);
        p.drawLine(c + QPointF(-std::cos(a), -std::sin(a)) * (w / 2), c + QPointF(-std::cos(a), -std::sin(a)) * (w / 2 + fw));
    }
    p.save();
    p.setClipPath(opening);
    QLinearGradient deep(0, top, 0, bottom);
    deep.setColorAt(0, QColor(6, 4, 5));
    deep.setColorAt(0.7, QColor(20, 12, 11));
    deep.setColorAt(1, QColor(34, 20, 16));
    p.fillRect(opening.boundingRect(), deep);
    // The back wall of the pen in faint courses, scorched where the beast sleeps.
    p.setPen(QPen(QColor(2, 1, 1, 120), 0.6));
    for (int r = 0; r < 8; ++r) {
        const qreal y = top + 30 + r * 9;
        p.drawLine(QPointF(cx - w / 2, y), QPointF(cx + w / 2, y));
        for (int k = 0; k < 6; ++k) {
            const qreal x = cx - w / 2 + (k + (r % 2) * 0.5) * 16;
            p.drawLine(QPointF(x, y), QPointF(x, y + 9));
        }
    }
    glow(p, QPointF(cx, bottom - 10), 50, QColor(150, 40, 16), 0.25);
    p.restore();
    softShadow(p, QPointF(cx, bottom), w * 0.5, 4, 0.5);
}

void drawSkullShelf(QPainter& p, const Lighting& L) {
    // A stone corbel with a skull on it, a candle stuck to its crown.
    QPainterPath corbel;
    corbel.moveTo(124, 89);
    corbel.lineTo(144, 89);
    corbel.lineTo(141, 95);
    corbel.lineTo(127, 95);
    corbel.closeSubpath();
    softShadow(p, QPointF(135, 96), 11, 3, 0.6);
    shadeShape(p, corbel, QColor(110, 98, 90), L, 1.0f, 1.0f);
    QPainterPath skull;
    skull.addEllipse(QPointF(133.5, 81.5), 6.2, 5.6);
    QPainterPath jawBox;
    jawBox.addRoundedRect(QRectF(129.5, 84, 8, 5), 1.5, 1.5);
    skull.addPath(jawBox);
    skull.setFillRule(Qt::WindingFill);
    shadeShape(p, skull.simplified(), QColor(196, 180, 150), L, 1.0f, 1.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 12, 10));
    p.drawEllipse(QPointF(131.2, 82.6), 1.6, 1.5);
    p.drawEllipse(QPointF(135.8, 82.6), 1.6, 1.5);
    QPainterPath nose;
    nose.moveTo(133.5, 84.2);
    nose.lineTo(132.7, 86);
    nose.lineTo(134.3, 86);
    nose.closeSubpath();
    p.drawPath(nose);
    p.setPen(QPen(QColor(40, 28, 22), 0.4));
    for (int k = 0; k < 5; ++k) p.drawLine(QPointF(130.5 + k * 1.5, 87), QPointF(130.5 + k * 1.5, 88.6));
    // The candle and its runs of wax over the skull.
    QPainterPath candle;
    candle.addRect(QRectF(132, 69.5, 3, 7.5));
    shadeShape(p, candle, QColor(214, 200, 166), L, 1.0f, 0.8f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 192, 158));
    p.drawEllipse(QPointF(133.5, 77), 3.6, 1.4);
    for (QPointF d : {QPointF(130.8, 77.5), QPointF(136.5, 77.2)}) p.drawRoundedRect(QRectF(d.x() - 0.5, d.y(), 1.0, 3.2), 0.5, 0.5);
    p.setPen(QPen(QColor(20, 14, 10), 0.5));
    p.drawLine(QPointF(133.5, 69.6), QPointF(133.6, 68.4));
}

void drawBrazier(QPainter& p, const Lighting& L) {
    const QPointF b = kBrazier;
    p.save();
    p.translate(b);
    p.scale(1.35, 1.35);
    p.translate(-b);
    softShadow(p, b + QPointF(0, 30), 30, 5, 0.7);
    // Three iron legs and a basket of glowing coals.
    for (qreal dx : {-14.0, 0.0, 14.0}) {
        shadeShape(p, capsule(b + QPointF(dx * 0.6, 4), b + QPointF(dx, 30), 2.0, 1.6), QColor(120, 108, 100), L, 1.0f, 0.8f);
        QPainterPath foot;
        foot.addEllipse(b + QPointF(dx * 1.05, 30), 2.6, 1.2);
        shadeShape(p, foot, QColor(120, 108, 100), L, 1.0f, 0.6f);
    }
    QPainterPath bowl;
    bowl.moveTo(b + QPointF(-18, -3));
    bowl.cubicTo(b + QPointF(-16, 12), b + QPointF(16, 12), b + QPointF(18, -3));
    bowl.closeSubpath();
    shadeShape(p, bowl, QColor(120, 106, 98), L, 1.0f, 1.0f);
    // Straps riveted round the basket.
    p.setPen(QPen(QColor(30, 22, 20), 0.8));
    for (qreal dx : {-9.0, 0.0, 9.0}) p.drawLine(b + QPointF(dx * 1.9, -2), b + QPointF(dx * 1.2, 8));
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient coals(b + QPointF(0, -4), 18);
    coals.setColorAt(0, QColor(255, 220, 130));
    coals.setColorAt(0.4, QColor(250, 120, 30));
    coals.setColorAt(1, QColor(120, 24, 8));
    p.setBrush(coals);
    p.drawEllipse(b + QPointF(0, -3), 18, 4.5);
    Rng r(1212);
    for (int k = 0; k < 30; ++k) {
        const QPointF at = b + QPointF(r.range(-15, 15), -3 + r.range(-3.0f, 2.5f));
        p.setBrush(QColor(40 + r.irange(0, 40), 14, 8, 200));
        p.drawEllipse(at, r.range(0.8f, 2.0f), r.range(0.6f, 1.2f));
    }
    p.restore();
    glow(p, b + QPointF(0, -8), 60, QColor(255, 110, 30), 0.35);
    QPainterPath rim;
    rim.addEllipse(b + QPointF(0, -3), 19, 4.8);
    QPainterPath inner;
    inner.addEllipse(b + QPointF(0, -3), 17.8, 4.0);
    shadeShape(p, rim.subtracted(inner), QColor(96, 86, 82), L, 1.0f, 0.6f);
    p.restore();
}

void drawBones(QPainter& p, const Lighting& L) {
    auto bone = [&](QPointF a, QPointF b, qreal w) {
        shadeShape(p, capsule(a, b, w * 0.6, w * 0.6), QColor(190, 176, 146), L, 1.0f, 0.6f);
        for (QPointF e : {a, b}) {
            const QPointF d = normalised(b - a), n(-d.y(), d.x());
            QPainterPath knob;
            knob.addEllipse(e + n * w * 0.5, w * 0.7, w * 0.7);
            knob.addEllipse(e - n * w * 0.5, w * 0.7, w * 0.7);
            shadeShape(p, knob, QColor(200, 186, 156), L, 1.0f, 0.5f);
        }
    };
    softShadow(p, QPointF(278, 232), 16, 3, 0.5);
    bone(QPointF(266, 230), QPointF(286, 226), 1.8);
    bone(QPointF(276, 236), QPointF(292, 240), 1.5);
    softShadow(p, QPointF(400, 300), 14, 3, 0.5);
    bone(QPointF(390, 298), QPointF(410, 302), 2.0);
    softShadow(p, QPointF(150, 330), 14, 3, 0.5);
    bone(QPointF(140, 328), QPointF(158, 333), 2.2);
    bone(QPointF(150, 322), QPointF(162, 319), 1.6);
}

QImage paintPlate() {
    const Lighting L = kennelLights();
    StoneStyle wall;
    wall.brickW = 32, wall.brickH = 16, wall.stone = QColor(84, 74, 70), wall.seed = 121;
    StoneStyle floor;
    floor.brickW = 40, floor.brickH = 24, floor.stone = QColor(72, 62, 56), floor.seed = 123, floor.variation = 0.3f;
    QImage hi = makeCanvas(512 * kSuper, 384 * kSuper);
    paintStoneWall(hi, kSuper, QRectF(0, 0, 512, kFloorTop), wall, L);
    paintFloor(hi, kSuper, QRectF(0, kFloorTop, 512, 384 - kFloorTop), 194, 256, floor, L);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    QLinearGradient skirt(0, kFloorTop - 8, 0, kFloorTop + 6);
    skirt.setColorAt(0, QColor(4, 3, 4, 0));
    skirt.setColorAt(0.55, QColor(4, 3, 4, 150));
    skirt.setColorAt(1, QColor(4, 3, 4, 0));
    p.fillRect(QRectF(0, kFloorTop - 8, 512, 14), skirt);
    // A low vault: the ceiling is lost in the dark.
    QLinearGradient top(0, 0, 0, 70);
    top.setColorAt(0, QColor(3, 2, 3, 240));
    top.setColorAt(1, QColor(3, 2, 3, 0));
    p.fillRect(QRectF(0, 0, 512, 70), top);
    // Damp streaks down the wall.
    for (int k = 0; k < 9; ++k) {
        const qreal x = 40 + k * 53 + hashUnit(k, 3, 77) * 20;
        QLinearGradient g(0, 30, 0, kFloorTop);
        g.setColorAt(0, QColor(10, 12, 8, 90));
        g.setColorAt(1, QColor(10, 12, 8, 0));
        p.fillRect(QRectF(x, 30, 4 + hashUnit(k, 4, 77) * 6, kFloorTop - 30), g);
    }
    drawPen(p, 196, 54, 120, L, true);
    drawPen(p, 462, 54, 120, L, false);
    drawLair(p, L);
    // Straw trodden flat round the hound's ring.
    {
        Rng r(1299);
        for (int k = 0; k < 160; ++k) {
            const qreal x = r.range(290, 392), y = r.range(203, 222);
            const qreal a = r.range(-0.7f, 0.7f);
            p.setPen(QPen(mix(QColor(86, 66, 32), QColor(150, 116, 60), r.unit()), 0.6));
            p.drawLine(QPointF(x, y), QPointF(x + 5 * std::cos(a), y + 2 * std::sin(a)));
        }
    }
    // The wall ring and its plate.
    {
        QPainterPath plate;
        plate.addRoundedRect(QRectF(kRing.x() - 4, kRing.y() - 6, 8, 9), 1.2, 1.2);
        shadeShape(p, plate, QColor(80, 74, 72), L, 1.0f, 0.8f);
        QPainterPath ring;
        ring.addEllipse(kRing + QPointF(0, 1.5), 3.6, 3.6);
        QPainterPath hole;
        hole.addEllipse(kRing + QPointF(0, 1.5), 2.4, 2.4);
        shadeShape(p, ring.subtracted(hole), QColor(110, 100, 96), L, 1.0f, 0.6f);
    }
    // Wash of firelight round the torch and the candle.
    glow(p, kTorchFlame + QPointF(0, -8), 70, QColor(255, 130, 50), 0.3);
    glow(p, kCandleWick, 26, QColor(255, 150, 70), 0.22);
    drawWallTorch(p, kTorchMount, 0.7f, 0.0f, 1201, 1.0f, 0.001f);
    drawSkullShelf(p, L);
    drawBrazier(p, L);
    drawBones(p, L);
    // A pool of the brazier's light on the flags.
    p.save();
    p.translate(kBrazier + QPointF(0, 30));
    p.scale(1.0, 0.22);
    glow(p, QPointF(0, 0), 120, QColor(255, 110, 40), 0.3);
    p.restore();
    QRadialGradient vignette(QPointF(256, 190), 330);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(2, 1, 2, 170));
    p.fillRect(QRectF(0, 0, 512, 384), vignette);
    p.end();
    return hi;
}

// ---- sounds -----------------------------------------------------------------------------------
// One bark of the hound: a buzzing throat (pulses with jitter and a subharmonic roughness) through
// a big chest's formants, with a breath of noise, a pitch that jumps and falls, and the cellar's
// short echo.
Wave houndBark(uint32_t seed, float f0, float seconds, float growl, float rise) {
    constexpr int rate = 22050;
    const int n = int(rate * (seconds + 0.35f));
    std::vector<float> dry(n, 0.0f);
    Noise nz(seed);
    float ph = 0;
    const float attack = 0.025f;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / rate;
        if (t > seconds) break;
        const float u = t / seconds;
        // The pitch leaps on the attack, then falls away as the breath runs out.
        const float contour = 1.0f + rise * std::exp(-t / 0.06f) * (1 - std::exp(-t / 0.01f)) - 0.35f * u;
        const float jitter = 1.0f + 0.04f * std::sin(kTau * 7.3f * t) + 0.03f * nz.white();
        ph += f0 * contour * jitter / rate;
        ph -= std::floor(ph);
        float v = 0;
        for (int h = 1; h <= 18; ++h) v += std::sin(kTau * h * ph) / h;
        // A snarl rolls the voice with a slow flutter of the lips.
        const float flutter = 1.0f - growl * 0.6f * (0.5f + 0.5f * std::sin(kTau * 26.0f * t));
        const float sub = 1.0f + 0.35f * std::sin(kTau * ph * 0.5f);
        const float env = smoothstep(0.0f, attack, t) * std::pow(1.0f - u, 0.6f + 0.8f * (1 - growl));
        dry[i] = (v * sub * flutter * 0.8f + nz.white() * (0.35f + 0.5f * growl)) * env;
    }
    Biquad f1 = Biquad::bandpass(rate, 420, 2.2f), f2 = Biquad::bandpass(rate, 1050, 2.6f),
           f3 = Biquad::bandpass(rate, 2300, 3.0f), low = Biquad::lowpass(rate, 3800), hp = Biquad::highpass(rate, 70);
    std::vector<float> wet(n);
    for (int i = 0; i < n; ++i) {
        const float x = hp(dry[i]);
        wet[i] = std::tanh(1.8f * low(f1(x) * 1.2f + f2(x) * 0.8f + f3(x) * 0.35f + x * 0.1f));
    }
    const int d1 = rate * 71 / 1000, d2 = rate * 113 / 1000;
    Biquad dark1 = Biquad::lowpass(rate, 2000), dark2 = Biquad::lowpass(rate, 1500);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const float e1 = i >= d1 ? dark1(out[i - d1]) : 0.0f;
        const float e2 = i >= d2 ? dark2(out[i - d2]) : 0.0f;
        out[i] = wet[i] + 0.3f * e1 + 0.2f * e2;
    }
    normalise(out, 0.82f);
    fadeEnds(out, 16, rate / 6);
    return {rate, out};
}

// The cellar: a low rumble of the coals, their crackle, a slow drip somewhere and the litter's
// breathing in the pens.
Wave kennelAmbience() {
    constexpr int rate = 22050;
    const int n = rate * 6, overlap = rate / 2;
    std::vector<float> s(n + overlap, 0.0f);
    Noise nz(1250);
    Rng r(1251);
    Biquad rumble = Biquad::lowpass(rate, 140), rumble2 = Biquad::lowpass(rate, 140);
    Biquad breathBand = Biquad::bandpass(rate, 500, 1.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / rate;
        const float roar = rumble2(rumble(nz.white())) * 3.0f;
        // Slow breathing from the pens: noise swelling in and out every 2 s.
        const float br = std::pow(0.5f + 0.5f * std::sin(kTau * t / 2.0f), 3.0f);
        s[i] = roar + breathBand(nz.white()) * 0.18f * br;
    }
    // Crackle: short bright pops from the coals.
    for (int k = 0; k < 70; ++k) {
        const int at = r.irange(0, int(s.size()) - 400);
        const float amp = r.range(0.1f, 0.45f);
        const int len = r.irange(30, 160);
        Biquad pop = Biquad::highpass(rate, 1200);
        for (int j = 0; j < len; ++j) s[at + j] += pop(nz.white()) * amp * std::exp(-float(j) / (len * 0.25f));
    }
    // Drips: a little falling tone every so often.
    for (float t0 : {0.7f, 2.9f, 4.6f}) {
        const int at = int(t0 * rate);
        float ph = 0;
        for (int j = 0; j < rate / 8; ++j) {
            const float tt = float(j) / rate;
            ph += (1400 - 3000 * tt) / rate;
            s[at + j] += 0.25f * std::sin(kTau * ph) * std::exp(-tt / 0.03f);
        }
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.7f);
    return {rate, loop};
}

}  // namespace

SceneArt v1Scene12() {
    SceneArt art;
    art.title = "12";
    art.backgroundName = "Vorka12.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    paintRest(master, kHoundRect, 0, drawHound);
    paintRest(master, kTorchRect, 0, drawTorchFlame);
    paintRest(master, kCandleRect, 0, drawCandleFlame);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"A HOUND", kHoundRect, renderFrames(plate, kHoundRect, kHoundFrames, drawHound)},
                  Actor{"B TORCH", kTorchRect, renderFrames(plate, kTorchRect, kFlameFrames, drawTorchFlame)},
                  Actor{"C CANDLE", kCandleRect, renderFrames(plate, kCandleRect, kFlameFrames, drawCandleFlame)}};
    art.files.push_back({"sc12_1.bmp", 0, 0, 8, 3, 0, {}});
    art.files.push_back({"sc12_2.bmp", 1, 0, 6, 1, 0, {}});
    art.files.push_back({"sc12_3.bmp", 2, 0, 6, 1, 0, {}});
    for (int f : {0, 1, 2, 4, 8, 11, 12, 14, 18})
        art.moments.push_back({{0, f}, {1, f % kFlameFrames}, {2, f % kFlameFrames}});
    art.sounds.push_back({"sc12_1", houndBark(1261, 150, 0.55f, 0.2f, 0.5f)});
    art.sounds.push_back({"sc12_2", houndBark(1262, 120, 0.75f, 0.45f, 0.35f)});
    art.sounds.push_back({"sc12_3", houndBark(1263, 175, 0.4f, 0.1f, 0.6f)});
    art.sounds.push_back({"sc12_4", houndBark(1264, 95, 1.1f, 0.8f, 0.25f)});
    art.sounds.push_back({"sc12_5", kennelAmbience()});
    return art;
}

}  // namespace assetgen
