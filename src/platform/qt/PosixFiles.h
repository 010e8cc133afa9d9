// File names on a case-sensitive file system for a program whose file names were written without
// regard to case: exact names win, otherwise the first case-insensitive match in sorted order.
#pragma once

#include "platform/Platform.h"

namespace vorka::qtplatform {

class PosixFiles : public platform::FileSystem {
public:
    std::string resolve(const std::string& path) override;
    std::string lookupName(const std::string& path) override;
    bool appendLine(const std::string& path, const std::string& text) override;
};

}  // namespace vorka::qtplatform
