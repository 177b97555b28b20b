// Safe replacement of host files: the new content is written beside the old
// file and put in its place whole, or not at all.
//
// A plain file gets a temporary file in its directory that is renamed over it.
// A file with other hard links keeps its inode: a complete copy of the old
// content is made beside it first, the new content is copied in place, and the
// copy is put back when that fails. While a replacement is pending, the ending
// signals (SIGINT, SIGQUIT, SIGTERM, SIGHUP and SIGPIPE) remove its temporary
// files before the process ends; the step that changes the target runs with
// them blocked, so a signal finds the target either old or new.
#include "platform/posix_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "platform/posix_io.h"

namespace dos {

namespace {

// ---------------------------------------------------------------- pending temporaries

// The temporary files of the replacements under way, as fixed buffers a
// signal handler can walk.
constexpr int max_pending = 32;
struct PendingSlot {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
PendingSlot pending[max_pending];
int pending_count = 0;

constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE};
bool handler_installed[sizeof ending_signals / sizeof ending_signals[0]] = {};

void on_ending_signal(int number) {
    discard_pending_replacements();
    signal(number, SIG_DFL);
    raise(number);  // delivered with the default action once the handler returns
}

// Catches the ending signals that would otherwise end the process at once.
// A signal the program ignores (nohup) or handles itself is left alone.
void guard_signals() {
    for (std::size_t i = 0; i < sizeof ending_signals / sizeof ending_signals[0]; ++i) {
        struct sigaction current {};
        if (sigaction(ending_signals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = on_ending_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        handler_installed[i] = sigaction(ending_signals[i], &action, nullptr) == 0;
    }
}

void unguard_signals() {
    for (std::size_t i = 0; i < sizeof ending_signals / sizeof ending_signals[0]; ++i) {
        if (!handler_installed[i]) continue;
        signal(ending_signals[i], SIG_DFL);
        handler_installed[i] = false;
    }
}

int take_slot(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < max_pending; ++i) {
        if (pending[i].used) continue;
        std::memcpy(pending[i].path, path.c_str(), path.size() + 1);
        pending[i].used = 1;
        if (pending_count++ == 0) guard_signals();
        return i;
    }
    return -1;
}

void release_slot(int slot) {
    if (slot < 0 || !pending[slot].used) return;
    pending[slot].used = 0;
    if (--pending_count == 0) unguard_signals();
}

// Blocks the ending signals for the step that changes the target.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int number : ending_signals) sigaddset(&set, number);
        sigprocmask(SIG_BLOCK, &set, &saved_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_;
};

// ---------------------------------------------------------------- host helpers

std::string directory_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Copies all of `from` (read from its start) over `to` from its start and
// cuts `to` at the end of the copy.
bool copy_content(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
    char buffer[65536];
    off_t total = 0;
    for (;;) {
        ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) break;
        if (!write_all(to, buffer, static_cast<std::size_t>(count))) return false;
        total += count;
    }
    return ::ftruncate(to, total) == 0;
}

// A new, empty, uniquely named file beside `target`, readable and writable
// by its owner only until it is finished.
int create_beside(const std::string& target, std::string& path, int& slot) {
    static std::mt19937 random(std::random_device{}());
    std::string prefix = directory_of(target) + "/.gridsmith-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix + std::to_string(random() % 1000000);
        // Registered before it exists, so a signal in between cannot leave it.
        slot = take_slot(candidate);
        if (slot < 0) {
            errno = EMFILE;
            return -1;
        }
        int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
        int error = errno;
        release_slot(slot);
        slot = -1;
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void remove_temporary(int& fd, std::string& path, int& slot) {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!path.empty()) ::unlink(path.c_str());
    path.clear();
    release_slot(slot);
    slot = -1;
}

// ---------------------------------------------------------------- the replacements

// Writes straight into a device or FIFO: there is no file to keep.
class DirectWrite : public Replacement {
public:
    explicit DirectWrite(int fd) : fd_(fd) {}
    ~DirectWrite() override { abandon(); }
    bool write(const char* data, std::size_t size) override { return write_all(fd_, data, size); }
    bool commit() override {
        int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) == 0;
    }
    void abandon() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The new content goes to a temporary file, which commit() renames over the
// target, or copies into it in place when the target has other hard links.
class Swap : public Replacement {
public:
    Swap(std::string target, bool existed, const struct stat& old) : target_(std::move(target)), existed_(existed), old_(old) {}
    ~Swap() override { abandon(); }

    bool open(HostError& error) {
        fd_ = create_beside(target_, temporary_, slot_);
        if (fd_ < 0) {
            error = host_error_of(errno);
            return false;
        }
        if (existed_ && old_.st_nlink > 1 && !make_backup()) {
            error = host_error_of(errno);
            abandon();
            return false;
        }
        return true;
    }

    bool write(const char* data, std::size_t size) override { return fd_ >= 0 && write_all(fd_, data, size); }

    bool commit() override {
        if (fd_ < 0) return false;
        bool done = backup_fd_ >= 0 ? copy_in_place() : rename_over();
        abandon();
        return done;
    }

    void abandon() override {
        remove_temporary(fd_, temporary_, slot_);
        remove_temporary(backup_fd_, backup_, backup_slot_);
    }

private:
    // The complete old content, safe beside the target before it is touched.
    bool make_backup() {
        int old = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (old < 0) return false;
        backup_fd_ = create_beside(target_, backup_, backup_slot_);
        bool copied = backup_fd_ >= 0 && copy_content(old, backup_fd_) && ::fsync(backup_fd_) == 0;
        ::close(old);
        return copied;
    }

    // The permission bits, owner and group of the old file, or of a new file
    // as the process would create it.
    bool give_old_attributes() {
        if (!existed_) {
            mode_t mask = ::umask(0);
            ::umask(mask);
            return ::fchmod(fd_, 0666 & ~mask) == 0;
        }
        // Owner and group where the process may set them (root; the group
        // for a member); the bits after, since a change of owner clears some.
        if (::fchown(fd_, old_.st_uid, old_.st_gid) != 0 && ::fchown(fd_, static_cast<uid_t>(-1), old_.st_gid) != 0) {
            // Neither may be set: the new file keeps the process's own.
        }
        return ::fchmod(fd_, old_.st_mode & 07777) == 0;
    }

    bool rename_over() {
        if (!give_old_attributes()) return false;
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return false;
        SignalsHeld held;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
        temporary_.clear();  // it is the target now
        release_slot(slot_);
        slot_ = -1;
        return true;
    }

    bool copy_in_place() {
        SignalsHeld held;
        int target = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (target < 0) return false;
        bool done = copy_content(fd_, target) && ::fsync(target) == 0;
        if (!done) copy_content(backup_fd_, target);  // the old content back
        if (::close(target) != 0) done = false;
        return done;
    }

    std::string target_;
    bool existed_;
    struct stat old_;
    int fd_ = -1;
    std::string temporary_;
    int slot_ = -1;
    int backup_fd_ = -1;
    std::string backup_;
    int backup_slot_ = -1;
};

}  // namespace

bool final_target(std::string path, std::string& target) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = path;
            return true;
        }
        char link[PATH_MAX];
        ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
        if (length < 0) return false;
        std::string next(link, static_cast<std::size_t>(length));
        path = next[0] == '/' ? next : directory_of(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

void discard_pending_replacements() {
    for (auto& slot : pending)
        if (slot.used) ::unlink(slot.path);
}

std::unique_ptr<Replacement> begin_replacement(const std::string& host_path, HostError& error) {
    std::string target;
    if (!final_target(host_path, target)) {
        error = host_error_of(errno);
        return nullptr;
    }
    struct stat old {};
    bool existed = ::stat(target.c_str(), &old) == 0;
    if (!existed && errno != ENOENT) {
        error = host_error_of(errno);
        return nullptr;
    }
    if (existed && S_ISDIR(old.st_mode)) {
        error = HostError::other;
        return nullptr;
    }
    if (existed && !S_ISREG(old.st_mode)) {
        int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            error = host_error_of(errno);
            return nullptr;
        }
        return std::make_unique<DirectWrite>(fd);
    }
    if (existed && (old.st_mode & 0222) == 0) {
        error = HostError::read_only;
        return nullptr;
    }
    // Never replace what the process could not write in place.
    if (existed && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = host_error_of(errno);
        return nullptr;
    }
    auto swap = std::make_unique<Swap>(target, existed, old);
    if (!swap->open(error)) return nullptr;
    return swap;
}

}  // namespace dos
