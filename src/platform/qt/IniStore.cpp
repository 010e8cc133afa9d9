#include "platform/qt/IniStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// "[name]" -> name; anything else -> no section header.
bool sectionName(const std::string& line, std::string& name) {
    const std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    name = t.substr(1, t.size() - 2);
    return true;
}

bool keyOf(const std::string& line, std::string& key, std::string& value) {
    const std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') return false;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = trim(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

}  // namespace

bool lookup(const std::string& text, const std::string& section, const std::string& key, std::string& value) {
    std::string current;
    bool inSection = false;
    for (const std::string& line : lines(text)) {
        if (sectionName(line, current)) {
            inSection = current == section;
            continue;
        }
        std::string k, v;
        if (inSection && keyOf(line, k, v) && k == key) {
            value = unescape(v);
            return true;
        }
    }
    return false;
}

std::string update(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value) {
    const std::string entry = key + "=" + escape(value);
    std::vector<std::string> all = lines(text);
    std::string current;
    bool inSection = false;
    long sectionEnd = -1;  // index after the last line of the wanted section
    for (size_t i = 0; i < all.size(); ++i) {
        if (sectionName(all[i], current)) {
            inSection = current == section;
            if (inSection) sectionEnd = static_cast<long>(i) + 1;
            continue;
        }
        std::string k, v;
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
    std::string out;
    for (const std::string& line : all) out += line + "\n";
    return out;
}

}  // namespace ini

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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

// Replaces the file with new contents: a private temporary file in the same directory, flushed to
// disk, renamed over the old one, and the directory flushed so that the rename itself lasts.
bool replaceFile(const std::string& dir, const std::string& path, const std::string& contents) {
    std::string tmpl = path + ".XXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

std::string IniStore::get(const std::string& app, const std::string& section, const std::string& key) {
    std::string value;
    if (!ini::lookup(readAll(pathFor(app)), section, key, value)) return {};
    return value;
}

void IniStore::set(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) {
    const std::string dir = directory();
    const std::string path = pathFor(app);
    if (!makeDirectories(dir)) throw RuntimeError(err::PathNotFound);
    const std::string text = ini::update(readAll(path), section, key, value);
    if (!replaceFile(dir, path, text)) throw RuntimeError(err::PermissionDenied);
}

}  // namespace vorka::qtplatform
