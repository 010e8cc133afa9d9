#include "shell/HostWatch.h"

namespace vorka::shell {

HostWatch::Change HostWatch::look(platform::WindowSystem& windows, uint32_t now) {
    if (window_ == 0) return Change::None;
    if (looked_ && now - lastLook_ < LookEveryMs) return Change::None;  // modulo 2^32, as the clock
    looked_ = true;
    lastLook_ = now;
    // A window that is no more has no inside; one that is has at least a pixel.
    const platform::Rect client = windows.clientRect(window_);
    if (client.w <= 0 || client.h <= 0) return Change::Gone;
    return client.w == width_ && client.h == height_ ? Change::None : Change::Resized;
}

}  // namespace vorka::shell
