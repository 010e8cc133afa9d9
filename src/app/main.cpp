// Builds the real platform and hands the command line to the saver.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Install.h"
#include "platform/qt/PictureMemory.h"
#include "platform/qt/RealPlatform.h"
#include "platform/qt/X11Support.h"
#include "shell/Main.h"
#include "shell/Saver.h"
#include "shell/Wiring.h"

int main(int argc, char** argv) {
    vorka::qtplatform::KeepPictureMemoryForReuse();
    vorka::qtplatform::RealPlatform platform(argc, argv);
    vorka::app::InstallUserDefaults(platform.iniStore(), vorka::app::DataDirectories(vorka::app::ExecutableDirectory()));

    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* daemonWindow = std::getenv("XSCREENSAVER_WINDOW");
    vorka::shell::Launch launch = vorka::shell::LaunchOf(args, daemonWindow ? daemonWindow : "");
    // Started with -root by a daemon that does not name its window, the hack plays in the virtual
    // root the daemon put over the real one, and ends with it.
    if (launch.mode == vorka::shell::RunMode::Hack && launch.hostWindow == 0)
        launch.hostWindow = vorka::qtplatform::x11::virtualRoot();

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
