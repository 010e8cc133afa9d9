// How many device pixels the desktop gives one pixel of a dialog's design: the whole-number
// scale a Linux desktop asks of its programs through the environment or the X resources.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vorka::qtplatform {

// The value of an environment variable, nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The first of these that says something usable: QT_SCALE_FACTOR, GDK_SCALE,
// QT_SCREEN_SCALE_FACTORS (its first screen), the X resource Xft.dpi (0 when not set, 96 a
// pixel each). Fractions go to the nearest whole number, a half down; never below 1.
int ScaleFromDesktop(const EnvironmentLookup& environment, int xftDpi);

// The process's own environment as an EnvironmentLookup.
std::optional<std::string> ProcessEnvironment(const char* name);

}  // namespace vorka::qtplatform
