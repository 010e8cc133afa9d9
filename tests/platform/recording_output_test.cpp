// The frame recorder's output: what the headless screen showed reaches the file frame by frame,
// every frame and no other, and no writer keeps the frames it was given.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RecordingOutput.h"
#include "platform/qt/QtPictures.h"
#include "toolkit/Quantize.h"
#include "toolkit/Writers.h"

namespace {

using namespace vorka;

app::Recording ShortRecording() {
    app::Recording r;
    r.scene = 16;
    r.width = 160;
    r.height = 120;
    r.milliseconds = 1500;
    r.seed = 3;
    r.saverDir = VORKA_SAVER_DIR "/";
    return r;
}

// What the headless platform presented, played apart from any writer.
struct Presented {
    int count = 0;
    QImage first, last;
};

Presented PlayAlone(const app::Recording& r) {
    Presented p;
    app::Record(r, [&](uint32_t, const platform::Picture& screen, long long) {
        if (p.count++ == 0) p.first = qtplatform::toImage(screen);
        p.last = qtplatform::toImage(screen);
    });
    return p;
}

// Every pixel of `shown` is the colour of `palette` nearest to the one of `presented`.
void ExpectNearestColours(const QImage& shown, const QImage& presented, const std::vector<uint32_t>& palette,
                          const std::string& what) {
    ASSERT_EQ(shown.size(), presented.size()) << what;
    const assetgen::Quantizer q(palette);
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = presented.pixel(x, y);
            const uint32_t want = palette[q.nearest(qRed(c), qGreen(c), qBlue(c))];
            wrong += (shown.pixel(x, y) & 0xFFFFFFu) != want;
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels not the nearest palette colour to what was presented";
}

struct OutputCase {
    const char* name;
    const char* out;  // under the test's directory; a trailing '/' asks for PNG files
};

class RecordToFileTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RecordToFileTest, HoldsEveryPresentedFrameFromFirstToLast) {
    const app::Recording r = ShortRecording();
    const Presented presented = PlayAlone(r);
    ASSERT_GE(presented.count, 10);

    const std::filesystem::path dir = std::filesystem::path(VORKA_BUILD_DIR) / "recording-output" / GetParam().name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string out = dir.string() + "/" + GetParam().out;
    if (out.back() == '/') std::filesystem::create_directories(out);
    ASSERT_EQ(app::RecordToFile(r, out), presented.count);

    std::vector<QImage> ends;  // the first and the last frame of the file
    int count = 0;
    if (out.back() == '/') {
        for (const auto& entry : std::filesystem::directory_iterator(out)) (void)entry, ++count;
        char last[32];
        std::snprintf(last, sizeof last, "frame%05d.png", presented.count - 1);
        ends = {QImage(QString::fromStdString(out + "frame00000.png")), QImage(QString::fromStdString(out + last))};
        for (const QImage& img : ends) ASSERT_EQ(img.size(), QSize(r.width, r.height));
        EXPECT_EQ(ends[0].convertToFormat(QImage::Format_RGB32), presented.first);
        EXPECT_EQ(ends[1].convertToFormat(QImage::Format_RGB32), presented.last);
    } else {
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no scratch file is left";
        QImageReader reader(QString::fromStdString(out));
        int shownMs = 0;
        QImage frame;
        while (reader.read(&frame)) {
            ASSERT_EQ(frame.size(), QSize(r.width, r.height)) << "frame " << count;
            shownMs += reader.nextImageDelay();
            if (count == 0) ends.push_back(frame.convertToFormat(QImage::Format_RGB32));
            ++count;
        }
        ends.push_back(frame.convertToFormat(QImage::Format_RGB32));
        // Each frame shows until the next was presented, to the end of the recording (in hundredths).
        EXPECT_NEAR(shownMs, static_cast<int>(r.milliseconds), 5 * count);
        const std::vector<uint32_t> palette = assetgen::readGif(out).palette;
        ASSERT_FALSE(palette.empty());
        ExpectNearestColours(ends[0], presented.first, palette, "first frame");
        ExpectNearestColours(ends[1], presented.last, palette, "last frame");
    }
    EXPECT_EQ(count, presented.count);
}

INSTANTIATE_TEST_SUITE_P(Outputs, RecordToFileTest,
                         ::testing::Values(OutputCase{"AnimatedGif", "scene.gif"}, OutputCase{"PngFiles", "frames/"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be made is refused by the reason, and nothing is left of it.
TEST(RecordToFile, RefusesWhereItCannotWrite) {
    app::Recording r = ShortRecording();
    r.milliseconds = 300;
    for (const std::string out : {"/nonexistent-dir/scene.gif", "/nonexistent-dir/frames/"}) {
        try {
            app::RecordToFile(r, out);
            ADD_FAILURE() << out << " was written";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::PathNotFound) << out << ": " << e.what();
        }
    }
}

platform::Picture Filled(int w, int h, uint32_t colour) {
    platform::Picture p;
    p.width = w, p.height = h;
    p.pixels.assign(static_cast<size_t>(w) * h, colour);
    return p;
}

// The bytes of each frame are out by the time the one after it is handed over, so however long a
// recording is, the writer holds one frame (and the indices of the one before, to find what
// changed). Played through the recorder itself, and with frames that change nothing too.
TEST(GifFramesWriter, SendsEachFrameOnWhenTheNextArrives) {
    const app::Recording r = ShortRecording();
    app::PaletteSampler sampler(r.milliseconds);
    app::RecordInto(r, sampler);
    size_t bytes = 0;
    int frames = 0;
    std::vector<size_t> bytesWhenHanded;
    app::GifFramesWriter gif(r.width, r.height, sampler.palette(), [&](const uint8_t*, size_t size) {
        bytes += size;
        return true;
    });
    struct Watching : app::FrameWriter {
        app::FrameWriter& inner;
        std::function<void()> before;
        Watching(app::FrameWriter& w, std::function<void()> b) : inner(w), before(std::move(b)) {}
        void add(uint32_t t, const platform::Picture& screen) override {
            before();
            inner.add(t, screen);
        }
        void finish(uint32_t) override {}  // the still frames below come after the recording
    } watching(gif, [&] { bytesWhenHanded.push_back(bytes), ++frames; });
    app::RecordInto(r, watching);
    const platform::Picture still = Filled(r.width, r.height, 0x102030);
    for (uint32_t i = 0; i < 3; ++i) watching.add(r.milliseconds + 100 * i, still);  // nothing changes after the first
    const size_t beforeFinish = bytes;
    gif.finish(r.milliseconds + 400);
    ASSERT_GE(frames, 10);
    // Before frame k is handed over, frames up to k-2 are out; handing frame k sends frame k-1.
    for (size_t k = 2; k < bytesWhenHanded.size(); ++k)
        EXPECT_GT(bytesWhenHanded[k], bytesWhenHanded[k - 1]) << "frame " << k - 2 << " was kept back";
    EXPECT_GT(bytes, beforeFinish) << "the last frame goes out on finish";
}

// The palette's samples stay six however many frames pass.
TEST(PaletteSampler, KeepsSixFramesSpreadOverTheRecording) {
    app::PaletteSampler sampler(60000);
    const platform::Picture dark = Filled(8, 4, 0x000010), light = Filled(8, 4, 0xE0E0F0);
    for (uint32_t t = 0; t < 60000; t += 20) {
        sampler.add(t, t < 50000 ? dark : light);
        ASSERT_LE(sampler.kept(), 6u) << "at " << t << " ms";
    }
    EXPECT_EQ(sampler.kept(), 6u);
    // The last sixth is light: one sample comes from there, so the palette holds its colour.
    const std::vector<uint32_t> palette = sampler.palette();
    EXPECT_NE(std::find(palette.begin(), palette.end(), 0xE0E0F0u), palette.end());
}

}  // namespace
