// The generator's entry point and the stages of its run.
#pragma once

// Runs GRD on the command tail of the installed services; ends the program
// through the exit chain and never returns.
[[noreturn]] void generator_main();

void parse_command_line(const char* tail);
int run_generator();
