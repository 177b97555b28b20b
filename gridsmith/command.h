// The commands of `gridsmith`: each is defined in its own file and listed
// once in the table of commands.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gridsmith/options.h"

// Exit statuses of every command.
constexpr int status_done = 0;    // done, and the input has no errors
constexpr int status_faults = 1;  // the input has errors
constexpr int status_usage = 2;   // a usage error, or a file that cannot be read or written

struct Command {
    const char* name;
    const char* synopsis;  // the options and operands, after "gridsmith NAME "
    const char* summary;   // one line for `gridsmith --help`
    const char* details;   // the options explained, for `gridsmith help NAME`
    std::span<const KnownOption> options;  // --help and -h are added to every command
    // Runs the command on what its options parsed to; returns the exit status.
    int (*run)(const ParsedOptions& options);
};

std::span<const Command* const> all_commands();
const Command* find_command(std::string_view name);

// Runs `gridsmith` on its arguments (after the program name); returns the
// exit status.
int gridsmith_main(const std::vector<std::string>& arguments);

// The usage error every command reports: the problem, the synopsis and where
// to look, on standard error; returns status_usage.
int usage_error(const Command& command, const std::string& problem);
