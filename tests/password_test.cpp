// Password protection: the password number, centring, the leave prompt, the wrong-password notice,
// the change-password dialog, and leaving a protected run.
#include "settings/Password.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "display/DisplayEngine.h"
#include "platform/Errors.h"
#include "settings/CenterForm.h"
#include "settings/EndScreensaver.h"
#include "settings/frmEnterPass.h"
#include "settings/frmPassword.h"
#include "settings/frmWrongPass.h"
#include "shell/frmScrnSavr.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using fake::click;
using fake::keyDown;
using fake::keyUp;
using fake::mouseDown;
using fake::type;
using settings::PasswordNumber;

// The count is in copies of the argument, not in bytes: twenty copies of the two-byte sequence C3
// BF make 40 bytes but 20 characters. A count of zero or less gives the empty string.
std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// ---- the password number ------------------------------------------------------------------------

TEST(PasswordNumber, SumsSquaredCodesTimesPosition) {
    struct Case {
        std::string text;
        int32_t number;
    };
    // Positions count from 1, so "abc" is 97 * 97 * 1 + 98 * 98 * 2 + 99 * 99 * 3 = 9409 + 19208 +
    // 29403 = 58020. The inputs are UTF-8, but the squared codes are those of the Windows-1252
    // bytes after conversion. That is why the euro sign counts as one character with code 128 and
    // not as three bytes.
    const Case cases[] = {
        {"", 0},
        {"abc", 58020},
        {"password", 439640},
        {"Abc", 65 * 65 + 98 * 98 * 2 + 99 * 99 * 3},  // letter case changes the number
        {"cba", 99 * 99 + 98 * 98 * 2 + 97 * 97 * 3},  // so does the order
        {Repeat("\xC3\xBF", 20), 13655250},            // 20 x U+00FF, the largest a box allows
        {"\xE2\x82\xAC", 128 * 128},                   // the euro sign is byte 0x80 of the code page
        {"a\xC5\xA0", 97 * 97 + 0x8A * 0x8A * 2},      // S with caron, 0x8A
        {"\xD0\x96", 63 * 63},                         // Cyrillic Zhe is not in the code page: '?'
        {"\xF0\x9F\x98\x80", 63 * 63},                 // one character outside the code page, one '?'
        {"?", 63 * 63},
    };
    for (const Case& c : cases) EXPECT_EQ(PasswordNumber(c.text), c.number) << c.text;
}

// The password number depends on this conversion, so a change here would alter the number of a
// password already stored. Each character gives exactly one byte, which keeps the positions in the
// sum equal to character positions.
TEST(PasswordNumber, ConvertsToWindows1252OneBytePerCharacter) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Hello", "Hello"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},        // e acute, Latin-1 range
        {"\xC2\xA0", "\xA0"},                      // no-break space
        {"\xE2\x80\x94\xE2\x84\xA2", "\x97\x99"},  // em dash, trade mark
        {"\xC5\xB8", "\x9F"},                      // Y with diaeresis
        {"\xC2\x81", "?"},                         // a C1 control, a hole of the code page
        {"\xFF", "?"},                             // not UTF-8
        {"a\xC3", "a?"},                           // cut in the middle of a character
        {"\xC0\xAF", "??"},                        // overlong '/': two stray bytes
        {"\xED\xA0\x80", "???"},                   // a surrogate is no character
        {"\xE2\x82", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(settings::ToWindows1252(c.utf8), c.bytes) << c.utf8;
}

// The limits follow from 255 * 255 = 65025 times the sum of the positions. For 256 characters that
// is 65025 * 32896 = 2139062400, just below the 32-bit maximum of 2147483647; for 257 it is 65025
// * 33153 = 2155773825, which no longer fits.
TEST(PasswordNumber, OverflowOfTheSumIsError6) {
    // 256 characters of code 255 still fit 32 bits, 257 do not.
    EXPECT_EQ(PasswordNumber(Repeat("\xC3\xBF", 256)), 65025 * (256 * 257 / 2));
    // A try block is used instead of EXPECT_THROW because the error number carried by the
    // exception is checked too, not just its type.
    try {
        PasswordNumber(Repeat("\xC3\xBF", 257));
        // Without this line a call that returned normally would skip the catch block and the test
        // would pass.
        ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
}

// Shared ground for the dialog tests: one saver on one fake platform, with helpers that set the
// password state directly instead of going through the store. The two fixtures further down derive
// from it and reuse the counting helpers.
class PasswordTest : public testing::SaverFixture {
protected:
    // A protected saver whose password is "abc", with the saver window up, as during a run.
    void ProtectWithAbc() {
        // 58020 is the password number of "abc". The current and the stored number are set alike,
        // so the saver starts with no password change waiting to be written.
        saver.settings.PWProtected = 1;
        saver.settings.PasswordHash = 58020;
        saver.settings.StoredPasswordHash = 58020;
    }
    void ShowSaverWindow() {
        // The tests that use this helper never go through the program's main routine, so the
        // screen size of the run is filled in by hand before the window is shown.
        saver.run.ScreenWidth = 1024;
        saver.run.ScreenHeight = 768;
        saver.saverWindow().show();
    }
    // EndScreensaver of the saver window: the exit code, or nothing when the run goes on.
    std::optional<int> Leave(bool writesVolume = true) {
        // The fake platform ends the program by throwing, which lets the test process live on and
        // read the exit code. A plain return from EndScreensaver therefore means that the run
        // continues.
        try {
            settings::EndScreensaver(saver, saver.saverWindow(), writesVolume);
        } catch (const fake::ProgramEnded& e) {
            return e.exitCode;
        }
        return std::nullopt;
    }
    // Entries must match in full. A form shown modally is recorded with the suffix " (modal)", so
    // asking for the bare form name would not count it.
    int Shown(const std::string& entry) const {
        return static_cast<int>(std::count(fake.shownForms.begin(), fake.shownForms.end(), entry));
    }
    // Matches any part of a recorded description, so callers need to quote only the event and the
    // form it was meant for.
    bool Dropped(const std::string& what) const {
        for (const std::string& d : fake.droppedEvents)
            if (d.find(what) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PasswordTest, CalcPassnumRecordsItselfForErrorReports) {
    // Set to another routine's name first, so that the later check can only pass if CalcPassnum
    // overwrites it.
    saver.run.LastRoutine = "Main";
    EXPECT_EQ(settings::CalcPassnum(saver, "password"), 439640);
    EXPECT_EQ(saver.run.LastRoutine, "CalcPassnum");
}

// ---- centring -----------------------------------------------------------------------------------

TEST_F(PasswordTest, CenterFormTakesWholePixelsOfTheHalfOfTheFreeSpace) {
    struct Case {
        int screenW, screenH, formW, formH, x, y;
        int dialogScale = 1;
    };
    // Half the free space is rounded towards minus infinity, not towards zero. This shows only
    // when the form is larger than the screen: (200 - 275) / 2 = -37.5 becomes -38, where integer
    // division in C++ would give -37.
    const Case cases[] = {
        {1024, 768, 275, 143, 374, 312},  // 374.5 and 312.5 pixels: down
        {800, 600, 200, 150, 300, 225},  {640, 480, 317, 139, 161, 170},
        {200, 100, 275, 143, -38, -22},  // larger than the screen: -37.5 and -21.5, down as well
        {275, 143, 275, 143, 0, 0},
        // Dialogs drawn twice as large centre on a screen of half as many of their pixels: the
        // 348 x 420 settings dialog on a 3840 x 2160 screen stands at (786, 330) x 2.
        {3840, 2160, 348, 420, 786, 330, 2},
        {2560, 1600, 275, 143, 502, 328, 2},
        {2561, 1601, 275, 143, 502, 328, 2},  // an odd device pixel is no design pixel
        {3840, 2160, 348, 420, 466, 150, 3},
    };
    for (const Case& c : cases) {
        // With a dialog scale the screen is first divided down to whole dialog pixels and the form
        // is centred in those. For 2561 pixels at scale 2 that is 1280, then (1280 - 275) / 2 =
        // 502.5, rounded down to 502.
        fake.setScreen(c.screenW, c.screenH, 15, c.dialogScale);
        forms::Form form(saver.app, "frm");
        // The starting corner (5, 6) is none of the expected positions, so a form that is not
        // moved fails every case. Width and height have to come through unchanged.
        form.setPlace({5, 6, c.formW, c.formH});
        saver.run.LastRoutine = "Main";
        settings::CenterForm(saver, form);
        EXPECT_EQ(form.place(), (platform::Rect{c.x, c.y, c.formW, c.formH}))
            << c.screenW << "x" << c.screenH << " at " << c.dialogScale;
        EXPECT_EQ(saver.run.LastRoutine, "CenterForm");
    }
}

// ---- the look of the three dialogs --------------------------------------------------------------

struct ControlLook {
    // Used to look the control up on the form, so the order of a layout table does not matter.
    std::string name;
    std::string text;
    platform::Rect place;
};

// Only labels and buttons have a caption. Any other control gives the empty string, which is why
// text boxes are listed with "" in the layout tables.
std::string TextOf(const forms::Control* c) {
    if (auto* l = dynamic_cast<const forms::Label*>(c)) return l->caption();
    if (auto* b = dynamic_cast<const forms::CommandButton*>(c)) return b->caption();
    return "";
}

// Compares a form with its table and also checks what the dialogs have in common: one font, masked
// grey boxes of at most 20 characters, and white transparent labels. A new control of these kinds
// on any of the three dialogs has to follow the same rules.
void ExpectLayout(const forms::Form& form, const std::vector<ControlLook>& looks) {
    // The size is compared first, so a control missing from the table is noticed even though the
    // loop below only looks up the listed names. Timers are not among the controls and are checked
    // separately by the tests.
    ASSERT_EQ(form.controls().size(), looks.size()) << form.name();
    for (const ControlLook& look : looks) {
        const forms::Control* c = form.control(look.name);
        // The ASSERT stops this helper before the null pointer is used below. It leaves only the
        // helper, and the calling test goes on.
        ASSERT_NE(c, nullptr) << look.name;
        EXPECT_EQ(TextOf(c), look.text) << look.name;
        EXPECT_EQ(c->place(), look.place) << look.name;
        EXPECT_EQ(c->font().name, "MS Sans Serif") << look.name;
        if (auto* box = dynamic_cast<const forms::TextBox*>(c)) {
            EXPECT_EQ(box->passwordChar(), '*') << look.name;
            EXPECT_EQ(box->maxLength(), 20) << look.name;
            EXPECT_EQ(box->backColor(), forms::colour::LightGrey) << look.name;
        }
        if (dynamic_cast<const forms::Label*>(c)) {
            EXPECT_EQ(c->foreColor(), forms::colour::White) << look.name;
            EXPECT_TRUE(c->transparent()) << look.name;
        }
    }
}

TEST_F(PasswordTest, TheLeavePromptLooksAsDesigned) {
    settings::frmEnterPass prompt(saver);
    EXPECT_EQ(prompt.place().w, 275);
    EXPECT_EQ(prompt.place().h, 143);
    EXPECT_FALSE(prompt.controlBox);
    EXPECT_EQ(prompt.border, forms::BorderStyle::FixedDialog);
    // Pictures are compared by a hash of their pixels, so a failure shows two numbers instead of a
    // dump of the image.
    EXPECT_EQ(fake::hashPixels(prompt.background()),
              fake::hashPixels(fake.pictures().carried(platform::CarriedPicture::EnterPassBackground)));
    ExpectLayout(prompt, {
                             {"Label1",
                              "Please enter the correct password to leave the The  Unofficial Vorka "
                              "Screensaver (password is case "
                              "sensitive).",
                              {48, 8, 181, 65}},
                             {"Label2", "Password:", {24, 72, 65, 13}},
                             {"txtPassword", "", {96, 68, 137, 19}},
                             {"cmdOK", "OK", {28, 104, 65, 25}},
                             {"cmdCancel", "Cancel", {160, 104, 73, 25}},
                         });
    EXPECT_TRUE(prompt.cmdOK.isDefault());
    EXPECT_TRUE(prompt.cmdCancel.isCancel());
    // Fifteen seconds, counted from the moment the timer is switched on. It must be off at
    // construction, or the time could run before anybody sees the prompt.
    EXPECT_EQ(prompt.tmrTimeOut.interval(), 15000u);
    EXPECT_FALSE(prompt.tmrTimeOut.enabled()) << "off until the prompt is asked for";
}

TEST_F(PasswordTest, TheWrongPasswordNoticeLooksAsDesigned) {
    settings::frmWrongPass notice(saver);
    EXPECT_EQ(notice.place().w, 200);
    EXPECT_EQ(notice.place().h, 150);
    EXPECT_FALSE(notice.controlBox);
    EXPECT_EQ(fake::hashPixels(notice.background()),
              fake::hashPixels(fake.pictures().carried(platform::CarriedPicture::WrongPassBackground)));
    ExpectLayout(notice, {
                             {"Label1", "Incorrect Password:", {20, 12, 137, 16}},
                             {"Label2", "Check your screen saver password and try again.", {20, 40, 189, 53}},
                             {"Command1", "OK", {84, 100, 65, 33}},
                         });
    EXPECT_EQ(notice.Label1.font().size, 9.75);
    EXPECT_TRUE(notice.Label1.font().bold);
    EXPECT_EQ(notice.Label2.font().size, 9.75);
    EXPECT_EQ(notice.Command1.font().size, 12);
    EXPECT_TRUE(notice.Command1.isDefault());
    // Ten seconds here, against fifteen for the leave prompt. The run tests below depend on both
    // values for their time windows.
    EXPECT_EQ(notice.tmrTimeOut.interval(), 10000u);
    EXPECT_FALSE(notice.tmrTimeOut.enabled());
}

TEST_F(PasswordTest, TheChangePasswordDialogLooksAsDesigned) {
    settings::frmPassword dialog(saver);
    EXPECT_EQ(dialog.place().w, 317);
    EXPECT_EQ(dialog.place().h, 139);
    EXPECT_EQ(dialog.caption(), "Change Password");
    EXPECT_FALSE(dialog.controlBox);
    ExpectLayout(dialog, {
                             {"lblOld", "Old Password:", {8, 12, 109, 13}},
                             {"txtOld", "", {144, 8, 161, 21}},
                             {"lblNew", "New Password:", {8, 44, 113, 13}},
                             {"txtNew", "", {144, 40, 161, 21}},
                             {"lblRetype", "Retype New Password:", {8, 76, 133, 13}},
                             {"txtRetype", "", {144, 72, 161, 21}},
                             {"cmdOK", "OK", {8, 104, 81, 25}},
                             {"cmdCancel", "Cancel", {224, 104, 81, 25}},
                         });
    EXPECT_TRUE(dialog.cmdOK.isDefault());
    EXPECT_TRUE(dialog.cmdCancel.isCancel());
    // The new and retype rows start disabled because the dialog opens them only once the old box
    // has some text, or at load when no password is set.
    for (const forms::Control* c :
         {static_cast<forms::Control*>(&dialog.lblNew), static_cast<forms::Control*>(&dialog.txtNew),
          static_cast<forms::Control*>(&dialog.lblRetype), static_cast<forms::Control*>(&dialog.txtRetype)})
        EXPECT_FALSE(c->enabled()) << c->name() << " is disabled at design";
}

// ---- the leave prompt on its own ----------------------------------------------------------------

TEST_F(PasswordTest, ThePromptLoadsCentredUntitledOnTopAndFocusesTheBoxOnce) {
    ProtectWithAbc();
    settings::frmEnterPass prompt(saver);
    prompt.setCaption("something");
    // A stale caption and a stale result are planted before loading, so the checks below prove
    // that load() resets both. Without the reset, a prompt closed without a decision could report
    // the previous answer.
    prompt.PasswordResult = settings::passwordResult::Wrong;
    prompt.load();
    EXPECT_EQ(prompt.caption(), "");
    EXPECT_EQ(prompt.PasswordResult, settings::passwordResult::NotDecided);
    EXPECT_EQ(prompt.place(), (platform::Rect{374, 312, 275, 143}));
    EXPECT_TRUE(prompt.topmost());
    prompt.show();
    // Activation can arrive more than once while the prompt is up. If each one moved the focus, a
    // user who had gone on to a button would be thrown back into the box.
    prompt.deliver(fake::activate());
    prompt.deliver(fake::activate());
    const auto focusOnBox = std::count(fake.focusCalls.begin(), fake.focusCalls.end(),
                                       std::pair<std::string, std::string>{"frmEnterPass", "txtPassword"});
    EXPECT_EQ(focusOnBox, 1) << "only the first activation moves the focus";
}

// The only difference from the previous test's setup that matters here is DialogMode: the same
// load() that raises the prompt during a run must leave it an ordinary window in this mode.
TEST_F(PasswordTest, ThePromptIsNotMadeTopmostInTheSettingsMode) {
    saver.run.DialogMode = true;
    settings::frmEnterPass prompt(saver);
    prompt.load();
    EXPECT_FALSE(prompt.topmost());
}

// The caller reads PasswordResult after the prompt has been unloaded, so the result has to survive
// the closing while the typed text must not. Each case checks both, along with the unloading
// itself.
TEST_F(PasswordTest, EveryWayOfClosingThePromptGivesItsResult) {
    struct Case {
        const char* what;
        std::vector<forms::InputEvent> events;
        int16_t result;
    };
    // The right text counts only when it is confirmed: followed by Cancel it still gives
    // Cancelled. An empty box confirmed with Enter is Wrong here, because the empty text has the
    // number 0 and the password in force has 58020.
    const Case cases[] = {
        {"right text, OK", {type("txtPassword", "abc"), click("cmdOK")}, settings::passwordResult::Correct},
        {"right text, Enter",
         {type("txtPassword", "abc"), keyDown(forms::vk::Return)},
         settings::passwordResult::Correct},
        {"other case", {type("txtPassword", "ABC"), click("cmdOK")}, settings::passwordResult::Wrong},
        {"empty box", {keyDown(forms::vk::Return)}, settings::passwordResult::Wrong},
        {"right text, Cancel",
         {type("txtPassword", "abc"), click("cmdCancel")},
         settings::passwordResult::Cancelled},
        {"Escape", {keyDown(forms::vk::Escape)}, settings::passwordResult::Cancelled},
        {"closed by the window system", {fake::close()}, settings::passwordResult::Cancelled},
    };
    ProtectWithAbc();
    for (const Case& c : cases) {
        // A new prompt for each case, so no text or result is carried over from the previous one.
        settings::frmEnterPass prompt(saver);
        prompt.show();
        for (const forms::InputEvent& e : c.events) prompt.deliver(e);
        EXPECT_FALSE(prompt.loaded()) << c.what;
        EXPECT_EQ(prompt.PasswordResult, c.result) << c.what;
        EXPECT_EQ(prompt.txtPassword.text(), "") << c.what << ": the typed text does not outlive the prompt";
    }
}

// Where a box keeps its text while it holds one: read again after the box was emptied, it shows
// whether the characters were zeroed there or merely marked unused.
struct HeldText {
    // Null until the watched box has held some text. It points into the box's own storage, so it
    // may be read only while the box exists and keeps that storage.
    const char* at = nullptr;
    size_t size = 0;
    // The handler keeps the address of this object and of the box, so neither may be moved or
    // destroyed while the box can still report changes.
    void watch(forms::TextBox& box) {
        // The previous handler is captured by value before the assignment replaces it. The dialogs
        // use Change themselves, for instance to open the new boxes, so it has to go on working.
        box.Change = [this, &box, chained = box.Change] {
            // Emptying the box also counts as a change. Skipping the empty text keeps the address
            // and length of the last real text, which is the memory to be inspected afterwards.
            if (!box.text().empty()) {
                at = box.text().data();
                size = box.text().size();
            }
            // A box without a handler has an empty function here, and calling that would throw.
            if (chained) chained();
        };
    }
    // False when no text was ever seen, so a test whose typing did not reach the box fails instead
    // of passing on nothing.
    bool zeroed() const { return at && std::all_of(at, at + size, [](char c) { return c == 0; }); }
};

// Checking that text() is empty does not prove the characters are gone, since a string can be
// shortened by setting its length alone. This test looks at the memory itself, for each way a user
// can answer.
TEST_F(PasswordTest, ThePromptZeroesTheTypedTextWhereTheBoxKeptItOnceItIsAnswered) {
    const std::string typed = "Zq7#wrongPass";
    const struct {
        const char* what;
        forms::InputEvent answer;
    } cases[] = {
        {"OK", click("cmdOK")},
        {"Enter", keyDown(forms::vk::Return)},
        {"Cancel", click("cmdCancel")},
        {"Escape", keyDown(forms::vk::Escape)},
    };
    ProtectWithAbc();
    for (const auto& c : cases) {
        settings::frmEnterPass prompt(saver);
        HeldText held;
        held.watch(prompt.txtPassword);
        prompt.show();
        prompt.deliver(type("txtPassword", typed));
        // Makes sure the watcher really points at the typed characters before the answer is given.
        // Otherwise zeros found later would prove nothing.
        ASSERT_EQ(std::string(held.at, held.size), typed) << c.what;
        prompt.deliver(c.answer);
        EXPECT_FALSE(prompt.loaded()) << c.what;
        EXPECT_TRUE(held.zeroed()) << c.what << ": the characters are still where the box kept them";
    }
}

// ---- the wrong-password notice on its own -------------------------------------------------------

TEST_F(PasswordTest, TheNoticeClosesAfterTenSecondsOrWithOk) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, forms::InputEvent>> script;
        uint32_t closedAt;
    };
    // The times are absolute and count from the start of a new platform's clock. A key other than
    // Enter neither closes the notice nor restarts its timer: pressed at 4000, it still leaves the
    // closing time at 10000.
    const Case cases[] = {
        {"nothing", {}, 10000},
        {"a key keeps it open", {{4000, keyDown('A')}}, 10000},
        {"OK clicked", {{3000, click("Command1")}}, 3000},
        {"Enter", {{2500, keyDown(forms::vk::Return)}}, 2500},
    };
    for (const Case& c : cases) {
        // Each case gets its own platform and saver, so the clock starts again and the list of
        // topmost calls holds only what this notice did.
        fake::FakePlatform p;
        shell::Saver s(p);
        for (const auto& [at, e] : c.script) p.at(at, e, "frmWrongPass");
        settings::frmWrongPass notice(s);
        // Returns once the notice has closed. The fake clock is moved on to the next scripted
        // event or timer meanwhile, so no real time passes.
        notice.showModal();
        EXPECT_EQ(p.now(), c.closedAt) << c.what;
        EXPECT_FALSE(notice.loaded()) << c.what;
        EXPECT_FALSE(notice.tmrTimeOut.enabled()) << c.what;
        EXPECT_EQ(notice.caption(), "") << c.what;
        // Centred on the 1024 x 768 screen: (1024 - 200) / 2 = 412 and (768 - 150) / 2 = 309.
        EXPECT_EQ(notice.place(), (platform::Rect{412, 309, 200, 150})) << c.what;
        EXPECT_EQ(p.topmostCalls, std::vector<std::string>{"frmWrongPass"}) << c.what;
    }
}

// The key that closes the notice can still be down when the saver window gets the input back.
// Unless it is marked, its repeat would count as a new request to leave and bring up the prompt
// again.
TEST_F(PasswordTest, AKeyOnTheNoticeOrItsButtonMarksTheNextKeyForTheSaverWindow) {
    struct Case {
        forms::InputEvent key;
        bool closes;  // Enter presses OK
    };
    const Case cases[] = {
        {keyDown(forms::vk::Space), false},
        {fake::on("Command1", keyDown('X')), false},
        {keyDown(forms::vk::Return), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.key);
        // Cleared for each case, because the saver is shared and the mark left by the previous
        // case would hide a missing one.
        saver.run.IgnoreNextKey = false;
        settings::frmWrongPass notice(saver);
        notice.show();
        notice.deliver(c.key);
        EXPECT_TRUE(saver.run.IgnoreNextKey) << "the saver window will see this key's release or repeat";
        EXPECT_EQ(notice.loaded(), !c.closes) << "only OK (or Enter) or the timer closes it";
    }
}

// ---- the change-password dialog -----------------------------------------------------------------

class ChangePasswordTest : public PasswordTest {
protected:
    // The owner handed to the dialog. It needs only the form name and a button called cmdOK, which
    // receives the focus after a successful change. The form is declared before the button because
    // the button is built on it.
    forms::Form settingsDialog{saver.app, "frmSetup"};
    forms::CommandButton setupOK{settingsDialog, "cmdOK", {0, 0, 10, 10}};

    // Both numbers are set before the dialog is created and shown, since loading decides from them
    // whether the old box is enabled. Zero stands for no password. The dialog is shown without a
    // modal loop, so the tests deliver events one by one.
    std::unique_ptr<settings::frmPassword> Open(int32_t hash) {
        saver.settings.PasswordHash = hash;
        saver.settings.StoredPasswordHash = hash;
        auto dialog = std::make_unique<settings::frmPassword>(saver, &settingsDialog);
        dialog->show();
        return dialog;
    }
    // Fills the three boxes and presses OK.
    void Submit(settings::frmPassword& dialog, const std::string& oldText, const std::string& newText,
                const std::string& retype) {
        // The old text has to come first: with a password set, the other two boxes stay disabled
        // until this one has something in it.
        dialog.deliver(type("txtOld", oldText));
        dialog.deliver(type("txtNew", newText));
        dialog.deliver(type("txtRetype", retype));
        dialog.deliver(click("cmdOK"));
    }
    // The dialog refused with this message, stayed open, emptied the new boxes and wrote nothing.
    void ExpectRefused(settings::frmPassword& dialog, const std::string& text, const std::string& focus) {
        // Expects exactly one message since the list was last cleared, so it suits a single
        // refusal. It also takes for granted that the dialog was opened with the number 58020.
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        EXPECT_EQ(fake.messageBoxes[0].title, "Change Password");
        EXPECT_EQ(fake.messageBoxes[0].style, 16);
        EXPECT_EQ(fake.messageBoxes[0].text, text);
        EXPECT_TRUE(dialog.loaded()) << "stays open";
        EXPECT_EQ(dialog.txtNew.text(), "");
        EXPECT_EQ(dialog.txtRetype.text(), "");
        EXPECT_EQ(dialog.focused(), focus);
        EXPECT_EQ(saver.settings.PasswordHash, 58020);
        EXPECT_EQ(PasswordWrites(), 0);
    }
    // Counts writes to this one key, including any that store the value already there, which a
    // look at the stored value alone would not show.
    int PasswordWrites() const {
        return static_cast<int>(
            std::count_if(fake.storeWrites.begin(), fake.storeWrites.end(),
                          [](const fake::FakePlatform::StoreWrite& w) { return w.key == "Password"; }));
    }
};

TEST_F(ChangePasswordTest, WithAPasswordSetOnlyTheOldBoxIsOpenUntilSomethingIsTypedInIt) {
    auto dialog = Open(58020);
    EXPECT_TRUE(dialog->txtOld.enabled());
    EXPECT_TRUE(dialog->lblOld.enabled());
    EXPECT_EQ(dialog->place(), (platform::Rect{353, 314, 317, 139}));
    for (const forms::Control* c :
         {static_cast<forms::Control*>(&dialog->lblNew), static_cast<forms::Control*>(&dialog->txtNew),
          static_cast<forms::Control*>(&dialog->lblRetype), static_cast<forms::Control*>(&dialog->txtRetype)})
        EXPECT_FALSE(c->enabled()) << c->name();
    // Any text opens the new boxes. Whether it is the right password is checked only on OK, so the
    // dialog gives nothing away while the user types.
    dialog->deliver(type("txtOld", "a"));
    EXPECT_TRUE(dialog->txtNew.enabled());
    EXPECT_TRUE(dialog->lblRetype.enabled());
    // Typing in the fake replaces the whole text of the box, so this empties it and the new boxes
    // must close again.
    dialog->deliver(type("txtOld", ""));
    EXPECT_FALSE(dialog->txtNew.enabled());
    EXPECT_FALSE(dialog->lblNew.enabled());
}

// No special case is needed for a first password: the disabled old box is empty, the empty text
// has the number 0, and 0 is also the number in force.
TEST_F(ChangePasswordTest, WithNoPasswordTheOldBoxIsDisabledAndTheEmptyTextMatches) {
    auto dialog = Open(0);
    EXPECT_FALSE(dialog->txtOld.enabled());
    EXPECT_FALSE(dialog->lblOld.enabled());
    EXPECT_TRUE(dialog->txtNew.enabled());
    EXPECT_TRUE(dialog->txtRetype.enabled());
    dialog->deliver(type("txtNew", "password"));
    dialog->deliver(type("txtRetype", "password"));
    dialog->deliver(keyDown(forms::vk::Return));
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(saver.settings.PasswordHash, 439640);
    EXPECT_EQ(fake.stored("Password"), "439640");
}

TEST_F(ChangePasswordTest, AWrongOldPasswordIsRefusedAndTheNewBoxesEmptied) {
    auto dialog = Open(58020);
    Submit(*dialog, "abd", "new", "new");
    ExpectRefused(*dialog, "The Old Password is not correct.\r\rCheck your screen saver password, and try again.",
                  "txtOld");
    // The old text is kept and selected, so the next key typed replaces it. The new boxes, in
    // contrast, have been emptied by the refusal.
    EXPECT_EQ(dialog->txtOld.text(), "abd");
    EXPECT_EQ(dialog->txtOld.selLength(), 3) << "the focused box has its text selected";
}

TEST_F(ChangePasswordTest, NewAndRetypeMustMatchExactlyIncludingCase) {
    auto dialog = Open(58020);
    // The two texts differ only in the case of the first letter. The old password is right, so the
    // refusal can come only from comparing the new boxes.
    Submit(*dialog, "abc", "Secret", "secret");
    ExpectRefused(*dialog, "The Password for New Password and Retype New\rPassword do not match.\r\rTry again.",
                  "txtNew");

    // Corrected, it goes through.
    dialog->deliver(type("txtNew", "secret"));
    dialog->deliver(type("txtRetype", "secret"));
    dialog->deliver(click("cmdOK"));
    EXPECT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(saver.settings.PasswordHash, PasswordNumber("secret"));
}

TEST_F(ChangePasswordTest, SuccessWritesThePasswordNumberOnceAndFocusesTheSettingsOk) {
    auto dialog = Open(58020);
    // The owner has to be on screen to take the focus when the dialog closes.
    settingsDialog.show();
    dialog->deliver(type("txtOld", "abc"));
    dialog->deliver(type("txtNew", "password"));
    dialog->deliver(type("txtRetype", "password"));
    dialog->deliver(click("cmdOK"));
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_FALSE(dialog->loaded());
    EXPECT_EQ(saver.settings.PasswordHash, 439640);
    // The stored number follows the current one, so a later comparison of the two finds no change
    // left to write.
    EXPECT_EQ(saver.settings.StoredPasswordHash, 439640);
    EXPECT_EQ(PasswordWrites(), 1);
    EXPECT_EQ(fake.stored("Password"), "439640");
    EXPECT_EQ(settingsDialog.focused(), "cmdOK");
    EXPECT_EQ(dialog->txtNew.text(), "") << "no typed text is kept";
    EXPECT_EQ(dialog->txtOld.text(), "");
}

// A refusal has to wipe the two new texts at once, while the old one may stay for correction until
// the dialog closes. A successful change wipes all three.
TEST_F(ChangePasswordTest, TheTextsTypedIntoTheDialogAreZeroedWhereTheBoxesKeptThem) {
    struct Case {
        const char* what;
        std::string oldText, newText, retype;
        bool closes;
        std::vector<std::string> zeroed;  // the boxes whose typed text must be gone
    };
    const Case cases[] = {
        {"a wrong old password", "Zq7#wrong", "Nw9$secret", "Nw9$secret", false, {"txtNew", "txtRetype"}},
        {"a retype that does not match", "abc", "Nw9$secretA", "Nw9$secretB", false, {"txtNew", "txtRetype"}},
        {"a new password taken", "abc", "Nw9$secret", "Nw9$secret", true, {"txtOld", "txtNew", "txtRetype"}},
    };
    for (const Case& c : cases) {
        fake.messageBoxes.clear();
        auto dialog = Open(58020);
        std::map<std::string, HeldText> held;
        // The handlers keep the address of the map entry. A std::map never moves its entries when
        // others are added, so these addresses stay valid; a vector would not guarantee that.
        for (forms::TextBox* box : {&dialog->txtOld, &dialog->txtNew, &dialog->txtRetype}) held[box->name()].watch(*box);
        Submit(*dialog, c.oldText, c.newText, c.retype);
        EXPECT_EQ(dialog->loaded(), !c.closes) << c.what;
        for (const std::string& box : c.zeroed)
            EXPECT_TRUE(held[box].zeroed()) << c.what << ": " << box << " still holds its characters";
        if (!c.closes) {
            // Closes a dialog that a refusal left open, and checks that the old text is wiped on
            // this way out as well.
            dialog->deliver(click("cmdCancel"));
            EXPECT_TRUE(held["txtOld"].zeroed()) << c.what << ": the old password outlives the dialog";
        }
        saver.settings.PasswordHash = 58020;
    }
}

TEST_F(ChangePasswordTest, TheSameNumberAgainIsNotWritten) {
    struct Case {
        const char* newText;
        int writes;
    };
    // "abc" again, and the empty password kept empty, store nothing new.
    const Case cases[] = {{"abc", 0}, {"cba", 1}};
    for (const Case& c : cases) {
        fake.storeWrites.clear();
        auto dialog = Open(58020);
        dialog->deliver(type("txtOld", "abc"));
        dialog->deliver(type("txtNew", c.newText));
        dialog->deliver(type("txtRetype", c.newText));
        dialog->deliver(click("cmdOK"));
        EXPECT_FALSE(dialog->loaded()) << c.newText;
        EXPECT_EQ(PasswordWrites(), c.writes) << c.newText;
    }
    fake.storeWrites.clear();
    auto dialog = Open(0);
    dialog->deliver(click("cmdOK"));
    EXPECT_FALSE(dialog->loaded());
    EXPECT_EQ(PasswordWrites(), 0);
}

// Leaving both new boxes empty is how a password is removed: they match each other, and the number
// 0 is stored. A second dialog then reads the changed settings and starts with the new boxes open.
TEST_F(ChangePasswordTest, AnEmptyNewPasswordClearsItAndTheOldBoxIsDisabledNextTime) {
    auto dialog = Open(58020);
    dialog->deliver(type("txtOld", "abc"));
    dialog->deliver(click("cmdOK"));
    EXPECT_EQ(saver.settings.PasswordHash, 0);
    EXPECT_EQ(fake.stored("Password"), "0");
    settings::frmPassword again(saver);
    again.show();
    EXPECT_FALSE(again.txtOld.enabled());
    EXPECT_TRUE(again.txtNew.enabled());
}

TEST_F(ChangePasswordTest, CancelChangesNothing) {
    for (const forms::InputEvent& e : {click("cmdCancel"), keyDown(forms::vk::Escape)}) {
        auto dialog = Open(58020);
        // The three texts would be accepted by OK, so the unchanged number and the missing write
        // are due to the cancel alone.
        dialog->deliver(type("txtOld", "abc"));
        dialog->deliver(type("txtNew", "x"));
        dialog->deliver(type("txtRetype", "x"));
        dialog->deliver(e);
        EXPECT_FALSE(dialog->loaded());
        EXPECT_EQ(saver.settings.PasswordHash, 58020);
        EXPECT_TRUE(fake.storeWrites.empty());
        EXPECT_TRUE(fake.messageBoxes.empty());
    }
}

TEST_F(ChangePasswordTest, FocusingABoxSelectsItsWholeText) {
    auto dialog = Open(0);
    dialog->deliver(type("txtNew", "four"));
    dialog->deliver(type("txtRetype", "fifty"));
    dialog->deliver(fake::focus("txtNew"));
    EXPECT_EQ(dialog->txtNew.selStart(), 0);
    EXPECT_EQ(dialog->txtNew.selLength(), 4);
    dialog->deliver(fake::focus("txtRetype"));
    EXPECT_EQ(dialog->txtRetype.selLength(), 5);
}

// The other tests deliver events directly; this one goes through the modal loop, with events
// scripted by time. The refusal at 400 must not end the loop, and the accepted Enter at 700 must
// end it without waiting for anything further.
TEST_F(ChangePasswordTest, ShownModallyItRunsUntilItsOwnOk) {
    saver.settings.PasswordHash = 58020;
    saver.settings.StoredPasswordHash = 58020;
    fake.at(100, type("txtOld", "abc"), "frmPassword");
    fake.at(200, type("txtNew", "z"), "frmPassword");
    fake.at(300, type("txtRetype", "Z"), "frmPassword");
    fake.at(400, keyDown(forms::vk::Return), "frmPassword");  // mismatch: stays open
    fake.at(500, type("txtNew", "Z"), "frmPassword");
    fake.at(600, type("txtRetype", "Z"), "frmPassword");
    fake.at(700, keyDown(forms::vk::Return), "frmPassword");
    settings::frmPassword dialog(saver);
    dialog.showModal();
    EXPECT_EQ(fake.now(), 700u);
    EXPECT_EQ(fake.messageBoxes.size(), 1u);
    // The number of the single letter "Z", 90 * 90 * 1 = 8100. "z" would have given a different
    // one.
    EXPECT_EQ(fake.stored("Password"), std::to_string(90 * 90));
}

// ---- leaving a protected run, one request at a time ---------------------------------------------

TEST_F(PasswordTest, ThePromptClosesFifteenSecondsAfterItAppearedEvenWhileTyping) {
    ProtectWithAbc();
    ShowSaverWindow();
    // The clock does not start at zero here, so the closing time of 1000 + 15000 = 16000 shows
    // that the timeout counts from the appearance of the prompt. Typing at 6000 and at 15000 does
    // not extend it.
    fake.setTime(1000);
    fake.at(6000, type("txtPassword", "ab"), "frmEnterPass");
    fake.at(15000, type("txtPassword", "abc"), "frmEnterPass");  // the right text, never confirmed
    fake.at(16001, click("cmdOK"), "frmEnterPass");
    saver.HideMouse();
    EXPECT_EQ(Leave(), std::nullopt) << "the run goes on";
    EXPECT_EQ(fake.now(), 16000u);
    EXPECT_TRUE(fake.droppedEvents.empty()) << "both typing events reached the prompt";
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 1);
    EXPECT_TRUE(fake.storeWrites.empty());
    EXPECT_LT(fake.cursorCount(), 0);
    // The OK a moment later finds no prompt.
    fake.advance(5);
    saver.DoEvents();
    EXPECT_TRUE(Dropped("Click on cmdOK to frmEnterPass"));
}

TEST_F(PasswordTest, CancellingPutsTheCallerOnTopAgainAndHidesThePointer) {
    ProtectWithAbc();
    ShowSaverWindow();
    saver.HideMouse();
    // Showing the window may have made topmost calls of its own. Clearing the list leaves only
    // those made while leaving.
    fake.topmostCalls.clear();
    fake.at(100, keyDown(forms::vk::Escape), "frmEnterPass");
    EXPECT_EQ(Leave(), std::nullopt);
    EXPECT_EQ(fake.topmostCalls, (std::vector<std::string>{"frmEnterPass", "frmScrnSavr"}));
    EXPECT_LT(fake.cursorCount(), 0);
    // Hiding the pointer is the last recorded step after a cancel, so the name left for error
    // reports is HideMouse and not the name of the leaving routine.
    EXPECT_EQ(saver.run.LastRoutine, "HideMouse");
    EXPECT_TRUE(saver.saverWindow().loaded());
    EXPECT_TRUE(fake.presents.empty()) << "nothing is presented after a cancel";
}

TEST_F(PasswordTest, TheRightPasswordEndsTheRunWithTheVolumeOnlyFromTheSaverWindow) {
    for (bool writesVolume : {true, false}) {
        // Each pass ends its program, so the second one needs a platform and a saver of its own.
        fake::FakePlatform p;
        shell::Saver s(p);
        s.settings.PWProtected = 1;
        s.settings.PasswordHash = 58020;
        s.settings.VolumeOffset = -1500;
        s.run.PlatformId = 1;
        s.saverWindow().show();
        p.at(100, type("txtPassword", "abc"), "frmEnterPass");
        p.at(200, keyDown(forms::vk::Return), "frmEnterPass");
        std::optional<int> code;
        try {
            settings::EndScreensaver(s, s.saverWindow(), writesVolume);
        } catch (const fake::ProgramEnded& e) {
            code = e.exitCode;
        }
        EXPECT_EQ(code, 0);
        // The offset -1500 is stored as "2500". When the caller asks for no volume to be written,
        // the key stays absent and reads as the empty text.
        EXPECT_EQ(p.stored("Volume"), writesVolume ? "2500" : "");
        EXPECT_EQ(p.screenSaverRunningCalls, std::vector<std::string>{"clear"});
        EXPECT_FALSE(s.saverWindow().loaded());
        EXPECT_GE(p.cursorCount(), 0);
    }
}

// Leaving has to be refused whether or not the run is protected, since the message box is waiting
// in a call of the program itself. Ending the run or opening the prompt from inside that call
// would pull the window away beneath it.
TEST_F(PasswordTest, LeavingWhileOneOfOurErrorBoxesIsOpenDoesNothing) {
    for (int16_t protectedRun : {0, 1}) {
        saver.settings.PWProtected = protectedRun;
        ShowSaverWindow();
        saver.HideMouse();
        const int cursor = fake.cursorCount();
        bool called = false;
        // Runs while the message box is open, which is the only moment the refusal can be
        // observed. The flag proves that the call took place, because the expectation inside would
        // otherwise never be evaluated.
        fake.whileMessageBoxOpen = [&](const fake::FakePlatform::MessageBoxRecord&) {
            called = true;
            EXPECT_EQ(Leave(), std::nullopt);
        };
        saver.GeneralErrorBox("Something failed");
        EXPECT_TRUE(called);
        EXPECT_EQ(fake.cursorCount(), cursor);
        EXPECT_EQ(Shown("frmEnterPass (modal)"), 0);
        EXPECT_TRUE(saver.saverWindow().loaded());
        // The routine records its name before it turns the request down, so the name changes even
        // though nothing else does.
        EXPECT_EQ(saver.run.LastRoutine, "EndScreenSaver");
    }
}

// ---- whole protected runs -----------------------------------------------------------------------

class ProtectedRunTest : public PasswordTest {
protected:
    // The settings come from the store as text here, because these tests start the program through
    // its main routine, which reads them. The hooks fix the scene and record each tick, so a test
    // can tell later when the animation ran.
    void SetUp() override {
        Install();
        Store("PWProtected", "1");
        Store("Password", "58020");
        Store("Volume", "1750");
        hooks.pickAScene = [](shell::Saver& s) { s.run.SceneNumber = 16; };
        hooks.tick = [this](shell::Saver&, int16_t) {
            tickTimes.push_back(fake.now());
            cursorAtTick.push_back(fake.cursorCount());
        };
    }
    // Answers the prompt that an exit request at `t` brings up with the right password.
    void LeaveWithTheRightPasswordAt(uint32_t t) {
        fake.at(t, keyDown('Q'), "frmScrnSavr");
        fake.at(t + 100, type("txtPassword", "abc"), "frmEnterPass");
        fake.at(t + 200, keyDown(forms::vk::Return), "frmEnterPass");
    }
    // Both ends are excluded, so a tick at the very moment a prompt opens or closes counts for
    // neither side.
    bool TickedBetween(uint32_t from, uint32_t to) const {
        return std::any_of(tickTimes.begin(), tickTimes.end(),
                           [&](uint32_t t) { return t > from && t < to; });
    }
    std::vector<uint32_t> tickTimes;
    // Pointer display count at the tick with the same index in tickTimes; below zero means the
    // pointer is hidden.
    std::vector<int> cursorAtTick;
};

// The mark is set when the protected run starts and cleared when it ends, and both calls have to
// appear in that order. A mark left set would outlast the program.
TEST_F(ProtectedRunTest, TheRightPasswordWritesTheVolumeClearsTheMarkAndEnds) {
    LeaveWithTheRightPasswordAt(5000);
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 1);
    EXPECT_EQ(fake.stored("Volume"), "1750");
    EXPECT_EQ(fake.screenSaverRunningCalls, (std::vector<std::string>{"set", "clear"}));
    EXPECT_FALSE(saver.saverWindow().loaded());
    EXPECT_GE(fake.cursorCount(), 0);
    EXPECT_GE(fake.now(), 5200u);
}

// Protection and password are separate settings: with protection on, the prompt appears even for
// the number 0. The empty text also has the number 0, so OK on the untouched box is a correct
// answer.
TEST_F(ProtectedRunTest, WithTheEmptyPasswordThePromptStillShowsAndAnEmptyOkEnds) {
    Store("Password", "0");
    fake.at(3000, keyDown('Q'), "frmScrnSavr");
    fake.at(3100, click("cmdOK"), "frmEnterPass");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 1);
    EXPECT_TRUE(fake.screenSaverRunningCalls.empty()) << "no mark for the empty password";
    EXPECT_EQ(fake.stored("Volume"), "1750");
}

// The mark belongs to the other platform number only. The cancel at 3100 followed by a second
// request checks that the prompt works fully here, and not just its first appearance.
TEST_F(ProtectedRunTest, OnPlatformTwoThePromptWorksWithoutTheMark) {
    fake.setPlatformId(2);
    fake.at(3000, keyDown('Q'), "frmScrnSavr");
    fake.at(3100, keyDown(forms::vk::Escape), "frmEnterPass");
    LeaveWithTheRightPasswordAt(6000);
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 2);
    EXPECT_TRUE(fake.screenSaverRunningCalls.empty());
}

TEST_F(ProtectedRunTest, CancelContinuesTheRunOnTopWithThePointerHidden) {
    struct Case {
        const char* what;
        forms::InputEvent answer;
    };
    const Case cases[] = {
        {"Cancel", click("cmdCancel")},
        {"Escape", keyDown(forms::vk::Escape)},
        {"the window closed", fake::close()},
    };
    // Every case runs the whole program to its end, so the platform, the saver and the hooks are
    // built anew each time.
    for (const Case& c : cases) {
        fake::FakePlatform p;
        shell::Saver s(p);
        p.setStore(process::AppName, process::Section, "Path", "/saver/");
        p.setStore(process::AppName, process::Section, "PWProtected", "1");
        p.setStore(process::AppName, process::Section, "Password", "58020");
        std::vector<std::pair<uint32_t, int>> ticks;  // time, pointer display count
        shell::ModeHooks h;
        h.pickAScene = [](shell::Saver& saver) { saver.run.SceneNumber = 16; };
        h.tick = [&](shell::Saver&, int16_t) { ticks.emplace_back(p.now(), p.cursorCount()); };
        p.at(3000, keyDown('Q'), "frmScrnSavr");
        p.at(3100, c.answer, "frmEnterPass");
        p.at(3050, keyDown('R'), "frmScrnSavr");  // while the prompt is up: not a second request
        p.at(6000, keyDown('Q'), "frmScrnSavr");
        p.at(6100, type("txtPassword", "abc"), "frmEnterPass");
        p.at(6200, click("cmdOK"), "frmEnterPass");
        std::optional<int> code;
        try {
            shell::Main(s, "/s", h);
        } catch (const fake::ProgramEnded& e) {
            code = e.exitCode;
        }
        EXPECT_EQ(code, 0) << c.what;
        EXPECT_EQ(std::count(p.shownForms.begin(), p.shownForms.end(), "frmEnterPass (modal)"), 2) << c.what;
        // the saver window is made topmost when the run starts, again after the cancel
        EXPECT_EQ(p.topmostCalls,
                  (std::vector<std::string>{"frmScrnSavr", "frmEnterPass", "frmScrnSavr", "frmEnterPass"}))
            << c.what;
        // Without this flag a run that stopped ticking after the cancel would pass, since the loop
        // would have nothing to check.
        bool tickedInBetween = false;
        for (const auto& [t, cursor] : ticks) {
            // Only the stretch between the answer at 3100 and the next request at 6000 counts.
            // Outside it a prompt may be up, or the run may be ending, with the pointer visible.
            if (t <= 3100 || t >= 6000) continue;
            tickedInBetween = true;
            EXPECT_LT(cursor, 0) << c.what << " at " << t;
        }
        EXPECT_TRUE(tickedInBetween) << c.what << ": the run went on";
    }
}

// The first prompt opens at 5000 and closes at 20000, so the click at 20500 falls between the two
// prompts and is dropped. The second prompt at 30000 ends the run normally.
TEST_F(ProtectedRunTest, ThePromptTimesOutWhileTheUserTypesAndTheRunGoesOn) {
    fake.at(5000, keyDown('Q'), "frmScrnSavr");
    fake.at(10000, type("txtPassword", "a"), "frmEnterPass");
    fake.at(19000, type("txtPassword", "abc"), "frmEnterPass");
    fake.at(20500, click("cmdOK"), "frmEnterPass");  // too late: the prompt has gone
    LeaveWithTheRightPasswordAt(30000);
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 2);
    EXPECT_FALSE(TickedBetween(5100, 20000)) << "the animation waits while the prompt is up";
    EXPECT_TRUE(TickedBetween(20000, 30000)) << "and goes on after it timed out";
    EXPECT_TRUE(Dropped("Click on cmdOK to frmEnterPass"));
    EXPECT_EQ(fake.droppedEvents.size(), 1u) << "the typing at 5 s and 14 s reached the prompt";
}

TEST_F(ProtectedRunTest, AWrongPasswordShowsTheNoticeForTenSecondsAndTheRunGoesOn) {
    fake.at(5000, keyDown('Q'), "frmScrnSavr");
    fake.at(5100, type("txtPassword", "abC"), "frmEnterPass");
    fake.at(5200, click("cmdOK"), "frmEnterPass");
    LeaveWithTheRightPasswordAt(30000);
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(Shown("frmWrongPass (modal)"), 1);
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 2);
    // Presented just before the notice, then not again until it has gone.
    std::vector<uint32_t> presentTimes;
    // The window opens with the wrong answer at 5200 and stops before the second request at 30000,
    // so only frames connected with the notice and the resumed run are collected.
    for (const auto& present : fake.presents)
        if (present.time >= 5200 && present.time < 30000) presentTimes.push_back(present.time);
    // Stops the test here if there are too few frames, because the entries 0 and 1 are read below.
    ASSERT_GE(presentTimes.size(), 3u);
    EXPECT_LT(presentTimes[0], 5300u);
    EXPECT_GE(presentTimes[1], 15200u);
    EXPECT_LT(presentTimes[1], 15300u);
    EXPECT_TRUE(TickedBetween(15300, 30000));
    // After a wrong password the saver window is raised first and the notice after it, so that the
    // notice ends up in front. No further call follows when the notice closes; the last entry is
    // the second prompt.
    EXPECT_EQ(fake.topmostCalls, (std::vector<std::string>{"frmScrnSavr", "frmEnterPass", "frmScrnSavr",
                                                           "frmWrongPass", "frmEnterPass"}));
}

// The space bar on the notice sets the mark for the next key, so its repeat at 6100 is swallowed.
// The mouse press at 7000 makes the window accept requests again, and only the key at 9000 opens
// the second prompt. A third prompt would mean that one of the events in between got through.
TEST_F(ProtectedRunTest, AfterTheNoticeTheClosingKeysPressIsNoExitAndTheNextMouseEventOnlyReArms) {
    fake.at(1000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");  // the run's first, ignored
    fake.at(5000, keyDown('Q'), "frmScrnSavr");
    fake.at(5100, type("txtPassword", "wrong"), "frmEnterPass");
    fake.at(5200, keyDown(forms::vk::Return), "frmEnterPass");
    fake.at(6000, keyDown(forms::vk::Space), "frmWrongPass");  // on its OK button
    fake.at(6000, click("Command1"), "frmWrongPass");          // which the space presses
    fake.at(6100, keyDown(forms::vk::Space), "frmScrnSavr");   // the same key, seen by the saver window
    fake.at(6200, keyUp(forms::vk::Space), "frmScrnSavr");
    fake.at(7000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");  // only re-arms
    fake.at(8000, keyUp(forms::vk::Space), "frmScrnSavr");
    LeaveWithTheRightPasswordAt(9000);
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 2)
        << "neither the key at 6.1 s nor the click at 7 s asked again";
    EXPECT_TRUE(TickedBetween(7000, 9000));
    EXPECT_TRUE(fake.droppedEvents.empty());
}

// The mouse counterpart of the previous test, with a notice that nobody touches. It closes by its
// own timer at 5100 + 10000 = 15100, so no key is involved and the next mouse press still only
// re-arms.
TEST_F(ProtectedRunTest, AfterTheNoticeTheSecondMouseEventIsAnExitRequest) {
    fake.at(1000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");  // the run's first, ignored
    fake.at(5000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");
    fake.at(5100, click("cmdOK"), "frmEnterPass");  // empty: wrong
    // the notice times out at 15.1 s
    fake.at(16000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");  // re-arms
    fake.at(17000, mouseDown(forms::button::Left, 5, 5), "frmScrnSavr");  // asks again
    fake.at(17100, type("txtPassword", "abc"), "frmEnterPass");
    fake.at(17200, click("cmdOK"), "frmEnterPass");
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_EQ(Shown("frmEnterPass (modal)"), 2);
    // Ticks in this stretch show that no prompt was up after the press at 16000, since the
    // animation stands still while one is open.
    EXPECT_TRUE(TickedBetween(16200, 16900)) << "the click at 16 s did not ask again";
    EXPECT_GE(fake.now(), 17200u);
    EXPECT_GE(fake.cursorCount(), 0);
    // The last tick comes before the run ends, when the pointer must still be hidden. The line
    // above looks at the state after the end, when it has to be visible again.
    EXPECT_LT(cursorAtTick.back(), 0) << "the pointer was hidden again after the notice";
}

}  // namespace
}  // namespace vorka
