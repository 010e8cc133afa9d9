/*
 * Works on mono float samples at two scales. The filters and the noise source are called once per
 * sample and carry their state from call to call, so each sound needs its own instances and its
 * samples in order. The other functions rework a whole buffer in place or build a new one: they
 * level it, fade it, close it into a loop, or add a room. The room runs parallel combs and serial
 * allpasses over a lengthened copy of the sound, then mixes the result back by relative loudness
 * and restores the old peak.
 */
#include "toolkit/Synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

namespace {
constexpr float kPi = 3.14159265f;
}

// The three designs share one scheme: w is the corner as an angle per sample, al sets the width
// from q, and everything is divided by a0 so that operator() needs no such factor. Here the gain
// at 0 Hz is (b0 + b1 + b2) / (1 + a1 + a2) = 1.
Biquad Biquad::lowpass(float rate, float freq, float q) {
    const float w = 2 * kPi * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    Biquad b;
    b.b0 = (1 - c) / 2 / a0, b.b1 = (1 - c) / a0, b.b2 = (1 - c) / 2 / a0;
    b.a1 = -2 * c / a0, b.a2 = (1 - al) / a0;
    return b;
}

Biquad Biquad::highpass(float rate, float freq, float q) {
    const float w = 2 * kPi * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    Biquad b;
    b.b0 = (1 + c) / 2 / a0, b.b1 = -(1 + c) / a0, b.b2 = (1 + c) / 2 / a0;
    b.a1 = -2 * c / a0, b.a2 = (1 - al) / a0;
    return b;
}

// The gain is 1 at freq and falls to 0 at both 0 Hz and rate / 2, whatever q is.
Biquad Biquad::bandpass(float rate, float freq, float q) {
    const float w = 2 * kPi * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    Biquad b;
    b.b0 = al / a0, b.b1 = 0, b.b2 = -al / a0;
    b.a1 = -2 * c / a0, b.a2 = (1 - al) / a0;
    return b;
}

// z1 and z2 hold what earlier samples still add to later outputs. z1 has to be updated first,
// because it takes in the old z2.
float Biquad::operator()(float x) {
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

// The pole radius r comes from the bandwidth and its angle from the frequency. For a constant
// input the output settles at g / (1 + a1 + a2) times it, so this g makes that 1. y1 and y2 are
// left alone.
void Resonator::tune(float rate, float freq, float bandwidth) {
    const float r = std::exp(-kPi * bandwidth / rate), th = 2 * kPi * freq / rate;
    a1 = -2 * r * std::cos(th), a2 = r * r;
    g = 1 + a1 + a2;
}

float Resonator::operator()(float x) {
    const float y = g * x - a1 * y1 - a2 * y2;
    y2 = y1, y1 = y;
    return y;
}

// A 32-bit xorshift, which would stay at 0 for ever if it started there. The top 24 bits fit a
// float exactly, so 0 gives -1 and 16777215 gives just under 1.
float Noise::white() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silence has no peak to scale by; dividing would fill the buffer with NaN.
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

// The outermost sample on a faded side becomes exactly 0: a fadeIn of 4 multiplies by 0, 0.25,
// 0.5, 0.75. A length of 0 skips that side.
void fadeEnds(std::vector<float>& s, int fadeIn, int fadeOut) {
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < fadeIn && i < n; ++i) s[i] *= float(i) / fadeIn;
    for (int i = 0; i < fadeOut && i < n; ++i) s[n - 1 - i] *= float(i) / fadeOut;
}

// Needs n + overlap samples in s, and overlap no larger than n. The head begins as nearly pure
// s[n], the true successor of the last sample s[n - 1], and has turned into s's own head by the
// end of the overlap.
std::vector<float> makeLoop(const std::vector<float>& s, int n, int overlap) {
    std::vector<float> out(s.begin(), s.begin() + n);
    for (int i = 0; i < overlap; ++i) {
        const float t = (i + 0.5f) / overlap;
        const float a = std::sin(t * kPi / 2), b = std::cos(t * kPi / 2);  // equal power
        out[i] = s[i] * a + s[n + i] * b;
    }
    return out;
}

void removeOffset(std::vector<float>& s, bool loops, int rate) {
    if (loops) {
        // Subtracting one constant leaves the step across the joint as it was, where a filter
        // starting from rest would treat the two ends differently.
        const double mean = std::accumulate(s.begin(), s.end(), 0.0) / std::max<size_t>(1, s.size());
        for (float& v : s) v -= float(mean);
        return;
    }
    // A DC blocker with its corner near 8 Hz: far below anything heard.
    const float r = 1 - 2 * kPi * 8 / static_cast<float>(rate);
    float x1 = 0, y1 = 0;
    for (float& v : s) {
        const float y = v - x1 + r * y1;
        x1 = v, y1 = y, v = y;
    }
}

// Only the starting point moves, not the wave. A loop with no rising crossing keeps its start,
// since best stays 0.
void startAtZeroCrossing(std::vector<float>& loop) {
    const size_t n = loop.size();
    if (n < 2) return;
    // The added n keeps the index from going below zero, so k + n - 1 is the sample before k,
    // wrapping at the start.
    auto at = [&](size_t i) { return loop[(i + n) % n]; };
    size_t best = 0;
    float bestCost = 1e9f;
    for (size_t k = 0; k < n; ++k) {
        if (!(at(k + n - 1) < 0 && at(k) >= 0)) continue;
        // Small samples either side, and a slope that runs on evenly through them.
        const float step = at(k) - at(k + n - 1);
        const float bend = std::fabs(at(k + 1) - 2 * at(k) + at(k + n - 1)) + std::fabs(at(k) - 2 * at(k + n - 1) + at(k + n - 2));
        if (step + bend < bestCost) bestCost = step + bend, best = k;
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<long>(best), loop.end());
}

namespace {

// Freeverb's layout at half its rate: eight combs in parallel give the dense tail, two allpasses
// smear it so it does not ring. Lengths in samples at 22050 Hz for a room of size 1.
constexpr int kCombs[] = {558, 594, 638, 678, 711, 745, 778, 808};
constexpr int kAllpasses[] = {278, 170};
// Early reflections: the first returns off the nearest walls, floor and vault (ms, gain).
constexpr float kEarly[][2] = {{7, 0.8f}, {11.5f, 0.62f}, {17, 0.5f}, {23.5f, 0.38f}, {31, 0.3f}, {43, 0.2f}};

// The room's sound alone (no direct sound) of `in`, sample by sample.
std::vector<float> roomSound(const std::vector<float>& in, const Room& room, int rate) {
    // Samples before the first sound reaches the combs; at 8 ms and 22050 Hz this is 176.
    const int pre = static_cast<int>(room.predelayMs * rate / 1000);
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float fb = 0, low = 0;
    };
    std::vector<Comb> combs;
    for (int len : kCombs) {
        Comb c;
        c.buf.assign(static_cast<size_t>(std::max(8.0f, len * room.size * rate / 22050.0f)), 0.0f);
        // One trip round the comb multiplies by fb, and decay seconds hold decay * rate / length
        // trips, which together give 10^-3, or 60 dB. With 558 samples, 0.5 s and 22050 Hz, fb is
        // about 0.705 over some 19.8 trips. The minimum length above keeps the buffer from being
        // empty, which the wrap by % relies on.
        c.fb = std::pow(10.0f, -3.0f * c.buf.size() / (room.decay * rate));
        combs.push_back(std::move(c));
    }
    std::vector<std::vector<float>> aps;
    std::vector<size_t> apPos(std::size(kAllpasses), 0);
    for (int len : kAllpasses) aps.emplace_back(static_cast<size_t>(std::max(4.0f, len * room.size * rate / 22050.0f)), 0.0f);
    std::vector<float> out(in.size(), 0.0f);
    for (size_t i = 0; i < in.size(); ++i) {
        const float x = i >= static_cast<size_t>(pre) ? in[i - pre] : 0.0f;
        float early = 0;
        for (const auto& e : kEarly) {
            const size_t d = static_cast<size_t>(pre + e[0] * room.size * rate / 1000);
            if (i >= d) early += in[i - d] * e[1];
        }
        float late = 0;
        for (Comb& c : combs) {
            const float y = c.buf[c.pos];
            // A low-pass inside the feedback path: low notes pass at full level and decay by fb
            // alone, while highs lose a little more on every trip.
            c.low = y * (1 - room.damping) + c.low * room.damping;
            c.buf[c.pos] = x + c.low * c.fb;
            c.pos = (c.pos + 1) % c.buf.size();
            late += y;
        }
        late *= 0.125f;
        // Each allpass feeds the next, so late is both the input and the output of every step.
        for (size_t a = 0; a < aps.size(); ++a) {
            const float b = aps[a][apPos[a]];
            aps[a][apPos[a]] = late + b * 0.5f;
            apPos[a] = (apPos[a] + 1) % aps[a].size();
            late = b - late;
        }
        out[i] = early * 0.35f + late;
    }
    return out;
}

float rms(const std::vector<float>& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(e / double(to - from))) : 0.0f;
}

}  // namespace

void applyRoom(std::vector<float>& s, const Room& room, int rate, bool loops) {
    if (s.empty() || room.wet <= 0) return;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    const size_t n = s.size();
    if (loops) {
        // Played round until what is left of the first pass is 60 dB down: the last pass is then
        // the room's steady sound of the loop, and it joins itself.
        const size_t passes = 2 + static_cast<size_t>(room.decay * rate / n);
        std::vector<float> round(n * passes);
        for (size_t i = 0; i < round.size(); ++i) round[i] = s[i % n];
        const std::vector<float> wet = roomSound(round, room, rate);
        // Makes the room's RMS equal to wet times the dry RMS, however loud the combs come out.
        // The floor avoids dividing by zero when the room returns nothing.
        const float level = room.wet * rms(s, 0, n) / std::max(1e-9f, rms(wet, n * (passes - 1), wet.size()));
        for (size_t i = 0; i < n; ++i) s[i] += wet[n * (passes - 1) + i] * level;
    } else {
        // After 0.8 of the decay time the tail is about 48 dB down, and the fade below takes it
        // the rest of the way to 0. The buffer grows by this many samples.
        const size_t tail = static_cast<size_t>(room.decay * 0.8f * rate);
        std::vector<float> padded(s);
        padded.resize(n + tail, 0.0f);
        const std::vector<float> wet = roomSound(padded, room, rate);
        const float level = room.wet * rms(s, 0, n) / std::max(1e-9f, rms(wet, 0, n));
        for (size_t i = 0; i < padded.size(); ++i) padded[i] += wet[i] * level;
        fadeEnds(padded, 0, static_cast<int>(tail * 0.7f) + 8);
        s = std::move(padded);
    }
    normalise(s, peak);
}

}  // namespace assetgen
