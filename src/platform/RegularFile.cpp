#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vorka::platform {

RegularFile::RegularFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer.
    // O_NOCTTY: a terminal named here never becomes the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        state_ = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? State::Missing
                 : errno == ENXIO || errno == ENODEV                           ? State::NotRegular
                                                                               : State::Unreadable;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        state_ = State::NotRegular;
        return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    size_ = st.st_size;
    state_ = State::Open;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

int RegularFile::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

namespace {
// Up to count bytes from offset; -1 when a read fails.
ssize_t ReadFrom(int fd, off_t offset, char* buffer, size_t count) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, buffer + got, count - got, offset + static_cast<off_t>(got));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}
}  // namespace

bool RegularFile::readAll(size_t limit, std::string& out) const {
    out.clear();
    if (fd_ < 0) return false;
    if (size_ > 0 && static_cast<unsigned long long>(size_) > limit) return false;
    // The size can change after the open: read to the end, but never past one byte over the limit.
    const size_t most = limit + 1;
    out.resize(std::min(static_cast<size_t>(size_) + 1, most));
    size_t got = 0;
    for (;;) {
        const ssize_t n = ReadFrom(fd_, static_cast<off_t>(got), out.data() + got, out.size() - got);
        if (n < 0) {
            out.clear();
            return false;
        }
        got += static_cast<size_t>(n);
        if (got < out.size() || out.size() == most) break;
        out.resize(std::min(2 * out.size(), most));
    }
    out.resize(got);
    if (got > limit) {
        out.clear();
        return false;
    }
    return true;
}

size_t RegularFile::readAt(off_t offset, void* buffer, size_t count) const {
    if (fd_ < 0) return 0;
    const ssize_t n = ReadFrom(fd_, offset, static_cast<char*>(buffer), count);
    return n < 0 ? 0 : static_cast<size_t>(n);
}

bool IsRegularFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vorka::platform
