// Scene 2, the castle yard by night. Under a low moon, between a torch on the tower's flank and a
// lantern on a hen coop's corner, a rotting dead man in torn rags stands at the coop and slaps its
// planks, twice a round: he rears back, the arm drawn high and the chest turned open, and flings
// himself at the boards; the palm drags down them, he sags and gapes, shuffles a foot, and comes
// again. Behind him the curtain wall of hand-laid stone with its battlements and barred gate.
// Everything is a lit form rendered by POV-Ray: the set once, in strips; the dead man per frame in
// his cell's window only, as the set with him added, so his cells meet the background without a
// seam. The background is the set with his first frame in it.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/V1Scene2Pov.h"
#include "art/V1Scenes.h"
#include "art/V1Sounds.h"
#include "toolkit/Noise.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr Rect kZ{185, 165, 72, 118};
constexpr int kFrames = 24;
// The blows land on these frames; the slap is heard with them.
constexpr int kFirstBlow = 6, kSecondBlow = 20;
constexpr int kW = 512, kH = 384;
constexpr int kRenderScale = 2;  // rendered at twice the design size, then averaged down
constexpr int kSetStrips = 12;

// The coop's left side, which he strikes: its x at depth z (the set's coop frame, turned 22
// degrees about its corner at (-0.02, -0.12)), less the thickness of a hand laid flat on it.
double palmX(double z) { return -0.02 - std::tan(22.0 * kPi / 180.0) * (z + 0.12) - 0.04; }

ZombiePose zombiePose(int frame) {
    const float t = static_cast<float>(frame);
    // He rears back with the arm drawn high (3-4), flings himself at the boards (6), the palm
    // drags down them and falls away; again from a little lower (17-18, 20).
    static const Track nx({{0, -0.2f}, {1, -0.3f}, {2, -0.42f}, {3, -0.5f}, {4, -0.5f}, {5, -0.3f}, {6, 0}, {7, 0},
                           {8, 0}, {10, -0.02f}, {12, -0.1f}, {14, -0.2f}, {15, -0.32f}, {16, -0.45f}, {17, -0.5f},
                           {18, -0.49f}, {19, -0.3f}, {20, 0}, {21, 0}, {22, -0.01f}, {23, -0.1f}},
                          kFrames);
    static const Track ny({{0, 0.12f}, {1, 0.3f}, {2, 0.48f}, {3, 0.6f}, {4, 0.62f}, {5, 0.55f}, {6, 0.33f},
                           {7, 0.3f}, {8, 0.26f}, {10, 0.18f}, {12, 0.12f}, {14, 0.2f}, {15, 0.35f}, {16, 0.5f},
                           {17, 0.57f}, {18, 0.58f}, {19, 0.5f}, {20, 0.27f}, {21, 0.24f}, {22, 0.2f}, {23, 0.14f}},
                          kFrames);
    static const Track nz({{0, -0.12f}, {3, -0.2f}, {5, -0.16f}, {6, -0.12f}, {16, -0.12f}, {17, -0.2f}, {19, -0.16f},
                           {20, -0.12f}},
                          kFrames);
    static const Track nf({{0, 0.3f}, {3, 0}, {5, 0.2f}, {6, 1}, {9, 1}, {11, 0.6f}, {13, 0}, {18, 0}, {19, 0.3f},
                           {20, 1}, {22, 1}, {23, 0.6f}},
                          kFrames);
    // The far hand stays pawing at the boards lower down.
    static const Track fy({{0, 0.13f}, {4, 0.08f}, {8, 0.16f}, {12, 0.09f}, {16, 0.15f}, {20, 0.08f}}, kFrames);
    static const Track lean({{0, 28}, {3, 18}, {4, 17}, {6, 36}, {8, 36}, {11, 32}, {13, 29}, {17, 19}, {18, 18},
                             {20, 36}, {22, 34}},
                            kFrames);
    static const Track twist({{0, 10}, {3, 32}, {4, 34}, {6, -6}, {8, -2}, {12, 8}, {17, 30}, {18, 32}, {20, -6},
                              {22, -2}},
                             kFrames);
    static const Track hx({{0, -0.5f}, {4, -0.53f}, {6, -0.47f}, {9, -0.48f}, {13, -0.5f}, {17, -0.53f}, {20, -0.47f},
                           {22, -0.48f}},
                          kFrames);
    static const Track hy({{0, 0.16f}, {3, 0.167f}, {6, 0.148f}, {10, 0.16f}, {14, 0.153f}, {17, 0.167f}, {20, 0.148f},
                           {23, 0.157f}},
                          kFrames);
    static const Track roll({{0, 0}, {6, -4}, {12, 3}, {20, -4}}, kFrames);
    static const Track pitch({{0, 5}, {3, -18}, {5, -10}, {6, 6}, {7, 12}, {9, 18}, {12, 12}, {14, 5}, {17, -18},
                              {19, -10}, {20, 6}, {21, 12}, {23, 8}},
                             kFrames);
    static const Track turn({{0, 10}, {3, 25}, {6, 0}, {10, 15}, {17, 25}, {20, 0}}, kFrames);
    static const Track headRoll({{0, 5}, {8, -6}, {16, 8}}, kFrames);
    static const Track jaw({{0, 0.35f}, {3, 0.95f}, {5, 0.6f}, {6, 0.15f}, {9, 0.4f}, {12, 0.6f}, {14, 0.5f},
                            {17, 0.95f}, {19, 0.6f}, {20, 0.15f}, {22, 0.35f}},
                           kFrames);
    // Between the blows he shuffles the near foot back and plants it again.
    static const Track footX({{0, -0.42f}, {9, -0.42f}, {11, -0.46f}, {13, -0.49f}, {15, -0.45f}, {16, -0.42f}},
                             kFrames);
    static const Track footLift({{0, 0}, {9, 0}, {10.5f, 0.05f}, {12, 0}, {13, 0}, {14.5f, 0.04f}, {16, 0}}, kFrames);
    ZombiePose p;
    p.hipX = hx.at(t), p.hipY = hy.at(t);
    p.lean = lean.at(t), p.twist = twist.at(t), p.roll = roll.at(t);
    p.hipTurn = 0.3 * p.twist;
    p.headPitch = pitch.at(t), p.headTurn = turn.at(t), p.headRoll = headRoll.at(t);
    p.jaw = std::clamp(jaw.at(t), 0.0f, 1.0f);
    p.nearHand[2] = nz.at(t);
    p.nearHand[0] = std::min<double>(nx.at(t) + palmX(p.nearHand[2]), palmX(p.nearHand[2]));
    p.nearHand[1] = ny.at(t);
    p.nearFlat = std::clamp(nf.at(t), 0.0f, 1.0f);
    p.farHand[2] = 0.05;
    p.farHand[0] = palmX(p.farHand[2]);
    p.farHand[1] = fy.at(t);
    p.farFlat = 0.7;
    p.nearFootX = footX.at(t), p.nearFootLift = std::max(0.0f, footLift.at(t));
    p.farFootX = -0.6, p.farFootLift = 0;
    // The rags lag a beat behind the sway of his hips and back.
    p.ragSwing = (hx.at(t - 1.0f) - hx.at(t)) * 300 + (lean.at(t - 1.0f) - lean.at(t)) * 1.5;
    return p;
}

QRect window(const Rect& r) {
    return QRect(r.x * kRenderScale, r.y * kRenderScale, r.w * kRenderScale, r.h * kRenderScale);
}

// Where a frame's render first differs from the set's along the rim of the cell (design pixels of
// the whole picture); false when the dead man and his shadow keep inside the cell.
bool reachesRim(const QImage& frame, const QImage& set, const QRect& win, QPoint* where) {
    for (int y = win.top(); y <= win.bottom(); ++y)
        for (int x = win.left(); x <= win.right(); ++x) {
            const bool rim = x - win.left() < kRenderScale || y - win.top() < kRenderScale ||
                             win.right() - x < kRenderScale || win.bottom() - y < kRenderScale;
            if (rim && frame.pixel(x, y) != set.pixel(x, y)) {
                *where = QPoint(x / kRenderScale, y / kRenderScale);
                return true;
            }
        }
    return false;
}

// ---- sounds ----------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave slapWave() {
    // Flesh on wet wood: a hard broadband crack, a squelch of bubbling noise, the dull knock of the
    // planks and a low thump of the hand's weight.
    const int n = kRate * 32 / 100;
    std::vector<float> s(n);
    Noise noise(2401);
    Biquad crackLp = Biquad::lowpass(kRate, 4200, 0.7f);
    Biquad squelchBp = Biquad::bandpass(kRate, 1100, 1.4f);
    Biquad squelchBp2 = Biquad::bandpass(kRate, 520, 2.0f);
    Biquad plank1 = Biquad::bandpass(kRate, 240, 9.0f);
    Biquad plank2 = Biquad::bandpass(kRate, 610, 7.0f);
    Rng r(2402);
    float bubble = 0;
    int nextBubble = 0;
    float thumpPhase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float crack = crackLp(w) * std::exp(-t / 0.006f);
        // The squelch: noise chopped into little wet pops that thin out.
        if (i >= nextBubble) {
            bubble = r.range(0.3f, 1.0f) * std::exp(-t / 0.09f);
            nextBubble = i + static_cast<int>(kRate * r.range(0.004f, 0.014f) * (1.0f + t * 8));
        }
        bubble *= 0.9965f;
        const float squelch = (squelchBp(w) * 1.4f + squelchBp2(w)) * bubble;
        const float knockIn = w * std::exp(-t / 0.004f);
        const float knock = plank1(knockIn) * 3.0f + plank2(knockIn) * 2.0f;
        thumpPhase += kTau * (70 + 60 * std::exp(-t / 0.02f)) / kRate;
        const float thump = std::sin(thumpPhase) * std::exp(-t / 0.05f);
        s[i] = crack * 1.1f + squelch * 2.2f + knock * 1.0f + thump * 0.55f;
    }
    normalise(s, 0.85f);
    fadeEnds(s, 3, n / 3);
    return {kRate, s};
}

// A voiced sound built from harmonics of a gliding pitch, each weighted by a set of formant peaks:
// close enough to a throat for a hen.
struct Formant {
    float freq, width, gain;
};

float formantGain(float f, const std::vector<Formant>& fs) {
    float g = 0;
    for (const Formant& fm : fs) {
        const float d = (f - fm.freq) / fm.width;
        g += fm.gain / (1.0f + d * d);
    }
    return g;
}

Wave chickenWave() {
    // Three startled clucks and a long squawk: "buk, buk, buk, ba-GAWK".
    const int n = kRate * 82 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(2411);
    Biquad raspBp = Biquad::bandpass(kRate, 2600, 1.5f);
    Biquad jitterLp = Biquad::lowpass(kRate, 40, 0.7f);
    struct Call {
        float start, dur, f0a, f0b, f0c, loud;
    };
    const Call calls[] = {{0.00f, 0.065f, 430, 560, 420, 0.5f},
                          {0.12f, 0.065f, 450, 580, 430, 0.55f},
                          {0.24f, 0.06f, 480, 640, 560, 0.65f},
                          {0.32f, 0.46f, 640, 1020, 700, 1.0f}};
    for (const Call& c : calls) {
        const int i0 = static_cast<int>(c.start * kRate), len = static_cast<int>(c.dur * kRate);
        float phase = 0;
        for (int i = 0; i < len && i0 + i < n; ++i) {
            const float u = float(i) / len, t = float(i) / kRate;
            // Pitch: up to a peak a third of the way in, sliding down at the end, never quite steady.
            const float jitter = jitterLp(noise.white()) * 4.0f;
            const float f0 = (u < 0.35f ? lerpf(c.f0a, c.f0b, easeInOut(u / 0.35f))
                                        : lerpf(c.f0b, c.f0c, easeInOut((u - 0.35f) / 0.65f))) *
                             (1.0f + 0.03f * std::sin(kTau * 28 * t) + 0.04f * jitter);
            phase += kTau * f0 / kRate;
            // Formants open as the beak opens in the middle of each call.
            const float open = std::sin(kPi * u);
            const std::vector<Formant> fs = {{900 + 500 * open, 300, 1.0f}, {2200 + 300 * open, 500, 0.8f},
                                             {3600, 700, 0.4f}};
            float v = 0;
            for (int k = 1; k * f0 < 7000; ++k) v += std::sin(phase * k) * formantGain(k * f0, fs) / std::sqrt(float(k));
            // The throat's roughness: every other cycle a little weaker, which sounds as a rasp.
            v *= 0.75f + 0.25f * std::sin(phase * 0.5f);
            const float env = std::pow(std::max(0.0f, std::sin(kPi * std::min(1.0f, u * 1.15f))), 0.6f) * c.loud;
            const float rasp = raspBp(noise.white()) * (0.6f + 0.4f * std::sin(kTau * 55 * t));
            s[i0 + i] += (v * (0.85f + 0.15f * std::sin(kTau * 90 * t)) + rasp * 1.4f) * env;
        }
    }
    normalise(s, 0.8f);
    fadeEnds(s, 20, kRate / 25);
    return {kRate, s};
}

}  // namespace

bool v1Scene2(SceneArt* out, std::string* error) {
    const int W = kW * kRenderScale, H = kH * kRenderScale;
    const QRect win = window(kZ);
    const std::string set = yardHeader() + yardSet();
    std::vector<PovJob> jobs;
    addStripJobs(&jobs, set, W, H, kSetStrips, false);
    const size_t firstZombie = jobs.size();
    for (int f = 0; f < kFrames; ++f) jobs.push_back({set + yardZombie(zombiePose(f)), W, H, win, false, false});
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) {
        if (error) *error = "scene 2: " + *error;
        return false;
    }
    QImage setHi = joinStrips(jobs, pictures, 0, kSetStrips);
    std::vector<QImage> cells;
    for (int f = 0; f < kFrames; ++f) {
        const QImage& frame = pictures[firstZombie + f];
        QPoint at;
        if (reachesRim(frame, setHi, win, &at)) {
            if (error)
                *error = "scene 2: the dead man of frame " + std::to_string(f) + " reaches the rim of his cell at (" +
                         std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")";
            return false;
        }
        cells.push_back(downsample(frame.copy(win), kRenderScale));
    }
    {
        // Before he first steps (and while the scene rises into view) the background shows him.
        QPainter p(&setHi);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(win.topLeft(), pictures[firstZombie], win);
    }
    SceneArt art;
    art.title = "2";
    art.backgroundName = "Vorka2.BMP";
    art.background = downsample(setHi, kRenderScale);
    art.actors = {Actor{"ZOMBIE", kZ, std::move(cells)}};
    art.files.push_back({"zombies.bmp", 0, 0, 8, 3, 0, {}});
    art.moments = {{{0, 0}}, {{0, kFirstBlow}}, {{0, 12}}, {{0, kSecondBlow}}};
    art.sounds = {{"zombslap", slapWave()}, {"chicken", chickenWave()}, {"zombmoan", yardMoans()}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
