// gridsmith check: every fault of each data file in one run, and the grid report.
#include "gridsmith/check_report.h"
#include "gridsmith/command.h"
#include "platform/dos.h"

namespace {

// The last field says whether the option takes a value; rules is the one that does.
constexpr KnownOption check_options[] = {
    {"json", 'j', false},
    {"rules", 'r', true},
    {"strict", 's', false},
    {"verbose", 'v', false},
};

// Declared ahead because check_command points to it, while its body needs check_command for its
// usage errors.
int run_check(const ParsedOptions& options);

}  // namespace

// A const object at namespace scope is private to its source file in C++. This extern declaration
// makes it visible to others.
extern const Command check_command;
const Command check_command = {
    "check",
    "[--json] [--rules=american|british] [--strict] FILE...",
    "report every fault of each data file and the figures of its grid",
    "Reads each data file as GRD does and reports every fault in one run: the\n"
    "reader's, every word that does not fit or clashes, phantom words, duplicates\n"
    "and references that point nowhere. Then the grid report: lights, blocks,\n"
    "checked and unchecked cells, symmetry, regions.\n"
    "\n"
    "  -j, --json         one JSON object per file, one a line, on standard output\n"
    "  -r, --rules=RULES  warn of every house rule broken: american or british\n"
    "  -s, --strict       warnings count as errors for the exit status\n"
    "  -v, --verbose      say which file is being read, on standard error\n",
    check_options,
    run_check,
};

namespace {

int run_check(const ParsedOptions& options) {
    // Stays empty without --rules, and check_puzzle is then told of no house rules. A wrong name
    // ends the command before any data file is read.
    std::optional<HouseRules> rules;
    if (auto name = options.value("rules")) {
        rules = house_rules_named(*name);
        if (!rules) return usage_error(check_command, "unknown rules '" + *name + "': american or british");
    }
    if (options.operands.empty()) return usage_error(check_command, "no data file given");
    const bool json = options.has("json"), strict = options.has("strict"), verbose = options.has("verbose");
    const bool picture = dos::services().is_terminal(dos::StandardStream::output);
    int status = status_done;
    bool first = true;
    for (const std::string& file : options.operands) {
        if (verbose) dos::std_err().printf("gridsmith check: reading %s\n", display_name(file).c_str());
        std::optional<LoadedPuzzle> loaded = read_data_file(file);
        if (!loaded) {
            // A file that cannot be loaded does not stop the others. This status replaces
            // status_faults from an earlier file, and the test at the end of the loop keeps later
            // faults from replacing it.
            status = status_usage;
            continue;
        }
        // The puzzle is moved into the result, so loaded must not be used after this.
        const CheckResult result = check_puzzle(file, std::move(*loaded), rules);
        // In JSON mode the faults are part of the object, so no diagnostics are written to
        // standard error.
        if (json) {
            dos::std_out().printf("%s\n", json_report(result).c_str());
        } else {
            // The blank line separates two reports. An unloaded file leaves first as it was, so
            // the output does not begin with an empty line.
            if (!first) dos::std_out().write("\n");
            write_plain_report(dos::std_out(), result, picture);
            // The report first, then what it found, in the order a terminal shows them.
            dos::std_out().flush();
            write_diagnostics(result);
            dos::std_err().flush();
        }
        first = false;
        // Warnings alone fail a file just under --strict.
        const bool failed = !result.errors.empty() || (strict && !result.warnings.empty());
        if (failed && status == status_done) status = status_faults;
    }
    return status;
}

}  // namespace
