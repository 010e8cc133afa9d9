// Scene 17, the forge. A horned smith stands at his anvil with a glowing bar held in his tongs,
// breathing and glancing at the fire; one time in six he swings his hammer overhead and strikes
// the bar twice in a shower of sparks. The hearth's mouth burns on its own quick loop and the
// bellows below it rise and fall. Everything is a lit form rendered by POV-Ray: the room once, and
// each moving part once per frame in its own cells, under the same lights, laid over the room.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "art/Scene17Pov.h"
#include "art/Scenes.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr Rect kA{243, 87, 179, 293}, kB{125, 244, 35, 28}, kD{59, 282, 107, 53};
constexpr int kFramesA = 45, kFramesB = 21, kFramesD = 48;
constexpr int kW = 512, kH = 384;
constexpr int kRenderScale = 3;  // rendered at three times the design size, then averaged down
constexpr int kMargin = 4;       // design pixels round a cell rendered to prove nothing strays there
constexpr double kRestAngle = 185;

// In the idle loop he keeps his eyes on the bar, turns to look at the fire in the middle of it and
// comes back.
const Track kLook({{0.0f, 0.0f}, {0.25f, 0.0f}, {0.42f, 0.95f}, {0.6f, 1.0f}, {0.78f, 0.0f}}, 1.0f);

SmithPose idlePose(double t) {
    SmithPose p;
    p.breathe = 0.5 - 0.5 * std::cos(kTau * t);
    p.lookFurnace = std::clamp(double(kLook.at(float(t))), 0.0, 1.0);
    p.hammerAngle = kRestAngle;
    p.hammerHand = hammerGripOnBar(kRestAngle);
    p.tongsHand = tongsGrip();
    p.tongsHand.y += 0.008 * p.breathe;
    return p;
}

// The two blows, frame by frame from the loop's end: the first lift is slow and high and hangs at
// the top, the fall takes two frames, the head bounces off the bar; the second blow comes quicker.
struct Key {
    float u, x, y, z, angle, crouch, breathe;
};
const Key kBlows[] = {
    {0, 0, 0, 0, 0, 0, 0.0f},  // rest (the hand on the bar)
    {1, 0.02f, 0.07f, 0.02f, -10, 0, 0.2f},
    {2, 0.74f, 0.36f, -0.24f, 150, 0, 0.6f},
    {3, 0.68f, 0.78f, -0.2f, 112, 0, 0.9f},
    {4, 0.64f, 0.93f, -0.17f, 99, 0, 1.0f},
    {5, 0.63f, 0.95f, -0.16f, 96, 0, 1.0f},
    {6, 0.71f, 0.45f, -0.26f, 150, 0.4f, 0.7f},
    {7, 0, 0, 0, 0, 1, 0.2f},
    {8, 0.02f, 0.11f, 0.01f, -12, 0.5f, 0.3f},
    {9, 0.73f, 0.48f, -0.24f, 140, 0.1f, 0.7f},
    {10, 0.67f, 0.88f, -0.18f, 104, 0, 1.0f},
    {11, 0.65f, 0.92f, -0.17f, 99, 0, 1.0f},
    {12, 0.71f, 0.44f, -0.26f, 150, 0.4f, 0.7f},
    {13, 0, 0, 0, 0, 1, 0.2f},
    {14, 0.02f, 0.09f, 0.01f, -10, 0.5f, 0.4f},
    {15, 0, 0.01f, 0, -1, 0.1f, 0.6f},
    {16, 0, 0, 0, 0, 0, 0.6f},
};
// Keys marked 0,0,0 (and the small offsets near them) are relative to the hand at rest.
bool relativeKey(const Key& k) { return k.x < 0.3f; }

}  // namespace

SmithPose smithPose(int frame) {
    if (frame <= 23) return idlePose(frame / 23.0);
    const double u = frame - 24;  // 0..20, then the loop's frame 8
    const Vec3 rest = hammerGripOnBar(kRestAngle);
    // Linear between keys would lose the ease at the top; the keys are dense enough that a
    // Catmull-Rom through them keeps the fall fast and the hang at the top.
    auto sample = [&](auto get) {
        const int n = int(std::size(kBlows));
        const int i = std::clamp(int(u), 0, n - 2);
        const double t = std::clamp(u - i, 0.0, 1.0);
        const double p1 = get(kBlows[i]), p2 = get(kBlows[i + 1]);
        const double p0 = i > 0 ? get(kBlows[i - 1]) : p1, p3 = i + 2 < n ? get(kBlows[i + 2]) : p2;
        const double t2 = t * t, t3 = t2 * t;
        return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    };
    auto rel = [](const Key& k) { return relativeKey(k); };
    SmithPose p;
    p.hammerHand = {sample([&](const Key& k) { return k.x + (rel(k) ? rest.x : 0); }),
                    sample([&](const Key& k) { return k.y + (rel(k) ? rest.y : 0); }),
                    sample([&](const Key& k) { return k.z + (rel(k) ? rest.z : 0); })};
    p.hammerAngle = sample([&](const Key& k) { return k.angle + (rel(k) ? kRestAngle : 0); });
    p.crouch = sample([](const Key& k) { return double(k.crouch); });
    p.breathe = sample([](const Key& k) { return double(k.breathe); });
    p.tongsHand = tongsGrip();
    p.tongsHand.y -= 0.012 * p.crouch;
    const int ui = int(u);
    p.sparks = (ui == 7 || ui == 13) ? 1.0 : (ui == 8 || ui == 14) ? 0.6 : (ui == 9 || ui == 15) ? 0.25 : 0.0;
    p.seed = frame;
    // From the last bounce he settles back into the loop, arriving where its frame 8 takes over.
    if (u > 15) {
        const double w = smoothstep(15, 20.5f, float(u));
        const SmithPose to = idlePose((u - 13) / 23.0);
        p.breathe += (to.breathe - p.breathe) * w;
        p.lookFurnace = to.lookFurnace * w;
        p.crouch *= 1 - w;
        p.hammerHand = to.hammerHand, p.hammerAngle = to.hammerAngle;
        p.tongsHand = to.tongsHand;
    }
    return p;
}

namespace {

QRect hiRect(const Rect& r, int margin) {
    const int x0 = std::max(0, r.x - margin), y0 = std::max(0, r.y - margin);
    const int x1 = std::min(kW, r.x + r.w + margin), y1 = std::min(kH, r.y + r.h + margin);
    return QRect(x0 * kRenderScale, y0 * kRenderScale, (x1 - x0) * kRenderScale, (y1 - y0) * kRenderScale);
}

bool isHoldout(QRgb c) {
    return qAlpha(c) == 255 && unsigned(qRed(c)) == kForgeHoldout[0] && unsigned(qGreen(c)) == kForgeHoldout[1] &&
           unsigned(qBlue(c)) == kForgeHoldout[2];
}

// A moving part's render with the room's holdout pixels made transparent, checked to stay inside
// its cell and one pixel clear of the cell's edge (so every frame's edge equals the background's).
bool partLayer(const QImage& render, const QRect& window, const Rect& cell, const std::string& what, int frame,
               QImage* layer, std::string* error) {
    QImage out = render.convertToFormat(QImage::Format_ARGB32);
    for (int y = window.top(); y <= window.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = window.left(); x <= window.right(); ++x) {
            if (isHoldout(row[x])) row[x] = 0;
            if (qAlpha(row[x]) == 0) continue;
            const int dx = x / kRenderScale, dy = y / kRenderScale;
            if (dx < cell.x + 1 || dy < cell.y + 1 || dx >= cell.x + cell.w - 1 || dy >= cell.y + cell.h - 1) {
                if (error)
                    *error = "scene 17: the " + what + " of frame " + std::to_string(frame) + " reaches the edge of its cell at (" +
                             std::to_string(dx) + ", " + std::to_string(dy) + ")";
                return false;
            }
        }
    }
    *layer = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

struct Part {
    std::string what;
    Rect cell;
    std::vector<std::string> scenes;  // one per frame
    std::vector<int> job;             // the render each frame uses (frames that are the same share one)
};

}  // namespace

bool scene17(SceneArt* out, std::string* error) {
    const int W = kW * kRenderScale, H = kH * kRenderScale;
    std::vector<PovJob> jobs;
    // The room, in strips so that it renders on every core; a strip's pixels equal a whole
    // render's, since the camera is the whole picture's.
    constexpr int kStrips = 16;
    const std::string set = forgeHeader(true) + forgeSet(smithPose(0));
    addStripJobs(&jobs, set, W, H, kStrips, false);
    std::vector<Part> parts{{"smith", kA, {}, {}}, {"fire", kB, {}, {}}, {"bellows", kD, {}, {}}};
    for (int f = 0; f < kFramesA; ++f) parts[0].scenes.push_back(forgeHeader(false) + forgeSmith(smithPose(f)));
    // The fire's loop: its frame 20 leads back into frame 0.
    for (int f = 0; f < kFramesB; ++f) parts[1].scenes.push_back(forgeHeader(false) + forgeFire(f / 20.0));
    // The bellows' strip runs forwards and back, so its ends are the turns: eased at both.
    for (int f = 0; f < kFramesD; ++f)
        parts[2].scenes.push_back(forgeHeader(false) + forgeBellows(0.5 - 0.5 * std::cos(3.141592653589793 * f / 47.0)));
    for (Part& part : parts) {
        std::map<std::string, int> seen;
        for (const std::string& text : part.scenes) {
            auto [it, added] = seen.emplace(text, int(jobs.size()));
            if (added) jobs.push_back({text, W, H, hiRect(part.cell, kMargin), true, false});
            part.job.push_back(it->second);
        }
    }
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) return false;

    QImage setHi = joinStrips(jobs, pictures, 0, kStrips);
    SceneArt art;
    art.title = "17";
    art.backgroundName = "Vorka17.gif";
    QImage background = setHi;
    for (const Part& part : parts) {
        std::vector<QImage> frames;
        std::map<int, QImage> layers;
        const QRect cellHi = hiRect(part.cell, 0);
        for (size_t f = 0; f < part.job.size(); ++f) {
            const int j = part.job[f];
            if (!layers.count(j)) {
                QImage layer;
                if (!partLayer(pictures[j], jobs[j].window, part.cell, part.what, int(f), &layer, error)) return false;
                layers[j] = layer;
            }
            QImage hi = setHi.copy(cellHi);
            {
                QPainter p(&hi);
                p.drawImage(QPoint(0, 0), layers[j], cellHi);
            }
            frames.push_back(downsample(hi, kRenderScale));
            // Before a part is first drawn (and while the scene rises into view) the background
            // shows it as its first frame does.
            if (f == 0) {
                QPainter p(&background);
                p.drawImage(cellHi.topLeft(), layers[j], cellHi);
            }
        }
        art.actors.push_back(Actor{part.what == "smith" ? "A SMITH" : part.what == "fire" ? "B HEARTH FIRE" : "D BELLOWS",
                                   part.cell, std::move(frames)});
    }
    art.background = downsample(background, kRenderScale);
    for (int page = 0; page < 8; ++page)
        art.files.push_back({"sc17a_" + std::to_string(page) + ".gif", 0, page * 3, 3, 1, 0, {}});
    for (int page = 0; page < 7; ++page)
        art.files.push_back({"sc17c_" + std::to_string(page) + ".gif", 0, 24 + page * 3, 3, 1, 0, {}});
    art.files.push_back({"sc17d_0.gif", 2, 0, 5, 8, 0, {}});
    art.files.push_back({"sc17d_1.gif", 2, 40, 5, 8, 0, {}});
    art.files.push_back({"sc17b.gif", 1, 0, 18, 2, 0, {}});
    art.moments = {{{0, 1}, {1, 1}, {2, 1}}, {{0, 12}, {1, 12}, {2, 20}}, {{0, 27}, {1, 5}, {2, 40}},
                   {{0, 31}, {1, 9}, {2, 47}}, {{0, 35}, {1, 17}, {2, 30}}, {{0, 37}, {1, 3}, {2, 10}}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
