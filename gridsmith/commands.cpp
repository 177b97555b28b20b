// The table of commands: one line each.
#include "gridsmith/command.h"

// Holds a table of pointers to commands defined elsewhere; all_commands hands it out whole and
// find_command searches it by name.
extern const Command check_command;
extern const Command export_command;
extern const Command import_command;
extern const Command words_command;
extern const Command fill_command;
extern const Command print_command;

namespace {

const Command* const command_table[] = {
    &check_command,
    &export_command,
    &import_command,
    &words_command,
    &fill_command,
    &print_command,
};

}  // namespace

std::span<const Command* const> all_commands() { return command_table; }

// An exact, case-sensitive match is needed; null means no command has that name.
const Command* find_command(std::string_view name) {
    for (const Command* command : command_table)
        if (name == command->name) return command;
    return nullptr;
}
