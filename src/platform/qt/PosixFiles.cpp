#include "platform/qt/PosixFiles.h"

#include "platform/RegularFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <vector>

namespace vorka::qtplatform {
namespace {

struct SplitPath {
    std::string dir;   // "" means the current directory
    std::string name;
};

// The slash stays with the directory so that dir + name is a valid path again: "a/b.bmp" gives
// "a/" and "b.bmp", "/b" gives "/" and "b", and "a/" leaves the name empty.
SplitPath split(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold. Bytes from
        // 0x80 up must be equal, so accented UTF-8 letters are not folded.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) continue;
        if (ca < 0x80 && cb < 0x80 && std::tolower(ca) == std::tolower(cb)) continue;
        return false;
    }
    return true;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a directory counts as one; a dangling link does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The matching entries of a directory in sorted order, or nothing when it cannot be read.
std::optional<std::vector<std::string>> matches(const std::string& dir, const std::string& name,
                                                bool filesOnly) {
    const std::string where = dir.empty() ? std::string(".") : dir;
    DIR* d = ::opendir(where.c_str());
    // lookupName reads the errno that opendir leaves here.
    if (!d) return std::nullopt;
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        if (!sameIgnoringCase(entry, name)) continue;
        if (filesOnly && isDirectory(dir + entry)) continue;
        found.push_back(entry);
    }
    ::closedir(d);
    // readdir gives no fixed order; sorting makes the choice repeatable, with upper case first in
    // byte order.
    std::sort(found.begin(), found.end());
    // The exact spelling, when present, comes first.
    auto exact = std::find(found.begin(), found.end(), name);
    if (exact != found.end()) std::rotate(found.begin(), exact, exact + 1);
    return found;
}

}  // namespace

std::string PosixFiles::resolve(const std::string& path) {
    if (path.empty()) return {};
    // An exact hit needs no directory scan, and it may be a directory.
    if (::access(path.c_str(), F_OK) == 0) return path;
    const SplitPath parts = split(path);
    if (parts.name.empty()) return {};
    const auto found = matches(parts.dir, parts.name, false);
    if (!found || found->empty()) return {};
    return parts.dir + found->front();
}

std::string PosixFiles::lookupName(const std::string& path) {
    const SplitPath parts = split(path);
    const auto found = matches(parts.dir, parts.name, true);
    // A directory that is not there holds no match, as a directory search reports it; only one
    // that is there but cannot be searched is a broken path.
    if (!found && (errno == ENOENT || errno == ENOTDIR)) return {};
    if (!found) throw RuntimeError(err::PathNotFound);
    if (parts.name.empty() || found->empty()) return {};
    return found->front();
}

bool PosixFiles::appendLine(const std::string& path, const std::string& text) {
    // O_NONBLOCK: a FIFO in the log's place would hold a plain open until some reader came (and a
    // reader would take our lines); only a regular file is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (!platform::IsRegularFile(fd)) {
        ::close(fd);
        return false;
    }
    const std::string line = text + "\r\n";
    const char* p = line.data();
    size_t left = line.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace vorka::qtplatform
