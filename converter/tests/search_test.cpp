/*
 * Checks which clues locate_solutions places and what it warns about. Each test hands text rows
 * and solutions to the fixture's search, which fills the matrix and the clue table and runs
 * locate_solutions; positions are then read back through at and warnings through err(). Warnings
 * about runs without a clue come first, then those about clues without a position.
 */
#include "converter/solution_search.h"

#include <string>
#include <vector>

#include "converter/tests/fixture.h"

namespace {

// Column and row count from 0; a clue without a position reads as direction 0 with -1 for both.
struct Placed {
    int direction, column, row;
    bool operator==(const Placed&) const = default;
};

// The matrix and the clue table live in the fixture, and search only appends to them, so a second
// search in one test has to empty them first.
class Search : public ConverterTest {
protected:
    // Lays out the rows (padded with blanks to the longest) as the matrix and
    // the solutions as the clue table, then searches.
    void search(const std::vector<std::string>& rows, const std::vector<std::string>& solutions) {
        std::size_t width = 0;
        for (const auto& r : rows) width = std::max(width, r.size());
        puzzle.width = static_cast<std::int16_t>(width);
        puzzle.height = static_cast<std::int16_t>(rows.size());
        for (const auto& r : rows) {
            // Short rows are filled up so that the cell at column c of row r is always element r *
            // width + c.
            for (std::size_t c = 0; c < width; ++c) matrix.push_back(Cell{c < r.size() ? r[c] : ' ', 0});
        }
        for (const auto& s : solutions) {
            Clue clue;
            clue.solution = s;
            add_clue(clue);
        }
        locate_solutions(matrix);
    }
    Placed at(std::size_t i) {
        const Clue& c = puzzle.clues[i];
        return {c.direction, c.column, c.row};
    }
    std::vector<Cell> matrix;
};

TEST_F(Search, WordsAcrossInARow) {
    search({"CAT DOG CAT"}, {"CAT", "DOG"});
    // The runs start at columns 0, 4 and 8, so the second CAT replaces column 0 with 8.
    EXPECT_EQ(at(0), (Placed{0, 8, 0})) << "the last occurrence wins";
    EXPECT_EQ(at(1), (Placed{0, 4, 0}));
    EXPECT_EQ(err(), "");
}

TEST_F(Search, AcrossAndDownWithWarningsForWordsWithoutClues) {
    // C A T
    // O . O
    // W E N
    search({"CAT", "O#O", "WEN"}, {"COW", "TON", "WEN"});
    EXPECT_EQ(at(0), (Placed{1, 0, 0}));
    EXPECT_EQ(at(1), (Placed{1, 2, 0}));
    EXPECT_EQ(at(2), (Placed{0, 0, 2}));
    // The lone letters O, A and E between the black squares draw no warning.
    EXPECT_EQ(err(), "Warning: solution CAT not found\n");
}

TEST_F(Search, TheRulesOfTheSearch) {
    // AB runs across in row 0 and down in column 3.
    search({"AB#A#", "## B#", "ab###"}, {"AB", "AB", "ABC", "A B", "X"});
    EXPECT_EQ(at(0), (Placed{1, 3, 0})) << "down words come after across words";
    EXPECT_EQ(at(1), (Placed{0, -1, -1})) << "the second of equal solutions has no position";
    EXPECT_EQ(at(2), (Placed{0, -1, -1})) << "a solution longer than every run";
    EXPECT_EQ(at(3), (Placed{0, -1, -1})) << "a solution holding a blank";
    EXPECT_EQ(at(4), (Placed{0, -1, -1})) << "single letters are not looked up";
    EXPECT_EQ(err(),
              "Warning: solution ab not found\n"  // the matrix keeps its case
              "Warning: no position found for solution AB\n"
              "Warning: no position found for solution ABC\n"
              "Warning: no position found for solution A B\n"
              "Warning: no position found for solution X\n");
}

TEST_F(Search, ARunMatchesOnlyWhole) {
    // CAT begins the run CATS and ATS ends it, yet neither is placed.
    search({"CATS", "    "}, {"CAT", "ATS"});
    EXPECT_EQ(err(), "Warning: solution CATS not found\n"
                     "Warning: no position found for solution CAT\n"
                     "Warning: no position found for solution ATS\n");
}

TEST_F(Search, AnEmptyMatrixPlacesNothing) {
    search({}, {"AB"});
    EXPECT_EQ(at(0), (Placed{0, -1, -1}));
}

TEST_F(Search, AWordLongerThan255LettersMatchesNothing) {
    // One column of 300 letters: a single run down, and across nothing but single letters.
    std::vector<std::string> rows(300, "A");
    search(rows, {std::string(300, 'A'), std::string(255, 'A')});
    EXPECT_EQ(err(), "Warning: solution " + std::string(300, 'A') + " not found\n" +
                         "Warning: no position found for solution " + std::string(300, 'A') + "\n" +
                         "Warning: no position found for solution " + std::string(255, 'A') + "\n");
    std::vector<std::string> exact(255, "A");
    // The clue of 300 letters must be gone, since at(0) is to read the new one.
    SetUp();
    matrix.clear();
    search(exact, {std::string(255, 'A')});
    EXPECT_EQ(at(0), (Placed{1, 0, 0}));
}

}  // namespace
