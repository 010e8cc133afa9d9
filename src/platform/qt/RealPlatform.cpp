#include "platform/qt/RealPlatform.h"

#include <QApplication>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/DesktopProcesses.h"
#include "platform/qt/DisplaySoundLock.h"
#include "platform/qt/DesktopScale.h"
#include "platform/qt/IniStore.h"
#include "platform/qt/OwnQtScaling.h"
#include "platform/qt/PictureMemory.h"
#include "platform/qt/PosixFiles.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtPictures.h"
#include "platform/qt/QtWindows.h"
#include "platform/qt/X11Support.h"

#if __has_include("platform/openal/OpenAlSound.h")
#include "platform/openal/OpenAlSound.h"
#define VORKA_HAVE_OPENAL 1
#endif

namespace vorka::qtplatform {
namespace {

#ifndef VORKA_HAVE_OPENAL
// Until the OpenAL backend is built in, the machine behaves as one without a sound driver.
class NoSound : public platform::SoundSystem {
public:
    std::unique_ptr<platform::SoundDevice> createDevice() override { throw RuntimeError(err::SoundNoDriver); }
};
#endif

class NoProbe : public platform::DrawProbe {
public:
    void surfaceOperation(const platform::BlitRecord&) override {}
};

class RealSystem : public platform::System {
public:
    explicit RealSystem(QtWindows& windows) : windows_(windows) {}
    // The saver sets the screen-saver-running mark itself on this platform.
    int32_t platformId() override { return 1; }
    [[noreturn]] void endProgram(int exitCode) override {
        // Every store write is already on disk; what is left is to give the desktop back its
        // keyboard and pointer before the process goes.
        windows_.releaseGrab();
        x11::flush();
        std::fflush(nullptr);
        // Ended by a signal, the program says so to whoever started it (a daemon tells a hack it
        // killed from one that gave up by itself): the same signal again, with nothing to catch it.
        if (const int sig = windows_.terminationSignal()) {
            ::signal(sig, SIG_DFL);
            ::raise(sig);
        }
        ::_exit(exitCode);
    }
    void onTerminationRequest(std::function<void()> handler) override {
        windows_.setTerminationHandler(std::move(handler));
    }
    void releaseFreedMemory() override { ReleaseFreedPictureMemory(); }

private:
    QtWindows& windows_;
};

// Qt ends a program whose display it cannot open with an abort and the advice to reinstall it. A
// screen-saver program says in one line that there is no display and exits with 1, as the desktop
// and the daemon expect of one. While the application is made, Qt's messages are held back (its
// platform plugins speak before they fail); a fatal one becomes that line, and once the
// application stands the held ones are passed on as they came.
struct HeldMessage {
    QtMsgType type;
    const char* category;  // Qt's categories are static names
    QString text;
};
std::vector<HeldMessage>* g_held = nullptr;
const char* g_program = "vorka2saver";
const QtStart* g_start = nullptr;

bool WaylandPlatformMissing() {
    for (const HeldMessage& m : *g_held)
        if (m.text.contains(QLatin1String("Could not find the Qt platform plugin \"wayland"))) return true;
    return false;
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (g_start && g_start->noDisplayLine) {
            std::fprintf(stderr, "%s: %s\n", g_program, g_start->noDisplayLine(WaylandPlatformMissing()).c_str());
        } else {
            const char* display = std::getenv("DISPLAY");
            if (display && *display) std::fprintf(stderr, "%s: cannot open display '%s'\n", g_program, display);
            else std::fprintf(stderr, "%s: cannot open display (DISPLAY is not set)\n", g_program);
        }
        std::fflush(stderr);
        ::_exit(1);
    }
    g_held->push_back({type, context.category, text});
}

// QT_QPA_PLATFORM as Qt is to see it while it starts, and as it was again afterwards.
class PlatformForQt {
public:
    explicit PlatformForQt(const std::string& platform) {
        if (platform.empty()) return;
        changed_ = true;
        if (const char* was = std::getenv("QT_QPA_PLATFORM")) was_ = was;
        ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
    ~PlatformForQt() {
        if (!changed_) return;
        if (was_) ::setenv("QT_QPA_PLATFORM", was_->c_str(), 1);
        else ::unsetenv("QT_QPA_PLATFORM");
    }
    PlatformForQt(const PlatformForQt&) = delete;
    PlatformForQt& operator=(const PlatformForQt&) = delete;

private:
    bool changed_ = false;
    std::optional<std::string> was_;
};

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const QtStart& start) {
    if (argc > 0 && argv[0] && *argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        g_program = slash ? slash + 1 : argv[0];
    }
    std::vector<HeldMessage> held;
    g_held = &held;
    g_start = &start;
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileStarting);
    std::unique_ptr<QApplication> app;
    {
        const PlatformForQt platform(start.platform);
        app = std::make_unique<QApplication>(argc, argv);
    }
    qInstallMessageHandler(previous);
    g_held = nullptr;
    g_start = nullptr;
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category);
        qt_message_output(m.type, context, m.text);
    }
    return app;
}

}  // namespace

struct RealPlatform::Services {
    explicit Services(const UserScaling& user) : processes("xdg-open", user) {}
    SteadyClock clock;
    MtRandom random;
    QtWindows windows;
    PosixFiles files;
    QtPictures pictures{files};
#ifdef VORKA_HAVE_OPENAL
    openal::OpenAlSoundSystem sound;
#else
    NoSound sound;
#endif
    DisplaySoundLock soundClaim{DisplaySoundLock::PathForThisProcess()};
    IniStore store;
    DesktopProcesses processes;
    NoProbe probe;
    RealSystem system{windows};
};

RealPlatform::RealPlatform(int& argc, char** argv, const QtStart& start) {
    const UserScaling user = TakeOverQtScaling();
    if (!QApplication::instance()) ownedApp_ = StartApplication(argc, argv, start);
    // Forms close when their models say so, never because Qt saw the last window go.
    QApplication::setQuitOnLastWindowClosed(false);
    s_ = std::make_unique<Services>(user);
    // The dialogs take the desktop's scale; the saver window keeps to device pixels.
    s_->windows.setDialogScale(
        ScaleFromDesktop([&user](const char* name) { return user.get(name); }, x11::xftDpi()));
}

RealPlatform::~RealPlatform() {
    s_.reset();
    ownedApp_.reset();
}

platform::Clock& RealPlatform::clock() { return s_->clock; }
platform::Random& RealPlatform::random() { return s_->random; }
platform::WindowSystem& RealPlatform::windows() { return s_->windows; }
platform::PictureLoader& RealPlatform::pictures() { return s_->pictures; }
platform::SoundSystem& RealPlatform::sound() { return s_->sound; }
platform::SoundClaim& RealPlatform::soundClaim() { return s_->soundClaim; }
platform::SettingsStore& RealPlatform::store() { return s_->store; }
platform::FileSystem& RealPlatform::files() { return s_->files; }
platform::Processes& RealPlatform::processes() { return s_->processes; }
platform::DrawProbe& RealPlatform::probe() { return s_->probe; }
platform::System& RealPlatform::system() { return s_->system; }
QtWindows& RealPlatform::qtWindows() { return s_->windows; }
IniStore& RealPlatform::iniStore() { return s_->store; }

}  // namespace vorka::qtplatform
