/*
 * Keeps the whole help page as one constant in the program and hands it out either as a string or
 * as a file in a given directory. The writer takes its text from the string function, so the two
 * results cannot differ. Nothing is kept between calls, and a failed write comes back as false
 * with an optional message.
 */
#include "art/HelpDocument.h"

#include <fstream>

#ifndef VORKA_HELP_DOCUMENT
// Used when the build sets no name. It has to be a string literal, because the path below joins it
// to "/" at compile time.
#define VORKA_HELP_DOCUMENT "readme.html"
#endif

namespace assetgen {

namespace {
// Plain HTML with its own small style sheet: it opens in any browser, offline, and reads well
// in a text editor too.
constexpr const char* kPage = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>The Unofficial Vorka 2 Screen Saver</title>
<style>
body { background: #17120e; color: #e8dcc8; font: 15px/1.5 sans-serif; max-width: 46em; margin: 2em auto; padding: 0 1em; }
h1 { color: #f0a040; font-size: 1.6em; }
h2 { color: #e07830; font-size: 1.15em; margin-top: 1.6em; }
code, kbd { background: #2c231b; border-radius: 3px; padding: 0 .3em; }
td { padding: .15em .8em .15em 0; vertical-align: top; }
</style>
</head>
<body>
<h1>The Unofficial Vorka 2 Screen Saver</h1>
<p>A full-screen animated screen saver: scenes of a dark world of torches, fire, lava, stone and
lightning, with sound. Every picture and sound it shows was made by its own generator.</p>

<h2>Installing</h2>
<p>On Debian 12, <code>scripts/run</code> in the saver's sources installs what it needs, builds the
saver and starts it. A desktop's screen saver starts it as <code>vorka2saver /s</code>; its settings
open with <code>vorka2saver /c</code>.</p>

<h2>Starting it</h2>
<table>
<tr><td><code>vorka2saver /s</code></td><td>runs the saver full-screen</td></tr>
<tr><td><code>vorka2saver /c</code></td><td>shows its settings</td></tr>
<tr><td><code>vorka2saver /p <i>window id</i></code></td><td>plays the small torch preview inside that window</td></tr>
</table>

<h2>While it runs</h2>
<p>Any key, a click or a real move of the mouse ends the saver, or asks for its password when it
is protected. A few keys of the keypad have a job instead:</p>
<table>
<tr><td><kbd>+</kbd></td><td>louder</td></tr>
<tr><td><kbd>&minus;</kbd></td><td>quieter</td></tr>
<tr><td><kbd>*</kbd></td><td>the next scene</td></tr>
</table>

<h2>Settings</h2>
<p><b>Password Protected</b> asks for the saver's password before the saver ends; <b>Set
Password...</b> chooses it. This is a courtesy lock on the saver, not your desktop's screen locker:
it keeps a passer-by from ending the animation with a key, but it does not protect your session.
Use your desktop's locker for that. The settings keep only a number made from the password, never
the password itself.</p>
<p><b>Use Vorka 1 Screen Saver Scenes</b> adds the fifteen scenes of the first saver when their
files are installed. <b>Enable Sounds</b> and the volume slider set the sound. <b>Minutes Between
Scene Changes</b> chooses how long each scene plays (0 keeps one scene until you press keypad
<kbd>*</kbd>). <b>Disable Bitmap Stretching</b> draws the scenes at 640&times;480 in the middle of the
screen, which is lighter on slow machines.</p>

<h2>Where settings live</h2>
<p>In <code>~/.config/Unofficial Vorka 2 Screen Saver.ini</code> (or under
<code>$XDG_CONFIG_HOME</code>), a small text file readable by you alone.</p>

<h2>Licence</h2>
<p>Free software under the MIT licence.</p>
</body>
</html>
)";
}  // namespace

// Builds a new string from the constant up to its terminating zero, so the page text must not hold
// a zero byte.
std::string helpDocument() { return kPage; }

// The directory has to exist already, since opening a file creates no folders. `error` may be null
// when the caller wants just the result.
bool writeHelpDocument(const std::string& dir, std::string* error) {
    const std::string path = dir + "/" VORKA_HELP_DOCUMENT;
    // Binary mode keeps the line ends as they stand in the constant, and truncation removes the
    // tail of a longer old file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << helpDocument();
    // A failed open also leaves the stream in a failed state and the insertion then writes
    // nothing, so this test covers it too.
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
