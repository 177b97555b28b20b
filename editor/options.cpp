/*
 * Reads the command line into the shared `editor` settings. parse_command_line starts the scanner,
 * takes any switches, then an optional data file name with more switches after it; another token
 * in the name's place is an error. switch_loop is driven by the table, which ties the switch names
 * to act().
 */
#include "editor/options.h"

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/scanner.h"
#include "common/switches.h"
#include "editor/editor_state.h"
#include "platform/dos.h"

EditorSettings editor;

namespace {

// Each value is the index of its name in switch_table, so both must change together.
enum SwitchIndex { HELP, LOG, NOLOG, WRAP, NOWRAP, switch_count };
const char* const switch_table[switch_count] = {"HELP", "LOG", "NOLOG", "WRAP", "NOWRAP"};

// HELP has no case here and gives false.
bool act(int index) {
    switch (index) {
    case LOG: set_switch(editor.log, true); return true;
    case NOLOG: set_switch(editor.log, false); return true;
    case WRAP: set_switch(editor.wrap, true); return true;
    case NOWRAP: set_switch(editor.wrap, false); return true;
    default: return false;
    }
}

const SwitchTable table{switch_table, switch_count, show_usage, act};

// The editor loads the data file at once, so a name that matches no file is
// refused here, before the screen is taken.
void take_data_file_name() {
    char name[extended_name_size];
    if (!take_file_name_token(name, "Data", ".GRD")) return;
    if (count_matches(name) == 0) {
        scan_error("Data file %s does not exist", name);
        return;
    }
    // Set only once the name has matched a file; the scanner then moves past it, so that switches
    // may follow.
    editor.data_file = name;
    scan_next();
    handle_switches();
}

}  // namespace

void handle_switches() { switch_loop(table); }

void show_usage() {
    show_switch_usage("Usage:\n\tGRDEDIT/switch\n\n", switch_table, switch_count);
}

void parse_command_line(const char* text) {
    scan_start("GRDEDIT - Error detected in command line\n", text, true, exit_command_error);
    handle_switches();
    if (is_word_or_file_name()) {
        take_data_file_name();
    } else if (token_kind != kind_end) {
        scan_error("Data file name expected");
    }
    ignore_rest();
}
