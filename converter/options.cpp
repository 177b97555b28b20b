/*
 * Interprets the converter's switches and stores their values in the global `converter`, which the
 * other converter code reads. The shared switch scanner looks names up in switch_table and passes
 * the index to act, which sets a flag or parses a value at the current token. handle_switches
 * serves both the preferences and the command line, so later switches act on what earlier ones
 * left.
 */
#include "converter/options.h"

#include "common/diagnostics.h"
#include "common/scanner.h"
#include "common/switches.h"
#include "converter/settings.h"
#include "platform/dos.h"

ConverterSettings converter;

namespace {

// Same order as switch_table, because act receives the position in that table; a new switch needs
// its place in both.
enum SwitchIndex {
    HELP, AUTHOR, NOAUTHOR, LOG, NOLOG, MEMORANDUM, NOMEMORANDUM, OVERWRITE, NOOVERWRITE,
    BAR, TILDE, UNDERLINE, switch_count
};

const char* const switch_table[switch_count] = {
    "HELP",  "AUTHOR",       "NOAUTHOR",  "LOG", "NOLOG", "MEMORANDUM", "NOMEMORANDUM", "OVERWRITE",
    "NOOVERWRITE", "BAR", "TILDE", "UNDERLINE",
};

// AUTHOR="name" sets the author; AUTHOR alone asks for one.
void author_switch() {
    scan_next();
    if (token_kind != '=') {
        // Just a request: parse_command_line reports a missing name once everything has been
        // scanned.
        converter.author_required = true;
        return;
    }
    scan_next();
    if (token_kind == kind_string) {
        converter.author = token_text;
        scan_next();
    } else {
        scan_error("Author name string expected");
    }
}

// Takes back both a name and a request for one, such as those left by the preferences.
void no_author_switch() {
    scan_next();
    converter.author.reset();
    converter.author_required = false;
}

void list_switch(ParamList& list, const char* list_name) {
    scan_next();
    // Without an equals sign the earlier list stays. After one, the new value replaces the whole
    // list, and a value that can't be read leaves it null, so that mark is not replaced in the
    // clues.
    if (!expect_equals()) return;
    list = parse_param_list(is_word_or_string, is_separator, list_name);
}

bool act(int index) {
    switch (index) {
    case AUTHOR: author_switch(); return true;
    case NOAUTHOR: no_author_switch(); return true;
    case LOG: set_switch(converter.log, true); return true;
    case NOLOG: set_switch(converter.log, false); return true;
    case MEMORANDUM: set_switch(converter.memorandum, true); return true;
    case NOMEMORANDUM: set_switch(converter.memorandum, false); return true;
    case OVERWRITE: set_switch(converter.overwrite, true); return true;
    case NOOVERWRITE: set_switch(converter.overwrite, false); return true;
    case BAR: list_switch(converter.bar_list, "Bar character replacement string"); return true;
    case TILDE: list_switch(converter.tilde_list, "Tilde character replacement string"); return true;
    case UNDERLINE: list_switch(converter.underline_list, "Underline character replacement string"); return true;
    // Reached by HELP, which sets no value here.
    default: return false;
    }
}

const SwitchTable table{switch_table, switch_count, show_usage, act};

// The name has room for each extension the conversion puts in its place.
void take_data_file_name() {
    // When no name was taken the scanner is left where it stands.
    if (!take_file_name_token(converter.data_file, "Data", nullptr)) return;
    scan_next();
}

}  // namespace

void handle_switches() { switch_loop(table); }

void show_usage() {
    show_switch_usage("Usage:\n\tGRDCNV/switch data_file_name\n\n", switch_table, switch_count);
}

void parse_command_line(const char* tail) {
    scan_command_line({"GRDCNV - Error detected in command line\n", handle_switches, show_usage, take_data_file_name,
                       "VBL Data file name expected"},
                      tail);
    // Checked after the whole line, since AUTHOR alone may be followed, or preceded in the
    // preferences, by AUTHOR="name", which satisfies it.
    if (converter.author_required && !converter.author) scan_error("Crossword author not specified");
}
