// Safe replacement of host files: the new content is written beside the old
// file and put in its place whole, or not at all.
//
// A plain file gets a temporary file in its directory that is renamed over it.
// A file with other hard links keeps its inode: under an exclusive advisory
// lock (so that writers of Gridsmith take turns), a complete copy of the old
// content is made beside it, the new content is copied in place, and the copy
// is put back when that fails. While a replacement is pending, the ending
// signals (SIGINT, SIGQUIT, SIGTERM, SIGHUP and SIGPIPE) remove its temporary
// files before the process ends; the step that changes the target runs with
// them blocked, so a signal finds the target either old or new. Only SIGKILL
// (or a crash) can leave a temporary file, and it is named after the target,
// visible beside it: NAME.gridsmith-new-PID holds new content not yet in
// place, NAME.gridsmith-old-PID the old content of a file rewritten in place.
//
// An output that names a descriptor (/dev/stdout, /proc/self/fd/N), a device
// or a FIFO is written straight to it, as a shell's redirection would be.
#include "platform/posix_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/posix_io.h"
#include "platform/posix_links.h"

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


constexpr std::size_t name_max = 255;

// A new, empty, uniquely named file beside `target`, readable and writable
// by its owner only until it is finished: NAME.gridsmith-KIND-PID, the
// target's name cut where the whole would be longer than a name may be.
int create_beside(const std::string& target, const char* kind, std::string& path, int& slot) {
    const std::string tail = std::string(".gridsmith-") + kind + "-" + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = attempt == 0 ? tail : tail + "-" + std::to_string(attempt);
        std::string name = name_of(target);
        if (name.size() + suffix.size() > name_max) name.resize(name_max - suffix.size());
        std::string candidate = directory_of(target) + "/" + name + suffix;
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

// Writes straight into a descriptor, device or FIFO: there is no file to keep.
class DirectWrite : public Replacement {
public:
    explicit DirectWrite(int fd) : fd_(fd) {}
    ~DirectWrite() override { abandon(); }
    bool write(const char* data, std::size_t size) override { return noted(fd_ >= 0 && write_all(fd_, data, size)); }
    bool commit() override {
        int fd = fd_;
        fd_ = -1;
        return noted(fd >= 0 && ::close(fd) == 0);
    }
    void abandon() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    HostError failure() const override { return failure_; }
    bool replaces_existing() const override { return false; }  // nothing is kept

private:
    bool noted(bool done) {
        if (!done && failure_ == HostError::none) failure_ = host_error_of(errno);
        return done;
    }

    int fd_;
    HostError failure_ = HostError::none;
};

// Waits for the exclusive advisory lock of an open file; it goes with the
// descriptor's close.
bool lock_exclusively(int fd) {
    int result;
    do result = ::flock(fd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// The new content goes to a temporary file, which commit() renames over the
// target, or copies into it in place when the target has other hard links.
class Swap : public Replacement {
public:
    Swap(std::string target, bool existed, const struct stat& old) : target_(std::move(target)), existed_(existed), old_(old) {}
    ~Swap() override { abandon(); }

    bool open(HostError& error) {
        fd_ = create_beside(target_, "new", temporary_, slot_);
        if (fd_ < 0) {
            error = host_error_of(errno);
            return false;
        }
        return true;
    }

    bool write(const char* data, std::size_t size) override { return noted(fd_ >= 0 && write_all(fd_, data, size)); }

    bool commit() override {
        if (fd_ < 0) return false;
        bool done = existed_ && old_.st_nlink > 1 ? copy_in_place() : rename_over();
        abandon();
        return done;
    }

    void abandon() override {
        int cause = errno;
        remove_temporary(fd_, temporary_, slot_);
        remove_temporary(backup_fd_, backup_, backup_slot_);
        errno = cause;
    }

    HostError failure() const override { return failure_; }
    bool replaces_existing() const override { return existed_; }

private:
    // Notes the cause of the first step that failed.
    bool noted(bool done) {
        if (!done && failure_ == HostError::none) failure_ = host_error_of(errno);
        return done;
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
        if (!noted(give_old_attributes())) return false;
        int fd = fd_;
        fd_ = -1;
        if (!noted(::close(fd) == 0)) return false;
        SignalsHeld held;
        if (!noted(::rename(temporary_.c_str(), target_.c_str()) == 0)) return false;
        temporary_.clear();  // it is the target now
        release_slot(slot_);
        slot_ = -1;
        return true;
    }

    // The old content is copied aside and the new one written over it, all
    // under the lock, so that another writer neither tears the target nor
    // hands this one a torn copy.
    bool copy_in_place() {
        int target = ::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (!noted(target >= 0)) return false;
        bool done = noted(lock_exclusively(target)) && make_backup(target);
        if (done) {
            SignalsHeld held;
            done = noted(copy_content(fd_, target) && ::fsync(target) == 0);
            if (!done) copy_content(backup_fd_, target);  // the old content back
        }
        if (!noted(::close(target) == 0)) done = false;
        return done;
    }

    // The complete old content, safe beside the target before it is touched.
    bool make_backup(int target) {
        backup_fd_ = create_beside(target_, "old", backup_, backup_slot_);
        return noted(backup_fd_ >= 0 && copy_content(target, backup_fd_) && ::fsync(backup_fd_) == 0);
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
    HostError failure_ = HostError::none;
};

// The descriptor a write straight to an open descriptor goes through: a
// copy of this process's own (its offset and append mode shared, as a
// shell's >&N), or the other process's opened for appending, so that
// nothing already there is overwritten.
std::unique_ptr<Replacement> write_to_descriptor(const std::string& link, int own, HostError& error) {
    int fd = own >= 0 ? ::fcntl(own, F_DUPFD_CLOEXEC, 3) : ::open(link.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        error = host_error_of(errno);
        return nullptr;
    }
    return std::make_unique<DirectWrite>(fd);
}

}  // namespace

void discard_pending_replacements() {
    for (auto& slot : pending)
        if (slot.used) ::unlink(slot.path);
}

std::unique_ptr<Replacement> begin_replacement(const std::string& host_path, HostError& error) {
    std::string link;
    int own = -1;
    if (descriptor_link(host_path, link, own)) return write_to_descriptor(link, own, error);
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
