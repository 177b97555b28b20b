#include "generator/export.h"

#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "platform/dos.h"

namespace {

std::string exchange_name(const char* data_file_name, const char* extension) {
    char name[name_buffer_size];
    std::strcpy(name, data_file_name);
    if (!replace_extension(name, extension))  // cannot fail: the data file name has room for its own
        fatal_error("Could not derive the %s file name from %s", extension, data_file_name);
    return name;
}

void finish(std::unique_ptr<dos::TextFile>& file, const std::string& name) {
    if (!file->close()) fatal_error("Could not finish writing file %s", name.c_str());
}

// Row r of the matrix file: the grid's letters where the grid has cells,
// blanks elsewhere; a wider or higher grid is cut.
std::string matrix_line(const Grid& grid, int row) {
    std::string line(vbl_columns, ' ');
    if (row >= puzzle.height) return line;
    for (int column = 0; column < vbl_columns && column < puzzle.width; ++column)
        line[static_cast<std::size_t>(column)] = grid[static_cast<std::size_t>(column + row * puzzle.width)].letter;
    return line;
}

}  // namespace

void export_puzzle(const char* data_file_name, const Grid& grid) {
    const std::string matrix_name = exchange_name(data_file_name, ".PUZ");
    auto matrix = dos::TextFile::open(matrix_name, dos::OpenMode::write);
    if (!matrix) fatal_error("Could not open %s to receive VBL format matrix", matrix_name.c_str());
    dos::std_out().printf("Exporting matrix to VBL file %s\n", matrix_name.c_str());
    for (int row = 0; row < vbl_rows; ++row) matrix->printf("\"%s\"\n", matrix_line(grid, row).c_str());
    finish(matrix, matrix_name);

    const std::string clue_name = exchange_name(data_file_name, ".CLU");
    auto clues = dos::TextFile::open(clue_name, dos::OpenMode::write);
    if (!clues) fatal_error("Could not open %s to receive VBL format clues", clue_name.c_str());
    dos::std_out().printf("Exporting clues to VBL file %s\n", clue_name.c_str());
    clues->printf("\"%s\",%d\n", puzzle.title ? puzzle.title->c_str() : "", puzzle.clue_count());
    for (const Clue& clue : puzzle.clues)
        clues->printf("\"%s\",\"%s\"\n", clue.solution->c_str(), clue.clue_text ? clue.clue_text->c_str() : "");
    finish(clues, clue_name);
}
