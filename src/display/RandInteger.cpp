#include "display/RandInteger.h"

#include "display/Scaling.h"

namespace vorka::display {

int16_t RandIntegerFrom(float u, int lo, int hi) {
    // In double the product and sum are exact for 16-bit bounds, so only the final rounding
    // decides, halves going to even.
    const double v = (static_cast<double>(hi) - lo) * static_cast<double>(u) + lo;
    return CheckedInt16(RoundHalfEven(v));
}

int16_t RandInteger(platform::Random& random, int lo, int hi) {
    return RandIntegerFrom(random.next(), lo, hi);
}

}  // namespace vorka::display
