// Run-time errors carry a 32-bit number. The routines with an error policy catch RuntimeError and
// decide by that number, so every failure of the OS or of a library is mapped onto one of the
// numbers below before it leaves src/platform.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vorka {

namespace err {
// Numbers of the run-time itself.
inline constexpr int32_t IllegalFunctionCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t InternalError = 51;
inline constexpr int32_t BadFileNameOrNumber = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectVariableNotSet = 91;
inline constexpr int32_t AutomationError = 367;  // stands for a broken system component
inline constexpr int32_t InvalidPicture = 481;

// Display results (DirectDraw-style, HRESULTs as signed 32-bit).
inline constexpr int32_t SurfaceLost = static_cast<int32_t>(0x887601C2u);
inline constexpr int32_t SurfaceBusy = static_cast<int32_t>(0x887601AEu);
inline constexpr int32_t InvalidRect = static_cast<int32_t>(0x88760096u);
inline constexpr int32_t DisplayException = static_cast<int32_t>(0x88760037u);
inline constexpr int32_t NotInitialized = static_cast<int32_t>(0x800401F0u);
inline constexpr int32_t Fail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t InvalidParams = static_cast<int32_t>(0x80070057u);

// Sound results (DirectSound-style).
inline constexpr int32_t SoundAllocated = static_cast<int32_t>(0x8878000Au);
inline constexpr int32_t SoundOtherAppHasPriority = static_cast<int32_t>(0x8878006Eu);
inline constexpr int32_t SoundNoDriver = static_cast<int32_t>(0x88780078u);
inline constexpr int32_t SoundBadFormat = static_cast<int32_t>(0x88780064u);
inline constexpr int32_t SoundBufferLost = static_cast<int32_t>(0x88780096u);
}  // namespace err

// The description text shown next to a number in error reports.
std::string ErrorDescription(int32_t number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int32_t number);
    RuntimeError(int32_t number, std::string description);

    int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    int32_t number_;
    std::string description_;
};

// Any other failure as a run-time error: out of memory is 7, an index out of range 9, an
// arithmetic overflow 6, anything else an internal error (51).
RuntimeError AsRuntimeError(const std::exception& error);

// 16-bit fields of the saver overflow with error 6 instead of wrapping.
int16_t CheckedInt16(long long value);
int16_t CheckedMul16(int a, int b);
int16_t CheckedAdd16(int a, int b);

}  // namespace vorka
