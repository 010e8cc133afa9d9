// The run's sound: the device, the registry of named sounds, the common sounds opened at start-up,
// the volume keys and the background sound of each scene.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "sound/clsSound.h"

namespace vorka::process {
class Process;
}

namespace vorka::sound {

// Common sounds, opened from the saver's own directory by SetupSounds.
inline constexpr const char* Click = "am_pkup";  // the volume keys, 4 voices
inline constexpr const char* Clunk = "dr1_end";  // the between-scenes picture
inline constexpr const char* Gate = "dr1_mid";   // the rising transition, looping

// Volume limits and step, in hundredths of a decibel.
inline constexpr int32_t QuietestVolume = -4000;
inline constexpr int32_t LoudestVolume = 0;
inline constexpr int32_t VolumeStep = 250;

// Every named sound of the process and the sound device. Made by the shell; a sound comes into
// existence empty the first time it is named and lives until the process ends.
class Sounds {
public:
    explicit Sounds(process::Process& saver) : saver_(saver) {}
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // Declared first so that it is released after every buffer made from it.
    std::unique_ptr<platform::SoundDevice> SoundDevice;

    // The sound object for a wave file's base name ("am_pkup", "sc1back"...).
    clsSound& named(const std::string& base);
    // The object if it has been named before, else null; never creates one.
    const clsSound* find(const std::string& base) const;

private:
    process::Process& saver_;
    std::map<std::string, std::unique_ptr<clsSound>, std::less<>> sounds_;
};

// Shorthand for saver.sounds().named(base).
clsSound& Named(process::Process& saver, const std::string& base);

// Creates the sound device for the saver window. On failure the run continues silent: the device
// stays empty and SoundEnabled becomes 0; a device held by another program is only logged, any
// other failure also turns sound off in the store and tells the user. Inside a daemon's window
// (hack mode) a failure is said in one line and the store is left alone.
void InitSound(process::Process& saver, uint64_t hWnd);

// Start-up step of a run: opens the device and the three common sounds when sound is enabled and
// this process holds its display's sound (else the run is silent, nothing stored).
void SetupSounds(process::Process& saver);

// Keypad minus (109, quieter) or plus (107, louder), passed by the saver window while sound is
// enabled. Acts once per press: `armed` is the window's latch, which a key release re-arms.
void VolumeKey(process::Process& saver, int key, bool& armed);

// Restarts the current scene's background sound so that it plays at the current volume.
void AdjustBackgroundVolume(process::Process& saver);

// The base name of a scene's looping background sound (opened from V1Dir by the scene load), or
// empty for scenes without one.
std::string_view BackgroundWave(int scene);

// For the director; each is unconditional, the caller checks SoundEffects / BackgroundNoise.
void PlayClunk(process::Process& saver);  // dr1_end once
void StartGate(process::Process& saver);  // dr1_mid looping
void StopGate(process::Process& saver);   // stops dr1_mid

}  // namespace vorka::sound
