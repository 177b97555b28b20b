// The formatter of setup strings. A setup string is a format that comes from
// outside the program, so it is never handed to printf: this formatter takes
// printf's directives %d %i %u %x %X %o %c %s and %% (flags, width and
// precision; no '*', no length modifiers) and is checked against the values
// that the string's place receives before it is ever used.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_render.h"

enum class ValueKind { integer, string, character };

struct FormatValue {
    ValueKind kind;
    long number = 0;           // integer and character
    const char* text = "";     // string
    EscapeKind escape = EscapeKind::none;  // a string converted for that output as it is written

    static FormatValue of(int value) { return {ValueKind::integer, value, ""}; }
    static FormatValue of_char(char value) { return {ValueKind::character, static_cast<unsigned char>(value), ""}; }
    static FormatValue of(const char* value) { return {ValueKind::string, 0, value == nullptr ? "" : value}; }
    static FormatValue of(const std::string& value) { return {ValueKind::string, 0, value.c_str()}; }
    // A text of the data file, converted for the output of `escape` as it is
    // written: a precision counts its characters, so that it never cuts the
    // text's escapes or markup in two.
    static FormatValue of_text(const char* value, EscapeKind escape) {
        return {ValueKind::string, 0, value == nullptr ? "" : value, escape};
    }
};

// Widths and precisions above this are refused: nothing a setup file needs.
constexpr int max_format_width = 255;

// Checks `format` against the kinds of the values it will receive. Returns
// an empty string when it is sound, else what is wrong, in words.
std::string check_format(std::string_view format, const std::vector<ValueKind>& kinds);

// One directive of a format, as parsed.
struct FormatDirective {
    bool left = false, plus = false, space = false, alternate = false, zero = false;
    int width = 0;
    int precision = -1;  // none
    char conversion = 0;
    std::size_t end = 0;  // position just after the directive in its format
};

// A format parsed once into its runs of text and its directives, to be
// filled many times: the matrix and the clue list fill the same few setup
// strings thousands of times. Parsing stops at a directive that is not
// sound (which check_format rules out), as filling the text would.
class ParsedFormat {
public:
    ParsedFormat() = default;
    explicit ParsedFormat(std::string_view format);

    // What the format was parsed from.
    const std::string& source() const { return source_; }
    // Appends the format filled with `values`, as append_formatted does.
    void append_to(std::string& out, std::initializer_list<FormatValue> values) const;

private:
    struct Piece {
        std::size_t start = 0, length = 0;  // a run of text in text_, or
        bool is_directive = false;          // a directive
        FormatDirective directive;
    };
    std::string source_;
    std::string text_;  // the runs of text, '%%' written as '%'
    std::vector<Piece> pieces_;
};

// Appends `format` filled with `values` to `out`. A directive without a
// fitting value (which check_format rules out) writes nothing.
void append_formatted(std::string& out, std::string_view format, std::initializer_list<FormatValue> values);
std::string formatted(std::string_view format, std::initializer_list<FormatValue> values);
