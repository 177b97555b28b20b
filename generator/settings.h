// What one generator run works with: its options and its file names.
#pragma once

#include <optional>
#include <string>

struct GeneratorSettings {
    bool columnwise = false;  // the matrix is written column by column
    bool export_puzzle = false;  // the exchange files instead of the printed output
    bool lengths = false;     // word lengths after each clue
    bool log = false;         // every clue echoed as it is read
    bool memorandum = false;  // the chosen options printed before the run
    bool solve = false;       // the matrix shows the solution
    std::optional<std::string> data_file;
    std::optional<std::string> setup_file;
    std::optional<std::string> clue_file;
    std::optional<std::string> matrix_file;
    bool same_file = false;   // the matrix is appended to the clue list file
};

extern GeneratorSettings settings;

constexpr const char* program_name = "GRD";
constexpr const char* data_extension = ".GRD";
constexpr double program_version = 1.0;
