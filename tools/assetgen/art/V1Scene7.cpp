// Scene 7, the ogre's larder: a vaulted cellar of hand-laid stone hung with cured hams, lit by a
// cooking fire in the corner and two torches. A huge ogre stands among the dead who wander in. One
// slaps his belly; he seizes it and bites into it three times while the second dead man slaps him
// and is kicked flat. He drops the chewed one, chews, pats his belly - and the two get up again. He
// clubs one down with his fist, the other sinks its teeth into his arm, he howls, and they are back
// where they started.
// Everything is a lit form rendered by POV-Ray: the room once, in strips, at twice the design
// size and averaged down; the three figures per frame over a transparent ground in the action's
// window, laid over the room where the near pillar does not hide them. The background is the
// room with the action's first frame in it; the cover picture is the pillar's top, cut from it.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/V1Scene7Figures.h"
#include "art/V1Scene7Motion.h"
#include "art/V1Scene7Pov.h"
#include "art/V1Scenes.h"
#include "art/V1Sounds.h"
#include "toolkit/Noise.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr Rect kStage{105, 103, 319, 238};
constexpr Rect kCover{376, 103, 49, 84};
constexpr int kW = 512, kH = 384;
constexpr int kRenderScale = 2;  // the room is rendered at twice the design size, then averaged down
constexpr int kSetStrips = 12;
constexpr int kClearRim = 2;        // design pixels round the action's cell the figures never reach
constexpr int kFigureMargin = 8;    // design pixels past the figures' blobs that are traced too
// The figures are traced at the design size with adaptive anti-aliasing: only their edges take
// more rays, which halves what twice the size would cost and looks the same once averaged.
constexpr double kFigureAntialias = 0.12;

// Frames the loop never shows (the last cell of page 9, the last two of page 15) repeat the frame
// before them instead of being rendered.
int shownFrame(int f) { return f == 39 ? 38 : f >= 62 ? 61 : f; }

QRect toRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }

// The figures laid over the room, hidden where the pillar stands in front of them. Returns false
// (and where) when a figure reaches the cell's rim, where the saver would show it cut straight.
bool composite(const QImage& room, const QImage& figures, const QImage& pillar, QImage* out, QPoint* rimHit) {
    QImage cell = room.convertToFormat(QImage::Format_RGB32);
    const QImage fig = figures.convertToFormat(QImage::Format_ARGB32);
    const QImage mask = pillar.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < cell.height(); ++y) {
        auto* o = reinterpret_cast<QRgb*>(cell.scanLine(y));
        const auto* f = reinterpret_cast<const QRgb*>(fig.constScanLine(y));
        const auto* k = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < cell.width(); ++x) {
            const int a = qAlpha(f[x]) * (255 - qAlpha(k[x])) / 255;
            if (a == 0) continue;
            if (x < kClearRim || y < kClearRim || x >= cell.width() - kClearRim || y >= cell.height() - kClearRim) {
                *rimHit = QPoint(kStage.x + x, kStage.y + y);
                return false;
            }
            auto mixc = [&](int bg, int fg) { return (bg * (255 - a) + fg * a + 127) / 255; };
            o[x] = qRgb(mixc(qRed(o[x]), qRed(f[x])), mixc(qGreen(o[x]), qGreen(f[x])), mixc(qBlue(o[x]), qBlue(f[x])));
        }
    }
    *out = cell;
    return true;
}

// ---- sounds ----------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave finish(std::vector<float> s, float peak, int fadeOut) {
    normalise(s, peak);
    fadeEnds(s, 40, fadeOut);
    return {kRate, s};
}

Wave bodyFall() {
    // A body on flagstones: a deep thump, the slap of limbs a moment after, a little grit.
    const int n = kRate * 60 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(7721);
    Biquad lp = Biquad::lowpass(kRate, 900, 0.8f), lp2 = Biquad::lowpass(kRate, 2400, 0.7f);
    Biquad grit = Biquad::bandpass(kRate, 3500, 1.2f);
    const float hits[][3] = {{0.0f, 1.0f, 55}, {0.09f, 0.55f, 80}, {0.16f, 0.35f, 95}};
    for (const auto& h : hits) {
        const int i0 = static_cast<int>(h[0] * kRate);
        float ph = 0;
        for (int i = i0; i < n; ++i) {
            const float t = float(i - i0) / kRate;
            ph += kTau * (h[2] + 60 * std::exp(-t / 0.02f)) / kRate;
            s[i] += std::sin(ph) * std::exp(-t / 0.08f) * h[1];
        }
    }
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate, w = noise.white();
        const float burst = std::exp(-t / 0.03f) + 0.5f * std::exp(-std::fabs(t - 0.09f) / 0.02f) +
                            0.3f * std::exp(-std::fabs(t - 0.16f) / 0.02f);
        s[i] += lp(w) * burst * 1.4f + lp2(w) * burst * 0.4f + grit(w) * 0.2f * std::exp(-t / 0.15f);
    }
    return finish(s, 0.85f, n / 3);
}

Wave hitOnZombie() {
    // A fist on a rotten head: a blunt smack with a wet crackle after it.
    const int n = kRate * 32 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(7731);
    Biquad lp = Biquad::lowpass(kRate, 1800, 0.8f), wet = Biquad::bandpass(kRate, 1300, 1.5f);
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate, w = noise.white();
        ph += kTau * (90 + 120 * std::exp(-t / 0.015f)) / kRate;
        const float crackle = (noise.white() > 0.93f ? 1.0f : 0.0f) * std::exp(-t / 0.08f);
        s[i] = std::sin(ph) * std::exp(-t / 0.06f) * 0.9f + lp(w) * std::exp(-t / 0.012f) * 1.5f +
               wet(w) * std::exp(-t / 0.07f) * 1.4f + crackle * 0.5f * w;
    }
    return finish(s, 0.85f, n / 3);
}

Wave boneCrunch() {
    // Teeth through bone: a dense cluster of cracks over a wet chew.
    const int n = kRate * 45 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(7741);
    Rng r(7742);
    Biquad crackBp = Biquad::bandpass(kRate, 2600, 0.9f), wet = Biquad::bandpass(kRate, 700, 1.3f);
    Biquad low = Biquad::lowpass(kRate, 300, 0.8f);
    std::vector<float> crackEnv(n, 0.0f);
    for (int k = 0; k < 26; ++k) {
        const int at = static_cast<int>(kRate * (std::pow(r.unit(), 1.6f) * 0.3f));
        const float amp = r.range(0.4f, 1.0f) * (1.0f - float(at) / n);
        for (int i = at; i < std::min(n, at + kRate / 150); ++i) crackEnv[i] += amp * std::exp(-float(i - at) / (kRate * 0.0015f));
    }
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate, w = noise.white();
        s[i] = crackBp(w) * crackEnv[i] * 3.0f + w * crackEnv[i] * 0.6f + wet(w) * std::exp(-t / 0.12f) * 0.9f +
               low(w) * std::exp(-t / 0.05f) * 1.5f;
    }
    return finish(s, 0.85f, n / 3);
}

Wave larderAmbience() {
    // The larder: the cooking fire's roar and crackle, a slow drip into a puddle, the chains
    // creaking now and then. Every cycle divides the loop, so it joins cleanly.
    const float seconds = 6.0f;
    const int n = static_cast<int>(kRate * seconds);
    const int overlap = kRate / 2;
    std::vector<float> s(n + overlap, 0.0f);
    Noise noise(7751);
    Rng r(7752);
    Biquad roarLp = Biquad::lowpass(kRate, 260, 0.7f), roarBp = Biquad::bandpass(kRate, 120, 0.6f);
    Biquad crackBp = Biquad::bandpass(kRate, 3000, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate, w = noise.white();
        const float breathe = 0.8f + 0.2f * std::sin(kTau * t / 3.0f) + 0.1f * std::sin(kTau * t / 1.5f);
        s[i] += (roarLp(w) * 2.0f + roarBp(w) * 0.6f) * breathe;
        if (r.unit() > 0.9993f) {
            const float a = r.range(0.2f, 0.9f);
            for (int k = 0; k < 120 && i + k < s.size(); ++k) s[i + k] += crackBp(noise.white()) * a * std::exp(-k / 25.0f) * 2.0f;
        }
    }
    // Drips: a falling plink every 1.5 s, at the same places in the loop and its overlap.
    for (float at = 0.4f; at < seconds + 0.5f; at += 1.5f) {
        const int i0 = static_cast<int>(at * kRate);
        float ph = 0;
        for (int k = 0; k < kRate / 6 && i0 + k < static_cast<int>(s.size()); ++k) {
            const float t = float(k) / kRate;
            ph += kTau * (1400 + 900 * std::exp(-t / 0.02f)) / kRate;
            s[i0 + k] += std::sin(ph) * std::exp(-t / 0.04f) * 0.25f;
        }
    }
    // A chain creaks under its carcass once a loop.
    {
        const int i0 = static_cast<int>(3.2f * kRate);
        Biquad creak = Biquad::bandpass(kRate, 600, 6.0f);
        for (int k = 0; k < kRate * 7 / 10; ++k) {
            const float t = float(k) / kRate;
            const float tick = std::fmod(t * (38 + 12 * std::sin(kPi * t / 0.7f)), 1.0f) < 0.12f ? 1.0f : 0.0f;
            s[i0 + k] += creak(tick * noise.white()) * std::sin(kPi * t / 0.7f) * 0.8f;
        }
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.6f);
    return {kRate, loop};
}

}  // namespace

bool v1Scene7(SceneArt* out, std::string* error) {
    const QRect stage = toRect(kStage);
    std::vector<PovJob> jobs;
    addStripJobs(&jobs, larderHeader() + larderSet(), kW * kRenderScale, kH * kRenderScale, kSetStrips, false);
    auto figureJob = [](const std::string& scene, const QRect& window) {
        PovJob job{scene, kW, kH, window, true, true};
        job.antialiasThreshold = kFigureAntialias;
        return job;
    };
    const size_t maskJob = jobs.size();
    jobs.push_back(figureJob(larderPillarMask(), stage));
    std::vector<size_t> jobOfFrame(kLarderFrames);
    for (int f = 0; f < kLarderFrames; ++f) {
        if (shownFrame(f) != f) {
            jobOfFrame[f] = jobOfFrame[shownFrame(f)];
            continue;
        }
        jobOfFrame[f] = jobs.size();
        // Only the figures' own neighbourhood is traced: rays that miss them still cost.
        QRectF reach;
        const std::string figures = larderFigures(f, &reach);
        const QRectF m = reach.adjusted(-kFigureMargin, -kFigureMargin, kFigureMargin, kFigureMargin);
        const QRect traced = QRect(QPoint(int(std::floor(m.left())), int(std::floor(m.top()))),
                                   QPoint(int(std::ceil(m.right())), int(std::ceil(m.bottom()))))
                                 .intersected(stage);
        jobs.push_back(figureJob(larderHeader() + figures, traced));
    }
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) {
        if (error) *error = "scene 7: " + *error;
        return false;
    }
    const QImage room = downsample(joinStrips(jobs, pictures, 0, kSetStrips), kRenderScale);
    const QImage pillar = pictures[maskJob].copy(stage);
    std::vector<QImage> cells;
    for (int f = 0; f < kLarderFrames; ++f) {
        QImage cell;
        QPoint at;
        if (!composite(room.copy(stage), pictures[jobOfFrame[f]].copy(stage), pillar, &cell, &at)) {
            if (error)
                *error = "scene 7: a figure of frame " + std::to_string(f) + " reaches the rim of its cell at (" +
                         std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")";
            return false;
        }
        cells.push_back(cell);
    }
    SceneArt art;
    art.title = "7";
    art.backgroundName = "Vorka7.BMP";
    art.background = room;
    {
        // The first step shows frame 0 at once, so the room opens on it.
        QPainter p(&art.background);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(kStage.x, kStage.y), cells[0]);
    }
    const QImage cover = art.background.copy(kCover.x, kCover.y, kCover.w, kCover.h);
    art.actors = {Actor{"OGRE AND THE DEAD", kStage, std::move(cells)}, Actor{"PILLAR", kCover, {cover}}};
    for (int page = 0; page < 16; ++page)
        art.files.push_back({"sc7_" + std::to_string(page + 10) + ".bmp", 0, page * 4, 2, 2, 0, {}});
    art.files.push_back({"sc7_26.bmp", 1, 0, 1, 1, 0, {}});
    art.moments = {{{0, 0}, {1, 0}},  {{0, 3}, {1, 0}},  {{0, 5}, {1, 0}},  {{0, 7}, {1, 0}},
                   {{0, 16}, {1, 0}}, {{0, 21}, {1, 0}}, {{0, 31}, {1, 0}}, {{0, 40}, {1, 0}},
                   {{0, 44}, {1, 0}}, {{0, 51}, {1, 0}}, {{0, 52}, {1, 0}}, {{0, 54}, {1, 0}}};
    art.sounds = {{"ogresupr", ogreSurprise()},
                  {"zmoan", deadMoan(0)},
                  {"moan2", deadMoan(1)},
                  {"moan3", deadMoan(2)},
                  {"fall", bodyFall()},
                  {"zombhit", hitOnZombie()},
                  {"z_pain", deadPain(0)},
                  {"z_pain1", deadPain(1)},
                  {"o_crunch", boneCrunch()},
                  {"o_pain", ogrePain()},
                  {"sc7back", larderAmbience()}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
