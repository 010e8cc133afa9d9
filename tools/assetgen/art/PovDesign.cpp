/*
 * Builds the opening text of a POV-Ray scene, with the shadow choice written in as a number the
 * scene text can test.
 */
#include "art/PovDesign.h"

namespace assetgen {

std::string povDesignPreamble(bool softShadows) {
    // The plane z = 0 lies 8 units ahead, as far as `direction` is long, so 5.12 units there span
    // 512 pixels: 100 pixels to the unit.
    return std::string("#version 3.7;\n#declare Soft = ") + (softShadows ? "1" : "0") + ";\n" + R"pov(
global_settings { assumed_gamma 1.0 max_trace_level 6 ambient_light 0 }
#default { finish { ambient 0 diffuse 0.75 } }
#include "functions.inc"
// Camera: design pixel (X, Y) on the plane z = 0 is at ((X-256)/100, 0.5+(192-Y)/100).
camera { perspective location <0, 0.5, -8> direction <0, 0, 8> right <5.12, 0, 0> up <0, 3.84, 0> }
)pov";
}

}  // namespace assetgen
