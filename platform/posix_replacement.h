// The POSIX side of the safe replacement of files (Services::replace).
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace dos {

std::unique_ptr<Replacement> begin_replacement(const std::string& host_path, HostError& error);

// The file a path finally names, symbolic links followed, a dangling one to
// the file it would create; false when the links loop or cannot be read.
bool final_target(std::string path, std::string& target);

// Removes the temporary files of every replacement under way; safe to call
// from a signal handler that is about to end the process.
void discard_pending_replacements();

}  // namespace dos
