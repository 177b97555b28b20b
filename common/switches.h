// Switches: keyword tables with unique-prefix matching, the switch listing,
// the command tail, the preference file and the switch loop every program
// follows.
#pragma once

#include <cstddef>

namespace dos {
class TextFile;
}

constexpr std::size_t command_line_size = 128;

// Exit statuses shared by the programs.
constexpr int exit_done = 0;
constexpr int exit_fatal = 1;
constexpr int exit_command_error = 2;
constexpr int exit_input_faults = 3;  // stopped after faults in its input files
constexpr int exit_usage = 4;

constexpr int keyword_ambiguous = -1;
constexpr int keyword_unknown = -2;
constexpr int keyword_empty = -3;

int match_keyword(const char* word, const char* const* table, int entries);
void list_switches(const char* const* table, int entries, dos::TextFile& stream);

// The command line as typed after the program's name. A tail longer than 126
// characters cannot have come from DOS: it is refused on standard error and
// the program ends with status 2.
const char* command_tail();

// Finds and reads the preference file; 1 when one was read.
int read_preferences(const char* program_path, const char* header, const char* program_name,
                     const char* extension, const char* env_name, void (*handle_switches)());

// The preference file of a program, found and read the way every program
// does: its own name as file name and variable, beside the running program
// as NAME.PRF, errors reported under "NAME, Error detected in preference file".
int read_program_preferences(const char* program_name, void (*handle_switches)());

// The usage text and the switch list on standard error; ends the program
// with status 4.
[[noreturn]] void show_switch_usage(const char* usage, const char* const* table, int entries);

// The switch loop. `act` handles the switch at `index` (HELP excepted) with
// the scanner on its keyword and returns false for an index it does not know.
struct SwitchTable {
    const char* const* keywords;
    int entries;
    void (*show_usage)();  // HELP; never returns
    bool (*act)(int index);
};
void switch_loop(const SwitchTable& table);

// The command line of a batch program: the switch loop, the data file name
// (handed to `take_name` with the scanner on it), the switch loop again, and
// anything left reported as ignored. A command line with no token at all
// shows the usage; a first token that is no name gets `name_expected`.
struct CommandLine {
    const char* header;
    void (*handle_switches)();
    void (*show_usage)();
    void (*take_name)();
    const char* name_expected;
};
void scan_command_line(const CommandLine& line, const char* tail);

// The scanner's token as a file name the user gave, `label` naming the file
// in messages ("Data", "Clue"): copied by take_file_name into `buffer`
// (extended_name_size characters). A name longer than 79 characters, or one
// that cannot name a file, is reported on the token and gives false. The
// scanner stays on the token.
bool take_file_name_token(char* buffer, const char* label, const char* default_extension);

// Sets a flag from an on/off switch pair: steps over the keyword.
void set_switch(bool& flag, bool value);
