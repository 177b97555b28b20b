// Error reports with a caret under the current token, and the fatal reporters.
#pragma once

#include <cstdint>
#include <string>

extern std::int16_t error_count;

// Reports an error at the current token on standard error; returns
// error_count when the scanner's exit code is negative, else ends the program
// with that status through the exit chain.
int scan_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A diagnostic in the form compilers use, so that editors can jump to it:
// "FILE:LINE:COLUMN: KIND: MESSAGE", without the column when it is 0 and
// without line and column when the line is 0. KIND is "error" or "warning".
std::string located_diagnostic(const std::string& file, int line, int column, const char* kind,
                               const std::string& message);

// "" for 1 and -1, "s" otherwise.
const char* plural_suffix(int number);

[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void system_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void memory_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void overflow_error(const char* routine);

// Makes an allocation that fails anywhere end the program the way
// memory_error does (status 1, through the exit chain) instead of aborting.
void install_memory_handler();
