#include "gridsmith/data_input.h"

#include <algorithm>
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
    if (error == dos::HostError::none && stat.is_directory) {
        report_file_problem(display_name(path), "Is a directory");
        return nullptr;
    }
    auto file = dos::TextFile::open_host(host, dos::OpenMode::read, error);
    if (!file) report_file_problem(display_name(path), open_problem_text(error));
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

// A line longer than the reader takes: GRD reads each piece of it as a line
// of its own. Said once, ahead of the faults of those pieces. A line of just
// data_line_limit characters leaves only its line end for a second piece.
void put_long_line_fault(int line) {
    Fault fault;
    fault.line = line;
    fault.column = static_cast<int>(data_line_limit) + 1;
    fault.message = long_line_message(line);
    auto first_of_line = std::find_if(reader_faults.begin(), reader_faults.end(),
                                      [line](const Fault& f) { return f.line == line; });
    reader_faults.insert(first_of_line, std::move(fault));
}

void note_long_line(int& long_line) {
    const int line = data_file_line();
    if (!data_file_piece_continues() || line == long_line || data_file_piece() == "\n") return;
    long_line = line;
    put_long_line_fault(line);
}

// The size or the title and author line cut by the reader ends the reading
// at its first piece: that a second piece follows (more than its line end)
// is the fault to name, ahead of those the cut text gave.
void note_long_details_line(dos::TextFile& file) {
    const std::string_view piece = data_file_piece();
    if (piece.empty() || piece.back() == '\n') return;
    char rest[dos::line_buffer_size];
    if (!file.read_line(rest, sizeof rest) || std::string_view(rest) == "\n") return;
    put_long_line_fault(data_file_line());
}

// A line whose first character the reader cannot begin a token with, a byte
// of 128 or more, is no line to GRD: its clue vanishes without a fault.
void note_unread_line(std::vector<Fault>& notices) {
    const std::string_view piece = data_file_piece();
    const std::size_t first = piece.find_first_not_of(" \t");
    if (data_file_piece_continues() || first == std::string_view::npos) return;
    const auto byte = static_cast<unsigned char>(piece[first]);
    if (byte < 0x80) return;
    char what[96];
    std::snprintf(what, sizeof what, "byte 0x%02X%s", byte,
                  piece.substr(first, 3) == "\xEF\xBB\xBF" ? ", the start of a UTF-8 byte order mark" : "");
    Fault fault;
    fault.line = data_file_line();
    fault.column = static_cast<int>(first) + 1;
    fault.message = "line " + std::to_string(fault.line) + " holds text that is not read (" + what + ")";
    fault.kind = FaultKind::reader;
    notices.push_back(std::move(fault));
}

// The text of the line just read, for the hints that look at it; the first
// piece of a line longer than the reader takes.
void keep_line_text(std::map<int, std::string>& lines) {
    std::string_view text = data_file_piece();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    lines.emplace(data_file_line(), std::string(text));
}

// The clues, each line's own: a line with a fault is reported and its clue
// left out, so that its faults do not come back as placement faults. One
// clue more than a data file holds is a fault that ends the reading.
void read_clues(dos::TextFile& file, std::vector<Clue>& clues, std::vector<Fault>& notices,
                std::map<int, std::string>& faulty_lines) {
    Clue record;
    int clue_lines = 0, long_line = 0;
    while (!file.at_end()) {
        just_read.reset();
        // A line is sound when it added no fault: the reader's own count
        // stops at 32767, after which it would call every line sound.
        const std::size_t faults_before = reader_faults.size();
        read_clue(file, record, nullptr, stage);
        const bool sound = reader_faults.size() == faults_before;
        if (!sound) keep_line_text(faulty_lines);
        note_long_line(long_line);
        if (!just_read) {
            note_unread_line(notices);
            continue;
        }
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

std::string long_line_message(int line) {
    return "line " + std::to_string(line) + " is longer than " + std::to_string(data_line_limit) + " characters";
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
    loaded.size_line = data_file_line();
    loaded.details_read = size_read && read_title_author(*file);
    if (size_read && !reader_faults.empty()) keep_line_text(loaded.faulty_lines);
    std::vector<Clue> clues;
    if (loaded.details_read)
        read_clues(*file, clues, loaded.notices, loaded.faulty_lines);
    else {
        note_long_details_line(*file);
        add_reader_fault(data_file_line(), "Unable to read details of crossword");
    }
    set_scan_error_sink(nullptr);
    const bool read_failed = file->failed();
    file->close();
    if (read_failed) {
        report_file_problem(display_name(path), "Input/output error");
        return std::nullopt;
    }
    loaded.puzzle = std::move(puzzle);
    loaded.puzzle.clues = std::move(clues);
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

std::string open_problem_text(dos::HostError error) {
    const std::string text = dos::host_error_text(error);
    return text.empty() ? "cannot be opened" : text;
}
