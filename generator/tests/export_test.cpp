/*
 * Runs export_puzzle on the fake host and checks the .PUZ matrix and .CLU clue files it leaves,
 * its messages and its exit status. Each test fills the global puzzle, calls build to turn it into
 * grid, and only then calls run, which hands that grid to the exporter. A status of -1 means the
 * stage ended normally, 1 that it stopped on a fatal error.
 */
#include <gtest/gtest.h>

#include "generator/export.h"
#include "generator/grid_checks.h"
#include "generator/tests/generator_fixture.h"

namespace {

class ExportTest : public BuiltGridTest {
protected:
    int run(const char* data_file = "C:\\WORK\\PUZZLE.GRD") {
        return exit_status_of([&] { export_puzzle(data_file, grid); });
    }
};

// A full matrix row takes 40 bytes on disk: 36 cells, two quotes and the CR LF pair.
std::string quoted_line(const std::string& text) { return "\"" + text + "\"\r\n"; }

TEST_F(ExportTest, MatrixAndCluesOfAFifteenGrid) {
    make_puzzle(15, 15, {clue(0, "ice\tcream", 0, 0, "Cold dessert"), clue(1, "IVY", 0, 0, "=ICE CREAM"),
                         clue(0, "ZEBRAS", 9, 14, "Striped")});
    build();
    EXPECT_EQ(run(), -1);
    // The blank in ICE CREAM takes no cell, so its 8 letters leave 28 blanks in the row. The 15 x
    // 15 grid is padded to 36 columns and 22 rows.
    std::string expected_matrix = quoted_line("ICECREAM" + std::string(28, ' ')) + quoted_line("V" + std::string(35, ' ')) +
                                  quoted_line("Y" + std::string(35, ' '));
    for (int row = 3; row < 14; ++row) expected_matrix += quoted_line(std::string(36, ' '));
    expected_matrix += quoted_line(std::string(9, ' ') + "ZEBRAS" + std::string(21, ' '));
    for (int row = 15; row < 22; ++row) expected_matrix += quoted_line(std::string(36, ' '));
    EXPECT_EQ(fake.file("/work/PUZZLE.PUZ"), expected_matrix);
    EXPECT_EQ(fake.file("/work/PUZZLE.CLU"), "\"Title\",3\r\n\"ICE CREAM\",\"Cold dessert\"\r\n"
                                             "\"IVY\",\"=ICE CREAM\"\r\n\"ZEBRAS\",\"Striped\"\r\n");
    EXPECT_EQ(out(), "Exporting matrix to VBL file C:\\WORK\\PUZZLE.PUZ\nExporting clues to VBL file "
                     "C:\\WORK\\PUZZLE.CLU\n");
}

TEST_F(ExportTest, WideAndHighGridsAreCut) {
    make_puzzle(40, 30, {clue(0, std::string(40, 'W').c_str(), 0, 0), clue(1, std::string(30, 'D').c_str(), 39, 0)});
    // The long down word ends the across word's run: place it elsewhere.
    puzzle.clues[1].column = 38;
    puzzle.clues[1].row = 0;
    // Changed before build, which sorts the clues, while index 1 is still the down word. It starts
    // with W because it crosses the across word at column 38, row 0.
    puzzle.clues[1].solution = "W" + std::string(29, 'D');
    build();
    EXPECT_EQ(run(), -1);
    std::string matrix = fake.file("/work/PUZZLE.PUZ");
    EXPECT_EQ(matrix.substr(0, 40), quoted_line(std::string(36, 'W')));
    EXPECT_EQ(std::count(matrix.begin(), matrix.end(), '\n'), 22);
    EXPECT_EQ(matrix.find('D'), std::string::npos);  // column 39 lies beyond the 36 exported
}

TEST_F(ExportTest, OpenFailuresNameTheFile) {
    make_puzzle(3, 1, {clue(0, "CAT", 0, 0)});
    build();
    fake.fail_open("/work/PUZZLE.PUZ", dos::HostError::denied);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(err(), "\nCould not open C:\\WORK\\PUZZLE.PUZ to receive VBL format matrix: Permission denied\n");
    fake.clear_output();
    // The matrix is written first, so a refused clue file still leaves a complete matrix file.
    fake.fail_open("/work/OTHER.CLU", dos::HostError::denied);
    EXPECT_EQ(run("C:\\WORK\\OTHER.GRD"), 1);
    EXPECT_EQ(err(), "\nCould not open C:\\WORK\\OTHER.CLU to receive VBL format clues: Permission denied\n");
    EXPECT_EQ(fake.file("/work/OTHER.PUZ").size(), 22u * 40u);  // written before the failure
}

}  // namespace
