// gridsmith words: the entries of the word lists that fit a pattern, or a
// light of a grid.
#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "common/text_encoding.h"
#include "fill/engine.h"
#include "fill/word_list.h"
#include "gridsmith/command.h"
#include "gridsmith/data_input.h"
#include "gridsmith/pattern_input.h"
#include "gridsmith/word_sources.h"
#include "platform/dos.h"

namespace {

// The boolean is true for the options that take a value. The code below looks options up by these
// long names, so a renamed entry must be changed there too.
constexpr KnownOption words_options[] = {
    {"words", 'w', true}, {"min-score", 'm', true}, {"count", 'c', false}, {"scores", 's', false},
    {"grid", 'g', true},  {"at", 'a', true},        {"verbose", 'v', false},
};

// Declared ahead because the command table holds its address, while its body needs the table for
// usage errors.
int run_words(const ParsedOptions& options);

}  // namespace

// A const object at namespace scope is private to its file by default; this extern declaration
// gives it external linkage.
extern const Command words_command;
const Command words_command = {
    "words",
    "[--words=FILE]... [--min-score=N] [--count] [--scores] PATTERN...\n"
    "       gridsmith words [OPTIONS] --grid=FILE --at=COLUMN,ROW,across|down",
    "list the entries of the word lists that fit a pattern or a light",
    "Prints each entry of the word lists that fits PATTERN, highest score first,\n"
    "then alphabetically. In a pattern ? or . is any letter, a letter is itself\n"
    "(folded as the entries are: é is E, ß is SS).\n"
    "Several patterns print their lists one after the other, each under PATTERN:.\n"
    "With --grid, the light through the cell at --at (1-based, as in the data file)\n"
    "of a data file or grid file: only the entries that fit its letters, are used\n"
    "nowhere else in the grid and leave every crossing light an entry of its own.\n"
    "The lists are those of --words, else of GRIDSMITH_WORDS (separated by\n"
    "colons), else /usr/share/dict/words.\n"
    "\n"
    "  -w, --words=FILE     a word list, one ENTRY or ENTRY;SCORE a line; repeatable\n"
    "  -m, --min-score=N    leave out entries scoring below N\n"
    "  -c, --count          print only how many entries fit\n"
    "  -s, --scores         print each entry as ENTRY;SCORE\n"
    "  -g, --grid=FILE      a data file or grid file\n"
    "  -a, --at=C,R,DIR     the light through column C, row R, across or down\n"
    "  -v, --verbose        say which lists are read and what they gave\n",
    words_options,
    run_words,
};

namespace {

struct Match {
    std::string entry;
    int score;
};

// A pattern's letters, upper case, with '?' for any letter; nothing when it
// holds anything else. Letters fold as the entries do (é is E), so what a
// list holds can be asked for as it is written.
std::optional<std::string> pattern_letters(const std::string& text) {
    std::string letters;
    for (const TextCharacter& c : characters_of(text)) {
        if (c.code_point == '?' || c.code_point == '.') {
            letters += '?';
        } else if (const std::optional<std::string> fold = fill::fold_letter(c.code_point)) {
            letters += *fold;
        } else {
            return std::nullopt;
        }
    }
    if (letters.empty()) return std::nullopt;
    return letters;
}

bool matches(const std::string& entry, const std::string& pattern) {
    // Lengths are compared in bytes, and equal lengths keep the loop's index inside both strings.
    // "C?T" fits CAT but not CART.
    if (entry.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < entry.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != entry[i]) return false;
    return true;
}

void sort_matches(std::vector<Match>& found) {
    std::sort(found.begin(), found.end(), [](const Match& a, const Match& b) {
        // Equal scores fall back on the entry itself, so distinct entries come out in the same
        // order whatever order they arrive in.
        return a.score != b.score ? a.score > b.score : a.entry < b.entry;
    });
}

void print_matches(const std::vector<Match>& found, const ParsedOptions& options) {
    // --count wins over --scores. With no match it prints 0, whereas the listing below prints
    // nothing.
    if (options.has("count")) {
        dos::std_out().printf("%zu\n", found.size());
        return;
    }
    std::string text;
    for (const Match& m : found) {
        text += m.entry;
        if (options.has("scores")) text += ";" + std::to_string(m.score);
        text += '\n';
    }
    dos::std_out().write(text);
}

// Column and row are kept 1-based as typed; words_in_grid subtracts one where it needs an index.
struct Where {
    int column, row, direction;
};

// Splits at the first two commas: "3,12,down" has them at 1 and 4, giving "3", "12" and "down".
// Anything after a second comma belongs to the direction, so "3,12,down,x" is refused. Zero and
// negative numbers get through here, and words_in_grid rejects them once it knows the grid's size.
std::optional<Where> at_option(const std::string& text) {
    const std::size_t first = text.find(','), second = text.find(',', first == std::string::npos ? 0 : first + 1);
    if (first == std::string::npos || second == std::string::npos) return std::nullopt;
    Where where{};
    auto number = [](std::string_view s, int& value) {
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        // Requires the number to fill its field, so "3 " or "3a" is refused instead of being read
        // as 3.
        return error == std::errc() && end == s.data() + s.size() && !s.empty();
    };
    if (!number(std::string_view(text).substr(0, first), where.column) ||
        !number(std::string_view(text).substr(first + 1, second - first - 1), where.row))
        return std::nullopt;
    const std::string direction = text.substr(second + 1);
    if (direction == "across") where.direction = direction_across;
    else if (direction == "down") where.direction = direction_down;
    else return std::nullopt;
    return where;
}

// Lists the entries for one light. The position and the grid are checked before any word list is
// read, so a mistake in --at is reported without that work. run_words has already made sure that
// both --grid and --at were given, which is why the value of --grid is dereferenced unchecked.
int words_in_grid(const ParsedOptions& options, const std::vector<std::string>& lists, int min_score) {
    const std::optional<Where> where = at_option(options.value("at").value_or(""));
    if (!where) return usage_error(words_command, "--at needs COLUMN,ROW,across or COLUMN,ROW,down");
    const std::string grid_path = *options.value("grid");
    PatternProblem problem;
    const std::optional<PatternInput> input = read_pattern(grid_path, problem);
    // A file that cannot be read ends with the usage status; any other problem with the grid ends
    // with the faults status.
    if (!input) return problem == PatternProblem::unreadable ? status_usage : status_faults;
    const fill::Pattern& pattern = input->pattern;
    // This check must precede light_at and the index into `cells` below, both of which use the
    // position.
    if (where->column < 1 || where->row < 1 || where->column > pattern.width || where->row > pattern.height)
        return usage_error(words_command, "--at=" + *options.value("at") + " is outside the grid of " +
                                              std::to_string(pattern.width) + " by " + std::to_string(pattern.height));
    const int light = pattern.light_at(where->column - 1, where->row - 1, where->direction);
    if (light < 0) {
        // Cells are stored row by row: in a grid 15 wide, column 3 of row 2 is index 2 + 1 * 15 =
        // 17. The lookup only picks the wording, telling a block from an open cell that has no
        // light in the direction asked for.
        const bool block = pattern.problem.cells[static_cast<std::size_t>(where->column - 1 + (where->row - 1) * pattern.width)] ==
                           fill::block_cell;
        return usage_error(words_command, "--at=" + *options.value("at") +
                                              (block ? " is a block" : " is in no light of that direction"));
    }
    // Unlike the pattern search, this one gathers every entry of the lists first. The threshold is
    // not applied while reading but handed to the lexicon.
    fill::WordList list;
    if (!read_word_lists(lists, "words", options.has("verbose"),
                         [&](std::string&& entry, int score) { list.add(std::move(entry), score); }))
        return status_usage;
    const fill::Lexicon lexicon(list, min_score);
    std::vector<Match> found;
    for (fill::Candidate& c : fill::words_that_fit(pattern.problem, lexicon, light)) found.push_back({std::move(c.entry), c.score});
    print_matches(found, options);
    return status_done;
}

// Checks run from cheap to costly: the options, then the patterns, then where the lists are, and
// only then their contents. A usage error therefore appears before any list is opened or any match
// printed.
int run_words(const ParsedOptions& options) {
    std::string problem;
    const std::optional<int> min_score = min_score_option(options, problem);
    if (!min_score) return usage_error(words_command, problem);
    const bool in_grid = options.has("grid");
    if (in_grid && !options.operands.empty()) return usage_error(words_command, "--grid takes no PATTERN");
    if (!in_grid && options.has("at")) return usage_error(words_command, "--at goes with --grid");
    if (in_grid && !options.has("at")) return usage_error(words_command, "--grid needs --at=COLUMN,ROW,DIRECTION");
    std::vector<std::string> patterns;
    // All patterns are folded before the search, so one bad operand stops the command without
    // partial output. patterns[p] stays in step with operands[p], which the headings further down
    // rely on.
    for (const std::string& operand : options.operands) {
        std::optional<std::string> letters = pattern_letters(operand);
        if (!letters)
            return usage_error(words_command, "'" + operand + "' is no pattern: ? or . for any letter, a letter for itself");
        patterns.push_back(*letters);
    }
    if (!in_grid && patterns.empty()) return usage_error(words_command, "no PATTERN given");
    const std::optional<std::vector<std::string>> lists = word_list_paths(options);
    if (!lists) return status_usage;
    if (in_grid) return words_in_grid(options, *lists, *min_score);

    // Each entry is matched as it is read: only the matches are kept.
    std::vector<std::unordered_map<std::string, int>> found(patterns.size());
    // One pass over the lists serves every pattern, with found[p] gathering the matches of
    // patterns[p].
    const bool read = read_word_lists(*lists, "words", options.has("verbose"), [&](std::string&& entry, int score) {
        if (score < *min_score) return;
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            if (!matches(entry, patterns[p])) continue;
            // The entry is copied, not moved, because later patterns still have to be compared
            // with it. An entry met again, in the same list or another, keeps its highest score:
            // CAT at 40 and then at 60 is listed once, with 60.
            auto [place, added] = found[p].try_emplace(entry, score);
            if (!added && place->second < score) place->second = score;
        }
    });
    // Matches from lists read before the failure are dropped, so a partial result is never
    // printed.
    if (!read) return status_usage;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        std::vector<Match> sorted;
        // The map has no useful order, so its contents are copied into a vector for sorting.
        for (auto& [entry, score] : found[p]) sorted.push_back({entry, score});
        sort_matches(sorted);
        // The heading shows the pattern as typed, not its folded form, and appears with --count
        // too, where it tells the numbers apart.
        if (patterns.size() > 1) dos::std_out().printf("%s:\n", options.operands[p].c_str());
        print_matches(sorted, options);
    }
    // Finding no match is not a failure: the status is the same as for a full listing.
    return status_done;
}

}  // namespace
