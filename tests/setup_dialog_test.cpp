// The settings mode on the fake platform: the dialog shows the record, its controls edit it, OK
// writes the store in its order, Cancel writes nothing; the volume slider's arithmetic and mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "about/frmAboutBox.h"
#include "settings/Settings.h"
#include "settings/frmSetup.h"
#include "shell/Wiring.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using fake::click;
using fake::keyDown;
using fake::mouseDown;
using fake::mouseMove;
using fake::on;

// Holds one dialog at a time on top of the fixture's saver and fake platform. A test fills the
// store first and then calls Open(), because that is where the record is read; anything stored
// later is not in the record the dialog starts from.
class SetupTest : public testing::SaverFixture {
protected:
    void SetUp() override { Install(); }

    // The dialog as the settings mode opens it (the record read, the password box set), shown
    // without a modal loop so the test hands it one event at a time.
    settings::frmSetup& Open() {
        saver.run.DialogMode = true;
        settings::ReadRegistry(saver);
        // The new dialog is built before the old one is destroyed, so the tests that call Open()
        // in a loop have two for a moment. A reference from an earlier Open() dangles once this
        // assignment is done.
        dialog = std::make_unique<settings::frmSetup>(saver);
        dialog->load();
        // Only a stored value of exactly 1 ticks the box. Setting it here must not count as a
        // user's change: OK leaves PWProtected out of its writes when the box still stands as it
        // was set.
        dialog->chkPassword.setValue(saver.settings.PWProtected == 1 ? 1 : 0);
        dialog->show();
        return *dialog;
    }
    // Gives the keys in the order they were written, repeats included. The list grows over the
    // whole test, so a loop has to clear fake.storeWrites itself.
    std::vector<std::string> WrittenKeys() const {
        std::vector<std::string> keys;
        for (const auto& w : fake.storeWrites) keys.push_back(w.key);
        return keys;
    }
    // A sibling directory with its check picture, so the V1 choice can be made.
    void Sibling() {
        // The other directory is found through a Path value under the sibling's own application
        // name. Call this before Open(), or the V1 box comes up disabled.
        fake.setStore(process::SiblingAppName, process::Section, "Path", "/v1/");
        fake.addPicture("/v1/vorka15.bmp", 4, 4);
    }

    // Owns the dialog. As a member of the derived class it is destroyed before the fixture's saver
    // and platform, which it refers to.
    std::unique_ptr<settings::frmSetup> dialog;
};

TEST_F(SetupTest, OpensCentredShowingTheRecord) {
    Store("Volume", "3000");
    Store("SoundEnabled", "1");
    Store("SceneMinutes", "7");
    Store("PWProtected", "1");
    Store("Force800x600", "1");
    Store("UseV1Scenes", "1");
    settings::frmSetup& d = Open();
    // Centred on a 1024 by 768 screen: (1024 - 348) / 2 = 338 and (768 - 420) / 2 = 174.
    EXPECT_EQ(d.place(), (platform::Rect{338, 174, 348, 420}));
    EXPECT_EQ(d.caption(), "RZK Unofficial Vorka 2 Screen Saver");
    EXPECT_EQ(d.chkPassword.value(), 1);
    EXPECT_TRUE(d.cmdPassword.enabled());
    EXPECT_EQ(d.chkSoundEnabled.value(), 1);
    EXPECT_TRUE(d.picVolumeContainer.enabled() && d.picVolumeHandle.enabled());
    EXPECT_EQ(d.lblVolume1.foreColor(), forms::colour::DarkShadow3D);
    EXPECT_EQ(d.lblVolume1.caption(), "Volume");
    EXPECT_EQ(d.chkForce800x600.value(), 1);
    EXPECT_EQ(d.scrlSceneMinutes.value(), 7);
    EXPECT_EQ(d.lblSceneMinutes.caption(), "7");
    // Value 3000 of 0..4000 on a 105-pixel track puts the handle's centre near 3000 * 105 / 4000;
    // the value read back from that place is a little different, the record is not.
    EXPECT_EQ(d.picVolumeHandle.place().x, 74);
    // The value comes from the handle's left edge over its 94 pixels of travel (105 of track less
    // 11 of handle): 74 * 4000 / 94 = 3148.9, rounded to 3149.
    EXPECT_EQ(d.VolumeSlider.Value(), 3149);
    // The record counts down from full volume, so a stored 3000 is held as 3000 - 4000 = -1000,
    // and full volume is 0.
    EXPECT_EQ(saver.settings.VolumeOffset, -1000);
    // No sibling directory: the V1 choice is shown but cannot be changed.
    EXPECT_EQ(d.chkUseV1.value(), 1);
    EXPECT_FALSE(d.chkUseV1.enabled());
    EXPECT_FALSE(d.lblUseV1.enabled());
    // These controls exist but stay out of sight. OK nevertheless writes BackgroundNoise, Thunder,
    // SoundEffects and FirstScene, so removing a control here also touches what is saved.
    for (forms::Control* hidden : std::vector<forms::Control*>{&d.chkBackgroundNoise, &d.chkThunder,
                                                               &d.chkSoundEffects, &d.scrlFirstScene, &d.cmdAddScene})
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    // No FirstScene is stored here. The label then reads R, and OK in the same state writes 0.
    EXPECT_EQ(d.lblFirstScene.caption(), "R");
}

TEST_F(SetupTest, TheDialogGivesItsFocusToOk) {
    settings::frmSetup& d = Open();
    d.deliver(fake::focus(""));
    EXPECT_EQ(d.focused(), "cmdOK");
    // Moves the focus away first; without this the check after activation would pass on the focus
    // left over from the event before.
    d.setFocus("cmdCancel");
    d.deliver(fake::activate());
    EXPECT_EQ(d.focused(), "cmdOK");
}

TEST_F(SetupTest, OkWritesEveryKeyInItsOrderAndThePasswordBoxOnlyWhenChanged) {
    struct Case {
        const char* stored;
        bool clickLabel;  // Label3 toggles the password box
        std::vector<std::string> keys;
    };
    // The order is part of the expectation, since the vectors are compared element by element.
    // These nine keys are written on every OK, changed or not.
    const std::vector<std::string> always = {"BackgroundNoise", "Thunder", "SoundEffects", "Volume", "Force800x600",
                                             "SoundEnabled", "SceneMinutes", "FirstScene", "UseV1Scenes"};
    std::vector<std::string> withPassword = always;
    withPassword.insert(withPassword.begin(), "PWProtected");
    // A click on the label turns the stored value round, and only then does PWProtected appear,
    // ahead of all the other keys. The two cases without a click expect the plain list whether the
    // box is on or off.
    const Case cases[] = {{"0", false, always}, {"0", true, withPassword}, {"1", true, withPassword},
                          {"1", false, always}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("PWProtected ") + c.stored + (c.clickLabel ? ", label clicked" : ""));
        // Drops the writes of the previous pass. The store is filled after this line, so the
        // comparison below also relies on Store() not being recorded as a write.
        fake.storeWrites.clear();
        Store("PWProtected", c.stored);
        settings::frmSetup& d = Open();
        if (c.clickLabel) d.deliver(click("Label3"));
        EXPECT_EQ(d.cmdPassword.enabled(), d.chkPassword.value() == 1);
        d.deliver(keyDown(forms::vk::Return));  // OK is the default button
        EXPECT_FALSE(d.loaded());
        EXPECT_EQ(WrittenKeys(), c.keys);
        // Exclusive or: a stored 1 with a click gives false and so "0", a stored 0 with a click
        // gives true and so "1". Without a click the stored value stands, though nothing wrote it
        // again.
        const bool nowOn = (std::string(c.stored) == "1") != c.clickLabel;
        EXPECT_EQ(fake.stored("PWProtected"), nowOn ? "1" : "0");
    }
}

TEST_F(SetupTest, OkWritesWhatTheControlsShow) {
    Sibling();
    Store("Volume", "2000");
    Store("SoundEnabled", "1");
    Store("SceneMinutes", "5");
    Store("BackgroundNoise", "0");  // never read: the dialog writes the loaded 1
    settings::frmSetup& d = Open();
    EXPECT_TRUE(d.chkUseV1.enabled());
    d.deliver(click("chkUseV1"));
    d.deliver(click("Label12"));  // Disable Bitmap Stretching
    d.deliver(fake::scroll("scrlSceneMinutes", 0));
    EXPECT_EQ(d.lblSceneMinutes.caption(), "0");
    d.deliver(click("cmdOK"));
    EXPECT_EQ(fake.stored("UseV1Scenes"), "1");
    EXPECT_EQ(fake.stored("Force800x600"), "1");
    EXPECT_EQ(fake.stored("SceneMinutes"), "0");
    EXPECT_EQ(fake.stored("SoundEnabled"), "1");
    EXPECT_EQ(fake.stored("Volume"), "2000") << "the slider did not move: the record's value";
    EXPECT_EQ(fake.stored("BackgroundNoise"), "1");
    EXPECT_EQ(fake.stored("Thunder"), "1");
    EXPECT_EQ(fake.stored("SoundEffects"), "1");
    EXPECT_EQ(fake.stored("FirstScene"), "0");
}

// OK writes the value of a disabled control as well, so a choice made while the sibling directory
// existed survives a visit to the dialog without it.
TEST_F(SetupTest, AChoiceThatCannotBeMadeIsWrittenBackUnchanged) {
    Store("UseV1Scenes", "1");  // no sibling directory
    settings::frmSetup& d = Open();
    d.deliver(click("chkUseV1"));
    d.deliver(click("lblUseV1"));
    EXPECT_EQ(d.chkUseV1.value(), 1);
    d.deliver(click("cmdOK"));
    EXPECT_EQ(fake.stored("UseV1Scenes"), "1");
}

TEST_F(SetupTest, SoundOffGreysTheSliderWhichStillWritesTheVolume) {
    Store("SoundEnabled", "1");
    Store("Volume", "1500");
    settings::frmSetup& d = Open();
    // Taken as a copy, since the picture is compared after the click has had it redrawn.
    const platform::Picture litHandle = d.picVolumeHandle.picture();
    d.deliver(click("Label13"));  // Enable Sounds off
    EXPECT_EQ(d.chkSoundEnabled.value(), 0);
    EXPECT_FALSE(d.picVolumeContainer.enabled());
    EXPECT_FALSE(d.picVolumeHandle.enabled());
    EXPECT_EQ(d.lblVolume1.foreColor(), 0x808080u);
    EXPECT_NE(d.picVolumeHandle.picture().pixels, litHandle.pixels) << "drawn in grey";
    const int left = d.picVolumeHandle.place().x;
    // Button 1 at x 60 would carry an enabled handle 55 pixels to the right, as the pointer counts
    // from the handle's centre at 5.
    d.deliver(on("picVolumeHandle", mouseMove(60, 5, 1)));  // a greyed handle does not move
    EXPECT_EQ(d.picVolumeHandle.place().x, left);
    d.deliver(click("cmdOK"));
    EXPECT_EQ(fake.stored("SoundEnabled"), "0");
    // Tells the record apart from the slider: 1500 puts the handle at 34, which would read back as
    // 34 * 4000 / 94 = 1447. Getting 1500 means the untouched record was written.
    EXPECT_EQ(fake.stored("Volume"), "1500");
}

TEST_F(SetupTest, TheHandleFollowsTheLeftButtonAndStopsAtTheEnds) {
    struct Case {
        const char* what;
        std::vector<forms::InputEvent> mouse;
        int handleLeft;
        std::string volume;
    };
    // A drag adds the pointer's x less 5 to the handle's left edge, held to 0..94: 47 + 15 - 5 =
    // 57, and 57 * 4000 / 94 rounds to 2426. A click on the track centres the handle on the
    // pointer: 20 - 5 = 15 gives 638, 90 - 5 = 85 gives 3617. The button state has to be exactly
    // 1, so both buttons together (3) move nothing.
    const Case cases[] = {
        {"dragged far right", {on("picVolumeHandle", mouseMove(500, 5, 1))}, 94, "4000"},
        {"dragged far left", {on("picVolumeHandle", mouseMove(-500, 5, 1))}, 0, "0"},
        {"dragged 10 pixels right", {on("picVolumeHandle", mouseMove(15, 5, 1))}, 57, "2426"},
        {"moved with no button", {on("picVolumeHandle", mouseMove(500, 5, 0))}, 47, "2000"},
        {"moved with both buttons", {on("picVolumeHandle", mouseMove(500, 5, 3))}, 47, "2000"},
        {"track clicked left of the handle", {on("picVolumeContainer", mouseDown(1, 20, 10))}, 15, "638"},
        {"track clicked right of the handle", {on("picVolumeContainer", mouseDown(1, 90, 10))}, 85, "3617"},
        {"track clicked with the right button", {on("picVolumeContainer", mouseDown(2, 20, 10))}, 47, "2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store("SoundEnabled", "1");
        // Stored again on each pass, because OK at the end of the previous one has overwritten it.
        Store("Volume", "2000");
        settings::frmSetup& d = Open();
        // The expected places build on this start, so the case stops here if the handle stands
        // elsewhere.
        ASSERT_EQ(d.picVolumeHandle.place().x, 47);
        for (const forms::InputEvent& e : c.mouse) d.deliver(e);
        EXPECT_EQ(d.picVolumeHandle.place().x, c.handleLeft);
        d.deliver(click("cmdOK"));
        EXPECT_EQ(fake.stored("Volume"), c.volume);
    }
}

TEST_F(SetupTest, CancelWritesNothingButAChangedPasswordStaysChanged) {
    Store("PWProtected", "1");
    Store("Volume", "2000");
    Store("SoundEnabled", "1");
    settings::frmSetup& d = Open();
    d.deliver(on("picVolumeHandle", mouseMove(500, 5, 1)));
    // The drag changes the record in memory at once: the right end is 4000, offset 0. Only the
    // store is held back until OK.
    EXPECT_EQ(saver.settings.VolumeOffset, 0);
    // Set Password...: a modal dialog, answered by script.
    fake.at(fake.now() + 10, fake::type("txtNew", "abc"), "frmPassword");
    // Both boxes have to be filled, and the whole script queued, before the button is clicked: the
    // modal dialog runs inside that click and does not return until its own OK.
    fake.at(fake.now() + 20, fake::type("txtRetype", "abc"), "frmPassword");
    fake.at(fake.now() + 30, click("cmdOK"), "frmPassword");
    d.deliver(click("cmdPassword"));
    // The password dialog writes its key when it closes, without waiting for the OK of the
    // settings dialog. That is why Cancel below cannot take it back.
    EXPECT_EQ(WrittenKeys(), std::vector<std::string>{"Password"});
    // Kept to compare after Cancel, so the test does not depend on the form in which the password
    // is stored.
    const std::string password = fake.stored("Password");
    EXPECT_NE(password, "");
    EXPECT_EQ(d.focused(), "cmdOK");
    d.deliver(click("cmdCancel"));
    EXPECT_FALSE(d.loaded());
    EXPECT_EQ(fake.stored("Volume"), "2000");
    EXPECT_EQ(fake.stored("Password"), password);
    EXPECT_EQ(WrittenKeys(), std::vector<std::string>{"Password"});
}

TEST_F(SetupTest, HelpOpensTheHelpPageAndSaysWhereItIsWhenNoViewerCan) {
    settings::frmSetup& d = Open();
    d.deliver(click("cmdOrderInfo"));
    EXPECT_EQ(fake.openedDocuments, std::vector<std::string>{"/saver/readme.html"});
    EXPECT_TRUE(fake.messageBoxes.empty());
    // From here the platform reports that it could not open the page, and the dialog has to answer
    // with a box that names the path.
    fake.openDocumentResult = false;
    d.deliver(click("cmdOrderInfo"));
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_NE(fake.messageBoxes[0].text.find("/saver/readme.html"), std::string::npos);
    EXPECT_TRUE(d.loaded()) << "the dialog goes on";
}

TEST_F(SetupTest, TheTorchBurnsEvery115Milliseconds) {
    settings::frmSetup& d = Open();
    EXPECT_TRUE(d.TorchTimer.enabled());
    EXPECT_EQ(d.TorchTimer.interval(), 115u);
    EXPECT_EQ(d.torch.frame, 1);
    // Exactly one interval passes on the fake clock; DoEvents then lets the due timer run, and the
    // frame goes from 1 to 2.
    fake.advance(115);
    saver.DoEvents();
    EXPECT_EQ(d.torch.frame, 2);
    // This 115 is the picture's width in pixels, not the timer's interval.
    EXPECT_EQ(d.picTorchAnimation.picture().width, 115);
}

TEST_F(SetupTest, TheHiddenButtonOpensTheContributionWindowCentred) {
    settings::frmSetup& d = Open();
    // Queued ahead of the click, since the contribution window is modal and nothing after that
    // click runs until it is closed.
    fake.at(fake.now() + 50, click("cmdOK"), "frmContribute");
    d.cmdAddScene.setVisible(true);  // hidden in the dialog; reached here as its handler would be
    d.deliver(click("cmdAddScene"));
    EXPECT_NE(std::find(fake.shownForms.begin(), fake.shownForms.end(), "frmContribute (modal)"), fake.shownForms.end());
    EXPECT_EQ(fake.loadedForm("frmContribute"), nullptr) << "closed by its OK";
}

// ---- the whole settings mode ------------------------------------------------------------------

class SettingsModeTest : public SetupTest {
protected:
    void SetUp() override {
        // The base has to install its hooks first; then this one hook is replaced with the shell's
        // and the others stay as they are.
        SetupTest::SetUp();
        // As the program wires it: the About button gets the process's about box from the shell.
        hooks.settingsDialog = shell::Wire(saver).settingsDialog;
    }
};

TEST_F(SettingsModeTest, EscapeOpensTheAboutBoxWhichOnlyItsOkCloses) {
    fake.at(300, keyDown(forms::vk::Escape), "frmSetup");
    // A letter, Escape and a mouse press are each sent to the about box before its OK at 900, to
    // show that none of them dismisses it.
    fake.at(600, keyDown('A'), "frmAboutBox");
    fake.at(650, keyDown(forms::vk::Escape), "frmAboutBox");
    fake.at(700, mouseDown(1, 10, 10), "frmAboutBox");
    bool aboutShown = false, okVisible = false, imageHidden = false;
    std::string caption;
    fake.at(800, fake::activate(), "frmAboutBox");
    // Built ahead of the run so that its activation can be observed. The callback writes to locals
    // of this test, which outlive the RunMain call below.
    saver.aboutBox = std::make_unique<about::frmAboutBox>(saver);
    saver.aboutBox->Form_Activate = [&] {
        aboutShown = true;
        caption = saver.aboutBox->caption();
        okVisible = saver.aboutBox->cmdOK.visible();
        imageHidden = !saver.aboutBox->Image1.visible();
    };
    fake.at(900, click("cmdOK"), "frmAboutBox");
    fake.at(1000, click("cmdCancel"), "frmSetup");
    // No value means that the mode returned by itself; a run that ends the program gives its exit
    // status instead, as in the unsaved-settings test.
    EXPECT_EQ(RunMain("/c"), std::nullopt);
    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(caption, "About...");
    EXPECT_TRUE(okVisible);
    EXPECT_TRUE(imageHidden);
    EXPECT_TRUE(saver.run.AboutOkVisible);
    // The settings dialog is cancelled at 1000, so the clock can only get there if the about box
    // stayed up for its click at 900 and control then came back to the dialog.
    EXPECT_GE(fake.now(), 1000u) << "keys and clicks on the about box did not close it";
    EXPECT_TRUE(fake.droppedEvents.empty());
    EXPECT_TRUE(fake.storeWrites.empty());
    EXPECT_FALSE(fake.exitCode.has_value()) << "nothing on the about box ended the program";
}

TEST_F(SettingsModeTest, WhatTheDialogSavesIsWhatTheNextRunUses) {
    Sibling();
    Store("SoundEnabled", "1");
    Store("Volume", "1000");
    Store("SceneMinutes", "2");
    // Drags the handle to the right end, which is saved as 4000 and read back by the next run as
    // offset 0.
    fake.at(200, on("picVolumeHandle", mouseMove(500, 5, 1)), "frmSetup");
    fake.at(300, fake::scroll("scrlSceneMinutes", 9), "frmSetup");
    fake.at(400, click("chkUseV1"), "frmSetup");
    fake.at(500, click("cmdOK"), "frmSetup");
    EXPECT_EQ(RunMain("/c"), std::nullopt);

    // A second saver on the same platform shares nothing with the first but the store, so what it
    // reads must have been written there.
    shell::Saver next(fake);  // a later /s on the same store
    next.run.DialogMode = false;
    settings::ReadRegistry(next);
    EXPECT_EQ(next.settings.SceneMinutes, 9);
    EXPECT_EQ(next.settings.VolumeOffset, 0);
    EXPECT_EQ(next.settings.UseV1Scenes, 1);
    EXPECT_TRUE(next.settings.UseV1);
    EXPECT_EQ(next.settings.RandomSceneLow, 0);
    EXPECT_EQ(next.settings.SoundEnabled, 1);
}

// A store that cannot take what a dialog saves (a read-only or full disk): one box says so
// plainly, the program ends with status 1 from inside the dialog's modal loop (or the
// change-password dialog's, nested in it), every window it showed is gone, and no key was written.
struct UnsavedCase {
    // The script is a plain function pointer, so the lambdas given below cannot capture; all they
    // need comes in as the platform.
    const char* name;
    void (*script)(fake::FakePlatform&);
};

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would add a second base.
class UnsavedSettingsTest : public SettingsModeTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedSettingsTest, SaidInOneBoxThenTheProgramEnds) {
    Store("SceneMinutes", "7");
    // Failing the first write is enough, since the program ends there and the dialog never tries
    // its next key.
    fake.failAt("storeSet", 1, err::PermissionDenied);
    // Only queues the events; they are delivered once RunMain is inside the modal loop.
    GetParam().script(fake);
    EXPECT_EQ(RunMain("/c"), 1);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].title, process::GeneralErrorTitle);
    EXPECT_EQ(fake.messageBoxes[0].style, platform::mb::GeneralError);
    EXPECT_EQ(fake.messageBoxes[0].text,
              "Your settings could not be saved: the settings file cannot be written.\r\r"
              "Error 70: " + ErrorDescription(err::PermissionDenied));
    EXPECT_TRUE(fake.storeWrites.empty());
    EXPECT_EQ(fake.stored("SceneMinutes"), "7");
    // Counted and not just found: the dialog must be torn down exactly once, also when the failure
    // comes from the password dialog nested in it.
    EXPECT_EQ(std::count(fake.viewLog.begin(), fake.viewLog.end(), "destroy frmSetup"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, UnsavedSettingsTest,
    ::testing::Values(UnsavedCase{"DialogOk", [](fake::FakePlatform& f) { f.at(300, click("cmdOK"), "frmSetup"); }},
                      UnsavedCase{"ChangePasswordOk",
                                  [](fake::FakePlatform& f) {
                                      // The password button is enabled only while this box is
                                      // ticked, so the box has to be clicked first.
                                      f.at(200, click("chkPassword"), "frmSetup");
                                      f.at(300, click("cmdPassword"), "frmSetup");
                                      f.at(400, fake::type("txtNew", "Z"), "frmPassword");
                                      f.at(500, fake::type("txtRetype", "Z"), "frmPassword");
                                      f.at(600, keyDown(forms::vk::Return), "frmPassword");
                                  }}),
    [](const ::testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.name); });

// ---- the slider's arithmetic ------------------------------------------------------------------

TEST(SliderTest, ValuesReadBackFromTheHandlesPlace) {
    fake::FakePlatform fake;
    forms::Application app(fake);
    forms::Form form(app, "frmSetup");
    forms::PictureBox outer(form, "outer", {140, 232, 169, 37});
    forms::PictureBox track(form, "track", {56, 4, 105, 26});
    forms::PictureBox handle(form, "handle", {0, 0, 11, 22});
    forms::Label left(form, "left", {0, 0, 1, 1}), right(form, "right", {0, 0, 1, 1});
    track.setContainer(&outer);
    handle.setContainer(&track);
    settings::Slider slider(app);
    slider.NewSlider(outer, track, handle, left, right, "Volume", "");
    slider.Min = 0;
    slider.Max = 4000;
    EXPECT_EQ(track.place().h, 26);
    // The 94 pixels of travel split into four steps: 94 / 4 = 23.5, which gives five marks.
    EXPECT_EQ(slider.MarkSpacing(), 23.5);
    struct Case {
        int set, left, value;
    };
    // The handle's centre goes near v * 105 / 4000 and the value follows the handle:
    // left * 4000 / 94, rounded half to even.
    for (const Case& c : {Case{0, 0, 0}, Case{4000, 94, 4000}, Case{2000, 47, 2000}, Case{3000, 74, 3149},
                          Case{1000, 21, 894}, Case{200, 0, 0}}) {
        slider.SetValue(c.set);
        EXPECT_EQ(handle.place().x, c.left) << c.set;
        EXPECT_EQ(slider.Value(), c.value) << c.set;
    }
    // A pointer at the handle's centre changes nothing.
    slider.SetValue(2000);
    // The pointer's x is relative to the handle, which is 11 pixels wide with its centre at 5, so
    // the move is 5 - 5 = 0.
    slider.SlideMove(5, 0);
    EXPECT_EQ(handle.place().x, 47);
    // Tick marks stand under the handle's centre at each mark: 5 + 23.5 i, rounded half to even.
    const platform::Picture& drawn = track.picture();
    // The rounding applies to 23.5 i before the 5 is added: 23.5 goes to 24 and gives 29, while
    // 70.5 goes to 70 and gives 75.
    for (int x : {5, 29, 52, 75, 99}) EXPECT_EQ(drawn.at(x, 24), 0u) << x;
    // Between the first two marks the row must not be black, or a solid line would pass the check
    // above.
    EXPECT_NE(drawn.at(17, 24), 0u);
}

}  // namespace
}  // namespace vorka
