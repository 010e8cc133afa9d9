/*
 * Turns error numbers into text and other exceptions into RuntimeError, and narrows integers to 16
 * bits with a range check. An error built from a number alone takes its text from the table here,
 * which is how AsRuntimeError and the checked arithmetic make new errors. The checked product and
 * sum both go through CheckedInt16, which holds the one range test.
 */
#include "platform/Errors.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace vorka {

std::string ErrorDescription(int32_t number) {
    switch (number) {
    case err::IllegalFunctionCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::InternalError: return "Internal error";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::PermissionDenied: return "Permission denied";
    case err::PathNotFound: return "Path not found";
    case err::ObjectVariableNotSet: return "Object variable or With block variable not set";
    case err::AutomationError: return "Automation error";
    case err::InvalidPicture: return "Invalid picture";
    case err::SurfaceLost: return "Surface lost";
    case err::SurfaceBusy: return "Surface busy";
    case err::InvalidRect: return "Invalid rectangle";
    case err::DisplayException: return "Display exception";
    case err::NotInitialized: return "Object not initialized";
    case err::Fail: return "Unspecified error";
    case err::InvalidParams: return "Invalid parameters";
    case err::SoundAllocated: return "Sound device already allocated";
    case err::SoundOtherAppHasPriority: return "Another application has a higher priority level";
    case err::SoundNoDriver: return "No sound driver is available for use";
    case err::SoundBadFormat: return "The wave format is not supported";
    case err::SoundBufferLost: return "Sound buffer lost";
    // A number outside the table is accepted and still gets a text, so building a RuntimeError
    // never fails for want of an entry.
    default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int32_t number) : RuntimeError(number, ErrorDescription(number)) {}

// The base is initialised first and takes a copy of the text for what(); only after that is the
// parameter moved into description_.
RuntimeError::RuntimeError(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

RuntimeError AsRuntimeError(const std::exception& error) {
    // Keeps the number and text of an error that already is a RuntimeError; without this test it
    // would fall through to InternalError and lose both.
    if (const auto* known = dynamic_cast<const RuntimeError*>(&error)) return *known;
    if (dynamic_cast<const std::bad_alloc*>(&error)) return RuntimeError(err::OutOfMemory);
    if (dynamic_cast<const std::out_of_range*>(&error)) return RuntimeError(err::SubscriptOutOfRange);
    if (dynamic_cast<const std::overflow_error*>(&error)) return RuntimeError(err::Overflow);
    return RuntimeError(err::InternalError);
}

// Both limits pass: 32767 and -32768 are returned, 32768 throws.
int16_t CheckedInt16(long long value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw RuntimeError(err::Overflow);
    return static_cast<int16_t>(value);
}

// Widening before the multiplication keeps large products exact: 70000 * 70000 reaches the range
// test as 4900000000 instead of overflowing int.
int16_t CheckedMul16(int a, int b) { return CheckedInt16(static_cast<long long>(a) * b); }

int16_t CheckedAdd16(int a, int b) { return CheckedInt16(static_cast<long long>(a) + b); }

}  // namespace vorka
