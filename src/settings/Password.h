// The password number: the store never holds a password, only this number of it. Two texts with
// the same number are interchangeable, because only numbers are ever compared.
#pragma once

#include <cstdint>
#include <string>

#include "forms/SecretText.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

// Every password box takes at most this many characters.
inline constexpr int PasswordMaxLength = 20;

// The outcome of the leave prompt.
namespace passwordResult {
inline constexpr int16_t NotDecided = 0;
inline constexpr int16_t Correct = 1;
inline constexpr int16_t Cancelled = 2;  // Cancel, Escape, closed or timed out
inline constexpr int16_t Wrong = 3;
}  // namespace passwordResult

// UTF-8 text as Windows-1252 bytes, one byte per character. Characters the code page lacks, and
// bytes that are not valid UTF-8, become '?' (63), so numbers stored by earlier versions of the
// saver, which worked in that code page, keep matching. The bytes are a password's: they are
// zeroed once the caller is done with them.
forms::SecretText ToWindows1252(const std::string& utf8);

// The sum over the characters of code * code * position (1-based), as a signed 32-bit number.
// The empty text gives 0; 20 characters of code 255 give the largest value a password box allows,
// 13,655,250. A text long enough to leave 32 bits raises RuntimeError 6.
int32_t PasswordNumber(const std::string& utf8);

// PasswordNumber, recorded as the last routine for error reports. The text itself is never logged
// or shown anywhere.
int32_t CalcPassnum(process::Process& saver, const std::string& utf8);

}  // namespace vorka::settings
