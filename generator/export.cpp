/*
 * Writes the puzzle as two files of quoted text named after the data file: a matrix of fixed size,
 * then the clues under a line with the title and the clue count. Each file is finished before the
 * next is opened. The letters come from the grid passed in but the sizes and clues from the global
 * puzzle, so the two must belong together.
 */
#include "generator/export.h"

#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/output_file.h"
#include "platform/dos.h"

namespace {

std::string exchange_name(const char* data_file_name, const char* extension) {
    char name[extended_name_size];
    std::strcpy(name, data_file_name);
    if (!replace_extension(name, extension, sizeof name))  // cannot fail: the data file name has room for its own
        fatal_error("Could not derive the %s file name from %s", extension, data_file_name);
    return name;
}

// Row r of the matrix file: the grid's letters where the grid has cells,
// blanks elsewhere; a wider or higher grid is cut.
std::string matrix_line(const Grid& grid, int row) {
    // A 5 by 5 puzzle fills 5 of the 36 columns in rows 0 to 4 and leaves rows 5 to 21 blank.
    std::string line(vbl_columns, ' ');
    if (row >= puzzle.height) return line;
    // Cells lie row by row: in a grid 5 wide, column 2 of row 3 is cell 17.
    for (int column = 0; column < vbl_columns && column < puzzle.width; ++column)
        line[static_cast<std::size_t>(column)] = grid[static_cast<std::size_t>(column + row * puzzle.width)].letter;
    return line;
}

}  // namespace

void export_puzzle(const char* data_file_name, const Grid& grid) {
    const std::string matrix_name = exchange_name(data_file_name, ".PUZ");
    auto matrix = open_output_file(matrix_name, "Could not open %s to receive VBL format matrix");
    dos::std_out().printf("Exporting matrix to VBL file %s\n", matrix_name.c_str());
    for (int row = 0; row < vbl_rows; ++row) matrix->printf("\"%s\"\n", matrix_line(grid, row).c_str());
    finish_output_file(matrix, matrix_name);

    const std::string clue_name = exchange_name(data_file_name, ".CLU");
    auto clues = open_output_file(clue_name, "Could not open %s to receive VBL format clues");
    dos::std_out().printf("Exporting clues to VBL file %s\n", clue_name.c_str());
    clues->printf("\"%s\",%d\n", puzzle.title ? puzzle.title->c_str() : "", puzzle.clue_count());
    // A clue without text still gets its line, with an empty second field.
    for (const Clue& clue : puzzle.clues)
        clues->printf("\"%s\",\"%s\"\n", clue.solution->c_str(), clue.clue_text ? clue.clue_text->c_str() : "");
    finish_output_file(clues, clue_name);
}
