#include "platform/qt/DesktopScale.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>

namespace vorka::qtplatform {

namespace {

// A dialog drawn twice as large as it should be can run off a small screen, one drawn a little
// too small still works: so a fraction halfway between two scales (1.5, a 144 dpi desktop) takes
// the smaller one, anything above the half the larger (1.75 gives 2).
constexpr int LargestScale = 8;

std::optional<int> wholeScale(double factor) {
    if (!std::isfinite(factor) || factor <= 0) return std::nullopt;
    const int scale = static_cast<int>(std::ceil(factor - 0.5));
    return std::clamp(scale, 1, LargestScale);
}

// A number filling the whole text (C locale: the desktop writes "1.5" whatever the language).
std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* const last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    while (end != last && (*end == ' ' || *end == '\t')) ++end;
    if (end != last) return std::nullopt;
    return value;
}

std::optional<int> scaleOf(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const std::optional<double> factor = number(*value);
    return factor ? wholeScale(*factor) : std::nullopt;
}

// "2;1" or "DP-1=2;HDMI-1=1": the first screen's factor.
std::optional<int> firstScreenScale(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    std::string first = value->substr(0, value->find(';'));
    if (const size_t equals = first.find('='); equals != std::string::npos) first = first.substr(equals + 1);
    return scaleOf(first);
}

}  // namespace

int ScaleFromDesktop(const EnvironmentLookup& environment, int xftDpi) {
    if (const auto s = scaleOf(environment("QT_SCALE_FACTOR"))) return *s;
    if (const auto s = scaleOf(environment("GDK_SCALE"))) return *s;
    if (const auto s = firstScreenScale(environment("QT_SCREEN_SCALE_FACTORS"))) return *s;
    if (xftDpi > 0)
        if (const auto s = wholeScale(xftDpi / 96.0)) return *s;
    return 1;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

}  // namespace vorka::qtplatform
