// Scene 6, the broken chapel. A mercenary with an iron rocket tube waits in the moonlight that
// falls through a hole in the vault of a ruined chapel. He looks about, shoulders the tube and
// aims: it only clicks. He peers down its muzzle, tries again, twice, and peers again; in a temper
// he rams it on the flags, slaps it, and it goes off straight up into the vault. The blast above
// makes him cower; nothing comes down, so he cheers and shakes the tube at the sky, until he hears
// the vault crack, looks up and screams. A slab of the vault with its carved boss comes down on
// him and leaves a mess of rubble and blood. A candle gutters on a corbel, eyes blink in a hole in
// the wall, water drips from the string course and a torch burns on the pier.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
constexpr int W = 512, H = 384;

constexpr Rect kFigureRect{107, 157, 134, 187};
constexpr Rect kSlabRect{71, 0, 261, 49};  // drawn lower each tick; rests at y 280
constexpr Rect kDebrisRect{146, 323, 91, 33};
constexpr Rect kCandleRect{70, 58, 14, 17};
constexpr Rect kEyesRect{191, 75, 14, 19};
constexpr Rect kDripRect{325, 154, 11, 24};
constexpr Rect kTorchRect{438, 59, 15, 32};
constexpr int kSlabRestY = 280;
constexpr int kAmbientAB = 6, kAmbientCD = 7, kDebrisFrames = 6;

constexpr float kWallBase = 262;   // where the back wall meets the floor
constexpr float kGround = 331;     // where the mercenary stands
constexpr float kCourse = 150;     // the string course along the wall
const QPointF kCandleBase(77, 71.5);
const QPointF kHole(198, 86);       // the little opening the eyes look out of
const QPointF kDripLip(330.5, 157);
const QPointF kTorchFlame(445.5, 88);
const QPointF kBrazier(398, 318);
const QPointF kMoonHole(196, 14);


// A tapered limb as one clean outline: a quad with a round end at each joint, so its outline and
// rim of light never cross its inside.
QPainterPath limb(QPointF a, QPointF b, qreal wa, qreal wb) {
    const QPointF d = b - a;
    const qreal len = std::max(1e-3, std::hypot(d.x(), d.y()));
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF({a + n * wa, b + n * wb, b - n * wb, a - n * wa, a + n * wa}));
    path.addEllipse(a, wa, wa);
    path.addEllipse(b, wb, wb);
    return path.simplified();
}

void shadeArea(QImage& hi, QRectF area, const std::function<void(float, float, QRgb&)>& fn) {
    const int x0 = std::max(0, int(area.left() * kSuper)), x1 = std::min(hi.width(), int(std::ceil(area.right() * kSuper)));
    const int y0 = std::max(0, int(area.top() * kSuper)), y1 = std::min(hi.height(), int(std::ceil(area.bottom() * kSuper)));
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(hi.scanLine(py));
        for (int px = x0; px < x1; ++px) fn((px + 0.5f) / kSuper, (py + 0.5f) / kSuper, row[px]);
    }
}

Lighting chapelLights() {
    Lighting l;
    l.ambient = QColor(12, 11, 15);
    l.lights.push_back({QPointF(190, 60), QColor(140, 165, 220), 300, 0.85f});   // moon through the vault
    l.lights.push_back({kTorchFlame + QPointF(0, -6), QColor(255, 150, 60), 210, 1.35f});
    l.lights.push_back({kBrazier + QPointF(0, -12), QColor(255, 115, 40), 190, 1.25f});
    l.lights.push_back({kCandleBase + QPointF(0, -6), QColor(255, 170, 90), 70, 0.7f});
    return l;
}

// The mercenary is lit for the stage: the moon as a cold key from above, the brazier's coals as
// a warm fill from the right and low.
Lighting figureLights() {
    Lighting l;
    l.ambient = QColor(44, 38, 44);
    l.lights.push_back({QPointF(160, 110), QColor(165, 188, 240), 230, 1.7f});
    l.lights.push_back({QPointF(320, 290), QColor(255, 140, 64), 280, 1.7f});
    l.lights.push_back({QPointF(445, 80), QColor(255, 150, 70), 320, 0.7f});
    return l;
}

// A rough stone: a jittered polygon round a centre.
QPainterPath rockPath(QPointF c, float rx, float ry, uint32_t seed, int sides = 7) {
    Rng r(seed);
    QPainterPath p;
    const float a0 = r.range(0, kTau);
    for (int i = 0; i < sides; ++i) {
        const float a = a0 + kTau * i / sides + r.range(-0.25f, 0.25f);
        const float k = r.range(0.75f, 1.1f);
        const QPointF q = c + QPointF(std::cos(a) * rx * k, std::sin(a) * ry * k);
        if (i == 0) p.moveTo(q);
        else p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

void drawRock(QPainter& p, QPointF c, float rx, float ry, QColor base, uint32_t seed, const Lighting& L) {
    const QPainterPath path = rockPath(c, rx, ry, seed);
    shadeShape(p, path, base, L, 1.0f, std::min(rx, ry) * 0.3f);
    // A facet edge and grit.
    Rng r(seed + 9);
    p.save();
    p.setClipPath(path, Qt::IntersectClip);
    p.setPen(QPen(QColor(10, 8, 10, 120), std::max(0.4f, rx * 0.08f)));
    p.drawLine(c + QPointF(-rx * 0.7f, r.range(-ry * 0.3f, ry * 0.3f)), c + QPointF(rx * 0.2f, -ry * 0.8f));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < int(rx * 1.5f); ++i) {
        p.setBrush(QColor(0, 0, 0, int(r.range(20, 70))));
        p.drawEllipse(c + QPointF(r.range(-rx, rx), r.range(-ry, ry)), 0.4, 0.4);
    }
    p.restore();
}

// ---- the background -------------------------------------------------------------------------
void paintVault(QImage& hi, const Lighting& L) {
    // The vault above the wall: small courses of its webbing in deep shadow above the wall arch,
    // and a jagged hole where the moon shows.
    {
        QPainterPath web;
        web.moveTo(-1, -1);
        web.lineTo(-1, 64);
        web.lineTo(20, 64);
        web.cubicTo(34, 22, 76, 4, 122, 3);
        web.lineTo(280, 4);
        web.cubicTo(380, 6, 440, 20, 446, 60);
        web.lineTo(513, 60);
        web.lineTo(513, -1);
        web.closeSubpath();
        QImage vault = hi.copy();
        StoneStyle ws;
        ws.brickW = 24, ws.brickH = 10, ws.seed = 616, ws.stone = QColor(70, 66, 74), ws.mortar = 1.1f;
        paintStoneWall(vault, kSuper, QRectF(0, 0, W, 66), ws, L);
        shadeArea(hi, QRectF(0, 0, W, 66), [&](float x, float y, QRgb& px) {
            if (!web.contains(QPointF(x, y))) return;
            const QRgb v = vault.pixel(int(x * kSuper), int(y * kSuper));
            // The webbing curves away overhead: darker the higher it climbs.
            const float k = 0.35f + 0.4f * smoothstep(0, 60, y);
            px = toRgbNoKey(qRed(v) / 255.0f * k, qGreen(v) / 255.0f * k, qBlue(v) / 255.0f * k);
        });
    }
    shadeArea(hi, QRectF(0, 0, W, 46), [&](float x, float y, QRgb& px) {
        const float fall = 1.0f - smoothstep(0, 46, y);
        const float n = fbm(x * 0.05f, y * 0.08f, 4, 611);
        float r = qRed(px) / 255.0f, g = qGreen(px) / 255.0f, b = qBlue(px) / 255.0f;
        const float k = 1.0f - 0.75f * fall * (0.7f + 0.3f * n);
        px = toRgbNoKey(r * k, g * k, b * k);
    });
    // The night through the hole.
    QPainterPath hole;
    Rng r(612);
    hole.moveTo(118, -1);
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.0f;
        const float x = 118 + t * 164;
        const float y = 4 + 22 * std::sin(kPi * t) + r.range(-4, 4);
        hole.lineTo(x, y);
    }
    hole.lineTo(282, -1);
    hole.closeSubpath();
    shadeArea(hi, QRectF(110, 0, 180, 36), [&](float x, float y, QRgb& px) {
        if (!hole.contains(QPointF(x, y))) return;
        const float star = hashUnit(int(x * 1.3f), int(y * 1.3f), 613) > 0.988f ? 0.5f : 0.0f;
        const float cl = fbm(x * 0.03f, y * 0.09f, 4, 614);
        const float gy = y / 30.0f;
        float rr = 0.05f + 0.05f * gy + star, gg = 0.07f + 0.06f * gy + star, bb = 0.14f + 0.08f * gy + star * 1.1f;
        const float cloud = smoothstep(0.5f, 0.7f, cl) * 0.7f;
        rr = lerpf(rr, 0.22f, cloud), gg = lerpf(gg, 0.26f, cloud), bb = lerpf(bb, 0.36f, cloud);
        // The moon's halo to one side.
        const float dm = std::hypot(x - 236.0f, y - 9.0f);
        const float halo = std::exp(-dm / 16.0f) * 0.6f;
        rr += halo * 0.6f, gg += halo * 0.68f, bb += halo * 0.8f;
        if (dm < 6.5f) {
            const float e = smoothstep(6.5f, 5.6f, dm) * (0.85f + 0.15f * fbm(x * 0.5f, y * 0.5f, 3, 615));
            rr = lerpf(rr, 0.93f, e), gg = lerpf(gg, 0.93f, e), bb = lerpf(bb, 0.86f, e);
        }
        px = toRgbNoKey(rr, gg, bb);
    });
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // Broken edge of the vault: a lit lip and stones hanging on their mortar.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 160, 190, 170), 1.3));
    p.drawPath(hole);
    p.setPen(QPen(QColor(8, 7, 9, 200), 2.0));
    p.drawPath(hole.translated(0, 2.2));
    for (int i = 0; i < 7; ++i) {
        const float x = 126 + i * 24 + r.range(-6, 6);
        const float t = (x - 118) / 164;
        const float y = 6 + 22 * std::sin(kPi * t);
        drawRock(p, QPointF(x, y + 2), r.range(3, 6), r.range(2.5f, 4.5f), QColor(96, 92, 98), 620 + i, L);
    }
    // Ribs of the vault springing from the piers.
    auto rib = [&](QPointF a, QPointF c1, QPointF c2, QPointF b, float w) {
        QPainterPath path;
        path.moveTo(a);
        path.cubicTo(c1, c2, b);
        p.setPen(QPen(QColor(6, 5, 7, 200), w + 3.5, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path.translated(0, 1.5));
        p.setPen(QPen(QColor(40, 37, 44), w, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path);
        p.setPen(QPen(QColor(66, 62, 72), w * 0.55f, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path.translated(0, w * 0.12f));
        p.setPen(QPen(QColor(20, 18, 22, 200), 0.8, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path.translated(0, w * 0.38f));
        p.setPen(QPen(QColor(150, 165, 200, 80), w * 0.14f, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path.translated(0, -w * 0.3f));
        // The joints of the rib's stones.
        p.setPen(QPen(QColor(10, 9, 12, 200), 0.9));
        for (int i = 1; i < 9; ++i) {
            const QPointF q = path.pointAtPercent(i / 9.0), q2 = path.pointAtPercent(std::min(1.0, i / 9.0 + 0.01));
            QPointF d = q2 - q;
            d /= std::max(1e-3, std::hypot(d.x(), d.y()));
            const QPointF n(-d.y(), d.x());
            p.drawLine(q - n * w * 0.5, q + n * w * 0.5);
        }
    };
    rib(QPointF(20, 64), QPointF(34, 22), QPointF(76, 4), QPointF(122, 3), 10.0f);
    rib(QPointF(446, 60), QPointF(440, 20), QPointF(380, 6), QPointF(280, 4), 10.0f);

}

QPainterPath archPath(float x0, float x1, float spring, float base) {
    // A pointed arch: two arcs meeting at the apex.
    const float w = x1 - x0;
    QPainterPath a;
    a.moveTo(x0, base);
    a.lineTo(x0, spring);
    a.cubicTo(x0, spring - w * 0.45f, x0 + w * 0.35f, spring - w * 0.8f, x0 + w * 0.5f, spring - w * 0.95f);
    a.cubicTo(x1 - w * 0.35f, spring - w * 0.8f, x1, spring - w * 0.45f, x1, spring);
    a.lineTo(x1, base);
    a.closeSubpath();
    return a;
}

void paintFlags(QImage& hi, const Lighting& L) {
    // Square flagstones laid toward the vanishing point, cracked and worn, some sunk or missing.
    const QPointF vanish(232, 200);
    shadeArea(hi, QRectF(0, kWallBase, W, H - kWallBase), [&](float x, float y, QRgb& px) {
        const float depth = y - float(vanish.y());
        const float X = (x - float(vanish.x())) / depth * 60.0f, Z = 24000.0f / depth;
        const float tile = 40;
        const int row = int(std::floor(Z / tile));
        const float Xs = X + (row & 1) * tile * 0.45f;
        const int col = int(std::floor(Xs / tile));
        const float lu = Xs - col * tile, lv = Z - row * tile;
        const float edge = std::min({lu, tile - lu, lv, tile - lv});
        const float jag = (valueNoise(X * 0.3f, Z * 0.3f, 641) - 0.5f) * 1.4f;
        const float pxWorld = depth / 60.0f;
        const float joint = 1 - smoothstep(0.7f, 1.8f + 0.6f / pxWorld, edge + jag);
        const float var = (hashUnit(row, col, 642) - 0.5f) * 0.4f;
        const float tex = fbm(X * 0.08f, Z * 0.08f, 4, 643) - 0.5f;
        const float crack = smoothstep(0.9f, 0.97f, ridged(X * 0.04f + col, Z * 0.04f, 3, 644));
        const float dust = smoothstep(0.45f, 0.8f, fbm(X * 0.02f, Z * 0.02f, 3, 645));
        float lm[3];
        L.at(QPointF(x, y), QPointF(0, 0), lm);
        const float tone = (1 + var) * (1 + tex * 0.6f) * (1 - 0.85f * joint) * (1 - 0.6f * crack) * (1 + 0.25f * dust);
        const float grit = 0.9f + 0.2f * hashUnit(int(x * 2), int(y * 2), 646);
        const float fade = 0.6f + 0.4f * smoothstep(kWallBase, kWallBase + 100, y);
        const float k = tone * grit * fade;
        px = toRgbNoKey(0.30f * k * lm[0], 0.285f * k * lm[1], 0.28f * k * lm[2]);
    });
}

void paintPier(QImage& hi, float x0, float x1, float top, float base, const Lighting& L, uint32_t seed) {
    StoneStyle s;
    s.brickW = 30, s.brickH = 18, s.seed = seed, s.stone = QColor(98, 92, 96), s.mortar = 1.3f, s.variation = 0.18f;
    paintStoneWall(hi, kSuper, QRectF(x0, top, x1 - x0, base - top), s, L);
    // Rounded: darker at both sides, the moon's side a little brighter.
    shadeArea(hi, QRectF(x0, top, x1 - x0, base - top), [&](float x, float y, QRgb& px) {
        const float u = (x - x0) / (x1 - x0);
        const float k = 0.55f + 0.6f * std::sin(kPi * std::clamp(u * 0.9f + 0.08f, 0.0f, 1.0f));
        const float top_ = 0.6f + 0.4f * smoothstep(top, top + 60, y);
        px = toRgbNoKey(qRed(px) / 255.0f * k * top_, qGreen(px) / 255.0f * k * top_, qBlue(px) / 255.0f * k * top_);
        (void)y;
    });
}

void drawTorchMount(QPainter& p, QPointF base) {
    // The iron cup, haft and wall plate of the torch on the pier; the flame is the torch actor.
    Lighting own;
    own.ambient = QColor(40, 28, 22);
    own.lights.push_back({base + QPointF(0, -5), QColor(255, 150, 60), 20, 1.3f});
    QPainterPath plate;
    plate.addRoundedRect(QRectF(base.x() - 5, base.y() + 8, 10, 22), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 8, 8, 150));
    p.drawPath(plate.translated(1.2, 1.5));
    shadeShape(p, plate, QColor(70, 58, 52), own, 0.8f, 0.8f);
    p.setBrush(QColor(140, 110, 80));
    p.drawEllipse(base + QPointF(0, 11), 0.9, 0.9);
    p.drawEllipse(base + QPointF(0, 27), 0.9, 0.9);
    shadeShape(p, limb(base + QPointF(0, 20), base + QPointF(0, 3), 1.6, 2.0), QColor(110, 72, 42), own, 0.8f, 0.7f);
    QPainterPath cup;
    cup.moveTo(base + QPointF(-4.5, -1.5));
    cup.lineTo(base + QPointF(4.5, -1.5));
    cup.lineTo(base + QPointF(2.5, 4));
    cup.lineTo(base + QPointF(-2.5, 4));
    cup.closeSubpath();
    shadeShape(p, cup, QColor(90, 82, 80), own, 1.0f, 0.8f);
    QPainterPath pitch;
    pitch.addEllipse(base + QPointF(0, -1.2), 3.8, 1.6);
    p.setBrush(QColor(40, 22, 14));
    p.drawPath(pitch);
}

void drawBrazier(QPainter& p, const Lighting& L) {
    const QPointF c = kBrazier;
    softShadow(p, c + QPointF(0, 26), 26, 5, 0.7);
    // Three iron legs and a bowl of coals.
    for (float dx : {-13.0f, 0.0f, 13.0f}) {
        shadeShape(p, limb(c + QPointF(dx * 0.6f, 4), c + QPointF(dx * 1.3f, 26 - std::fabs(dx) * 0.2f), 1.4, 1.1),
                   QColor(70, 64, 66), L, 1.0f, 0.6f);
    }
    QPainterPath bowl;
    bowl.moveTo(c + QPointF(-19, -4));
    bowl.cubicTo(c + QPointF(-18, 12), c + QPointF(18, 12), c + QPointF(19, -4));
    bowl.closeSubpath();
    shadeShape(p, bowl, QColor(84, 76, 74), L, 1.0f, 1.0f);
    QPainterPath coals;
    coals.moveTo(c + QPointF(-19, -4));
    coals.cubicTo(c + QPointF(-14, -13), c + QPointF(14, -13), c + QPointF(19, -4));
    coals.cubicTo(c + QPointF(10, -0.5), c + QPointF(-10, -0.5), c + QPointF(-19, -4));
    coals.closeSubpath();
    p.setPen(Qt::NoPen);
    QRadialGradient g(c + QPointF(0, -5), 19);
    g.setColorAt(0, QColor(255, 230, 140));
    g.setColorAt(0.45, QColor(250, 130, 40));
    g.setColorAt(1, QColor(120, 30, 10));
    p.setBrush(g);
    p.drawPath(coals);
    Rng r(640);
    for (int i = 0; i < 26; ++i) {
        const float x = r.range(-16, 16);
        const QPointF q = c + QPointF(x, r.range(-10.5f, -2) * (1 - std::fabs(x) / 22));
        p.setBrush(i % 3 ? QColor(40, 16, 10, 200) : QColor(255, 240, 180, 220));
        p.drawEllipse(q, r.range(0.8f, 2.2f), r.range(0.6f, 1.3f));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 120, 100), 0.9));
    p.drawArc(QRectF(c.x() - 19, c.y() - 8.5, 38, 9), 180 * 16, 180 * 16);
    glow(p, c + QPointF(0, -8), 70, QColor(255, 110, 30), 0.45);
    glow(p, c + QPointF(0, -4), 22, QColor(255, 190, 90), 0.5);
}

QImage paintPlate() {
    const Lighting L = chapelLights();
    QImage hi = makeCanvas(W * kSuper, H * kSuper, QColor(10, 10, 12));
    StoneStyle wall;
    wall.brickW = 46, wall.brickH = 23, wall.seed = 601, wall.stone = QColor(86, 82, 88), wall.mortar = 1.5f;
    wall.variation = 0.24f, wall.rough = 0.4f;
    paintStoneWall(hi, kSuper, QRectF(0, 0, W, kWallBase + 1), wall, L);
    paintFlags(hi, L);
    // Damp and soot on the wall: dark at the top under the vault, a wet streak under the drip.
    shadeArea(hi, QRectF(0, 0, W, kWallBase), [&](float x, float y, QRgb& px) {
        const float streak = smoothstep(4.5f, 0.5f, std::fabs(x - kDripLip.x() - 0.8f * fbm(x * 0.1f, y * 0.05f, 2, 603)))
                             * smoothstep(kCourse, kCourse + 8, y);
        const float soot = smoothstep(0.5f, 0.8f, fbm(x * 0.02f, y * 0.04f, 3, 604)) * 0.35f;
        const float k = (1 - 0.45f * streak) * (1 - soot);
        px = toRgbNoKey(qRed(px) / 255.0f * k, qGreen(px) / 255.0f * k * 1.02f, qBlue(px) / 255.0f * k * 1.05f);
    });
    // Piers at the sides: the left one holds up the ribs, the right one carries the torch.
    paintPier(hi, -4, 44, 40, kWallBase + 12, L, 605);
    paintPier(hi, 424, 468, 36, kWallBase + 10, L, 606);
    paintVault(hi, L);

    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // Blind arcades along the wall between the piers.
    for (int i = 0; i < 5; ++i) {
        const float x0 = 60 + i * 72, x1 = x0 + 52;
        if (x1 > 420) break;
        const QPainterPath a = archPath(x0, x1, 200, kWallBase - 2);
        // The recess: deep in shadow at the top, its inner side lit by the moon.
        QLinearGradient g(0, 160, 0, kWallBase);
        g.setColorAt(0, QColor(6, 5, 8, 215));
        g.setColorAt(1, QColor(6, 5, 8, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(a);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(6, 5, 8, 200), 6.0));
        p.drawPath(a.translated(1.5, 1.0));
        float lm[3];
        L.at(QPointF((x0 + x1) / 2, 200), QPointF(0, 0), lm);
        const QColor frame = toRgbNoKey(0.3f * lm[0], 0.29f * lm[1], 0.31f * lm[2]);
        p.setPen(QPen(frame, 4.0));
        p.drawPath(a);
        p.setPen(QPen(withAlpha(scaled(frame, 1.6f), 0.6f), 1.0));
        p.drawPath(a.translated(-1.2, -0.8));
        // Little columns with capitals carry the arch.
        for (float cx : {x0, x1}) {
            QPainterPath capital;
            capital.addRect(QRectF(cx - 3.5, 198, 7, 4));
            shadeShape(p, capital, QColor(120, 114, 118), L, 1.0f, 0.8f);
        }
    }
    // A tall lancet window, its coloured glass half gone: night shows through the broken panes.
    {
        const QPainterPath win = archPath(352, 398, 80, 140);
        QPainterPath frame = archPath(346, 404, 80, 144);
        shadeShape(p, frame, QColor(104, 98, 106), L, 1.0f, 1.6f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(8, 10, 20));
        p.drawPath(win);
        p.save();
        p.setClipPath(win);
        Rng g(658);
        const QColor glass[] = {QColor(34, 46, 96), QColor(84, 26, 30), QColor(96, 74, 34), QColor(30, 62, 52)};
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 4; ++col) {
                const QRectF pane(352 + col * 11.5, 36 + row * 7.5, 11.5, 7.5);
                const float broken = g.unit();
                if (broken < 0.3f) {
                    p.setBrush(QColor(14, 18, 34));
                    p.drawRect(pane);
                    if (g.unit() < 0.5f) {
                        p.setBrush(QColor(200, 210, 230));
                        p.drawEllipse(pane.center() + QPointF(g.range(-4, 4), g.range(-2, 2)), 0.5, 0.5);
                    }
                    continue;
                }
                const QColor c = glass[g.irange(0, 3)];
                QLinearGradient lg(pane.topLeft(), pane.bottomRight());
                // Brighter toward the top, where the moon is.
                const float k = 0.55f + 0.45f * (1 - (pane.top() - 36) / 105) + 0.2f * g.unit();
                lg.setColorAt(0, scaled(c, k));
                lg.setColorAt(1, scaled(c, k * 0.6f));
                p.setBrush(lg);
                p.drawRect(pane);
            }
        // Lead cames and the iron bars.
        p.setPen(QPen(QColor(14, 12, 14), 1.0));
        for (int row = 0; row <= 14; ++row) p.drawLine(QPointF(352, 36 + row * 7.5), QPointF(398, 36 + row * 7.5));
        for (int col = 0; col <= 4; ++col) p.drawLine(QPointF(352 + col * 11.5, 30), QPointF(352 + col * 11.5, 140));
        p.setPen(QPen(QColor(40, 38, 44), 2.0));
        p.drawLine(QPointF(375, 30), QPointF(375, 140));
        p.drawLine(QPointF(352, 98), QPointF(398, 98));
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(6, 6, 8, 200), 1.4));
        p.drawPath(win);
        QPainterPath sill;
        sill.addRect(QRectF(344, 140, 62, 5));
        shadeShape(p, sill, QColor(116, 110, 114), L, 1.0f, 1.0f);
        glow(p, QPointF(375, 100), 40, QColor(70, 80, 140), 0.12);
    }
    // The string course: a moulded ledge along the wall.
    {
        QPainterPath ledge;
        ledge.addRect(QRectF(44, kCourse, 380, 7));
        shadeShape(p, ledge, QColor(112, 106, 112), L, 1.0f, 1.2f);
        p.fillRect(QRectF(44, kCourse + 7, 380, 3), QColor(4, 4, 6, 150));
        p.setPen(QPen(QColor(20, 18, 22, 200), 0.7));
        for (float x = 60; x < 424; x += 38) p.drawLine(QPointF(x, kCourse), QPointF(x, kCourse + 7));
        // The crack the water finds its way through.
        QPainterPath crack;
        crack.moveTo(kDripLip.x() - 6, kCourse);
        crack.lineTo(kDripLip.x() - 2, kCourse + 3);
        crack.lineTo(kDripLip.x() + 1, kCourse + 2);
        crack.lineTo(kDripLip.x(), kCourse + 7);
        p.setPen(QPen(QColor(10, 10, 12), 0.8));
        p.drawPath(crack);
    }
    // The corbel under the candle, and the candle's stub.
    {
        QPainterPath corbel;
        corbel.moveTo(kCandleBase + QPointF(-9, 8));
        corbel.lineTo(kCandleBase + QPointF(9, 8));
        corbel.lineTo(kCandleBase + QPointF(7, 12));
        corbel.quadTo(kCandleBase + QPointF(0, 24), kCandleBase + QPointF(-7, 12));
        corbel.closeSubpath();
        shadeShape(p, corbel, QColor(110, 104, 108), L, 1.0f, 1.0f);
        QLinearGradient wax(kCandleBase.x() - 2.5, 0, kCandleBase.x() + 2.5, 0);
        wax.setColorAt(0, QColor(170, 140, 100));
        wax.setColorAt(0.5, QColor(240, 220, 170));
        wax.setColorAt(1, QColor(150, 120, 84));
        p.setPen(Qt::NoPen);
        p.setBrush(wax);
        p.drawRect(QRectF(kCandleBase.x() - 2.5, kCandleBase.y() + 0.5, 5, 7.6));
        p.drawEllipse(QPointF(kCandleBase.x() + 2.2, kCandleBase.y() + 4), 0.9, 2.2);  // a run of wax
        p.setBrush(QColor(200, 180, 130));
        p.drawEllipse(QPointF(kCandleBase.x() - 3.5, kCandleBase.y() + 8), 2.5, 0.8);
        glow(p, kCandleBase + QPointF(0, -4), 30, QColor(255, 160, 70), 0.3);
    }
    // The hole in the wall the eyes look out of: a gap of fallen stones, black inside.
    {
        QPainterPath gap;
        gap.moveTo(kHole + QPointF(-6.5, 6));
        gap.lineTo(kHole + QPointF(-6, -3));
        gap.lineTo(kHole + QPointF(-3.5, -7.5));
        gap.lineTo(kHole + QPointF(1, -8.5));
        gap.lineTo(kHole + QPointF(5.5, -6));
        gap.lineTo(kHole + QPointF(6.5, 0));
        gap.lineTo(kHole + QPointF(6, 6.5));
        gap.closeSubpath();
        p.setPen(QPen(QColor(130, 126, 136, 140), 1.2));
        p.setBrush(QColor(5, 4, 6));
        p.drawPath(gap);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 20, 24));
        p.drawEllipse(kHole + QPointF(0, 5), 5, 1.6);
    }
    // The torch's iron on the right pier, and its light on the stone.
    glow(p, kTorchFlame + QPointF(0, -6), 70, QColor(255, 130, 40), 0.3);
    drawTorchMount(p, kTorchFlame);
    // Moonlight falls through the hole onto the flags where the mercenary stands.
    {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setPen(Qt::NoPen);
        // Nested beams, each a little narrower, so the edges are soft and the middle brightest.
        for (int i = 0; i < 6; ++i) {
            const float k = i / 6.0f;
            QPainterPath b;
            b.moveTo(150 + 22 * k, 6);
            b.lineTo(258 - 22 * k, 6);
            b.lineTo(266 - 40 * k, kGround + 6);
            b.lineTo(104 + 40 * k, kGround + 6);
            b.closeSubpath();
            QLinearGradient g(0, 0, 0, kGround);
            g.setColorAt(0, QColor(150, 170, 220, 9));
            g.setColorAt(1, QColor(150, 170, 220, 4));
            p.setBrush(g);
            p.drawPath(b);
        }
        // Motes of dust turning in it.
        Rng mr(655);
        for (int i = 0; i < 60; ++i) {
            const float y = mr.range(30, 320), t = (y - 6) / (kGround - 6);
            const float x = lerpf(156, 112, t) + mr.range(0, 1) * lerpf(96, 148, t);
            p.setBrush(QColor(120, 130, 160, int(mr.range(20, 60))));
            p.drawEllipse(QPointF(x, y), 0.6, 0.6);
        }
        p.restore();
        p.save();
        p.translate(182, kGround);
        p.scale(1.0, 0.22);
        glow(p, QPointF(0, 0), 80, QColor(120, 140, 190), 0.35);
        p.restore();
    }
    // Rubble and wreckage on the floor: a fallen column drum, broken pews, heaps of stone.
    {
        // The left heap against the pier.
        Rng r(650);
        for (int i = 0; i < 26; ++i) {
            const float x = r.range(-6, 96), t = 1 - std::fabs(x - 30) / 70;
            const float y = kWallBase + 20 + r.range(0, 90) * (0.3f + 0.7f * (1 - t)) + (1 - t) * 30;
            const float s = r.range(4, 12) * (0.6f + 0.6f * t) * (0.7f + 0.5f * (y - kWallBase) / 120);
            drawRock(p, QPointF(x, y), s, s * 0.7f, QColor(96, 90, 94), 660 + i, L);
        }
        // The fallen drum of a column lying on its side, its broken end toward us.
        {
            const QPointF e(420, 344);  // centre of the near end
            const float rx = 10, ry = 23, len = 86;
            softShadow(p, e + QPointF(len * 0.5f, ry + 2), 62, 7, 0.75);
            QPainterPath body;
            body.moveTo(e + QPointF(0, -ry));
            body.lineTo(e + QPointF(len, -ry - 6));
            body.arcTo(QRectF(e.x() + len - rx, e.y() - ry - 6, 2 * rx, 2 * ry), 90, -180);
            body.lineTo(e + QPointF(0, ry));
            body.closeSubpath();
            QLinearGradient g(0, e.y() - ry - 6, 0, e.y() + ry);
            float lt[3], dk[3];
            L.at(e + QPointF(len / 2, -ry), QPointF(0, -1), lt);
            L.at(e + QPointF(len / 2, ry), QPointF(0, 1), dk);
            const QColor stone(118, 110, 108);
            auto tint = [&](const float m[3], float k) {
                return QColor::fromRgbF(std::min(1.0, stone.redF() * m[0] * double(k)), std::min(1.0, stone.greenF() * m[1] * double(k)),
                                        std::min(1.0, stone.blueF() * m[2] * double(k)));
            };
            g.setColorAt(0, tint(lt, 0.8f));
            g.setColorAt(0.25, tint(lt, 1.1f));
            g.setColorAt(0.7, tint(dk, 0.8f));
            g.setColorAt(1, tint(dk, 0.35f));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(body);
            // Flutes along it.
            p.save();
            p.setClipPath(body);
            for (int i = -3; i <= 3; ++i) {
                const float y = e.y() + i * ry / 3.6f;
                p.setPen(QPen(QColor(16, 14, 16, 130), 1.2));
                p.drawLine(QPointF(e.x(), y), QPointF(e.x() + len, y - 6));
                p.setPen(QPen(QColor(200, 180, 160, 40), 0.7));
                p.drawLine(QPointF(e.x(), y + 1.5), QPointF(e.x() + len, y - 4.5));
            }
            p.restore();
            // The broken end: a rough face.
            QPainterPath face;
            Rng fr(657);
            for (int i = 0; i < 14; ++i) {
                const float a = kTau * i / 14;
                const float k = 0.9f + fr.range(0, 0.12f);
                const QPointF q = e + QPointF(std::cos(a) * rx * k, std::sin(a) * ry * k);
                if (i == 0) face.moveTo(q);
                else face.lineTo(q);
            }
            face.closeSubpath();
            shadeShape(p, face, QColor(132, 124, 118), L, 1.0f, 1.0f);
            p.setPen(QPen(QColor(30, 26, 28, 150), 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawLine(e + QPointF(-3, -12), e + QPointF(2, 4));
            p.drawLine(e + QPointF(2, 4), e + QPointF(-2, 15));
        }
        for (int i = 0; i < 14; ++i) {
            const float x = r.range(330, 512), y = r.range(340, 384);
            const float s = r.range(3, 8);
            drawRock(p, QPointF(x, y), s, s * 0.65f, QColor(100, 94, 96), 700 + i, L);
        }
        // A broken pew leaning against the wall.
        const QColor wood(92, 62, 40);
        shadeShape(p, limb(QPointF(290, 272), QPointF(376, 258), 3.2, 3.2), wood, L, 1.0f, 0.8f);
        shadeShape(p, limb(QPointF(296, 283), QPointF(370, 270), 2.4, 2.4), scaled(wood, 0.8f), L, 1.0f, 0.6f);
        for (float x : {300.0f, 334.0f, 366.0f}) shadeShape(p, limb(QPointF(x, 268 - (x - 290) * 0.15f), QPointF(x - 3, 292 - (x - 290) * 0.1f), 1.8, 1.8), scaled(wood, 0.7f), L, 0.6f, 0.5f);
        // Loose stones scattered across the flags.
        for (int i = 0; i < 18; ++i) {
            const float x = r.range(60, 430), y = r.range(kWallBase + 6, 384);
            if (x > 95 && x < 255 && y > 300) continue;  // the mercenary's patch is clear
            const float s = r.range(1.5f, 4.5f) * (0.6f + (y - kWallBase) / 150);
            drawRock(p, QPointF(x, y), s, s * 0.6f, QColor(100, 94, 98), 720 + i, L);
        }
    }
    // Dressed blocks fallen from the vault, lying where they broke.
    {
        auto block = [&](QPointF c, float w, float h, float d, float tilt, uint32_t seed) {
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(tilt);
            QPolygonF front({QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2), QPointF(w / 2, h / 2), QPointF(-w / 2, h / 2)});
            QPolygonF top({QPointF(-w / 2, -h / 2), QPointF(-w / 2 + d, -h / 2 - d * 0.6f), QPointF(w / 2 + d, -h / 2 - d * 0.6f),
                           QPointF(w / 2, -h / 2)});
            QPolygonF side({QPointF(w / 2, -h / 2), QPointF(w / 2 + d, -h / 2 - d * 0.6f), QPointF(w / 2 + d, h / 2 - d * 0.6f),
                            QPointF(w / 2, h / 2)});
            softShadow(p, c + QPointF(d * 0.3f, h / 2 + 1), w * 0.8f, 4, 0.7);
            QPainterPath fp, tp, sp2;
            fp.addPolygon(t.map(front));
            tp.addPolygon(t.map(top));
            sp2.addPolygon(t.map(side));
            const QColor stone(120, 112, 112);
            shadeShape(p, tp, scaled(stone, 1.25f), L, 1.0f, 0.8f);
            shadeShape(p, fp, stone, L, 1.0f, 0.8f);
            shadeShape(p, sp2, scaled(stone, 0.55f), L, 0.5f, 0.6f);
            Rng r(seed);
            p.save();
            p.setClipPath(fp.united(tp).united(sp2));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < int(w * h / 6); ++i) {
                p.setBrush(r.unit() < 0.6f ? QColor(0, 0, 0, 50) : QColor(230, 220, 210, 30));
                p.drawEllipse(t.map(QPointF(r.range(-w / 2, w / 2 + d), r.range(-h / 2 - d, h / 2))), 0.6, 0.5);
            }
            p.restore();
            p.setPen(QPen(QColor(10, 8, 10, 160), 0.7));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(t.map(front));
        };
        block(QPointF(52, 352), 40, 20, 10, -6, 759);
        block(QPointF(86, 372), 30, 16, 8, 9, 760);
        block(QPointF(292, 356), 26, 14, 7, -12, 761);
        block(QPointF(24, 318), 30, 18, 8, 4, 762);
        Rng r(763);
        for (int i = 0; i < 10; ++i) {
            const QPointF c(r.range(10, 110), r.range(330, 384));
            drawRock(p, c, r.range(2.5f, 5.5f), r.range(2, 3.5f), QColor(118, 110, 112), 770 + i, L);
        }
    }
    drawBrazier(p, L);
    // The far corners fall away into the dark.
    darkenCorners(p, QPointF(220, 220), 360, 0.6, 140, QRectF(0, 0, W, H));
    p.end();
    return hi;
}

// ---- the four small loops --------------------------------------------------------------------
void drawCandle(QPainter& p, int f) {
    const float ph = float(f) / kAmbientAB;
    const float h = 9.5f + 1.6f * std::sin(kTau * ph) + 0.8f * std::sin(kTau * 2 * ph + 1.0f);
    glow(p, kCandleBase + QPointF(0, -4), 9, QColor(255, 160, 60), 0.25 + 0.06 * std::sin(kTau * ph));
    p.save();
    p.setPen(Qt::NoPen);
    const QColor layers[] = {QColor(200, 70, 20), QColor(250, 150, 40), QColor(255, 225, 130), QColor(255, 250, 225)};
    const float ws[] = {4.6f, 3.6f, 2.4f, 1.2f}, hs[] = {1.0f, 0.84f, 0.6f, 0.32f};
    for (int i = 0; i < 4; ++i) {
        const float lean = 0.14f * std::sin(kTau * ph + i * 0.5f) + 0.06f * std::sin(kTau * 3 * ph);
        p.setBrush(layers[i]);
        p.drawPath(flamePath(kCandleBase + QPointF(0, -0.2f * i), ws[i], h * hs[i], lean, 0.3f * std::sin(kTau * 2 * ph + i)));
    }
    // The wick.
    p.setPen(QPen(QColor(30, 20, 16), 0.7));
    p.drawLine(kCandleBase + QPointF(0, 0.5), kCandleBase + QPointF(0.3, -1.6));
    p.restore();
}

void drawEyes(QPainter& p, int f) {
    // Something in the hole watches, and blinks once a loop; the eyes drift a little.
    static const float open[kAmbientAB] = {1.0f, 1.0f, 1.0f, 0.35f, 0.0f, 0.5f};
    const float o = open[f];
    const float dx = f < 3 ? -0.6f + 0.4f * f : 0.2f - 0.25f * (f - 3);
    for (int s = -1; s <= 1; s += 2) {
        const QPointF c = kHole + QPointF(s * 2.6f + dx, -1.5f);
        glow(p, c, 4.5, QColor(220, 60, 20), 0.35 * (0.3f + 0.7f * o));
        if (o <= 0.05f) {
            p.setPen(QPen(QColor(120, 40, 20, 160), 0.6));
            p.drawLine(c + QPointF(-1.4, 0.2), c + QPointF(1.4, 0.2));
            continue;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 60));
        p.drawEllipse(c, 1.5, 1.2 * o);
        p.setBrush(QColor(40, 10, 4));
        p.drawEllipse(c + QPointF(0.1, 0), 0.45, 1.0 * o);
    }
}

void drawDrip(QPainter& p, int f) {
    // A drop swells under the crack, lets go and falls past the wall.
    const QColor water(150, 170, 190);
    auto drop = [&](QPointF c, float r, float stretch) {
        QPainterPath d;
        d.moveTo(c + QPointF(0, -r * 1.4f * stretch));
        d.cubicTo(c + QPointF(r * 0.5f, -r * 0.6f * stretch), c + QPointF(r, 0), c + QPointF(0, r));
        d.cubicTo(c + QPointF(-r, 0), c + QPointF(-r * 0.5f, -r * 0.6f * stretch), c + QPointF(0, -r * 1.4f * stretch));
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(water, 0.85f));
        p.drawPath(d);
        p.setBrush(QColor(250, 210, 160, 230));
        p.drawEllipse(c + QPointF(0.3, -r * 0.3f), r * 0.35f, r * 0.35f);
    };
    // A wet bead always clings to the lip.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(water, 0.6f));
    p.drawEllipse(kDripLip + QPointF(0, 0.6), 1.4, 0.9);
    switch (f) {
        case 0: drop(kDripLip + QPointF(0, 1.3), 1.0f, 1.0f); break;
        case 1: drop(kDripLip + QPointF(0, 1.8), 1.4f, 1.0f); break;
        case 2: drop(kDripLip + QPointF(0, 2.4), 1.7f, 1.2f); break;
        case 3: drop(kDripLip + QPointF(0, 3.3), 1.9f, 1.6f); break;
        case 4: drop(kDripLip + QPointF(0, 6.5), 1.5f, 1.3f); break;
        case 5: drop(kDripLip + QPointF(0, 12.5), 1.3f, 2.2f); break;
        default: drop(kDripLip + QPointF(0, 19.5), 1.2f, 3.0f); break;
    }
}

void drawTorch(QPainter& p, int f) {
    // Only the flame moves; the light it throws on the pier is painted on the stone.
    const float ph = float(f) / kAmbientCD;
    auto wob = [&](int k, float amp) {
        return amp * (std::sin(kTau * (ph * (k % 3 + 1) + hashUnit(k, 1, 633))) * 0.6f +
                      std::sin(kTau * (ph * (k % 2 + 2) + hashUnit(k, 2, 633))) * 0.4f);
    };
    glow(p, kTorchFlame + QPointF(0, -5), 6, QColor(255, 140, 40), 0.3 + wob(0, 0.06f));
    p.save();
    p.setPen(Qt::NoPen);
    const QColor layers[] = {QColor(160, 36, 10), QColor(232, 92, 20), QColor(252, 168, 50), QColor(255, 232, 150),
                             QColor(255, 250, 220)};
    const float ws[] = {8.6f, 7.0f, 5.2f, 3.2f, 1.6f}, hs[] = {20.0f, 16.5f, 12.0f, 7.5f, 3.8f};
    for (int i = 0; i < 5; ++i) {
        const float h = hs[i] * (1.0f + wob(i + 1, 0.1f));
        p.setBrush(layers[i]);
        p.drawPath(flamePath(kTorchFlame + QPointF(0, -0.3 * i), ws[i], h, wob(i + 5, 0.14f), wob(i + 9, 0.45f)));
    }
    // A spark that rises and winks out.
    const float sp = std::fmod(ph * 2, 1.0f);
    p.setBrush(QColor(255, 220, 140, int(220 * (1 - sp))));
    p.drawEllipse(kTorchFlame + QPointF(2.5 - 3 * sp, -18 - 9 * sp), 0.6, 0.6);
    p.restore();
}

// ---- the mercenary --------------------------------------------------------------------------
enum FigureFrame {
    kIdle0, kIdle1, kIdle2, kIdle3, kRaise0, kRaise1, kRaise2, kAim,
    kCheer, kLookUp, kRelief, kLookAt, kPeer, kDuck, kScream,
    kGone, kCower, kBang1, kBang2, kSlap, kLaunch, kSmoke,
    kFigureFrames
};

constexpr float kUpper = 22, kFore = 20, kThigh = 29, kShin = 28;
const QColor kSkin(198, 146, 110), kJerkin(112, 76, 46), kShirt(128, 42, 34), kTrousers(66, 68, 60),
    kBoot(58, 42, 32), kGlove(74, 52, 38), kHelmet(118, 116, 122), kTubeIron(88, 90, 98), kBrass(196, 152, 72);

struct Pose {
    float face = 0;              // -1 facing left .. +1 facing right
    QPointF pelvis{172, 272};
    float lean = 0;              // torso tilt, radians (+ tips the head to the right)
    float tilt = 0;              // head tilt on the neck (+ chin up toward the facing side)
    QPointF foot[2] = {{161, kGround}, {184, kGround}};  // screen-left, screen-right
    QPointF hand[2] = {{151, 276}, {193, 276}};
    float elbow[2] = {1, -1};    // bend side of each arm
    bool tube = true;            // the launcher is drawn
    bool slung = false;          // on his back, behind him
    QPointF tubeC{172, 250};
    float tubeA = -1.57f;        // direction of the muzzle
    float grip[2] = {-999, -999};  // hand on the tube at this distance along it from its centre
    float mouth = 0;             // 0 shut .. 1 screaming
    float brow = 0;              // + angry, - alarmed
    bool down = false;           // eyes down
    int fx = 0;                  // 1 dust at the tube's foot, 2 slap, 3 launch, 4 smoke, 5 falling grit
};

QPointF tubeAt(const Pose& s, float along, float off = 0) {
    const QPointF u(std::cos(s.tubeA), std::sin(s.tubeA)), n(-u.y(), u.x());
    return s.tubeC + u * along + n * off;
}

Pose carry(float face) {
    // The tube hangs slung across his back, muzzle up over the shoulder behind his head.
    Pose s;
    s.face = face;
    s.slung = true;
    s.tubeA = -kPi / 2 - 0.75f * face;
    s.tubeC = QPointF(172 - 4 * face, 238);
    s.hand[0] = QPointF(153 - 3 * face, 277);
    s.hand[1] = QPointF(191 - 3 * face, 277);
    s.foot[0] = QPointF(160 - 3 * face, kGround);
    s.foot[1] = QPointF(185 - 3 * face, kGround);
    s.elbow[0] = 1, s.elbow[1] = -1;
    return s;
}

Pose poseFor(int f) {
    Pose s;
    switch (f) {
        case kIdle0: {
            // Looking off to the left, weight on the right foot, a thumb in his belt.
            s = carry(-0.75f);
            s.pelvis = QPointF(175, 272);
            s.hand[1] = QPointF(186, 262);
            s.tilt = 0.1f;
            return s;
        }
        case kIdle1: {
            s = carry(-0.28f);
            s.pelvis = QPointF(173, 272);
            return s;
        }
        case kIdle2: {
            s = carry(0.28f);
            s.pelvis = QPointF(171, 272);
            s.tilt = -0.1f;
            return s;
        }
        case kIdle3: {
            // Looking off to the right, weight on the left foot, a thumb in his belt.
            s = carry(0.75f);
            s.pelvis = QPointF(169, 272);
            s.hand[0] = QPointF(158, 262);
            s.tilt = 0.1f;
            return s;
        }
        case kRaise0: {
            // He reaches over his shoulder for the tube and lifts it off his back.
            s = carry(0.75f);
            s.tubeA = -kPi / 2 - 0.45f;
            s.tubeC = QPointF(166, 232);
            s.grip[0] = 8;
            s.elbow[0] = -1;
            s.brow = 0.3f;
            return s;
        }
        case kRaise1: case kRaise2: case kAim: {
            // Over the shoulder it comes, and down until it points along his sight.
            const int k = f - kRaise1;
            const float t = (k + 1) / 3.0f;
            s = carry(0.75f);
            s.slung = false;
            s.tubeA = lerpf(-kPi / 2 + 0.25f, -0.03f, easeInOut(t));
            s.tubeC = lerpp(QPointF(170, 212), QPointF(181, 230), easeInOut(t));
            s.grip[0] = lerpf(4, -9, t);
            s.grip[1] = 14;
            s.elbow[0] = 1, s.elbow[1] = -1;
            s.pelvis = QPointF(171 - 3 * t, 272 + t);
            s.lean = 0.06f * t;
            s.foot[0] = QPointF(156 - 5 * t, kGround);
            s.foot[1] = QPointF(184 + 7 * t, kGround);
            s.tilt = 0.05f * t;
            s.brow = 0.6f * t;
            return s;
        }
        case kCheer: {
            s = carry(0.4f);
            s.slung = false;
            s.tubeA = -0.12f;
            s.tubeC = QPointF(176, 178);
            s.grip[0] = -15, s.grip[1] = 13;
            s.elbow[0] = -1, s.elbow[1] = 1;
            s.mouth = 0.75f;
            s.tilt = 0.3f;
            s.pelvis = QPointF(172, 270);
            s.foot[0] = QPointF(156, kGround - 2), s.foot[1] = QPointF(190, kGround);
            return s;
        }
        case kLookUp: {
            s.face = 0.1f;
            s.tilt = 0.55f;
            s.tubeA = 1.35f;
            s.tubeC = QPointF(196, 300);
            s.grip[1] = -16;
            s.hand[0] = QPointF(152, 286);
            s.brow = -0.5f;
            return s;
        }
        case kRelief: {
            s = carry(0.15f);
            s.mouth = 0.35f;
            s.brow = -0.2f;
            s.hand[0] = QPointF(163, 202);  // wipes his brow
            s.elbow[0] = -1;
            s.hand[1] = QPointF(193, 270);  // on his hip
            s.elbow[1] = -1;
            s.lean = -0.04f;
            return s;
        }
        case kLookAt: {
            s = carry(-0.7f);
            s.slung = false;
            s.tubeA = kPi + 0.12f;
            s.tubeC = QPointF(160, 258);
            s.grip[0] = 8, s.grip[1] = -14;
            s.elbow[0] = 1, s.elbow[1] = -1;
            s.tilt = -0.35f;
            s.down = true;
            s.brow = -0.6f;
            s.lean = -0.06f;
            return s;
        }
        case kPeer: {
            s = carry(-0.7f);
            s.slung = false;
            // The muzzle turned up to his eye.
            s.tubeA = -kPi * 0.25f - 0.1f;
            s.tubeC = tubeAt(s, 0) ;
            s.tubeC = QPointF(140, 244);
            s.grip[0] = -18, s.grip[1] = 4;
            s.elbow[0] = 1, s.elbow[1] = 1;
            s.tilt = -0.45f;
            s.lean = -0.12f;
            s.pelvis = QPointF(174, 272);
            s.down = true;
            s.brow = -0.4f;
            return s;
        }
        case kBang1: {
            s = carry(-0.3f);
            s.slung = false;
            s.tubeA = -kPi / 2 + 0.05f;
            s.tubeC = QPointF(196, 200);
            s.grip[0] = -10, s.grip[1] = 8;
            s.elbow[0] = 1, s.elbow[1] = -1;
            s.brow = 1.0f;
            s.mouth = 0.4f;
            s.tilt = 0.15f;
            s.foot[0] = QPointF(154, kGround), s.foot[1] = QPointF(190, kGround);
            return s;
        }
        case kBang2: {
            s = carry(-0.3f);
            s.slung = false;
            s.tubeA = -kPi / 2 - 0.05f;
            s.tubeC = QPointF(160, kGround - 33);
            s.grip[0] = 14, s.grip[1] = 26;
            s.pelvis = QPointF(176, 278);
            s.lean = -0.3f;
            s.tilt = -0.2f;
            s.brow = 1.0f;
            s.mouth = 0.55f;
            s.foot[0] = QPointF(150, kGround), s.foot[1] = QPointF(192, kGround);
            s.fx = 1;
            return s;
        }
        case kSlap: {
            s = carry(-0.3f);
            s.slung = false;
            s.tubeA = -kPi / 2 - 0.03f;
            s.tubeC = QPointF(150, kGround - 33);
            s.grip[0] = 18;
            s.hand[1] = QPointF(160, 262);  // the flat of the hand against the tube
            s.elbow[1] = -1;
            s.brow = 1.0f;
            s.mouth = 0.2f;
            s.fx = 2;
            return s;
        }
        case kLaunch: {
            s = carry(-0.3f);
            s.slung = false;
            s.tubeA = -kPi / 2 - 0.03f;
            s.tubeC = QPointF(150, kGround - 33);
            s.grip[0] = 18;
            s.hand[1] = QPointF(204, 250);
            s.elbow[1] = -1;
            s.pelvis = QPointF(178, 273);
            s.lean = 0.22f;
            s.tilt = 0.5f;
            s.brow = -1.0f;
            s.mouth = 0.8f;
            s.foot[1] = QPointF(196, kGround);
            s.fx = 3;
            return s;
        }
        case kSmoke: {
            s = carry(-0.3f);
            s.slung = false;
            s.tubeA = -kPi / 2 - 0.03f;
            s.tubeC = QPointF(150, kGround - 33);
            s.grip[0] = 12;
            s.hand[1] = QPointF(196, 232);
            s.elbow[1] = -1;
            s.pelvis = QPointF(180, 274);
            s.lean = 0.18f;
            s.tilt = 0.45f;
            s.brow = -0.8f;
            s.mouth = 0.3f;
            s.foot[1] = QPointF(198, kGround);
            s.fx = 4;
            return s;
        }
        case kCower: {
            s.face = 0;
            s.tube = true;
            s.tubeA = 0.06f;
            s.tubeC = QPointF(196, kGround + 4);
            s.pelvis = QPointF(172, 300);
            s.lean = 0.08f;
            s.tilt = -0.5f;
            s.hand[0] = QPointF(163, 236);
            s.hand[1] = QPointF(183, 235);
            s.elbow[0] = -1, s.elbow[1] = 1;
            s.foot[0] = QPointF(152, kGround), s.foot[1] = QPointF(192, kGround);
            s.brow = -1;
            s.mouth = 0.4f;
            s.fx = 5;
            return s;
        }
        case kDuck: {
            s.face = 0.05f;
            s.tubeA = 0.06f;
            s.tubeC = QPointF(196, kGround + 4);
            s.pelvis = QPointF(172, 287);
            s.tilt = 0.35f;
            s.hand[0] = QPointF(156, 222);
            s.hand[1] = QPointF(190, 221);
            s.elbow[0] = -1, s.elbow[1] = 1;
            s.foot[0] = QPointF(154, kGround), s.foot[1] = QPointF(190, kGround);
            s.brow = -1;
            s.mouth = 1.0f;
            s.fx = 5;
            return s;
        }
        case kScream: {
            s.face = 0.05f;
            s.tubeA = 0.7f;
            s.tubeC = QPointF(204, 314);
            s.tilt = 0.6f;
            s.hand[0] = QPointF(148, 206);
            s.hand[1] = QPointF(198, 205);
            s.elbow[0] = -1, s.elbow[1] = 1;
            s.brow = -1;
            s.mouth = 1.0f;
            s.lean = -0.04f;
            s.fx = 5;
            return s;
        }
        default: return s;
    }
}

// ---- parts of the body ----------------------------------------------------------------------
// Wear on his clothes: scuffs, dust and dark stains, laid over a shape.
const QImage& wearTexture() {
    static const QImage tex = [] {
        const int w = (kFigureRect.w + 40) * kSuper, h = (kFigureRect.h + 40) * kSuper;
        QImage t(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float u = float(x) / kSuper, v = float(y) / kSuper;
                const float n = fbm(u * 0.3f, v * 0.3f, 4, 751), m = hashUnit(x, y, 752);
                const float dark = std::clamp((0.45f - n) * 1.5f, 0.0f, 0.3f) + (m > 0.9f ? 0.12f : 0.0f);
                const float light = std::clamp((n - 0.66f) * 1.2f, 0.0f, 0.1f) + (m < 0.04f ? 0.1f : 0.0f);
                t.setPixel(x, y, dark > light ? qPremultiply(qRgba(10, 6, 4, int(255 * dark)))
                                              : qPremultiply(qRgba(230, 200, 170, int(255 * light))));
            }
        return t;
    }();
    return tex;
}

void wear(QPainter& p, const QPainterPath& shape, float amount = 0.8f) {
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    p.setOpacity(amount);
    p.drawImage(QRectF(kFigureRect.x - 20, kFigureRect.y - 20, kFigureRect.w + 40, kFigureRect.h + 40), wearTexture());
    p.restore();
}

void drawGlove(QPainter& p, QPointF wrist, QPointF dir, const Lighting& L, float k) {
    const float len = std::max(1e-3, std::hypot(dir.x(), dir.y()));
    const QPointF u = dir / len;
    QPainterPath fist;
    fist.addEllipse(wrist + u * 3.6, 4.6, 4.6);
    fist = fist.united(limb(wrist - u * 3, wrist + u * 1.5, 3.8, 4.2));
    shadeShape(p, fist, scaled(kGlove, k), L, 1.0f, 1.1f);
    p.setPen(QPen(QColor(20, 14, 10, 150), 0.6));
    const QPointF n(-u.y(), u.x());
    for (int i = -1; i <= 1; ++i) p.drawLine(wrist + u * 6.5 + n * (i * 1.9), wrist + u * 8.0 + n * (i * 1.9));
}

void drawArm(QPainter& p, QPointF sh, QPointF hand, float bend, bool near, const Lighting& L) {
    const float k = near ? 1.0f : 0.7f;
    QPointF w = hand;
    const QPointF el = reachJoint(sh, w, kUpper, kFore, bend);
    const QPainterPath upper = limb(sh, el, 6.2, 5.2), fore = limb(el, w, 5.0, 4.0);
    p.save();
    p.setPen(QPen(QColor(8, 6, 8, 130), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(upper.united(fore));
    p.restore();
    // Leather bracer over the forearm, the sleeve over its end at the elbow.
    shadeShape(p, fore, scaled(kJerkin, k * 0.95f), L, 1.0f, 1.2f);
    wear(p, fore);
    shadeShape(p, upper, scaled(kShirt, k), L, 1.0f, 1.3f);
    wear(p, upper, 0.6f);
    p.setPen(QPen(QColor(30, 20, 14, 160), 0.7));
    const QPointF m = lerpp(el, w, 0.5f), d = w - el;
    const QPointF n = QPointF(-d.y(), d.x()) / std::max(1.0, std::hypot(d.x(), d.y()));
    p.drawLine(m + n * 4.2, m - n * 4.2);
    drawGlove(p, w, w - el, L, k);
}

void drawLeg(QPainter& p, QPointF hip, QPointF foot, float bend, float toe, bool near, const Lighting& L) {
    const float k = near ? 1.0f : 0.72f;
    QPointF f = foot + QPointF(0, -7);
    const QPointF knee = reachJoint(hip, f, kThigh, kShin, bend);
    const QPainterPath thigh = limb(hip, knee, 8.0, 6.4), shin = limb(knee, f, 6.2, 5.4);
    p.save();
    p.setPen(QPen(QColor(8, 6, 8, 120), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(thigh.united(shin));
    p.restore();
    const QPainterPath trouser = thigh.united(shin).simplified();
    shadeShape(p, trouser, scaled(kTrousers, k), L, 1.0f, 1.3f);
    wear(p, trouser);
    // A crease across the thigh and a patch at the knee.
    {
        const QPointF d = knee - hip, n = QPointF(-d.y(), d.x()) / std::max(1.0, std::hypot(d.x(), d.y()));
        p.setPen(QPen(QColor(14, 14, 12, 140), 0.8));
        p.drawLine(lerpp(hip, knee, 0.45f) + n * 5, lerpp(hip, knee, 0.6f) - n * 3);
        p.setPen(Qt::NoPen);
    }
    // Boot to below the knee, folded at the top.
    const QPointF top = lerpp(knee, f, 0.42f);
    QPainterPath boot = limb(top, f, 6.6, 5.8);
    QPainterPath sole;
    sole.moveTo(f + QPointF(-6 - (toe < 0 ? 6 : 0), 2));
    sole.quadTo(f + QPointF(toe * 9, -5), f + QPointF(6 + (toe > 0 ? 6 : 0), 2));
    sole.lineTo(f + QPointF(6 + (toe > 0 ? 7 : 0), 7));
    sole.lineTo(f + QPointF(-6 - (toe < 0 ? 7 : 0), 7));
    sole.closeSubpath();
    boot = boot.united(sole);
    shadeShape(p, boot, scaled(kBoot, k), L, 1.0f, 1.1f);
    wear(p, boot, 0.7f);
    p.setPen(QPen(QColor(20, 14, 10, 200), 1.0));
    p.drawLine(f + QPointF(-6 - (toe < 0 ? 7 : 0), 6.3), f + QPointF(6 + (toe > 0 ? 7 : 0), 6.3));
    shadeShape(p, limb(top, lerpp(top, f, 0.18f), 6.8, 6.5), scaled(kBoot, k * 1.15f), L, 1.0f, 0.8f);
}

void drawTube(QPainter& p, const Pose& s, const Lighting& L) {
    // An iron tube with a flared back, brass bands, a red band at the muzzle, a sight and a grip.
    QTransform t;
    t.translate(s.tubeC.x(), s.tubeC.y());
    t.rotateRadians(s.tubeA);
    QPainterPath body;
    body.moveTo(-30, -4.6);
    body.lineTo(31, -4.6);
    body.lineTo(33, -5.2);
    body.lineTo(33, 5.2);
    body.lineTo(31, 4.6);
    body.lineTo(-30, 4.6);
    body.lineTo(-35, 6.8);
    body.lineTo(-35, -6.8);
    body.closeSubpath();
    const QPainterPath world = t.map(body);
    p.save();
    p.setPen(QPen(QColor(6, 5, 7, 150), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(world);
    p.restore();
    shadeShape(p, world, kTubeIron, L, 1.0f, 1.6f);
    p.save();
    p.setTransform(t, true);
    p.setPen(Qt::NoPen);
    // A long highlight down the barrel, and the bands.
    p.setBrush(QColor(200, 205, 220, 50));
    p.drawRect(QRectF(-29, -3.4, 59, 1.2));
    for (float x : {-24.0f, -4.0f, 16.0f}) {
        p.setBrush(kBrass);
        p.drawRect(QRectF(x, -5.0, 2.4, 10.0));
        p.setBrush(QColor(255, 230, 160, 120));
        p.drawRect(QRectF(x, -5.0, 2.4, 2.0));
    }
    p.setBrush(QColor(150, 36, 26));
    p.drawRect(QRectF(24, -4.7, 4, 9.4));
    // Sight on top, grip and trigger below.
    p.setBrush(QColor(50, 50, 56));
    p.drawRect(QRectF(8, -7.5, 3.5, 3.0));
    p.drawRect(QRectF(-2, 4.2, 4, 8));
    p.setPen(QPen(QColor(60, 58, 64), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(-6.5, 4.5, 5, 5));
    // The bore at the muzzle end.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 8, 8));
    p.drawEllipse(QPointF(33, 0), 1.2, 3.6);
    p.setBrush(QColor(20, 16, 16));
    p.drawEllipse(QPointF(-35, 0), 1.4, 5.4);
    p.restore();
}

void drawHead(QPainter& p, const Pose& s, QPointF neck, float angle, const Lighting& L) {
    const float face = s.face;
    QTransform t;
    t.translate(neck.x(), neck.y());
    t.rotateRadians(angle);
    // The neck, under a red scarf.
    shadeShape(p, limb(t.map(QPointF(0, 2)), t.map(QPointF(face * 1.5f, -8)), 4.6, 4.4), scaled(kSkin, 0.8f), L,
               0.6f, 0.8f);
    QPainterPath scarf;
    scarf.addEllipse(t.map(QPointF(0, 0)), 9.5, 4.5);
    shadeShape(p, scarf, QColor(150, 44, 36), L, 1.0f, 1.0f);
    // Head in its own frame: centre, tilted on the neck.
    QTransform h = t;
    h.translate(face * 1.5f, -16);
    const float look = std::clamp(s.tilt, -1.0f, 1.0f);
    h.rotateRadians(face >= 0 ? -look * 0.6f : look * 0.6f);
    const float fx = face * 4.5f;
    // Face: a broad jaw with stubble.
    QPainterPath head;
    head.moveTo(-8.5 + fx * 0.3, -4);
    head.cubicTo(-9 + fx * 0.3, 4, -5 + fx * 0.6, 9.5, fx * 0.7, 9.8);
    head.cubicTo(5 + fx * 0.6, 9.5, 9 + fx * 0.3, 4, 8.5 + fx * 0.3, -4);
    head.closeSubpath();
    const QPainterPath headW = h.map(head);
    shadeShape(p, headW, kSkin, L, 1.0f, 1.2f);
    p.save();
    p.setClipPath(headW, Qt::IntersectClip);
    p.setTransform(h, true);
    p.setPen(Qt::NoPen);
    // Stubble and jaw shade.
    p.setBrush(QColor(60, 44, 40, 110));
    p.drawEllipse(QPointF(fx * 0.7f, 7.5), 7.5, 3.5);
    // The far side of the face turns into shadow.
    p.setBrush(QColor(20, 10, 10, 90));
    p.drawEllipse(QPointF(-face * 9, 2), 4.5, 9);
    // Eyes under the helmet's brim: whites with dark pupils, a brow over them.
    const float eyeY = 0.9f + (s.down ? 0.6f : 0.0f);
    for (int e = -1; e <= 1; e += 2) {
        const float ex = fx + e * 3.4f * (1 - 0.35f * std::fabs(face)) + (e * face < 0 ? face * 0.5f : 0);
        if (e * face < -0.6f) continue;  // hidden behind the nose
        p.setBrush(QColor(236, 226, 210));
        p.drawEllipse(QPointF(ex, eyeY), 2.0, s.brow < -0.5f ? 1.8 : 1.35);
        p.setBrush(QColor(26, 18, 14));
        p.drawEllipse(QPointF(ex + face * 0.8f, eyeY + (s.down ? 0.5f : 0.0f)), 0.95, 1.0);
        p.setPen(QPen(QColor(50, 32, 24), 1.1, Qt::SolidLine, Qt::RoundCap));
        const float tiltB = s.brow * 0.9f * e;
        p.drawLine(QPointF(ex - 2, eyeY - 2.2 - tiltB), QPointF(ex + 2, eyeY - 2.2 + tiltB));
        p.setPen(Qt::NoPen);
    }
    // Nose toward the facing side.
    QPainterPath nose;
    nose.moveTo(fx, 1.5);
    nose.lineTo(fx + face * 3.2f + 1.0f * (face >= 0 ? 1 : -1) * std::fabs(face), 5.2);
    nose.lineTo(fx - face * 0.6f, 5.6);
    nose.closeSubpath();
    p.setBrush(QColor(170, 110, 84));
    p.drawPath(nose);
    // Mouth: a grim line, a grin or a scream.
    const QPointF mc(fx * 0.9f, 7.6f);
    if (s.mouth < 0.15f) {
        p.setPen(QPen(QColor(70, 34, 28), 0.9));
        p.drawLine(mc + QPointF(-2.6, 0), mc + QPointF(2.6, 0.2));
    } else {
        p.setBrush(QColor(40, 12, 12));
        p.drawEllipse(mc + QPointF(0, s.mouth * 0.9f), 2.0 + 1.2 * s.mouth, 0.6 + 2.0 * s.mouth);
        p.setBrush(QColor(230, 220, 200));
        p.drawRect(QRectF(mc.x() - 1.8 - s.mouth, mc.y() - 0.3, 3.6 + 2 * s.mouth, 0.8));
    }
    // A scar down the cheek.
    p.setPen(QPen(QColor(120, 60, 50, 150), 0.6));
    p.drawLine(QPointF(fx - 5, -0.5), QPointF(fx - 3.5, 4.5));
    p.restore();
    // Ear on the side away from the face.
    if (std::fabs(face) > 0.2f) {
        QPainterPath ear;
        ear.addEllipse(h.map(QPointF(-face * 8.5f, 1)), 1.8, 2.6);
        shadeShape(p, ear, scaled(kSkin, 0.85f), L, 0.5f, 0.6f);
    }
    // The kettle helmet: a riveted dome and a wide brim.
    QPainterPath dome;
    dome.moveTo(-10, -3.6);
    dome.cubicTo(-10.5, -14.6, 10.5, -14.6, 10, -3.6);
    dome.closeSubpath();
    QPainterPath brim;
    brim.addEllipse(QPointF(0, -3.6), 15, 2.4);
    const QPainterPath domeW = h.map(dome), brimW = h.map(brim);
    shadeShape(p, brimW, scaled(kHelmet, 0.85f), L, 1.0f, 1.0f);
    shadeShape(p, domeW, kHelmet, L, 1.0f, 1.6f);
    p.save();
    p.setTransform(h, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 235, 250, 90));
    p.drawEllipse(QPointF(-3, -10), 3.5, 1.4);
    p.setBrush(QColor(40, 38, 44));
    for (int i = -2; i <= 2; ++i) p.drawEllipse(QPointF(i * 4.2f + fx * 0.3f, -4.5 - (2 - std::abs(i)) * 0.3), 0.7, 0.7);
    // A dent and a ridge down the middle.
    p.setPen(QPen(QColor(60, 58, 66, 180), 0.8));
    p.drawLine(QPointF(fx * 0.5f, -12.5), QPointF(fx * 0.4f, -4.5));
    p.restore();
}

void drawTorso(QPainter& p, const Pose& s, const QTransform& sp, const Lighting& L) {
    const float face = s.face;
    const float sw = 15.0f * (1 - 0.22f * std::fabs(face));
    QPainterPath torso;
    torso.moveTo(-sw, -45);
    torso.cubicTo(-sw - 2, -30, -11, -16, -10.5, 2);
    torso.lineTo(10.5, 2);
    torso.cubicTo(11, -16, sw + 2, -30, sw, -45);
    torso.cubicTo(sw * 0.5f, -49, -sw * 0.5f, -49, -sw, -45);
    torso.closeSubpath();
    const QPainterPath w = sp.map(torso);
    p.save();
    p.setPen(QPen(QColor(6, 5, 7, 150), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(w);
    p.restore();
    shadeShape(p, w, kShirt, L, 1.0f, 1.4f);
    wear(p, w, 0.7f);
    // The leather jerkin: open down the front, which turns with him.
    const float fx = face * 6;
    QPainterPath jerkin;
    jerkin.moveTo(-sw + 1, -44);
    jerkin.lineTo(fx - 4, -44);
    jerkin.lineTo(fx - 2, -12);
    jerkin.lineTo(fx - 3, 3);
    jerkin.lineTo(-11.5, 3);
    jerkin.cubicTo(-12, -16, -sw - 2, -30, -sw + 1, -44);
    jerkin.closeSubpath();
    QPainterPath jerkin2;
    jerkin2.moveTo(sw - 1, -44);
    jerkin2.lineTo(fx + 4, -44);
    jerkin2.lineTo(fx + 2, -12);
    jerkin2.lineTo(fx + 3, 3);
    jerkin2.lineTo(11.5, 3);
    jerkin2.cubicTo(12, -16, sw + 2, -30, sw - 1, -44);
    jerkin2.closeSubpath();
    shadeShape(p, sp.map(jerkin), kJerkin, L, 1.0f, 1.4f);
    shadeShape(p, sp.map(jerkin2), kJerkin, L, 1.0f, 1.4f);
    wear(p, sp.map(jerkin).united(sp.map(jerkin2)));
    p.save();
    p.setTransform(sp, true);
    // Laces across the opening, stitching and wear.
    p.setPen(QPen(QColor(40, 26, 18), 0.6));
    for (int i = 0; i < 4; ++i) {
        const float y = -38 + i * 8;
        p.drawLine(QPointF(fx - 3.2, y), QPointF(fx + 3.2, y + 3));
        p.drawLine(QPointF(fx + 3.2, y), QPointF(fx - 3.2, y + 3));
    }
    p.setPen(QPen(QColor(180, 140, 100, 60), 0.6));
    p.drawLine(QPointF(-sw + 3, -40), QPointF(-9, -2));
    // A bandolier of brass shells across the chest.
    p.setPen(QPen(QColor(60, 40, 26), 4.0));
    p.drawLine(QPointF(-sw + 2, -43), QPointF(10, -4));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const QPointF c = lerpp(QPointF(-sw + 3, -41), QPointF(9, -6), (i + 0.5f) / 6);
        p.setBrush(kBrass);
        p.drawRoundedRect(QRectF(c.x() - 1.1, c.y() - 2.4, 2.2, 4.2), 0.8, 0.8);
        p.setBrush(QColor(255, 235, 170, 160));
        p.drawRect(QRectF(c.x() - 1.1, c.y() - 2.4, 0.7, 4.0));
    }
    // Belt with a buckle and a pouch.
    p.setBrush(QColor(48, 32, 22));
    p.drawRect(QRectF(-11.5, -5, 23, 5));
    p.setBrush(kBrass);
    p.drawRect(QRectF(fx - 2.5, -5.5, 5, 6));
    p.setBrush(QColor(48, 32, 22));
    p.drawRect(QRectF(fx - 1.2, -4, 2.4, 3));
    p.setBrush(scaled(kJerkin, 0.8f));
    p.drawRoundedRect(QRectF(-face * 7 - 4 + (face >= 0 ? -1 : 1) * 3, -3, 7, 8), 1.5, 1.5);
    p.restore();
}

// ---- the effects ----------------------------------------------------------------------------
void smokePuff(QPainter& p, QPointF c, float r, float alpha, QColor tone = QColor(120, 116, 118)) {
    QRadialGradient g(c, r);
    g.setColorAt(0, withAlpha(tone, alpha));
    g.setColorAt(0.6, withAlpha(tone, alpha * 0.7f));
    g.setColorAt(1, withAlpha(tone, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void fallingGrit(QPainter& p, uint32_t seed) {
    Rng r(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 28; ++i) {
        const QPointF c(r.range(112, 236), r.range(160, 250));
        p.setBrush(i % 4 ? QColor(150, 140, 140, 180) : QColor(200, 200, 215, 200));
        const float s = r.range(0.5f, 1.6f);
        p.drawEllipse(c, s, s);
        p.setBrush(QColor(170, 170, 190, 50));
        p.drawRect(QRectF(c.x() - 0.3, c.y() - 4 * s, 0.6, 4 * s));
    }
    for (int i = 0; i < 4; ++i) smokePuff(p, QPointF(r.range(120, 228), r.range(158, 178)), r.range(10, 18), 0.22f);
}

void drawFigure(QPainter& p, int f) {
    if (f == kGone) return;
    const Pose s = poseFor(f);
    const Lighting L = figureLights();
    softShadow(p, QPointF(174, kGround + 2), 34, 5, 0.7);
    if (s.fx == 3) {
        // The back-blast hits the flags under the tube: flame and smoke spread along the floor.
        const QPointF foot = tubeAt(s, -36);
        for (int i = 0; i < 9; ++i) {
            const float t = i / 8.0f;
            smokePuff(p, foot + QPointF(-38 + 76 * t, -4 - 6 * std::sin(kPi * t)), 10 + 6 * std::sin(kPi * t), 0.7f);
        }
        glow(p, foot, 30, QColor(255, 150, 50), 0.9);
    }
    const float fs = s.face >= 0 ? 1.0f : -1.0f;
    const int farSide = fs > 0 ? 1 : 0;  // the arm and leg on the side he faces are the far ones
    QTransform sp;
    sp.translate(s.pelvis.x(), s.pelvis.y());
    sp.rotateRadians(s.lean);
    sp.scale(1.0, 0.87);
    const float sw = 15.0f * (1 - 0.22f * std::fabs(s.face));
    const QPointF shoulder[2] = {sp.map(QPointF(-sw + 2, -42)), sp.map(QPointF(sw - 2, -42))};
    const QPointF hip[2] = {sp.map(QPointF(-6, -2)), sp.map(QPointF(6, -2))};
    const QPointF neck = sp.map(QPointF(0, -47));
    QPointF hand[2] = {s.hand[0], s.hand[1]};
    // Hands hold the tube from below when it lies across him.
    const float gripSide = std::cos(s.tubeA) < 0 && std::fabs(std::cos(s.tubeA)) > 0.3f ? -6.0f : 6.0f;
    for (int i = 0; i < 2; ++i)
        if (s.grip[i] > -900) hand[i] = tubeAt(s, s.grip[i], gripSide);
    const float kneeBend = -fs;  // knees bend toward the facing side
    const float toe[2] = {s.face < -0.2f ? -1.0f : -0.4f, s.face > 0.2f ? 1.0f : 0.4f};

    // Far arm, legs, body, head, tube, near arm.
    if (s.tube && s.slung) drawTube(p, s, L);
    drawArm(p, shoulder[farSide], hand[farSide], s.elbow[farSide], false, L);
    drawLeg(p, hip[farSide], s.foot[farSide], kneeBend, toe[farSide], false, L);
    drawLeg(p, hip[1 - farSide], s.foot[1 - farSide], kneeBend, toe[1 - farSide], true, L);
    drawTorso(p, s, sp, L);
    drawHead(p, s, neck, s.lean, L);
    if (s.tube && !s.slung) drawTube(p, s, L);
    drawArm(p, shoulder[1 - farSide], hand[1 - farSide], s.elbow[1 - farSide], true, L);

    switch (s.fx) {
        case 1: {
            const QPointF foot = tubeAt(s, -36);
            for (int i = 0; i < 6; ++i) smokePuff(p, foot + QPointF(-14 + i * 5.6f, -3 - (i % 2) * 3), 7, 0.45f, QColor(140, 126, 112));
            p.setPen(QPen(QColor(230, 220, 200, 200), 0.9));
            for (int i = 0; i < 5; ++i) {
                const float a = -kPi + 0.3f + i * 0.6f;
                p.drawLine(foot + QPointF(std::cos(a) * 9, std::sin(a) * 5), foot + QPointF(std::cos(a) * 15, std::sin(a) * 8));
            }
            break;
        }
        case 2: {
            // Motion arcs behind the slapping hand.
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < 3; ++i) {
                p.setPen(QPen(QColor(235, 230, 215, 220 - 50 * i), 1.6, Qt::SolidLine, Qt::RoundCap));
                p.drawArc(QRectF(158 + i * 6, 244 - i * 5, 30, 30), 30 * 16, 80 * 16);
            }
            const QPointF hit(156, 262);
            p.setPen(QPen(QColor(255, 245, 210), 1.4, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 5; ++i) {
                const float a = -2.9f + i * 0.55f;
                p.drawLine(hit + QPointF(std::cos(a) * 6, std::sin(a) * 6), hit + QPointF(std::cos(a) * 12, std::sin(a) * 12));
            }
            break;
        }
        case 3: {
            // The rocket leaves the muzzle in a sheet of flame; its trail climbs out of sight.
            const QPointF muzzle = tubeAt(s, 34);
            p.setPen(Qt::NoPen);
            QLinearGradient trail(muzzle, QPointF(muzzle.x(), 157));
            trail.setColorAt(0, QColor(255, 240, 190, 240));
            trail.setColorAt(0.5, QColor(255, 170, 60, 160));
            trail.setColorAt(1, QColor(255, 120, 40, 60));
            p.setBrush(trail);
            QPainterPath tr;
            tr.moveTo(muzzle + QPointF(-4, 0));
            tr.lineTo(QPointF(muzzle.x() - 1.2, 157));
            tr.lineTo(QPointF(muzzle.x() + 1.2, 157));
            tr.lineTo(muzzle + QPointF(4, 0));
            tr.closeSubpath();
            p.drawPath(tr);
            for (int i = 0; i < 5; ++i) smokePuff(p, muzzle + QPointF((i % 2 ? -1 : 1) * (6 + i * 2), -6 - i * 9), 8 + i * 1.5f, 0.4f);
            drawFlame(p, muzzle + QPointF(0, 3), 14, 26, 0.3f, 641, 1.2f);
            glow(p, muzzle, 50, QColor(255, 170, 70), 0.7);
            glow(p, QPointF(172, 240), 90, QColor(255, 140, 50), 0.25);
            // The rocket itself, high up on its trail.
            const QPointF rk(muzzle.x(), 168);
            QPainterPath rocket;
            rocket.moveTo(rk + QPointF(0, -7));
            rocket.lineTo(rk + QPointF(2.6, -3));
            rocket.lineTo(rk + QPointF(2.6, 6));
            rocket.lineTo(rk + QPointF(-2.6, 6));
            rocket.lineTo(rk + QPointF(-2.6, -3));
            rocket.closeSubpath();
            p.setBrush(QColor(90, 80, 76));
            p.drawPath(rocket);
            p.setBrush(QColor(170, 40, 30));
            p.drawRect(QRectF(rk.x() - 2.6, rk.y() - 3, 5.2, 2));
            drawFlame(p, rk + QPointF(0, 13), 5, 8, 0.6f, 642, 1.0f);
            break;
        }
        case 4: {
            // Smoke pours from both ends of the tube and hangs round him.
            const QPointF muzzle = tubeAt(s, 34), back = tubeAt(s, -36);
            Rng r(650);
            for (int i = 0; i < 10; ++i)
                smokePuff(p, muzzle + QPointF(r.range(-14, 14), -4 - i * 8 + r.range(-3, 3)), 9 + i * 0.9f, 0.5f);
            for (int i = 0; i < 9; ++i)
                smokePuff(p, back + QPointF(-34 + i * 8.5f, -4 - r.range(0, 6)), 9 + r.range(0, 5), 0.55f);
            glow(p, muzzle + QPointF(0, -2), 8, QColor(255, 140, 50), 0.4);
            break;
        }
        case 5:
            fallingGrit(p, 660u + static_cast<uint32_t>(f));
            // Something big has let go overhead: its glare and dust light him from above.
            if (f == kCower) glow(p, QPointF(174, 150), 110, QColor(255, 160, 80), 0.22);
            break;
        default: break;
    }
}

// What is left where he stood: a boot and the tube's back end out from under the slab, blood
// thrown up the wall behind him and a pool creeping out.
void drawRemains(QPainter& p) {
    const Lighting L = figureLights();
    Rng r(671);
    p.setPen(Qt::NoPen);
    // Spatter thrown back over the flags behind the slab.
    for (int i = 0; i < 30; ++i) {
        const float x = r.range(114, 234), y = r.range(268, 282) - std::max(0.0f, 10 - std::fabs(x - 174) / 6) * r.unit();
        const float s = r.range(0.4f, 1.3f);
        // Each drop is drawn out away from where he stood.
        const float a = std::atan2(y - 300.0f, x - 174.0f);
        p.save();
        p.translate(x, y);
        p.rotate(a * 180 / kPi);
        p.setBrush(QColor(80 + int(r.range(0, 30)), 8, 8, 230));
        p.drawEllipse(QPointF(0, 0), s * 2.2, s * 0.7);
        p.restore();
    }
    // Blood seeping out under the slab's edge.
    QPainterPath pool;
    pool.addEllipse(QPointF(176, 333), 44, 6);
    pool.addEllipse(QPointF(150, 336), 14, 4);
    pool.addEllipse(QPointF(206, 335), 16, 4.5);
    p.setBrush(QColor(96, 10, 10));
    p.drawPath(pool.simplified());
    p.setBrush(QColor(220, 120, 110, 90));
    p.drawEllipse(QPointF(182, 331.5), 14, 1.2);
    // A boot sticks out, toe up.
    QPainterPath boot;
    boot.moveTo(128, 329);
    boot.lineTo(140, 329);
    boot.quadTo(146, 331, 143, 338);
    boot.lineTo(126, 338);
    boot.closeSubpath();
    shadeShape(p, boot, kBoot, L, 1.0f, 1.0f);
    // The tube's flared back end.
    QPainterPath bell;
    bell.moveTo(214, 329);
    bell.lineTo(226, 329);
    bell.lineTo(231, 340);
    bell.lineTo(214, 337);
    bell.closeSubpath();
    shadeShape(p, bell, kTubeIron, L, 1.0f, 1.0f);
    p.setBrush(QColor(14, 10, 10));
    p.drawEllipse(QPointF(226, 335), 2.2, 4.2);
}

void drawFigureActor(QPainter& p, int f) {
    if (f == kGone) drawRemains(p);
    else drawFigure(p, f);
}

// ---- the slab and what it leaves ------------------------------------------------------------
// Paints on a transparent layer at kSuper, then snaps every pixel to opaque or to the key, so no
// dark fringe shows where the picture meets the scene.
QImage keyedCell(int w, int h, const std::function<void(QPainter&)>& draw) {
    QImage layer(w * kSuper, h * kSuper, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        draw(p);
    }
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < kSuper; ++j)
                for (int i = 0; i < kSuper; ++i) {
                    const QRgb c = layer.pixel(x * kSuper + i, y * kSuper + j);
                    a += qAlpha(c), r += qRed(c), g += qGreen(c), b += qBlue(c);
                }
            if (a < 0.5f * 255 * kSuper * kSuper) {
                out.setPixel(x, y, qRgb(0, 0, 0));
                continue;
            }
            const float k = 255.0f / a;  // un-premultiply
            out.setPixel(x, y, qRgb(std::clamp(int(r * k), 1, 255), std::clamp(int(g * k), 1, 255),
                                    std::clamp(int(b * k), 1, 255)));
        }
    return out;
}

void drawSlab(QPainter& p) {
    // A length of vault rib broken out with its carved boss: stone courses, mortar, a lit top edge.
    Lighting L;
    L.ambient = QColor(36, 32, 36);
    L.lights.push_back({QPointF(110, -50), QColor(170, 188, 235), 240, 1.25f});
    L.lights.push_back({QPointF(300, 90), QColor(255, 150, 70), 280, 1.1f});
    Rng r(681);
    QPainterPath rib;
    rib.moveTo(3, 30);
    rib.lineTo(8, 20);
    rib.lineTo(14, 23);
    rib.lineTo(22, 15);
    for (int i = 0; i <= 10; ++i) rib.lineTo(30 + i * 20, 15 + r.range(-3, 2.5f));
    rib.lineTo(238, 14);
    rib.lineTo(246, 19);
    rib.lineTo(252, 16);
    rib.lineTo(258, 27);
    rib.lineTo(255, 36);
    rib.lineTo(258, 45);
    rib.lineTo(238, 47);
    rib.lineTo(24, 47);
    rib.lineTo(6, 45);
    rib.lineTo(2, 38);
    rib.closeSubpath();
    shadeShape(p, rib, QColor(138, 128, 124), L, 1.0f, 2.0f);
    // The rib's mouldings: two grooves along it.
    p.save();
    p.setClipPath(rib);
    // Weathered stone: blotches of lichen-dark and pale.
    {
        QImage tex(261 * kSuper, 49 * kSuper, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) {
                const float u = float(x) / kSuper, v = float(y) / kSuper;
                const float n = fbm(u * 0.12f, v * 0.12f, 4, 686), m = fbm(u * 0.5f, v * 0.5f, 2, 687);
                const float dark = std::clamp((0.5f - n) * 1.8f, 0.0f, 1.0f) * 0.6f + (m < 0.35f ? 0.25f : 0.0f);
                const float pale = std::clamp((n - 0.62f) * 2.5f, 0.0f, 1.0f) * 0.35f;
                tex.setPixel(x, y, dark > pale ? qPremultiply(qRgba(20, 18, 16, int(255 * dark)))
                                               : qPremultiply(qRgba(230, 220, 205, int(255 * pale))));
            }
        p.drawImage(QRectF(0, 0, 261, 49), tex);
    }
    p.setPen(QPen(QColor(20, 18, 22, 180), 1.6));
    p.drawLine(QPointF(0, 27), QPointF(261, 27));
    p.drawLine(QPointF(0, 38), QPointF(261, 38));
    p.setPen(QPen(QColor(190, 190, 210, 90), 1.0));
    p.drawLine(QPointF(0, 25.5), QPointF(261, 25.5));
    p.drawLine(QPointF(0, 36.5), QPointF(261, 36.5));
    // Joints between the stones and grit.
    p.setPen(QPen(QColor(14, 12, 14, 220), 1.1));
    for (float x : {44.0f, 88.0f, 176.0f, 218.0f}) p.drawLine(QPointF(x, 10), QPointF(x + r.range(-2, 2), 49));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        p.setBrush(i % 3 ? QColor(0, 0, 0, 40) : QColor(220, 220, 230, 30));
        p.drawEllipse(QPointF(r.range(0, 261), r.range(12, 48)), r.range(0.4f, 1.2f), r.range(0.4f, 1.0f));
    }
    // The underside turns away from every light.
    {
        QLinearGradient under(0, 40, 0, 49);
        under.setColorAt(0, QColor(8, 6, 8, 0));
        under.setColorAt(1, QColor(8, 6, 8, 200));
        p.fillRect(QRectF(0, 40, 261, 9), under);
    }
    // Cracks.
    p.setPen(QPen(QColor(10, 8, 10, 200), 0.8));
    QPainterPath crack;
    crack.moveTo(60, 16);
    crack.lineTo(64, 26);
    crack.lineTo(61, 34);
    crack.lineTo(66, 46);
    crack.moveTo(200, 15);
    crack.lineTo(196, 28);
    crack.lineTo(202, 40);
    p.setBrush(Qt::NoBrush);
    p.drawPath(crack);
    p.restore();
    // Broken iron cramps sticking out of the ends.
    p.setPen(QPen(QColor(80, 50, 36), 2.0));
    p.drawLine(QPointF(8, 26), QPointF(1, 20));
    p.drawLine(QPointF(252, 22), QPointF(259, 15));
    // The boss: a carved rosette where the ribs met.
    const QPointF c(130, 26);
    QPainterPath boss;
    boss.addEllipse(c, 24, 22.5);
    shadeShape(p, boss, QColor(150, 140, 134), L, 1.0f, 2.0f);
    for (int i = 0; i < 8; ++i) {
        const float a = i * kTau / 8 + 0.2f;
        QPainterPath petal;
        petal.addEllipse(QPointF(0, 0), 9, 4.2);
        petal = QTransform().translate(c.x() + std::cos(a) * 11, c.y() + std::sin(a) * 10.5).rotateRadians(a).map(petal);
        shadeShape(p, petal, QColor(168, 156, 146), L, 1.0f, 1.0f);
        p.setPen(QPen(QColor(20, 16, 18, 160), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(petal);
    }
    QPainterPath eye;
    eye.addEllipse(c, 5, 5);
    shadeShape(p, eye, QColor(150, 120, 90), L, 1.0f, 1.0f);
    p.setPen(QPen(QColor(10, 8, 10, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 24, 22.5);
    // Loose stones still riding on top.
    drawRock(p, QPointF(70, 14), 6, 4, QColor(104, 98, 102), 690, L);
    drawRock(p, QPointF(188, 13), 7, 4.5, QColor(104, 98, 102), 691, L);
}

void drawDebris(QPainter& p, int f) {
    // Everything that settles after the crash stays: each step keeps what the one before showed
    // and adds to it, the pool of blood spreading, chips and a helmet coming to rest.
    const Lighting L = figureLights();
    const float grow = (f + 1) / float(kDebrisFrames);
    const QPointF o(kDebrisRect.x, kDebrisRect.y);
    QPainterPath pool;
    pool.addEllipse(o + QPointF(40, 8), 14 + 26 * grow, 3.0 + 5.5 * grow);
    pool.addEllipse(o + QPointF(18, 10), 6 + 8 * grow, 2 + 3 * grow);
    if (f >= 2) pool.addEllipse(o + QPointF(66, 12), 6 + 6 * grow, 2 + 2.5 * grow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(104, 12, 12));
    p.drawPath(pool.simplified());
    p.setBrush(QColor(150, 30, 26));
    p.drawEllipse(o + QPointF(40, 7 + 2 * grow), 10 + 12 * grow, 1.4 + 2 * grow);
    p.setBrush(QColor(230, 150, 140, 200));
    p.drawEllipse(o + QPointF(36, 6 + 2 * grow), 6 + 4 * grow, 0.8);
    // Chips of the slab, each landing at its own step.
    Rng r(695);
    for (int i = 0; i < 16; ++i) {
        const int lands = i % kDebrisFrames;
        const QPointF c = o + QPointF(r.range(4, 87), r.range(4, 30));
        const float s = r.range(1.5f, 4.0f);
        if (lands > f) continue;
        drawRock(p, c, s, s * 0.7f, QColor(118, 112, 114), 700 + i, L);
    }
    // His helmet rolls out and comes to rest on its crown.
    if (f >= 3) {
        const QPointF hc = o + QPointF(76, 22);
        QPainterPath brim;
        brim.addEllipse(hc, 11, 3.2);
        QPainterPath dome;
        dome.moveTo(hc + QPointF(-8, 0));
        dome.cubicTo(hc + QPointF(-8.5, 9), hc + QPointF(8.5, 9), hc + QPointF(8, 0));
        dome.closeSubpath();
        shadeShape(p, dome, kHelmet, L, 1.0f, 1.2f);
        shadeShape(p, brim, scaled(kHelmet, 0.8f), L, 1.0f, 1.0f);
        p.setBrush(QColor(30, 26, 30));
        p.drawEllipse(hc, 7, 1.8);
    }
    // Drops flung out with the blood.
    Rng d(697);
    for (int i = 0; i < 12; ++i) {
        const QPointF c = o + QPointF(d.range(2, 89), d.range(12, 31));
        if (i % kDebrisFrames > f) continue;
        p.setBrush(QColor(120, 14, 12));
        p.drawEllipse(c, d.range(0.8f, 1.8f), d.range(0.5f, 1.0f));
    }
}

// ---- sounds ---------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave rocketLaunchWave() {
    // A thump and a tearing hiss that climbs away and fades.
    const int n = int(kRate * 1.2f);
    std::vector<float> s(n, 0.0f);
    Noise noise(6102);
    Biquad lp = Biquad::lowpass(kRate, 180, 0.8f);
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        ph += kTau * (70 + 90 * std::exp(-t / 0.03f)) / kRate;
        const float thump = std::sin(ph) * std::exp(-t / 0.07f) + lp(noise.white()) * 2.0f * std::exp(-t / 0.05f);
        s[i] = thump * 0.9f;
    }
    // The hiss: a band that sweeps down as the rocket leaves, loud then gone.
    for (int band = 0; band < 3; ++band) {
        Noise nz(6110 + band);
        float z1 = 0, z2 = 0;
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / kRate;
            const float fc = (2600 + band * 1400) * (1.0f - 0.45f * smoothstep(0.05f, 1.0f, t));
            // A bandpass with a moving centre (state-variable form).
            const float f = 2 * std::sin(kPi * fc / kRate), q = 0.6f;
            const float x = nz.white();
            const float hp = x - z1 - q * z2;
            z2 += f * hp;
            z1 += f * z2;
            const float env = smoothstep(0.0f, 0.04f, t) * std::exp(-std::max(0.0f, t - 0.15f) / 0.28f);
            s[i] += z2 * env * (band == 0 ? 0.8f : 0.45f);
        }
    }
    normalise(s, 0.8f);
    fadeEnds(s, 20, kRate / 8);
    return {kRate, s};
}

// An explosion: a cracking front, a falling boom, a long rumble and debris pattering down.
Wave explosionWave(uint32_t seed, float seconds, float boomHz, float crackLevel, float debris) {
    const int n = int(kRate * seconds);
    std::vector<float> s(n, 0.0f);
    Noise noise(seed);
    Biquad rumbleLp = Biquad::lowpass(kRate, 220, 0.8f), rumbleLp2 = Biquad::lowpass(kRate, 320, 0.7f);
    Biquad crackHp = Biquad::highpass(kRate, 900, 0.7f);
    Biquad midBp = Biquad::bandpass(kRate, 600, 0.8f);
    Biquad debrisBp = Biquad::bandpass(kRate, 2400, 1.2f);
    Rng rng(seed + 1);
    std::vector<float> grit(n, 0.0f);
    for (int k = 0; k < int(debris * 60); ++k) {
        const float at = rng.range(0.15f, seconds * 0.8f);
        const int i0 = int(at * kRate);
        const float amp = rng.range(0.2f, 1.0f) * std::exp(-at / (seconds * 0.4f));
        for (int j = 0; j < 300 && i0 + j < n; ++j) grit[i0 + j] += amp * std::exp(-j / 40.0f) * noise.white();
    }
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        ph += kTau * (boomHz * (1 + 1.5f * std::exp(-t / 0.08f))) / kRate;
        const float boom = std::sin(ph) * (1 - std::exp(-t / 0.004f)) * std::exp(-t / 0.35f);
        const float rumble = rumbleLp2(rumbleLp(noise.white())) * 3.5f * (1 - std::exp(-t / 0.01f)) *
                             std::exp(-t / (seconds * 0.33f));
        const float crack = crackHp(noise.white()) * std::exp(-t / 0.04f) * crackLevel;
        const float mid = midBp(noise.white()) * std::exp(-t / 0.25f) * 1.2f;
        s[i] = boom * 0.9f + rumble + crack + mid + debrisBp(grit[i]) * 1.5f;
    }
    normalise(s, 0.88f);
    fadeEnds(s, 10, int(kRate * 0.3f));
    return {kRate, s};
}

Wave gibWave() {
    // A heavy wet splatter: a meaty thud, a burst of squelches and a few drips after.
    const int n = int(kRate * 0.8f);
    std::vector<float> s(n, 0.0f);
    Noise noise(6103);
    Biquad thudLp = Biquad::lowpass(kRate, 160, 0.9f);
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        ph += kTau * (60 + 70 * std::exp(-t / 0.02f)) / kRate;
        s[i] = (std::sin(ph) * 0.8f + thudLp(noise.white()) * 1.5f) * std::exp(-t / 0.08f);
    }
    Rng r(6104);
    for (int k = 0; k < 14; ++k) {
        const float at = k < 9 ? r.range(0.0f, 0.18f) : r.range(0.25f, 0.6f);
        const float fc = r.range(300, 1400), len = r.range(0.02f, 0.07f), amp = k < 9 ? r.range(0.5f, 1.0f) : 0.3f;
        Biquad bp = Biquad::bandpass(kRate, fc, 3.0f);
        Biquad lp = Biquad::lowpass(kRate, fc * 1.5f, 1.5f);
        const int i0 = int(at * kRate);
        for (int j = 0; j < int(len * 4 * kRate) && i0 + j < n; ++j) {
            const float t = float(j) / kRate;
            // A squelch: noise through a resonance that sinks as it closes.
            const float env = (1 - std::exp(-t / 0.003f)) * std::exp(-t / len);
            s[i0 + j] += lp(bp(noise.white())) * env * amp * 3.0f;
        }
    }
    normalise(s, 0.85f);
    fadeEnds(s, 10, kRate / 12);
    return {kRate, s};
}

Wave clickWave() {
    // The hammer falls on nothing: a small metal tick and its spring.
    const int n = int(kRate * 0.09f);
    std::vector<float> s(n, 0.0f);
    Noise noise(6105);
    Biquad bp = Biquad::bandpass(kRate, 3800, 6.0f), bp2 = Biquad::bandpass(kRate, 2100, 8.0f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float hit = (t < 0.0015f ? noise.white() : 0.0f) + (t > 0.018f && t < 0.019f ? 0.5f * noise.white() : 0.0f);
        s[i] = bp(hit) * 6.0f + bp2(hit) * 4.0f;
    }
    normalise(s, 0.7f);
    fadeEnds(s, 2, kRate / 40);
    return {kRate, s};
}

Wave chapelAmbience() {
    // Wind moaning over the broken vault, a low drone of the empty nave, drops into a puddle, and
    // the torch crackling. Every cycle divides the loop; the noise is cross-faded at the joint.
    const float loopSec = 6.0f;
    const int n = int(kRate * loopSec);
    const int overlap = kRate / 3;
    std::vector<float> s(n + overlap, 0.0f);
    Noise noise(6106);
    Biquad windBp = Biquad::bandpass(kRate, 420, 1.2f), windBp2 = Biquad::bandpass(kRate, 760, 4.0f);
    Biquad rumbleLp = Biquad::lowpass(kRate, 110, 0.7f);
    Biquad crackleHp = Biquad::highpass(kRate, 1800, 0.7f);
    Rng r(6107);
    std::vector<float> crackle(s.size(), 0.0f);
    for (int k = 0; k < 70; ++k) {
        const int at = r.irange(0, int(s.size()) - 200);
        const float amp = r.range(0.2f, 1.0f);
        for (int j = 0; j < 80; ++j) crackle[at + j] += amp * noise.white() * std::exp(-j / 12.0f);
    }
    const float drops[] = {0.8f, 2.3f, 3.9f, 5.1f};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float swell = 0.55f + 0.45f * std::sin(kTau * t / loopSec + 0.4f) * std::sin(kTau * t / (loopSec / 2) + 1.1f);
        const float wind = windBp(noise.white()) * swell * 1.4f + windBp2(noise.white()) * (0.3f + 0.3f * swell);
        const float rumble = rumbleLp(noise.white()) * 1.6f;
        const float drone = 0.04f * std::sin(kTau * 55 * t) + 0.02f * std::sin(kTau * 82.5f * t + 1);
        float drip = 0;
        for (float d : drops) {
            const float dt = std::fmod(t - d + loopSec * 4, loopSec);
            if (dt < 0.25f) {
                const float f = 1500 * (1 + 0.4f * (1 - std::exp(-dt / 0.01f)));
                drip += std::sin(kTau * f * dt) * (1 - std::exp(-dt / 0.0008f)) * std::exp(-dt / 0.03f) +
                        0.3f * std::sin(kTau * f * (dt - 0.09f)) * (dt > 0.09f ? std::exp(-(dt - 0.09f) / 0.04f) : 0.0f);
            }
        }
        s[i] = wind + rumble + drone + drip * 0.25f + crackleHp(crackle[i]) * 0.5f;
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.7f);
    return {kRate, loop};
}

}  // namespace

SceneArt v1Scene6() {
    SceneArt art;
    art.title = "6";
    art.backgroundName = "Vorka6.BMP";
    const QImage plate = paintPlate();
    QImage master = plate;
    // Before their first step the loops show frame 0 and the mercenary stands in his first pose.
    paintRest(master, kCandleRect, 0, drawCandle);
    paintRest(master, kEyesRect, 0, drawEyes);
    paintRest(master, kDripRect, 0, drawDrip);
    paintRest(master, kTorchRect, 0, drawTorch);
    paintRest(master, kFigureRect, kIdle0, drawFigureActor);
    art.background = downsample(master, kSuper);

    const QImage slabCell = keyedCell(kSlabRect.w, kSlabRect.h, drawSlab);
    std::vector<QImage> debris;
    for (int f = 0; f < kDebrisFrames; ++f)
        debris.push_back(keyedCell(kDebrisRect.w, kDebrisRect.h, [f](QPainter& p) {
            p.translate(-kDebrisRect.x, -kDebrisRect.y);
            drawDebris(p, f);
        }));
    const std::vector<QImage> figure = renderFrames(plate, kFigureRect, kFigureFrames, drawFigureActor);
    // The slab's actor stands where it comes to rest; two more show, on the contact sheet only, the
    // slab half-way down and the mercenary's legs below it (his cell without its top rows).
    const Rect slabRest{kSlabRect.x, kSlabRestY, kSlabRect.w, kSlabRect.h};
    const Rect slabMid{kSlabRect.x, 200, kSlabRect.w, kSlabRect.h};
    const Rect legs{kFigureRect.x, kFigureRect.y + 45, kFigureRect.w, kFigureRect.h - 45};
    art.actors = {Actor{"FALLING SLAB", slabRest, {slabCell}, true},
                  Actor{"DEBRIS", kDebrisRect, debris, true},
                  Actor{"MERCENARY", kFigureRect, figure},
                  Actor{"CANDLE", kCandleRect, renderFrames(plate, kCandleRect, kAmbientAB, drawCandle)},
                  Actor{"EYES", kEyesRect, renderFrames(plate, kEyesRect, kAmbientAB, drawEyes)},
                  Actor{"DRIP", kDripRect, renderFrames(plate, kDripRect, kAmbientCD, drawDrip)},
                  Actor{"TORCH", kTorchRect, renderFrames(plate, kTorchRect, kAmbientCD, drawTorch)},
                  Actor{"SLAB ON ITS WAY DOWN", slabMid, {slabCell}, true},
                  Actor{"LEGS UNDER THE SLAB", legs, {figure[kCower].copy(0, 45, legs.w, legs.h)}}};
    art.files = {{"sc6_1.bmp", 0, 0, 1, 1, 0, {}},
                 {"sc6_2.bmp", 1, 0, 1, 6, 0, {}},
                 {"sc6_3.bmp", 2, 0, 4, 2, kIdle0, {kGone, kCower, kBang1, kBang2, kSlap, -1, kLaunch, kSmoke}},
                 {"sc6_4.bmp", 2, 0, 4, 2, kIdle0, {kIdle0, kIdle1, kIdle2, kIdle3, kRaise0, kRaise1, kRaise2, kAim}},
                 {"sc6_5.bmp", 2, 0, 4, 2, kLookUp, {kCheer, kLookUp, -1, kRelief, kLookAt, kPeer, kDuck, kScream}},
                 {"sc6_6.bmp", 3, 0, 6, 1, 0, {}},
                 {"sc6_7.bmp", 4, 0, 6, 1, 0, {}},
                 {"sc6_8.bmp", 5, 0, 7, 1, 0, {}},
                 {"sc6_9.bmp", 6, 0, 7, 1, 0, {}}};
    // Moments of the story: looking about, aiming (click), peering down the muzzle, ramming it on
    // the flags, the launch, the smoke, cowering, the cheer, the scream, the slab coming through
    // him, and the end.
    art.moments = {{{2, kIdle0}},
                   {{2, kAim}, {3, 2}, {4, 2}, {5, 2}, {6, 2}},
                   {{2, kPeer}, {3, 3}, {4, 4}, {5, 3}, {6, 3}},
                   {{2, kBang2}},
                   {{2, kSlap}},
                   {{2, kLaunch}},
                   {{2, kSmoke}},
                   {{2, kCower}},
                   {{2, kCheer}},
                   {{2, kRelief}},
                   {{2, kLookUp}},
                   {{2, kScream}},
                   {{2, kDuck}},
                   {{2, kGone}, {8, 0}, {7, 0}},
                   {{2, kGone}, {0, 0}},
                   {{2, kGone}, {0, 0}, {1, 5}}};
    art.sounds = {{"scream2", manScream()},
                  {"rpg", rocketLaunchWave()},
                  {"rpgexp", explosionWave(6120, 2.2f, 48, 1.4f, 1.0f)},
                  {"Gib1", gibWave()},
                  {"boom2", explosionWave(6130, 1.8f, 38, 0.8f, 1.6f)},
                  {"Click1", clickWave()},
                  {"sc6back", chapelAmbience()}};
    return art;
}

}  // namespace assetgen
