// One named sound of the run: a wave file loaded into one or more playback buffers, so that the
// same sound can overlap itself. Entry 0 holds the file's samples, the other entries are
// duplicates that share them and play independently.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vorka::process {
class Process;
}

namespace vorka::sound {

class clsSound {
public:
    explicit clsSound(process::Process& saver) : saver_(saver) {}
    clsSound(const clsSound&) = delete;
    clsSound& operator=(const clsSound&) = delete;

    // Loads <dir><strWaveFile>.wav into iCount buffers; dir is SaverDir when Game is 0, V1Dir
    // otherwise. Does nothing while sound is disabled. Any failure is reported to the user and
    // ends the program (it never returns then).
    void OpenSound(const std::string& strWaveFile, int16_t iCount, int16_t Game);
    // Plays one voice at the current volume: dwFlags 0 once, 1 looping until stopped. Does nothing
    // while sound is disabled. Failures of the sound service leave as RuntimeError for the
    // caller's error policy; so does playing an object that was never opened.
    void Play(uint32_t dwFlags, int SoundHold = 0);
    // Stops every voice and rewinds it. Nothing happens on an object that was never opened.
    void StopBuffer();

    // Frees the buffers; the object stays, unopened, until it is opened again.
    void Release();

    bool opened() const { return !buffers_.empty() && buffers_[0] != nullptr; }
    int16_t count() const { return n_; }
    int16_t rotation() const { return rotation_; }

private:
    platform::SoundBuffer& NextFreeBuffer();
    [[noreturn]] void OpenFailed(const std::string& strWaveFile, int16_t SRef, const RuntimeError& error);

    process::Process& saver_;
    std::vector<std::shared_ptr<platform::SoundBuffer>> buffers_;
    int16_t n_ = 0;
    int16_t rotation_ = 0;
};

}  // namespace vorka::sound
