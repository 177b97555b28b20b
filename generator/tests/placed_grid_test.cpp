#include "generator/placed_grid.h"

#include "generator/grid_report.h"

#include <gtest/gtest.h>

#include "generator/tests/generator_fixture.h"

namespace {

class PlacedGridTest : public GeneratorTest {
protected:
    // A clue read from `line` of a data file (its solution at column 12).
    static Clue at_line(Clue c, int line) {
        c.source_line = line;
        c.source_column = 12;
        return c;
    }
    static std::string row_text(const PlacedGrid& placed, int row) {
        std::string text;
        for (int c = 0; c < placed.puzzle.width; ++c)
            text += placed.grid[static_cast<std::size_t>(c + row * placed.puzzle.width)].letter;
        return text;
    }
    static std::vector<std::string> messages(const PlacedGrid& placed) {
        std::vector<std::string> result;
        for (const Fault& f : placed.faults) result.push_back(std::to_string(f.line) + ": " + f.message);
        return result;
    }
};

// A `?` is a cell still to fill: it meets any letter of a crossing word,
// the cell holds the known letter, and each clue with one is a fault that
// says how much is left.
TEST_F(PlacedGridTest, UnknownLettersAreCellsStillToFill) {
    make_puzzle(6, 3, {at_line(clue(0, "C?T", 0, 0), 3), at_line(clue(1, "?AR", 0, 0), 4),
                       at_line(clue(1, "T??", 2, 0), 5), at_line(clue(0, "R??", 0, 2), 6),
                       at_line(clue(0, "A?", 4, 1), 7)});
    const PlacedGrid placed = place_puzzle(puzzle);
    EXPECT_EQ(messages(placed), (std::vector<std::string>{
                                    "3: 1 of 3 letters of 1 Across are not yet filled",
                                    "4: 1 of 3 letters of 1 Down are not yet filled",
                                    "5: 2 of 3 letters of 2 Down are not yet filled",
                                    "7: 1 of 2 letters of 3 Across are not yet filled",
                                    "6: 2 of 3 letters of 4 Across are not yet filled",
                                }));
    EXPECT_TRUE(placed.clashes.empty());
    EXPECT_EQ(row_text(placed, 0), "C?T   ");
    EXPECT_EQ(row_text(placed, 1), "A ? A?");
    EXPECT_EQ(row_text(placed, 2), "R??   ");
    const GridReport report = grid_report(placed);
    EXPECT_EQ(report.unfilled, 5);
    EXPECT_TRUE(report.duplicates.empty());
    // A known letter still clashes with another known one, not with `?`.
    make_puzzle(3, 3, {at_line(clue(0, "C?T", 0, 0), 3), at_line(clue(1, "DOG", 0, 0), 4)});
    const PlacedGrid clash = place_puzzle(puzzle);
    ASSERT_EQ(clash.clashes.size(), 1u);
    EXPECT_EQ(fault_description(clash, clash.faults[1]),
              "Cannot place `DOG' at 0, 0: occupied cell (character 1); the cell holds the C of `C?T' (line 3)");
}

TEST_F(PlacedGridTest, EveryFaultOfTheGridInOneRun) {
    // In a 7 x 7 grid: TAR clashes with CAT, EEL with ANT, MEN with MAN
    // (which also start in the same cell); XY runs off the grid, B-D is no
    // word; the down words AB and C stand side by side: AC is a phantom.
    make_puzzle(7, 7, {at_line(clue(0, "CAT", 0, 0), 3), at_line(clue(1, "TAR", 0, 0), 4),
                       at_line(clue(1, "ANT", 5, 0), 5), at_line(clue(0, "EEL", 4, 2), 6),
                       at_line(clue(1, "AB", 3, 4), 7), at_line(clue(1, "C", 4, 4), 8),
                       at_line(clue(0, "XY", 6, 3), 9), at_line(clue(0, "B-D", 5, 5), 10),
                       at_line(clue(0, "MAN", 0, 6), 11), at_line(clue(0, "MEN", 0, 6), 12)});
    const PlacedGrid placed = place_puzzle(puzzle);
    EXPECT_EQ(messages(placed), (std::vector<std::string>{
                                    "10: Invalid solution B-D to clue text",
                                    "12: Duplicate placing at 0, 6, ACROSS: MEN and MAN",
                                    "4: Cannot place `TAR' at 0, 0: occupied cell (character 1)",
                                    "6: Cannot place `EEL' at 4, 2: occupied cell (character 2)",
                                    "9: Word XY does not fit at 6, 3!",
                                    "12: Cannot place `MEN' at 0, 6: occupied cell (character 2)",
                                }));
    EXPECT_EQ(placed.faults[2].column, 12);
    // The clashes name both words; the cell keeps the first word's letter.
    auto solution = [&](std::size_t i) { return *placed.puzzle.clues[i].solution; };
    std::vector<std::string> clashes;
    for (const Clash& c : placed.clashes)
        clashes.push_back(solution(c.word) + "/" + solution(c.other) + " at " + std::to_string(c.column) + "," +
                          std::to_string(c.row));
    EXPECT_EQ(clashes, (std::vector<std::string>{"TAR/CAT at 0,0", "EEL/ANT at 5,2", "MEN/MAN at 1,6"}));
    EXPECT_EQ(fault_description(placed, placed.faults[3]),
              "Cannot place `EEL' at 4, 2: occupied cell (character 2); the cell holds the T of `ANT' (line 5)");
    EXPECT_EQ(fault_description(placed, placed.faults[4]), "Word XY does not fit at 6, 3!");
    EXPECT_EQ(row_text(placed, 0), "CAT  A ");
    EXPECT_EQ(row_text(placed, 2), "R   ETL");
    EXPECT_EQ(row_text(placed, 5), "   B   ");  // B-D is left out
    EXPECT_EQ(row_text(placed, 6), "MAN    ");
    std::vector<std::string> unplaced;
    for (std::size_t i : placed.unplaced) unplaced.push_back(solution(i));
    EXPECT_EQ(unplaced, (std::vector<std::string>{"B-D", "XY"}));
    ASSERT_EQ(placed.phantoms.size(), 1u);
    EXPECT_EQ(placed.phantoms[0].word, "AC");
    // The caller's puzzle is left as it was.
    EXPECT_EQ(*puzzle.clues[1].solution, "TAR");
}

// Each fault that ends GRD is also the first fault place_puzzle reports,
// with the same text.
TEST_F(PlacedGridTest, FirstFaultIsGrdsFatalOne) {
    struct Case {
        int width, height;
        std::vector<Clue> clues;
    } cases[] = {
        {5, 5, {clue(0, "CAT", 0, 1), clue(0, "LONGER", 1, 0)}},
        {5, 5, {clue(0, "CAT", 0, 1), clue(0, "AB", 1, 1)}},
        {5, 5, {clue(0, "CAT", 0, 1), clue(1, "Q", 1, 0)}},
        {5, 5, {clue(0, "CAT", 0, 1), clue(1, "ZZ", 0, 1)}},
        {5, 5, {clue(1, "AB", 0, 0), clue(0, "CDE", 0, 2)}},  // found by the second pass
        {5, 5, {clue(1, "ONE", 1, 1), clue(1, "TWO", 1, 1)}},
        {9, 1, {clue(0, "OK", 0, 0), clue(0, "R2D2", 3, 0, "Some clue")}},
        {128, 128, {}},
        {0, 3, {}},
    };
    for (const Case& c : cases) {
        make_puzzle(c.width, c.height, {});
        puzzle.clues = c.clues;
        const PlacedGrid placed = place_puzzle(puzzle, data_file_direction_words);
        setup_strings[setup_across_word] = "ACROSS";
        setup_strings[setup_down_word] = "DOWN";
        fake.clear_output();
        ASSERT_EQ(exit_status_of([] { build_grid(); }), 1);
        ASSERT_FALSE(placed.faults.empty()) << err();
        EXPECT_EQ("\n" + placed.faults[0].message + "\n", err());
    }
}

TEST_F(PlacedGridTest, NumbersAndPhantomsAsGrdFindsThem) {
    make_puzzle(6, 6, {clue(1, "ABC", 0, 0), clue(1, "XYZ", 1, 2), clue(1, "P", 3, 4), clue(1, "QR", 4, 4),
                       clue(1, "S", 5, 4), clue(0, "AT", 4, 0), clue(1, "TO", 5, 0)});
    const PlacedGrid placed = place_puzzle(puzzle);
    EXPECT_TRUE(placed.faults.empty());
    ASSERT_EQ(placed.phantoms.size(), 2u);
    EXPECT_EQ(placed.phantoms[0].word, "CX");
    EXPECT_EQ(placed.phantoms[0].column, 0);
    EXPECT_EQ(placed.phantoms[0].row, 2);
    EXPECT_EQ(placed.phantoms[0].direction, direction_across);
    EXPECT_EQ(placed.phantoms[1].word, "PQS");
    // GRD numbers and reports the same on the program's puzzle.
    fake.clear_output();
    Grid grid = build_grid();
    std::vector<int> grd_numbers, numbers;
    for (const Clue& c : puzzle.clues) grd_numbers.push_back(c.number);
    for (const Clue& c : placed.puzzle.clues) numbers.push_back(c.number);
    EXPECT_EQ(numbers, grd_numbers);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_NE(out().find("- Found at 2, 0: CX\n- Found at 4, 3: PQS\n"), std::string::npos);
    for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(grid[i].letter, placed.grid[i].letter) << i;
}

TEST_F(PlacedGridTest, WordsEndToEndAreOneFaultNamingBoth) {
    // DEF starts right after ABC; Z stands right before XY. Each pair is
    // found from both sides (the second pass finds ABC's), reported once.
    make_puzzle(9, 2, {clue(0, "ABC", 0, 0), clue(0, "DEF", 3, 0), clue(0, "XY", 1, 1), clue(0, "Z", 0, 1)});
    const PlacedGrid placed = place_puzzle(puzzle);
    std::vector<std::string> described;
    for (const Fault& f : placed.faults) described.push_back(fault_description(placed, f));
    EXPECT_EQ(described, (std::vector<std::string>{
                             "Cannot place `DEF' at 3, 0: no preceeding blank cell; the cell holds the C of `ABC'",
                             "Cannot place `XY' at 1, 1: no preceeding blank cell; the cell holds the Z of `Z'",
                         }));
    EXPECT_EQ(row_text(placed, 0), "ABCDEF   ");  // placed as far as they go
}

TEST_F(PlacedGridTest, AGridThatCannotBeHeldHasNoCells) {
    make_puzzle(200, 100, {clue(0, "CAT", 0, 0)});
    const PlacedGrid placed = place_puzzle(puzzle);
    EXPECT_FALSE(placed.has_grid());
    ASSERT_EQ(placed.faults.size(), 1u);
    EXPECT_EQ(placed.faults[0].kind, FaultKind::grid_size);
    EXPECT_EQ(placed.faults[0].line, 0);
}

}  // namespace
