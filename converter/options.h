// The converter's switches, its usage text and its command line.
#pragma once

void handle_switches();
[[noreturn]] void show_usage();
void parse_command_line(const char* tail);
