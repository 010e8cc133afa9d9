// Which windows of ours exist, for another process of the same user on the same display to find
// without the window system: Wayland shows no client another's windows, so "is a window with this
// caption open?" (a second run refuses to start beside the saver, the settings dialog or a
// preview) is answered by locks. One file per display in $XDG_RUNTIME_DIR and on it a write lock of
// one byte per caption, at an offset the caption's hash picks, held while a window with that
// caption exists. The locks are open-file-description locks: they go with the process (exit or
// crash), and two holders in one process keep them apart as two processes would.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace vorka::qtplatform {

// "vorka2saver-windows-<display>.lock" in runtimeDir, or, without one,
// "vorka2saver-windows-<uid>-<display>.lock" in /tmp; the display's name as the sound lock keeps it.
std::string CaptionLockPath(const std::string& display, const char* runtimeDir, unsigned uid);

class CaptionLocks {
public:
    explicit CaptionLocks(std::string path) : path_(std::move(path)) {}
    ~CaptionLocks();
    CaptionLocks(const CaptionLocks&) = delete;
    CaptionLocks& operator=(const CaptionLocks&) = delete;

    // The file for this process's display (DISPLAY, else WAYLAND_DISPLAY) and user.
    static std::string PathForThisProcess();

    // The window (any key of the caller's) now has this caption; an empty one holds nothing.
    void hold(const void* window, const std::string& caption);
    void release(const void* window);
    // Does another holder have a window with exactly this caption? A lock file that cannot be
    // opened (no runtime directory to write in) knows of none.
    bool heldElsewhere(const std::string& caption);
    // Takes the locks another holder had when our window of that caption came (it may be gone).
    void retry();

private:
    bool open();
    bool lockByte(uint64_t at, bool locked);

    std::string path_;
    int fd_ = -1;
    bool tried_ = false;
    std::map<const void*, uint64_t> windows_;  // each window's caption, as its offset
    std::map<uint64_t, int> holders_;         // how many of our windows have each caption
    std::set<uint64_t> waiting_;               // captions of ours whose lock another holder had
};

}  // namespace vorka::qtplatform
