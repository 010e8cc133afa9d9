// The run-time error number a call ends with, 0 when it returns normally.
#pragma once

#include <functional>

#include "platform/Errors.h"

namespace vorka::testing {

inline int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace vorka::testing
