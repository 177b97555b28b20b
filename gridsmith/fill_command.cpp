// gridsmith fill: every unknown cell of a grid filled from the word lists.
#include <charconv>
#include <csignal>
#include <cmath>

#include "common/data_file.h"
#include "fill/engine.h"
#include "gridsmith/command.h"
#include "gridsmith/data_input.h"
#include "gridsmith/fill_progress.h"
#include "gridsmith/format_files.h"
#include "gridsmith/pattern_input.h"
#include "gridsmith/word_sources.h"
#include "platform/dos.h"
#include "platform/signals.h"

namespace {

constexpr KnownOption fill_options[] = {
    {"words", 'w', true}, {"min-score", 'm', true}, {"seed", 's', true}, {"time-limit", 't', true},
    {"title", 0, true},   {"author", 0, true},      {"format", 'f', true}, {"verbose", 'v', false},
};

int run_fill(const ParsedOptions& options);

}  // namespace

extern const Command fill_command;
const Command fill_command = {
    "fill",
    "[OPTIONS] IN OUT",
    "fill every unknown cell of a grid from the word lists",
    "Reads IN, a data file (its clues give the lights, its letters are fixed, ? is\n"
    "to be filled) or a grid file (one line a row: # a block, . an empty cell, a\n"
    "letter a fixed letter), and gives every light with an unknown cell an entry\n"
    "of the word lists, no entry twice in the grid. OUT is a data file with every\n"
    "light a clue (the input's clue text, or an empty one for a new light), or\n"
    "with --format=grid a grid file; - is standard output. Nothing is written\n"
    "when no fill exists or none is found in the time limit (status 1).\n"
    "\n"
    "  -w, --words=FILE       a word list, ENTRY or ENTRY;SCORE a line; repeatable\n"
    "  -m, --min-score=N      leave out entries scoring below N\n"
    "  -s, --seed=N           another fill of the same grid (default 0)\n"
    "  -t, --time-limit=SECS  give up after SECS seconds (default 60)\n"
    "      --title=TEXT       the title of OUT (default: IN's)\n"
    "      --author=TEXT      the author of OUT (default: IN's)\n"
    "  -f, --format=FORMAT    OUT as data (a data file, the default) or grid\n"
    "  -v, --verbose          say what is read, how long it took and the scores\n",
    fill_options,
    run_fill,
};

namespace {

// What parse_settings takes from the options. The minimum score and the word lists are not here;
// run_fill gets those separately.
struct FillSettings {
    // Seed and time limit come from the options; run_fill adds stop and progress when there is a
    // terminal to draw on.
    fill::FillOptions engine;
    bool grid_out = false;
    bool verbose = false;
};

// False means problem holds the message; settings may then be half filled in and must not be used.
bool parse_settings(const ParsedOptions& options, FillSettings& settings, std::string& problem) {
    // The help text states this default too, so the two have to change together.
    settings.engine.time_limit = 60;
    if (auto seed = options.value("seed")) {
        // from_chars stops at the first character it cannot use without calling that an error, so
        // end is compared as well: for "12x" it reads 12 and leaves end at the x, and the option
        // is refused.
        const auto [end, error] = std::from_chars(seed->data(), seed->data() + seed->size(), settings.engine.seed);
        if (error != std::errc() || end != seed->data() + seed->size() || seed->empty()) {
            problem = "--seed needs a whole number, not '" + *seed + "'";
            return false;
        }
    }
    if (auto limit = options.value("time-limit")) {
        double seconds = 0;
        const auto [end, error] = std::from_chars(limit->data(), limit->data() + limit->size(), seconds);
        // from_chars also reads "inf" and "nan" as numbers, and a NaN would pass the test against
        // 0, so isfinite has to turn both away.
        if (error != std::errc() || end != limit->data() + limit->size() || limit->empty() || !std::isfinite(seconds) ||
            seconds <= 0) {
            problem = "--time-limit needs a number of seconds above 0, not '" + *limit + "'";
            return false;
        }
        settings.engine.time_limit = seconds;
    }
    const std::string format = options.value("format").value_or("data");
    if (format != "data" && format != "grid") {
        problem = "unknown format '" + format + "': data or grid";
        return false;
    }
    settings.grid_out = format == "grid";
    settings.verbose = options.has("verbose");
    return true;
}

// A light the input fixes whole that no list has: kept, with a warning.
void warn_of_unlisted(const std::string& in, const fill::Pattern& pattern, const fill::Lexicon& lexicon) {
    // Light l of the problem and clue l of the puzzle are the same light, so one index serves
    // both. The letters come from the problem's own cells, as they stood before any filling.
    for (std::size_t l = 0; l < pattern.problem.lights.size(); ++l) {
        const std::string letters = pattern.letters(l, pattern.problem.cells);
        // A light with an unknown letter left is the search's business, and a listed one needs no
        // warning.
        if (letters.find(unknown_letter) != std::string::npos || lexicon.score_of(letters)) continue;
        report_problem(display_name(in), "warning",
                       pattern.light_name(l) + " " + letters + " is in no word list; it is kept as it is",
                       pattern.puzzle.clues[l].source_line);
    }
}

// Lights without a score, such as fixed words in no list, count as lights but not in the lowest or
// the mean: scores of 50, none and 30 give lowest 30 and mean 40.0.
void report_scores(const fill::Pattern& pattern, const fill::Lexicon& lexicon, const fill::FillResult& result) {
    int lowest = 0;
    long total = 0, scored = 0;
    for (std::size_t l = 0; l < pattern.problem.lights.size(); ++l) {
        const std::optional<int> score = lexicon.score_of(pattern.letters(l, result.cells));
        if (!score) continue;
        // The first score replaces the starting 0, which would otherwise stay the lowest beside
        // positive scores.
        lowest = scored == 0 ? *score : std::min(lowest, *score);
        total += *score;
        ++scored;
    }
    // With no scored light at all, lowest stays 0 and the mean is given as 0.0 instead of dividing
    // by zero.
    dos::std_err().printf("gridsmith fill: %zu lights filled in %.2f s (%zu entries tried, %d restarts); lowest score %d, "
                          "mean %.1f\n",
                          pattern.problem.lights.size(), result.progress.seconds, result.nodes, result.restarts, lowest,
                          scored > 0 ? static_cast<double>(total) / static_cast<double>(scored) : 0.0);
}

// What of a filled puzzle would make a data-file line longer than a reader
// takes, and how long; nothing when every line fits.
std::optional<std::string> overlong_line(const Puzzle& filled) {
    auto too_long = [](const std::string& what, std::size_t length) {
        return what + ": its data-file line would be " + std::to_string(length) +
               " characters, and the data file reads at most " + std::to_string(data_line_limit) +
               " (a grid file, --format=grid, holds the fill)";
    };
    // Title and author share one line, so two that would fit singly can be too long together.
    const std::size_t head = title_author_line(filled.title, filled.author).size();
    if (head > data_line_limit) return too_long("the title and author", head);
    for (const Clue& clue : filled.clues) {
        const std::size_t length = record_line(clue, true).size();
        // A line of exactly data_line_limit characters still fits. The first clue over the limit
        // ends the check, so one is named even when several are too long.
        if (length > data_line_limit)
            return too_long(std::to_string(clue.number) + (clue.direction == direction_across ? " Across" : " Down"), length);
    }
    return std::nullopt;
}

// Writes the filled cells as a grid file or a data file. The title and author options matter only
// to the data file, as the grid branch returns before them.
bool write_fill(const std::string& out, const ParsedOptions& options, const FillSettings& settings,
                const fill::Pattern& pattern, const std::vector<char>& cells) {
    if (settings.grid_out) {
        auto file = OutputFile::open(out, false);
        if (!file) return false;
        file->stream().write(fill::grid_file_text(fill::grid_file_of(pattern, cells)));
        return file->finish();
    }
    Puzzle filled = fill::filled_puzzle(pattern, cells);
    // The options go in before the length check, since a new title can push the line over the
    // limit.
    if (auto title = options.value("title")) filled.title = *title;
    if (auto author = options.value("author")) filled.author = *author;
    // Checked before OUT is opened, so an overlong line leaves the output file alone.
    if (const std::optional<std::string> problem = overlong_line(filled)) {
        report_problem(display_name(out), "error", *problem);
        return false;
    }
    auto file = OutputFile::open(out, true);
    if (!file) return false;
    // write_puzzle is handed only the stream and takes its data from the shared variable puzzle.
    // The fill is moved there for the call and puzzle is emptied afterwards; filled must not be
    // used after the move.
    puzzle = std::move(filled);
    write_puzzle(file->stream());
    puzzle = Puzzle{};
    return file->finish();
}

int run_fill(const ParsedOptions& options) {
    if (options.operands.size() != 2)
        return usage_error(fill_command, options.operands.size() < 2 ? "IN and OUT are needed" : "only IN and OUT are taken");
    FillSettings settings;
    std::string problem;
    const std::optional<int> min_score = min_score_option(options, problem);
    // Both parsers write to the same problem; the short circuit keeps parse_settings from running
    // once the minimum score has failed, so the first message survives.
    if (!min_score || !parse_settings(options, settings, problem)) return usage_error(fill_command, problem);
    const std::string& in = options.operands[0];
    const std::string& out = options.operands[1];
    if (output_is_input(in, out)) return status_usage;
    const std::optional<std::vector<std::string>> lists = word_list_paths(options);
    if (!lists) return status_usage;

    if (settings.verbose) dos::std_err().printf("gridsmith fill: reading %s\n", display_name(in).c_str());
    PatternProblem pattern_problem;
    const std::optional<PatternInput> input = read_pattern(in, pattern_problem);
    // An input that cannot be read ends with the usage status, and one that was read but gives no
    // pattern with the faults status.
    if (!input) return pattern_problem == PatternProblem::unreadable ? status_usage : status_faults;
    // Refers into input, which therefore has to live as long as the pattern is used.
    const fill::Pattern& pattern = input->pattern;

    fill::WordList list;
    // Room for 131072 entries at the start saves repeated growth; it is no upper limit.
    list.reserve(1u << 17);
    // Every list feeds the same WordList through this callback, so the search sees them as one.
    if (!read_word_lists(*lists, "fill", settings.verbose,
                         [&](std::string&& entry, int score) { list.add(std::move(entry), score); }))
        return status_usage;
    const fill::Lexicon lexicon(list, *min_score);
    // Told before the search, so the warnings appear even when no fill is found.
    warn_of_unlisted(in, pattern, lexicon);

    // On a terminal, Ctrl-C stops the search: the progress line is cleared,
    // then the program ends as the signal would have ended it.
    FillProgressLine progress_line;
    if (progress_line.active()) {
        signals::catch_heeded_endings();
        // The engine gets a pointer to the signal flag and a callback that refers to
        // progress_line, so both must outlast fill_grid. Without a terminal neither is set.
        settings.engine.stop = &signals::ending_came();
        settings.engine.progress = [&](const fill::Progress& p) { progress_line.show(p); };
    }
    const fill::FillResult result = fill::fill_grid(pattern.problem, lexicon, settings.engine);
    // Cleared before anything else goes to standard error, or the next message would run on from
    // the progress line.
    progress_line.clear();
    // Looked at before the outcome, so a search that was interrupted is not reported as one
    // without a fill. Even a finished fill is dropped when a signal came.
    if (const int number = signals::ending_pending()) {
        signals::reset_ending();
        std::raise(number);
    }
    if (result.outcome != fill::Outcome::filled) {
        const int line = result.light >= 0 ? pattern.puzzle.clues[static_cast<std::size_t>(result.light)].source_line : 0;
        report_problem(display_name(in), "error", fill::why_no_fill(pattern, result, settings.engine.time_limit), line);
        return status_faults;
    }
    if (settings.verbose) report_scores(pattern, lexicon, result);
    if (!write_fill(out, options, settings, pattern, result.cells)) return status_usage;
    return status_done;
}

}  // namespace
