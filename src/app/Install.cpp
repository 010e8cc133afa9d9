#include "app/Install.h"

#include <system_error>

#include "shell/BuildInfo.h"

namespace vorka::app {

namespace {
void SetIfMissing(qtplatform::IniStore& store, const std::string& app, const std::filesystem::path& dir) {
    std::error_code ec;
    if (!store.get(app, shell::Section, "Path").empty() || !std::filesystem::is_directory(dir, ec)) return;
    const std::string path = dir.string() + "/";
    try {
        store.set(app, shell::Section, "Path", path);
    } catch (const RuntimeError&) {
        store.setFallback(app, shell::Section, "Path", path);
    }
}
}  // namespace

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

void InstallDefaultPaths(qtplatform::IniStore& store, const std::filesystem::path& programDir) {
    SetIfMissing(store, shell::AppName, programDir / "saver");
    SetIfMissing(store, shell::SiblingAppName, programDir / "v1");
}

}  // namespace vorka::app
