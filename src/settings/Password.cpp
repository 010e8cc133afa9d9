#include "settings/Password.h"

#include <array>
#include <limits>

#include "platform/Errors.h"
#include "process/Process.h"

namespace vorka::settings {

namespace {

constexpr uint8_t Unknown = '?';

// Bytes 0x80..0x9F of Windows-1252 and the characters they stand for; the five holes of the code
// page (0x81, 0x8D, 0x8F, 0x90, 0x9D) are left out, so the C1 controls map to '?'.
struct Extra {
    char32_t code;
    uint8_t byte;
};
constexpr std::array<Extra, 27> Extras{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

uint8_t ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
    for (const Extra& e : Extras)
        if (e.code == c) return e.byte;
    return Unknown;
}

// Decodes one UTF-8 sequence at text[i]; advances i past it. Returns false (and advances by one
// byte) when the bytes there are not a valid, shortest-form sequence of a scalar value.
bool Decode(const std::string& text, size_t& i, char32_t& out) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++i;
        return false;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < Smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return false;
    }
    out = c;
    i += static_cast<size_t>(extra) + 1;
    return true;
}

}  // namespace

forms::SecretText ToWindows1252(const std::string& utf8) {
    forms::SecretText bytes;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        bytes.push_back(static_cast<char>(Decode(utf8, i, c) ? ByteOf(c) : Unknown));
    }
    return bytes;
}

int32_t PasswordNumber(const std::string& utf8) {
    const forms::SecretText bytes = ToWindows1252(utf8);
    int64_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int64_t c = static_cast<uint8_t>(bytes.data()[i]);
        sum += c * c * static_cast<int64_t>(i + 1);
        if (sum > std::numeric_limits<int32_t>::max()) throw RuntimeError(err::Overflow);
    }
    return static_cast<int32_t>(sum);
}

int32_t CalcPassnum(process::Process& saver, const std::string& utf8) {
    saver.run.LastRoutine = "CalcPassnum";
    return PasswordNumber(utf8);
}

}  // namespace vorka::settings
