#include "platform/qt/CaptionLocks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "platform/qt/DisplayLockFile.h"

namespace vorka::qtplatform {

namespace {

// FNV-1a, kept below 2^46 so that the offset is a valid one for any file system.
uint64_t OffsetOf(const std::string& caption) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : caption) hash = (hash ^ c) * 1099511628211ull;
    return hash & ((uint64_t{1} << 46) - 1);
}

struct flock ByteAt(uint64_t at, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(at);
    lock.l_len = 1;
    return lock;
}

}  // namespace

std::string CaptionLockPath(const std::string& display, const char* runtimeDir, unsigned uid) {
    return DisplayLockPath("windows", display, runtimeDir, uid);
}

std::string CaptionLocks::PathForThisProcess() { return DisplayLockPathForThisProcess("windows"); }

CaptionLocks::~CaptionLocks() {
    if (fd_ >= 0) ::close(fd_);
}

bool CaptionLocks::open() {
    if (!tried_) {
        tried_ = true;
        fd_ = OpenLockFile(path_);
    }
    return fd_ >= 0;
}

bool CaptionLocks::lockByte(uint64_t at, bool locked) {
    struct flock lock = ByteAt(at, locked ? F_WRLCK : F_UNLCK);
    for (;;) {
        if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return true;
        if (errno != EINTR) return false;
    }
}

void CaptionLocks::hold(const void* window, const std::string& caption) {
    release(window);
    if (caption.empty() || !open()) return;
    const uint64_t at = OffsetOf(caption);
    windows_[window] = at;
    // Another holder with a window of this caption may have it: ours is found through theirs
    // until theirs goes, and takes it over then.
    if (holders_[at]++ == 0 && !lockByte(at, true)) waiting_.insert(at);
}

void CaptionLocks::release(const void* window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    const uint64_t at = it->second;
    windows_.erase(it);
    if (--holders_[at] == 0) {
        holders_.erase(at);
        if (!waiting_.erase(at)) lockByte(at, false);
    }
}

void CaptionLocks::retry() {
    for (auto it = waiting_.begin(); it != waiting_.end();) it = lockByte(*it, true) ? waiting_.erase(it) : std::next(it);
}

bool CaptionLocks::heldElsewhere(const std::string& caption) {
    if (caption.empty() || !open()) return false;
    struct flock lock = ByteAt(OffsetOf(caption), F_WRLCK);
    // Our own locks never stand in the way of our own question: only another's is reported.
    if (::fcntl(fd_, F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
}

}  // namespace vorka::qtplatform
