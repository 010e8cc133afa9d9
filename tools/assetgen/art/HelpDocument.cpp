#include "art/HelpDocument.h"

#include <fstream>

namespace assetgen {

namespace {
const char* const kParagraphs[][2] = {
    {"The Unofficial Vorka 2 Screen Saver", ""},
    {"", "A full-screen animated screen saver: scenes of a dark world of torches, fire, stone and "
         "lightning, with sound. Every picture and sound it shows was made by its own generator."},
    {"Starting it", ""},
    {"", "vorka2saver /s runs the saver full-screen. vorka2saver /c shows its settings. "
         "vorka2saver /p <window id> plays the small torch preview inside that window."},
    {"While it runs", ""},
    {"", "Any key, a click or a real mouse move ends the saver (or asks for its password). "
         "Keypad plus and minus make the sound louder or quieter; keypad star shows the next scene."},
    {"Settings", ""},
    {"", "Password Protected: ask for the saver's password before it ends. Set Password... chooses it. "
         "This is a courtesy lock on the saver, not your desktop's screen locker."},
    {"", "Enable Sounds and the volume slider; Minutes Between Scene Changes (0 keeps one scene until "
         "keypad star is pressed); Disable Bitmap Stretching draws the scenes at 640 x 480 in the centre "
         "of the screen, which is lighter on slow machines."},
    {"Licence", ""},
    {"", "Free software under the MIT licence."},
};

// Rich text keeps only 7-bit characters here; braces and backslashes are escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}
}  // namespace

std::string helpDocument() {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0\\fs22\n";
    for (const auto& p : kParagraphs) {
        if (*p[0]) rtf += "{\\b\\fs28 " + Escaped(p[0]) + "}\\par\n";
        if (*p[1]) rtf += Escaped(p[1]) + "\\par\\par\n";
    }
    rtf += "}\n";
    return rtf;
}

bool writeHelpDocument(const std::string& dir, std::string* error) {
    const std::string path = dir + "/readme.wri";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << helpDocument();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
