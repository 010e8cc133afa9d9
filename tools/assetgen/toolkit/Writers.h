// File writers (and the readers the tests and contact sheets use): GIF through giflib, BMP
// (8-bit palettised and 24-bit) by hand, WAV 16-bit PCM through libsndfile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace assetgen {

// A palettised picture: one palette index per pixel, palette entries 0xRRGGBB.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;
    std::vector<uint32_t> palette;

    uint32_t rgbAt(int x, int y) const { return palette[index[static_cast<size_t>(y) * width + x]]; }
};

// Mono sound, samples in [-1, 1].
struct Wave {
    int rate = 22050;
    std::vector<float> samples;
};

// Each returns false (and leaves no partial file behind) when the file cannot be written.
bool writeGif(const std::string& path, const IndexedImage& img);
// An animation that loops: frames of one size sharing the first frame's palette, each shown for
// its delay in hundredths of a second. Each frame after the first stores only the box around the
// pixels that changed.
struct AnimationFrame {
    IndexedImage image;
    int delayCs = 10;
};
bool writeAnimatedGif(const std::string& path, const std::vector<AnimationFrame>& frames);
// The same encoding frame by frame as the frames come, so however long an animation is only the
// frame before stays in memory (for the box of what changed). `out` receives the bytes as they are
// encoded and returns false when it cannot take them; every call after a failure returns false.
class AnimatedGifEncoder {
public:
    using Output = std::function<bool(const uint8_t* data, size_t size)>;
    AnimatedGifEncoder(int width, int height, const std::vector<uint32_t>& palette, Output out);
    ~AnimatedGifEncoder();
    AnimatedGifEncoder(const AnimatedGifEncoder&) = delete;
    AnimatedGifEncoder& operator=(const AnimatedGifEncoder&) = delete;
    // One palette index a pixel, width * height of them, row by row.
    bool add(std::vector<uint8_t> index, int delayCs);
    // Ends the file; nothing can be added after it.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};
bool writeBmp8(const std::string& path, const IndexedImage& img);
bool writeBmp24(const std::string& path, const QImage& img);
bool writeWav16(const std::string& path, const Wave& wave);

// Readers; an empty result (width 0 / no samples) when the file cannot be read.
IndexedImage readGif(const std::string& path);
// 8-bit palettised or 24-bit, as RGB32; a file that is not one (short, a size or palette that does
// not fit) is refused with the reason in `why`.
QImage readBmp(const std::string& path, std::string* why = nullptr);
Wave readWav16(const std::string& path);

QImage toQImage(const IndexedImage& img);  // RGB32

}  // namespace assetgen
