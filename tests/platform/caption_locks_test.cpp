// The locks that let another process of ours see which windows we have open, without X.
#include "platform/qt/CaptionLocks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vorka {
namespace {

using qtplatform::CaptionLockPath;
using qtplatform::CaptionLocks;

// Each test gets a fresh fixture, and the process id in the directory name keeps parallel runs
// apart.
class CaptionLocksTest : public ::testing::Test {
protected:
    CaptionLocksTest() { std::filesystem::create_directories(dir); }
    ~CaptionLocksTest() override { std::filesystem::remove_all(dir); }
    const std::string dir =
        std::filesystem::temp_directory_path() / ("vorka-caption-locks-" + std::to_string(::getpid()));
    // Members are initialised in the order they are declared, so dir must stay above path. Both
    // are ready before the constructor body creates the directory.
    const std::string path = CaptionLockPath(":0", dir.c_str(), 0);
};

TEST_F(CaptionLocksTest, AnotherHolderSeesExactlyTheCaptionsOfOpenWindows) {
    EXPECT_EQ(CaptionLockPath("wayland-1", "/run/user/1000", 1000), "/run/user/1000/vorka2saver-windows-wayland-1.lock");
    // Two objects in one process play the two programs, so a lock has to count per object: one
    // owned by the whole process would never look foreign to theirs.
    CaptionLocks mine(path), theirs(path);
    // Only the addresses matter, as the keys that tell windows apart; both values are 0.
    const int saver = 0, dialog = 0;
    EXPECT_FALSE(theirs.heldElsewhere("RZK Unofficial Vorka 2 Screen Saver"));
    mine.hold(&saver, "RZK Unofficial Vorka 2 Screen Saver");
    EXPECT_TRUE(theirs.heldElsewhere("RZK Unofficial Vorka 2 Screen Saver"));
    EXPECT_FALSE(theirs.heldElsewhere("RZK Unofficial Vorka 2")) << "only the exact caption";
    EXPECT_FALSE(theirs.heldElsewhere("")) << "an empty caption names no window";
    EXPECT_FALSE(mine.heldElsewhere("RZK Unofficial Vorka 2 Screen Saver")) << "our own windows are not another's";

    // Two windows of one caption: it stays held until the last of them goes.
    mine.hold(&dialog, "RZK Unofficial Vorka 2 Screen Saver");
    mine.release(&saver);
    EXPECT_TRUE(theirs.heldElsewhere("RZK Unofficial Vorka 2 Screen Saver"));
    // A new caption moves the window's lock.
    mine.hold(&dialog, "Change Password");
    // The dialog was the last window with this caption after the saver's release, so its move to a
    // new one frees the old.
    EXPECT_FALSE(theirs.heldElsewhere("RZK Unofficial Vorka 2 Screen Saver"));
    EXPECT_TRUE(theirs.heldElsewhere("Change Password"));
    mine.hold(&dialog, "");
    EXPECT_FALSE(theirs.heldElsewhere("Change Password")) << "a window without a caption holds nothing";
}

TEST_F(CaptionLocksTest, TheLocksGoWithTheirHolderAndPassToOneThatWaited) {
    const int window = 0, later = 0;
    // The asking object never holds a caption itself, so its answers reflect only the other two.
    CaptionLocks asking(path), waiting(path);
    {
        CaptionLocks first(path);
        first.hold(&window, "Caption");
        waiting.hold(&later, "Caption");  // the first has it: ours waits
        EXPECT_TRUE(asking.heldElsewhere("Caption"));
    }
    // The end of the block destroyed the first holder, but a waiting lock isn't taken over by
    // itself: that happens in retry().
    EXPECT_FALSE(asking.heldElsewhere("Caption")) << "gone with its holder, and not yet taken over";
    waiting.retry();
    EXPECT_TRUE(asking.heldElsewhere("Caption")) << "the window that waited has it now";
    waiting.release(&later);
    EXPECT_FALSE(asking.heldElsewhere("Caption"));

    // The parent directory doesn't exist, so neither object can create the lock file, and hold()
    // must cope with that quietly.
    CaptionLocks nowhere(dir + "/missing/directory/x.lock"), beside(dir + "/missing/directory/x.lock");
    nowhere.hold(&window, "Caption");
    EXPECT_FALSE(beside.heldElsewhere("Caption")) << "no file to agree on: no window is seen";
}

}  // namespace
}  // namespace vorka
