// What an installer does for a user: tells the store where the saver's files are and gives a new
// user the settings to start with (see settings/InstallDefaults.h), and puts the saver on
// XScreenSaver's list of hacks.
#pragma once

#include <filesystem>
#include <string>

#include "platform/qt/IniStore.h"
#include "settings/InstallDefaults.h"

namespace vorka::app {

// The directory of the running program.
std::filesystem::path ExecutableDirectory();

// The saver's and the sibling's file directories: "saver" and "v1" beside the program in a build
// tree, else in share/vorka2saver of the prefix the program is installed in. A directory that is
// not there is left empty.
settings::InstalledDirectories DataDirectories(const std::filesystem::path& programDir);

// InstallDefaults on the real store; what the store cannot take is kept in memory for this
// process (recording it is a courtesy). Returns true on a first install.
bool InstallUserDefaults(qtplatform::IniStore& store, const settings::InstalledDirectories& dirs);

// XScreenSaver lists only the hacks of its "programs" resource. Returns the text of a
// ~/.xscreensaver file with `command` added as the last entry of that resource, every other line
// as it was and the new lines ending as the resource's do (LF or CR LF); the text unchanged when
// the resource names the command's program already or is missing. An entry of the program without
// a quoted name gets the command's name in place. A list whose entries all go on to the next line
// (XScreenSaver 6 writes it so, ending it with a blank line) gets an entry that does too, before
// that blank line.
std::string WithHackInPrograms(const std::string& text, const std::string& command);

// What AddHackToXScreenSaver did with the user's file.
enum class XScreenSaverEdit {
    NoFile,     // no ~/.xscreensaver: XScreenSaver writes one when its settings are first saved
    Unchanged,  // the saver is listed already, or the file has no list to add it to
    Added,
    ReadOnly,   // the user made the file read-only: left as it is
    Failed,     // the file could not be rewritten
};

// Adds the saver's hack line to <home>/.xscreensaver when that file exists and lacks it. A link
// is followed and kept: the file it points to is rewritten, in its own directory, with its mode.
XScreenSaverEdit AddHackToXScreenSaver(const std::filesystem::path& home);

// AddHackToXScreenSaver for $HOME, with a line on standard error (after `program` and a colon)
// when the file is read-only or could not be changed. False when it could not be changed.
bool AddHackForThisUser(const char* program);

// The saver's entry in XScreenSaver's list: the name the list shows (without it, XScreenSaver
// shows the program's name), then the command it runs.
inline constexpr const char* HackCommand = "\"Unofficial Vorka 2\"  vorka2saver -root";

}  // namespace vorka::app
