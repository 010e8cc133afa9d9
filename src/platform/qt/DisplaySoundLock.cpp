/*
 * Decides once per object whether to play, by a non-blocking flock on the display's file, whose
 * descriptor stays open to keep the lock.
 */
#include "platform/qt/DisplaySoundLock.h"

#include <sys/file.h>
#include <unistd.h>

#include "platform/qt/DisplayLockFile.h"

namespace vorka::qtplatform {

std::string SoundLockPath(const std::string& display, const char* runtimeDir, unsigned uid) {
    return DisplayLockPath("sound", display, runtimeDir, uid);
}

std::string DisplaySoundLock::PathForThisProcess() { return DisplayLockPathForThisProcess("sound"); }

DisplaySoundLock::~DisplaySoundLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DisplaySoundLock::claimDisplaySound() {
    // The first answer stands: an object once refused stays silent even after the holder has gone.
    if (answered_) return held_;
    answered_ = true;
    fd_ = OpenLockFile(path_);
    if (fd_ < 0) return held_ = true;
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (!held_) {
        ::close(fd_);
        fd_ = -1;
    }
    return held_;
}

}  // namespace vorka::qtplatform
