#include "toolkit/Voice.h"

#include <algorithm>
#include <cmath>

#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

float ease(float u) { return u * u * (3 - 2 * u); }

// Where `t` falls among the keys: the two keys around it and the eased fraction between them.
template <typename T>
void around(const std::vector<Key<T>>& keys, float t, const T*& a, const T*& b, float& u) {
    a = b = &keys.front().value, u = 0;
    if (t <= keys.front().at) return;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].at) {
            a = &keys[i - 1].value, b = &keys[i].value;
            u = ease((t - keys[i - 1].at) / (keys[i].at - keys[i - 1].at));
            return;
        }
    }
    a = b = &keys.back().value;
}

float valueAt(const std::vector<Key<float>>& keys, float t) {
    const float *a, *b;
    float u;
    around(keys, t, a, b, u);
    return *a + (*b - *a) * u;
}

float pitchAt(const std::vector<Key<float>>& keys, float t) {
    const float *a, *b;
    float u;
    around(keys, t, a, b, u);
    return *a * std::pow(*b / *a, u);
}

Vowel vowelAt(const std::vector<Key<Vowel>>& keys, float t) {
    const Vowel *a, *b;
    float u;
    around(keys, t, a, b, u);
    return {a->f1 + (b->f1 - a->f1) * u, a->f2 + (b->f2 - a->f2) * u, a->f3 + (b->f3 - a->f3) * u};
}

// The glottal flow over one cycle (Rosenberg): the folds part slowly and snap shut.
float glottalFlow(float phase) {
    constexpr float open = 0.42f, close = 0.18f;
    if (phase < open) return 0.5f * (1 - std::cos(kPi * phase / open));
    if (phase < open + close) return std::cos(0.5f * kPi * (phase - open) / close);
    return 0;
}

}  // namespace

std::vector<float> synthVoice(const VoiceLine& line, int rate) {
    // The voice stops at the last key that is still sounding; the tail is breathed after it.
    float voiceEnd = line.loud.back().at, peakLoud = 0;
    for (const auto& k : line.loud) peakLoud = std::max(peakLoud, k.value);
    const int n = static_cast<int>((std::max(line.loud.back().at, line.pitch.back().at) + line.tailSeconds) * rate);
    std::vector<float> s(n, 0.0f);
    Noise noise(line.seed);
    Biquad jitterLp = Biquad::lowpass(static_cast<float>(rate), 25, 0.7f);
    Biquad breathHp = Biquad::highpass(static_cast<float>(rate), 400);
    Resonator f1, f2, f3, f4;
    float phase = 0, flowBefore = 0;
    int cycle = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / rate;
        const float vib = std::exp2(line.vibratoSemitones / 12 * std::sin(2 * kPi * line.vibratoHz * t)) *
                          (1 + line.jitter * 20 * jitterLp(noise.white()));
        const float f0 = pitchAt(line.pitch, t) * vib;
        phase += f0 / rate;
        if (phase >= 1) phase -= 1, ++cycle;
        const float flow = glottalFlow(phase);
        // The flow's slope is what the mouth radiates; scaled so a low voice is not weaker.
        const float pulse = (flow - flowBefore) * rate / f0 * 0.15f;
        flowBefore = flow;
        const float loud = t <= voiceEnd ? valueAt(line.loud, t) : 0.0f;
        const float rough = (cycle & 1) ? 1 - line.rough : 1.0f;
        // Air leaks through the folds most while they are open: the breath pulses with the voice.
        const float air = breathHp(noise.white());
        // The tail: a sigh that rises as the voice fades and dies away after it.
        const float tail = peakLoud * 0.5f * smoothstep(voiceEnd - 0.15f, voiceEnd, t) *
                           std::exp(-std::max(0.0f, t - voiceEnd) / (line.tailSeconds * 0.3f + 1e-3f));
        const float src = loud * (pulse * rough + line.breath * air * (0.25f + 0.75f * flow)) + tail * line.breath * air * 0.8f;
        const Vowel v = vowelAt(line.vowel, t);
        const float k = line.throat;
        f1.tune(static_cast<float>(rate), v.f1 * k, 90);
        f2.tune(static_cast<float>(rate), v.f2 * k, 120);
        f3.tune(static_cast<float>(rate), v.f3 * k, 180);
        f4.tune(static_cast<float>(rate), 3400 * k, 260);  // the throat's own ring, the same for every vowel
        s[i] = f4(f3(f2(f1(src))));
    }
    Biquad hp = Biquad::highpass(static_cast<float>(rate), 50);
    for (float& x : s) x = hp(x);
    return s;
}

}  // namespace assetgen
