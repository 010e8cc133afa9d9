// Scene 12, the kennel. A cellar under the keep where a cinder mastiff is chained to a floor ring:
// a heavy beast of charred hide split by seams of ember, bone horns swept back from its skull, a
// crest of quills down its spine. Twice a round it throws its head up and barks, its throat lit
// like a furnace, then sinks back to a low growl and gathers itself for the next. The view is from
// low down, the den's arch drawn tight round the beast and the stones small beside it, so that it
// reads as big. A torch burns on the left wall and a candle on a skull set on a corbel; a basket of
// coals lights the hound's near side, its den's embers its back, cold night light its far flank.
// The near floor of small worn flags holds a stone water trough under a hanging lantern, the
// chain's ring with the chain running from it to the hound, a kicked-over bucket and its puddle,
// a gnawed carcass, straw and bones.
// Everything is a lit form rendered by POV-Ray: the set once, in strips; each moving
// part per frame, in its cell's window only, as the set with that part added, so its cells meet
// the background without a seam. The background is the set with every part's first frame in it.
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/V1Scene12Pov.h"
#include "art/V1Scenes.h"
#include "toolkit/Paint.h"
#include "toolkit/Noise.h"
#include "toolkit/PovRender.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr Rect kHoundRect{302, 144, 73, 69}, kTorchRect{0, 85, 32, 45}, kCandleRect{124, 55, 19, 34};
constexpr int kHoundFrames = 23, kFlameFrames = 6;
constexpr int kW = 512, kH = 384;
constexpr int kRenderScale = 3;  // rendered at three times the design size, then averaged down
constexpr int kSetStrips = 12;

HoundPose houndPose(int f) {
    // It barks on the frames that carry its voice (1 and 12); it recoils from each over a few
    // frames, and before the second gathers itself, head low and haunches down.
    static const float bark[kHoundFrames] = {0, 1, 0.9f, 0.62f, 0.34f, 0.15f, 0.05f, 0, 0, 0, 0, 0,
                                             1, 0.9f, 0.62f, 0.34f, 0.15f, 0.05f, 0, 0, 0, 0, 0};
    static const float crouch[kHoundFrames] = {0.3f, 0, 0, 0, 0, 0, 0, 0, 0.1f, 0.35f, 0.7f, 0.85f,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0.08f, 0.16f, 0.24f};
    HoundPose s;
    s.bark = bark[f];
    s.crouch = crouch[f];
    s.breath = std::sin(kTau * 3.0f * f / kHoundFrames);
    return s;
}

QRect window(const Rect& r) {
    return QRect(r.x * kRenderScale, r.y * kRenderScale, r.w * kRenderScale, r.h * kRenderScale);
}

// A part's frame: its render (the set with the part, traced in the part's window) averaged down.
QImage cellOf(const QImage& render, const Rect& r) { return downsample(render.copy(window(r)), kRenderScale); }

// ---- sounds -----------------------------------------------------------------------------------
// One bark of the hound: a buzzing throat (pulses with jitter and a subharmonic roughness) through
// a big chest's formants, with a breath of noise, a pitch that jumps and falls, and the cellar's
// short echo.
Wave houndBark(uint32_t seed, float f0, float seconds, float growl, float rise) {
    constexpr int rate = 22050;
    const int n = int(rate * (seconds + 0.35f));
    std::vector<float> dry(n, 0.0f);
    Noise nz(seed);
    float ph = 0;
    const float attack = 0.025f;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / rate;
        if (t > seconds) break;
        const float u = t / seconds;
        // The pitch leaps on the attack, then falls away as the breath runs out.
        const float contour = 1.0f + rise * std::exp(-t / 0.06f) * (1 - std::exp(-t / 0.01f)) - 0.35f * u;
        const float jitter = 1.0f + 0.04f * std::sin(kTau * 7.3f * t) + 0.03f * nz.white();
        ph += f0 * contour * jitter / rate;
        ph -= std::floor(ph);
        float v = 0;
        for (int h = 1; h <= 18; ++h) v += std::sin(kTau * h * ph) / h;
        // A snarl rolls the voice with a slow flutter of the lips.
        const float flutter = 1.0f - growl * 0.6f * (0.5f + 0.5f * std::sin(kTau * 26.0f * t));
        const float sub = 1.0f + 0.35f * std::sin(kTau * ph * 0.5f);
        const float env = smoothstep(0.0f, attack, t) * std::pow(1.0f - u, 0.6f + 0.8f * (1 - growl));
        dry[i] = (v * sub * flutter * 0.8f + nz.white() * (0.35f + 0.5f * growl)) * env;
    }
    Biquad f1 = Biquad::bandpass(rate, 420, 2.2f), f2 = Biquad::bandpass(rate, 1050, 2.6f),
           f3 = Biquad::bandpass(rate, 2300, 3.0f), low = Biquad::lowpass(rate, 3800), hp = Biquad::highpass(rate, 70);
    std::vector<float> wet(n);
    for (int i = 0; i < n; ++i) {
        const float x = hp(dry[i]);
        wet[i] = std::tanh(1.8f * low(f1(x) * 1.2f + f2(x) * 0.8f + f3(x) * 0.35f + x * 0.1f));
    }
    const int d1 = rate * 71 / 1000, d2 = rate * 113 / 1000;
    Biquad dark1 = Biquad::lowpass(rate, 2000), dark2 = Biquad::lowpass(rate, 1500);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const float e1 = i >= d1 ? dark1(out[i - d1]) : 0.0f;
        const float e2 = i >= d2 ? dark2(out[i - d2]) : 0.0f;
        out[i] = wet[i] + 0.3f * e1 + 0.2f * e2;
    }
    normalise(out, 0.82f);
    fadeEnds(out, 16, rate / 6);
    return {rate, out};
}

// The cellar: a low rumble of the coals, their crackle, a slow drip somewhere and the litter's
// breathing in the pens.
Wave kennelAmbience() {
    constexpr int rate = 22050;
    const int n = rate * 6, overlap = rate / 2;
    std::vector<float> s(n + overlap, 0.0f);
    Noise nz(1250);
    Rng r(1251);
    Biquad rumble = Biquad::lowpass(rate, 140), rumble2 = Biquad::lowpass(rate, 140);
    Biquad breathBand = Biquad::bandpass(rate, 500, 1.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / rate;
        const float roar = rumble2(rumble(nz.white())) * 3.0f;
        // Slow breathing from the pens: noise swelling in and out every 2 s.
        const float br = std::pow(0.5f + 0.5f * std::sin(kTau * t / 2.0f), 3.0f);
        s[i] = roar + breathBand(nz.white()) * 0.18f * br;
    }
    // Crackle: short bright pops from the coals.
    for (int k = 0; k < 70; ++k) {
        const int at = r.irange(0, int(s.size()) - 400);
        const float amp = r.range(0.1f, 0.45f);
        const int len = r.irange(30, 160);
        Biquad pop = Biquad::highpass(rate, 1200);
        for (int j = 0; j < len; ++j) s[at + j] += pop(nz.white()) * amp * std::exp(-float(j) / (len * 0.25f));
    }
    // Drips: a little falling tone every so often.
    for (float t0 : {0.7f, 2.9f, 4.6f}) {
        const int at = int(t0 * rate);
        float ph = 0;
        for (int j = 0; j < rate / 8; ++j) {
            const float tt = float(j) / rate;
            ph += (1400 - 3000 * tt) / rate;
            s[at + j] += 0.25f * std::sin(kTau * ph) * std::exp(-tt / 0.03f);
        }
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.7f);
    return {rate, loop};
}

}  // namespace

bool v1Scene12(SceneArt* out, std::string* error) {
    const int W = kW * kRenderScale, H = kH * kRenderScale;
    const std::string set = kennelHeader(true) + kennelSet();
    std::vector<PovJob> jobs;
    addStripJobs(&jobs, set, W, H, kSetStrips, false);
    const size_t firstHound = jobs.size();
    for (int f = 0; f < kHoundFrames; ++f)
        jobs.push_back({set + kennelHound(houndPose(f)), W, H, window(kHoundRect), false, false});
    const size_t firstTorch = jobs.size();
    for (int f = 0; f < kFlameFrames; ++f)
        jobs.push_back({set + kennelTorchFlame(double(f) / kFlameFrames), W, H, window(kTorchRect), false, false});
    const size_t firstCandle = jobs.size();
    for (int f = 0; f < kFlameFrames; ++f)
        jobs.push_back({set + kennelCandleFlame(double(f) / kFlameFrames), W, H, window(kCandleRect), false, false});
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) {
        if (error) *error = "scene 12: " + *error;
        return false;
    }

    QImage setHi = joinStrips(jobs, pictures, 0, kSetStrips);
    {
        QPainter p(&setHi);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Before a part is first drawn (and while the scene rises into view) the background shows
        // its first frame.
        for (size_t first : {firstHound, firstTorch, firstCandle})
            p.drawImage(jobs[first].window.topLeft(), pictures[first], jobs[first].window);
    }
    auto frames = [&](size_t first, int count, const Rect& r) {
        std::vector<QImage> out;
        for (int f = 0; f < count; ++f) out.push_back(cellOf(pictures[first + f], r));
        return out;
    };
    SceneArt art;
    art.title = "12";
    art.backgroundName = "Vorka12.BMP";
    art.background = downsample(setHi, kRenderScale);
    art.actors = {Actor{"A HOUND", kHoundRect, frames(firstHound, kHoundFrames, kHoundRect)},
                  Actor{"B TORCH", kTorchRect, frames(firstTorch, kFlameFrames, kTorchRect)},
                  Actor{"C CANDLE", kCandleRect, frames(firstCandle, kFlameFrames, kCandleRect)}};
    art.files.push_back({"sc12_1.bmp", 0, 0, 8, 3, 0, {}});
    art.files.push_back({"sc12_2.bmp", 1, 0, 6, 1, 0, {}});
    art.files.push_back({"sc12_3.bmp", 2, 0, 6, 1, 0, {}});
    for (int f : {0, 1, 2, 4, 8, 11, 12, 14, 18})
        art.moments.push_back({{0, f}, {1, f % kFlameFrames}, {2, f % kFlameFrames}});
    art.sounds.push_back({"sc12_1", houndBark(1261, 150, 0.55f, 0.2f, 0.5f)});
    art.sounds.push_back({"sc12_2", houndBark(1262, 120, 0.75f, 0.45f, 0.35f)});
    art.sounds.push_back({"sc12_3", houndBark(1263, 175, 0.4f, 0.1f, 0.6f)});
    art.sounds.push_back({"sc12_4", houndBark(1264, 95, 1.1f, 0.8f, 0.25f)});
    art.sounds.push_back({"sc12_5", kennelAmbience()});
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
