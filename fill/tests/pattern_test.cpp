/*
 * Checks how a pattern derives its lights, their numbers and their cells from a grid file's text
 * or from a placed puzzle. Both ways in end in the same clue list, which clue_lines flattens to
 * one string a clue so that a mismatch shows whole.
 */
#include "fill/pattern.h"

#include <gtest/gtest.h>

#include "fill/tests/fixture.h"

namespace {

std::vector<std::string> clue_lines(const Puzzle& puzzle) {
    std::vector<std::string> lines;
    // Columns and rows are stored from 0 and printed from 1. An empty clue text leaves two spaces
    // in a row, a missing one would print "(none)".
    for (const Clue& c : puzzle.clues)
        lines.push_back(std::to_string(c.number) + (c.direction == direction_down ? "D " : "A ") +
                        c.clue_text.value_or("(none)") + " " + *c.solution + " at " + std::to_string(c.column + 1) +
                        "," + std::to_string(c.row + 1) + " line " + std::to_string(c.source_line));
    return lines;
}

TEST(Pattern, EveryRunOfTwoCellsIsALightNumberedAsGrdNumbersThem) {
    const fill::Pattern p = fill_test::pattern("% corner\n..#/.a./#..");
    EXPECT_EQ(clue_lines(p.puzzle), (std::vector<std::string>{
                                         "1A  ?? at 1,1 line 2", "1D  ?? at 1,1 line 2", "2D  ?A? at 2,1 line 2",
                                         "3A  ?A? at 1,2 line 3", "4D  ?? at 3,2 line 3", "5A  ?? at 2,3 line 4"}));
    EXPECT_EQ(p.light_name(2), "2 Down");
    EXPECT_EQ(p.light_at(1, 2, direction_across), 5);
    // Column 2 of row 0 is a block, so no light runs there.
    EXPECT_EQ(p.light_at(2, 0, direction_across), -1);
    EXPECT_EQ(p.light_at(0, 1, direction_down), 1);
    // Cells are numbered row * width + column: column 1 in rows 0 to 2 gives 1, 4, 7.
    EXPECT_EQ(p.problem.lights[2], (std::vector<int>{1, 4, 7}));
}

TEST(Pattern, ADataFilesCluesKeepTheirTextsAndNewLightsGetEmptyOnes) {
    Puzzle in;
    in.width = 3;
    in.height = 2;
    in.title = "T";
    Clue across{direction_across, std::string("Feline"), std::string("C?T"), 0, 0, 1};
    across.source_line = 3;
    Clue down{direction_down, std::string("Bovine"), std::string("OX"), 1, 0, 1};
    down.source_line = 4;
    // Given in the wrong order on purpose: the result lists 1 Across first, and the O of OX fills
    // the gap in C?T.
    in.clues = {down, across};
    const fill::Pattern p = fill::pattern_of(place_puzzle(in));
    EXPECT_EQ(clue_lines(p.puzzle),
              (std::vector<std::string>{"1A Feline COT at 1,1 line 3", "2D Bovine OX at 2,1 line 4"}));
}

}  // namespace
