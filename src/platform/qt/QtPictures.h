// Pictures from files (BMP, GIF) and the pictures compiled into the program.
#pragma once

#include <string>

#include "platform/Platform.h"

class QImage;

namespace vorka::qtplatform {

class QtPictures : public platform::PictureLoader {
public:
    explicit QtPictures(platform::FileSystem& files) : files_(files) {}
    platform::Picture load(const std::string& path) override;
    // Decodes the files on as many threads as the machine has cores (a scene's pages are most of
    // its set-up).
    platform::PictureBatch loadAll(const std::vector<std::string>& paths) override;
    platform::Picture carried(platform::CarriedPicture which) override;

    // The resource name and the size of a carried picture.
    static std::string resourceName(platform::CarriedPicture which);
    static void carriedSize(platform::CarriedPicture which, int& width, int& height);

private:
    // Decodes a file found on disk.
    static platform::Picture decode(const std::string& onDisk);

    platform::FileSystem& files_;
};

// QImage <-> Picture, XRGB with the top byte clear.
platform::Picture toPicture(const QImage& image);
// The same, except that a palettised image stays one byte per pixel (an indexed Picture).
platform::Picture toSceneFilePicture(const QImage& image);
QImage toImage(const platform::Picture& picture);

}  // namespace vorka::qtplatform
