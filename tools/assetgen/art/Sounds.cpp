// The common sounds: the volume click, the clunk of the gate between scenes and the grinding
// loop of the gate while a background rises.
#include "art/Sounds.h"

#include <cmath>

#include "toolkit/Synth.h"

namespace assetgen {

namespace {
constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;
}  // namespace

Wave volumeClick() {
    // A short bright tick: two high partials struck hard, a breath of filtered noise on top.
    const int n = kRate * 70 / 1000;
    std::vector<float> s(n);
    Noise noise(17);
    Biquad hp = Biquad::highpass(kRate, 3000);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float env = std::exp(-t / 0.012f);
        const float tone = std::sin(kTau * 2350 * t) * 0.6f + std::sin(kTau * 3710 * t + 0.5f) * 0.35f;
        const float tick = hp(noise.white()) * std::exp(-t / 0.002f);
        s[i] = tone * env + tick * 0.8f;
    }
    normalise(s, 0.6f);
    fadeEnds(s, 8, n / 3);
    return {kRate, s};
}

Wave gateClunk() {
    // Heavy iron meeting stone: a falling low thump, a burst of impact noise, and a ring of
    // inharmonic partials that dies away.
    const int n = kRate * 11 / 10;
    std::vector<float> s(n);
    Noise noise(23);
    Biquad lp = Biquad::lowpass(kRate, 900, 0.9f);
    static const float partials[][3] = {{187, 0.55f, 0.35f}, {311, 0.42f, 0.28f}, {467, 0.3f, 0.22f},
                                        {733, 0.22f, 0.16f}, {1061, 0.12f, 0.12f}, {1597, 0.07f, 0.08f}};
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float f = 46 + 70 * std::exp(-t / 0.05f);
        phase += kTau * f / kRate;
        const float thump = std::sin(phase) * std::exp(-t / 0.16f);
        const float impact = lp(noise.white()) * std::exp(-t / 0.03f);
        float ring = 0;
        for (const auto& pr : partials) ring += pr[1] * std::sin(kTau * pr[0] * t + pr[0]) * std::exp(-t / pr[2]);
        s[i] = thump * 1.0f + impact * 0.9f + ring * 0.55f;
    }
    normalise(s, 0.85f);
    fadeEnds(s, 4, n / 5);
    return {kRate, s};
}

Wave gateGrind() {
    // A gate winched up: motor drone, the ratchet of chain links and stone scraping on stone.
    // Every periodic part repeats a whole number of times in the loop; the noise is cross-faded.
    const int n = kRate * 2;  // the loop: two seconds
    const int overlap = kRate / 5;
    const int warm = kRate / 4;  // let the filters settle before the part we keep
    std::vector<float> s(warm + n + overlap);
    Noise noise(31);
    Biquad scrapeBp = Biquad::bandpass(kRate, 700, 1.2f);
    Biquad rumbleLp = Biquad::lowpass(kRate, 180, 0.8f);
    Biquad clickBp = Biquad::bandpass(kRate, 2200, 3.0f);
    const float linkRate = 12;  // links per second (24 per loop)
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(int(i) - warm) / kRate;
        const float drone = 0.5f * std::sin(kTau * 55 * t) + 0.25f * std::sin(kTau * 110 * t + 1) +
                            0.15f * std::sin(kTau * 165 * t + 2);
        const float wob = 0.75f + 0.25f * std::sin(kTau * 0.5f * t);
        const float w = noise.white();
        const float scrape = scrapeBp(w) * wob * (0.8f + 0.2f * std::sin(kTau * 3 * t));
        const float rumble = rumbleLp(noise.white());
        // Links fall between the loop's ends, so the joint lies in the quiet between two of them.
        const float lt = t * linkRate + 0.5f;
        const float linkPhase = lt - std::floor(lt);
        const float click = clickBp(noise.white()) * std::exp(-linkPhase / 0.05f);
        s[i] = drone * 0.35f + scrape * 1.6f + rumble * 1.2f + click * 2.5f;
    }
    std::vector<float> body(s.begin() + warm, s.end());
    std::vector<float> loop = makeLoop(body, n, overlap);
    removeOffset(loop, true, kRate);
    normalise(loop, 0.7f);
    startAtZeroCrossing(loop);
    return {kRate, loop};
}

bool writeSounds(const std::string& dir, std::string* error) {
    const std::pair<Wave, const char*> files[] = {
        {volumeClick(), "am_pkup.wav"}, {gateClunk(), "dr1_end.wav"}, {gateGrind(), "dr1_mid.wav"}};
    for (const auto& [w, name] : files) {
        if (!writeWav16(dir + "/" + name, w)) {
            if (error) *error = std::string("cannot write ") + name;
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
