// What every gridsmith command does with files: a data file read from a host
// path or standard input through the data-file reader, and diagnostics in
// the form compilers use.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generator/placed_grid.h"
#include "platform/services.h"

// The host path of a path as given: a relative one is taken from the
// working directory.
std::string host_path_of(const std::string& path);
// How diagnostics name a file: its path as given, "<stdin>" for "-".
std::string display_name(const std::string& path);

struct LoadedPuzzle {
    Puzzle puzzle;              // the clues whose lines had no fault
    std::vector<Fault> faults;  // the reader's, with their lines and columns
    std::vector<Fault> notices;  // text the reader passes over without a fault
    bool details_read = false;  // the size, title and author were read
    int size_line = 0;          // the line that gave the width and height
    std::map<int, std::string> faulty_lines;  // the text of each line the reader found a fault in
};

// Reads a data file ("-" is standard input) with the reader GRD uses, going
// on past faults. Nothing when the file cannot be opened or read; that is
// reported on standard error.
std::optional<LoadedPuzzle> read_data_file(const std::string& path);

// The reader's fault for a line longer than it takes.
std::string long_line_message(int line);

// "FILE:LINE:COLUMN: error: MESSAGE" on standard error, the bytes of the
// message read as the data file's text is (UTF-8, else CP437).
void report_fault(const std::string& file, const Fault& fault, const char* kind);
// "gridsmith: FILE: PROBLEM" on standard error, for a file that cannot be
// read or written.
void report_file_problem(const std::string& file, const std::string& problem);
// The reason a host operation failed, in words.
std::string open_problem_text(dos::HostError error);
