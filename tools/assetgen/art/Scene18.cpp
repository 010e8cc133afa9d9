// Scene 18, the pit. A great fire serpent rises out of a lava well in a cavern: it sways, breathes
// and once in every pass rears back and roars, its jaws lit from within. The upper and lower parts
// are cut from the same painted frames, so they meet without a seam.
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <vector>

#include "art/Common.h"
#include "art/Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr Rect kA{208, 33, 144, 198}, kB{203, 231, 211, 148};
constexpr int kFrames = 100;

Lighting caveLights() {
    Lighting l;
    l.ambient = QColor(12, 8, 10);
    l.lights.push_back({QPointF(300, 372), QColor(255, 110, 30), 240, 1.6f});
    l.lights.push_back({QPointF(72, 230), QColor(255, 150, 60), 150, 1.0f});
    l.lights.push_back({QPointF(448, 230), QColor(255, 150, 60), 150, 1.0f});
    return l;
}

struct Pose {
    float roar;   // 0..1, the jaws open and the head rears back
    float sway;   // -1..1
    float breathe;
    float phase;  // 0..1 over the whole pass
};

Pose poseAt(int f) {
    const float t = f / float(kFrames);
    Pose s;
    s.phase = t;
    s.sway = std::sin(kTau * t);
    s.breathe = 0.5f - 0.5f * std::cos(kTau * t * 4);
    // A smooth bump between 40% and 75% of the pass; zero (with zero slope) elsewhere so it loops.
    const float r = std::clamp((t - 0.4f) / 0.35f, 0.0f, 1.0f);
    s.roar = std::pow(std::sin(3.14159265f * r), 2.0f);
    return s;
}

// Spine point at s in [0, 1] (0 in the lava, 1 at the head).
QPointF spine(const Pose& p, float s) {
    const float y = 386 - s * (300 - 16 * p.roar) + p.breathe * 2 * s;
    const float x = 300 + 24 * std::sin(kTau * (p.phase + s * 0.55f)) * s * 0.9f - 14 * p.roar * s * s +
                    10 * std::sin(kTau * s * 0.8f);
    return {x, y};
}

float bodyWidth(float s) { return 30 - 15 * s; }

void drawSerpent(QPainter& p, int f) {
    const Pose s = poseAt(f);
    const Lighting L = caveLights();
    // Body: one continuous tapering outline along the spine, then belly plates and back spines.
    const int n = 48;
    std::vector<QPointF> left, right, centre;
    for (int i = 0; i <= n; ++i) {
        const float u = i / float(n) * 0.9f;
        const QPointF c = spine(s, u), next = spine(s, u + 0.01f);
        const QPointF d = next - c;
        const float len = std::max(0.01f, float(std::hypot(d.x(), d.y())));
        const QPointF nrm(-d.y() / len, d.x() / len);
        const float w = bodyWidth(u) * (1.0f + 0.04f * s.breathe);
        left.push_back(c + nrm * w);
        right.push_back(c - nrm * w);
        centre.push_back(c);
    }
    QPainterPath body;
    body.moveTo(left.front());
    for (const QPointF& q : left) body.lineTo(q);
    for (auto it = right.rbegin(); it != right.rend(); ++it) body.lineTo(*it);
    body.closeSubpath();
    shadeShape(p, body, QColor(128, 40, 24), L, 1.0f, 3.0f);
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    for (int i = 1; i < n; ++i) {
        // Belly plates: arcs across the front, catching the lava light.
        const QPointF a = lerpp(centre[i], right[i], 0.95f), b = lerpp(centre[i], left[i], 0.2f);
        p.setPen(QPen(QColor(240, 150, 60, 110), 1.2));
        p.drawLine(a, b);
        if (i % 2 == 0) {  // scales on the flank
            p.setPen(QPen(QColor(40, 10, 8, 130), 1.0));
            p.drawLine(lerpp(centre[i], left[i], 0.3f), lerpp(centre[i + 1], left[i + 1], 0.85f));
        }
    }
    p.restore();
    for (int i = 2; i < n; i += 3) {
        QPainterPath spike;
        const QPointF back = left[i];
        const QPointF out = (left[i] - centre[i]) / std::max(0.01, std::hypot(left[i].x() - centre[i].x(), left[i].y() - centre[i].y()));
        spike.moveTo(back + QPointF(0, -3));
        spike.lineTo(back + out * 8 + QPointF(0, 2));
        spike.lineTo(back + QPointF(0, 3));
        spike.closeSubpath();
        shadeShape(p, spike, QColor(70, 30, 26), L, 1.0f, 1.0f);
    }
    // Glowing cracks along the body pulse with its breath.
    for (int i = 2; i < 18; ++i) {
        const float u = i / 20.0f;
        const QPointF c = spine(s, u);
        glow(p, c, bodyWidth(u) * 0.5, QColor(255, 120, 30), 0.10 + 0.08 * s.breathe);
    }
    // Head.
    const QPointF neck = spine(s, 0.88f);
    const QPointF head = spine(s, 0.93f) + QPointF(-2 - 6 * s.roar, -4);
    const float tilt = -0.25f - 0.45f * s.roar + 0.06f * s.sway;
    p.save();
    p.translate(head);
    p.rotate(tilt * 57.3f);
    p.scale(1.45, 1.45);
    const float open = 0.15f + 0.85f * s.roar;
    // Lower jaw.
    p.save();
    p.rotate(open * 28);
    QPainterPath jaw;
    jaw.moveTo(8, 2);
    jaw.lineTo(-34, 4);
    jaw.quadTo(-30, 12, 4, 12);
    jaw.closeSubpath();
    shadeShape(p, jaw, QColor(130, 44, 28), L, 1.0f, 1.5f);
    p.restore();
    // Fire inside the mouth.
    if (open > 0.2f) glow(p, QPointF(-16, 6), 10 + 10 * s.roar, QColor(255, 170, 60), 0.6 * s.roar + 0.1);
    // Upper skull with horns and a brow ridge.
    QPainterPath skull;
    skull.moveTo(14, -8);
    skull.cubicTo(8, -18, -16, -14, -36, -2);
    skull.lineTo(-36, 4);
    skull.lineTo(10, 6);
    skull.quadTo(18, 2, 14, -8);
    for (int k = 0; k < 2; ++k) {
        QPainterPath horn;
        const QPointF b(6 - k * 5, -12 + k * 2);
        horn.moveTo(b);
        horn.cubicTo(b + QPointF(10, -6), b + QPointF(20, -4), b + QPointF(26, 4 + k * 3));
        horn.cubicTo(b + QPointF(16, -1), b + QPointF(10, 0), b + QPointF(-2, 3));
        horn.closeSubpath();
        shadeShape(p, horn, QColor(190, 170, 140), L, 1.0f, 1.2f);
    }
    shadeShape(p, skull, QColor(165, 60, 34), L, 1.0f, 2.0f);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k) {  // teeth
        p.setBrush(QColor(240, 225, 190));
        QPainterPath tooth;
        tooth.moveTo(-30 + k * 7, 4);
        tooth.lineTo(-28 + k * 7, 8);
        tooth.lineTo(-26 + k * 7, 4);
        p.drawPath(tooth);
    }
    glow(p, QPointF(-6, -6), 6, QColor(255, 220, 60), 0.7);
    p.setBrush(QColor(255, 240, 150));
    p.drawEllipse(QPointF(-6, -6), 2.6, 1.6);
    p.setBrush(QColor(20, 6, 4));
    p.drawEllipse(QPointF(-6, -6), 0.6, 1.4);
    p.restore();
    (void)neck;
    // Breath of embers when roaring.
    if (s.roar > 0.3f) {
        Rng r(900u + static_cast<uint32_t>(f));
        for (int i = 0; i < 12; ++i) {
            const QPointF e = head + QPointF(-30 - r.range(0, 40) * s.roar, r.range(-10, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 200, 90, int(200 * s.roar)));
            p.drawEllipse(e, 1.0, 1.0);
        }
    }
    // The well's rim in front of the body, and the lava's lip around it.
    QPainterPath rim;
    rim.moveTo(226, 379);
    rim.cubicTo(236, 352, 372, 350, 392, 379);
    rim.closeSubpath();
    p.setPen(Qt::NoPen);
    QLinearGradient lava(0, 355, 0, 379);
    lava.setColorAt(0, QColor(255, 220, 110));
    lava.setColorAt(0.4, QColor(250, 120, 30));
    lava.setColorAt(1, QColor(150, 30, 10));
    p.setBrush(lava);
    p.drawPath(rim);
    for (int i = 0; i < 6; ++i) {  // slow bubbles that repeat every pass
        const float t = std::fmod(s.phase * 2 + i / 6.0f, 1.0f);
        const QPointF b(245 + i * 23, 372 - 4 * std::sin(3.14159265f * t));
        p.setBrush(QColor(255, 235, 150, int(200 * std::sin(3.14159265f * t))));
        p.drawEllipse(b, 3 * t + 1, 2 * t + 0.5);
    }
}

QImage paintPlate() {
    const int W = 512, H = 384;
    QImage hi = makeCanvas(W * kSuper, H * kSuper);
    const Lighting L = caveLights();
    paintRock(hi, kSuper, QRectF(0, 0, W, H), QColor(110, 80, 70), 181, L, 0.035f);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // A darker vault behind the serpent.
    QRadialGradient vault(QPointF(300, 170), 170);
    vault.setColorAt(0, QColor(6, 3, 4, 200));
    vault.setColorAt(1, QColor(6, 3, 4, 0));
    p.fillRect(QRectF(0, 0, W, H), vault);
    // Stalactites.
    Rng r(18);
    for (int i = 0; i < 14; ++i) {
        const qreal x = r.range(0, W), len = r.range(14, 48), w = r.range(5, 12);
        QPainterPath st;
        st.moveTo(x - w, 0);
        st.lineTo(x + w, 0);
        st.lineTo(x + r.range(-2, 2), len);
        st.closeSubpath();
        shadeShape(p, st, QColor(90, 64, 56), L, 1.0f, 1.5f);
    }
    // The lava river along the floor and its glow.
    QPainterPath river;
    river.moveTo(0, 372);
    river.cubicTo(120, 356, 420, 360, W, 368);
    river.lineTo(W, H);
    river.lineTo(0, H);
    river.closeSubpath();
    QLinearGradient lava(0, 356, 0, H);
    lava.setColorAt(0, QColor(255, 200, 90));
    lava.setColorAt(0.5, QColor(230, 90, 20));
    lava.setColorAt(1, QColor(120, 24, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(lava);
    p.drawPath(river);
    // Braziers on ledges at both sides.
    for (int side = 0; side < 2; ++side) {
        const QPointF b(side ? 448 : 72, 262);
        QPainterPath bowl;
        bowl.moveTo(b + QPointF(-16, -6));
        bowl.lineTo(b + QPointF(16, -6));
        bowl.quadTo(b + QPointF(12, 8), b + QPointF(0, 8));
        bowl.quadTo(b + QPointF(-12, 8), b + QPointF(-16, -6));
        shadeShape(p, bowl, QColor(80, 76, 80), L, 1.0f, 1.5f);
        shadeShape(p, capsule(b + QPointF(0, 8), b + QPointF(0, 60), 3, 5), QColor(70, 66, 70), L, 1.0f, 1.5f);
        drawFlame(p, b + QPointF(0, -6), 22, 34, side ? 0.55f : 0.1f, 180 + side);
    }
    p.end();
    return hi;
}

}  // namespace

SceneArt scene18() {
    SceneArt art;
    art.title = "18";
    art.backgroundName = "Vorka18.gif";
    QImage plate = paintPlate();
    QImage master = plate;
    paintRest(master, kA, 0, drawSerpent);
    paintRest(master, kB, 0, drawSerpent);
    art.background = downsample(master, kSuper);
    art.actors = {Actor{"A SERPENT UPPER", kA, renderFrames(plate, kA, kFrames, drawSerpent)},
                  Actor{"B SERPENT LOWER", kB, renderFrames(plate, kB, kFrames, drawSerpent)}};
    for (int page = 0; page < 13; ++page)
        art.files.push_back({"sc18a_" + std::to_string(page) + ".gif", 0, page * 8, 4, 2, 0, {}});
    for (int page = 0; page < 12; ++page)
        art.files.push_back({"sc18b_" + std::to_string(page) + ".gif", 1, page * 9, 3, 3, 0, {}});
    for (int f : {1, 30, 45, 55, 62, 80}) art.moments.push_back({{0, f}, {1, f}});
    return art;
}

}  // namespace assetgen
