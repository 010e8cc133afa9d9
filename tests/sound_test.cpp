// Sound objects, the sound device, the common sounds and the volume keys on the fake platform.
#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Form.h"
#include "platform/Errors.h"
#include "process/BuildInfo.h"
#include "shell/frmScrnSavr.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using fake::FakePlatform;
using fake::keyDown;
using fake::keyUp;
using sound::clsSound;

using platform::CR;

// A platform of its own and a saver with sound on, for one case of a table.
struct SoundOn {
    // Sets just what InitSound and SetupSounds need, with no hooks installed. With hackMode the
    // saver behaves as it does inside a daemon's window.
    explicit SoundOn(bool hackMode = false) {
        s.settings.SaverDir = "/saver/";
        s.settings.SoundEnabled = 1;
        s.run.HackMode = hackMode;
    }
    // Has to stay above the saver: members are built in this order and destroyed in reverse, and
    // the saver refers to the platform.
    FakePlatform f;
    shell::Saver s{f};
};

// Does not open the device in SetUp, so each test decides whether InitSound succeeds, fails or
// never runs. Tests that loop over cases build a platform and saver of their own, because call
// counts and logs only grow.
class SoundTest : public testing::SaverFixture {
protected:
    void SetUp() override {
        saver.settings.SaverDir = "/saver/";
        saver.settings.V1Dir = "/v1/";
        saver.settings.SoundEnabled = 1;
        // The level that the first plays are expected to set, and the start from which the volume
        // key tests count.
        saver.settings.VolumeOffset = -1000;
        fake.wallTime = {2026, 12, 15, 6, 17, 51};
    }

    // A device as InitSound leaves it after success.
    void Device() { sound::InitSound(saver, 0); }

    // Registers the wave where OpenSound will look for it, the saver's own directory for game 0
    // and the sibling's otherwise, and then opens it. The file must be there first, as a missing
    // one ends the program, and the device must already exist. The duration decides when a sound
    // played once falls silent.
    clsSound& Open(const std::string& base, int16_t count, uint32_t durationMs = 1000, int16_t game = 0) {
        fake.addWave((game == 0 ? "/saver/" : "/v1/") + base + ".wav", durationMs);
        clsSound& s = sound::Named(saver, base);
        s.OpenSound(base, count, game);
        return s;
    }

    // "op:buffer" (and ":value" for values that matter) of every sound call after `from`.
    std::vector<std::string> CallsSince(size_t from, bool withValues = false) const {
        // Pass the size of fake.soundCalls taken just before the action, so that the list begins
        // with the action's own first call. Values are added only for play, setVolume and
        // setPosition.
        std::vector<std::string> out;
        for (size_t i = from; i < fake.soundCalls.size(); ++i) {
            const FakePlatform::SoundCall& c = fake.soundCalls[i];
            std::string s = c.op + ":" + std::to_string(c.buffer);
            if (withValues && (c.op == "play" || c.op == "setVolume" || c.op == "setPosition"))
                s += ":" + std::to_string(c.value);
            out.push_back(s);
        }
        return out;
    }

    // The buffer index of every play of a file, in order.
    std::vector<int> PlayedBuffers(const std::string& file) const {
        // Compares the full path, directory included, so sounds with one name in both directories
        // are counted apart.
        std::vector<int> out;
        for (const auto& c : fake.soundCallsOf("play"))
            if (c.file == file) out.push_back(c.buffer);
        return out;
    }

    // Runs code that should end the program; the exit code, or -1 when it returned.
    template <class F>
    int Ends(F&& f) {
        // The fake platform ends the program by throwing, which lets the test look at what was
        // left behind. Other exceptions pass through and fail the test.
        try {
            f();
        } catch (const fake::ProgramEnded& e) {
            return e.exitCode;
        }
        return -1;
    }

    void LoadSaverWindow() {
        // The screen size is set before the window is loaded.
        saver.run.ScreenWidth = 1024;
        saver.run.ScreenHeight = 768;
        saver.saverWindow().load();
        // Connects the window's key handler to the sound code and hands over the window's own
        // VolumeKeyArmed with each key, as the run tests further down do too.
        saver.saverWindow().VolumeKey = [this](int key) {
            sound::VolumeKey(saver, key, saver.saverWindow().VolumeKeyArmed);
        };
    }
    // Press and release are separate so that a test can leave a key held; a second press without a
    // release does not step the volume.
    void Key(int key) { saver.saverWindow().deliver(keyDown(key)); }
    void Release(int key) { saver.saverWindow().deliver(keyUp(key)); }

    std::string Log() { return fake.fileContents["/saver/error.log"]; }
};

// ---- OpenSound ------------------------------------------------------------------------------

TEST_F(SoundTest, OpenSoundLoadsOneFileAndDuplicatesItFromTheChosenDirectory) {
    struct Case {
        int16_t game;
        const char* v1Dir;
        int16_t count;
        const char* path;
    };
    // Any game other than 0 picks the sibling directory. Four buffers mean one create and three
    // duplicates; a single buffer means no duplicate at all.
    const Case cases[] = {
        {0, "/v1/", 1, "/saver/wave.wav"},
        {0, "/v1/", 4, "/saver/wave.wav"},
        {1, "/v1/", 3, "/v1/wave.wav"},
        {2, "/v1/", 1, "/v1/wave.wav"},
        {1, "", 2, "wave.wav"},  // no sibling directory: the bare file name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + std::string(" x") + std::to_string(c.count));
        // These hide the fixture's platform and saver, so that the create and duplicate counts
        // start at zero for every case.
        FakePlatform f;
        shell::Saver s(f);
        s.settings.SaverDir = "/saver/";
        s.settings.V1Dir = c.v1Dir;
        s.settings.SoundEnabled = 1;
        // The wave exists only at the expected path, so looking in the wrong directory ends in the
        // missing-file failure instead of passing unnoticed.
        f.addWave(c.path, 500);
        sound::InitSound(s, 0);
        clsSound& wave = s.sounds().named("wave");
        wave.OpenSound("wave", c.count, c.game);
        EXPECT_TRUE(wave.opened());
        EXPECT_EQ(wave.count(), c.count);
        ASSERT_EQ(f.soundCallsOf("create").size(), 1u) << "the file is read once";
        EXPECT_EQ(f.soundCallsOf("create")[0].file, c.path);
        EXPECT_EQ(static_cast<int>(f.soundCallsOf("duplicate").size()), c.count - 1);
        EXPECT_EQ(f.buffersCreated(c.path), c.count);
        EXPECT_TRUE(f.messageBoxes.empty());
    }
}

TEST_F(SoundTest, WithSoundDisabledNothingIsOpenedPlayedOrStopped) {
    // The device is opened before sound is switched off, so the silence below comes from the
    // setting and not from a missing device.
    Device();
    saver.settings.SoundEnabled = 0;
    fake.addWave("/saver/wave.wav", 500);
    clsSound& wave = sound::Named(saver, "wave");
    wave.OpenSound("wave", 2, 0);
    EXPECT_FALSE(wave.opened());
    EXPECT_EQ(wave.count(), 0);
    wave.Play(0);
    wave.Play(1);
    wave.StopBuffer();
    EXPECT_TRUE(fake.soundCalls.empty());
    // Looks at the platform's call counters as well as the sound log, so that not even a status
    // query gets through.
    EXPECT_EQ(fake.calls("createBuffer") + fake.calls("status") + fake.calls("stop"), 0);

    // A never-opened object with sound on: stopping is harmless, playing is a failure for the caller.
    saver.settings.SoundEnabled = 1;
    clsSound& never = sound::Named(saver, "never");
    never.StopBuffer();
    EXPECT_TRUE(fake.soundCalls.empty());
    // With no buffers the play has nothing to index and raises an error. The failure line is
    // needed because a play that simply returned would otherwise pass.
    try {
        never.Play(0);
        ADD_FAILURE() << "playing a never-opened sound succeeded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
}

TEST_F(SoundTest, TheRegistryKeepsOneObjectPerNameForTheWholeProcess) {
    // Taken as a reference and compared again after a second name has been created, so adding a
    // sound must not move the existing ones.
    clsSound& a = sound::Named(saver, "sc1back");
    EXPECT_EQ(&a, &saver.sounds().named("sc1back"));
    EXPECT_NE(&a, &saver.sounds().named("sc3back"));
    EXPECT_EQ(saver.sounds().find("sc1back"), &a);
    EXPECT_EQ(saver.sounds().find("windfly"), nullptr) << "find never creates";
    EXPECT_FALSE(a.opened()) << "a sound comes into existence empty";
}

// ---- playing ----------------------------------------------------------------------------------

TEST_F(SoundTest, AOneBufferSoundPlayedWhilePlayingStopsAndStartsOver) {
    Device();
    clsSound& s = Open("shot", 1, 1000);
    s.Play(0);
    // The sound lasts 1000 ms and is still playing at 400, so the second play has to interrupt it.
    fake.advance(400);
    const size_t mark = fake.soundCalls.size();
    s.Play(0);
    // The status is asked twice because the rotation has one place only: buffer 0 is busy, the
    // next in turn is buffer 0 again, and it is busy still. So it is stopped, rewound, given the
    // volume and started.
    EXPECT_EQ(CallsSince(mark, true),
              (std::vector<std::string>{"status:0", "status:0", "stop:0", "setPosition:0:0",
                                        "setVolume:0:-1000", "play:0:0"}));
    // 1100 ms after the first play but only 700 after the second: without the restart the sound
    // would have ended at 1000.
    fake.advance(700);
    EXPECT_TRUE(fake.isPlaying("/saver/shot.wav")) << "the second play started from the beginning";
    fake.advance(300);
    EXPECT_FALSE(fake.isPlaying("/saver/shot.wav"));
}

TEST_F(SoundTest, FourBuffersOverlapAndTheFifthPlayRestartsTheNextInRotation) {
    Device();
    clsSound& s = Open("am_pkup", 4, 1000);
    // No time passes between the plays, so each one finds the previous buffer busy and moves on to
    // the next.
    for (int i = 0; i < 4; ++i) s.Play(0);
    EXPECT_EQ(PlayedBuffers("/saver/am_pkup.wav"), (std::vector<int>{0, 1, 2, 3}));
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(fake.isPlaying("/saver/am_pkup.wav", b)) << b;
    EXPECT_TRUE(fake.soundCallsOf("stop").empty()) << "four plays overlap without stopping any";

    const size_t mark = fake.soundCalls.size();
    s.Play(0);
    // Buffer 3, used last, is busy, and so is the next in turn, which wraps round to 0. Only that
    // one is cut off; buffers 1 to 3 keep sounding.
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"status:3", "status:0", "stop:0", "setPosition:0",
                                                          "setVolume:0", "play:0"}));
    EXPECT_EQ(s.rotation(), 0);
}

TEST_F(SoundTest, AFinishedBufferIsReusedBeforeTheRotationMoves) {
    Device();
    clsSound& s = Open("am_pkup", 4, 200);
    s.Play(0);
    // 250 ms is longer than the 200 ms wave, so the buffer used last is free again and the
    // rotation has no reason to advance.
    fake.advance(250);
    s.Play(0);
    fake.advance(250);
    s.Play(0);
    EXPECT_EQ(PlayedBuffers("/saver/am_pkup.wav"), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(fake.soundCallsOf("stop").empty());
}

TEST_F(SoundTest, EveryPlaySetsTheCurrentVolumeAndPassesItsFlags) {
    Device();
    clsSound& s = Open("loop", 1, 300);
    // Changed after the sound was opened: the level is read at each play, not kept from the
    // opening.
    saver.settings.VolumeOffset = -4000;
    s.Play(1);
    EXPECT_EQ(fake.volumeOf("/saver/loop.wav"), -4000);
    EXPECT_EQ(fake.soundCallsOf("play").back().value, 1);
    fake.advance(10000);
    EXPECT_TRUE(fake.isPlaying("/saver/loop.wav")) << "flags 1 loops until stopped";

    s.StopBuffer();
    EXPECT_FALSE(fake.isPlaying("/saver/loop.wav"));
    saver.settings.VolumeOffset = 0;
    s.Play(0);
    EXPECT_EQ(fake.volumeOf("/saver/loop.wav"), 0);
    EXPECT_EQ(fake.soundCallsOf("play").back().value, 0);
    // One millisecond short of the wave's 300, then exactly at it, to fix the moment at which a
    // single play ends.
    fake.advance(299);
    EXPECT_TRUE(fake.isPlaying("/saver/loop.wav"));
    fake.advance(1);
    EXPECT_FALSE(fake.isPlaying("/saver/loop.wav")) << "flags 0 plays once, from the beginning";
}

TEST_F(SoundTest, StopBufferStopsAndRewindsEveryVoice) {
    Device();
    clsSound& s = Open("am_pkup", 3, 1000);
    // Two plays leave buffers 0 and 1 sounding and buffer 2 never used. StopBuffer below still
    // stops and rewinds all three, without asking for their status.
    s.Play(0);
    s.Play(0);
    fake.advance(500);
    const size_t mark = fake.soundCalls.size();
    s.StopBuffer();
    EXPECT_EQ(CallsSince(mark, true),
              (std::vector<std::string>{"stop:0", "setPosition:0:0", "stop:1", "setPosition:1:0", "stop:2",
                                        "setPosition:2:0"}));
    for (int b = 0; b < 3; ++b) EXPECT_FALSE(fake.isPlaying("/saver/am_pkup.wav", b));
    // The next play of the stopped voice runs its whole length again.
    s.Play(0);
    // Stopping does not reset the rotation, so the play goes to buffer 1 again. That voice had
    // already run 500 ms, so without the rewind it would be over long before 999.
    fake.advance(999);
    EXPECT_TRUE(fake.isPlaying("/saver/am_pkup.wav", 1));
}

TEST_F(SoundTest, ALostBufferFoundFreeIsPlayedWithoutRestoring) {
    Device();
    clsSound& s = Open("shot", 2, 1000);
    // A lost buffer does not report itself as playing, so Play takes it for a free one. The error
    // then reaches the caller, and no restore is attempted.
    fake.loseSoundBuffers();
    try {
        s.Play(0);
        ADD_FAILURE() << "a lost buffer played";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::SoundBufferLost);
    }
    EXPECT_TRUE(fake.soundCallsOf("restore").empty());
}

TEST_F(SoundTest, ReopeningReplacesTheBuffersAndStartsTheRotationAgain) {
    Device();
    clsSound& s = Open("shot", 4, 1000);
    for (int i = 0; i < 4; ++i) s.Play(0);
    EXPECT_EQ(s.rotation(), 3);
    // Going from four buffers to one: the rotation stood at 3 and has to return to 0, as the new
    // set has no buffer with that index.
    s.OpenSound("shot", 1, 0);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.rotation(), 0);
    s.Play(0);
    // Two creates, because opening again reads the file again even under the same name.
    EXPECT_EQ(fake.soundCallsOf("create").size(), 2u);
}

// ---- OpenSound failures -----------------------------------------------------------------------

TEST_F(SoundTest, AMissingWaveShowsTheFileBoxAndEndsTheProgram) {
    Device();
    LoadSaverWindow();
    // Platform 1, password protection and a stored hash together arrange for a running mark that
    // has to be cleared on the way out. The test of the other failures has no password and expects
    // no such call.
    fake.setPlatformId(1);
    saver.run.PlatformId = 1;
    saver.settings.PWProtected = 1;
    saver.settings.PasswordHash = 58020;
    saver.HideMouse();
    // A value no real cursor count here would have, so the check below also fails if no box was
    // opened at all.
    int cursorDuringBox = -100;
    fake.whileMessageBoxOpen = [&](const FakePlatform::MessageBoxRecord&) {
        cursorDuringBox = fake.cursorCount();
    };

    EXPECT_EQ(Ends([&] { sound::Named(saver, "gone").OpenSound("gone", 1, 0); }), 1);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].title, "The Unofficial Vorka Screensaver");
    EXPECT_EQ(fake.messageBoxes[0].style, 4112);
    EXPECT_EQ(
        fake.messageBoxes[0].text,
        "Could not find a sound file. It's possible the files in the screen saver's directory have been "
        "deleted or corrupted. Please re-install this product.");
    EXPECT_GE(cursorDuringBox, 0) << "the pointer is visible for the box";
    EXPECT_EQ(fake.screenSaverRunningCalls, (std::vector<std::string>{"clear"}));
    EXPECT_FALSE(saver.saverWindow().loaded());
}

TEST_F(SoundTest, OtherOpenFailuresShowTheReportWithTheStepThenTheSoundOffHint) {
    struct Case {
        const char* name;
        // Runs after InitSound, so the failure it sets up can only hit the opening of the wave.
        std::function<void(FakePlatform&)> arrange;
        int32_t number;
        const char* description;
        int sref;
    };
    // SRef names the step reached: 4 is creating the buffer from the file, 5 is duplicating it.
    // Three buffers need two duplicates, and failing the second leaves the sound half built.
    const Case cases[] = {
        {"bad format", [](FakePlatform& f) { f.addBadWave("/saver/dr1_mid.wav"); }, err::SoundBadFormat,
         "The wave format is not supported", 4},
        {"duplicate fails",
         [](FakePlatform& f) {
             f.addWave("/saver/dr1_mid.wav", 100);
             f.failAt("duplicate", 2, err::OutOfMemory);
         },
         err::OutOfMemory, "Out of memory", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform f;
        shell::Saver s(f);
        s.settings.SaverDir = "/saver/";
        s.settings.SoundEnabled = 1;
        sound::InitSound(s, 0);
        c.arrange(f);
        int code = -1;
        try {
            s.sounds().named("dr1_mid").OpenSound("dr1_mid", 3, 0);
        } catch (const fake::ProgramEnded& e) {
            code = e.exitCode;
        }
        EXPECT_EQ(code, 1);
        // The report comes first and the hint about switching sound off second; a missing file, by
        // contrast, gets a single box with neither.
        ASSERT_EQ(f.messageBoxes.size(), 2u);
        const std::string expected =
            std::string("Direct Sound Error:") + CR +
            "Please copy down the following and report, via e-mail, to " + process::SupportAddress + ":" + CR +
            CR + "DirectSound Error" + CR + "Error Number: " + std::to_string(c.number) + CR + c.description +
            " in OpenSound sub." + CR + "SRef = " + std::to_string(c.sref) + CR + "Wave File: dr1_mid.wav";
        EXPECT_EQ(f.messageBoxes[0].text, expected);
        EXPECT_EQ(f.messageBoxes[0].title, "The Unofficial Vorka Screensaver");
        EXPECT_EQ(f.messageBoxes[0].style, 4112);
        EXPECT_EQ(
            f.messageBoxes[1].text,
            "It is still possible to run this screen saver by disabling the sound features in the screen "
            "saver's settings window accessible via the Win95 'Display Properies' window.");
        EXPECT_EQ(f.messageBoxes[1].title, process::AppName);
        EXPECT_EQ(f.messageBoxes[1].style, 0);
        EXPECT_TRUE(f.screenSaverRunningCalls.empty()) << "no password, no mark to clear";
    }
}

TEST_F(SoundTest, TheBadFormatReportCarriesTheSignedNumber) {
    Device();
    fake.addBadWave("/saver/x.wav");
    Ends([&] { sound::Named(saver, "x").OpenSound("x", 1, 0); });
    ASSERT_FALSE(fake.messageBoxes.empty());
    // The code has its top bit set and is printed as a signed 32-bit number; unsigned it would
    // read 2289565796. The return at the end stops a longer number from matching.
    EXPECT_NE(fake.messageBoxes[0].text.find("Error Number: -2005401500\r"), std::string::npos);
    EXPECT_NE(fake.messageBoxes[0].text.find("\rSRef = 4\r"), std::string::npos);
}

// ---- InitSound --------------------------------------------------------------------------------

TEST_F(SoundTest, ADeviceInUseLeavesTheRunSilentWithOneLogLine) {
    struct Case {
        const char* op;
        int32_t number;
        const char* line;
    };
    // SRef 2 is creating the device and 3 is setting its cooperative level. A device that is in
    // use counts as a passing state at either step, so it gets a log line and no box.
    const Case cases[] = {
        {"createDevice", err::SoundAllocated,
         "12-15-2026    06:17:51      Error: -2005401590  in Initsound at SRef  2 \r\n"},
        {"createDevice", err::SoundOtherAppHasPriority,
         "12-15-2026    06:17:51      Error: -2005401490  in Initsound at SRef  2 \r\n"},
        {"setCooperativeLevel", err::SoundAllocated,
         "12-15-2026    06:17:51      Error: -2005401590  in Initsound at SRef  3 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.number));
        FakePlatform f;
        f.wallTime = {2026, 12, 15, 6, 17, 51};
        // The stored 1 has to survive, so that the next run tries the device again; only the
        // setting in memory goes to 0.
        f.setStore(process::AppName, process::Section, "SoundEnabled", "1");
        shell::Saver s(f);
        s.settings.SaverDir = "/saver/";
        s.settings.SoundEnabled = 1;
        f.failAt(c.op, 1, c.number);
        sound::InitSound(s, 0);
        EXPECT_EQ(s.settings.SoundEnabled, 0);
        EXPECT_EQ(s.sounds().SoundDevice, nullptr);
        EXPECT_EQ(f.fileContents["/saver/error.log"], c.line);
        EXPECT_TRUE(f.messageBoxes.empty());
        EXPECT_TRUE(f.storeWrites.empty());
        EXPECT_EQ(f.stored("SoundEnabled"), "1");
    }
}

TEST_F(SoundTest, NoDriverTurnsSoundOffInTheStoreAndSaysSo) {
    struct Case {
        const char* op;
        int32_t number;
        std::string text;
    };
    const std::string tail = std::string(1, CR) + CR;
    // Both texts end with the same notice that sound is switched off. Only the missing driver gets
    // the advice about the sound card in front; other errors go straight to the request for a
    // report.
    const Case cases[] = {
        {"createDevice", err::SoundNoDriver,
         std::string("Direct Sound Error:") + CR +
             "DirectSound cannot find an audio device on this system. Please verify that your sound card and "
             "it's "
             "drivers are installed properly." +
             CR +
             "If you need further assistance, please copy down the following and report, via e-mail, to " +
             process::SupportAddress + ":" + CR + CR + "Error -2005401480 in InitSound sub." + CR + "SRef = 2" +
             CR + CR +
             "Sound will be disabled for now so you can still use the screen saver. When you've solved the "
             "problem, sound can be re-enabled from the screen saver's settings window."},
        {"setCooperativeLevel", err::InvalidParams,
         std::string("Direct Sound Error:") + CR +
             "Please copy down the following and report, via e-mail, to " + process::SupportAddress + ":" + CR +
             CR + "Error -2147024809 in InitSound sub." + CR + "SRef = 3" + CR + CR +
             "Sound will be disabled for now so you can still use the screen saver. When you've solved the "
             "problem, sound can be re-enabled from the screen saver's settings window."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // A fresh platform for each case keeps the single expected write and the single expected
        // box countable.
        SoundOn on;
        FakePlatform& f = on.f;
        shell::Saver& s = on.s;
        s.HideMouse();
        int cursorDuringBox = -100;
        f.whileMessageBoxOpen = [&](const FakePlatform::MessageBoxRecord&) {
            cursorDuringBox = f.cursorCount();
        };
        f.failAt(c.op, 1, c.number);
        sound::InitSound(s, 0);
        EXPECT_EQ(s.settings.SoundEnabled, 0);
        EXPECT_EQ(s.sounds().SoundDevice, nullptr);
        // Exactly one write: the switch goes to the store, so later runs stay silent until the
        // user turns sound on again.
        ASSERT_EQ(f.storeWrites.size(), 1u);
        EXPECT_EQ(f.storeWrites[0].key, "SoundEnabled");
        EXPECT_EQ(f.storeWrites[0].value, "0");
        ASSERT_EQ(f.messageBoxes.size(), 1u);
        EXPECT_EQ(f.messageBoxes[0].text, c.text);
        EXPECT_EQ(f.messageBoxes[0].title, process::AppName);
        EXPECT_EQ(f.messageBoxes[0].style, 0);
        // The pointer is visible while its count is zero or more. HideMouse took it below zero, so
        // it must be raised for the box and lowered again afterwards.
        EXPECT_GE(cursorDuringBox, 0);
        EXPECT_LT(f.cursorCount(), 0) << "hidden again after the box";
        EXPECT_TRUE(f.fileContents.empty()) << "nothing logged";
    }
}

TEST_F(SoundTest, AFailedDeviceStillSaysSoAndGoesSilentWhenTheStoreCannotRecordIt) {
    saver.settings.SaverDir = "/saver/";
    saver.settings.SoundEnabled = 1;
    fake.failAt("createDevice", 1, err::SoundNoDriver);
    // Every write fails here, not just the first, so trying again could not hide the failure. The
    // device error must still be shown and the run must go on, unlike a failed save in the
    // settings dialog, which ends the program.
    fake.failAlways("storeSet", err::PermissionDenied);
    sound::InitSound(saver, 0);  // returns: no report, no end of the run
    EXPECT_EQ(saver.settings.SoundEnabled, 0);
    EXPECT_EQ(saver.sounds().SoundDevice, nullptr);
    EXPECT_FALSE(fake.exitCode.has_value());
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(fake.messageBoxes[0].text.rfind(std::string("Direct Sound Error:") + CR, 0), 0u);
    EXPECT_EQ(fake.stored("SoundEnabled"), "");
}

// ---- SetupSounds ------------------------------------------------------------------------------

TEST_F(SoundTest, SetupSoundsOpensTheDeviceAndTheCommonSoundsInOrder) {
    // All three waves have to be registered, since the first one missing would end the program in
    // the middle of SetupSounds.
    for (const char* w : {"am_pkup", "dr1_end", "dr1_mid"})
        fake.addWave(std::string("/saver/") + w + ".wav", 300);
    // Start at 0, so that the ones found afterwards can only have been set by SetupSounds.
    saver.settings.BackgroundNoise = 0;
    saver.settings.Thunder = 0;
    saver.settings.SoundEffects = 0;
    sound::SetupSounds(saver);
    EXPECT_EQ(saver.run.LastRoutine, "SetupSounds");
    EXPECT_EQ(fake.devicesCreated(), 1);
    EXPECT_EQ(fake.calls("setCooperativeLevel"), 1);
    EXPECT_EQ(saver.settings.BackgroundNoise, 1);
    EXPECT_EQ(saver.settings.Thunder, 1);
    EXPECT_EQ(saver.settings.SoundEffects, 1);
    std::vector<std::string> created;
    for (const auto& c : fake.soundCalls)
        if (c.op == "create" || c.op == "duplicate")
            created.push_back(c.file + ":" + std::to_string(c.buffer));
    // The click has four buffers so that quick presses can overlap; the two door sounds have one
    // each. The order matters when a file is missing, as the first one to fail ends the start-up.
    EXPECT_EQ(created, (std::vector<std::string>{"/saver/am_pkup.wav:0", "/saver/am_pkup.wav:1",
                                                 "/saver/am_pkup.wav:2", "/saver/am_pkup.wav:3",
                                                 "/saver/dr1_end.wav:0", "/saver/dr1_mid.wav:0"}));
}

TEST_F(SoundTest, SetupSoundsDoesNothingMoreUnlessSoundIsEnabled) {
    // Only exactly 1 means on. 2 and -1 are not zero and would pass a plain truth test, so they
    // guard the comparison.
    for (int16_t enabled : {0, 2, -1}) {
        SCOPED_TRACE(enabled);
        FakePlatform f;
        shell::Saver s(f);
        s.settings.SoundEnabled = enabled;
        s.settings.BackgroundNoise = 0;
        sound::SetupSounds(s);
        // The routine's name is recorded before the setting is looked at, so it is there even when
        // nothing else happens.
        EXPECT_EQ(s.run.LastRoutine, "SetupSounds");
        EXPECT_EQ(f.devicesCreated(), 0);
        EXPECT_EQ(s.settings.BackgroundNoise, 0);
        EXPECT_TRUE(f.soundCalls.empty());
    }
}

// InitSound reports failure by setting SoundEnabled to 0. SetupSounds has to look at it again
// before it opens any wave, or the missing files here would end the program.
TEST_F(SoundTest, AFailedDeviceOpensNoCommonSoundAndTheRunGoesOn) {
    fake.failAt("createDevice", 1, err::SoundNoDriver);  // waves deliberately missing
    sound::SetupSounds(saver);
    EXPECT_EQ(saver.settings.SoundEnabled, 0);
    EXPECT_EQ(fake.calls("createBuffer"), 0);
    EXPECT_FALSE(sound::Named(saver, sound::Click).opened());
    EXPECT_EQ(fake.messageBoxes.size(), 1u) << "only the device box, no missing-file box";
}

// A daemon starts one instance per monitor: the one that holds the display's sound plays, the
// others are silent for this run and leave the user's settings alone.
TEST_F(SoundTest, OnlyTheInstanceHoldingTheDisplaysSoundOpensIt) {
    struct Instance {
        const char* name;
        bool displaySoundFree;
        int devices;
        int16_t soundEnabled;
    };
    // The same program with one difference, whether the display's sound is still free. The
    // instance that is refused creates no device and goes silent in memory only.
    const Instance instances[] = {{"first monitor's", true, 1, 1}, {"second monitor's", false, 0, 0}};
    for (const Instance& i : instances) {
        SCOPED_TRACE(i.name);
        SoundOn on(true);
        FakePlatform& f = on.f;
        shell::Saver& s = on.s;
        // Registered for both instances, so the silent one is silent because of the claim and not
        // for want of files.
        for (const char* w : {"am_pkup", "dr1_end", "dr1_mid"}) f.addWave(std::string("/saver/") + w + ".wav", 300);
        f.displaySoundFree = i.displaySoundFree;
        sound::SetupSounds(s);
        // Each instance asks exactly once, and does so even when the answer is no.
        EXPECT_EQ(f.soundClaims, 1);
        EXPECT_EQ(f.devicesCreated(), i.devices);
        EXPECT_EQ(s.settings.SoundEnabled, i.soundEnabled);
        EXPECT_EQ(sound::Named(s, sound::Click).opened(), i.displaySoundFree);
        // The instance that holds the sound does make calls, as it opens the common waves, so this
        // holds for the refused one only.
        if (!i.displaySoundFree) EXPECT_TRUE(f.soundCalls.empty());
        EXPECT_TRUE(f.storeWrites.empty());
        EXPECT_TRUE(f.messageBoxes.empty());
        EXPECT_TRUE(f.fileContents.empty()) << "nothing logged";
    }
}

// Inside a daemon's window a device that fails is told to the daemon's log in one line; the user's
// setting stays on for the next run (a full-screen run still turns it off, see above).
TEST_F(SoundTest, InADaemonsWindowAFailedDeviceIsOneLineAndNoStoreWrite) {
    struct Case {
        const char* op;
        int32_t number;
        std::string line;
    };
    const Case cases[] = {
        {"createDevice", err::SoundNoDriver, "sound is off for this run: error -2005401480 in InitSound at SRef 2"},
        {"setCooperativeLevel", err::InvalidParams,
         "sound is off for this run: error -2147024809 in InitSound at SRef 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        SoundOn on(true);
        FakePlatform& f = on.f;
        shell::Saver& s = on.s;
        f.failAt(c.op, 1, c.number);
        // The same two errors as in the full-screen test, but with hackMode set: they lead to one
        // short line, and the store is not touched.
        sound::SetupSounds(s);
        EXPECT_EQ(s.settings.SoundEnabled, 0) << "silent for this run";
        EXPECT_EQ(s.sounds().SoundDevice, nullptr);
        EXPECT_TRUE(f.storeWrites.empty());
        ASSERT_EQ(f.messageBoxes.size(), 1u);
        EXPECT_EQ(f.messageBoxes[0].text, c.line);
        EXPECT_EQ(f.messageBoxes[0].text.find(CR), std::string::npos) << "one line";
        EXPECT_EQ(f.calls("createBuffer"), 0);
    }
}

// ---- the volume keys --------------------------------------------------------------------------

class VolumeKeyTest : public SoundTest {
protected:
    // The waves come first, because SetupSounds opens them at once, and the window comes last,
    // with its key handler connected to sounds that already exist.
    void SetUp() override {
        SoundTest::SetUp();
        for (const char* w : {"am_pkup", "dr1_end", "dr1_mid"})
            fake.addWave(std::string("/saver/") + w + ".wav", 300);
        sound::SetupSounds(saver);
        LoadSaverWindow();
    }
    // Opens a scene's background from the sibling directory and starts it, as a scene load does.
    void StartBackground(int16_t scene) {
        // The volume key finds the background through this number, so it is set even for a scene
        // that has no wave to open.
        saver.run.SceneNumber = scene;
        const std::string wave(sound::BackgroundWave(scene));
        if (wave.empty()) return;
        Open(wave, 1, 5000, 1).Play(1);
    }
    // Each accepted key press plays the click once, so this is the number of presses that took
    // effect.
    int Clicks() const { return static_cast<int>(PlayedBuffers("/saver/am_pkup.wav").size()); }
};

TEST_F(VolumeKeyTest, EachPressStepsTheVolumeWithinItsRangeRestartsTheBackgroundAndClicks) {
    struct Case {
        int32_t before;
        int key;
        int32_t after;
    };
    // A step is 250 and the range is -4000 to 0: -3900 - 250 would be -4150 and stops at -4000,
    // -100 + 250 would be 150 and stops at 0. At either limit the value stays put, but the
    // background still restarts and the click is still heard.
    const Case cases[] = {
        {-2000, forms::vk::Subtract, -2250}, {-2000, forms::vk::Add, -1750},
        {-4000, forms::vk::Subtract, -4000}, {0, forms::vk::Add, 0},
        {-3900, forms::vk::Subtract, -4000}, {-100, forms::vk::Add, 0},
        {-4000, forms::vk::Add, -3750},
    };
    StartBackground(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " key " + std::to_string(c.key));
        saver.settings.VolumeOffset = c.before;
        // Lets the 300 ms click of the previous case finish, while the looping background goes on.
        fake.advance(1000);
        const size_t mark = fake.soundCalls.size();
        const int clicks = Clicks();
        Key(c.key);
        // Needed before the next case; a key still held would make the following press do nothing.
        Release(c.key);
        EXPECT_EQ(saver.settings.VolumeOffset, c.after);
        // The background is stopped, rewound and started looping again at the new level.
        std::vector<std::string> background;
        for (size_t i = mark; i < fake.soundCalls.size(); ++i)
            if (fake.soundCalls[i].file == "/v1/sc1back.wav")
                background.push_back(fake.soundCalls[i].op + ":" + std::to_string(fake.soundCalls[i].value));
        // One status query is enough here, because the buffer has just been stopped and is found
        // free. The play keeps value 1, so the background loops on.
        EXPECT_EQ(background, (std::vector<std::string>{"stop:0", "setPosition:0", "status:0",
                                                        "setVolume:" + std::to_string(c.after), "play:1"}));
        EXPECT_TRUE(fake.isPlaying("/v1/sc1back.wav"));
        EXPECT_EQ(Clicks(), clicks + 1);
        const auto volumes = fake.soundCallsOf("setVolume");
        ASSERT_FALSE(volumes.empty());
        // The last volume set belongs to the click, which shows that it is played after the
        // background has been restarted.
        EXPECT_EQ(volumes.back().file, "/saver/am_pkup.wav");
        EXPECT_EQ(volumes.back().value, c.after) << "the click is heard at the new level";
    }
}

TEST_F(VolumeKeyTest, HoldingAKeyStepsOnceUntilItIsReleased) {
    StartBackground(16);
    saver.settings.VolumeOffset = -2000;
    Key(forms::vk::Subtract);
    Key(forms::vk::Subtract);  // auto-repeat: no key-up between
    // While one volume key is held the other does nothing either, so the value stays at the single
    // step to -2250.
    Key(forms::vk::Add);
    EXPECT_EQ(saver.settings.VolumeOffset, -2250);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(saver.saverWindow().loaded()) << "held volume keys do not end the run";
    // Letting go of this one key is enough to accept the next press, although no release of the
    // other was ever sent.
    Release(forms::vk::Subtract);
    Key(forms::vk::Subtract);
    EXPECT_EQ(saver.settings.VolumeOffset, -2500);
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(VolumeKeyTest, ScenesWithoutBackgroundOnlyChangeTheValueAndClick) {
    for (int16_t scene : {16, 17, 18, -1}) {
        SCOPED_TRACE(scene);
        StartBackground(scene);
        // Starts at -1000, and four steps of 250 end exactly at 0, so the upper limit does not cut
        // any of them short.
        const int32_t before = saver.settings.VolumeOffset;
        const size_t mark = fake.soundCalls.size();
        Key(forms::vk::Add);
        Release(forms::vk::Add);
        EXPECT_EQ(saver.settings.VolumeOffset, before + 250);
        // Every sound call caused by the key has to belong to the click; a stop or status query on
        // any other sound would show up here.
        for (size_t i = mark; i < fake.soundCalls.size(); ++i)
            EXPECT_EQ(fake.soundCalls[i].file, "/saver/am_pkup.wav") << fake.soundCalls[i].op;
        fake.advance(1000);
    }
    EXPECT_EQ(Clicks(), 4);
}

TEST_F(VolumeKeyTest, ABackgroundNotOpenedYetIsLeftAlone) {
    saver.run.SceneNumber = 2;  // its sound is opened by the scene load, which has not run
    Key(forms::vk::Add);
    EXPECT_EQ(saver.settings.VolumeOffset, -750);
    EXPECT_EQ(Clicks(), 1);
    // The key may look the background up but must not open it, as that would load a file before
    // the scene asks for it.
    EXPECT_FALSE(sound::Named(saver, "zombmoan").opened());
    EXPECT_EQ(fake.soundCallsOf("create").size(), 3u) << "only the common sounds were ever loaded";
}

TEST_F(VolumeKeyTest, EachSceneRestartsItsOwnBackgroundAndScenesShareObjects) {
    struct Case {
        int16_t scene;
        const char* wave;
    };
    // Scenes 1, 9, 11 and 15 share one wave, as do 3 and 4, and 5 and 8. The shared name leads to
    // the same sound object, so opening it for a later scene replaces the buffers of the earlier
    // one.
    const Case cases[] = {
        {1, "sc1back"},  {2, "zombmoan"}, {3, "sc3back"},  {4, "sc3back"}, {5, "sc5back"},
        {6, "sc6back"},  {7, "sc7back"},  {8, "sc5back"},  {9, "sc1back"}, {10, "sc10back"},
        {11, "sc1back"}, {12, "sc12_5"},  {13, "windfly"}, {14, "wind2"},  {15, "sc1back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(sound::BackgroundWave(c.scene), c.wave);
        StartBackground(c.scene);
        const size_t mark = fake.soundCalls.size();
        Key(forms::vk::Subtract);
        Release(forms::vk::Subtract);
        std::vector<std::string> restarted;
        // Value 1 picks out looping plays and so leaves out the click. From -1000 the volume
        // reaches -4000 after twelve of the fifteen scenes, and the restart has to happen there
        // too.
        for (size_t i = mark; i < fake.soundCalls.size(); ++i)
            if (fake.soundCalls[i].op == "play" && fake.soundCalls[i].value == 1)
                restarted.push_back(fake.soundCalls[i].file);
        EXPECT_EQ(restarted, (std::vector<std::string>{std::string("/v1/") + c.wave + ".wav"}));
        // Silences this scene's loop before the next one starts, as nothing else in this loop
        // would stop it.
        sound::Named(saver, c.wave).StopBuffer();
    }
    EXPECT_EQ(&sound::Named(saver, std::string(sound::BackgroundWave(1))),
              &sound::Named(saver, std::string(sound::BackgroundWave(15))));
}

// ---- the director's sounds --------------------------------------------------------------------

TEST_F(VolumeKeyTest, ClunkPlaysOnceAndTheGateLoopsUntilStopped) {
    sound::PlayClunk(saver);
    EXPECT_EQ(fake.soundCallsOf("play").back().file, "/saver/dr1_end.wav");
    EXPECT_EQ(fake.soundCallsOf("play").back().value, 0);
    sound::StartGate(saver);
    EXPECT_EQ(fake.soundCallsOf("play").back().file, "/saver/dr1_mid.wav");
    EXPECT_EQ(fake.soundCallsOf("play").back().value, 1);
    // Far beyond the 300 ms of both waves: the gate can only still be heard because it loops, and
    // the clunk must have ended.
    fake.advance(5000);
    EXPECT_TRUE(fake.isPlaying("/saver/dr1_mid.wav"));
    EXPECT_FALSE(fake.isPlaying("/saver/dr1_end.wav"));
    sound::StopGate(saver);
    EXPECT_FALSE(fake.isPlaying("/saver/dr1_mid.wav"));
}

// ---- a whole run ------------------------------------------------------------------------------

class SoundRunTest : public testing::SaverFixture {
protected:
    void SetUp() override {
        // Comes first, so that the real sound setup, the key handler and the fixed scene are laid
        // over the fixture's own hooks.
        Install();
        Store("SoundEnabled", "1");
        Store("Volume", "2000");
        hooks.setupSounds = sound::SetupSounds;
        saver.saverWindow().VolumeKey = [this](int key) {
            sound::VolumeKey(saver, key, saver.saverWindow().VolumeKeyArmed);
        };
        // Always picks scene 16, which has no background, so every play recorded during the run is
        // a click.
        hooks.pickAScene = [](shell::Saver& s) { s.run.SceneNumber = 16; };
    }
};

TEST_F(SoundRunTest, AVolumeKeyDuringARunIsKeptAsTheNextRunsVolume) {
    for (const char* w : {"am_pkup", "dr1_end", "dr1_mid"})
        fake.addWave(std::string("/saver/") + w + ".wav", 300);
    fake.at(1000, keyDown(forms::vk::Add), "frmScrnSavr");
    // Without this release the press at 1200 would count as auto-repeat and the volume would rise
    // by one step only.
    fake.at(1100, keyUp(forms::vk::Add), "frmScrnSavr");
    fake.at(1200, keyDown(forms::vk::Add), "frmScrnSavr");
    fake.at(3000, keyDown('A'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    // Two steps of 250 on the 2000 from the store. In memory that is -2000 to -1500, and the end
    // of the run writes it back with 4000 added.
    EXPECT_EQ(fake.stored("Volume"), "2500");
    EXPECT_EQ(fake.soundCallsOf("play").size(), 2u);
    // The presses are 200 ms apart and the click lasts 300, so the first is still sounding and the
    // second goes to buffer 1, already at the new level.
    EXPECT_EQ(fake.volumeOf("/saver/am_pkup.wav", 1), -1500);
}

TEST_F(SoundRunTest, AMissingCommonSoundEndsTheRunAtStartUp) {
    // The first common sound opens and the second ends the program, so there is one box although
    // two files are absent.
    fake.addWave("/saver/am_pkup.wav", 300);  // dr1_end and dr1_mid are missing
    EXPECT_EQ(RunMain("/s"), 1);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_NE(fake.messageBoxes[0].text.find("Could not find a sound file."), std::string::npos);
    EXPECT_FALSE(saver.saverWindow().loaded());
    EXPECT_TRUE(fake.presents.size() <= 1u) << "no scene ran";
}

}  // namespace
}  // namespace vorka
