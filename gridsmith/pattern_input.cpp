/*
 * Turns a data file or a grid file into the pattern of cells and lights to be filled. read_pattern
 * reads the text once to tell the kind, then hands over to one of two readers; the data file
 * reader opens the path again, the grid file reader uses the text already read. Both report faults
 * themselves and set `problem`, so an empty result comes with its reason.
 */
#include "gridsmith/pattern_input.h"

#include "fill/grid_file.h"
#include "gridsmith/check_report.h"
#include "gridsmith/data_input.h"
#include "gridsmith/format_files.h"

namespace {

std::optional<PatternInput> from_data_file(const std::string& path, PatternProblem& problem) {
    std::optional<LoadedPuzzle> loaded = read_data_file(path);
    if (!loaded) {
        problem = PatternProblem::unreadable;
        return std::nullopt;
    }
    const CheckResult checked = check_puzzle(path, std::move(*loaded), std::nullopt);
    // Details that could not be read make the file faulty even if no error is listed.
    bool faulty = !checked.loaded.details_read;
    for (const Fault& fault : checked.errors) {
        // Unfilled cells are what the caller is going to fill, so they are no fault here.
        if (fault.kind == FaultKind::unfilled) continue;
        report_fault(display_name(path), fault, "error");
        faulty = true;
    }
    if (faulty) {
        problem = PatternProblem::faults;
        return std::nullopt;
    }
    return PatternInput{fill::pattern_of(checked.placed), true};
}

std::optional<PatternInput> from_grid_file(const std::string& path, const std::string& text, PatternProblem& problem) {
    const fill::GridFileRead read = fill::read_grid_file(text);
    for (const fill::GridFileFault& fault : read.faults) {
        Fault reported;
        reported.line = fault.line;
        reported.column = fault.column;
        reported.message = fault.message;
        report_fault(display_name(path), reported, "error");
    }
    // The refusal rests on whether a grid came out, not on the list of faults printed above.
    if (!read.grid) {
        problem = PatternProblem::faults;
        return std::nullopt;
    }
    return PatternInput{fill::pattern_of(fill::placed_grid_of(*read.grid), &read.grid->row_lines), false};
}

}  // namespace

std::optional<PatternInput> read_pattern(const std::string& path, PatternProblem& problem) {
    problem = PatternProblem::none;
    std::optional<std::string> text = read_input(path);
    if (!text) {
        problem = PatternProblem::unreadable;
        return std::nullopt;
    }
    std::optional<PatternInput> input;
    if (fill::is_data_file_text(*text)) {
        // Standard input was used up by read_input above, so a second read by path would find
        // nothing there.
        if (path == "-") {
            report_file_problem(display_name(path), "a data file is read from its own path, not standard input");
            problem = PatternProblem::unreadable;
            return std::nullopt;
        }
        input = from_data_file(path, problem);
    } else {
        input = from_grid_file(path, *text, problem);
    }
    if (input && input->pattern.problem.lights.empty()) {
        report_problem(display_name(path), "error", "no lights: the grid has no run of 2 or more cells across or down");
        problem = PatternProblem::faults;
        return std::nullopt;
    }
    return input;
}
