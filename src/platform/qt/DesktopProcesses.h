// Opening documents with the desktop's viewer.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace vorka::qtplatform {

class DesktopProcesses : public platform::Processes {
public:
    explicit DesktopProcesses(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    // Starts the opener with the path as its only argument (no shell) and does not wait for it.
    bool openDocument(const std::string& path) override;

private:
    std::string opener_;
};

}  // namespace vorka::qtplatform
