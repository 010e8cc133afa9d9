// Reading the store into the settings record, and the settings dialog's write of it.
#pragma once

#include <cstdint>
#include <string>

#include "process/Settings.h"

namespace vorka {
class RuntimeError;
}
namespace vorka::process {
class Process;
}

namespace vorka::settings {

// A stored text read as a number: the number the text starts with (0 when it starts with none),
// rounded half to even. Throws RuntimeError 6 when it does not fit `bits` (16 or 32).
int32_t NumericValue(const std::string& text, int bits);

// Fills the record from the store and finds the two directories. Any failure shows its message in
// the general error box and ends the program.
void ReadRegistry(process::Process& saver);

// The settings dialog's OK: every key in its order; "PWProtected" only when `passwordBox` differs.
void WriteDialogSettings(process::Process& saver, int16_t passwordBox);

// A dialog's settings could not be written (a read-only or full disk): says so plainly in the
// general error box and ends the program with status 1. Each key is written whole or not at
// all, so the file keeps what it held for every key not yet written.
[[noreturn]] void SettingsNotSaved(process::Process& saver, const RuntimeError& error);

}  // namespace vorka::settings
