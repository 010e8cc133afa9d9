// vorka2saver-setup: the installer's part for one user, run by that user (the saver does the same
// on its first run and whenever its settings dialog opens). Records where the saver's files are,
// gives a new user the settings to start with, and puts the saver on XScreenSaver's list when the
// user has a ~/.xscreensaver. Never overwrites a stored value.
#include <cstdio>
#include <cstring>

#include "app/Install.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") != 0) continue;
        std::fputs("usage: vorka2saver-setup\n"
                   "\n"
                   "Records where the saver's files are for this user, gives a new user the settings to\n"
                   "start with (a stored value is never overwritten), and puts the saver on XScreenSaver's\n"
                   "list when there is a ~/.xscreensaver.\n",
                   stdout);
        return 0;
    }
    vorka::qtplatform::IniStore store;
    const vorka::settings::InstalledDirectories dirs = vorka::app::DataDirectories(vorka::app::ExecutableDirectory());
    bool ok = true;
    try {
        vorka::settings::InstallDefaults(store, dirs, [&ok](const std::string&, const std::string& key,
                                                            const std::string&) {
            std::fprintf(stderr, "vorka2saver-setup: could not record \"%s\"\n", key.c_str());
            ok = false;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorka2saver-setup: %s\n", e.what());
        ok = false;
    }
    if (!vorka::app::AddHackForThisUser("vorka2saver-setup")) ok = false;
    return ok ? 0 : 1;
}
