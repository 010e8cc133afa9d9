// The process's pure rules: the error report texts, the error log line, the version text.
#include <gtest/gtest.h>

#include "process/BuildInfo.h"
#include "process/ErrorText.h"

namespace vorka::process {
namespace {

// Calls the text functions with fixed input and compares whole strings, so spacing and line ends
// count too. No platform is needed: the time is passed in and the run state is filled by hand.
TEST(ErrorText, LogLineHasItsPrintZones) {
    const platform::WallTime when{2026, 12, 5, 6, 7, 8};
    // Date and time each fill a zone of 14 columns: 10 characters and 4 blanks, then 8 and 6. A
    // number brings a place for its sign and a blank after it, so 5 has two blanks before it and
    // -2005532522 has one.
    EXPECT_EQ(ErrorLogLine(when, -2005532522, " in Main"), "12-05-2026    06:07:08      Error: -2005532522  in Main");
    EXPECT_EQ(ErrorLogLine(when, 5, " in UpdatePrimary"), "12-05-2026    06:07:08      Error:  5  in UpdatePrimary");
}

TEST(ErrorText, ReportsOfEachRoutine) {
    // The three values differ from each other and from the error number, so a swapped field would
    // show.
    RunState run;
    run.LastRoutine = "ShowMouse";
    run.ProgressNumber = 7;
    run.SceneNumber = 17;
    const std::string head = "A General Error has occurred:\rIf the problem persists, please copy the following "
                             "information and contact: " +
                             SupportAddress + ":\r\rVersion: 0.09.0045\rError Number: 9\rSubscript out of range";
    const std::string tail = "You can also find the latest updates and info at: " + UpdatesPage;
    EXPECT_EQ(ErrorReport(ErrorPlace::Main, 9, "Subscript out of range", run),
              head + " in Main sub\rLast Proc Called: ShowMouse\rRef Number: 7\rScene Number: 17\r\r" + tail);
    EXPECT_EQ(ErrorReport(ErrorPlace::UpdatePrimary, 9, "Subscript out of range", run),
              head + " in UpdatePrimary\rScene Number: 17\r\r\r" + tail);
    EXPECT_EQ(ErrorReport(ErrorPlace::PickAScene, 9, "Subscript out of range", run), head + " in PickAScene\r\r" + tail);
}

TEST(BuildInfo, VersionTextHasItsDigits) { EXPECT_EQ(VersionText(), "0.09.0045"); }

}  // namespace
}  // namespace vorka::process
