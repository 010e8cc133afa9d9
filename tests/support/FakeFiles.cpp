// The fake's in-memory file system: name resolution, the log files and the pictures.
#include <algorithm>
#include <cctype>

#include "support/FakePlatform.h"
#include "support/FakeServices.h"

namespace vorka::fake {

// Answers path questions from two maps, files_ for registered entries and fileContents for text
// that was appended, with directories existing only as path prefixes. Tests register entries
// first; loading a picture or looking up a name then goes through resolvePath, which prefers the
// exact path and otherwise ignores the case of the last component. Both of those calls report to
// hit before anything else, so an injected error wins over the real outcome. Appending skips both
// steps and uses the path exactly as given.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The size test must come first, because this form of std::equal reads as many characters from
    // b as a has. The lambda takes unsigned char because std::tolower is undefined for negative
    // values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Stops at one character so that the root "/" survives, while "logs//" becomes "logs".
static std::string withoutTrailingSlash(std::string d) {
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

bool isUnder(const std::string& path, const std::string& directory) {
    const std::string d = withoutTrailingSlash(directory);
    // The root already ends in the separator that the general test looks for after the prefix, so
    // "/a" would fail there.
    if (d == "/") return !path.empty() && path[0] == '/';
    // The separator test keeps "/logs2/a" out of "/logs", and the size test means a directory is
    // not under itself. Case matters here, unlike in file name lookup.
    return path.size() > d.size() && path.compare(0, d.size(), d) == 0 && path[d.size()] == '/';
}

// ---- registering files -------------------------------------------------------------------------

void FakePlatform::addPicture(std::string path, platform::Picture p) {
    FileEntry e;
    e.kind = FileKind::Picture;
    e.picture = std::move(p);
    files_[std::move(path)] = std::move(e);
}

void FakePlatform::addPicture(std::string path, int width, int height) {
    // The tag comes from the entry count before insertion, so the first picture in an empty map
    // gets 100 and one added after it gets 101, which makes their pixels differ.
    addPicture(std::move(path), syntheticPicture(width, height, static_cast<uint32_t>(files_.size() + 100)));
}

void FakePlatform::addFile(std::string path) {
    files_[std::move(path)] = FileEntry{};
}

void FakePlatform::addSymlink(std::string path) {
    FileEntry e;
    e.kind = FileKind::Symlink;
    files_[std::move(path)] = e;
}

void FakePlatform::addWave(std::string path, uint32_t durationMs) {
    FileEntry e;
    e.kind = FileKind::Wave;
    e.durationMs = durationMs;
    files_[std::move(path)] = e;
}

void FakePlatform::addBadWave(std::string path) {
    FileEntry e;
    e.kind = FileKind::BadWave;
    files_[std::move(path)] = e;
}

void FakePlatform::setReadOnly(std::string directory) {
    readOnly_.insert(withoutTrailingSlash(std::move(directory)));
}

void FakePlatform::setUnsearchable(std::string directory) {
    unsearchable_.insert(withoutTrailingSlash(std::move(directory)));
}

bool FakePlatform::exists(const std::string& path) const {
    // A log that appendLine created counts as existing even if no test registered it.
    return files_.count(path) != 0 || fileContents.count(path) != 0;
}

// ---- resolution --------------------------------------------------------------------------------

std::string FakePlatform::resolvePath(const std::string& given) const {
    // As on a POSIX file system, a run of separators is one ("dir/" + "/name").
    std::string path;
    // Drops a separator only when the last kept character is one too, so "a//b/" becomes "a/b/"
    // and a final slash stays.
    for (char c : given)
        if (c != '/' || path.empty() || path.back() != '/') path += c;
    if (path.empty()) return {};
    if (exists(path)) return path;
    const std::string dir = directoryOf(path);
    const std::string name = fileNameOf(path);
    std::vector<std::string> matches;
    auto consider = [&](const std::string& candidate) {
        // Only the file name is compared without case; the directory must match exactly.
        if (directoryOf(candidate) == dir && sameIgnoringCase(fileNameOf(candidate), name))
            matches.push_back(candidate);
    };
    for (const auto& [p, e] : files_) consider(p);
    for (const auto& [p, c] : fileContents) consider(p);
    if (matches.empty()) return {};
    // Byte order makes the choice repeatable: for "p/PIC.bmp", with "p/pic.bmp" and "p/Pic.bmp"
    // present, "p/Pic.bmp" wins because capitals sort first. A path found in both maps is listed
    // twice, which does no harm.
    return *std::min_element(matches.begin(), matches.end(), [](const std::string& a, const std::string& b) {
        return fileNameOf(a) < fileNameOf(b);
    });
}

// Null also covers a path known only from fileContents. The pointer refers into the map, so it is
// valid while that entry stays there.
const FakePlatform::FileEntry* FakePlatform::entry(const std::string& resolvedPath) const {
    auto it = files_.find(resolvedPath);
    return it == files_.end() ? nullptr : &it->second;
}

std::string FakePlatform::FilesImpl::lookupName(const std::string& path) {
    f_.hit("lookupName");
    for (const std::string& d : f_.unsearchable_)
        if (isUnder(path, d)) throw RuntimeError(err::PathNotFound);
    // Gives the stored spelling of the name, or an empty string when nothing matches.
    return fileNameOf(f_.resolvePath(path));
}

bool FakePlatform::FilesImpl::appendLine(const std::string& path, const std::string& text) {
    for (const std::string& d : f_.readOnly_)
        if (isUnder(path, d)) return false;
    if (const FileEntry* e = f_.entry(path); e && e->kind == FileKind::Symlink) return false;
    // The first append creates the log, so it needs no registration beforehand.
    f_.fileContents[path] += text + "\r\n";
    return true;
}

// ---- pictures ----------------------------------------------------------------------------------

platform::Picture FakePlatform::syntheticPicture(int width, int height, uint32_t tag) {
    platform::Picture p;
    p.width = width;
    p.height = height;
    // Negative sizes count as 0, giving no pixels, and the loops below then write nothing.
    p.pixels.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
    const uint32_t high = ((tag % 255u) + 1u) << 16;  // never 0, so no pixel is ever the colour key
    // With tag 100 the high part is 101, so the pixel at x 3, y 2 is 0x650302. Both coordinates
    // repeat after 256.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels[static_cast<size_t>(y) * width + x] = high | ((x & 0xFF) << 8) | (y & 0xFF);
    return p;
}

void FakePlatform::setCarried(platform::CarriedPicture which, platform::Picture p) {
    carried_[which] = std::move(p);
}

platform::Picture FakePlatform::PicturesImpl::load(const std::string& path) {
    f_.hit("loadPicture");
    const std::string resolved = f_.resolvePath(path);
    if (resolved.empty()) throw RuntimeError(err::FileNotFound);
    const FileEntry* e = f_.entry(resolved);
    // A resolved path without an entry is an appended log, so it fails as an invalid picture
    // rather than a missing file.
    if (!e || e->kind != FileKind::Picture) throw RuntimeError(err::InvalidPicture);
    f_.loadedPictures.push_back(resolved);
    return e->picture;
}

platform::Picture FakePlatform::PicturesImpl::carried(platform::CarriedPicture which) {
    // A picture set by the test replaces the synthetic one, whatever its size.
    if (auto it = f_.carried_.find(which); it != f_.carried_.end()) return it->second;
    using C = platform::CarriedPicture;
    // A value without a case below keeps 0 by 0 and yields a picture without pixels.
    int w = 0, h = 0;
    switch (which) {
        case C::BetweenScenes:
            w = 320, h = 240;
            break;
        case C::TorchFrames:
            w = 5 * 115, h = 3 * 106;
            break;
        case C::IdleFrames:
            w = 5 * 115, h = 4 * 106;
            break;
        case C::PreviewTitle:
            w = 125, h = 94;
            break;
        case C::SetupBackground:
            w = 348, h = 420;
            break;
        case C::EnterPassBackground:
            w = 275, h = 143;
            break;
        case C::WrongPassBackground:
            w = 200, h = 150;
            break;
        case C::AboutBackground:
            w = 488, h = 319;
            break;
        case C::AboutImage:
            w = 79, h = 90;
            break;
    }
    return syntheticPicture(w, h, static_cast<uint32_t>(which));
}

}  // namespace vorka::fake
