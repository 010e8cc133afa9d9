/*
 * Builds the texts that describe a failed run. FatalError picks among them by place and number: a
 * silently logged error becomes one line from ErrorLogLine, its place worded by LogPlaceText, and
 * other errors become a message of several lines. Nothing is shown or written here; the functions
 * only return their result, and the Process methods pass it on.
 */
#include "process/ErrorText.h"

#include <cstdio>

#include "platform/Errors.h"
#include "process/BuildInfo.h"

namespace vorka::process {

namespace {
using platform::CR;

// Pads with blanks up to the column; a text already that long is returned whole, never cut.
std::string PadTo(std::string text, size_t column) {
    if (text.size() < column) text.append(column - text.size(), ' ');
    return text;
}
}  // namespace

std::string ErrorLogLine(const platform::WallTime& when, int32_t number, const std::string& placeText) {
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", when.month, when.day, when.year);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", when.hour, when.minute, when.second);
    // The date's 10 characters get 4 blanks, so the time starts at column 14; its 8 characters end
    // at 22 and 6 blanks bring "Error: " to column 28.
    std::string line = PadTo(date, 14);
    line = PadTo(line + time, 28);
    line += "Error: ";
    // The blank stands where a minus sign would: 5 gives "Error:  5 " and -5 gives "Error: -5 ".
    // The place text brings a leading blank of its own, so two blanks follow the number.
    if (number >= 0) line += ' ';
    line += std::to_string(number) + ' ';
    line += placeText;
    return line;
}

std::string LogPlaceText(ErrorPlace place) {
    // PickAScene reports every error it does not handle itself; only these two places log.
    return place == ErrorPlace::UpdatePrimary ? " in UpdatePrimary" : " in Main";
}

std::string ErrorReport(ErrorPlace place, int32_t number, const std::string& description, const RunState& run) {
    std::string placeText, extra;
    int emptyLines = 1;
    switch (place) {
    case ErrorPlace::Main:
        placeText = " in Main sub";
        extra = "Last Proc Called: " + run.LastRoutine + CR + "Ref Number: " + std::to_string(run.ProgressNumber) +
                CR + "Scene Number: " + std::to_string(run.SceneNumber) + CR;
        break;
    case ErrorPlace::UpdatePrimary:
        placeText = " in UpdatePrimary";
        extra = "Scene Number: " + std::to_string(run.SceneNumber) + CR;
        emptyLines = 2;
        break;
    case ErrorPlace::PickAScene: placeText = " in PickAScene"; break;
    }
    std::string text = "A General Error has occurred:";
    text += CR;
    text += "If the problem persists, please copy the following information and contact: " + SupportAddress + ":";
    text += CR;
    text += CR;
    text += "Version: " + VersionText() + CR;
    text += "Error Number: " + std::to_string(number) + CR;
    text += description + placeText + CR;
    text += extra;
    // The text already ends in a CR here, even when extra is empty, so each CR added makes one
    // whole empty line: two for UpdatePrimary, one for the other places.
    text.append(static_cast<size_t>(emptyLines), CR);
    text += "You can also find the latest updates and info at: " + UpdatesPage;
    return text;
}

std::string NoDisplayDeviceMessage() {
    std::string t = "The screen saver cannot detect a DirectDraw compatible video device.";
    t += CR;
    t += CR;
    t += "If DirectX has been successfully installed in your computer,";
    t += CR;
    t += "then this problem is usually due to an outdated video driver.";
    t += CR;
    t += "You can obtain the latest driver from the manufacturer's web site,";
    t += CR;
    t += "or the drivers section at " + DriverSite;
    return t;
}

bool LoggedSilently(int32_t number) {
    return number == err::InvalidRect || number == err::NotInitialized || number == err::DisplayException ||
           number == err::Fail;
}

}  // namespace vorka::process
