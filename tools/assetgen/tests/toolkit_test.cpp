// The toolkit on its own: writers and readers round-trip, the quantiser keeps background pixels,
// tracks loop, limbs keep their lengths.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include <unistd.h>
#include <fstream>
#include <iterator>

#include "art/Compose.h"
#include "toolkit/Quantize.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"
#include "toolkit/Voice.h"
#include "toolkit/Writers.h"

namespace assetgen {
namespace {

// Exercises the toolkit on small pictures, waves and tracks made in code, without reading the
// generated directories. Each writer's file goes through a path from tempPath and is read back, by
// the toolkit's own reader or by Qt's, then compared with the source pixel by pixel or sample by
// sample. The quantiser tests build a palette first and dither with it afterwards, as the
// Quantizer needs the palette to exist. Tracks, limb joints and loops are checked by numbers alone
// and touch no file.
std::string tempPath(const std::string& name) {
    // One directory per process: ctest runs the cases as parallel processes.
    const auto dir = std::filesystem::temp_directory_path() / ("assetgen_toolkit_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Needs 1 to 256 colours, as the index is a byte and a remainder by colours. Red equals the entry
// number, so no two entries are alike and a wrong index shows as a wrong colour. With 3 colours,
// pixel (1, 0) gets index 7 % 3 = 1, which is 0x01FE04.
IndexedImage pattern(int w, int h, int colours) {
    IndexedImage img;
    img.width = w, img.height = h;
    for (int i = 0; i < colours; ++i) img.palette.push_back((uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t((i * 3 + 1) & 0xff));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.index.push_back(static_cast<uint8_t>((x * 7 + y * 13) % colours));
    return img;
}

// The parameters are width, height and number of colours, in that order.
class IndexedRoundTrip : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

// Both files are compared with the same source by colour, so a writer may reorder the palette. In
// the BMP a row of 107 pixels is padded to 108 bytes and one of 513 to 516; a reader that missed
// the padding would slant the picture from the second row on.
TEST_P(IndexedRoundTrip, GifAndBmp8KeepEveryPixel) {
    const auto [w, h, colours] = GetParam();
    const IndexedImage img = pattern(w, h, colours);
    const std::string gif = tempPath("rt.gif"), bmp = tempPath("rt.bmp");
    ASSERT_TRUE(writeGif(gif, img));
    const IndexedImage back = readGif(gif);
    ASSERT_EQ(back.width, w);
    ASSERT_EQ(back.height, h);
    ASSERT_TRUE(writeBmp8(bmp, img));
    const QImage fromBmp = readBmp(bmp);
    ASSERT_EQ(fromBmp.width(), w);
    ASSERT_EQ(fromBmp.height(), h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(back.rgbAt(x, y), img.rgbAt(x, y)) << x << "," << y;
            // QImage puts an opaque alpha in the top byte, which the mask removes to match rgbAt.
            ASSERT_EQ(fromBmp.pixel(x, y) & 0xffffffu, img.rgbAt(x, y)) << x << "," << y;
        }
}

// Odd widths exercise the 4-byte row padding of BMP; small palettes the GIF code size.
INSTANTIATE_TEST_SUITE_P(Sizes, IndexedRoundTrip,
                         ::testing::Values(std::make_tuple(1, 1, 2), std::make_tuple(3, 5, 3),
                                           std::make_tuple(54, 23, 17), std::make_tuple(107, 53, 256),
                                           std::make_tuple(513, 2, 200)));

TEST(Bmp24, RoundTripsWithPaddedRows) {
    // The rows take 3, 6, 9, 15 and 381 bytes and need 1, 2, 3, 1 and 3 bytes of padding, so each
    // possible non-zero padding occurs.
    for (int w : {1, 2, 3, 5, 127}) {
        QImage img(w, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 2 % 256, y * 60, (x + y) * 3 % 256));
        const std::string path = tempPath("rt24.bmp");
        ASSERT_TRUE(writeBmp24(path, img));
        // 54 bytes of headers, then four rows rounded up to a multiple of 4. For width 5 that is
        // 54 + 16 * 4 = 118.
        EXPECT_EQ(std::filesystem::file_size(path), 54u + ((w * 3u + 3u) & ~3u) * 4u);
        const QImage back = readBmp(path);
        ASSERT_EQ(back.size(), img.size());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(back.pixel(x, y), img.pixel(x, y)) << w << ":" << x << "," << y;
    }
}

// Files no writer of ours makes, as a fuzzer found them: each is refused with a reason, and
// nothing is read or written outside the buffers.
TEST(Bmp, MalformedFilesAreRefusedWithAReason) {
    // Three pixels make 9 bytes, padded to 12, so the 24-bit file is 54 + 24 = 78 bytes. Each case
    // below spoils a fresh copy of a well-formed file in one place.
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(qRgb(10, 20, 30));
    const std::string good24 = tempPath("good24.bmp"), good8 = tempPath("good8.bmp");
    ASSERT_TRUE(writeBmp24(good24, small));
    ASSERT_TRUE(writeBmp8(good8, pattern(3, 2, 4)));
    auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Overwrites four bytes in little-endian order, as BMP headers store numbers; the four must
    // already exist. put32(b, 10, 60) leaves 3C 00 00 00 at bytes 10 to 13.
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* what;
        std::string from;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // The offsets are header fields: 10 is where the pixels start, 18 the width, 22 the height and
    // 46 the number of palette colours. Width 0x55555556 times 3 is 0x100000002, which 32 bits
    // would cut to 2 and make a huge row look tiny. Height 0xFFFFFFFE is -2 when read as signed.
    // Pixel start 60 falls inside the palette, which begins at 54.
    const Case cases[] = {
        {"cut inside the pixels", good24, [](auto& b) { b.resize(b.size() - 5); }},
        {"cut inside the header", good24, [](auto& b) { b.resize(30); }},
        {"row size overflows 32 bits", good24, [&](auto& b) { put32(b, 18, 0x55555556u); }},
        {"negative height", good24, [&](auto& b) { put32(b, 22, 0xFFFFFFFEu); }},
        {"pixels before the palette ends", good8, [&](auto& b) { put32(b, 10, 60); }},
        {"more colours than a byte holds", good8, [&](auto& b) { put32(b, 46, 100000); }},
        {"pixels inside the header", good24, [&](auto& b) { put32(b, 10, 4); }},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure, as all cases share the same lines.
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> b = bytesOf(c.from);
        c.spoil(b);
        const std::string path = tempPath("bad.bmp");
        {
            // The inner block closes the stream, so the bytes are on disk before readBmp opens the
            // file.
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        }
        // Fresh in each round, so a reason left by an earlier case cannot satisfy the check.
        std::string why;
        EXPECT_TRUE(readBmp(path, &why).isNull());
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    // The unspoiled file still reads, which shows that the refusals above come from the damage and
    // not from the reader turning everything down.
    EXPECT_EQ(readBmp(good24, &why).size(), QSize(3, 2)) << why;
}

// An animation stores only what changed from frame to frame, yet every frame reads back whole.
TEST(AnimatedGif, FramesReadBackWholeWithTheirDelays) {
    std::vector<AnimationFrame> frames(3);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].image = pattern(20, 10, 4);
        // Delays of 7, 8 and 9 hundredths of a second differ so that a shifted delay is noticed.
        // Qt reports milliseconds, hence the factor of 10 below.
        frames[i].delayCs = 7 + static_cast<int>(i);
    }
    // Pixel (3, 5) starts as (21 + 65) % 4 = 2, so 3 is a real change. Frame 2 then equals frame
    // 1, which tests a frame with no difference to store.
    frames[1].image.index[5 * 20 + 3] = 3;  // one pixel changes, then nothing
    frames[2].image.index[5 * 20 + 3] = 3;
    const std::string path = tempPath("anim.gif");
    ASSERT_TRUE(writeAnimatedGif(path, frames));
    QImageReader reader(QString::fromStdString(path));
    ASSERT_EQ(reader.imageCount(), 3);
    for (size_t i = 0; i < frames.size(); ++i) {
        const QImage img = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(img.size(), QSize(20, 10));
        EXPECT_EQ(reader.nextImageDelay(), frames[i].delayCs * 10) << "frame " << i;  // the frame just read
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(img.pixel(x, y) & 0xFFFFFFu, frames[i].image.rgbAt(x, y)) << i << ": " << x << "," << y;
    }
}

TEST(Wav, RoundTripsSixteenBitMono) {
    Wave w;
    w.rate = 22050;
    for (int i = 0; i < 1000; ++i) w.samples.push_back(0.5f * std::sin(i * 0.05f));
    const std::string path = tempPath("rt.wav");
    ASSERT_TRUE(writeWav16(path, w));
    const Wave back = readWav16(path);
    EXPECT_EQ(back.rate, 22050);
    ASSERT_EQ(back.samples.size(), w.samples.size());
    // 1 / 16000 is about two steps of a 16-bit sample, enough for rounding on the way out and
    // back.
    for (size_t i = 0; i < w.samples.size(); ++i) EXPECT_NEAR(back.samples[i], w.samples[i], 1.0 / 16000);
}

// Refusal is a false return for empty input and for a path that cannot be opened. readGif has no
// such flag and reports failure by a width of 0.
TEST(Writers, RefuseWhatTheyCannotWrite) {
    IndexedImage empty;
    EXPECT_FALSE(writeGif(tempPath("e.gif"), empty));
    EXPECT_FALSE(writeBmp8(tempPath("e.bmp"), empty));
    EXPECT_FALSE(writeWav16(tempPath("e.wav"), Wave{}));
    EXPECT_FALSE(writeGif("/nonexistent-dir/x.gif", pattern(4, 4, 4)));
    EXPECT_EQ(readGif("/nonexistent-dir/x.gif").width, 0);
}

// Red grows to the right and green downwards, while blue adds a fine texture of 0 to 63. Pixel (0,
// 0) is exact black, a colour the palette must not contain.
QImage gradientPicture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x ^ y) & 0x3f));
    return img;
}

TEST(Quantizer, PaletteNeverUsesExactBlackAndFitsInAGif) {
    QImage img(64, 64, QImage::Format_RGB32);
    // Black fills 4032 of the 4096 pixels, so the commonest colour of the picture is the one the
    // palette has to avoid.
    img.fill(Qt::black);
    for (int i = 0; i < 64; ++i) img.setPixel(i, i, qRgb(255, i * 4, 0));
    const auto pal = buildPalette({{&img, 1.0f}});
    EXPECT_LE(pal.size(), 256u);
    for (uint32_t c : pal) EXPECT_NE(c, 0u);
}

TEST(Quantizer, DitheredGradientStaysClose) {
    const QImage img = gradientPicture(128, 96);
    const Quantizer q(buildPalette({{&img, 1.0f}}));
    const IndexedImage out = q.dither(img);
    // Averaged over 8x8 blocks, error diffusion reproduces the original tone closely (no banding).
    for (int by = 0; by < 96; by += 8)
        for (int bx = 0; bx < 128; bx += 8) {
            // Single pixels may be far off, as dithering moves each error on to its neighbours;
            // only the mean of a block is held to the original. The sums are of red and green, so
            // the tolerance of 6 is on a scale of 0 to 510.
            double want = 0, got = 0;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    want += qRed(img.pixel(x, y)) + qGreen(img.pixel(x, y));
                    got += ((out.rgbAt(x, y) >> 16) & 0xff) + ((out.rgbAt(x, y) >> 8) & 0xff);
                }
            EXPECT_NEAR(got / 64, want / 64, 6.0) << bx << "," << by << " got " << got / 64 << " want " << want / 64;
        }
}

TEST(Quantizer, CellKeepsTheBackgroundsIndicesWhereItMatches) {
    const QImage bg = gradientPicture(100, 80);
    QImage cell = bg.copy(30, 20, 40, 30);
    for (int y = 10; y < 20; ++y)
        for (int x = 12; x < 28; ++x) cell.setPixel(x, y, qRgb(250, 200, 40));  // the moving part
    // One palette is built from both pictures, so an index means the same colour in the cell as in
    // the background.
    const Quantizer q(buildPalette({{&bg, 1.0f}, {&cell, 0.5f}}));
    const IndexedImage bgIdx = q.dither(bg);
    // The last two arguments are the cell's place in the background. Plain error diffusion would
    // let the bright patch disturb the still pixels around it, and they would flicker when the
    // cell is drawn.
    const IndexedImage c = q.ditherAgainst(cell, bg, bgIdx, 30, 20);
    int changed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool moving = y >= 10 && y < 20 && x >= 12 && x < 28;
            // Row y and column x of the cell lie 20 down and 30 across in a background 100 wide,
            // so cell pixel (0, 0) is index 2030.
            const uint8_t want = bgIdx.index[static_cast<size_t>(y + 20) * 100 + x + 30];
            if (!moving) EXPECT_EQ(c.index[static_cast<size_t>(y) * 40 + x], want) << x << "," << y;
            else changed += c.index[static_cast<size_t>(y) * 40 + x] != want;
        }
    // The patch has 16 x 10 = 160 pixels, and over 100 must differ, so returning the background
    // unchanged would not pass.
    EXPECT_GT(changed, 100);
}

// A frame that changes only a small patch of its actor, and shades the rest a level or two
// differently (a lean of a fraction of a pixel), comes out of the scene's files with the indices
// of the frame before everywhere but the patch: error diffusion alone would carry the change on
// over the rest of the cell, and every tick would redraw (and the screen shimmer over) all of it.
struct ActorFrameCase {
    bool keyed;
    int shade;  // added to every channel outside the patch in the second frame
};
class ActorFrames : public ::testing::TestWithParam<ActorFrameCase> {};

TEST_P(ActorFrames, OnlyThePixelsThatChangeGetNewIndices) {
    const bool keyed = GetParam().keyed;
    const int shade = GetParam().shade;
    SceneArt art;
    art.title = "TEST";
    art.backgroundName = "bg.gif";
    art.background = gradientPicture(100, 80);
    Actor actor;
    actor.label = "A";
    actor.dest = {20, 10, 40, 30};
    actor.keyed = keyed;
    // A shaded figure over the whole cell (on exact black around it when keyed), then the same
    // with a small patch near the top left moved.
    QImage first(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool figure = !keyed || (x > 2 && x < 37);
            first.setPixel(x, y, figure ? qRgb(90 + x * 3, 40 + y * 5, 160 - x - y) : qRgb(0, 0, 0));
        }
    QImage second = first.copy();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (const QRgb c = first.pixel(x, y); (c & 0xffffff) != 0)
                second.setPixel(x, y, qRgb(qRed(c) + shade, qGreen(c) + shade, qBlue(c) + shade));
    const int px = 5, py = 3, pw = 6, ph = 5;
    for (int y = py; y < py + ph; ++y)
        for (int x = px; x < px + pw; ++x) second.setPixel(x, y, qRgb(230, 200, 60 + x * 9));
    actor.frames = {first, second};
    art.actors.push_back(actor);
    art.files.push_back({"cells.gif", 0, 0, 2, 1, 0, {}});
    const std::string dir = std::filesystem::path(tempPath("bg.gif")).parent_path().string();
    ASSERT_TRUE(writeScene(art, dir, "", nullptr));

    const IndexedImage sheet = readGif(dir + "/cells.gif");
    ASSERT_EQ(sheet.width, 80);
    auto at = [&](int cell, int x, int y) { return sheet.index[static_cast<size_t>(y) * 80 + cell * 40 + x]; };
    int outsideChanged = 0, insideChanged = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool patch = x >= px && x < px + pw && y >= py && y < py + ph;
            (patch ? insideChanged : outsideChanged) += at(0, x, y) != at(1, x, y);
        }
    EXPECT_EQ(outsideChanged, 0);
    EXPECT_GT(insideChanged, pw * ph / 2);
}

INSTANTIATE_TEST_SUITE_P(PlainAndKeyed, ActorFrames,
                         ::testing::Values(ActorFrameCase{false, 0}, ActorFrameCase{true, 0}, ActorFrameCase{false, 3},
                                           ActorFrameCase{true, 3}),
                         [](const ::testing::TestParamInfo<ActorFrameCase>& info) {
                             return std::string(info.param.keyed ? "Keyed" : "Plain") + "Shaded" +
                                    std::to_string(info.param.shade);
                         });

// Frames of one flat colour, each a little brighter than the last, and where the colour each
// index stands for ends up.
struct HeldRun {
    Quantizer q;
    int keyIndex;
    HeldDither frames;
    HeldRun() : q(greyPalette()), keyIndex(static_cast<int>(q.palette().size())), frames(q, 12, keyIndex) {}
    static std::vector<uint32_t> greyPalette() {
        QImage ramp(256, 1, QImage::Format_RGB32);
        for (int x = 0; x < 256; ++x) ramp.setPixel(x, 0, qRgb(std::max(x, 1), std::max(x, 1), std::max(x, 1)));
        return buildPalette({{&ramp, 1.0f}}, 255);
    }
    // The frame's indices, with exact black given the key as the scene's files do.
    IndexedImage next(const QImage& frame) {
        std::vector<int> pinned = q.unpinned(frame);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if ((frame.pixel(x, y) & 0xffffff) == 0) pinned[static_cast<size_t>(y) * frame.width() + x] = keyIndex;
        return frames.next(frame, pinned);
    }
    double meanGrey(const IndexedImage& img) const {
        double sum = 0;
        for (uint8_t i : img.index) sum += i == keyIndex ? 0 : (q.palette()[i] >> 8) & 0xff;
        return sum / static_cast<double>(img.index.size());
    }
};

QImage flat(int grey) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(qRgb(grey, grey, grey));
    return img;
}

TEST(HeldDither, HoldsSmallChangesButNeverLetsAFadeCreepPastTheTolerance) {
    HeldRun run;
    const IndexedImage start = run.next(flat(100));
    EXPECT_EQ(run.next(flat(106)).index, start.index);
    EXPECT_EQ(run.next(flat(112)).index, start.index);  // 12 from where the indices were chosen
    // 6 from the frame before but 18 from the colour the indices stand for: chosen afresh.
    const IndexedImage moved = run.next(flat(118));
    EXPECT_NEAR(run.meanGrey(moved), 118, 3);
    EXPECT_EQ(run.next(flat(124)).index, moved.index);
}

TEST(HeldDither, TheKeyIsNeitherHeldNorHeldOnTo) {
    struct Case {
        int before, after;  // grey of the frames; 0 is the key
        bool keyAfter;
    };
    for (const Case& c : {Case{0, 6, false}, Case{6, 0, true}, Case{6, 9, false}}) {
        HeldRun run;
        run.next(flat(c.before));
        const IndexedImage after = run.next(flat(c.after));
        const auto keyed = std::count(after.index.begin(), after.index.end(), static_cast<uint8_t>(run.keyIndex));
        EXPECT_EQ(keyed, c.keyAfter ? 256 : 0) << c.before << " -> " << c.after;
    }
}

TEST(Track, PeriodicTrackJoinsItsEnds) {
    // The keys are pairs of time and value, and 10 is the period. Time -3 must therefore wrap to
    // 7, and the last stretch runs from -2 at 7 back to 1 at 10.
    const Track t({{0, 1}, {3, 5}, {7, -2}}, 10);
    EXPECT_NEAR(t.at(0), 1, 1e-4);
    EXPECT_NEAR(t.at(3), 5, 1e-4);
    EXPECT_NEAR(t.at(10), t.at(0), 1e-4);
    EXPECT_NEAR(t.at(-3), t.at(7), 1e-4);
    // Steps across the wrap are no larger than steps elsewhere of the same size.
    EXPECT_LT(std::fabs(t.at(9.9f) - t.at(10.1f)), 0.6f);
}

TEST(Track, ClampedTrackHoldsItsEndValues) {
    // Without a period the track does not wrap. Time 3.5 is midway between the keys at 2 and 5, so
    // the value is midway between 4 and 8.
    const Track t({{2, 4}, {5, 8}});
    EXPECT_FLOAT_EQ(t.at(0), 4);
    EXPECT_FLOAT_EQ(t.at(9), 8);
    EXPECT_NEAR(t.at(3.5f), 6, 0.01);
}

TEST(Rig, ReachJointKeepsBoneLengthsAndClampsFarTargets) {
    struct Case {
        QPointF root, target;
        float upper, lower;
    };
    // The first two targets are within reach, at about 31.6 of 40 and 35 of 45. The third is 100
    // away with only 40 of bone.
    for (const Case& c : {Case{{0, 0}, {30, 10}, 20, 20}, Case{{5, 5}, {5, 40}, 20, 25}, Case{{0, 0}, {100, 0}, 20, 20}}) {
        // A copy, because reachJoint pulls a target that is too far back to where the limb can
        // reach. The lower bone is then measured to the moved point.
        QPointF t = c.target;
        const QPointF j = reachJoint(c.root, t, c.upper, c.lower, 1);
        EXPECT_NEAR(std::hypot(j.x() - c.root.x(), j.y() - c.root.y()), c.upper, 0.05);
        EXPECT_NEAR(std::hypot(t.x() - j.x(), t.y() - j.y()), c.lower, 0.05);
    }
}

TEST(Synth, LoopJoinIsNoRougherThanItsInside) {
    Noise n(5);
    Biquad lp = Biquad::lowpass(22050, 800);
    std::vector<float> s(6000);
    // The low-pass makes neighbouring samples alike, so a bad join would stand out; in raw white
    // noise it would be lost among steps just as large.
    for (float& v : s) v = lp(n.white());
    // The source holds 6000 samples, the sum of the two lengths passed here.
    const auto loop = makeLoop(s, 5000, 1000);
    double mean = 0;
    for (size_t i = 1; i < loop.size(); ++i) mean += std::fabs(loop[i] - loop[i - 1]);
    mean /= loop.size() - 1;
    // The last sample is followed by the first when the loop repeats, so that step is held to
    // three times the average inside.
    EXPECT_LE(std::fabs(loop.front() - loop.back()), 3 * mean);
}

// A loop turned to its quietest rising zero crossing is the same loop, only started elsewhere.
TEST(Synth, LoopIsTurnedToStartAtARisingZeroCrossing) {
    std::vector<float> s(441);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * 3 * (i + 37.3f) / s.size()) + 0.1f;
    std::vector<float> turned = s;
    startAtZeroCrossing(turned);
    EXPECT_LT(turned.back(), 0.0f);
    EXPECT_GE(turned.front(), 0.0f);
    std::vector<float> twice = s;
    twice.insert(twice.end(), s.begin(), s.end());
    EXPECT_NE(std::search(twice.begin(), twice.end(), turned.begin(), turned.end()), twice.end())
        << "not a turn of the same loop";
}

TEST(Synth, OffsetIsTakenOutOfLoopsAndOneShots) {
    for (bool loops : {true, false}) {
        std::vector<float> s(22050);
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f + 0.4f * std::sin(6.2831853f * 220 * i / 22050.0f);
        removeOffset(s, loops, 22050);
        double mean = 0;
        for (size_t i = s.size() / 2; i < s.size(); ++i) mean += s[i];
        EXPECT_NEAR(mean / (s.size() / 2), 0.0, 0.005) << (loops ? "loop" : "one-shot");
    }
}

// A loop in a room stays a loop: the room's tail of its end sounds on at its start, so the joint
// carries the reverberation through instead of cutting it off.
TEST(Synth, RoomTailOfALoopWrapsRoundToItsStart) {
    std::vector<float> s(8000, 0.0f);
    s[6000] = 0.8f;  // one click, late in the loop
    const Room room{1.0f, 0.5f, 0.3f, 0.5f, 5};
    std::vector<float> loop = s;
    applyRoom(loop, room, 22050, true);
    ASSERT_EQ(loop.size(), s.size());
    double headEnergy = 0;
    for (int i = 0; i < 2000; ++i) headEnergy += loop[i] * loop[i];
    EXPECT_GT(headEnergy, 1e-4) << "the tail did not carry round the joint";
    std::vector<float> oneShot = s;
    applyRoom(oneShot, room, 22050, false);
    EXPECT_GT(oneShot.size(), s.size()) << "a one-shot gains its room's tail";
    EXPECT_LT(std::fabs(oneShot.back()), 1e-3f);
    for (const std::vector<float>* w : {&loop, &oneShot}) {
        float peak = 0;
        for (float v : *w) peak = std::max(peak, std::fabs(v));
        EXPECT_NEAR(peak, 0.8f, 1e-4f) << "the peak moved";
    }
}

// A voice follows its pitch line: the cycles counted in its middle stretch match the key there.
TEST(Voice, FollowsItsPitchLine) {
    VoiceLine line;
    line.pitch = {{0, 110}, {0.5f, 110}};
    line.loud = {{0, 1}, {0.5f, 1}};
    line.vowel = {{0, vowels::kAa}};
    line.vibratoSemitones = 0, line.jitter = 0, line.breath = 0, line.tailSeconds = 0.05f;
    const std::vector<float> s = synthVoice(line, 22050);
    ASSERT_GE(s.size(), size_t(22050 * 0.5));
    // Autocorrelation over a window in the middle peaks at the period of 110 Hz.
    int bestLag = 0;
    double best = -1;
    for (int lag = 100; lag < 400; ++lag) {
        double r = 0;
        for (int i = 4000; i < 8000; ++i) r += double(s[i]) * s[i + lag];
        if (r > best) best = r, bestLag = lag;
    }
    EXPECT_NEAR(22050.0 / bestLag, 110.0, 2.0);
}

}  // namespace
}  // namespace assetgen
