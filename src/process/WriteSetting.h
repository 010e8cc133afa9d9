// Writing one key of the settings record to the store, each write durable on its own: what any
// layer records of a preference as it changes (the volume on the way out, sound switched off when
// the device fails, a new password).
#pragma once

#include <cstdint>
#include <string>

namespace vorka::process {

class Process;

void WriteSetting(Process& saver, const std::string& key, int32_t value);
void WriteVolume(Process& saver);         // "Volume" = VolumeOffset + 4000
void WriteSoundDisabled(Process& saver);  // "SoundEnabled" = "0"
void WritePassword(Process& saver);       // "Password" = PasswordHash

}  // namespace vorka::process
