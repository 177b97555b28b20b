/*
 * Checks the figures grid_report draws from a placed grid and the warnings grid_warnings derives
 * from grid and report together. The plain tests draw a grid directly from rows of text, so
 * lights, checking, regions and symmetry come from the cells alone. The fixture tests build a
 * puzzle from clues and run it through place_puzzle first, because phantoms, references and the
 * source line of a warning need real clues. Warnings are compared as whole lists, so their order
 * is part of what is tested.
 */
#include "generator/grid_report.h"

#include <gtest/gtest.h>

#include "generator/tests/generator_fixture.h"

namespace {

// A placed grid drawn as rows: a letter is a letter cell, anything else a block.
PlacedGrid drawn(std::vector<std::string> rows) {
    // Cells are stored row after row and the width is taken from the first row, so there must be
    // at least one row and all rows must be equally long. No clues or phantoms are set.
    PlacedGrid placed;
    placed.puzzle.height = static_cast<std::int16_t>(rows.size());
    placed.puzzle.width = static_cast<std::int16_t>(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row) placed.grid.push_back(Cell{is_letter(c) ? c : ' ', -1});
    return placed;
}

std::vector<std::string> names(const GridReport& report) {
    std::vector<std::string> result;
    for (Symmetry s : report.symmetries) result.push_back(symmetry_name(s));
    return result;
}

std::vector<std::string> messages(const std::vector<Fault>& faults) {
    std::vector<std::string> result;
    for (const Fault& f : faults) result.push_back(f.message);
    return result;
}

TEST(GridReport, FiguresOfASmallGrid) {
    // The lights are CAT and WEB across, COW and TUB down. O and U stand alone in their row and A
    // and E in their column; such single letters form no light there, which leaves these four
    // unchecked.
    const GridReport r = grid_report(drawn({"CAT", "O#U", "WEB"}));
    EXPECT_EQ(r.across_lights, 2);
    EXPECT_EQ(r.down_lights, 2);
    // Maps a length to the number of lights that have it: four lights of 3 letters.
    EXPECT_EQ(r.lengths, (std::map<int, int>{{3, 4}}));
    EXPECT_DOUBLE_EQ(r.mean_length, 3.0);
    EXPECT_EQ(r.cells, 9);
    EXPECT_EQ(r.letters, 8);
    EXPECT_EQ(r.blocks, 1);
    EXPECT_EQ(r.checked, 4);  // the corners
    EXPECT_EQ(r.unchecked, 4);
    EXPECT_EQ(r.longest_unchecked_run, 1);
    EXPECT_EQ(r.regions, 1);
    EXPECT_EQ(names(r), (std::vector<std::string>{"rotational-180", "rotational-90", "left-right", "up-down",
                                                  "diagonal", "anti-diagonal"}));
}

// Across ABCDE, ZY, FG, QH; down AXF, DZQ, EYHIJ. B, C, X, G, I and J lie
// in one light only: B C and I J are two unchecked cells in a row.
const std::vector<std::string> british_grid = {"ABCDE",
                                               "X##ZY",
                                               "FG#QH",
                                               "####I",
                                               "####J"};

TEST(GridReport, LightsCheckingAndRuns) {
    const GridReport r = grid_report(drawn(british_grid));
    EXPECT_EQ(r.across_lights, 4);
    EXPECT_EQ(r.down_lights, 3);
    EXPECT_EQ(r.lengths, (std::map<int, int>{{2, 3}, {3, 2}, {5, 2}}));
    // The light lengths add up to 3 * 2 + 2 * 3 + 2 * 5 = 22 over 7 lights. The same 22 ties the
    // counts below together: 8 checked letters lie in two lights each and 6 in one.
    EXPECT_DOUBLE_EQ(r.mean_length, 22.0 / 7);
    EXPECT_EQ(r.letters, 14);
    EXPECT_EQ(r.blocks, 11);
    EXPECT_EQ(r.checked, 8);
    EXPECT_EQ(r.unchecked, 6);
    EXPECT_EQ(r.longest_unchecked_run, 2);
    // One mark for each cell in reading order, blocks included; a block counts as not unchecked
    // and gives a dot.
    std::string marks;
    for (bool unchecked : r.unchecked_cells) marks += unchecked ? 'o' : '.';
    EXPECT_EQ(marks, ".oo.."
                     "o...."
                     ".o..."
                     "....o"
                     "....o");
    EXPECT_EQ(r.regions, 1);
    EXPECT_TRUE(r.symmetries.empty());
}

TEST(GridReport, SymmetriesAndRegions) {
    // Symmetry looks at the pattern of blocks and not at the letters, so AB# over #CD can match
    // under a half turn. A region is a group of letter cells joined side by side, and a grid of
    // blocks alone has 0. The 3 by 2 grid of blocks lacks the quarter turn and both diagonals,
    // since these need a square grid.
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> symmetries;
        int regions;
    } cases[] = {
        {{"AB#", "###", "#CD"}, {"rotational-180"}, 2},
        {{"AB#CD", "#E#F#"}, {"left-right"}, 2},
        {{"A#", "BE", "##", "CF", "D#"}, {"up-down"}, 2},
        {{"AB#", "C##", "###"}, {"diagonal"}, 1},
        {{"#AB", "##C", "###"}, {"anti-diagonal"}, 1},
        {{"#A##", "###B", "C###", "##D#"}, {"rotational-180", "rotational-90"}, 4},
        {{"###", "###"}, {"rotational-180", "left-right", "up-down"}, 0},
    };
    for (const Case& c : cases) {
        const GridReport r = grid_report(drawn(c.rows));
        EXPECT_EQ(names(r), c.symmetries) << c.rows[0];
        EXPECT_EQ(r.regions, c.regions) << c.rows[0];
    }
}

TEST(GridReport, HouseRules) {
    const PlacedGrid placed = drawn(british_grid);
    const GridReport report = grid_report(placed);
    // Lights are judged one by one, across in reading order and then down. ABCDE is named for B C
    // and EYHIJ for I J, while AXF passes with its single unchecked X.
    EXPECT_EQ(messages(grid_warnings(placed, report, HouseRules::british)),
              (std::vector<std::string>{
                  "British rules: light of 5 letters across at column 1, row 1 has two unchecked cells in a row",
                  "British rules: light of 2 letters across at column 4, row 2 (at least 3)",
                  "British rules: light of 2 letters across at column 1, row 3 (at least 3)",
                  "British rules: light of 2 letters across at column 4, row 3 (at least 3)",
                  "British rules: light of 5 letters down at column 5, row 1 has two unchecked cells in a row",
              }));
    // Here unchecked cells are counted once for the whole grid, after the warnings about single
    // lights. The grid is in one piece, so no warning speaks of pieces.
    EXPECT_EQ(messages(grid_warnings(placed, report, HouseRules::american)),
              (std::vector<std::string>{
                  "American rules: light of 2 letters across at column 4, row 2 (at least 3)",
                  "American rules: light of 2 letters across at column 1, row 3 (at least 3)",
                  "American rules: light of 2 letters across at column 4, row 3 (at least 3)",
                  "American rules: 6 letter cells are unchecked (every one must be checked)",
                  "American rules: the block pattern is not symmetric under a half turn",
              }));
    EXPECT_TRUE(grid_warnings(placed, report, std::nullopt).empty());
    // More than half of a light unchecked (which takes two in a row).
    const PlacedGrid sparse = drawn({"ABC"});
    // One light can break two rules and then gets a warning for each. Of three letters at most 2
    // may be unchecked, and here all 3 are.
    EXPECT_EQ(messages(grid_warnings(sparse, grid_report(sparse), HouseRules::british)),
              (std::vector<std::string>{
                  "British rules: light of 3 letters across at column 1, row 1 has two unchecked cells in a row",
                  "British rules: light of 3 letters across at column 1, row 1 has 3 unchecked cells (at most 2)",
              }));
}

// Gives the tests below the clue helpers and the reset of the setup strings before each run.
class GridWarningsTest : public GeneratorTest {};

TEST_F(GridWarningsTest, PhantomsDuplicatesAndReferencesWithTheirLines) {
    // CUB and AN down side by side make the phantom UN; CAT twice.
    Clue cat = clue(0, "CAT", 0, 0), see = clue(1, "CUB", 0, 0, "~CAT"), again = clue(0, "cat", 1, 3, "=DOG");
    cat.source_line = 3;
    see.source_line = 4;
    again.source_line = 5;
    make_puzzle(4, 4, {cat, see, again, clue(1, "AN", 1, 0)});
    const PlacedGrid placed = place_puzzle(puzzle);
    // With a fault in the placing, words could be missing from the grid and the warnings would
    // describe something else.
    ASSERT_TRUE(placed.faults.empty());
    const GridReport report = grid_report(placed);
    // The solutions are compared after normalising, so "cat" counts as CAT, and the repeated word
    // is listed once.
    EXPECT_EQ(report.duplicates, (std::vector<std::string>{"CAT"}));
    const std::vector<Fault> warnings = grid_warnings(placed, report, std::nullopt);
    EXPECT_EQ(messages(warnings), (std::vector<std::string>{
                                      "Phantom word UN across at column 1, row 2: no clue starts there",
                                      "Solution CAT is the answer to more than one clue",
                                      "Reference =DOG names no clue's solution",
                                  }));
    EXPECT_EQ(warnings[0].line, 0);
    EXPECT_EQ(warnings[1].line, 5);
    EXPECT_EQ(warnings[2].line, 5);
}

}  // namespace

namespace {

TEST_F(GridWarningsTest, AHouseRuleBrokenByALightNamesItsClue) {
    // IT across and IS down share their I; the light of IS is its clue's.
    Clue it = clue(0, "IT", 0, 0), is = clue(1, "IS", 0, 0), ox = clue(0, "OX", 2, 2);
    it.source_line = 3;
    is.source_line = 4;
    ox.source_line = 5;
    // The clues are handed over in another order than their lights are reported, so a line number
    // taken by position in the clue list would show up as wrong.
    make_puzzle(4, 4, {ox, is, it});
    const PlacedGrid placed = place_puzzle(puzzle);
    const std::vector<Fault> warnings = grid_warnings(placed, grid_report(placed), HouseRules::american);
    std::vector<std::string> lines;
    for (const Fault& f : warnings) lines.push_back(std::to_string(f.line) + " " + f.message);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "3 American rules: light of 2 letters across at column 1, row 1 (at least 3)",
                         "5 American rules: light of 2 letters across at column 3, row 3 (at least 3)",
                         "4 American rules: light of 2 letters down at column 1, row 1 (at least 3)",
                         "0 American rules: 4 letter cells are unchecked (every one must be checked)",
                         "0 American rules: the grid is in 2 pieces (it must be one)",
                         "0 American rules: the block pattern is not symmetric under a half turn",
                     }));
}

}  // namespace
