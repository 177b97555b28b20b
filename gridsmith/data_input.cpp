/*
 * Opens a data file or standard input, runs the data-file reader over it and returns the puzzle
 * together with the faults met on the way. The reader reports through a sink and fills the global
 * `puzzle`, while faults and the latest clue pass through file-level variables, so only one read
 * can be under way at a time. read_data_file clears that state first, installs the sink for the
 * duration of the reading, and moves the results out at the end. The remaining functions put
 * paths, faults and host errors into words.
 */
#include "gridsmith/data_input.h"

#include <cstdio>

#include "common/data_file.h"
#include "common/diagnostics.h"
#include "common/scanner.h"
#include "common/text_encoding.h"
#include "gridsmith/terminal_safe.h"
#include "platform/dos.h"

namespace {

std::vector<Fault> reader_faults;

void add_reader_fault(int line, std::string message, int column = 0) {
    Fault fault;
    fault.line = line;
    fault.column = column;
    fault.message = std::move(message);
    fault.kind = FaultKind::reader;
    reader_faults.push_back(std::move(fault));
}

// The reader's sink.
void collect(int column, const char* message) { add_reader_fault(data_file_line(), message, column); }

std::unique_ptr<dos::TextFile> open_input(const std::string& path) {
    if (path == "-") return dos::TextFile::open_standard_input();
    const std::string host = host_path_of(path);
    dos::HostStat stat;
    dos::HostError error = dos::services().stat(host, stat);
    // A directory is told apart here to give it its own message. A failed stat is not reported,
    // because the open below fails with a reason of its own.
    if (error == dos::HostError::none && stat.is_directory) {
        report_file_problem(display_name(path), "Is a directory");
        return nullptr;
    }
    auto file = dos::TextFile::open_host(host, dos::OpenMode::read, error);
    if (!file) report_file_problem(display_name(path), host_error_text(error));
    return file;
}

// The clue the reader has just read; it is kept only when its line had no
// fault.
std::optional<Clue> just_read;
// Runs inside read_clue; setting just_read is how read_clues learns that the line gave a clue at
// all.
bool stage(const Clue& record) {
    just_read = record;
    return true;
}

// The clues, each line's own: a line with a fault is reported and its clue
// left out, so that its faults do not come back as placement faults. One
// clue more than a data file holds is a fault that ends the reading.
void read_clues(dos::TextFile& file, std::vector<Clue>& clues) {
    Clue record;
    int clue_lines = 0;
    while (!file.at_end()) {
        // Without this, a line that yields no clue would leave the previous one here, to be
        // counted and stored again.
        just_read.reset();
        const bool sound = read_clue(file, record, nullptr, stage);
        if (!just_read) continue;
        // Clues on faulty lines count too, as `sound` is looked at only afterwards.
        if (++clue_lines > max_clues) {
            char message[64];
            std::snprintf(message, sizeof message, too_many_clues_format, max_clues);
            add_reader_fault(data_file_line(), message);
            return;
        }
        if (sound) clues.push_back(std::move(*just_read));
    }
}

}  // namespace

std::string host_path_of(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    return dos::working_directory() + "/" + path;
}

std::string display_name(const std::string& path) { return path == "-" ? "<stdin>" : path; }

std::optional<LoadedPuzzle> read_data_file(const std::string& path) {
    auto file = open_input(path);
    if (!file) return std::nullopt;
    puzzle = Puzzle{};
    error_count = 0;
    reader_faults.clear();
    set_scan_error_sink(collect);
    LoadedPuzzle loaded;
    const bool size_read = read_dimensions(*file);
    // Taken before the title and author are read, which would move the reader on to later lines.
    loaded.size_line = data_file_line();
    loaded.details_read = size_read && read_title_author(*file);
    std::vector<Clue> clues;
    if (loaded.details_read)
        read_clues(*file, clues);
    else
        add_reader_fault(data_file_line(), "Unable to read details of crossword");
    set_scan_error_sink(nullptr);
    // Asked before the file is closed; a failed read discards the whole puzzle, faults included.
    const bool read_failed = file->failed();
    file->close();
    if (read_failed) {
        report_file_problem(display_name(path), "Input/output error");
        return std::nullopt;
    }
    loaded.puzzle = std::move(puzzle);
    loaded.puzzle.clues = std::move(clues);
    // The global was moved from, so it is given a defined, empty value again.
    puzzle = Puzzle{};
    loaded.faults = std::move(reader_faults);
    return loaded;
}

// The message is converted to UTF-8 first; terminal_safe then covers the whole line, file name
// included.
void report_fault(const std::string& file, const Fault& fault, const char* kind) {
    dos::std_err().printf(
        "%s\n",
        terminal_safe(located_diagnostic(file, fault.line, fault.column, kind, text_to_utf8(fault.message))).c_str());
}

void report_file_problem(const std::string& file, const std::string& problem) {
    dos::std_err().printf("gridsmith: %s\n", terminal_safe(file + ": " + problem).c_str());
}

std::string host_error_text(dos::HostError error) {
    switch (error) {
    case dos::HostError::not_found: return "No such file or directory";
    case dos::HostError::denied: return "Permission denied";
    case dos::HostError::io_error: return "Input/output error";
    case dos::HostError::no_medium: return "No medium found";
    case dos::HostError::not_regular: return "Not a regular file";
    case dos::HostError::read_only: return "Read-only file";
    default: return "cannot be opened";
    }
}
