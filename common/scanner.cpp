// The scanner: one line of text at a time, cut into tokens whose kinds are
// character codes, and the error report that shows the line with a caret
// under the current token.
//
// The error report lives here rather than beside the fatal reporters because
// it needs the scanner's text, mark, header and exit code, which stay private
// to this file.
#include "common/scanner.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "platform/dos.h"

std::int16_t token_kind = kind_end;
char token_text[token_text_size] = "";

namespace {

// ------------------------------------------------------------ scanner state

struct ScannerState {
    const char* text = nullptr;  // start of the caller's text
    const char* next = nullptr;  // read position
    const char* mark = nullptr;  // first character of the current token
    std::string header;
    int exit_code = -1;
    bool fold_case = false;
    bool verbatim = false;
    ScanErrorSink sink = nullptr;
    ScanErrorSink listener = nullptr;
};

ScannerState scanner;

// ------------------------------------------------------------ character classes
// The C-locale classes of 7-bit ASCII; codes 128-255 belong to none. One
// table lookup per character: the scanner asks these for every byte it reads.

enum CharacterClass : unsigned char {
    class_letter = 1,
    class_digit = 2,
    class_white_space = 4,
    class_printable = 8,
    class_underscore = 16,
    class_file_name_mark = 32,  // the characters beside letters and digits that a file name may hold
};

constexpr std::array<unsigned char, 256> character_classes = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= class_letter;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] |= class_letter;
    for (int c = '0'; c <= '9'; ++c) classes[c] |= class_digit;
    for (int c = '\t'; c <= '\r'; ++c) classes[c] |= class_white_space;
    classes[' '] |= class_white_space;
    for (int c = ' '; c <= '~'; ++c) classes[c] |= class_printable;
    classes['_'] |= class_underscore | class_file_name_mark;
    for (unsigned char c : {'\\', '.', '$', '*', '?'}) classes[c] |= class_file_name_mark;
    return classes;
}();

bool in_class(char c, unsigned classes) { return (character_classes[static_cast<unsigned char>(c)] & classes) != 0; }

bool is_letter(char c) { return in_class(c, class_letter); }
bool is_digit(char c) { return in_class(c, class_digit); }
bool is_white_space(char c) { return in_class(c, class_white_space); }
bool is_printable(char c) { return in_class(c, class_printable); }
bool is_word_character(char c) { return in_class(c, class_letter | class_digit | class_underscore); }
bool is_file_name_character(char c) { return in_class(c, class_letter | class_digit | class_file_name_mark); }

// The operator characters, in the order that gives their positions.
constexpr const char operator_characters[] = "&|+-*/<>!=";
constexpr int doubled_operator_count = 4;  // "&&", "||", "++", "--"

// The position of each operator character, -1 for every other character.
constexpr std::array<signed char, 256> operator_positions = [] {
    std::array<signed char, 256> positions{};
    positions.fill(-1);
    for (int i = 0; operator_characters[i] != '\0'; ++i)
        positions[static_cast<unsigned char>(operator_characters[i])] = static_cast<signed char>(i);
    return positions;
}();

int operator_position(char c) { return operator_positions[static_cast<unsigned char>(c)]; }

// ------------------------------------------------------------ token text
// Copies into token_text stop at 255 characters; the token itself still runs
// to its natural end, so what follows it is read exactly as without the cut.

std::size_t text_length = 0;

void begin_token() {
    text_length = 0;
    token_text[0] = '\0';
}

// Keeps the characters from `from` up to `to`, as many as there is room for.
void keep_run(const char* from, const char* to) {
    std::size_t room = token_text_size - 1 - text_length;
    std::size_t count = std::min(static_cast<std::size_t>(to - from), room);
    std::memcpy(token_text + text_length, from, count);
    text_length += count;
    token_text[text_length] = '\0';
}

char peek() { return *scanner.next; }
void take() {
    if (text_length < token_text_size - 1) {
        token_text[text_length++] = *scanner.next;
        token_text[text_length] = '\0';
    }
    ++scanner.next;
}

template <typename Predicate>
void take_run(Predicate belongs) {
    const char* start = scanner.next;
    while (belongs(peek())) ++scanner.next;
    keep_run(start, scanner.next);
}

// ------------------------------------------------------------ token readers

// Verbatim text runs to a '#' (consumed, not kept, ends verbatim mode), a
// newline (kept; verbatim mode goes on into the next text) or the end.
int read_verbatim() {
    scanner.verbatim = true;
    begin_token();
    while (peek() != '\0') {
        if (peek() == '#') {
            ++scanner.next;
            scanner.verbatim = false;
            break;
        }
        const bool newline = peek() == '\n';
        take();
        if (newline) break;
    }
    return kind_verbatim;
}

int read_word() {
    begin_token();
    take_run(is_word_character);
    const bool single_letter = text_length == 1 && is_letter(token_text[0]);
    if (single_letter && peek() == ':') {
        take();
        if (!is_file_name_character(peek())) return kind_drive;
        take_run(is_file_name_character);
        return kind_file_name;
    }
    if (is_file_name_character(peek())) {
        take_run(is_file_name_character);
        return kind_file_name;
    }
    return kind_word;
}

int read_number() {
    begin_token();
    take_run(is_digit);
    if (peek() == '.') {
        take();
        if (is_digit(peek())) {
            take_run(is_digit);
            return kind_real;
        }
    }
    if (is_file_name_character(peek())) {
        take_run(is_file_name_character);
        return kind_file_name;
    }
    return kind_integer;
}

// A string has no escapes; without its closing quote it is kind 1 and the
// read position stays at the end of the text.
int read_string() {
    begin_token();
    ++scanner.next;
    const char* start = scanner.next;
    scanner.next += std::strcspn(start, "\"");  // to the closing quote or the end
    keep_run(start, scanner.next);
    if (peek() == '\0') return kind_unterminated;
    ++scanner.next;
    return kind_string;
}

int read_file_name() {
    begin_token();
    take_run(is_file_name_character);
    return kind_file_name;
}

int read_operator(int position) {
    begin_token();
    const char first = peek();
    take();
    if (peek() == '=') {
        take();
        return 'a' + position;
    }
    if (position < doubled_operator_count && peek() == first) {
        take();
        return 'm' + position;
    }
    return static_cast<unsigned char>(first);
}

int read_punctuation() {
    begin_token();
    const char c = peek();
    take();
    return static_cast<unsigned char>(c);
}

// Anything that starts no token (the end of the text, the newline left by a
// comment, a control character, a code 128-255) gives kind 0, consumes
// nothing and leaves token_text as it was.
int read_token_at_mark() {
    const char c = peek();
    if (c == '#') {
        ++scanner.next;
        return read_verbatim();
    }
    if (is_letter(c) || c == '_') return read_word();
    if (is_digit(c)) return read_number();
    if (c == '"') return read_string();
    if (is_file_name_character(c)) return read_file_name();
    const int position = operator_position(c);
    if (position >= 0) return read_operator(position);
    if (is_printable(c) && c != ' ') return read_punctuation();
    return kind_end;
}

void skip_white_space_and_comment() {
    while (is_white_space(peek())) ++scanner.next;
    // A comment runs to the newline, which is left in place so that the
    // comment yields kind 0.
    if (peek() == '%') {
        while (peek() != '\0' && peek() != '\n') ++scanner.next;
    }
}

int read_token() {
    if (scanner.next == nullptr) return kind_end;  // no text started yet
    if (scanner.verbatim) {
        scanner.mark = scanner.next;
        // Nothing left of the text: verbatim mode waits for the next text.
        if (peek() == '\0') return kind_end;
        return read_verbatim();
    }
    skip_white_space_and_comment();
    scanner.mark = scanner.next;
    return read_token_at_mark();
}

void fold_token_text() {
    for (char* c = token_text; c < token_text + text_length; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
}

// ------------------------------------------------------------ error report

// The line again, with '^' under the first character of the current token;
// tabs and newlines are copied so the caret lines up on the screen.
std::string caret_line() {
    std::string line;
    if (scanner.text != nullptr && scanner.mark != nullptr) {
        for (const char* c = scanner.text; c < scanner.mark; ++c) {
            line += (*c == '\t' || *c == '\n') ? *c : ' ';
        }
    }
    line += "^\n";
    return line;
}

}  // namespace

// ------------------------------------------------------------ scanning

int scan_start(const char* header, const char* input_line, bool fold_case, int exit_code) {
    // Most lines of a file come with the same header: no copy for those.
    if (header == nullptr) header = "";
    if (scanner.header != header) scanner.header = header;
    if (input_line != nullptr) {
        scanner.text = input_line;
        scanner.next = input_line;
        scanner.mark = input_line;
    }
    scanner.fold_case = fold_case;
    scanner.exit_code = exit_code;
    return scan_next();
}

int scan_next() {
    int kind = read_token();
    if (kind == '!') kind = kind_end;  // a lone '!' ends the line's tokens
    // Kind 0 leaves token_text as it was, so only a token read is folded; an
    // integer's digits have nothing to fold.
    if (scanner.fold_case && kind != kind_string && kind != kind_end && kind != kind_integer) fold_token_text();
    token_kind = static_cast<std::int16_t>(kind);
    return kind;
}

bool is_separator() { return token_kind == ',' || token_kind == ';' || token_kind == '+'; }

bool at_field_end() { return token_kind == kind_end || is_separator(); }

int expect_separator() {
    if (is_separator()) {
        scan_next();
        return 1;
    }
    scan_error("Separator expected");
    return 0;
}

int expect_equals() {
    if (token_kind == '=') {
        scan_next();
        return 1;
    }
    scan_error("Equals sign expected");
    return 0;
}

bool is_word_or_file_name() { return token_kind == kind_word || token_kind == kind_file_name; }

bool is_word_or_string() { return token_kind == kind_word || token_kind == kind_string; }

void skip_tokens() {
    while (token_kind != kind_end) scan_next();
}

void ignore_rest() {
    while (token_kind != kind_end) {
        scan_error("%s ignored", token_text);
        scan_next();
    }
}

bool token_number(std::int16_t& value) {
    if (token_kind != kind_integer) return false;
    constexpr int largest = INT16_MAX;
    int number = 0;
    for (const char* c = token_text; is_digit(*c); ++c) {
        number = number * 10 + (*c - '0');
        if (number > largest) {
            scan_error("Number %s is too large (at most %d)", token_text, largest);
            return false;
        }
    }
    value = static_cast<std::int16_t>(number);
    return true;
}

int token_column() {
    if (scanner.text == nullptr || scanner.mark == nullptr) return 1;
    return static_cast<int>(scanner.mark - scanner.text) + 1;
}

void set_scan_error_sink(ScanErrorSink sink) { scanner.sink = sink; }
void set_scan_error_listener(ScanErrorSink listener) { scanner.listener = listener; }

void reset_scanner() {
    scanner = ScannerState{};
    token_kind = kind_end;
    begin_token();
    error_count = 0;
}

// ------------------------------------------------------------ diagnostics

int scan_error(const char* format, ...) {
    if (error_count < INT16_MAX) ++error_count;  // saturates: never wraps to 0
    va_list arguments;
    va_start(arguments, format);
    if (scanner.listener != nullptr) {
        char message[512];
        va_list copy;
        va_copy(copy, arguments);
        std::vsnprintf(message, sizeof message, format, copy);
        va_end(copy);
        scanner.listener(token_column(), message);
    }
    if (scanner.sink != nullptr) {
        char message[512];
        std::vsnprintf(message, sizeof message, format, arguments);
        scanner.sink(token_column(), message);
    } else {
        dos::TextFile& err = dos::std_err();
        const char* text = scanner.text == nullptr ? "" : scanner.text;
        err.printf("\r%s%s", scanner.header.c_str(), text);
        if (std::strchr(text, '\n') == nullptr) err.write("\n");
        err.write(caret_line());
        err.vprintf(format, arguments);
        err.write("\n");
    }
    va_end(arguments);
    if (scanner.exit_code < 0) return error_count;
    dos::exit_program(scanner.exit_code);
}
