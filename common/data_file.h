// The crossword data file: reading it into the puzzle and writing it back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/clues.h"
#include "platform/services.h"

namespace dos {
class TextFile;
}

constexpr const char* data_file_header = "GRD - Error detected in clue file\n";

// Reads the named data file into the puzzle, reporting progress and the
// summary on standard output; true when no fault was reported. A file that
// cannot be opened, or whose first two lines cannot be read, ends the program.
// With `echo`, every clue read is written to it (the generator's LOG).
bool load_clues(const char* file_name, dos::TextFile* echo = nullptr);

// The reading steps, for readers that open the file themselves.
bool read_dimensions(dos::TextFile& file);
bool read_title_author(dos::TextFile& file);
// Reads one clue line into `record` and hands it to `append` (add_clue unless
// the reader keeps its own order); false at the end of the file or when the
// line had faults.
bool read_clue(dos::TextFile& file, Clue& record, dos::TextFile* echo = nullptr,
               bool (*append)(const Clue&) = add_clue);

// The 1-based line of the data file that the reading steps read last.
int data_file_line();
// The text the reading steps read last: a whole line, or a piece of one
// longer than data_line_limit (which the reader takes in pieces of that
// many characters, each as a line of its own); valid until the next read.
std::string_view data_file_piece();
// True when that text goes on a line that an earlier piece began.
bool data_file_piece_continues();

// One clue line; an absent clue text is written as NULL (the LOG echo) or,
// with `quote_absent`, as an empty string so the file can be read back.
void write_clue(const Clue& clue, dos::TextFile& stream, bool quote_absent = false);
// The line write_clue writes for a record, and the title and author line of
// a saved file, without their line ends: a reader takes at most
// data_line_limit characters on a line.
std::string record_line(const Clue& clue, bool quote_absent = false);
std::string title_author_line(const std::optional<std::string>& title, const std::optional<std::string>& author);
constexpr std::size_t data_line_limit = 255;  // the line buffer of dos::TextFile less its terminator
void write_clues(dos::TextFile& stream, bool quote_absent = false);

// The whole file, the size and title lines and every clue, to an open file.
void write_puzzle(dos::TextFile& file);

enum class SaveResult { saved, cannot_open, write_failed };
// Why a save failed: the cause (read_only for a file no one may write), and
// whether there was an old file, which a failure leaves as it was.
struct SaveFailure {
    dos::HostError why = dos::HostError::none;
    bool existed = true;
};
// Writes the whole file safely: to a temporary file beside it, renamed over
// the old one only after a clean close. Prints "Saving clues to %s". With
// `failure`, why it could not be opened or written.
SaveResult write_data_file(const char* file_name, SaveFailure* failure = nullptr);
// The message of a failed save: "Unable to write clues to NAME", the cause
// after `before_cause` (": " on a line, "\n" in a window), then `kept` when
// an old file was left as it was.
std::string write_failure_message(const char* file_name, const SaveFailure& failure, const char* before_cause,
                                  const char* kept);
// As write_data_file, but a failure ends the program.
void save_clues(const char* file_name);
