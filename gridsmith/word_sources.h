// Where `words` and `fill` find their word lists: --words=FILE (all of
// them), else the colon-separated files of GRIDSMITH_WORDS, else the
// system's list at /usr/share/dict/words.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/word_list_sources.h"
#include "gridsmith/options.h"

// The lists to read; nothing, reported, when there is none.
std::optional<std::vector<std::string>> word_list_paths(const ParsedOptions& options);

// Reads every list and hands each entry to `each`. False, reported with
// the file's name, when a list cannot be read, holds binary data or gives
// no entry. With `verbose`, how many entries each gave and how many lines
// it skipped.
bool read_word_lists(const std::vector<std::string>& paths, const char* command, bool verbose,
                     const std::function<void(std::string&&, int)>& each);

// --min-score: the lowest score kept (every score when absent); nothing,
// with the problem in words, when it is no integer.
std::optional<int> min_score_option(const ParsedOptions& options, std::string& problem);
