// The lock that lets one program of ours on a display play sound.
#include "platform/qt/DisplaySoundLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/qt/DisplayLockFile.h"

namespace vorka {
namespace {

using qtplatform::DisplaySoundLock;
using qtplatform::SoundLockPath;

TEST(DisplaySoundLockTest, TheLockFileIsNamedAfterTheDisplayInTheUsersRuntimeDirectory) {
    struct Case {
        const char* display;
        const char* runtimeDir;
        const char* path;
    };
    // The screen number is dropped and a colon becomes an underscore, so :0 and :0.1 both give _0
    // and share one lock, while the dot inside host.lan stays. Slashes are replaced too, so a
    // display name can't lead out of the directory. Without a runtime directory, null or empty,
    // the path falls back to /tmp, which all users share, and the user id 1000 goes into the name.
    const Case cases[] = {
        {":0", "/run/user/1000", "/run/user/1000/vorka2saver-sound-_0.lock"},
        {":0.1", "/run/user/1000", "/run/user/1000/vorka2saver-sound-_0.lock"},
        {"host.lan:10.0", "/run/user/1000", "/run/user/1000/vorka2saver-sound-host.lan_10.lock"},
        {"/tmp/../x:1", "/r", "/r/vorka2saver-sound-_tmp_.._x_1.lock"},
        {"", "/r", "/r/vorka2saver-sound-none.lock"},
        {":0", nullptr, "/tmp/vorka2saver-sound-1000-_0.lock"},
        {":0", "", "/tmp/vorka2saver-sound-1000-_0.lock"},
        {"wayland-1", "/run/user/1000", "/run/user/1000/vorka2saver-sound-wayland-1.lock"},
        {"/run/user/1000/wayland-1", "/r", "/r/vorka2saver-sound-_run_user_1000_wayland-1.lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " in " + (c.runtimeDir ? c.runtimeDir : "(unset)"));
        EXPECT_EQ(SoundLockPath(c.display, c.runtimeDir, 1000), c.path);
    }
}

// The session's display names the locks: X's where there is one, else Wayland's.
TEST(DisplaySoundLockTest, TheSessionsDisplayIsXsElseWaylands) {
    // Null means the variable is unset and "" that it is set but empty; both make DISPLAY give way
    // to Wayland's name.
    struct Case {
        const char* display;
        const char* wayland;
        const char* session;
    };
    const Case cases[] = {
        {":1", "wayland-1", ":1"}, {nullptr, "wayland-1", "wayland-1"}, {"", "wayland-1", "wayland-1"},
        {":1", nullptr, ":1"},     {nullptr, nullptr, ""},
    };
    // Returns a copy, because the pointer from getenv may no longer be valid after the setenv
    // calls below.
    const auto variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto set = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    };
    // Saved before the loop changes them and put back after it, for the tests that run later in
    // this process. The loop uses EXPECT and not ASSERT, so a failing case still reaches the
    // restore.
    const std::optional<std::string> display = variable("DISPLAY"), wayland = variable("WAYLAND_DISPLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)"));
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        // The environment changes between cases, so the name has to be read afresh on each call; a
        // cached one would fail from the second case on.
        EXPECT_EQ(qtplatform::SessionDisplayName(), c.session);
    }
    set("DISPLAY", display ? display->c_str() : nullptr);
    set("WAYLAND_DISPLAY", wayland ? wayland->c_str() : nullptr);
}

TEST(DisplaySoundLockTest, OneHolderPerDisplayUntilItGoes) {
    const std::string dir = std::filesystem::temp_directory_path() / ("vorka-sound-lock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string zero = SoundLockPath(":0", dir.c_str(), 0);
    const std::string one = SoundLockPath(":1", dir.c_str(), 0);
    {
        // The claims depend on their order: first must ask before second, and all three live until
        // the block ends, which is what frees the lock for afterwards.
        DisplaySoundLock first(zero), second(zero), otherDisplay(one);
        EXPECT_TRUE(first.claimDisplaySound());
        EXPECT_TRUE(first.claimDisplaySound()) << "asking again keeps the answer";
        EXPECT_FALSE(second.claimDisplaySound()) << "a second instance on the same display";
        EXPECT_TRUE(otherDisplay.claimDisplaySound()) << "another display has a lock of its own";
    }
    DisplaySoundLock afterwards(zero);
    EXPECT_TRUE(afterwards.claimDisplaySound()) << "the lock went with its holder";
    // A lock file that can't be created counts as a successful claim, so a broken runtime
    // directory doesn't silence the program.
    DisplaySoundLock nowhere(dir + "/missing/directory/x.lock");
    EXPECT_TRUE(nowhere.claimDisplaySound()) << "nothing to agree on: play";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorka
