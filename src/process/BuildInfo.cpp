/*
 * Turns the three version constants into the single version string that error reports print.
 */
#include "process/BuildInfo.h"

#include <cstdio>

namespace vorka::process {

std::string VersionText() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%04d", VersionMajor, VersionMinor, VersionRevision);
    return text;
}

}  // namespace vorka::process
