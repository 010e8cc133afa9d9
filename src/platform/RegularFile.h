// Files the program reads, opened without ever waiting on them. A FIFO put where a picture, a wave
// or the settings file belongs would block a plain open until some writer came, and a device such
// as /dev/zero would feed a read without end: neither a key nor a signal's default would get the
// program out in time. So the open never blocks, and only a regular file is kept.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace vorka::platform {

class RegularFile {
public:
    enum class State {
        Open,        // a regular file, ready to read
        Missing,     // nothing of that name (or a directory on the way that is not there)
        NotRegular,  // a FIFO, a directory, a device, a socket: the same to us as nothing there
        Unreadable,  // there, but it may not be opened (permissions, a loop of links, ...)
    };

    // Opens path for reading; a symbolic link is followed to what it names.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    State state() const { return state_; }
    bool open() const { return state_ == State::Open; }
    // The descriptor, in blocking mode again (a regular file never waits anyway); -1 unless open.
    int fd() const { return fd_; }
    // Gives the descriptor to a library that closes it itself.
    int release();
    // The file's size when it was opened.
    off_t size() const { return size_; }

    // The whole file from its start into out; false when it holds more than limit bytes (nothing
    // past limit + 1 bytes is read) or a read fails.
    bool readAll(size_t limit, std::string& out) const;
    // Up to count bytes from offset into buffer without moving the file position; how many came.
    size_t readAt(off_t offset, void* buffer, size_t count) const;

private:
    int fd_ = -1;
    State state_ = State::Missing;
    off_t size_ = 0;
};

// Whether an open descriptor is a regular file; a FIFO, device, directory or socket is not.
bool IsRegularFile(int fd);

}  // namespace vorka::platform
