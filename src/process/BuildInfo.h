// Fixed texts of the build: the version and the three addresses the messages name.
#pragma once

#include <string>

namespace vorka::process {

#ifndef VORKA_VERSION_MAJOR
#define VORKA_VERSION_MAJOR 0
#define VORKA_VERSION_MINOR 9
#define VORKA_VERSION_PATCH 45
#endif

inline constexpr int VersionMajor = VORKA_VERSION_MAJOR;
inline constexpr int VersionMinor = VORKA_VERSION_MINOR;
inline constexpr int VersionRevision = VORKA_VERSION_PATCH;

#ifndef VORKA_SUPPORT_ADDRESS
#define VORKA_SUPPORT_ADDRESS "vorka2-saver@users.noreply.example.org"
#endif
#ifndef VORKA_UPDATES_PAGE
#define VORKA_UPDATES_PAGE "https://vorka2-saver.example.org/"
#endif
#ifndef VORKA_DRIVER_SITE
#define VORKA_DRIVER_SITE "https://www.x.org/wiki/Projects/Drivers/"
#endif

inline const std::string SupportAddress = VORKA_SUPPORT_ADDRESS;
inline const std::string UpdatesPage = VORKA_UPDATES_PAGE;
inline const std::string DriverSite = VORKA_DRIVER_SITE;

#ifndef VORKA_HELP_DOCUMENT
#define VORKA_HELP_DOCUMENT "readme.html"
#endif
// The help document in the saver's directory, opened with the desktop's viewer.
inline const std::string HelpDocument = VORKA_HELP_DOCUMENT;

// "0.09.0045": major with at least one digit, minor with two, revision with four.
std::string VersionText();

// Titles and captions shared by several windows.
inline const std::string GeneralErrorTitle = "The Unofficial Vorka Screensaver";
inline const std::string SaverCaption = "RZK Unofficial Vorka 2 Screen Saver";
inline const std::string AppName = "Unofficial Vorka 2 Screen Saver";
inline const std::string SiblingAppName = "Unofficial Vorka Screen Saver";
inline const std::string Section = "Preferences";

}  // namespace vorka::process
