#include "platform/openal/CaseFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace vorka::openal {
namespace {

// Only a regular file (or a link to one) is a wave file: a FIFO, a directory or a device of that
// name is passed over as if it were not there.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, so the comparison doesn't depend on the locale and other bytes must
        // match exactly.
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string ResolveCaseInsensitive(const std::string& path) {
    if (path.empty()) return {};
    if (IsFile(path)) return path;

    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return {};

    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::vector<std::string> matches;
    while (const dirent* e = ::readdir(d)) {
        if (SameIgnoringCase(e->d_name, name)) matches.emplace_back(e->d_name);
    }
    ::closedir(d);
    // readdir gives no fixed order; sorting makes the choice repeatable, with A.WAV tried before
    // a.wav.
    std::sort(matches.begin(), matches.end());
    for (const std::string& m : matches) {
        // A directory can match the name too, so each candidate is tested before it is returned.
        if (IsFile(dir + m)) return dir + m;
    }
    return {};
}

}  // namespace vorka::openal
