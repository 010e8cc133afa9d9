// Where a recording goes: frame by frame, as the scene presents them. A writer takes each frame as
// it comes and keeps no more of it than the next frame needs, so a recording of any length takes
// the memory of a few frames (a minute at 1920x1080 is thousands of screens).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Recorder.h"
#include "toolkit/Quantize.h"
#include "toolkit/Writers.h"

namespace vorka::app {

class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    // `time`: since the scene became ready. `screen` is only lent for the call.
    virtual void add(uint32_t time, const platform::Picture& screen) = 0;
    // The recording ended at `endTime` (its length): the last frame shows until then.
    virtual void finish(uint32_t endTime) = 0;
};

// Plays the recording into `writer` and finishes it. Returns the number of frames.
int RecordInto(const Recording& recording, FrameWriter& writer);

// frame00000.png, frame00001.png, ... in `directory` (ending with '/'). Throws RuntimeError when a
// file cannot be written.
class PngFramesWriter : public FrameWriter {
public:
    explicit PngFramesWriter(std::string directory) : directory_(std::move(directory)) {}
    void add(uint32_t time, const platform::Picture& screen) override;
    void finish(uint32_t) override {}

private:
    std::string directory_;
    size_t count_ = 0;
};

// The palette of a whole animation, from frames spread over it: the first at or after each sixth of
// the recording's length. Keeps those six pictures and no more.
class PaletteSampler : public FrameWriter {
public:
    explicit PaletteSampler(uint32_t milliseconds) : milliseconds_(milliseconds) {}
    void add(uint32_t time, const platform::Picture& screen) override;
    void finish(uint32_t) override {}
    size_t kept() const { return samples_.size(); }
    std::vector<uint32_t> palette() const;  // up to 256 colours; empty before a frame came

private:
    static constexpr int Samples = 6;
    uint32_t milliseconds_;
    std::vector<QImage> samples_;
};

// An animated GIF in one palette: nearest colours, no dithering, so what stands still stays still.
// A frame is held only until the next one tells how long it shows, then encoded and sent on.
class GifFramesWriter : public FrameWriter {
public:
    // Into a file, which appears whole on finish() and not at all when the writer is dropped
    // before (until then it is a scratch file beside it). Throws RuntimeError when it cannot be
    // made or written.
    GifFramesWriter(const std::string& path, int width, int height, std::vector<uint32_t> palette);
    // Into `out` as the bytes are encoded.
    GifFramesWriter(int width, int height, std::vector<uint32_t> palette, assetgen::AnimatedGifEncoder::Output out);
    ~GifFramesWriter() override;
    void add(uint32_t time, const platform::Picture& screen) override;
    void finish(uint32_t endTime) override;

private:
    void sendPending(uint32_t until);
    void fail(const std::string& why);

    std::string path_, scratch_;
    std::FILE* file_ = nullptr;
    int width_, height_;
    assetgen::Quantizer quantizer_;
    std::unique_ptr<assetgen::AnimatedGifEncoder> encoder_;
    std::vector<uint8_t> pending_;  // the frame not sent yet
    uint32_t pendingTime_ = 0;
    bool havePending_ = false;
};

// What vorka2saver-record writes: PNG files when `out` ends with '/', else an animated GIF, for
// which the scene plays twice: once for the palette, once for the frames (the same frames: the
// virtual clock and the seed make them so). Returns the number of frames.
int RecordToFile(const Recording& recording, const std::string& out);

}  // namespace vorka::app
