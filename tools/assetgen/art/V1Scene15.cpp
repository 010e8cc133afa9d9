// Scene 15, the watch on the tower top. Under the tower's timber roof a grizzled warden in a kettle
// hat and a long oxblood coat keeps watch over the burning valley: a lava river winding out of a
// smoking mountain, a village on fire, the castle's far tower with a lit window, the moon behind
// the smoke. He stands close at the left, a pump gun in his hands and a heavy revolver at his belt.
// He idles with the gun across his chest; shoulders it and sweeps for a target, fires and works the
// pump; or lets the gun hang at his hip, draws the revolver and shoots from the hip with the one and
// at arm's length with the other. A brazier burns on the parapet behind him.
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

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

constexpr Rect kWarden{0, 32, 314, 352};
constexpr int kFrames = 60;

// The room: the parapet's top, the roof's lower edge, the brazier.
constexpr float kParapetY = 292;
constexpr float kMerlonY = 238;
constexpr float kRoofY = 30;
const QPointF kBrazier(446, 270);
const QPointF kMoon(404, 58);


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

// The brazier and the moon light him; the brazier is the stronger and warms his front.
Lighting roomLights() {
    Lighting l;
    l.ambient = QColor(16, 14, 22);
    l.lights.push_back({kBrazier + QPointF(0, -22), QColor(255, 130, 50), 260, 1.5f});
    l.lights.push_back({QPointF(250, 240), QColor(255, 90, 30), 320, 0.5f});  // the valley's glow
    return l;
}

Lighting wardenLights() {
    Lighting l;
    l.ambient = QColor(46, 38, 50);
    l.lights.push_back({kBrazier + QPointF(-60, -50), QColor(255, 150, 70), 700, 2.3f});
    l.lights.push_back({QPointF(480, -100), QColor(140, 160, 230), 1000, 0.8f});
    return l;
}

// ---- the warden's poses ----------------------------------------------------------------------
struct Pose {
    QPointF hip{104, 292};
    float lean = 0.0f;
    float breath = 0;
    float head = 0;          // turn of the head (radians, + looks down toward his aim)
    QPointF headShift{0, 0};
    QPointF grip{120, 250};  // his right hand on the gun's wrist
    float gunAng = -1.0f;    // from the grip toward the muzzle
    float pump = 0;          // 0 closed .. 1 racked back
    bool leftOnPump = true;
    QPointF leftHand{200, 150};
    float pistolAng = 0;
    int pistol = 0;  // 0 holstered, 1 in the left hand
    float flash = 0, pflash = 0;
    int smoke = -1;
    QPointF smokeAt;
    int shell = -1;
    bool jerk = false;
};

// The holster rides on his belt in front of his right hip, the butt forward for his left hand.
const QPointF kHolster(78, 300);

QTransform gunFrame(const Pose& s) {
    QTransform g;
    g.translate(s.grip.x(), s.grip.y());
    g.rotateRadians(s.gunAng);
    return g;
}
QPointF muzzleOf(const Pose& s) { return gunFrame(s).map(QPointF(136, -9)); }
QPointF pumpOf(const Pose& s) { return gunFrame(s).map(QPointF(70 - 16 * s.pump, 0)); }

QTransform pistolFrame(const Pose& s) {
    QTransform g;
    g.translate(s.leftHand.x(), s.leftHand.y());
    g.rotateRadians(s.pistolAng);
    return g;
}
QPointF pistolMuzzle(const Pose& s) { return pistolFrame(s).map(QPointF(44, -8)); }

Pose lerpPose(const Pose& a, const Pose& b, float t) {
    Pose s = a;
    s.hip = lerpp(a.hip, b.hip, t);
    s.lean = lerpf(a.lean, b.lean, t);
    s.breath = lerpf(a.breath, b.breath, t);
    s.head = lerpf(a.head, b.head, t);
    s.headShift = lerpp(a.headShift, b.headShift, t);
    s.grip = lerpp(a.grip, b.grip, t);
    s.gunAng = lerpf(a.gunAng, b.gunAng, t);
    s.leftHand = lerpp(a.leftHand, b.leftHand, t);
    s.pistolAng = lerpf(a.pistolAng, b.pistolAng, t);
    return s;
}

// The gun carried across his chest, muzzle up, his eyes on the valley.
Pose idlePose(float ph) {
    Pose s;
    const float b = 0.5f - 0.5f * std::cos(kTau * ph);
    s.breath = b;
    s.hip = QPointF(104, 292 + 0.6f * b);
    s.lean = 0.01f * std::sin(kTau * ph);
    s.head = 0.09f * std::sin(kTau * ph + 0.8f);
    s.grip = QPointF(122 - 0.6f * b, 252 - 2.4f * b);
    s.gunAng = -1.02f - 0.03f * b;
    return s;
}

// Shouldered, cheek on the stock, sweeping slowly for a mark.
Pose aimPose(float ph) {
    Pose s = idlePose(ph);
    s.lean = 0.05f;
    s.hip = QPointF(102, 292 + 0.4f * s.breath);
    s.head = 0.2f;
    s.headShift = QPointF(7, 9);
    s.grip = QPointF(126 + 1.2f * std::sin(kTau * ph), 166 + 2.2f * std::sin(kTau * ph + 1.3f));
    s.gunAng = -0.04f + 0.03f * std::sin(kTau * ph + 1.3f);
    return s;
}

// The gun hung at his hip in his right fist, the revolver out at arm's length in his left.
Pose hipPose(float ph) {
    Pose s = idlePose(ph);
    s.lean = 0.03f;
    s.head = 0.08f + 0.05f * std::sin(kTau * ph);
    s.headShift = QPointF(3, 2);
    s.grip = QPointF(128, 246 - 1.2f * s.breath);
    s.gunAng = -0.1f + 0.02f * std::sin(kTau * ph);
    s.leftOnPump = false;
    s.pistol = 1;
    s.leftHand = QPointF(238 + 2.0f * std::sin(kTau * ph + 0.5f), 150 + 3.0f * std::sin(kTau * ph));
    s.pistolAng = -0.04f + 0.04f * std::sin(kTau * ph + 0.5f);
    return s;
}

Pose poseAt(int f) {
    // The idle loop, and the same rest at the end of lowering the gun (34 leads back to 0).
    if (f <= 4) return idlePose(f / 5.0f);
    if (f == 33 || f == 34) return idlePose(0);
    // Bringing the gun up to the shoulder.
    if (f <= 12) return lerpPose(idlePose(0), aimPose(0), easeInOut((f - 4) / 9.0f));
    if (f <= 18) return aimPose(f == 18 ? 0.0f : (f - 13) / 5.0f);
    if (f <= 23) {
        // The shot, the kick, and the pump worked back and home.
        Pose s = aimPose(0);
        const QPointF g0 = s.grip;
        const float a0 = s.gunAng;
        s.smokeAt = muzzleOf(s);
        switch (f) {
            case 19: s.flash = 1; break;
            case 20:
                s.grip = g0 + QPointF(-9, -7);
                s.gunAng = a0 - 0.34f;
                s.lean = 0.0f;
                s.headShift = QPointF(2, 4);
                s.smoke = 0;
                s.flash = 0.3f;
                break;
            case 21:
                s.grip = g0 + QPointF(-5, -3);
                s.gunAng = a0 - 0.16f;
                s.pump = 1;
                s.shell = 0;
                s.smoke = 1;
                break;
            case 22:
                s.grip = g0 + QPointF(-2, -1);
                s.gunAng = a0 - 0.07f;
                s.pump = 1;
                s.shell = 1;
                s.smoke = 2;
                break;
            default:
                s.pump = 0.15f;
                s.shell = 2;
                s.smoke = 3;
                break;
        }
        return s;
    }
    // Lowering the gun back across his chest.
    if (f <= 32) return lerpPose(aimPose(0), idlePose(0), easeInOut((f - 23) / 10.0f));
    // Drawing the revolver: the left hand leaves the pump for the holster, the gun drops to his hip.
    if (f <= 37) {
        Pose a = idlePose(0), c = hipPose(0);
        Pose s = lerpPose(a, c, easeInOut((f - 34) / 4.0f));
        s.leftOnPump = false;
        if (f == 35) {
            s.leftHand = QPointF(104, 262);
            s.pistol = 0;
        } else if (f == 36) {
            s.leftHand = kHolster + QPointF(6, -12);
            s.pistolAng = 0.9f;
            s.pistol = 1;
        } else {
            s.leftHand = QPointF(186, 186);
            s.pistolAng = -0.3f;
            s.pistol = 1;
        }
        return s;
    }
    if (f <= 42) return hipPose((f - 38) / 5.0f);
    // Holstering and taking the gun back across the chest.
    if (f <= 47) {
        Pose a = hipPose(0), c = idlePose(0);
        Pose s = lerpPose(a, c, easeInOut((f - 42) / 6.0f));
        s.leftOnPump = false;
        if (f <= 44) {
            s.pistol = 1;
            s.leftHand = f == 43 ? QPointF(184, 190) : QPointF(120, 246);
            s.pistolAng = f == 43 ? 0.4f : 0.95f;
        } else if (f == 45) {
            s.pistol = 0;
            s.leftHand = QPointF(112, 268);
        } else {
            s.leftOnPump = true;
        }
        return s;
    }
    if (f <= 50) return idlePose(0);
    // Firing the gun from the hip, then flicking the pump with one fist.
    if (f <= 56) {
        Pose s = hipPose(0);
        const QPointF g0 = s.grip;
        const float a0 = s.gunAng;
        s.smokeAt = muzzleOf(s);
        switch (f) {
            case 51: break;
            case 52: s.flash = 1; break;
            case 53:
                s.grip = g0 + QPointF(-10, -4);
                s.gunAng = a0 - 0.42f;
                s.smoke = 0;
                s.flash = 0.3f;
                s.lean = 0.0f;
                break;
            case 54:
                s.grip = g0 + QPointF(-5, -1);
                s.gunAng = a0 - 0.2f;
                s.smoke = 1;
                break;
            case 55:
                s.grip = g0 + QPointF(-2, 10);
                s.gunAng = a0 + 0.42f;
                s.pump = 1;
                s.shell = 0;
                s.jerk = true;
                s.smoke = 2;
                break;
            default:
                s.grip = g0 + QPointF(0, 2);
                s.gunAng = a0 + 0.08f;
                s.pump = 0.2f;
                s.shell = 2;
                s.smoke = 3;
                break;
        }
        return s;
    }
    // The revolver fired at arm's length and its kick.
    Pose s = hipPose(0);
    if (f == 57) {
        s.pflash = 1;
    } else if (f == 58) {
        s.leftHand += QPointF(-6, -10);
        s.pistolAng -= 0.45f;
        s.pflash = 0.3f;
        s.smokeAt = pistolMuzzle(hipPose(0));
        s.smoke = 0;
    }
    return s;
}

// ---- his kit ---------------------------------------------------------------------------------
void drawShotgun(QPainter& p, const Pose& s, const Lighting& L) {
    const QTransform g = gunFrame(s);
    // Walnut stock with a pistol grip, a receiver of blued iron, barrel over magazine tube.
    QPainterPath stock;
    stock.moveTo(-4, -14);
    stock.lineTo(-46, -11);
    stock.lineTo(-50, -10);
    stock.lineTo(-50, 6);
    stock.lineTo(-44, 6);
    stock.cubicTo(-26, 0, -14, 2, -6, 12);
    stock.lineTo(4, 12);
    stock.lineTo(2, -2);
    stock.closeSubpath();
    QPainterPath butt, receiver, barrel, tube, band, muzzle;
    butt.addRect(QRectF(-53, -10.5, 4, 17));
    receiver.addRoundedRect(QRectF(-4, -15, 30, 14), 2, 2);
    barrel.addRect(QRectF(24, -13.5, 112, 7));
    tube.addRect(QRectF(24, -6.5, 92, 5.5));
    band.addRect(QRectF(112, -14, 5, 13.5));
    muzzle.addRect(QRectF(132, -14.5, 4, 9));
    shadeParts(p, g, L, 1.2f,
               {{stock, QColor(140, 86, 50), 0.9f},
                {butt, QColor(40, 30, 26), 0.5f},
                {receiver, QColor(92, 96, 110), 1.0f},
                {barrel, QColor(84, 86, 98), 1.0f},
                {tube, QColor(70, 72, 82), 0.6f},
                {band, QColor(110, 110, 120), 1.0f},
                {muzzle, QColor(120, 120, 130), 1.0f}});
    drawPumpAction(p, g, L, 1.2f,
                   {.fore = QRectF(52, -9, 36, 11),
                    .roundness = 3.5,
                    .wood = QColor(150, 94, 56),
                    .rim = 0.9f,
                    .travel = 16.0f,
                    .ridges = 7,
                    .firstRidge = 56,
                    .ridgeStep = 4.5f,
                    .ridgeTop = -8,
                    .ridgeBottom = 1,
                    .ridgePen = QPen(QColor(50, 28, 16, 200), 0.8),
                    .port = QRectF(6, -13.5, 12, 3.5),
                    .portShut = QColor(40, 42, 50),
                    .portOpen = QColor(14, 12, 12),
                    .bolt = QRectF(-1, -13.4, 7, 3.2),
                    .boltColour = QColor(180, 172, 160)},
                   s.pump);
    p.save();
    p.setTransform(g, true);
    // Engraving on the receiver, a bead sight, the trigger and its guard.
    p.setPen(QPen(QColor(190, 180, 150, 120), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2, -9, 8, 6), 0, 180 * 16);
    p.drawArc(QRectF(10, -9, 8, 6), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(210, 210, 220, 170), 0.7));
    p.drawLine(QPointF(26, -13.2), QPointF(131, -13.2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 200, 160));
    p.drawEllipse(QPointF(133, -15), 1.4, 1.2);
    p.setPen(QPen(QColor(60, 60, 66), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4, -4, 14, 11), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(40, 40, 44), 1.4));
    p.drawLine(QPointF(11, -1), QPointF(10, 4));
    // The grain of the stock.
    p.setPen(QPen(QColor(60, 32, 18, 110), 0.6));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(-46, -8 + i * 3.5), QPointF(-8, -11 + i * 3.0));
    p.restore();
    grain(p, g.map(stock), 1501, 40, QColor(40, 20, 10, 80), QColor(220, 170, 120, 40), 1.0f);
}

void drawRevolver(QPainter& p, const Pose& s, const Lighting& L) {
    const QTransform g = pistolFrame(s);
    auto piece = [&](const QPainterPath& local, QColor c, float rim) { shadeShape(p, g.map(local), c, L, rim, 1.0f); };
    QPainterPath handle;
    handle.moveTo(-2, -6);
    handle.cubicTo(-6, 0, -10, 8, -12, 14);
    handle.lineTo(-3, 16);
    handle.cubicTo(-1, 8, 3, 2, 6, -2);
    handle.closeSubpath();
    piece(handle, QColor(120, 70, 40), 0.8f);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(-4, -13, 22, 11), 2, 2);
    piece(frame, QColor(110, 112, 124), 1.0f);
    QPainterPath cyl;
    cyl.addRoundedRect(QRectF(4, -14, 13, 12), 3, 3);
    piece(cyl, QColor(96, 98, 110), 1.0f);
    QPainterPath barrel;
    barrel.addRect(QRectF(17, -12, 27, 6));
    piece(barrel, QColor(104, 106, 118), 1.0f);
    QPainterPath rib;
    rib.addRect(QRectF(17, -13.5, 27, 2));
    piece(rib, QColor(130, 130, 140), 1.0f);
    p.save();
    p.setTransform(g, true);
    p.setPen(QPen(QColor(30, 30, 34), 0.7));
    p.drawLine(QPointF(8.5, -13), QPointF(8.5, -3));
    p.drawLine(QPointF(12.5, -13), QPointF(12.5, -3));
    p.setPen(QPen(QColor(60, 60, 66), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0, -6, 10, 9), 180 * 16, 180 * 16);
    // The hammer.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 78));
    p.drawRect(QRectF(-7, -16, 5, 4));
    p.restore();
}

void drawShell(QPainter& p, QPointF at, float spin) {
    p.save();
    p.translate(at);
    p.rotate(spin);
    p.scale(1.8, 1.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 30));
    p.drawRoundedRect(QRectF(-4.5, -1.8, 6.5, 3.6), 0.8, 0.8);
    p.setBrush(QColor(230, 180, 80));
    p.drawRect(QRectF(2, -1.9, 2.5, 3.8));
    p.setBrush(QColor(255, 220, 180));
    p.drawRect(QRectF(-4, -1.4, 5.5, 0.8));
    p.restore();
}

// A gloved fist round a grip: the knuckles toward `ang`, the thumb over the top.
void drawFist(QPainter& p, QPointF at, float ang, float r, const Lighting& L) {
    const QColor glove(70, 50, 38);
    QPainterPath fist;
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotateRadians(ang);
    QPainterPath local;
    local.addRoundedRect(QRectF(-r * 0.9, -r * 0.8, r * 1.8, r * 1.7), r * 0.6, r * 0.6);
    fist = t.map(local);
    shadeShape(p, fist, glove, L, 0.9f, 1.4f);
    p.save();
    p.setTransform(t, true);
    p.setPen(QPen(QColor(30, 20, 14, 180), 0.7));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(-r * 0.5 + i * r * 0.45, -r * 0.1), QPointF(-r * 0.55 + i * r * 0.45, r * 0.8));
    p.setPen(QPen(QColor(180, 140, 110, 120), 0.8));
    p.drawLine(QPointF(-r * 0.6, -r * 0.75), QPointF(r * 0.5, -r * 0.75));
    p.restore();
}

// An arm in a coat sleeve: thick upper arm, forearm in a studded bracer, a gloved fist.
void drawArm(QPainter& p, QPointF shoulder, QPointF elbow, QPointF hand, float handAng, const Lighting& L,
             uint32_t seed) {
    const QColor coat(96, 44, 36);
    const QPainterPath upper = limb(shoulder, elbow, 17, 13);
    shadeShape(p, upper, coat, L, 0.9f, 2.0f);
    grain(p, upper, seed, 50, QColor(30, 10, 8, 70), QColor(220, 140, 110, 24), 1.4f);
    const QPainterPath fore = limb(elbow, lerpp(elbow, hand, 0.78f), 13, 11);
    shadeShape(p, fore, coat, L, 0.9f, 1.8f);
    // A crease at the elbow.
    p.save();
    p.setPen(QPen(QColor(30, 10, 8, 150), 1.1));
    p.setBrush(Qt::NoBrush);
    const QPointF d = hand - elbow;
    const float len = std::max(1.0f, float(std::hypot(d.x(), d.y())));
    const QPointF n(-d.y() / len, d.x() / len);
    p.drawLine(elbow + d / len * 4 + n * 6, elbow + d / len * 9 + n * 1);
    p.restore();
    const QPointF b0 = lerpp(elbow, hand, 0.4f), b1 = lerpp(elbow, hand, 0.82f);
    const QPainterPath bracer = limb(b0, b1, 11.5, 10);
    shadeShape(p, bracer, QColor(62, 44, 32), L, 0.8f, 1.4f);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 170, 150));
    for (int i = 0; i < 4; ++i) {
        p.drawEllipse(lerpp(b0, b1, 0.15f + i * 0.23f) + n * 5, 1.2, 1.2);
        p.drawEllipse(lerpp(b0, b1, 0.15f + i * 0.23f) - n * 5, 1.0, 1.0);
    }
    p.restore();
    drawFist(p, hand, handAng, 10.5f, L);
}

void drawFlash(QPainter& p, QPainter& fx, QPointF muzzle, QPointF d, float size, uint32_t seed) {
    const QPointF n(-d.y(), d.x());
    fx.save();
    fx.setPen(Qt::NoPen);
    QRadialGradient rg(muzzle + d * 12 * size, 26 * size);
    rg.setColorAt(0, QColor(255, 200, 110, 200));
    rg.setColorAt(1, QColor(255, 120, 40, 0));
    fx.setBrush(rg);
    fx.drawEllipse(muzzle + d * 12 * size, 26 * size, 26 * size);
    fx.restore();
    QPainterPath star;
    const int spikes = 11;
    for (int i = 0; i <= spikes * 2; ++i) {
        const float a = kTau * i / (spikes * 2);
        const float along = std::cos(a), across = std::sin(a);
        const float r = (i % 2 ? 5.0f : 8.0f + 18.0f * std::max(0.0f, along) * (0.6f + 0.4f * hashUnit(i, 3, seed))) * size;
        const QPointF pt = muzzle + d * (7 * size + along * r) + n * (across * r * 0.75f);
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 120, 36));
    p.drawPath(star);
    QTransform sc;
    const QPointF c = muzzle + d * 7 * size;
    sc.translate(c.x(), c.y());
    sc.scale(0.62, 0.62);
    sc.translate(-c.x(), -c.y());
    p.setBrush(QColor(255, 214, 110));
    p.drawPath(sc.map(star));
    p.setBrush(QColor(255, 252, 228));
    p.drawEllipse(muzzle + d * 5 * size, 5.0 * size, 4.2 * size);
    Rng r(seed + 7);
    p.setPen(QPen(QColor(255, 210, 120), 1.0));
    for (int i = 0; i < 10; ++i) {
        const QPointF a = muzzle + d * r.range(16, 30) * size + n * r.range(-12, 12) * size;
        p.drawLine(a, a + d * 3.0);
    }
    p.restore();
}

void drawSmoke(QPainter& p, QPainter& fx, QPointF at, int age, uint32_t seed) {
    const float a = float(age);
    Rng r(seed);
    for (int k = 0; k < 7; ++k) {
        if (k >= 7 - int(a)) continue;
        const QPointF c = at + QPointF(4 + a * 3.0f + k * 4.0f + r.range(-2, 2), -a * 5.5f - k * 3.0f + r.range(-2, 2));
        const float rad = 3.5f + a * 2.0f + k * 0.7f;
        const QColor base = mix(QColor(200, 186, 170), QColor(100, 90, 88), a / 4.0f);
        fx.setPen(Qt::NoPen);
        fx.setBrush(withAlpha(base, 0.55f - a * 0.1f));
        fx.drawEllipse(c, rad * 1.4f, rad * 1.2f);
        if (a < 2.5f) {
            p.setPen(Qt::NoPen);
            p.setBrush(base);
            p.drawEllipse(c, rad * 0.8f, rad * 0.7f);
            p.setBrush(scaled(base, 1.15f));
            p.drawEllipse(c + QPointF(-rad * 0.25f, -rad * 0.25f), rad * 0.45f, rad * 0.38f);
        }
    }
}

// ---- the warden --------------------------------------------------------------------------------
void drawWarden(QPainter& p, QPainter& fx, int f) {
    const Pose s = poseAt(f);
    Lighting L = wardenLights();
    const QPointF muzzle = muzzleOf(s);
    const QPointF gd(std::cos(s.gunAng), std::sin(s.gunAng));
    if (s.flash > 0) L.lights.push_back({muzzle + gd * 10, QColor(255, 220, 160), 260, 2.6f * s.flash});
    const QPointF pm = pistolMuzzle(s);
    const QPointF pd(std::cos(s.pistolAng), std::sin(s.pistolAng));
    if (s.pflash > 0) L.lights.push_back({pm + pd * 8, QColor(255, 220, 160), 220, 2.2f * s.pflash});
    const QColor coat(96, 44, 36), coatDark(70, 32, 28), fur(92, 76, 60), steel(116, 118, 130), skin(178, 128, 100),
        trousers(52, 46, 44);

    QTransform T;
    T.translate(s.hip.x(), s.hip.y());
    T.rotateRadians(s.lean);
    const float br = s.breath;
    const QPointF shNear = T.map(QPointF(-26, -140 - br * 1.5f)), shFar = T.map(QPointF(40, -142 - br * 1.5f));

    // Thighs in dark breeches, showing between the skirts of the coat, and the coat's skirts.
    shadeShape(p, limb(QPointF(s.hip.x() - 14, s.hip.y() + 4), QPointF(s.hip.x() - 22, 400), 26, 22), trousers, L,
               0.6f, 1.6f);
    shadeShape(p, limb(QPointF(s.hip.x() + 22, s.hip.y() + 4), QPointF(s.hip.x() + 36, 400), 25, 21), trousers, L,
               0.8f, 1.6f);
    {
        QPainterPath back;
        back.moveTo(s.hip.x() - 52, s.hip.y() - 6);
        back.cubicTo(s.hip.x() - 58, s.hip.y() + 40, s.hip.x() - 66, s.hip.y() + 80, s.hip.x() - 70, 400);
        back.lineTo(s.hip.x() - 14, 400);
        back.cubicTo(s.hip.x() - 10, s.hip.y() + 60, s.hip.x() - 4, s.hip.y() + 20, s.hip.x() + 2, s.hip.y() - 6);
        back.closeSubpath();
        shadeShape(p, back, coatDark, L, 0.7f, 2.0f);
        grain(p, back, 1510, 140, QColor(20, 8, 6, 70), QColor(200, 120, 90, 20), 1.6f);
        QPainterPath front;
        front.moveTo(s.hip.x() + 26, s.hip.y() - 6);
        front.cubicTo(s.hip.x() + 40, s.hip.y() + 30, s.hip.x() + 58, s.hip.y() + 70, s.hip.x() + 70, 400);
        front.lineTo(s.hip.x() + 50, 400);
        front.cubicTo(s.hip.x() + 44, s.hip.y() + 60, s.hip.x() + 34, s.hip.y() + 30, s.hip.x() + 18, s.hip.y() - 6);
        front.closeSubpath();
        shadeShape(p, front, coat, L, 0.9f, 2.0f);
        p.save();
        p.setPen(QPen(QColor(20, 8, 6, 150), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(s.hip.x() - 36, s.hip.y() + 20), QPointF(s.hip.x() - 44, 384));
        p.drawLine(QPointF(s.hip.x() - 24, s.hip.y() + 30), QPointF(s.hip.x() - 26, 384));
        p.restore();
    }

    // His left arm always works in front of him: on the pump, across to the holster, or out with
    // the revolver.
    const bool farArmBehind = false;

    // The torso in its long coat, chest thrust toward his aim.
    QPainterPath torsoL;
    const float w = 1.0f + 0.02f * br;
    torsoL.moveTo(-50, 8);
    torsoL.cubicTo(-56 * w, -40, -52 * w, -100, -40, -134);
    torsoL.cubicTo(-30, -150, 0, -156, 18, -156);
    torsoL.cubicTo(40, -154, 58, -146, 60 * w, -128);
    torsoL.cubicTo(66 * w, -100, 64 * w, -60, 54, -24);
    torsoL.lineTo(46, 8);
    torsoL.closeSubpath();
    const QPainterPath torso = T.map(torsoL);
    QPointF farElbow, farHand = s.leftOnPump ? pumpOf(s) : s.leftHand;
    farElbow = joint(shFar, farHand, 64, 58, [](QPointF e) { return float(e.y()); });
    const float farAng = s.leftOnPump ? s.gunAng + kPi / 2 : s.pistolAng;
    if (farArmBehind) drawArm(p, shFar, farElbow, farHand, farAng, L, 1521);
    shadeShape(p, torso, coat, L, 1.0f, 2.6f);
    grain(p, torso, 1511, 320, QColor(24, 8, 6, 60), QColor(220, 140, 110, 20), 1.8f);
    p.save();
    p.setTransform(T, true);
    p.setBrush(Qt::NoBrush);
    // The coat's buttoned front edge and its seams.
    p.setPen(QPen(QColor(26, 10, 8, 190), 1.6));
    QPainterPath placket;
    placket.moveTo(30, -140);
    placket.cubicTo(42, -100, 44, -50, 34, 8);
    p.drawPath(placket);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const float y = -120 + i * 24;
        const float x = 39 + 4 * std::sin((y + 140) / 150.0f * kPi) - 1;
        p.setBrush(QColor(40, 30, 24));
        p.drawEllipse(QPointF(x + 1, y + 1), 2.6, 2.6);
        p.setBrush(QColor(170, 150, 110));
        p.drawEllipse(QPointF(x, y), 2.2, 2.2);
    }
    p.setPen(QPen(QColor(30, 10, 8, 120), 1.0));
    p.drawLine(QPointF(-30, -120), QPointF(-40, -10));
    p.restore();

    // The bandolier over his right shoulder to his left hip, red shells in leather loops.
    {
        const QPointF a = T.map(QPointF(-30, -136)), b = T.map(QPointF(52, -14));
        const QPainterPath band = limb(a, b, 8, 8);
        shadeShape(p, band, QColor(76, 54, 38), L, 0.8f, 1.4f);
        const QPointF d = (b - a) / std::hypot((b - a).x(), (b - a).y());
        const float ang = std::atan2(float(d.y()), float(d.x())) * 180 / kPi;
        for (int i = 0; i < 9; ++i) {
            const QPointF c = lerpp(a, b, 0.08f + i * 0.105f);
            p.save();
            p.translate(c);
            p.rotate(ang - 90);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(150, 30, 24));
            p.drawRoundedRect(QRectF(-2.6, -9, 5.2, 12), 1, 1);
            p.setBrush(QColor(200, 150, 70));
            p.drawRect(QRectF(-2.7, -11, 5.4, 3));
            p.setBrush(QColor(240, 200, 150, 150));
            p.drawRect(QRectF(-1.8, -9, 1.0, 11));
            p.setBrush(QColor(56, 38, 26));
            p.drawRect(QRectF(-3.2, -2, 6.4, 4));
            p.restore();
        }
    }

    // The belt, its buckle, and the holster with the revolver's butt when it is home.
    {
        const QPainterPath belt = T.map(limb(QPointF(-52, -4), QPointF(52, -8), 7, 7));
        shadeShape(p, belt, QColor(46, 32, 24), L, 0.8f, 1.4f);
        QPainterPath buckle;
        buckle.addRoundedRect(QRectF(22, -15, 16, 15), 2, 2);
        shadeShape(p, T.map(buckle), QColor(150, 130, 90), L, 1.0f, 1.0f);
        p.save();
        p.setTransform(T, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(34, 24, 18));
        p.drawRect(QRectF(25.5, -11.5, 9, 8));
        p.restore();
        QPainterPath holster;
        holster.moveTo(kHolster + QPointF(-12, -14));
        holster.lineTo(kHolster + QPointF(10, -14));
        holster.cubicTo(kHolster + QPointF(12, 10), kHolster + QPointF(6, 36), kHolster + QPointF(-2, 44));
        holster.lineTo(kHolster + QPointF(-12, 40));
        holster.cubicTo(kHolster + QPointF(-14, 20), kHolster + QPointF(-14, 0), kHolster + QPointF(-12, -14));
        holster.closeSubpath();
        shadeShape(p, holster, QColor(84, 58, 38), L, 0.8f, 1.4f);
        p.save();
        p.setPen(QPen(QColor(180, 150, 110, 120), 0.7, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawLine(kHolster + QPointF(-10, -10), kHolster + QPointF(-10, 36));
        p.restore();
        if (s.pistol == 0) {
            QTransform h;
            h.translate(kHolster.x() + 2, kHolster.y() - 14);
            QPainterPath handle;
            handle.moveTo(-4, 0);
            handle.cubicTo(0, -8, 8, -16, 16, -18);
            handle.lineTo(20, -12);
            handle.cubicTo(12, -8, 6, -2, 6, 2);
            handle.closeSubpath();
            shadeShape(p, h.map(handle), QColor(120, 70, 40), L, 0.8f, 1.0f);
            QPainterPath hammer;
            hammer.addRoundedRect(QRectF(-8, -6, 10, 7), 2, 2);
            shadeShape(p, h.map(hammer), QColor(100, 102, 114), L, 1.0f, 1.0f);
        }
    }

    // A fur mantle over the shoulders, ragged at its edge.
    {
        QPainterPath mantle;
        const int n = 40;
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / n;
            const float a = kPi * (1.05f + 0.9f * t);
            const float rx = 62, ry = 30;
            const float rag = 3.5f * hashUnit(i, 1, 1530);
            const QPointF pt(10 + std::cos(a) * (rx + rag), -138 - std::sin(a) * (ry + rag) * -1.0f + 10);
            if (i == 0)
                mantle.moveTo(pt);
            else
                mantle.lineTo(pt);
        }
        for (int i = n; i >= 0; --i) {
            const float t = float(i) / n;
            const float a = kPi * (1.05f + 0.9f * t);
            mantle.lineTo(QPointF(10 + std::cos(a) * 34, -150 + std::sin(a) * 10));
        }
        mantle.closeSubpath();
        const QPainterPath m = T.map(mantle);
        shadeShape(p, m, fur, L, 1.0f, 2.4f);
        p.save();
        p.setClipPath(m);
        Rng r(1531);
        for (int i = 0; i < 260; ++i) {
            const QPointF c = T.map(QPointF(r.range(-56, 74), r.range(-172, -110)));
            const float a = r.range(1.2f, 2.0f);
            p.setPen(QPen(r.unit() < 0.6f ? QColor(30, 22, 16, 140) : QColor(200, 170, 130, 70), r.range(0.6f, 1.2f)));
            p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * r.range(3, 7));
        }
        p.restore();
    }

    // The far arm on the pump, or out with the revolver, goes in front of the chest.
    if (!farArmBehind) {
        if (s.pistol == 1) drawRevolver(p, s, L);
        drawArm(p, shFar, farElbow, farHand, farAng, L, 1521);
    }

    // The head: a weathered face, grey beard, a kettle hat of dented steel.
    {
        QTransform H;
        const QPointF hc = T.map(QPointF(14, -186)) + s.headShift;
        H.translate(hc.x(), hc.y());
        H.rotateRadians(s.lean * 0.5f + s.head);
        // The neck, thick and wrapped in a scarf.
        shadeShape(p, H.map(limb(QPointF(-4, 30), QPointF(2, 10), 16, 15)), scaled(skin, 0.8f), L, 0.5f, 1.0f);
        QPainterPath skull;
        skull.moveTo(-22, -14);
        skull.cubicTo(-26, 4, -20, 22, -6, 30);
        skull.cubicTo(6, 34, 18, 30, 24, 22);
        skull.lineTo(28, 10);
        skull.lineTo(31, 2);   // the tip of the nose
        skull.lineTo(27, -2);
        skull.lineTo(26, -12);
        skull.cubicTo(20, -26, -16, -30, -22, -14);
        skull.closeSubpath();
        const QPainterPath sk = H.map(skull);
        shadeShape(p, sk, skin, L, 1.0f, 1.8f);
        grain(p, sk, 1541, 90, QColor(90, 50, 40, 60), QColor(255, 210, 180, 30), 1.0f);
        // The beard: iron grey over the jaw and chin, the moustache under the nose.
        QPainterPath beard;
        beard.moveTo(-8, 14);
        beard.cubicTo(-2, 22, 6, 22, 12, 16);
        beard.cubicTo(16, 10, 22, 8, 28, 10);
        beard.cubicTo(29, 20, 26, 32, 18, 40);
        beard.cubicTo(10, 46, -4, 42, -12, 32);
        beard.cubicTo(-14, 26, -12, 18, -8, 14);
        beard.closeSubpath();
        const QPainterPath bd = H.map(beard);
        shadeShape(p, bd, QColor(104, 96, 90), L, 1.0f, 1.4f);
        p.save();
        p.setClipPath(bd);
        p.setTransform(H, true);
        Rng r(1542);
        for (int i = 0; i < 120; ++i) {
            const QPointF c(r.range(-14, 28), r.range(10, 42));
            p.setPen(QPen(r.unit() < 0.5f ? QColor(40, 34, 32, 170) : QColor(200, 190, 180, 110), 0.6));
            p.drawLine(c, c + QPointF(r.range(-0.8f, 0.4f), r.range(2.5f, 5.0f)));
        }
        p.restore();
        p.save();
        p.setTransform(H, true);
        // The mouth set hard in the beard, a nostril, the brow and the eye under it.
        p.setPen(QPen(QColor(40, 20, 16), 1.3));
        p.drawLine(QPointF(18, 14), QPointF(26, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 50, 40));
        p.drawEllipse(QPointF(26, 5), 1.6, 1.0);
        p.setBrush(QColor(40, 22, 18));
        p.drawEllipse(QPointF(15, -6), 6.5, 4.0);
        p.setBrush(QColor(230, 210, 190));
        p.drawEllipse(QPointF(17, -5.5), 2.8, 1.8);
        p.setBrush(QColor(40, 30, 26));
        p.drawEllipse(QPointF(18.2, -5.5), 1.3, 1.5);
        p.setBrush(QColor(255, 230, 190));
        p.drawEllipse(QPointF(18.8, -6.2), 0.5, 0.5);
        p.setPen(QPen(QColor(70, 54, 46), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, -12), QPointF(24, -11));
        // An old scar down the cheek, and the ear.
        p.setPen(QPen(QColor(220, 160, 140, 180), 1.0));
        p.drawLine(QPointF(6, -4), QPointF(12, 10));
        p.setPen(QPen(QColor(110, 60, 50, 200), 1.0));
        p.setBrush(scaled(skin, 0.85f));
        p.drawEllipse(QPointF(-6, 0), 4.5, 7);
        p.restore();
        // The kettle hat: a round crown with a raised comb, a wide brim tipped down in front.
        QPainterPath crown;
        crown.moveTo(-27, -10);
        crown.cubicTo(-30, -36, -10, -46, 4, -46);
        crown.cubicTo(20, -46, 32, -34, 30, -10);
        crown.closeSubpath();
        const QPainterPath cr = H.map(crown);
        shadeShape(p, cr, steel, L, 1.0f, 2.2f);
        QPainterPath brim;
        brim.moveTo(-40, -6);
        brim.cubicTo(-30, -16, 30, -18, 44, -8);
        brim.cubicTo(46, -5, 42, -2, 38, -3);
        brim.cubicTo(20, -8, -20, -6, -38, 0);
        brim.cubicTo(-42, 0, -42, -4, -40, -6);
        brim.closeSubpath();
        const QPainterPath bm = H.map(brim);
        shadeShape(p, bm, scaled(steel, 0.9f), L, 1.0f, 1.6f);
        p.save();
        p.setTransform(H, true);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(220, 220, 230, 150), 1.2));
        p.drawArc(QRectF(-8, -48, 24, 40), 60 * 16, 60 * 16);  // the comb's ridge catching the light
        p.setPen(QPen(QColor(30, 30, 36, 200), 1.0));
        p.drawLine(QPointF(-26, -12), QPointF(29, -12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 170, 150));
        for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(-22 + i * 9.5, -14), 1.2, 1.2);
        // A dent and rust.
        p.setBrush(QColor(30, 30, 36, 140));
        p.drawEllipse(QPointF(-10, -30), 4, 2.5);
        p.restore();
        grain(p, cr, 1543, 60, QColor(70, 40, 24, 110), QColor(230, 230, 240, 60), 1.1f);
    }

    // A steel pauldron on his right shoulder, plates overlapping down the arm.
    const auto drawPauldron = [&]() {
        for (int k = 2; k >= 0; --k) {
            QPainterPath pl;
            const QPointF c = shNear + QPointF(-4 - k * 3, 6 + k * 11);
            pl.moveTo(c + QPointF(-22, 6));
            pl.cubicTo(c + QPointF(-24, -16), c + QPointF(18, -22), c + QPointF(24, -2));
            pl.cubicTo(c + QPointF(14, 4), c + QPointF(-4, 8), c + QPointF(-22, 6));
            pl.closeSubpath();
            shadeShape(p, pl, scaled(steel, 1.0f - k * 0.08f), L, 1.0f, 1.8f);
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(190, 180, 160));
            p.drawEllipse(c + QPointF(-12, 0), 1.3, 1.3);
            p.drawEllipse(c + QPointF(10, -4), 1.3, 1.3);
            p.restore();
        }
    };

    // The gun throws a soft shadow on his coat, away from the brazier.
    {
        QPainterPath local;
        local.addRoundedRect(QRectF(-52, -15, 190, 17), 6, 6);
        const QPainterPath shade = gunFrame(s).map(local).translated(-7, 9);
        p.save();
        p.setClipPath(torso);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 4, 6, 80));
        p.drawPath(shade);
        p.setBrush(QColor(10, 4, 6, 60));
        p.drawPath(shade.translated(-2, 3));
        p.restore();
    }
    // The gun, then his right arm over it.
    drawShotgun(p, s, L);
    if (s.leftOnPump) {
        // The left hand's fingers wrapped round the pump.
        drawFist(p, farHand, s.gunAng + kPi / 2, 10.5f, L);
    }
    {
        QPointF hand = s.grip + QPointF(std::cos(s.gunAng + kPi / 2), std::sin(s.gunAng + kPi / 2)) * 2.0;
        const QPointF el = joint(shNear, hand, 64, 58, [&](QPointF e) { return float(e.y() - 0.6f * e.x()); });
        drawArm(p, shNear, el, hand, s.gunAng, L, 1522);
    }
    drawPauldron();

    if (s.jerk) {
        p.save();
        p.setPen(QPen(QColor(236, 226, 210, 210), 1.4, Qt::SolidLine, Qt::RoundCap));
        const QTransform g = gunFrame(s);
        for (int i = 0; i < 3; ++i) {
            const QPointF a = g.map(QPointF(60 + i * 10, 8 + i));
            p.drawLine(a, a + QPointF(-3, 12));
        }
        p.restore();
    }
    if (s.shell >= 0) {
        const QPointF port = gunFrame(s).map(QPointF(12, -16));
        const QPointF path[] = {QPointF(2, -10), QPointF(-8, -30), QPointF(-20, -18)};
        drawShell(p, port + path[std::min(s.shell, 2)], 30.0f + 120.0f * s.shell);
    }
    if (s.flash > 0.9f) drawFlash(p, fx, muzzle, gd, 1.35f, 1551);
    if (s.pflash > 0.9f) drawFlash(p, fx, pm, pd, 0.9f, 1552);
    if (s.smoke >= 0) drawSmoke(p, fx, s.smokeAt, s.smoke, 1553 + uint32_t(f));
}

// One frame of the warden on the key: his own pixels where he covers more than half a pixel, smoke
// and the flash's bloom stippled in by their strength, exact black everywhere else.
QImage wardenFrame(int f) {
    return keyedFigureFrame(kWarden, [f](QPainter& body, QPainter& fx) { drawWarden(body, fx, f); }, bayerStipple);
}

// ---- the tower top ----------------------------------------------------------------------------------
// Sky, moon and smoke, lit red from below by the valley's fires.
void paintSky(QImage& hi) {
    fillPixels(hi, [&](int px, int py) {
        const float x = float(px) / kSuper, y = float(py) / kSuper;
        const float v = std::clamp(y / 230.0f, 0.0f, 1.0f);
        float r = lerpf(10, 70, v * v), g = lerpf(10, 22, v * v), b = lerpf(26, 26, v);
        // Smoke and cloud banks drifting across.
        const float c = fbm(x / 90.0f, y / 34.0f, 5, 1560);
        const float cloud = smoothstep(0.45f, 0.75f, c);
        const float under = v;  // lit from below near the horizon
        r = lerpf(r, 34 + 110 * under, cloud * 0.8f);
        g = lerpf(g, 26 + 34 * under, cloud * 0.8f);
        b = lerpf(b, 36 + 10 * under, cloud * 0.8f);
        // The moon's halo through the smoke.
        const float dm = std::hypot(x - float(kMoon.x()), y - float(kMoon.y()));
        const float halo = std::exp(-dm / 60.0f) * (1 - cloud * 0.6f);
        r += 70 * halo, g += 70 * halo, b += 80 * halo;
        // A few stars in the clear patches.
        if (hashUnit(px, py, 1561) > 0.9985f && cloud < 0.2f && v < 0.7f) r = g = b = 200 + 50 * hashUnit(px, py, 1562);
        return qRgb(std::clamp(int(r), 2, 255), std::clamp(int(g), 2, 255), std::clamp(int(b), 2, 255));
    });
}

QPainterPath ridge(float x0, float x1, float base, float height, float rough, uint32_t seed, float bottom) {
    QPainterPath path;
    path.moveTo(x0, bottom);
    for (float x = x0; x <= x1; x += 3) {
        const float n = fbm(x / 60.0f, 0.5f, 4, seed);
        const float sharp = ridged(x / 40.0f, 1.5f, 3, seed + 1);
        path.lineTo(x, base - height * n - rough * sharp);
    }
    path.lineTo(x1, bottom);
    path.closeSubpath();
    return path;
}

void paintValley(QPainter& p, const Lighting& L) {
    // The moon itself, half behind the smoke.
    {
        QRadialGradient mg(kMoon, 16);
        mg.setColorAt(0, QColor(250, 240, 210));
        mg.setColorAt(0.8, QColor(230, 215, 180));
        mg.setColorAt(1, QColor(200, 180, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(mg);
        p.drawEllipse(kMoon, 15, 15);
        p.setBrush(QColor(180, 160, 140, 120));
        p.drawEllipse(kMoon + QPointF(-4, -3), 3.5, 3);
        p.drawEllipse(kMoon + QPointF(5, 4), 2.5, 2);
        // A bank of smoke across its lower half.
        QRadialGradient sg(kMoon + QPointF(6, 16), 34);
        sg.setColorAt(0, QColor(44, 28, 34, 230));
        sg.setColorAt(0.5, QColor(44, 28, 34, 170));
        sg.setColorAt(1, QColor(44, 28, 34, 0));
        p.setBrush(sg);
        p.drawEllipse(kMoon + QPointF(6, 16), 46, 14);
    }
    // Far peaks, blue-black, then nearer red-lit ridges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 24, 36));
    p.drawPath(ridge(0, 512, 196, 60, 18, 1570, 300));
    // The smoking mountain with its glowing crater and a lava fall down its flank.
    {
        QPainterPath vol;
        vol.moveTo(330, 240);
        vol.cubicTo(380, 200, 404, 170, 416, 146);
        vol.cubicTo(422, 140, 438, 140, 444, 146);
        vol.cubicTo(456, 170, 480, 200, 530, 240);
        vol.closeSubpath();
        QLinearGradient vg(0, 140, 0, 240);
        vg.setColorAt(0, QColor(50, 26, 28));
        vg.setColorAt(1, QColor(30, 18, 22));
        p.setBrush(vg);
        p.drawPath(vol);
        glow(p, QPointF(430, 142), 44, QColor(255, 90, 20), 0.55);
        p.setPen(QPen(QColor(255, 130, 40), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath fall;
        fall.moveTo(424, 146);
        fall.cubicTo(418, 168, 424, 186, 410, 206);
        fall.cubicTo(402, 220, 396, 230, 384, 242);
        p.drawPath(fall);
        p.setPen(QPen(QColor(255, 220, 120), 0.8));
        p.drawPath(fall);
        // The smoke column from the crater, leaning away on the wind.
        Rng r(1571);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 24; ++i) {
            const float t = i / 24.0f;
            const QPointF c(430 + t * 70 + r.range(-6, 6), 136 - t * 110 + r.range(-4, 4));
            p.setBrush(QColor(60 + int(60 * (1 - t)), 30 + int(10 * (1 - t)), 34, 90 - int(60 * t)));
            p.drawEllipse(c, 8 + t * 22, 6 + t * 12);
        }
    }
    p.setBrush(QColor(44, 26, 30));
    p.drawPath(ridge(0, 512, 238, 30, 10, 1572, 300));
    // The valley floor and the lava river winding across it.
    {
        QLinearGradient fg(0, 228, 0, 300);
        fg.setColorAt(0, QColor(40, 22, 22));
        fg.setColorAt(1, QColor(22, 14, 16));
        p.setBrush(fg);
        p.drawRect(QRectF(0, 236, 512, 64));
        QPainterPath river;
        river.moveTo(384, 242);
        river.cubicTo(350, 250, 420, 256, 380, 262);
        river.cubicTo(330, 270, 260, 264, 200, 276);
        river.cubicTo(150, 286, 100, 280, 40, 290);
        for (float wdt : {4.5f, 2.2f, 0.8f}) {
            const QColor c = wdt > 5 ? QColor(180, 40, 10) : (wdt > 2 ? QColor(255, 120, 30) : QColor(255, 230, 140));
            p.setPen(QPen(c, wdt, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(river);
        }
        glow(p, QPointF(330, 262), 90, QColor(255, 80, 20), 0.22);
    }
    // The village burning on a knoll beyond the river: black roofs, flames, a tower of smoke.
    {
        const float bx = 358, by = 257;
        Rng r(1573);
        glow(p, QPointF(bx + 30, by - 6), 50, QColor(255, 110, 30), 0.35);
        for (int i = 0; i < 9; ++i) {
            const float x = bx + i * 8 + r.range(-2, 2), w = r.range(6, 10), h = r.range(5, 9);
            QPainterPath house;
            house.moveTo(x, by);
            house.lineTo(x, by - h);
            house.lineTo(x + w / 2, by - h - 5);
            house.lineTo(x + w, by - h);
            house.lineTo(x + w, by);
            house.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(16, 10, 12));
            p.drawPath(house);
            if (r.unit() < 0.5f) {
                p.setBrush(QColor(255, 180, 60));
                p.drawRect(QRectF(x + w / 2 - 1, by - h / 2 - 1, 2, 2));
            }
            if (r.unit() < 0.55f) drawFlame(p, QPointF(x + w / 2, by - h), w * 0.9f, r.range(6, 12), 0.3f * i, 1580 + i, 0.9f);
        }
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            const float t = i / 14.0f;
            p.setBrush(QColor(50, 30, 30, 110 - int(70 * t)));
            p.drawEllipse(QPointF(bx + 20 - t * 40, by - 20 - t * 70), 8 + t * 16, 6 + t * 8);
        }
    }
    // The castle's far tower across the gap, on the nearer ridge at the right.
    {
        const float tx = 350, top = 112, bot = 250;
        QPainterPath tower;
        tower.moveTo(tx - 16, bot);
        tower.lineTo(tx - 14, top);
        tower.lineTo(tx + 14, top);
        tower.lineTo(tx + 16, bot);
        tower.closeSubpath();
        QLinearGradient tg(tx - 16, 0, tx + 16, 0);
        tg.setColorAt(0, QColor(40, 30, 34));
        tg.setColorAt(1, QColor(22, 18, 22));
        p.setBrush(tg);
        p.drawPath(tower);
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(tx - 18 + i * 10, top - 8, 6, 9));
        p.drawRect(QRectF(tx - 18, top - 1, 36, 4));
        // A conical roof and a banner.
        QPainterPath roof;
        roof.moveTo(tx - 10, top - 8);
        roof.lineTo(tx, top - 34);
        roof.lineTo(tx + 10, top - 8);
        roof.closeSubpath();
        p.setBrush(QColor(30, 20, 24));
        p.drawPath(roof);
        p.setPen(QPen(QColor(30, 24, 26), 1.0));
        p.drawLine(QPointF(tx, top - 34), QPointF(tx, top - 46));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(140, 30, 26));
        QPainterPath flag;
        flag.moveTo(tx, top - 46);
        flag.cubicTo(tx + 8, top - 48, tx + 10, top - 42, tx + 18, top - 44);
        flag.lineTo(tx + 16, top - 39);
        flag.cubicTo(tx + 10, top - 38, tx + 6, top - 41, tx, top - 39);
        flag.closeSubpath();
        p.drawPath(flag);
        // Lit windows.
        for (const QPointF& w : {QPointF(tx - 5, 140), QPointF(tx + 4, 176), QPointF(tx - 3, 214)}) {
            glow(p, w, 9, QColor(255, 160, 60), 0.5);
            p.setBrush(QColor(255, 190, 90));
            p.drawRoundedRect(QRectF(w.x() - 2, w.y() - 4, 4, 7), 2, 2);
        }
        // The curtain wall running from it along the ridge to the left.
        QPainterPath wall;
        wall.moveTo(tx - 14, 222);
        wall.lineTo(150, 234);
        wall.lineTo(150, 262);
        wall.lineTo(tx - 14, 254);
        wall.closeSubpath();
        p.setBrush(QColor(30, 22, 26));
        p.drawPath(wall);
        auto topAt = [&](float x) { return 222 + (tx - 14 - x) / (tx - 164) * 12; };
        for (float x = tx - 24; x > 150; x -= 12) p.drawRect(QRectF(x, topAt(x) - 6, 6, 7));
        for (float x : {322.0f, 262.0f}) {
            glow(p, QPointF(x, topAt(x) - 8), 8, QColor(255, 140, 40), 0.6);
            drawFlame(p, QPointF(x, topAt(x) - 6), 3, 6, 0.2f, 1590 + int(x), 0.9f);
        }
    }
    (void)L;
    // Carrion birds wheeling over the village.
    p.setPen(QPen(QColor(14, 10, 14), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const QPointF& b : {QPointF(392, 104), QPointF(410, 118), QPointF(378, 126), QPointF(446, 96)}) {
        QPainterPath bird;
        bird.moveTo(b + QPointF(-5, -1));
        bird.quadTo(b + QPointF(-2, -3), b);
        bird.quadTo(b + QPointF(2, -3), b + QPointF(5, -1));
        p.drawPath(bird);
    }
}

// The brazier: an iron basket of coals on three legs, standing on the parapet walk.
void drawBrazier(QPainter& p, const Lighting& L) {
    const QPointF c = kBrazier;
    softShadow(p, c + QPointF(0, 72), 30, 5, 0.7);
    for (int s : {-1, 0, 1}) {
        shadeShape(p, limb(c + QPointF(s * 12, 18), c + QPointF(s * 22, 72), 2.2, 1.8), QColor(56, 50, 52), L, 1.0f,
                   1.0f);
    }
    QPainterPath bowl;
    bowl.moveTo(c + QPointF(-26, -2));
    bowl.cubicTo(c + QPointF(-24, 16), c + QPointF(24, 16), c + QPointF(26, -2));
    bowl.closeSubpath();
    shadeShape(p, bowl, QColor(70, 60, 60), L, 1.0f, 1.4f);
    // The basket's bars, the coals glowing between them.
    p.save();
    p.setClipPath(bowl);
    p.setPen(Qt::NoPen);
    Rng r(1600);
    for (int i = 0; i < 26; ++i) {
        p.setBrush(r.unit() < 0.5f ? QColor(255, 140, 40) : QColor(200, 50, 20));
        p.drawEllipse(c + QPointF(r.range(-24, 24), r.range(-2, 10)), r.range(1.5f, 3.5f), r.range(1.2f, 2.5f));
    }
    p.setPen(QPen(QColor(30, 26, 28), 2.0));
    for (int i = -3; i <= 3; ++i) p.drawLine(c + QPointF(i * 7, -4), c + QPointF(i * 5, 16));
    p.restore();
    QPainterPath rim;
    rim.addEllipse(c + QPointF(0, -2), 27, 4);
    shadeShape(p, rim, QColor(60, 54, 56), L, 1.0f, 1.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 160, 50));
    p.drawEllipse(c + QPointF(0, -3), 23, 2.8);
    glow(p, c + QPointF(0, -20), 70, QColor(255, 120, 40), 0.5);
    drawFlame(p, c + QPointF(-8, -2), 20, 40, 0.15f, 1601);
    drawFlame(p, c + QPointF(7, -2), 18, 48, 0.55f, 1602);
    drawFlame(p, c + QPointF(0, -2), 14, 30, 0.8f, 1603);
    // Sparks lifting off it.
    Rng s(1604);
    for (int i = 0; i < 14; ++i) {
        const QPointF a = c + QPointF(s.range(-20, 20), -s.range(40, 110));
        p.setBrush(QColor(255, 200, 100, 140 + s.irange(0, 100)));
        p.drawEllipse(a, 0.9, 0.9);
    }
}

QImage paintPlate() {
    const Lighting L = roomLights();
    QImage hi = makeCanvas(512 * kSuper, 384 * kSuper);
    paintSky(hi);
    {
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        paintValley(p, L);
    }
    // The parapet: a crenellated wall of big blocks across the front, merlons with an arrow slit.
    StoneStyle st;
    st.brickW = 44, st.brickH = 20, st.seed = 1610, st.stone = QColor(96, 84, 78), st.mortarColour = QColor(24, 18, 18);
    st.variation = 0.25f;
    paintStoneWall(hi, kSuper, QRectF(0, kParapetY, 512, 384 - kParapetY), st, L);
    const float merlons[][2] = {{-10, 60}, {130, 200}, {300, 350}};
    for (const auto& m : merlons) {
        StoneStyle ms = st;
        ms.seed = 1611 + int(m[0] + 20);
        paintStoneWall(hi, kSuper, QRectF(m[0], kMerlonY, m[1] - m[0], kParapetY - kMerlonY), ms, L);
    }
    // The tower's corner pillar on the right, and the roof timbers overhead.
    StoneStyle ps = st;
    ps.brickW = 30, ps.brickH = 22, ps.seed = 1615, ps.stone = QColor(84, 74, 70);
    paintStoneWall(hi, kSuper, QRectF(480, 0, 32, 384), ps, L);
    {
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        // Coping stones along the parapet and the merlon tops, their edges catching the fire.
        for (const auto& m : merlons) {
            QPainterPath cap;
            cap.addRect(QRectF(m[0] - 3, kMerlonY - 6, m[1] - m[0] + 6, 7));
            shadeShape(p, cap, QColor(110, 98, 90), L, 1.0f, 1.4f);
            // Shading down each merlon's side.
            QLinearGradient sg(m[1] - 8, 0, m[1], 0);
            sg.setColorAt(0, QColor(0, 0, 0, 0));
            sg.setColorAt(1, QColor(0, 0, 0, 110));
            p.fillRect(QRectF(m[1] - 8, kMerlonY, 8, kParapetY - kMerlonY), sg);
            // The arrow slit.
            const float cx = (m[0] + m[1]) / 2 + 4;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(10, 6, 8));
            p.drawRect(QRectF(cx - 2, kMerlonY + 10, 4, 30));
            p.drawRect(QRectF(cx - 7, kMerlonY + 22, 14, 3));
        }
        QPainterPath coping;
        coping.addRect(QRectF(0, kParapetY - 5, 512, 7));
        shadeShape(p, coping, QColor(112, 100, 92), L, 1.0f, 1.6f);
        // Wear and soot on the wall face, a shadow under the coping.
        p.fillRect(QRectF(0, kParapetY + 2, 512, 5), QColor(0, 0, 0, 90));
        {
            Rng r(1620);
            for (int i = 0; i < 20; ++i) {
                const float x = r.range(0, 512), y = r.range(kParapetY + 6, 370);
                QLinearGradient g(0, y, 0, y + 40);
                g.setColorAt(0, QColor(10, 8, 6, 0));
                g.setColorAt(0.4, QColor(10, 8, 6, 50 + r.irange(0, 40)));
                g.setColorAt(1, QColor(10, 8, 6, 0));
                p.fillRect(QRectF(x, y, r.range(3, 12), 40), g);
            }
        }
        // Spent shells on the wall walk's coping from earlier watches.
        drawShell(p, QPointF(236, kParapetY - 6), 12);
        drawShell(p, QPointF(262, kParapetY - 5), -150);
        drawShell(p, QPointF(410, kParapetY - 6), 80);
        // A box of shells and a lantern on the coping.
        {
            QPainterPath box;
            box.addRect(QRectF(372, kParapetY - 20, 30, 16));
            shadeShape(p, box, QColor(96, 66, 42), L, 0.8f, 1.2f);
            p.setPen(QPen(QColor(40, 26, 16), 0.8));
            p.drawLine(QPointF(372, kParapetY - 14), QPointF(402, kParapetY - 14));
            for (int i = 0; i < 5; ++i) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(170, 36, 28));
                p.drawRect(QRectF(375 + i * 5.5, kParapetY - 25, 4, 6));
                p.setBrush(QColor(210, 170, 80));
                p.drawRect(QRectF(375 + i * 5.5, kParapetY - 26, 4, 2));
            }
        }
        // The roof: a beam along the front, rafters going back, planks, a chain hanging from it.
        QPainterPath beam;
        beam.addRect(QRectF(0, 0, 512, kRoofY));
        shadeShape(p, beam, QColor(70, 48, 34), L, 0.8f, 2.0f);
        grain(p, beam, 1630, 400, QColor(20, 12, 8, 90), QColor(160, 110, 70, 40), 1.3f);
        p.setPen(QPen(QColor(26, 16, 10, 150), 0.8));
        for (int i = 0; i < 6; ++i) {
            const float y = 4 + i * 4.3f;
            p.drawLine(QPointF(0, y), QPointF(512, y + (i % 2 ? 1.5f : -1.0f)));
        }
        p.fillRect(QRectF(0, kRoofY - 3, 512, 3), QColor(0, 0, 0, 120));
        p.fillRect(QRectF(0, kRoofY, 512, 5), QColor(0, 0, 0, 70));
        for (float x : {96.0f, 226.0f, 356.0f}) {
            QPainterPath rafter;
            rafter.moveTo(x, kRoofY);
            rafter.lineTo(x + 20, kRoofY);
            rafter.lineTo(x + 14, kRoofY + 10);
            rafter.lineTo(x + 6, kRoofY + 10);
            rafter.closeSubpath();
            shadeShape(p, rafter, QColor(60, 40, 30), L, 0.6f, 1.0f);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(150, 140, 130));
            p.drawEllipse(QPointF(x + 10, kRoofY + 4), 1.5, 1.5);
        }
        // An alarm bell hanging from the roof beam, over the parapet.
        {
            const QPointF b(226 + 10, kRoofY + 10);
            p.setPen(QPen(QColor(40, 34, 30), 2.0));
            p.drawLine(b, b + QPointF(0, 16));
            QPainterPath bell;
            bell.moveTo(b + QPointF(-6, 18));
            bell.cubicTo(b + QPointF(-7, 28), b + QPointF(-10, 36), b + QPointF(-14, 40));
            bell.lineTo(b + QPointF(14, 40));
            bell.cubicTo(b + QPointF(10, 36), b + QPointF(7, 28), b + QPointF(6, 18));
            bell.closeSubpath();
            shadeShape(p, bell, QColor(150, 110, 60), L, 1.0f, 1.6f);
            QPainterPath lip;
            lip.addEllipse(b + QPointF(0, 40), 14, 2.5);
            shadeShape(p, lip, QColor(120, 90, 50), L, 1.0f, 1.0f);
            p.setPen(QPen(QColor(80, 60, 40), 1.0));
            p.drawLine(b + QPointF(0, 40), b + QPointF(2, 50));
        }
        drawBrazier(p, L);
        // The brazier's light pooled on the merlon and coping beside it.
        glow(p, kBrazier + QPointF(0, 10), 110, QColor(255, 120, 40), 0.22);
        // The corners fall into darkness; the figure's corner at the left is the darkest.
        darkenCorners(p, QPointF(330, 220), 420, 0.6, 140, QRectF(0, 0, 512, 384));
    }
    return hi;
}

}  // namespace

SceneArt v1Scene15() {
    SceneArt art;
    art.title = "15";
    art.backgroundName = "Vorka15.BMP";
    // The warden is only ever drawn over his own patch of the tower top, which is left bare.
    art.background = downsample(paintPlate(), kSuper);

    std::vector<QImage> frames;
    frames.reserve(kFrames);
    for (int f = 0; f < kFrames; ++f) frames.push_back(wardenFrame(f));
    Actor warden{"A WARDEN", kWarden, frames};
    warden.keyed = true;
    art.actors = {Actor{"PATCH UNDER WARDEN", kWarden,
                        {crop(art.background, kWarden.x, kWarden.y, kWarden.w, kWarden.h)}},
                  warden};
    for (int page = 0; page < 30; ++page)
        art.files.push_back({"sc15a_" + std::to_string(page) + ".bmp", 1, page * 2, 2, 1, 0, {}});
    art.files.push_back({"sc15a_30.bmp", 0, 0, 1, 1, 0, {}});
    auto moment = [](int f) { return std::vector<std::pair<int, int>>{{0, 0}, {1, f}}; };
    art.moments = {moment(0), moment(9), moment(15), moment(19), moment(21), moment(23),
                   moment(28), moment(36), moment(40), moment(52), moment(55), moment(57)};
    return art;
}

}  // namespace assetgen
