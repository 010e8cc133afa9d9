// vorka2saver-record: plays one scene of the saver without a display and writes what the screen
// shows, as an animated GIF (or PNG files when the output ends with '/').
//   vorka2saver-record <scene> [--size WxH] [--seconds N] [--seed S] out.gif
#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Install.h"
#include "app/Recorder.h"
#include "platform/qt/PictureMemory.h"
#include "platform/qt/QtPictures.h"
#include "toolkit/Quantize.h"
#include "toolkit/Writers.h"

namespace {
// Exit code 2 stands for a wrong command line; failures while recording or writing return 1.
int usage() {
    std::fprintf(stderr, "usage: vorka2saver-record <scene 1-18> [--size WxH] [--seconds N] [--seed S] out.gif|outdir/\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    vorka::qtplatform::KeepPictureMemoryForReuse();
    QCoreApplication app(argc, argv);  // image format plugins
    if (argc < 3) return usage();
    vorka::app::Recording r;
    r.scene = std::atoi(argv[1]);
    std::string out;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &r.width, &r.height) != 2) return usage();
        } else if (a == "--seconds" && i + 1 < argc) {
            // Fractions count: "2.5" becomes 2500 ms.
            r.milliseconds = static_cast<uint32_t>(std::atof(argv[++i]) * 1000);
        } else if (a == "--seed" && i + 1 < argc) {
            r.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            // Whatever is not an option followed by its value is taken as the output name, and the
            // last one given wins.
            out = a;
        }
    }
    // atoi gives 0 for text that is not a number, so such a scene is turned away here too.
    if (r.scene < 1 || r.scene > 18 || r.width <= 0 || r.height <= 0 || out.empty()) return usage();
    const vorka::settings::InstalledDirectories dirs = vorka::app::DataDirectories(vorka::app::ExecutableDirectory());
    r.saverDir = dirs.saver;
    // An empty v1 directory makes Record switch the V1 scenes off.
    r.v1Dir = dirs.v1;

    std::vector<QImage> frames;
    // Runs parallel to frames: times[i] is when frames[i] was presented, in ms since the scene
    // became ready.
    std::vector<uint32_t> times;
    try {
        vorka::app::Record(r, [&](uint32_t t, const vorka::platform::Picture& screen, long long) {
            frames.push_back(vorka::qtplatform::toImage(screen));
            times.push_back(t);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorka2saver-record: %s\n", e.what());
        return 1;
    }
    // Zero seconds ends up here: the first ready present has t = 0, which already reaches the
    // limit.
    if (frames.empty()) {
        std::fprintf(stderr, "vorka2saver-record: the scene showed nothing\n");
        return 1;
    }
    if (out.back() == '/') {
        for (size_t i = 0; i < frames.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "frame%05zu.png", i);
            // QImage::save creates no directories, so the output directory must exist beforehand.
            if (!frames[i].save(QString::fromStdString(out + name))) return 1;
        }
        return 0;
    }
    // One palette for the whole animation, from a few of its frames; nearest colours, no
    // dithering, so what stands still stays still.
    std::vector<assetgen::PaletteSource> sources;
    // 100 frames give a step of 16 and seven sources, 0 to 96; with fewer than 12 the step is 1
    // and all are used. The sources point into frames, which must not grow or move while the
    // palette is built.
    for (size_t i = 0; i < frames.size(); i += std::max<size_t>(1, frames.size() / 6)) sources.push_back({&frames[i], 1.0f});
    // At most 256 colours, because each pixel's colour number is stored in one byte below.
    const assetgen::Quantizer quantizer(assetgen::buildPalette(sources, 256));
    std::vector<assetgen::AnimationFrame> animation;
    for (size_t i = 0; i < frames.size(); ++i) {
        assetgen::AnimationFrame f;
        f.image.width = frames[i].width();
        f.image.height = frames[i].height();
        f.image.palette = quantizer.palette();
        f.image.index.resize(static_cast<size_t>(f.image.width) * f.image.height);
        for (int y = 0; y < f.image.height; ++y) {
            // Reads the row as 32-bit pixels, so the images from toImage must have such a format.
            const QRgb* row = reinterpret_cast<const QRgb*>(frames[i].constScanLine(y));
            for (int x = 0; x < f.image.width; ++x)
                f.image.index[static_cast<size_t>(y) * f.image.width + x] =
                    static_cast<uint8_t>(quantizer.nearest(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
        }
        // A frame lasts until the next one, the last until the end of the recording. Record
        // delivers only times below r.milliseconds, so that subtraction cannot wrap.
        const uint32_t next = i + 1 < times.size() ? times[i + 1] : r.milliseconds;
        // GIF delays are in hundredths of a second; adding 5 rounds to the nearest: 33 ms gives 3,
        // 36 ms gives 4.
        f.delayCs = static_cast<int>((next - times[i] + 5) / 10);
        animation.push_back(std::move(f));
    }
    if (!assetgen::writeAnimatedGif(out, animation)) {
        std::fprintf(stderr, "vorka2saver-record: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
