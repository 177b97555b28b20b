/*
 * Hands out the Services object in force and words the host's error codes. An installed
 * replacement wins on each call; otherwise the real object is fetched on first use and its pointer
 * kept. Neither pointer is owned, so a replacement must outlive its use.
 */
#include "platform/services.h"

namespace dos {

namespace {
Services* installed = nullptr;
Services* real = nullptr;
}  // namespace

Services& services() {
    if (installed) return *installed;
    // With argc 0 no arguments are set and no descriptors checked; that is left to a call with
    // main's arguments.
    if (!real) real = &posix_services(0, nullptr);
    return *real;
}

void install_services(Services* replacement) { installed = replacement; }

const char* host_error_text(HostError error) {
    switch (error) {
    case HostError::not_found: return "No such file or directory";
    case HostError::denied: return "Permission denied";
    case HostError::io_error: return "Input/output error";
    case HostError::no_medium: return "No medium found";
    case HostError::read_only: return "Read-only file";
    case HostError::not_regular: return "Not a regular file";
    case HostError::no_space: return "No space left on device";
    case HostError::read_only_file_system: return "Read-only file system";
    case HostError::link_loop: return "Too many levels of symbolic links";
    case HostError::name_too_long: return "File name too long";
    case HostError::too_large: return "File too large";
    case HostError::bad_descriptor: return "Bad file descriptor";
    case HostError::none:
    case HostError::other: break;
    }
    return "";
}

}  // namespace dos
