/*
 * Checks a loaded puzzle and writes what was found as text, as diagnostics or as JSON.
 * check_puzzle gathers the reader's faults, places the clues when the size, title and author were
 * read, and adds figures and warnings; the errors are then sorted by line, given hints and cut
 * down per line, in that order. The three writers work from the same finished CheckResult and
 * leave it unchanged. read_sound_puzzle runs the same check for commands that need a puzzle
 * without errors, and reports those errors itself.
 */
#include "gridsmith/check_report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/text_encoding.h"
#include "gridsmith/check_hints.h"
#include "gridsmith/command.h"
#include "gridsmith/terminal_safe.h"
#include "platform/dos.h"

namespace {

using Json = nlohmann::ordered_json;

std::string text_of(const std::optional<std::string>& text) { return text ? text_to_utf8(*text) : std::string(); }

// The reports count only the across clues this way and take the down clues as the total less that,
// so the two always add up.
int count_direction(const Puzzle& puzzle, int direction) {
    return static_cast<int>(std::count_if(puzzle.clues.begin(), puzzle.clues.end(),
                                          [direction](const Clue& clue) { return clue.direction == direction; }));
}

const char* direction_name(int direction) { return direction == direction_across ? "across" : "down"; }

// Rounds for the JSON, where the mean stays a number: 4.27 becomes 42.7, then 43, then 4.3.
double one_decimal(double value) { return std::round(value * 10) / 10; }

// ------------------------------------------------------------ plain report

// One figure: its name in a column of its own, then the value; a list too
// long for an 80-column line goes on in the value's column.
void figure(dos::TextFile& out, const char* name, const std::string& text) {
    // Made safe before it is measured, so the wrapping counts what is really printed.
    const std::string value = terminal_safe(text);
    constexpr std::size_t indent = 15, width = 80;
    std::string line = "  " + std::string(name);
    line.resize(indent, ' ');
    std::size_t start = 0;
    bool first = true;
    while (start <= value.size()) {
        std::size_t end = value.find(", ", start);
        // The piece keeps its comma but not the blank after it, which is added back only when the
        // next piece stays on the line. Splitting happens nowhere else, so one piece longer than
        // the column runs past the width.
        std::string piece = value.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
        if (!first && line.size() + 1 + piece.size() > width) {
            out.printf("%s\n", line.c_str());
            line = std::string(indent, ' ') + piece;
        } else {
            line += (first ? "" : " ") + piece;
        }
        first = false;
        if (end == std::string::npos) break;
        start = end + 2;
    }
    out.printf("%s\n", line.c_str());
}

std::string number(long value) { return std::to_string(value); }

std::string percent(long part, long whole) {
    char text[32];
    // 100.0 makes the division one of doubles: 36 blocks in 225 cells give 16.0%. With no cells
    // the result is 0.0% and nothing is divided by zero.
    std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? part * 100.0 / whole : 0.0);
    return text;
}

std::string counted(long count, const char* one, const char* many) {
    return number(count) + " " + (count == 1 ? one : many);
}

// Up to `most` items joined, and how many more there are.
std::string listed(const std::vector<std::string>& items, std::size_t most = 8) {
    if (items.empty()) return "none";
    std::string text = number(static_cast<long>(items.size())) + ":";
    for (std::size_t i = 0; i < items.size() && i < most; ++i) text += (i == 0 ? " " : ", ") + items[i];
    if (items.size() > most) text += ", ...";
    return text;
}

std::string lengths_text(const GridReport& report) {
    std::string text;
    for (const auto& [length, count] : report.lengths)
        text += (text.empty() ? "" : ", ") + number(length) + ":" + number(count);
    return text.empty() ? "none" : text + "  (letters:lights)";
}

std::string symmetry_text(const GridReport& report) {
    std::string text;
    for (Symmetry s : report.symmetries) text += (text.empty() ? "" : ", ") + std::string(symmetry_name(s));
    return text.empty() ? "none" : text;
}

void write_picture(dos::TextFile& out, const CheckResult& result) {
    const GridReport& r = result.report;
    const Grid& grid = result.placed.grid;
    for (int row = 0; row < r.height; ++row) {
        std::string line;
        for (int column = 0; column < r.width; ++column) {
            // Cells lie row after row: column 2 of row 1 in a grid 15 wide is index 17. The block
            // test comes first, so unchecked_cells is consulted only for cells that are not
            // blocks.
            const auto i = static_cast<std::size_t>(column + row * r.width);
            const char mark = grid[i].letter == ' ' ? '#' : r.unchecked_cells[i] ? 'o' : '.';
            line += (column == 0 ? "" : " ") + std::string(1, mark);
        }
        // A row holds no comma, so figure never splits it; the widest one allowed takes 15 + 63 =
        // 78 columns.
        figure(out, row == 0 ? "grid" : "", line);
    }
    figure(out, "", "(# block, . checked, o unchecked)");
}

// Of each line's faults at a token, the first, and how many more there are;
// a line longer than the reader takes keeps that fault ahead of them.
std::vector<Fault> first_fault_of_each_line(const std::vector<Fault>& faults) {
    std::vector<Fault> kept;
    for (std::size_t i = 0; i < faults.size();) {
        const Fault& first = faults[i++];
        kept.push_back(first);
        if (!at_token(first)) continue;
        auto same_line = [&](std::size_t j) { return j < faults.size() && at_token(faults[j]) && faults[j].line == first.line; };
        if (first.message == long_line_message(first.line) && same_line(i)) kept.push_back(faults[i++]);
        std::size_t more = 0;
        std::vector<Fault> others;
        for (; i < faults.size() && faults[i].line == first.line; ++i) {
            if (same_line(i)) ++more;
            else others.push_back(faults[i]);
        }
        if (more > 0) {
            // Copied for its line and kind; with column 0, at_token no longer holds for it.
            Fault count = first;
            count.column = 0;
            count.message = std::to_string(more) + " more error" + (more == 1 ? "" : "s") + " on line " +
                            std::to_string(first.line);
            kept.push_back(std::move(count));
        }
        kept.insert(kept.end(), others.begin(), others.end());
    }
    return kept;
}

// A picture wider than this would not fit a terminal beside its label.
constexpr int widest_picture = 32;

}  // namespace

// Line and column count from 1, and 0 means there is none. join_quoting_faults groups faults by
// this same test.
bool at_token(const Fault& fault) { return fault.kind == FaultKind::reader && fault.line > 0 && fault.column > 0; }

CheckResult check_puzzle(std::string file, LoadedPuzzle loaded, std::optional<HouseRules> rules) {
    CheckResult result{std::move(file), std::move(loaded), {}, {}, {}, {}};
    // A copy: loaded.faults keeps the reader's list as it was, while this one is sorted, joined
    // and shortened.
    result.errors = result.loaded.faults;
    // Without the size, title and author nothing is placed: placed and report stay default-built,
    // and the only warnings are the reader's notices.
    if (result.loaded.details_read) {
        result.placed = place_puzzle(result.loaded.puzzle);
        for (const Fault& fault : result.placed.faults) {
            Fault described = fault;
            described.message = fault_description(result.placed, fault);
            // Moved to the line the size was read from, so that the sort puts it there and the
            // diagnostic points at it.
            if (fault.kind == FaultKind::grid_size) described.line = result.loaded.size_line;
            result.errors.push_back(std::move(described));
        }
        result.report = grid_report(result.placed);
        result.warnings = grid_warnings(result.placed, result.report, rules);
    }
    // Stable, so that on one line the reader's faults stay ahead of placement's and keep their
    // order, on which the choice of the first fault depends.
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const Fault& a, const Fault& b) { return a.line < b.line; });
    // The hints must see every fault of a line: quoting_fault looks at the second one to name the
    // field, and first_fault_of_each_line would have folded it into a count.
    add_newcomer_hints(result);
    result.errors = first_fault_of_each_line(result.errors);
    result.warnings.insert(result.warnings.begin(), result.loaded.notices.begin(), result.loaded.notices.end());
    return result;
}

void write_plain_report(dos::TextFile& out, const CheckResult& result, bool picture) {
    const Puzzle& puzzle = result.loaded.puzzle;
    const std::string title = text_of(puzzle.title), author = text_of(puzzle.author);
    if (result.loaded.details_read)
        out.printf("%s: %d x %d, \"%s\" by %s\n", terminal_safe(result.file).c_str(), puzzle.width, puzzle.height,
                   terminal_safe(title).c_str(), author.empty() ? "(no author)" : terminal_safe(author).c_str());
    else
        out.printf("%s: no size, title and author\n", terminal_safe(result.file).c_str());
    if (result.has_grid()) {
        const GridReport& r = result.report;
        const int across = count_direction(puzzle, direction_across);
        figure(out, "clues", number(puzzle.clue_count()) + ": " + number(across) + " across, " +
                                 number(puzzle.clue_count() - across) + " down");
        char mean[32];
        std::snprintf(mean, sizeof mean, "%.1f", r.mean_length);
        figure(out, "lights", number(static_cast<long>(r.lights.size())) + ": " + number(r.across_lights) +
                                  " across, " + number(r.down_lights) + " down, mean length " + mean);
        figure(out, "lengths", lengths_text(r));
        figure(out, "cells", number(r.cells) + ": " + counted(r.letters, "letter", "letters") + ", " +
                                 counted(r.blocks, "block", "blocks") + " (" + percent(r.blocks, r.cells) + ")" +
                                 (r.unfilled > 0 ? ", " + number(r.unfilled) + " not yet filled" : ""));
        figure(out, "checked", number(r.checked) + " of " + number(r.letters) + " letters; " + number(r.unchecked) +
                                   " unchecked, longest run " + number(r.longest_unchecked_run));
        figure(out, "symmetry", symmetry_text(r));
        figure(out, "regions", number(r.regions));
        std::vector<std::string> short_words, phantoms;
        for (std::size_t i : r.short_words) short_words.push_back(*result.placed.puzzle.clues[i].solution);
        for (const Phantom& p : result.placed.phantoms) phantoms.push_back(p.word);
        figure(out, "short words", listed(short_words));
        figure(out, "duplicates", listed(r.duplicates));
        figure(out, "phantoms", listed(phantoms));
        if (picture && r.width <= widest_picture) write_picture(out, result);
    }
    // Written with or without a grid. A count made by first_fault_of_each_line is itself one error
    // here, so a line cut down to its first fault and a count adds two to the figure.
    figure(out, "result", counted(static_cast<long>(result.errors.size()), "error", "errors") + ", " +
                              counted(static_cast<long>(result.warnings.size()), "warning", "warnings"));
}

void write_diagnostics(const CheckResult& result) {
    const std::string file = display_name(result.file);
    for (const Fault& fault : result.errors) report_fault(file, fault, "error");
    for (const Fault& fault : result.warnings) report_fault(file, fault, "warning");
}

// Has no branch for a missing grid: the keys are the same for each puzzle, and the grid figures
// are then those of a default-built report.
std::string json_report(const CheckResult& result) {
    const Puzzle& puzzle = result.loaded.puzzle;
    const GridReport& r = result.report;
    const int across = count_direction(puzzle, direction_across);
    Json lengths = Json::object();
    for (const auto& [length, count] : r.lengths) lengths[std::to_string(length)] = count;
    Json symmetry = Json::array(), phantoms = Json::array(), duplicates = Json::array();
    for (Symmetry s : r.symmetries) symmetry.push_back(symmetry_name(s));
    // Columns and rows count from 0 in a Phantom and from 1 in the JSON.
    for (const Phantom& p : result.placed.phantoms)
        phantoms.push_back({{"word", p.word}, {"column", p.column + 1}, {"row", p.row + 1},
                            {"direction", direction_name(p.direction)}});
    for (const std::string& d : r.duplicates) duplicates.push_back(d);
    auto faults = [](const std::vector<Fault>& list) {
        Json array = Json::array();
        for (const Fault& f : list)
            array.push_back({{"line", f.line}, {"column", f.column}, {"message", text_to_utf8(f.message)}});
        return array;
    };
    const Json object = {
        {"file", result.file},
        {"width", puzzle.width},
        {"height", puzzle.height},
        {"title", text_of(puzzle.title)},
        {"author", text_of(puzzle.author)},
        {"clues", {{"total", puzzle.clue_count()}, {"across", across}, {"down", puzzle.clue_count() - across}}},
        {"lights",
         {{"total", r.lights.size()},
          {"across", r.across_lights},
          {"down", r.down_lights},
          {"lengths", lengths},
          {"mean_length", one_decimal(r.mean_length)}}},
        {"cells",
         {{"total", r.cells}, {"letters", r.letters}, {"blocks", r.blocks}, {"checked", r.checked},
          {"unchecked", r.unchecked}, {"unfilled", r.unfilled}}},
        {"longest_unchecked_run", r.longest_unchecked_run},
        {"symmetry", symmetry},
        {"regions", r.regions},
        {"phantoms", phantoms},
        {"duplicates", duplicates},
        {"errors", faults(result.errors)},
        {"warnings", faults(result.warnings)},
    };
    // -1 puts the object on one line and false leaves UTF-8 unescaped. The replace handler matters
    // because the file name goes in as given: bytes that are not UTF-8 become replacement
    // characters, where the default handler would throw.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// status is set only on failure; on success the caller's value stays.
std::optional<CheckResult> read_sound_puzzle(const std::string& file, int& status) {
    std::optional<LoadedPuzzle> loaded = read_data_file(file);
    if (!loaded) {
        status = status_usage;
        return std::nullopt;
    }
    // House rules reach only the warnings, which are not reported here, so none are passed.
    CheckResult checked = check_puzzle(file, std::move(*loaded), std::nullopt);
    for (const Fault& fault : checked.errors) report_fault(display_name(file), fault, "error");
    if (!checked.errors.empty() || !checked.loaded.details_read) {
        status = status_faults;
        return std::nullopt;
    }
    return checked;
}
