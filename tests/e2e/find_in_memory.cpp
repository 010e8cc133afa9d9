// Looks for a text in the memory of a running process, as its single-byte (Latin-1, which is also
// its UTF-8 for ASCII) and its UTF-16LE spelling, in every readable mapping: the end-to-end runs
// use it to show that a typed password does not linger in the saver after the prompt has gone.
// Reading another process's memory needs ptrace rights over it (root, or a parent under Yama).
//   find_in_memory PID      (the text is read from standard input, so no command line shows it)
// Prints each hit (spelling, address, mapping) and a summary line; exits 0 when the text was not
// found, 3 when it was, anything else when the memory could not be searched.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Found = 3;

struct Mapping {
    unsigned long start = 0, end = 0;
    std::string name;
};

std::vector<Mapping> ReadableMappings(const std::string& pid) {
    std::vector<Mapping> out;
    std::ifstream maps("/proc/" + pid + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, perms, offset, dev, inode, name;
        fields >> range >> perms >> offset >> dev >> inode;
        std::getline(fields >> std::ws, name);
        if (perms.empty() || perms[0] != 'r') continue;
        if (name == "[vvar]" || name == "[vsyscall]") continue;  // not readable through mem
        Mapping m;
        m.start = std::stoul(range.substr(0, range.find('-')), nullptr, 16);
        m.end = std::stoul(range.substr(range.find('-') + 1), nullptr, 16);
        m.name = name.empty() ? "[anonymous]" : name;
        out.push_back(m);
    }
    return out;
}

std::string Utf16Le(const std::string& latin1) {
    std::string out;
    for (char c : latin1) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: find_in_memory PID <text on standard input>\n");
        return 2;
    }
    const std::string pid = argv[1];
    std::string text;
    std::getline(std::cin, text);
    if (text.empty()) {
        std::fprintf(stderr, "find_in_memory: no text on standard input\n");
        return 2;
    }
    const std::vector<std::pair<std::string, std::string>> spellings = {{"single-byte", text},
                                                                        {"UTF-16LE", Utf16Le(text)}};
    const std::vector<Mapping> mappings = ReadableMappings(pid);
    const int mem = ::open(("/proc/" + pid + "/mem").c_str(), O_RDONLY);
    if (mappings.empty() || mem < 0) {
        std::fprintf(stderr, "find_in_memory: cannot read the memory of process %s\n", pid.c_str());
        return 2;
    }
    int hits = 0, skipped = 0;
    unsigned long bytesRead = 0;
    // Read in pieces that overlap by a needle's length, so a hit across two pieces is found once.
    constexpr unsigned long Piece = 16ul << 20;
    size_t longest = 0;
    for (const auto& [spelling, needle] : spellings) longest = std::max(longest, needle.size());
    std::vector<char> buffer(Piece + longest);
    for (const Mapping& m : mappings) {
        // A sanitizer's shadow memory reserves terabytes; no program's own data is that large.
        if (m.end - m.start > (64ul << 30)) {
            ++skipped;
            continue;
        }
        for (unsigned long at = m.start; at < m.end; at += Piece) {
            const size_t want = static_cast<size_t>(std::min(m.end - at, Piece + longest));
            const ssize_t got = ::pread(mem, buffer.data(), want, static_cast<off_t>(at));
            if (got <= 0) break;  // a guard page or a device mapping
            bytesRead += std::min<unsigned long>(static_cast<unsigned long>(got), Piece);
            const auto end = buffer.begin() + got;
            for (const auto& [spelling, needle] : spellings) {
                for (auto it = std::search(buffer.begin(), end, needle.begin(), needle.end()); it != end;
                     it = std::search(it + 1, end, needle.begin(), needle.end())) {
                    if (static_cast<unsigned long>(it - buffer.begin()) >= Piece) break;  // the next piece's
                    ++hits;
                    std::printf("found %s at 0x%lx in %s\n", spelling.c_str(),
                                at + static_cast<unsigned long>(it - buffer.begin()), m.name.c_str());
                }
            }
        }
    }
    ::close(mem);
    if (bytesRead == 0) {
        std::fprintf(stderr, "find_in_memory: nothing of process %s could be read\n", pid.c_str());
        return 2;
    }
    std::printf("%d hit(s) in %lu bytes of %zu mappings (%d too large to be data, skipped)\n", hits, bytesRead,
                mappings.size(), skipped);
    return hits > 0 ? Found : 0;
}
