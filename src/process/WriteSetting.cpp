/*
 * Stores single preferences as decimal text under the program's name and section, taking values
 * from the settings record or a fixed one.
 */
#include "process/WriteSetting.h"

#include "process/BuildInfo.h"
#include "process/Process.h"

namespace vorka::process {

void WriteSetting(Process& saver, const std::string& key, int32_t value) {
    saver.platform.store().set(AppName, Section, key, std::to_string(value));
}

// Shifts the range -4000..0 to 0..4000, so an offset of -1000 is stored as 3000.
void WriteVolume(Process& saver) { WriteSetting(saver, "Volume", saver.settings.VolumeOffset + 4000); }

// Changes only the stored value; the settings record in memory keeps its own.
void WriteSoundDisabled(Process& saver) { WriteSetting(saver, "SoundEnabled", 0); }

void WritePassword(Process& saver) { WriteSetting(saver, "Password", saver.settings.PasswordHash); }

}  // namespace vorka::process
