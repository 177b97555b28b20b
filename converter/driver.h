// The converter's entry point and the conversion.
#pragma once

// Runs GRDCNV on the command tail of the installed services; ends the program
// through the exit chain and never returns.
[[noreturn]] void converter_main();

// Reads the puzzle files, finds the solutions and writes the data file;
// returns the exit status.
int convert_puzzle();

// Asks on standard error and reads keys without echo until Y or N; the end
// of the input is taken as N, and said so.
bool ask_yes_no(const char* format, ...) __attribute__((format(printf, 1, 2)));
