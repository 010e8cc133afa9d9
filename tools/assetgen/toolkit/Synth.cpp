/*
 * Supplies filters, noise and finishing steps for sample buffers. Biquad and Noise produce one
 * sample per call and carry state between calls, so each signal needs its own instance and its
 * samples in order.
 */
#include "toolkit/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr float kPi = 3.14159265f;
}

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

Biquad Biquad::bandpass(float rate, float freq, float q) {
    const float w = 2 * kPi * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    Biquad b;
    b.b0 = al / a0, b.b1 = 0, b.b2 = -al / a0;
    b.a1 = -2 * c / a0, b.a2 = (1 - al) / a0;
    return b;
}

float Biquad::operator()(float x) {
    // Transposed direct form II: z1 and z2 carry what past samples still owe to later outputs, so
    // y must be computed before they change.
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

float Noise::white() {
    // Xorshift never leaves zero, which is why the constructor replaces a zero seed.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silence stays as it is instead of being divided by zero.
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

// In a buffer shorter than both fades together, the overlapping samples get both gains.
void fadeEnds(std::vector<float>& s, int fadeIn, int fadeOut) {
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < fadeIn && i < n; ++i) s[i] *= float(i) / fadeIn;
    for (int i = 0; i < fadeOut && i < n; ++i) s[n - 1 - i] *= float(i) / fadeOut;
}

// Needs at least n + overlap samples and an overlap no larger than n. Sample n, which follows the
// loop's last sample, dominates out[0].
std::vector<float> makeLoop(const std::vector<float>& s, int n, int overlap) {
    std::vector<float> out(s.begin(), s.begin() + n);
    for (int i = 0; i < overlap; ++i) {
        const float t = (i + 0.5f) / overlap;
        const float a = std::sin(t * kPi / 2), b = std::cos(t * kPi / 2);  // equal power
        out[i] = s[i] * a + s[n + i] * b;
    }
    return out;
}

}  // namespace assetgen
