// The parts of how OpenAL Soft mixes that its context attributes cannot ask for: how often the
// mixer runs and how many voices it keeps ready. Both are read from OpenAL Soft's configuration
// once per process, so they go in a configuration of our own, given to the library through
// ALSOFT_CONF before its first call. A user's ALSOFT_CONF is left as it is and then decides.
#pragma once

#include <string>

namespace vorka::openal {

// Mixes per second and voices the mixer is set up for.
inline constexpr int kMixesPerSecond = 20;
inline constexpr int kMixerVoices = 48;

// The configuration's text: OpenAL Soft counts the period in frames of its 44100 Hz default and
// scales it to the rate a context asks for.
std::string MixerConfigText();

// Hands the configuration to OpenAL Soft unless the user names one, for the library to read on
// its first call, which must follow at once; OpenAL Soft reads its configuration once, so later
// calls change nothing. ForgetMixerConfig after that first call takes the configuration back out
// of the environment, where programs started later would find a name that means nothing to them.
void ApplyMixerConfig();
void ForgetMixerConfig();

}  // namespace vorka::openal
