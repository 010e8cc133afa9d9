#include "display/Surface.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vorka::display {

namespace {
// Keeps every pixel index inside an int, so row arithmetic never overflows.
constexpr long long MaxPixels = std::numeric_limits<int32_t>::max();
}  // namespace

Surface::Surface(std::string name, int width, int height) : name_(std::move(name)) {
    if (width <= 0 || height <= 0) return;
    if (static_cast<long long>(width) * height > MaxPixels) throw RuntimeError(err::OutOfMemory);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0u);
}

Surface Surface::fromPicture(std::string name, const Picture& p) {
    if (p.empty()) return Surface(std::move(name), 0, 0);
    if (static_cast<long long>(p.width) * p.height > MaxPixels ||
        p.pixels.size() != static_cast<size_t>(p.width) * p.height)
        throw RuntimeError(err::InvalidPicture);
    Surface s;
    s.name_ = std::move(name);
    s.width_ = p.width;
    s.height_ = p.height;
    s.pixels_ = p.pixels;
    return s;
}

void Surface::fill(uint32_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

platform::PixelView Surface::view() const {
    return platform::PixelView{pixels_.data(), width_, height_, width_};
}

}  // namespace vorka::display
