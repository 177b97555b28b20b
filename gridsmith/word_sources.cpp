/*
 * Decides which word list files to read, streams their entries to a caller's callback, and parses
 * the score threshold that goes with them. The callers take the paths from word_list_paths first
 * and pass them to read_word_lists, which holds one file's text at a time and keeps no entries
 * itself. Failures are written to standard error here, except a bad score, whose wording goes back
 * to the caller.
 */
#include "gridsmith/word_sources.h"

#include <charconv>
#include <climits>

#include "fill/word_list.h"
#include "gridsmith/data_input.h"
#include "gridsmith/format_files.h"
#include "platform/dos.h"

std::optional<std::vector<std::string>> word_list_paths(const ParsedOptions& options) {
    std::vector<std::string> paths;
    // Goes through `given` rather than asking for one value, because --words may be repeated and
    // each occurrence adds a file.
    for (const auto& [name, value] : options.given)
        if (name == "words") paths.push_back(value);
    if (!paths.empty()) return paths;
    paths = word_lists_of_environment();
    if (!paths.empty()) return paths;
    dos::std_err().write(
        "gridsmith: no word list: give one with --words=FILE, name lists in GRIDSMITH_WORDS (separated by "
        "colons), or install one at /usr/share/dict/words (Debian's wamerican, wbritish and others)\n");
    return std::nullopt;
}

// Stops at the first bad list. Entries of earlier lists have reached `each` by then, so a caller
// must discard what it gathered when this returns false.
bool read_word_lists(const std::vector<std::string>& paths, const char* command, bool verbose,
                     const std::function<void(std::string&&, int)>& each) {
    for (const std::string& path : paths) {
        if (verbose) dos::std_err().printf("gridsmith %s: reading %s\n", command, display_name(path).c_str());
        std::optional<std::string> text = read_input(path);
        if (!text) return false;
        if (text->find('\0') != std::string::npos) {
            report_file_problem(display_name(path), "not a word list: it holds binary data");
            return false;
        }
        std::size_t entries = 0;
        const std::size_t skipped = fill::for_each_entry(*text, [&](std::string&& entry, int score) {
            ++entries;
            each(std::move(entry), score);
        });
        if (entries == 0) {
            report_file_problem(display_name(path), "not a word list: no line is an entry");
            return false;
        }
        if (verbose)
            dos::std_err().printf("gridsmith %s: %s: %zu entries, %zu line%s skipped\n", command,
                                  display_name(path).c_str(), entries, skipped, skipped == 1 ? "" : "s");
    }
    return true;
}

std::optional<int> min_score_option(const ParsedOptions& options, std::string& problem) {
    const std::optional<std::string> value = options.value("min-score");
    // INT_MIN lets every entry through, since no int score is below it.
    if (!value) return INT_MIN;
    int score = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, score);
    // The whole value must be used up: "50" and "-5" pass, while "50x", "+5", an empty value and a
    // number too large for int are refused.
    if (error == std::errc() && stop == end && !value->empty()) return score;
    problem = "--min-score needs an integer, not '" + *value + "'";
    return std::nullopt;
}
