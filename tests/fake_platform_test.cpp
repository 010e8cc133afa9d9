// The fake platform itself: the behaviour other tests lean on.
#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <functional>
#include <limits>

#include "forms/Form.h"
#include "support/FakePlatform.h"

namespace vorka {
namespace {

using fake::FakePlatform;
using platform::CarriedPicture;

// Used as the limit of a wait that no timer bounds. With no input pending or scripted ahead, a
// wait with this limit throws TestStuck instead of returning.
constexpr uint32_t Forever = std::numeric_limits<uint32_t>::max();

using vorka::testing::errorOf;

// A form that logs its activation, keys and host close requests into a shared log.
struct Box : forms::Form {
    // The sink is held by reference, so it must outlive the form. The name parameter has been
    // moved into the base class by the time the body runs, so the handlers ask this->name() each
    // time they log.
    Box(forms::Application& app, std::string name, std::vector<std::string>& sink)
        : Form(app, std::move(name)), log(sink) {
        Form_Activate = [this] { log.push_back(this->name() + " Activate"); };
        Form_KeyDown = [this](int key, int) {
            log.push_back(this->name() + " KeyDown " + std::to_string(key));
        };
        picView.HostClose = [this] { log.push_back(this->name() + " HostClose"); };
    }
    forms::PictureBox picView{*this, "picView", {0, 0, 100, 75}};
    // A reference rather than a copy, so that several forms write into one list and a test can
    // check the order of events between them.
    std::vector<std::string>& log;
};

// The application is built on the fake, so the fake is declared first and destroyed last. Forms
// made inside a test body are gone before any of these members, log included.
class FakeTest : public ::testing::Test {
protected:
    FakePlatform fake;
    forms::Application app{fake};
    std::vector<std::string> log;
};

// ---- files ---------------------------------------------------------------------------------------

struct ResolveCase {
    // The path handed to resolve.
    const char* asked;
    // The full path expected back, with the spelling under which the file was added, or empty when
    // nothing matches.
    const char* resolved;
};

class ResolveTest : public FakeTest, public ::testing::WithParamInterface<ResolveCase> {
protected:
    // Three names differ only in case and are added out of sorted order, so a result that followed
    // the order of adding would show up. The torch files in /saver/sub and /other are there to
    // catch a search that leaves the directory it was asked about.
    void SetUp() override {
        fake.addFile("/saver/Scene01.bmp");
        fake.addFile("/saver/SCENE01.BMP");
        fake.addFile("/saver/scene01.bmp");
        fake.addFile("/saver/Torch.wav");
        fake.addFile("/saver/sub/torch.wav");
        fake.addFile("/other/TORCH.WAV");
    }
};

TEST_P(ResolveTest, ExactNameFirstThenTheFirstCaseInsensitiveMatchInTheSameDirectory) {
    EXPECT_EQ(fake.files().resolve(GetParam().asked), GetParam().resolved);
}

// The two spellings that exist must come back as they are, which a purely case-insensitive lookup
// would get wrong for scene01.bmp. A missing file and an empty path both give an empty result, not
// an error.
INSTANTIATE_TEST_SUITE_P(Names, ResolveTest,
                         ::testing::Values(ResolveCase{"/saver/scene01.bmp", "/saver/scene01.bmp"},
                                           ResolveCase{"/saver/SCENE01.BMP", "/saver/SCENE01.BMP"},
                                           ResolveCase{"/saver/Scene01.Bmp",
                                                       "/saver/SCENE01.BMP"},  // sorted by name
                                           ResolveCase{"/saver/TORCH.wav", "/saver/Torch.wav"},
                                           ResolveCase{"/saver/sub/TORCH.WAV", "/saver/sub/torch.wav"},
                                           ResolveCase{"/SAVER/torch.wav", ""},  // directories are not folded
                                           ResolveCase{"/saver/missing.wav", ""}, ResolveCase{"", ""}));

// The result is the bare file name without its directory. No match is an empty string, while a
// directory that cannot be searched raises PathNotFound, so a caller can tell the two apart.
TEST_F(FakeTest, LookupNameGivesTheOnDiskFileNameOrFailsForAnUnsearchableDirectory) {
    fake.addFile("/home/u/.vorka/Vorka2SS.log");
    auto& files = fake.files();
    EXPECT_EQ(files.lookupName("/home/u/.vorka/VORKA2SS.LOG"), "Vorka2SS.log");
    EXPECT_EQ(files.lookupName("/home/u/.vorka/other.log"), "");
    // The mark also covers directories below this one, as the lookup in deeper shows. It has to
    // match whole path components, or .vorkaX would be refused as well.
    fake.setUnsearchable("/home/u/.vorka/");
    EXPECT_EQ(errorOf([&] { files.lookupName("/home/u/.vorka/VORKA2SS.LOG"); }), err::PathNotFound);
    EXPECT_EQ(errorOf([&] { files.lookupName("/home/u/.vorka/deeper/x"); }), err::PathNotFound);
    EXPECT_EQ(files.lookupName("/home/u/.vorkaX/x"), "") << "a sibling with the same prefix is searchable";
    // Two of these five calls threw, so a call is counted whether or not it succeeds.
    EXPECT_EQ(fake.calls("lookupName"), 5);
}

// Refusal is reported by the return value, not by an error, and leaves no content behind. The file
// need not exist beforehand: the first append creates it.
TEST_F(FakeTest, AppendLineAddsCrLfAndRefusesReadOnlyDirectoriesAndLinks) {
    auto& files = fake.files();
    EXPECT_TRUE(files.appendLine("/logs/error.log", "first"));
    EXPECT_TRUE(files.appendLine("/logs/error.log", "second"));
    // The line end follows each line, the last one included, so appending never has to look at
    // what is already there.
    EXPECT_EQ(fake.fileContents["/logs/error.log"], "first\r\nsecond\r\n");
    EXPECT_EQ(files.resolve("/logs/ERROR.LOG"), "/logs/error.log") << "a written file exists";

    fake.addSymlink("/logs/link.log");
    EXPECT_FALSE(files.appendLine("/logs/link.log", "x"));
    // Read-only applies to the whole tree under /ro, so /ro/a/b.log is refused although only /ro
    // was named.
    fake.setReadOnly("/ro");
    EXPECT_FALSE(files.appendLine("/ro/error.log", "x"));
    EXPECT_FALSE(files.appendLine("/ro/a/b.log", "x"));
    // Counting does not create an entry, whereas indexing a map with a missing key would add an
    // empty one and hide the difference.
    EXPECT_EQ(fake.fileContents.count("/ro/error.log"), 0u);
    EXPECT_EQ(fake.fileContents.count("/logs/link.log"), 0u);
}

// ---- pictures ------------------------------------------------------------------------------------

TEST_F(FakeTest, PicturesLoadCaseInsensitivelyAndFailWithTheLoaderNumbers) {
    // Width 2, height 1 and one 0xRRGGBB value for each of the two pixels.
    platform::Picture p{2, 1, {0x112233, 0x445566}, {}, {}};
    fake.addPicture("/saver/Scene16.gif", p);
    fake.addFile("/saver/readme.txt");
    auto& pics = fake.pictures();
    EXPECT_EQ(pics.load("/saver/SCENE16.GIF").pixels, p.pixels);
    // The record holds the name the file was added under, not the spelling that was asked for, so
    // expectations on this list must use the on-disk name.
    EXPECT_EQ(fake.loadedPictures, (std::vector<std::string>{"/saver/Scene16.gif"}));
    // A name that matches nothing and a file that is there but is no picture give different
    // numbers, and code under test can react to each.
    EXPECT_EQ(errorOf([&] { pics.load("/saver/scene17.gif"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { pics.load("/saver/readme.txt"); }), err::InvalidPicture);
}

struct CarriedCase {
    CarriedPicture which;
    int w, h;
};

class CarriedTest : public FakeTest, public ::testing::WithParamInterface<CarriedCase> {};

// The pictures are made up by the fake, but their sizes are fixed here because layout code that
// cuts frames out of them depends on the dimensions.
TEST_P(CarriedTest, SyntheticCarriedPicturesHaveTheirSizesAndNoKeyColour) {
    const platform::Picture p = fake.pictures().carried(GetParam().which);
    EXPECT_EQ(p.width, GetParam().w);
    EXPECT_EQ(p.height, GetParam().h);
    // The cast makes the multiplication run in size_t. The assertion stops the test before the
    // loop if the pixel count does not fit the size.
    ASSERT_EQ(p.pixels.size(), static_cast<size_t>(p.width) * p.height);
    // Zero is what this test takes for the key colour. ASSERT ends the test at the first bad
    // pixel; EXPECT could report up to 76800 failures for the 320 by 240 picture alone.
    for (uint32_t px : p.pixels) ASSERT_NE(px, 0u);
}

INSTANTIATE_TEST_SUITE_P(All, CarriedTest,
                         ::testing::Values(CarriedCase{CarriedPicture::BetweenScenes, 320, 240},
                                           CarriedCase{CarriedPicture::TorchFrames, 575, 318},
                                           CarriedCase{CarriedPicture::IdleFrames, 575, 424},
                                           CarriedCase{CarriedPicture::PreviewTitle, 125, 94},
                                           CarriedCase{CarriedPicture::SetupBackground, 348, 420},
                                           CarriedCase{CarriedPicture::EnterPassBackground, 275, 143},
                                           CarriedCase{CarriedPicture::WrongPassBackground, 200, 150},
                                           CarriedCase{CarriedPicture::AboutBackground, 488, 319},
                                           CarriedCase{CarriedPicture::AboutImage, 79, 90}));

// Differing first pixels let a test tell from the output which picture was drawn. A replacement
// may have another size, here 1 by 1 instead of 79 by 90, and is seen through a reference to the
// loader taken earlier.
TEST_F(FakeTest, CarriedPicturesDifferFromEachOtherAndCanBeReplaced) {
    auto& pics = fake.pictures();
    EXPECT_NE(pics.carried(CarriedPicture::EnterPassBackground).pixels[0],
              pics.carried(CarriedPicture::WrongPassBackground).pixels[0]);
    fake.setCarried(CarriedPicture::AboutImage, platform::Picture{1, 1, {7}, {}, {}});
    EXPECT_EQ(pics.carried(CarriedPicture::AboutImage).pixels, (std::vector<uint32_t>{7}));
}

// ---- injected errors -----------------------------------------------------------------------------

struct FailCase {
    // The name that failAt, failAlways and calls expect. It also becomes part of the test's name,
    // so it must be unique in the list and hold only letters, digits and underscores.
    const char* operation;
    // Must reach the named operation exactly once per run, or the second and fourth calls and the
    // total of five no longer line up. It may use other operations on the way, as play does with
    // createDevice and createBuffer.
    std::function<void(FakePlatform&)> call;
};

class InjectedErrorTest : public ::testing::TestWithParam<FailCase> {};

// Two numbered failures are set up in advance and five calls made: 1, 3 and 5 succeed, 2 and 4
// fail with their own numbers. A failed call still advances the count, otherwise the one set for
// call 4 would come later.
TEST_P(InjectedErrorTest, FiresAtTheNthCallWithTheGivenNumber) {
    FakePlatform fake;
    forms::Application app{fake};
    // The calls in the list below refer to these two files by name. Without them a load would fail
    // with its own error instead of the injected one.
    fake.addWave("/w.wav", 100);
    fake.addPicture("/p.bmp", 2, 2);
    const FailCase& fc = GetParam();
    fake.failAt(fc.operation, 2, err::SurfaceBusy);
    fake.failAt(fc.operation, 4, err::SurfaceLost);
    std::vector<int32_t> results;
    // A call that throws yields its error number and one that returns yields 0, so the vector
    // shows both which calls failed and how.
    for (int i = 0; i < 5; ++i) results.push_back(errorOf([&] { fc.call(fake); }));
    EXPECT_EQ(results, (std::vector<int32_t>{0, err::SurfaceBusy, 0, err::SurfaceLost, 0}));
    EXPECT_EQ(fake.calls(fc.operation), 5);

    // Unlike a numbered failure this one is not used up by firing. It lasts until clearFailures,
    // after which the same call succeeds again.
    fake.failAlways(fc.operation, err::Fail);
    EXPECT_EQ(errorOf([&] { fc.call(fake); }), err::Fail);
    EXPECT_EQ(errorOf([&] { fc.call(fake); }), err::Fail);
    fake.clearFailures();
    EXPECT_EQ(errorOf([&] { fc.call(fake); }), 0);
}

// Buffers outlive the device that made them.
std::shared_ptr<platform::SoundBuffer> waveBuffer(FakePlatform& f) {
    // Each use makes a new device and buffer. The play, stop and status cases therefore also show
    // that calls are numbered across the whole fake and not per buffer.
    return f.sound().createDevice()->createBuffer("/w.wav");
}

// Builds its own application and form, since a case receives nothing but the fake. The form is
// declared after the application it belongs to, so it is destroyed first.
void presentOnePixel(FakePlatform& f) {
    static const uint32_t px = 0x123456;
    struct Any : forms::Form {
        using Form::Form;
    };
    forms::Application app{f};
    Any form(app, "frmScrnSavr");
    // One pixel with a stride of one, and one changed rectangle covering it. The form is neither
    // loaded nor shown, and present accepts it all the same.
    f.windows().present(form, platform::PixelView{&px, 1, 1, 1}, 0, 0, {{0, 0, 1, 1}});
}

// The function at the end names each instance after its operation, so a failing run says which
// operation broke instead of giving an index.
INSTANTIATE_TEST_SUITE_P(
    Operations, InjectedErrorTest,
    ::testing::Values(FailCase{"present", presentOnePixel},
                      FailCase{"surface", [](FakePlatform& f) { f.probe().surfaceOperation({}); }},
                      FailCase{"loadPicture", [](FakePlatform& f) { f.pictures().load("/p.bmp"); }},
                      FailCase{"createDevice", [](FakePlatform& f) { f.sound().createDevice(); }},
                      FailCase{"setCooperativeLevel",
                               [](FakePlatform& f) { f.sound().createDevice()->setCooperativeLevel(1, 2); }},
                      FailCase{"createBuffer",
                               [](FakePlatform& f) { f.sound().createDevice()->createBuffer("/w.wav"); }},
                      FailCase{"play", [](FakePlatform& f) { waveBuffer(f)->play(0); }},
                      FailCase{"stop", [](FakePlatform& f) { waveBuffer(f)->stop(); }},
                      FailCase{"status", [](FakePlatform& f) { waveBuffer(f)->status(); }},
                      FailCase{"storeGet", [](FakePlatform& f) { f.store().get("a", "b", "c"); }},
                      FailCase{"storeSet", [](FakePlatform& f) { f.store().set("a", "b", "c", "d"); }},
                      FailCase{"lookupName", [](FakePlatform& f) { f.files().lookupName("/x"); }}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.operation); });

TEST_F(FakeTest, FailedCallsRecordNothingAndUnknownOperationsAreRefused) {
    // Set for the first call only, so the second surfaceOperation below goes through and is
    // recorded.
    fake.failAt("surface", 1, err::SurfaceLost);
    EXPECT_EQ(errorOf([&] { fake.probe().surfaceOperation({}); }), err::SurfaceLost);
    EXPECT_TRUE(fake.blits.empty());
    platform::BlitRecord r;
    r.op = platform::BlitRecord::Op::BltFast;
    r.destination = "back buffer";
    r.source = "Scene01.bmp";
    fake.probe().surfaceOperation(r);
    ASSERT_EQ(fake.blits.size(), 1u);
    EXPECT_EQ(fake.blits[0].source, "Scene01.bmp");

    // A misspelt operation throws at once. Otherwise the failure would never fire and the test
    // relying on it could pass for the wrong reason. Calls are numbered from 1, so 0 is refused
    // too.
    EXPECT_THROW(fake.failAt("presnt", 1, 5), std::invalid_argument);
    EXPECT_THROW(fake.failAt("present", 0, 5), std::invalid_argument);
    EXPECT_THROW(fake.calls("blit"), std::invalid_argument);
}

// The caption is set before the attempt so that a view left behind by the failed creation could be
// found by it.
TEST_F(FakeTest, FailingViewCreationLeavesNoView) {
    fake.failAt("createView", 1, err::OutOfMemory);
    Box b(app, "frmAbout", log);
    b.setCaption("About...");
    EXPECT_EQ(errorOf([&] { fake.windows().createView(b); }), err::OutOfMemory);
    EXPECT_FALSE(fake.windows().findWindow("About..."));
}

// ---- random --------------------------------------------------------------------------------------

TEST_F(FakeTest, RandomGivesQueuedValuesFirstThenASeededSequenceBelowOne) {
    auto& r = fake.random();
    // Exactly three values are queued and all three are drawn before seeding, so the thousand
    // draws that follow come from the generator alone.
    fake.queueRandom({0.5f, 0.999999f, 0.0f});
    EXPECT_EQ(r.next(), 0.5f);
    EXPECT_EQ(r.next(), 0.999999f);
    EXPECT_EQ(r.next(), 0.0f);
    r.seed(1234);
    EXPECT_EQ(fake.seededWith(), 1234u);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        float v = r.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        first.push_back(v);
    }
    // Queued values count as draws too: 3 + 1000.
    EXPECT_EQ(fake.randomDraws(), 1003);
    r.seed(1234);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.next(), first[i]) << "same seed, same sequence";
    r.seed(1235);
    EXPECT_NE(r.next(), first[0]);
    // Queued values must lie in the range the generator itself keeps, from 0 up to but not
    // including 1. Code that scales a draw to an index could run one past the end on 1.0.
    EXPECT_THROW(fake.queueRandom({1.0f}), std::invalid_argument);
    EXPECT_THROW(fake.queueRandom({-0.1f}), std::invalid_argument);
}

// The starting state is fixed, not taken from the time or the machine, so a test that never seeds
// still repeats exactly.
TEST(FakeRandom, TwoFakesDrawTheSameSequenceWithoutSeeding) {
    FakePlatform a, b;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.random().next(), b.random().next());
}

// ---- clock and waiting ---------------------------------------------------------------------------

TEST_F(FakeTest, SleepAdvancesTheClockWithoutDeliveringInput) {
    Box b(app, "frmScrnSavr", log);
    b.show();
    // Due at 10, well inside the sleep, so only the lack of a delivery point holds it back.
    fake.at(10, fake::keyDown('K'));
    fake.clock().sleep(50);
    EXPECT_EQ(fake.clock().timeGetTime(), 50u);
    EXPECT_EQ(log, (std::vector<std::string>{})) << "sleep delivers nothing";
    fake.windows().deliverPendingEvents();
    // Show queued the activation before the key came due, so it is delivered first. 75 is the code
    // of 'K'.
    EXPECT_EQ(log, (std::vector<std::string>{"frmScrnSavr Activate", "frmScrnSavr KeyDown 75"}));
}

// A wait ends at the earlier of its limit and the next scripted time: from 0 with limit 100 it
// stops at 100, then without a limit it runs on to 300.
TEST_F(FakeTest, WaitForEventsStopsAtTheNextScriptedTimeOrTheLimit) {
    auto& w = fake.windows();
    fake.at(300, fake::keyDown('A'));
    w.waitForEvents(100);
    EXPECT_EQ(fake.now(), 100u);
    w.waitForEvents(Forever);
    EXPECT_EQ(fake.now(), 300u);
    w.waitForEvents(Forever);  // the key is due but not yet delivered: no wait
    EXPECT_EQ(fake.now(), 300u);
    // No form is visible, so the key is dropped, but it no longer counts as pending. That leaves
    // nothing that could end an unlimited wait.
    w.deliverPendingEvents();
    EXPECT_THROW(w.waitForEvents(Forever), fake::TestStuck);
    w.waitForEvents(40);  // a timer would wake it
    EXPECT_EQ(fake.now(), 340u);
}

// From 0xFFFFFF00 to 0x10 is 0x110, or 272 ms, forwards. Comparing the two numbers directly would
// take the key for long overdue and not advance the clock.
TEST_F(FakeTest, WaitForEventsWorksAcrossTheClockWrap) {
    fake.setTime(0xFFFFFF00u);
    fake.at(0x10, fake::keyDown('A'));
    fake.windows().waitForEvents(Forever);
    EXPECT_EQ(fake.now(), 0x10u);
}

// Sleeping and waiting draw on the same allowance: 600 + 500 = 1100, over the limit of 1000. The
// wait is added before the check, which is why the total reads 1100 after the throw. This ends a
// program that loops forever on finite waits.
TEST_F(FakeTest, ProgramWaitingPastTheVirtualTimeLimitEndsTheTest) {
    fake.setVirtualTimeLimit(1000);
    fake.clock().sleep(600);
    EXPECT_THROW(fake.windows().waitForEvents(500), fake::TestStuck);
    EXPECT_EQ(fake.virtualTimeWaited(), 1100u);
}

// ---- scripted input and active form --------------------------------------------------------------

TEST_F(FakeTest, UnnamedEventsGoToTheModalFormNamedOnesToTheirForm) {
    // Without this the log would also hold activations and the expected list would have to
    // interleave them with the keys.
    fake.autoActivate = false;
    Box main(app, "frmScrnSavr", log);
    Box prompt(app, "frmEnterPass", log);
    main.show();
    // All three events are set for the same delivery. The first opens the modal form from inside
    // its handler, so the other two are still waiting when the nested loop starts and are handed
    // out there.
    fake.atDelivery(1, fake::keyDown('1'));
    fake.atDelivery(1, fake::keyDown('2'), "frmScrnSavr");
    fake.atDelivery(1, fake::keyDown(forms::vk::Escape));
    prompt.Form_KeyDown = [&](int key, int) {
        log.push_back("frmEnterPass KeyDown " + std::to_string(key));
        // Unloading the form ends its modal loop, which lets showModal return to the key handler
        // of main and then to doEvents.
        if (key == forms::vk::Escape) prompt.unload();
    };
    main.Form_KeyDown = [&](int key, int) {
        log.push_back("frmScrnSavr KeyDown " + std::to_string(key));
        if (key == '1') prompt.showModal();  // nested loop delivers the rest
    };
    app.doEvents();
    // The second key went to the screen saver form by name although the prompt was modal. The
    // unnamed Escape, 27, went to the prompt.
    EXPECT_EQ(log, (std::vector<std::string>{"frmScrnSavr KeyDown 49", "frmScrnSavr KeyDown 50",
                                             "frmEnterPass KeyDown 27"}));
}

TEST_F(FakeTest, EventsForAFormThatIsNotThereAreDroppedAndListed) {
    fake.at(0, fake::keyDown('A'), "frmSetup");
    fake.at(0, fake::keyDown('B'));  // nothing is visible
    app.doEvents();
    ASSERT_EQ(fake.droppedEvents.size(), 2u);
    // The entry contains the name of the form that was asked for, so a mistyped form name in a
    // script can be traced.
    EXPECT_NE(fake.droppedEvents[0].find("frmSetup"), std::string::npos);
    EXPECT_TRUE(log.empty());
}

TEST_F(FakeTest, ShowingAFormActivatesItAndClosingAModalOneReactivatesItsOwner) {
    Box main(app, "frmScrnSavr", log);
    Box notice(app, "frmWrongPass", log);
    main.show();
    EXPECT_TRUE(log.empty()) << "activation arrives at the next delivery point";
    app.doEvents();
    // The notice unloads itself as soon as it is activated, so showModal returns without any
    // scripted input.
    notice.Form_Activate = [&] {
        log.push_back("frmWrongPass Activate");
        notice.unload();
    };
    notice.showModal();
    // The owner's activation is queued when the notice closes and needs another delivery point to
    // arrive.
    app.doEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"frmScrnSavr Activate", "frmWrongPass Activate",
                                             "frmScrnSavr Activate"}));
    EXPECT_EQ(fake.activeForm(), &main);
    // Reactivating the owner adds no second show entry, and it has no destroy entry because it is
    // still loaded.
    EXPECT_EQ(fake.viewLog,
              (std::vector<std::string>{"create frmScrnSavr", "show frmScrnSavr", "create frmWrongPass",
                                        "show frmWrongPass (modal)", "destroy frmWrongPass"}));
}

// ---- windows -------------------------------------------------------------------------------------

TEST_F(FakeTest, CursorCountRunningMarkTopmostAndScreen) {
    auto& w = fake.windows();
    // The counter starts at 0. Hiding subtracts one, showing adds one, and the new value is
    // returned, so two hides need two shows to undo.
    EXPECT_EQ(w.showCursor(false), -1);
    EXPECT_EQ(w.showCursor(false), -2);
    EXPECT_EQ(w.showCursor(true), -1);
    EXPECT_EQ(fake.cursorCount(), -1);
    w.setScreenSaverRunning(true);
    EXPECT_TRUE(fake.screenSaverRunning());
    w.setScreenSaverRunning(false);
    EXPECT_EQ(fake.screenSaverRunningCalls, (std::vector<std::string>{"set", "clear"}));
    Box b(app, "frmScrnSavr", log);
    b.load();
    b.makeTopmost();
    EXPECT_EQ(fake.topmostCalls, (std::vector<std::string>{"frmScrnSavr"}));
    // Width, height and twips per pixel. At 1440 twips to the inch, 12 per pixel stands for 120
    // pixels per inch.
    fake.setScreen(800, 600, 12);
    EXPECT_EQ(w.screen().widthPx, 800);
    EXPECT_EQ(w.screen().twipsPerPixelY, 12);
    fake.setPlatformId(2);
    EXPECT_EQ(fake.system().platformId(), 2);
}

TEST_F(FakeTest, MessageBoxIsFindableWhileOpenAndRecorded) {
    fake.setTime(77);
    bool seenWhileOpen = false;
    // Runs inside the messageBox call, before it returns. It is the only point at which a test can
    // observe the box as an open window.
    fake.whileMessageBoxOpen = [&](const FakePlatform::MessageBoxRecord& r) {
        seenWhileOpen = fake.windows().findWindow(r.title);
    };
    fake.windows().messageBox("Line one\rLine two", "The Unofficial Vorka Screensaver",
                              platform::mb::GeneralError);
    EXPECT_TRUE(seenWhileOpen);
    EXPECT_FALSE(fake.windows().findWindow("The Unofficial Vorka Screensaver"));
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].text, "Line one\rLine two");
    EXPECT_EQ(fake.messageBoxes[0].style, 4112);
    EXPECT_EQ(fake.messageBoxes[0].time, 77u);
}

TEST_F(FakeTest, PresentRecordsAHashOfThePixelsAndCopiesThem) {
    Box b(app, "frmScrnSavr", log);
    b.show();
    // A 2x2 picture inside a 3-pixel-wide buffer: the stride must be honoured.
    const uint32_t buffer[] = {1, 2, 0xDEAD, 3, 4, 0xBEEF};
    fake.setTime(40);
    // Width 2, height 2, stride 3: the second row starts at index 3, and 0xDEAD and 0xBEEF are
    // padding that must reach neither the copy nor the hash.
    fake.windows().present(b, platform::PixelView{buffer, 2, 2, 3}, 5, 6, {{0, 0, 2, 2}});
    ASSERT_EQ(fake.presents.size(), 1u);
    const auto& rec = fake.presents[0];
    EXPECT_EQ(rec.form, "frmScrnSavr");
    EXPECT_EQ(std::tie(rec.x, rec.y, rec.w, rec.h, rec.time), std::make_tuple(5, 6, 2, 2, 40u));
    // The copy is packed, without the padding, so its own stride equals its width.
    EXPECT_EQ(fake.lastPresented.pixels, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(rec.hash, fake::hashPixels(fake.lastPresented));
    // Any changed, swapped or reshaped pixel changes the hash.
    for (const platform::Picture& other :
         {platform::Picture{2, 2, {1, 2, 3, 5}, {}, {}}, platform::Picture{2, 2, {3, 2, 1, 4}, {}, {}},
          platform::Picture{2, 2, {2, 1, 3, 4}, {}, {}}, platform::Picture{4, 1, {1, 2, 3, 4}, {}, {}}})
        EXPECT_NE(rec.hash, fake::hashPixels(other));
}

// Changes one pixel at a time and expects another hash. A hash that took rows in blocks of two,
// four or eight and dropped the remainder would miss a column at one of these widths. For width 3,
// column 2, the changed index is 3 + 2 = 5, the last of six.
TEST(FakeHash, EveryColumnOfEveryWidthCounts) {
    for (int w = 1; w <= 9; ++w) {
        for (int x = 0; x < w; ++x) {
            platform::Picture a{w, 2, std::vector<uint32_t>(static_cast<size_t>(w) * 2, 0x10), {}, {}};
            platform::Picture b = a;
            b.pixels[static_cast<size_t>(w) + x] = 0x11;  // second row
            EXPECT_NE(fake::hashPixels(a), fake::hashPixels(b)) << "width " << w << ", column " << x;
        }
    }
}

TEST_F(FakeTest, HostWindowCloseReachesTheEmbeddedPictureBox) {
    auto& w = fake.windows();
    const uint64_t host = fake.addHostWindow({0, 0, 152, 112});
    EXPECT_TRUE(w.isWindow(host));
    EXPECT_EQ(w.clientRect(host), (platform::Rect{0, 0, 152, 112}));
    Box preview(app, "frmPreview", log);
    preview.load();
    w.reparent(preview.picView, host);
    EXPECT_EQ(fake.embeddedIn(host), &preview.picView);

    // Only queues the request; the handler runs at the next delivery, as a real window message
    // would.
    fake.sendHostClose(host);
    EXPECT_TRUE(log.empty());
    w.waitForEvents(Forever);  // a queued close is pending input, not a reason to wait
    w.deliverPendingEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"frmPreview HostClose"}));

    // Parent 0 takes the box out of the host. A close sent afterwards has no receiver and is
    // listed as dropped, so the log stays at one entry.
    w.reparent(preview.picView, 0);
    EXPECT_EQ(fake.embeddedIn(host), nullptr);
    fake.sendHostClose(host);
    w.deliverPendingEvents();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(fake.droppedEvents.size(), 1u);

    fake.destroyHostWindow(host);
    EXPECT_FALSE(w.isWindow(host));
}

TEST_F(FakeTest, TimedHostCloseEndsAWaitAtItsTime) {
    const uint64_t host = fake.addHostWindow({0, 0, 152, 112});
    Box preview(app, "frmPreview", log);
    preview.load();
    fake.windows().reparent(preview.picView, host);
    // Replaces the logging handler. Unloading the form is what ends the modal loop below, and
    // nothing else is scripted to do it.
    preview.picView.HostClose = [&] { preview.unload(); };
    fake.hostCloseAt(4000, host);
    preview.showModal();
    EXPECT_EQ(fake.now(), 4000u);
    EXPECT_FALSE(preview.loaded());
    EXPECT_EQ(fake.embeddedIn(host), nullptr) << "the box went with its form";
}

// The fake throws where a real program would exit, so the test process survives and the callers'
// destructors run. The code is kept in the fake as well, for tests that do not look at the
// exception.
TEST_F(FakeTest, EndProgramRecordsTheCodeAndUnwinds) {
    try {
        fake.system().endProgram(3);
        FAIL() << "endProgram returned";
    } catch (const fake::ProgramEnded& e) {
        EXPECT_EQ(e.exitCode, 3);
    }
    EXPECT_EQ(fake.exitCode, 3);
}

// ---- store and processes -------------------------------------------------------------------------

TEST_F(FakeTest, StoreReadsMissingKeysAsEmptyAndRecordsOnlyProgramWrites) {
    auto& s = fake.store();
    // Values a test puts in place itself do not appear in storeWrites, so the list shows just what
    // the program under test wrote.
    fake.setStore("Unofficial Vorka 2 Screen Saver", "Preferences", "Volume", "3500");
    EXPECT_EQ(s.get("Unofficial Vorka 2 Screen Saver", "Preferences", "Volume"), "3500");
    EXPECT_EQ(s.get("Unofficial Vorka 2 Screen Saver", "Preferences", "Password"), "");
    EXPECT_TRUE(fake.storeWrites.empty());
    s.set("Unofficial Vorka 2 Screen Saver", "Preferences", "Password", "0");
    s.set("Other", "Preferences", "Password", "9");
    // Without a second argument the value comes from the screen saver's own section; the same key
    // under Other is kept apart.
    EXPECT_EQ(fake.stored("Password"), "0");
    EXPECT_EQ(fake.stored("Password", "Other"), "9");
    ASSERT_EQ(fake.storeWrites.size(), 2u);
    EXPECT_EQ(fake.storeWrites[1].app, "Other");
    // Only the two get calls count. Neither set nor the test's own look through stored is
    // included.
    EXPECT_EQ(fake.calls("storeGet"), 2);
}

// The attempt is recorded even when the result is set to failure.
TEST_F(FakeTest, OpenDocumentIsRecorded) {
    EXPECT_TRUE(fake.processes().openDocument("/saver/Vorka2SS.html"));
    fake.openDocumentResult = false;
    EXPECT_FALSE(fake.processes().openDocument("/x"));
    EXPECT_EQ(fake.openedDocuments, (std::vector<std::string>{"/saver/Vorka2SS.html", "/x"}));
}

// ---- sound ---------------------------------------------------------------------------------------

class FakeSoundTest : public FakeTest {
protected:
    void SetUp() override {
        // The second argument is the playing time in milliseconds of the fake clock; no sound data
        // is involved.
        fake.addWave("/saver/Torch.wav", 1000);
        device = fake.sound().createDevice();
    }
    // Belongs to the derived fixture, so it is destroyed before the fake that created it.
    std::unique_ptr<platform::SoundDevice> device;
};

// Whether a buffer plays follows from the clock: started at 0 it still plays at 999 and has ended
// at 1000. The second run would not last 999 ms if the position had stayed at the end.
TEST_F(FakeSoundTest, OneShotPlaysForItsDurationThenStopsAndRewinds) {
    auto b = device->createBuffer("/saver/Torch.wav");
    EXPECT_EQ(b->status(), 0u);
    b->play(0);
    fake.advance(999);
    EXPECT_EQ(b->status(), platform::snd::StatusPlaying);
    EXPECT_TRUE(fake.isPlaying("/saver/Torch.wav"));
    fake.advance(1);
    EXPECT_FALSE(fake.isPlaying("/saver/Torch.wav"));
    EXPECT_EQ(b->status(), 0u);
    b->play(0);  // from the start again
    fake.advance(999);
    EXPECT_EQ(b->status(), platform::snd::StatusPlaying);
}

// Time spent stopped does not count: 600 ms, a pause of 5000, then 400 more make up the 1000. In
// the second half the rewind matters, since resuming at 300 would end the sound after 700 ms and
// not last 999.
TEST_F(FakeSoundTest, StopKeepsThePositionAndSetPositionZeroRewinds) {
    auto b = device->createBuffer("/saver/Torch.wav");
    b->play(0);
    fake.advance(600);
    b->stop();
    fake.advance(5000);
    b->play(0);  // resumes at 600
    fake.advance(400);
    EXPECT_EQ(b->status(), 0u);
    b->play(0);
    fake.advance(300);
    b->stop();
    b->setPosition(0);
    b->play(0);
    fake.advance(999);
    EXPECT_EQ(b->status(), platform::snd::StatusPlaying);
}

TEST_F(FakeSoundTest, LoopingPlaysUntilStopped) {
    auto b = device->createBuffer("/saver/torch.WAV");  // names resolve without regard to case
    b->play(platform::snd::PlayLooping);
    // A hundred times the length of the file, so only looping can explain that it still plays.
    fake.advance(100000);
    EXPECT_EQ(b->status(), platform::snd::StatusPlaying);
    b->stop();
    EXPECT_EQ(b->status(), 0u);
}

// The buffer made from the file is number 0 and duplicates count up from there separately for each
// file, so the first copy of Bat is 1 even though a Torch copy was made before it.
TEST_F(FakeSoundTest, DuplicatesAreNumberedPerFileAndEveryCallIsRecorded) {
    fake.addWave("/saver/Bat.wav", 200);
    auto torch = device->createBuffer("/saver/Torch.wav");
    auto bat = device->createBuffer("/saver/Bat.wav");
    auto torch1 = device->duplicate(torch);
    auto bat1 = device->duplicate(bat);
    auto torch2 = device->duplicate(torch);
    fake.setTime(50);
    torch2->setVolume(-2500);
    torch2->play(0);
    EXPECT_TRUE(fake.isPlaying("/saver/Torch.wav", 2));
    EXPECT_FALSE(fake.isPlaying("/saver/Torch.wav", 0));
    EXPECT_EQ(fake.volumeOf("/saver/Torch.wav", 2), -2500);
    // One original and two duplicates; copies count as created buffers.
    EXPECT_EQ(fake.buffersCreated("/saver/Torch.wav"), 3);

    // Each call is flattened into one line of time, file, buffer number, operation and value, so a
    // single comparison covers both content and order. Calls made before setTime carry time 0,
    // later ones 50.
    std::vector<std::string> calls;
    for (const auto& c : fake.soundCalls)
        calls.push_back(std::to_string(c.time) + " " + c.file + "#" + std::to_string(c.buffer) + " " + c.op +
                        " " + std::to_string(c.value));
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "0 /saver/Torch.wav#0 create 0", "0 /saver/Bat.wav#0 create 0",
                         "0 /saver/Torch.wav#1 duplicate 0", "0 /saver/Bat.wav#1 duplicate 0",
                         "0 /saver/Torch.wav#2 duplicate 0", "50 /saver/Torch.wav#2 setVolume -2500",
                         "50 /saver/Torch.wav#2 play 0"}));
    EXPECT_EQ(fake.soundCallsOf("play").size(), 1u);
    EXPECT_EQ(fake.devicesCreated(), 1);
}

// A damaged wave and a file that is no wave share one number; only a missing file has its own.
TEST_F(FakeSoundTest, MissingBadAndNonWaveFilesFailWithTheirNumbers) {
    fake.addBadWave("/saver/Broken.wav");
    fake.addFile("/saver/notes.txt");
    EXPECT_EQ(errorOf([&] { device->createBuffer("/saver/Missing.wav"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { device->createBuffer("/saver/Broken.wav"); }), err::SoundBadFormat);
    EXPECT_EQ(errorOf([&] { device->createBuffer("/saver/notes.txt"); }), err::SoundBadFormat);
    auto b = device->createBuffer("/saver/Torch.wav");
    // Volume runs from -10000 up to 0. The values 1 and -10001 lie one step outside each end, and
    // -10000 itself is accepted.
    EXPECT_EQ(errorOf([&] { b->setVolume(1); }), err::InvalidParams);
    EXPECT_EQ(errorOf([&] { b->setVolume(-10001); }), err::InvalidParams);
    EXPECT_EQ(errorOf([&] { b->setVolume(-10000); }), 0);
}

TEST_F(FakeSoundTest, LostBuffersRefuseToPlayUntilRestored) {
    auto b = device->createBuffer("/saver/Torch.wav");
    b->play(platform::snd::PlayLooping);
    // Hits a buffer that is playing. The status then equals StatusLost exactly, so the playing
    // flag is gone too, and play fails until restore has been called.
    fake.loseSoundBuffers();
    EXPECT_EQ(b->status(), platform::snd::StatusLost);
    EXPECT_EQ(errorOf([&] { b->play(0); }), err::SoundBufferLost);
    b->restore();
    b->play(0);
    EXPECT_EQ(b->status(), platform::snd::StatusPlaying);
}

}  // namespace
}  // namespace vorka
