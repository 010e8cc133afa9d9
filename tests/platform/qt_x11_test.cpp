// The real platform on an X server (run with QT_QPA_PLATFORM=xcb, for instance under Xvfb):
// full-screen saver window, input grabs, other clients' windows and the preview host. On any
// other Qt platform these tests are skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>

#include "X11Host.h"
#include "forms/Form.h"
#include "platform/qt/FormView.h"
#include "platform/qt/QtWindows.h"

using namespace vorka;
using namespace vorka::qtplatform;

namespace {

// The platform services behind forms::Application; only the windows are real here.
class WindowsOnly : public platform::Platform {
public:
    platform::Clock& clock() override { return *static_cast<platform::Clock*>(nullptr); }
    platform::Random& random() override { return *static_cast<platform::Random*>(nullptr); }
    platform::WindowSystem& windows() override { return windows_; }
    platform::PictureLoader& pictures() override { return *static_cast<platform::PictureLoader*>(nullptr); }
    platform::SoundSystem& sound() override { return *static_cast<platform::SoundSystem*>(nullptr); }
    platform::SoundClaim& soundClaim() override { return *static_cast<platform::SoundClaim*>(nullptr); }
    platform::SettingsStore& store() override { return *static_cast<platform::SettingsStore*>(nullptr); }
    platform::FileSystem& files() override { return *static_cast<platform::FileSystem*>(nullptr); }
    platform::Processes& processes() override { return *static_cast<platform::Processes*>(nullptr); }
    platform::DrawProbe& probe() override { return *static_cast<platform::DrawProbe*>(nullptr); }
    platform::System& system() override { return *static_cast<platform::System*>(nullptr); }
    QtWindows windows_;
};

struct Saver : forms::Form {
    explicit Saver(forms::Application& app) : Form(app, "frmSaver") {
        setCaption("X11 test saver window");
        border = forms::BorderStyle::None;
        maximized = true;
        controlBox = false;
        setBackColor(forms::colour::Black);
    }
};

struct Preview : forms::Form {
    explicit Preview(forms::Application& app) : Form(app, "ControlForm") {
        setCaption("X11 test preview form");
        setPlace({0, 0, 200, 150});
        picture.HostClose = [this] { ++closes; };
    }
    forms::PictureBox picture{*this, "Picture1", {0, 0, 50, 40}};
    int closes = 0;
};

class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs Qt on an X server";
        if (!host.connected()) GTEST_SKIP() << "no X display";
    }
    QtWindows& windows() { return platform.windows_; }
    // Lets the server and Qt exchange what is in flight, for up to five seconds of real time: a
    // count of rounds is no bound, since a round returns at once while events are pending.
    template <class Done>
    bool settle(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            host.sync();
            windows().waitForEvents(5);
            windows().deliverPendingEvents();
        }
        return done();
    }

    vorka::testing::X11Host host;
    WindowsOnly platform;
    forms::Application app{platform};
};

TEST_F(X11Test, SaverWindowCoversTheScreenStaysTheSameWindowWhenTopmostAndGrabsInput) {
    Saver saver(app);
    saver.show();
    FormView* view = QtWindows::viewOf(saver);
    ASSERT_TRUE(settle([&] { return view->isVisible(); }));
    EXPECT_EQ(view->geometry(), QGuiApplication::primaryScreen()->geometry());
    const WId before = view->winId();
    saver.makeTopmost();
    EXPECT_EQ(view->winId(), before);
    EXPECT_TRUE(view->isVisible());

    EXPECT_TRUE(host.keyboardFree());
    windows().setScreenSaverRunning(true);
    EXPECT_FALSE(host.keyboardFree());
    EXPECT_FALSE(host.pointerFree());
    windows().setScreenSaverRunning(false);
    EXPECT_TRUE(host.keyboardFree());
    EXPECT_TRUE(host.pointerFree());
    saver.unload();
}

TEST_F(X11Test, GrabWaitsForAViewableWindowAndEndsWithIt) {
    windows().setScreenSaverRunning(true);  // the mark is set before the saver window exists
    EXPECT_TRUE(host.keyboardFree());
    Saver saver(app);
    saver.show();
    ASSERT_TRUE(settle([&] { return !host.keyboardFree(); })) << "the grab follows the window's mapping";
    saver.unload();
    // the window's end reaches the server through our own connection: give it its round trip
    EXPECT_TRUE(settle([&] { return host.keyboardFree(); }));
    windows().setScreenSaverRunning(false);
}

TEST_F(X11Test, PresentsPutTheChangedRectanglesOfSharedPixelsOnTheWindow) {
    Saver saver(app);
    saver.show();
    FormView* view = QtWindows::viewOf(saver);
    ASSERT_TRUE(settle([&] { return view->isVisible(); }));
    const int w = 64, h = 48;
    std::shared_ptr<uint32_t> memory = windows().frameMemory(w, h);
    ASSERT_TRUE(memory) << "a local X server shares memory with its clients";
    uint32_t* pixels = memory.get();
    std::fill(pixels, pixels + w * h, 0x112233u);
    const platform::PixelView frame{pixels, w, h, w};
    const uint64_t window = view->winId();

    // Another client reads what the server shows once present has returned.
    windows().present(saver, frame, 10, 20, {{0, 0, w, h}});
    EXPECT_EQ(host.pixel(window, 10, 20), 0x112233u);
    EXPECT_EQ(host.pixel(window, 10 + w - 1, 20 + h - 1), 0x112233u);
    EXPECT_EQ(host.pixel(window, 9, 20), 0u);
    EXPECT_EQ(host.pixel(window, 10 + w, 20), 0u);

    // Only the rectangles named as changed are put: a pixel changed outside them stays as it was.
    for (int y = 6; y < 8; ++y)
        for (int x = 5; x < 8; ++x) pixels[y * w + x] = 0xAABBCCu;
    pixels[40 * w + 40] = 0x445566u;
    windows().present(saver, frame, 10, 20, {{5, 6, 3, 2}});
    EXPECT_EQ(host.pixel(window, 15, 26), 0xAABBCCu);
    EXPECT_EQ(host.pixel(window, 17, 27), 0xAABBCCu);
    EXPECT_EQ(host.pixel(window, 18, 27), 0x112233u);
    EXPECT_EQ(host.pixel(window, 50, 60), 0x112233u);
    windows().present(saver, frame, 10, 20, {{40, 40, 1, 1}});
    EXPECT_EQ(host.pixel(window, 50, 60), 0x445566u);

    // The window goes away behind the program's back (as when a daemon destroys its window with
    // ours inside): the server's complaint about the next frame does not end the program, and the
    // next window is drawn on as before.
    host.destroyWindow(window);
    windows().present(saver, frame, 10, 20, {{0, 0, w, h}});
    saver.unload();
    Saver next(app);
    next.show();
    FormView* nextView = QtWindows::viewOf(next);
    ASSERT_TRUE(settle([&] { return nextView->isVisible(); }));
    windows().present(next, frame, 0, 0, {{0, 0, w, h}});
    EXPECT_EQ(host.pixel(nextView->winId(), 40, 40), 0x445566u);
    next.unload();
}

// Programs that read the screen by colormap (xwd, the usual screenshot of an X display) take
// overlapping windows of one private colormap from the lowest of them, so a dialog over the
// settings dialog read as a black box. Every shown window of ours has the screen's colormap.
TEST_F(X11Test, ShownWindowsUseTheScreensColormap) {
    struct Case {
        const char* what;
        forms::BorderStyle border;
        bool maximized;
        bool modal;
    };
    const Case cases[] = {
        {"a modal dialog", forms::BorderStyle::FixedDialog, false, true},
        {"a borderless box", forms::BorderStyle::None, false, true},
        {"a sizable window", forms::BorderStyle::Sizable, false, false},
        {"the full-screen saver window", forms::BorderStyle::None, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Form form(app, "frmCase");
        form.setCaption(std::string("X11 test ") + c.what);
        form.setPlace({100, 100, 300, 200});
        form.border = c.border;
        form.maximized = c.maximized;
        form.load();
        windows().showView(form, c.modal);
        FormView* view = QtWindows::viewOf(form);
        ASSERT_TRUE(settle([&] { return view->isVisible(); }));
        EXPECT_TRUE(host.hasScreenColormap(view->winId()));
        form.unload();
    }
}

TEST_F(X11Test, FindsOtherClientsWindowsAndAnswersForForeignWindows) {
    const uint64_t other = host.createWindow("Caption of another program", 200, 150);
    EXPECT_TRUE(windows().findWindow("Caption of another program"));
    EXPECT_FALSE(windows().findWindow("Caption of another"));
    EXPECT_TRUE(windows().isWindow(other));
    EXPECT_EQ(windows().clientRect(other), (platform::Rect{0, 0, 200, 150}));

    host.destroyWindow(other);
    EXPECT_FALSE(windows().findWindow("Caption of another program"));
    EXPECT_FALSE(windows().isWindow(other));
    EXPECT_EQ(windows().clientRect(other), platform::Rect{});
    EXPECT_FALSE(windows().isWindow(0));
}

TEST_F(X11Test, PictureMovesIntoTheHostWindowAndBack) {
    const uint64_t hostWindow = host.createWindow("Preview host", 160, 120);
    Preview preview(app);
    preview.load();  // never shown
    preview.picture.setPlace({0, 0, 160, 120});
    windows().reparent(preview.picture, hostWindow);
    FormView* view = QtWindows::viewOf(preview);
    ViewPicture* picture = view->pictureWidget(preview.picture);
    const uint64_t pictureWindow = picture->winId();
    ASSERT_TRUE(settle([&] {
        const auto kids = host.children(hostWindow);
        return std::find(kids.begin(), kids.end(), pictureWindow) != kids.end();
    }));
    EXPECT_EQ(picture->size(), QSize(160, 120));

    windows().reparent(preview.picture, 0);
    EXPECT_EQ(picture->parentWidget(), view);
    EXPECT_TRUE(settle([&] { return host.children(hostWindow).empty(); }));
    preview.unload();
    host.destroyWindow(hostWindow);
}

TEST_F(X11Test, APictureInAHostWindowKeepsDevicePixelsWhileItsDialogIsScaled) {
    windows().setDialogScale(2);
    const uint64_t hostWindow = host.createWindow("Preview host", 160, 120);
    Preview preview(app);
    preview.load();
    FormView* view = QtWindows::viewOf(preview);
    ViewPicture* picture = view->pictureWidget(preview.picture);
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 100, 80));  // in its form: the form's scale
    const int formFont = QFontInfo(picture->font()).pixelSize();
    preview.picture.setPlace({0, 0, 160, 120});  // the host's inside, in device pixels
    windows().reparent(preview.picture, hostWindow);
    EXPECT_EQ(picture->size(), QSize(160, 120));
    EXPECT_EQ(picture->scale(), 1);
    EXPECT_EQ(2 * QFontInfo(picture->font()).pixelSize(), formFont);  // its printed text too
    platform::Picture pixels;
    pixels.width = 160;
    pixels.height = 120;
    for (int i = 0; i < 160 * 120; ++i) pixels.pixels.push_back(static_cast<uint32_t>(i * 977) & 0xFFFFFFu);
    preview.picture.setPicture(pixels);
    const QImage shown = picture->grab().toImage();
    int unlike = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) unlike += (shown.pixel(x, y) & 0xFFFFFFu) != pixels.at(x, y);
    EXPECT_EQ(unlike, 0) << "pixels of the hosted picture not shown 1:1";
    preview.picture.setPlace({0, 0, 50, 40});
    windows().reparent(preview.picture, 0);  // back in the form, at the form's scale again
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 100, 80));
    EXPECT_EQ(QFontInfo(picture->font()).pixelSize(), formFont);
    preview.unload();
    host.destroyWindow(hostWindow);
}

TEST_F(X11Test, HostCloseRequestsAndHostDestructionReachThePicture) {
    const uint64_t hostWindow = host.createWindow("Preview host", 160, 120);
    Preview preview(app);
    preview.load();
    preview.picture.setPlace({0, 0, 160, 120});
    windows().reparent(preview.picture, hostWindow);
    const uint64_t pictureWindow = QtWindows::viewOf(preview)->pictureWidget(preview.picture)->winId();

    host.sendClose(pictureWindow);
    EXPECT_TRUE(settle([&] { return preview.closes == 1; }));
    host.destroyWindow(hostWindow);
    EXPECT_TRUE(settle([&] { return preview.closes == 2; }));
    windows().deliverPendingEvents();
    EXPECT_EQ(preview.closes, 2);  // reported once
    preview.unload();
}

}  // namespace
