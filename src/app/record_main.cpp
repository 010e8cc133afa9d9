// vorka2saver-record: plays one scene of the saver without a display and writes what the screen
// shows, as an animated GIF (or PNG files when the output ends with '/'), frame by frame as the
// scene presents them.
//   vorka2saver-record <scene> [--size WxH] [--seconds N] [--seed S] out.gif
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Install.h"
#include "app/RecordingOutput.h"
#include "platform/qt/PictureMemory.h"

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
            r.milliseconds = static_cast<uint32_t>(std::atof(argv[++i]) * 1000);
        } else if (a == "--seed" && i + 1 < argc) {
            r.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            out = a;
        }
    }
    if (r.scene < 1 || r.scene > 18 || r.width <= 0 || r.height <= 0 || out.empty()) return usage();
    const vorka::settings::InstalledDirectories dirs = vorka::app::DataDirectories(vorka::app::ExecutableDirectory());
    r.saverDir = dirs.saver;
    r.v1Dir = dirs.v1;

    try {
        if (vorka::app::RecordToFile(r, out) == 0) {
            std::fprintf(stderr, "vorka2saver-record: the scene showed nothing\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorka2saver-record: %s\n", e.what());
        return 1;
    }
    return 0;
}
