/*
 * Turns the command tail and the lines of a preference file into calls of a program's own switch
 * handlers. Both routes start the scanner with case folding and exit status 2, so the first fault
 * ends the program, and both report leftover tokens through ignore_rest. switch_loop looks each
 * keyword up with match_keyword and hands its table index to the program. All of this works on the
 * scanner's one current token, so a handler has to leave the scanner just past what it used.
 */
#include "common/switches.h"

#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/scanner.h"
#include "platform/dos.h"

// The search goes on after the first hit, because a second entry with the same beginning makes the
// word ambiguous. With LOG and LIST in the table, L is ambiguous while LO gives the index of LOG.
int match_keyword(const char* word, const char* const* table, int entries) {
    std::size_t length = std::strlen(word);
    if (length == 0) return keyword_empty;
    int candidate = keyword_unknown;
    for (int i = 0; i < entries; ++i) {
        if (std::strncmp(table[i], word, length) != 0) continue;
        if (candidate >= 0) return keyword_ambiguous;
        candidate = i;
    }
    return candidate;
}

void list_switches(const char* const* table, int entries, dos::TextFile& stream) {
    stream.write("Command switches supported:\n");
    for (int i = 0; i < entries; ++i) {
        const char* next = i + 1 < entries ? table[i + 1] : nullptr;
        // A pair shares a line only when the NO form directly follows the plain one: LOG, NOLOG
        // prints /[NO]LOG, and the extra step skips NOLOG.
        if (next && std::strlen(next) > 2 && std::strncmp(next, "NO", 2) == 0 && std::strcmp(next + 2, table[i]) == 0) {
            stream.printf("\t/[NO]%s\n", table[i]);
            ++i;
        } else {
            stream.printf("\t/%s\n", table[i]);
        }
    }
}

const char* command_tail() {
    // Static because the scanner keeps pointers into the text; a later call overwrites it.
    static char buffer[command_line_size];
    std::string tail = dos::command_tail_text();
    if (tail.size() > dos::max_command_tail) {
        dos::std_err().printf("Command line too long: %zu characters, at most %zu can be given\n", tail.size(),
                              dos::max_command_tail);
        dos::exit_program(exit_command_error);
    }
    std::memcpy(buffer, tail.c_str(), tail.size() + 1);
    return buffer;
}

int read_preferences(const char* program_path, const char* header, const char* program_name,
                     const char* extension, const char* env_name, void (*handle_switches)()) {
    char name[256];
    if (!find_program_file(name, program_name, extension, env_name, program_path)) return 0;
    auto file = dos::TextFile::open(name, dos::OpenMode::read);
    if (!file) return 0;
    char line[dos::line_buffer_size];
    // The scanner points into this one buffer, so a line must be used up before the next is read
    // over it.
    while (file->read_line(line, sizeof line)) {
        scan_start(header, line, true, exit_command_error);
        handle_switches();
        ignore_rest();
    }
    file->close();
    return 1;
}

int read_program_preferences(const char* program_name, void (*handle_switches)()) {
    std::string header = std::string(program_name) + ", Error detected in preference file\n";
    std::string program = dos::program_path();
    return read_preferences(program.c_str(), header.c_str(), program_name, ".PRF", program_name, handle_switches);
}

void show_switch_usage(const char* usage, const char* const* table, int entries) {
    dos::std_err().write(usage);
    list_switches(table, entries, dos::std_err());
    dos::exit_program(exit_usage);
}

void switch_loop(const SwitchTable& table) {
    // Where errors are only counted, a faulty switch leaves its token in place, and the loop ends
    // unless that token is another '/'.
    while (token_kind == '/') {
        scan_next();
        if (token_kind != kind_word) {
            scan_error("A switch must follow a '/'");
            continue;
        }
        int index = match_keyword(token_text, table.keywords, table.entries);
        if (index == keyword_unknown) {
            scan_error("Unknown switch %s", token_text);
        } else if (index == keyword_ambiguous) {
            // Entry 0 of every table has to be HELP, as it never reaches act.
            scan_error("Ambiguous switch %s", token_text);
        } else if (index == 0) {
            table.show_usage();
        } else if (index < 0 || !table.act(index)) {
            fatal_error("System error in command parser");
        }
    }
}

void scan_command_line(const CommandLine& line, const char* tail) {
    scan_start(line.header, tail, true, exit_command_error);
    line.handle_switches();
    // Switches without a name after them end here too, not just an empty line.
    if (token_kind == kind_end) line.show_usage();
    if (is_word_or_file_name()) {
        // take_name has to step past the name, or ignore_rest would report the name itself.
        line.take_name();
        line.handle_switches();
    } else {
        scan_error("%s", line.name_expected);
    }
    ignore_rest();
}

bool take_file_name_token(char* buffer, const char* label, const char* default_extension) {
    if (!take_file_name(buffer, token_text, default_extension)) {
        scan_error("%s file name too long (at most %zu characters)", label, name_buffer_size - 1);
        return false;
    }
    if (const char* fault = file_name_fault(token_text)) {
        scan_error("%s file name %s", label, fault);
        return false;
    }
    return true;
}

void set_switch(bool& flag, bool value) {
    scan_next();
    flag = value;
}
