/*
 * Runs a recording through a frame writer and turns the frames into numbered PNG files or one GIF.
 * For a GIF the scene is played twice: the first pass samples pictures for a shared palette, the
 * second maps each pixel to that palette and encodes it. A GIF frame needs its duration, so each
 * one waits in memory until the next frame or the end of the recording supplies it. Failed writes
 * surface as RuntimeError, chosen from errno where a file is involved.
 */
#include "app/RecordingOutput.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/QtPictures.h"

namespace vorka::app {

namespace {

// A file that could not be made or written, by the reason the system gave.
[[noreturn]] void CannotWrite(const std::string& path, int error) {
    const int32_t number = error == EACCES || error == EPERM || error == EROFS ? err::PermissionDenied
                           : error == ENOENT || error == ENOTDIR             ? err::PathNotFound
                                                                             : err::BadFileNameOrNumber;
    throw RuntimeError(number, "cannot write " + path);
}

// Rounds to the nearest hundredth: 34 ms gives 3, 35 ms gives 4. The subtraction is unsigned, so
// `to` must not be before `from`.
int Centiseconds(uint32_t from, uint32_t to) { return static_cast<int>((to - from + 5) / 10); }

}  // namespace

int RecordInto(const Recording& recording, FrameWriter& writer) {
    const int frames = Record(recording, [&](uint32_t time, const platform::Picture& screen, long long) {
        writer.add(time, screen);
    });
    // Reached only when Record returns normally; if it throws, a GIF writer is dropped unfinished
    // and its destructor removes the scratch file.
    writer.finish(recording.milliseconds);
    return frames;
}

void PngFramesWriter::add(uint32_t, const platform::Picture& screen) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%05zu.png", count_++);
    const std::string path = directory_ + name;
    // Cleared so that a failed save which sets no errno is not reported with an older call's
    // reason.
    errno = 0;
    if (!qtplatform::toImage(screen).save(QString::fromStdString(path), "PNG")) CannotWrite(path, errno);
}

void PaletteSampler::add(uint32_t time, const platform::Picture& screen) {
    // For 5000 ms the thresholds are 0, 833, 1666, 2500, 3333 and 4166. The product is taken in 64
    // bits because a long recording times five could overflow 32.
    const uint64_t next = static_cast<uint64_t>(milliseconds_) * samples_.size() / Samples;
    if (samples_.size() < static_cast<size_t>(Samples) && time >= next) samples_.push_back(qtplatform::toImage(screen));
}

std::vector<uint32_t> PaletteSampler::palette() const {
    if (samples_.empty()) return {};
    std::vector<assetgen::PaletteSource> sources;
    for (const QImage& sample : samples_) sources.push_back({&sample, 1.0f});
    return assetgen::buildPalette(sources, 256);
}

GifFramesWriter::GifFramesWriter(const std::string& path, int width, int height, std::vector<uint32_t> palette)
    : path_(path), scratch_(path + ".XXXXXX"), width_(width), height_(height), quantizer_(palette) {
    // mkstemp fills in the X's of scratch_ itself, so later unlink and rename calls use the real
    // name.
    const int fd = ::mkstemp(scratch_.data());
    if (fd < 0) CannotWrite(path, errno);
    // A scratch file is private; the picture is made as any other file would be.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        // Saved first, as close and unlink may change errno.
        const int error = errno;
        ::close(fd);
        ::unlink(scratch_.c_str());
        CannotWrite(path, error);
    }
    encoder_ = std::make_unique<assetgen::AnimatedGifEncoder>(width, height, palette, [this](const uint8_t* data,
                                                                                              size_t size) {
        return std::fwrite(data, 1, size, file_) == size;
    });
}

GifFramesWriter::GifFramesWriter(int width, int height, std::vector<uint32_t> palette,
                                 assetgen::AnimatedGifEncoder::Output out)
    : width_(width), height_(height), quantizer_(palette),
      encoder_(std::make_unique<assetgen::AnimatedGifEncoder>(width, height, palette, std::move(out))) {}

GifFramesWriter::~GifFramesWriter() {
    encoder_.reset();  // before the file it writes into
    if (file_) {
        std::fclose(file_);
        ::unlink(scratch_.c_str());
    }
}

void GifFramesWriter::fail(const std::string& why) {
    const int error = errno;
    if (!path_.empty()) CannotWrite(path_, error);
    throw RuntimeError(err::InternalError, why);
}

void GifFramesWriter::sendPending(uint32_t until) {
    if (!havePending_) return;
    // Cleared before encoding, so a frame already moved away is not sent again if this throws.
    havePending_ = false;
    errno = 0;
    if (!encoder_->add(std::move(pending_), Centiseconds(pendingTime_, until))) fail("the GIF encoder refused a frame");
    pending_.clear();
}

void GifFramesWriter::add(uint32_t time, const platform::Picture& screen) {
    if (screen.width != width_ || screen.height != height_) throw RuntimeError(err::InvalidParams, "a frame of another size");
    // The new frame's time ends the previous one, which must go out before pending_ is
    // overwritten.
    sendPending(time);
    pending_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint32_t c = screen.at(x, y);
            pending_[static_cast<size_t>(y) * width_ + x] =
                static_cast<uint8_t>(quantizer_.nearest((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        }
    pendingTime_ = time;
    havePending_ = true;
}

void GifFramesWriter::finish(uint32_t endTime) {
    // Keeps the duration from wrapping if endTime lies before the last frame.
    sendPending(std::max(endTime, pendingTime_));
    errno = 0;
    if (!encoder_->finish()) fail("the GIF encoder could not end the file");
    if (!file_) return;
    std::FILE* file = file_;
    // Given up before fclose, so the destructor cannot close it a second time when CannotWrite
    // throws.
    file_ = nullptr;
    // fclose flushes buffered bytes and can fail; the rename is then skipped and whatever stood at
    // path_ stays.
    if (std::fclose(file) != 0 || std::rename(scratch_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(scratch_.c_str());
        CannotWrite(path_, error);
    }
}

int RecordToFile(const Recording& recording, const std::string& out) {
    if (!out.empty() && out.back() == '/') {
        PngFramesWriter pngs(out);
        return RecordInto(recording, pngs);
    }
    PaletteSampler sampler(recording.milliseconds);
    // With no frames there is no palette, so it returns before any output file is made.
    if (RecordInto(recording, sampler) == 0) return 0;
    GifFramesWriter gif(out, recording.width, recording.height, sampler.palette());
    return RecordInto(recording, gif);
}

}  // namespace vorka::app
