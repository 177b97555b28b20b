/*
 * Reads a crossword data file into the shared puzzle and writes it back in the same field order.
 * Reading goes line by line through read_counted_line, which keeps the position in the file-wide
 * counter, and then token by token through the scanner, whose current token the small field
 * readers test and consume. The steps must run in file order: read_dimensions, which restarts the
 * counter, then read_title_author, then read_clue for each further line. Faults add to
 * error_count, and each step compares it with the value it had on entry. Saving builds each line
 * as a string and reports success only after the replacement file has closed.
 */
#include "common/data_file.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "common/diagnostics.h"
#include "common/output_file.h"
#include "common/scanner.h"
#include "platform/dos.h"

static_assert(data_line_limit + 1 == dos::line_buffer_size, "a record line fills the line buffer");

namespace {

// The line of the data file being read, counted over the pieces that
// read_line gives (a line longer than its buffer comes in several).
struct LineCounter {
    const dos::TextFile* file = nullptr;
    int line = 0;
    bool line_ended = true;
    bool continues = false;            // the last piece goes on a line an earlier one began
    std::string_view piece;            // the last piece read
};
LineCounter counter;

bool read_counted_line(dos::TextFile& file, char* line, int size) {
    // A different file restarts the count. The test compares addresses only, so it cannot tell a
    // new file from an earlier one at the same address, which is why read_dimensions resets the
    // counter itself.
    if (&file != counter.file) counter = {&file, 0, true, false, {}};
    if (!file.read_line(line, size)) {
        counter.piece = {};
        counter.continues = false;
        return false;
    }
    // Both steps use line_ended as the previous piece left it, so they must come before it is
    // updated below. A line of 300 characters comes as 255 and then the rest: the first piece
    // raises the line number, the second leaves it alone and sets continues.
    counter.continues = !counter.line_ended;
    if (counter.line_ended) ++counter.line;
    const std::size_t length = std::strlen(line);
    counter.piece = std::string_view(line, length);
    counter.line_ended = length > 0 && line[length - 1] == '\n';
    return true;
}

// Reads lines until one whose first token is not a field end; false at the
// end of the file.
bool read_first_field(dos::TextFile& file, char* line) {
    for (;;) {
        if (!read_counted_line(file, line, dos::line_buffer_size)) return false;
        scan_start(data_file_header, line, true, -1);
        if (!at_field_end()) return true;
        skip_tokens();
    }
}

// An integer field: its 16-bit value, or the message when it is missing.
void read_number(std::int16_t& value, const char* missing) {
    // A token of the wrong kind is reported but not consumed, and the value keeps what it held
    // before. The caller carries on with the same token.
    if (token_kind == kind_integer) {
        token_number(value);
        scan_next();
    } else {
        scan_error("%s", missing);
    }
}

void read_string(std::optional<std::string>& value, const char* missing) {
    if (token_kind == kind_string) {
        value.emplace(token_text);
        scan_next();
    } else {
        scan_error("%s", missing);
    }
}

void read_direction(Clue& record) {
    if (token_kind == kind_word) {
        if (std::strcmp(token_text, "ACROSS") == 0) record.direction = direction_across;
        else if (std::strcmp(token_text, "DOWN") == 0) record.direction = direction_down;
        else scan_error("Invalid direction %s", token_text);
        // An unknown word is consumed like a valid one, so the separator check that follows looks
        // at the next token. The record then keeps its default direction.
        scan_next();
    } else {
        scan_error("Direction expected");
    }
}

}  // namespace

// Each reader judges its own work: a fault counted before it began (an
// earlier file in the editor) does not make it fail.
bool read_dimensions(dos::TextFile& file) {
    static char line[dos::line_buffer_size];  // errors may point into it later
    int errors_before = error_count;
    counter = {&file, 0, true, false, {}};  // a data file starts here
    if (!read_first_field(file, line)) return false;
    read_number(puzzle.width, "Crossword width (number) expected");
    expect_separator();
    read_number(puzzle.height, "Crossword height (number) expected");
    return error_count == errors_before;
}

bool read_title_author(dos::TextFile& file) {
    static char line[dos::line_buffer_size];
    int errors_before = error_count;
    // Takes the next line that is not empty, so it only finds the title when read_dimensions has
    // already taken the size line.
    if (!read_first_field(file, line)) return false;
    read_string(puzzle.title, "Crossword title string expected");
    expect_separator();
    read_string(puzzle.author, "Crossword author string expected");
    return error_count == errors_before;
}

bool read_clue(dos::TextFile& file, Clue& record, dos::TextFile* echo, bool (*append)(const Clue&)) {
    static char line[dos::line_buffer_size];
    int errors_before = error_count;
    if (!read_counted_line(file, line, sizeof line)) return false;
    // A line without tokens is no fault: it returns true with the record untouched and nothing
    // appended or echoed.
    if (scan_start(data_file_header, line, true, -1) == kind_end) return true;
    record = Clue{};
    // Set after the reset above, which would otherwise wipe it.
    record.source_line = counter.line;
    read_direction(record);
    expect_separator();
    read_string(record.clue_text, "Clue string expected");
    expect_separator();
    // Must be taken before read_string, which moves the scanner past the solution.
    record.source_column = token_column();
    read_string(record.solution, "Solution string expected");
    expect_separator();
    // Starting at 0 matters when a number is missing: read_number then leaves the 0, and the
    // record gets -1 after the subtraction below.
    std::int16_t column = 0, row = 0;
    read_number(column, "Column number expected");
    expect_separator();
    read_number(row, "Row number expected");
    expect_separator();
    read_number(record.number, "Clue number expected");
    // The file counts columns and rows from 1, the record from 0; record_line adds the 1 back.
    // Column 3 in the file is stored as 2.
    record.column = static_cast<std::int16_t>(column - 1);
    record.row = static_cast<std::int16_t>(row - 1);
    make_room_for_clue();
    // A record with faults is still appended, and echoed below; only the return value tells the
    // caller. A refusal by append ends the program, since memory_error does not return.
    if (!append(record)) memory_error("Reading crossword data");
    if (echo) write_clue(record, *echo);
    return error_count == errors_before;
}

int data_file_line() { return counter.line; }

std::string_view data_file_piece() { return counter.piece; }

bool data_file_piece_continues() { return counter.continues; }

bool load_clues(const char* file_name, dos::TextFile* echo) {
    int errors_before = error_count;
    auto file = dos::TextFile::open(file_name, dos::OpenMode::read);
    // fatal_error does not return, so the file can be used below without another check.
    if (!file) fatal_error("Unable to open %s to read clues", file_name);
    dos::std_out().printf("Reading clues from %s\n", file_name);
    if (!read_dimensions(*file) || !read_title_author(*file)) fatal_error("Unable to read details of crossword");
    // Room for the most clues a data file holds, at once: the table never
    // moves while it grows, and only the pages the clues fill are touched.
    puzzle.clues.reserve(static_cast<std::size_t>(max_clues));
    Clue record;
    while (!file->at_end()) read_clue(*file, record, echo);
    dos::std_out().printf("%d clues read, dimensions %d by %d\n", puzzle.clue_count(), puzzle.width, puzzle.height);
    dos::std_out().printf("%d error%s detected\n", error_count, plural_suffix(error_count));
    file->close();
    return error_count == errors_before;
}

namespace {

void append_number(std::string& out, int value) {
    char digits[16];
    // to_chars writes no terminator, so the end it returns marks the digits. Sixteen characters
    // hold any 32-bit int with its sign.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

// Built by appending in place: a data file of long texts writes thousands.
std::string record_line(const Clue& clue, bool quote_absent) {
    const std::string_view direction = data_file_direction_words[clue.direction == direction_down ? 1 : 0];
    const std::string_view text = clue.clue_text ? std::string_view(*clue.clue_text) : std::string_view();
    const std::string_view solution = clue.solution ? std::string_view(*clue.solution) : std::string_view();
    std::string line;
    // The 48 covers the commas, quotes and three numbers, so that appending need not reallocate.
    line.reserve(direction.size() + text.size() + solution.size() + 48);
    line += direction;
    line += ',';
    // Only the clue text can become NULL; an absent solution is written as empty quotes either
    // way. With text River, solution NILE, column 2, row 0 and number 7, the direction word is
    // followed by ,"River","NILE",3,1,7.
    if (clue.clue_text || quote_absent) {
        line += '"';
        line += text;
        line += '"';
    } else {
        line += "NULL";
    }
    line += ",\"";
    line += solution;
    line += "\",";
    append_number(line, clue.column + 1);
    line += ',';
    append_number(line, clue.row + 1);
    line += ',';
    append_number(line, clue.number);
    return line;
}

std::string title_author_line(const std::optional<std::string>& title, const std::optional<std::string>& author) {
    // An absent title or author still gets its quotes, so the line keeps the two string fields
    // that read_title_author expects.
    return "\"" + title.value_or("") + "\",\"" + author.value_or("") + "\"";
}

void write_clue(const Clue& clue, dos::TextFile& stream, bool quote_absent) {
    // As "%s" would, the line goes out up to a NUL it may hold.
    std::string line = record_line(clue, quote_absent);
    line.resize(std::strlen(line.c_str()));
    // Added after the cut, so that a shortened record still ends its line.
    line += '\n';
    stream.write(line);
}

void write_clues(dos::TextFile& stream, bool quote_absent) {
    for (const auto& clue : puzzle.clues) write_clue(clue, stream, quote_absent);
}

void write_puzzle(dos::TextFile& file) {
    file.printf("%d,%d\n%s\n", puzzle.width, puzzle.height, title_author_line(puzzle.title, puzzle.author).c_str());
    write_clues(file, true);
}

SaveResult write_data_file(const char* file_name, SaveFailure* failure) {
    SaveFailure ignored;
    if (!failure) failure = &ignored;
    auto file = dos::TextFile::open_replacement(file_name, failure->why);
    if (!file) return SaveResult::cannot_open;
    dos::std_out().printf("Saving clues to %s\n", file_name);
    write_puzzle(*file);
    // write_puzzle returns nothing, so the result of the close decides whether the save succeeded.
    // The cause and the existence of an old file are asked for only after it has failed.
    if (file->close()) return SaveResult::saved;
    failure->why = file->failure();
    failure->existed = file->replaces_existing();
    return SaveResult::write_failed;
}

std::string write_failure_message(const char* file_name, const SaveFailure& failure, const char* before_cause,
                                  const char* kept) {
    const std::string message = with_cause(std::string("Unable to write clues to ") + file_name, failure.why, before_cause);
    // The closing phrase about the old file is left out when there was none to keep.
    return failure.existed ? message + kept : message;
}

void save_clues(const char* file_name) {
    SaveFailure failure;
    switch (write_data_file(file_name, &failure)) {
    case SaveResult::saved: return;
    case SaveResult::cannot_open:
        if (failure.why == dos::HostError::read_only) report_read_only(file_name);
        fatal_error(with_cause("Unable to open %s to save clues", failure.why).c_str(), file_name);
    case SaveResult::write_failed:
        // Neither failing case needs a break, because fatal_error does not return. The finished
        // message goes in as an argument, so a percent sign in the file name is printed as it is.
        fatal_error("%s", write_failure_message(file_name, failure, ": ", "; the file was left as it was").c_str());
    }
}
