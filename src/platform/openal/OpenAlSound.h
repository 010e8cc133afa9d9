// Sound over OpenAL Soft, with wave files decoded by libsndfile: the SoundSystem of the real
// platform. Each SoundBuffer is one AL source; duplicates are further sources on the same AL
// buffer, so a file is decoded once however many voices play it. The semantics follow the
// DirectSound-style contract of platform/Platform.h: stop keeps the position, play resumes from
// it, and every failure leaves as a RuntimeError with one of the numbers of platform/Errors.h.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Platform.h"

namespace vorka::openal {

class OpenAlSoundSystem final : public platform::SoundSystem {
public:
    // Opens the default OpenAL device and a context on it. err::SoundNoDriver when no device
    // can be opened (OpenAL does not tell a busy device from a missing one), err::Fail when the
    // device opens but no context can be made on it.
    std::unique_ptr<platform::SoundDevice> createDevice() override;
};

// What OpenAL holds for one buffer made by this service; for checks and diagnostics.
struct SourceState {
    uint32_t source = 0;          // the AL source of this buffer
    uint32_t attachedBuffer = 0;  // the AL buffer attached to that source (the shared samples)
    float gain = 0.0f;
    bool looping = false;
    int state = 0;         // AL_INITIAL, AL_PLAYING, AL_PAUSED or AL_STOPPED
    int sampleOffset = 0;  // in sample frames
    int channels = 0;      // of the decoded samples: 1 or 2
    int frequency = 0;
    int frames = 0;
};

// err::IllegalFunctionCall when the buffer was not made by OpenAlSoundSystem.
SourceState InspectBuffer(platform::SoundBuffer& buffer);

// How OpenAL runs the mixer of a device made by this service.
struct MixerState {
    int frequency = 0;      // mixing rate, Hz
    int refresh = 0;        // mixes a second
    int monoSources = 0;    // voices the device is opened for
    int stereoSources = 0;
    bool hrtf = false;
    bool resting = false;   // paused while nothing plays
};

// err::IllegalFunctionCall when the device was not made by OpenAlSoundSystem.
MixerState InspectMixer(platform::SoundDevice& device);

}  // namespace vorka::openal
