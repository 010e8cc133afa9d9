// The forms model (timers, modal loops, input dispatch, controls) driven on the fake platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "forms/Form.h"
#include "platform/Errors.h"
#include "support/FakePlatform.h"

namespace vorka {
namespace {

using fake::FakePlatform;
using forms::Application;
using forms::Form;

// A small dialog: OK (default), Cancel (cancel), a check box, a text box, a scroll bar and a
// picture box with a button inside it. Every handler call is logged.
struct Dialog : Form {
    // The handlers are set in the body, when all members exist. The default button answers Enter
    // and the cancel button answers Escape, so keys can turn into clicks without reaching
    // Form_KeyDown.
    Dialog(Application& app, std::string name = "frmTest") : Form(app, std::move(name)) {
        cmdOK.setDefault(true);
        cmdCancel.setCancel(true);
        cmdOK.Click = [this] { log.push_back("cmdOK_Click"); };
        cmdCancel.Click = [this] { log.push_back("cmdCancel_Click"); };
        chkSound.Click = [this] { log.push_back("chkSound_Click " + std::to_string(chkSound.value())); };
        txtPass.Change = [this] { log.push_back("txtPass_Change " + txtPass.text()); };
        hsbVolume.Change = [this] { log.push_back("hsbVolume_Change " + std::to_string(hsbVolume.value())); };
        cmdInner.Click = [this] { log.push_back("cmdInner_Click"); };
        // Puts the button inside the frame, so disabling the frame also keeps clicks from the
        // button.
        cmdInner.setContainer(&picFrame);
        Form_KeyDown = [this](int key, int) { log.push_back("Form_KeyDown " + std::to_string(key)); };
        Form_Activate = [this] { log.push_back("Form_Activate"); };
    }
    forms::CommandButton cmdOK{*this, "cmdOK", {10, 10, 80, 25}};
    forms::CommandButton cmdCancel{*this, "cmdCancel", {100, 10, 80, 25}};
    forms::CheckBox chkSound{*this, "chkSound", {10, 40, 100, 17}};
    forms::TextBox txtPass{*this, "txtPass", {10, 60, 160, 21}};
    forms::HScrollBar hsbVolume{*this, "hsbVolume", {10, 90, 160, 17}};
    forms::PictureBox picFrame{*this, "picFrame", {10, 110, 160, 60}};
    forms::CommandButton cmdInner{*this, "cmdInner", {5, 5, 40, 20}};
    std::vector<std::string> log;
};

struct TickCounter {
    int ticks = 0;
    // The clock reading at each tick, which shows when a timer fired and not merely that it did.
    std::vector<uint32_t> times;
};

// Members are destroyed in reverse order: timers go first, then the form they hang on, then the
// application and the fake.
class FormsTest : public ::testing::Test {
protected:
    FakePlatform fake;
    Application app{fake};
    // The form the timer tests hang their timers on: it must outlive them.
    Dialog timed{app};

    // Creates a timer that counts into the given counter; the caller switches it on. The counter
    // is captured by reference and must live as long as the timer can fire. The returned reference
    // stays valid when more timers are added, because the vector holds pointers and not the timers
    // themselves.
    forms::Timer& timerOn(Form& f, uint32_t interval, TickCounter& counter) {
        timers.push_back(std::make_unique<forms::Timer>(f, "tmr" + std::to_string(timers.size()), interval));
        forms::Timer& t = *timers.back();
        t.Tick = [this, &counter] {
            ++counter.ticks;
            counter.times.push_back(fake.now());
        };
        return t;
    }
    std::vector<std::unique_ptr<forms::Timer>> timers;
};

// ---- timers --------------------------------------------------------------------------------------

TEST_F(FormsTest, TimerSwitchedOnWhileRunningKeepsItsPeriodAndRestartsAfterOffOn) {
    Dialog& d = timed;
    d.show();
    TickCounter c;
    forms::Timer& t = timerOn(d, 100, c);
    t.setEnabled(true);  // due at 100
    fake.advance(60);
    t.setEnabled(true);  // already on: still due at 100
    fake.advance(40);
    app.doEvents();
    EXPECT_EQ(c.times, (std::vector<uint32_t>{100}));

    fake.advance(30);  // 130, due at 200
    t.setEnabled(false);
    t.setEnabled(true);  // restarted: due at 230
    // Already past 200, the due time before the restart, so a timer that had kept its old period
    // would fire here.
    fake.setTime(229);
    app.doEvents();
    EXPECT_EQ(c.ticks, 1);
    fake.setTime(230);
    app.doEvents();
    EXPECT_EQ(c.times, (std::vector<uint32_t>{100, 230}));
}

TEST_F(FormsTest, DueTimerFiresAtMostOncePerDoEventsAndItsPeriodCountsFromFiring) {
    Dialog& d = timed;
    d.show();
    TickCounter c;
    timerOn(d, 100, c).setEnabled(true);
    fake.setTime(1050);  // ten periods late
    app.doEvents();
    // Nothing has advanced the clock since the last call, so this one must not catch up on the
    // missed periods.
    app.doEvents();
    EXPECT_EQ(c.ticks, 1);
    fake.setTime(1149);
    app.doEvents();
    EXPECT_EQ(c.ticks, 1) << "the next period counts from 1050, not from the missed due times";
    fake.setTime(1150);
    app.doEvents();
    EXPECT_EQ(c.times, (std::vector<uint32_t>{1050, 1150}));
}

TEST_F(FormsTest, SettingTheIntervalOfARunningTimerRestartsIt) {
    Dialog& d = timed;
    d.show();
    TickCounter c;
    forms::Timer& t = timerOn(d, 100, c);
    t.setEnabled(true);
    fake.setTime(80);
    t.setInterval(50);  // due at 130
    // The old due time. After the change at 80 the timer is due at 80 + 50 = 130, so nothing may
    // fire yet.
    fake.setTime(100);
    app.doEvents();
    EXPECT_EQ(c.ticks, 0);
    fake.setTime(130);
    app.doEvents();
    EXPECT_EQ(c.ticks, 1);
}

// Unloading switches the form's timers off, as enabled() shows, instead of merely holding back
// their ticks.
TEST_F(FormsTest, TimersOfAnUnloadedFormDoNotFire) {
    Dialog& d = timed;
    d.show();
    TickCounter c;
    forms::Timer& t = timerOn(d, 10, c);
    t.setEnabled(true);
    d.unload();
    EXPECT_FALSE(t.enabled());
    fake.advance(100);
    app.doEvents();
    EXPECT_EQ(c.ticks, 0);
}

TEST_F(FormsTest, TimerHandlerSwitchingOffAnotherDueTimerStopsIt) {
    Dialog& d = timed;
    d.show();
    TickCounter a, b;
    forms::Timer& first = timerOn(d, 10, a);
    forms::Timer& second = timerOn(d, 10, b);
    // Both timers come due at 10. The first one switches the second off while the same doEvents is
    // running, so whether a timer is enabled has to be checked again right before it fires.
    first.Tick = [&] {
        ++a.ticks;
        second.setEnabled(false);
    };
    first.setEnabled(true);
    second.setEnabled(true);
    fake.advance(10);
    app.doEvents();
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 0);
}

struct WrapCase {
    // The clock reading at which the timer is switched on.
    uint32_t start;
    uint32_t interval;
};

class TimerWrapTest : public FormsTest, public ::testing::WithParamInterface<WrapCase> {};

// All sums are unsigned and wrap with the clock. Starting 50 before the maximum with an interval
// of 100, the timer is due at 49, a smaller number than the start, yet it must neither fire early
// nor be lost.
TEST_P(TimerWrapTest, FiresExactlyOneIntervalAfterStartAcrossTheClockWrap) {
    const WrapCase wc = GetParam();
    fake.setTime(wc.start);
    Dialog& d = timed;
    d.show();
    TickCounter c;
    timerOn(d, wc.interval, c).setEnabled(true);
    // The argument is the longest time to report; with the largest value it does not cut the
    // answer.
    EXPECT_EQ(app.timeToNextTimer(UINT32_MAX), wc.interval);
    fake.setTime(wc.start + wc.interval - 1);
    app.doEvents();
    EXPECT_EQ(c.ticks, 0);
    EXPECT_EQ(app.timeToNextTimer(UINT32_MAX), 1u);
    fake.setTime(wc.start + wc.interval);
    app.doEvents();
    ASSERT_EQ(c.ticks, 1);
    // The first tick came exactly on time, so counting from the firing puts the second at two
    // intervals after the start.
    fake.setTime(wc.start + 2 * wc.interval);
    app.doEvents();
    EXPECT_EQ(c.ticks, 2);
}

// The start at 0x7FFFFFF0 crosses the point where a signed 32-bit reading turns negative; the last
// three cross the wrap to 0.
INSTANTIATE_TEST_SUITE_P(StartTimes, TimerWrapTest,
                         ::testing::Values(WrapCase{0, 100}, WrapCase{0x7FFFFFF0u, 100},
                                           WrapCase{0xFFFFFFFFu - 50, 100}, WrapCase{0xFFFFFFFFu, 15000},
                                           WrapCase{0xFFFFFF00u, 1000}));

// ---- modal loops ---------------------------------------------------------------------------------

TEST_F(FormsTest, ModalFormTimeOutFiresInsideItsModalLoopWithoutRealWaiting) {
    // The timer starts at 1000, before the form is shown, and fires at 1000 + 15000 = 16000. The
    // loop moves the fake clock there in one step.
    fake.setTime(1000);
    Dialog prompt(app, "frmEnterPass");
    forms::Timer timeout(prompt, "tmrTimeOut", 15000);
    timeout.Tick = [&] { prompt.unload(); };
    timeout.setEnabled(true);
    prompt.showModal();
    EXPECT_EQ(fake.now(), 16000u);
    EXPECT_FALSE(prompt.loaded());
    EXPECT_EQ(fake.shownForms, (std::vector<std::string>{"frmEnterPass (modal)"}));
}

TEST_F(FormsTest, ModalFormClosedByAScriptedKeyReturnsAtThatKeysTime) {
    Dialog prompt(app, "frmEnterPass");
    prompt.cmdCancel.Click = [&] { prompt.unload(); };
    forms::Timer timeout(prompt, "tmrTimeOut", 15000);
    timeout.Tick = [&] { prompt.unload(); };
    timeout.setEnabled(true);
    // Escape presses the cancel button, whose handler unloads the form. That happens long before
    // the time-out at 15000, so the clock stops at 2500.
    fake.at(2500, fake::keyDown(forms::vk::Escape));
    prompt.showModal();
    EXPECT_EQ(fake.now(), 2500u);
    EXPECT_FALSE(prompt.loaded());
}

// No timer runs and no input is scripted, so the modal loop's wait has no end and the fake throws.
TEST_F(FormsTest, ModalFormThatNothingClosesEndsTheTestInsteadOfHanging) {
    Dialog prompt(app);
    EXPECT_THROW(prompt.showModal(), fake::TestStuck);
}

TEST_F(FormsTest, NestedModalFormGetsTheKeysWhileItIsOpen) {
    Dialog outer(app, "frmSetup");
    Dialog inner(app, "frmPassword");
    // The inner modal loop runs inside this click handler, so the outer loop does not continue
    // until the inner form is closed.
    outer.cmdOK.Click = [&] { inner.showModal(); };
    outer.cmdCancel.Click = [&] { outer.unload(); };
    inner.cmdCancel.Click = [&] { inner.unload(); };
    fake.at(100, fake::click("cmdOK"));
    // If the outer form got this key instead, it would unload at 200 and the clock would not reach
    // 300.
    fake.at(200, fake::keyDown(forms::vk::Escape));  // closes the inner one
    fake.at(300, fake::keyDown(forms::vk::Escape));  // then the outer one
    outer.showModal();
    EXPECT_EQ(fake.now(), 300u);
    EXPECT_FALSE(inner.loaded());
    EXPECT_FALSE(outer.loaded());
    EXPECT_EQ(fake.shownForms, (std::vector<std::string>{"frmSetup (modal)", "frmPassword (modal)"}));
    EXPECT_TRUE(fake.droppedEvents.empty());
}

// An error that leaves nested modal loops takes down every window they showed, and a form
// destroyed while loaded takes its view down while the view can still reach all its controls
// (they are members of the window, so they die before the form does).
TEST_F(FormsTest, AnErrorLeavingNestedModalLoopsTakesDownTheirWindows) {
    Dialog outer(app, "frmSetup");
    Dialog inner(app, "frmPassword");
    outer.cmdOK.Click = [&] { inner.showModal(); };
    inner.cmdOK.Click = [] { throw RuntimeError(err::PermissionDenied); };
    fake.at(100, fake::click("cmdOK"), "frmSetup");
    fake.at(200, fake::click("cmdOK"), "frmPassword");
    EXPECT_THROW(outer.showModal(), RuntimeError);
    EXPECT_FALSE(inner.loaded());
    EXPECT_FALSE(outer.loaded());
    EXPECT_FALSE(outer.modal());
    const std::vector<std::string> tail(fake.viewLog.end() - 2, fake.viewLog.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"destroy frmPassword", "destroy frmSetup"}));
}

TEST_F(FormsTest, AFormDestroyedWhileLoadedDropsItsViewBeforeItsControlsDie) {
    // Declared first, so destroyed last of the controls: by then the view must be gone.
    struct LastControl : forms::Label {
        LastControl(Form& f, std::vector<std::string>& log, bool& viewGone)
            : forms::Label(f, "lblFirst", {0, 0, 10, 10}), log_(log), viewGone_(viewGone) {}
        ~LastControl() override {
            viewGone_ = std::find(log_.begin(), log_.end(), "destroy frmProbe") != log_.end();
        }
        std::vector<std::string>& log_;
        bool& viewGone_;
    };
    struct Probe : Form {
        Probe(Application& a, std::vector<std::string>& log, bool& viewGone)
            : Form(a, "frmProbe"), first(*this, log, viewGone) {}
        LastControl first;
        forms::PictureBox picBox{*this, "picBox", {0, 0, 20, 20}};
        forms::CommandButton cmdOK{*this, "cmdOK", {0, 30, 20, 20}};
    };
    bool viewGone = false;
    {
        Probe probe(app, fake.viewLog, viewGone);
        probe.show();
    }
    EXPECT_TRUE(viewGone);
    EXPECT_EQ(std::count(fake.viewLog.begin(), fake.viewLog.end(), "destroy frmProbe"), 1);
}

// ---- scripted input ------------------------------------------------------------------------------

TEST_F(FormsTest, ScriptedKeyReachesTheFormAtItsDeliveryPointAndOnlyOnce) {
    Dialog d(app);
    // Show would otherwise put an activation into the log, and the checks for an empty log would
    // fail.
    d.Form_Activate = nullptr;
    d.show();
    fake.at(500, fake::keyDown('A'));
    fake.setTime(499);
    app.doEvents();
    EXPECT_TRUE(d.log.empty());
    fake.setTime(500);
    EXPECT_TRUE(d.log.empty()) << "delivered only at a delivery point";
    app.doEvents();
    app.doEvents();
    EXPECT_EQ(d.log, (std::vector<std::string>{"Form_KeyDown 65"}));
}

TEST_F(FormsTest, KeyScriptedByDeliveryNumberArrivesAtThatDelivery) {
    Dialog d(app);
    d.Form_Activate = nullptr;
    d.show();
    // Counted relative to the deliveries so far. Each doEvents is one delivery, so the first two
    // bring nothing and the third brings the key.
    fake.atDelivery(fake.deliveries() + 3, fake::keyDown('B'));
    app.doEvents();
    app.doEvents();
    EXPECT_TRUE(d.log.empty());
    app.doEvents();
    EXPECT_EQ(d.log, (std::vector<std::string>{"Form_KeyDown 66"}));
}

// ---- input dispatch ------------------------------------------------------------------------------

struct KeyCase {
    int key;
    // Whether the default button can be pressed when the key arrives.
    bool okEnabled;
    std::vector<std::string> expected;
};

class KeyDispatchTest : public FormsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDispatchTest, EnterPressesDefaultEscapeCancelOtherKeysReachTheForm) {
    const KeyCase kc = GetParam();
    Dialog d(app);
    d.load();
    d.cmdOK.setEnabled(kc.okEnabled);
    // Hands the event straight to the form without the fake's script. The form has to be loaded,
    // or the input would be ignored.
    d.deliver(fake::keyDown(kc.key));
    EXPECT_EQ(d.log, kc.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDispatchTest,
                         ::testing::Values(KeyCase{forms::vk::Return, true, {"cmdOK_Click"}},
                                           KeyCase{forms::vk::Escape, true, {"cmdCancel_Click"}},
                                           KeyCase{forms::vk::Return,
                                                   false,
                                                   {"Form_KeyDown 13"}},  // a disabled default is not pressed
                                           KeyCase{forms::vk::Space, true, {"Form_KeyDown 32"}}));

// The default button reacts to the key going down only, so one press and release of Enter gives
// one click.
TEST_F(FormsTest, KeyUpOfEnterDoesNotPressTheDefaultButton) {
    Dialog d(app);
    d.load();
    std::vector<int> ups;
    d.Form_KeyUp = [&](int key, int) { ups.push_back(key); };
    d.deliver(fake::keyUp(forms::vk::Return));
    EXPECT_TRUE(d.log.empty());
    EXPECT_EQ(ups, (std::vector<int>{forms::vk::Return}));
}

TEST_F(FormsTest, DisabledOrHiddenControlsGetNoClick) {
    Dialog d(app);
    d.load();
    d.cmdOK.setEnabled(false);
    d.deliver(fake::click("cmdOK"));
    d.cmdCancel.setVisible(false);
    d.deliver(fake::click("cmdCancel"));
    d.picFrame.setEnabled(false);
    d.deliver(fake::click("cmdInner"));  // inside a disabled picture box
    // A name that matches no control is ignored without an error.
    d.deliver(fake::click("cmdNoSuchButton"));
    EXPECT_TRUE(d.log.empty());
    // The button itself was never disabled; enabling its container is enough for clicks to arrive
    // again.
    d.picFrame.setEnabled(true);
    d.deliver(fake::click("cmdInner"));
    EXPECT_EQ(d.log, (std::vector<std::string>{"cmdInner_Click"}));
}

TEST_F(FormsTest, InputForAnUnloadedFormIsIgnored) {
    Dialog d(app);
    d.deliver(fake::click("cmdOK"));
    EXPECT_TRUE(d.log.empty());
}

TEST_F(FormsTest, CheckBoxRaisesClickWhenItsValueChangesInCodeOrByClicking) {
    Dialog d(app);
    d.load();
    d.chkSound.setValue(1);
    d.chkSound.setValue(1);  // unchanged: no event
    // A click toggles the value, here from 1 to 0. The handler runs after the change, so the log
    // shows the new value.
    d.deliver(fake::click("chkSound"));
    EXPECT_EQ(d.chkSound.value(), 0);
    EXPECT_EQ(d.log, (std::vector<std::string>{"chkSound_Click 1", "chkSound_Click 0"}));
}

TEST_F(FormsTest, TextBoxCutsAtMaxLengthAndRaisesChange) {
    Dialog d(app);
    d.load();
    d.txtPass.setMaxLength(20);
    // Twenty-six letters are cut to twenty, and the whole input raises one Change, not one per
    // letter.
    d.deliver(fake::type("txtPass", "abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(d.txtPass.text(), "abcdefghijklmnopqrst");
    d.txtPass.setText("abcdefghijklmnopqrstXYZ");  // same after the cut: no Change
    EXPECT_EQ(d.log, (std::vector<std::string>{"txtPass_Change abcdefghijklmnopqrst"}));
    // the limit counts characters: twenty-one two-byte characters keep twenty
    std::string wide;
    for (int i = 0; i < 21; ++i) wide += "\xC3\xBF";  // U+00FF
    d.txtPass.setText(wide);
    // Twenty characters of two bytes are 40 bytes. A limit counted in bytes would keep only ten of
    // them.
    EXPECT_EQ(d.txtPass.text(), wide.substr(0, 40));
}

struct ScrollCase {
    // The value the scroll event asks for, which may lie outside the range.
    int set;
    int expected;
};

class ScrollClampTest : public FormsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollClampTest, ValueIsKeptWithinTheRange) {
    Dialog d(app);
    d.load();
    d.hsbVolume.setRange(-4000, 0);  // value 0 is inside: no Change yet
    EXPECT_TRUE(d.log.empty());
    d.deliver(fake::scroll("hsbVolume", GetParam().set));
    EXPECT_EQ(d.hsbVolume.value(), GetParam().expected);
    // The bar starts at 0, so a request that ends at 0 changes nothing and raises no event. That
    // includes 77, which is cut back to the upper end.
    const std::vector<std::string> expectedLog =
        GetParam().expected == 0
            ? std::vector<std::string>{}
            : std::vector<std::string>{"hsbVolume_Change " + std::to_string(GetParam().expected)};
    EXPECT_EQ(d.log, expectedLog);
}

INSTANTIATE_TEST_SUITE_P(Values, ScrollClampTest,
                         ::testing::Values(ScrollCase{-5000, -4000}, ScrollCase{-4000, -4000},
                                           ScrollCase{-1234, -1234}, ScrollCase{0, 0}, ScrollCase{77, 0}));

TEST_F(FormsTest, NarrowingTheScrollRangeMovesTheValueAndRaisesChange) {
    Dialog d(app);
    d.load();
    d.hsbVolume.setRange(0, 100);
    d.hsbVolume.setValue(90);
    // Drops the Change raised by moving to 90, so that only the effect of the narrower range
    // remains.
    d.log.clear();
    // 90 no longer fits and moves to the nearest end, 50. The program did not set the value itself
    // but still gets a Change.
    d.hsbVolume.setRange(0, 50);
    EXPECT_EQ(d.hsbVolume.value(), 50);
    EXPECT_EQ(d.log, (std::vector<std::string>{"hsbVolume_Change 50"}));
}

// ---- finding windows -----------------------------------------------------------------------------

TEST_F(FormsTest, FindWindowSeesLoadedFormsByExactCaptionAndForeignWindows) {
    auto& w = fake.windows();
    Dialog setup(app, "frmSetup");
    // Set before loading, which shows that it is the loaded window and not the caption alone that
    // makes a form findable.
    setup.setCaption("RZK Unofficial Vorka 2 Screen Saver");
    EXPECT_FALSE(w.findWindow("RZK Unofficial Vorka 2 Screen Saver")) << "not loaded yet";
    setup.load();  // loaded but never shown still counts
    EXPECT_TRUE(w.findWindow("RZK Unofficial Vorka 2 Screen Saver"));
    EXPECT_FALSE(w.findWindow("rzk unofficial vorka 2 screen saver"));
    EXPECT_FALSE(w.findWindow("RZK Unofficial Vorka 2"));
    setup.show();
    setup.hide();
    EXPECT_TRUE(w.findWindow("RZK Unofficial Vorka 2 Screen Saver"));
    setup.unload();
    EXPECT_FALSE(w.findWindow("RZK Unofficial Vorka 2 Screen Saver"));

    fake.addForeignWindow("Some Other Program");
    EXPECT_TRUE(w.findWindow("Some Other Program"));
    fake.removeForeignWindow("Some Other Program");
    EXPECT_FALSE(w.findWindow("Some Other Program"));
}

TEST_F(FormsTest, FindWindowFollowsCaptionChanges) {
    Dialog d(app);
    d.setCaption("Before");
    d.load();
    // Changed while the form is loaded, so the window has to take the new caption at once and give
    // up the old one.
    d.setCaption("After");
    EXPECT_FALSE(fake.windows().findWindow("Before"));
    EXPECT_TRUE(fake.windows().findWindow("After"));
}

// ---- run-time errors -----------------------------------------------------------------------------

TEST(Errors, SixteenBitHelpersOverflowWithError6) {
    EXPECT_THROW(CheckedMul16(200, 200), RuntimeError);
    try {
        CheckedAdd16(32767, 1);
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
    EXPECT_EQ(CheckedAdd16(32766, 1), 32767);
    EXPECT_EQ(CheckedMul16(-128, 256), -32768);
}

}  // namespace
}  // namespace vorka
