// Where the published puzzles beside the project are; tests that need them
// skip when they are absent.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef GRIDSMITH_CORPUS
#define GRIDSMITH_CORPUS "../shared/corpus"
#endif

inline std::filesystem::path corpus_path() { return GRIDSMITH_CORPUS; }

inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
