// Scene 9, the fire shrine. In an arched niche of hand-laid stone between two pillars a bronze
// brazier stands on a stepped dais, and out of its coals rises a fire demon: a hulk of cooling
// rock split by molten seams, one claw raised, the other hooked over the rim, fire streaming up
// around him. A channel of lava runs before the dais. Everything is a lit form rendered by
// POV-Ray: the shrine once, the demon per frame under the same lights on a transparent ground, his
// fire per frame as glowing gas whose light is added over him and the shrine.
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
// The cell is drawn over the shrine with straight edges: the demon and his fire must be gone this
// far inside them, so the cell's rim shows only the shrine.
constexpr int kClearRim = 2;

QRect cellWindow() {
    return QRect(kFire.x * kRenderScale, kFire.y * kRenderScale, kFire.w * kRenderScale, kFire.h * kRenderScale);
}

bool inClearRim(int x, int y) {
    const int m = kClearRim * kRenderScale, w = kFire.w * kRenderScale, h = kFire.h * kRenderScale;
    return x < m || y < m || x >= w - m || y >= h - m;
}

}  // namespace

bool v1Scene9(SceneArt* out, std::string* error) {
    const int W = kW * kRenderScale, H = kH * kRenderScale;
    const QRect win = cellWindow();
    std::vector<PovJob> jobs;
    // The shrine in strips, so that it renders on every core.
    constexpr int kStrips = 12;
    const std::string set = shrineSetScene();
    for (int k = 0; k < kStrips; ++k) {
        const int top = H * k / kStrips, bottom = H * (k + 1) / kStrips;
        jobs.push_back({set, W, H, QRect(0, top, W, bottom - top), false});
    }
    for (int f = 0; f < kFireFrames; ++f)
        jobs.push_back({shrineDemonScene(f / double(kFireFrames)), W, H, win, true, false});
    for (int f = 0; f < kFireFrames; ++f)
        jobs.push_back({shrineFireScene(f / double(kFireFrames)), W, H, win, false, false});
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) return false;

    QImage setHi(W, H, QImage::Format_RGB32);
    {
        QPainter p(&setHi);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (int k = 0; k < kStrips; ++k) p.drawImage(jobs[k].window.topLeft(), pictures[k], jobs[k].window);
    }
    std::vector<QImage> cells;
    QImage firstHi;
    for (int f = 0; f < kFireFrames; ++f) {
        const QImage demon = pictures[kStrips + f].copy(win);
        const QImage fire = pictures[kStrips + kFireFrames + f].copy(win);
        for (int y = 0; y < win.height(); ++y) {
            const auto* d = reinterpret_cast<const QRgb*>(demon.constScanLine(y));
            const auto* g = reinterpret_cast<const QRgb*>(fire.constScanLine(y));
            for (int x = 0; x < win.width(); ++x)
                if (inClearRim(x, y) && (qAlpha(d[x]) != 0 || (g[x] & 0xffffff) != 0)) {
                    if (error)
                        *error = "scene 9: the demon or his fire of frame " + std::to_string(f) +
                                 " reaches the rim of its cell at (" + std::to_string(kFire.x + x / kRenderScale) + ", " +
                                 std::to_string(kFire.y + y / kRenderScale) + ")";
                    return false;
                }
        }
        QImage frameHi = setHi.copy(win);
        {
            QPainter p(&frameHi);
            p.drawImage(QPoint(0, 0), demon.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.drawImage(QPoint(0, 0), fire.convertToFormat(QImage::Format_RGB32));
        }
        if (f == 0) firstHi = frameHi;
        cells.push_back(downsample(frameHi, kRenderScale));
    }
    // Before the loop first steps (and while the scene rises into view) the background shows the
    // demon: the background is the shrine with the loop's first frame in its cell.
    {
        QPainter p(&setHi);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(win.topLeft(), firstHi);
    }
    SceneArt art;
    art.title = "9";
    art.backgroundName = "Vorka9.BMP";
    art.background = downsample(setHi, kRenderScale);
    art.actors = {Actor{"FIRE DEMON IN THE BRAZIER", kFire, std::move(cells)}};
    art.files = {{"sc9_1.bmp", 0, 0, 3, 2, 0, {}}};
    art.moments = {{{0, 0}}, {{0, 2}}, {{0, 4}}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
