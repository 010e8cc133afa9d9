// Entry of the real-platform tests: Qt views need an application object for their whole run.
// Without a chosen Qt platform the tests draw offscreen, and without a chosen OpenAL driver they
// mix into OpenAL Soft's null driver, so that listing or running them needs neither a display nor
// a sound card (ctest sets both too).
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    ::setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
    // ctest runs every test in a process of its own, many at once. The windows' and the sound's
    // locks live in the session's runtime directory, so processes sharing one would see each
    // other's windows: each process gets a runtime directory of its own.
    std::string runtime = (std::filesystem::temp_directory_path() / "vorka-platform-tests-XXXXXX").string();
    if (!::mkdtemp(runtime.data())) return 2;
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), /*overwrite=*/1);
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(runtime, ignored);
    return result;
}
