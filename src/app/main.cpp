// Builds the real platform and hands the command line to the saver.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Install.h"
#include "platform/qt/PictureMemory.h"
#include "platform/qt/RealPlatform.h"
#include "platform/qt/X11Support.h"
#include "process/BuildInfo.h"
#include "shell/DisplayChoice.h"
#include "shell/Main.h"
#include "shell/Saver.h"
#include "shell/Wiring.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void PrintUsage(std::FILE* to) {
    std::fputs("usage: vorka2saver [/s | /c | /p WINDOW]\n"
               "       vorka2saver [-root | -window-id WINDOW] [--scene-minutes N] [--volume N] [--no-sound]\n"
               "\n"
               "  /s                  run full-screen until a key, a click or a mouse move\n"
               "  /c                  show the settings dialog\n"
               "  /p WINDOW           play the small preview inside the X window WINDOW\n"
               "  -root               play as a screen-saver daemon's hack, in its window\n"
               "                      (XSCREENSAVER_WINDOW) or its virtual root\n"
               "  -window-id WINDOW   play as a hack inside the X window WINDOW (decimal or 0x...)\n"
               "\n"
               "hack options, for this run only:\n"
               "  --scene-minutes N   minutes between scene changes, 0 to 60 (0: never)\n"
               "  --volume N          the volume, 0 (quiet) to 4000 (full)\n"
               "  --no-sound          play without sound\n"
               "\n"
               "  --help              show this text\n"
               "  --version           show the version\n",
               to);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: a question about the program, or a mistyped option, opens no display
    // and writes no settings.
    const vorka::shell::CommandLineRequest asked = vorka::shell::RequestOf(std::vector<std::string>(argv + 1, argv + argc));
    switch (asked.request) {
    case vorka::shell::Request::Help: PrintUsage(stdout); return 0;
    case vorka::shell::Request::Version:
        std::printf("vorka2saver %d.%d.%d\n", vorka::process::VersionMajor, vorka::process::VersionMinor,
                    vorka::process::VersionRevision);
        return 0;
    case vorka::shell::Request::UnknownOption:
        std::fprintf(stderr, "vorka2saver: unknown option '%s'\n", asked.option.c_str());
        PrintUsage(stderr);
        return 1;
    case vorka::shell::Request::Mode: break;
    }

    const std::vector<std::string> args(argv + 1, argv + argc);
    vorka::shell::Launch launch = vorka::shell::LaunchOf(args, Variable("XSCREENSAVER_WINDOW"));
    // Wayland or X, decided before Qt starts; a mode that needs X says so where there is none,
    // having written nothing.
    vorka::shell::DisplayEnvironment display{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
    const vorka::shell::DisplayChoice choice = vorka::shell::ChooseDisplay(launch.mode, display);
    if (!choice.refusal.empty()) {
        std::fprintf(stderr, "vorka2saver: %s\n", choice.refusal.c_str());
        return 1;
    }
    vorka::qtplatform::QtStart start;
    start.platform = choice.qtPlatform;
    if (!choice.qtPlatform.empty()) display.qtPlatform = choice.qtPlatform;
    start.noDisplayLine = [&display](bool waylandPlatformMissing) {
        return vorka::shell::NoDisplayLine(display, waylandPlatformMissing);
    };

    vorka::qtplatform::KeepPictureMemoryForReuse();
    vorka::qtplatform::RealPlatform platform(argc, argv, start);
    const bool firstRun =
        vorka::app::InstallUserDefaults(platform.iniStore(), vorka::app::DataDirectories(vorka::app::ExecutableDirectory()));

    // Started with -root by a daemon that does not name its window, the hack plays in the virtual
    // root the daemon put over the real one, and ends with it.
    if (launch.mode == vorka::shell::RunMode::Hack && launch.hostWindow == 0)
        launch.hostWindow = vorka::qtplatform::x11::virtualRoot();
    // What vorka2saver-setup does for a user, so that no package script has to touch a home: the
    // saver joins the list of an existing ~/.xscreensaver on its first run and whenever the
    // settings dialog (the desktop's menu entry) opens, as XScreenSaver may have written that
    // file only since.
    if (firstRun || launch.mode == vorka::shell::RunMode::Settings) vorka::app::AddHackForThisUser("vorka2saver");

    try {
        vorka::shell::Saver saver(platform);
        const vorka::shell::ModeHooks hooks = vorka::shell::Wire(saver);
        vorka::shell::Main(saver, launch, hooks);
        platform.system().endProgram(0);
    } catch (...) {
        // Main reports every failure itself; this is only for one raised while reporting.
        platform.system().endProgram(1);
    }
}
