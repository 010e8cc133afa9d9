// The settings record: loaded once by ReadRegistry, then the one source of every preference.
#pragma once

#include <cstdint>
#include <string>

namespace vorka::shell {
class Saver;
}

namespace vorka::settings {

struct Settings {
    std::string SaverDir;  // ends with the directory separator; file names are appended to it
    std::string V1Dir;     // the sibling's directory, or empty when it is not usable
    int16_t UseV1Scenes = 0;
    bool UseV1 = false;
    int16_t RandomSceneLow = 16;
    int16_t PWProtected = 0;
    int32_t PasswordHash = 0;
    int32_t StoredPasswordHash = 0;
    int32_t VolumeOffset = -4000;  // hundredths of a decibel, -4000..0
    int16_t SoundEffects = 1;
    int16_t BackgroundNoise = 1;
    int16_t Thunder = 1;
    int16_t Force800x600 = 0;
    int16_t SoundEnabled = 0;
    int16_t SceneMinutes = 0;
    int16_t FirstScene = 0;
};

// A stored text read as a number: the number the text starts with (0 when it starts with none),
// rounded half to even. Throws RuntimeError 6 when it does not fit `bits` (16 or 32).
int32_t NumericValue(const std::string& text, int bits);

// Fills the record from the store and finds the two directories. Any failure shows its message in
// the general error box and ends the program.
void ReadRegistry(shell::Saver& saver);

// Single-key writes, each durable on its own.
void WriteSetting(shell::Saver& saver, const std::string& key, int32_t value);
void WriteVolume(shell::Saver& saver);           // "Volume" = VolumeOffset + 4000
void WriteSoundDisabled(shell::Saver& saver);    // "SoundEnabled" = "0"
void WritePassword(shell::Saver& saver);         // "Password" = PasswordHash
// The settings dialog's OK: every key in its order; "PWProtected" only when `passwordBox` differs.
void WriteDialogSettings(shell::Saver& saver, int16_t passwordBox);

}  // namespace vorka::settings
