// Scene 13, the top of the ruined watchtower at night. A cold moon over the crags, the wind tearing
// at a war banner on its pole behind the battlements, a torch guttering on a merlon; and in front of
// it all the tower's warden, a big man in a long storm coat and an iron helm with a scarf whipping
// off his neck, a pump shotgun in his fists and a pistol on his hip. He stands and breathes; he
// shoulders the gun, holds his aim and fires, pumping after each shot; or he draws the pistol and
// stands with a gun in each hand, firing one or the other.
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

constexpr Rect kBanner{167, 160, 162, 95};  // the banner in the wind
constexpr Rect kWarden{32, 109, 221, 273};  // the warden, keyed over his own patch of the tower
constexpr int kBannerFrames = 36;
constexpr int kWardenFrames = 60;

constexpr float kWallTop = 262;   // the parapet's crest between the merlons
constexpr float kMerlonTop = 222;
constexpr float kFloorTop = 330;
const QPointF kTorch(452, 292);
const QPointF kMoon(92, 62);
constexpr float kPoleX = 318;

Lighting towerLights() {
    Lighting l;
    l.ambient = QColor(16, 18, 28);
    l.lights.push_back({kTorch + QPointF(0, -34), QColor(255, 140, 60), 200, 1.3f});
    l.lights.push_back({QPointF(60, -200), QColor(120, 140, 200), 900, 0.55f});
    return l;
}

// The warden faces the torch on his right and has the moon at his back.
Lighting wardenLights() {
    Lighting l;
    l.ambient = QColor(40, 40, 54);
    l.lights.push_back({QPointF(400, 240), QColor(255, 150, 70), 460, 1.7f});
    l.lights.push_back({QPointF(-60, 20), QColor(140, 160, 230), 460, 1.2f});
    return l;
}



// ---- the banner ----------------------------------------------------------------------------------
// The cloth as it hangs flat: dark red, a bone-white horned sigil, a black border and a torn end.
QImage bannerCloth() {
    const int W = 150 * kSuper, H = 52 * kSuper;
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // u runs from the pole (0) to the free end (150).
    QPainterPath cloth;
    cloth.moveTo(0, 0);
    Rng r(1301);
    cloth.lineTo(118, 0);
    // The torn free end: ragged tongues.
    float y = 0;
    for (int i = 0; i < 7; ++i) {
        const float y1 = (i + 1) * 52.0f / 7;
        cloth.lineTo(128 + r.range(0, 20), y + r.range(1, 4));
        cloth.lineTo(116 + r.range(0, 10), y1);
        y = y1;
    }
    cloth.lineTo(0, 52);
    cloth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(124, 22, 20));
    p.drawPath(cloth);
    p.setClipPath(cloth);
    // Weathering: the weave dark and faded in blotches.
    for (int i = 0; i < 260; ++i) {
        p.setBrush(r.unit() < 0.6f ? QColor(40, 6, 6, 60) : QColor(200, 90, 70, 30));
        p.drawEllipse(QPointF(r.range(0, 150), r.range(0, 52)), r.range(1, 4), r.range(0.5f, 2));
    }
    // Border bands.
    p.setBrush(QColor(28, 14, 12));
    p.drawRect(QRectF(0, 2, 150, 3.5));
    p.drawRect(QRectF(0, 46.5, 150, 3.5));
    // The sigil: a horned skull in a ring.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 200, 170), 2.2));
    p.drawEllipse(QPointF(48, 26), 15, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 208, 176));
    QPainterPath skull;
    skull.addEllipse(QPointF(48, 24), 7, 7.5);
    skull.addRect(QRectF(44, 28, 8, 6));
    p.drawPath(skull);
    QPainterPath horns;
    horns.moveTo(42, 20);
    horns.cubicTo(36, 16, 34, 10, 37, 6);
    horns.cubicTo(38, 12, 41, 15, 45, 17);
    horns.moveTo(54, 20);
    horns.cubicTo(60, 16, 62, 10, 59, 6);
    horns.cubicTo(58, 12, 55, 15, 51, 17);
    p.drawPath(horns);
    p.setBrush(QColor(60, 10, 10));
    p.drawEllipse(QPointF(45, 24.5), 2.0, 2.2);
    p.drawEllipse(QPointF(51, 24.5), 2.0, 2.2);
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(44.6 + i * 2.6, 31, 1.2, 3));
    // A few holes torn through it.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(r.range(70, 115), r.range(10, 42)), r.range(1.5f, 3.5f), r.range(1, 2.5f));
    p.end();
    return img;
}

void drawPole(QPainter& p, const Lighting& L) {
    shadeShape(p, capsule(QPointF(kPoleX, 152), QPointF(kPoleX, 300), 2.4, 2.8), QColor(92, 70, 50), L, 0.8f, 1.0f);
    // An iron spike and crossbar at the top.
    QPainterPath spike;
    spike.moveTo(kPoleX - 3, 154);
    spike.lineTo(kPoleX, 140);
    spike.lineTo(kPoleX + 3, 154);
    spike.closeSubpath();
    shadeShape(p, spike, QColor(110, 108, 116), L, 1.0f, 0.8f);
    shadeShape(p, capsule(QPointF(kPoleX - 6, 162), QPointF(kPoleX + 4, 162), 1.4, 1.4), QColor(80, 78, 84), L, 1.0f,
               0.6f);
}

// The banner streams away from the wind toward the warden: waves run down its length, growing
// toward the free end; three waves pass in one turn of the loop so it joins.
void drawBanner(QPainter& p, int f) {
    static const QImage cloth = bannerCloth();
    const Lighting L = towerLights();
    const float t = float(f) / kBannerFrames;
    const int cols = cloth.width();
    const float len = 150;
    const QPointF root(kPoleX - 2, 164);
    auto disp = [&](float u) {
        const float a = std::pow(u / len, 1.2f);
        return a * (7.0f * std::sin(kTau * (u / 70.0f - 3 * t)) + 3.0f * std::sin(kTau * (u / 33.0f - 6 * t) + 1.3f));
    };
    auto shorten = [&](float u) {
        // The cloth bunches as it waves: its run across the screen is a little shorter than its length.
        const float a = std::pow(u / len, 1.2f);
        return u * (0.9f + 0.04f * std::sin(kTau * 3 * t)) - a * 2.0f * std::cos(kTau * (u / 70.0f - 3 * t));
    };
    for (int c = 0; c < cols; ++c) {
        const float u0 = float(c) / kSuper, u1 = float(c + 1) / kSuper;
        const float x0 = float(root.x()) - shorten(u0), x1 = float(root.x()) - shorten(u1);
        const float d0 = disp(u0), d1 = disp(u1);
        const float sag = 0.06f * u0;
        const QRectF target(std::min(x0, x1) - 0.05, root.y() + d0 + sag, std::abs(x1 - x0) + 0.1, 52);
        // Folds: the slope of the cloth decides whether it faces the moon or falls into shadow;
        // the whole of it stays dim under the night sky. Each column is shaded before it is laid
        // down so neighbouring columns overlap without seams.
        const float slope = (d1 - d0) / std::max(0.05f, std::abs(x1 - x0));
        const float dark = std::clamp(0.42f - slope * 0.9f, 0.0f, 0.85f);
        QImage column = cloth.copy(c, 0, 1, cloth.height());
        {
            QPainter m(&column);
            m.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            m.fillRect(column.rect(), QColor(6, 6, 16, int(dark * 255)));
            if (slope > 0.25f) m.fillRect(column.rect(), QColor(150, 160, 210, int(std::min(0.3f, slope - 0.25f) * 200)));
        }
        p.drawImage(target, column);
    }
    (void)L;
    drawPole(p, L);
}

// ---- the warden -----------------------------------------------------------------------------------
struct Pose {
    QPointF hip{122, 260};
    float lean = 0.02f;
    float breath = 0;
    float head = 0;        // extra tilt of the head
    QPointF grip{140, 245};  // the shotgun's grip, in the trigger hand
    float gunAng = 0.45f;
    float pump = 0;
    // The free hand: on the fore-end, or wherever `hand` says.
    bool onFore = true;
    QPointF hand;
    float handAng = 0;
    bool pistolOut = false;
    float sgFlash = 0, pFlash = 0;
    int smoke = -1;  // frames since the shotgun went off
    int pSmoke = -1;
    int shell = -1;
    bool jerk = false;
};

constexpr float kGunLen = 1.0f;
const QPointF kHolster(150, 262);

QTransform gunFrame(QPointF grip, float ang) {
    QTransform g;
    g.translate(grip.x(), grip.y());
    g.rotateRadians(ang);
    g.scale(kGunLen, kGunLen);
    return g;
}
QTransform gunFrame(const Pose& s) { return gunFrame(s.grip, s.gunAng); }
QPointF foreEnd(const Pose& s) { return gunFrame(s).map(QPointF(40 - 12 * s.pump, 1)); }
QPointF muzzleOf(const Pose& s) { return gunFrame(s).map(QPointF(76, -4)); }
QPointF pistolMuzzle(const Pose& s) {
    QTransform t;
    t.translate(s.hand.x(), s.hand.y());
    t.rotateRadians(s.handAng);
    return t.map(QPointF(26, -6));
}

Pose idlePose(float ph) {
    Pose s;
    const float b = 0.5f - 0.5f * std::cos(kTau * ph);
    s.breath = b;
    s.hip = QPointF(122, 260 + b * 0.6f);
    s.lean = 0.02f + 0.008f * std::sin(kTau * ph);
    s.head = 0.03f * std::sin(kTau * ph + 0.5f);
    s.grip = QPointF(140, 245 - b * 1.8f);
    s.gunAng = 0.45f + 0.02f * std::sin(kTau * ph);
    return s;
}

Pose aimPose(float ph) {
    Pose s = idlePose(ph);
    s.grip = QPointF(160, 190 + 0.8f * std::sin(kTau * ph));
    s.gunAng = -0.03f + 0.012f * std::sin(kTau * ph + 1.0f);
    s.lean = 0.08f;
    s.head = 0.18f;
    s.hip = QPointF(120, 261);
    return s;
}

// A gun in each hand: the shotgun levelled at the hip, the pistol held out at arm's length.
Pose stancePose(float ph) {
    Pose s = idlePose(ph);
    s.grip = QPointF(154, 236 - s.breath * 1.2f);
    s.gunAng = -0.06f + 0.015f * std::sin(kTau * ph);
    s.lean = 0.05f;
    s.head = 0.06f;
    s.onFore = false;
    s.pistolOut = true;
    s.hand = QPointF(200, 196 + 1.0f * std::sin(kTau * ph + 0.7f));
    s.handAng = -0.06f + 0.01f * std::sin(kTau * ph);
    return s;
}

Pose lerpPose(const Pose& a, const Pose& b, float t) {
    Pose s = a;
    s.hip = lerpp(a.hip, b.hip, t);
    s.lean = lerpf(a.lean, b.lean, t);
    s.breath = lerpf(a.breath, b.breath, t);
    s.head = lerpf(a.head, b.head, t);
    s.grip = lerpp(a.grip, b.grip, t);
    s.gunAng = lerpf(a.gunAng, b.gunAng, t);
    return s;
}

// The free hand between the fore-end, the holster and the pistol's aim.
Pose freeHand(Pose s, QPointF hand, float ang, bool pistol) {
    s.onFore = false;
    s.hand = hand;
    s.handAng = ang;
    s.pistolOut = pistol;
    return s;
}

Pose poseAt(int f) {
    if (f <= 4) return idlePose(f / 5.0f);
    // Shouldering the shotgun.
    if (f <= 12) return lerpPose(idlePose(0), aimPose(0), easeInOut((f - 4) / 9.0f));
    if (f <= 17) return aimPose((f - 13) / 5.0f);
    if (f <= 23) {
        Pose s = aimPose(0);
        const QPointF g = s.grip;
        const float a = s.gunAng;
        s.smoke = f - 19;
        switch (f) {
            case 18:
                s.sgFlash = 1;
                s.smoke = -1;
                break;
            case 19:  // the kick throws the muzzle up and him back
                s.grip = g + QPointF(-7, -7);
                s.gunAng = a - 0.28f;
                s.lean = 0.0f;
                s.head = 0.05f;
                s.sgFlash = 0.35f;
                break;
            case 20:
                s.grip = g + QPointF(-4, -3);
                s.gunAng = a - 0.12f;
                s.lean = 0.04f;
                s.pump = 0.5f;
                break;
            case 21:  // pumped: the fore-end back, the spent shell out
                s.grip = g + QPointF(-1, 1);
                s.gunAng = a + 0.03f;
                s.pump = 1;
                s.shell = 0;
                s.jerk = true;
                break;
            case 22:
                s.pump = 0.4f;
                s.shell = 1;
                break;
            default:
                s.shell = 2;
                break;
        }
        return s;
    }
    // Lowering the gun back to rest.
    if (f <= 33) return lerpPose(aimPose(0), idlePose(0), easeInOut((f - 23) / 10.0f));
    // Drawing the pistol: the hand leaves the fore-end for the holster, then comes up with the gun.
    if (f <= 37) {
        const Pose st = stancePose(0);
        switch (f) {
            case 34: {
                Pose s = idlePose(0);
                return freeHand(s, lerpp(foreEnd(s), kHolster, 0.65f), 1.4f, false);
            }
            case 35: {
                Pose s = lerpPose(idlePose(0), st, 0.25f);
                return freeHand(s, kHolster + QPointF(0, -4), 1.2f, true);
            }
            case 36: {
                Pose s = lerpPose(idlePose(0), st, 0.6f);
                return freeHand(s, QPointF(172, 228), 0.4f, true);
            }
            default: {
                Pose s = lerpPose(idlePose(0), st, 0.9f);
                return freeHand(s, lerpp(QPointF(172, 228), st.hand, 0.8f), 0.02f, true);
            }
        }
    }
    if (f <= 42) return stancePose((f - 38) / 5.0f);
    // The pistol back in its holster and the hand back to the fore-end.
    if (f <= 50) {
        const Pose st = stancePose(0);
        switch (f) {
            case 43:
                return freeHand(lerpPose(st, idlePose(0), 0.1f), lerpp(st.hand, QPointF(172, 228), 0.5f), -0.1f, true);
            case 44:
                return freeHand(lerpPose(st, idlePose(0), 0.25f), QPointF(172, 232), 0.5f, true);
            case 45:
                return freeHand(lerpPose(st, idlePose(0), 0.4f), kHolster + QPointF(0, -6), 1.2f, true);
            case 46:
                return freeHand(lerpPose(st, idlePose(0), 0.55f), kHolster + QPointF(2, -3), 1.4f, false);
            default: {
                Pose s = lerpPose(st, idlePose(0.6f + (f - 47) * 0.1f), std::min(1.0f, 0.7f + (f - 47) * 0.12f));
                if (f == 47) return freeHand(s, lerpp(kHolster, foreEnd(s), 0.6f), 1.0f, false);
                return s;
            }
        }
    }
    // From the two-gun stance: the shotgun fired from the hip, worked with a flick, and settled.
    Pose s = stancePose(0);
    const QPointF g = s.grip;
    const float a = s.gunAng;
    switch (f) {
        case 51:
            s.sgFlash = 1;
            break;
        case 52:
            s.grip = g + QPointF(-9, -6);
            s.gunAng = a - 0.32f;
            s.lean = 0.0f;
            s.sgFlash = 0.35f;
            s.smoke = 0;
            break;
        case 53:
            s.grip = g + QPointF(-5, -3);
            s.gunAng = a - 0.15f;
            s.smoke = 1;
            break;
        case 54:
            s.grip = g + QPointF(-2, 3);
            s.gunAng = a + 0.25f;
            s.pump = 1;
            s.shell = 0;
            s.jerk = true;
            s.smoke = 2;
            break;
        case 55:
            s.gunAng = a + 0.1f;
            s.pump = 0.4f;
            s.shell = 1;
            s.smoke = 3;
            break;
        case 56:
            s.shell = 2;
            s.smoke = 4;
            break;
        case 57:  // the pistol's shot
            s.pFlash = 1;
            break;
        case 58:
            s.hand += QPointF(-3, -5);
            s.handAng -= 0.22f;
            s.pSmoke = 0;
            break;
        default:
            break;
    }
    return s;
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

// ---- his kit ---------------------------------------------------------------------------------------
void drawShotgun(QPainter& p, const Pose& s, const Lighting& L) {
    const QTransform g = gunFrame(s);
    QPainterPath stock;
    stock.moveTo(-4, -6);
    stock.lineTo(-40, -4);
    stock.lineTo(-44, -3);
    stock.lineTo(-44, 8);
    stock.lineTo(-40, 9);
    stock.lineTo(-14, 4);
    stock.lineTo(-6, 9);
    stock.lineTo(0, 9);
    stock.lineTo(2, 0);
    stock.closeSubpath();
    QPainterPath pad, receiver, barrel, tube, band;
    pad.addRect(QRectF(-46, -3.5, 3, 12));
    receiver.addRoundedRect(QRectF(-4, -8, 24, 10), 1.5, 1.5);
    barrel.addRect(QRectF(19, -7.5, 57, 4.4));
    tube.addRect(QRectF(19, -3.0, 48, 3.6));
    band.addRect(QRectF(64, -7.8, 3, 8.6));
    shadeParts(p, g, L, 1.0f,
               {{stock, QColor(126, 80, 46), 0.8f},
                {pad, QColor(40, 30, 26), 0.5f},
                {receiver, QColor(96, 98, 110), 1.0f},
                {barrel, QColor(88, 90, 102), 1.0f},
                {tube, QColor(70, 72, 82), 0.6f},
                {band, QColor(110, 110, 120), 1.0f}});
    drawPumpAction(p, g, L, 1.0f,
                   {.fore = QRectF(30, -4.5, 20, 8),
                    .roundness = 2.2,
                    .wood = QColor(140, 92, 54),
                    .rim = 0.8f,
                    .travel = 12.0f,
                    .ridges = 5,
                    .firstRidge = 33,
                    .ridgeStep = 3,
                    .ridgeTop = -4,
                    .ridgeBottom = 3,
                    .ridgePen = QPen(QColor(44, 26, 16), 0.5),
                    .port = QRectF(4, -7.5, 9, 2.6),
                    .portShut = QColor(40, 40, 48),
                    .portOpen = QColor(12, 12, 14),
                    .bolt = QRectF(),
                    .boltColour = QColor()},
                   s.pump);
    p.save();
    p.setTransform(g, true);
    p.setPen(QPen(QColor(60, 60, 66), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(1, -1, 9, 8), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(200, 200, 214, 150), 0.5));
    p.drawLine(QPointF(20, -7.2), QPointF(75, -7.2));
    p.restore();
}

void drawPistol(QPainter& p, QPointF hand, float ang, const Lighting& L) {
    QTransform t;
    t.translate(hand.x(), hand.y());
    t.rotateRadians(ang);
    QPainterPath slide;
    slide.addRoundedRect(QRectF(-6, -9, 33, 6.5), 1.2, 1.2);
    shadeShape(p, t.map(slide), QColor(86, 88, 98), L, 1.0f, 0.8f);
    QPainterPath frame;
    frame.moveTo(-6, -3);
    frame.lineTo(20, -3);
    frame.lineTo(20, 0);
    frame.lineTo(4, 0);
    frame.lineTo(2, 12);
    frame.lineTo(-6, 12);
    frame.lineTo(-4, 0);
    frame.closeSubpath();
    shadeShape(p, t.map(frame), QColor(60, 46, 38), L, 0.8f, 0.8f);
    p.save();
    p.setTransform(t, true);
    p.setPen(QPen(QColor(200, 200, 214, 160), 0.5));
    p.drawLine(QPointF(-5, -8.5), QPointF(26, -8.5));
    p.setPen(QPen(QColor(30, 30, 34), 0.6));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(-4 + i * 1.5, -8.5), QPointF(-4 + i * 1.5, -3.5));
    p.restore();
}

void drawShell(QPainter& p, QPointF at, float spin) {
    p.save();
    p.translate(at);
    p.rotate(spin);
    p.scale(1.6, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 36, 30));
    p.drawRoundedRect(QRectF(-4.5, -1.8, 6.5, 3.6), 0.8, 0.8);
    p.setBrush(QColor(230, 180, 80));
    p.drawRect(QRectF(2, -1.9, 2.5, 3.8));
    p.restore();
}

// A gloved fist; when `grip` it closes round something across it.
void drawFist(QPainter& p, QPointF at, float ang, const Lighting& L) {
    QPainterPath fist;
    fist.addEllipse(at, 7.5, 6.5);
    shadeShape(p, fist, QColor(58, 44, 36), L, 0.9f, 1.2f);
    const QPointF d(std::cos(ang), std::sin(ang)), n(-d.y(), d.x());
    p.save();
    p.setPen(QPen(QColor(20, 14, 10, 170), 0.6));
    for (int i = -1; i <= 1; ++i) p.drawLine(at + d * 1.5 + n * (i * 2.6), at + d * 6.0 + n * (i * 2.6));
    p.restore();
}

// A sleeve of the coat from shoulder to wrist, with a leather cuff.
void drawArm(QPainter& p, QPointF shoulder, QPointF elbow, QPointF hand, float handAng, QColor coat, const Lighting& L) {
    const QPainterPath upper = capsule(shoulder, elbow, 12.5, 10);
    shadeShape(p, upper, coat, L, 0.9f, 1.6f);
    const QPainterPath lower = capsule(elbow, lerpp(elbow, hand, 0.86f), 10, 8.5);
    shadeShape(p, lower, coat, L, 0.9f, 1.4f);
    grain(p, upper.united(lower), 1340, 60, QColor(8, 10, 14, 70), QColor(160, 170, 190, 22), 1.4f);
    // The folds at the elbow.
    p.save();
    p.setPen(QPen(QColor(8, 10, 12, 140), 1.0));
    p.setBrush(Qt::NoBrush);
    const QPointF d = hand - elbow;
    const float len = std::max(1.0f, float(std::hypot(d.x(), d.y())));
    const QPointF n(-d.y() / len, d.x() / len);
    for (int i = 0; i < 3; ++i) {
        const QPointF c = elbow + d * (0.1f + 0.12f * i);
        p.drawLine(c + n * 7, c - n * 5 + d * 0.04f);
    }
    p.restore();
    const QPointF c0 = lerpp(elbow, hand, 0.72f);
    shadeShape(p, capsule(c0, lerpp(elbow, hand, 0.86f), 9.5, 9.0), QColor(66, 46, 34), L, 0.8f, 1.0f);
    drawFist(p, hand, handAng, L);
}

void drawFlash(QPainter& p, QPainter& fx, QPointF muzzle, float ang, float size, uint32_t seed) {
    const QPointF d(std::cos(ang), std::sin(ang)), n(-d.y(), d.x());
    glow(fx, muzzle + d * 10 * size, 22 * size, QColor(255, 190, 90), 1.0);
    QPainterPath star;
    const int spikes = 9;
    for (int i = 0; i <= spikes * 2; ++i) {
        const float a = kTau * i / (spikes * 2);
        const float along = std::cos(a), across = std::sin(a);
        const float r = (i % 2 ? 5.0f : 8.0f + 18.0f * std::max(0.0f, along) * (0.7f + 0.3f * hashUnit(i, 3, seed))) * size;
        const QPointF pt = muzzle + d * (6 * size + along * r) + n * (across * r * 0.8f);
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 130, 40));
    p.drawPath(star);
    const QPointF c = muzzle + d * 6 * size;
    QTransform sc;
    sc.translate(c.x(), c.y());
    sc.scale(0.6, 0.6);
    sc.translate(-c.x(), -c.y());
    p.setBrush(QColor(255, 220, 120));
    p.drawPath(sc.map(star));
    p.setBrush(QColor(255, 252, 230));
    p.drawEllipse(muzzle + d * 5 * size, 4.5 * size, 4.5 * size);
    Rng r(seed);
    p.setPen(QPen(QColor(255, 210, 120), 0.8));
    for (int i = 0; i < 8; ++i) {
        const QPointF a = muzzle + d * r.range(14, 24) * size + n * r.range(-10, 10) * size;
        p.drawLine(a, a + d * 2.5);
    }
}

void drawSmoke(QPainter& p, QPainter& fx, QPointF at, int age, float size) {
    const float a = float(age);
    Rng r(1390);
    for (int k = 0; k < 6; ++k) {
        if (k >= 6 - int(a)) continue;
        // The wind carries it back over his head.
        const QPointF c = at + QPointF(-a * 3.0f - k * 3.0f + r.range(-1.5f, 1.5f), -a * 4.0f - k * 2.4f + r.range(-2, 2)) * size;
        const float rad = (2.8f + a * 1.5f + k * 0.5f) * size;
        const QColor base = mix(QColor(190, 184, 176), QColor(90, 90, 96), a / 4.0f);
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

void drawWarden(QPainter& p, QPainter& fx, int f) {
    const Pose s = poseAt(f);
    Lighting L = wardenLights();
    const QPointF muzzle = muzzleOf(s);
    if (s.sgFlash > 0) L.lights.push_back({muzzle, QColor(255, 226, 170), 240, 2.4f * s.sgFlash});
    if (s.pFlash > 0) L.lights.push_back({pistolMuzzle(s), QColor(255, 226, 170), 180, 2.0f * s.pFlash});
    // The wind's flutter: five frames to a turn, so every loop of five joins.
    const float w = kTau * float(f % 5) / 5.0f;
    const QColor coat(66, 74, 86), coatDark(46, 52, 62), boot(52, 40, 34), skin(184, 136, 112);

    QTransform T;
    T.translate(s.hip.x(), s.hip.y());
    T.rotateRadians(s.lean);
    const QPointF neck = T.map(QPointF(2, -92));
    const QPointF shB = T.map(QPointF(-14, -80 - s.breath * 1.2f)), shF = T.map(QPointF(14, -80 - s.breath * 1.2f));

    // The coat's back skirt, blown out behind him.
    {
        QPainterPath tail;
        const QPointF top = T.map(QPointF(-26, -10));
        tail.moveTo(T.map(QPointF(-10, -20)));
        tail.lineTo(top);
        tail.cubicTo(top + QPointF(-14, 30), QPointF(s.hip.x() - 50 + 4 * std::sin(w), 330),
                     QPointF(s.hip.x() - 62 + 6 * std::sin(w + 0.8f), 352 + 3 * std::sin(w + 1.6f)));
        tail.lineTo(QPointF(s.hip.x() - 48 + 5 * std::sin(w + 1.9f), 346 + 2 * std::sin(w)));
        tail.lineTo(QPointF(s.hip.x() - 36 + 3 * std::sin(w + 2.5f), 354 + 2 * std::sin(w + 0.4f)));
        tail.lineTo(QPointF(s.hip.x() - 10, 344));
        tail.closeSubpath();
        shadeShape(p, tail, coatDark, L, 0.9f, 1.6f);
        grain(p, tail, 1350, 90, QColor(6, 8, 10, 80), QColor(150, 160, 180, 20), 1.4f);
    }

    // Legs: dark breeches into tall boots, feet planted wide.
    const QPointF footB(92, 372), footF(158, 374);
    auto leg = [&](QPointF hipJ, QPointF foot, float side) {
        QPointF ankle = foot + QPointF(0, -9);
        const QPointF knee = joint(hipJ, ankle, 52, 50, [&](QPointF k) { return float(k.x()) * side + 10.0f; });
        shadeShape(p, capsule(hipJ, knee, 15, 11.5), QColor(44, 40, 40), L, 0.6f, 1.4f);
        const QPainterPath shin = capsule(knee + (ankle - knee) * 0.1, ankle, 12.5, 10);
        QPainterPath footP;
        footP.moveTo(ankle + QPointF(-10, -6));
        footP.lineTo(ankle + QPointF(8, -6));
        footP.cubicTo(ankle + QPointF(18, -2), ankle + QPointF(26, 2), ankle + QPointF(26, 8));
        footP.lineTo(ankle + QPointF(-11, 10));
        footP.closeSubpath();
        const QPainterPath b = shin.united(footP);
        shadeShape(p, b, boot, L, 0.8f, 1.5f);
        const QPointF top = knee + (ankle - knee) * 0.12;
        shadeShape(p, capsule(top + QPointF(-13, 0), top + QPointF(13, 0), 3.5, 3.5), QColor(56, 42, 34), L, 0.8f, 1.0f);
        p.fillRect(QRectF(ankle.x() - 11, ankle.y() + 8.5, 37, 2), QColor(16, 12, 10));
        grain(p, b, 1360 + int(side > 0), 50, QColor(8, 6, 4, 80), QColor(150, 120, 100, 40), 1.2f);
    };
    leg(s.hip + QPointF(-12, 4), footB, -1);
    leg(s.hip + QPointF(14, 4), footF, 1);

    // The far arm, on the grip, behind the body's front.
    const auto farArm = [&]() {
        QPointF hand = s.grip + QPointF(0, 2);
        const QPointF el = joint(shB, hand, 50, 46, [](QPointF e) { return float(e.y()); });
        drawArm(p, shB, el, hand, s.gunAng, scaled(coat, 0.8f), L);
    };

    // The coat's body: broad shoulders, belted, the front skirt to the knee flapping.
    {
        QPainterPath body;
        const float bw = 1.0f + 0.02f * s.breath;
        body.moveTo(-30 * bw, -76);
        body.cubicTo(-16, -94, 18, -94, 32 * bw, -78);
        body.cubicTo(40 * bw, -50, 34, -20, 30, 0);
        body.lineTo(-32, 0);
        body.cubicTo(-36, -24, -40 * bw, -50, -30 * bw, -76);
        body.closeSubpath();
        const QPainterPath torso = T.map(body);
        QPainterPath skirt;
        const QPointF a = T.map(QPointF(-30, -4)), b = T.map(QPointF(30, -4));
        skirt.moveTo(a);
        skirt.lineTo(b);
        skirt.cubicTo(b + QPointF(10, 30), QPointF(s.hip.x() + 44 + 2 * std::sin(w + 1), 330),
                      QPointF(s.hip.x() + 40 + 3 * std::sin(w + 2), 344 + 2 * std::sin(w)));
        skirt.lineTo(QPointF(s.hip.x() - 28 + 3 * std::sin(w + 0.5f), 342 + 2 * std::sin(w + 2)));
        skirt.cubicTo(QPointF(s.hip.x() - 34, 320), a + QPointF(-8, 20), a);
        skirt.closeSubpath();
        shadeShape(p, skirt, coat, L, 0.9f, 1.8f);
        grain(p, skirt, 1351, 140, QColor(6, 8, 10, 80), QColor(150, 160, 180, 20), 1.4f);
        p.save();
        p.setPen(QPen(QColor(10, 12, 16, 150), 1.0));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const float x = s.hip.x() - 12 + i * 18;
            p.drawLine(QPointF(x, 268), QPointF(x + 6 + 2 * std::sin(w + i), 338));
        }
        p.restore();
        farArm();
        shadeShape(p, torso, coat, L, 1.0f, 2.2f);
        grain(p, torso, 1352, 200, QColor(6, 8, 10, 80), QColor(150, 160, 180, 20), 1.5f);
        p.save();
        p.setTransform(T, true);
        // Lapels, buttons and the seam down the front.
        p.setPen(QPen(QColor(14, 16, 20, 170), 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(8, -84), QPointF(14, -4));
        p.drawLine(QPointF(8, -84), QPointF(24, -60));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 140, 120));
        for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(18, -58 + i * 13), 1.4, 1.4);
        p.restore();
        // A bandolier of shells across the chest.
        const QPainterPath band = T.map(capsule(QPointF(-26, -74), QPointF(30, -14), 5, 5));
        shadeShape(p, band, QColor(70, 50, 36), L, 0.7f, 1.0f);
        for (int i = 0; i < 8; ++i) {
            const QPointF c = T.map(lerpp(QPointF(-22, -70), QPointF(26, -18), (i + 0.5f) / 8));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(160, 40, 30));
            p.drawRect(QRectF(c.x() - 1.8, c.y() - 3.5, 3.6, 6));
            p.setBrush(QColor(220, 170, 80));
            p.drawRect(QRectF(c.x() - 1.8, c.y() - 3.5, 3.6, 1.6));
        }
        // The belt, its buckle, and the holster on the front hip.
        shadeShape(p, T.map(capsule(QPointF(-33, -3), QPointF(31, -3), 5, 5)), QColor(40, 28, 22), L, 0.8f, 1.2f);
        QPainterPath buckle;
        buckle.addRoundedRect(QRectF(6, -8, 12, 10), 2, 2);
        shadeShape(p, T.map(buckle), QColor(140, 126, 100), L, 1.0f, 1.0f);
        QPainterPath holster;
        holster.moveTo(kHolster + QPointF(-8, -4));
        holster.lineTo(kHolster + QPointF(6, -4));
        holster.lineTo(kHolster + QPointF(8, 26));
        holster.cubicTo(kHolster + QPointF(6, 32), kHolster + QPointF(-2, 32), kHolster + QPointF(-4, 26));
        holster.closeSubpath();
        shadeShape(p, holster, QColor(72, 50, 34), L, 0.8f, 1.0f);
        if (!s.pistolOut) {
            QPainterPath butt;
            butt.addRoundedRect(QRectF(kHolster.x() - 7, kHolster.y() - 14, 9, 12), 2, 2);
            shadeShape(p, butt, QColor(60, 46, 38), L, 0.8f, 0.8f);
        }
    }

    // The head: a bearded jaw under an iron helm with a brim and a nose guard, turned to his aim.
    {
        QTransform H;
        H.translate(neck.x(), neck.y());
        H.rotateRadians(s.lean * 0.6f + s.head);
        shadeShape(p, H.map(capsule(QPointF(0, 4), QPointF(2, -8), 9, 9)), skin, L, 0.6f, 1.0f);
        QPainterPath face;
        face.moveTo(-10, -6);
        face.cubicTo(-14, -20, -8, -34, 6, -34);
        face.cubicTo(16, -34, 20, -26, 20, -18);
        face.lineTo(22, -12);
        face.cubicTo(20, -4, 14, 2, 4, 2);
        face.cubicTo(-4, 2, -8, -2, -10, -6);
        face.closeSubpath();
        shadeShape(p, H.map(face), skin, L, 0.8f, 1.4f);
        QPainterPath beard;
        beard.moveTo(-6, -10);
        beard.cubicTo(0, -14, 14, -14, 21, -12);
        beard.cubicTo(20, -2, 14, 4, 4, 4);
        beard.cubicTo(-4, 4, -8, -2, -6, -10);
        beard.closeSubpath();
        shadeShape(p, H.map(beard), QColor(64, 44, 34), L, 0.6f, 1.0f);
        grain(p, H.map(beard), 1370, 60, QColor(20, 12, 8, 150), QColor(140, 110, 90, 90), 1.0f);
        p.save();
        p.setTransform(H, true);
        p.setPen(QPen(QColor(30, 14, 12), 1.2));
        p.drawLine(QPointF(12, -10), QPointF(19, -11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(16, 10, 10));
        p.drawEllipse(QPointF(12, -22), 3.0, 2.0);
        p.setBrush(QColor(230, 220, 200));
        p.drawEllipse(QPointF(13, -22), 1.2, 1.0);
        p.restore();
        QPainterPath helm;
        helm.moveTo(-14, -24);
        helm.cubicTo(-16, -44, -2, -52, 8, -50);
        helm.cubicTo(18, -48, 24, -40, 22, -26);
        helm.lineTo(-14, -24);
        helm.closeSubpath();
        shadeShape(p, H.map(helm), QColor(86, 88, 96), L, 1.0f, 1.8f);
        grain(p, H.map(helm), 1371, 60, QColor(20, 16, 16, 120), QColor(210, 200, 190, 60), 1.0f);
        QPainterPath brim;
        brim.moveTo(-20, -24);
        brim.cubicTo(-6, -29, 16, -29, 30, -24);
        brim.cubicTo(16, -21, -6, -21, -20, -24);
        brim.closeSubpath();
        shadeShape(p, H.map(brim), QColor(96, 96, 104), L, 1.0f, 1.0f);
        QPainterPath guard;
        guard.addRect(QRectF(16, -25, 3, 13));
        shadeShape(p, H.map(guard), QColor(100, 100, 108), L, 1.0f, 0.6f);
        p.save();
        p.setTransform(H, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 160, 150));
        for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(-10 + i * 7, -27), 1.0, 1.0);
        p.restore();
        // The scarf round his neck, its end whipping out behind on the wind.
        QPainterPath scarf;
        const QPointF k = H.map(QPointF(-2, 4));
        scarf.moveTo(k + QPointF(-4, -6));
        scarf.cubicTo(k + QPointF(-20, -6 + 4 * std::sin(w)), k + QPointF(-34, -2 + 6 * std::sin(w + 1.2f)),
                      k + QPointF(-50, 2 + 8 * std::sin(w + 2.2f)));
        scarf.lineTo(k + QPointF(-46, 10 + 7 * std::sin(w + 2.6f)));
        scarf.cubicTo(k + QPointF(-32, 8 + 6 * std::sin(w + 1.6f)), k + QPointF(-18, 6 + 3 * std::sin(w + 0.6f)),
                      k + QPointF(-4, 8));
        scarf.closeSubpath();
        shadeShape(p, scarf, QColor(110, 34, 28), L, 0.8f, 1.2f);
        shadeShape(p, capsule(k + QPointF(-10, 0), k + QPointF(10, 2), 7, 7), QColor(120, 38, 30), L, 0.8f, 1.2f);
    }

    drawShotgun(p, s, L);
    // The trigger hand shows round the grip, so the gun never looks to float.
    drawFist(p, s.grip + QPointF(0, 2), s.gunAng, L);
    // The near arm: on the fore-end, or at the holster, or out with the pistol.
    {
        QPointF hand = s.onFore ? foreEnd(s) + QPointF(0, 2) : s.hand;
        const float ang = s.onFore ? s.gunAng : s.handAng;
        const QPointF el = joint(shF, hand, 50, 48, [](QPointF e) { return float(e.y()); });
        if (s.pistolOut) drawPistol(p, hand, s.handAng, L);
        drawArm(p, shF, el, hand, ang, coat, L);
    }

    const QTransform g = gunFrame(s);
    if (s.jerk) {
        p.save();
        p.setPen(QPen(QColor(236, 226, 210, 210), 1.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            const QPointF a = g.map(QPointF(24 + i * 8, 6 + i));
            p.drawLine(a + QPointF(0, 4), a + QPointF(-2, 11));
        }
        p.restore();
    }
    if (s.shell >= 0) {
        const QPointF port = g.map(QPointF(8, -10));
        const QPointF path[] = {QPointF(2, -10), QPointF(-8, -22), QPointF(-18, -8)};
        drawShell(p, port + path[std::min(s.shell, 2)], 40.0f + 110.0f * s.shell);
    }
    if (s.sgFlash > 0.9f) {
        drawFlash(p, fx, muzzle, s.gunAng, 1.0f, 1381);
    } else if (s.sgFlash > 0) {
        const QPointF d(std::cos(s.gunAng), std::sin(s.gunAng));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 150, 50));
        p.drawEllipse(muzzle + d * 3, 3.0, 2.2);
    }
    if (s.pFlash > 0.9f) drawFlash(p, fx, pistolMuzzle(s), s.handAng, 0.7f, 1382);
    if (s.smoke >= 0) drawSmoke(p, fx, f < 40 ? muzzleOf(aimPose(0)) : muzzleOf(stancePose(0)), s.smoke, 1.0f);
    if (s.pSmoke >= 0) drawSmoke(p, fx, pistolMuzzle(stancePose(0)), 1, 0.6f);
}

// One frame of the warden on the key: his own pixels where he covers more than half a pixel, smoke
// and glare stippled in by their strength, exact black everywhere else.
QImage wardenFrame(int f) {
    return keyedFigureFrame(kWarden, [f](QPainter& body, QPainter& fx) { drawWarden(body, fx, f); }, bayerStipple);
}

// ---- the tower top ------------------------------------------------------------------------------
QImage paintPlate() {
    const Lighting L = towerLights();
    QImage hi = makeCanvas(512 * kSuper, 384 * kSuper);
    // The night sky: deep blue to black, torn cloud lit from behind by the moon, a scatter of stars.
    fillPixels(hi, [&](int px, int py) {
        const float x = (px + 0.5f) / kSuper, y = (py + 0.5f) / kSuper;
        const float t = y / 300.0f;
        float r = lerpf(10, 30, t), g = lerpf(12, 26, t), b = lerpf(26, 40, t);
        const float d = std::hypot(x - float(kMoon.x()), y - float(kMoon.y()));
        const float halo = std::exp(-d / 70.0f);
        r += 60 * halo, g += 70 * halo, b += 90 * halo;
        const float cl = fbm(x * 0.012f + y * 0.004f, y * 0.03f, 5, 1310);
        const float cover = smoothstep(0.45f, 0.7f, cl) * (1 - smoothstep(200, 250, y) * 0.5f);
        const float edge = smoothstep(0.45f, 0.55f, cl) * (1 - smoothstep(0.55f, 0.7f, cl));
        const float lit = 0.5f + 1.2f * halo;
        r = lerpf(r, 22 + 40 * lit * edge, cover);
        g = lerpf(g, 22 + 46 * lit * edge, cover);
        b = lerpf(b, 32 + 60 * lit * edge, cover);
        if (hashUnit(px / 2, py / 2, 1311) > 0.9985f && cover < 0.3f) r = g = b = 200;
        return qRgb(std::clamp(int(r), 1, 255), std::clamp(int(g), 1, 255), std::clamp(int(b), 1, 255));
    });
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The moon.
    glow(p, kMoon, 40, QColor(170, 190, 230), 0.35);
    {
        QRadialGradient mg(kMoon + QPointF(-4, -4), 20);
        mg.setColorAt(0, QColor(236, 236, 224));
        mg.setColorAt(1, QColor(180, 186, 190));
        p.setPen(Qt::NoPen);
        p.setBrush(mg);
        p.drawEllipse(kMoon, 17, 17);
        p.setBrush(QColor(150, 156, 164, 120));
        p.drawEllipse(kMoon + QPointF(5, -3), 4, 3.5);
        p.drawEllipse(kMoon + QPointF(-6, 6), 5, 3.5);
        p.drawEllipse(kMoon + QPointF(2, 9), 2.5, 2);
    }
    // Far crags and a second tower on them, black against the sky.
    {
        QPainterPath far;
        far.moveTo(0, 384);
        Rng r(1320);
        for (float x = 0; x <= 512; x += 8) far.lineTo(x, 214 - 26 * fbm(x * 0.01f, 0, 4, 1321) - r.range(0, 4));
        far.lineTo(512, 384);
        far.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(18, 20, 30));
        p.drawPath(far);
        QPainterPath near;
        near.moveTo(0, 384);
        for (float x = 0; x <= 512; x += 6) near.lineTo(x, 238 - 30 * fbm(x * 0.015f + 3, 1, 4, 1322));
        near.lineTo(512, 384);
        near.closeSubpath();
        p.setBrush(QColor(12, 12, 18));
        p.drawPath(near);
        p.setBrush(QColor(14, 14, 20));
        p.drawRect(QRectF(392, 150, 22, 70));
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(388 + i * 8, 142, 5, 10));
        p.setBrush(QColor(255, 170, 80, 200));
        p.drawRect(QRectF(401, 170, 3, 5));
    }
    p.end();
    // The parapet: merlons and the crest between them, then the wall down to the tower's floor.
    StoneStyle wall;
    wall.brickW = 38, wall.brickH = 18, wall.seed = 1330, wall.stone = QColor(86, 82, 84);
    wall.mortarColour = QColor(18, 16, 18), wall.variation = 0.26f;
    for (float x = -10; x < 512; x += 86) paintStoneWall(hi, kSuper, QRectF(x, kMerlonTop, 50, kWallTop - kMerlonTop), wall, L);
    paintStoneWall(hi, kSuper, QRectF(0, kWallTop, 512, kFloorTop - kWallTop), wall, L);
    StoneStyle floor = wall;
    floor.brickW = 40, floor.brickH = 14, floor.seed = 1331, floor.stone = QColor(74, 68, 66);
    paintFloor(hi, kSuper, QRectF(0, kFloorTop, 512, 384 - kFloorTop), 250, 256, floor, L);
    p.begin(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // Coping stones: a lip along each top, light from above, shadow beneath.
    auto coping = [&](QRectF r) {
        QPainterPath c;
        c.addRect(r);
        shadeShape(p, c, QColor(104, 100, 100), L, 1.0f, 1.0f);
        p.fillRect(QRectF(r.left(), r.bottom(), r.width(), 3), QColor(0, 0, 0, 110));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(170, 180, 210, 60));
    };
    for (float x = -10; x < 512; x += 86) coping(QRectF(x - 2, kMerlonTop - 4, 54, 5));
    coping(QRectF(0, kWallTop - 4, 512, 5));
    // Moss and damp down the stones; the floor wet and cracked.
    {
        Rng r(1332);
        for (int i = 0; i < 40; ++i) {
            const float x = r.range(0, 512), y = r.range(kWallTop, kFloorTop - 10);
            QLinearGradient g(0, y, 0, y + 40);
            g.setColorAt(0, QColor(10, 12, 10, 0));
            g.setColorAt(0.3, QColor(10, 14, 10, 50 + r.irange(0, 40)));
            g.setColorAt(1, QColor(10, 12, 10, 0));
            p.fillRect(QRectF(x, y, r.range(3, 9), 40), g);
        }
        p.fillRect(QRectF(0, kFloorTop - 2, 512, 4), QColor(0, 0, 0, 120));
        for (int i = 0; i < 12; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 140, 180, 30 + r.irange(0, 30)));
            p.drawEllipse(QPointF(r.range(0, 512), r.range(340, 380)), r.range(8, 24), r.range(1.5f, 3));
        }
    }
    // The banner's pole behind the crest, and a torch on the right-hand merlon.
    drawPole(p, L);
    glow(p, kTorch + QPointF(0, -36), 70, QColor(255, 130, 40), 0.3);
    drawWallTorch(p, kTorch, 1.0f, 0.4f, 1340);
    glow(p, kTorch + QPointF(0, 40), 90, QColor(255, 120, 40), 0.12);
    // Bones and a dropped helm by the wall; the warden's shadow where he stands.
    {
        QPainterPath skull;
        skull.addEllipse(QPointF(344, 352), 9, 7.5);
        shadeShape(p, skull, QColor(190, 176, 150), L, 0.8f, 1.0f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 20, 16));
        p.drawEllipse(QPointF(340, 352), 2.2, 2.2);
        p.drawEllipse(QPointF(347, 352), 2.2, 2.2);
        shadeShape(p, capsule(QPointF(360, 360), QPointF(392, 356), 2.2, 2.6), QColor(180, 166, 140), L, 0.8f, 0.8f);
        shadeShape(p, capsule(QPointF(378, 366), QPointF(404, 372), 2.0, 2.4), QColor(176, 162, 136), L, 0.8f, 0.8f);
        QPainterPath helm;
        helm.moveTo(420, 372);
        helm.cubicTo(420, 354, 448, 354, 448, 372);
        helm.closeSubpath();
        shadeShape(p, helm, QColor(90, 86, 84), L, 1.0f, 1.2f);
    }
    softShadow(p, QPointF(128, 376), 62, 7, 0.7);
    // The corners fall away into the dark.
    darkenCorners(p, QPointF(256, 210), 380, 0.6, 140, QRectF(0, 0, 512, 384));
    p.end();
    return hi;
}

// ---- sound --------------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave windFlyWave() {
    // Wind over the battlements, gusting and whistling in the crenels, and flies at the bones
    // buzzing close and away. Every slow change turns a whole number of times in the loop, and the
    // ends are folded together besides.
    const float loopSec = 6.0f;
    const int n = int(kRate * loopSec);
    const int overlap = kRate / 2;
    std::vector<float> s(n + overlap, 0.0f);
    Noise noise(1390);
    Biquad low = Biquad::lowpass(kRate, 260, 0.7f);
    Biquad mid = Biquad::bandpass(kRate, 520, 0.9f);
    float z1 = 0, z2 = 0;
    // The whistle: a narrow band whose pitch follows the gusts.
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float gust = 0.55f + 0.25f * std::sin(kTau * t / loopSec) + 0.2f * std::sin(kTau * 3 * t / loopSec + 1.1f);
        const float w = noise.white();
        const float fc = 700 + 500 * gust;
        const float q = 9;
        const float w0 = kTau * fc / kRate, c = std::cos(w0), al = std::sin(w0) / (2 * q), a0 = 1 + al;
        const float b0 = al / a0, a1 = -2 * c / a0, a2 = (1 - al) / a0;
        const float y = b0 * w + z1;
        z1 = -a1 * y + z2;
        z2 = -b0 * w - a2 * y;
        s[i] = low(w) * 1.8f * gust + mid(noise.white()) * 0.6f * gust * gust + y * 0.35f * gust * gust;
    }
    // Flies: buzzing saw tones with a wobble, each swelling as it passes near.
    Rng r(1391);
    for (int k = 0; k < 5; ++k) {
        const float f0 = r.range(170, 240), start = r.range(0, loopSec), dur = r.range(1.2f, 2.6f), lvl = r.range(0.03f, 0.06f);
        float ph = 0;
        for (int i = 0; i < int(dur * kRate); ++i) {
            const float t = float(i) / kRate;
            const size_t at = size_t((start + t) * kRate) % size_t(n);
            const float f = f0 * (1 + 0.04f * std::sin(kTau * 5.3f * t + k) + 0.03f * std::sin(kTau * 1.1f * t));
            ph += kTau * f / kRate;
            // A rasping buzz, but band-limited so nothing steps sharply.
            const float saw = std::sin(ph) + 0.5f * std::sin(2 * ph) + 0.33f * std::sin(3 * ph) + 0.25f * std::sin(4 * ph);
            const float env = std::sin(kPi * t / dur);
            s[at] += saw * lvl * env * env;
            if (at < size_t(overlap)) s[at + size_t(n)] += saw * lvl * env * env;
        }
    }
    // Cut where the wave is calmest, so the joint is no louder a step than its neighbours.
    int cut = n;
    for (int c = n - 400; c <= n; ++c)
        if (std::fabs(s[c] - s[c - 1]) < std::fabs(s[cut] - s[cut - 1])) cut = c;
    std::vector<float> loop = makeLoop(s, cut, overlap);
    normalise(loop, 0.7f);
    return {kRate, loop};
}

}  // namespace

SceneArt v1Scene13() {
    SceneArt art;
    art.title = "13";
    art.backgroundName = "Vorka13.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // The banner as the tower shows it before the wind moves it; the warden is only ever drawn over
    // his own bare patch of the tower.
    paintRest(master, kBanner, 0, drawBanner);
    art.background = downsample(master, kSuper);

    std::vector<QImage> warden;
    for (int f = 0; f < kWardenFrames; ++f) warden.push_back(wardenFrame(f));
    Actor wardenActor{"B WARDEN", kWarden, warden};
    wardenActor.keyed = true;
    art.actors = {Actor{"A BANNER", kBanner, renderFrames(plate, kBanner, kBannerFrames, drawBanner)},
                  Actor{"PATCH UNDER WARDEN", kWarden, {crop(art.background, kWarden.x, kWarden.y, kWarden.w, kWarden.h)}},
                  wardenActor};
    art.files = {{"sc13_1.bmp", 0, 0, 3, 5, 0, {}}, {"sc13_2.bmp", 0, 15, 3, 5, 0, {}}, {"sc13_3.bmp", 0, 30, 3, 5, 0, {}}};
    for (int page = 0; page < 30; ++page)
        art.files.push_back({"sc13a_" + std::to_string(page) + ".bmp", 2, page * 2, 2, 1, 0, {}});
    art.files.push_back({"sc13a_30.bmp", 1, 0, 1, 1, 0, {}});
    auto moment = [](int a, int b) { return std::vector<std::pair<int, int>>{{1, 0}, {0, a}, {2, b}}; };
    art.moments = {moment(0, 0),   moment(4, 9),   moment(8, 15),  moment(12, 18), moment(14, 21),
                   moment(18, 28), moment(22, 35), moment(26, 40), moment(28, 51), moment(30, 54),
                   moment(32, 57), moment(34, 45)};
    art.sounds = {{"windfly", windFlyWave()}};
    return art;
}

}  // namespace assetgen
