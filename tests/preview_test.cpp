// The preview mode on the fake platform: the picture moves into the host window, shows the title
// and then the torch, stretched to the host's size, and the program ends with the host.
#include <gtest/gtest.h>

#include <string>

#include "display/Stretch.h"
#include "preview/ControlForm.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

// Each test plays the preview on a simulated clock, with a window number that stands for the host.
// SetUp installs a hook that loads the form into the saver's previewForm, and Main runs that hook
// when the command line says /p. Tests that go through Main queue the end of the host first,
// because Main comes back only when the preview is over. The others call LoadPreview themselves
// and move the clock by hand. What was shown is then read from the form, the run state and the
// fake's records.
class PreviewTest : public testing::SaverFixture {
protected:
    void SetUp() override {
        // Works on the saver it is handed, not on the fixture's, so tests with a saver of their
        // own can copy this hook.
        hooks.preview = [](shell::Saver& s) { preview::LoadPreview(s, s.previewForm); };
    }
    // Valid only once LoadPreview has filled previewForm.
    preview::ControlForm& Form() { return *saver.previewForm; }
};

TEST_F(PreviewTest, ABadWindowEndsTheProgramAbout100msAfterStart) {
    // Zero, a word, no number at all, and a number that no host window was registered under.
    for (const char* line : {"/p 0", "/p abc", "/p", "/p 99999"}) {
        SCOPED_TRACE(line);
        fake::FakePlatform f;
        shell::Saver s(f);
        shell::ModeHooks h;
        h.preview = hooks.preview;
        shell::Main(s, line, h);  // returns: the program then ends quietly
        EXPECT_EQ(f.now(), 100u);
        EXPECT_TRUE(s.run.PreviewEnded);
        // The form object outlives its failed start, so it can still be asked whether it is
        // loaded.
        EXPECT_FALSE(s.previewForm->loaded());
        EXPECT_TRUE(f.storeWrites.empty());
        EXPECT_EQ(f.devicesCreated(), 0) << "no sound in the preview";
    }
}

TEST_F(PreviewTest, TheTitleAndThenTheTorchFillTheHostAtAnySize) {
    // 125x94 is the size of the title's source rectangle, so that case changes no size; 640x97
    // distorts it strongly and 1x1 is the smallest host.
    for (const platform::Rect client : {platform::Rect{0, 0, 152, 112}, platform::Rect{0, 0, 125, 94},
                                        platform::Rect{0, 0, 640, 97}, platform::Rect{0, 0, 1, 1}}) {
        SCOPED_TRACE(std::to_string(client.w) + "x" + std::to_string(client.h));
        fake::FakePlatform f;
        shell::Saver s(f);
        const uint64_t host = f.addHostWindow(client);
        // Main is skipped here, so the host's number must be in the run state before LoadPreview
        // reads it.
        s.run.PreviewWindow = host;
        preview::LoadPreview(s, s.previewForm);
        preview::ControlForm& form = *s.previewForm;
        EXPECT_EQ(f.embeddedIn(host), &form.Picture1);
        EXPECT_EQ(form.Picture1.place(), (platform::Rect{0, 0, client.w, client.h}));
        const platform::Picture title = f.pictures().carried(platform::CarriedPicture::PreviewTitle);
        EXPECT_EQ(form.Picture1.picture().pixels, display::Stretch(title, {0, 0, 125, 94}, client.w, client.h).pixels);

        f.advance(100);
        s.DoEvents();
        EXPECT_EQ(form.torch.frame, 1) << "the first tick shows torch cell 1";
        const platform::Picture torch = f.pictures().carried(platform::CarriedPicture::TorchFrames);
        // The cells lie side by side, 115 wide and 106 high, so cell 1 starts at x = 1 * 115.
        EXPECT_EQ(form.Picture1.picture().pixels,
                  display::Stretch(torch, {115, 0, 115, 106}, client.w, client.h).pixels);
        form.unload();
    }
}

TEST_F(PreviewTest, TheProgramEndsAtTheTickAfterTheHostClosesThePictureOrGoes) {
    struct Case {
        const char* what;
        bool closeRequest;
    };
    for (const Case& c : {Case{"close request", true}, Case{"host gone", false}}) {
        SCOPED_TRACE(c.what);
        fake::FakePlatform f;
        shell::Saver s(f);
        shell::ModeHooks h;
        h.preview = hooks.preview;
        const uint64_t host = f.addHostWindow({0, 0, 152, 112});
        // 1250 lies between two ticks of 100 ms, so the end is noticed at the next one, 1300.
        if (c.closeRequest) f.hostCloseAt(1250, host);
        else f.hostGoneAt(1250, host);
        shell::Main(s, "/p " + std::to_string(host), h);
        EXPECT_EQ(f.now(), 1300u);
        EXPECT_TRUE(s.run.PreviewEnded);
        if (c.closeRequest) {
            ASSERT_GE(f.reparentCalls.size(), 2u);
            EXPECT_EQ(f.reparentCalls.back().window, 0u) << "the picture came back into its form";
        }
    }
}

TEST_F(PreviewTest, AnErrorStopsTheAnimationWithItsNumberButTheEndIsStillWatched) {
    const uint64_t host = fake.addHostWindow({0, 0, 152, 112});
    fake.hostGoneAt(2000, host);
    // Replaces the hook from SetUp; the counter can be set only after LoadPreview, which brings
    // the form into being.
    hooks.preview = [](shell::Saver& s) {
        preview::LoadPreview(s, s.previewForm);
        s.previewForm->torch.frame = 32767;  // the next step overflows: error 6
    };
    EXPECT_EQ(RunMain("/p " + std::to_string(host)), std::nullopt);
    // Exactly one line: the failed step is not tried again in the ticks up to 2000 ms.
    EXPECT_EQ(Form().Picture1.printed(), std::vector<std::string>{"ERROR6"});
    // 2000 is itself a multiple of the 100 ms period, so unlike 1250 above it is seen without
    // delay.
    EXPECT_EQ(fake.now(), 2000u) << "ended with its host";
    EXPECT_TRUE(saver.run.PreviewEnded);
}

TEST_F(PreviewTest, ARunDoesNotStartWhileAPreviewIsUp) {
    const uint64_t host = fake.addHostWindow({0, 0, 152, 112});
    saver.run.PreviewWindow = host;
    preview::LoadPreview(saver, saver.previewForm);
    shell::Saver second(fake);
    bool started = false;
    shell::ModeHooks h;
    // Serves as a probe: it would be called if the second saver, on the same platform, got as far
    // as its splash.
    h.prepareSplash = [&](shell::Saver&) { started = true; };
    shell::Main(second, "/s", h);
    EXPECT_FALSE(started);
}

}  // namespace
}  // namespace vorka
