// One sound per display. A screen-saver daemon starts one program per monitor, each of which would
// play every sound: the first to take an exclusive lock on a file named after the display plays,
// the others stay silent. The lock goes with the process (the kernel drops it when the file is
// closed, by exit or crash), so the next run of the daemon starts afresh.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace vorka::qtplatform {

// The lock file for a display: "vorka2saver-sound-<display>.lock" in runtimeDir, or, without one,
// "vorka2saver-sound-<uid>-<display>.lock" in /tmp. The display name keeps letters, digits, '.',
// '-' and '_' (anything else becomes '_') and loses its screen number: the screens of one display
// are in front of one user with one pair of speakers.
std::string SoundLockPath(const std::string& display, const char* runtimeDir, unsigned uid);

class DisplaySoundLock : public platform::SoundClaim {
public:
    explicit DisplaySoundLock(std::string path) : path_(std::move(path)) {}
    ~DisplaySoundLock() override;
    DisplaySoundLock(const DisplaySoundLock&) = delete;
    DisplaySoundLock& operator=(const DisplaySoundLock&) = delete;

    // The lock for this process's display ($DISPLAY, else $WAYLAND_DISPLAY) and user
    // ($XDG_RUNTIME_DIR, the uid).
    static std::string PathForThisProcess();

    // Takes the lock without waiting. A lock file that cannot be opened at all (a runtime
    // directory that cannot be written) leaves nothing to agree on: the process plays.
    bool claimDisplaySound() override;

private:
    std::string path_;
    int fd_ = -1;
    bool answered_ = false;
    bool held_ = false;
};

}  // namespace vorka::qtplatform
