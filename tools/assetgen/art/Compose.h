// Composition of a scene: one master picture at the design size, actors painted over it frame by
// frame, every cell cut from the master at the actor's own rectangle. Writing a scene quantises all
// of its files to one shared palette, dithering each cell against the background so untouched
// pixels keep the background's exact indices, and against the actor's frame before so pixels an
// animation leaves alone keep that frame's indices.
#pragma once

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Writers.h"

namespace assetgen {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Actor {
    std::string label;
    Rect dest;
    std::vector<QImage> frames;  // RGB32 at design size, cells in frame order
    // A keyed actor is painted on exact black, which the saver leaves transparent: its cells are
    // not cut from the master, and only exact black pixels take the key colour.
    bool keyed = false;
};

// A picture file of a scene: cells of one actor laid out in a grid. Cells past the actor's last
// frame (or listed as unused) show `fillFrame`.
struct SheetFile {
    std::string name;
    int actor = 0;
    int firstFrame = 0;
    int cols = 1, rows = 1;
    int fillFrame = 0;
    // When not empty, the frame shown in each cell (row by row); -1 shows `fillFrame`.
    std::vector<int> cellFrames;
};

// A wave file of a scene: base name without ".wav".
struct SceneSound {
    std::string name;
    Wave wave;
};

struct SceneArt {
    std::string title;
    std::string backgroundName;
    QImage background;  // RGB32 at design size
    // The size the background file is written at when it differs from the design size (a scene
    // whose picture is read smaller than its actors' coordinates); 0 keeps the design size.
    int backgroundWidth = 0, backgroundHeight = 0;
    std::vector<Actor> actors;
    std::vector<SheetFile> files;
    // Composed frames for the contact sheet: each is a list of (actor, frame) blits in order.
    std::vector<std::vector<std::pair<int, int>>> moments;
    std::vector<SceneSound> sounds;
};

// Paints `count` frames of an actor: each starts as the master's pixels under `dest` (master at
// kSuper times the design size); `draw` paints in design coordinates, clipped to `dest`.
std::vector<QImage> renderFrames(const QImage& masterHi, Rect dest, int count,
                                 const std::function<void(QPainter&, int)>& draw);

// Paints an actor's rest state into the master (clipped to its rectangle) so that the background
// shows exactly what the actor's rest frame shows.
void paintRest(QImage& masterHi, Rect dest, int frame, const std::function<void(QPainter&, int)>& draw);

// One frame of a keyed figure over its patch `dest`: `draw` paints the figure on `body` and its
// effects (smoke, a flash's glare, breath) on `fx`, both at kSuper in design coordinates. The
// figure's own pixels show where it covers at least half a pixel; elsewhere an effect's colour
// shows where `showsEffect` (given the pixel and the effect's coverage there, 0..1) says so; every
// other pixel, and every pixel `leftOut` names (something drawn over the figure), is exact black.
QImage keyedFigureFrame(Rect dest, const std::function<void(QPainter& body, QPainter& fx)>& draw,
                        const std::function<bool(int x, int y, float coverage)>& showsEffect,
                        const std::function<bool(int x, int y)>& leftOut = {});
// An effect stippled in by its coverage against a 4x4 ordered-dither threshold.
bool bayerStipple(int x, int y, float coverage);

// Writes the background and every sheet into dir (GIF or 8-bit BMP, by the name's extension), the
// scene's waves, and, when contactPath is not empty, the
// contact sheet (PNG). Returns false with a message on failure.
bool writeScene(const SceneArt& art, const std::string& dir, const std::string& contactPath, std::string* error);

}  // namespace assetgen
