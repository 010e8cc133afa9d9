// Lets an OpenAL Soft device rest while none of its voices plays. The mixer thread otherwise wakes
// tens of times a second to mix silence for the whole run, which costs more than the saver's own
// drawing; a screen saver is silent most of the time, between one-shots and with sound off in a
// scene. The device is paused (ALC_SOFT_pause_device) a moment after its last voice stops and
// woken before a voice starts. Where the extension is missing the device simply runs.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorka::openal {

class MixerRest {
public:
    using Clock = std::chrono::steady_clock;
    // How long the device keeps running after the last voice stopped: sounds of a scene often
    // follow each other closely, and waking a device costs more than a quarter second of mixing.
    static constexpr std::chrono::milliseconds kHold{250};

    MixerRest(ALCdevice* device, ALCcontext* context);
    MixerRest(const MixerRest&) = delete;
    MixerRest& operator=(const MixerRest&) = delete;
    ~MixerRest();

    // The voices whose playing keeps the device awake, with their length for telling when a
    // one-shot ends. The caller has the context current.
    void add(ALuint source, int frames, int frequency);
    void remove(ALuint source);

    // Runs `start`, which starts a voice, with the device awake; the watcher cannot put the
    // device to rest between the waking and the start.
    void wakeFor(const std::function<void()>& start);
    // After a voice stopped, moved or changed looping: looks again at when the device may rest.
    void changed();

    bool resting() const;

private:
    struct Voice {
        ALuint source;
        int frames;
        int frequency;
    };
    // When the device may rest, from what its voices do now (needs the lock and the context).
    Clock::time_point restTimeLocked() const;
    void watch();

    ALCdevice* device_;
    ALCcontext* context_;
    void(ALC_APIENTRY* pause_)(ALCdevice*) = nullptr;
    void(ALC_APIENTRY* resume_)(ALCdevice*) = nullptr;
    ALCboolean(ALC_APIENTRY* setThreadContext_)(ALCcontext*) = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Voice> voices_;
    Clock::time_point restAt_;
    bool resting_ = false;
    bool ending_ = false;
    std::thread watcher_;
};

}  // namespace vorka::openal
