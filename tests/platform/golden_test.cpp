// Golden frames: a few frames of each scene, played headlessly from a fixed seed, hash to what
// they always have. A change to a scene's script, to the drawing or to the generated pictures
// shows here; the frames that differ are written as PNG files beside the build for a look.
// VORKA_UPDATE_GOLDEN=1 writes the hashes afresh (after a change meant to alter the pictures).
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Recorder.h"
#include "platform/qt/QtPictures.h"

namespace {

using namespace vorka;

uint64_t Fnv(const platform::Picture& p) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t px : p.pixels) {
        for (int b = 0; b < 4; ++b) h = (h ^ ((px >> (8 * b)) & 0xFF)) * 1099511628211ull;
    }
    return h ^ (static_cast<uint64_t>(p.width) << 32) ^ static_cast<uint64_t>(p.height);
}

std::map<std::string, std::string> ReadGolden() {
    std::map<std::string, std::string> golden;
    std::ifstream in(VORKA_GOLDEN_FILE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, hash;
        fields >> key >> hash;
        golden[key] = hash;
    }
    return golden;
}

TEST(GoldenFrames, EachSceneShowsTheFramesItAlwaysHasShown) {
    const std::map<std::string, std::string> golden = ReadGolden();
    std::map<std::string, std::string> actual;
    const std::filesystem::path differing = std::filesystem::path(VORKA_BUILD_DIR) / "golden-actual";
    // The sibling's scenes join once all fifteen are there (the check picture says so).
    const std::string v1Dir = VORKA_V1_DIR "/";
    std::vector<int> scenes{16, 17, 18};
    if (std::filesystem::exists(v1Dir + "vorka15.bmp"))
        for (int scene = 1; scene <= 15; ++scene) scenes.push_back(scene);
    for (int scene : scenes) {
        app::Recording r;
        r.scene = scene;
        r.width = 256;
        r.height = 192;
        r.milliseconds = 4000;
        r.seed = 7;
        r.saverDir = VORKA_SAVER_DIR "/";
        if (scene <= 15) r.v1Dir = v1Dir;
        int index = 0;
        app::Record(r, [&](uint32_t, const platform::Picture& screen, long long) {
            if (index % 12 == 0) {
                const std::string key = "scene" + std::to_string(scene) + "-frame" + std::to_string(index);
                std::ostringstream hash;
                hash << std::hex << Fnv(screen);
                actual[key] = hash.str();
                const auto want = golden.find(key);
                if (want == golden.end() || want->second != hash.str()) {
                    std::filesystem::create_directories(differing);
                    qtplatform::toImage(screen).save(QString::fromStdString((differing / (key + ".png")).string()));
                }
            }
            ++index;
        });
        EXPECT_GE(index, 36) << "scene " << scene << " played four seconds";
    }
    if (std::getenv("VORKA_UPDATE_GOLDEN")) {
        std::ofstream out(VORKA_GOLDEN_FILE);
        out << "# Hashes of frames of each scene played headlessly at 256 x 192 from seed 7 (golden_test.cpp)\n";
        for (const auto& [key, hash] : actual) out << key << " " << hash << "\n";
        GTEST_SKIP() << "golden hashes written to " << VORKA_GOLDEN_FILE;
    }
    for (const auto& [key, hash] : actual) {
        const auto want = golden.find(key);
        EXPECT_TRUE(want != golden.end() && want->second == hash)
            << key << " differs from its golden hash; see " << (differing / (key + ".png")).string();
    }
}

// Drawing only what changed since the same draw a tick before shows, frame after frame of every
// scene's real pictures, what drawing everything shows, and presents less.
TEST(GoldenFrames, RedrawingOnlyWhatChangesShowsWhatRedrawingEverythingShows) {
    const std::string v1Dir = VORKA_V1_DIR "/";
    const bool withV1 = std::filesystem::exists(v1Dir + "vorka15.bmp");
    long long presentedAll = 0, presentedChanges = 0;
    for (int scene = withV1 ? 1 : 16; scene <= 18; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        struct Played {
            std::vector<uint64_t> frames;
            long long presented = 0;
        };
        const auto play = [&](bool onlyChanges) {
            app::Recording r;
            r.scene = scene;
            r.width = 800;  // 1.5625 design pixels a pixel: runs of one and two
            r.height = 600;
            r.milliseconds = 6000;
            r.seed = 11;
            r.saverDir = VORKA_SAVER_DIR "/";
            if (scene <= 15) r.v1Dir = v1Dir;
            r.redrawOnlyChanges = onlyChanges;
            Played p;
            app::Record(r, [&](uint32_t, const platform::Picture& screen, long long changed) {
                p.frames.push_back(Fnv(screen));
                p.presented += changed;
            });
            return p;
        };
        const Played all = play(false), changes = play(true);
        ASSERT_GE(all.frames.size(), 40u);
        ASSERT_EQ(changes.frames.size(), all.frames.size());
        for (size_t i = 0; i < all.frames.size(); ++i) ASSERT_EQ(changes.frames[i], all.frames[i]) << "frame " << i;
        // Many small parts may join into boxes a little larger than the few whole draws made.
        EXPECT_LE(changes.presented, all.presented * 21 / 20);
        std::printf("scene %d: %.0f%% of the pixels presented\n", scene, 100.0 * changes.presented / all.presented);
        presentedAll += all.presented;
        presentedChanges += changes.presented;
    }
    std::printf("all scenes: %.0f%% of the pixels presented\n", 100.0 * presentedChanges / presentedAll);
    EXPECT_LT(presentedChanges, presentedAll * 3 / 4) << "the repeats leave out what did not change";
}

}  // namespace
