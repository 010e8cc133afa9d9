/*
 * Turns a wave file into a small pool of voices and picks one for each play. OpenSound fills the
 * pool, Play takes a voice from NextFreeBuffer and sets its volume, and StopBuffer silences the
 * whole pool. The sound device must already be in the shared Sounds object when an enabled sound
 * is opened, which is why SetupSounds calls InitSound first.
 */
#include "sound/clsSound.h"

#include "process/BuildInfo.h"
#include "process/Process.h"
#include "sound/Sound.h"

namespace vorka::sound {

namespace {
using platform::CR;

std::string MissingFileText() {
    return "Could not find a sound file. It's possible the files in the screen saver's directory have been "
           "deleted or corrupted. Please re-install this product.";
}

std::string OpenErrorText(const RuntimeError& error, int16_t SRef, const std::string& strWaveFile) {
    std::string t = "Direct Sound Error:";
    t += CR;
    t += "Please copy down the following and report, via e-mail, to " + process::SupportAddress + ":";
    t += CR;
    t += CR;
    t += "DirectSound Error";
    t += CR;
    t += "Error Number: " + std::to_string(error.number());
    t += CR;
    t += error.description() + " in OpenSound sub.";
    t += CR;
    t += "SRef = " + std::to_string(SRef);
    t += CR;
    t += "Wave File: " + strWaveFile + ".wav";
    return t;
}

std::string SoundOffHintText() {
    return "It is still possible to run this screen saver by disabling the sound features in the screen "
           "saver's settings window accessible via the Win95 'Display Properies' window.";
}
}  // namespace

// SRef records the step reached, and the error report prints it: 4 means that the device was
// missing or the file's own buffer failed, 5 that a duplicate failed.
void clsSound::OpenSound(const std::string& strWaveFile, int16_t iCount, int16_t Game) {
    int16_t SRef = 0;
    try {
        SRef = 1;
        // Leaves before any member changes, so an object opened earlier keeps its buffers.
        if (saver_.settings.SoundEnabled == 0) return;
        SRef = 2;
        n_ = iCount;
        SRef = 3;
        if (n_ < 1) throw RuntimeError(err::SubscriptOutOfRange);
        buffers_.assign(static_cast<size_t>(n_), nullptr);  // releases the earlier buffers
        // A fresh buffer list starts a fresh rotation, so a reopen with fewer buffers cannot
        // point past its end.
        rotation_ = 0;
        SRef = 4;
        const std::string& dir = Game == 0 ? saver_.settings.SaverDir : saver_.settings.V1Dir;
        platform::SoundDevice* device = saver_.sounds().SoundDevice.get();
        if (!device) throw RuntimeError(err::ObjectVariableNotSet);
        buffers_[0] = device->createBuffer(dir + strWaveFile + ".wav");
        SRef = 5;
        for (int16_t i = 1; i < n_; ++i) buffers_[static_cast<size_t>(i)] = device->duplicate(buffers_[0]);
        SRef = 6;
    } catch (const RuntimeError& e) {
        OpenFailed(strWaveFile, SRef, e);
    }
}

// Must not return, as OpenSound would otherwise carry on with a partly filled pool. The pointer is
// shown before the boxes appear.
void clsSound::OpenFailed(const std::string& strWaveFile, int16_t SRef, const RuntimeError& error) {
    saver_.ShowMouse();
    if (error.number() == err::FileNotFound) {
        saver_.GeneralErrorBox(MissingFileText());
    } else {
        saver_.GeneralErrorBox(OpenErrorText(error, SRef, strWaveFile));
        saver_.PlainBox(SoundOffHintText());
    }
    saver_.EndRun(1);
}

// Keeps the current voice while it is idle; otherwise moves on by exactly one and takes that voice
// even if it is busy. With 4 voices and entry 3 playing, rotation_ goes to 4, wraps to 0, and
// entry 0 is cut off if it still sounds. With a single voice the wrap leads back to the same
// entry, which restarts.
platform::SoundBuffer& clsSound::NextFreeBuffer() {
    // An object that was never opened has no entries to pick from.
    const auto entry = [this](int16_t i) -> platform::SoundBuffer& {
        if (i < 0 || static_cast<size_t>(i) >= buffers_.size()) throw RuntimeError(err::SubscriptOutOfRange);
        if (!buffers_[static_cast<size_t>(i)]) throw RuntimeError(err::ObjectVariableNotSet);
        return *buffers_[static_cast<size_t>(i)];
    };
    platform::SoundBuffer* b = &entry(rotation_);
    if ((b->status() & platform::snd::StatusPlaying) == 0) return *b;
    if (n_ <= 0) return *b;
    rotation_ = static_cast<int16_t>(rotation_ + 1);
    if (rotation_ >= n_) rotation_ = 0;
    b = &entry(rotation_);
    const uint32_t status = b->status();
    if (status & platform::snd::StatusPlaying) {
        b->stop();
        b->setPosition(0);
    }
    if (status & platform::snd::StatusLost) b->restore();
    return *b;
}

void clsSound::Play(uint32_t dwFlags, int /*SoundHold*/) {
    // Tested before a voice is picked, so in a silent run playing a sound that was never opened
    // does not throw.
    if (saver_.settings.SoundEnabled == 0) return;
    platform::SoundBuffer& b = NextFreeBuffer();
    // The volume is applied only at the start of a play, so a looping sound must be stopped and
    // played again to follow a volume key.
    b.setVolume(saver_.settings.VolumeOffset);
    b.play(dwFlags);
}

void clsSound::StopBuffer() {
    // Leaves rotation_ alone, so the next Play reuses the voice it points at, now idle.
    for (int16_t i = 0; i < n_ && static_cast<size_t>(i) < buffers_.size(); ++i) {
        const auto& b = buffers_[static_cast<size_t>(i)];
        if (!b) continue;
        b->stop();
        // Our own choice: a stopped voice is also rewound. A stopped buffer otherwise keeps its
        // place, and a background sound restarted at a new volume would resume mid-wave instead
        // of starting over.
        b->setPosition(0);
    }
}

// Clears all three together, so opened() turns false and rotation_ cannot point into a later,
// shorter pool.
void clsSound::Release() {
    buffers_.clear();
    n_ = 0;
    rotation_ = 0;
}

}  // namespace vorka::sound
