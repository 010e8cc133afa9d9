// The desktop's scale as a Linux desktop states it, and the programs we start getting the user's
// own scaling settings rather than the ones this program made for its own Qt.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/qt/DesktopProcesses.h"
#include "platform/qt/DesktopScale.h"
#include "platform/qt/OwnQtScaling.h"

using namespace vorka::qtplatform;

namespace {

// The lookup handed to ScaleFromDesktop is backed by the row's own map, so a row does not depend
// on the session the tests run in. Rows about precedence give the sources conflicting values:
// QT_SCALE_FACTOR 1 beside GDK_SCALE 2 and 192 dpi must give 1, and a wrong order would show as 2.
TEST(DesktopScaleTest, TheFirstSettingThatSaysSomethingGivesAWholeScale) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        int xftDpi;
        int scale;
    };
    // Fractions round to the nearest whole scale with halves going down, and the result is at
    // least 1. The dpi counts in units of 96: 144 / 96 = 1.5 gives 1, 168 / 96 = 1.75 gives 2, 288
    // / 96 gives 3. A dpi of 0 with no variables falls back to 1.
    const Case cases[] = {
        {"nothing", {}, 0, 1},
        {"QT_SCALE_FACTOR=2", {{"QT_SCALE_FACTOR", "2"}}, 0, 2},
        {"QT_SCALE_FACTOR=1.5, a half down", {{"QT_SCALE_FACTOR", "1.5"}}, 0, 1},
        {"QT_SCALE_FACTOR=1.75", {{"QT_SCALE_FACTOR", "1.75"}}, 0, 2},
        {"QT_SCALE_FACTOR=3", {{"QT_SCALE_FACTOR", "3"}}, 0, 3},
        {"QT_SCALE_FACTOR=0.5, never below 1", {{"QT_SCALE_FACTOR", "0.5"}}, 0, 1},
        {"QT_SCALE_FACTOR before GDK_SCALE", {{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "2"}}, 192, 1},
        {"an unreadable QT_SCALE_FACTOR is passed over", {{"QT_SCALE_FACTOR", "big"}, {"GDK_SCALE", "2"}}, 0, 2},
        {"GDK_SCALE=2", {{"GDK_SCALE", "2"}}, 0, 2},
        {"GDK_SCALE before Xft.dpi", {{"GDK_SCALE", "1"}}, 192, 1},
        {"QT_SCREEN_SCALE_FACTORS, its first screen", {{"QT_SCREEN_SCALE_FACTORS", "2;1"}}, 0, 2},
        {"QT_SCREEN_SCALE_FACTORS by screen name", {{"QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=1"}}, 0, 2},
        {"Xft.dpi 192", {}, 192, 2},
        {"Xft.dpi 144, a half down", {}, 144, 1},
        {"Xft.dpi 168", {}, 168, 2},
        {"Xft.dpi 96", {}, 96, 1},
        {"Xft.dpi 288", {}, 288, 3},
        {"an empty variable says nothing", {{"QT_SCALE_FACTOR", ""}}, 192, 2},
    };
    for (const Case& c : cases) {
        // A variable that is absent gives nullopt, while one set to nothing gives an engaged empty
        // string. The last row needs that difference to reach ScaleFromDesktop, which must pass
        // over the empty value and go on to the dpi.
        const EnvironmentLookup lookup = [&c](const char* name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(ScaleFromDesktop(lookup, c.xftDpi), c.scale) << c.what;
    }
}

// Sets or unsets variables for one test, and puts them back as they were afterwards.
class KeptVariables {
public:
    // Must be built before the test's first setenv or unsetenv, because it records the values as
    // they stand at this moment.
    explicit KeptVariables(std::initializer_list<const char*> names) {
        for (const char* name : names) kept_[name] = ProcessEnvironment(name);
    }
    // Runs on an early return from a failed ASSERT too. A variable that was absent is unset again
    // rather than left empty, so later tests in this process find what was there before.
    ~KeptVariables() {
        for (const auto& [name, value] : kept_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> kept_;
};

// The file a program writes appears within a deadline (the opener runs detached).
bool appearsWithin(const QString& path, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        QFile f(path);
        if (f.exists() && f.size() > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::map<std::string, std::string> readEnvironment(const QString& path) {
    std::map<std::string, std::string> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    // The entries end in NUL, so a value may hold line breaks. The piece after the last NUL is
    // empty and is dropped by the test for equals > 0. Splitting at the first '=' keeps the rest
    // whole: "A=b=c" gives A the value "b=c".
    for (const QByteArray& entry : f.readAll().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0) out[entry.left(equals).toStdString()] = entry.mid(equals + 1).toStdString();
    }
    return out;
}

TEST(DesktopProcessesTest, TheHelpViewerGetsTheUsersScalingSettingsNotOurs) {
    const KeptVariables kept{"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "VORKA_TEST_MARK"};
    // The user's session: a scale factor of their own, Qt's scaling left as Qt decides.
    ::unsetenv("QT_ENABLE_HIGHDPI_SCALING");
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    ::setenv("QT_SCREEN_SCALE_FACTORS", "2;1", 1);
    ::unsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    ::setenv("VORKA_TEST_MARK", "kept", 1);
    // Comes after the variables above are set, since it takes the user's values from them and then
    // changes this process's environment. From here on QT_SCALE_FACTOR is known from the returned
    // object alone.
    const UserScaling user = TakeOverQtScaling();
    // This process now runs its Qt without scaling...
    EXPECT_EQ(ProcessEnvironment("QT_ENABLE_HIGHDPI_SCALING"), "0");
    EXPECT_EQ(ProcessEnvironment("QT_SCALE_FACTOR"), std::nullopt);
    EXPECT_EQ(user.get("QT_SCALE_FACTOR"), "2");

    // ...and an opener that writes down the environment it was given gets the user's.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString opener = dir.filePath("opener");
    {
        // The inner scope closes the script before it is started: closing flushes the buffered
        // text, and Linux refuses to execute a file that is still open for writing.
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writing to a second name and renaming it makes the finished file appear in one step, so
        // the polling loop cannot pick up half an environment.
        script.write("#!/bin/sh\nenv -0 > \"$1.part\" && mv \"$1.part\" \"$1\"\n");
    }
    ASSERT_EQ(::chmod(opener.toLocal8Bit().constData(), 0700), 0);
    const QString written = dir.filePath("environment");
    DesktopProcesses processes(opener.toStdString(), user);
    ASSERT_TRUE(processes.openDocument(written.toStdString()));
    ASSERT_TRUE(appearsWithin(written, std::chrono::seconds(10)));
    const std::map<std::string, std::string> child = readEnvironment(written);
    EXPECT_EQ(child.count("QT_ENABLE_HIGHDPI_SCALING"), 0u);
    EXPECT_EQ(child.count("QT_AUTO_SCREEN_SCALE_FACTOR"), 0u);
    // The count is asserted first because at() throws when the key is missing.
    ASSERT_EQ(child.count("QT_SCALE_FACTOR"), 1u);
    EXPECT_EQ(child.at("QT_SCALE_FACTOR"), "2");
    ASSERT_EQ(child.count("QT_SCREEN_SCALE_FACTORS"), 1u);
    EXPECT_EQ(child.at("QT_SCREEN_SCALE_FACTORS"), "2;1");
    ASSERT_EQ(child.count("VORKA_TEST_MARK"), 1u);  // the rest of our environment goes along
    EXPECT_EQ(child.at("VORKA_TEST_MARK"), "kept");
}

// The opposite case to the test above: here the user has set the very switch this process
// overrides, so the child must see 1 although the process itself now holds 0. ChildEnvironment is
// asked directly, without starting a program.
TEST(DesktopProcessesTest, AUsersOwnQtScalingSwitchReachesTheHelpViewer) {
    const KeptVariables kept{"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_AUTO_SCREEN_SCALE_FACTOR"};
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "1", 1);
    ::unsetenv("QT_SCALE_FACTOR");
    const UserScaling user = TakeOverQtScaling();
    EXPECT_EQ(ProcessEnvironment("QT_ENABLE_HIGHDPI_SCALING"), "0");
    const QProcessEnvironment child = ChildEnvironment(user);
    EXPECT_EQ(child.value("QT_ENABLE_HIGHDPI_SCALING").toStdString(), "1");
    EXPECT_FALSE(child.contains("QT_SCALE_FACTOR"));
}

}  // namespace
