#include "platform/openal/MixerConfig.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace vorka::openal {

std::string MixerConfigText() {
    constexpr int kLibraryRate = 44100;
    return "[general]\n"
           "period_size = " + std::to_string(kLibraryRate / kMixesPerSecond) + "\n"
           "sources = " + std::to_string(kMixerVoices) + "\n"
           "hrtf = false\n"
           // Every wave is mono and nothing is placed: mixing two channels would double the work.
           "channels = mono\n"
           // The waves are normalised and a scene plays few at once: nothing to limit or dither.
           "output-limiter = false\n"
           "dither = false\n"
           // The rooms are in the waves themselves: no effect sends on any voice.
           "sends = 0\n";
}

namespace {
int configFd = -1;
}

void ApplyMixerConfig() {
    static bool offered = false;
    if (offered) return;
    offered = true;
    const char* users = std::getenv("ALSOFT_CONF");
    if (users && *users) return;
    // An anonymous in-memory file: nothing is left on disk, and the descriptor is closed on exec.
    const int fd = ::memfd_create("vorka-alsoft.conf", MFD_CLOEXEC);
    if (fd < 0) return;
    const std::string text = MixerConfigText();
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::setenv("ALSOFT_CONF", ("/proc/self/fd/" + std::to_string(fd)).c_str(), 1) != 0) {
        ::close(fd);
        return;
    }
    configFd = fd;
}

void ForgetMixerConfig() {
    if (configFd < 0) return;
    ::unsetenv("ALSOFT_CONF");
    ::close(configFd);
    configFd = -1;
}

}  // namespace vorka::openal
