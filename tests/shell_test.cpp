// The shell's pure rules: command line, frame counter and pacing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/Pacing.h"

namespace vorka::shell {
namespace {

// Place in the line does not decide: /c is looked for before /s, and /s before /p, so "/s /c"
// opens the settings and "/s /p 5" runs. Case is ignored, and a switch counts even inside other
// text, as in "x/sx".
TEST(CommandLine, FirstSwitchFoundDecidesTheMode) {
    struct Case {
        const char* line;
        RunMode mode;
    };
    const Case cases[] = {
        {"/s", RunMode::Run},          {"/S", RunMode::Run},        {"/c", RunMode::Settings},
        {"/c:1234", RunMode::Settings}, {"/s /c", RunMode::Settings}, {"/C /S", RunMode::Settings},
        {"/p 1234", RunMode::Preview},  {"/P 99", RunMode::Preview},  {"/s /p 5", RunMode::Run},
        {"", RunMode::None},            {"-root", RunMode::None},     {"x/sx", RunMode::Run},
    };
    for (const Case& c : cases) EXPECT_EQ(ModeOf(c.line), c.mode) << c.line;
}

TEST(CommandLine, HelpVersionAndUnknownDoubleDashOptionsComeBeforeAnyMode) {
    struct Case {
        std::vector<std::string> args;
        Request request;
        std::string option;
    };
    const Case cases[] = {
        {{"--help"}, Request::Help, ""},
        {{"--version"}, Request::Version, ""},
        {{"/s", "--help"}, Request::Help, ""},
        {{"-root", "--volume", "100", "--version"}, Request::Version, ""},
        {{"--bogus"}, Request::UnknownOption, "--bogus"},
        {{"/s", "--volume=100"}, Request::UnknownOption, "--volume=100"},
        {{"--HELP"}, Request::UnknownOption, "--HELP"},
        {{"--bogus", "--help"}, Request::UnknownOption, "--bogus"},
        {{"--help", "--bogus"}, Request::Help, ""},
        // The value of an option is never an option of its own.
        {{"--volume", "--help"}, Request::Mode, ""},
        {{"-window-id", "--bogus"}, Request::Mode, ""},
        // The desktop's and the daemon's lines keep their meaning.
        {{}, Request::Mode, ""},
        {{"/s"}, Request::Mode, ""},
        {{"/p", "1234"}, Request::Mode, ""},
        {{"/home/someone/saver/vorka2saver"}, Request::Mode, ""},
        {{"-root", "--scene-minutes", "5", "--volume", "2000", "--no-sound"}, Request::Mode, ""},
        {{"--root", "--window-id", "0x2a"}, Request::Mode, ""},
        {{"-help"}, Request::Mode, ""},
        {{"--"}, Request::Mode, ""},
        {{"-"}, Request::Mode, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        const CommandLineRequest got = RequestOf(c.args);
        EXPECT_EQ(got.request, c.request) << line;
        EXPECT_EQ(got.option, c.option) << line;
    }
    // A path holding "/s" still starts the run; "--help" holds no switch of the desktop's.
    EXPECT_EQ(LaunchOf({"/home/someone/saver/vorka2saver"}, "").mode, RunMode::Run);
    EXPECT_EQ(LaunchOf({"--help"}, "").mode, RunMode::None);
}

// The two characters are skipped unread, spaces after them are allowed, and reading stops at the
// first character that is no digit, so "12.5" gives 12. No digits at all gives 0.
TEST(CommandLine, PreviewWindowIsTheNumberAfterTheFirstTwoCharacters) {
    struct Case {
        const char* line;
        uint64_t window;
    };
    const Case cases[] = {
        {"/p 1234", 1234}, {"/p1234", 1234}, {"/p abc", 0}, {"/p", 0}, {"/p 12.5", 12}, {"/p 4194311", 4194311},
    };
    for (const Case& c : cases) EXPECT_EQ(PreviewWindowOf(c.line), c.window) << c.line;
}

// One call moves the sleep by at most 1, and a sleep already at its group's limit stays there: at
// 9 fps scene 5 goes from 21 to 20 and then no lower. Rates between the two bands change nothing,
// and scene -1 counts with those below 16.
TEST(Pacing, EachSceneGroupKeepsItsBand) {
    struct Case {
        int16_t scene;
        int32_t fps;
        int16_t sleep;
        int16_t after;
    };
    const Case cases[] = {
        // scenes below 16: grow above 12 fps up to 75, shrink between 6 and 9 down to 20
        {5, 12, 50, 50}, {5, 13, 50, 51}, {5, 13, 75, 75}, {5, 5, 50, 50}, {5, 6, 50, 49},
        {5, 9, 21, 20},  {5, 9, 20, 20},  {5, 10, 50, 50}, {-1, 13, 50, 51},
        // scene 18: grow above 6 up to 120, shrink only at 2 fps down to 40
        {18, 2, 50, 49}, {18, 1, 50, 50}, {18, 3, 50, 50}, {18, 7, 119, 120}, {18, 7, 120, 120}, {18, 2, 40, 40},
        // scenes 16 and 17: grow above 10 up to 100, shrink between 4 and 7 down to 30
        {16, 11, 99, 100}, {17, 10, 50, 50}, {16, 4, 31, 30}, {17, 3, 50, 50}, {16, 8, 50, 50}, {17, 7, 30, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustedSleep(c.scene, c.fps, c.sleep), c.after) << "scene " << c.scene << " at " << c.fps;
}

TEST(FrameCounter, MeasuresOncePerSecondAndCapsAt99) {
    process::RunState run;
    CountFrame(run, 500, 500);  // the first measurement compares with time 0: too early here
    EXPECT_EQ(run.FramesPerSecond, 0);
    EXPECT_EQ(run.FrameCount, 1u);

    run = process::RunState{};
    run.LastMeasureTime = 1000;
    for (uint32_t t = 1100; t <= 2000; t += 100) CountFrame(run, t, t);  // 10 ticks, 1000 ms: not above
    EXPECT_EQ(run.FramesPerSecond, 0);
    CountFrame(run, 2002, 2003);  // 11 ticks in 1002 ms
    EXPECT_EQ(run.FramesPerSecond, 11);
    EXPECT_EQ(run.LastMeasureTime, 2003u);
    EXPECT_EQ(run.FrameCount, 0u);

    run.FrameCount = 500;
    CountFrame(run, 4010, 4010);
    EXPECT_EQ(run.FramesPerSecond, 99);
}

TEST(FrameCounter, WorksAcrossTheClockWrap) {
    process::RunState run;
    run.LastMeasureTime = 0xFFFFFF00u;  // 256 ms before the wrap
    for (int i = 0; i < 12; ++i) CountFrame(run, 0xFFFFFF00u + 100u * (i + 1), 0);
    // 12 ticks over 1200 ms, measured after the wrap: 10 per second, not a negative time
    EXPECT_EQ(run.FramesPerSecond, 10);
}

}  // namespace
}  // namespace vorka::shell
