// Error reports with a caret under the current token, and the fatal reporters.
#pragma once

#include <cstdint>

extern std::int16_t error_count;

// Reports an error at the current token on standard error; returns
// error_count when the scanner's exit code is negative, else ends the program
// with that status through the exit chain.
int scan_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "" for 1 and -1, "s" otherwise.
const char* plural_suffix(int number);

[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void system_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void memory_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void overflow_error(const char* routine);

// Makes an allocation that fails anywhere end the program the way
// memory_error does (status 1, through the exit chain) instead of aborting.
void install_memory_handler();
