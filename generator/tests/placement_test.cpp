/*
 * Checks how place_word and place_all put words into a grid that the fixture holds as one row of
 * cells after another, at index column + row * width. Each test calls empty_grid first, because
 * that sets the puzzle's size and clears the cells, and then places words one by one. Words that
 * were placed stay in the grid, so a later call meets the letters of the earlier ones. Direction 0
 * runs across and 1 runs down, and columns and rows count from 0. The last test goes through
 * place_all, which reports a problem and ends the run.
 */
#include <gtest/gtest.h>

#include "generator/placement.h"
#include "generator/tests/generator_fixture.h"

namespace {

class PlacementTest : public GeneratorTest {
protected:
    Grid grid;
    void empty_grid(int width, int height) {
        make_puzzle(width, height, {});
        grid.assign(static_cast<std::size_t>(width * height), Cell{});
    }
    PlaceOutcome place(int direction, const char* solution, int column, int row) {
        return place_word(clue(direction, solution, column, row), grid);
    }
    // Blank cells hold a space, so the text is as long as the grid is wide and also shows where
    // nothing was placed.
    std::string row_text(int row) {
        std::string text;
        for (int c = 0; c < puzzle.width; ++c) text += grid[static_cast<std::size_t>(c + row * puzzle.width)].letter;
        return text;
    }
};

TEST_F(PlacementTest, WordsFitUpToTheEdge) {
    empty_grid(15, 15);
    // Five letters from column 10 end in column 14, the last of 15. From column 11 the last letter
    // would need column 15.
    EXPECT_EQ(place(0, "ABCDE", 10, 0).outcome, Placing::placed);
    EXPECT_EQ(place(0, "ABCDE", 11, 1).outcome, Placing::does_not_fit);
    EXPECT_EQ(place(1, "ABCDE", 0, 10).outcome, Placing::placed);
    EXPECT_EQ(place(1, "ABCDE", 1, 11).outcome, Placing::does_not_fit);
    EXPECT_EQ(row_text(0), "          ABCDE");
}

TEST_F(PlacementTest, StartsOutsideTheGridNeverTouchACell) {
    // Width and height differ so that mixing them up would show. Column 5 and row 4 are the first
    // ones outside.
    empty_grid(5, 4);
    const Grid before = grid;
    struct Case {
        int direction, column, row;
    } cases[] = {{0, -1, 0}, {1, -1, 0}, {1, 5, 0}, {1, 9, 1}, {0, 0, 4}, {0, 2, 7}, {0, 5, 3}, {1, 0, 4}};
    // Some of these starts have an index inside the vector: column 5 of row 0 is index 5, which is
    // also column 0 of row 1. A check of the index alone would let it pass, so column and row must
    // each be tested.
    for (const Case& c : cases) {
        EXPECT_EQ(place(c.direction, "A", c.column, c.row).outcome, Placing::does_not_fit) << c.column << "," << c.row;
        EXPECT_EQ(place(c.direction, " ", c.column, c.row).outcome, Placing::does_not_fit) << c.column << "," << c.row;
    }
    // A placed word leaves its number in its start cell, so a changed number would betray a start
    // that was refused too late.
    for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(grid[i].number, before[i].number);
}

TEST_F(PlacementTest, RowBeforeTheGridIsNotPositioned) {
    empty_grid(5, 5);
    // A negative row gives an outcome of its own, while a negative column counts as does_not_fit.
    EXPECT_EQ(place(0, "ABC", 2, -1).outcome, Placing::not_positioned);
    for (const Cell& cell : grid) EXPECT_EQ(cell.letter, ' ');
}

TEST_F(PlacementTest, CrossingWordsShareOnlyEqualLetters) {
    empty_grid(5, 5);
    EXPECT_EQ(place(0, "ASH", 0, 0).outcome, Placing::placed);
    // ASK starts in the A of ASH and shares it. TAR would need a T in that cell, so it clashes at
    // character 1; positions in a word count from 1.
    EXPECT_EQ(place(1, "ASK", 0, 0).outcome, Placing::placed);
    PlaceOutcome tar = place(1, "TAR", 0, 0);
    EXPECT_EQ(tar.outcome, Placing::occupied);
    EXPECT_EQ(tar.character, 1);
    // Down from the H of ASH.
    PlaceOutcome third = place(1, "XYZ", 2, 0);
    EXPECT_EQ(third.outcome, Placing::occupied);
    EXPECT_EQ(third.character, 1);
}

TEST_F(PlacementTest, ClashPositionCountsBlanksAsWritten) {
    empty_grid(9, 3);
    ASSERT_EQ(place(1, "QQ", 4, 0).outcome, Placing::placed);  // Q in column 4, rows 0 and 1
    // ICE CREAM on row 1: its fifth cell (column 4) is R, the sixth character.
    PlaceOutcome result = place(0, "ICE CREAM", 0, 1);
    EXPECT_EQ(result.outcome, Placing::occupied);
    EXPECT_EQ(result.character, 6);
    empty_grid(9, 3);
    // The eight letters fill columns 0 to 7, as the blank takes no cell, and column 8 stays empty.
    // The grid had to be cleared first, or the Q would still be in the way.
    EXPECT_EQ(place(0, "ICE CREAM", 0, 1).outcome, Placing::placed);
    EXPECT_EQ(row_text(1), "ICECREAM ");
    // A clash at the second and at the third letter of a word without blanks.
    empty_grid(5, 5);
    ASSERT_EQ(place(1, "XX", 1, 0).outcome, Placing::placed);
    EXPECT_EQ(place(0, "ABC", 0, 0).character, 2);
    // YY takes column 4 of rows 2 and 3. ABC from column 2 brings its C there, hence character 3.
    ASSERT_EQ(place(1, "YY", 4, 2).outcome, Placing::placed);
    EXPECT_EQ(place(0, "ABC", 2, 2).character, 3);
}

TEST_F(PlacementTest, NeighboursBeforeAndAfter) {
    empty_grid(9, 2);
    // ABC ends in column 2, DEF fills 4 to 6 and G stands in 8, the last column. At the edge of
    // the grid no blank cell is asked for.
    EXPECT_EQ(place(0, "ABC", 0, 0).outcome, Placing::placed);
    EXPECT_EQ(place(0, "DEF", 4, 0).outcome, Placing::placed);  // one blank between
    EXPECT_EQ(place(0, "G", 8, 0).outcome, Placing::placed);
    empty_grid(9, 2);
    EXPECT_EQ(place(0, "ABC", 0, 0).outcome, Placing::placed);
    EXPECT_EQ(place(0, "DEF", 3, 0).outcome, Placing::no_preceding_blank);
    EXPECT_EQ(place(0, "XY", 1, 1).outcome, Placing::placed);
    // Q also differs from the B in its own cell, yet the outcome names the neighbour: the cells
    // before and after a word are tested ahead of its letters.
    EXPECT_EQ(place(1, "Q", 1, 0).outcome, Placing::no_succeeding_blank);  // B above X
    EXPECT_EQ(place(0, "Z", 0, 1).outcome, Placing::no_succeeding_blank);   // X after Z
}

TEST_F(PlacementTest, NumberGoesIntoTheStartCell) {
    empty_grid(4, 4);
    Clue word = clue(1, "AB", 2, 1);
    word.number = 7;
    EXPECT_EQ(place_word(word, grid).outcome, Placing::placed);
    // The start cell is index 2 + 1 * 4 = 6. The B below it, index 10, keeps the -1 of a cell
    // without a number.
    EXPECT_EQ(grid[2 + 1 * 4].number, 7);
    EXPECT_EQ(grid[2 + 2 * 4].letter, 'B');
    EXPECT_EQ(grid[2 + 2 * 4].number, -1);
}

TEST_F(PlacementTest, PlaceAllReportsTheFirstProblem) {
    struct Case {
        Clue word;
        const char* report;
    } cases[] = {
        {clue(0, "LONGER", 1, 0), "\nWord LONGER does not fit at 1, 0!\n"},
        {clue(0, "AB", 1, 1), "\nCannot place `AB' at 1, 1: no preceeding blank cell\n"},
        {clue(1, "Q", 1, 0), "\nCannot place `Q' at 1, 0: no succeeding blank cell\n"},
        {clue(1, "ZZ", 0, 1), "\nCannot place `ZZ' at 0, 1: occupied cell (character 1)\n"},
    };
    for (const Case& c : cases) {
        fake.clear_output();
        empty_grid(5, 5);
        // CAT fits and is placed first, so the report must be about the second word. Each case
        // needs a fresh grid and cleared output, because the run ends with CAT in the grid and its
        // message in the error text.
        puzzle.clues = {clue(0, "CAT", 0, 1), c.word};
        EXPECT_EQ(exit_status_of([&] { place_all(grid); }), 1);
        EXPECT_EQ(err(), c.report);
    }
}

}  // namespace
