// Where the programs find word lists when the command line names none: the
// colon-separated files of GRIDSMITH_WORDS, else the system's list.
#pragma once

#include <string>
#include <vector>

constexpr const char* system_word_list = "/usr/share/dict/words";

// The lists the variable names, else the system list when it exists; empty
// when there is neither.
std::vector<std::string> word_lists_of_environment();
