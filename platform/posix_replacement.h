// The POSIX side of the safe replacement of files (Services::replace).
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace dos {

std::unique_ptr<Replacement> begin_replacement(const std::string& host_path, HostError& error);

// Removes the temporary files of every replacement under way; safe to call
// from a signal handler that is about to end the process.
void discard_pending_replacements();

}  // namespace dos
