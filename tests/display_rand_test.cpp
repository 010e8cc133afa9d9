// The mapping of a uniform value onto a range of whole numbers, and its weights.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "display/RandInteger.h"

namespace vorka::display {
namespace {

// Checks how a value u from 0 up to 1 becomes a whole number between two inclusive ends. The
// tables fit lo + u * (hi - lo) rounded with halves to even. A scripted source feeds RandInteger
// chosen values and counts the draws, while the weight test sweeps RandIntegerFrom directly.
class ScriptedRandom : public platform::Random {
public:
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
    void seed(uint32_t) override {}
    // at() throws once the script runs out, so an unexpected extra draw fails the test.
    float next() override { return values_.at(calls_++); }
    size_t calls() const { return calls_; }

private:
    std::vector<float> values_;
    size_t calls_ = 0;
};

// The neighbouring float towards 0 or 1 puts a case just beside a tie. Below(0.75f) over 16 to 18
// gives about 17.4999999, which a single-precision sum would round to 17.5 and so to 18.
float Below(float v) { return std::nextafter(v, 0.0f); }
float Above(float v) { return std::nextafter(v, 1.0f); }

TEST(DisplayRandInteger, BoundaryValues) {
    struct Case { int lo, hi; float u; int out; };
    const Case cases[] = {
        {16, 18, 0.0f, 16},
        {16, 18, 0.25f, 16},         // 16.5 -> 16
        {16, 18, Above(0.25f), 17},
        {16, 18, 0.5f, 17},
        {16, 18, Below(0.75f), 17},  // just below 17.5, taken exactly (not rounded up to the tie)
        {16, 18, 0.75f, 18},         // 17.5 -> 18
        {16, 18, Below(1.0f), 18},
        {1, 4, 0.0f, 1},
        {1, 4, 0.5f, 2},             // 2.5 -> 2
        {1, 4, Above(0.5f), 3},
        {1, 4, 0.8f, 3},             // 3.4
        {1, 4, Below(1.0f), 4},
        {0, 1, 0.5f, 0},             // 0.5 -> 0
        {0, 1, Above(0.5f), 1},
        {0, 1, Below(0.5f), 0},
        {5, 5, 0.9f, 5},
        {-3, 3, 0.25f, -2},          // -1.5 -> -2
    };
    for (const auto& c : cases) {
        ScriptedRandom random({c.u});
        EXPECT_EQ(RandInteger(random, c.lo, c.hi), c.out) << c.lo << ".." << c.hi << " u=" << c.u;
        // One draw is used even when both ends are equal, as in 5 to 5.
        EXPECT_EQ(random.calls(), 1u);
    }
}

TEST(DisplayRandInteger, EndsAreHalfAsLikelyAsValuesBetween) {
    struct Case { int lo, hi; std::map<int, double> weights; };
    const Case cases[] = {
        {16, 18, {{16, 0.25}, {17, 0.5}, {18, 0.25}}},
        {1, 4, {{1, 1.0 / 6}, {2, 1.0 / 3}, {3, 1.0 / 3}, {4, 1.0 / 6}}},
        {0, 1, {{0, 0.5}, {1, 0.5}}},
    };
    constexpr int N = 1 << 16;  // u = i / N, every value exact in single precision
    for (const auto& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < N; ++i) ++counts[RandIntegerFrom(static_cast<float>(i) / N, c.lo, c.hi)];
        // Catches a value outside the range as well as one that never came up.
        ASSERT_EQ(counts.size(), c.weights.size()) << c.lo << ".." << c.hi;
        // Ties shift counts slightly: for 16 to 18, u = 0.25 still gives 16, so 16 gets 16385 hits
        // instead of 16384.
        for (const auto& [value, weight] : c.weights)
            EXPECT_NEAR(static_cast<double>(counts[value]) / N, weight, 2.0 / N)
                << c.lo << ".." << c.hi << " value " << value;
    }
}

TEST(DisplayRandInteger, ResultBeyondSixteenBitsOverflows) {
    // 0.99 of 40000 is about 39600, above the signed 16-bit limit of 32767.
    ScriptedRandom random({0.99f});
    try {
        RandInteger(random, 0, 40000);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
}

}  // namespace
}  // namespace vorka::display
