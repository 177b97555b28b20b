#include "generator/setup_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/diagnostics.h"
#include "common/scanner.h"
#include "common/switches.h"
#include "generator/format.h"
#include "platform/dos.h"

std::array<std::string, setup_string_count> setup_strings;
EscapeKind setup_escape = EscapeKind::none;

namespace {

constexpr const char* setup_header = "GRD - Error detected in setup file\n";

// The kind declared so far in the setup file being read.
std::optional<EscapeKind> declared_escape;

using K = ValueKind;

// What each string receives; text strings are copied as they stand and
// never read as formats.
struct Place {
    bool is_format;
    std::vector<ValueKind> values;
};

const Place places[setup_string_count] = {
    {true, {K::string, K::string}},               // 0 clue list heading: title, author
    {true, {}},                                   // 1 down heading
    {true, {K::integer, K::string, K::string}},   // 2 clue line
    {true, {}},                                   // 3 end of the clue list
    {true, {K::string}},                          // 4 clear letter cell: number text
    {true, {K::string, K::character}},            // 5 solved letter cell: number text, letter
    {true, {K::integer}},                         // 6 number text: number
    {true, {}},                                   // 7 cell without a letter
    {true, {}},                                   // 8 cell separator
    {true, {}},                                   // 9 end of a matrix line
    {true, {K::integer, K::integer}},             // 10 matrix heading: width, height
    {true, {}},                                   // 11 ruler piece
    {true, {}},                                   // 12 end of the matrix
    {false, {}},                                  // 13 start of the length suffix
    {false, {}},                                  // 14 end of the length suffix
    {true, {}},                                   // 15 separator between word lengths
    {true, {K::integer, K::string}},              // 16 "=" reference: number, direction word
    {true, {K::integer, K::string}},              // 17 "~" reference: number, direction word
    {false, {}},                                  // 18 across
    {false, {}},                                  // 19 down
};

// A format that asks for values its place does not give is refused while
// its last line is on show, the caret at the separator that ends it.
void check_string(const std::string& text, int index) {
    if (!places[index].is_format) return;
    std::string problem = check_format(text, places[index].values);
    if (!problem.empty()) scan_error("Setup string %d: %s", index, problem.c_str());
}

constexpr std::string_view declaration_mark = "%gridsmith:";
constexpr const char* declaration_form =
    "An escape declaration is written %%gridsmith: escape=KIND at the very start of a line";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view without_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

// A line meant as a declaration that is not in its form: "%", then
// "gridsmith" in any case, then ":", with blanks anywhere between or before
// them, or a byte order mark before. Taken as a comment, it would leave the
// data file's text unescaped where the setter asked for escapes.
bool near_declaration(std::string_view line) {
    if (line.starts_with(declaration_mark)) return false;
    if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    line = without_blanks(line);
    if (!line.starts_with('%')) return false;
    line = without_blanks(line.substr(1));
    constexpr std::string_view name = "gridsmith";
    if (line.size() < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((line[i] | 0x20) != name[i]) return false;
    return without_blanks(line.substr(name.size())).starts_with(':');
}

// A declaration line names the kind in a word "escape=KIND" (any case) among
// the words after the mark; other words are left for later declarations. A
// kind this program does not know, a second declaration naming another kind,
// a word that begins "escape" in another form, or a line meant as a
// declaration in another form, is refused: the file would be printed
// unsafely or not as meant.
void read_declaration(const char* line) {
    std::string_view rest(line);
    if (near_declaration(rest)) {
        scan_start(setup_header, line, true, exit_command_error);
        scan_error(declaration_form);
    }
    if (!rest.starts_with(declaration_mark)) return;
    rest.remove_prefix(declaration_mark.size());
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
        std::string word(rest.substr(0, end));
        rest.remove_prefix(end);
        for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
        if (!word.starts_with("escape")) continue;
        scan_start(setup_header, line, true, exit_command_error);
        if (!word.starts_with("escape=")) {
            scan_error(declaration_form);
            continue;
        }
        const std::string name = word.substr(7);
        const auto kind = escape_kind_named(name);
        if (!kind) scan_error("Unknown escape kind %s: html, latex, postscript or none", name.c_str());
        if (declared_escape && *declared_escape != *kind) scan_error("A second escape declaration names another kind");
        declared_escape = kind;
        setup_escape = *kind;
    }
}

}  // namespace

void expand_escapes(std::string& piece) {
    std::string::size_type to = 0;
    for (std::string::size_type from = 0; from < piece.size(); ++from) {
        char c = piece[from];
        if (c != '\\') {
            piece[to++] = c;
            continue;
        }
        if (++from == piece.size()) break;  // a backslash at the very end
        if (piece[from] == 'n') piece[to++] = '\n';
        else if (piece[from] == 't') piece[to++] = '\t';
    }
    piece.resize(to);
}

std::optional<std::string> read_setup_string(dos::TextFile& file, int index) {
    // The scanner keeps pointers into the line while errors may be reported.
    static char line[dos::line_buffer_size];
    std::string result;
    for (;;) {
        if (!file.read_line(line, sizeof line)) return std::nullopt;
        read_declaration(line);
        scan_start(setup_header, line, true, exit_command_error);
        if (at_field_end()) {
            skip_tokens();
            continue;
        }
        if (token_kind != kind_string) scan_error("Setup string expected");
        std::string piece = token_text;
        expand_escapes(piece);
        if (result.size() + piece.size() > max_setup_string) fatal_error("Setup string too long");
        result += piece;
        scan_next();
        bool last = is_separator();
        if (last) {
            check_string(result, index);
            scan_next();
        }
        ignore_rest();
        if (last) return result;
    }
}

bool read_setup(const char* file_name) {
    auto file = dos::TextFile::open(file_name, dos::OpenMode::read);
    if (!file) fatal_error("Unable to open %s to read setup", file_name);
    dos::std_out().printf("Reading setup from %s\n", file_name);
    setup_escape = EscapeKind::none;
    declared_escape.reset();
    for (int index = 0; index < setup_string_count; ++index) {
        auto text = read_setup_string(*file, index);
        if (!text) fatal_error("Unable to read setup data");
        setup_strings[index] = std::move(*text);
    }
    file->close();
    return true;
}
