// The clue table following the composed grid: a split, a join, a light
// gone, a new light, a letter typed; the clues of untouched runs kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/grid_view.h"
#include "editor/table_follow.h"

namespace {

// A grid from rows of text: `#` a block, `?` unknown, a letter itself.
Composition grid_of(const std::vector<std::string>& rows) {
    PlacedGrid placed;
    placed.puzzle.height = static_cast<std::int16_t>(rows.size());
    placed.puzzle.width = static_cast<std::int16_t>(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row) {
            Cell cell;
            cell.letter = c == '#' ? ' ' : c;
            placed.grid.push_back(cell);
        }
    return Composition(placed, false);
}

// A clue as one line: "ACROSS 1,1 #1 CARTS "text"" (1-based position).
std::string line_of(const Clue& clue) {
    return std::string(data_file_direction_words[clue.direction]) + " " + std::to_string(clue.column + 1) + "," +
           std::to_string(clue.row + 1) + " #" + std::to_string(clue.number) + " " + clue.solution.value_or("-") +
           " \"" + clue.clue_text.value_or("-") + "\"";
}

std::vector<std::string> lines_of(const Puzzle& table) {
    std::vector<std::string> lines;
    for (const Clue& clue : table.clues) lines.push_back(line_of(clue));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The table a grid makes from nothing, each clue's text naming its start.
Puzzle table_for(const Composition& grid) {
    Puzzle table;
    table.width = static_cast<std::int16_t>(grid.width());
    table.height = static_cast<std::int16_t>(grid.height());
    follow_grid(table, grid, grid);
    for (Clue& clue : table.clues)
        clue.clue_text = std::string(clue.direction == direction_across ? "a" : "d") + std::to_string(clue.column + 1) +
                         std::to_string(clue.row + 1);
    return table;
}

const std::vector<std::string> carts = {"CARTS", "A#O#O", "BIKES"};

TEST(TableFollow, TheTableFollowsEachKindOfChange) {
    struct Case {
        const char* what;
        std::vector<std::string> before, after;
        std::vector<std::string> table;  // after the change, sorted
    } cases[] = {
        {"a block splits a light, and takes a down light's start",
         carts,
         {"CA#TS", "A#O#O", "BIKES"},
         {"ACROSS 1,1 #1 CA \"a11\"", "ACROSS 1,3 #5 BIKES \"a13\"", "ACROSS 4,1 #2 TS \"\"",
          "DOWN 1,1 #1 CAB \"d11\"", "DOWN 3,2 #4 OK \"\"", "DOWN 5,1 #3 SOS \"d51\""}},
        {"a block removed joins two lights",
         {"CA#TS", "A#O#O", "BIKES"},
         {"CA?TS", "A#O#O", "BIKES"},
         {"ACROSS 1,1 #1 CA?TS \"a11\"", "ACROSS 1,3 #4 BIKES \"a13\"", "DOWN 1,1 #1 CAB \"d11\"",
          "DOWN 3,1 #2 ?OK \"\"", "DOWN 5,1 #3 SOS \"d51\""}},
        {"a letter changes the lights through its cell alone",
         carts,
         {"CARTS", "A#O#O", "BXKES"},
         {"ACROSS 1,1 #1 CARTS \"a11\"", "ACROSS 1,3 #4 BXKES \"a13\"", "DOWN 1,1 #1 CAB \"d11\"",
          "DOWN 3,1 #2 ROK \"d31\"", "DOWN 5,1 #3 SOS \"d51\""}},
        {"a light gone: its clue is deleted, the run after it is new",
         carts,
         {"C#RTS", "A#O#O", "BIKES"},
         {"ACROSS 1,3 #4 BIKES \"a13\"", "ACROSS 3,1 #2 RTS \"\"", "DOWN 1,1 #1 CAB \"d11\"",
          "DOWN 3,1 #2 ROK \"d31\"", "DOWN 5,1 #3 SOS \"d51\""}},
        {"a letter cleared to unknown",
         carts,
         {"CARTS", "A#?#O", "BIKES"},
         {"ACROSS 1,1 #1 CARTS \"a11\"", "ACROSS 1,3 #4 BIKES \"a13\"", "DOWN 1,1 #1 CAB \"d11\"",
          "DOWN 3,1 #2 R?K \"d31\"", "DOWN 5,1 #3 SOS \"d51\""}},
    };
    for (const auto& c : cases) {
        Composition before = grid_of(c.before), after = grid_of(c.after);
        Puzzle table = table_for(before);
        follow_grid(table, before, after);
        EXPECT_EQ(lines_of(table), c.table) << c.what;
    }
}

// The clues the change did not touch keep every byte of every field but
// the number; a touched one keeps its text and the blanks of its solution.
TEST(TableFollow, CluesOfUntouchedRunsStayAsTheyAre) {
    Composition before = grid_of(carts), after = grid_of({"CARTS", "A#O#O", "BIKER"});
    Puzzle table = table_for(before);
    for (Clue& clue : table.clues) {
        clue.clue_text = "Odd \"text\" \xE9 of " + *clue.clue_text;
        clue.source_line = 7;
        if (*clue.solution == "BIKES") clue.solution = "bi kes";
        if (*clue.solution == "CARTS") clue.solution = "Carts";  // a letter's case kept
    }
    Puzzle expected = table;
    follow_grid(table, before, after);
    ASSERT_EQ(table.clues.size(), expected.clues.size());
    for (std::size_t i = 0; i < table.clues.size(); ++i) {
        const Clue& got = table.clues[i];
        auto was = std::find_if(expected.clues.begin(), expected.clues.end(), [&](const Clue& e) {
            return e.column == got.column && e.row == got.row && e.direction == got.direction;
        });
        ASSERT_NE(was, expected.clues.end());
        bool touched = got.row == 2 || (got.column == 4 && got.direction == direction_down);
        EXPECT_EQ(got.clue_text, was->clue_text);
        EXPECT_EQ(got.source_line, was->source_line);
        EXPECT_EQ(got.number, was->number);
        if (!touched) {
            EXPECT_EQ(got.solution, was->solution) << line_of(got);
        }
    }
    auto solution_at = [&](int column, int row, int direction) {
        for (const Clue& clue : table.clues)
            if (clue.column == column && clue.row == row && clue.direction == direction) return *clue.solution;
        return std::string("(none)");
    };
    EXPECT_EQ(solution_at(0, 2, direction_across), "bi ker");
    EXPECT_EQ(solution_at(4, 0, direction_down), "SOR");
    EXPECT_EQ(solution_at(0, 0, direction_across), "Carts");
}

// A puzzle without clues is an open grid: one light per row and column,
// numbered as GRD numbers them; a puzzle with clues is its own table.
TEST(TableFollow, APuzzleWithoutCluesIsOneLightPerRowAndColumn) {
    Puzzle empty;
    empty.width = 3;
    empty.height = 2;
    EXPECT_EQ(lines_of(table_of_grid(empty)),
              (std::vector<std::string>{"ACROSS 1,1 #1 ??? \"\"", "ACROSS 1,2 #4 ??? \"\"", "DOWN 1,1 #1 ?? \"\"",
                                        "DOWN 2,1 #2 ?? \"\"", "DOWN 3,1 #3 ?? \"\""}));
    Puzzle one = empty;
    one.clues.push_back(Clue{direction_across, std::string("x"), std::string("CAT"), 0, 0, 0});
    EXPECT_EQ(lines_of(table_of_grid(one)), lines_of(one));
}

// The separators of a solution stay when the letters still fit them.
TEST(TableFollow, FittedSolutions) {
    struct Case {
        std::optional<std::string> solution;
        const char* letters;
        const char* fitted;
    } cases[] = {
        {std::string("ICE CREAM"), "ICECREAK", "ICE CREAK"},
        {std::string("ICE CREAM"), "ICECREAMS", "ICECREAMS"},
        {std::string("o'clock"), "OCLOCK", "o'clock"},
        {std::string("o'clock"), "OCLOCX", "o'clocx"},
        {std::nullopt, "AB", "AB"},
        {std::string("A?C"), "ABC", "ABC"},
    };
    for (const auto& c : cases) EXPECT_EQ(fitted_solution(c.solution, c.letters), c.fitted) << c.letters;
}

}  // namespace
