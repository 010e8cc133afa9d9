// The per-user settings store: one INI file per application name in the user's configuration
// directory. Every write replaces the file atomically and is on disk before set() returns, so a
// crash can never leave a half-written store. The file is private to the user (mode 0600).
//
// Writers take an exclusive lock on the file while they read, change and replace it, so two
// programs writing at once never lose each other's keys, and a temporary file that a killed writer
// left behind is removed by the next one. A store written through a symbolic link keeps the link:
// the link's target is replaced.
//
// A file that is not a regular one (a FIFO, a device, a directory) or that holds more than a
// megabyte cannot be read: its keys read as missing, and it is never rewritten.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/Platform.h"

namespace vorka::qtplatform {

class IniStore : public platform::SettingsStore {
public:
    // directory: where the files live; empty means $XDG_CONFIG_HOME, else ~/.config.
    explicit IniStore(std::string directory = {});

    // Reads the file, unless a held reading has read it already.
    std::string get(const std::string& app, const std::string& section, const std::string& key) override;
    // Throws RuntimeError(err::PathNotFound) when the directory cannot be made and
    // RuntimeError(err::PermissionDenied) when the file cannot be read or written; a file that
    // could not be read is left exactly as it was.
    void set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    // While a reading is held, each application's file is read at most once, by the first get
    // that needs it; writes made meanwhile are seen by the gets after them.
    void holdReading() override;
    void releaseReading() override;

    // A value that get() gives while the file holds none for the key, kept in memory only: what
    // the program uses when it could not record a default in the file.
    void setFallback(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value);

    // The file that holds an application's settings.
    std::string pathFor(const std::string& app) const;
    std::string directory() const;

    // How often a file's contents were read so far, by gets and by writes.
    int contentReads() const { return contentReads_; }

private:
    // The file's text as a get sees it; nullopt when it cannot be read.
    std::optional<std::string> textOf(const std::string& path);

    std::string directory_;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> fallbacks_;
    int readings_ = 0;                                           // readings held now
    std::map<std::string, std::optional<std::string>> held_;  // by file, while a reading is held
    int contentReads_ = 0;
};

// INI text handling, exposed for tests. A leading UTF-8 byte-order mark is ignored when reading
// and kept when writing; so are CR LF line ends.
namespace ini {
// Values keep their exact text; only backslash, CR and LF are escaped so that a value stays on one line.
std::string escape(const std::string& value);
std::string unescape(const std::string& stored);
// Finds a key's value in INI text; false when the section or key is missing.
bool lookup(const std::string& text, const std::string& section, const std::string& key, std::string& value);
// Returns the text with the key set, adding the section and key when they are missing and keeping
// every other line, the byte-order mark and the line ends as they were.
std::string update(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value);
}  // namespace ini

}  // namespace vorka::qtplatform
