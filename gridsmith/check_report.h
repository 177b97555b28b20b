// What `gridsmith check` finds in one data file, and its two forms: the
// plain report for people and one JSON object for programs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generator/grid_report.h"
#include "gridsmith/data_input.h"

namespace dos {
class TextFile;
}

struct CheckResult {
    std::string file;  // as given on the command line
    LoadedPuzzle loaded;
    PlacedGrid placed;
    GridReport report;
    std::vector<Fault> errors;    // the reader's and placement's, by line
    std::vector<Fault> warnings;  // phantoms, duplicates, references, house rules

    bool has_grid() const { return placed.has_grid(); }
};

// A fault the reader reports at a token of the line (GRD shows each with
// the line and a caret under the token).
bool at_token(const Fault& fault);

CheckResult check_puzzle(std::string file, LoadedPuzzle loaded, std::optional<HouseRules> rules);

// The data file read and checked for a command that writes the puzzle out
// (export, print): its errors reported in check's words and order, its
// warnings not, for they do not stop the writing. Nothing, with the exit
// status in `status`, when the file cannot be read or has an error.
std::optional<CheckResult> read_sound_puzzle(const std::string& file, int& status);

// The size, title and author, the figures in aligned lines, and with
// `picture` the block pattern with the unchecked cells marked.
void write_plain_report(dos::TextFile& out, const CheckResult& result, bool picture);
// Every error and warning as "FILE:LINE:COLUMN: error: MESSAGE".
void write_diagnostics(const CheckResult& result);
// The JSON object on one line.
std::string json_report(const CheckResult& result);
