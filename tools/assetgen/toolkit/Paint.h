// Painting helpers over QPainter/QImage: supersampled canvases, colour arithmetic, glows, soft
// shadows, per-pixel fills, scene lights, and two small built-in fonts (a carved display face for
// logos and a pixel face for contact-sheet labels) so no system font enters a picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Scenes are painted at kSuper times their size and box-filtered down.
inline constexpr int kSuper = 2;

QImage makeCanvas(int w, int h, QColor fill = QColor(0, 0, 0));   // RGB32 (opaque)
QImage downsample(const QImage& hi, int factor);                      // box filter, RGB32
// Each pixel repeated into a factor x factor block: averaged down again with a figure laid over
// it, a pixel the figure does not touch comes back exactly as it was, and one it covers in part
// mixes in the right share of it. RGB32.
QImage blownUp(const QImage& lo, int factor);
QImage crop(const QImage& img, int x, int y, int w, int h);

QColor mix(const QColor& a, const QColor& b, float t);
QColor scaled(const QColor& c, float k);  // multiply rgb by k (clamped)
QColor withAlpha(const QColor& c, float a);

// A point light of the scene: warm torches, fires, lightning.
struct Light {
    QPointF pos;      // in the painter's coordinates
    QColor colour;
    float radius;     // distance at which it has faded to about a tenth
    float intensity;
};

// Light falling on a point: sum of the lights with a smooth falloff, plus ambient.
struct Lighting {
    QColor ambient{18, 14, 16};
    std::vector<Light> lights;
    // RGB multipliers (0..~2) for a surface at p facing `normal` (unit, or zero for flat surfaces).
    void at(QPointF p, QPointF normal, float out[3]) const;
    // The strongest light's direction from p (unit vector) and its strength there.
    QPointF mainDir(QPointF p, float* strength = nullptr, QColor* colour = nullptr) const;
};

// Fill every pixel of img (its own pixel coordinates) with fn(x, y) -> QRgb.
void fillPixels(QImage& img, const std::function<QRgb(int, int)>& fn);

// Additive radial glow.
void glow(QPainter& p, QPointF c, qreal radius, const QColor& colour, qreal strength);
// A soft dark ellipse (contact shadow) under a figure.
void softShadow(QPainter& p, QPointF c, qreal rx, qreal ry, qreal strength);
// A flame tongue: teardrop from `base` rising `height`, leaning by `lean` (fraction of height).
QPainterPath flamePath(QPointF base, qreal width, qreal height, qreal lean, qreal wobble);
// Layered flame (dark red outside, yellow-white core) with its glow.
void drawFlame(QPainter& p, QPointF base, qreal width, qreal height, float phase, uint32_t seed,
               float brightness = 1.0f);

// Carved display letters (A-Z, 0-9, space), em height 1.0, as outlines; advance returned.
QPainterPath displayText(const std::string& text, qreal height, qreal tracking = 0.08, qreal* advance = nullptr);
// 3x5 pixel font for labels on contact sheets.
void pixelText(QImage& img, int x, int y, const std::string& text, QRgb colour, int scale = 2);

}  // namespace assetgen
