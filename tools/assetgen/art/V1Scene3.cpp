// Scene 3, the engine hall of a fortress. A horned demon stands chained in the foreground,
// hunched over the chain it hauls on from its collar to a ring in the floor, its other hand
// hanging by its knee with the claws working; it pants, its shoulders heaving. Behind it a beam
// engine rocks on its trestle over an open firebox, and on the right a portcullis rises and falls
// in its arch on the same stroke. High on the left a lancet slit shows clouds drifting past the
// moon and, once a pass, lightning over the peaks. Two torches burn in iron brackets. Everything
// is a lit form rendered by POV-Ray: the hall once, in strips; each moving part alone over a
// transparent ground under the hall's own lights, laid over the hall in its cells.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/PovDesign.h"
#include "art/PovStone.h"
#include "art/V1Scene3Pov.h"
#include "art/V1Scenes.h"
#include "toolkit/Noise.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;

constexpr Rect kFigure{67, 218, 133, 166};
constexpr Rect kSky{97, 66, 28, 85};
constexpr Rect kLeft{188, 179, 143, 79};
constexpr Rect kRight{399, 245, 113, 116};
constexpr Rect kTorch{323, 127, 11, 19};
// The second torch is read one row lower in its cell, so its cell's top sits one row above it.
constexpr int kTorch2X = 465, kTorch2Y = 142;

constexpr int kFigureFrames = 12;  // frame 0 repeats frame 1: the loop runs 1..11
constexpr int kSkyFrames = 66;     // cell 22 is skipped by the loop
constexpr int kSkySteps = 65;
constexpr int kPanelFrames = 12;
constexpr int kTorchFrames = 12;

// The moving parts are rendered at twice the design size and averaged down; the hall, whose
// edges are few and still, at the design size with the renderer's own anti-aliasing.
constexpr int kScale = 2;
constexpr int kW = 512, kH = 384;
constexpr int kSetStrips = 10;
// How far (design pixels) the second torch's patch is blended into the wall round it.
constexpr int kPatchFeather = 4;

QRect window(const Rect& r) { return QRect(r.x * kScale, r.y * kScale, r.w * kScale, r.h * kScale); }

// The demon's pose in frame f (1..11): one heave of breath and one haul on the chain a loop, the
// haul lagging the breath, the head swinging to us as it hauls; the hanging claws clench twice.
DemonPose demonPose(int f) {
    const double t = double((f + 10) % 11) / 11.0;
    DemonPose p;
    p.breath = 0.5 - 0.5 * std::cos(kTau * t);
    p.pull = 0.5 - 0.5 * std::cos(kTau * (t - 0.12));
    p.look = 0.65 + 0.3 * std::sin(kTau * (t - 0.2));
    p.claw = 0.5 - 0.5 * std::cos(2 * kTau * t);
    return p;
}

// The sky's place in its loop for frame f: the loop shows 23..65, then 0..21.
int skyStep(int f) { return f >= 23 ? f - 23 : 43 + std::min(f, 21); }

// The lightning's strength at a step of the sky's loop: a double flash and a fading glow.
double flashAt(int step) {
    static const double kFlash[] = {1.0, 0.35, 0.85, 0.4, 0.15};
    const int k = step - 30;
    return k >= 0 && k < 5 ? kFlash[k] : 0.0;
}

QImage premultiplied(const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); }
QRect designRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }

// A part rendered at kScale, averaged down with its coverage: premultiplied, so that a pixel half
// covered by the part is half the part's colour.
QImage shrunk(const QImage& hi) {
    const QImage src = premultiplied(hi);
    QImage out(src.width() / kScale, src.height() / kScale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < kScale; ++j)
                for (int i = 0; i < kScale; ++i) {
                    const QRgb c = src.pixel(x * kScale + i, y * kScale + j);
                    sum[0] += qAlpha(c), sum[1] += qRed(c), sum[2] += qGreen(c), sum[3] += qBlue(c);
                }
            const int n = kScale * kScale;
            out.setPixel(x, y, qRgba((sum[1] + n / 2) / n, (sum[2] + n / 2) / n, (sum[3] + n / 2) / n, (sum[0] + n / 2) / n));
        }
    return out;
}

// A part (rendered at kScale over a transparent ground, in `r`'s window) laid over `ground`
// (design size) within `r`.
QImage layered(const QImage& ground, const Rect& r, const QImage& partHi) {
    QImage out = ground.copy(designRect(r)).convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), shrunk(partHi.copy(window(r))));
    return out;
}

// Light (glowing gas on black) added over a picture.
void addLight(QImage* picture, const QImage& light) {
    QPainter p(picture);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(QPoint(0, 0), light.convertToFormat(QImage::Format_RGB32));
}

// The first torch's cell, blended into the wall at the second torch's place, so that the cells of
// both read the same sheet: inside the cell the pixels are the first torch's exactly, and they
// fade into the wall's own over a few pixels round it.
void copyTorchPatch(QImage* hi) {  // at the design size
    const int f = kPatchFeather;
    const QRect from(kTorch.x - f, kTorch.y - f, kTorch.w + 2 * f, kTorch.h + 2 * f);
    const QImage src = hi->copy(from);
    const int ox = kTorch2X - f, oy = kTorch2Y - f;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const int dx = std::max({f - x, x - (src.width() - 1 - f), 0});
            const int dy = std::max({f - y, y - (src.height() - 1 - f), 0});
            const double w = 1.0 - double(std::max(dx, dy)) / (f + 1);
            const QRgb a = src.pixel(x, y), b = hi->pixel(ox + x, oy + y);
            auto mix = [&](int ca, int cb) { return int(std::lround(ca * w + cb * (1 - w))); };
            hi->setPixel(ox + x, oy + y, qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b))));
        }
}

// ---- the hall's sound -------------------------------------------------------------------------
Wave hallAmbience() {
    // The engine's hum and its slow chuff, iron knocking somewhere in the walls, wind in the slit.
    // Every periodic sound repeats a whole number of times in the loop; the noise is cross-faded.
    constexpr int kRate = 22050;
    const float loopSec = 4.0f;
    const int n = int(kRate * loopSec);
    const int overlap = kRate / 4;
    const int warm = kRate / 2;
    std::vector<float> s(warm + n + overlap);
    Noise noise(303);
    Biquad windBp = Biquad::bandpass(kRate, 520, 0.9f);
    Biquad whistleBp = Biquad::bandpass(kRate, 1180, 9.0f);
    Biquad chuffLp = Biquad::lowpass(kRate, 420, 0.8f);
    Biquad rumbleLp = Biquad::lowpass(kRate, 90, 0.7f);
    Biquad clankBp = Biquad::bandpass(kRate, 1500, 2.0f);
    struct Clank {
        float at, pitch, level;
    };
    const Clank clanks[] = {{0.85f, 1.0f, 0.7f}, {2.55f, 1.31f, 0.45f}, {3.05f, 0.83f, 0.3f}};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(int(i) - warm) / kRate;
        const float tm = std::fmod(t + 8 * loopSec, loopSec);
        const float hum = 0.55f * std::sin(kTau * 48 * t) + 0.3f * std::sin(kTau * 96.25f * t + 1.0f) +
                          0.18f * std::sin(kTau * 144.5f * t + 2.0f) + 0.06f * std::sin(kTau * 240 * t);
        const float humLevel = 0.8f + 0.2f * std::sin(kTau * t / loopSec * 2);
        // Two chuffs a stroke: the engine's exhaust, every second.
        const float ct = std::fmod(tm + 0.75f, 1.0f);
        const float chuff = chuffLp(noise.white()) * std::exp(-ct / 0.09f) * (1 - std::exp(-ct / 0.01f));
        const float thump = std::sin(kTau * 55 * ct) * std::exp(-ct / 0.07f);
        const float wind = windBp(noise.white()) * (0.55f + 0.45f * std::sin(kTau * t / loopSec + 0.5f));
        const float whistle = whistleBp(noise.white()) * (0.3f + 0.3f * std::sin(kTau * t / loopSec * 2 + 2.0f));
        const float rumble = rumbleLp(noise.white());
        float clank = 0;
        const float metal = clankBp(noise.white());
        for (const Clank& c : clanks) {
            float dt = tm - c.at;
            if (dt < 0) dt += loopSec;
            if (dt > 1.2f) continue;
            const float env = std::exp(-dt / 0.25f);
            clank += c.level * env *
                     (0.5f * std::sin(kTau * 420 * c.pitch * dt) + 0.35f * std::sin(kTau * 673 * c.pitch * dt + 1) +
                      0.25f * std::sin(kTau * 1109 * c.pitch * dt + 2) + metal * 1.5f * std::exp(-dt / 0.02f));
        }
        s[i] = hum * humLevel * 0.16f + chuff * 2.2f + thump * 0.25f + wind * 0.9f + whistle * 1.2f +
               rumble * 0.9f + clank * 0.22f;
    }
    std::vector<float> body(s.begin() + warm, s.end());
    std::vector<float> loop = makeLoop(body, n, overlap);
    // The loop is seamless all the way round; start it where two neighbours are closest, between
    // the chuffs, so even the first sample a player hears after the last one is a gentle step.
    size_t start = 1;
    for (size_t i = 1; i < size_t(kRate / 4); ++i)
        if (std::fabs(loop[i] - loop[i - 1]) < std::fabs(loop[start] - loop[start - 1])) start = i;
    std::rotate(loop.begin(), loop.begin() + long(start), loop.end());
    normalise(loop, 0.7f);
    return {kRate, loop};
}

}  // namespace

bool v1Scene3(SceneArt* out, std::string* error) {
    const int W = kW * kScale, H = kH * kScale;
    const std::string lit = hallHeader(false);
    std::vector<PovJob> jobs;
    addStripJobs(&jobs, hallHeader(false) + hallSet(), kW, kH, kSetStrips, true);
    // The slit lets the rays out of the hall: those pixels stay transparent for the sky.
    for (PovJob& j : jobs) j.alpha = true;
    const size_t firstDemon = jobs.size();
    for (int f = 1; f < kFigureFrames; ++f) jobs.push_back({lit + hallDemon(demonPose(f)), W, H, window(kFigure), true, false});
    const size_t firstBeam = jobs.size();
    for (int f = 0; f < kPanelFrames; ++f)
        jobs.push_back({lit + hallBeam(std::cos(kTau * 0.5f * f / (kPanelFrames - 1))), W, H, window(kLeft), true, false});
    const size_t firstGate = jobs.size();
    for (int f = 0; f < kPanelFrames; ++f)
        jobs.push_back({lit + hallGate(0.5 - 0.5 * std::cos(kTau * 0.5f * f / (kPanelFrames - 1))), W, H, window(kRight), true, false});
    const size_t firstFlame = jobs.size();
    for (int f = 0; f < kTorchFrames; ++f)
        jobs.push_back({lit + hallFlame(double(f) / kTorchFrames), W, H, window(kTorch), false, false});
    // The clouds are rendered once along a strip a whole loop longer than the slit, and slide.
    const Rect cloudStrip{kSky.x, kSky.y, kSky.w + kSkySteps, kSky.h};
    const double cloudPeriod = kSkySteps / 100.0 * (8 + 30) / 8;  // a loop's slide, at the clouds' depth
    const size_t skyJob = jobs.size();
    jobs.push_back({povDesignPreamble(false) + hallSky(false, cloudPeriod), W, H, window(kSky), false, false});
    jobs.push_back({povDesignPreamble(false) + hallSky(true, cloudPeriod), W, H, window(cloudStrip), true, false});
    jobs.push_back({povDesignPreamble(false) + hallBolt(), W, H, window(kSky), false, false});
    std::vector<QImage> pics;
    if (!renderPov(jobs, &pics, error)) {
        if (error) *error = "scene 3: " + *error;
        return false;
    }
    const QImage set = premultiplied(joinStrips(jobs, pics, 0, kSetStrips));
    const QImage setOpaque = set.convertToFormat(QImage::Format_RGB32);

    // The sky behind the slit, frame by frame; the hall's own pixels over it.
    std::vector<QImage> sky;
    for (int f = 0; f < kSkyFrames; ++f) {
        const int step = skyStep(f);
        QImage s = pics[skyJob].copy(window(kSky)).convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&s);
            const QImage clouds = pics[skyJob + 1].copy(window(cloudStrip));
            p.drawImage(QPoint(0, 0), premultiplied(clouds.copy(step * kScale, 0, kSky.w * kScale, kSky.h * kScale)));
        }
        const double flash = flashAt(step);
        if (flash > 0) {
            QImage glow(s.size(), QImage::Format_RGB32);
            glow.fill(QColor::fromRgbF(0.25 * flash, 0.27 * flash, 0.4 * flash));
            addLight(&s, glow);
            if (flash > 0.5) addLight(&s, pics[skyJob + 2].copy(window(kSky)));
        }
        s = downsample(s, kScale);
        QPainter p(&s);
        p.drawImage(QPoint(0, 0), set.copy(designRect(kSky)));
        p.end();
        sky.push_back(s);
    }

    // The hall with every part at rest (frame 1): what the background shows before they step.
    QImage master = setOpaque;
    {
        QPainter p(&master);
        p.drawImage(QPoint(kSky.x, kSky.y), sky[1]);
        p.drawImage(QPoint(kLeft.x, kLeft.y), layered(setOpaque, kLeft, pics[firstBeam + 1]));
        p.drawImage(QPoint(kRight.x, kRight.y), layered(setOpaque, kRight, pics[firstGate + 1]));
    }
    const QImage unlitTorch = master.copy(designRect(kTorch));
    std::vector<QImage> torch;
    for (int f = 0; f < kTorchFrames; ++f) {
        QImage t = unlitTorch;
        addLight(&t, downsample(pics[firstFlame + f].copy(window(kTorch)), kScale));
        torch.push_back(t);
    }
    {
        QPainter p(&master);
        p.drawImage(QPoint(kTorch.x, kTorch.y), torch[1]);
    }
    copyTorchPatch(&master);

    std::vector<QImage> demon, beam, gate;
    for (int f = 0; f < kFigureFrames; ++f) demon.push_back(layered(master, kFigure, pics[firstDemon + std::max(0, f - 1)]));
    for (int f = 0; f < kPanelFrames; ++f) {
        beam.push_back(layered(setOpaque, kLeft, pics[firstBeam + f]));
        gate.push_back(layered(setOpaque, kRight, pics[firstGate + f]));
    }
    {
        QPainter p(&master);
        p.drawImage(QPoint(kFigure.x, kFigure.y), demon[1]);
        // The engine's corner is drawn over the figure's cell.
        p.drawImage(QPoint(kLeft.x, kLeft.y), beam[1]);
    }
    SceneArt art;
    art.title = "3";
    art.backgroundName = "Vorka3.BMP";
    art.background = master;
    art.actors = {Actor{"FIGURE DEMON", kFigure, demon}, Actor{"SKY SLIT", kSky, sky},
                  Actor{"LEFT PANEL ENGINE", kLeft, beam}, Actor{"RIGHT PANEL PORTCULLIS", kRight, gate},
                  Actor{"TORCHES", kTorch, torch}};
    art.files = {{"e1m2sky.bmp", 1, 0, 22, 3, 0, {}}, {"e1m2lp.bmp", 2, 0, 4, 3, 0, {}},
                 {"e1m2rp.bmp", 3, 0, 4, 3, 0, {}},   {"Sc3torch.bmp", 4, 0, 12, 1, 0, {}},
                 {"Sc3_1.bmp", 0, 0, 4, 2, 1, {}},    {"Sc3_2.bmp", 0, 8, 4, 1, 1, {}}};
    art.moments = {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
                   {{0, 4}, {1, 20}, {2, 6}, {3, 6}, {4, 5}},
                   {{0, 7}, {1, 53}, {2, 11}, {3, 11}, {4, 9}},
                   {{0, 10}, {1, 60}, {2, 8}, {3, 8}, {4, 2}}};
    art.sounds = {{"sc3back", hallAmbience()}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
