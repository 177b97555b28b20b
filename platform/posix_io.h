// What the POSIX side of the platform shares: the host error of an errno
// value, and writing every byte.
#pragma once

#include <cstddef>

#include "platform/services.h"

namespace dos {

HostError host_error_of(int error_number);
// Writes all of `size` bytes, again after an interruption; false on error.
bool write_all(int fd, const char* data, std::size_t size);

}  // namespace dos
