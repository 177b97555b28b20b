/*
 * Reads the program's switches into the shared settings and prints its usage text and memorandum.
 * handle_switches gives switch_loop a table of names and the function act, which stores the
 * setting for the index it is passed. Switches that take a file name go through file_name_switch,
 * which reads the name from the scanner. print_memorandum only reads the settings, so it must run
 * after the switches are handled and the data file is known.
 */
#include "generator/options.h"

#include <cstring>

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/scanner.h"
#include "common/switches.h"
#include "generator/settings.h"
#include "platform/dos.h"

namespace {

// The order must match switch_table, since a name's position there is the index act receives:
// COLUMNWISE is 1 in both. A name added to only one of them would shift the later switches to the
// wrong action. switch_count stays last because it sizes the table.
enum SwitchIndex {
    HELP, COLUMNWISE, NOCOLUMNWISE, EXPORT, NOEXPORT, LENGTHS, NOLENGTHS, LOG, NOLOG,
    MEMORANDUM, NOMEMORANDUM, SOLVE, NOSOLVE, CLUES, MATRIX, SETUP, switch_count
};

const char* const switch_table[switch_count] = {
    "HELP",   "COLUMNWISE", "NOCOLUMNWISE", "EXPORT", "NOEXPORT", "LENGTHS", "NOLENGTHS", "LOG",
    "NOLOG",  "MEMORANDUM", "NOMEMORANDUM", "SOLVE",  "NOSOLVE",  "CLUES",   "MATRIX",    "SETUP",
};

void set_name(std::optional<std::string>& name, const char* label, const char* extension) {
    // A switch that names no file leaves the earlier name in force.
    if (auto value = file_name_switch(label, extension)) name = value;
}

// Returns whether the index was handled here. HELP has no case and so returns false. The file name
// switches return true even when no name could be read.
bool act(int index) {
    switch (index) {
    case COLUMNWISE: set_switch(settings.columnwise, true); return true;
    case NOCOLUMNWISE: set_switch(settings.columnwise, false); return true;
    case EXPORT: set_switch(settings.export_puzzle, true); return true;
    case NOEXPORT: set_switch(settings.export_puzzle, false); return true;
    case LENGTHS: set_switch(settings.lengths, true); return true;
    case NOLENGTHS: set_switch(settings.lengths, false); return true;
    case LOG: set_switch(settings.log, true); return true;
    case NOLOG: set_switch(settings.log, false); return true;
    case MEMORANDUM: set_switch(settings.memorandum, true); return true;
    case NOMEMORANDUM: set_switch(settings.memorandum, false); return true;
    case SOLVE: set_switch(settings.solve, true); return true;
    case NOSOLVE: set_switch(settings.solve, false); return true;
    case CLUES: set_name(settings.clue_file, "Clues output", ".TXT"); return true;
    case MATRIX: set_name(settings.matrix_file, "Matrix output", ".TXT"); return true;
    case SETUP: set_name(settings.setup_file, "Setup", ".GSU"); return true;
    default: return false;
    }
}

const SwitchTable table{switch_table, switch_count, show_usage, act};

}  // namespace

void handle_switches() { switch_loop(table); }

// Steps past the switch's name, then expects an equals sign and a file name; the label serves only
// the error messages. Any failure gives no value, which set_name takes as leaving the setting
// alone.
std::optional<std::string> file_name_switch(const char* label, const char* default_extension) {
    scan_next();
    if (!expect_equals()) return std::nullopt;
    if (!is_word_or_file_name()) {
        scan_error("%s file name expected", label);
        return std::nullopt;
    }
    char name[extended_name_size];
    if (!take_file_name_token(name, label, default_extension)) return std::nullopt;
    // Moves past the name so that scanning can go on with whatever follows it.
    scan_next();
    return std::string(name);
}

void show_usage() {
    show_switch_usage("Usage:\n\tGRD/switch data_file_name\n\n", switch_table, switch_count);
}

void print_memorandum() {
    auto& out = dos::std_out();
    out.printf("Generate crossword from clues in %s\n", settings.data_file->c_str());
    out.write(settings.solve ? "\t- Matrix will contain solution\n" : "\t- Matrix will be clear\n");
    out.write(settings.lengths ? "\t- Solution lengths will follow clues\n" : "\t- Solution lengths will be suppressed\n");
    // The setup file is named only when printing, and its name is read without a test, so it must
    // be set by then.
    if (settings.export_puzzle)
        out.write("\t- Crossword will be exported in Verbalon format\n");
    else
        out.printf("\t- Crossword will be printed using %s\n", settings.setup_file->c_str());
    out.write(settings.columnwise ? "\t- Matrix will be output columnwise\n" : "\t- Matrix will be output rowwise\n");
    out.write("--\n\n");
}
