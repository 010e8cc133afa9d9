/*
 * Stateless conversions between what the sound code holds and what OpenAL takes or reports. The
 * OpenAL headers are needed only for their constants, since no OpenAL function is called here.
 */
#include "platform/openal/SoundConvert.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>

#include "platform/Errors.h"

namespace vorka::openal {

float GainFromHundredthsDb(int32_t hundredthsDb) {
    if (hundredthsDb <= -10000) return 0.0f;
    if (hundredthsDb >= 0) return 1.0f;
    // Twenty decibels are a factor of ten in amplitude: -2000 gives 10^-1 = 0.1, and -600 gives
    // about 0.5.
    return static_cast<float>(std::pow(10.0, static_cast<double>(hundredthsDb) / 2000.0));
}

int32_t AlErrorNumber(int alError) {
    switch (alError) {
    case AL_NO_ERROR: return 0;
    case AL_INVALID_NAME:
    case AL_INVALID_ENUM:
    case AL_INVALID_VALUE: return err::InvalidParams;
    case AL_OUT_OF_MEMORY: return err::OutOfMemory;
    case AL_INVALID_OPERATION:
    // A code not listed above ends here as well, so an unknown error never passes for 0.
    default: return err::Fail;
    }
}

int32_t AlcErrorNumber(int alcError) {
    switch (alcError) {
    case ALC_NO_ERROR: return 0;
    case ALC_INVALID_DEVICE: return err::SoundNoDriver;
    case ALC_INVALID_ENUM:
    case ALC_INVALID_VALUE: return err::InvalidParams;
    case ALC_OUT_OF_MEMORY: return err::OutOfMemory;
    case ALC_INVALID_CONTEXT:
    default: return err::Fail;
    }
}

Pcm16 ToMonoOrStereo(std::vector<int16_t> interleaved, int channels) {
    Pcm16 out;
    if (channels <= 2) {
        out.channels = channels;
        out.samples = std::move(interleaved);
        return out;
    }
    // The division drops an incomplete last frame: 7 samples in 3 channels make 2 frames.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    out.channels = 1;
    out.samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        long sum = 0;
        // Samples 100, 200 and -50 sum to 250, and 250 / 3 is stored as 83, truncated toward zero.
        for (int c = 0; c < channels; ++c) sum += interleaved[f * channels + c];
        // The mean of 16-bit values always fits 16 bits.
        out.samples[f] = static_cast<int16_t>(sum / channels);
    }
    return out;
}

}  // namespace vorka::openal
