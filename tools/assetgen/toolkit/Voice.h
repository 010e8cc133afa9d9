// A throat: a breathy glottal pulse train following a pitch line, through three vowel formants
// that move from one vowel to the next, with vibrato, jitter, roughness and a breathed tail.
// Moans, groans, cries and screams are all this, with different lines.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The mouth's three lowest resonances (Hz).
struct Vowel {
    float f1, f2, f3;
};
namespace vowels {
inline constexpr Vowel kOo{300, 870, 2240};
inline constexpr Vowel kOh{500, 900, 2400};
inline constexpr Vowel kAw{600, 1000, 2450};
inline constexpr Vowel kAa{750, 1220, 2600};
inline constexpr Vowel kUh{600, 1170, 2400};
inline constexpr Vowel kEh{550, 1770, 2500};
inline constexpr Vowel kMm{250, 1000, 2200};  // a closed mouth: a hum
}  // namespace vowels

// A value along the sound: keys (seconds, value) joined by smooth steps; held before the first
// key and after the last.
template <typename T>
struct Key {
    float at;
    T value;
};

struct VoiceLine {
    std::vector<Key<float>> pitch;  // Hz; glides between keys are even in semitones
    std::vector<Key<float>> loud;   // 0..1; the voice is silent where it is 0
    std::vector<Key<Vowel>> vowel;
    float vibratoHz = 5.2f, vibratoSemitones = 0.25f;
    float jitter = 0.01f;    // cycle-to-cycle wander of the pitch (fraction)
    float breath = 0.25f;    // air through the folds against the voiced sound
    float rough = 0.0f;      // every other cycle weaker: a growl (0..1)
    float throat = 1.0f;     // formant scale: below 1 a bigger throat
    float tailSeconds = 0.3f;  // the breath let out after the voice stops
    uint32_t seed = 1;
};

// The voice, at `rate`, long enough to hold its last key and its tail.
std::vector<float> synthVoice(const VoiceLine& line, int rate);

}  // namespace assetgen
