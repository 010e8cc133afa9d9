// Builds the real platform and hands the command line to the saver.
#include <string>

#include "app/Install.h"
#include "platform/qt/RealPlatform.h"
#include "shell/Main.h"
#include "shell/Saver.h"
#include "shell/Wiring.h"

int main(int argc, char** argv) {
    vorka::qtplatform::RealPlatform platform(argc, argv);
    vorka::app::InstallDefaultPaths(platform.iniStore(), vorka::app::ExecutableDirectory());

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }

    try {
        vorka::shell::Saver saver(platform);
        const vorka::shell::ModeHooks hooks = vorka::shell::Wire(saver);
        vorka::shell::Main(saver, commandLine, hooks);
        platform.system().endProgram(0);
    } catch (...) {
        // Main reports every failure itself; this is only for one raised while reporting.
        platform.system().endProgram(1);
    }
}
