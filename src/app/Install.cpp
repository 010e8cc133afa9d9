#include "app/Install.h"

#include <filesystem>
#include <system_error>

#include "shell/BuildInfo.h"

namespace vorka::app {

namespace {
std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

void SetIfMissing(platform::SettingsStore& store, const std::string& app, const std::filesystem::path& dir) {
    std::error_code ec;
    if (!store.get(app, shell::Section, "Path").empty() || !std::filesystem::is_directory(dir, ec)) return;
    store.set(app, shell::Section, "Path", dir.string() + "/");
}
}  // namespace

void InstallDefaultPaths(platform::SettingsStore& store) {
    const std::filesystem::path here = ExecutableDirectory();
    SetIfMissing(store, shell::AppName, here / "saver");
    SetIfMissing(store, shell::SiblingAppName, here / "v1");
}

}  // namespace vorka::app
