// The torch animation, the splash of a run and the about box of the settings dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "about/Splash.h"
#include "about/frmAboutBox.h"
#include "forms/Form.h"
#include "settings/TorchAnimation.h"
#include "shell/frmScrnSavr.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using fake::keyDown;
using fake::keyUp;
using fake::mouseDown;
using fake::mouseMove;
using settings::TorchAnimation;
using Mode = TorchAnimation::Mode;

// A cell is 115 x 106 pixels, the size the later tests spell out for picTorchAnimation and for the
// steps between cell rectangles.
constexpr int CellW = TorchAnimation::CellWidth;
constexpr int CellH = TorchAnimation::CellHeight;

// A sheet whose every pixel says where it comes from: red = sheet id, green = cell index on a
// 5-column grid, blue = position inside the cell.
platform::Picture LabelledSheet(uint32_t sheetId, int rows) {
    // The sheet is built at the full grid size, so a 3-row sheet has 15 cells and a 4-row sheet
    // has 20. Cell indices therefore fit in the green byte with room to spare.
    platform::Picture p;
    p.width = 5 * CellW;
    p.height = rows * CellH;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t cell = static_cast<uint32_t>((y / CellH) * 5 + x / CellW);
            // The masked sum repeats within a cell, so blue does not identify a position on its
            // own, but neighbouring pixels differ and a copy shifted by a pixel shows up. A cell's
            // top-left pixel has blue 0, which lets tests write its whole colour as (sheet << 16)
            // | (cell << 8).
            const uint32_t inside = static_cast<uint32_t>((x % CellW) * 7 + (y % CellH) * 3) & 0xFF;
            p.pixels[static_cast<size_t>(y) * p.width + x] = (sheetId << 16) | (cell << 8) | inside;
        }
    return p;
}
constexpr uint32_t TorchSheet = 1;
constexpr uint32_t IdleSheet = 2;

// u values for the fake's random generator: RandInteger(1, 5) gives 1 for u < 0.125.
constexpr float DrawsOne = 0.0f;
// A u of 0.5 lands in the middle of the range 1 to 5 and gives 3, so a torch tick that draws it
// goes on to the next cell instead of starting the idle sequence.
constexpr float DrawsThree = 0.5f;

class TorchTest : public ::testing::Test {
protected:
    // Members are constructed in the order they are declared: the saver keeps company with the
    // fake, the form needs saver.app and the box needs the form. Reordering them would hand a
    // constructor an object that does not exist yet.
    fake::FakePlatform fake;
    shell::Saver saver{fake};
    forms::Form host{saver.app, "host"};
    forms::PictureBox box{host, "picTorchAnimation", {1, 9, CellW, CellH}};
    TorchAnimation torch;

    void SetUp() override {
        // Both sheets must be in place before the first tick copies a cell. The torch loop uses
        // cells 0 to 9 of its 15, the idle sequence cells 0 to 18 of its 20.
        fake.setCarried(platform::CarriedPicture::TorchFrames, LabelledSheet(TorchSheet, 3));
        fake.setCarried(platform::CarriedPicture::IdleFrames, LabelledSheet(IdleSheet, 4));
    }

    struct Seen {
        int frame;
        Mode mode;
        int draws;  // random values taken by this tick
        // Whole vectors of Seen are compared with EXPECT_EQ, so a wrong frame, mode or number of
        // draws at any one tick fails the test.
        bool operator==(const Seen&) const = default;
    };

    // Ticks once per queued u (and `extra` more ticks that must not draw), recording each tick.
    std::vector<Seen> Run(const std::vector<float>& us, int ticks) {
        // The values are queued before the first tick and taken in order, so a queued value
        // belongs to the next tick that draws, not to the tick with the same index. Ticks that
        // draw nothing leave the queue as it is.
        for (float u : us) fake.queueRandom({u});
        std::vector<Seen> seen;
        for (int i = 0; i < ticks; ++i) {
            // The counter runs on over the whole test, so the draws of one tick are the difference
            // between its value before and after that tick.
            const int before = fake.randomDraws();
            torch.Tick(saver, box);
            seen.push_back({torch.frame, torch.mode, fake.randomDraws() - before});
            ExpectBoxShowsCell();
        }
        return seen;
    }

    // The box holds exactly the cell of the current frame, from the current mode's sheet.
    void ExpectBoxShowsCell() {
        const platform::Picture& got = box.picture();
        // A failed ASSERT returns from this helper alone, and the loop in Run goes on to the next
        // tick. The size is checked first because the pixel loop reads the box over a full cell.
        ASSERT_EQ(got.width, CellW);
        ASSERT_EQ(got.height, CellH);
        const platform::Picture sheet = fake.pictures().carried(torch.SheetName());
        const int column = torch.frame % 5, row = torch.frame / 5;
        for (int y = 0; y < CellH; ++y)
            for (int x = 0; x < CellW; ++x)
                if (got.at(x, y) != sheet.at(column * CellW + x, row * CellH + y)) {
                    // One report per tick is enough: a wrong cell could otherwise log up to 115 x
                    // 106 = 12190 failures.
                    ADD_FAILURE() << "pixel " << x << "," << y << " of frame " << torch.frame;
                    return;
                }
        // The loop above takes both the sheet and the frame from the torch itself, so it would
        // agree with a torch that named the wrong sheet. The label in the corner pixel settles
        // that independently: torch frame 7 must give 0x010700, idle frame 7 0x020700.
        const uint32_t corner = got.at(0, 0);
        EXPECT_EQ(corner >> 16, torch.mode == Mode::Idle ? IdleSheet : TorchSheet);
        EXPECT_EQ((corner >> 8) & 0xFF, static_cast<uint32_t>(torch.frame));
    }
};

TEST_F(TorchTest, TorchLoopsOverCellsZeroToNineDrawingEveryTick) {
    const std::vector<Seen> seen = Run(std::vector<float>(25, DrawsThree), 25);
    std::vector<Seen> expected;
    // The first tick already shows cell 2, so tick i shows (2 + i) % 10: i = 7 gives 9, i = 8
    // wraps to 0 and i = 24 ends on 6. Cell 7 is passed at i = 5 and i = 15, where the drawn 3
    // keeps the torch going.
    for (int i = 0; i < 25; ++i) expected.push_back({(2 + i) % 10, Mode::Torch, 1});
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(saver.run.LastRoutine, "RandInteger");
}

TEST_F(TorchTest, IdleStartsOnlyWhenOneIsDrawnOnCellSeven) {
    struct Case {
        const char* name;
        float u;
        bool idle;
    };
    // The two middle rows sit on either side of the rounding limit: 1 + 4 * 0.1249 = 1.4996
    // becomes 1, while 1 + 4 * 0.125 = 1.5 becomes 2.
    const Case cases[] = {
        {"r = 1", DrawsOne, true},
        {"r = 1, largest u", 0.1249f, true},
        {"1.5 rounds to 2", 0.125f, false},
        {"r = 3", DrawsThree, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case ends either in idle mode at cell 0 or in torch mode at cell 7. Without the
        // restart the next case would begin there, and its first tick would not show cell 2.
        torch.Restart();
        // Frames 2..6 draw 1 too: only cell 7 may start the idle sequence.
        std::vector<float> us(5, DrawsOne);
        us.push_back(c.u);  // the draw on cell 7
        const std::vector<Seen> seen = Run(us, 6);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i], (Seen{2 + i, Mode::Torch, 1}));
        // When idle starts, the tick that would have shown cell 7 shows idle cell 0 instead, and
        // that same tick accounts for the one draw.
        const Seen onSeven = c.idle ? Seen{0, Mode::Idle, 1} : Seen{7, Mode::Torch, 1};
        EXPECT_EQ(seen[5], onSeven);
    }
}

TEST_F(TorchTest, OneDrawnOnOtherCellsKeepsTheTorch) {
    // Around the loop twice with r = 1 everywhere but on cell 7.
    std::vector<float> us;
    std::vector<Seen> expected;
    for (int i = 0; i < 20; ++i) {
        const int frame = (2 + i) % 10;
        // The queue has to be laid out by cell, not by tick: cell 7 comes up at i = 5 and again at
        // i = 15, and those two ticks get the 3.
        us.push_back(frame == 7 ? DrawsThree : DrawsOne);
        expected.push_back({frame, Mode::Torch, 1});
    }
    EXPECT_EQ(Run(us, 20), expected);
}

TEST_F(TorchTest, IdleRunsCellsZeroToEighteenWithoutDrawingThenTorchResumesAtSeven) {
    std::vector<float> us(5, DrawsThree);
    us.push_back(DrawsOne);  // cell 7: idle
    const int torchTicks = 6, idleTicks = 18, after = 3;
    for (int i = 0; i < after; ++i) us.push_back(DrawsThree);
    // That makes 6 + 18 + 1 + 3 = 28 ticks for 9 queued values. The other 19 ticks must not draw;
    // if one did, it would use up a value meant for the resumed torch and show a count of 1 where
    // 0 is expected.
    const std::vector<Seen> seen = Run(us, torchTicks + idleTicks + 1 + after);

    std::vector<Seen> expected;
    for (int f = 2; f <= 6; ++f) expected.push_back({f, Mode::Torch, 1});
    expected.push_back({0, Mode::Idle, 1});
    // Idle cell 0 was already shown by the tick that drew the 1, so 18 further ticks bring the
    // sequence to cell 18.
    for (int f = 1; f <= 18; ++f) expected.push_back({f, Mode::Idle, 0});
    expected.push_back({7, Mode::Torch, 0});  // the step that leaves idle draws nothing
    expected.push_back({8, Mode::Torch, 1});
    expected.push_back({9, Mode::Torch, 1});
    expected.push_back({0, Mode::Torch, 1});
    EXPECT_EQ(seen, expected);
}

TEST_F(TorchTest, CellRectanglesFollowTheGridOfEachMode) {
    struct Case {
        int frame;
        Mode mode;
        platform::Rect rect;
        platform::CarriedPicture sheet;
    };
    // Both modes share the 5-column grid, with x = frame % 5 * 115 and y = frame / 5 * 106. Frame
    // 14 is column 4, row 2, which gives 460, 212; frame 18 is column 3, row 3, which gives 345,
    // 318.
    const Case cases[] = {
        {0, Mode::Torch, {0, 0, CellW, CellH}, platform::CarriedPicture::TorchFrames},
        {7, Mode::Torch, {230, 106, CellW, CellH}, platform::CarriedPicture::TorchFrames},
        {9, Mode::Torch, {460, 106, CellW, CellH}, platform::CarriedPicture::TorchFrames},
        {14, Mode::Idle, {460, 212, CellW, CellH}, platform::CarriedPicture::IdleFrames},
        {18, Mode::Idle, {345, 318, CellW, CellH}, platform::CarriedPicture::IdleFrames},
    };
    for (const Case& c : cases) {
        // The state is set directly, since cell 14 or 18 would otherwise take a long run of ticks
        // with the right draws. This works because the rectangle and the sheet follow from the
        // current fields.
        torch.frame = static_cast<int16_t>(c.frame);
        torch.mode = c.mode;
        EXPECT_EQ(torch.CellRect(), c.rect) << c.frame;
        EXPECT_EQ(torch.SheetName(), c.sheet) << c.frame;
    }
}

TEST_F(TorchTest, ABoxLargerThanACellKeepsItsSizeAndGetsTheCellTopLeft) {
    platform::Picture big;
    big.width = 200;
    big.height = 150;
    // Read as a label, this filler colour would be sheet 0x12, which neither test sheet uses, so a
    // leftover pixel cannot pass for a copied one.
    big.pixels.assign(200 * 150, 0x123456);
    box.setPicture(big);
    fake.queueRandom({DrawsThree});
    torch.Tick(saver, box);
    const platform::Picture& got = box.picture();
    ASSERT_EQ(got.width, 200);
    EXPECT_EQ(got.at(0, 0), (TorchSheet << 16) | (2u << 8));
    // Shifting out the blue byte leaves sheet and cell, 0x0102 for torch cell 2, so the far corner
    // is checked without working out its position value.
    EXPECT_EQ(got.at(CellW - 1, CellH - 1) >> 8, (TorchSheet << 8) | 2u);
    // These are the first pixels to the right of the cell and below it. They must keep the filler,
    // or the copy went past the cell.
    EXPECT_EQ(got.at(CellW, 0), 0x123456u);
    EXPECT_EQ(got.at(0, CellH), 0x123456u);
}

// ---- the splash in a run and the about box in the settings mode --------------------------------

struct Snapshot {
    // The defaults describe a moment that was never recorded. Sizable is neither the splash's
    // border nor the about box's, and a time of 0 shows that the hook taking the snapshot did not
    // run.
    bool loaded = false, visible = false, okVisible = false, imageVisible = false, topmost = false;
    bool timer1 = false, torchTimer = false, splashDone = false;
    std::string caption;
    forms::BorderStyle border = forms::BorderStyle::Sizable;
    forms::Rect place;
    uint32_t time = 0;
};

class SplashTest : public testing::SaverFixture {
protected:
    // The value has to differ from 0, the code of a run ended by a key or the mouse, so that the
    // two outcomes can be told apart.
    static constexpr int SceneReached = 7;  // exit code of a run that got past the splash

    void SetUp() override {
        Install();
        Store("Volume", "2500");
        // The hooks stand in for steps of the start sequence and run in the order showSplash,
        // setupSounds, unloadSplash, pickAScene. A test that replaces one before RunMain loses
        // what the fixture's own hook records, such as shownAt or duringSplash.
        hooks.showSplash = [this](shell::Saver& s) {
            about::ShowSplash(s, s.aboutBox);
            shownAt = s.Now();
        };
        hooks.setupSounds = [this](shell::Saver& s) { duringSplash = Take(s); };
        hooks.unloadSplash = [this](shell::Saver& s) {
            // The snapshot must come before the unload: its loaded flag then tells whether the
            // timer or a close had already taken the splash away.
            beforeUnload = Take(s);
            about::UnloadSplash(s.aboutBox);
        };
        hooks.pickAScene = [this](shell::Saver& s) {
            atScene = Take(s);
            // Ending the program at the first scene gives RunMain a result to return and keeps the
            // tests clear of the scenes themselves.
            s.EndProgram(SceneReached);
        };
    }

    Snapshot Take(shell::Saver& s) {
        Snapshot n;
        n.time = s.Now();
        n.splashDone = s.run.SplashDone;
        // Time and SplashDone are recorded even when no box was ever created; the box's own fields
        // then keep their defaults.
        if (!s.aboutBox) return n;
        // The object outlives its unloading, so its properties can still be read afterwards. Tests
        // use loaded() to tell the two states apart, not the pointer.
        about::frmAboutBox& b = *s.aboutBox;
        n.loaded = b.loaded();
        n.visible = b.visible();
        n.okVisible = b.cmdOK.visible();
        n.imageVisible = b.Image1.visible();
        n.topmost = b.topmost();
        n.timer1 = b.Timer1.enabled();
        n.torchTimer = b.TorchTimer.enabled();
        n.caption = b.caption();
        n.border = b.border;
        n.place = b.place();
        return n;
    }

    bool VolumeWritten() const {
        return std::any_of(fake.storeWrites.begin(), fake.storeWrites.end(),
                           [](const fake::FakePlatform::StoreWrite& w) { return w.key == "Volume"; });
    }

    // Splash input at times after the splash is up (it shows at about 2 s).
    void AtSplash(uint32_t time, forms::InputEvent e) { fake.at(time, std::move(e), "frmAboutBox"); }

    // Set once ShowSplash has returned, this is the zero point for the checks on the 15-second
    // timer.
    uint32_t shownAt = 0;
    Snapshot duringSplash, beforeUnload, atScene;
};

TEST_F(SplashTest, TheSplashShowsItsPictureNoOkAndNoCaptionCentredOnTop) {
    EXPECT_EQ(RunMain("/s"), SceneReached);
    EXPECT_TRUE(duringSplash.visible);
    EXPECT_FALSE(duringSplash.okVisible);
    EXPECT_TRUE(duringSplash.imageVisible);
    EXPECT_TRUE(duringSplash.topmost);
    EXPECT_TRUE(duringSplash.timer1);
    EXPECT_TRUE(duringSplash.torchTimer);
    EXPECT_EQ(duringSplash.caption, "");
    EXPECT_EQ(duringSplash.border, forms::BorderStyle::None);
    // Halves are cut off: (1024 - 488) / 2 = 268 and (768 - 319) / 2 = 224.5, which becomes 224.
    EXPECT_EQ(duringSplash.place, (forms::Rect{268, 224, 488, 319})) << "centred on 1024 x 768";
    EXPECT_EQ(fake.topmostCalls.front(), "frmAboutBox");
    // The back buffer is presented again right after the splash appears.
    ASSERT_FALSE(fake.presents.empty());
    EXPECT_TRUE(std::any_of(fake.presents.begin(), fake.presents.end(),
                            [&](const auto& p) { return p.time == shownAt; }));
}

TEST(SplashScaleTest, GrowsInWholeStepsWithTheScreenNeverBelowTheDesktopNorBeyondTheScreen) {
    struct Case {
        int width, height, dialogScale;
        int scale;
    };
    // The expected steps fit one per 540 rows of screen height, at least 1: 1079 rows give 1, 1080
    // give 2, 1620 give 3 and 2160 give 4. The desktop's scale can raise the step, but the result
    // must still fit: at 1920 x 1080 a scale of 4 would need 1952 x 1276, so 3 remains.
    const Case cases[] = {
        {640, 480, 1, 1},   {800, 600, 1, 1},   {1024, 768, 1, 1},  {1280, 1024, 1, 1}, {1366, 768, 1, 1},
        {1920, 1079, 1, 1}, {1920, 1080, 1, 2}, {1920, 1200, 1, 2}, {2560, 1440, 1, 2}, {2560, 1620, 1, 3},
        {3840, 2160, 1, 4},
        {1024, 768, 2, 2},   // the desktop asks for more than the screen's step
        {1920, 1080, 2, 2},  // the two agree: not one on top of the other
        {1920, 1080, 4, 3},  // never larger than the screen
        {900, 1600, 1, 1},   // a tall screen: as large as its width allows
        {400, 300, 1, 1},    // a screen smaller than the design: the design
    };
    for (const Case& c : cases) {
        const platform::ScreenMetrics screen{c.width, c.height, 15, 15, c.dialogScale};
        EXPECT_EQ(about::SplashScale(screen), c.scale)
            << c.width << " x " << c.height << " at desktop scale " << c.dialogScale;
    }
}

// The between-scenes picture (320 x 240, stretched over the screen) keeps its logo in its top
// sixth, rows 0 to 39, where a centred splash never reaches (the picture's own tests check that
// the logo stays there).
constexpr int LogoRowsOfPicture = 40;

// The place counts in the splash's pixels, not the screen's. At 1920 x 1080 and scale 2 the splash
// sees a screen of 960 x 540, so x = (960 - 488) / 2 = 236 and y = (540 - 319) / 2 = 110 after
// cutting the half.
struct ScreenCase {
    int width, height;
    int scale;          // the splash's
    forms::Rect place;  // in the splash's own pixels
};

class SplashPlaceTest : public SplashTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SplashPlaceTest, CentredAtItsScaleBelowTheLogo) {
    const ScreenCase& c = GetParam();
    // The screen must be set before RunMain, because the splash picks its scale and place during
    // the run.
    fake.setScreen(c.width, c.height);
    Snapshot shown;
    int scale = 0;
    // This replaces the fixture's hook because Snapshot does not record the scale. Both values
    // have to be read while the splash is up.
    hooks.setupSounds = [&](shell::Saver& s) {
        shown = Take(s);
        scale = s.aboutBox->scale;
    };
    EXPECT_EQ(RunMain("/s"), SceneReached);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(shown.place, c.place);
    // On the screen the design times the scale, in the middle of the screen.
    const forms::Rect onScreen{shown.place.x * scale, shown.place.y * scale, shown.place.w * scale,
                               shown.place.h * scale};
    // The expression is twice the distance between the centres of splash and screen, so the bound
    // allows an error of one splash pixel from the integer halving. At 1920 x 1080 the vertical
    // value is 2 * 220 + 638 - 1080 = -2, within 4.
    EXPECT_LE(std::abs(2 * onScreen.x + onScreen.w - c.width), 2 * scale);
    EXPECT_LE(std::abs(2 * onScreen.y + onScreen.h - c.height), 2 * scale);
    // The logo's height is scaled to the screen: 1080 rows put its end at 40 * 1080 / 240 = 180,
    // above the splash at 220. At 640 x 480 both values are 80, so the splash touches the logo's
    // edge without covering it.
    EXPECT_GE(onScreen.y, LogoRowsOfPicture * c.height / 240) << "the splash covers the logo";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SplashPlaceTest,
    ::testing::Values(ScreenCase{640, 480, 1, {76, 80, 488, 319}}, ScreenCase{800, 600, 1, {156, 140, 488, 319}},
                      ScreenCase{1024, 768, 1, {268, 224, 488, 319}}, ScreenCase{1280, 1024, 1, {396, 352, 488, 319}},
                      ScreenCase{1366, 768, 1, {439, 224, 488, 319}}, ScreenCase{1920, 1080, 2, {236, 110, 488, 319}},
                      ScreenCase{1920, 1200, 2, {236, 140, 488, 319}}, ScreenCase{2560, 1440, 2, {396, 200, 488, 319}},
                      ScreenCase{3840, 2160, 4, {236, 110, 488, 319}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and each must be
        // unique within the suite.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(SplashTest, TheAboutBoxOfTheSettingsDialogKeepsTheDesktopsScale) {
    // This screen makes the splash use scale 2, so a scale left over from the splash would show in
    // the about box.
    fake.setScreen(1920, 1080);
    // ShowAboutBox returns only after the box has closed, so the click has to be scheduled before
    // the run starts.
    fake.at(500, fake::click("cmdOK"), "frmAboutBox");
    // The start value -1 is not a valid answer for either scale, so the expected 0 cannot come
    // from a hook that never ran.
    int splashScale = -1, aboutScale = -1;
    forms::Rect place;
    hooks.settingsDialog = [&](shell::Saver& s) {
        // The one box has served as a splash before it is the about box.
        about::PrepareSplash(s, s.aboutBox);
        splashScale = s.aboutBox->scale;
        // The splash is unloaded before the same object is shown as the about box, so this covers
        // the change from one role to the other.
        about::UnloadSplash(s.aboutBox);
        about::ShowAboutBox(s, s.aboutBox);
        aboutScale = s.aboutBox->scale;
        place = s.aboutBox->place();
    };
    EXPECT_EQ(RunMain("/c"), std::nullopt);
    EXPECT_EQ(splashScale, 2);
    EXPECT_EQ(aboutScale, 0) << "the desktop's scale, as the other dialogs";
    EXPECT_EQ(place, (forms::Rect{716, 380, 488, 319})) << "centred at its design size";
}

TEST_F(SplashTest, TheBoxCarriesItsTextsAndPlaces) {
    EXPECT_EQ(RunMain("/s"), SceneReached);
    const about::frmAboutBox& b = *saver.aboutBox;
    EXPECT_EQ(b.place().w, 488);
    EXPECT_EQ(b.place().h, 319);
    EXPECT_EQ(b.lblVersion.caption(), "Version: 0.09.0045 Beta");
    EXPECT_EQ(b.lblVersion.font().size, 9.75);
    EXPECT_NE(b.lblCopyright.caption().find("MIT"), std::string::npos);
    EXPECT_EQ(b.Label5.caption(), "Updates and info: " + process::UpdatesPage);
    EXPECT_EQ(b.Label4.caption(), process::SupportAddress);
    EXPECT_EQ(b.TorchTimer.interval(), 100u);
    EXPECT_EQ(b.Timer1.interval(), 15000u);
    EXPECT_TRUE(b.cmdOK.isDefault());
    struct Place {
        const char* name;
        forms::Rect rect;
    };
    // Places are in design pixels relative to the form. The button lies inside the picture's
    // rectangle (x 406 to 475 within 400 to 479, y 267 to 296 within 216 to 306), which works
    // because the splash shows just the picture and the about box just the button.
    const Place places[] = {
        {"picTorchAnimation", {1, 9, 115, 106}}, {"lblVersion", {140, 64, 297, 17}},
        {"lblCopyright", {140, 88, 297, 45}},    {"Label5", {4, 164, 481, 17}},
        {"Label3", {4, 184, 481, 17}},           {"Label4", {4, 204, 481, 17}},
        {"Image1", {400, 216, 79, 90}},          {"cmdOK", {406, 267, 69, 29}},
    };
    for (const Place& p : places) {
        // Looking controls up by name also checks the names, which the input events of other tests
        // use to pick their target.
        const forms::Control* c = b.control(p.name);
        ASSERT_NE(c, nullptr) << p.name;
        EXPECT_EQ(c->place(), p.rect) << p.name;
    }
    for (const forms::Label* l : {&b.lblVersion, &b.lblCopyright, &b.Label5, &b.Label3, &b.Label4}) {
        EXPECT_EQ(l->foreColor(), forms::colour::White) << l->name();
        EXPECT_TRUE(l->transparent()) << l->name();
        EXPECT_EQ(l->alignment(), forms::Alignment::Center) << l->name();
    }
}

TEST_F(SplashTest, Timer1AfterFifteenSecondsMarksTheSplashDoneAndUnloadsIt) {
    EXPECT_EQ(RunMain("/s"), SceneReached);
    EXPECT_FALSE(beforeUnload.loaded) << "the timer unloaded it before the start sequence did";
    EXPECT_TRUE(beforeUnload.splashDone);
    EXPECT_FALSE(beforeUnload.torchTimer);
    // The lower bound proves that the full interval ran; the upper one, that the waiting start
    // sequence noticed the end within 100 ms.
    EXPECT_GE(beforeUnload.time, shownAt + 15000);
    EXPECT_LT(beforeUnload.time, shownAt + 15100);
    EXPECT_FALSE(atScene.loaded);
}

TEST_F(SplashTest, TheTorchBurnsOnTheSplash) {
    EXPECT_EQ(RunMain("/s"), SceneReached);
    const about::frmAboutBox& b = *saver.aboutBox;
    const platform::Picture sheet = fake.pictures().carried(b.torch.SheetName());
    // The torch keeps its last frame after the box is unloaded, so the expected cell can still be
    // worked out once the run is over.
    const platform::Rect cell = b.torch.CellRect();
    const platform::Picture& shown = b.picTorchAnimation.picture();
    ASSERT_EQ(shown.width, CellW);
    // About 150 steps ran while the splash was up; the box shows the last one's cell.
    EXPECT_GT(fake.randomDraws(), 100);
    EXPECT_EQ(shown.at(0, 0), sheet.at(cell.x, cell.y));
    EXPECT_EQ(shown.at(CellW - 1, CellH - 1), sheet.at(cell.x + CellW - 1, cell.y + CellH - 1));
}

TEST_F(SplashTest, AKeyOnTheSplashEndsAnUnprotectedRunWithoutWritingTheVolume) {
    AtSplash(5000, keyDown('A'));
    // Exit code 0 means that the input ended the program; a run that went on to a scene would
    // return 7.
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_FALSE(VolumeWritten());
    EXPECT_FALSE(saver.saverWindow().loaded());
    EXPECT_GE(fake.cursorCount(), 0) << "the pointer is shown again";
    EXPECT_EQ(atScene.time, 0u) << "no scene was picked";
}

TEST_F(SplashTest, EnterOnTheSplashIsAKeyLikeAnyOther) {
    // cmdOK is the default button, but it is hidden on the splash, so Enter must end the run like
    // the letter key above. In the about box the same key presses OK.
    AtSplash(5000, keyDown(forms::vk::Return));
    EXPECT_EQ(RunMain("/s"), 0);
}

TEST_F(SplashTest, IgnoredKeyIsReleasedBeforeTheNextOneCounts) {
    // The flag is set once the splash is up and before the first event at 4000 ms. The first press
    // of A must then be passed over, its release clears the flag, and B ends the run.
    hooks.setupSounds = [](shell::Saver& s) { s.run.IgnoreNextKey = true; };
    AtSplash(4000, keyDown('A'));  // the release of a key that closed a notice is still to come
    AtSplash(4100, keyUp('A'));
    AtSplash(4200, keyDown('B'));
    EXPECT_EQ(RunMain("/s"), 0);
    EXPECT_GE(fake.now(), 4200u) << "the first press did not end the run";
    EXPECT_LT(fake.now(), 4300u);
}

struct MouseCase {
    const char* name;
    std::vector<forms::InputEvent> events;  // on the splash, 100 ms apart
    std::optional<int> endsAt;              // index of the event that ends the run; none: it goes on
    bool fullHd = false;                    // on a 1920 x 1080 screen, the splash at scale 2
};

class SplashMouseTest : public SplashTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(SplashMouseTest, MovementAndClicks) {
    const MouseCase& c = GetParam();
    if (c.fullHd) fake.setScreen(1920, 1080);
    // The events start after the splash has appeared at about 2 s. Even the longest list, 32
    // events up to 7100 ms, is over well before the 15-second timer, so the timer cannot be
    // mistaken for the effect of an event.
    uint32_t t = 4000;
    for (const forms::InputEvent& e : c.events) {
        AtSplash(t, e);
        t += 100;
    }
    const std::optional<int> code = RunMain("/s");
    if (c.endsAt) {
        EXPECT_EQ(code, 0);
        // The clock is rounded down to the 100 ms grid of the events: index 2 means that the run
        // ended between 4200 and 4299 ms, before the next event was due.
        EXPECT_EQ(fake.now() / 100 * 100, 4000u + 100u * static_cast<uint32_t>(*c.endsAt));
        EXPECT_FALSE(VolumeWritten());
    } else {
        // A run that the mouse does not end waits for the timer and then reaches the scene.
        EXPECT_EQ(code, SceneReached);
    }
}

// The start position is sent twice: the first event is ignored and the second sets the position to
// measure from. The first real step is therefore event 2, and a list holds n + 2 events.
std::vector<forms::InputEvent> Drift(float x, float y, float dx, float dy, int n) {
    std::vector<forms::InputEvent> v{mouseMove(x, y)};  // the first event of the run: ignored
    for (int i = 0; i <= n; ++i) v.push_back(mouseMove(x + dx * i, y + dy * i));
    return v;
}

// A move ends the run when it is more than 2 screen pixels from the previous position; steps do
// not add up. The halves cases fit a stored position rounded half to even and a new one compared
// unrounded: 100.5 is kept as 100, and 102.5 is 2.5 away, so the run ends; 101.5 is kept as 102,
// and 103.5 is 1.5 away, so it goes on. The picture case first spends the ignored click on the
// form, so a counted click on a control would end the run.
INSTANTIATE_TEST_SUITE_P(
    Splash, SplashMouseTest,
    ::testing::Values(
        MouseCase{"TwoPixelStepsNeverEnd", Drift(100, 100, 2, -2, 30), std::nullopt},
        MouseCase{"ThreePixelsAcrossEnds", Drift(100, 100, 3, 0, 1), 2},
        MouseCase{"ThreePixelsDownEnds", Drift(100, 100, 0, 3, 1), 2},
        // The splash drawn twice as large gets design pixels; the pointer still counts in the
        // screen's.
        MouseCase{"AtScaleTwoOneDesignPixelStepsNeverEnd", Drift(100, 100, 1, -1, 30), std::nullopt, true},
        MouseCase{"AtScaleTwoThreeScreenPixelsAcrossEnd", Drift(100, 100, 1.5f, 0, 1), 2, true},
        MouseCase{"AFarFirstMoveIsIgnored", {mouseMove(10, 10), mouseMove(300, 200), mouseMove(301, 201)}, std::nullopt},
        MouseCase{"HalvesRoundToEven", {mouseMove(5, 5), mouseMove(100.5f, 50), mouseMove(102.5f, 50)}, 2},
        MouseCase{"HalvesRoundToEvenUpwards", {mouseMove(5, 5), mouseMove(101.5f, 50), mouseMove(103.5f, 50)}, std::nullopt},
        MouseCase{"TheFirstClickIsIgnored", {mouseDown(forms::button::Left, 5, 5)}, std::nullopt},
        MouseCase{"TheSecondClickEnds", {mouseDown(forms::button::Left, 5, 5), mouseDown(forms::button::Left, 5, 5)}, 1},
        MouseCase{"AClickOnThePictureDoesNothing",
                  {mouseDown(forms::button::Left, 5, 5), fake::on("picTorchAnimation", mouseDown(forms::button::Left, 5, 5)),
                   fake::on("Image1", mouseDown(forms::button::Left, 5, 5))},
                  std::nullopt}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

TEST_F(SplashTest, ClosingTheSplashFromOutsideCountsAsFinished) {
    AtSplash(5000, fake::close());
    EXPECT_EQ(RunMain("/s"), SceneReached);
    EXPECT_TRUE(beforeUnload.splashDone);
    EXPECT_FALSE(beforeUnload.loaded);
    // Without the early end the wait would last until the timer, about 17 s into the run.
    EXPECT_LT(beforeUnload.time, 5200u) << "the start sequence stopped waiting at once";
}

TEST_F(SplashTest, ShowSplashPreparesTheBoxWhenNotPreparedAndSkipsAClosedOne) {
    // Prepared as at step 8, then closed from outside before it could be shown.
    hooks.showSplash = [this](shell::Saver& s) {
        about::PrepareSplash(s, s.aboutBox);
        // Preparing loads the box without showing it and must leave SplashDone false, since a true
        // value tells the start sequence that there is nothing to wait for.
        EXPECT_FALSE(s.run.SplashDone);
        EXPECT_TRUE(s.aboutBox->loaded());
        EXPECT_FALSE(s.aboutBox->visible());
        // The close arrives between preparing and showing. ShowSplash must then leave the box
        // closed instead of loading and showing it again.
        s.aboutBox->deliver(fake::close());
        about::ShowSplash(s, s.aboutBox);
        shownAt = s.Now();
    };
    EXPECT_EQ(RunMain("/s"), SceneReached);
    // The test is for a prefix, because a form shown modally is recorded with " (modal)" after its
    // name.
    EXPECT_TRUE(std::none_of(fake.shownForms.begin(), fake.shownForms.end(),
                             [](const std::string& f) { return f.rfind("frmAboutBox", 0) == 0; }));
    EXPECT_LT(atScene.time, shownAt + 1000);
}

TEST_F(SplashTest, InAProtectedRunAKeyAsksForThePasswordAndCancelReturnsToTheSplash) {
    Store("PWProtected", "1");
    Store("Password", "58020");
    AtSplash(4000, keyDown('A'));
    // The prompt opened by the key at 4000 ms is up by now. Cancel must lead back to the splash,
    // so the run still reaches the scene.
    fake.at(4500, fake::click("cmdCancel"), "frmEnterPass");
    EXPECT_EQ(RunMain("/s"), SceneReached);
    EXPECT_NE(std::find(fake.shownForms.begin(), fake.shownForms.end(), "frmEnterPass (modal)"), fake.shownForms.end());
    const auto prompt = std::find(fake.topmostCalls.begin(), fake.topmostCalls.end(), "frmEnterPass");
    ASSERT_NE(prompt, fake.topmostCalls.end()) << "the prompt comes up over the splash";
    // The search starts at the prompt's entry because the splash was already put on top when it
    // first appeared; just a later call proves that it was raised again.
    EXPECT_NE(std::find(prompt, fake.topmostCalls.end(), "frmAboutBox"), fake.topmostCalls.end())
        << "the splash is put back on top after Cancel";
    EXPECT_FALSE(beforeUnload.loaded) << "the splash still closed on its own timer";
    EXPECT_GE(beforeUnload.time, shownAt + 15000);
    EXPECT_FALSE(VolumeWritten());
}

// ---- the about box ------------------------------------------------------------------------------

class AboutBoxTest : public SplashTest {
protected:
    void SetUp() override {
        // The base must run first: it installs the fixture and sets the shared hooks, to which the
        // settings dialog is then added.
        SplashTest::SetUp();
        hooks.settingsDialog = [this](shell::Saver& s) {
            about::ShowAboutBox(s, s.aboutBox);
            closedAt = s.Now();
            // This is taken after the box has closed. The visibility of its controls, its caption
            // and its border still read as they were while it was up.
            after = Take(s);
        };
    }
    // The box closes by OK at this time in every test unless something closed it before.
    void OkAt(uint32_t time) { fake.at(time, fake::click("cmdOK"), "frmAboutBox"); }
    uint32_t closedAt = 0;
    Snapshot after;
};

TEST_F(AboutBoxTest, ShowsOkAndCaptionButNotThePicture) {
    fake.at(500, keyDown('A'), "frmAboutBox");  // probe while it is up: does nothing
    OkAt(1000);
    EXPECT_EQ(RunMain("/c"), std::nullopt);
    EXPECT_NE(std::find(fake.shownForms.begin(), fake.shownForms.end(), "frmAboutBox (modal)"), fake.shownForms.end());
    EXPECT_TRUE(after.okVisible);
    EXPECT_FALSE(after.imageVisible);
    EXPECT_EQ(after.caption, "About...");
    EXPECT_EQ(after.border, forms::BorderStyle::FixedDialog);
    EXPECT_FALSE(after.loaded);
    EXPECT_FALSE(after.torchTimer);
    EXPECT_FALSE(after.splashDone) << "closing the about box is not the end of a splash";
}

TEST_F(AboutBoxTest, KeysMouseAndEscapeDoNothingOnlyOkCloses) {
    // The same input would end a splash: a key press, a second click, or the jump from 1, 1 to
    // 400, 300. The last probe comes at 1600 ms, long before OK at 5000 ms, so a box closed by a
    // probe would show in closedAt.
    const forms::InputEvent probes[] = {
        keyDown('A'),     keyUp('A'),       keyDown(forms::vk::Escape), mouseDown(forms::button::Left, 1, 1),
        mouseDown(1, 5, 5), mouseMove(1, 1), mouseMove(400, 300),       mouseMove(10, 250),
    };
    uint32_t t = 200;
    for (const forms::InputEvent& e : probes) {
        fake.at(t, e, "frmAboutBox");
        t += 200;
    }
    OkAt(5000);
    EXPECT_EQ(RunMain("/c"), std::nullopt) << "the program did not end";
    EXPECT_GE(closedAt, 5000u);
    EXPECT_LT(closedAt, 5200u);
    EXPECT_FALSE(VolumeWritten());
    EXPECT_TRUE(fake.droppedEvents.empty());
}

TEST_F(AboutBoxTest, EnterPressesOk) {
    fake.at(700, keyDown(forms::vk::Return), "frmAboutBox");
    // No click on OK is scheduled here, so if Enter failed to close the box nothing else would;
    // the limit puts a bound on the virtual time such a run can take.
    fake.setVirtualTimeLimit(60000);
    EXPECT_EQ(RunMain("/c"), std::nullopt);
    EXPECT_GE(closedAt, 700u);
    EXPECT_LT(closedAt, 900u);
    EXPECT_FALSE(after.loaded);
}

}  // namespace
}  // namespace vorka
