// The picture shown full screen between scenes and behind the run's splash: an iron-bound door
// under a stone arch between two wall torches, on a floor of stone flags, the logo on a plaque
// above. The torches light it all: the flags in pools under them, the door's planks on the edges
// that face them, its iron bands and nails in glints.
#include "art/Carried.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "art/Common.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr int kW = 320, kH = 240;
constexpr qreal kFloorTop = 214;
constexpr float kTorchSize = 1.25f;
const QPointF kTorches[] = {{40, 128}, {280, 128}};

// The flames, a little in front of the wall (z towards the viewer, design pixels).
QVector3D flameAt(QPointF torch) { return QVector3D(float(torch.x()), float(torch.y() - 40 * kTorchSize), 50.0f); }

Lighting wallLight() {
    Lighting l;
    l.ambient = QColor(12, 9, 11);
    for (QPointF t : kTorches) {
        const QVector3D f = flameAt(t);
        l.lights.push_back({QPointF(f.x(), f.y()), QColor(255, 140, 60), 150.0f, 1.15f});
    }
    l.lights.push_back({QPointF(160, 30), QColor(255, 110, 45), 110.0f, 0.5f});
    return l;
}

// The torches seen from a point of the floor: each pools its light on the flags below it, nearest
// the wall, and the pools reach out towards the viewer.
Lighting floorLight() {
    Lighting l;
    l.ambient = QColor(12, 9, 11);
    for (QPointF t : kTorches) l.lights.push_back({QPointF(t.x(), kFloorTop - 6), QColor(255, 135, 55), 110.0f, 1.5f});
    l.lights.push_back({QPointF(160, kFloorTop), QColor(255, 110, 45), 80.0f, 0.2f});
    return l;
}

// Diffuse and glint of the two flames on a surface at `p` (on the wall's plane) facing `n` (unit,
// z out of the wall), seen head on.
struct Lit {
    float diffuse[3] = {0, 0, 0}, glint[3] = {0, 0, 0};
};
Lit flamesOn(QPointF p, QVector3D n, float shininess) {
    Lit out;
    const QVector3D view(0, 0, 1);
    for (QPointF t : kTorches) {
        const QVector3D d = flameAt(t) - QVector3D(float(p.x()), float(p.y()), 0);
        const float dist = d.length();
        const QVector3D dir = d / dist;
        const float fall = 1.25f / (1.0f + 9.0f * (dist / 170.0f) * (dist / 170.0f));
        const float diff = std::max(0.0f, QVector3D::dotProduct(n, dir)) * fall;
        const float specular = std::pow(std::max(0.0f, QVector3D::dotProduct(n, (dir + view).normalized())), shininess) * fall;
        const float c[3] = {1.0f, 140 / 255.0f, 60 / 255.0f};
        for (int k = 0; k < 3; ++k) out.diffuse[k] += c[k] * diff, out.glint[k] += c[k] * specular;
    }
    return out;
}

QRgb rgb(const float c[3]) {
    auto ch = [](float v) { return std::clamp(int(std::lround(v * 255.0f)), 1, 255); };
    return qRgb(ch(c[0]), ch(c[1]), ch(c[2]));
}

struct Door {
    qreal cx, base, halfWidth, springY;
    int planks;
    std::vector<qreal> straps;  // the iron bands' top rows
    bool inside(QPointF p) const {
        const qreal dx = p.x() - cx;
        if (std::abs(dx) > halfWidth || p.y() > base) return false;
        return p.y() >= springY || dx * dx + (p.y() - springY) * (p.y() - springY) <= halfWidth * halfWidth;
    }
};
constexpr qreal kStrapH = 5;

// A nail's head on a band: a low dome of radius 1.5 around `c`; its normal, or none outside it.
bool nailAt(QPointF p, QPointF c, QVector3D* n) {
    const float dx = float(p.x() - c.x()) / 1.5f, dy = float(p.y() - c.y()) / 1.5f;
    const float r2 = dx * dx + dy * dy;
    if (r2 > 1) return false;
    *n = QVector3D(dx * 0.8f, dy * 0.8f, std::sqrt(std::max(0.05f, 1 - 0.64f * r2))).normalized();
    return true;
}

// The door, pixel by pixel: planks with grain running along them, their rounded edges catching the
// flame on their side and grooves between them; iron bands across, round in section, that glint
// nearest the torches; nails in the bands; all darker in the arch's recess.
void paintDoor(QImage& hi, const Door& d) {
    const qreal left = d.cx - d.halfWidth, plankW = 2 * d.halfWidth / d.planks;
    const int x0 = int(left * kSuper), x1 = int(std::ceil((d.cx + d.halfWidth) * kSuper));
    const int y0 = int((d.springY - d.halfWidth) * kSuper), y1 = int(std::ceil(d.base * kSuper));
    const float ambient[3] = {12 / 255.0f * 2, 9 / 255.0f * 2, 11 / 255.0f * 2};
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(hi.scanLine(py));
        for (int px = x0; px < x1; ++px) {
            const QPointF p((px + 0.5) / kSuper, (py + 0.5) / kSuper);
            if (!d.inside(p)) continue;
            const float x = float(p.x()), y = float(p.y());
            // The recess: deep under the arch, the jambs' shadow at the sides.
            const float edgeDist = float(std::min(p.x() - left, d.cx + d.halfWidth - p.x()));
            const float recess = (0.45f + 0.55f * smoothstep(float(d.springY - d.halfWidth), float(d.base - 30), y)) *
                                 (0.7f + 0.3f * smoothstep(0.0f, 7.0f, edgeDist));
            float c[3];
            const qreal* strap = nullptr;
            float underStrap = 1.0f;  // each band shades the wood just below it
            for (const qreal& s : d.straps) {
                if (p.y() >= s && p.y() < s + kStrapH) strap = &s;
                const qreal below = p.y() - (s + kStrapH);
                if (below >= 0 && below < 2.0) underStrap = std::min(underStrap, 0.45f + 0.55f * float(below / 2.0));
            }
            if (strap) {
                // Iron: a flattened round section, so the upper half faces the flames above.
                const float t = float((p.y() - *strap) / kStrapH) * 2 - 1;  // -1 top .. 1 bottom
                QVector3D n(0, t * 0.85f, std::sqrt(1 - 0.72f * t * t));
                const int plank = std::clamp(int((p.x() - left) / plankW), 0, d.planks - 1);
                nailAt(p, QPointF(left + (plank + 0.5) * plankW, *strap + kStrapH / 2), &n);
                const float pits = 0.75f + 0.5f * fbm(x * 0.9f, y * 0.9f, 3, 211);
                const Lit l = flamesOn(p, n.normalized(), 9.0f);
                for (int k = 0; k < 3; ++k)
                    c[k] = (0.45f * pits * (ambient[k] + 1.8f * l.diffuse[k]) + 2.6f * pits * l.glint[k]) * recess;
            } else {
                const int i = std::clamp(int((p.x() - left) / plankW), 0, d.planks - 1);
                const float lu = float(p.x() - left - i * plankW), pw = float(plankW);
                const float fromEdge = std::min(lu, pw - lu);
                // Grain: lines along the plank that wander, with darker streaks of heartwood.
                const float warp = 7.0f * fbm(lu * 0.1f, y * 0.018f, 3, 300 + i);
                const float lines = 0.5f + 0.5f * std::sin((lu + warp) * 1.35f + 6.0f * hashUnit(i, 1, 77));
                const float streak = fbm(lu * 0.5f, y * 0.04f, 4, 320 + i);
                const float tone = (0.8f + 0.3f * hashUnit(i, 2, 77)) * (0.7f + 0.3f * lines * lines) * (0.75f + 0.5f * streak);
                // The plank's edges are rounded: each faces one torch more than the other.
                const float bevel = 1.0f - smoothstep(0.3f, 2.8f, fromEdge);
                const float nx = (lu < pw / 2 ? -0.9f : 0.9f) * bevel;
                const QVector3D n(nx, 0, std::sqrt(1 - nx * nx));
                const Lit l = flamesOn(p, n, 5.0f);
                const float groove = 1.0f - smoothstep(0.15f, 0.75f, fromEdge);
                const float wood[3] = {120 / 255.0f, 76 / 255.0f, 44 / 255.0f};
                for (int k = 0; k < 3; ++k) {
                    const float face = wood[k] * tone * (ambient[k] + 2.4f * l.diffuse[k]) + 0.3f * bevel * l.glint[k];
                    c[k] = (face * (1 - groove) + 0.02f * groove) * recess * underStrap;
                }
            }
            row[px] = rgb(c);
        }
    }
}

// The ring to pull the door by, its iron catching the nearer torch.
void doorRing(QPainter& p, QPointF c) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(24, 16, 12), 1.8));
    p.drawEllipse(c + QPointF(0.3, 0.5), 3.2, 3.2);
    p.setPen(QPen(QColor(78, 62, 50), 1.3));
    p.drawEllipse(c, 3.2, 3.2);
    p.setPen(QPen(QColor(255, 200, 130), 0.7));
    p.drawArc(QRectF(c - QPointF(3.2, 3.2), c + QPointF(3.2, 3.2)), 20 * 16, 70 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 48, 40));
    p.drawEllipse(c - QPointF(0, 3.6), 1.3, 1.0);
}

// The ring of wedge stones over the door, the jambs and the step.
void doorFrame(QPainter& p, const Door& d, const Lighting& l) {
    const qreal cx = d.cx, base = d.base, halfWidth = d.halfWidth, springY = d.springY;
    const qreal ring = 12;
    const int wedges = 9;
    const QPointF pivot(cx, springY);
    for (int i = 0; i < wedges; ++i) {
        const qreal a0 = 180.0 - i * 180.0 / wedges, a1 = 180.0 - (i + 1) * 180.0 / wedges;
        QPainterPath wedge;
        wedge.arcMoveTo(QRectF(pivot - QPointF(halfWidth, halfWidth), pivot + QPointF(halfWidth, halfWidth)), a0);
        wedge.arcTo(QRectF(pivot - QPointF(halfWidth, halfWidth), pivot + QPointF(halfWidth, halfWidth)), a0, a1 - a0);
        const qreal r = halfWidth + ring + (i == wedges / 2 ? 3 : 0);  // a keystone stands proud
        wedge.arcTo(QRectF(pivot - QPointF(r, r), pivot + QPointF(r, r)), a1, a0 - a1);
        wedge.closeSubpath();
        shadeShape(p, wedge, scaled(QColor(104, 90, 80), 0.85f + 0.25f * hashUnit(i, 4, 78)), l, 1.0f, 1.4f);
    }
    for (int side = -1; side <= 1; side += 2) {
        const qreal x = side < 0 ? cx - halfWidth - ring : cx + halfWidth;
        for (int k = 0; k < 4; ++k) {
            const qreal top = springY + k * (base - springY) / 4;
            QPainterPath block;
            block.addRect(QRectF(x, top + 0.6, ring, (base - springY) / 4 - 1.2));
            shadeShape(p, block, scaled(QColor(100, 86, 76), 0.85f + 0.25f * hashUnit(k, side + 5, 79)), l, 1.0f, 1.4f);
        }
    }
    QPainterPath step;
    step.addRect(QRectF(cx - halfWidth - ring - 4, base, 2 * (halfWidth + ring + 4), 6));
    shadeShape(p, step, QColor(104, 90, 80), l, 1.0f, 1.2f);
    // The step's shadow on the flags in front of it.
    QLinearGradient shadow(QPointF(0, base + 6), QPointF(0, base + 11));
    shadow.setColorAt(0.0, QColor(4, 2, 3, 150));
    shadow.setColorAt(1.0, QColor(4, 2, 3, 0));
    p.fillRect(QRectF(cx - halfWidth - ring - 6, base + 6, 2 * (halfWidth + ring + 6), 5), shadow);
}

// The flags where the wall meets them lie in the wall's shadow; under each torch the polished
// stone gives back a faint streak of its flame.
void floorLightAndShade(QPainter& p) {
    QLinearGradient foot(QPointF(0, kFloorTop), QPointF(0, kFloorTop + 4));
    foot.setColorAt(0.0, QColor(4, 2, 3, 170));
    foot.setColorAt(1.0, QColor(4, 2, 3, 0));
    p.fillRect(QRectF(0, kFloorTop, kW, 4), foot);
    for (QPointF t : kTorches) {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.translate(t.x(), kFloorTop + 12);
        p.scale(0.35, 1.0);
        QRadialGradient g(QPointF(0, 0), 14);
        g.setColorAt(0.0, QColor(60, 30, 11));
        g.setColorAt(1.0, QColor(0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), 14, 14);
        p.restore();
    }
}

// The logo on an iron-framed plaque across the top of the picture: carved metal letters, the
// numeral glowing like iron in a forge.
void logoPlaque(QPainter& p, const QRectF& plaque, const Lighting& l) {
    softShadow(p, plaque.center() + QPointF(0, 3), plaque.width() * 0.5, plaque.height() * 0.5, 0.5);
    QPainterPath face;
    face.addRect(plaque);
    shadeShape(p, face, QColor(30, 22, 20), l, 0.4f, 1.0f);
    ironFrame(p, plaque, 4, l, QColor(96, 84, 76));
    const qreal letterH = plaque.height() - 12;
    qreal wordAdv = 0, numAdv = 0;
    displayText("VORKA", letterH, 0.1, &wordAdv);
    displayText("2", letterH, 0.1, &numAdv);
    const qreal gap = letterH * 0.6, start = plaque.center().x() - (wordAdv + gap + numAdv) / 2;
    const qreal y = plaque.center().y() + 1.5;  // the glyphs stand a little above their box
    drawCarvedText(p, "VORKA", QPointF(start + wordAdv / 2, y), letterH, l, QColor(190, 146, 74));
    const QPointF numeral(start + wordAdv + gap + numAdv / 2, y);
    p.save();
    p.setClipRect(plaque.adjusted(4, 4, -4, -4));
    glow(p, numeral, letterH * 0.9, QColor(255, 90, 20), 0.5);
    p.restore();
    drawCarvedText(p, "2", numeral, letterH, l, QColor(238, 112, 36));
}

}  // namespace

QImage betweenScenesPicture(bool withLogo) {
    QImage hi = makeCanvas(kW * kSuper, kH * kSuper);
    const Lighting l = wallLight();
    StoneStyle wall;
    wall.brickW = 30, wall.brickH = 14, wall.seed = 5, wall.stone = QColor(90, 76, 68), wall.laidByHand = true;
    paintStoneWall(hi, kSuper, QRectF(0, 0, kW, kFloorTop), wall, l);
    StoneStyle flags;
    flags.laidByHand = true, flags.brickW = 20, flags.brickH = 8, flags.seed = 6, flags.stone = QColor(92, 80, 72);
    flags.variation = 0.2f, flags.rough = 0.3f;
    paintFloor(hi, kSuper, QRectF(0, kFloorTop, kW, kH - kFloorTop), 150, 160, flags, floorLight());
    const Door door{160, kFloorTop, 40, 120, 6, {128, 158, 188}};
    paintDoor(hi, door);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    floorLightAndShade(p);
    doorRing(p, QPointF(door.cx + door.halfWidth * 0.55, 173));
    doorFrame(p, door, l);
    for (size_t i = 0; i < std::size(kTorches); ++i) {
        softShadow(p, kTorches[i] + QPointF(3, 6), 10, 22, 0.5);
        drawWallTorch(p, kTorches[i], kTorchSize, i == 0 ? 0.2f : 0.7f, i == 0 ? 3 : 4);
    }
    darkenCorners(p, QPointF(160, 120), 240, 0.6, 120, QRectF(0, 0, kW, kH));
    if (withLogo)
        logoPlaque(p, QRectF(QPointF(BetweenScenesLogoBand.left() + 58, 4), QPointF(BetweenScenesLogoBand.right() - 58, 35)), l);
    p.end();
    return downsample(hi, kSuper);
}

}  // namespace assetgen
