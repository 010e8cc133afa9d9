#include "art/DialogPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/Common.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr qreal kBand = 6;     // the iron band round the torch's windows
constexpr int kCeiling = 76;   // no channel brighter than this under white labels
constexpr int kFeather = 14;   // pixels over which a window's stone takes over from the torch's ground

// Hand-laid stone, the same in both windows that show the torch, laid in window coordinates so the
// courses run on unbroken through the torch's corner.
StoneStyle dialogStone() {
    StoneStyle st;
    st.brickW = 44, st.brickH = 19, st.seed = 14, st.stone = QColor(84, 72, 66), st.variation = 0.16f;
    st.rough = 0.28f, st.laidByHand = true;
    return st;
}

// The torch's steady light on the wall, in window coordinates, plus a window's own lights.
Lighting torchLit(std::initializer_list<Light> more) {
    Lighting l;
    l.ambient = QColor(13, 11, 14);
    l.lights.push_back({QPointF(TorchCellPlace) + QPointF(57.5, 48), QColor(255, 140, 60), 300.0f, 0.95f});
    l.lights.insert(l.lights.end(), more);
    return l;
}

// Keeps a dialog's picture calm under white labels: darker towards its edges and a ceiling on each
// channel's brightness. The darkening depends only on the distance to the nearest edge, so every
// window darkens its top-left corner, where the torch burns, alike.
void calmUnderLabels(QImage& img, int ceiling) {
    const int w = img.width(), h = img.height();
    const float reach = 160.0f;
    auto edge = [&](int d) {
        const float t = std::max(0.0f, 1.0f - d / reach);
        return t * t;
    };
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const float ey = edge(std::min(y, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const float v = 1.0f - 0.3f * (edge(std::min(x, w - 1 - x)) + ey);
            auto c = [&](int ch) { return std::min(ceiling, int(ch * v)); };
            row[x] = qRgb(c(qRed(row[x])), c(qGreen(row[x])), c(qBlue(row[x])));
        }
    }
}

// A w x h window's wall: the stone lit by `l`, `decorate` painted over it, an iron band round it.
QImage dialogWall(int w, int h, const Lighting& l, const std::function<void(QPainter&)>& decorate) {
    QImage hi = makeCanvas(w * kSuper, h * kSuper);
    paintStoneWall(hi, kSuper, QRectF(0, 0, w, h), dialogStone(), l);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    if (decorate) decorate(p);
    ironFrame(p, QRectF(0.5, 0.5, w - 1, h - 1), kBand, l, QColor(78, 70, 66));
    p.end();
    QImage img = downsample(hi, kSuper);
    calmUnderLabels(img, kCeiling);
    return img;
}

// The torch's corner as any window large enough shows it: lit by the torch alone.
const QImage& torchCorner() {
    static const QImage corner = dialogWall(320, 320, torchLit({}), {});
    return corner;
}

QRgb lerpRgb(QRgb a, QRgb b, float t) {
    auto ch = [&](int ca, int cb) { return int(std::lround(ca + (cb - ca) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Lays the torch's ground into a window's picture: exactly the ground under the cell, the window's
// own stone taking over around it within kFeather pixels. The stones are the same on both sides of
// the seam; only their light differs a little, so the seam does not show.
void layTorchGround(QImage& wall) {
    const QImage& corner = torchCorner();
    const QRect cell(TorchCellPlace, TorchCellSize);
    const int right = std::min(wall.width(), cell.right() + 1 + kFeather);
    const int bottom = std::min(wall.height(), cell.bottom() + 1 + kFeather);
    for (int y = 0; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(wall.scanLine(y));
        for (int x = 0; x < right; ++x) {
            const int dx = std::max({cell.left() - x, x - cell.right(), 0});
            const int dy = std::max({cell.top() - y, y - cell.bottom(), 0});
            const float t = smoothstep(0.0f, float(kFeather), std::sqrt(float(dx * dx + dy * dy)));
            row[x] = lerpRgb(corner.pixel(x, y), row[x], t);
        }
    }
}

// Twice the size, each pixel a 2x2 block: painting over it and averaging back down gives the
// ground's own pixels wherever nothing was painted.
QImage enlarged(const QImage& img, int f) {
    QImage out(img.width() * f, img.height() * f, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, img.pixel(x / f, y / f));
    return out;
}

// Hands the cell back to its ground towards its edges: its outer two rings of pixels are the
// ground itself, so the cell meets the window's picture without a seam whatever the flame does.
void fadeIntoGround(QImage& cell, const QImage& ground) {
    const int w = cell.width(), h = cell.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = std::min({x, y, w - 1 - x, h - 1 - y});
            const float t = smoothstep(1.5f, 9.0f, float(d));
            cell.setPixel(x, y, lerpRgb(ground.pixel(x, y), cell.pixel(x, y), t));
        }
}

// One torch cell over the ground. phase drives the flame's motion, brightness and flameScale its
// strength. The torch keeps well inside the cell, its flame too at its tallest.
QImage torchCell(float phase, float brightness, float flameScale, float sparks, uint32_t sparkSeed) {
    const QImage ground = torchGround();
    QImage hi = enlarged(ground, kSuper);
    const QPointF mount(57.5, 80);
    const float size = 1.0f;
    const QPointF flameBase = mount - QPointF(0, 24 * size);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The flame's flicker on the stones round it.
    const float flick = brightness * (1.0f + 0.15f * std::sin(kTau * phase * 3));
    glow(p, flameBase - QPointF(0, 10 * flameScale), 40, QColor(255, 130, 50), 0.12 * flick);
    softShadow(p, mount + QPointF(3, 6), 8, 14, 0.5);
    drawWallTorch(p, mount, size, phase, 7, brightness, flameScale);
    // Sparks thrown up by a flare.
    if (sparks > 0) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            const float life = std::fmod(hashUnit(i, 1, sparkSeed) + sparks * 0.9f, 1.0f);
            const float x = flameBase.x() + (hashUnit(i, 2, sparkSeed) - 0.5f) * 40 * life;
            const float y = flameBase.y() - 12 - life * 40 * flameScale;
            const float a = sparks * (1 - life);
            if (y < 12 || a <= 0.02f) continue;
            p.setBrush(QColor(255, 210, 120, int(255 * std::min(1.0f, a * 1.6f))));
            p.drawEllipse(QPointF(x, y), 0.9, 0.9);
        }
    }
    p.end();
    QImage cell = downsample(hi, kSuper);
    fadeIntoGround(cell, ground);
    return cell;
}

// The flame's strength across the idle sequence: it gutters low and bluish, then flares.
void idleEnvelope(int k, float* scale, float* bright, float* sparks) {
    const float t = k / 18.0f;
    const float gutter = std::exp(-std::pow((t - 0.28f) / 0.14f, 2.0f));
    const float flare = std::exp(-std::pow((t - 0.66f) / 0.11f, 2.0f));
    *scale = 1.0f - 0.55f * gutter + 0.15f * flare;
    *bright = 1.0f - 0.5f * gutter + 0.1f * flare;
    *sparks = std::max(0.0f, std::min(1.0f, (t - 0.55f) * 3.0f)) * (t < 0.95f ? 1.0f : 0.0f);
}

}  // namespace

QImage torchGround() { return torchCorner().copy(QRect(TorchCellPlace, TorchCellSize)); }

std::vector<QImage> torchCells() {
    std::vector<QImage> cells;
    for (int i = 0; i < 15; ++i) cells.push_back(torchCell((i % 10) / 10.0f, 1.0f, 1.0f, 0, 0));
    return cells;
}

std::vector<QImage> idleCells() {
    std::vector<QImage> cells;
    for (int k = 0; k < 20; ++k) {
        if (k == 19) {  // never shown: the torch as it resumes
            cells.push_back(torchCell(0.7f, 1.0f, 1.0f, 0, 0));
            break;
        }
        float scale, bright, sparks;
        idleEnvelope(k, &scale, &bright, &sparks);
        // The idle cells replace torch cell 7 onwards and hand back to torch cell 7: phase runs
        // from 0.7 through two whole turns so the flame's motion meets itself again.
        const float phase = std::fmod(0.7f + k * (2.0f / 19.0f), 1.0f);
        cells.push_back(torchCell(phase, bright, scale, sparks, 91));
    }
    return cells;
}

QImage setupBackground() {
    QImage img = dialogWall(348, 420, torchLit({{QPointF(330, 400), QColor(200, 90, 40), 240.0f, 0.25f}}), {});
    layTorchGround(img);
    return img;
}

// Lit by the torch in its top left corner and, faintly, from the framed picture's side, darker
// across the middle where the text runs.
QImage aboutBackground() {
    const int w = 488;
    const int h = 319;
    // Soot under the text, so white letters keep their contrast over the brightest stones: across
    // the middle rows, and beside the torch only below it, fading in sideways rather than in a line.
    QImage soot(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float rows = smoothstep(55, 82, y) * (1.0f - smoothstep(205, 232, y));
            const float beside = std::max(smoothstep(116, 150, x), smoothstep(135, 165, y));
            soot.setPixel(x, y, qRgba(4, 2, 3, int(std::lround(110 * rows * beside))));
        }
    QImage img = dialogWall(w, h, torchLit({{QPointF(470, 300), QColor(200, 90, 40), 220.0f, 0.35f}}),
                            [&](QPainter& p) { p.drawImage(QRectF(0, 0, w, h), soot); });
    layTorchGround(img);
    return img;
}

QImage passwordBackground(int w, int h, QPointF lightAt, uint32_t seed) {
    QImage hi = makeCanvas(w * kSuper, h * kSuper);
    Lighting l;
    l.ambient = QColor(12, 10, 13);
    l.lights.push_back({lightAt, QColor(200, 110, 50), float(std::max(w, h)) * 0.9f, 0.55f});
    StoneStyle st;
    st.brickW = 40, st.brickH = 20, st.seed = seed, st.stone = QColor(78, 66, 62), st.variation = 0.12f, st.rough = 0.2f;
    paintStoneWall(hi, kSuper, QRectF(0, 0, w, h), st, l);
    QImage img = downsample(hi, kSuper);
    calmUnderLabels(img, 72);
    return img;
}

}  // namespace assetgen
