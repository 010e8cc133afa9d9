// A random whole number between two bounds, both included.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace vorka::display {

// Takes one value u from random.next() (uniform in [0, 1)) and returns (hi - lo) * u + lo
// rounded half to even, as a 16-bit value (error 6 beyond). Both bounds are possible and each is
// half as likely as each value between them: (1, 4) gives 1 and 4 one time in six each, 2 and 3
// one time in three each.
int16_t RandInteger(platform::Random& random, int lo, int hi);

// The same mapping for a given u, for callers that already drew their value.
int16_t RandIntegerFrom(float u, int lo, int hi);

}  // namespace vorka::display
