// Pure helpers of the OpenAL sound service: volume scale, error numbers and sample layout. Kept
// free of device state so that they can be checked without a sound device.
#pragma once

#include <cstdint>
#include <vector>

namespace vorka::openal {

// Attenuation in hundredths of a decibel (-10000 silent .. 0 full) as a linear AL_GAIN:
// 10^(v / 2000). -10000 and below give exactly 0, 0 and above exactly 1.
float GainFromHundredthsDb(int32_t hundredthsDb);

// The run-time error number for an alGetError() code; 0 for AL_NO_ERROR.
int32_t AlErrorNumber(int alError);
// The run-time error number for an alcGetError() code; 0 for ALC_NO_ERROR.
int32_t AlcErrorNumber(int alcError);

// 16-bit interleaved samples in a layout OpenAL takes (mono or stereo).
struct Pcm16 {
    int channels = 0;  // 1 or 2
    std::vector<int16_t> samples;  // frames * channels
};

// Brings interleaved 16-bit samples of any channel count to mono or stereo: one and two channels
// are kept as they are, more channels are averaged into one so that no channel's content is lost.
Pcm16 ToMonoOrStereo(std::vector<int16_t> interleaved, int channels);

}  // namespace vorka::openal
