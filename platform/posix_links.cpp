/*
 * Follows symbolic links one step at a time, so that a walk can end at a dangling target's name or
 * stop at a link that stands for a descriptor. Both walks rewrite their own copy of the path and
 * give up after max_links steps. Only the last component is examined; links among the directories
 * are left to the system calls.
 */
#include "platform/posix_links.h"

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace dos {

namespace {

constexpr int max_links = 40;  // as the kernel follows

// At most nine digits, so the later conversions to int and long cannot overflow.
bool all_digits(std::string_view text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Moves `path` to what the link there names; false when it cannot be read.
bool follow_link(std::string& path) {
    char target[PATH_MAX];
    ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    std::string next(target, static_cast<std::size_t>(length));
    // A relative target counts from the link's own directory: /a/b pointing to c becomes /a/c.
    path = next[0] == '/' ? next : directory_of(path) + "/" + next;
    return true;
}

bool is_link(const std::string& path) {
    struct stat info;
    // lstat looks at the link itself. A missing path counts as no link, which lets final_target
    // return a dangling link's target.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A directory of descriptor links, /proc/PID/fd or /proc/PID/task/TID/fd
// on the proc file system: the PID, or 0 when it is none.
long descriptor_directory_owner(const std::string& directory) {
    char resolved[PATH_MAX];
    // Turns /proc/self into the numeric form, so the owner can be compared with getpid.
    if (!::realpath(directory.c_str(), resolved)) return 0;
    std::string_view rest(resolved);
    if (!rest.starts_with("/proc/") || !rest.ends_with("/fd")) return 0;
    // Cuts "/proc/" and "/fd": /proc/12/task/34/fd leaves 12/task/34, with owner 12 and task
    // /task/34.
    rest = rest.substr(6, rest.size() - 9);
    const std::string_view owner = rest.substr(0, rest.find('/'));
    const std::string_view task = rest.substr(owner.size());
    if (!all_digits(owner) || !(task.empty() || (task.starts_with("/task/") && all_digits(task.substr(6))))) return 0;
    struct statfs file_system {};
    constexpr long proc_magic = 0x9fa0;
    if (::statfs(resolved, &file_system) != 0 || file_system.f_type != proc_magic) return 0;
    return std::strtol(std::string(owner).c_str(), nullptr, 10);
}

}  // namespace

std::string directory_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool final_target(std::string path, std::string& target) {
    for (int depth = 0; depth < max_links; ++depth) {
        if (!is_link(path)) {
            target = path;
            return true;
        }
        if (!follow_link(path)) return false;
    }
    // Set by hand, since no system call failed; host_error_of makes it link_loop.
    errno = ELOOP;
    return false;
}

bool descriptor_link(std::string path, std::string& link, int& own) {
    for (int depth = 0; depth < max_links && is_link(path); ++depth) {
        // Tested before following, because the next step would lead past the descriptor link and
        // lose its number.
        if (long owner = descriptor_directory_owner(directory_of(path))) {
            const std::string number = name_of(path);
            link = path;
            own = owner == ::getpid() && all_digits(number) ? std::atoi(number.c_str()) : -1;
            return true;
        }
        if (!follow_link(path)) return false;
    }
    return false;
}

}  // namespace dos
