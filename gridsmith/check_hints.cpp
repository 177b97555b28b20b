#include "gridsmith/check_hints.h"

#include <algorithm>
#include <optional>

#include "common/clues.h"
#include "formats/importers.h"
#include "formats/puz_file.h"
#include "gridsmith/check_report.h"
#include "gridsmith/format_files.h"

namespace {

constexpr const char* no_quote_inside = "a text cannot hold a double quote";

// The field a reader message expects, as the hint names it.
const char* field_expected(const std::string& message) {
    if (message == "Clue string expected") return "clue text";
    if (message == "Solution string expected") return "a solution";
    if (message == "Crossword title string expected") return "the title";
    if (message == "Crossword author string expected") return "the author";
    return nullptr;
}

// The field that comes before the one a reader message expects: the text a
// double quote inside it ended too early.
const char* field_before(const std::string& message) {
    if (message == "Solution string expected") return "clue text";
    if (message == "Column number expected") return "a solution";
    if (message == "Crossword author string expected") return "the title";
    return "a text";
}

std::string quoting_hint(const char* field) {
    return std::string(" (") + field + " must be in double quotes; " + no_quote_inside + ")";
}

// The one fault of a line with a quoting mistake, or nothing.
std::optional<Fault> quoting_fault(const std::vector<Fault>& line_faults, const std::string& text) {
    const Fault& first = line_faults.front();
    if (const char* field = field_expected(first.message)) {
        const auto at = static_cast<std::size_t>(first.column - 1);
        if (at < text.size() && text[at] == '"') return std::nullopt;  // quoted: some other fault
        Fault joined = first;
        joined.message += quoting_hint(field);
        return joined;
    }
    // A separator expected right after a closing quote, where neither a
    // separator nor the next text's quote follows (that is a comma left
    // out): the quote was one inside the text.
    const auto at = static_cast<std::size_t>(first.column - 1);
    if (first.message != "Separator expected" || at < 1 || at >= text.size() || text[at - 1] != '"' ||
        text[at] == ',' || text[at] == '"')
        return std::nullopt;
    Fault joined = first;
    joined.column = first.column - 1;
    joined.message += quoting_hint(line_faults.size() > 1 ? field_before(line_faults[1].message) : "a text");
    return joined;
}

std::string base_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path as the shell takes it: quoted when it holds anything but plain characters.
std::string shell_word(const std::string& path) {
    const bool plain = std::all_of(path.begin(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' ||
               c == '_' || c == '-';
    });
    if (plain && !path.empty() && path[0] != '-') return path;
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The data file's name import would be given: the puzzle's name in capitals.
std::string data_file_name_for(const std::string& path) {
    std::string name = base_name(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    std::string upper;
    for (char c : name) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return shell_word((upper.empty() ? std::string("PUZZLE") : upper) + ".GRD");
}

void hint_other_format(CheckResult& result) {
    if (result.loaded.details_read || result.file == "-") return;
    const std::optional<std::string> contents = read_input(result.file);
    if (!contents) return;
    const std::string hint = other_format_hint(result.file, *contents);
    if (hint.empty()) return;
    // The faults of the first lines are what any other format draws.
    auto details = std::find_if(result.errors.begin(), result.errors.end(), [](const Fault& fault) {
        return fault.message == "Unable to read details of crossword";
    });
    if (details == result.errors.end()) return;
    Fault only = *details;
    only.message += "; " + hint;
    result.errors.assign(1, only);
}

void hint_solutions(CheckResult& result) {
    for (Fault& fault : result.errors)
        if (fault.kind == FaultKind::invalid_solution && fault.clue < result.placed.puzzle.clues.size())
            fault.message += solution_hint(result.placed.puzzle.clues[fault.clue]);
}

}  // namespace

void join_quoting_faults(std::vector<Fault>& faults, const std::map<int, std::string>& lines) {
    std::vector<Fault> joined;
    for (std::size_t i = 0; i < faults.size();) {
        if (!at_token(faults[i])) {
            joined.push_back(faults[i++]);
            continue;
        }
        const int line = faults[i].line;
        std::vector<Fault> line_faults;
        std::size_t end = i;
        for (; end < faults.size() && at_token(faults[end]) && faults[end].line == line; ++end)
            line_faults.push_back(faults[end]);
        const auto text = lines.find(line);
        std::optional<Fault> one;
        if (text != lines.end()) one = quoting_fault(line_faults, text->second);
        if (one)
            joined.push_back(std::move(*one));
        else
            joined.insert(joined.end(), line_faults.begin(), line_faults.end());
        i = end;
    }
    faults = std::move(joined);
}

std::string solution_hint(const Clue& clue) {
    if (!clue.solution || clue.solution->empty()) return " (a solution holds letters and blanks, and cannot be empty)";
    auto bad = std::find_if(clue.solution->begin(), clue.solution->end(), [](char c) {
        return !is_letter(c) && !is_white_space(c) && c != unknown_letter;  // `?' is check's own
    });
    std::string what;
    if (bad != clue.solution->end()) {
        // The whole character: a UTF-8 lead byte with its continuation bytes.
        auto end = bad + 1;
        if (static_cast<unsigned char>(*bad) >= 0xC0)
            while (end != clue.solution->end() && (static_cast<unsigned char>(*end) & 0xC0) == 0x80) ++end;
        what = " `" + std::string(bad, end) + "' is neither;";
    }
    return " (a solution holds only letters A to Z and blanks:" + what + " a blank separates words and takes no cell)";
}

std::string other_format_hint(const std::string& path, const std::string& contents) {
    const char* format = nullptr;
    if (formats::looks_like_puz(contents)) format = "an Across Lite .puz file";
    else if (formats::looks_like_ipuz(contents)) format = "an ipuz file";
    if (format == nullptr) return {};
    return std::string("this looks like ") + format + ", not a data file; make one with: gridsmith import " +
           shell_word(path) + " " + data_file_name_for(path);
}

void add_newcomer_hints(CheckResult& result) {
    join_quoting_faults(result.errors, result.loaded.faulty_lines);
    hint_solutions(result);
    hint_other_format(result);
}
