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

// A two-pole resonance whose centre and width may move while it rings (a formant of a voice
// sliding from one vowel to the next): retuning keeps its state, so the sound does not click.
// Unit gain at 0 Hz, so a chain of them gives a vowel's natural balance of formant levels.
class Resonator {
public:
    void tune(float rate, float freq, float bandwidth);
    float operator()(float x);

private:
    float g = 0, a1 = 0, a2 = 0, y1 = 0, y2 = 0;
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

// Removes any constant offset from a one-shot (a gentle high-pass, so it still starts and ends in
// silence) or from a loop (its mean, so it stays a loop).
void removeOffset(std::vector<float>& s, bool loops, int rate);
// Turns a loop (already periodic: its last sample leads into its first like any two neighbours)
// so it starts on the rising zero crossing that steps least and bends least: the joint falls
// where the wave passes through zero, with the same slope either side.
void startAtZeroCrossing(std::vector<float>& loop);

// The room a scene's sounds play in: early reflections off near walls and a diffuse tail.
struct Room {
    float size = 1;      // scales the reflection paths: 1 a chamber, 2 a hall
    float decay = 0.5f;  // seconds for the tail to fall by 60 dB
    float damping = 0.3f;  // how much faster the highs die (stone keeps them, wood and cloth do not)
    float wet = 0.2f;    // level of the room against the direct sound
    float predelayMs = 8;
};
// Plays `s` in the room. A one-shot gains the room's tail (faded to silence); a loop stays the
// same length and is played round until the room's sound of it repeats, so it still loops.
// The peak is kept where it was.
void applyRoom(std::vector<float>& s, const Room& room, int rate, bool loops);

}  // namespace assetgen
