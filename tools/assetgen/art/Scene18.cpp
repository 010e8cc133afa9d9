// Scene 18, the pit. A great fire serpent rises out of a lava well in a cavern: it sways, breathes
// and once in every pass draws back, rears and roars, its jaws lit from within. Everything is a
// lit form rendered by POV-Ray: the set once, the serpent once per frame under the same lights on
// a transparent ground, laid over the set. The upper and lower parts are cut from the same
// composed frames, so they meet without a seam; the background is the set with the first frame
// laid over it.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Scene18Pov.h"
#include "art/Scenes.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr Rect kA{208, 33, 144, 198}, kB{203, 231, 211, 148};
constexpr int kFrames = 100;
constexpr int kW = 512, kH = 384;
// Rendered at twice the design size and averaged down, which keeps edges smooth once stretched
// to a screen at under half the cost of three times. The set and the serpent are composed at
// design size, so each could take its own scale.
constexpr int kSetScale = 2;
constexpr int kFigureScale = 2;
constexpr int kSpinePoints = 56;

// One pass of the loop, t in [0, 1): calm swaying, then the roar. The roar starts with the head
// drawn back and down (anticipation), rears up with the jaws thrown open, holds, and settles past
// its rest before coming back to it (follow-through).
const Track kJaw({{0.00f, 0.06f}, {0.38f, 0.06f}, {0.46f, 0.0f}, {0.52f, 0.8f}, {0.57f, 1.0f}, {0.66f, 0.95f},
                  {0.73f, 0.25f}, {0.80f, 0.04f}, {0.88f, 0.06f}},
                 1.0f);
const Track kPitch({{0.00f, -12.0f}, {0.36f, -12.0f}, {0.45f, -24.0f}, {0.53f, 16.0f}, {0.63f, 20.0f},
                    {0.72f, 4.0f}, {0.80f, -17.0f}, {0.88f, -11.0f}},
                   1.0f);
const Track kDrawBack({{0.00f, 0.0f}, {0.36f, 0.0f}, {0.45f, 0.06f}, {0.53f, 0.02f}, {0.64f, 0.0f},
                       {0.74f, -0.05f}, {0.84f, 0.0f}},
                      1.0f);
const Track kLift({{0.00f, 0.0f}, {0.38f, 0.0f}, {0.45f, -0.10f}, {0.54f, 0.12f}, {0.65f, 0.14f}, {0.75f, -0.03f},
                   {0.85f, 0.0f}},
                  1.0f);

}  // namespace

SerpentPose serpentPose(int frame) {
    const double t = frame / double(kFrames);
    SerpentPose p;
    const double sway = std::sin(kTau * t), breathe = 0.5 - 0.5 * std::cos(kTau * t * 4);
    const double back = kDrawBack.at(float(t)), lift = kLift.at(float(t));
    auto spine = [&](double s, bool rest, double out[3]) {
        const double wave = rest ? 0 : 0.065 * std::sin(kTau * (t - 0.55 * s)) * std::pow(s, 1.2);
        const double pull = rest ? 0 : back * std::pow(s, 3), rise = rest ? 0 : lift * s * s;
        out[0] = 0.5 + 0.24 * std::sin(kTau * 0.95 * s - 0.5) * std::min(1.0, s * 3) + 0.215 * s + wave + pull;
        out[1] = -1.85 + s * 3.35 + rise + (rest ? 0 : 0.02 * breathe * s);
        out[2] = 1.55 - 0.5 * std::pow(s, 1.5) + (rest ? 0 : 0.05 * std::cos(kTau * (t - 0.55 * s)) * s);
    };
    for (int i = 0; i < kSpinePoints; ++i) {
        const double s = i / double(kSpinePoints - 1);
        double now[3], rest[3];
        spine(s, false, now);
        spine(s, true, rest);
        p.x.push_back(now[0]), p.y.push_back(now[1]), p.z.push_back(now[2]);
        p.dx.push_back(now[0] - rest[0]), p.dy.push_back(now[1] - rest[1]), p.dz.push_back(now[2] - rest[2]);
        p.radius.push_back((0.42 - 0.23 * std::pow(s, 0.9)) * (1 + 0.03 * breathe));
    }
    p.headYaw = 142 + 5 * sway;
    p.headPitch = kPitch.at(float(t)) + 2 * breathe;
    p.jaw = std::clamp(double(kJaw.at(float(t))), 0.0, 1.0);
    p.fire = std::clamp((p.jaw - 0.3) / 0.6, 0.0, 1.0);
    p.seed = frame;
    return p;
}

namespace {

// The rectangle every frame is rendered in (both cells), at `scale` times the design size.
QRect cellsWindow(int scale) {
    const int x0 = std::min(kA.x, kB.x), y0 = kA.y;
    const int x1 = std::max(kA.x + kA.w, kB.x + kB.w), y1 = kB.y + kB.h;
    return QRect(x0 * scale, y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale);
}

bool insideCells(int x, int y) {
    auto in = [](const Rect& r, int px, int py) { return px >= r.x && py >= r.y && px < r.x + r.w && py < r.y + r.h; };
    return in(kA, x / kFigureScale, y / kFigureScale) || in(kB, x / kFigureScale, y / kFigureScale);
}

// The set's design-size pixels in the cells' window with the serpent of one frame laid over it.
QImage withSerpent(const QImage& set, const QImage& serpent) {
    const QRect lo = cellsWindow(1), hi = cellsWindow(kFigureScale);
    QImage frame = blownUp(set.copy(lo), kFigureScale);
    {
        QPainter p(&frame);
        p.drawImage(QPoint(0, 0), serpent.convertToFormat(QImage::Format_ARGB32_Premultiplied), hi);
    }
    return downsample(frame, kFigureScale);
}

}  // namespace

bool scene18(SceneArt* out, std::string* error) {
    const int W = kW * kSetScale, H = kH * kSetScale;
    std::vector<PovJob> jobs;
    // The set, in strips so that it renders on every core; a strip's pixels equal a whole
    // render's, since the camera is the whole picture's.
    constexpr int kStrips = 12;
    const std::string set = pitHeader(true) + pitSet();
    addStripJobs(&jobs, set, W, H, kStrips, true);
    const int FW = kW * kFigureScale, FH = kH * kFigureScale;
    for (int f = 0; f < kFrames; ++f)
        jobs.push_back({pitHeader(false) + pitSerpent(serpentPose(f)), FW, FH, cellsWindow(kFigureScale), true, false});
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) return false;

    QImage setHi = joinStrips(jobs, pictures, 0, kStrips);
    const QImage setLo = downsample(setHi, kSetScale);
    SceneArt art;
    art.title = "18";
    art.backgroundName = "Vorka18.gif";
    std::vector<QImage> upper, lower;
    const QRect win = cellsWindow(1);
    for (int f = 0; f < kFrames; ++f) {
        const QImage& serpent = pictures[kStrips + f];
        // The cells show only what lies inside them: a serpent that strays outside would be cut
        // off by a straight edge there, so it is a fault of its pose.
        for (int y = 0; y < FH; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(serpent.constScanLine(y));
            for (int x = 0; x < FW; ++x)
                if (qAlpha(row[x]) != 0 && !insideCells(x, y)) {
                    if (error)
                        *error = "scene 18: the serpent of frame " + std::to_string(f) + " leaves its cells at (" +
                                 std::to_string(x / kFigureScale) + ", " + std::to_string(y / kFigureScale) + ")";
                    return false;
                }
        }
        const QImage frame = withSerpent(setLo, serpent);
        upper.push_back(frame.copy(kA.x - win.x(), kA.y - win.y(), kA.w, kA.h));
        lower.push_back(frame.copy(kB.x - win.x(), kB.y - win.y(), kB.w, kB.h));
    }
    // Before the serpent is first drawn (and while the scene rises into view) the background
    // shows it: the background is the set with the serpent's first frame in its cells.
    art.background = setLo;
    {
        QPainter p(&art.background);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(win.topLeft(), withSerpent(setLo, pictures[kStrips]));
    }
    art.actors = {Actor{"A SERPENT UPPER", kA, std::move(upper)}, Actor{"B SERPENT LOWER", kB, std::move(lower)}};
    for (int page = 0; page < 13; ++page)
        art.files.push_back({"sc18a_" + std::to_string(page) + ".gif", 0, page * 8, 4, 2, 0, {}});
    for (int page = 0; page < 12; ++page)
        art.files.push_back({"sc18b_" + std::to_string(page) + ".gif", 1, page * 9, 3, 3, 0, {}});
    for (int f : {1, 30, 45, 55, 62, 80}) art.moments.push_back({{0, f}, {1, f}});
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
