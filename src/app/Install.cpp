#include "app/Install.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace vorka::app {

namespace fs = std::filesystem;

// Falls back to the working directory when the link cannot be read.
fs::path ExecutableDirectory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

settings::InstalledDirectories DataDirectories(const fs::path& programDir) {
    // A build tree has the files beside the program; an installation has them in
    // share/vorka2saver of its prefix, seen from libexec/xscreensaver or from bin.
    fs::path base = programDir;
    // The first candidate holding a "saver" directory wins, and "v1" is then looked up in that
    // same place. With no match the base stays programDir.
    for (const fs::path& candidate : {programDir, programDir / "../../share/vorka2saver", programDir / "../share/vorka2saver"}) {
        std::error_code ec;
        if (fs::is_directory(candidate / "saver", ec)) {
            base = fs::weakly_canonical(candidate, ec);
            break;
        }
    }
    // Gives an empty string for an absent directory; otherwise the path ends in a slash, so a file
    // name can be appended directly.
    const auto dirOf = [&](const char* name) {
        std::error_code e;
        return fs::is_directory(base / name, e) ? (base / name).string() + "/" : std::string();
    };
    return {dirOf("saver"), dirOf("v1")};
}

bool InstallUserDefaults(qtplatform::IniStore& store, const settings::InstalledDirectories& dirs) {
    return settings::InstallDefaults(store, dirs, [&store](const std::string& app, const std::string& key,
                                                           const std::string& value) {
        store.setFallback(app, "Preferences", key, value);
    });
}

namespace {

// A final newline adds no empty last line: "a\nb" and "a\nb\n" both give two lines, so the caller
// has to check for that newline itself.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsProgramsLine(const std::string& line) {
    const auto start = line.find_first_not_of(" \t");
    return start != std::string::npos && line.compare(start, 9, "programs:") == 0;
}

// The lines again as one text, ending as the original did.
std::string Joined(const std::vector<std::string>& lines, const std::string& original) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    if (!original.empty() && original.back() != '\n') out.pop_back();
    return out;
}

// Where a line names the program as a word of its own, or npos.
size_t ProgramAt(const std::string& line, const std::string& program) {
    for (size_t at = line.find(program); at != std::string::npos; at = line.find(program, at + 1)) {
        const size_t end = at + program.size();
        const bool before = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t' || line[at - 1] == ':';
        const bool after = end == line.size() || line[end] == ' ' || line[end] == '\t' || line[end] == '\\';
        if (before && after) return at;
    }
    return std::string::npos;
}

}  // namespace

std::string WithHackInPrograms(const std::string& text, const std::string& command) {
    std::vector<std::string> lines = Lines(text);
    size_t first = 0;
    while (first < lines.size() && !IsProgramsLine(lines[first])) ++first;
    if (first == lines.size()) return text;
    // The resource goes on while its lines end with a backslash.
    size_t last = first;
    while (last + 1 < lines.size() && EndsWith(TrimRight(lines[last]), "\\")) ++last;
    // A command may start with the name the list shows, in quotes, before the program.
    std::string label, program = command;
    if (!command.empty() && command[0] == '"') {
        const auto close = command.find('"', 1);
        label = command.substr(0, close + 1);
        program = command.substr(command.find_first_not_of(' ', close + 1));
    }
    program = program.substr(0, program.find(' '));
    for (size_t i = first; i <= last; ++i) {
        const auto at = ProgramAt(lines[i], program);
        if (at == std::string::npos) continue;
        // An entry of an earlier setup without the name: XScreenSaver would list it by the
        // program's name, so it gets the name in place (the entries' numbers stay).
        if (label.empty() || lines[i].find('"') != std::string::npos) return text;
        lines[i].insert(at, label + "  ");
        return Joined(lines, text);
    }

    // The new lines end as the list's lines do: a file written on another system keeps its CR LF.
    const std::string& sample = lines[last].empty() && last > first ? lines[last - 1] : lines[last];
    const std::string lineEnd = !sample.empty() && sample.back() == '\r' ? "\r" : "";
    const auto entry = [&](const std::string& terminator) {
        return "\t\t\t\t  " + command + "\t\t\t\t    " + terminator + lineEnd;
    };
    // Appended as the last entry, so the numbers of the entries before it (the user's "selected"
    // hack among them) stay as they were.
    std::string end = TrimRight(lines[last]);
    if (end.empty() && last > first) {
        // Every entry goes on to the next line and a blank line ends the list: ours goes before it.
        lines.insert(lines.begin() + static_cast<long>(last), entry("\\n\\"));
    } else if (EndsWith(end, "\\")) {
        // The same, with the file ending where the list does.
        lines.insert(lines.begin() + static_cast<long>(last) + 1, entry("\\n\\"));
    } else {
        std::string terminator;
        for (const char* t : {"\\n\\n", "\\n"}) {
            if (EndsWith(end, t)) {
                terminator = t;
                end.resize(end.size() - terminator.size());
                break;
            }
        }
        lines[last] = end + "\\n\\" + lineEnd;
        lines.insert(lines.begin() + static_cast<long>(last) + 1, entry(terminator.empty() ? "\\n" : terminator));
    }
    return Joined(lines, text);
}

XScreenSaverEdit AddHackToXScreenSaver(const fs::path& home) {
    std::error_code ec;
    fs::path file = home / ".xscreensaver";
    // A link (into a repository of dotfiles, say) stays a link: its target is what gets rewritten.
    if (fs::is_symlink(file, ec)) file = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) return XScreenSaverEdit::NoFile;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string before = text.str();
    const std::string after = WithHackInPrograms(before, HackCommand);
    if (after == before) return XScreenSaverEdit::Unchanged;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return XScreenSaverEdit::Failed;
    // Renaming over the file would go through whatever its mode says: a user who took away its
    // write permission (root included, who may write anything) keeps it as it is.
    if ((st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0) return XScreenSaverEdit::ReadOnly;
    const fs::path temporary = file.string() + ".vorka-new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << after;
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return XScreenSaverEdit::Failed;
        }
    }
    ::chmod(temporary.c_str(), st.st_mode & 07777);
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return ec ? XScreenSaverEdit::Failed : XScreenSaverEdit::Added;
}

bool AddHackForThisUser(const char* program) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return true;
    switch (AddHackToXScreenSaver(home)) {
    case XScreenSaverEdit::ReadOnly:
        std::fprintf(stderr, "%s: ~/.xscreensaver is read-only: left as it is, without the saver on its list\n", program);
        return true;
    case XScreenSaverEdit::Failed:
        std::fprintf(stderr, "%s: could not add the saver to ~/.xscreensaver\n", program);
        return false;
    default: return true;
    }
}

}  // namespace vorka::app
