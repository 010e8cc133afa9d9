// Running inside a screen-saver daemon's window, and the installer's part for one user.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "settings/InstallDefaults.h"
#include "shell/CommandLine.h"
#include "shell/HostWatch.h"
#include "shell/frmScrnSavr.h"
#include "sound/Sound.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using shell::Launch;
using shell::LaunchOf;
using shell::RunMode;

// Each row feeds one argument list and one value of the daemon's variable to LaunchOf. The table
// pins precedence: a hack switch wins over "/S", a slash switch wins over the variable, and the
// variable alone is enough to select Hack.
TEST(LaunchTest, TheRoleIsDecidedByTheArgumentsAndTheDaemonsVariable) {
    struct Case {
        std::vector<std::string> args;
        std::string daemonWindow;
        RunMode mode;
        uint64_t host;
    };
    // Where option and variable both name a window the option wins: "--window-id 0x10" beside "99"
    // gives 16, so hexadecimal is accepted too. "garbage" still selects Hack, but with host 0, and
    // "-window-id" without its value leaves the mode at None.
    const Case cases[] = {
        {{"-root"}, "", RunMode::Hack, 0},
        {{"-root"}, "0x2a00007", RunMode::Hack, 0x2a00007},
        {{"--root"}, "0x2a00007", RunMode::Hack, 0x2a00007},
        {{"-window-id", "4242"}, "", RunMode::Hack, 4242},
        {{"--window-id", "0x10"}, "99", RunMode::Hack, 16},
        {{}, "0x600001", RunMode::Hack, 0x600001},
        {{}, "garbage", RunMode::Hack, 0},
        {{"/s"}, "0x600001", RunMode::Run, 0},
        {{"/c"}, "", RunMode::Settings, 0},
        {{"/p", "1234"}, "", RunMode::Preview, 0},
        {{"/S", "-root"}, "", RunMode::Hack, 0},
        {{}, "", RunMode::None, 0},
        {{"-window-id"}, "", RunMode::None, 0},
    };
    for (const Case& c : cases) {
        // The joined arguments go into the trace, since a failed row would otherwise be reported
        // without saying which one it was.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line + "| XSCREENSAVER_WINDOW=" + c.daemonWindow);
        const Launch launch = LaunchOf(c.args, c.daemonWindow);
        EXPECT_EQ(launch.mode, c.mode);
        EXPECT_EQ(launch.hostWindow, c.host);
    }
    EXPECT_EQ(LaunchOf({"/p", "1234"}, "").commandLine, "/p 1234");

    // The options are checked apart from the role: 90 minutes comes back as 60, while 2500 passes
    // through unchanged.
    const Launch daemon = LaunchOf({"-root", "--scene-minutes", "90", "--volume", "2500", "--no-sound"}, "");
    EXPECT_EQ(daemon.options.sceneMinutes, 60) << "kept within 0-60";
    EXPECT_EQ(daemon.options.volume, 2500);
    EXPECT_TRUE(daemon.options.noSound);
    // The options are optionals so that "not given" stays distinct from 0, which is a usable
    // value. Text that is not a number counts as not given.
    const Launch plain = LaunchOf({"-root", "--volume", "loud"}, "");
    EXPECT_FALSE(plain.options.sceneMinutes.has_value());
    EXPECT_FALSE(plain.options.volume.has_value()) << "not a number: the user's setting stays";
    EXPECT_FALSE(plain.options.noSound);
}

// The fixture stores password protection on purpose. Without it, the absence of a password prompt
// in these tests would prove nothing.
class HackModeTest : public testing::SaverFixture {
protected:
    void SetUp() override {
        Install();
        Store("PWProtected", "1");
        Store("Password", "58020");
        // The scene is fixed at 16 and the tick hook merely counts, so a run's course depends on
        // the scheduled events and not on a choice of scene.
        hooks.pickAScene = [](shell::Saver& s) { s.run.SceneNumber = 16; };
        hooks.tick = [this](shell::Saver&, int16_t) { ++ticks; };
        host = fake.addHostWindow({0, 0, 800, 450});
    }
    // The fake platform reports the end of the program by throwing ProgramEnded. An empty result
    // therefore means that Main returned without ending the program, which the callers' comparison
    // with 0 rejects.
    std::optional<int> RunHack() {
        try {
            shell::Main(saver, Launch{RunMode::Hack, "-root", host, {}}, hooks);
        } catch (const fake::ProgramEnded& e) {
            return e.exitCode;
        }
        return std::nullopt;
    }
    uint64_t host = 0;
    int ticks = 0;
};

TEST_F(HackModeTest, PlaysAtTheWindowsSizeWithoutGrabOrPromptAndEndsOnTermination) {
    fake.addForeignWindow(process::SaverCaption);  // another screen's hack of ours: no reason to stop
    fake.at(3000, fake::keyDown('A'), "frmScrnSavr");
    fake.at(3500, fake::mouseDown(1, 10, 10), "frmScrnSavr");
    fake.at(4000, fake::mouseMove(300, 200), "frmScrnSavr");
    fake.at(4100, fake::mouseMove(600, 400), "frmScrnSavr");
    fake.at(4500, fake::keyDown(forms::vk::Add), "frmScrnSavr");
    fake.terminateAt(30000);
    EXPECT_EQ(RunHack(), 0);
    EXPECT_EQ(fake.embeddedHost, host);
    EXPECT_EQ(saver.run.ScreenWidth, 800);
    EXPECT_EQ(saver.run.ScreenHeight, 450);
    ASSERT_FALSE(fake.presents.empty());
    for (const auto& p : fake.presents) EXPECT_EQ(std::make_pair(p.w, p.h), std::make_pair(800, 450));
    EXPECT_GE(fake.now(), 30000u) << "no input ended the run";
    EXPECT_GT(ticks, 50);
    EXPECT_TRUE(fake.screenSaverRunningCalls.empty()) << "the daemon holds the input: no grab";
    for (const std::string& shown : fake.shownForms) EXPECT_EQ(shown.find("frmEnterPass"), std::string::npos);
    EXPECT_EQ(saver.settings.VolumeOffset, -4000) << "no volume key either";
    EXPECT_TRUE(fake.storeWrites.empty());
    EXPECT_FALSE(saver.saverWindow().loaded());
}

TEST_F(HackModeTest, StartsWithoutTheSplashAndEndsAtTheFirstDeliveryAfterATerminationRequest) {
    bool splash = false;
    // The three splash hooks share one lambda, so a call to whichever of them sets the flag.
    hooks.prepareSplash = hooks.showSplash = hooks.unloadSplash = [&](shell::Saver&) { splash = true; };
    fake.terminateAt(2500);
    EXPECT_EQ(RunHack(), 0);
    EXPECT_FALSE(splash);
    EXPECT_GE(fake.now(), 2500u);
    EXPECT_LE(fake.now(), 2500u + 120u) << "within one tick's pause";
    EXPECT_GT(ticks, 0) << "the scenes start right after the between-scenes picture";
}

// The daemon ends, or the settings window with its preview closes, without a word to the hack.
TEST_F(HackModeTest, EndsSoonAfterItsWindowGoesWhereverTheRunIs) {
    struct Case {
        const char* when;
        uint32_t goneAt;
        bool frozen;  // a lost surface stopped the ticks before
    };
    const Case cases[] = {
        {"during the between-scenes picture", 1000, false},
        {"while the scene plays", 9000, false},
        {"while a lost surface keeps the window still", 9000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        fake::FakePlatform fake;
        shell::Saver saver{fake};
        fake.setStore(process::AppName, process::Section, "Path", "/saver/");
        int ticks = 0;
        shell::ModeHooks hooks;
        hooks.pickAScene = [](shell::Saver& s) { s.run.SceneNumber = 16; };
        hooks.tick = [&](shell::Saver&, int16_t) {
            if (c.frozen && ++ticks > 20) throw RuntimeError(err::SurfaceLost);
        };
        const uint64_t host = fake.addHostWindow({0, 0, 320, 240});
        fake.hostGoneAt(c.goneAt, host);
        fake.terminateAt(60000);
        std::optional<int> exitCode;
        try {
            shell::Main(saver, Launch{RunMode::Hack, "-root", host, {}}, hooks);
        } catch (const fake::ProgramEnded& e) {
            exitCode = e.exitCode;
        }
        EXPECT_EQ(exitCode, 0);
        // The between-scenes picture holds for its two seconds before anything is looked at.
        const uint32_t latest = std::max(c.goneAt, 2000u) + shell::HostWatch::LookEveryMs + 200;
        EXPECT_LE(fake.now(), latest) << "ended with its window, not at the termination request";
        EXPECT_FALSE(saver.saverWindow().loaded());
    }
}

TEST_F(HackModeTest, InTheRealRootWindowNothingIsWatched) {
    fake.terminateAt(8000);
    try {
        shell::Main(saver, Launch{RunMode::Hack, "-root", 0, {}}, hooks);
    } catch (const fake::ProgramEnded&) {
    }
    EXPECT_GE(fake.now(), 8000u) << "the root window has no end of its own";
}

// A preview area made larger, a daemon's window following a monitor's new mode: the drawing area,
// the back buffer and the scene are made again at the new size.
TEST_F(HackModeTest, FollowsItsWindowToANewSize) {
    fake.hostResizedAt(8000, host, 480, 360);
    fake.terminateAt(20000);
    int scenesPicked = 0;
    hooks.pickAScene = [&](shell::Saver& s) {
        ++scenesPicked;
        s.run.SceneNumber = 16;
    };
    EXPECT_EQ(RunHack(), 0);
    EXPECT_GE(fake.now(), 20000u) << "a new size does not end the run";
    EXPECT_EQ(saver.run.ScreenWidth, 480);
    EXPECT_EQ(saver.run.ScreenHeight, 360);
    EXPECT_EQ(scenesPicked, 2) << "the scene starts over at the new size";
    size_t before = 0, after = 0;
    for (const auto& p : fake.presents) {
        const auto size = std::make_pair(p.w, p.h);
        if (p.time < 8000) {
            ++before;
            EXPECT_EQ(size, std::make_pair(800, 450)) << "at " << p.time;
        }
        if (p.time > 8000 + shell::HostWatch::LookEveryMs + 200) {
            ++after;
            EXPECT_EQ(size, std::make_pair(480, 360)) << "at " << p.time;
        }
    }
    EXPECT_GT(before, 0u);
    EXPECT_GT(after, 50u) << "the ticks go on at the new size";
    EXPECT_GT(ticks, 100);
}

// The stored values differ from the options in all three settings, so a setting that ignored its
// option would show up.
TEST_F(HackModeTest, TheDaemonsOptionsOverrideTheSettingsForThisRunOnly) {
    Store("SceneMinutes", "5");
    Store("SoundEnabled", "1");
    Store("Volume", "1000");
    // The launch is built here because RunHack passes empty options.
    Launch launch{RunMode::Hack, "-root", host, {}};
    launch.options.sceneMinutes = 0;
    launch.options.volume = 3500;
    launch.options.noSound = true;
    // The real sound setup is hooked in; otherwise the count of created devices would be 0
    // whatever the sound option did.
    hooks.setupSounds = [](shell::Saver& s) { sound::SetupSounds(s); };
    fake.terminateAt(5000);
    try {
        shell::Main(saver, launch, hooks);
    } catch (const fake::ProgramEnded&) {
    }
    EXPECT_EQ(saver.settings.SceneMinutes, 0);
    // 3500 - 4000 = -500; the stored 1000 would have given -3000.
    EXPECT_EQ(saver.settings.VolumeOffset, -500);
    EXPECT_EQ(saver.settings.SoundEnabled, 0);
    EXPECT_EQ(fake.devicesCreated(), 0) << "no sound device without sound";
    EXPECT_TRUE(fake.storeWrites.empty()) << "the stored settings stay the user's";
}

// A terminated protected run on the desktop ends cleanly too: no prompt, the mark undone.
TEST_F(HackModeTest, ATerminatedDesktopRunEndsWithoutPromptAndUndoesTheMark) {
    // Unlike the hack runs above, this one starts with "/s" and does set the mark, so the
    // termination path has to clear it again.
    fake.terminateAt(9000);
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(fake.screenSaverRunningCalls, (std::vector<std::string>{"set", "clear"}));
    for (const std::string& shown : fake.shownForms) EXPECT_EQ(shown.find("frmEnterPass"), std::string::npos);
}

// ---- the installer's part ---------------------------------------------------------------------

class InstallDefaultsTest : public ::testing::Test {
protected:
    fake::FakePlatform fake;
    const settings::InstalledDirectories dirs{"/usr/share/vorka2saver/saver/", "/usr/share/vorka2saver/v1/"};
    std::vector<std::string> unwritable;
    bool Install() {
        return settings::InstallDefaults(fake.store(), dirs, [this](const std::string&, const std::string& key,
                                                                    const std::string& value) {
            unwritable.push_back(key + "=" + value);
        });
    }
    void Stored(const std::string& key, const std::string& value) {
        fake.setStore(process::AppName, process::Section, key, value);
    }
};

TEST_F(InstallDefaultsTest, AFirstInstallGivesPathsAndTheSettingsANewUserStartsWith) {
    Stored("Volume", "1200");  // a value of the user's own stays
    EXPECT_TRUE(Install());
    EXPECT_EQ(fake.stored("Path"), "/usr/share/vorka2saver/saver/");
    EXPECT_EQ(fake.stored("Path", process::SiblingAppName), "/usr/share/vorka2saver/v1/");
    EXPECT_EQ(fake.stored("UseV1Scenes"), "1");
    EXPECT_EQ(fake.stored("SoundEnabled"), "1");
    EXPECT_EQ(fake.stored("SceneMinutes"), "2");
    EXPECT_EQ(fake.stored("Volume"), "1200");
    std::vector<std::string> written;
    for (const auto& w : fake.storeWrites) written.push_back(w.key);
    EXPECT_EQ(written, (std::vector<std::string>{"Path", "Path", "UseV1Scenes", "SoundEnabled", "SceneMinutes"}));
}

TEST_F(InstallDefaultsTest, EveryLookAtTheStoreComesFromOneHeldReading) {
    Install();
    EXPECT_GT(fake.calls("storeGet"), 1);
    EXPECT_EQ(fake.storeGetsInReadings, fake.calls("storeGet"));
    EXPECT_EQ(fake.storeReadingsHeld, 0);
}

TEST_F(InstallDefaultsTest, ALaterInstallOnlyFillsMissingPaths) {
    Stored("Path", "/opt/vorka/");
    Stored("SoundEnabled", "0");
    EXPECT_FALSE(Install());
    EXPECT_EQ(fake.stored("Path"), "/opt/vorka/");
    EXPECT_EQ(fake.stored("Path", process::SiblingAppName), "/usr/share/vorka2saver/v1/");
    EXPECT_EQ(fake.stored("SoundEnabled"), "0");
    EXPECT_EQ(fake.stored("UseV1Scenes"), "") << "not a first install: the user's choices are theirs";
    EXPECT_EQ(fake.storeWrites.size(), 1u);
}

TEST_F(InstallDefaultsTest, AMissingDirectoryIsNotRecordedAndAnUnwritableStoreIsReported) {
    // Each write fails here, yet the remaining ones are still tried, which is why the callback
    // receives the whole list.
    fake.failAlways("storeSet", err::PermissionDenied);
    const settings::InstalledDirectories noSibling{"/usr/share/vorka2saver/saver/", ""};
    settings::InstallDefaults(fake.store(), noSibling, [this](const std::string&, const std::string& key,
                                                              const std::string& value) {
        unwritable.push_back(key + "=" + value);
    });
    // "Path" is reported once: the empty sibling directory is skipped before a write is tried.
    // Volume is in this list, with 3000, because nothing was stored for it beforehand.
    EXPECT_EQ(unwritable, (std::vector<std::string>{"Path=/usr/share/vorka2saver/saver/", "UseV1Scenes=1",
                                                    "SoundEnabled=1", "Volume=3000", "SceneMinutes=2"}));
}

}  // namespace
}  // namespace vorka
