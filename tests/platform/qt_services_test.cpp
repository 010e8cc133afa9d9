// The non-window services of the real platform: the INI store, case-insensitive files, pictures,
// clock and random numbers.
#include <gtest/gtest.h>

#include "platform/InChildProcess.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "app/Install.h"
#include "platform/qt/DecodeBudget.h"
#include "platform/qt/IniStore.h"
#include "platform/qt/PosixFiles.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtPictures.h"

namespace fs = std::filesystem;
using namespace vorka;
using namespace vorka::qtplatform;

namespace {

// Gives a test a fresh directory under the system's temporary directory and removes it with its
// contents at the end of the scope. Tests declare it before the stores that work in it, so those
// are destroyed while it still exists.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X in the buffer it is given and returns a pointer to that same
        // buffer, so the template has to be a writable string, and the result is copied into path_
        // before the buffer goes.
        std::string tmpl = (fs::temp_directory_path() / "vorka-qt-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overloads keep the destructor from throwing. Owner permissions are added
        // back to the directory first, since removing entries needs them, and remove_all deletes
        // links themselves and not their targets, so a link to /dev/zero costs nothing.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Binary mode hands back the bytes as stored, which the CR LF comparisons rely on. A file that
// cannot be opened reads as an empty string, so an expected non-empty text also proves that the
// file exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the contents of an existing file and follows a link, but does not create missing parent
// directories; tests make those first.
void writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

using vorka::testing::errorOf;
using vorka::testing::InChildProcess;

// What stands in a file's place instead of a regular file, made by a test.
enum class NotAFile { Fifo, LinkToFifo, LinkToDevZero, Directory };

// LinkToFifo leaves two entries, the link and the FIFO it points to under the name path + ".fifo",
// which tests that count the files in a directory have to allow for.
void makeInPlace(NotAFile what, const std::string& path) {
    switch (what) {
    case NotAFile::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); return;
    case NotAFile::LinkToFifo:
        ASSERT_EQ(::mkfifo((path + ".fifo").c_str(), 0600), 0);
        fs::create_symlink(path + ".fifo", path);
        return;
    case NotAFile::LinkToDevZero: fs::create_symlink("/dev/zero", path); return;
    case NotAFile::Directory: fs::create_directory(path); return;
    }
}

// Points XDG_CONFIG_HOME somewhere else for one test.
class ConfigHome {
public:
    // The old value is copied into a string because the pointer from getenv may no longer hold it
    // once setenv has run. The comma puts both assignments under the if, so had_ is true exactly
    // when there was a value.
    explicit ConfigHome(const std::string& dir) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old, had_ = true;
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~ConfigHome() {
        if (had_) ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    std::string old_;
    // Tells a variable that was unset from one that was set to an empty string, as old_ is empty
    // in both cases.
    bool had_ = false;
};

const std::string kApp = "Unofficial Vorka 2 Screen Saver";

// A GIF of one image whose every pixel (as far as its data goes: one pixel) is colour number 0.
// Sizes are what the file claims; tables are padded to a power of two.
struct GifSpec {
    int screenWidth = 1, screenHeight = 1;
    std::vector<uint32_t> global = {};  // the screen's table, none when empty
    // May lie outside the table on purpose: one test gives number 3 with a table of two colours
    // and expects a black border.
    int background = 0;            // a colour number of the screen's table
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<uint32_t> local = {};  // the image's own table, none when empty
};

// Writes the pieces in the order a reader consumes them: signature, screen size and flags, the
// screen's table, the image's place and flags, its own table, then the pixel data. The sizes go in
// unchecked, so a file of a few dozen bytes can claim a huge picture.
std::string gifBytes(const GifSpec& g) {
    std::string out = "GIF89a";
    // Two bytes, low byte first: 4097 is 0x1001 and goes out as 0x01, 0x10.
    const auto word = [&](int v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
    // Finds the smallest power of two, at least 2, that holds the colours and returns its exponent
    // less one. One or two colours give 0, three give 1, and 256 give 7.
    const auto table = [&](const std::vector<uint32_t>& colours) -> int {  // the size bits of the flags
        int bits = 1;
        while ((1u << bits) < colours.size()) ++bits;
        return bits - 1;
    };
    const auto colourTable = [&](std::vector<uint32_t> colours) {
        // Fills up to the size that the flags announce, 2 to the power of table + 1, with black. A
        // single red thus becomes two entries, red and black. Without the padding a reader would
        // take the following bytes for colours.
        colours.resize(size_t{1} << (table(colours) + 1), 0u);
        for (uint32_t c : colours) out += char(c >> 16), out += char((c >> 8) & 0xFF), out += char(c & 0xFF);
    };
    word(g.screenWidth), word(g.screenHeight);
    // The high bit says that a table follows and the low bits give its size. Without a table the
    // whole byte is 0 and no colours may be written, so this test and the one on colourTable below
    // must stay alike.
    out += char(g.global.empty() ? 0 : 0x80 | table(g.global));
    out += char(g.background), out += char(0);
    if (!g.global.empty()) colourTable(g.global);
    out += ',';
    word(g.left), word(g.top), word(g.width), word(g.height);
    out += char(g.local.empty() ? 0 : 0x80 | table(g.local));
    if (!g.local.empty()) colourTable(g.local);
    // Codes of two bits plus one: clear, colour 0, end.
    const unsigned char data[] = {2, 2, 0x44, 0x01, 0, ';'};
    // The data is the same whatever size the spec claims, so larger images run out of data after
    // one pixel. The size is given explicitly because the bytes contain a zero.
    out.append(reinterpret_cast<const char*>(data), sizeof data);
    return out;
}

// 256 greys: a full table of its own that holds neither pure red nor pure green.
std::vector<uint32_t> greys() {
    std::vector<uint32_t> t(256);
    // Multiplying by 0x010101 puts the same value in the red, green and blue bytes: 77 is 0x4D and
    // gives 0x4D4D4D. Entry 0 is black, so an image made by gifBytes with this table shows a black
    // pixel.
    for (uint32_t i = 0; i < 256; ++i) t[i] = i * 0x010101u;
    return t;
}

}  // namespace

// ---- Settings store -------------------------------------------------------------------------

TEST(IniStoreTest, RoundTripsValuesUnderAnApplicationNameWithSpaces) {
    TempDir dir;
    // Set before the default-constructed store below, whose path is expected inside this
    // directory. It is destroyed before the TempDir, so the variable is back to its old value when
    // the directory goes.
    ConfigHome home(dir.path());
    IniStore store;
    EXPECT_EQ(store.pathFor(kApp), dir / (kApp + ".ini"));

    // These rows hold what an INI format could trip over: separators, comment signs, brackets,
    // backslashes, line breaks, an empty value and spaces at the edges. The two spellings of the
    // volume key must stay two entries.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Scene Minutes", "5"},
        {"Volume", "4000"},
        {"volume", "lower-case key is another key"},
        {"Path", "/opt/vorka 1/with spaces/"},
        {"Odd", "a=b;c [x] \\ back\\slash"},
        {"Lines", "one\ntwo\rthree"},
        {"Empty", ""},
        {"Padded", "  kept  "},
    };
    for (const auto& [key, value] : values) store.set(kApp, "Preferences", key, value);

    IniStore fresh;  // nothing cached: every value comes from the file
    for (const auto& [key, value] : values) EXPECT_EQ(fresh.get(kApp, "Preferences", key), value) << key;

    // Plain text on disk, keys as written.
    const std::string text = readFile(store.pathFor(kApp));
    // Entries are expected in the order they were set, directly below the section's header and
    // with no blank around the equals sign.
    EXPECT_NE(text.find("[Preferences]\nScene Minutes=5\nVolume=4000\nvolume="), std::string::npos) << text;
}

// The first get runs before any file exists, the next two miss a key and a section in a file that
// does, and the last asks for another application, which has a file of its own. None of them may
// raise an error.
TEST(IniStoreTest, MissingKeysSectionsAndFilesReadEmpty) {
    TempDir dir;
    IniStore store(dir.path());
    EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "");
    store.set(kApp, "Preferences", "Volume", "10");
    EXPECT_EQ(store.get(kApp, "Preferences", "Thunder"), "");
    EXPECT_EQ(store.get(kApp, "Other", "Volume"), "");
    EXPECT_EQ(store.get("Unofficial Vorka Screen Saver", "Preferences", "Volume"), "");
}

TEST(IniStoreTest, FileIsPrivateReplacedWholeAndKeepsOtherEntries) {
    TempDir dir;
    IniStore store(dir.path());
    const std::string path = store.pathFor(kApp);
    // The same key stands in two sections, and a comment and a blank line are present. Only the
    // Volume under [Preferences] may change, and the new SoundEnabled goes to the end of that
    // section, so the full text can be compared below.
    writeFile(path, "; written by hand\n[Other]\nVolume=7\n\n[Preferences]\nThunder=1\nVolume=1\n");
    ::chmod(path.c_str(), 0644);

    store.set(kApp, "Preferences", "Volume", "2");
    store.set(kApp, "Preferences", "SoundEnabled", "0");

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The file started as 0644, so a replacement that took over the old mode would fail here.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(store.get(kApp, "Other", "Volume"), "7");
    EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "2");
    EXPECT_EQ(store.get(kApp, "Preferences", "Thunder"), "1");
    EXPECT_EQ(store.get(kApp, "Preferences", "SoundEnabled"), "0");
    EXPECT_EQ(readFile(path),
              "; written by hand\n[Other]\nVolume=7\n\n[Preferences]\nThunder=1\nVolume=2\nSoundEnabled=0\n");
    // No temporary file is left behind.
    int files = 0;
    // Counts every entry in the directory, so a lock file left beside the store would be noticed
    // as well.
    for (const auto& entry : fs::directory_iterator(dir.path())) (void)entry, ++files;
    EXPECT_EQ(files, 1);
}

TEST(IniStoreTest, CreatesTheConfigurationDirectoryAndFailsWhenItCannot) {
    TempDir dir;
    // Neither level of a/b exists, so the first write has to make both of them.
    IniStore nested(dir / "a/b");
    nested.set(kApp, "Preferences", "Volume", "3");
    EXPECT_EQ(nested.get(kApp, "Preferences", "Volume"), "3");

    writeFile(dir / "file", "x");
    // A regular file stands where a directory is needed, so the path cannot be created by any
    // user, root included, and the write has to report it.
    IniStore blocked(dir / "file/sub");
    EXPECT_NE(errorOf([&] { blocked.set(kApp, "Preferences", "Volume", "3"); }), 0);
}

// A store that cannot be read is never rebuilt from nothing: the write fails and the file stays.
TEST(IniStoreTest, AStoreWhoseFileIsADirectoryIsLeftAsItIs) {
    TempDir dir;
    IniStore store(dir.path());
    fs::create_directory(store.pathFor(kApp));
    EXPECT_EQ(errorOf([&] { store.set(kApp, "Preferences", "Volume", "1"); }), err::PermissionDenied);
    EXPECT_TRUE(fs::is_directory(store.pathFor(kApp)));
    // Reading and writing differ on purpose: a get on the same store answers with an empty value,
    // where the set above raised PermissionDenied.
    EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "");
}

TEST(IniStoreTest, AnUnreadableStoreIsNeverRewritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file (ctest runs this as an unprivileged user)";
    TempDir dir;
    IniStore store(dir.path());
    const std::string path = store.pathFor(kApp);
    writeFile(path, "[Preferences]\nVolume=3000\nThunder=1\n");
    ::chmod(path.c_str(), 0);
    // If an unreadable file counted as an empty one, this write would build a new file holding
    // just Volume and Thunder would be lost. The mode is put back afterwards so that the test can
    // compare the contents.
    EXPECT_EQ(errorOf([&] { store.set(kApp, "Preferences", "Volume", "1"); }), err::PermissionDenied);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(readFile(path), "[Preferences]\nVolume=3000\nThunder=1\n");
}

// What is not a regular file, or is far larger than any settings file, is a store that cannot be
// read: its keys read as missing (or as what the program keeps in memory), it is answered at once,
// and a write neither waits on it nor replaces it.
TEST(IniStoreTest, AStoreThatIsNotARegularFileOrTooLargeIsUnreadableAtOnceAndKept) {
    // Starts with a well-formed Volume=3000 and then grows past 2 MB. A store that read just the
    // beginning would answer 3000, where the test expects the fallback of 1234.
    const std::string large = "[Preferences]\nVolume=3000\n; padding\n" + std::string(2 * 1024 * 1024, 'x') + "\n";
    struct Case {
        const char* what;
        std::optional<NotAFile> inPlace;  // else the large file
    };
    const Case cases[] = {{"a FIFO", NotAFile::Fifo},
                          {"a link to a FIFO", NotAFile::LinkToFifo},
                          {"a link to /dev/zero", NotAFile::LinkToDevZero},
                          {"a 2 MB file", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        IniStore store(dir.path());
        const std::string path = store.pathFor(kApp);
        if (c.inPlace) makeInPlace(*c.inPlace, path);
        else writeFile(path, large);
        // Kept in memory by this store object. With it, a get shows that the unreadable file was
        // passed over, and Thunder, which has no fallback, shows that other keys stay empty.
        store.setFallback(kApp, "Preferences", "Volume", "1234");

        // A store that waited on the FIFO or read /dev/zero without end would hang the whole test
        // run, so the calls are made in a child process and an empty result means they did not
        // finish. The gets report through the return value: -1 for the fallback, -2 for the
        // missing key, otherwise the number raised by the write.
        const std::optional<int32_t> written = InChildProcess([&] {
            if (store.get(kApp, "Preferences", "Volume") != "1234") return -1;
            if (store.get(kApp, "Preferences", "Thunder") != "") return -2;
            return errorOf([&] { store.set(kApp, "Preferences", "Volume", "1"); });
        });
        EXPECT_EQ(written, std::optional<int32_t>(err::PermissionDenied)) << "(none: the store was waited on or read without end)";
        if (c.inPlace == NotAFile::Fifo) {
            EXPECT_EQ(fs::status(path).type(), fs::file_type::fifo);
        } else if (c.inPlace) {
            EXPECT_TRUE(fs::is_symlink(path));
        } else {
            // Compared inside EXPECT_TRUE so that a failure does not print two texts of 2 MB each.
            EXPECT_TRUE(readFile(path) == large) << "the large file was rewritten";
        }
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) (void)entry, ++files;
        // A link to a FIFO accounts for two entries, the link and its target; the other cases have
        // one.
        EXPECT_EQ(files, c.inPlace == NotAFile::LinkToFifo ? 2 : 1) << "no temporary file is left";
    }
}

// The settings record is many gets in a row: while a reading is held the file is read once, and
// that one version (with the holder's own writes) is what every get sees.
TEST(IniStoreTest, AHeldReadingReadsEachFileOnceAndSeesItsOwnWrites) {
    TempDir dir;
    IniStore store(dir.path());
    const std::string path = store.pathFor(kApp);
    const std::vector<std::string> keys = {"Path", "UseV1Scenes", "PWProtected", "Password", "Volume",
                                           "Force800x600", "SoundEnabled", "SceneMinutes"};
    std::string text = "[Preferences]\n";
    // The value of a key is its index, so Volume, the fifth key, reads as 4 and a mixed-up key
    // shows as a wrong number.
    for (size_t i = 0; i < keys.size(); ++i) text += keys[i] + "=" + std::to_string(i) + "\n";
    writeFile(path, text);
    writeFile(store.pathFor("Unofficial Vorka Screen Saver"), "[Preferences]\nPath=/v1/\n");

    EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "4");
    EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "4");
    EXPECT_EQ(store.contentReads(), 2) << "without a held reading every get reads";
    {
        // The reading is held until the end of this block. The counter is compared with its value
        // at the start, because the two plain gets above have already raised it to 2.
        const platform::HeldReading reading(store);
        const int before = store.contentReads();
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.get(kApp, "Preferences", keys[i]), std::to_string(i));
        EXPECT_EQ(store.get("Unofficial Vorka Screen Saver", "Preferences", "Path"), "/v1/");
        EXPECT_EQ(store.get(kApp, "Preferences", "Missing"), "");
        // Ten gets over two files cost two reads. The missing key must not cause another one,
        // since the version held already tells that it is absent.
        EXPECT_EQ(store.contentReads() - before, 2) << "each file once";

        // Changes the file behind the store's back. The held version must go on answering 4 until
        // the store itself writes.
        writeFile(path, "[Preferences]\nVolume=changed outside\n");
        EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "4") << "one version for the whole reading";
        store.set(kApp, "Preferences", "Thunder", "1");  // reads the file as it is now, under its lock
        EXPECT_EQ(store.get(kApp, "Preferences", "Thunder"), "1");
        // The write took in the file as it stood on disk, so its version replaces the held one:
        // the outside change appears together with Thunder. That one extra reading makes the count
        // 3, and the two gets after the write add none.
        EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "changed outside");
        EXPECT_EQ(store.contentReads() - before, 3) << "the write's own reading, and no more";
    }
    writeFile(path, "[Preferences]\nVolume=after\n");
    EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "after") << "a released reading is gone";
}

// A byte order mark sits directly before the first section header; taken as part of the line it
// would hide [Preferences] and both gets would come back empty. With CR LF the value must be 3000
// without a trailing CR, and the added Thunder line must end like the lines already there.
TEST(IniStoreTest, ByteOrderMarkAndLineEndsAreReadAndKept) {
    struct Case {
        const char* what;
        std::string bom, eol;
    };
    const Case cases[] = {{"plain", "", "\n"}, {"CR LF", "", "\r\n"}, {"BOM", "\xEF\xBB\xBF", "\n"},
                          {"BOM and CR LF", "\xEF\xBB\xBF", "\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        IniStore store(dir.path());
        const std::string path = store.pathFor(kApp);
        const std::string e = c.eol;
        writeFile(path, c.bom + "[Preferences]" + e + "Volume=3000" + e + "SoundEnabled=1" + e);
        EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "3000");
        EXPECT_EQ(store.get(kApp, "Preferences", "SoundEnabled"), "1");
        store.set(kApp, "Preferences", "Volume", "2750");
        store.set(kApp, "Preferences", "Thunder", "1");
        EXPECT_EQ(readFile(path), c.bom + "[Preferences]" + e + "Volume=2750" + e + "SoundEnabled=1" + e +
                                      "Thunder=1" + e);
    }
}

// Renaming a new file over the link would turn the link into a regular file and leave the target
// stale, so the write has to follow the link first and do its replacing there.
TEST(IniStoreTest, AStoreReachedThroughALinkIsWrittenToItsTarget) {
    struct Case {
        const char* what;
        bool relative;
        bool targetExists;
    };
    const Case cases[] = {{"absolute link", false, true}, {"relative link", true, true}, {"dangling link", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir / "config");
        fs::create_directories(dir / "dotfiles");
        const std::string target = dir / "dotfiles/vorka.ini";
        if (c.targetExists) writeFile(target, "[Preferences]\nThunder=1\nVolume=3000\n");
        IniStore store(dir / "config");
        const std::string link = store.pathFor(kApp);
        // A relative target counts from the directory that holds the link, so config/../dotfiles
        // leads to the file whatever the working directory is. In the dangling case nothing is
        // there yet, and the write creates the target with just the section and the one key.
        fs::create_symlink(c.relative ? fs::path("../dotfiles/vorka.ini") : fs::path(target), link);

        store.set(kApp, "Preferences", "Volume", "1000");
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(readFile(target), c.targetExists ? "[Preferences]\nThunder=1\nVolume=1000\n" : "[Preferences]\nVolume=1000\n");
        EXPECT_EQ(store.get(kApp, "Preferences", "Volume"), "1000");
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir / "dotfiles")) (void)entry, ++files;
        EXPECT_EQ(files, 1) << "the temporary file lived beside the target";
    }
}

TEST(IniStoreTest, TemporaryFilesOfAKilledWriterAreRemovedByTheNextWrite) {
    TempDir dir;
    IniStore store(dir.path());
    const std::string path = store.pathFor(kApp);
    writeFile(path, "[Preferences]\nVolume=3000\n");
    // The names are the store's own file name, a dot and six characters, and the contents break
    // off in the middle of a key, as after a writer killed halfway through. They must be removed
    // and not read.
    for (const char* stale : {".a1B2c3", ".zzzzzz"}) writeFile(path + stale, "[Preferences]\nVol");
    writeFile(path + ".bak", "kept");         // not a temporary file of ours
    writeFile(dir / "other.ini.a1B2c3", "kept");  // another store's
    store.set(kApp, "Preferences", "Volume", "1");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
    // Compares the complete set of names, so both a stale file left over and a neighbour's file
    // removed too eagerly would show. The suffix .bak has three characters and other.ini belongs
    // to another store, so both stay.
    EXPECT_EQ(names, (std::set<std::string>{kApp + ".ini", kApp + ".ini.bak", "other.ini.a1B2c3"}));
}

// Processes that write at once each keep their keys: every write changes the file it read.
TEST(IniStoreTest, WritersAtTheSameTimeNeverLoseEachOthersKeys) {
    TempDir dir;
    constexpr int kWriters = 4, kKeys = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Built after the fork, so the writers share no store object and can meet only through
            // the file. Without a lock around reading and replacing, one writer would put back a
            // version that lacks the keys another had just added.
            IniStore store(dir.path());
            int failures = 0;
            for (int k = 0; k < kKeys; ++k) {
                try {
                    store.set(kApp, "Preferences", "W" + std::to_string(w) + "K" + std::to_string(k), std::to_string(k));
                } catch (...) {
                    ++failures;
                }
            }
            ::_exit(failures);
        }
        children.push_back(pid);
    }
    // Waits for all the writers before the file is read, so the count below is taken from the
    // final version.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    IniStore store(dir.path());
    // Counts the matches and compares once: 4 writers with 25 keys give 100, and a smaller number
    // tells directly how many keys were lost.
    int found = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            found += store.get(kApp, "Preferences", "W" + std::to_string(w) + "K" + std::to_string(k)) == std::to_string(k);
    EXPECT_EQ(found, kWriters * kKeys);
}

// ---- Default paths --------------------------------------------------------------------------

TEST(InstallTest, DefaultPathsAreRecordedOnceAndKeptInMemoryWhenTheStoreCannotTakeThem) {
    TempDir program;
    fs::create_directories(program / "saver");
    fs::create_directories(program / "v1");
    const std::string saverDir = (fs::path(program.path()) / "saver").string() + "/";
    const std::string v1Dir = (fs::path(program.path()) / "v1").string() + "/";
    const std::string sibling = "Unofficial Vorka Screen Saver";

    TempDir writable;
    IniStore store(writable.path());
    // The sibling already has a path, while this application has none. The installation must fill
    // in the missing one and leave the other as it is.
    store.set(sibling, "Preferences", "Path", "/opt/elsewhere/");
    app::InstallUserDefaults(store, app::DataDirectories(program.path()));
    // Asks a new store object, which can know the value only from the file, so a value kept merely
    // in the first store's memory would not pass.
    EXPECT_EQ(IniStore(writable.path()).get(kApp, "Preferences", "Path"), saverDir) << "recorded in the file";
    EXPECT_EQ(store.get(sibling, "Preferences", "Path"), "/opt/elsewhere/") << "never overwritten";

    TempDir blocked;
    IniStore unwritable(blocked.path());
    // A directory in the file's place blocks reading and writing for root too, which a file mode
    // would not do, so this part needs no skip.
    fs::create_directory(unwritable.pathFor(kApp));  // the store's file is a directory
    EXPECT_NO_THROW(app::InstallUserDefaults(unwritable, app::DataDirectories(program.path())));
    EXPECT_EQ(unwritable.get(kApp, "Preferences", "SoundEnabled"), "1") << "a first install's settings too";
    EXPECT_EQ(unwritable.get(kApp, "Preferences", "Path"), saverDir) << "kept in memory";
    EXPECT_EQ(unwritable.get(sibling, "Preferences", "Path"), v1Dir);
    // A second store on the same directory finds nothing, which shows that the answers above came
    // from the memory of the first object.
    EXPECT_EQ(IniStore(blocked.path()).get(kApp, "Preferences", "Path"), "") << "nothing on disk";
}

// The start of a ~/.xscreensaver as XScreenSaver writes it, up to the last entry of its list.
const std::string kPreferencesUpToTheLastHack =
        "# XScreenSaver Preferences File\n"
        "mode:\t\tone\n"
        "selected:\t2\n"
        "programs:\t\t\t\t\t\t\t      \\\n"
        "\t\t\t\t  maze -root\t\t\t\t    \\n\\\n"
        "  GL:\t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n";

TEST(InstallTest, TheHackJoinsXScreenSaversProgramsAsTheirLastEntry) {
    const std::string before = kPreferencesUpToTheLastHack +
        "\t\t\t\t  xanalogtv -root\t\t\t    \\n\\n\n"
        "\n"
        "pointerPollTime:    0:00:05\n";
    const std::string after = app::WithHackInPrograms(before, app::HackCommand);
    EXPECT_EQ(after, kPreferencesUpToTheLastHack +
              "\t\t\t\t  xanalogtv -root\t\t\t    \\n\\\n"
              "\t\t\t\t  \"Unofficial Vorka 2\"  vorka2saver -root\t\t\t\t    \\n\\n\n"
              "\n"
              "pointerPollTime:    0:00:05\n");
    EXPECT_EQ(app::WithHackInPrograms(after, app::HackCommand), after) << "added once";
    const std::string noPrograms = "mode: random\ntimeout: 0:10:00\n";
    // Without a programs entry there is no list to join, and the text comes back unchanged instead
    // of gaining a list.
    EXPECT_EQ(app::WithHackInPrograms(noPrograms, app::HackCommand), noPrograms);
}

// XScreenSaver lists an entry by its quoted name, else by its program's name ("Vorka2saver").
TEST(InstallTest, AnEntryOfTheSaverWithoutItsNameGetsItInPlace) {
    struct Case {
        const char* why;
        std::string before, after;
    };
    // An unnamed entry gets the name before its command, while its disabling dash and its options
    // stay in place. A name the user has chosen is left alone. The program's name must match as a
    // whole word: vorka2saver-x is another program, so our entry is still added after it.
    const std::string named = "\"Unofficial Vorka 2\"  ";
    const Case cases[] = {
        {"an earlier setup's entry", "programs: \\\n  vorka2saver -root \\n\\\n  maze -root \\n\\n\n",
         "programs: \\\n  " + named + "vorka2saver -root \\n\\\n  maze -root \\n\\n\n"},
        {"disabled, with options", "programs: \\\n- vorka2saver -root --no-sound \\n\\n\n",
         "programs: \\\n- " + named + "vorka2saver -root --no-sound \\n\\n\n"},
        {"a name of the user's", "programs: \\\n  \"Mine\" vorka2saver -root \\n\\n\n",
         "programs: \\\n  \"Mine\" vorka2saver -root \\n\\n\n"},
        {"another program with the name in it", "programs: \\\n  vorka2saver-x -root \\n\\n\n",
         "programs: \\\n  vorka2saver-x -root \\n\\\n\t\t\t\t  " + named + "vorka2saver -root\t\t\t\t    \\n\\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(app::WithHackInPrograms(c.before, app::HackCommand), c.after);
    }
}

TEST(InstallTest, TheXScreenSaverFileIsChangedOnlyWhenItExists) {
    TempDir home;
    EXPECT_EQ(app::AddHackToXScreenSaver(home.path()), app::XScreenSaverEdit::NoFile);
    EXPECT_FALSE(fs::exists(home / ".xscreensaver")) << "no file of ours where the user has none";
    writeFile(home / ".xscreensaver", "programs:\t\\\n  maze -root \\n\\n\nmode: one\n");
    ::chmod((home / ".xscreensaver").c_str(), 0640);
    EXPECT_EQ(app::AddHackToXScreenSaver(home.path()), app::XScreenSaverEdit::Added);
    EXPECT_EQ(readFile(home / ".xscreensaver"),
              "programs:\t\\\n  maze -root \\n\\\n\t\t\t\t  \"Unofficial Vorka 2\"  vorka2saver -root\t\t\t\t    \\n\\n\nmode: one\n");
    struct stat st {};
    ASSERT_EQ(::stat((home / ".xscreensaver").c_str(), &st), 0);
    // The user's own mode survives the edit, unlike the settings store, whose file always ends up
    // as 0600.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The entry the saver's line becomes, before its line end: XScreenSaver's own columns.
static std::string OurEntry(const std::string& ending) { return std::string("\t\t\t\t  ") + app::HackCommand + "\t\t\t\t    " + ending; }

TEST(InstallTest, TheHackJoinsEachShapeOfListWithNothingElseChanged) {
    const struct {
        const char* shape;
        std::string before, after;
    } cases[] = {
        // XScreenSaver 6 ends every entry with "\n\" and the list with a blank line.
        {"XScreenSaver 6", kPreferencesUpToTheLastHack +
         "-\t\t\t\t  xanalogtv -root\t\t\t    \\n\\\n"
         "\n"
         "pointerPollTime:    0:00:05\n",
         kPreferencesUpToTheLastHack +
         "-\t\t\t\t  xanalogtv -root\t\t\t    \\n\\\n" +
             OurEntry("\\n\\\n") +
             "\n"
             "pointerPollTime:    0:00:05\n"},
        {"XScreenSaver 6, the list last in the file",
         "programs:\t\\\n  maze -root\t\\n\\\n",
         "programs:\t\\\n  maze -root\t\\n\\\n" + OurEntry("\\n\\\n")},
        {"CR LF", "programs:\t\\\r\n  maze -root \\n\\n\r\nmode: one\r\n",
         "programs:\t\\\r\n  maze -root \\n\\\r\n" + OurEntry("\\n\\n\r\n") + "mode: one\r\n"},
        {"CR LF, XScreenSaver 6", "programs:\t\\\r\n  maze -root \\n\\\r\n\r\nmode: one\r\n",
         "programs:\t\\\r\n  maze -root \\n\\\r\n" + OurEntry("\\n\\\r\n") + "\r\nmode: one\r\n"},
    };
    for (const auto& c : cases) {
        TempDir home;
        writeFile(home / ".xscreensaver", c.before);
        EXPECT_EQ(app::AddHackToXScreenSaver(home.path()), app::XScreenSaverEdit::Added) << c.shape;
        EXPECT_EQ(readFile(home / ".xscreensaver"), c.after) << c.shape;
        // The second run has to recognise the entry the first one wrote, in whichever shape it was
        // written, or a repeated setup would add the saver again.
        EXPECT_EQ(app::AddHackToXScreenSaver(home.path()), app::XScreenSaverEdit::Unchanged) << c.shape;
        EXPECT_EQ(readFile(home / ".xscreensaver"), c.after) << c.shape << ": added once";
    }
}

TEST(InstallTest, AnXScreenSaverFileThatIsALinkIsEditedWhereItPointsAndStaysALink) {
    TempDir home;
    fs::create_directory(home / "dotfiles");
    writeFile(home / "dotfiles/xscreensaver", "programs:\t\\\n  maze -root \\n\\n\n");
    // The link is relative and so resolves from the home directory that holds it. The edit must
    // not resolve it from the working directory, where no such file need exist.
    fs::create_symlink("dotfiles/xscreensaver", home / ".xscreensaver");
    EXPECT_EQ(app::AddHackToXScreenSaver(home.path()), app::XScreenSaverEdit::Added);
    ASSERT_TRUE(fs::is_symlink(home / ".xscreensaver")) << "the link was replaced by a file";
    EXPECT_EQ(fs::read_symlink(home / ".xscreensaver"), "dotfiles/xscreensaver");
    EXPECT_EQ(readFile(home / "dotfiles/xscreensaver"), "programs:\t\\\n  maze -root \\n\\\n" + OurEntry("\\n\\n\n"));
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(home.path())) left.push_back(entry.path().filename());
    // The three entries are the dotfiles directory, the file in it and the link; a temporary file
    // in either directory would make it four.
    EXPECT_EQ(left.size(), 3u) << "no temporary file left beside the link or its target";
}

// The directory is still writable, so putting a new file in place by a rename would succeed in
// spite of mode 0444. The refusal therefore cannot be left to that step failing, and both text and
// mode are checked afterwards.
TEST(InstallTest, AnXScreenSaverFileTheUserMadeReadOnlyIsLeftAlone) {
    TempDir home;
    const std::string text = "programs:\t\\\n  maze -root \\n\\n\n";
    writeFile(home / ".xscreensaver", text);
    ::chmod((home / ".xscreensaver").c_str(), 0444);
    EXPECT_EQ(app::AddHackToXScreenSaver(home.path()), app::XScreenSaverEdit::ReadOnly);
    EXPECT_EQ(readFile(home / ".xscreensaver"), text);
    struct stat st {};
    ASSERT_EQ(::stat((home / ".xscreensaver").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// ---- Files ----------------------------------------------------------------------------------

class PosixFilesTest : public ::testing::Test {
protected:
    // Two of the names differ only in case, so the temporary directory must lie on a
    // case-sensitive file system. Elsewhere the second write would land in the first file and the
    // tests on exact names would not hold.
    void SetUp() override {
        writeFile(dir / "Vorka.BMP", "upper");
        writeFile(dir / "vorka.bmp", "lower");
        writeFile(dir / "Other.gif", "gif");
        fs::create_directory(dir / "Sub");
    }
    TempDir dir;
    PosixFiles files;
};

// An exact match wins even when another spelling sorts earlier: vorka.bmp resolves to itself, not
// to Vorka.BMP. With no exact match, VORKA.BMP fits both files and the order of the names decides.
// A missing file, a missing directory and an empty path all give an empty string.
TEST_F(PosixFilesTest, ResolveTakesTheExactNameFirstThenTheFirstMatchInSortedOrder) {
    const struct {
        std::string asked, expected;
    } cases[] = {
        {"vorka.bmp", "vorka.bmp"},
        {"Vorka.BMP", "Vorka.BMP"},
        {"VORKA.BMP", "Vorka.BMP"},  // 'V' sorts before 'v'
        {"other.GIF", "Other.gif"},
        {"missing.bmp", ""},
        {"nodir/Vorka.BMP", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.resolve(dir / c.asked), c.expected.empty() ? "" : dir / c.expected) << c.asked;
    EXPECT_EQ(files.resolve(""), "");
}

// Uses the same matching as resolve but returns the bare name without its directory.
TEST_F(PosixFilesTest, LookupNameGivesTheOnDiskNameOfFilesOnly) {
    EXPECT_EQ(files.lookupName(dir / "VORKA.bmp"), "Vorka.BMP");
    EXPECT_EQ(files.lookupName(dir / "vorka.bmp"), "vorka.bmp");
    EXPECT_EQ(files.lookupName(dir / "OTHER.GIF"), "Other.gif");
    EXPECT_EQ(files.lookupName(dir / "none.gif"), "");
    // The name matches the directory Sub when case is ignored, so the empty answer comes from the
    // check on the file's kind and not from a failed match.
    EXPECT_EQ(files.lookupName(dir / "sub"), "");  // a directory is not a file
    EXPECT_EQ(files.lookupName(dir / "missing/vorka.bmp"), "") << "a missing directory holds no match";
}

TEST_F(PosixFilesTest, AppendLineAddsCrLfLinesAndRefusesSymlinksAndMissingDirectories) {
    const std::string log = dir / "error.log";
    EXPECT_TRUE(files.appendLine(log, "first"));
    EXPECT_TRUE(files.appendLine(log, "second"));
    EXPECT_EQ(readFile(log), "first\r\nsecond\r\n");

    const std::string link = dir / "link.log";
    fs::create_symlink(log, link);
    // The refusal is reported by the return value, and the target is read again to show that
    // nothing was written through the link before it was refused.
    EXPECT_FALSE(files.appendLine(link, "through the link"));
    EXPECT_EQ(readFile(log), "first\r\nsecond\r\n");

    EXPECT_FALSE(files.appendLine(dir / "missing/error.log", "x"));

    if (::geteuid() != 0) {  // root writes into read-only directories anyway
        fs::create_directory(dir / "ro");
        ::chmod((dir / "ro").c_str(), 0555);
        EXPECT_FALSE(files.appendLine(dir / "ro/error.log", "x"));
    }
}

// The error log is written only into a regular file: a FIFO in its place, with or without a
// reader, neither holds the program nor takes its lines.
TEST_F(PosixFilesTest, AppendLineNeverWaitsOnAFifoNorWritesIntoOne) {
    // Both situations are needed. Without a reader, an ordinary open for writing waits until one
    // comes; with a reader it succeeds at once, and the line would vanish into the pipe.
    for (const bool withReader : {false, true}) {
        SCOPED_TRACE(withReader ? "a FIFO with a reader" : "a FIFO without one");
        const std::string log = dir / (withReader ? "read.log" : "unread.log");
        ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
        const std::optional<int32_t> result = InChildProcess([&] {
            // O_NONBLOCK lets this open return although nobody has the FIFO open for writing. The
            // descriptor stays open during appendLine, so that a write would have somewhere to go.
            const int reader = withReader ? ::open(log.c_str(), O_RDONLY | O_NONBLOCK) : -1;
            if (withReader && reader < 0) return -1;
            const bool appended = files.appendLine(log, "a line");
            char buffer[16];
            // Looks for bytes in the pipe itself, so a line that was written but reported as
            // refused is still noticed. With nothing written the non-blocking read returns at once
            // with no data.
            const bool took = reader >= 0 && ::read(reader, buffer, sizeof buffer) > 0;
            return appended || took ? 1 : 0;
        });
        EXPECT_EQ(result, std::optional<int32_t>(0)) << "(none: appendLine waited on the FIFO)";
    }
}

// ---- Pictures -------------------------------------------------------------------------------

TEST(QtPicturesTest, LoadsBmpAndGifByCaseInsensitiveNameAsXrgb) {
    TempDir dir;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(0x10, 0x20, 0x30));
    image.setPixel(2, 1, qRgb(0xFF, 0x80, 0x01));
    ASSERT_TRUE(image.save(QString::fromStdString(dir / "Scene.BMP"), "BMP"));
    // A 1 x 1 GIF whose only pixel is palette entry 0, pure red.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                                 ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};
    writeFile(dir / "Red.gif", std::string(reinterpret_cast<const char*>(gif), sizeof gif));

    PosixFiles files;
    QtPictures pictures(files);
    const platform::Picture bmp = pictures.load(dir / "scene.bmp");
    ASSERT_EQ(bmp.width, 3);
    ASSERT_EQ(bmp.height, 2);
    // Colours come back as 0xRRGGBB with a zero top byte, although qRgb puts 0xFF there, so alpha
    // must have been removed on the way.
    EXPECT_EQ(bmp.at(0, 0), 0x102030u);
    EXPECT_EQ(bmp.at(2, 1), 0xFF8001u);

    const platform::Picture red = pictures.load(dir / "RED.GIF");
    ASSERT_EQ(red.width, 1);
    EXPECT_EQ(red.at(0, 0), 0xFF0000u);
    EXPECT_TRUE(red.indexed());  // palettised files keep one byte per pixel

    // Two colours are set and the pixels alternate between them, so x = 3 has number 3 % 2 = 1 and
    // the second colour. The loaded palette is expected to have 256 entries however few the image
    // uses.
    QImage palettised(4, 1, QImage::Format_Indexed8);
    palettised.setColorTable({qRgb(0, 0, 0), qRgb(0x11, 0x22, 0x33)});
    for (int x = 0; x < 4; ++x) palettised.setPixel(x, 0, x % 2);
    ASSERT_TRUE(palettised.save(QString::fromStdString(dir / "eight.bmp"), "BMP"));
    const platform::Picture eight = pictures.load(dir / "eight.bmp");
    ASSERT_TRUE(eight.indexed());
    EXPECT_EQ(eight.palette.size(), 256u);
    EXPECT_EQ(eight.at(0, 0), 0u);
    EXPECT_EQ(eight.at(3, 0), 0x112233u);
}

TEST(QtPicturesTest, LoadingManyGivesThePicturesInOrderUpToTheFirstFailure) {
    TempDir dir;
    std::vector<std::string> names;
    // The width 5 + i and the red value i * 20 differ from page to page, so a page that ended up
    // in another's place shows up in both checks.
    for (int i = 0; i < 9; ++i) {
        QImage image(5 + i, 3, QImage::Format_Indexed8);
        image.setColorTable({qRgb(0, 0, 0), qRgb(i * 20, 7, 9)});
        image.fill(1);
        names.push_back(dir / ("page" + std::to_string(i) + ".bmp"));
        ASSERT_TRUE(image.save(QString::fromStdString(names.back()), "BMP"));
    }
    writeFile(dir / "broken.gif", "GIF89a but nothing after it");
    PosixFiles files;
    QtPictures pictures(files);

    const platform::PictureBatch all = pictures.loadAll(names);
    EXPECT_FALSE(all.failure);
    ASSERT_EQ(all.pictures.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(all.pictures[i].width, static_cast<int>(5 + i));
        EXPECT_EQ(all.pictures[i].at(2, 1), pictures.load(names[i]).at(2, 1));
    }

    // The batch stores its failure as an exception pointer, and rethrowing is how the number is
    // got out of it. A batch without a failure gives 0; an exception of another type passes
    // through and fails the test.
    const auto failureOf = [](const platform::PictureBatch& batch) {
        try {
            if (batch.failure) std::rethrow_exception(batch.failure);
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    std::vector<std::string> withBroken = names, withMissing = names;
    // Inserted at index 4, the broken file leaves four good pages before it, and the absent one at
    // index 6 leaves six. The good pages behind them must not be returned, even if they had been
    // decoded by then.
    withBroken.insert(withBroken.begin() + 4, dir / "broken.gif");
    withMissing.insert(withMissing.begin() + 6, dir / "absent.gif");
    const platform::PictureBatch broken = pictures.loadAll(withBroken);
    EXPECT_EQ(broken.pictures.size(), 4u);
    EXPECT_EQ(failureOf(broken), err::InvalidPicture);
    const platform::PictureBatch missing = pictures.loadAll(withMissing);
    EXPECT_EQ(missing.pictures.size(), 6u);
    EXPECT_EQ(failureOf(missing), err::FileNotFound);
    EXPECT_FALSE(pictures.loadAll({}).failure);
}

TEST(QtPicturesTest, MissingAndUndecodableFilesRaiseTheirNumbers) {
    TempDir dir;
    writeFile(dir / "broken.gif", "not a picture at all");
    PosixFiles files;
    QtPictures pictures(files);
    EXPECT_EQ(errorOf([&] { pictures.load(dir / "absent.bmp"); }), err::FileNotFound);
    // The name differs in case from the file on disk, so the file is found first and fails only in
    // decoding. That gives a different number from the absent file above.
    EXPECT_EQ(errorOf([&] { pictures.load(dir / "BROKEN.GIF"); }), err::InvalidPicture);
}

// A picture file claims its size in a few bytes: one that claims more than a page can be is
// refused before anything is decoded, as a picture that cannot be decoded.
TEST(QtPicturesTest, APictureLargerThanAPageCanBeIsRefusedBeforeItIsDecoded) {
    TempDir dir;
    struct Case {
        const char* what;
        GifSpec gif;
    };
    const uint32_t red = 0xFF0000u;
    // The last row has a harmless screen and a huge image, so checking the screen's size alone
    // would let it through. The third row is one column over the limit, and the 4096 x 4096
    // picture further down lies exactly on it.
    const Case cases[] = {
        {"a 16383 x 16383 screen holding one pixel", {.screenWidth = 16383, .screenHeight = 16383, .local = {red}}},
        {"the same over the screen's own colours",
         {.screenWidth = 16383, .screenHeight = 16383, .global = {red, 0}, .background = 1}},
        {"a screen one column past 4096 x 4096", {.screenWidth = 4097, .screenHeight = 4096, .local = {red}}},
        {"a 16383 x 16383 image on a one-pixel screen", {.width = 16383, .height = 16383, .local = {red}}},
    };
    PosixFiles files;
    QtPictures pictures(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "bomb.gif";
        writeFile(path, gifBytes(c.gif));
        EXPECT_EQ(errorOf([&] { pictures.load(path); }), err::InvalidPicture);
    }
    // A BMP is refused by the size its header gives (a picture of one bit a pixel, 2 MB on disk,
    // would be 64 MB once decoded).
    QImage mono(4097, 4096, QImage::Format_Mono);
    mono.fill(1);
    ASSERT_TRUE(mono.save(QString::fromStdString(dir / "large.bmp"), "BMP"));
    EXPECT_EQ(errorOf([&] { pictures.load(dir / "large.bmp"); }), err::InvalidPicture);

    // The largest that is allowed still loads, at one byte a pixel.
    writeFile(dir / "largest.gif", gifBytes({.screenWidth = 4096, .screenHeight = 4096, .local = {red}}));
    const platform::Picture largest = pictures.load(dir / "largest.gif");
    EXPECT_EQ(largest.width, 4096);
    // One byte for each of the 4096 * 4096 = 16777216 pixels. The empty pixels array shows that no
    // second copy at four bytes a pixel is kept beside it.
    EXPECT_EQ(largest.indices.size(), size_t{4096} * 4096);
    EXPECT_TRUE(largest.pixels.empty());
}

// An image that covers only part of its screen is drawn over the screen's background colour, and
// the picture keeps one byte a pixel unless the image's own full table leaves no number for that
// colour.
TEST(QtPicturesTest, AnImageSmallerThanItsScreenKeepsOneBytePerPixel) {
    const uint32_t red = 0xFF0000u, green = 0x00FF00u, black = 0u;
    std::vector<uint32_t> greysAndGreen = greys();
    // One grey gives way to green, so this table is just as full but does contain the background
    // colour. Entry 0 is still black, which is what the image's pixel shows.
    greysAndGreen[77] = green;
    struct Case {
        const char* what;
        GifSpec gif;
        bool indexed;
        uint32_t image, border;  // the colours of the image's pixel and of the rest
    };
    // The screen has 48 pixels and the image covers the single one at (3, 2), so the other 47 have
    // to come from the background.
    const GifSpec base{.screenWidth = 8, .screenHeight = 6, .global = {black, green}, .background = 1,
                       .left = 3, .top = 2};
    const auto with = [&](std::vector<uint32_t> local, std::vector<uint32_t> global, int background) {
        GifSpec g = base;
        g.local = std::move(local), g.global = std::move(global), g.background = background;
        return g;
    };
    // An indexed picture needs a number for the border colour. A small table has free numbers to
    // take it, and a full table may contain it already; only 256 colours without green force full
    // pixels. A background number outside the screen's table, or no such table at all, gives
    // black.
    const Case cases[] = {
        {"the screen's own colours", with({}, {red, green}, 1), true, red, green},
        {"the screen's colours, a background they lack", with({}, {red, green}, 3), true, red, black},
        {"a small table of its own", with({red, 0x123456u}, {black, green}, 1), true, red, green},
        {"a small table, no screen table", with({red}, {}, 0), true, red, black},
        {"a full table with the background colour", with(greysAndGreen, {black, green}, 1), true, black, green},
        {"a full table without it", with(greys(), {black, green}, 1), false, black, green},
    };
    TempDir dir;
    PosixFiles files;
    QtPictures pictures(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "part.gif", gifBytes(c.gif));
        const platform::Picture p = pictures.load(dir / "part.gif");
        ASSERT_EQ(p.width, 8);
        ASSERT_EQ(p.height, 6);
        EXPECT_EQ(p.indexed(), c.indexed);
        // The array that is not in use must be empty, so a picture never carries both forms.
        EXPECT_EQ(p.indexed() ? p.pixels.size() : p.indices.size(), 0u);
        EXPECT_EQ(p.at(3, 2), c.image);
        // Two opposite corners, and the pixels directly right of and below the image, which would
        // catch an image drawn one pixel too wide or too high.
        for (const auto& [x, y] : {std::pair{0, 0}, {7, 5}, {4, 2}, {3, 3}}) EXPECT_EQ(p.at(x, y), c.border) << x << "," << y;
    }
}

// What stands in a picture's place but is not a regular file is no picture file at all: the load
// ends at once, as for a missing file, instead of waiting on a FIFO or reading a device.
TEST(QtPicturesTest, WhatIsNotARegularFileIsNotFoundAtOnce) {
    TempDir dir;
    QImage image(4, 3, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(9, 8, 7)});
    image.fill(1);
    ASSERT_TRUE(image.save(QString::fromStdString(dir / "page.bmp"), "BMP"));
    struct Case {
        const char* name;
        NotAFile what;
    };
    // Both kinds of picture name are tried, because the check on the file's kind has to come
    // before either format's reader opens anything.
    const Case cases[] = {{"fifo.gif", NotAFile::Fifo},        {"fifo.bmp", NotAFile::Fifo},
                          {"linked.gif", NotAFile::LinkToFifo}, {"zero.bmp", NotAFile::LinkToDevZero},
                          {"zero.gif", NotAFile::LinkToDevZero}, {"folder.gif", NotAFile::Directory}};
    PosixFiles files;
    QtPictures pictures(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeInPlace(c.what, dir / c.name);
        const std::optional<int32_t> alone = InChildProcess([&] { return errorOf([&] { pictures.load(dir / c.name); }); });
        EXPECT_EQ(alone, std::optional<int32_t>(err::FileNotFound)) << "(none: the load waited or read without end)";
        // Among pages decoded side by side: the ones before it load, and the batch fails the same.
        const std::optional<int32_t> batch = InChildProcess([&] {
            // The page before the bad file must be returned and the one after it must not, so
            // exactly one picture is expected. Any other outcome comes back as -1, which cannot be
            // mistaken for the file's own error number.
            const platform::PictureBatch b = pictures.loadAll({dir / "page.bmp", dir / c.name, dir / "page.bmp"});
            if (b.pictures.size() != 1 || !b.failure) return -1;
            return errorOf([&] { std::rethrow_exception(b.failure); });
        });
        EXPECT_EQ(batch, std::optional<int32_t>(err::FileNotFound)) << "(none: the batch waited or read without end)";
    }
}

TEST(QtPicturesTest, AnUnreadablePictureIsOneThatCannotBeDecoded) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file (ctest runs this as an unprivileged user)";
    TempDir dir;
    writeFile(dir / "locked.gif", gifBytes({.local = {0xFF0000u}}));
    ASSERT_EQ(::chmod((dir / "locked.gif").c_str(), 0), 0);
    PosixFiles files;
    QtPictures pictures(files);
    // The file exists and is a regular one, so the answer differs from the missing files and FIFOs
    // above, which count as not found.
    EXPECT_EQ(errorOf([&] { pictures.load(dir / "locked.gif"); }), err::InvalidPicture);
}

// Each decode takes the bytes it is about to allocate from the budget first: pictures decoded side
// by side never hold more than the budget together, and one larger than the whole budget decodes
// alone.
TEST(QtPicturesTest, PicturesDecodedSideBySideStayWithinTheirMemoryBudget) {
    TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        QImage image(256, 192, QImage::Format_Indexed8);
        image.setColorTable({qRgb(0, 0, 0), qRgb(i, 2, 3)});
        image.fill(1);
        names.push_back(dir / ("page" + std::to_string(i) + ".bmp"));
        ASSERT_TRUE(image.save(QString::fromStdString(names.back()), "BMP"));
    }
    // The picture as Qt decodes it and its copy, a byte a pixel each.
    const size_t onePage = 2 * 256 * 192;
    struct Case {
        const char* what;
        size_t budget, peakAtMost;
    };
    // A budget of 1000 bytes is smaller than any page, yet the pages must still load: each runs
    // alone, so the peak is one page and not the budget. With three pages' worth the peak may
    // reach 294912 bytes but need not.
    const Case cases[] = {{"one page's worth", onePage, onePage},
                          {"less than one page", 1000, onePage},
                          {"three pages' worth", 3 * onePage, 3 * onePage}};
    PosixFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QtPictures pictures(files, c.budget);
        const platform::PictureBatch batch = pictures.loadAll(names);
        EXPECT_FALSE(batch.failure);
        ASSERT_EQ(batch.pictures.size(), names.size());
        // The red part is the page's number, so the order is checked together with the decoding:
        // page 11 must show 0x0B0203.
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(batch.pictures[i].at(5, 5), uint32_t(i) << 16 | 0x0203u);
        // The lower bound shows that the decodes really were counted; a peak of 0 would satisfy
        // the upper bound as well.
        EXPECT_GE(pictures.peakDecodeBytes(), onePage);
        EXPECT_LE(pictures.peakDecodeBytes(), c.peakAtMost);
    }
}

TEST(DecodeBudgetTest, TakesWhatFitsBesideWhatIsHeldAndAnythingWhenNothingIs) {
    DecodeBudget budget(100);
    struct Step {
        bool take;  // else give
        size_t bytes;
        bool taken;
    };
    // The steps share one budget, so their order matters. 60 is taken, 41 more would make 101 and
    // is refused, 40 fills it to 100. After 60 is given back, 60 fits again. Once nothing is held
    // even 250 is granted, and while it is held not even 1 more is.
    const Step steps[] = {
        {true, 60, true},  {true, 41, false}, {true, 40, true},  {true, 1, false}, {false, 60, false},
        {true, 60, true},  {false, 100, false}, {true, 250, true}, {true, 1, false}, {false, 250, false},
        {true, 0, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        if (steps[i].take) EXPECT_EQ(budget.tryTake(steps[i].bytes), steps[i].taken);
        else budget.give(steps[i].bytes);
    }
    // The peak keeps the highest sum ever held and does not fall when bytes are given back, so the
    // oversized 250 remains.
    EXPECT_EQ(budget.peak(), 250u);
}

TEST(QtPicturesTest, CarriedPicturesHaveTheirDesignSizes) {
    PosixFiles files;
    QtPictures pictures(files);
    using C = platform::CarriedPicture;
    const struct {
        C which;
        int w, h;
    } cases[] = {
        {C::BetweenScenes, 320, 240},    {C::TorchFrames, 575, 318},        {C::IdleFrames, 575, 424},
        {C::PreviewTitle, 125, 94},      {C::SetupBackground, 348, 420},    {C::EnterPassBackground, 275, 143},
        {C::WrongPassBackground, 200, 150}, {C::AboutBackground, 488, 319}, {C::AboutImage, 79, 90},
    };
    for (const auto& c : cases) {
        const platform::Picture p = pictures.carried(c.which);
        EXPECT_EQ(p.width, c.w) << QtPictures::resourceName(c.which);
        EXPECT_EQ(p.height, c.h) << QtPictures::resourceName(c.which);
        // These pictures are expected with full 32-bit pixels, not as indices, and the loop below
        // checks that the top byte is zero in each of them.
        ASSERT_EQ(p.pixels.size(), static_cast<size_t>(c.w) * c.h);
        for (uint32_t px : p.pixels) ASSERT_EQ(px & 0xFF000000u, 0u);
        // With the generated pictures compiled in, they are what is returned.
        const QString resource = QString(":/carried/%1.png").arg(QString::fromStdString(QtPictures::resourceName(c.which)));
        // The contents are compared only when the resource is present in this build; the sizes and
        // the clear top byte must hold either way.
        if (QFile::exists(resource)) {
            EXPECT_EQ(p.pixels, toPicture(QImage(resource)).pixels);
        }
    }
}


// ---- Clock and random -----------------------------------------------------------------------

TEST(ClockAndRandomTest, RandomIsRepeatableForASeedAndStrictlyBelowOne) {
    // Two generators with the same seed run in step, and each value of one is compared with the
    // other's, so state shared between the objects would break the equality.
    MtRandom a, b;
    a.seed(12345);
    b.seed(12345);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = a.next();
        ASSERT_EQ(v, b.next());
        ASSERT_GE(v, 0.0f);
        // The strict bound matters because converting a large integer to float can round up to
        // exactly 1.0, and a caller that scales the value to an index would then land one past the
        // end.
        ASSERT_LT(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // With 200000 draws both ends of the range should be reached closely. This catches a generator
    // that stays inside the bounds but covers just a part of them.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    a.seed(1);
    b.seed(2);
    EXPECT_NE(a.next(), b.next());
}

TEST(ClockAndRandomTest, ClockIsMonotonicAndTheWallClockIsLocalTime) {
    SteadyClock clock;
    const uint32_t first = clock.timeGetTime();
    const uint32_t second = clock.timeGetTime();
    // The subtraction stays right when the 32-bit counter wraps: from 0xFFFFFFF0 to 0x00000010 the
    // difference is 32. It also catches a clock that runs backwards, since a negative step becomes
    // a huge number.
    EXPECT_LT(static_cast<uint32_t>(second - first), 1000u);  // unsigned difference, wrap-safe
    const platform::WallTime now = clock.now();
    // The bounds are wide because the test cannot know the date, but they do catch a year counted
    // from 1900 and a month counted from 0 in January.
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
}
