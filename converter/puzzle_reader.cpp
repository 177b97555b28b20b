#include "converter/puzzle_reader.h"

#include <algorithm>
#include <cstring>

#include "common/data_file.h"
#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/scanner.h"
#include "converter/settings.h"
#include "platform/dos.h"

namespace {

// The scanner keeps pointers into the line it scans, so each reader keeps its
// line in a buffer of its own that outlives the reports about it.
char matrix_line[dos::line_buffer_size];
char clue_line[dos::line_buffer_size];

// Reads lines up to one that holds a token, scanned; false at the end.
bool next_matrix_line(dos::TextFile& file) {
    while (file.read_line(matrix_line, sizeof matrix_line)) {
        if (scan_start(matrix_header, matrix_line, true, -1) != kind_end) return true;
    }
    return false;
}

// A line that does not begin with a string. The scanner stays on the token,
// so the ignore_rest that follows reports it too ("ABC ignored").
void unexpected_data() { scan_error("Unexpected data in VBL matrix file!"); }

// First pass: the width is the longest string without its trailing blanks.
std::int16_t widest_row(dos::TextFile& file) {
    std::size_t widest = 0;
    while (next_matrix_line(file)) {
        if (token_kind == kind_string) {
            widest = std::max(widest, std::strlen(trim_trailing(token_text)));
            scan_next();
        } else {
            unexpected_data();
        }
        ignore_rest();
    }
    return static_cast<std::int16_t>(widest);  // a string holds at most 255 characters
}

void add_row(const char* text, std::vector<Cell>& matrix) {
    // The height is 16-bit: say so plainly rather than blame the memory.
    if (puzzle.height == INT16_MAX) fatal_error("The matrix is too tall: at most %d rows can be read", INT16_MAX);
    const std::size_t width = static_cast<std::size_t>(puzzle.width);
    const std::size_t first = width * static_cast<std::size_t>(puzzle.height);
    ++puzzle.height;
    matrix.resize(first + width);
    for (std::size_t c = first; c < matrix.size(); ++c) blank_cell(matrix[c]);
    // Never more than the width, even if the file changed between the passes.
    const std::size_t length = std::min(std::strlen(text), width);
    for (std::size_t c = 0; c < length; ++c) matrix[first + c] = Cell{text[c], 0};
}

// Second pass: a string that is not blank throughout is a row. While the
// width is still 0 (every string blank so far), a string gives its full
// length as the width and no row.
void read_rows(dos::TextFile& file, std::vector<Cell>& matrix) {
    while (next_matrix_line(file)) {
        if (token_kind == kind_string) {
            if (puzzle.width == 0) {
                puzzle.width = static_cast<std::int16_t>(std::strlen(token_text));
            } else if (*trim_trailing(token_text) != '\0') {
                add_row(token_text, matrix);
            }
            scan_next();
        } else {
            unexpected_data();
        }
        ignore_rest();
    }
}

void read_solution(Clue& clue) {
    if (token_kind != kind_string) {
        scan_error("Solution string expected");
        return;
    }
    clue.solution = token_text;
    if (valid_solution(clue)) normalise_solution(clue);
    else scan_error("Invalid solution \"%s\"", token_text);
    scan_next();
}

bool replace_all_marks(std::string& text) {
    return substitute_marks(text, '|', converter.bar_list.get()) &&
           substitute_marks(text, '~', converter.tilde_list.get()) &&
           substitute_marks(text, '_', converter.underline_list.get());
}

void read_clue_text(Clue& clue) {
    if (token_kind != kind_string) {
        scan_error("Clue string expected");
        return;
    }
    std::string text = token_text;
    if (replace_all_marks(text)) clue.clue_text = std::move(text);
    else scan_error("Clue text too long once its marks are replaced (at most %zu characters)", max_clue_text);
    scan_next();
}

}  // namespace

char* trim_trailing(char* text) {
    std::size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
    text[length] = '\0';
    return text;
}

bool read_matrix_file(char* name, std::vector<Cell>& matrix) {
    if (!replace_extension(name, ".PUZ", extended_name_size)) fatal_error("No matrix file name can be made from %s", name);
    auto file = dos::TextFile::open(name, dos::OpenMode::read);
    if (!file) fatal_error("Unable to open %s to read the VBL matrix", name);
    dos::std_out().printf("Reading matrix from %s\n", name);
    puzzle.width = widest_row(*file);
    if (!file->rewind()) fatal_error("Unable to read %s a second time", name);
    read_rows(*file, matrix);
    file->close();
    return error_count == 0;
}

bool read_clue_header(dos::TextFile& file) {
    if (!file.read_line(clue_line, sizeof clue_line)) return false;
    if (scan_start(clue_file_header, clue_line, true, -1) == kind_end) return false;
    if (token_kind == kind_string) {
        puzzle.title = token_text;
        scan_next();
    } else {
        scan_error("Crossword title string expected");
    }
    expect_separator();
    // The clue count is read but not used: the clue lines tell.
    if (token_kind == kind_integer) scan_next();
    else scan_error("Integer expected");
    return error_count == 0;
}

bool read_clue_line(dos::TextFile& file, Clue& clue) {
    if (!file.read_line(clue_line, sizeof clue_line)) return false;
    if (scan_start(clue_file_header, clue_line, true, -1) == kind_end) return true;
    clue = Clue{};
    read_solution(clue);
    expect_separator();
    read_clue_text(clue);
    ignore_rest();
    make_room_for_clue();
    if (!add_clue(clue)) memory_error("Reading crossword data");
    if (converter.log) write_clue(puzzle.clues.back(), dos::std_out());
    return true;
}

bool read_clue_file(char* name) {
    if (!replace_extension(name, ".CLU", extended_name_size)) fatal_error("No clue file name can be made from %s", name);
    auto file = dos::TextFile::open(name, dos::OpenMode::read);
    if (!file) fatal_error("Unable to open %s to read clues", name);
    dos::std_out().printf("Reading clues from %s\n", name);
    if (!read_clue_header(*file)) fatal_error("Details not obtained");
    Clue clue;
    while (read_clue_line(*file, clue)) {
    }
    dos::std_out().printf("%d clues read, dimensions %d by %d\n", puzzle.clue_count(), puzzle.width, puzzle.height);
    dos::std_out().printf("%d error%s detected\n", error_count, plural_suffix(error_count));
    file->close();
    return error_count == 0;
}

bool substitute_marks(std::string& text, char mark, const ParamNode* list) {
    if (list == nullptr) return true;
    std::string result;
    const ParamNode* current = list;
    for (char c : text) {
        if (c == mark) {
            result += current->text;
            current = current->next ? current->next.get() : list;
        } else {
            result += c;
        }
        if (result.size() > max_clue_text) return false;
    }
    text = std::move(result);
    return true;
}
