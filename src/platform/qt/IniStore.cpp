#include "platform/qt/IniStore.h"

#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace vorka::qtplatform {
namespace ini {

std::string escape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescape(const std::string& stored) {
    std::string out;
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\\' || i + 1 == stored.size()) {
            out += stored[i];
            continue;
        }
        const char next = stored[++i];
        if (next == 'n') out += '\n';
        else if (next == 'r') out += '\r';
        else out += next;
    }
    return out;
}

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool hasByteOrderMark(const std::string& text) { return text.rfind(kByteOrderMark, 0) == 0; }

// The lines of a text without their ends (LF or CR LF) and without a leading byte-order mark.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(hasByteOrderMark(text) ? text.substr(3) : text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The line end a text uses: that of its first line, LF for a text without one.
std::string lineEndOf(const std::string& text) {
    const auto lf = text.find('\n');
    return lf != std::string::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// "[name]" -> name; anything else -> no section header.
bool sectionName(std::string_view line, std::string_view& name) {
    const std::string_view t = trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    name = t.substr(1, t.size() - 2);
    return true;
}

bool keyOf(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') return false;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = trim(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

}  // namespace

// Walks the lines in place: a lookup copies nothing of the text but the value it finds.
bool lookup(const std::string& text, const std::string& section, const std::string& key, std::string& value) {
    std::string_view rest(text);
    if (hasByteOrderMark(text)) rest.remove_prefix(3);
    bool inSection = false;
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view name, k, v;
        if (sectionName(line, name)) {
            inSection = name == section;
            continue;
        }
        if (inSection && keyOf(line, k, v) && k == key) {
            value = unescape(std::string(v));
            return true;
        }
    }
    return false;
}

std::string update(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value) {
    const std::string entry = key + "=" + escape(value);
    std::vector<std::string> all = lines(text);
    std::string_view current;
    bool inSection = false;
    long sectionEnd = -1;  // index after the last line of the wanted section
    for (size_t i = 0; i < all.size(); ++i) {
        if (sectionName(all[i], current)) {
            inSection = current == section;
            if (inSection) sectionEnd = static_cast<long>(i) + 1;
            continue;
        }
        std::string_view k, v;
        if (inSection) {
            if (keyOf(all[i], k, v) && k == key) {
                all[i] = entry;
                sectionEnd = -2;  // done
                break;
            }
            if (!trim(all[i]).empty()) sectionEnd = static_cast<long>(i) + 1;
        }
    }
    if (sectionEnd == -1) {
        if (!all.empty() && !trim(all.back()).empty()) all.emplace_back();
        all.push_back("[" + section + "]");
        all.push_back(entry);
    } else if (sectionEnd >= 0) {
        all.insert(all.begin() + sectionEnd, entry);
    }
    const std::string eol = lineEndOf(text);
    std::string out = hasByteOrderMark(text) ? kByteOrderMark : "";
    for (const std::string& line : all) out += line + eol;
    return out;
}

}  // namespace ini

namespace {

namespace fs = std::filesystem;

// The largest store that is read. The saver's own keys take a few hundred bytes; a file of more
// than a megabyte is not a settings file (a link to /dev/zero, a log written into it) and is
// treated as one that cannot be read, so it is never read whole into memory, nor rewritten.
constexpr size_t kMaxStoreBytes = 1024 * 1024;

// The whole file; nullopt when it cannot be read. A file that does not exist reads as empty; what
// is not a regular file cannot be read, and is never waited on.
std::optional<std::string> readStore(const std::string& path) {
    const platform::RegularFile file(path);
    if (file.state() == platform::RegularFile::State::Missing) return std::string();
    std::string text;
    if (!file.open() || !file.readAll(kMaxStoreBytes, text)) return std::nullopt;
    return text;
}

// The rest of an open file, at most kMaxStoreBytes; false when it holds more or a read fails.
bool readFd(int fd, std::string& out) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > kMaxStoreBytes) return false;
    }
}

bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The file a path names once every symbolic link on its end is followed (the last target may not
// exist yet).
fs::path linkTarget(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw RuntimeError(err::PermissionDenied);  // a loop of links
}

// Temporary files are the file's name, a dot and six characters (mkstemp's pattern).
bool isTemporaryOf(const std::string& name, const std::string& fileName) {
    return name.size() == fileName.size() + 7 && name.compare(0, fileName.size(), fileName) == 0 &&
           name[fileName.size()] == '.';
}

// Removes what writers that were killed left behind. Only called under the file's lock, so no
// temporary file found here belongs to a write still under way.
void removeStaleTemporaries(const fs::path& target) {
    std::error_code ec;
    const std::string fileName = target.filename().string();
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isTemporaryOf(name, fileName) && it->is_regular_file(ec)) fs::remove(it->path(), ec);
    }
}

// Opens the file for reading and holds an exclusive lock on it; -1 when it is not a regular file
// of at most kMaxStoreBytes. Another writer may have replaced the file between the open and the
// lock: then the lock is on the old file, so try again.
int openLocked(const std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_NONBLOCK: a FIFO in the store's place would hold a plain open until some writer came.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        struct stat held {}, now {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_size > static_cast<off_t>(kMaxStoreBytes)) {
            ::close(fd);
            return -1;
        }
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
            now.st_dev == held.st_dev && now.st_ino == held.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Replaces the file with new contents: a private temporary file in the same directory, flushed to
// disk, renamed over the old one, and the directory flushed so that the rename itself lasts.
bool replaceFile(const fs::path& target, const std::string& contents) {
    std::string tmpl = target.string() + ".XXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    const int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

IniStore::IniStore(std::string directory) : directory_(std::move(directory)) {}

std::string IniStore::directory() const {
    if (!directory_.empty()) return directory_;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.config";
}

std::string IniStore::pathFor(const std::string& app) const {
    std::string name = app;
    for (char& c : name)
        if (c == '/') c = '_';
    return directory() + "/" + name + ".ini";
}

std::optional<std::string> IniStore::textOf(const std::string& path) {
    if (readings_ > 0) {
        if (const auto held = held_.find(path); held != held_.end()) return held->second;
    }
    ++contentReads_;
    std::optional<std::string> text = readStore(path);
    if (readings_ > 0) held_[path] = text;
    return text;
}

std::string IniStore::get(const std::string& app, const std::string& section, const std::string& key) {
    std::string value;
    if (const auto text = textOf(pathFor(app)); text && ini::lookup(*text, section, key, value)) return value;
    const auto fallback = fallbacks_.find({app, section, key});
    return fallback == fallbacks_.end() ? std::string() : fallback->second;
}

void IniStore::holdReading() { ++readings_; }

void IniStore::releaseReading() {
    if (readings_ > 0 && --readings_ == 0) held_.clear();
}

void IniStore::setFallback(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
    fallbacks_[{app, section, key}] = value;
}

void IniStore::set(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) {
    if (!makeDirectories(directory())) throw RuntimeError(err::PathNotFound);
    const fs::path target = linkTarget(pathFor(app));
    const int fd = openLocked(target.string());
    if (fd < 0) throw RuntimeError(err::PermissionDenied);
    std::string text;
    ++contentReads_;
    bool ok = readFd(fd, text);
    if (ok) {
        removeStaleTemporaries(target);
        text = ini::update(text, section, key, value);
        ok = replaceFile(target, text);
    }
    ::close(fd);  // releases the lock
    if (!ok) throw RuntimeError(err::PermissionDenied);
    // A held reading goes on with the file as it is now.
    if (readings_ > 0) held_[pathFor(app)] = std::move(text);
}

}  // namespace vorka::qtplatform
