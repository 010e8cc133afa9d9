// Sound synthesis building blocks: noise, filters, envelopes, and the finishing steps every wave
// goes through (normalising below full scale, fading one-shots to silence, making loops join).
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

class Biquad {
public:
    static Biquad lowpass(float rate, float freq, float q = 0.707f);
    static Biquad highpass(float rate, float freq, float q = 0.707f);
    static Biquad bandpass(float rate, float freq, float q);
    float operator()(float x);

private:
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
};

class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    float white();  // [-1, 1)
private:
    uint32_t s_;
};

// Scale so the largest magnitude is `peak` (below 1: nothing clips).
void normalise(std::vector<float>& s, float peak);
// Short fades at the ends: a one-shot starts without a click and ends in silence.
void fadeEnds(std::vector<float>& s, int fadeIn, int fadeOut);
// Turns `s` (length n + overlap) into a loop of length n: the tail is cross-faded into the head so
// the last sample leads into the first as smoothly as any two neighbours.
std::vector<float> makeLoop(const std::vector<float>& s, int n, int overlap);

}  // namespace assetgen
