// What installing the saver leaves in a user's settings store: where its files are and, on a
// first install, the settings a new user should start with (sound on, scenes that change).
#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"

namespace vorka::settings {

struct InstalledDirectories {
    std::string saver;  // ending with '/', empty when the directory is not there
    std::string v1;
};

// Called for a value the store could not take: the caller may keep it for this process.
using Unwritable = std::function<void(const std::string& app, const std::string& key, const std::string& value)>;

// Writes each "Path" that is missing (the saver's and the sibling's application name) and, when
// the saver's "Path" was missing (a first install), each missing one of "UseV1Scenes" 1,
// "SoundEnabled" 1, "Volume" 3000 and "SceneMinutes" 2. A stored value is never overwritten.
// Returns true on a first install.
bool InstallDefaults(platform::SettingsStore& store, const InstalledDirectories& dirs, const Unwritable& unwritable);

}  // namespace vorka::settings
