// Runs a piece of a test in a child process with a deadline, for calls that once waited forever (a
// FIFO opened for reading waits for a writer) or read without end (/dev/zero): such a test fails
// when the call does not come back in time, instead of hanging the whole run.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace vorka::testing {

// The deadline of such a call: it comes back at once when it works, so this only bounds how long
// a failing test takes.
inline constexpr std::chrono::milliseconds kCallDeadline{5000};

// What body returned in the child; nullopt when the child had not returned by the deadline (it is
// killed then) or died first. The child never runs the test's own exit handlers.
template <typename Body>
std::optional<int32_t> InChildProcess(Body&& body, std::chrono::milliseconds deadline = kCallDeadline) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
#if !defined(__SANITIZE_ADDRESS__)
        // A read without end ends on this limit (the sanitizers reserve far more address space
        // up front, so they go without it).
        const rlimit data{size_t{2} << 30, size_t{2} << 30};
        ::setrlimit(RLIMIT_DATA, &data);
#endif
        try {
            const int32_t result = body();
            if (::write(fds[1], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) ::_exit(3);
            ::_exit(0);
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(fds[1]);
    const auto until = std::chrono::steady_clock::now() + deadline;
    std::optional<int32_t> result;
    int32_t value = 0;
    size_t got = 0;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n <= 0) break;  // the child died without an answer
        got += static_cast<size_t>(n);
        if (got == sizeof value) {
            result = value;
            break;
        }
    }
    ::close(fds[0]);
    if (!result) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return result;
}

}  // namespace vorka::testing
