// The daemon's window a hack plays in. It may go at any time (the daemon ended, the settings
// window with its preview closed) or change size, and nobody says so: it is looked at now and then.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace vorka::shell {

class HostWatch {
public:
    // Window 0 is the real root window: it neither goes nor changes size under a hack.
    explicit HostWatch(uint64_t window = 0) : window_(window) {}

    enum class Change { None, Gone, Resized };
    // Between two looks at least this long passes: each look asks the display server.
    static constexpr uint32_t LookEveryMs = 250;

    bool watching() const { return window_ != 0; }
    // The size the drawing area was last made for.
    void madeFor(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // What became of the window since the drawing area was made, looked at when the last look is
    // LookEveryMs old (`now` is the program's clock). None when nothing is watched.
    Change look(platform::WindowSystem& windows, uint32_t now);

private:
    uint64_t window_;
    int width_ = 0, height_ = 0;
    bool looked_ = false;
    uint32_t lastLook_ = 0;
};

}  // namespace vorka::shell
