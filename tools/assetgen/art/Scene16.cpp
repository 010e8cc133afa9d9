// Scene 16, the crypt. A hooded sorcerer stands beside a carved lectern that carries a skull and
// a candle. He breathes, his staff's orb pulses; one time in six he lifts the staff, draws
// lightning from the orb into his open hand, turns to the skull and lays the crackling hand on
// it, and the skull's eyes blaze. High on the wall a barred window shows the storm; every so
// often lightning strikes and its light floods the window's stone.
//
// Everything is a lit form rendered by POV-Ray: the set once, the sorcerer once per frame under
// the same lights on a transparent ground, laid over the set; the window's flashes are the set
// again, with the lightning's light, in the window's cell. The background is the set with the
// sorcerer's first frame laid over it.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "art/Scene16Pov.h"
#include "art/Scenes.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

constexpr Rect kA{176, 122, 127, 260}, kB{146, 214, 54, 23}, kC{351, 98, 73, 38};
constexpr int kFramesA = 69, kFramesC = 25;
constexpr int kFirstUncovered = 66;  // from this frame on the lectern's cover B is not drawn
constexpr int kW = 512, kH = 384;
// Rendered at twice the design size and averaged down, which keeps edges smooth once stretched
// to a screen at under half the cost of three times. The set and the sorcerer are composed at
// design size, so each could take its own scale.
constexpr int kSetScale = 2;
constexpr int kRenderScale = 2;  // the sorcerer's

// The lightning's light in each frame of the window's 25, and which stroke is seen.
float flashAt(int f) {
    static const float env[kFramesC] = {0.15f, 0.0f, 1.0f, 0.8f, 0.55f, 0.3f, 0.18f, 0.1f, 0.05f, 0.7f, 0.45f, 0.25f, 0.14f,
                                        0.08f, 0.05f, 0.22f, 0.1f, 0.05f, 0.03f, 0.02f, 0.01f, 0.0f, 0.0f, 0.0f, 0.0f};
    return env[f];
}
int boltAt(int f) { return (f >= 2 && f <= 4) ? 1 : (f >= 9 && f <= 10 ? 2 : 0); }

QRect hiRect(const Rect& r, int scale = kRenderScale) { return QRect(r.x * scale, r.y * scale, r.w * scale, r.h * scale); }

// Where a frame of the sorcerer may not reach: outside his cell it would be cut off by the
// cell's straight edge, and under the lectern's cover (before it stops being drawn) it would be
// cut off by the cover. Returns the first such design pixel, or (-1, -1).
QPoint strayPixel(const QImage& figure, int frame) {
    const QRect cell = hiRect(kA), cover = hiRect(kB);
    for (int y = 0; y < figure.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(figure.constScanLine(y));
        for (int x = 0; x < figure.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            const bool onEdge = x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom();
            if (!cell.contains(x, y) || onEdge || (frame < kFirstUncovered && cover.contains(x, y)))
                return QPoint(x / kRenderScale, y / kRenderScale);
        }
    }
    return QPoint(-1, -1);
}

// The window's frame f: the flash render blended into the background towards the cell's edge,
// so the cell's border pixels are the background's own and no rectangle shows.
QImage windowFrame(const QImage& background, const QImage& flashHi) {
    const QImage flash = downsample(flashHi.copy(hiRect(kC, kSetScale)), kSetScale);
    QImage out = background.copy(kC.x, kC.y, kC.w, kC.h);
    constexpr float kFade = 5.0f;
    for (int y = 0; y < kC.h; ++y)
        for (int x = 0; x < kC.w; ++x) {
            const float edge = float(std::min({x, y, kC.w - 1 - x, kC.h - 1 - y}));
            const float m = std::clamp(edge / kFade, 0.0f, 1.0f);
            const QRgb b = out.pixel(x, y), f = flash.pixel(x, y);
            auto mix = [m](int from, int to) { return std::clamp(int(std::lround(from + (to - from) * m)), 0, 255); };
            out.setPixel(x, y, qRgb(mix(qRed(b), qRed(f)), mix(qGreen(b), qGreen(f)), mix(qBlue(b), qBlue(f))));
        }
    return out;
}


// How strongly the orb's flare lights the wall in a frame: not at all at rest (so the idle loop
// leaves the wall's pixels alone), fully at the flare's height.
double flareOf(const SorcererPose& p) { return std::clamp((p.orbPower - 1.2) / 1.6, 0.0, 1.0); }

// The set's pixels in the sorcerer's cell with the orb's flare on them: `flared` (the set lit by
// the flare too) mixed in by `amount`, in linear light. The mix fades out towards the cell's edge
// and towards the lectern's cover, whose pixels are the plain set's, so no edge shows.
QImage flaredCell(const QImage& set, const QImage& flared, double amount) {
    QImage out = set.copy(kA.x, kA.y, kA.w, kA.h);
    if (amount <= 0) return out;
    auto linear = [](int c) { const double u = c / 255.0; return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4); };
    auto encoded = [](double u) {
        u = std::clamp(u, 0.0, 1.0);
        return int(std::lround(255 * (u <= 0.0031308 ? 12.92 * u : 1.055 * std::pow(u, 1 / 2.4) - 0.055)));
    };
    constexpr double kFade = 28;
    for (int y = 0; y < kA.h; ++y)
        for (int x = 0; x < kA.w; ++x) {
            const int X = kA.x + x, Y = kA.y + y;
            const double edge = std::min({x, y, kA.w - 1 - x, kA.h - 1 - y});
            const double dx = std::max({kB.x - X, 0, X - (kB.x + kB.w - 1)}), dy = std::max({kB.y - Y, 0, Y - (kB.y + kB.h - 1)});
            const double cover = std::max(dx, dy) - 1;
            const double m = amount * std::clamp(std::min(edge, cover) / kFade, 0.0, 1.0);
            if (m <= 0) continue;
            const QRgb a = out.pixel(x, y), b = flared.pixel(X, Y);
            auto mix = [&](int from, int to) { return encoded(linear(from) + (linear(to) - linear(from)) * m); };
            out.setPixel(x, y, qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b))));
        }
    return out;
}

}  // namespace

bool scene16(SceneArt* out, std::string* error) {
    const int W = kW * kSetScale, H = kH * kSetScale;
    const SorcererPose rest = sorcererPose(0);
    std::vector<PovJob> jobs;
    constexpr int kStrips = 16;  // the set in strips, to render on every core
    const std::string set = cryptHeader(true, 0) + cryptSet(rest, 0, 0, false);
    addStripJobs(&jobs, set, W, H, kStrips, false);
    // The set in the sorcerer's cell with the orb's flare lighting it as well.
    const size_t flareJob = jobs.size();
    jobs.push_back({cryptHeader(true, 0) + cryptSet(rest, 0, 0, true), W, H, hiRect(kA, kSetScale), false, false});
    // The sorcerer, each different pose once.
    std::map<std::string, size_t> jobOfText;
    std::vector<size_t> figureJob(kFramesA);
    const int FW = kW * kRenderScale, FH = kH * kRenderScale;
    for (int f = 0; f < kFramesA; ++f) {
        const std::string text = cryptHeader(false, 0) + cryptSorcerer(sorcererPose(f));
        auto [it, added] = jobOfText.emplace(text, jobs.size());
        if (added) jobs.push_back({text, FW, FH, hiRect(kA), true, false});
        figureJob[f] = it->second;
    }
    // The window, in the frames where the storm is lit.
    std::vector<size_t> windowJob(kFramesC, 0);
    for (int f = 0; f < kFramesC; ++f)
        if (flashAt(f) > 0 || boltAt(f) > 0) {
            windowJob[f] = jobs.size();
            jobs.push_back({cryptHeader(true, flashAt(f)) + cryptSet(rest, flashAt(f), boltAt(f), false), W, H, hiRect(kC, kSetScale), false, false});
        }
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) return false;

    QImage setHi = joinStrips(jobs, pictures, 0, kStrips);
    const QImage setLo = downsample(setHi, kSetScale);
    {
        QPainter p(&setHi);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(jobs[flareJob].window.topLeft(), pictures[flareJob], jobs[flareJob].window);
    }
    const QImage flaredLo = downsample(setHi, kSetScale);
    SceneArt art;
    art.title = "16";
    art.backgroundName = "Vorka16.gif";
    std::vector<QImage> sorcerer;
    for (int f = 0; f < kFramesA; ++f) {
        const QImage& figure = pictures[figureJob[f]];
        if (const QPoint at = strayPixel(figure, f); at.x() >= 0) {
            if (error)
                *error = "scene 16: the sorcerer of frame " + std::to_string(f) + " strays out of what is shown of him at (" +
                         std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")";
            return false;
        }
        QImage frameHi = blownUp(flaredCell(setLo, flaredLo, flareOf(sorcererPose(f))), kRenderScale);
        {
            QPainter p(&frameHi);
            p.drawImage(QPoint(0, 0), figure.convertToFormat(QImage::Format_ARGB32_Premultiplied), hiRect(kA));
        }
        sorcerer.push_back(downsample(frameHi, kRenderScale));
    }
    // Before the sorcerer is first drawn the background shows him: the set with his first frame.
    art.background = setLo;
    {
        QPainter p(&art.background);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(kA.x, kA.y), sorcerer[0]);
    }
    std::vector<QImage> window;
    for (int f = 0; f < kFramesC; ++f)
        window.push_back(windowJob[f] ? windowFrame(art.background, pictures[windowJob[f]])
                                      : art.background.copy(kC.x, kC.y, kC.w, kC.h));
    // B is the lectern's top as the background shows it: it covers the figure's edge until his
    // hand comes down on the skull in the last frames.
    Actor b{"B LECTERN", kB, {art.background.copy(kB.x, kB.y, kB.w, kB.h)}};
    art.actors = {Actor{"A SORCERER", kA, std::move(sorcerer)}, b, Actor{"C WINDOW", kC, std::move(window)}};
    for (int page = 0; page < 14; ++page)
        art.files.push_back({"sc16a_" + std::to_string(page) + ".gif", 0, page * 5, 5, 1, 0, {}});
    art.files.push_back({"sc16b.gif", 1, 0, 1, 1, 0, {}});
    art.files.push_back({"sc16c.gif", 2, 0, 8, 4, kFramesC - 1, {}});
    art.moments = {{{0, 1}, {1, 0}}, {{0, 20}, {1, 0}, {2, 2}}, {{0, 51}, {1, 0}, {2, 9}},
                   {{0, 62}, {1, 0}},  {{0, 66}},                {{0, 68}}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
