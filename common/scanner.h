// The scanner that cuts every input text into tokens, one line at a time.
//
// One scanner per program, held in global state. It keeps pointers into the
// caller's text, which must stay unchanged while it is scanned and while
// errors about it may still be reported.
#pragma once

#include <cstdint>

// Token kinds are character codes.
constexpr int kind_end = 0;
constexpr int kind_unterminated = 1;
constexpr int kind_string = '"';
constexpr int kind_verbatim = '#';
constexpr int kind_integer = '0';
constexpr int kind_real = '1';
constexpr int kind_word = 'A';
constexpr int kind_drive = 'D';
constexpr int kind_file_name = 'F';

constexpr int token_text_size = 256;

extern std::int16_t token_kind;
extern char token_text[token_text_size];

// Starts scanning `input_line` (null keeps the current text and position)
// and returns the kind of its first token. `header` is printed above every
// error report; `exit_code` negative counts errors, 0 or more ends the
// program with that status at the first one.
int scan_start(const char* header, const char* input_line, bool fold_case, int exit_code);
int scan_next();

bool is_separator();
bool at_field_end();
int expect_separator();
int expect_equals();
bool is_word_or_file_name();
bool is_word_or_string();
void skip_tokens();
void ignore_rest();

// The value of the current integer token. A value above 32767 does not fit
// in 16 bits: it is reported at the token and false is returned. The scanner
// does not move.
bool token_number(std::int16_t& value);

// The 1-based column of the current token in the text being scanned.
int token_column();

// Where scan_error's reports go. Without a sink (the default) a report is
// the header, the line and a caret under the token on standard error; a sink
// is given the token's column and the message instead. Either way the error
// is counted and the exit code applies.
using ScanErrorSink = void (*)(int column, const char* message);
void set_scan_error_sink(ScanErrorSink sink);
// Also told of every report as it is made, whichever way it goes (the
// editor lists a load's faults on its screen); null for none.
void set_scan_error_listener(ScanErrorSink listener);

// Puts the scanner back in its initial state (tests only; error_count too).
void reset_scanner();
