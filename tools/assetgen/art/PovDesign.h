// POV-Ray scene text shared by the scenes rendered on the 512 x 384 design: the camera and settings.
#pragma once

#include <string>

namespace assetgen {

// The first lines of a scene text: version, settings, the camera on the 512 x 384 design
// (design pixel (X, Y) on the plane z = 0 is at ((X-256)/100, 0.5+(192-Y)/100)) and Soft, 1 when
// the render is to have soft shadows.
std::string povDesignPreamble(bool softShadows);

}  // namespace assetgen
