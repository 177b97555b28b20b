#include "editor/options.h"

#include <cstring>

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/scanner.h"
#include "common/switches.h"
#include "editor/editor_state.h"
#include "platform/dos.h"

EditorSettings editor;

namespace {

enum SwitchIndex { HELP, LOG, NOLOG, WRAP, NOWRAP, switch_count };
const char* const switch_table[switch_count] = {"HELP", "LOG", "NOLOG", "WRAP", "NOWRAP"};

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

}  // namespace

void handle_switches() { switch_loop(table); }

void show_usage() {
    show_switch_usage("Usage:\n\tGRDEDIT/switch\n\n", switch_table, switch_count);
}

void parse_command_line(const char* text) {
    scan_start("GRDEDIT - Error detected in command line\n", text, true, exit_command_error);
    handle_switches();
    if (is_word_or_file_name()) {
        char name[name_buffer_size];
        if (std::strlen(token_text) >= sizeof name || !add_extension(std::strcpy(name, token_text), ".GRD")) {
            scan_error("Data file name too long (at most %zu characters)", name_buffer_size - 1);
        } else if (count_matches(name) == 0) {
            scan_error("Data file %s does not exist", name);
        } else {
            editor.data_file = name;
            scan_next();
            handle_switches();
        }
    } else if (token_kind != kind_end) {
        scan_error("Data file name expected");
    }
    ignore_rest();
}
