// Time and random numbers for the real run.
#pragma once

#include <chrono>
#include <random>

#include "platform/Platform.h"

namespace vorka::qtplatform {

class SteadyClock : public platform::Clock {
public:
    // Milliseconds of the monotonic clock, truncated to 32 bits (wraps after about 49.7 days).
    uint32_t timeGetTime() override;
    void sleep(uint32_t ms) override;
    platform::WallTime now() override;
};

class MtRandom : public platform::Random {
public:
    void seed(uint32_t value) override { engine_.seed(value); }
    float next() override;

private:
    std::mt19937 engine_{5489u};
    std::uniform_real_distribution<float> dist_{0.0f, 1.0f};
};

}  // namespace vorka::qtplatform
