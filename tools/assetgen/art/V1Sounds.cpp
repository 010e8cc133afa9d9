#include "art/V1Sounds.h"

#include <cmath>
#include <vector>

#include "toolkit/Noise.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"
#include "toolkit/Voice.h"

namespace assetgen {

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;
using namespace vowels;

Wave finished(std::vector<float> s, float peak, int fadeOut) {
    normalise(s, peak);
    fadeEnds(s, 30, fadeOut);
    return {kRate, s};
}

// The dead: slack throats, a low pitch that swells up and sags, the vowel opening and closing,
// breath through it all and a rasp where the folds no longer meet cleanly.
VoiceLine moanLine(float f0, float rise, float fall, float seconds, float rough, uint32_t seed) {
    VoiceLine v;
    const float top = seconds * 0.38f;
    v.pitch = {{0, f0}, {top, f0 * std::exp2(rise / 12)}, {seconds, f0 * std::exp2((rise - fall) / 12)}};
    v.loud = {{0, 0}, {seconds * 0.15f, 0.8f}, {top, 1}, {seconds * 0.8f, 0.7f}, {seconds, 0}};
    v.vowel = {{0, kOo}, {top, kAa}, {seconds * 0.75f, kOh}, {seconds, kUh}};
    v.vibratoHz = 4.3f, v.vibratoSemitones = 0.35f, v.jitter = 0.02f;
    v.breath = 0.35f, v.rough = rough, v.throat = 0.92f, v.tailSeconds = 0.35f, v.seed = seed;
    return v;
}

}  // namespace

Wave yardMoans() {
    // Several of the dead, each moaning in his own time: the moans are laid round the loop (one
    // running over the end carries on at its start), over the breath of the ones between moans.
    const int n = kRate * 6;
    std::vector<float> s(n, 0.0f);
    struct Moan {
        float at, f0, rise, fall, seconds, rough, loud;
        uint32_t seed;
    };
    const Moan moans[] = {{0.2f, 86, 6, 9, 1.9f, 0.25f, 1.0f, 2421}, {1.9f, 104, 5, 8, 1.5f, 0.15f, 0.75f, 2422},
                          {3.2f, 74, 7, 10, 2.2f, 0.35f, 0.9f, 2423}, {5.1f, 95, 4, 7, 1.4f, 0.2f, 0.7f, 2424}};
    for (const Moan& m : moans) {
        std::vector<float> v = synthVoice(moanLine(m.f0, m.rise, m.fall, m.seconds, m.rough, m.seed), kRate);
        normalise(v, m.loud);
        const int at = static_cast<int>(m.at * kRate);
        for (size_t i = 0; i < v.size(); ++i) s[(at + i) % n] += v[i];
    }
    // The breath of the crowd: low, slow noise, cross-faded round the loop.
    const int overlap = kRate / 2;
    std::vector<float> bed(n + overlap);
    Noise noise(2425);
    Biquad lp = Biquad::lowpass(kRate, 700, 0.7f), hp = Biquad::highpass(kRate, 120);
    for (size_t i = 0; i < bed.size(); ++i) {
        const float t = float(i) / kRate;
        bed[i] = hp(lp(noise.white())) * (0.7f + 0.3f * std::sin(kTau * t / 3.0f));
    }
    const std::vector<float> bedLoop = makeLoop(bed, n, overlap);
    for (int i = 0; i < n; ++i) s[i] += bedLoop[i] * 0.05f;
    normalise(s, 0.7f);
    return {kRate, s};
}

Wave deadMoan(int variant) {
    struct Shape {
        float f0, rise, fall, seconds, rough;
        uint32_t seed;
    };
    const Shape shapes[] = {{92, 5, 8, 1.3f, 0.2f, 7801}, {70, 6, 9, 1.25f, 0.3f, 7802}, {112, 5, 7, 0.9f, 0.15f, 7803}};
    const Shape& sh = shapes[variant % 3];
    return finished(synthVoice(moanLine(sh.f0, sh.rise, sh.fall, sh.seconds, sh.rough, sh.seed), kRate), 0.8f, kRate / 10);
}

Wave deadPain(int variant) {
    const float f0 = variant ? 150.0f : 185.0f, seconds = variant ? 0.7f : 0.55f;
    VoiceLine v;
    v.pitch = {{0, f0}, {seconds * 0.3f, f0 * 1.7f}, {seconds, f0 * 0.8f}};
    v.loud = {{0, 0}, {0.03f, 1}, {seconds * 0.5f, 0.8f}, {seconds, 0}};
    v.vowel = {{0, kEh}, {seconds * 0.3f, kAa}, {seconds, kUh}};
    v.vibratoHz = 7, v.vibratoSemitones = 0.3f, v.jitter = 0.03f;
    v.breath = 0.3f, v.rough = 0.12f, v.tailSeconds = 0.2f, v.seed = variant ? 7812u : 7811u;
    return finished(synthVoice(v, kRate), 0.82f, kRate / 12);
}

Wave ogreSurprise() {
    // "Hm... HUH?!": a short low grunt, then a bark jumping up and falling back.
    VoiceLine v;
    v.pitch = {{0, 70}, {0.14f, 62}, {0.2f, 86}, {0.38f, 140}, {0.6f, 100}};
    v.loud = {{0, 0}, {0.03f, 0.55f}, {0.13f, 0.5f}, {0.17f, 0}, {0.2f, 0}, {0.24f, 1}, {0.45f, 0.8f}, {0.6f, 0}};
    v.vowel = {{0, kMm}, {0.16f, kMm}, {0.22f, kUh}, {0.34f, kAa}, {0.6f, kUh}};
    v.vibratoSemitones = 0.15f, v.jitter = 0.02f;
    v.breath = 0.3f, v.rough = 0.25f, v.throat = 0.72f, v.tailSeconds = 0.2f, v.seed = 7701;
    return finished(synthVoice(v, kRate), 0.85f, kRate / 10);
}

Wave ogrePain() {
    // A huge roar that climbs, cracks and trails into a growl.
    VoiceLine v;
    v.pitch = {{0, 82}, {0.3f, 165}, {0.55f, 140}, {1.1f, 72}};
    v.loud = {{0, 0}, {0.06f, 0.9f}, {0.3f, 1}, {0.7f, 0.6f}, {1.1f, 0}};
    v.vowel = {{0, kUh}, {0.3f, kAa}, {0.7f, kAw}, {1.1f, kOh}};
    v.vibratoHz = 5, v.vibratoSemitones = 0.3f, v.jitter = 0.025f;
    v.breath = 0.35f, v.rough = 0.45f, v.throat = 0.7f, v.tailSeconds = 0.3f, v.seed = 7711;
    return finished(synthVoice(v, kRate), 0.88f, kRate / 6);
}

Wave manScream() {
    // A strained "aaah" that climbs, holds wavering and breaks down at the end.
    VoiceLine v;
    v.pitch = {{0, 320}, {0.28f, 590}, {0.9f, 545}, {1.4f, 410}};
    v.loud = {{0, 0}, {0.05f, 0.9f}, {0.3f, 1}, {1.05f, 0.85f}, {1.4f, 0}};
    v.vowel = {{0, kEh}, {0.2f, kAa}, {1.1f, kAa}, {1.4f, kAw}};
    v.vibratoHz = 6.2f, v.vibratoSemitones = 0.45f, v.jitter = 0.02f;
    v.breath = 0.3f, v.rough = 0.1f, v.tailSeconds = 0.15f, v.seed = 6101;
    return finished(synthVoice(v, kRate), 0.85f, kRate / 10);
}

Wave revolverShot(bool heavy) {
    // The powder's crack (a click of broadband noise, a few milliseconds long), the blast's body
    // (low noise and a thump falling in pitch) and the open air answering: a soft tail and a few
    // slaps off far walls.
    const int n = kRate * 9 / 10;
    std::vector<float> dry(n, 0.0f);
    Noise noise(heavy ? 1307 : 1303);
    Biquad crackHp = Biquad::highpass(kRate, 600);
    Biquad blastLp1 = Biquad::lowpass(kRate, heavy ? 900 : 1300), blastLp2 = Biquad::lowpass(kRate, heavy ? 500 : 700);
    Biquad tailLp = Biquad::lowpass(kRate, heavy ? 700 : 1000), tailLp2 = Biquad::lowpass(kRate, 300);
    const float body = heavy ? 0.04f : 0.025f;
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float attack = 1 - std::exp(-t / 0.0002f);
        const float crack = crackHp(w) * attack * std::exp(-t / (heavy ? 0.004f : 0.003f));
        const float blast = blastLp2(blastLp1(w)) * attack * std::exp(-t / body);
        ph += kTau * ((heavy ? 48 : 62) + 110 * std::exp(-t / 0.01f)) / kRate;
        const float thump = std::sin(ph) * attack * std::exp(-t / (body * 1.6f));
        const float air = (tailLp(w) * 0.5f + tailLp2(w)) * smoothstep(0.004f, 0.03f, t) * std::exp(-t / 0.22f);
        dry[i] = crack * 1.3f + blast * 3.2f + thump * (heavy ? 0.9f : 0.6f) + air * 0.35f;
    }
    // Far walls: the shot comes back darker and later.
    std::vector<float> s = dry;
    Biquad echoLp = Biquad::lowpass(kRate, 1800);
    std::vector<float> dark(n);
    for (int i = 0; i < n; ++i) dark[i] = echoLp(dry[i]);
    const float echoes[][2] = {{0.11f, 0.2f}, {0.19f, 0.13f}, {0.33f, 0.08f}, {0.47f, 0.05f}};
    for (const auto& e : echoes) {
        const int d = static_cast<int>(e[0] * kRate);
        for (int i = 0; i + d < n; ++i) s[i + d] += dark[i] * e[1];
    }
    return finished(s, heavy ? 0.88f : 0.84f, n / 3);
}

Wave thunderRoll() {
    // The stroke's crack tears first, bright and ragged; the roll follows low, coming back in
    // separate swells as the sound returns from further along the bolt and off the hills.
    const int n = kRate * 4;
    std::vector<float> s(n);
    Noise noise(101);
    Rng r(103);
    Biquad crackHp = Biquad::highpass(kRate, 1200), crackLp = Biquad::lowpass(kRate, 8000);
    Biquad bangLp = Biquad::lowpass(kRate, 400);
    Biquad lp1 = Biquad::lowpass(kRate, 170, 0.7f), lp2 = Biquad::lowpass(kRate, 170, 0.7f);
    Biquad midLp = Biquad::lowpass(kRate, 450, 0.7f);
    struct Return {
        float at, rise, fall, amp;
    };
    const Return returns[] = {{0.42f, 0.07f, 0.22f, 1.0f}, {1.0f, 0.1f, 0.28f, 0.8f}, {1.6f, 0.12f, 0.3f, 0.9f},
                              {2.35f, 0.15f, 0.38f, 0.55f}, {3.05f, 0.2f, 0.45f, 0.35f}};
    float gate = 1;
    int gateLeft = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        if (--gateLeft <= 0) {  // the crack tears in ragged bursts
            gateLeft = r.irange(60, 300);
            gate = r.unit() < 0.8f ? 1.0f : 0.2f;
        }
        const float w = noise.white();
        const float onset = 1 - std::exp(-t / 0.002f);
        const float crack = crackLp(crackHp(w)) * onset * std::exp(-t / 0.06f) * gate;
        const float bang = bangLp(w) * onset * std::exp(-t / 0.09f);
        float env = 0.12f * smoothstep(0.02f, 0.2f, t) * std::exp(-t / 1.6f);
        for (const Return& rt : returns) {
            const float d = t - rt.at;
            env += rt.amp * (d < 0 ? std::exp(-(d / rt.rise) * (d / rt.rise)) : std::exp(-d / rt.fall));
        }
        const float w2 = noise.white();
        const float roll = lp2(lp1(w2)) * env;
        const float grumble = midLp(w2) * env * 0.25f;
        s[i] = crack * 1.4f + bang * 1.2f + roll * 7.0f + grumble;
    }
    return finished(s, 0.9f, n / 4);
}

}  // namespace assetgen
