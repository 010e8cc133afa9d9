/*
 * Keeps one count of held bytes under a mutex; a taker adds to it once its request fits, and
 * giving back wakes the waiters.
 */
#include "platform/qt/DecodeBudget.h"

#include <algorithm>

namespace vorka::qtplatform {

bool DecodeBudget::tryTake(size_t bytes) {
    std::lock_guard lock(mutex_);
    if (!fits(bytes)) return false;
    held_ += bytes;
    peak_ = std::max(peak_, held_);
    return true;
}

void DecodeBudget::take(size_t bytes) {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return fits(bytes); });
    held_ += bytes;
    peak_ = std::max(peak_, held_);
}

void DecodeBudget::give(size_t bytes) {
    if (bytes == 0) return;
    {
        std::lock_guard lock(mutex_);
        held_ -= std::min(bytes, held_);
    }
    // Waiters want different amounts, so all of them wake and test again.
    freed_.notify_all();
}

size_t DecodeBudget::peak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

}  // namespace vorka::qtplatform
