#include <gtest/gtest.h>

#include "generator/grid_checks.h"
#include "generator/tests/generator_fixture.h"

namespace {

class GridTest : public GeneratorTest {
protected:
    Grid grid;
    int build() {
        return exit_status_of([&] { grid = build_grid(); });
    }
    std::vector<int> numbers() {
        std::vector<int> result;
        for (const Clue& c : puzzle.clues) result.push_back(c.number);
        return result;
    }
};

const char* const progress_head =
    "Checking solutions for validity\nGenerating clue numbers\nGenerating crossword matrix\n";

TEST_F(GridTest, NumbersInReadingOrderOfStartCells) {
    // The file's numbers 7, 3, 3 are replaced; across and down in one cell
    // share theirs. The unplaced clue's cell index (4 - 3 = 1) lies between
    // the others, but it takes no number.
    Clue ten = clue(1, "ten", 2, 0), ban = clue(0, "BAN", 0, 2), cat = clue(0, "CAT", 0, 0);
    ten.number = 7;
    ban.number = 3;
    cat.number = 3;
    make_puzzle(3, 3, {ten, ban, cat, clue(1, "CUB", 0, 0), clue(0, "UNPLACED", 4, -1)});
    EXPECT_EQ(build(), -1);
    std::vector<std::string> solutions;
    for (const Clue& clue : puzzle.clues) solutions.push_back(*clue.solution);
    EXPECT_EQ(solutions, (std::vector<std::string>{"CAT", "CUB", "UNPLACED", "TEN", "BAN"}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 1, 0, 2, 3}));
    EXPECT_EQ(grid[0].number, 1);
    EXPECT_EQ(grid[2].number, 2);
    EXPECT_EQ(grid[6].number, 3);
    EXPECT_EQ(grid[4].letter, ' ');
    EXPECT_EQ(out(), std::string(progress_head) +
                         "Scanning horizontally for phantom words\nScanning vertically for phantom words\n"
                         "Utilization: 8 of 9 cells (88.9%)\n");
}

TEST_F(GridTest, UnplacedCluesAreNeitherNumberedNorDuplicates) {
    // Row -1 with a column beyond the width would share a cell index with a
    // placed clue; it must not take a number or look like a duplicate.
    make_puzzle(5, 2, {clue(0, "CAT", 0, 1), clue(0, "DOG", 5, -1), clue(0, "EEL", 5, -1)});
    EXPECT_EQ(build(), -1);
    EXPECT_EQ(numbers(), (std::vector<int>{0, 0, 1}));
}

TEST_F(GridTest, NormalisesSolutionsAndRejectsInvalidOnes) {
    make_puzzle(9, 1, {clue(0, "self\tmade", 0, 0)});
    EXPECT_EQ(build(), -1);
    EXPECT_EQ(*puzzle.clues[0].solution, "SELF MADE");
    EXPECT_EQ(grid[7].letter, 'E');
    EXPECT_EQ(grid[8].letter, ' ');
    for (const char* bad : {"SELF-MADE", "", "O'NEIL", "R2D2", "CAF\xC9"}) {
        fake.clear_output();
        make_puzzle(9, 1, {clue(0, "OK", 0, 0), clue(0, bad, 3, 0, "Some clue")});
        EXPECT_EQ(build(), 1) << bad;
        EXPECT_EQ(err(), std::string("\nInvalid solution ") + bad + " to clue Some clue\n");
    }
}

TEST_F(GridTest, DuplicatePlacingIsFatal) {
    make_puzzle(5, 5, {clue(1, "ONE", 1, 1), clue(1, "TWO", 1, 1)});
    EXPECT_EQ(build(), 1);
    EXPECT_EQ(err(), "\nDuplicate placing at 1, 1, Down: TWO and ONE\n");
    EXPECT_EQ(out(), "Checking solutions for validity\n");
}

TEST_F(GridTest, SecondPassFindsALaterNeighbour) {
    // A down word ending right above the start of a later across word.
    make_puzzle(5, 5, {clue(1, "AB", 0, 0), clue(0, "CDE", 0, 2)});
    EXPECT_EQ(build(), 1);
    EXPECT_EQ(err(), "\nCannot place `AB' at 0, 0: no succeeding blank cell\n");
}

TEST_F(GridTest, ReportsPhantomWordsWithTheirWholeRun) {
    // Two down words side by side in row 2 (file rows 3): a phantom of two
    // letters at row 2, column 0; and an across run of three.
    make_puzzle(6, 6, {clue(1, "ABC", 0, 0), clue(1, "XYZ", 1, 2), clue(1, "P", 3, 4), clue(1, "QR", 4, 4),
                       clue(1, "S", 5, 4)});
    EXPECT_EQ(build(), -1);
    EXPECT_EQ(out(), std::string(progress_head) +
                         "Scanning horizontally for phantom words\n- Found at 2, 0: CX\n- Found at 4, 3: PQS\n"
                         "Scanning vertically for phantom words\nUtilization: 10 of 36 cells (27.8%)\n");
    EXPECT_EQ(scan_phantoms(grid), 2);
}

TEST_F(GridTest, UtilizationOfAHundredAndFiftyCells) {
    // Ten full rows of a 15 x 15 grid; the columns they form are phantoms.
    make_puzzle(15, 15, {});
    for (int row = 0; row < 10; ++row) puzzle.clues.push_back(clue(0, "ABCDEFGHIJKLMNO", 0, row));
    EXPECT_EQ(build(), -1);
    const std::string text = out();
    EXPECT_NE(text.find("- Found at 0, 14: OOOOOOOOOO\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 38), "Utilization: 150 of 225 cells (66.7%)\n");
}

TEST_F(GridTest, RefusesGridsThatCannotBeHeld) {
    struct Case {
        int width, height;
    } cases[] = {{0, 5}, {5, 0}, {-3, 4}, {128, 128}, {16384, 1}, {1, 16384}};
    for (const Case& c : cases) {
        fake.clear_output();
        make_puzzle(c.width, c.height, {});
        EXPECT_EQ(build(), 1);
        EXPECT_EQ(err(), "\nA crossword of " + std::to_string(c.width) + " by " + std::to_string(c.height) +
                             " cells cannot be generated: width and height must be at least 1 and the grid at most "
                             "16383 cells\n");
        EXPECT_EQ(out(), "");
    }
    make_puzzle(16383, 1, {clue(0, "A", 16382, 0)});
    EXPECT_EQ(build(), -1);
    EXPECT_EQ(grid.size(), 16383u);
}

}  // namespace
