#include "art/PovFlame.h"

#include <cmath>
#include <sstream>

#include "toolkit/PovRender.h"

namespace assetgen {

// A flame as three tongues of glowing lobes rising from `base` (world units), the middle one the
// tallest, each swaying and stretching on its own periods so that `phase` 0..1 closes the loop:
// white-hot at the root, orange, then red and thinning to nothing at the tips; a faint halo of
// glow round it.
std::string povFlame(const char* base, double height, double width, double phase, int seed) {
    constexpr double kTau = 6.283185307179586;
    auto wob = [&](int k, double amp) {
        const double a = std::sin(kTau * (phase * (k % 3 + 1) + 0.37 * k + 0.11 * seed));
        const double b = std::sin(kTau * (phase * (k % 2 + 1) + 0.23 * k + 0.29 * seed));
        return amp * (0.6 * a + 0.4 * b);
    };
    struct Tongue {
        double dx, tall, thick;
    };
    const Tongue tongues[] = {{0.0, 1.0, 1.0}, {-0.5, 0.62, 0.6}, {0.45, 0.54, 0.55}};
    std::ostringstream s;
    s << "union {\n";
    int t = 0;
    for (const Tongue& g : tongues) {
        const double h = height * g.tall * (1 + wob(7 + 5 * t, 0.3));
        s << "blob { threshold 0.5\n";
        // A bulb just above the root, narrowing to the tip.
        static const double profile[6] = {0.7, 1.0, 0.85, 0.62, 0.4, 0.22};
        for (int k = 0; k < 6; ++k) {
            const double u = k / 5.0;
            const double sway = wob(k + 11 * t, 1.0 * width) * u * u + g.dx * width * (1 - 0.4 * u);
            s << "  sphere { " << base << " + " << povVector(sway, (u * 0.85 - 0.08) * h, wob(k + 3 + 11 * t, 0.25 * width) * u)
              << ", " << povNumber(width * g.thick * profile[k] * 1.9) << ", 1 }\n";
        }
        s << "  pigment { gradient y color_map { [0 rgbt <4, 3.3, 2, 0>] [0.22 rgbt <3.8, 2.1, 0.5, 0>] [0.55 rgbt <2.2, 0.6, 0.1, 0.1>] "
             "[0.85 rgbt <0.9, 0.15, 0.03, 0.5>] [1 rgbt <0.5, 0.05, 0.02, 0.9>] } scale "
          << povNumber(height) << " translate " << base << " }\n  finish { emission 1 diffuse 0 } }\n";
        ++t;
    }
    s << "sphere { 0, 1 pigment { spherical color_map { [0 rgbt <1, 0.35, 0.08, 1>] [1 rgbt <1.6, 0.6, 0.15, 0.6>] } }\n"
         "  finish { emission 1 diffuse 0 } hollow scale "
      << povVector(height * 0.5, height * 0.62, height * 0.5) << " translate " << base << " + "
      << povVector(0, height * 0.32, 0) << " }\n";
    s << "no_shadow }\n";
    return s.str();
}

}  // namespace assetgen
