// The seam between the programs and the host system.
//
// Everything the programs need of the operating system goes through one
// `Services` object: the real one (posix_services.cpp) or the test double
// (fake_services.h). The DOS layer (dos.h) is built on top of it and is the
// only thing the rest of the code calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dos {

// What a listing tells of an entry without asking the file system again:
// unknown for a symbolic link (its target decides) or when the file system
// does not say.
enum class EntryType { unknown, file, directory };

// One entry of a host directory listing ("." and ".." are never listed).
struct HostEntry {
    std::string name;
    EntryType type = EntryType::unknown;
};

struct HostStat {
    bool is_directory = false;
    bool is_regular = true;  // false for a directory, device, FIFO or socket
    bool readable = true;
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// Host error codes that matter above the seam.
// read_only: the file has no write permission bit for anyone, so it is never
// replaced (not even by root); not_regular: a device, FIFO or socket that a
// program never reads as a file. The rest are the causes a message names.
enum class HostError {
    none,
    not_found,
    denied,
    io_error,
    no_medium,
    read_only,
    not_regular,
    no_space,
    read_only_file_system,
    link_loop,
    name_too_long,
    too_large,
    bad_descriptor,
    other
};

// The cause as the host's messages word it ("No space left on device");
// empty for none and other, which name no cause.
const char* host_error_text(HostError error);

enum class OpenMode { read, write, append };

// An open host file, read and written as raw bytes.
class ByteFile {
public:
    virtual ~ByteFile() = default;
    // Reads up to `size` bytes; returns the count, 0 at the end, -1 on error.
    virtual long read(char* buffer, std::size_t size) = 0;
    // Writes all of `size` bytes; false on error (a full disk included).
    virtual bool write(const char* data, std::size_t size) = 0;
    virtual bool rewind() = 0;
    // Closes the file; false when the close failed. Idempotent.
    virtual bool close() = 0;
    // Why the last write, commit or close failed (none when nothing did, or
    // when the file cannot tell).
    virtual HostError failure() const { return HostError::none; }
};

// A replacement of a host file under way. The new content is written here and
// takes the old file's place only at commit(); until then, when anything fails
// and when a signal ends the process, the old file stays byte for byte and no
// temporary file is left. Destroying an uncommitted replacement abandons it.
class Replacement : public ByteFile {
public:
    // Puts the new content in place (keeping the old file's permission bits,
    // owner, links); false, with the old file kept, when anything failed.
    virtual bool commit() = 0;
    // Drops the new content; the old file stays as it was.
    virtual void abandon() = 0;
    // False when there was no file to replace: a failure leaves none, not an
    // old one "as it was".
    virtual bool replaces_existing() const { return true; }
    bool rewind() override { return false; }
    long read(char*, std::size_t) override { return -1; }
    bool close() override {
        abandon();
        return true;
    }
};

constexpr int key_ended_by_signal = -2;

// Which of the standard streams.
enum class StandardStream { input, output, error };


class Services {
public:
    virtual ~Services() = default;

    // The program's arguments after its name (argv[1..]).
    virtual std::vector<std::string> arguments() = 0;
    // Host path of the running executable; empty when unknown.
    virtual std::string executable_path() = 0;
    virtual std::optional<std::string> environment(const std::string& name) = 0;

    // Absolute host path of the working directory; empty when it cannot be
    // found (removed, or too deep to name).
    virtual std::string working_directory() = 0;
    // Lists a host directory, names and the types the listing gives, without
    // a stat per entry; returns none or the reason it could not be read.
    virtual HostError list_directory(const std::string& host_dir,
                                     std::vector<HostEntry>& entries) = 0;
    virtual HostError stat(const std::string& host_path, HostStat& result) = 0;
    // As stat, but readable is left true: for telling files apart and seeing
    // whether one exists, a call fewer where readability does not matter.
    virtual HostError identify(const std::string& host_path, HostStat& result) { return stat(host_path, result); }
    // As identify, for the file a standard stream is open on (a shell's
    // redirection); other when it cannot be told.
    virtual HostError identify_standard(StandardStream, HostStat&) { return HostError::other; }
    // Opens a host file. Reading never blocks: anything but a regular file is
    // refused with not_regular.
    virtual std::unique_ptr<ByteFile> open(const std::string& host_path, OpenMode mode,
                                           HostError& error) = 0;
    // Begins the safe replacement of a host file (created when absent). A
    // symbolic link stays a link and its target is replaced; a device or FIFO
    // is written directly; a read-only file is refused with read_only.
    virtual std::unique_ptr<Replacement> replace(const std::string& host_path, HostError& error) = 0;
    // The file a path finally names, its symbolic links followed (a dangling
    // one to the file it would create); the path itself where it is no link.
    virtual std::string final_path(const std::string& host_path) { return host_path; }

    virtual ByteFile& standard(StandardStream which) = 0;
    virtual bool is_terminal(StandardStream which) = 0;
    // One key from the controlling terminal without echo (from standard input
    // when there is no terminal); -1 at the end of the input, and
    // key_ended_by_signal when SIGINT, SIGQUIT, SIGTERM or SIGHUP came while
    // waiting (the terminal's mode is given back first).
    virtual int read_key_without_echo() = 0;

    // Ends the process with `status`; the exit chain has already run.
    [[noreturn]] virtual void terminate(int status) = 0;
};

// The services in force; the real ones unless a test installed others.
Services& services();
void install_services(Services* replacement);  // null restores the real ones

// The real POSIX services, built from main's arguments. The first call with
// arguments also makes sure standard input, output and error are open.
Services& posix_services(int argc, char** argv);

// Opens /dev/null on whichever of descriptors 0, 1 and 2 is closed, so that
// no file the program opens later is taken for a standard stream. Every
// program calls it first (posix_services does).
void ensure_standard_descriptors();

}  // namespace dos
