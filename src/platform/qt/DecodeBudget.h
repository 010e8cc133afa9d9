// The memory that pictures being decoded side by side may take at once. A thread count alone does
// not bound it: eight threads decoding eight large pictures take eight times the largest one. So
// each decoder takes the bytes it is about to allocate from this budget first, and waits while
// the others hold too much of it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace vorka::qtplatform {

class DecodeBudget {
public:
    explicit DecodeBudget(size_t bytes) : budget_(bytes) {}

    // Takes bytes when they fit beside what others hold. With nothing held they always fit, so a
    // picture larger than the whole budget still decodes, alone.
    bool tryTake(size_t bytes);
    // Waits until tryTake succeeds.
    void take(size_t bytes);
    void give(size_t bytes);

    size_t budget() const { return budget_; }
    // The most bytes held at once so far.
    size_t peak() const;

    // Bytes taken for one decode, given back when it ends however it ends. A decode takes all it
    // needs at once: one that held a part while it waited for more could wait forever on another
    // doing the same.
    class Share {
    public:
        explicit Share(DecodeBudget& budget) : budget_(budget) {}
        ~Share() { budget_.give(held_); }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        void take(size_t bytes) {
            budget_.take(bytes);
            held_ += bytes;
        }

    private:
        DecodeBudget& budget_;
        size_t held_ = 0;
    };

private:
    bool fits(size_t bytes) const { return held_ == 0 || (held_ <= budget_ && bytes <= budget_ - held_); }

    const size_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    size_t held_ = 0;
    size_t peak_ = 0;
};

}  // namespace vorka::qtplatform
