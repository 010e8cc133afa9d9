#include "platform/qt/QtClock.h"

#include <ctime>
#include <thread>

namespace vorka::qtplatform {

uint32_t SteadyClock::timeGetTime() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

void SteadyClock::sleep(uint32_t ms) {
    // Sleep(0) only gives up the rest of the time slice.
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

platform::WallTime SteadyClock::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

float MtRandom::next() {
    // The float distribution may round a value just below 1 up to 1; such draws are repeated.
    for (;;) {
        const float v = dist_(engine_);
        if (v < 1.0f) return v;
    }
}

}  // namespace vorka::qtplatform
