// The generator's switches, its usage text and its memorandum.
#pragma once

#include <optional>
#include <string>

void handle_switches();
std::optional<std::string> file_name_switch(const char* label, const char* default_extension);
[[noreturn]] void show_usage();
void print_memorandum();
