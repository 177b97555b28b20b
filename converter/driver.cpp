#include "converter/driver.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "common/data_file.h"
#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/switches.h"
#include "converter/options.h"
#include "converter/puzzle_reader.h"
#include "converter/settings.h"
#include "converter/solution_search.h"
#include "platform/dos.h"
#include "platform/services.h"

namespace {

void print_banner() {
    dos::std_err().write("GRDCNV - Gridsmith file translator\n"
                         "Converts a Verbalon puzzle (NAME.PUZ and NAME.CLU) into a crossword data file (NAME.GRD)\n"
                         "Type GRDCNV /HELP for the switches\n");
}

int upper_case(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// Ends the run (status 2) when the data file to be written is the matrix or
// clue file itself (a link to it), before anything is read or written.
void refuse_output_over_input(const char* name) {
    char output[extended_name_size];
    std::strcpy(output, name);
    if (!replace_extension(output, ".GRD", sizeof output)) return;  // the command line made sure it fits
    const struct {
        const char* extension;
        const char* what;
    } inputs[] = {{".PUZ", "matrix"}, {".CLU", "clue"}};
    for (const auto& input : inputs) {
        char input_name[extended_name_size];
        std::strcpy(input_name, name);
        if (!replace_extension(input_name, input.extension, sizeof input_name) || !dos::same_file(output, input_name))
            continue;
        dos::std_err().printf("The data file %s would overwrite the %s file %s; give the puzzle files another name\n",
                              output, input.what, input_name);
        dos::exit_program(exit_command_error);
    }
}

}  // namespace

bool ask_yes_no(const char* format, ...) {
    dos::TextFile& err = dos::std_err();
    // A null or empty format asks nothing and goes straight to waiting for a key.
    if (format != nullptr && *format != '\0') {
        va_list arguments;
        va_start(arguments, format);
        err.vprintf(format, arguments);
        va_end(arguments);
    }
    // Both streams are flushed so that earlier messages and the question are visible before the
    // program waits.
    dos::std_out().flush();
    err.flush();
    for (;;) {
        int key = dos::services().read_key_without_echo();
        // Tested apart from the other negative keys, so an interrupt ends the program instead of
        // counting as a No.
        if (key == dos::key_ended_by_signal) {
            // The terminal has its mode back; end as an interrupted program does.
            err.write("\n");
            dos::exit_program(4);
        }
        if (key < 0) {
            err.write(" N\nNo answer before the end of the input: taken as No\n");
            return false;
        }
        key = upper_case(key);
        if (key == 'Y' || key == 'N') {
            err.write(key == 'Y' ? " Y\n" : " N\n");
            return key == 'Y';
        }
    }
}

int convert_puzzle() {
    char* name = converter.data_file;
    refuse_output_over_input(name);
    std::vector<Cell> matrix;
    // Faults in the puzzle files stop the conversion before anything is written.
    if (!read_matrix_file(name, matrix)) return exit_input_faults;
    if (!read_clue_file(name)) return exit_input_faults;
    locate_solutions(matrix);
    replace_extension(name, ".GRD", sizeof converter.data_file);  // the command line made sure it fits
    if (count_matches(name) != 0 && !ask_yes_no("%s exists - overwrite?", name)) return exit_done;
    puzzle.author = converter.author;
    save_clues(name);  // a failure ends the program, the old file kept
    return exit_done;
}

void converter_main() {
    install_memory_handler();
    print_banner();
    // Read before the command line, through the same switch handler, so that a switch typed by the
    // user can override a preference.
    read_program_preferences(converter_name, handle_switches);
    parse_command_line(command_tail());
    if (converter.memorandum)
        dos::std_out().printf("Translate VBL format puzzle %s to GRD format\n", converter.data_file);
    dos::exit_program(convert_puzzle());
}
