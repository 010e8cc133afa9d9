// The lock files kept per user and display in the user's runtime directory (the sound claim, the
// captions of our windows): where they are and how they are opened.
#pragma once

#include <string>

namespace vorka::qtplatform {

// The display this process's session shows on: DISPLAY, or WAYLAND_DISPLAY where there is no X;
// empty with neither.
std::string SessionDisplayName();

// "vorka2saver-<what>-<display>.lock" in runtimeDir, or, without one,
// "vorka2saver-<what>-<uid>-<display>.lock" in /tmp. The display name keeps letters, digits, '.',
// '-' and '_' (anything else becomes '_', an empty one is "none") and loses an X display's screen
// number: the screens of one display are in front of one user.
std::string DisplayLockPath(const std::string& what, const std::string& display, const char* runtimeDir, unsigned uid);
// The same for this process's display and user ($XDG_RUNTIME_DIR, the uid).
std::string DisplayLockPathForThisProcess(const std::string& what);

// Opens (making it) a lock file for reading and writing, never through a link someone else put
// there, not inherited by the programs we start; -1 when it cannot be.
int OpenLockFile(const std::string& path);

}  // namespace vorka::qtplatform
