/*
 * Draws and measures pictures with Qt: block averaging between image sizes, colour arithmetic,
 * light sums for shading, gradient glows and shadows, animated flames, and text from two glyph
 * tables. The image functions work on 32-bit pixels and cast scan lines to QRgb directly. Painter
 * functions save and restore the painter's state, so callers keep their own pen, brush and
 * transform. Flames are built from flamePath outlines over a glow, and their motion depends only
 * on phase and seed. The glyph tables are the one lasting state, built on first use and then only
 * read.
 */
#include "toolkit/Paint.h"

#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <map>

#include "toolkit/Noise.h"

namespace assetgen {

// A QImage built from a size alone holds uninitialised pixels, so the fill has to come before any
// drawing or reading.
QImage makeCanvas(int w, int h, QColor fill) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// Averages each f by f block into one pixel. Converting first guarantees four bytes per pixel,
// which the scan line casts rely on. f must be at least 1, and the division drops leftover edge
// pixels: 101 wide with f = 2 gives 50.
QImage downsample(const QImage& src, int f) {
    const QImage hi = src.convertToFormat(QImage::Format_RGB32);
    const int w = hi.width() / f, h = hi.height() / f;
    QImage out(w, h, QImage::Format_RGB32);
    const int n = f * f;
    for (int y = 0; y < h; ++y) {
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < f; ++j) {
                const QRgb* row = reinterpret_cast<const QRgb*>(hi.constScanLine(y * f + j)) + x * f;
                for (int i = 0; i < f; ++i) r += qRed(row[i]), g += qGreen(row[i]), b += qBlue(row[i]);
            }
            // Adding half the divisor rounds to nearest instead of down. With f = 2, a channel sum
            // of 42 gives (42 + 2) / 4 = 11, while a uniform block of 7 gives (28 + 2) / 4 = 7, so
            // flat blocks survive unchanged.
            o[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
    return out;
}

// Integer division by f picks the source pixel, so with f = 2 output columns 6 and 7 both read
// column 3. Passing the result to downsample with the same f restores the converted input exactly.
QImage blownUp(const QImage& src, int f) {
    const QImage lo = src.convertToFormat(QImage::Format_RGB32);
    QImage hi(lo.width() * f, lo.height() * f, QImage::Format_RGB32);
    for (int y = 0; y < hi.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(lo.constScanLine(y / f));
        auto* out = reinterpret_cast<QRgb*>(hi.scanLine(y));
        for (int x = 0; x < hi.width(); ++x) out[x] = in[x / f];
    }
    return hi;
}

// Returns an independent copy. Parts of the rectangle outside the image come back as zero pixels,
// not as an error.
QImage crop(const QImage& img, int x, int y, int w, int h) { return img.copy(x, y, w, h); }

// Interpolates alpha along with the colour. t is not clamped, so values outside 0 to 1 extrapolate
// past a or b.
QColor mix(const QColor& a, const QColor& b, float t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Alpha is carried over untouched. Channels clamp separately, so a large k can shift the hue once
// the strongest channel saturates.
QColor scaled(const QColor& c, float k) {
    return QColor::fromRgbF(std::clamp(float(c.redF()) * k, 0.0f, 1.0f), std::clamp(float(c.greenF()) * k, 0.0f, 1.0f),
                            std::clamp(float(c.blueF()) * k, 0.0f, 1.0f), c.alphaF());
}

// Replaces the alpha of c instead of multiplying it, so any transparency c already had is lost.
QColor withAlpha(const QColor& c, float a) {
    QColor o = c;
    o.setAlphaF(std::clamp(a, 0.0f, 1.0f));
    return o;
}

// Adds ambient and each light into out without an upper clamp, so several near lights can push a
// channel past 2 and the caller must limit the final pixel. out is overwritten, not accumulated.
void Lighting::at(QPointF p, QPointF normal, float out[3]) const {
    out[0] = ambient.redF() * 2.0f, out[1] = ambient.greenF() * 2.0f, out[2] = ambient.blueF() * 2.0f;
    const bool flat = normal.x() == 0 && normal.y() == 0;
    for (const Light& l : lights) {
        const QPointF d = l.pos - p;
        // The small offset keeps the division by dist below finite when p lies exactly on the
        // light.
        const float dist = std::sqrt(float(d.x() * d.x() + d.y() * d.y())) + 1e-3f;
        // At dist = radius this is intensity / 10, at half the radius intensity / 3.25. mainDir
        // uses the same formula, so change both together to keep the chosen light consistent with
        // the shading.
        const float fall = l.intensity / (1.0f + 9.0f * (dist / l.radius) * (dist / l.radius));
        float lam = 1.0f;
        // Surfaces turned away keep 0.15 of the light and those facing it get the full 1.0, so
        // unlit sides do not drop to ambient alone. A zero normal skips this and takes the light
        // undirected.
        if (!flat) lam = std::max(0.0f, float((d.x() * normal.x() + d.y() * normal.y()) / dist)) * 0.85f + 0.15f;
        out[0] += l.colour.redF() * fall * lam;
        out[1] += l.colour.greenF() * fall * lam;
        out[2] += l.colour.blueF() * fall * lam;
    }
}

// With no lights, the result points up the screen, strength is 0 and colour is left unwritten, so
// the caller should initialise it. On a tie the earlier light wins.
QPointF Lighting::mainDir(QPointF p, float* strength, QColor* colour) const {
    // Starting below zero lets a light of zero intensity still supply a direction and colour.
    float best = -1;
    QPointF dir(0, -1);
    for (const Light& l : lights) {
        const QPointF d = l.pos - p;
        const float dist = std::sqrt(float(d.x() * d.x() + d.y() * d.y())) + 1e-3f;
        const float fall = l.intensity / (1.0f + 9.0f * (dist / l.radius) * (dist / l.radius));
        if (fall > best) {
            best = fall;
            dir = d / dist;
            if (colour) *colour = l.colour;
        }
    }
    if (strength) *strength = std::max(0.0f, best);
    return dir;
}

// img must already be a 32-bit format, as makeCanvas produces, because rows are written as QRgb.
// fn is called row by row, left to right.
void fillPixels(QImage& img, const std::function<QRgb(int, int)>& fn) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) row[x] = fn(x, y);
    }
}

// Plus mode adds to what is already painted, so overlapping glows brighten each other. Strength
// above 1 has no further effect. The alpha falls steeply and reaches 0 at the rim, which hides the
// edge of the ellipse: strength 0.28 gives 0.28, 0.126, about 0.034, then 0.
void glow(QPainter& p, QPointF c, qreal radius, const QColor& colour, qreal strength) {
    if (radius <= 0 || strength <= 0) return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient g(c, radius);
    const QColor full = withAlpha(colour, float(std::min<qreal>(1.0, strength)));
    g.setColorAt(0.0, full);
    g.setColorAt(0.25, withAlpha(colour, float(std::min<qreal>(1.0, strength) * 0.45)));
    g.setColorAt(0.6, withAlpha(colour, float(std::min<qreal>(1.0, strength) * 0.12)));
    g.setColorAt(1.0, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.restore();
}

void softShadow(QPainter& p, QPointF c, qreal rx, qreal ry, qreal strength) {
    p.save();
    // Moving to c before scaling makes the squash act about the shadow's centre. A circle of
    // radius rx then becomes the ellipse: rx = 40 and ry = 10 scale y by 0.25. rx must not be
    // zero, and strength belongs in 0 to 1 because it feeds the alpha values.
    p.translate(c);
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0.0, QColor(4, 2, 3, int(255 * strength)));
    g.setColorAt(0.6, QColor(4, 2, 3, int(160 * strength)));
    g.setColorAt(1.0, QColor(4, 2, 3, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// Runs up the left side to the tip, down the right and back under a rounded bottom that dips about
// half of hw below base. wobble moves both upper control points the same way, bending the body
// while tip and base stay put.
QPainterPath flamePath(QPointF base, qreal width, qreal height, qreal lean, qreal wobble) {
    QPainterPath path;
    const QPointF tip = base + QPointF(lean * height, -height);
    const qreal hw = width / 2;
    path.moveTo(base + QPointF(-hw, 0));
    path.cubicTo(base + QPointF(-hw * 1.15, -height * 0.45), tip + QPointF(-hw * 0.5 + wobble * hw, height * 0.35),
                 tip);
    path.cubicTo(tip + QPointF(hw * 0.5 + wobble * hw, height * 0.35), base + QPointF(hw * 1.15, -height * 0.45),
                 base + QPointF(hw, 0));
    path.cubicTo(base + QPointF(hw * 0.8, hw * 0.7), base + QPointF(-hw * 0.8, hw * 0.7), base + QPointF(-hw, 0));
    path.closeSubpath();
    return path;
}

void drawFlame(QPainter& p, QPointF base, qreal width, qreal height, float phase, uint32_t seed, float brightness) {
    // phase in [0, 1) repeats: all motion is periodic in it so flame loops join.
    const float tau = 6.2831853f;
    // k + 1 and k + 2 are whole cycles per loop, so phase 0 and 1 give the same value; a
    // fractional k would break the join. The hash only shifts the starting points by seed. The
    // weights sum to 1, so the result stays within plus or minus amp.
    auto wob = [&](int k, float amp) {
        return amp * (std::sin(tau * (phase * (k + 1) + hashUnit(k, 1, seed))) * 0.6f +
                      std::sin(tau * (phase * (k + 2) + hashUnit(k, 2, seed))) * 0.4f);
    };
    // Painted first so that the flame body lies over its own halo.
    glow(p, base + QPointF(0, -height * 0.4), height * 1.6, QColor(255, 120, 30), 0.28 * brightness);
    p.save();
    p.setPen(Qt::NoPen);
    struct Layer {
        float w, h;
        QColor c;
    };
    // Ordered from the widest, darkest layer to the narrow core, since later layers cover earlier
    // ones.
    const Layer layers[] = {{1.0f, 1.0f, QColor(150, 30, 8)},
                            {0.82f, 0.86f, QColor(225, 80, 15)},
                            {0.62f, 0.66f, QColor(250, 160, 40)},
                            {0.40f, 0.42f, QColor(255, 225, 120)},
                            {0.20f, 0.22f, QColor(255, 250, 215)}};
    int li = 0;
    for (const Layer& l : layers) {
        // The wobble varies each layer's height by up to 12 percent. Brightness scales height
        // fully but colour only partly: 0.5 halves the height and keeps 0.875 of the colour.
        const qreal hh = height * l.h * (1.0 + wob(li, 0.12f)) * brightness;
        const qreal lean = wob(li + 3, 0.18f);
        p.setBrush(scaled(l.c, 0.75f + 0.25f * brightness));
        p.drawPath(flamePath(base + QPointF(0, -height * 0.02 * li), width * l.w, hh, lean, wob(li + 6, 0.5f)));
        ++li;
    }
    // Two small side tongues that flicker.
    for (int s = -1; s <= 1; s += 2) {
        // Height swings between 0.15 and 0.55 of the flame's, and the lean term pushes each tongue
        // outward on its own side.
        const qreal hh = height * (0.35 + wob(9 + s, 0.2f)) * brightness;
        p.setBrush(QColor(230, 95, 20, 200));
        p.drawPath(flamePath(base + QPointF(s * width * 0.28, 0), width * 0.3, hh, s * 0.25 + wob(12 + s, 0.15f), 0));
    }
    p.restore();
}

// ---- display letters ------------------------------------------------------------------------
namespace {

using Stroke = std::vector<QPointF>;
// Each stroke is an open polyline along the middle of a bar; displayText adds the thickness. A
// stroke needs at least one point, because its first is read unchecked.
const std::map<char, std::vector<Stroke>>& glyphs() {
    // Strokes on a 0..0.7 (x) by 0..1 (y, down) grid.
    static const std::map<char, std::vector<Stroke>> g = {
        {'A', {{{0, 1}, {0.35, 0}, {0.7, 1}}, {{0.14, 0.62}, {0.56, 0.62}}}},
        {'B', {{{0, 0}, {0, 1}, {0.5, 1}, {0.66, 0.84}, {0.66, 0.66}, {0.5, 0.5}, {0, 0.5}},
               {{0, 0}, {0.45, 0}, {0.6, 0.13}, {0.6, 0.37}, {0.45, 0.5}}}},
        {'C', {{{0.68, 0.12}, {0.52, 0}, {0.18, 0}, {0, 0.2}, {0, 0.8}, {0.18, 1}, {0.52, 1}, {0.68, 0.88}}}},
        {'E', {{{0.66, 0}, {0, 0}, {0, 1}, {0.66, 1}}, {{0, 0.5}, {0.5, 0.5}}}},
        {'I', {{{0.35, 0}, {0.35, 1}}}},
        {'K', {{{0, 0}, {0, 1}}, {{0.66, 0}, {0.05, 0.58}}, {{0.24, 0.42}, {0.7, 1}}}},
        {'N', {{{0, 1}, {0, 0}, {0.66, 1}, {0.66, 0}}}},
        {'O', {{{0.18, 0}, {0.52, 0}, {0.7, 0.2}, {0.7, 0.8}, {0.52, 1}, {0.18, 1}, {0, 0.8}, {0, 0.2}, {0.18, 0}}}},
        {'R', {{{0, 1}, {0, 0}, {0.5, 0}, {0.66, 0.14}, {0.66, 0.38}, {0.5, 0.52}, {0, 0.52}}, {{0.3, 0.52}, {0.7, 1}}}},
        {'S', {{{0.66, 0.12}, {0.5, 0}, {0.15, 0}, {0, 0.14}, {0, 0.36}, {0.15, 0.5}, {0.52, 0.5}, {0.68, 0.64},
                {0.68, 0.86}, {0.52, 1}, {0.16, 1}, {0, 0.88}}}},
        {'V', {{{0, 0}, {0.35, 1}, {0.7, 0}}}},
        {'2', {{{0.02, 0.16}, {0.18, 0}, {0.5, 0}, {0.66, 0.16}, {0.66, 0.38}, {0, 1}, {0.7, 1}}}},
    };
    return g;
}

// Each string holds 3 columns by 5 rows, row by row, so column 1 of row 4 is index 13. Entries
// must have 15 characters, since pixelText reads that many without checking.
const std::map<char, const char*>& pixelGlyphs() {
    static const std::map<char, const char*> g = {
        {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
        {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001010010"},
        {'8', "111101111101111"}, {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
        {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
        {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"}, {'J', "001001001101010"},
        {'K', "101101110101101"}, {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
        {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
        {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"}, {'V', "101101101101010"},
        {'W', "101101111111101"}, {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
        {'-', "000000111000000"}, {':', "000010000010000"}, {'.', "000000000000010"}, {'/', "001001010100100"},
        {'(', "010100100100010"}, {')', "010001001001010"}, {'+', "000010111010000"},
    };
    return g;
}

}  // namespace

// Returns outlines with the centre lines starting at x = 0, y = 0; ink reaches half a stroke
// beyond them. A character without a glyph, lowercase included, draws nothing but still takes a
// letter's width.
QPainterPath displayText(const std::string& text, qreal height, qreal tracking, qreal* advance) {
    QPainterPath out;
    qreal x = 0;
    const qreal stroke = height * 0.2;
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::SquareCap);
    for (char c : text) {
        const auto it = glyphs().find(c);
        if (it != glyphs().end()) {
            QPainterPath centre;
            for (const Stroke& s : it->second) {
                centre.moveTo(x + s[0].x() * height, s[0].y() * height);
                for (size_t i = 1; i < s.size(); ++i) centre.lineTo(x + s[i].x() * height, s[i].y() * height);
            }
            // Uniting merges crossing bars into one shape, so their overlap fills solid instead of
            // cancelling out.
            out = out.united(stroker.createStroke(centre));
        }
        // A space is narrower and gets no tracking.
        x += (c == ' ' ? 0.45 : 0.7 + tracking) * height + stroke;
    }
    // Removes the gap after the last letter. For one letter at height 100 and tracking 0.08, x is
    // 98 and the advance is 70, the width between centre lines.
    if (advance) *advance = x - tracking * height - stroke;
    return out.simplified();
}

void pixelText(QImage& img, int x, int y, const std::string& text, QRgb colour, int scale) {
    for (char c : text) {
        // The cast matters because toupper is undefined for negative char values.
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto it = pixelGlyphs().find(u);
        if (it != pixelGlyphs().end()) {
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i)
                    if (it->second[j * 3 + i] == '1')
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx) {
                                const int px = x + i * scale + dx, py = y + j * scale + dy;
                                // Clipping per pixel lets labels run partly off the image.
                                if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
                                    img.setPixel(px, py, colour);
                            }
        }
        // Three columns plus one blank, 8 pixels at scale 2. Unknown characters and spaces advance
        // too, leaving a gap.
        x += 4 * scale;
    }
}

}  // namespace assetgen
