// The OpenAL sound service on OpenAL Soft's null driver (ctest selects it), with wave files
// written by libsndfile into a temporary directory.
#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/InChildProcess.h"
#include "platform/openal/CaseFiles.h"
#include "platform/openal/OpenAlSound.h"
#include "platform/openal/SoundConvert.h"

namespace vorka::openal {
namespace {

namespace fs = std::filesystem;
using platform::SoundBuffer;
using platform::SoundDevice;

constexpr double kPi = 3.14159265358979323846;

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
public:
    // mkdtemp fills in the six X characters in place, so it needs a writable string and not a
    // literal. The name is stored only after that, and a failure throws, so no test runs with an
    // empty path.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "vorka-openal-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the whole test run. A tone file with mode 0 still goes away, because unlinking
    // needs rights on the directory and not on the file.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Only joins the names. Nothing is created or checked, so tests also use it to build paths
    // that must not exist, such as "nodir/exact.wav".
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The defaults give 22050 * 0.5 = 11025 mono frames, or 22050 bytes as 16-bit samples. Keep the
// order of the fields: the table of encodings fills rate, channels, format and seconds by position
// and leaves amplitude and hz at their defaults.
struct WaveSpec {
    int rate = 22050;
    int channels = 1;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    double seconds = 0.5;
    double amplitude = 0.5;  // of full scale
    double hz = 440.0;
};

// Writes a sine wave (the same on every channel) and returns the number of frames written.
sf_count_t WriteSine(const std::string& path, const WaveSpec& wave) {
    SF_INFO info{};
    info.samplerate = wave.rate;
    info.channels = wave.channels;
    info.format = wave.format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error(std::string("cannot write test wave: ") + sf_strerror(nullptr));
    // The cast drops a fraction of a frame: 0.05 s at 22050 Hz is 1102.5 and gives 1102 frames. A
    // length of 0.0 s gives no frames at all, which leaves a file with a header and no samples.
    const auto frames = static_cast<sf_count_t>(wave.rate * wave.seconds);
    std::vector<double> data(static_cast<size_t>(frames * wave.channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        const double v = wave.amplitude * std::sin(2.0 * kPi * wave.hz * static_cast<double>(i) / wave.rate);
        // Samples are interleaved, one value per channel in each frame. In a stereo wave, channel
        // 1 of frame 2 is at index 2 * 2 + 1 = 5.
        for (int c = 0; c < wave.channels; ++c) data[static_cast<size_t>(i * wave.channels + c)] = v;
    }
    // The "writef" call counts frames, not single samples, so the result compares directly with
    // frames whatever the number of channels. The file is closed before the check, so the handle
    // is released even when the check throws.
    const sf_count_t written = sf_writef_double(f, data.data(), frames);
    sf_close(f);
    if (written != frames) throw std::runtime_error("short write of test wave");
    return frames;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs body and returns the number of the RuntimeError it throws; 0 when it does not throw.
template <typename F>
int32_t ErrorOf(F&& body) {
    // Only RuntimeError is turned into a number. Any other exception passes through to GoogleTest
    // and fails the test, so it can't be mistaken for the 0 of a body that ran to its end.
    try {
        body();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// ---- Pure helpers ----------------------------------------------------------------------------

TEST(OpenAlGain, HundredthsOfDecibelMapToLinearGain) {
    struct Case {
        int32_t hundredthsDb;
        float gain;
    };
    // The gain is 10 to the power of n / 2000: -2000 is -20 dB and gives 0.1, and -250 is -2.5 dB
    // and gives about 0.75. Values above 0 are held at full gain, and from -10000 down the result
    // is exactly zero and no longer follows the curve.
    const Case cases[] = {
        {0, 1.0f},         {-2000, 0.1f},     {-4000, 0.01f},  {-250, 0.7498942f},
        {-6000, 0.001f},   {-9999, 1.0011e-5f}, {-10000, 0.0f}, {-20000, 0.0f},
        {100, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hundredthsDb);
        // The tolerance is 0.01 % of the expected gain plus a tiny fixed part, which gives the
        // zero entries some room. That room would also accept a very small gain, so -10000 is
        // compared exactly after the loop.
        EXPECT_NEAR(GainFromHundredthsDb(c.hundredthsDb), c.gain, c.gain * 1e-4f + 1e-9f);
    }
    EXPECT_EQ(GainFromHundredthsDb(-10000), 0.0f);  // silent, not merely very quiet
    EXPECT_EQ(GainFromHundredthsDb(0), 1.0f);
}

TEST(OpenAlErrors, AlAndAlcCodesMapToRuntimeNumbers) {
    struct Case {
        int code;
        int32_t number;
    };
    // The last entry is not an AL error code. It pins the fallback: an unknown code becomes the
    // general failure number and not 0, which would read as success.
    const Case al[] = {
        {AL_NO_ERROR, 0},
        {AL_INVALID_NAME, err::InvalidParams},
        {AL_INVALID_ENUM, err::InvalidParams},
        {AL_INVALID_VALUE, err::InvalidParams},
        {AL_INVALID_OPERATION, err::Fail},
        {AL_OUT_OF_MEMORY, err::OutOfMemory},
        {0x1234, err::Fail},
    };
    for (const Case& c : al) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AlErrorNumber(c.code), c.number);
    }
    // AL and ALC need separate tables because their codes overlap. AL_INVALID_NAME and
    // ALC_INVALID_DEVICE have the same value, yet one means bad parameters and the other no sound
    // driver.
    const Case alc[] = {
        {ALC_NO_ERROR, 0},
        {ALC_INVALID_DEVICE, err::SoundNoDriver},
        {ALC_INVALID_CONTEXT, err::Fail},
        {ALC_INVALID_ENUM, err::InvalidParams},
        {ALC_INVALID_VALUE, err::InvalidParams},
        {ALC_OUT_OF_MEMORY, err::OutOfMemory},
    };
    for (const Case& c : alc) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AlcErrorNumber(c.code), c.number);
    }
}

TEST(OpenAlSamples, MonoAndStereoPassThroughWiderLayoutsAverageToMono) {
    const std::vector<int16_t> stereo = {1, -1, 32767, -32768};
    const Pcm16 two = ToMonoOrStereo(stereo, 2);
    EXPECT_EQ(two.channels, 2);
    EXPECT_EQ(two.samples, stereo);

    const Pcm16 one = ToMonoOrStereo({5, -7, 9}, 1);
    EXPECT_EQ(one.channels, 1);
    EXPECT_EQ(one.samples, (std::vector<int16_t>{5, -7, 9}));

    // Three frames of three channels; extremes must not overflow the sum.
    const Pcm16 three = ToMonoOrStereo({32767, 32767, 32767, -32768, -32768, -32768, 30, 0, -3}, 3);
    // The sum of three full-scale samples, 3 * 32767 = 98301, needs more than 16 bits, while their
    // average fits again. The last frame gives (30 + 0 - 3) / 3 = 9.
    EXPECT_EQ(three.channels, 1);
    EXPECT_EQ(three.samples, (std::vector<int16_t>{32767, -32768, 9}));

    // Six channels (5.1): one output frame per input frame.
    const Pcm16 six = ToMonoOrStereo(std::vector<int16_t>(12, 600), 6);
    EXPECT_EQ(six.channels, 1);
    EXPECT_EQ(six.samples, (std::vector<int16_t>{600, 600}));
}

TEST(OpenAlFiles, NamesResolveExactlyFirstThenByCaseInSortedOrder) {
    TempDir dir;
    // The pairs that differ only in case need a case-sensitive file system. On one that ignores
    // case the second write would replace the first file, and the expected names would not exist.
    WriteText(dir.file("exact.wav"), "x");
    WriteText(dir.file("EXACT.WAV"), "x");
    WriteText(dir.file("b_Upper.WAV"), "x");
    WriteText(dir.file("B_upper.wav"), "x");
    // The two directories cover different paths: "folder.wav" has no other match, so the search
    // finds nothing, while "Mixed.wav" has to be passed over in favour of the file that sorts
    // after it.
    fs::create_directory(dir.path() / "folder.wav");
    fs::create_directory(dir.path() / "Mixed.wav");
    WriteText(dir.file("mixed.WAV"), "x");

    struct Case {
        std::string asked;
        std::string found;  // file name in dir, empty when none
    };
    const Case cases[] = {
        {"exact.wav", "exact.wav"},
        {"EXACT.WAV", "EXACT.WAV"},
        {"Exact.Wav", "EXACT.WAV"},    // sorted: upper case sorts first
        {"b_upper.wav", "B_upper.wav"},
        {"folder.wav", ""},            // a directory is not a sound file
        {"mixed.wav", "mixed.WAV"},    // skips the directory that sorts first
        {"missing.wav", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(ResolveCaseInsensitive(dir.file(c.asked)), c.found.empty() ? "" : dir.file(c.found));
    }
    // A missing directory, an empty name and a path that ends in a slash all give an empty result,
    // not an exception.
    EXPECT_EQ(ResolveCaseInsensitive(dir.file("nodir/exact.wav")), "");
    EXPECT_EQ(ResolveCaseInsensitive(""), "");
    EXPECT_EQ(ResolveCaseInsensitive(dir.path().string() + "/"), "");
}

// A FIFO, or a link to a device, of a wave's name is passed over like a directory: a regular file
// of the same name in another case is found instead, or nothing is.
TEST(OpenAlFiles, OnlyRegularFilesAreWaveFiles) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("both.wav").c_str(), 0600), 0);
    WriteText(dir.file("BOTH.WAV"), "x");
    ASSERT_EQ(::mkfifo(dir.file("pipe.wav").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() / "zero.wav");
    fs::create_symlink(dir.file("BOTH.WAV"), dir.path() / "linked.wav");
    struct Case {
        std::string asked;
        std::string found;  // file name in dir, empty when none
    };
    const Case cases[] = {
        {"both.wav", "BOTH.WAV"}, {"pipe.wav", ""}, {"PIPE.WAV", ""}, {"zero.wav", ""}, {"linked.wav", "linked.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(ResolveCaseInsensitive(dir.file(c.asked)), c.found.empty() ? "" : dir.file(c.found));
    }
}

// ---- The device on the null driver -----------------------------------------------------------

class OpenAlDeviceTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body, so no test has
    // to check device_ for null. Only RuntimeError leads to a skip; any other exception counts as
    // a failure.
    void SetUp() override {
        try {
            device_ = system_.createDevice();
        } catch (const RuntimeError& e) {
            GTEST_SKIP() << "no OpenAL device, not even the null driver (ALSOFT_DRIVERS=null): "
                         << e.what();
        }
        tone_ = dir_.file("tone.wav");
        toneFrames_ = WriteSine(tone_, WaveSpec{});
    }

    OpenAlSoundSystem system_;
    // Declared after system_ and so destroyed before it. Buffers are locals of the test bodies and
    // are gone before either, except where a test resets the device on purpose.
    std::unique_ptr<SoundDevice> device_;
    TempDir dir_;
    std::string tone_;
    sf_count_t toneFrames_ = 0;
};

TEST_F(OpenAlDeviceTest, NewBufferIsStoppedAtStartWithTheFileSamples) {
    auto buffer = device_->createBuffer(tone_);
    EXPECT_EQ(buffer->status(), 0u);
    const SourceState s = InspectBuffer(*buffer);
    // AL_INITIAL belongs to a source that has never played. A status of 0 alone would not show
    // this, since paused and finished voices report 0 too.
    EXPECT_EQ(s.state, AL_INITIAL);
    EXPECT_EQ(s.sampleOffset, 0);
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.frequency, 22050);
    EXPECT_EQ(s.frames, toneFrames_);
    EXPECT_FALSE(s.looping);
    EXPECT_NE(s.attachedBuffer, 0u);
}

TEST_F(OpenAlDeviceTest, DecodesOtherEncodingsToSixteenBitMonoOrStereo) {
    struct Case {
        const char* name;
        WaveSpec wave;
        int channels;
    };
    // The tone is the same on every channel, so averaging the four-channel file down to mono
    // leaves its shape alone. The last number in each row is the channel count expected after that
    // conversion.
    const Case cases[] = {
        {"u8_stereo.wav", {11025, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 0.2}, 2},
        {"pcm24.wav", {44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 0.1}, 1},
        {"float_quad.wav", {48000, 4, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.1}, 1},
        {"adpcm.wav", {22050, 1, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 0.1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sf_count_t frames = WriteSine(dir_.file(c.name), c.wave);
        auto buffer = device_->createBuffer(dir_.file(c.name));
        const SourceState s = InspectBuffer(*buffer);
        EXPECT_EQ(s.channels, c.channels);
        EXPECT_EQ(s.frequency, c.wave.rate);
        // Block-coded files may pad the last block.
        EXPECT_GE(s.frames, frames);
        // The lower bound shows that no frame is lost, and the upper one catches samples counted
        // as frames: the stereo file has 2205 frames, so 2205 to 3228 pass, while its 4410 samples
        // would not.
        EXPECT_LT(s.frames, frames + 1024);
    }
}

TEST_F(OpenAlDeviceTest, FileFailuresCarryTheirNumbers) {
    WriteText(dir_.file("notes.wav"), "this is text, not a wave file\n");
    WriteText(dir_.file("empty.wav"), "");
    WriteSine(dir_.file("silent.wav"), WaveSpec{.seconds = 0.0});

    struct Case {
        std::string path;
        int32_t number;
    };
    // The table separates a path that leads to no file, which includes a directory, from a file
    // that exists but can't be decoded. The last row expects 0, so the other rows can't pass just
    // because every load fails.
    const Case cases[] = {
        {dir_.file("missing.wav"), err::FileNotFound},
        {dir_.file("nodir/tone.wav"), err::FileNotFound},
        {dir_.file("notes.wav"), err::SoundBadFormat},
        {dir_.file("empty.wav"), err::SoundBadFormat},
        {dir_.file("silent.wav"), err::SoundBadFormat},  // a header without samples
        {dir_.path().string(), err::FileNotFound},
        {dir_.file("TONE.WAV"), 0},  // found without regard to case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ErrorOf([&] { device_->createBuffer(c.path); }), c.number);
    }
}

// A wave that is not a regular file fails at once as a missing one, instead of waiting on a FIFO
// for a writer or reading a device.
TEST_F(OpenAlDeviceTest, WhatIsNotARegularFileIsNotFoundAtOnce) {
    ASSERT_EQ(::mkfifo(dir_.file("pipe.wav").c_str(), 0600), 0);
    fs::create_symlink(dir_.file("pipe.wav"), dir_.path() / "linked.wav");
    fs::create_symlink("/dev/zero", dir_.path() / "zero.wav");
    for (const char* name : {"pipe.wav", "PIPE.WAV", "linked.wav", "zero.wav"}) {
        SCOPED_TRACE(name);
        const std::optional<int32_t> number =
            testing::InChildProcess([&] { return ErrorOf([&] { device_->createBuffer(dir_.file(name)); }); });
        EXPECT_EQ(number, std::optional<int32_t>(err::FileNotFound)) << "(none: the wave was waited on)";
    }
}

TEST_F(OpenAlDeviceTest, UnreadableFileIsPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file (ctest runs this as an unprivileged user)";
    ASSERT_EQ(::chmod(tone_.c_str(), 0), 0);
    EXPECT_EQ(ErrorOf([&] { device_->createBuffer(tone_); }), err::PermissionDenied);
}

TEST_F(OpenAlDeviceTest, DuplicatesShareOneAlBufferAndPlayIndependently) {
    auto original = device_->createBuffer(tone_);
    auto first = device_->duplicate(original);
    auto second = device_->duplicate(original);
    const std::vector<std::shared_ptr<SoundBuffer>> voices = {original, first, second};

    // attachedBuffer names the sample data and source names the voice that plays it. OpenAL lets
    // many sources share one buffer, so equal buffers with different sources mean shared memory
    // but separate position, state and volume.
    const SourceState o = InspectBuffer(*original), a = InspectBuffer(*first), b = InspectBuffer(*second);
    EXPECT_EQ(a.attachedBuffer, o.attachedBuffer);
    EXPECT_EQ(b.attachedBuffer, o.attachedBuffer);
    EXPECT_NE(a.source, o.source);
    EXPECT_NE(b.source, o.source);
    EXPECT_NE(a.source, b.source);
    EXPECT_EQ(b.frames, o.frames);

    // Looping keeps the half-second tone from ending by itself on a slow machine, so each later
    // change of status comes from stop(). The status stays plain StatusPlaying; looping adds no
    // flag of its own.
    for (auto& v : voices) v->play(platform::snd::PlayLooping);
    for (auto& v : voices) EXPECT_EQ(v->status(), platform::snd::StatusPlaying);

    // Stopping one voice leaves the others playing.
    first->stop();
    EXPECT_EQ(first->status(), 0u);
    EXPECT_EQ(original->status(), platform::snd::StatusPlaying);
    EXPECT_EQ(second->status(), platform::snd::StatusPlaying);

    for (auto& v : voices) v->stop();
    for (auto& v : voices) {
        EXPECT_EQ(v->status(), 0u);
        // stop() pauses the source, because a real OpenAL stop would put its position back to the
        // start.
        EXPECT_EQ(InspectBuffer(*v).state, AL_PAUSED);  // stopped, position kept
    }
}

TEST_F(OpenAlDeviceTest, SharedSamplesLiveUntilTheirLastVoiceIsGone) {
    auto original = device_->createBuffer(tone_);
    auto copy = device_->duplicate(original);
    // The name is taken while the first voice still exists and is then looked up twice: it must be
    // valid as long as the copy lives and gone once the copy is released too.
    const ALuint name = InspectBuffer(*original).attachedBuffer;

    original.reset();
    copy->play(0);
    EXPECT_EQ(copy->status(), platform::snd::StatusPlaying);
    EXPECT_TRUE(alIsBuffer(name));

    copy.reset();
    EXPECT_FALSE(alIsBuffer(name));
}

TEST_F(OpenAlDeviceTest, BuffersOutliveTheDeviceObject) {
    auto buffer = device_->createBuffer(tone_);
    // From here on the buffer has to keep alive whatever it needs for playing, since the test no
    // longer owns a device.
    device_.reset();
    buffer->play(platform::snd::PlayLooping);
    EXPECT_EQ(buffer->status(), platform::snd::StatusPlaying);
    buffer->stop();
    EXPECT_EQ(buffer->status(), 0u);
}

TEST_F(OpenAlDeviceTest, StopKeepsThePositionAndZeroRewinds) {
    auto buffer = device_->createBuffer(tone_);
    // Half of 11025 frames is 5512 after integer division, which is byte position 11024.
    // setPosition takes bytes, while InspectBuffer reports frames.
    const int half = static_cast<int>(toneFrames_ / 2);
    const uint32_t halfBytes = static_cast<uint32_t>(half) * 2;  // 16-bit mono

    // Positioned while stopped: the next play starts there.
    buffer->setPosition(halfBytes);
    buffer->play(platform::snd::PlayLooping);
    buffer->stop();
    const SourceState paused = InspectBuffer(*buffer);
    EXPECT_EQ(paused.state, AL_PAUSED);
    // A lower bound and not an exact value, because the driver may mix some frames between play()
    // and stop().
    EXPECT_GE(paused.sampleOffset, half);

    // Play after stop resumes instead of restarting.
    buffer->play(platform::snd::PlayLooping);
    EXPECT_GE(InspectBuffer(*buffer).sampleOffset, paused.sampleOffset);
    buffer->stop();

    // Rewinding a paused voice moves its position and does not start it, so the status stays 0.
    buffer->setPosition(0);
    const SourceState rewound = InspectBuffer(*buffer);
    EXPECT_EQ(rewound.sampleOffset, 0);
    EXPECT_EQ(buffer->status(), 0u);

    // Positions are bytes of the 16-bit samples; past the end is refused.
    EXPECT_EQ(ErrorOf([&] { buffer->setPosition(static_cast<uint32_t>(toneFrames_) * 2); }),
              err::InvalidParams);
}

TEST_F(OpenAlDeviceTest, PlayWhilePlayingContinuesAndOnlyChangesLooping) {
    auto buffer = device_->createBuffer(tone_);
    buffer->play(platform::snd::PlayLooping);
    // Three quarters of 11025 is frame 8268, which leaves 2757 frames or about an eighth of a
    // second before the end.
    const int nearEnd = static_cast<int>(toneFrames_ * 3 / 4);
    buffer->setPosition(static_cast<uint32_t>(nearEnd) * 2);  // jumps while playing
    EXPECT_TRUE(InspectBuffer(*buffer).looping);

    buffer->play(0);
    const SourceState s = InspectBuffer(*buffer);
    EXPECT_FALSE(s.looping);
    // Without looping the voice may already have run out when it is inspected, and a stopped
    // source reports position 0. The position is therefore compared only while it still plays.
    if (s.state == AL_PLAYING) {
        EXPECT_GE(s.sampleOffset, nearEnd);
    }

    buffer->setPosition(0);  // rewinds a playing voice without stopping it
    buffer->play(platform::snd::PlayLooping);
    EXPECT_TRUE(InspectBuffer(*buffer).looping);
    EXPECT_LT(InspectBuffer(*buffer).sampleOffset, nearEnd);
    EXPECT_EQ(buffer->status(), platform::snd::StatusPlaying);
}

TEST_F(OpenAlDeviceTest, VolumeSetsTheSourceGain) {
    auto buffer = device_->createBuffer(tone_);
    // The silent value comes last on purpose: the check after the two refused volumes expects a
    // gain of 0 and would fail with another final entry.
    const int32_t volumes[] = {0, -250, -2000, -4000, -10000};
    for (int32_t v : volumes) {
        SCOPED_TRACE(v);
        buffer->setVolume(v);
        EXPECT_FLOAT_EQ(InspectBuffer(*buffer).gain, GainFromHundredthsDb(v));
    }
    // 1 and -10001 lie just outside the accepted range of -10000 to 0. GainFromHundredthsDb holds
    // such values at its ends, but setVolume refuses them.
    EXPECT_EQ(ErrorOf([&] { buffer->setVolume(1); }), err::InvalidParams);
    EXPECT_EQ(ErrorOf([&] { buffer->setVolume(-10001); }), err::InvalidParams);
    EXPECT_EQ(InspectBuffer(*buffer).gain, 0.0f);  // refused values leave it unchanged
}

TEST_F(OpenAlDeviceTest, CooperativeLevelAcceptsDirectSoundLevelsOnly) {
    for (int level : {1, 2, 3, 4}) EXPECT_EQ(ErrorOf([&] { device_->setCooperativeLevel(42, level); }), 0);
    for (int level : {0, 5, -1}) {
        EXPECT_EQ(ErrorOf([&] { device_->setCooperativeLevel(42, level); }), err::InvalidParams);
    }
}

TEST_F(OpenAlDeviceTest, DuplicateRefusesBuffersOfAnotherDevice) {
    auto other = system_.createDevice();
    // OpenAL buffers belong to one device, so a voice of another device can't be attached to the
    // same samples. A duplicate of a foreign buffer is therefore refused, with the same number as
    // a null one.
    auto foreign = other->createBuffer(tone_);
    EXPECT_EQ(ErrorOf([&] { device_->duplicate(foreign); }), err::InvalidParams);
    EXPECT_EQ(ErrorOf([&] { device_->duplicate(nullptr); }), err::InvalidParams);
    // Both devices work side by side.
    auto mine = device_->createBuffer(tone_);
    foreign->play(platform::snd::PlayLooping);
    mine->play(platform::snd::PlayLooping);
    EXPECT_EQ(foreign->status(), platform::snd::StatusPlaying);
    EXPECT_EQ(mine->status(), platform::snd::StatusPlaying);
}

// The null driver mixes in real time, so a short one-shot ends by itself after about its length.
TEST_F(OpenAlDeviceTest, OneShotStopsPlayingOnItsOwn) {
    const std::string blip = dir_.file("blip.wav");
    WriteSine(blip, WaveSpec{.seconds = 0.05});
    auto buffer = device_->createBuffer(blip);
    buffer->play(0);
    EXPECT_EQ(buffer->status(), platform::snd::StatusPlaying);
    // The limit turns a voice that never ends into a failed check instead of a hang, and the
    // steady clock keeps changes of the system time out of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (buffer->status() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(buffer->status(), 0u);
    // A voice that runs out ends as AL_STOPPED, while stop() leaves AL_PAUSED. That is how a
    // finished sound, which starts again from the beginning, differs from a halted one, which
    // resumes.
    EXPECT_EQ(InspectBuffer(*buffer).state, AL_STOPPED);

    // A finished one-shot plays again from the start.
    buffer->play(0);
    EXPECT_EQ(buffer->status(), platform::snd::StatusPlaying);
}


// The mixer is opened for what the saver plays, so it neither resamples every wave nor wakes
// more often than a screen saver needs.
TEST_F(OpenAlDeviceTest, MixerRunsAtTheWavesRateWithFewVoicesAndNoHrtf) {
    const MixerState m = InspectMixer(*device_);
    EXPECT_EQ(m.frequency, 22050);
    EXPECT_GT(m.refresh, 0);
    EXPECT_LE(m.refresh, 25);
    EXPECT_GE(m.monoSources, 16) << "a scene may play sixteen buffers of one wave";
    EXPECT_LE(m.monoSources, 64);
    EXPECT_LE(m.stereoSources, 16);
    EXPECT_FALSE(m.hrtf);
}

// Polls `done` every 5 ms for up to 5 s (the null driver mixes in real time).
template <class Done>
bool Eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The mixer rests while nothing plays (a fresh device, after a stop, after a one-shot ended) and
// wakes for any voice that starts: a resting device would leave that voice where it is.
TEST_F(OpenAlDeviceTest, MixerRestsWhileNothingPlaysAndWakesForAVoice) {
    const auto resting = [&] { return InspectMixer(*device_).resting; };
    const auto advancesPast = [](SoundBuffer& b, int frames) {
        return Eventually([&] { return InspectBuffer(b).sampleOffset > frames; });
    };
    EXPECT_TRUE(Eventually(resting)) << "a fresh device mixes silence";

    const std::string drone = dir_.file("drone.wav");
    WriteSine(drone, WaveSpec{.seconds = 2.0});  // longer than every wait below, so no wrap
    auto loop = device_->createBuffer(drone);
    loop->play(platform::snd::PlayLooping);
    EXPECT_FALSE(resting());
    // Longer than the device's rest hold: a looping voice keeps it mixing.
    EXPECT_TRUE(advancesPast(*loop, 22050 / 2 + 100)) << "the looping voice stands still";
    EXPECT_FALSE(resting());

    loop->stop();
    EXPECT_TRUE(Eventually(resting)) << "a stopped loop leaves the device mixing";

    const std::string blip = dir_.file("blip.wav");
    WriteSine(blip, WaveSpec{.seconds = 0.05});
    auto once = device_->createBuffer(blip);
    once->play(0);
    EXPECT_FALSE(resting());
    EXPECT_TRUE(Eventually([&] { return once->status() == 0; })) << "the one-shot never ended";
    EXPECT_TRUE(Eventually(resting)) << "an ended one-shot leaves the device mixing";

    // From rest, the stopped loop plays on from where it stood.
    const int stoodAt = InspectBuffer(*loop).sampleOffset;
    loop->play(platform::snd::PlayLooping);
    EXPECT_TRUE(advancesPast(*loop, stoodAt + 2205)) << "the woken device does not mix";

    // A loop released while it plays leaves nothing to mix.
    loop.reset();
    EXPECT_TRUE(Eventually(resting)) << "a released loop keeps the device mixing";
}

// ---- Runs in a process of its own ------------------------------------------------------------
// OpenAL Soft reads ALSOFT_DRIVERS and ALSOFT_CONF once per process, so checks that need another
// driver run this test binary again with one disabled test selected and the environment changed.

extern "C" char** environ;

// Runs the disabled test `name` of this binary with `overrides` added to the environment and
// returns its exit status (-1 when it could not run or did not exit normally).
int RunDisabledTest(const std::string& name, const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        // Overridden variables are left out here and added once below. With two entries for one
        // name, the child could read the old value.
        if (!overrides.count(key)) env.push_back(entry);
    }
    for (const auto& [key, value] : overrides) env.push_back(key + "=" + value);
    std::vector<char*> envp;
    // envp points into the strings of env, so env must not grow or change from here until the
    // spawn. The closing null pointer marks the end of the list.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string exe = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + name;
    // The filter alone is not enough: GoogleTest passes over tests whose name starts with
    // DISABLED_ unless this flag is given.
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe.data(), filter.data(), disabled.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    // A child killed by a signal, for instance after a crash, has no exit status and is reported
    // as -1. A skipped test exits with 0 just like a passed one, so callers that need to know the
    // difference must look for another sign.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(OpenAlNoDriver, DISABLED_CreateDeviceFails) {
    OpenAlSoundSystem system;
    EXPECT_EQ(ErrorOf([&] { system.createDevice(); }), err::SoundNoDriver);
}

TEST(OpenAlNoDriver, DeviceOpenWithoutAnyDriverIsNoDriver) {
    // main sets ALSOFT_DRIVERS only when it is unset, so the unknown driver name reaches the
    // child's OpenAL. The 0 expected here means that the child's own check passed, not that a
    // device opened.
    EXPECT_EQ(RunDisabledTest("OpenAlNoDriver.DISABLED_CreateDeviceFails",
                              {{"ALSOFT_DRIVERS", "no-such-driver"}}),
              0);
}

// A user who names an OpenAL Soft configuration of their own keeps it: ours is not laid over it.
TEST(OpenAlUsersConfig, DISABLED_MixesAsConfigured) {
    const char* expected = std::getenv("VORKA_TEST_MIXES");
    if (!expected) GTEST_SKIP() << "run by OpenAlUsersConfig.DecidesOverOurs";
    OpenAlSoundSystem system;
    const auto device = system.createDevice();
    const MixerState m = InspectMixer(*device);
    EXPECT_NEAR(m.refresh, std::atoi(expected), 1) << "(the library rounds its period to whole blocks)";
    EXPECT_GT(m.monoSources, 64) << "the library's own number of voices";
    EXPECT_EQ(std::getenv("ALSOFT_CONF") != nullptr, true) << "the user's setting is left in place";
}

TEST(OpenAlUsersConfig, DecidesOverOurs) {
    TempDir dir;
    // 4410 frames of the library's 44100 Hz default: ten mixes a second at any rate.
    WriteText(dir.file("alsoft.conf"), "[general]\nperiod_size=4410\n");
    EXPECT_EQ(RunDisabledTest("OpenAlUsersConfig.DISABLED_MixesAsConfigured",
                              {{"ALSOFT_DRIVERS", "null"},
                               {"ALSOFT_CONF", dir.file("alsoft.conf")},
                               {"VORKA_TEST_MIXES", "10"}}),
              0);
}

// Plays a 0.2 s tone at full volume, silenced, at -20 dB and at -40 dB, one after the other with
// gaps of silence, into the wave driver's output file.
TEST(OpenAlWaveOutput, DISABLED_PlayTonesAtFourVolumes) {
    const char* dir = std::getenv("VORKA_TEST_WAVE_DIR");
    if (!dir) GTEST_SKIP() << "run by OpenAlWaveOutput.PlayedSoundsHaveTheirVolume";
    OpenAlSoundSystem system;
    std::unique_ptr<SoundDevice> device;
    try {
        device = system.createDevice();
    } catch (const RuntimeError& e) {
        GTEST_SKIP() << "wave driver unavailable: " << e.what();
    }
    auto tone = device->createBuffer(std::string(dir) + "/tone.wav");
    // The silenced play stands between audible ones, so if it were heard the parent would find
    // four bursts instead of three. Each play has to finish before the next begins, or the volume
    // would change in the middle of a tone.
    for (int32_t volume : {0, -10000, -2000, -4000}) {
        tone->setVolume(volume);
        tone->play(0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (tone->status() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(tone->status(), 0u);
        // 80 ms are 1764 frames at 22050 Hz, well above the 400 silent frames that FindBursts
        // needs to split two tones.
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
    // A buffer goes on working after its device object is gone, so it is released first and the
    // reset below is the last one.
    tone.reset();
    device.reset();  // closing the device completes the output file
}

// start and length count frames from the first to the last loud sample, with the quiet ones
// between them included. peak is the largest absolute value, where 1.0 is full scale.
struct Burst {
    sf_count_t start = 0;
    sf_count_t length = 0;
    double peak = 0.0;
};

// Stretches of sound in the first channel, split where at least `gap` frames are silent.
std::vector<Burst> FindBursts(const std::string& path, double threshold, sf_count_t gap) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<double> data(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t frames = sf_readf_double(f, data.data(), info.frames);
    sf_close(f);
    std::vector<Burst> bursts;
    // Starting more than one gap before frame 0 makes the first loud sample open a burst even at
    // frame 0: with a gap of 400, 0 - (-401) = 401 is above 400. bursts.back() below is therefore
    // never called on an empty list.
    sf_count_t lastLoud = -gap - 1;
    for (sf_count_t i = 0; i < frames; ++i) {
        const double v = std::fabs(data[static_cast<size_t>(i * info.channels)]);
        if (v < threshold) continue;
        // A sine falls below the threshold at each zero crossing, but one cycle of 440 Hz is only
        // about 50 frames, so a gap of 400 does not cut a tone apart. Loud samples at 100 and 500
        // share a burst; 100 and 501 do not.
        if (i - lastLoud > gap) bursts.push_back({i, 0, 0.0});
        Burst& b = bursts.back();
        b.length = i - b.start + 1;
        b.peak = std::max(b.peak, v);
        lastLoud = i;
    }
    return bursts;
}

TEST(OpenAlWaveOutput, PlayedSoundsHaveTheirVolume) {
    TempDir dir;
    const sf_count_t toneFrames = WriteSine(dir.file("tone.wav"), WaveSpec{.seconds = 0.2});
    const std::string out = dir.file("out.wav");
    // Mono 16-bit output at the tone's rate: a centred mono voice reaches it unscaled.
    WriteText(dir.file("alsoft.conf"),
              "[general]\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile=" + out + "\n");

    EXPECT_EQ(RunDisabledTest("OpenAlWaveOutput.DISABLED_PlayTonesAtFourVolumes",
                              {{"ALSOFT_DRIVERS", "wave"},
                               {"ALSOFT_CONF", dir.file("alsoft.conf")},
                               {"VORKA_TEST_WAVE_DIR", dir.path().string()}}),
              0);
    // The child also exits with 0 when it skipped for want of the wave driver; the missing output
    // file is what shows it here.
    if (!fs::exists(out)) GTEST_SKIP() << "the wave driver wrote no output";

    // The threshold lies between silence and the quietest tone, whose peak is 0.005.
    const std::vector<Burst> bursts = FindBursts(out, 0.001, 400);
    ASSERT_EQ(bursts.size(), 3u) << "the silenced play must not be heard";
    const double expected[] = {0.5, 0.05, 0.005};  // the tone's 0.5 at 0, -20 and -40 dB
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bursts[i].peak, expected[i], expected[i] * 0.05);
        // Each one-shot plays once, whole; the quiet ones lose a little under the threshold.
        EXPECT_LE(bursts[i].length, toneFrames);
        // At a peak of 0.005 the sine passes 0.001 only at its third sample, and it fades below it
        // in the same way at the end, so a few frames are missing on each side. 64 frames leave
        // ample room for that.
        EXPECT_GE(bursts[i].length, toneFrames - 64);
    }
}

}  // namespace
}  // namespace vorka::openal
