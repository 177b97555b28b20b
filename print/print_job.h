// What the gridsmith command hands to the printing module, and what it gets
// back. The module (gridsmith-print.so) holds cairo, pango and fontconfig,
// loaded only by `gridsmith print`: linked into the command, their forty
// libraries would slow the start of every other command. Plain C structures,
// for each side carries a C++ runtime of its own.
#pragma once

#include <cstddef>

extern "C" {

struct GridsmithPrintEntry {
    int direction;          // 0 across, 1 down
    int number;             // 0: none
    const char* text;       // data-file bytes, markup and all (a reference already in words)
    const char* solution;   // as the data file writes it
};

struct GridsmithPrintJob {
    int width, height;
    const char* title;
    const char* author;
    const char* letters;    // width x height in row order; ' ' where no letter stands
    const int* numbers;     // per cell; 0 where no clue starts
    const GridsmithPrintEntry* entries;  // across by number, then down
    std::size_t entry_count;
    int format;             // print::OutputFormat
    double paper_width, paper_height;  // points
    int has_size;
    double size;
    int columns;            // 0: as many as the paper is wide for
    const char* font;       // null: the default
    int solved, with_solution, grid_only;
    double grid_width;
    int dots_per_inch;
};

// status: 0 the bytes are made; 1 the puzzle cannot be printed as asked
// (problem says why); 2 cairo could not make the file (problem says why).
struct GridsmithPrintResult {
    int status;
    char* bytes;
    std::size_t length;
    char* problem;
    char* font_found;       // with a font named: the family fontconfig gave for it
    int pages, columns, solution_at_foot, laid_out;
    double clue_size;
};

// The module's two functions, found by these names.
typedef void (*GridsmithPrintFunction)(const GridsmithPrintJob*, GridsmithPrintResult*);
typedef void (*GridsmithPrintFreeFunction)(GridsmithPrintResult*);
}

#define GRIDSMITH_PRINT_FUNCTION "gridsmith_print"
#define GRIDSMITH_PRINT_FREE_FUNCTION "gridsmith_print_free"
