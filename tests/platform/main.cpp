// Entry of the real-platform tests: Qt views need an application object for their whole run.
// Without a chosen Qt platform the tests draw offscreen, and without a chosen OpenAL driver they
// mix into OpenAL Soft's null driver, so that listing or running them needs neither a display nor
// a sound card (ctest sets both too).
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    ::setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
