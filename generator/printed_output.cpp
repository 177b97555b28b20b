#include "generator/printed_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "common/diagnostics.h"
#include "common/output_file.h"
#include "generator/format.h"
#include "generator/grid_checks.h"
#include "generator/references.h"
#include "generator/settings.h"
#include "generator/setup_file.h"
#include "platform/dos.h"

namespace {

// Indexed in listing order: a reference names the first clue of its solution.
ReferenceIndex referenced;

const char* text_of(const std::optional<std::string>& text) { return text ? text->c_str() : ""; }

std::string cut(std::string text) {
    if (text.size() > work_text_limit) text.resize(work_text_limit);
    return text;
}

// Each setup string is parsed once and kept; it is parsed again only when
// the string has changed since (a program or test that sets one itself).
const ParsedFormat& parsed(SetupString which) {
    static std::array<std::optional<ParsedFormat>, setup_string_count> formats;
    std::optional<ParsedFormat>& format = formats[which];
    if (!format || format->source() != setup(which)) format.emplace(setup(which));
    return *format;
}

std::string formatted(SetupString which, std::initializer_list<FormatValue> values) {
    std::string out;
    parsed(which).append_to(out, values);
    return out;
}

void write_setup(dos::TextFile& stream, SetupString which, std::initializer_list<FormatValue> values = {}) {
    static std::string text;  // one buffer for every piece: the matrix writes several a cell
    text.clear();
    parsed(which).append_to(text, values);
    if (!text.empty()) stream.write(text);
}

// The setup strings a cell is made of, looked up once for a whole matrix.
struct CellFormats {
    const ParsedFormat& black = parsed(setup_black_cell);
    const ParsedFormat& number = parsed(setup_number_text);
    const ParsedFormat& solved = parsed(setup_solved_cell);
    const ParsedFormat& clear = parsed(setup_clear_cell);
};

// Appends what a cell prints as.
void format_cell(std::string& out, const Cell& cell, const CellFormats& formats) {
    if (cell.letter == ' ') {
        formats.black.append_to(out, {});
        return;
    }
    static std::string number_text;
    number_text.clear();
    if (cell.number > 0) {
        formats.number.append_to(number_text, {FormatValue::of(cell.number)});
        if (number_text.size() > work_text_limit) number_text.resize(work_text_limit);
    }
    if (settings.solve)
        formats.solved.append_to(out, {FormatValue::of(number_text), FormatValue::of_char(cell.letter)});
    else
        formats.clear.append_to(out, {FormatValue::of(number_text)});
}

// What the cells of one matrix print as. A cell without a number prints as
// every other cell with its letter (or its block) does: that text is made
// once per matrix, not once per cell.
class CellTexts {
public:
    const std::string& of(const Cell& cell) {
        if (cell.letter != ' ' && cell.number > 0) {
            numbered_.clear();
            format_cell(numbered_, cell, formats_);
            return numbered_;
        }
        auto& text = by_letter_[static_cast<unsigned char>(cell.letter)];
        if (!text) format_cell(text.emplace(), cell, formats_);
        return *text;
    }

private:
    CellFormats formats_;
    std::array<std::optional<std::string>, 256> by_letter_;
    std::string numbered_;
};

}  // namespace

void index_references() { referenced = ReferenceIndex(puzzle.clues); }

namespace {

// The setup's text of a clue whose text refers to another clue; nothing for
// any other clue.
std::optional<std::string> resolved_reference(const Clue& clue) {
    const Clue* target = referenced.target(clue);
    if (target == nullptr) return std::nullopt;
    SetupString format = (*clue.clue_text)[0] == '=' ? setup_same_reference : setup_similar_reference;
    return cut(formatted(format, {FormatValue::of(target->number), FormatValue::of(direction_word(target->direction))}));
}

// A text of the data file as a value of a setup string: converted for the
// setup file's output language as it is written.
FormatValue data_text(const std::optional<std::string>& text) { return FormatValue::of_text(text_of(text), setup_escape); }

}  // namespace

std::string clue_reference(const Clue& clue) {
    auto reference = resolved_reference(clue);
    return reference ? std::move(*reference) : render_text(text_of(clue.clue_text), setup_escape);
}

std::string length_suffix(const Clue& clue) {
    if (!settings.lengths || !clue.solution) return {};
    std::string suffix = setup(setup_lengths_start);
    const ParsedFormat& separator = parsed(setup_lengths_separator);
    bool first = true;
    for_each_word_length(*clue.solution, [&](int length) {
        if (!first) separator.append_to(suffix, {});
        char digits[16];
        suffix.append(digits, std::to_chars(digits, digits + sizeof digits, length).ptr);
        first = false;
    });
    suffix += setup(setup_lengths_end);
    return cut(std::move(suffix));
}

void write_clue_list(dos::TextFile& stream) {
    stable_sort_clues(puzzle.clues, [](const Clue& a, const Clue& b) { return listing_order(a, b) < 0; });
    index_references();
    int last_direction = direction_down;
    for (const Clue& clue : puzzle.clues) {
        if (clue.direction != last_direction) {
            if (clue.direction == direction_across)
                write_setup(stream, setup_list_heading, {data_text(puzzle.title), data_text(puzzle.author)});
            else
                write_setup(stream, setup_down_heading);
            last_direction = clue.direction;
        }
        const auto reference = resolved_reference(clue);
        std::string suffix = length_suffix(clue);
        write_setup(stream, setup_clue_line,
                    {FormatValue::of(clue.number), reference ? FormatValue::of(*reference) : data_text(clue.clue_text),
                     FormatValue::of(suffix)});
    }
    write_setup(stream, setup_list_end);
}

void write_cell(dos::TextFile& stream, const Cell& cell) {
    std::string text;
    format_cell(text, cell, CellFormats{});
    stream.write(text);
}

void write_matrix(dos::TextFile& stream, const Grid& grid) {
    const int width = puzzle.width, height = puzzle.height;
    write_setup(stream, setup_matrix_heading, {FormatValue::of(width), FormatValue::of(height)});
    // The pieces that take no values come out the same every time: each is
    // formatted once, and a whole line of the matrix is written at once.
    const std::string separator = formatted(setup_cell_separator, {});
    const std::string line_end = formatted(setup_line_end, {});
    std::string text;
    if (!setup(setup_ruler_piece).empty()) {
        const std::string ruler_piece = formatted(setup_ruler_piece, {});
        for (int column = 0; column < width; ++column) {
            if (column > 0) text += separator;
            text += ruler_piece;
        }
        text += line_end;
        stream.write(text);
    }
    // Rowwise, one line per row; columnwise, one line per column.
    const int lines = settings.columnwise ? width : height;
    const int cells = settings.columnwise ? height : width;
    CellTexts texts;
    for (int line = 0; line < lines; ++line) {
        text.clear();
        for (int place = 0; place < cells; ++place) {
            if (place > 0 && !separator.empty()) text += separator;
            int column = settings.columnwise ? line : place, row = settings.columnwise ? place : line;
            text += texts.of(grid[static_cast<std::size_t>(column + row * width)]);
        }
        text += line_end;
        stream.write(text);
    }
    write_setup(stream, setup_matrix_end);
}

void write_outputs(const Grid& grid) {
    const std::string& clues = *settings.clue_file;
    auto list = open_output_file(clues, "Unable to open file %s to receive clues");
    dos::std_out().printf("Writing clues to file %s\n", clues.c_str());
    write_clue_list(*list);

    // One file under two names takes the matrix after the clue list, in the
    // same replacement.
    const std::string& matrix_name = *settings.matrix_file;
    std::unique_ptr<dos::TextFile> own_matrix;
    if (!settings.same_file) {
        finish_output_file(list, clues);
        own_matrix = open_output_file(matrix_name, "Unable to open file %s to receive crossword matrix");
    }
    dos::std_out().printf("Writing matrix to file %s\n", matrix_name.c_str());
    write_matrix(settings.same_file ? *list : *own_matrix, grid);
    if (settings.same_file)
        finish_output_file(list, clues);
    else
        finish_output_file(own_matrix, matrix_name);
}
