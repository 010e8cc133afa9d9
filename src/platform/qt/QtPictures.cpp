#include "platform/qt/QtPictures.h"

#include "platform/RegularFile.h"
#include "platform/qt/GifDecoder.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

namespace vorka::qtplatform {

platform::Picture toPicture(const QImage& source) {
    platform::Picture p;
    // RGB32 gives one 32-bit word per pixel with the top byte set, so 0xFF102030 is stored as
    // 0x00102030.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    p.width = image.width();
    p.height = image.height();
    p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        uint32_t* out = p.pixels.data() + static_cast<size_t>(y) * p.width;
        for (int x = 0; x < p.width; ++x) out[x] = row[x] & 0x00FFFFFFu;
    }
    return p;
}

platform::Picture toSceneFilePicture(const QImage& source) {
    if (source.format() != QImage::Format_Indexed8) return toPicture(source);
    // Palettised pictures (most of the scenes' files) keep one byte per pixel and their colours.
    platform::Picture p;
    p.width = source.width();
    p.height = source.height();
    // All 256 entries exist even for a shorter colour table, so any index byte can be looked up;
    // with 16 colours, entries 16 to 255 stay black.
    p.palette.assign(256, 0u);
    const QList<QRgb> table = source.colorTable();
    for (int i = 0; i < table.size() && i < 256; ++i) p.palette[i] = table[i] & 0x00FFFFFFu;
    p.indices.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    // Rows are copied one by one because QImage pads each to a multiple of four bytes: a width of
    // 125 takes 128 bytes there and 125 here.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.indices.data() + static_cast<size_t>(y) * p.width, source.constScanLine(y), p.width);
    return p;
}

QImage toImage(const platform::Picture& picture) {
    if (picture.empty()) return {};
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        // Puts back the opaque top byte that toPicture cleared, as RGB32 expects it set.
        for (int x = 0; x < picture.width; ++x) row[x] = picture.at(x, y) | 0xFF000000u;
    }
    return image;
}

platform::Picture QtPictures::load(const std::string& path) {
    const std::string onDisk = files_.resolve(path);
    if (onDisk.empty()) throw RuntimeError(err::FileNotFound);
    return decode(onDisk);
}

platform::PictureBatch QtPictures::loadAll(const std::vector<std::string>& paths) {
    // Names are found here, one after the other; only decoding runs side by side.
    std::vector<std::string> onDisk;
    // The first name that is not found ends the search, but the files before it are still decoded.
    // For a, b, c with b missing, the batch holds a and the failure; c is never looked up.
    std::exception_ptr missing;
    for (const std::string& path : paths) {
        std::string found = files_.resolve(path);
        if (found.empty()) {
            missing = std::make_exception_ptr(RuntimeError(err::FileNotFound));
            break;
        }
        onDisk.push_back(std::move(found));
    }
    // Both lists get their full size before a thread starts, so each thread writes only the slots
    // of its own indices and no lock is needed.
    std::vector<std::optional<platform::Picture>> decoded(onDisk.size());
    std::vector<std::exception_ptr> failures(onDisk.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands every index to exactly one thread, and a thread that finishes
        // early takes the next file.
        for (size_t i = next++; i < onDisk.size(); i = next++) {
            // An exception leaving a std::thread would end the process, so it is stored and
            // reported in path order later.
            try {
                decoded[i] = decode(onDisk[i]);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    const size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // The calling thread decodes too, hence the minus one; the maximum with 1 keeps an empty list
    // from wrapping below zero. With 8 cores, 3 files get 2 helpers and 20 files get 7. The clamp
    // above also covers hardware_concurrency returning 0.
    const size_t helpers = std::min(cores, std::max<size_t>(onDisk.size(), 1)) - 1;
    std::vector<std::thread> threads;
    try {
        for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads: the ones there are (or this one alone) decode the rest.
    }
    work();
    // The results may be read only after every helper has ended.
    for (std::thread& t : threads) t.join();

    platform::PictureBatch batch;
    // Path order decides which failure counts, not the order in which threads finished. A decoding
    // failure here takes precedence over a missing name, since that name came later in the list.
    for (size_t i = 0; i < onDisk.size(); ++i) {
        if (failures[i]) {
            batch.failure = failures[i];
            return batch;
        }
        batch.pictures.push_back(std::move(*decoded[i]));
    }
    batch.failure = missing;
    return batch;
}

namespace {

// A BMP (or any other format Qt reads) from the opened file. Its size is known from its header, so
// a picture beyond the limit is refused before anything is decoded.
platform::Picture DecodeWithQt(const platform::RegularFile& file, const ReserveBytes& reserve) {
    QFile device;
    if (!device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw RuntimeError(err::InvalidPicture);
    QImageReader reader(&device);
    const QSize size = reader.size();
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > kMaxPicturePixels)
        throw RuntimeError(err::InvalidPicture);
    if (size.isValid() && reserve) {
        // A palettised image and the picture made from it take a byte a pixel each; any other is
        // decoded, turned into 32 bits a pixel and copied into the picture: up to three times four.
        const size_t pixels = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
        reserve(reader.imageFormat() == QImage::Format_Indexed8 ? 2 * pixels : 3 * 4 * pixels);
    }
    const QImage image = reader.read();
    if (image.isNull() || static_cast<long long>(image.width()) * image.height() > kMaxPicturePixels)
        throw RuntimeError(err::InvalidPicture);
    return toSceneFilePicture(image);
}

}  // namespace

platform::Picture QtPictures::decode(const std::string& onDisk) {
    const platform::RegularFile file(onDisk);
    using State = platform::RegularFile::State;
    // Something in the file's place that is not a file is no picture file at all; one that may not
    // be read fails as a picture that cannot be decoded.
    if (file.state() == State::Missing || file.state() == State::NotRegular) throw RuntimeError(err::FileNotFound);
    if (!file.open()) throw RuntimeError(err::InvalidPicture);
    DecodeBudget::Share share(budget_);
    const ReserveBytes reserve = [&share](size_t bytes) { share.take(bytes); };
    if (std::optional<platform::Picture> gif = DecodeGif(file, reserve)) return std::move(*gif);
    return DecodeWithQt(file, reserve);
}

// Each name must match a PNG under :/carried, and a new picture also needs its size in
// carriedSize, which the fallback in carried uses.
std::string QtPictures::resourceName(platform::CarriedPicture which) {
    using C = platform::CarriedPicture;
    switch (which) {
    case C::BetweenScenes: return "between_scenes";
    case C::TorchFrames: return "torch_frames";
    case C::IdleFrames: return "idle_frames";
    case C::PreviewTitle: return "preview_title";
    case C::SetupBackground: return "setup_background";
    case C::EnterPassBackground: return "enterpass_background";
    case C::WrongPassBackground: return "wrongpass_background";
    case C::AboutBackground: return "about_background";
    case C::AboutImage: return "about_image";
    }
    return {};
}

void QtPictures::carriedSize(platform::CarriedPicture which, int& width, int& height) {
    using C = platform::CarriedPicture;
    switch (which) {
    case C::BetweenScenes: width = 320, height = 240; return;
    case C::TorchFrames: width = 5 * 115, height = 3 * 106; return;
    case C::IdleFrames: width = 5 * 115, height = 4 * 106; return;
    case C::PreviewTitle: width = 125, height = 94; return;
    case C::SetupBackground: width = 348, height = 420; return;
    case C::EnterPassBackground: width = 275, height = 143; return;
    case C::WrongPassBackground: width = 200, height = 150; return;
    case C::AboutBackground: width = 488, height = 319; return;
    case C::AboutImage: width = 79, height = 90; return;
    }
    width = height = 0;
}

platform::Picture QtPictures::carried(platform::CarriedPicture which) {
    const QString name = QString(":/carried/%1.png").arg(QString::fromStdString(resourceName(which)));
    const QImage image(name);
    // Goes through toPicture, so a carried picture has full pixels even when its PNG is
    // palettised.
    if (!image.isNull()) return toPicture(image);
    // Built without the generated pictures: a plain dark picture of the right size keeps every
    // window and animation working.
    platform::Picture p;
    carriedSize(which, p.width, p.height);
    p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 0x202020u);
    return p;
}

}  // namespace vorka::qtplatform
