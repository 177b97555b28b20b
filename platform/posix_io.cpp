/*
 * Maps errno values to host errors, several to one where callers need no finer distinction, and
 * turns partial writes into complete ones.
 */
#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

namespace dos {

HostError host_error_of(int error_number) {
    switch (error_number) {
    case ENOENT:
    case ENOTDIR: return HostError::not_found;
    case EACCES:
    case EPERM: return HostError::denied;
    case EROFS: return HostError::read_only_file_system;
    case EIO: return HostError::io_error;
    case ENOSPC:
    case EDQUOT: return HostError::no_space;
    case ELOOP: return HostError::link_loop;
    case ENAMETOOLONG: return HostError::name_too_long;
    case EFBIG: return HostError::too_large;
    case EBADF: return HostError::bad_descriptor;
#ifdef ENOMEDIUM
    case ENOMEDIUM: return HostError::no_medium;
#endif
    default: return HostError::other;
    }
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t count = ::write(fd, data, size);
        // Interrupted before any byte was written: data and size still hold, so the same call is
        // repeated.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        // After 4 of 10 bytes, the next turn writes the remaining 6.
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace dos
