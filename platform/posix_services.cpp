// The real host services: POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/services.h"

namespace dos {

namespace {

HostError from_errno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return HostError::not_found;
    case EACCES:
    case EPERM: return HostError::denied;
    case EIO: return HostError::io_error;
#ifdef ENOMEDIUM
    case ENOMEDIUM: return HostError::no_medium;
#endif
    default: return HostError::other;
    }
}

// A directory entry's type as readdir gives it; a link or an unknown type is
// left to a stat by whoever needs to know.
EntryType entry_type(unsigned char d_type) {
    switch (d_type) {
    case DT_DIR: return EntryType::directory;
    case DT_LNK:
    case DT_UNKNOWN: return EntryType::unknown;
    default: return EntryType::file;
    }
}

class PosixFile : public ByteFile {
public:
    PosixFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~PosixFile() override { close(); }

    long read(char* buffer, std::size_t size) override {
        for (;;) {
            ssize_t count = ::read(fd_, buffer, size);
            if (count < 0 && errno == EINTR) continue;
            return static_cast<long>(count);
        }
    }

    bool write(const char* data, std::size_t size) override {
        while (size > 0) {
            ssize_t count = ::write(fd_, data, size);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            data += count;
            size -= static_cast<std::size_t>(count);
        }
        return true;
    }

    bool rewind() override { return ::lseek(fd_, 0, SEEK_SET) == 0; }

    bool close() override {
        if (fd_ < 0 || !owned_) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
    bool owned_;
};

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
        if (!::getcwd(buffer, sizeof buffer)) return "/";
        return buffer;
    }

    HostError list_directory(const std::string& host_dir, std::vector<HostEntry>& entries) override {
        DIR* dir = ::opendir(host_dir.c_str());
        if (!dir) return from_errno(errno);
        errno = 0;
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            entries.push_back({name, entry_type(entry->d_type)});
        }
        int error = errno;
        ::closedir(dir);
        return error ? from_errno(error) : HostError::none;
    }

    HostError stat(const std::string& host_path, HostStat& result) override {
        struct stat info;
        if (::stat(host_path.c_str(), &info) != 0) return from_errno(errno);
        result.is_directory = S_ISDIR(info.st_mode);
        result.readable = ::access(host_path.c_str(), R_OK) == 0;
        result.size = static_cast<std::uint64_t>(info.st_size);
        result.device = info.st_dev;
        result.inode = info.st_ino;
        return HostError::none;
    }

    std::unique_ptr<ByteFile> open(const std::string& host_path, OpenMode mode, HostError& error) override {
        int flags = O_RDONLY;
        if (mode == OpenMode::write) flags = O_WRONLY | O_CREAT | O_TRUNC;
        if (mode == OpenMode::append) flags = O_WRONLY | O_CREAT | O_APPEND;
        int fd = ::open(host_path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = from_errno(errno);
            return nullptr;
        }
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            error = HostError::other;
            return nullptr;
        }
        return std::make_unique<PosixFile>(fd, true);
    }

    std::unique_ptr<ByteFile> create_temporary(const std::string& host_dir, std::string& host_path,
                                               HostError& error) override {
        static std::mt19937 random(std::random_device{}());
        std::string prefix = host_dir.empty() || host_dir.back() == '/' ? host_dir : host_dir + "/";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string candidate = prefix + ".gridsmith-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(random() % 1000000);
            int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                host_path = candidate;
                return std::make_unique<PosixFile>(fd, true);
            }
            if (errno != EEXIST) {
                error = from_errno(errno);
                return nullptr;
            }
        }
        error = HostError::other;
        return nullptr;
    }

    bool rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    bool remove(const std::string& host_path) override { return ::unlink(host_path.c_str()) == 0; }

    ByteFile& standard(StandardStream which) override { return standard_[static_cast<int>(which)]; }

    bool is_terminal(StandardStream which) override { return ::isatty(static_cast<int>(which)) == 1; }

    int read_key_without_echo() override {
        int fd = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return read_byte(STDIN_FILENO);
        termios saved;
        bool raw = ::tcgetattr(fd, &saved) == 0;
        if (raw) {
            termios quiet = saved;
            quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
            quiet.c_cc[VMIN] = 1;
            quiet.c_cc[VTIME] = 0;
            ::tcsetattr(fd, TCSANOW, &quiet);
        }
        int key = read_byte(fd);
        if (raw) ::tcsetattr(fd, TCSANOW, &saved);
        ::close(fd);
        return key;
    }

    [[noreturn]] void terminate(int status) override { std::exit(status); }

private:
    static int read_byte(int fd) {
        unsigned char byte;
        for (;;) {
            ssize_t count = ::read(fd, &byte, 1);
            if (count < 0 && errno == EINTR) continue;
            return count == 1 ? byte : -1;
        }
    }

    std::vector<std::string> arguments_;
    std::string argv0_;
    PosixFile standard_[3] = {PosixFile(0, false), PosixFile(1, false), PosixFile(2, false)};
};

}  // namespace

Services& posix_services(int argc, char** argv) {
    static PosixServices real;
    if (argc > 0) real.set_arguments(argc, argv);
    return real;
}

}  // namespace dos
