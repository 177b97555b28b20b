// The `gridsmith` program: the command line, help and version; each command
// does the rest.
#include <algorithm>
#include <cstdio>
#include <string>

#include "generator/settings.h"
#include "gridsmith/command.h"
#include "platform/dos.h"

namespace {

// run_command adds this to the options of the command it runs, so a command's own table need not
// list help.
constexpr KnownOption help_options[] = {{"help", 'h', false}};

void write_program_help(dos::TextFile& out) {
    out.write("Usage: gridsmith COMMAND [OPTIONS] FILE...\n"
              "       gridsmith help COMMAND\n"
              "       gridsmith -h | --help | -V | --version\n"
              "\n"
              "Checks, converts and prints crossword data files. A FILE is a path as the\n"
              "host writes it; - is standard input or output.\n"
              "\n"
              "Commands:\n");
    // Names are padded to 8 characters so that the summaries line up; a longer name would push its
    // own summary to the right.
    for (const Command* command : all_commands()) out.printf("  %-8s %s\n", command->name, command->summary);
    out.write("\n"
              "Exit status: 0 done, and the input has no errors; 1 the input has errors;\n"
              "2 a usage error, or a file that cannot be read or written.\n");
}

// The column where the descriptions of a command's options begin: that of
// its last option line.
std::size_t description_column(const std::string& details) {
    std::size_t column = 21;
    // The search text has exactly two spaces before the dash, so an option without a short name,
    // indented by six, is passed over. With no match the column stays 21.
    for (std::size_t at = details.find("\n  -"); at != std::string::npos; at = details.find("\n  -", at + 1)) {
        const std::size_t gap = details.find("  ", at + 3);
        const std::size_t text = gap == std::string::npos ? gap : details.find_first_not_of(' ', gap);
        // `at` is the line break before the option, so its line starts at `at + 1`. In print's
        // details the last match is the --verbose line, whose description starts after 24
        // characters, which gives 24.
        if (text != std::string::npos) column = text - at - 1;
    }
    return column;
}

// The details must end with a line break, because the line for --help, which they leave out, is
// printed straight after them.
void write_command_help(dos::TextFile& out, const Command& command) {
    out.printf("Usage: gridsmith %s %s\n%s\n\n%s", command.name, command.synopsis, command.summary, command.details);
    std::string help = "  -h, --help";
    // The floor of two spaces past the name keeps resize from cutting "--help" short when the
    // column found is a small one.
    help.resize(std::max(description_column(command.details), help.size() + 2), ' ');
    out.printf("%sshow this help and exit\n", help.c_str());
}

int program_usage_error(const std::string& problem) {
    dos::std_err().printf("gridsmith: %s\n", problem.c_str());
    dos::std_err().write("Usage: gridsmith COMMAND [OPTIONS] FILE...\nTry 'gridsmith --help' for more information.\n");
    return status_usage;
}

// `arguments` still starts with "help" itself, so one element means that no command was named and
// two are the normal case.
int help_command(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1) {
        write_program_help(dos::std_out());
        return status_done;
    }
    if (arguments.size() > 2) return program_usage_error("help takes one command name");
    const Command* command = find_command(arguments[1]);
    if (command == nullptr) return program_usage_error("no such command '" + arguments[1] + "'");
    write_command_help(dos::std_out(), *command);
    return status_done;
}

// `arguments` must hold the command name first, as it is skipped before parsing. A parse error is
// answered before --help, and --help before the command runs, so `gridsmith print --help` works
// without its operands.
int run_command(const Command& command, const std::vector<std::string>& arguments) {
    std::vector<KnownOption> known_options(command.options.begin(), command.options.end());
    known_options.insert(known_options.end(), std::begin(help_options), std::end(help_options));
    const ParsedOptions options =
        parse_options(std::vector<std::string>(arguments.begin() + 1, arguments.end()), known_options);
    if (!options.error.empty()) return usage_error(command, options.error);
    if (options.has("help")) {
        write_command_help(dos::std_out(), command);
        return status_done;
    }
    return command.run(options);
}

}  // namespace

// Outside the unnamed namespace because the commands, which live in their own files, call it too.
int usage_error(const Command& command, const std::string& problem) {
    dos::std_err().printf("gridsmith %s: %s\n", command.name, problem.c_str());
    dos::std_err().printf("Usage: gridsmith %s %s\nTry 'gridsmith help %s' for more information.\n", command.name,
                          command.synopsis, command.name);
    return status_usage;
}

namespace {

int run_arguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return program_usage_error("no command given");
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        write_program_help(dos::std_out());
        return status_done;
    }
    if (first == "--version" || first == "-V") {
        dos::std_out().printf("gridsmith (Gridsmith) %1.1f\n", program_version);
        return status_done;
    }
    if (first == "help") return help_command(arguments);
    // A lone "-" is not taken for an option: it goes on to the lookup and is treated as a command
    // name.
    if (first.size() > 1 && first[0] == '-') return program_usage_error("unrecognized option '" + first + "'");
    const Command* command = find_command(first);
    if (command == nullptr) return program_usage_error("no such command '" + first + "'");
    return run_command(*command, arguments);
}

}  // namespace

// The status of the run stands only if standard output took the text; otherwise it gives way to
// status_usage, even where the command had found faults.
int gridsmith_main(const std::vector<std::string>& arguments) {
    const int status = run_arguments(arguments);
    // A report, help or puzzle that did not reach standard output (a full
    // disk, a closed pipe) is no success.
    if (dos::std_out().flush() && !dos::std_out().failed()) return status;
    const std::string cause = dos::host_error_text(dos::std_out().failure());
    dos::std_err().printf("gridsmith: standard output: cannot be written%s%s\n", cause.empty() ? "" : ": ", cause.c_str());
    return status_usage;
}
