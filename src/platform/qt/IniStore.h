// The per-user settings store: one INI file per application name in the user's configuration
// directory. Every write replaces the file atomically and is on disk before set() returns, so a
// crash can never leave a half-written store. The file is private to the user (mode 0600).
#pragma once

#include <string>

#include "platform/Platform.h"

namespace vorka::qtplatform {

class IniStore : public platform::SettingsStore {
public:
    // directory: where the files live; empty means $XDG_CONFIG_HOME, else ~/.config.
    explicit IniStore(std::string directory = {});

    std::string get(const std::string& app, const std::string& section, const std::string& key) override;
    // Throws RuntimeError(err::PermissionDenied) when the file cannot be written.
    void set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;

    // The file that holds an application's settings.
    std::string pathFor(const std::string& app) const;
    std::string directory() const;

private:
    std::string directory_;
};

// INI text handling, exposed for tests.
namespace ini {
// Values keep their exact text; only backslash, CR and LF are escaped so that a value stays on one line.
std::string escape(const std::string& value);
std::string unescape(const std::string& stored);
// Finds a key's value in INI text; false when the section or key is missing.
bool lookup(const std::string& text, const std::string& section, const std::string& key, std::string& value);
// Returns the text with the key set, adding the section and key when they are missing and keeping
// every other line as it was.
std::string update(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value);
}  // namespace ini

}  // namespace vorka::qtplatform
