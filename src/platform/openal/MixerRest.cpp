/*
 * Pauses and resumes an OpenAL device from a watcher thread that sleeps until a shared deadline,
 * restAt_. Callers on other threads register voices and move that deadline through wakeFor and
 * changed, then notify the watcher, which recomputes it before pausing. One mutex guards the
 * voices, the deadline and the resting flag. The device and context must outlive this object,
 * since the watcher uses both until it is joined.
 */
#include "platform/openal/MixerRest.h"

#include <algorithm>

namespace vorka::openal {

MixerRest::MixerRest(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") ||
        !alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context"))
        return;
    pause_ = reinterpret_cast<decltype(pause_)>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    resume_ = reinterpret_cast<decltype(resume_)>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    setThreadContext_ =
        reinterpret_cast<decltype(setThreadContext_)>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    if (!pause_ || !resume_ || !setThreadContext_) {
        // A null pause_ marks resting as unavailable: wakeFor and changed test it, and no watcher
        // runs.
        pause_ = nullptr;
        return;
    }
    // Set before the thread starts, because the watcher reads it at once.
    restAt_ = Clock::now() + kHold;
    watcher_ = std::thread([this] { watch(); });
}

MixerRest::~MixerRest() {
    if (!watcher_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the watcher cannot miss it between testing the flag and going to
        // sleep.
        ending_ = true;
    }
    wake_.notify_one();
    watcher_.join();
}

void MixerRest::add(ALuint source, int frames, int frequency) {
    std::lock_guard lock(mutex_);
    voices_.push_back({source, frames, frequency});
}

void MixerRest::remove(ALuint source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

void MixerRest::wakeFor(const std::function<void()>& start) {
    std::unique_lock lock(mutex_);
    if (resting_) {
        resume_(device_);
        resting_ = false;
    }
    // Runs with the mutex held, so start must not call back into this object.
    start();
    if (!pause_) return;
    restAt_ = restTimeLocked();
    lock.unlock();
    wake_.notify_one();
}

void MixerRest::changed() {
    if (!pause_) return;
    {
        std::lock_guard lock(mutex_);
        restAt_ = restTimeLocked();
    }
    wake_.notify_one();
}

bool MixerRest::resting() const {
    std::lock_guard lock(mutex_);
    return resting_;
}

MixerRest::Clock::time_point MixerRest::restTimeLocked() const {
    const Clock::time_point now = Clock::now();
    Clock::time_point lastSound = now;
    for (const Voice& v : voices_) {
        // A failed query leaves these defaults, so a deleted source reads as not playing.
        ALint state = AL_INITIAL, looping = AL_FALSE, offset = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) continue;
        alGetSourcei(v.source, AL_LOOPING, &looping);
        if (looping) return Clock::time_point::max();
        alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
        // Widened before multiplying, as 32 bits would overflow beyond 2147 frames. With 11025 of
        // 22050 frames left at 22050 Hz this gives 500 ms, so rest comes 750 ms from now.
        const auto left = std::chrono::microseconds(
            (static_cast<int64_t>(std::max(0, v.frames - offset)) * 1000000) / std::max(1, v.frequency));
        lastSound = std::max(lastSound, now + left);
    }
    alGetError();  // a source deleted under us is only a voice fewer
    return lastSound + kHold;
}

void MixerRest::watch() {
    // This thread's AL calls go to the device's own context, whatever context the saver's thread
    // has made current.
    setThreadContext_(context_);
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (resting_ || restAt_ == Clock::time_point::max()) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < restAt_) {
            wake_.wait_until(lock, restAt_);
            continue;
        }
        // Due: a one-shot may have been started late or moved; rest only if all is quiet.
        restAt_ = restTimeLocked();
        // With nothing playing, the new deadline is kHold after a slightly earlier now, so this
        // holds. A voice with 100 ms left puts it 350 ms away, and the loop waits again.
        if (Clock::now() + kHold >= restAt_) {
            pause_(device_);
            resting_ = true;
        }
    }
    setThreadContext_(nullptr);
}

}  // namespace vorka::openal
