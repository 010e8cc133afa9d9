// Deterministic noise: hashed value noise, gradient (Perlin) noise and fractal sums of either.
// Every function is a pure function of its arguments and a seed, so pictures are reproducible.
#pragma once

#include <cstdint>

namespace assetgen {

uint32_t hash32(uint32_t x);
uint32_t hash2(int x, int y, uint32_t seed);
// Uniform in [0, 1) for an integer lattice point.
float hashUnit(int x, int y, uint32_t seed);

float valueNoise(float x, float y, uint32_t seed);          // [0, 1]
float perlin(float x, float y, uint32_t seed);              // about [-1, 1]
float fbm(float x, float y, int octaves, uint32_t seed);    // about [0, 1], value noise octaves
float ridged(float x, float y, int octaves, uint32_t seed);  // [0, 1], sharp creases (cracks, veins)
// Noise that repeats every `period` units along x (for loops that must join).
float perlinPeriodicX(float x, float y, int period, uint32_t seed);

// Small deterministic generator for art decisions (xorshift).
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    float unit();                        // [0, 1)
    float range(float lo, float hi);     // [lo, hi)
    int irange(int lo, int hi);          // [lo, hi]
private:
    uint32_t s_;
};

}  // namespace assetgen
