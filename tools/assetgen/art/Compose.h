// Composition of a scene: one master picture at the design size, actors painted over it frame by
// frame, every cell cut from the master at the actor's own rectangle. Writing a scene quantises all
// of its files to one shared palette, dithering each cell against the background so untouched
// pixels keep the background's exact indices.
#pragma once

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Actor {
    std::string label;
    Rect dest;
    std::vector<QImage> frames;  // RGB32 at design size, cells in frame order
};

// A picture file of a scene: cells of one actor laid out in a grid. Cells past the actor's last
// frame (or listed as unused) show `fillFrame`.
struct SheetFile {
    std::string name;
    int actor = 0;
    int firstFrame = 0;
    int cols = 1, rows = 1;
    int fillFrame = 0;
};

struct SceneArt {
    std::string title;
    std::string backgroundName;
    QImage background;  // RGB32 at design size
    std::vector<Actor> actors;
    std::vector<SheetFile> files;
    // Composed frames for the contact sheet: each is a list of (actor, frame) blits in order.
    std::vector<std::vector<std::pair<int, int>>> moments;
};

// Paints `count` frames of an actor: each starts as the master's pixels under `dest` (master at
// kSuper times the design size); `draw` paints in design coordinates, clipped to `dest`.
std::vector<QImage> renderFrames(const QImage& masterHi, Rect dest, int count,
                                 const std::function<void(QPainter&, int)>& draw);

// Paints an actor's rest state into the master (clipped to its rectangle) so that the background
// shows exactly what the actor's rest frame shows.
void paintRest(QImage& masterHi, Rect dest, int frame, const std::function<void(QPainter&, int)>& draw);

// Writes the background and every sheet as GIF into dir and, when contactPath is not empty, the
// contact sheet (PNG). Returns false with a message on failure.
bool writeScene(const SceneArt& art, const std::string& dir, const std::string& contactPath, std::string* error);

}  // namespace assetgen
