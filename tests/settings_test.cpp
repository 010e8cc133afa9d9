// Loading the settings record from the store.
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "settings/Settings.h"
#include "support/SaverFixture.h"

namespace vorka {
namespace {

using settings::NumericValue;

// The cases fix the rules: blanks are skipped even between digits ("1 2" is 12), reading stops at
// the first character that does not fit, and text without a number gives 0. Halves round to the
// even neighbour, so 2.5 gives 2 but 3.5 gives 4. Hexadecimal and exponent forms are read as well.
TEST(NumericValue, ReadsTheNumberTheTextStartsWith) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"", 0},        {"0", 0},     {"12abc", 12}, {"abc", 0},    {"2.5", 2},   {"3.5", 4},
        {"-10", -10},   {" 42 ", 42}, {"1 2", 12},   {"4000", 4000}, {"-3.5", -4}, {"&H10", 16},
        {"1e3", 1000},  {".5", 0},    {"+7x", 7},    {"1.5e1", 15},
    };
    for (const Case& c : cases) EXPECT_EQ(NumericValue(c.text, 32), c.value) << '"' << c.text << '"';
}

// The second argument is the width of the field in bits. 32767 is the largest value for 16 bits,
// and 32768 and -32769 are the nearest ones outside the range; 3000000000 does the same for 32
// bits, whose limit is 2147483647.
TEST(NumericValue, OverflowOfTheFieldIsError6) {
    EXPECT_EQ(NumericValue("32767", 16), 32767);
    for (const char* text : {"32768", "-32769", "40000"}) {
        try {
            // Reached only when no error was thrown, which would otherwise let the case pass
            // unnoticed.
            NumericValue(text, 16);
            ADD_FAILURE() << text << " fits a 16-bit field";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
    EXPECT_THROW(NumericValue("3000000000", 32), RuntimeError);
}

class ReadRegistryTest : public testing::SaverFixture {
protected:
    const process::Settings& s = saver.settings;
    // Returns the exit code if reading ended the program and nothing if it came back normally. The
    // optional keeps an ending with code 0 apart from no ending at all.
    std::optional<int> Read() {
        try {
            settings::ReadRegistry(saver);
        } catch (const fake::ProgramEnded& e) {
            return e.exitCode;
        }
        return std::nullopt;
    }
};

// A missing key reads as the number 0 and then goes through the usual conversion, which is how the
// volume arrives at -4000 and not at 0.
TEST_F(ReadRegistryTest, EmptyStoreMeansNoV1NoPasswordQuietestVolumeAndNoSound) {
    EXPECT_FALSE(Read());
    EXPECT_EQ(s.SaverDir, "");
    EXPECT_EQ(s.V1Dir, "");
    EXPECT_FALSE(s.UseV1);
    EXPECT_EQ(s.RandomSceneLow, 16);
    EXPECT_EQ(s.PWProtected, 0);
    EXPECT_EQ(s.PasswordHash, 0);
    EXPECT_EQ(s.VolumeOffset, -4000);
    EXPECT_EQ(s.SoundEnabled, 0);
    EXPECT_EQ(s.SceneMinutes, 0);
    EXPECT_EQ(s.Force800x600, 0);
    EXPECT_EQ(saver.run.SceneNumber, -1);
    EXPECT_EQ(saver.run.LastRoutine, "ReadRegistry");
    EXPECT_TRUE(fake.storeWrites.empty());
}

// Volume is limited to 0 to 4000 and then stored as an offset from the top: 2500 - 4000 = -1500,
// while 5000 is cut to 4000 and gives 0. Minutes are limited to 0 to 60.
TEST_F(ReadRegistryTest, ClampsVolumeAndSceneMinutes) {
    struct Case {
        const char* volume;
        int32_t offset;
        const char* minutes;
        int16_t sceneMinutes;
    };
    for (const Case& c : {Case{"5000", 0, "90", 60}, Case{"-10", -4000, "-3", 0}, Case{"2500", -1500, "7", 7}}) {
        Store("Volume", c.volume);
        Store("SceneMinutes", c.minutes);
        Read();
        EXPECT_EQ(s.VolumeOffset, c.offset) << c.volume;
        EXPECT_EQ(s.SceneMinutes, c.sceneMinutes) << c.minutes;
    }
}

// The steps build on each other, since the store and the files stay between the reads. UseV1 needs
// both the check picture and the setting; as long as it is off, random scenes start at 16, and
// with it on they start at 0.
TEST_F(ReadRegistryTest, SiblingCountsOnlyWithItsCheckPictureNamedExactly) {
    fake.setStore(process::SiblingAppName, process::Section, "Path", "/v1/");
    Store("UseV1Scenes", "1");
    Read();
    EXPECT_EQ(s.V1Dir, "") << "no check picture";
    EXPECT_FALSE(s.UseV1);
    EXPECT_EQ(s.RandomSceneLow, 16);

    // The file search here tells upper from lower case, so this name does not count as the check
    // picture.
    fake.addFile("/v1/VORKA15.BMP");
    Read();
    EXPECT_EQ(s.V1Dir, "") << "found under another case";

    fake.addFile("/v1/vorka15.bmp");
    Read();
    EXPECT_EQ(s.V1Dir, "/v1/");
    EXPECT_TRUE(s.UseV1);
    EXPECT_EQ(s.RandomSceneLow, 0);

    Store("UseV1Scenes", "0");
    Read();
    EXPECT_FALSE(s.UseV1);
}

// The stored values all differ from the expected ones; if one of these keys were read after all,
// its check would fail.
TEST_F(ReadRegistryTest, KeysThatAreNotReadKeepTheirFixedValues) {
    Store("FirstScene", "5");
    Store("BackgroundNoise", "0");
    Store("Thunder", "0");
    Store("SoundEffects", "0");
    Read();
    EXPECT_EQ(s.FirstScene, 0);
    EXPECT_EQ(saver.run.SceneNumber, -1);
    EXPECT_EQ(s.BackgroundNoise, 1);
    EXPECT_EQ(s.Thunder, 1);
    EXPECT_EQ(s.SoundEffects, 1);
}

// Any number but zero is stored as 1, so later comparisons with 1 hold.
TEST_F(ReadRegistryTest, CheckBoxValuesOtherThanZeroCountAsChecked) {
    for (const char* key : {"UseV1Scenes", "PWProtected", "Force800x600", "SoundEnabled"}) Store(key, "2");
    Store("Password", "0");
    Read();
    EXPECT_EQ(s.UseV1Scenes, 1);
    EXPECT_EQ(s.PWProtected, 1) << "protection on with the empty password";
    EXPECT_EQ(s.Force800x600, 1);
    EXPECT_EQ(s.SoundEnabled, 1);
    EXPECT_EQ(s.PasswordHash, 0);
}

// The number is larger than 32767, so the test also shows that the password field is wider than 16
// bits.
TEST_F(ReadRegistryTest, PasswordNumberIsKeptTwice) {
    Store("Password", "439640");
    Read();
    EXPECT_EQ(s.PasswordHash, 439640);
    EXPECT_EQ(s.StoredPasswordHash, 439640);
}

// The record is read in one held reading of the store, so the store is read once and the record
// comes from one version of it; a failure part way releases the reading too.
TEST_F(ReadRegistryTest, TheWholeRecordComesFromOneHeldReading) {
    fake.setStore(process::AppName, process::Section, "Volume", "2500");
    EXPECT_FALSE(Read());
    // Without this check the next comparison could pass with no reads at all, as 0 equals 0.
    EXPECT_GT(fake.calls("storeGet"), 1);
    EXPECT_EQ(fake.storeGetsInReadings, fake.calls("storeGet"));
    EXPECT_EQ(fake.storeReadingsHeld, 0);

    // The third read from here fails, when the reading is already held and part of the record has
    // been loaded. The held count must still return to zero.
    fake.failAt("storeGet", fake.calls("storeGet") + 3, err::Overflow);
    EXPECT_EQ(Read(), 1);
    EXPECT_EQ(fake.storeReadingsHeld, 0);
}

// The error number chooses the message: 53-style missing entries and 76 have their own texts,
// while 6 gets the general one.
TEST_F(ReadRegistryTest, FailuresShowTheirMessageAndEndTheProgram) {
    const std::string support = process::SupportAddress, updates = process::UpdatesPage;
    struct Case {
        int32_t number;
        std::string text;
    };
    const Case cases[] = {
        {err::FileNotFound,
         "The registry entry pointing to the path for the Unofficial Vorka 2 Screen Saver directory\r"
         "cannot be found or is corrupt. Please reinstall the screen saver."},
        {err::PathNotFound,
         "An error has occured: Error 76 in ReadRegistry\r\rThe path to the screen saver's support files is no longer "
         "valid. This can be caused by a bad installation, corrupt files, or a corrupt registry entry.\r\rUninstall "
         "the screen saver using the Windows Control Panel 'Add/Remove Program' icon. Run ScanDisk on your hard "
         "drive, then reinstall the screen saver.\r\rIf the problem persists, contact the author at: " +
             support + ":\r\rYou can also find the latest updates and info at: " + updates},
        {err::Overflow,
         "A General Error has occurred:\rIf the problem persists, please copy the following information and "
         "contact: " + support + ":\r\rError 6 in ReadRegistry\r\rYou can also find the latest updates and info at: " +
             updates},
    };
    for (const Case& c : cases) {
        fake.messageBoxes.clear();
        fake.clearFailures();
        // Fails the very first read of the store, counted from the calls made so far, so each case
        // ends at the same point.
        fake.failAt("storeGet", fake.calls("storeGet") + 1, c.number);
        EXPECT_EQ(Read(), 1);
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        EXPECT_EQ(fake.messageBoxes[0].text, c.text);
        EXPECT_EQ(fake.messageBoxes[0].title, "The Unofficial Vorka Screensaver");
        EXPECT_EQ(fake.messageBoxes[0].style, 4112);
        // Windows shows the pointer while its display count is zero or more.
        EXPECT_GE(fake.cursorCount(), 0) << "the pointer is shown before the box";
    }
    EXPECT_TRUE(fake.storeWrites.empty());
}

// A directory that cannot be searched is an error that ends the program, unlike a directory where
// the check picture is simply absent.
TEST_F(ReadRegistryTest, AnUnsearchableSiblingDirectoryIsError76) {
    fake.setStore(process::SiblingAppName, process::Section, "Path", "/locked/");
    fake.setUnsearchable("/locked");
    EXPECT_EQ(Read(), 1);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    // rfind with position 0 can only match at the start, so this compares the beginning of the
    // message and leaves the rest to the test above.
    EXPECT_EQ(fake.messageBoxes[0].text.rfind("An error has occured: Error 76 in ReadRegistry", 0), 0u);
}

// The 1 passed in is the new PWProtected value. The volume is turned back from its offset, -1500 +
// 4000 = 2500, and the keys that are not read go out with their fixed values.
TEST_F(ReadRegistryTest, DialogOkWritesEveryKeyInOrder) {
    Store("PWProtected", "0");
    Store("Volume", "2500");
    Read();
    settings::WriteDialogSettings(saver, 1);
    std::vector<std::string> keys;
    for (const auto& w : fake.storeWrites) keys.push_back(w.key + "=" + w.value);
    EXPECT_EQ(keys, (std::vector<std::string>{"PWProtected=1", "BackgroundNoise=1", "Thunder=1", "SoundEffects=1",
                                              "Volume=2500", "Force800x600=0", "SoundEnabled=0", "SceneMinutes=0",
                                              "FirstScene=0", "UseV1Scenes=0"}));
    fake.storeWrites.clear();
    // The first call left PWProtected at 1, so the same value is no change now and the list starts
    // with the next key.
    settings::WriteDialogSettings(saver, 1);
    EXPECT_EQ(fake.storeWrites.front().key, "BackgroundNoise") << "PWProtected is written only when it changes";
}

}  // namespace
}  // namespace vorka
