/*
 * Builds and copies pixel surfaces and turns them from colour numbers into XRGB. Pixels live in
 * one of three places: an owned vector, provided memory, or colour numbers with a palette; data_
 * points at the first two and stays null for the third. Writes go through makeDirect, which
 * settles the pixels behind data_ and renews the stamp that DrawHistory compares.
 */
#include "display/Surface.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace vorka::display {

namespace {
// Keeps every pixel index inside an int, so row arithmetic never overflows.
constexpr long long MaxPixels = std::numeric_limits<int32_t>::max();

// Pictures are decoded into surfaces on several threads.
std::atomic<uint64_t> lastStamp{0};
}  // namespace

// Relaxed order is enough because only uniqueness matters, not what other threads see around it.
// The first stamp is 1, so 0 names no surface.
uint64_t Surface::NewStamp() { return lastStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

Surface::Surface(std::string name, int width, int height) : name_(std::move(name)) {
    if (width <= 0 || height <= 0) return;
    // The product is widened first: 65536 x 65536 would wrap to 0 in 32 bits and pass.
    if (static_cast<long long>(width) * height > MaxPixels) throw RuntimeError(err::OutOfMemory);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, 0u);
    data_ = pixels_.data();
}

// The memory must hold width * height pixels without padding between rows, since the stride is the
// width.
Surface Surface::over(std::string name, int width, int height, std::shared_ptr<uint32_t> memory) {
    if (!memory || width <= 0 || height <= 0) return Surface(std::move(name), width, height);
    Surface s;
    s.name_ = std::move(name);
    s.width_ = width;
    s.height_ = height;
    s.memory_ = std::move(memory);
    s.data_ = s.memory_.get();
    s.fill(0);
    return s;
}

// memory_ is left out, so a copy of a surface over provided memory owns its pixels; stamp_ takes a
// new number from its default initialiser.
Surface::Surface(const Surface& o)
    : name_(o.name_), width_(o.width_), height_(o.height_), colorKeyed_(o.colorKeyed_), indices_(o.indices_),
      palette_(o.palette_) {
    if (o.data_) pixels_.assign(o.data_, o.data_ + static_cast<size_t>(width_) * height_);
    data_ = pixels_.empty() ? nullptr : pixels_.data();
}

Surface& Surface::operator=(const Surface& o) {
    if (this != &o) *this = Surface(o);
    return *this;
}

// A moved vector hands over its buffer, so the data_ pointer taken from the source stays valid.
Surface::Surface(Surface&& o) noexcept
    : name_(std::move(o.name_)),
      width_(o.width_),
      height_(o.height_),
      colorKeyed_(o.colorKeyed_),
      pixels_(std::move(o.pixels_)),
      indices_(std::move(o.indices_)),
      palette_(std::move(o.palette_)),
      memory_(std::move(o.memory_)),
      data_(o.data_) {
    o.stamp_ = NewStamp();  // left empty
    o.width_ = o.height_ = 0;
    o.data_ = nullptr;
    o.indices_.clear();
}

Surface& Surface::operator=(Surface&& o) noexcept {
    if (this == &o) return *this;
    name_ = std::move(o.name_);
    width_ = o.width_;
    height_ = o.height_;
    colorKeyed_ = o.colorKeyed_;
    pixels_ = std::move(o.pixels_);
    indices_ = std::move(o.indices_);
    palette_ = std::move(o.palette_);
    memory_ = std::move(o.memory_);
    data_ = o.data_;
    stamp_ = NewStamp();  // other pixels now
    o.stamp_ = NewStamp();
    o.width_ = o.height_ = 0;
    o.data_ = nullptr;
    o.indices_.clear();
    return *this;
}

namespace {
bool WellFormed(const Picture& p) {
    const size_t count = static_cast<size_t>(p.width) * p.height;
    if (static_cast<long long>(p.width) * p.height > MaxPixels) return false;
    if (p.indexed()) return p.indices.size() == count && p.pixels.empty() && p.palette.size() <= 256;
    return p.pixels.size() == count;
}
}  // namespace

Surface Surface::fromPicture(std::string name, const Picture& p) {
    return fromPicture(std::move(name), Picture(p));
}

Surface Surface::fromPicture(std::string name, Picture&& p) {
    if (p.empty()) return Surface(std::move(name), 0, 0);
    if (!WellFormed(p)) throw RuntimeError(err::InvalidPicture);
    Surface s;
    s.name_ = std::move(name);
    s.width_ = p.width;
    s.height_ = p.height;
    if (p.indexed()) {
        s.indices_ = std::move(p.indices);
        s.palette_ = std::move(p.palette);
        // With 16 colours given, numbers 16 to 255 read black instead of running past the end.
        s.palette_.resize(256, 0u);  // every colour number reads a colour
    } else {
        s.pixels_ = std::move(p.pixels);
        s.data_ = s.pixels_.data();
    }
    return s;
}

// The stamp changes even when the surface is already direct. Pointers from indexRow() or palette()
// dangle after a conversion.
void Surface::makeDirect() {
    stamp_ = NewStamp();
    if (!indexed()) return;
    pixels_.resize(indices_.size());
    for (size_t i = 0; i < indices_.size(); ++i) pixels_[i] = palette_[indices_[i]];
    data_ = pixels_.data();
    // Swapping frees the storage, and empty indices_ make indexed() false.
    std::vector<uint8_t>().swap(indices_);
    std::vector<uint32_t>().swap(palette_);
}

void Surface::fill(uint32_t value) {
    // Must precede the data_ test, as an indexed surface has none yet.
    makeDirect();
    if (data_) std::fill(data_, data_ + static_cast<size_t>(width_) * height_, value);
}

// The last value is the stride in pixels. An indexed surface gives a null pointer here until
// makeDirect has run.
platform::PixelView Surface::view() const { return platform::PixelView{data_, width_, height_, width_}; }

}  // namespace vorka::display
