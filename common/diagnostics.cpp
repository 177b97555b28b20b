// The error counter and the fatal reporters. The error report with its caret
// is part of the scanner (scanner.cpp), whose text and mark it shows.
#include "common/diagnostics.h"

#include <cstdarg>
#include <cstdlib>
#include <new>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/dos.h"

std::int16_t error_count = 0;

std::string located_diagnostic(const std::string& file, int line, int column, const char* kind,
                               const std::string& message) {
    std::string text = file + ":";
    if (line > 0) {
        text += std::to_string(line) + ":";
        if (column > 0) text += std::to_string(column) + ":";
    }
    return text + " " + kind + ": " + message;
}

const char* plural_suffix(int number) { return (number == 1 || number == -1) ? "" : "s"; }

namespace {

std::string format_message(const char* format, va_list arguments) {
    if (format == nullptr) return {};
    va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string message(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(message.data(), message.size(), format, arguments);
    message.resize(static_cast<std::size_t>(length));
    return message;
}

// Every fatal report: what comes before the message, the message (or the
// stand-in when none is given or it is empty), a newline, status 1.
[[noreturn]] void report_fatal(const char* prefix, const char* stand_in, std::string message) {
    if (message.empty()) message = stand_in;
    dos::TextFile& err = dos::std_err();
    err.write(prefix);
    err.write(message);
    err.write("\n");
    dos::exit_program(1);
}

}  // namespace

void fatal_error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string message = format_message(format, arguments);
    va_end(arguments);
    report_fatal("\n", "Unknown fatal error occurred", std::move(message));
}

void system_error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string message = format_message(format, arguments);
    va_end(arguments);
    report_fatal("System error, please report: ", "cause unknown", std::move(message));
}

void memory_error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string message = format_message(format, arguments);
    va_end(arguments);
    report_fatal("Out of memory: ", "cause unknown", std::move(message));
}

void overflow_error(const char* routine) {
    system_error("String overflow in %s", routine == nullptr ? "an unnamed routine" : routine);
}

namespace {
void out_of_memory() {
    // Reporting may need memory too: a second failure cannot be reported.
    static bool reporting = false;
    if (reporting) std::abort();
    reporting = true;
    memory_error("cause unknown");
}
}  // namespace

void install_memory_handler() { std::set_new_handler(out_of_memory); }
