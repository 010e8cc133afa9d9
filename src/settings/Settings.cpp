/*
 * Moves settings between the text store and the settings record. On the way in, ReadRegistry runs
 * Load, which turns each stored text into a number, forces it into its range and derives further
 * fields from it; a RuntimeError raised on that path becomes a message and ends the program. On
 * the way out, WriteDialogSettings writes the record key by key and leaves failures to its caller,
 * for which SettingsNotSaved is the closing step.
 */
#include "settings/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Errors.h"
#include "process/BuildInfo.h"
#include "process/Process.h"
#include "process/WriteSetting.h"

namespace vorka::settings {

namespace {
using platform::CR;

// The longest prefix of `text` that reads as a number: blanks are ignored wherever they stand,
// then an optional sign, digits, a decimal point with digits, an exponent; or &H / &O integers.
double LeadingNumber(const std::string& text) {
    std::string s;
    // Blanks go first, so "1 2 3" reads as 123.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        const unsigned long v = std::strtoul(s.c_str() + 2, nullptr, base);
        // The low 32 bits are taken as a signed number: "&HFFFFFFFF" gives -1, while "&HFFFF"
        // stays 65535 and so does not fit 16 bits.
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digitsFrom = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    // No digit was found: a bare sign or a lone point is 0, while "5." and ".5" pass.
    if (i == digitsFrom || (i == digitsFrom + 1 && s[digitsFrom] == '.')) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        // An exponent counts only with a digit behind it, so "5e" reads as 5. The letter d is
        // rewritten to e because strtod does not know it: "1d3" gives 1000.
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            s[i] = 'e';
            i = j;
        }
    }
    // Only the scanned prefix is handed over, which keeps strtod from accepting more than the scan
    // did: "0x10" gives 0, not 16.
    return std::strtod(s.substr(0, i).c_str(), nullptr);
}

std::string Stored(process::Process& saver, const std::string& app, const std::string& key) {
    return saver.platform.store().get(app, process::Section, key);
}

int32_t Numeric(process::Process& saver, const std::string& key, int bits) {
    return NumericValue(Stored(saver, process::AppName, key), bits);
}

// Check-box keys hold 0 or 1; anything else that is not 0 counts as checked.
int16_t CheckBoxValue(process::Process& saver, const std::string& key) {
    // The 16-bit limit applies before the test against 0: "-1" gives 1, but "70000" raises the
    // overflow error and stops the whole load.
    return Numeric(saver, key, 16) != 0 ? 1 : 0;
}

// Only builds the text; ReadRegistry shows it. Two error numbers have wording of their own, and
// any other number is quoted in the general message.
std::string FailureMessage(int32_t number) {
    using process::SupportAddress;
    using process::UpdatesPage;
    if (number == err::FileNotFound) {
        return std::string("The registry entry pointing to the path for the Unofficial Vorka 2 Screen Saver directory") +
               CR + "cannot be found or is corrupt. Please reinstall the screen saver.";
    }
    if (number == err::PathNotFound) {
        return std::string("An error has occured: Error 76 in ReadRegistry") + CR + CR +
               "The path to the screen saver's support files is no longer valid. This can be caused by a bad "
               "installation, corrupt files, or a corrupt registry entry." +
               CR + CR +
               "Uninstall the screen saver using the Windows Control Panel 'Add/Remove Program' icon. Run ScanDisk on "
               "your hard drive, then reinstall the screen saver." +
               CR + CR + "If the problem persists, contact the author at: " + SupportAddress + ":" + CR + CR +
               "You can also find the latest updates and info at: " + UpdatesPage;
    }
    return std::string("A General Error has occurred:") + CR +
           "If the problem persists, please copy the following information and contact: " + SupportAddress + ":" + CR +
           CR + "Error " + std::to_string(number) + " in ReadRegistry" + CR + CR +
           "You can also find the latest updates and info at: " + UpdatesPage;
}

// Later fields depend on earlier ones, so the order matters. An error part way through leaves the
// remaining fields unfilled.
void Load(process::Process& saver) {
    process::Settings& s = saver.settings;
    s.SaverDir = Stored(saver, process::AppName, "Path");

    s.V1Dir = Stored(saver, process::SiblingAppName, "Path");
    // The file name is appended directly, so the stored path has to end with a separator. Clearing
    // V1Dir here also turns UseV1 off below.
    if (!s.V1Dir.empty()) {
        // The sibling counts only when its check picture is there under exactly this name.
        const std::string found = saver.platform.files().lookupName(s.V1Dir + "vorka15.bmp");
        if (found != "vorka15.bmp") s.V1Dir.clear();
    }

    s.UseV1Scenes = CheckBoxValue(saver, "UseV1Scenes");
    // UseV1Scenes keeps the stored choice even when the directory is missing, so the dialog writes
    // that choice back and not this combined result.
    s.UseV1 = !s.V1Dir.empty() && s.UseV1Scenes != 0;
    s.RandomSceneLow = s.UseV1 ? 0 : 16;

    s.PWProtected = CheckBoxValue(saver, "PWProtected");
    s.PasswordHash = Numeric(saver, "Password", 32);
    s.StoredPasswordHash = s.PasswordHash;

    int32_t volume = Numeric(saver, "Volume", 32);
    // Limited before the subtraction, which could otherwise overflow for a very low number. The
    // offset runs from -4000 to 0: a stored 3000 gives -1000, and a missing key gives -4000.
    volume = volume < 0 ? 0 : (volume > 4000 ? 4000 : volume);
    s.VolumeOffset = volume - 4000;

    s.SoundEffects = 1;
    s.BackgroundNoise = 1;
    s.Thunder = 1;

    s.Force800x600 = CheckBoxValue(saver, "Force800x600");
    s.SoundEnabled = CheckBoxValue(saver, "SoundEnabled");

    // Read as 32 bits so that a value such as 40000 is cut to 60 rather than raising an overflow;
    // after the limits the cast to 16 bits cannot lose anything.
    int32_t minutes = Numeric(saver, "SceneMinutes", 32);
    s.SceneMinutes = static_cast<int16_t>(minutes < 0 ? 0 : (minutes > 60 ? 60 : minutes));

    s.FirstScene = 0;
    // Starts one before FirstScene, here -1.
    saver.run.SceneNumber = static_cast<int16_t>(s.FirstScene - 1);
}
}  // namespace

int32_t NumericValue(const std::string& text, int bits) {
    const double rounded = std::nearbyint(LeadingNumber(text));
    const double lo = bits == 16 ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
    const double hi = bits == 16 ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
    // Tested after rounding, so "32767.4" still fits 16 bits and "32768" does not. An infinite
    // result, as from "1e999", fails the test too, which keeps the cast below defined.
    if (!(rounded >= lo && rounded <= hi)) throw RuntimeError(err::Overflow);
    return static_cast<int32_t>(rounded);
}

void ReadRegistry(process::Process& saver) {
    saver.run.LastRoutine = "ReadRegistry";
    try {
        // One reading of the store for the whole record: one version of it, read once.
        const platform::HeldReading reading(saver.platform.store());
        Load(saver);
    } catch (const RuntimeError& e) {
        // The held reading was destroyed when the try block was left, so it no longer exists while
        // the box is open.
        saver.ShowMouse();
        saver.GeneralErrorBox(FailureMessage(e.number()));
        saver.EndProgram(1);
    }
}

void WriteDialogSettings(process::Process& saver, int16_t passwordBox) {
    process::Settings& s = saver.settings;
    // The record is changed before the write, so it already holds the new value if the write
    // throws. Exceptions are not caught here, and one from any write skips the keys after it.
    if (passwordBox != s.PWProtected) {
        s.PWProtected = passwordBox;
        process::WriteSetting(saver, "PWProtected", s.PWProtected);
    }
    process::WriteSetting(saver, "BackgroundNoise", s.BackgroundNoise);
    process::WriteSetting(saver, "Thunder", s.Thunder);
    process::WriteSetting(saver, "SoundEffects", s.SoundEffects);
    process::WriteVolume(saver);
    process::WriteSetting(saver, "Force800x600", s.Force800x600);
    process::WriteSetting(saver, "SoundEnabled", s.SoundEnabled);
    process::WriteSetting(saver, "SceneMinutes", s.SceneMinutes);
    process::WriteSetting(saver, "FirstScene", s.FirstScene);
    process::WriteSetting(saver, "UseV1Scenes", s.UseV1Scenes);
}

void SettingsNotSaved(process::Process& saver, const RuntimeError& error) {
    saver.ShowMouse();
    saver.GeneralErrorBox("Your settings could not be saved: the settings file cannot be written." "\r\r"
                          "Error " + std::to_string(error.number()) + ": " + error.description());
    // The function is declared noreturn, so this call must not come back.
    saver.EndProgram(1);
}

}  // namespace vorka::settings
