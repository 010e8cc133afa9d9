// Whole runs of Main on the fake platform: start, ticks, input that ends the run, error policy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "display/DisplayEngine.h"
#include "forms/Form.h"
#include "platform/Errors.h"
#include "process/ErrorPolicy.h"
#include "shell/frmScrnSavr.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using fake::keyDown;
using fake::mouseDown;
using fake::mouseMove;

// Each test scripts its input with times on a simulated clock, lets Main play the run to its end,
// and then reads what the fake recorded: presents, message boxes, files, store writes and the
// calls for the password mark. The input must be queued first, because Main does not return while
// the run lasts. An ending with an exit code arrives as ProgramEnded, which tests with a platform
// of their own catch themselves. Tests about ticks put hooks in place of scene choice and drawing;
// the rest run with the hooks they are given.
class RunTest : public testing::SaverFixture {
protected:
    void SetUp() override {
        Install();
        // A fixed time, so that the lines of the error log can be compared as literal text.
        fake.wallTime = {2026, 12, 15, 6, 17, 51};
    }
    // The stored number belongs to the text typed into txtPassword by the tests that leave through
    // the prompt.
    void Protect() {
        Store("PWProtected", "1");
        Store("Password", "58020");
    }
    int ticks = 0;
    // Pins the run to scene 16, which the reports then name, and replaces drawing by a counter. A
    // test that wants its own tick must set it after this call, which would otherwise overwrite
    // it.
    void CountTicks() {
        hooks.pickAScene = [](shell::Saver& s) { s.run.SceneNumber = 16; };
        hooks.tick = [this](shell::Saver&, int16_t) { ++ticks; };
    }
    // A log that was never written reads as empty text.
    std::string Log() { return fake.fileContents["/saver/error.log"]; }
};

TEST_F(RunTest, AKeyEndsAnUnprotectedRunAndWritesTheVolume) {
    Store("Volume", "2500");
    CountTicks();
    // Late enough for the opening picture to pass and for more than ten ticks to follow.
    fake.at(10000, keyDown('A'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(fake.stored("Volume"), "2500");
    // The platform counts shows and hides of the pointer; it is visible while the count is not
    // negative.
    EXPECT_GE(fake.cursorCount(), 0) << "the pointer is shown again";
    EXPECT_TRUE(fake.screenSaverRunningCalls.empty()) << "no password, no mark";
    EXPECT_FALSE(saver.saverWindow().loaded());
}

TEST_F(RunTest, TheBetweenScenesPictureShowsForTwoSecondsFirst) {
    // Falls due inside the two seconds, so the key has to wait until they are over.
    fake.at(100, keyDown('A'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    ASSERT_GE(fake.presents.size(), 2u);
    EXPECT_EQ(fake.presents[0].time, 0u);
    EXPECT_GE(fake.presents[1].time, 2000u) << "held 2 s with no events delivered";
    const platform::Picture logo = fake.pictures().carried(platform::CarriedPicture::BetweenScenes);
    // stretched over the whole drawing area: its top-left and bottom-right pixels are the logo's
    EXPECT_EQ(fake.lastPresented.at(0, 0), logo.at(0, 0));
    // The screen is 1024x768 and the logo 320x240, so the last pixel of one must come from the
    // last pixel of the other.
    EXPECT_EQ(fake.lastPresented.at(1023, 767), logo.at(319, 239));
}

TEST_F(RunTest, ASecondInstanceEndsAtOnce) {
    // A window with this title is how the run recognises that another instance is already up.
    fake.addForeignWindow("RZK Unofficial Vorka 2 Screen Saver");
    EXPECT_EQ(RunMain("/s"), std::nullopt);
    EXPECT_TRUE(fake.presents.empty());
    EXPECT_TRUE(fake.shownForms.empty());
    // The run stops before it even seeds its random numbers.
    EXPECT_EQ(fake.seedCalls(), 0);
}

TEST_F(RunTest, NoSwitchShowsThePointerAndEnds) {
    EXPECT_EQ(RunMain("nothing"), std::nullopt);
    EXPECT_TRUE(fake.shownForms.empty());
    EXPECT_GE(fake.cursorCount(), 0);
}

TEST_F(RunTest, DrawingAreaIsCentredWhenStretchingIsOff) {
    struct Case {
        int w, h;
        const char* force;
        int x, y, areaW, areaH;
    };
    // With the setting at "1" the area is 640x480 and its offset is half of what remains: (1024 -
    // 640) / 2 = 192 and (768 - 480) / 2 = 144. The 1365 case fixes the odd remainder: 725 / 2 =
    // 362.5 gives 362.
    const Case cases[] = {
        {1024, 768, "1", 192, 144, 640, 480}, {800, 600, "1", 80, 60, 640, 480},   {640, 480, "1", 0, 0, 640, 480},
        {1024, 768, "0", 0, 0, 1024, 768},    {1366, 768, "1", 363, 144, 640, 480}, {1365, 768, "1", 362, 144, 640, 480},
    };
    for (const Case& c : cases) {
        fake::FakePlatform p;
        shell::Saver s(p);
        p.setStore(process::AppName, process::Section, "Force800x600", c.force);
        p.setScreen(c.w, c.h);
        p.at(100, keyDown('A'), "frmScrnSavr");
        try {
            shell::Main(s, "/s", {});
        } catch (const fake::ProgramEnded&) {
        }
        ASSERT_FALSE(p.presents.empty());
        const auto& present = p.presents.back();
        EXPECT_EQ(present.x, c.x) << c.w;
        EXPECT_EQ(present.y, c.y) << c.w;
        EXPECT_EQ(present.w, c.areaW) << c.w;
        EXPECT_EQ(present.h, c.areaH) << c.w;
        // Scales are relative to a width of 512: 640 gives 1.25 and 1024 gives 2, both exact in a
        // float, so they may be compared for equality.
        EXPECT_EQ(s.display().BaseScaleX, float(c.areaW) / 512.0f);
    }
}

TEST_F(RunTest, ProtectedRunSetsTheMarkAndClearsItOnEveryEnding) {
    Protect();
    // The key opens the prompt instead of ending the run; text and Return then go to the prompt's
    // form, so they must come later than the key.
    fake.at(5000, keyDown('A'), "frmScrnSavr");
    fake.at(5100, fake::type("txtPassword", "abc"), "frmEnterPass");  // the password prompt
    fake.at(5200, keyDown(forms::vk::Return), "frmEnterPass");
    EXPECT_EQ(RunMain("/s"), 0);
    // Comparing the whole list also rules out a second set or a second clear.
    EXPECT_EQ(fake.screenSaverRunningCalls, (std::vector<std::string>{"set", "clear"}));
}

TEST_F(RunTest, NoMarkOnPlatformTwoOrWithTheEmptyPassword) {
    // Either condition is enough to leave the mark out: the first round has platform 2 with a real
    // password, the second an empty password on the default platform.
    for (bool platformTwo : {true, false}) {
        fake::FakePlatform p;
        shell::Saver s(p);
        p.setStore(process::AppName, process::Section, "PWProtected", "1");
        p.setStore(process::AppName, process::Section, "Password", platformTwo ? "58020" : "0");
        if (platformTwo) p.setPlatformId(2);
        p.at(100, keyDown('A'), "frmScrnSavr");
        p.at(200, fake::type("txtPassword", platformTwo ? "abc" : ""), "frmEnterPass");  // the password prompt
        p.at(300, keyDown(forms::vk::Return), "frmEnterPass");
        try {
            shell::Main(s, "/s", {});
        } catch (const fake::ProgramEnded&) {
        }
        EXPECT_TRUE(p.screenSaverRunningCalls.empty());
    }
}

TEST_F(RunTest, InvalidRectInATickIsLoggedWithoutAMessage) {
    CountTicks();
    // Set after CountTicks, which installs a tick of its own, and still counting so that the third
    // one fails.
    hooks.tick = [this](shell::Saver&, int16_t) {
        if (++ticks == 3) throw RuntimeError(err::InvalidRect);
    };
    // Protection makes the run set the mark, so there is one to clear when the error ends it.
    Protect();
    EXPECT_EQ(RunMain("/s"), 1);
    // The time comes from SetUp and the number is err::InvalidRect; a negative number takes the
    // place kept for the sign.
    EXPECT_EQ(Log(), "12-15-2026    06:17:51      Error: -2005532522  in Main\r\n");
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(fake.screenSaverRunningCalls.back(), "clear");
    EXPECT_GE(fake.cursorCount(), 0);
}

TEST_F(RunTest, AnUnwritableLogDoesNotTurnTheErrorIntoACrash) {
    CountTicks();
    hooks.tick = [](shell::Saver&, int16_t) { throw RuntimeError(err::Fail); };
    // The log lies in this folder, so writing the entry for err::Fail fails in its turn. The run
    // must still end with code 1 and without a box.
    fake.setReadOnly("/saver");
    EXPECT_EQ(RunMain("/s"), 1);
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(RunTest, AnyOtherErrorInATickShowsTheReport) {
    CountTicks();
    hooks.tick = [](shell::Saver& s, int16_t) {
        // Comes back as the Ref Number of the report.
        s.run.ProgressNumber = 33;
        throw RuntimeError(err::SubscriptOutOfRange);
    };
    EXPECT_EQ(RunMain("/s"), 1);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    const std::string& text = fake.messageBoxes[0].text;
    EXPECT_NE(text.find("Error Number: 9\rSubscript out of range in Main sub\r"), std::string::npos) << text;
    // ShowMouse was recorded by the run itself, since the replaced tick sets nothing but the
    // progress number.
    EXPECT_NE(text.find("Last Proc Called: ShowMouse\rRef Number: 33\rScene Number: 16\r\r"), std::string::npos);
    EXPECT_EQ(fake.messageBoxes[0].style, 4112);
    // This error is shown and not logged, the reverse of InvalidRect above.
    EXPECT_EQ(Log(), "");
}

TEST_F(RunTest, Error5WhileCreatingTheDisplayNamesTheMissingDevice) {
    // The progress number decides the text: error 5 at step 4 is taken for a missing video device,
    // while the same error at step 7 below gets the general report.
    saver.run.ProgressNumber = 4;
    try {
        process::FatalError(saver, process::ErrorPlace::Main, RuntimeError(err::IllegalFunctionCall));
    } catch (const fake::ProgramEnded&) {
    }
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    // rfind with position 0 can match at the start only, so a result of 0 means that the text
    // begins this way.
    EXPECT_EQ(fake.messageBoxes[0].text.rfind("The screen saver cannot detect a DirectDraw compatible video device.\r\r", 0), 0u);

    saver.run.ProgressNumber = 7;
    try {
        process::FatalError(saver, process::ErrorPlace::Main, RuntimeError(err::IllegalFunctionCall));
    } catch (const fake::ProgramEnded&) {
    }
    EXPECT_EQ(fake.messageBoxes.back().text.rfind("A General Error has occurred:", 0), 0u);
}

TEST_F(RunTest, FailuresWithoutAPolicyOfTheirOwnEndInTheReportAndAClearedMark) {
    // Each case has a failure, the moment it is raised and the line that the report must contain
    // for it.
    struct Case {
        const char* what;
        std::function<void()> fail;
        bool afterALostSurface;  // raised by an input handler while the frozen window is served
        std::string reportLine;
    };
    // Foreign exceptions are turned into error numbers: bad_alloc into 7, out_of_range into 9 and
    // the rest into 51. out_of_range is itself a logic_error, so it has to be told apart before
    // the general case.
    const Case cases[] = {
        {"out of memory in a tick", [] { throw std::bad_alloc(); }, false, "Error Number: 7\rOut of memory in Main sub\r"},
        {"index out of range in a tick", [] { (void)std::vector<int>().at(3); }, false,
         "Error Number: 9\rSubscript out of range in Main sub\r"},
        {"anything else in a tick", [] { throw std::logic_error("x"); }, false,
         "Error Number: 51\rInternal error in Main sub\r"},
        {"a run-time error in a handler of the frozen window", [] { throw RuntimeError(err::Overflow); }, true,
         "Error Number: 6\rOverflow in Main sub\r"},
        {"out of memory in a handler of the frozen window", [] { throw std::bad_alloc(); }, true,
         "Error Number: 7\rOut of memory in Main sub\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::FakePlatform f;
        f.setStore(process::AppName, process::Section, "Path", "/saver/");
        f.setStore(process::AppName, process::Section, "PWProtected", "1");
        f.setStore(process::AppName, process::Section, "Password", "58020");
        // With sound on, keypad plus reaches VolumeKey; with sound off it would not be a volume
        // key.
        f.setStore(process::AppName, process::Section, "SoundEnabled", "1");
        shell::Saver s(f);
        shell::ModeHooks h;
        int n = 0;
        h.pickAScene = [](shell::Saver& sv) { sv.run.SceneNumber = 16; };
        h.tick = [&](shell::Saver&, int16_t) {
            if (++n != 3) return;
            // The lost surface freezes the window, and the failure proper comes later from the key
            // handler.
            if (c.afterALostSurface) throw RuntimeError(err::SurfaceLost);
            c.fail();
        };
        // In the cases that fail in a tick no key is sent, so this handler stays idle.
        s.saverWindow().VolumeKey = [&](int) { c.fail(); };
        // Long after the third tick, so the key meets a window that is already frozen.
        if (c.afterALostSurface) f.at(20000, keyDown(forms::vk::Add), "frmScrnSavr");
        // Stays empty if Main simply returns, so the comparison with 1 also proves that the
        // program was ended.
        std::optional<int> exit;
        try {
            shell::Main(s, "/s", h);
        } catch (const fake::ProgramEnded& e) {
            exit = e.exitCode;
        }
        EXPECT_EQ(exit, 1);
        ASSERT_EQ(f.messageBoxes.size(), 1u);
        EXPECT_NE(f.messageBoxes[0].text.find(c.reportLine), std::string::npos) << f.messageBoxes[0].text;
        EXPECT_EQ(f.messageBoxes[0].style, 4112);
        EXPECT_EQ(f.screenSaverRunningCalls, (std::vector<std::string>{"set", "clear"}));
        EXPECT_GE(f.cursorCount(), 0);
    }
}

TEST_F(RunTest, AStoreThatCannotTakeTheVolumeDoesNotKeepTheUserFromLeaving) {
    Store("Volume", "2500");
    CountTicks();
    // The write of the volume on leaving now fails. That costs a log line with error 70, named
    // after EndScreenSaver, but neither the exit code 0 nor the unloading of the window.
    fake.failAlways("storeSet", err::PermissionDenied);
    fake.at(3000, keyDown('A'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(Log(), "12-15-2026    06:17:51      Error:  70  in EndScreenSaver\r\n");
    EXPECT_FALSE(saver.saverWindow().loaded());
}

TEST_F(RunTest, ABusyPresentIsRetriedAfter50msWithEventsAndTheTimerOff) {
    CountTicks();
    uint32_t failedAt = 0, timerDue = 0;
    int deliveriesAtFailure = 0, deliveriesAfterRetry = 0;
    hooks.tick = [&](shell::Saver& s, int16_t) {
        ++ticks;
        if (ticks == 5) {
            // One more than the calls so far, so the present that follows this very tick is the
            // one that fails.
            fake.failAt("present", fake.calls("present") + 1, err::SurfaceBusy);
            failedAt = fake.now();
            deliveriesAtFailure = fake.deliveries();
        }
        // The sixth tick is the first moment after the retry at which the test can look at the
        // timer and the delivery count.
        if (ticks == 6) {
            timerDue = s.saverWindow().SceneTimer.due();
            deliveriesAfterRetry = fake.deliveries();
        }
    };
    fake.at(8000, keyDown('A'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    // Failed attempts count as calls but leave no record, so exactly one attempt failed.
    EXPECT_EQ(fake.calls("present"), static_cast<int>(fake.presents.size()) + 1);
    // The first present recorded at or after the failure is the retry.
    auto retried = std::find_if(fake.presents.begin(), fake.presents.end(), [&](const auto& p) { return p.time >= failedAt; });
    ASSERT_NE(retried, fake.presents.end());
    EXPECT_EQ(retried->time, failedAt + 50) << "retried after 50 ms";
    // events were delivered during the wait, besides the tick's own delivery
    EXPECT_EQ(deliveriesAfterRetry, deliveriesAtFailure + 2);
    // switched off during the wait, so the present that succeeded started a new period
    EXPECT_EQ(timerDue, failedAt + 50 + 60000);
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(RunTest, ALostSurfaceFreezesThePictureButACloseStillEndsCleanly) {
    Protect();
    CountTicks();
    // Raised by the tick itself, which stops the animation for good; a present that fails with the
    // same error is merely skipped, as the next test shows.
    hooks.tick = [this](shell::Saver&, int16_t) {
        if (++ticks == 4) throw RuntimeError(err::SurfaceLost);
    };
    fake.at(20000, fake::close(), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(ticks, 4) << "no tick after the loss";
    // The frozen window presents nothing more, yet it is served until the close at 20000 ms
    // arrives.
    EXPECT_LT(fake.presents.back().time, 20000u);
    EXPECT_GE(fake.now(), 20000u);
    EXPECT_EQ(fake.screenSaverRunningCalls, (std::vector<std::string>{"set", "clear"}));
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(RunTest, ALostPresentIsSkippedAndTheRunGoesOn) {
    CountTicks();
    // The fourth present falls out and the ones after it go through, so calls exceed records by
    // one.
    fake.failAt("present", 4, err::SurfaceLost);
    fake.at(5000, keyDown('A'), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(fake.calls("present"), static_cast<int>(fake.presents.size()) + 1);
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(RunTest, OtherPresentErrorsFollowTheirOwnPolicy) {
    struct Case {
        int32_t number;
        // True when the error goes to the log, false when it is shown in a box.
        bool logged;
    };
    for (const Case& c : {Case{err::InvalidRect, true}, Case{err::SubscriptOutOfRange, false}}) {
        fake::FakePlatform p;
        shell::Saver s(p);
        p.setStore(process::AppName, process::Section, "Path", "/saver/");
        p.wallTime = {2026, 1, 2, 3, 4, 5};
        p.failAt("present", 3, c.number);
        try {
            shell::Main(s, "/s", {});
        } catch (const fake::ProgramEnded&) {
        }
        if (c.logged) {
            // The routine named is UpdatePrimary, where an error raised in a tick is put down to
            // Main.
            EXPECT_EQ(p.fileContents["/saver/error.log"], "01-02-2026    03:04:05      Error: -2005532522  in UpdatePrimary\r\n");
            EXPECT_TRUE(p.messageBoxes.empty());
        } else {
            ASSERT_EQ(p.messageBoxes.size(), 1u);
            // With empty hooks nothing picks a scene, and the report gives its number as -1.
            EXPECT_NE(p.messageBoxes[0].text.find(" in UpdatePrimary\rScene Number: -1\r\r\rYou can also"), std::string::npos);
        }
    }
}

TEST_F(RunTest, DisplayCreationFailuresShowTheirMessages) {
    struct Case {
        int32_t number;
        const char* starts;
    };
    const Case cases[] = {
        {err::FileNotFound, "Could not find a bitmap file."},
        {err::AutomationError, "General Error:\rThis error is usually caused by an outdated copy of OLEAUT32.DLL"},
        {err::Fail, "A General Error has occured:\rThis could be caused by an outdated video driver."},
    };
    for (const Case& c : cases) {
        fake::FakePlatform p;
        shell::Saver s(p);
        // The first surface operation of the run belongs to creating the display, so the failure
        // hits before the window can stay up.
        p.failAt("surface", 1, c.number);
        try {
            shell::Main(s, "/s", {});
        } catch (const fake::ProgramEnded&) {
        }
        ASSERT_EQ(p.messageBoxes.size(), 1u);
        EXPECT_EQ(p.messageBoxes[0].text.rfind(c.starts, 0), 0u) << p.messageBoxes[0].text;
        EXPECT_FALSE(s.saverWindow().loaded());
    }
}

// The first picture is drawn by the director on the display's behalf: a failure there is still a
// failure of creating the display, with its message and its ending.
TEST_F(RunTest, AFailedDrawOfTheFirstPictureShowsTheDisplayCreationMessage) {
    // Found by a first run without failures, so the test does not depend on how many surface
    // operations come before the picture.
    int firstPictureDraw = 0;
    {
        fake::FakePlatform p;
        shell::Saver s(p);
        p.at(100, keyDown('A'), "frmScrnSavr");
        try {
            shell::Main(s, "/s", {});
        } catch (const fake::ProgramEnded&) {
        }
        const auto it = std::find_if(p.blits.begin(), p.blits.end(), [](const platform::BlitRecord& b) {
            return b.source == "between-scenes picture";
        });
        ASSERT_NE(it, p.blits.end());
        // The list counts from 0 and failAt from 1, so a picture found at index 4 is operation 5.
        firstPictureDraw = static_cast<int>(it - p.blits.begin()) + 1;
    }
    fake::FakePlatform p;
    shell::Saver s(p);
    p.failAt("surface", firstPictureDraw, err::Fail);
    std::optional<int> exitCode;
    try {
        shell::Main(s, "/s", {});
    } catch (const fake::ProgramEnded& e) {
        exitCode = e.exitCode;
    }
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(p.messageBoxes.size(), 1u);
    EXPECT_EQ(p.messageBoxes[0].text.rfind("A General Error has occured:\rThis could be caused by an outdated video "
                                           "driver.", 0), 0u) << p.messageBoxes[0].text;
    // The report names InitSurfaces although the director did the drawing.
    EXPECT_NE(p.messageBoxes[0].text.find(" in InitSurfaces sub."), std::string::npos);
    // The failure comes before anything has reached the screen.
    EXPECT_TRUE(p.presents.empty());
    EXPECT_FALSE(s.saverWindow().loaded());
}

TEST_F(RunTest, AnExitRequestEndsTheRunAfterTheTickInProgress) {
    CountTicks();
    fake.at(3000, fake::close(), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_TRUE(saver.run.ExitRequested);
    EXPECT_EQ(fake.storeWrites.size(), 0u) << "a close from outside does not write the volume";
}

// ---- the movement test and the other input of the saver window ------------------------------

TEST_F(RunTest, SmallPointerMovesNeverEndTheRunAndALargeOneDoes) {
    struct Case {
        int screenW, screenH;
        float startX;
        float step;
        bool ends;
    };
    // The limit lies between steps of 2 and 3 pixels and does not grow with the screen. Forty
    // moves of 2 cover 78 pixels in all and still do not end the run, so the distance between
    // neighbouring events counts and not the total.
    const Case cases[] = {
        {1024, 768, 100, 2, false}, {1024, 768, 100, 3, true}, {3840, 2160, 3000, 2, false}, {3840, 2160, 3000, 3, true},
    };
    for (const Case& c : cases) {
        fake::FakePlatform p;
        shell::Saver s(p);
        p.setScreen(c.screenW, c.screenH);
        // a small drawing area keeps the run cheap; the pointer still moves over the whole screen
        p.setStore(process::AppName, process::Section, "Force800x600", "1");
        uint32_t t = 3000;
        p.at(t, mouseMove(c.startX, 50), "frmScrnSavr");  // the first event of the run is ignored
        for (int i = 0; i < 40; ++i) p.at(t += 100, mouseMove(c.startX + c.step * float(i), 50), "frmScrnSavr");
        // Ends the runs that the pointer left alone. The last move is at 7000 ms, so this key
        // comes at 12000.
        p.at(t + 5000, keyDown('Q'), "frmScrnSavr");
        bool ended = false;
        try {
            shell::Main(s, "/s", {});
        } catch (const fake::ProgramEnded&) {
            // An ending before the key was due can only come from the pointer.
            ended = p.now() < t + 5000;
        }
        EXPECT_EQ(ended, c.ends) << c.screenW << " step " << c.step;
    }
}

// A reference of 0 counts as not taken, so the jump from x = 0 to 500 just stores a new one. The
// move to 900 is the first to be measured against a reference other than 0.
TEST_F(RunTest, APointerAtTheEdgeRetakesItsReference) {
    fake.at(3000, mouseMove(0, 300), "frmScrnSavr");  // ignored: first event
    fake.at(3100, mouseMove(0, 300), "frmScrnSavr");  // x = 0: the pointer reference is 0, taken again
    fake.at(3200, mouseMove(0, 301), "frmScrnSavr");
    fake.at(3300, mouseMove(500, 500), "frmScrnSavr");  // still re-taken: the last reference was at x = 0
    fake.at(3400, mouseMove(900, 900), "frmScrnSavr");  // now a real move
    EXPECT_EQ(RunMain("/s"), 0);
    // Together with the next check this pins the ending to the move at 3400 ms.
    EXPECT_LT(fake.now(), 3500u);
    EXPECT_GE(fake.now(), 3400u);
}

TEST_F(RunTest, TheFirstClickIsIgnoredTheSecondEnds) {
    fake.at(3000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");
    // Same button and same place as before, so what ends the run is that it is the second click.
    fake.at(4000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_GE(fake.now(), 4000u);
}

TEST_F(RunTest, KeypadKeysDoNotEndTheRunWhileTheyHaveAJob) {
    // Gives plus and minus their job; without sound, minus ends the run, as the next test shows.
    Store("SoundEnabled", "1");
    int volumeKeys = 0;
    saver.saverWindow().VolumeKey = [&](int) { ++volumeKeys; };
    fake.at(3000, keyDown(forms::vk::Subtract), "frmScrnSavr");
    fake.at(3100, keyDown(forms::vk::Multiply), "frmScrnSavr");  // no scene ready: nothing
    fake.at(3200, keyDown(forms::vk::Add), "frmScrnSavr");
    fake.at(4000, keyDown(forms::vk::Escape), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_GE(fake.now(), 4000u);
    // Minus and plus are counted, the scene key is not.
    EXPECT_EQ(volumeKeys, 2);
}

TEST_F(RunTest, WithSoundOffKeypadMinusEndsTheRun) {
    // SoundEnabled is not stored here, so this key is treated like an ordinary one.
    fake.at(3000, keyDown(forms::vk::Subtract), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_LT(fake.now(), 3200u);
    EXPECT_EQ(fake.stored("Volume"), "0") << "an ordinary exit, volume untouched";
}

TEST_F(RunTest, NoKeyEndsTheRunWhileOneOfOurErrorBoxesIsOpen) {
    // Not the title that marks a second instance, so the run does start. While a window of this
    // name is open the key at 3000 ms is passed over, but the close at 4000 ms still works.
    fake.addForeignWindow("The Unofficial Vorka Screensaver");
    fake.at(3000, keyDown('A'), "frmScrnSavr");
    fake.at(4000, fake::close(), "frmScrnSavr");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_GE(fake.now(), 4000u);
}

}  // namespace
}  // namespace vorka
