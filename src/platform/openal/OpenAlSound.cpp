#include "platform/openal/OpenAlSound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/RegularFile.h"
#include "platform/openal/CaseFiles.h"
#include "platform/openal/MixerConfig.h"
#include "platform/openal/MixerRest.h"
#include "platform/openal/SoundConvert.h"

namespace vorka::openal {
namespace {

using platform::SoundBuffer;

// DirectSound's cooperative levels run from normal (1) to write-primary (4).
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 4;
// Larger files than this (in 16-bit samples, about 10 minutes of 48 kHz stereo) are not sound
// effects; refuse them instead of decoding them into memory.
constexpr sf_count_t kMaxSamples = sf_count_t{64} * 1024 * 1024;

// What the mixer is opened for. Every wave the saver ships is 22050 Hz, so mixing at that rate
// resamples nothing; a screen saver can start a sound a few tens of milliseconds late, so the
// mixer runs twenty times a second instead of its default forty-odd; a scene plays at most a dozen or
// so voices at once (sixteen buffers are its most), and nothing is placed in space, so no HRTF.
// (OpenAL Soft takes the last three from its configuration: see MixerConfig.)
constexpr ALCint kMixRate = 22050;
constexpr ALCint kStereoVoices = 8;
constexpr ALCint kMonoVoices = kMixerVoices - kStereoVoices;

std::vector<ALCint> MixerAttributes(ALCdevice* device) {
    std::vector<ALCint> attributes = {ALC_FREQUENCY,    kMixRate,    ALC_REFRESH,        kMixesPerSecond,
                                      ALC_MONO_SOURCES, kMonoVoices, ALC_STEREO_SOURCES, kStereoVoices};
    if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
        attributes.push_back(alcGetEnumValue(device, "ALC_HRTF_SOFT"));
        attributes.push_back(ALC_FALSE);
    }
    attributes.push_back(0);
    return attributes;
}

// One opened device with its context. Every buffer keeps it alive, because the sound objects of
// the saver live until the process ends, longer than the device object handed out.
class AlContext {
public:
    AlContext(ALCdevice* device, ALCcontext* context)
        : device_(device), context_(context), rest_(std::make_unique<MixerRest>(device, context)) {}
    AlContext(const AlContext&) = delete;
    AlContext& operator=(const AlContext&) = delete;
    ~AlContext() {
        rest_.reset();  // its watcher uses the context
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    // Makes this context current and clears any error left by an earlier call, so that the
    // next check reports only what the caller did.
    void enter() {
        if (!tryEnter()) throw RuntimeError(err::Fail);
    }
    bool tryEnter() {
        if (alcGetCurrentContext() != context_ && !alcMakeContextCurrent(context_)) return false;
        alGetError();
        return true;
    }

    bool connected() {
        if (!alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return true;
        const ALCenum connectedEnum = alcGetEnumValue(device_, "ALC_CONNECTED");
        ALCint value = 1;
        alcGetIntegerv(device_, connectedEnum, 1, &value);
        alcGetError(device_);
        return value != 0;
    }

    MixerRest& rest() { return *rest_; }
    ALCdevice* device() { return device_; }

private:
    ALCdevice* device_;
    ALCcontext* context_;
    std::unique_ptr<MixerRest> rest_;
};

// Throws the run-time error for the AL error the last calls left, if any.
void CheckAl() {
    const int32_t number = AlErrorNumber(alGetError());
    if (number != 0) throw RuntimeError(number);
}

// The decoded samples of one file in one AL buffer, shared by all voices of that file.
class AlSamples {
public:
    AlSamples(std::shared_ptr<AlContext> context, const Pcm16& pcm, int frequency)
        : context_(std::move(context)),
          channels_(pcm.channels),
          frequency_(frequency),
          frames_(static_cast<int>(pcm.samples.size() / static_cast<size_t>(pcm.channels))) {
        context_->enter();
        alGenBuffers(1, &name_);
        CheckAl();
        alBufferData(name_, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                     frequency_);
        if (const int32_t number = AlErrorNumber(alGetError()); number != 0) {
            alDeleteBuffers(1, &name_);
            throw RuntimeError(number);
        }
    }
    AlSamples(const AlSamples&) = delete;
    AlSamples& operator=(const AlSamples&) = delete;
    ~AlSamples() {
        // AL names belong to their context: never delete one while another context is current.
        if (context_->tryEnter()) alDeleteBuffers(1, &name_);
    }

    AlContext& context() { return *context_; }
    const std::shared_ptr<AlContext>& sharedContext() const { return context_; }
    ALuint name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int frames() const { return frames_; }
    uint32_t bytesPerFrame() const { return static_cast<uint32_t>(channels_) * sizeof(int16_t); }

private:
    std::shared_ptr<AlContext> context_;
    ALuint name_ = 0;
    int channels_;
    int frequency_;
    int frames_;
};

// One voice: an AL source playing a shared AL buffer.
class OpenAlBuffer final : public SoundBuffer {
public:
    explicit OpenAlBuffer(std::shared_ptr<AlSamples> samples) : samples_(std::move(samples)) {
        samples_->context().enter();
        alGenSources(1, &source_);
        CheckAl();
        // Every voice plays at the listener, unattenuated and unpanned: the saver has no 3D scene.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(source_, AL_LOOPING, AL_FALSE);
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(samples_->name()));
        if (const int32_t number = AlErrorNumber(alGetError()); number != 0) {
            alDeleteSources(1, &source_);
            throw RuntimeError(number);
        }
        samples_->context().rest().add(source_, samples_->frames(), samples_->frequency());
    }
    OpenAlBuffer(const OpenAlBuffer&) = delete;
    OpenAlBuffer& operator=(const OpenAlBuffer&) = delete;
    ~OpenAlBuffer() override {
        samples_->context().rest().remove(source_);
        // The source goes first: an AL buffer cannot be deleted while a source holds it.
        if (samples_->context().tryEnter()) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
            // A loop that goes while playing no longer keeps the device awake.
            samples_->context().rest().changed();
        }
    }

    uint32_t status() override {
        return state() == AL_PLAYING ? platform::snd::StatusPlaying : 0;
    }

    // Stopping keeps the position, so the next play continues from there.
    void stop() override {
        if (state() == AL_PLAYING) {
            alSourcePause(source_);
            CheckAl();
            samples_->context().rest().changed();
        }
    }

    // position is in bytes of the 16-bit samples, as the contract's buffers count it.
    void setPosition(uint32_t position) override {
        const ALint current = state();
        const uint32_t frame = position / samples_->bytesPerFrame();
        if (frame >= static_cast<uint32_t>(samples_->frames())) throw RuntimeError(err::InvalidParams);
        if (frame == 0 && current != AL_PLAYING) {
            alSourceRewind(source_);
        } else {
            alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        }
        CheckAl();
        if (current == AL_PLAYING) samples_->context().rest().changed();
    }

    // OpenAL buffers are never lost, so there is nothing to bring back.
    void restore() override { samples_->context().enter(); }

    void setVolume(int32_t hundredthsDb) override {
        samples_->context().enter();
        if (hundredthsDb < -10000 || hundredthsDb > 0) throw RuntimeError(err::InvalidParams);
        alSourcef(source_, AL_GAIN, GainFromHundredthsDb(hundredthsDb));
        CheckAl();
    }

    // Starts from the current position; a voice that is already playing keeps playing where it
    // is and only takes the new looping choice.
    void play(uint32_t flags) override {
        const ALint current = state();
        samples_->context().rest().wakeFor([&] {
            alSourcei(source_, AL_LOOPING, (flags & platform::snd::PlayLooping) ? AL_TRUE : AL_FALSE);
            if (current != AL_PLAYING) alSourcePlay(source_);
        });
        CheckAl();
    }

    const std::shared_ptr<AlSamples>& samples() const { return samples_; }

    SourceState inspect() {
        SourceState s;
        s.state = state();
        ALint attached = 0, looping = 0, offset = 0;
        alGetSourcei(source_, AL_BUFFER, &attached);
        alGetSourcei(source_, AL_LOOPING, &looping);
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        alGetSourcef(source_, AL_GAIN, &s.gain);
        CheckAl();
        s.source = source_;
        s.attachedBuffer = static_cast<uint32_t>(attached);
        s.looping = looping != 0;
        s.sampleOffset = offset;
        s.channels = samples_->channels();
        s.frequency = samples_->frequency();
        s.frames = samples_->frames();
        return s;
    }

private:
    // Enters the context and reads the source state.
    ALint state() {
        samples_->context().enter();
        ALint value = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &value);
        CheckAl();
        return value;
    }

    std::shared_ptr<AlSamples> samples_;
    ALuint source_ = 0;
};

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

Pcm16 DecodeWave(const std::string& path, int& frequency) {
    // Opened here, never waiting: the name may have become a FIFO or a device since it was found,
    // and libsndfile's own open would wait on a FIFO for a writer.
    platform::RegularFile opened(path);
    using State = platform::RegularFile::State;
    if (opened.state() == State::Missing || opened.state() == State::NotRegular) throw RuntimeError(err::FileNotFound);
    if (!opened.open()) throw RuntimeError(err::PermissionDenied);
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open_fd(opened.fd(), SFM_READ, &info, SF_FALSE));
    if (!file) throw RuntimeError(err::SoundBadFormat);
    if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0)
        throw RuntimeError(err::SoundBadFormat);
    if (info.frames > kMaxSamples / info.channels) throw RuntimeError(err::OutOfMemory);
    // Floating-point files that overshoot full scale clip instead of wrapping around.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    std::vector<int16_t> samples(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_short(file.get(), samples.data(), info.frames);
    if (got <= 0) throw RuntimeError(err::SoundBadFormat);
    samples.resize(static_cast<size_t>(got * info.channels));
    frequency = info.samplerate;
    return ToMonoOrStereo(std::move(samples), info.channels);
}

class OpenAlDevice final : public platform::SoundDevice {
public:
    explicit OpenAlDevice(std::shared_ptr<AlContext> context) : context_(std::move(context)) {}

    // OpenAL shares the device with other programs; there is nothing to arrange per window.
    void setCooperativeLevel(uint64_t windowId, int level) override {
        if (!context_->connected()) throw RuntimeError(err::SoundNoDriver);
        if (level < kLowestLevel || level > kHighestLevel) throw RuntimeError(err::InvalidParams);
    }

    std::shared_ptr<SoundBuffer> createBuffer(const std::string& wavePath) override {
        const std::string file = ResolveCaseInsensitive(wavePath);
        if (file.empty()) throw RuntimeError(err::FileNotFound);
        int frequency = 0;
        const Pcm16 pcm = DecodeWave(file, frequency);
        auto samples = std::make_shared<AlSamples>(context_, pcm, frequency);
        return std::make_shared<OpenAlBuffer>(std::move(samples));
    }

    std::shared_ptr<SoundBuffer> duplicate(const std::shared_ptr<SoundBuffer>& original) override {
        auto* ours = dynamic_cast<OpenAlBuffer*>(original.get());
        if (!ours || ours->samples()->sharedContext() != context_)
            throw RuntimeError(err::InvalidParams);
        return std::make_shared<OpenAlBuffer>(ours->samples());
    }

    MixerState inspect() {
        ALCdevice* device = context_->device();
        ALCint size = 0;
        alcGetIntegerv(device, ALC_ATTRIBUTES_SIZE, 1, &size);
        std::vector<ALCint> attributes(static_cast<size_t>(std::max(size, 1)), 0);
        alcGetIntegerv(device, ALC_ALL_ATTRIBUTES, size, attributes.data());
        alcGetError(device);
        MixerState m;
        const ALCint hrtf = alcIsExtensionPresent(device, "ALC_SOFT_HRTF") ? alcGetEnumValue(device, "ALC_HRTF_SOFT") : -1;
        for (size_t i = 0; i + 1 < attributes.size() && attributes[i] != 0; i += 2) {
            const ALCint key = attributes[i], value = attributes[i + 1];
            if (key == ALC_FREQUENCY) m.frequency = value;
            if (key == ALC_REFRESH) m.refresh = value;
            if (key == ALC_MONO_SOURCES) m.monoSources = value;
            if (key == ALC_STEREO_SOURCES) m.stereoSources = value;
            if (key == hrtf) m.hrtf = value != ALC_FALSE;
        }
        m.resting = context_->rest().resting();
        return m;
    }

private:
    std::shared_ptr<AlContext> context_;
};

}  // namespace

std::unique_ptr<platform::SoundDevice> OpenAlSoundSystem::createDevice() {
    ApplyMixerConfig();
    ALCdevice* device = alcOpenDevice(nullptr);
    ForgetMixerConfig();
    if (!device) {
        alcGetError(nullptr);
        throw RuntimeError(err::SoundNoDriver);
    }
    const std::vector<ALCint> attributes = MixerAttributes(device);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        const int32_t number = AlcErrorNumber(alcGetError(device));
        alcCloseDevice(device);
        throw RuntimeError(number == err::OutOfMemory ? err::OutOfMemory : err::Fail);
    }
    auto shared = std::make_shared<AlContext>(device, context);
    shared->enter();
    return std::make_unique<OpenAlDevice>(std::move(shared));
}

MixerState InspectMixer(platform::SoundDevice& device) {
    auto* ours = dynamic_cast<OpenAlDevice*>(&device);
    if (!ours) throw RuntimeError(err::IllegalFunctionCall);
    return ours->inspect();
}

SourceState InspectBuffer(platform::SoundBuffer& buffer) {
    auto* ours = dynamic_cast<OpenAlBuffer*>(&buffer);
    if (!ours) throw RuntimeError(err::IllegalFunctionCall);
    return ours->inspect();
}

}  // namespace vorka::openal
