#pragma once

#include <string>

#include "toolkit/Writers.h"

namespace assetgen {

Wave volumeClick();  // am_pkup
Wave gateClunk();    // dr1_end
Wave gateGrind();    // dr1_mid (a loop)
bool writeSounds(const std::string& dir, std::string* error);

}  // namespace assetgen
