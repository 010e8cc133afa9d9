/*
 * Fills gaps in the settings store and leaves stored values alone. A missing saver path marks a
 * first install, and only then are the starting preferences written, after the two paths.
 */
#include "settings/InstallDefaults.h"

#include <utility>

#include "process/BuildInfo.h"

namespace vorka::settings {

namespace {
void SetIfMissing(platform::SettingsStore& store, const std::string& app, const std::string& key,
                  const std::string& value, const Unwritable& unwritable) {
    // An empty stored value counts as missing. An empty directory is not written, so its key is
    // tried again at the next start.
    if (value.empty() || !store.get(app, process::Section, key).empty()) return;
    try {
        store.set(app, process::Section, key, value);
    } catch (const RuntimeError&) {
        if (unwritable) unwritable(app, key, value);
    }
}
}  // namespace

bool InstallDefaults(platform::SettingsStore& store, const InstalledDirectories& dirs, const Unwritable& unwritable) {
    // Every start runs this: one reading of the file serves all its looks at the keys.
    const platform::HeldReading reading(store);
    // Taken before the path is written below, which would otherwise hide a first install.
    const bool firstInstall = store.get(process::AppName, process::Section, "Path").empty();
    SetIfMissing(store, process::AppName, "Path", dirs.saver, unwritable);
    SetIfMissing(store, process::SiblingAppName, "Path", dirs.v1, unwritable);
    if (!firstInstall) return false;
    const std::pair<const char*, const char*> startWith[] = {
        {"UseV1Scenes", "1"}, {"SoundEnabled", "1"}, {"Volume", "3000"}, {"SceneMinutes", "2"}};
    for (const auto& [key, value] : startWith) SetIfMissing(store, process::AppName, key, value, unwritable);
    return true;
}

}  // namespace vorka::settings
