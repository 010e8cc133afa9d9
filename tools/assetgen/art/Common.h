// Pieces of the world shared by several pictures: lit stone walls and floors, iron wall torches,
// the carved logo lettering.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdint>
#include <initializer_list>

#include "toolkit/Paint.h"

namespace assetgen {

struct StoneStyle {
    float brickW = 34, brickH = 17;  // design pixels
    float mortar = 1.6f;
    QColor stone{92, 78, 70};
    QColor mortarColour{20, 15, 15};
    float variation = 0.22f;  // brick-to-brick tone variation
    float rough = 0.35f;      // surface noise strength
    uint32_t seed = 1;
    // Stones laid by hand: courses of varying height, stones of varying length (brickW and brickH
    // are then their mean sizes). Off: a regular bond of equal bricks.
    bool laidByHand = false;
};

// Per-pixel stone courses over `area` (design coordinates) of a canvas drawn at `scale`.
void paintStoneWall(QImage& canvas, float scale, QRectF area, const StoneStyle& style, const Lighting& light);
// Flagstone floor seen in perspective: rows converge toward the horizon line at `horizonY`.
void paintFloor(QImage& canvas, float scale, QRectF area, float horizonY, float vanishX, const StoneStyle& style,
                const Lighting& light);
// A 512 x 384 room at kSuper: the wall down to `floorTop`, the floor below it converging toward
// (vanishX, 250).
QImage paintRoom(const Lighting& light, const StoneStyle& wall, const StoneStyle& floor, float floorTop, float vanishX);
// Per-pixel rough rock (caves, pits) with crevices.
void paintRock(QImage& canvas, float scale, QRectF area, QColor base, uint32_t seed, const Lighting& light,
               float grain = 0.05f);

// An iron wall torch: bracket, wooden haft, pitch head and a burning flame whose motion repeats
// with phase in [0, 1). size 1.0 is about 40 design pixels tall (without the flame).
void drawWallTorch(QPainter& p, QPointF mount, float size, float phase, uint32_t seed, float brightness = 1.0f,
                   float flameScale = 1.0f);

// The opening of a round arch: upright sides from `base` up to `springY`, a half circle over
// them, centred on x = cx, 2 * halfWidth wide.
QPainterPath roundArch(qreal cx, qreal base, qreal halfWidth, qreal springY);

// Carved metal lettering with a bevel, centred at `centre`, letters `height` tall.
void drawCarvedText(QPainter& p, const std::string& text, QPointF centre, qreal height, const Lighting& light,
                    QColor metal = QColor(170, 120, 60));

// An iron band around a rectangle, `width` wide, bevelled in the light, a rivet in each corner.
void ironFrame(QPainter& p, const QRectF& outer, qreal width, const Lighting& l, QColor iron);

// Darkens a picture towards its edges: clear out to `clear` (a fraction of the radius) around
// `centre`, then deepening to black of `edgeAlpha` at the radius and beyond, over `area`.
void darkenCorners(QPainter& p, QPointF centre, qreal radius, qreal clear, int edgeAlpha, const QRectF& area);

// One piece of a carried thing (a gun, a tool) in the thing's own frame: its outline, colour and
// how strong the rim of light on its lit edge is.
struct Part {
    QPainterPath shape;
    QColor colour;
    float rim;
};
// Shades the pieces in turn, mapped by `frame` into the picture; `rimWidth` as in shadeShape.
void shadeParts(QPainter& p, const QTransform& frame, const Lighting& light, float rimWidth,
                std::initializer_list<Part> parts);

// The working parts of a pump gun in its frame: the fore-end, which slides back by `travel` as the
// pump is racked, with grip ridges across it; and the ejection port, which gapes while the pump is
// back more than half way and shows the bolt then (when `bolt` is not empty).
struct PumpAction {
    QRectF fore;
    qreal roundness;
    QColor wood;
    float rim;
    float travel;
    int ridges;
    float firstRidge, ridgeStep;
    qreal ridgeTop, ridgeBottom;
    QPen ridgePen;
    QRectF port;
    QColor portShut, portOpen;
    QRectF bolt;
    QColor boltColour;
};
// Draws them with the pump at `pump` (0 closed .. 1 racked).
void drawPumpAction(QPainter& p, const QTransform& frame, const Lighting& light, float rimWidth, const PumpAction& a,
                    float pump);

// A colour from components in 0..1; never exact black, which keyed sheets keep for their key.
QRgb toRgbNoKey(float r, float g, float b);

// Wear and grime stippled over a shape already painted.
void grain(QPainter& p, const QPainterPath& shape, uint32_t seed, int count, QColor dark, QColor light,
           float size = 1.2f);

}  // namespace assetgen
