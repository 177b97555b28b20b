// The editor's switches, usage text and command line.
#pragma once

void handle_switches();
[[noreturn]] void show_usage();
void parse_command_line(const char* text);
