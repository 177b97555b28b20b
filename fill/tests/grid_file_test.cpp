/*
 * Pins down how text becomes a grid or a list of faults, and how a data file is told from a grid
 * file. The cases compare exact values, down to the wording of the fault messages, so a change of
 * wording must be made here too. In each faulty case the grid is absent, so a caller has to look
 * at it before using it.
 */
#include "fill/grid_file.h"

#include <gtest/gtest.h>

namespace {

TEST(GridFile, RowsOfBlocksEmptyCellsAndLettersWithCommentsAndBlanks) {
    const fill::GridFileRead read = fill::read_grid_file("% a corner\n\n# . c\n. . .\r\n\n  A.#\n");
    ASSERT_TRUE(read.faults.empty());
    ASSERT_TRUE(read.grid.has_value());
    EXPECT_EQ(read.grid->width, 3);
    EXPECT_EQ(read.grid->height, 3);
    EXPECT_EQ(std::string(read.grid->cells.begin(), read.grid->cells.end()), "#?C???A?#");
    EXPECT_EQ(read.grid->row_lines, (std::vector<int>{3, 4, 6}));
    EXPECT_EQ(fill::grid_file_text(*read.grid), "# . C\n. . .\nA . #\n");
}

TEST(GridFile, FaultsNameTheirLineAndColumn) {
    struct Case {
        const char* text;
        std::vector<std::string> faults;  // "LINE:COLUMN: message"
    } cases[] = {
        {"...\n..\n", {"2:0: this row has 2 cells, the rows above 3: every row has the same number of cells"}},
        {"..*\n", {"1:3: '*' is no cell: # is a block, . an empty cell, a letter a fixed letter"}},
        {"a?b\n", {"1:2: '?' is no cell: # is a block, . an empty cell, a letter a fixed letter"}},
        {"\xCE\xB1.\n", {"1:1: '\xCE\xB1' is no cell: # is a block, . an empty cell, a letter a fixed letter"}},
        {"", {"1:0: no rows: a grid file has one line a row"}},
        {"% only a comment\n", {"1:0: no rows: a grid file has one line a row"}},
    };
    for (const Case& c : cases) {
        const fill::GridFileRead read = fill::read_grid_file(c.text);
        std::vector<std::string> faults;
        // A column of 0 marks a fault of the whole line, others count from 1.
        for (const fill::GridFileFault& f : read.faults)
            faults.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + f.message);
        EXPECT_EQ(faults, c.faults) << c.text;
        EXPECT_FALSE(read.grid.has_value()) << c.text;
    }
    // 82 rows of 200 cells are more than a data file's grid holds.
    std::string rows;
    // 81 rows make 16200 cells and pass; the 82nd, at 16400, is refused, and the eight rows after
    // it add no fault of their own.
    for (int row = 0; row < 90; ++row) rows += std::string(200, '.') + "\n";
    const fill::GridFileRead big = fill::read_grid_file(rows);
    ASSERT_EQ(big.faults.size(), 1u);
    EXPECT_EQ(big.faults[0].line, 82);
    EXPECT_FALSE(big.grid.has_value());
}

TEST(GridFile, ADataFileIsToldFromAGridFileByItsFirstLine) {
    EXPECT_TRUE(fill::is_data_file_text("15,15\n\"T\",\"A\"\n"));
    EXPECT_TRUE(fill::is_data_file_text("% note\n\n 5,5\n"));
    EXPECT_FALSE(fill::is_data_file_text("# . .\n"));
    EXPECT_FALSE(fill::is_data_file_text("\n"));
}

}  // namespace
