// The settings record: loaded once by ReadRegistry (src/settings), then the one source of every
// preference. A plain record, so that every layer can read it without knowing how it is stored.
#pragma once

#include <cstdint>
#include <string>

namespace vorka::process {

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

}  // namespace vorka::process
