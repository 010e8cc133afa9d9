/*
 * Paints shared scenery and props in design pixels, by two routes. Walls, floors and rock are
 * computed pixel by pixel and written directly into the canvas: a point is turned into a stone,
 * the stone into tone, mortar and bevel, and the result is multiplied by the light at that point.
 * Torches, lettering, frames and gun parts are vector shapes drawn through a QPainter, layered
 * from back to front. Surfaces overwrite what is beneath them, so they have to be painted before
 * any props. Variation comes from seeded noise and hashes, with different seed offsets keeping the
 * separate effects from following the same pattern.
 */
#include "art/Common.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

QRgb toRgb(float r, float g, float b) {
    // Strong lights can push a component past 1, so it is clamped rather than wrapped: 1.2 becomes
    // 306 and then 255.
    auto c = [](float v) { return std::clamp(int(std::lround(v * 255.0f)), 0, 255); };
    return qRgb(c(r), c(g), c(b));
}

// Shade of one point of a course of bricks in brick space (u, v in design px).
struct BrickSample {
    float tone;      // surface tone multiplier
    float mortarMix; // 0 brick, 1 mortar
    float nx, ny;    // bevel normal (0,0 flat)
};

// The stone a point lies in: its course and place in the course, where the point is inside it
// and the stone's size.
struct StoneCell {
    int row, col;
    float lu, lv, w, h;
};

// Odd courses are shifted by half a brick, and every course by up to 15% of a brick more either
// way, so joints do not line up too neatly. With brickW 34 an odd course moves 17 plus or minus
// 5.1. Using floor keeps the local position within the brick for negative coordinates too, which a
// plain cast would not.
StoneCell regularCell(float u, float v, const StoneStyle& s) {
    const int row = static_cast<int>(std::floor(v / s.brickH));
    const float rowShift = (row & 1) * 0.5f * s.brickW + (hashUnit(row, 7, s.seed) - 0.5f) * s.brickW * 0.3f;
    const float uu = u + rowShift;
    const int col = static_cast<int>(std::floor(uu / s.brickW));
    return {row, col, uu - col * s.brickW, v - row * s.brickH, s.brickW, s.brickH};
}

// Courses from the top down, each 0.7 to 1.3 times the mean height; along a course stones of 0.5
// to 1.5 times the mean length, the course starting at a place of its own so no joints line up.
StoneCell laidCell(float u, float v, const StoneStyle& s) {
    constexpr int MaxStones = 4096;  // far beyond any picture: a guard, never reached
    int row = 0;
    float top = 0, h = s.brickH;
    // Heights vary, so the course cannot be found by division and is walked from the top for every
    // sample. Each height depends only on the row and seed, which is why neighbouring pixels agree
    // on the same stone. Coordinates are expected to have v at zero or more; a negative v would
    // stay in course 0 with a negative lv.
    for (; row < MaxStones; ++row) {
        h = s.brickH * (0.7f + 0.6f * hashUnit(row, 3, s.seed));
        if (v < top + h) break;
        top += h;
    }
    int col = 0;
    // The first stone starts between zero and one mean length left of the origin, so a point with
    // u of zero or more always takes the rightward walk below.
    float left = -hashUnit(row, 5, s.seed) * s.brickW, w = s.brickW;
    if (u < left) {  // left of the course's first stone (a floor's far side): lay stones leftwards
        for (col = -1; col > -MaxStones; --col) {
            // Here the width is subtracted before the test, since left must end up as the left
            // edge of the stone found. The rightward walk tests first and steps on afterwards for
            // the same reason. Both use the same length formula, with negative columns for stones
            // on this side.
            w = s.brickW * (0.5f + hashUnit(row, col, s.seed + 17));
            left -= w;
            if (u >= left) break;
        }
        return {row, col, u - left, v - top, w, h};
    }
    for (; col < MaxStones; ++col) {
        w = s.brickW * (0.5f + hashUnit(row, col, s.seed + 17));
        if (u < left + w) break;
        left += w;
    }
    return {row, col, u - left, v - top, w, h};
}

BrickSample brickAt(float u, float v, const StoneStyle& s) {
    const StoneCell c = s.laidByHand ? laidCell(u, v, s) : regularCell(u, v, s);
    const int row = c.row, col = c.col;
    const float lu = c.lu, lv = c.lv;
    // The distance to the nearest joint drives both mortar and bevel. The noise added to it, up to
    // 0.7 either way, makes the edges ragged instead of ruler straight.
    const float dx = std::min(lu, c.w - lu), dy = std::min(lv, c.h - lv);
    const float edge = std::min(dx, dy);
    const float jag = (valueNoise(u * 0.6f, v * 0.6f, s.seed + 5) - 0.5f) * 1.4f;
    BrickSample b{};
    // With mortar 1.6 and no jag, the blend is all mortar up to 0.96 from the edge and all stone
    // from 2.5 on. The bevel reaches further in, fading out at 4.6, so the stone's rim still
    // catches light beyond the joint.
    b.mortarMix = 1.0f - smoothstep(s.mortar * 0.6f, s.mortar + 0.9f, edge + jag);
    const float bevel = 1.0f - smoothstep(0.0f, s.mortar + 3.0f, edge + jag);
    // Only the nearer side tilts the surface, outwards from the stone's middle: left of centre
    // gives a negative nx, above centre a negative ny. The other component stays at zero.
    if (dx < dy) b.nx = (lu < c.w / 2 ? -1.0f : 1.0f) * bevel;
    else b.ny = (lv < c.h / 2 ? -1.0f : 1.0f) * bevel;
    const float var = (hashUnit(row, col, s.seed) - 0.5f) * 2.0f * s.variation;
    const float tex = fbm(u * 0.18f, v * 0.18f, 4, s.seed + 11) - 0.5f;
    // Adding the column number shifts the noise from stone to stone, so a crack tends to stop at
    // an upright joint instead of running on through the next stone.
    const float crack = ridged(u * 0.05f + col, v * 0.05f, 3, s.seed + 23);
    b.tone = (1.0f + var) * (1.0f + tex * s.rough * 2.0f) * (1.0f - 0.5f * smoothstep(0.86f, 0.97f, crack));
    return b;
}

}  // namespace

// The canvas must have 32 bits per pixel, because its scan lines are written as QRgb. The area is
// clipped to the canvas, so it may overhang. Stones are laid from the design origin and not from
// the area's corner, so two areas painted with the same style join without a break.
void paintStoneWall(QImage& canvas, float scale, QRectF area, const StoneStyle& s, const Lighting& light) {
    const int x0 = std::max(0, int(area.left() * scale)), x1 = std::min(canvas.width(), int(std::ceil(area.right() * scale)));
    const int y0 = std::max(0, int(area.top() * scale)), y1 = std::min(canvas.height(), int(std::ceil(area.bottom() * scale)));
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(canvas.scanLine(py));
        for (int px = x0; px < x1; ++px) {
            // Samples are taken at pixel centres and converted back to design pixels, so the
            // stones keep their size whatever the scale.
            const float x = (px + 0.5f) / scale, y = (py + 0.5f) / scale;
            const BrickSample b = brickAt(x, y, s);
            float lm[3];
            light.at(QPointF(x, y), QPointF(b.nx, b.ny), lm);
            const float grit = 0.92f + 0.16f * hashUnit(px, py, s.seed + 99);
            float c[3] = {float(s.stone.redF()), float(s.stone.greenF()), float(s.stone.blueF())};
            const float m[3] = {float(s.mortarColour.redF()), float(s.mortarColour.greenF()), float(s.mortarColour.blueF())};
            // Stone tone affects only the stone share of the blend; light and grit then act on
            // stone and mortar alike.
            for (int k = 0; k < 3; ++k) c[k] = (c[k] * b.tone * (1 - b.mortarMix) + m[k] * b.mortarMix) * lm[k] * grit;
            row[px] = toRgb(c[0], c[1], c[2]);
        }
    }
}

// The result is still kSuper times the room's size, so a caller can add props at full detail and
// shrink it afterwards. The horizon is fixed at 250, and floorTop should lie below that line for
// the perspective to hold.
QImage paintRoom(const Lighting& light, const StoneStyle& wall, const StoneStyle& floor, float floorTop, float vanishX) {
    const int W = 512, H = 384;
    QImage hi = makeCanvas(W * kSuper, H * kSuper);
    paintStoneWall(hi, kSuper, QRectF(0, 0, W, floorTop), wall, light);
    paintFloor(hi, kSuper, QRectF(0, floorTop, W, H - floorTop), 250, vanishX, floor, light);
    return hi;
}

void paintFloor(QImage& canvas, float scale, QRectF area, float horizonY, float vanishX, const StoneStyle& s,
                const Lighting& light) {
    const int x0 = std::max(0, int(area.left() * scale)), x1 = std::min(canvas.width(), int(std::ceil(area.right() * scale)));
    const int y0 = std::max(0, int(area.top() * scale)), y1 = std::min(canvas.height(), int(std::ceil(area.bottom() * scale)));
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(canvas.scanLine(py));
        const float y = (py + 0.5f) / scale;
        // Depth is the distance below the horizon. Holding it at 1 or more avoids a division by
        // zero at the horizon and a mirrored floor above it.
        const float depth = std::max(1.0f, y - horizonY);
        for (int px = x0; px < x1; ++px) {
            const float x = (px + 0.5f) / scale;
            // At depth 60 one pixel across equals one floor unit; at depth 120 it is half a unit,
            // so stones there look twice as wide. Down the picture v falls from 50 at depth 60 to
            // 25 at depth 120, so courses are counted from the horizon towards the viewer. Left of
            // vanishX u is negative, which the stone lookup has to cope with.
            const float u = (x - vanishX) / depth * 60.0f, v = 3000.0f / depth;
            StoneStyle fs = s;
            // Joints are widened in floor units as depth shrinks, to keep upright joints about
            // equally wide on the picture. At depth 30 a mortar of 1.6 becomes 3.2 units, which is
            // again 1.6 pixels across; without this the far joints would get too thin to show.
            fs.mortar = s.mortar * 60.0f / depth;
            const BrickSample b = brickAt(u, v, fs);
            float lm[3];
            light.at(QPointF(x, y), QPointF(0, 0), lm);
            const float grit = 0.92f + 0.16f * hashUnit(px, py, s.seed + 77);
            // The floor is darkest at the horizon, at 0.55, and reaches full brightness 120 pixels
            // below it.
            const float fade = 0.55f + 0.45f * smoothstep(horizonY, horizonY + 120, y);
            float c[3] = {float(s.stone.redF()), float(s.stone.greenF()), float(s.stone.blueF())};
            const float m[3] = {float(s.mortarColour.redF()), float(s.mortarColour.greenF()), float(s.mortarColour.blueF())};
            for (int k = 0; k < 3; ++k)
                c[k] = (c[k] * b.tone * (1 - b.mortarMix) + m[k] * b.mortarMix) * lm[k] * grit * fade;
            row[px] = toRgb(c[0], c[1], c[2]);
        }
    }
}

void paintRock(QImage& canvas, float scale, QRectF area, QColor base, uint32_t seed, const Lighting& light, float grain) {
    const int x0 = std::max(0, int(area.left() * scale)), x1 = std::min(canvas.width(), int(std::ceil(area.right() * scale)));
    const int y0 = std::max(0, int(area.top() * scale)), y1 = std::min(canvas.height(), int(std::ceil(area.bottom() * scale)));
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(canvas.scanLine(py));
        for (int px = x0; px < x1; ++px) {
            const float x = (px + 0.5f) / scale, y = (py + 0.5f) / scale;
            // The noise is read as a height, and two more samples 1.5 pixels to the right and
            // below give its slope. The negated slope makes the surface face downhill, so bumps
            // are lit on the side towards the light. The factor 25 sets how strong the relief
            // looks.
            const float h = fbm(x * grain, y * grain, 5, seed);
            const float hx = fbm((x + 1.5f) * grain, y * grain, 5, seed) - h;
            const float hy = fbm(x * grain, (y + 1.5f) * grain, 5, seed) - h;
            const float crev = ridged(x * grain * 0.7f, y * grain * 0.7f, 3, seed + 3);
            float lm[3];
            light.at(QPointF(x, y), QPointF(-hx * 25, -hy * 25), lm);
            // High places are lighter than hollows, and the ridged noise cuts crevices that take
            // away up to 60% of the tone.
            const float tone = (0.6f + 0.8f * h) * (1.0f - 0.6f * smoothstep(0.8f, 0.95f, crev));
            const float grit = 0.9f + 0.2f * hashUnit(px, py, seed + 5);
            row[px] = toRgb(base.redF() * tone * lm[0] * grit, base.greenF() * tone * lm[1] * grit,
                            base.blueF() * tone * lm[2] * grit);
        }
    }
}

// All measures are multiples of s, 40 pixels at size 1, around the mount point on the wall plate.
// The torch is shaded by a light of its own at its flame, so it looks the same in any scene;
// lighting the wall around it is up to the caller's own lights. brightness affects that light and
// the flame, while flameScale changes only the size of the flame.
void drawWallTorch(QPainter& p, QPointF m, float size, float phase, uint32_t seed, float brightness, float flameScale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const float s = size * 40.0f;
    Lighting own;
    own.ambient = QColor(30, 22, 20);
    own.lights.push_back({m + QPointF(0, -s * 0.75), QColor(255, 150, 60), s * 1.2f, 1.4f * brightness});
    // Bracket: a plate on the wall and a ring holding the haft.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(m.x() - s * 0.13, m.y() - s * 0.05, s * 0.26, s * 0.42), s * 0.05, s * 0.05);
    shadeShape(p, plate, QColor(70, 66, 70), own, 1.0f, s * 0.03f);
    QPainterPath arm = capsule(m + QPointF(0, s * 0.25), m + QPointF(0, -s * 0.08), s * 0.05, s * 0.05);
    shadeShape(p, arm, QColor(60, 58, 62), own, 1.0f, s * 0.03f);
    // Haft: wood, slightly conical, leaning out of the wall.
    QPainterPath haft = capsule(m + QPointF(0, s * 0.45), m + QPointF(0, -s * 0.52), s * 0.045, s * 0.075);
    shadeShape(p, haft, QColor(110, 70, 40), own, 1.0f, s * 0.03f);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(m.x() - s * 0.11, m.y() - s * 0.02, s * 0.22, s * 0.08), s * 0.03, s * 0.03);
    shadeShape(p, ring, QColor(85, 80, 85), own, 1.0f, s * 0.03f);
    // Pitch-soaked head wrapped in rags.
    QPainterPath head;
    head.addEllipse(QPointF(m.x(), m.y() - s * 0.58), s * 0.11, s * 0.13);
    shadeShape(p, head, QColor(60, 35, 25), own, 1.0f, s * 0.04f);
    p.setPen(QPen(QColor(30, 18, 14), s * 0.02));
    for (int i = 0; i < 3; ++i) {
        const qreal yy = m.y() - s * (0.5 + 0.07 * i);
        p.drawLine(QPointF(m.x() - s * 0.1, yy), QPointF(m.x() + s * 0.1, yy - s * 0.03));
    }
    p.restore();
    // Drawn last so that the flame covers the top of the head, and after the restore so that it
    // starts from the caller's painter state.
    drawFlame(p, QPointF(m.x(), m.y() - s * 0.6), s * 0.3 * flameScale, s * 0.8 * flameScale, phase, seed, brightness);
}

QPainterPath roundArch(qreal cx, qreal base, qreal halfWidth, qreal springY) {
    QPainterPath a;
    a.moveTo(cx - halfWidth, base);
    a.lineTo(cx - halfWidth, springY);
    // The arc starts at the left side, and the negative sweep takes it over the top to the right.
    // With springY 80 and halfWidth 30 the crown is at y = 50; base must be the larger y, as y
    // grows downwards.
    a.arcTo(QRectF(cx - halfWidth, springY - halfWidth, 2 * halfWidth, 2 * halfWidth), 180, -180);
    a.lineTo(cx + halfWidth, base);
    a.closeSubpath();
    return a;
}

void drawCarvedText(QPainter& p, const std::string& text, QPointF centre, qreal height, const Lighting& light,
                    QColor metal) {
    qreal adv = 0;
    QPainterPath path = displayText(text, height, 0.1, &adv);
    // The advance width is used to centre the text, with a further shift left of a tenth of the
    // height.
    path.translate(centre.x() - adv / 2 - height * 0.1, centre.y() - height / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Drop shadow carved into the stone.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(5, 3, 3, 200));
    // The same outline is painted four times with offsets in proportion to the height, and the
    // order matters: each layer leaves only a sliver of the one before visible. At height 100 the
    // shadow moves by (5, 7), the dark edge by (2.5, 3) and the light edge by (-2, -2.5).
    p.drawPath(path.translated(height * 0.05, height * 0.07));
    // Bevel: dark lower-right edge, light upper-left edge, then the face.
    p.setBrush(scaled(metal, 0.3f));
    p.drawPath(path.translated(height * 0.025, height * 0.03));
    p.setBrush(mix(metal, QColor(255, 230, 170), 0.5f));
    p.drawPath(path.translated(-height * 0.02, -height * 0.025));
    const QRectF r = path.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, mix(metal, QColor(255, 220, 150), 0.35f));
    // The two stops at 0.5 and 0.52 make a sudden drop in brightness across the middle of the
    // letters, which reads as a reflection in polished metal.
    g.setColorAt(0.5, metal);
    g.setColorAt(0.52, scaled(metal, 0.7f));
    g.setColorAt(1.0, scaled(metal, 0.45f));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
    (void)light;
}

// The band lies inside outer, so the space left for a picture is smaller by width on every side.
// The painter's pen and brush are not restored, so callers must set their own afterwards.
void ironFrame(QPainter& p, const QRectF& outer, qreal width, const Lighting& l, QColor iron) {
    QPainterPath frame;
    frame.addRect(outer);
    frame.addRect(outer.adjusted(width, width, -width, -width));
    frame.setFillRule(Qt::OddEvenFill);
    shadeShape(p, frame, iron, l, 1.0f, 1.5f);
    p.setPen(QPen(QColor(16, 11, 10), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer.adjusted(width, width, -width, -width));
    p.setPen(Qt::NoPen);
    // Rivet centres are half a band width in from both edges. For a width of 9 that is 4.5, with a
    // radius of 3.24, so they stay within the band.
    const qreal in = width / 2;
    for (QPointF r : {outer.topLeft() + QPointF(in, in), outer.topRight() + QPointF(-in, in),
                      outer.bottomLeft() + QPointF(in, -in), outer.bottomRight() + QPointF(-in, -in)}) {
        p.setBrush(QColor(34, 27, 25));
        p.drawEllipse(r, width * 0.36, width * 0.36);
        p.setBrush(QColor(190, 160, 120));
        p.drawEllipse(r - QPointF(width * 0.1, width * 0.1), width * 0.14, width * 0.14);
    }
}

void darkenCorners(QPainter& p, QPointF centre, qreal radius, qreal clear, int edgeAlpha, const QRectF& area) {
    QRadialGradient v(centre, radius);
    v.setColorAt(0.0, QColor(0, 0, 0, 0));
    // Two fully clear stops keep the middle untouched. With radius 200, clear 0.5 and edgeAlpha
    // 180, nothing darkens within 100 pixels and the alpha is 90 at 150. Past the radius the last
    // colour simply continues.
    v.setColorAt(clear, QColor(0, 0, 0, 0));
    v.setColorAt(1.0, QColor(0, 0, 0, edgeAlpha));
    p.fillRect(area, v);
}

void shadeParts(QPainter& p, const QTransform& frame, const Lighting& light, float rimWidth,
                std::initializer_list<Part> parts) {
    // Later parts cover earlier ones, so the list runs from back to front. The outline is mapped
    // rather than the painter, which keeps the light's position and the rim width in picture units
    // however the thing is turned or scaled.
    for (const Part& part : parts) shadeShape(p, frame.map(part.shape), part.colour, light, part.rim, rimWidth);
}

void drawPumpAction(QPainter& p, const QTransform& frame, const Lighting& light, float rimWidth, const PumpAction& a,
                    float pump) {
    // Back is towards negative x in the gun's frame: with travel 20 a pump of 0.5 moves the
    // fore-end and its ridges 10 to the left.
    const float slide = a.travel * pump;
    QPainterPath fore;
    fore.addRoundedRect(QRectF(static_cast<float>(a.fore.x()) - slide, a.fore.y(), a.fore.width(), a.fore.height()),
                        a.roundness, a.roundness);
    shadeShape(p, frame.map(fore), a.wood, light, a.rim, rimWidth);
    p.save();
    // The fore-end was mapped as a path, but the ridges and port are drawn under the frame
    // transform, added to the one already set. Both ways land in the same place; the save and
    // restore keep the transform from reaching the caller.
    p.setTransform(frame, true);
    p.setPen(a.ridgePen);
    for (int i = 0; i < a.ridges; ++i) {
        const float x = a.firstRidge - slide + i * a.ridgeStep;
        p.drawLine(QPointF(x, a.ridgeTop), QPointF(x, a.ridgeBottom));
    }
    // Exactly half way still counts as shut, so the port switches in one step just after the
    // middle of the stroke.
    const bool racked = pump > 0.5f;
    p.setPen(Qt::NoPen);
    p.setBrush(racked ? a.portOpen : a.portShut);
    p.drawRect(a.port);
    if (racked && !a.bolt.isEmpty()) {
        p.setBrush(a.boltColour);
        p.drawRect(a.bolt);
    }
    p.restore();
}

QRgb toRgbNoKey(float r, float g, float b) {
    // Each component is held at 1 or more, so pure black comes out as (1, 1, 1) and cannot be
    // mistaken for the key.
    auto c = [](float v) { return std::clamp(int(std::lround(v * 255.0f)), 1, 255); };
    return qRgb(c(r), c(g), c(b));
}

void grain(QPainter& p, const QPainterPath& shape, uint32_t seed, int count, QColor dark, QColor light, float size) {
    p.save();
    // Intersecting keeps a clip the caller has already set, where replacing it would let specks
    // escape.
    p.setClipPath(shape, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    const QRectF b = shape.boundingRect();
    Rng r(seed);
    for (int i = 0; i < count; ++i) {
        // Centres are picked from the bounding box, so specks that fall outside the shape are
        // clipped away. A thin or slanted shape therefore shows fewer than count and needs a
        // higher number for the same wear.
        const QPointF c(r.range(b.left(), b.right()), r.range(b.top(), b.bottom()));
        p.setBrush(r.unit() < 0.7f ? dark : light);
        const float s = r.range(0.4f, 1.0f) * size;
        p.drawEllipse(c, s, s * r.range(0.5f, 1.2f));
    }
    p.restore();
}

}  // namespace assetgen
