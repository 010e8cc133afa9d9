// Pictures from files (BMP, GIF) and the pictures compiled into the program.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Platform.h"
#include "platform/qt/DecodeBudget.h"

class QImage;

namespace vorka::qtplatform {

class QtPictures : public platform::PictureLoader {
public:
    // Pictures being decoded at once may take this much memory together. A scene's pages take well
    // under a megabyte each, so eight of them never wait; the largest a file may hold take 64 MB
    // and more each while they decode, so only one or two of those decode at a time.
    static constexpr size_t kDecodeBudget = size_t{128} * 1024 * 1024;

    explicit QtPictures(platform::FileSystem& files, size_t decodeBudget = kDecodeBudget)
        : files_(files), budget_(decodeBudget) {}
    // A name that is not a regular file (a FIFO, a directory, a device) is err::FileNotFound, like
    // one that is not there; the file is never waited on.
    platform::Picture load(const std::string& path) override;
    // Decodes the files on as many threads as the machine has cores (a scene's pages are most of
    // its set-up), within the decode budget.
    platform::PictureBatch loadAll(const std::vector<std::string>& paths) override;
    platform::Picture carried(platform::CarriedPicture which) override;

    // The most bytes that decodes held at once so far.
    size_t peakDecodeBytes() const { return budget_.peak(); }

    // The resource name and the size of a carried picture.
    static std::string resourceName(platform::CarriedPicture which);
    static void carriedSize(platform::CarriedPicture which, int& width, int& height);

private:
    // Decodes a file found on disk.
    platform::Picture decode(const std::string& onDisk);

    platform::FileSystem& files_;
    DecodeBudget budget_;
};

// QImage <-> Picture, XRGB with the top byte clear.
platform::Picture toPicture(const QImage& image);
// The same, except that a palettised image stays one byte per pixel (an indexed Picture).
platform::Picture toSceneFilePicture(const QImage& image);
QImage toImage(const platform::Picture& picture);

}  // namespace vorka::qtplatform
