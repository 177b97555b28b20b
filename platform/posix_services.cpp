// The real host services: POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix_io.h"
#include "platform/posix_links.h"
#include "platform/posix_replacement.h"
#include "platform/quiet_key.h"
#include "platform/services.h"

namespace dos {

namespace {

// A directory entry's type as readdir gives it; a link or an unknown type is
// left to a stat by whoever needs to know.
EntryType entry_type(unsigned char d_type) {
    switch (d_type) {
    case DT_DIR: return EntryType::directory;
    case DT_LNK:
    case DT_UNKNOWN: return EntryType::unknown;
    // Devices, FIFOs and sockets land here too, so file means only that the entry is neither a
    // directory nor a link.
    default: return EntryType::file;
    }
}

// A ByteFile over one descriptor. The owned flag decides who closes it: a file made by open is
// closed by close or the destructor, while the wrappers of descriptors 0, 1 and 2 leave theirs
// open.
class PosixFile : public ByteFile {
public:
    PosixFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~PosixFile() override { close(); }

    long read(char* buffer, std::size_t size) override {
        for (;;) {
            ssize_t count = ::read(fd_, buffer, size);
            // A signal handled before any byte came fails the read with EINTR; starting again
            // keeps that from looking like a read error.
            if (count < 0 && errno == EINTR) continue;
            return static_cast<long>(count);
        }
    }

    bool write(const char* data, std::size_t size) override { return noted(write_all(fd_, data, size)); }

    bool rewind() override { return ::lseek(fd_, 0, SEEK_SET) == 0; }

    bool close() override {
        if (fd_ < 0 || !owned_) return true;
        int result = ::close(fd_);
        // Forgotten even when the close failed, so a second call or the destructor cannot close a
        // number that a later open has been given.
        fd_ = -1;
        return noted(result == 0);
    }

    HostError failure() const override { return failure_; }

private:
    // Has to run straight after the call it judges, before anything else changes errno. A later
    // success does not clear failure_, so it keeps the last failure.
    bool noted(bool done) {
        if (!done) failure_ = host_error_of(errno);
        return done;
    }

    int fd_;
    bool owned_;
    HostError failure_ = HostError::none;
};

// A name with a slash goes to realpath. A bare one is tried in the PATH directories in order, and
// the first candidate that passes the access check, now holding a slash, is resolved by one
// recursive call. Empty when nothing matches.
std::string resolve_along_path(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) {
        char resolved[PATH_MAX];
        return ::realpath(name.c_str(), resolved) ? std::string(resolved) : std::string();
    }
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string list = path;
    std::size_t start = 0;
    // The <= lets an empty last entry count: with PATH "/bin:" the second round starts at 5, the
    // size, and tries the working directory.
    while (start <= list.size()) {
        auto end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string candidate = (end == start ? std::string(".") : list.substr(start, end - start)) + "/" + name;
        start = end + 1;
        if (::access(candidate.c_str(), X_OK) == 0) return resolve_along_path(candidate);
    }
    return {};
}

class PosixServices : public Services {
public:
    void set_arguments(int argc, char** argv) {
        arguments_.clear();
        for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
        if (argc > 0 && argv[0]) argv0_ = argv[0];
    }

    std::vector<std::string> arguments() override { return arguments_; }

    std::string executable_path() override {
        char buffer[PATH_MAX];
        // readlink writes no terminating zero, so the string is built from the returned length.
        // Where /proc gives nothing, the name the program was started by is looked up instead.
        ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length > 0) return std::string(buffer, static_cast<std::size_t>(length));
        return resolve_along_path(argv0_);
    }

    std::optional<std::string> environment(const std::string& name) override {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    }

    std::string working_directory() override {
        char buffer[PATH_MAX];
        if (!::getcwd(buffer, sizeof buffer)) return {};
        return buffer;
    }

    HostError list_directory(const std::string& host_dir, std::vector<HostEntry>& entries) override {
        DIR* dir = ::opendir(host_dir.c_str());
        if (!dir) return host_error_of(errno);
        // readdir returns null both at the end and on failure; only an errno set to zero
        // beforehand tells them apart. Entries read before a failure stay in the list.
        errno = 0;
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            entries.push_back({name, entry_type(entry->d_type)});
        }
        int error = errno;
        ::closedir(dir);
        return error ? host_error_of(error) : HostError::none;
    }

    HostError stat(const std::string& host_path, HostStat& result) override {
        HostError error = identify(host_path, result);
        if (error == HostError::none) result.readable = ::access(host_path.c_str(), R_OK) == 0;
        return error;
    }

    HostError identify(const std::string& host_path, HostStat& result) override {
        struct stat info;
        if (::stat(host_path.c_str(), &info) != 0) return host_error_of(errno);
        describe(info, result);
        return HostError::none;
    }

    HostError identify_standard(StandardStream which, HostStat& result) override {
        struct stat info;
        // The enumerators input, output and error have the values 0, 1 and 2, which are the
        // descriptor numbers, so their order must stay.
        if (::fstat(static_cast<int>(which), &info) != 0) return host_error_of(errno);
        describe(info, result);
        return HostError::none;
    }

    static void describe(const struct stat& info, HostStat& result) {
        result.is_directory = S_ISDIR(info.st_mode);
        result.is_regular = S_ISREG(info.st_mode);
        result.readable = true;
        result.size = static_cast<std::uint64_t>(info.st_size);
        result.device = info.st_dev;
        result.inode = info.st_ino;
    }

    std::unique_ptr<ByteFile> open(const std::string& host_path, OpenMode mode, HostError& error) override {
        // Reading opens without waiting (a FIFO would wait for a writer) and
        // takes regular files only.
        int flags = O_RDONLY | O_NONBLOCK;
        // Replaces the reading flags whole, O_NONBLOCK included, so opening a FIFO for writing
        // waits for a reader.
        if (mode == OpenMode::write) flags = O_WRONLY | O_CREAT | O_TRUNC;
        if (mode == OpenMode::append) flags = O_WRONLY | O_CREAT | O_APPEND;
        int fd = ::open(host_path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = host_error_of(errno);
            return nullptr;
        }
        struct stat info;
        // The type is asked of the open descriptor, not of the path, so it is that of the very
        // file opened even if the path changes meanwhile. Writing and appending accept devices and
        // FIFOs.
        if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || (mode == OpenMode::read && !S_ISREG(info.st_mode))) {
            error = S_ISDIR(info.st_mode) ? HostError::other : HostError::not_regular;
            ::close(fd);
            return nullptr;
        }
        if (mode == OpenMode::read) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return std::make_unique<PosixFile>(fd, true);
    }

    std::unique_ptr<Replacement> replace(const std::string& host_path, HostError& error) override {
        return begin_replacement(host_path, error);
    }

    std::string final_path(const std::string& host_path) override {
        std::string target;
        return final_target(host_path, target) ? target : host_path;
    }

    ByteFile& standard(StandardStream which) override { return standard_[static_cast<int>(which)]; }

    bool is_terminal(StandardStream which) override { return ::isatty(static_cast<int>(which)) == 1; }

    int read_key_without_echo() override { return read_key_quietly(); }

    [[noreturn]] void terminate(int status) override { std::exit(status); }

private:
    std::vector<std::string> arguments_;
    std::string argv0_;
    PosixFile standard_[3] = {PosixFile(0, false), PosixFile(1, false), PosixFile(2, false)};
};

}  // namespace

void ensure_standard_descriptors() {
    // Going upwards matters: when 1 is the first closed descriptor, 0 is already taken, so open
    // returns 1.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free descriptor: this one.
        int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) ::close(opened);
    }
}

Services& posix_services(int argc, char** argv) {
    if (argc > 0) {
        ensure_standard_descriptors();
        // A file grown past the size limit (ulimit -f) is a write error
        // (EFBIG) like any other, not the end of the process.
        ::signal(SIGXFSZ, SIG_IGN);
    }
    // One object for the whole process, built on the first call. A call with argc 0 only fetches
    // it; main's arguments can be filled in later on the same object.
    static PosixServices real;
    if (argc > 0) real.set_arguments(argc, argv);
    return real;
}

}  // namespace dos
