// Scene 11, the dungeon cell. A starved prisoner hangs by his wrists from chains out of the vault,
// his feet barely taking his weight on the flags, ankles chained to a ring. His head hangs on his
// chest; then he drags in a breath, lifts his head and moans, jaw hanging open, and sinks again. A
// lantern swinging on its chain beside him lights him from the left, a torch by the barred door
// lights the wall, and cold night falls in through a grate under the vault, where water gathers and
// drips. Everything is a lit form rendered by POV-Ray: the cell once, in strips; each moving part per
// frame, alone in its cell's window on a transparent ground, laid over the cell.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/V1Scene11Pov.h"
#include "art/V1Scenes.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr Rect kPrisonerRect{261, 61, 157, 323}, kTorchRect{139, 9, 53, 59}, kDripRect{319, 1, 41, 59},
    kLanternRect{219, 48, 52, 52};
// The lantern's cell is drawn every tick over the prisoner's top-left corner, the prisoner's only
// every second tick: neither may show anything of its own there, so the corner is always the cell.
constexpr Rect kSharedCorner{261, 61, 10, 39};
constexpr int kPrisonerCells = 16;  // cell 12 is never shown: the loop is 15 poses
constexpr int kPrisonerPoses = 15;
constexpr int kTorchFrames = 12, kDripFrames = 12, kLanternFrames = 36;
constexpr int kW = 512, kH = 384;
constexpr int kRenderScale = 2;  // rendered at twice the design size, then averaged down
constexpr int kSetStrips = 12;

// The moan, step by step: hanging, a shallow breath; the breath dragged in, the head coming up;
// the moan held with the head back and the jaw wide; the head sinking slowly as the air runs out.
PrisonerPose prisonerPose(int step) {
    static const double moan[kPrisonerPoses] = {0, 0, 0, 0.04, 0.18, 0.5, 0.86, 1, 1, 0.94, 0.72, 0.46, 0.25, 0.1, 0.03};
    static const double breath[kPrisonerPoses] = {0.2,  0.12, 0.08, 0.2,  0.6,  0.95, 1,   0.82,
                                                  0.62, 0.44, 0.3,  0.2,  0.16, 0.2,  0.24};
    PrisonerPose p;
    p.moan = moan[step];
    p.breath = breath[step];
    p.sway = std::sin(kTau * step / kPrisonerPoses);
    return p;
}

// The pose a cell of the prisoner's sheets shows: cells 12 and 13 both show the thirteenth pose.
int poseOfCell(int cell) { return cell < 12 ? cell : cell - 1 + (cell == 12); }

QRect window(const Rect& r, int scale) { return QRect(r.x * scale, r.y * scale, r.w * scale, r.h * scale); }

bool inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// Where a part's render (its cell's window at kRenderScale) shows anything on its cell's outer ring
// or in the corner the lantern and the prisoner share, in design pixels; false when it keeps clear.
bool showsWhereItMustNot(const QImage& part, const Rect& cell, bool keepsCornerClear, QPoint* where) {
    for (int y = 0; y < part.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            const int dx = cell.x + x / kRenderScale, dy = cell.y + y / kRenderScale;
            const bool rim = dx == cell.x || dy == cell.y || dx == cell.x + cell.w - 1 || dy == cell.y + cell.h - 1;
            if (rim || (keepsCornerClear && inside(kSharedCorner, dx, dy))) {
                *where = QPoint(dx, dy);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool v1Scene11(SceneArt* out, std::string* error) {
    const int W = kW * kRenderScale, H = kH * kRenderScale;
    std::vector<PovJob> jobs;
    addStripJobs(&jobs, cellSetScene(prisonerPose(0)), W, H, kSetStrips, false);
    struct Part {
        const char* label;
        Rect rect;
        bool keepsCornerClear;
        size_t first = 0;
        int count = 0;
    };
    std::vector<Part> parts = {{"A LANTERN", kLanternRect, true},
                               {"B PRISONER", kPrisonerRect, true},
                               {"C TORCH", kTorchRect, false},
                               {"D DRIP", kDripRect, false}};
    auto add = [&](Part& part, int count, auto scene) {
        part.first = jobs.size();
        part.count = count;
        for (int f = 0; f < count; ++f)
            jobs.push_back({scene(f), W, H, window(part.rect, kRenderScale), true, false});
    };
    add(parts[0], kLanternFrames, [](int f) { return cellLanternScene(double(f) / kLanternFrames); });
    add(parts[1], kPrisonerPoses, [](int f) { return cellPrisonerScene(prisonerPose(f)); });
    add(parts[2], kTorchFrames, [](int f) { return cellTorchScene(double(f) / kTorchFrames); });
    add(parts[3], kDripFrames, [](int f) { return cellDripScene(double(f) / kDripFrames); });
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) {
        if (error) *error = "scene 11: " + *error;
        return false;
    }

    const QImage setHi = joinStrips(jobs, pictures, 0, kSetStrips);
    // Each frame is the cell with the part laid over it, averaged down.
    std::vector<std::vector<QImage>> frames(parts.size());
    for (size_t a = 0; a < parts.size(); ++a) {
        const Part& part = parts[a];
        const QRect win = window(part.rect, kRenderScale);
        for (int f = 0; f < part.count; ++f) {
            const QImage alone = pictures[part.first + f].copy(win);
            QPoint at;
            if (showsWhereItMustNot(alone, part.rect, part.keepsCornerClear, &at)) {
                if (error)
                    *error = std::string("scene 11: ") + part.label + " frame " + std::to_string(f) +
                             " shows outside its clear area at (" + std::to_string(at.x()) + ", " +
                             std::to_string(at.y()) + ")";
                return false;
            }
            QImage hi = setHi.copy(win);
            {
                QPainter p(&hi);
                p.drawImage(QPoint(0, 0), alone.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
            frames[a].push_back(downsample(hi, kRenderScale));
        }
    }
    std::vector<QImage> prisonerCells;
    for (int c = 0; c < kPrisonerCells; ++c) prisonerCells.push_back(frames[1][poseOfCell(c)]);

    SceneArt art;
    art.title = "11";
    art.backgroundName = "Vorka11.BMP";
    // Before a part first moves (and while the scene rises into view) the background shows its
    // first frame.
    art.background = downsample(setHi, kRenderScale);
    {
        QPainter p(&art.background);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (size_t a = 0; a < parts.size(); ++a) p.drawImage(QPoint(parts[a].rect.x, parts[a].rect.y), frames[a][0]);
    }
    art.actors = {Actor{"B PRISONER", kPrisonerRect, std::move(prisonerCells)},
                  Actor{"C TORCH", kTorchRect, std::move(frames[2])},
                  Actor{"D DRIP", kDripRect, std::move(frames[3])},
                  Actor{"A LANTERN", kLanternRect, std::move(frames[0])}};
    art.files = {{"sc11_1.bmp", 0, 0, 4, 1, 0, {}},  {"sc11_2.bmp", 0, 4, 4, 1, 0, {}},
                 {"sc11_3.bmp", 0, 8, 4, 1, 0, {}},  {"sc11_4.bmp", 0, 12, 4, 1, 13, {}},
                 {"sc11_5.bmp", 1, 0, 12, 1, 0, {}}, {"sc11_6.bmp", 2, 0, 12, 1, 0, {}},
                 {"sc11_7.bmp", 3, 0, 12, 3, 0, {}}};
    art.moments = {{{3, 0}, {0, 0}, {1, 0}, {2, 0}},
                   {{3, 9}, {0, 5}, {1, 4}, {2, 4}},
                   {{3, 18}, {0, 8}, {1, 8}, {2, 8}},
                   {{3, 27}, {0, 11}, {1, 10}, {2, 10}}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
