// The texts of the run's error reports and of the error log, byte for byte.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "process/RunState.h"

namespace vorka::process {

// Which routine's error policy writes the report.
enum class ErrorPlace { Main, UpdatePrimary, PickAScene };

// One line of "error.log" without its CR LF: the date and the time in their print zones,
// "Error: ", the number (a blank before it when not negative, one after) and the place text.
std::string ErrorLogLine(const platform::WallTime& when, int32_t number, const std::string& placeText);
// " in Main", " in UpdatePrimary".
std::string LogPlaceText(ErrorPlace place);

// The general error report of Main, UpdatePrimary and PickAScene.
std::string ErrorReport(ErrorPlace place, int32_t number, const std::string& description, const RunState& run);

// The message shown instead of the report when no display device could be used.
std::string NoDisplayDeviceMessage();

// Numbers that Main and UpdatePrimary only log, without a message.
bool LoggedSilently(int32_t number);

}  // namespace vorka::process
