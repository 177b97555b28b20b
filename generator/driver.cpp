/*
 * Runs the generator in a fixed order: preferences, command line, setup file, data file, grid,
 * then either the export or the printed output. The stages hand their results on through the
 * globals settings and puzzle, so parse_command_line has to come before run_generator, which
 * dereferences the file names held in settings.
 */
#include "generator/driver.h"

#include "common/data_file.h"
#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/scanner.h"
#include "common/switches.h"
#include "generator/export.h"
#include "generator/grid_checks.h"
#include "generator/options.h"
#include "generator/output_names.h"
#include "generator/printed_output.h"
#include "generator/settings.h"
#include "generator/setup_file.h"
#include "platform/dos.h"

GeneratorSettings settings;

namespace {

void print_banner() {
    dos::std_err().printf("Gridsmith (GRD) Version %1.1f\n", program_version);
    dos::std_err().write("Checks, numbers and prints a crossword from its data file\n"
                         "Type GRD /HELP for the switches\n");
}

// Called back by scan_command_line. When no name is taken, this leaves both the setting and the
// scan position as they were.
void take_data_file_name() {
    char name[extended_name_size];
    if (!take_file_name_token(name, "Data", data_extension)) return;
    settings.data_file = name;
    scan_next();
}

}  // namespace

void parse_command_line(const char* tail) {
    scan_command_line({"GRD - Error detected in command line\n", handle_switches, show_usage, take_data_file_name,
                       "Data file name expected"},
                      tail);
    // The defaults wait until the scan is over, when the switches and the data file name have been
    // taken.
    default_setup_name();
    default_output_names();
    check_output_names();
}

int run_generator() {
    read_setup(settings.setup_file->c_str());
    dos::TextFile* echo = settings.log ? &dos::std_out() : nullptr;
    // A data file with faults stops the run before anything is written.
    if (!load_clues(settings.data_file->c_str(), echo)) return exit_input_faults;
    Grid grid = build_grid();
    if (settings.export_puzzle)
        export_puzzle(settings.data_file->c_str(), grid);
    else
        write_outputs(grid);
    return exit_done;
}

void generator_main() {
    install_memory_handler();
    print_banner();
    read_program_preferences(program_name, handle_switches);
    parse_command_line(command_tail());
    // This status stands when errors were counted above: the run is then skipped.
    int status = exit_fatal;
    if (error_count == 0) {
        if (settings.memorandum) print_memorandum();
        status = run_generator();
    }
    dos::exit_program(status);
}
