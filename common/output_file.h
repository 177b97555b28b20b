// The files the programs write: each replaces the file of its name whole, or
// leaves it as it was.
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace dos {
class TextFile;
}

// "TEXT: CAUSE" ("cannot be written: No space left on device"), or TEXT
// alone when the error names no cause; in a window the cause takes a line
// of its own (`separator` "\n").
std::string with_cause(const std::string& text, dos::HostError error, const char* separator = ": ");

// Begins the safe replacement of the named output file. When it cannot be
// begun the program ends (status 1): a read-only file is named as such, any
// other failure is reported with `failure_format`, which takes the name, and
// the cause.
std::unique_ptr<dos::TextFile> open_output_file(const std::string& name, const char* failure_format);

// Puts the new content in place. A write that failed (a full disk) ends the
// program (status 1) with its cause, the old file left as it was.
void finish_output_file(std::unique_ptr<dos::TextFile>& file, const std::string& name);

// The message for a file that is refused because no one may write it: the
// format takes the name; report_read_only ends the program with it.
constexpr const char* read_only_message = "%s is read-only and was left as it was";
[[noreturn]] void report_read_only(const std::string& name);
