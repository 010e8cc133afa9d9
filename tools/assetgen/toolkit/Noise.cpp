/*
 * Turns integer lattice points and a seed into repeatable pseudo-random values and builds smooth
 * 2D noise from them. A sample hashes the four corners of its cell and blends them with a fade
 * curve; fractal sums repeat that per octave under a shifted seed. Only the sequential generator
 * keeps state, so its results depend on call order.
 */
#include "toolkit/Noise.h"

#include <cmath>

namespace assetgen {

uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

uint32_t hash2(int x, int y, uint32_t seed) {
    return hash32(static_cast<uint32_t>(x) * 0x8da6b343u ^ hash32(static_cast<uint32_t>(y) * 0xd8163841u ^ seed));
}

// Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
// 16777215/16777216 and cannot round up to 1.
float hashUnit(int x, int y, uint32_t seed) { return (hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

static inline float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
static inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

float valueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = fade(x - fx), ty = fade(y - fy);
    const float a = hashUnit(ix, iy, seed), b = hashUnit(ix + 1, iy, seed);
    const float c = hashUnit(ix, iy + 1, seed), d = hashUnit(ix + 1, iy + 1, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

static inline float grad(int ix, int iy, float dx, float dy, uint32_t seed) {
    const uint32_t h = hash2(ix, iy, seed) & 7u;
    static const float gx[8] = {1, -1, 0, 0, 0.7071f, -0.7071f, 0.7071f, -0.7071f};
    static const float gy[8] = {0, 0, 1, -1, 0.7071f, 0.7071f, -0.7071f, -0.7071f};
    return gx[h] * dx + gy[h] * dy;
}

static float perlinImpl(float x, float y, int period, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    int ix1 = ix + 1;
    if (period > 0) {
        // Wraps the lattice columns but not dx, so the last cell shares its right-hand gradients
        // with the first. The second modulo handles negatives: with period 4, column -1 gives -1,
        // then 3.
        ix = ((ix % period) + period) % period;
        ix1 = ((ix1 % period) + period) % period;
    }
    const float tx = fade(dx), ty = fade(dy);
    const float a = grad(ix, iy, dx, dy, seed), b = grad(ix1, iy, dx - 1, dy, seed);
    const float c = grad(ix, iy + 1, dx, dy - 1, seed), d = grad(ix1, iy + 1, dx - 1, dy - 1, seed);
    return 1.4142f * lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

float perlin(float x, float y, uint32_t seed) { return perlinImpl(x, y, 0, seed); }
float perlinPeriodicX(float x, float y, int period, uint32_t seed) { return perlinImpl(x, y, period, seed); }

float fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + 1013u * static_cast<uint32_t>(i));
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the range independent of the octave count; three
    // octaves sum to 0.875. Needs at least one octave, as zero would give 0/0.
    return sum / norm;
}

float ridged(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        const float n = 1.0f - std::fabs(perlin(x, y, seed + 7919u * static_cast<uint32_t>(i)));
        sum += amp * n * n;
        norm += amp;
        x *= 2.1f;
        y *= 2.1f;
        amp *= 0.5f;
    }
    return sum / norm;
}

uint32_t Rng::next() {
    // Zero maps to itself under these shifts, so the state must not be 0; the constructor replaces
    // a zero seed.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}
float Rng::unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * unit(); }
// Needs hi >= lo. For (2, 5) the remainder by 4 is 0 to 3, giving 2 to 5.
int Rng::irange(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }

}  // namespace assetgen
