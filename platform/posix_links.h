// The symbolic links a host path goes through: the file it finally names,
// and whether one of them stands for an open descriptor.
#pragma once

#include <string>

namespace dos {

std::string directory_of(const std::string& path);
std::string name_of(const std::string& path);

// The file a path finally names, symbolic links followed, a dangling one to
// the file it would create; false when the links loop or cannot be read.
bool final_target(std::string path, std::string& target);

// When a link along `path` stands for an open descriptor (a link under
// /proc/PID/fd, where /dev/stdout, /dev/fd/N and /proc/self/fd/N lead): the
// link, and the descriptor's number when it is this process's own (else
// -1). Such a link names no file to replace, only a descriptor to write to.
bool descriptor_link(std::string path, std::string& link, int& own);

}  // namespace dos
