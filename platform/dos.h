// The MS-DOS services the programs use, provided on the host system.
//
// One drive, C:, is the host's root. DOS names are resolved to host paths
// component by component, case-insensitively; directory searches follow the
// DOS 8.3 wildcard rules; text files are DOS text files. Everything here is
// built on the `Services` seam (services.h), so tests can run it on the fake.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace dos {

// ---------------------------------------------------------------- exit chain

constexpr int max_cleanup_routines = 32;

// Registers a routine to run at exit; false when 32 are registered already.
bool register_cleanup(void (*routine)());
// The normal exit path: the clean-up routines run in reverse order of
// registration, then every open text file is flushed and closed (a replacement
// not yet committed is abandoned), then the process ends with `status`.
[[noreturn]] void exit_program(int status);
// Forgets every registered routine (tests only).
void reset_exit_chain();

// ------------------------------------------------------------ process

constexpr std::size_t max_command_tail = 126;

// The DOS command tail: the arguments joined with single blanks, preceded by
// one blank (empty when there are no arguments).
std::string command_tail_text();
// The running program's own path in DOS form ("C:\USR\BIN\GRD"); empty when
// unknown.
std::string program_path();
// An environment variable as a DOS program sees it: PATH in DOS form
// ("C:\USR\BIN;C:\BIN"), any other variable as it stands.
std::optional<std::string> environment(const std::string& name);

// ------------------------------------------------------------ drives and names

constexpr char current_drive = 'C';
constexpr int logical_drive_count = 3;  // A:, B:, C:

// The current directory of `drive` as "\HOME\ANN" (a lone backslash at the
// root); nullopt when the drive is not valid.
std::optional<std::string> current_directory(char drive);

// The host path a DOS name stands for; nullopt when it names a drive other
// than C: or a component cannot be resolved through a readable directory.
// A relative name when the working directory cannot be found (it was
// removed) ends the program with status 1 and a message saying so.
std::optional<std::string> host_path(const std::string& dos_name);
// The host's working directory; ends the program as above when it cannot be
// found, so a relative name is never taken from the root.
std::string working_directory();
// The DOS form of a host path: "/home/ann" gives "C:\HOME\ANN".
std::string dos_form(const std::string& host_path);

// True when both names resolve to the same host path once links are
// followed (existing or not), or to the same existing host file.
bool same_file(const std::string& dos_a, const std::string& dos_b);
// True when the name resolves to an existing regular file (no directory,
// device, FIFO or socket).
bool is_regular_file(const std::string& dos_name);
// True when the name resolves to the running program's own executable.
bool is_running_program(const std::string& dos_name);
// True when the file is a program (an executable binary, or a script that
// names its interpreter), which is never a text file the programs read.
bool is_program_file(const std::string& dos_name);

// ------------------------------------------------------------ directory search

enum Attribute : std::uint8_t {
    attr_read_only = 0x01,
    attr_hidden = 0x02,
    attr_system = 0x04,
    attr_volume_label = 0x08,
    attr_directory = 0x10,
    attr_archive = 0x20,
};

// True when a host name can be a DOS name: at most 8 characters, at most one
// full stop followed by at most 3, only characters a DOS name may hold. A host
// name beginning with a full stop (a hidden file) is judged without it.
bool is_dos_name(std::string_view host_name);
// DOS wildcard match of one name against a pattern, field by field (8-character
// name, 3-character extension), ignoring ASCII case.
bool wildcard_match(std::string_view pattern, std::string_view name);

struct FoundEntry {
    std::string name;  // upper case, as DOS shows it
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
};

// Directory search, first match and next match. Ordinary and read-only files
// are always found; hidden files and directories only when their bit is in
// `attributes`. A search for volume labels finds nothing: no drive has one.
class DirectorySearch {
public:
    bool first(const std::string& pattern, int attributes);
    bool next();
    const FoundEntry& found() const { return entries_[position_]; }

private:
    std::vector<FoundEntry> entries_;
    std::size_t position_ = 0;
};

// ------------------------------------------------------------ listings

// A host directory's entries, or why it could not be read.
struct Listing {
    HostError error = HostError::none;
    std::vector<HostEntry> entries;
};

// While a ListingMemo lives, each host directory is read once: a search along
// a list of directories resolves the same parents again and again, and two
// entries of the list may name one directory (/bin and /usr/bin). Only for a
// search that ends before the program changes any directory. Nested memos
// share the outermost one.
class ListingMemo {
public:
    ListingMemo();
    ~ListingMemo();
    static bool active();
    ListingMemo(const ListingMemo&) = delete;
    ListingMemo& operator=(const ListingMemo&) = delete;

private:
    bool owner_ = false;
};

// The listing of a host directory: read now, or remembered by a ListingMemo.
std::shared_ptr<const Listing> read_listing(const std::string& host_dir);

// The spellings of one name that a directory was asked for and holds, each
// with its status; remembered while a ListingMemo lives, by the directory
// (its device and inode) and the name.
using Spellings = std::vector<std::pair<std::string, HostStat>>;
const Spellings* remembered_spellings(const HostStat& directory, const std::string& name);
void remember_spellings(const HostStat& directory, const std::string& name, Spellings found);

// While a ListingMemo lives, a directory the host named itself (the working
// directory, the program's, an entry of PATH) stands for its DOS form: a
// name inside it is not resolved component by component from the root again.
// The memo notes the first two; nothing is noted without a memo.
void note_host_directory(const std::string& host_dir);
// For an absolute path ("/USR/BIN/GRD", any case): the longest noted
// directory that holds it, as its host path and the length of `absolute`
// it stands for.
std::optional<std::pair<std::string, std::size_t>> noted_directory(const std::string& absolute);

// ------------------------------------------------------------ critical errors

// Called when a file or directory operation fails the way a disk error would
// have on DOS, with the code the critical-error handler would record
// (512 + 2 for a drive that is not ready, 512 + 12 for any other I/O failure).
using CriticalErrorHook = void (*)(int code);
void set_critical_error_hook(CriticalErrorHook hook);
void report_host_error(HostError error);

// ------------------------------------------------------------ text files

constexpr int line_buffer_size = 256;  // 255 characters and the terminator

// A DOS text stream. Files: CR LF written for "\n", CR dropped and Ctrl-Z
// taken as the end on reading. The standard streams are the host's: "\n"
// stays "\n". Every open TextFile is closed by the exit chain.
class TextFile {
public:
    // Opens a DOS name; null when it cannot be opened.
    static std::unique_ptr<TextFile> open(const std::string& dos_name, OpenMode mode);
    // Opens a host path as given, for programs that name files the host's
    // way; null when it cannot be opened, with the reason in `error`. Read as
    // DOS text, as a file named the DOS way is.
    static std::unique_ptr<TextFile> open_host(const std::string& host_path, OpenMode mode, HostError& error);
    // Standard input, read as DOS text.
    static std::unique_ptr<TextFile> open_standard_input();
    // Opens the safe replacement of a file named by its DOS name (see
    // Services::replace): the new content takes the old file's place at a
    // clean close(), and never otherwise. Null when it cannot be begun, with
    // the reason in `error` (read_only for a file no one may write).
    static std::unique_ptr<TextFile> open_replacement(const std::string& dos_name, HostError& error);
    static std::unique_ptr<TextFile> open_replacement(const std::string& dos_name);
    // The same for a host path, for programs that name files the host's way;
    // `dos_text` writes "\n" as CR LF, otherwise bytes go out as written.
    static std::unique_ptr<TextFile> open_host_replacement(const std::string& host_path, HostError& error,
                                                           bool dos_text = true);

    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();

    // Reads the next piece of a line, as fgets does: at most size - 1
    // characters, up to and including the line feed; false at the end.
    bool read_line(char* buffer, int size);
    bool at_end() const { return at_end_; }
    bool rewind();

    bool write(std::string_view text);
    bool printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool vprintf(const char* format, va_list arguments);
    bool flush();
    // Flushes and closes; for a replacement, renames it over the old file
    // only when every byte was written. False when anything failed.
    bool close();
    bool failed() const { return failed_; }
    // Why writing or closing failed (none when the file cannot tell).
    HostError failure() const;
    // False for a replacement that creates its file: nothing old is kept.
    bool replaces_existing() const { return replaces_existing_; }

    // While held, a standard stream that is a terminal keeps what is written
    // to it; releasing writes it out in order.
    void hold(bool on);

    // The standard streams.
    static TextFile& standard_output();
    static TextFile& standard_error();
    // Flushes and closes every open file (the last step of the exit chain).
    static void close_all();

private:
    TextFile(std::unique_ptr<ByteFile> file, bool translate);  // no file: a standard stream
    void close_or_abandon();
    ByteFile& target();  // the standard streams are looked up each time
    bool fill();
    bool put(const char* data, std::size_t size);

    std::unique_ptr<ByteFile> file_;
    bool translate_;  // DOS text translation (files, not the standard streams)
    bool open_ = true;
    bool failed_ = false;
    bool at_end_ = false;
    bool held_ = false;
    StandardStream standard_ = StandardStream::input;
    bool is_standard_ = false;
    std::string read_buffer_;
    std::size_t read_position_ = 0;
    std::string write_buffer_;
    Replacement* replacement_ = nullptr;  // file_, when it is a replacement
    bool replaces_existing_ = true;
};

// Shorthands for the two standard streams.
inline TextFile& std_out() { return TextFile::standard_output(); }
inline TextFile& std_err() { return TextFile::standard_error(); }

}  // namespace dos
