// Scene 9, the fire shrine. In an arched niche of hand-laid stone between two pillars a bronze
// brazier stands on a stepped dais, and out of its coals rises a fire demon: a hulk of cooling
// rock split by molten seams, one claw raised, the other hooked over the rim, fire streaming up
// around him. A channel of lava runs before the dais. Everything is a lit form rendered by
// POV-Ray: the shrine once, the demon per frame under the same lights on a transparent ground, his
// fire per frame as tongues of glowing gas whose light is added over him and the shrine.
#include <QPainter>

#include <string>
#include <vector>

#include "art/V1Scene9Pov.h"
#include "art/V1Scenes.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

constexpr Rect kFire{136, 117, 180, 185};
constexpr int kFireFrames = 6;
constexpr int kW = 512, kH = 384;
constexpr int kRenderScale = 2;  // rendered at twice the design size, then averaged down
// The fire is soft gas: it is rendered at the design size, refined only where it meets a hard
// edge (the demon standing in front of it), which costs a quarter of a render at twice the size.
constexpr double kFireAntialias = 0.3;
// The cell is drawn over the shrine with straight edges: the demon and his fire must be gone this
// far inside them, so the cell's rim shows only the shrine.
constexpr int kClearRim = 2;

QRect cellWindow(int scale) { return QRect(kFire.x * scale, kFire.y * scale, kFire.w * scale, kFire.h * scale); }

// Whether (x, y) of a picture of the cell at `scale` lies within the rim that must stay clear.
bool inClearRim(int x, int y, int scale) {
    const int m = kClearRim * scale, w = kFire.w * scale, h = kFire.h * scale;
    return x < m || y < m || x >= w - m || y >= h - m;
}

// Where the demon (alpha) or the fire (any light) of a frame first reaches the clear rim, in
// design pixels of the whole picture; false when they keep clear of it.
bool reachesRim(const QImage& cell, int scale, bool byAlpha, QPoint* where) {
    for (int y = 0; y < cell.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if (inClearRim(x, y, scale) && (byAlpha ? qAlpha(p[x]) != 0 : (p[x] & 0xffffff) != 0)) {
                *where = QPoint(kFire.x + x / scale, kFire.y + y / scale);
                return true;
            }
    }
    return false;
}

}  // namespace

bool v1Scene9(SceneArt* out, std::string* error) {
    const int W = kW * kRenderScale, H = kH * kRenderScale;
    const QRect win = cellWindow(kRenderScale), fireWin = cellWindow(1);
    std::vector<PovJob> jobs;
    // The shrine in strips, so that it renders on every core.
    constexpr int kStrips = 12;
    const std::string set = shrineSetScene();
    addStripJobs(&jobs, set, W, H, kStrips, true);
    for (int f = 0; f < kFireFrames; ++f)
        jobs.push_back({shrineDemonScene(f / double(kFireFrames)), W, H, win, true, false});
    for (int f = 0; f < kFireFrames; ++f) {
        PovJob fire{shrineFireScene(f / double(kFireFrames)), kW, kH, fireWin, false, true};
        fire.antialiasThreshold = kFireAntialias;
        fire.antialiasDepth = 1;
        jobs.push_back(fire);
    }
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) return false;

    QImage setHi = joinStrips(jobs, pictures, 0, kStrips);
    std::vector<QImage> cells;
    QImage firstCell;
    for (int f = 0; f < kFireFrames; ++f) {
        const QImage demon = pictures[kStrips + f].copy(win);
        const QImage fire = pictures[kStrips + kFireFrames + f].copy(fireWin);
        QPoint at;
        if (reachesRim(demon, kRenderScale, true, &at) || reachesRim(fire, 1, false, &at)) {
            if (error)
                *error = "scene 9: the demon or his fire of frame " + std::to_string(f) +
                         " reaches the rim of its cell at (" + std::to_string(at.x()) + ", " + std::to_string(at.y()) +
                         ")";
            return false;
        }
        QImage frameHi = setHi.copy(win);
        {
            QPainter p(&frameHi);
            p.drawImage(QPoint(0, 0), demon.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        // The fire's light is added at the size it was rendered: the sum of averages is the
        // average of the sums.
        QImage cell = downsample(frameHi, kRenderScale);
        {
            QPainter p(&cell);
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.drawImage(QPoint(0, 0), fire.convertToFormat(QImage::Format_RGB32));
        }
        if (f == 0) firstCell = cell;
        cells.push_back(cell);
    }
    // Before the loop first steps (and while the scene rises into view) the background shows the
    // demon: the background is the shrine with the loop's first frame in its cell.
    SceneArt art;
    art.title = "9";
    art.backgroundName = "Vorka9.BMP";
    art.background = downsample(setHi, kRenderScale);
    {
        QPainter p(&art.background);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(fireWin.topLeft(), firstCell);
    }
    art.actors = {Actor{"FIRE DEMON IN THE BRAZIER", kFire, std::move(cells)}};
    art.files = {{"sc9_1.bmp", 0, 0, 3, 2, 0, {}}};
    art.moments = {{{0, 0}}, {{0, 2}}, {{0, 4}}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
