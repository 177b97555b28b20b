// Runs the generator's stages on the fake host services.
#pragma once

#include <string>

#include "common/tests/fixture.h"
#include "generator/settings.h"
#include "generator/setup_file.h"

class GeneratorTest : public FakeHostTest {
protected:
    void SetUp() override {
        FakeHostTest::SetUp();
        settings = GeneratorSettings{};
        setup_escape = EscapeKind::none;
        // A setup whose every piece shows where it came from.
        setup_strings = {"<0 %s|%s>", "<1>",  "<2 %d %s%s>", "<3>", "[%s ]", "[%s%c]", "%d", "[##]",
                         ":",          "$\n",  "<10 %dx%d>\n", "",  "<12>", "(",     ")",     ",",
                         "see %d %s",  "cf %d %s", "Across", "Down"};
    }
    // A puzzle of `width` x `height` and these clues.
    static void make_puzzle(int width, int height, std::initializer_list<Clue> clues) {
        puzzle = Puzzle{};
        puzzle.width = static_cast<std::int16_t>(width);
        puzzle.height = static_cast<std::int16_t>(height);
        puzzle.title = "Title";
        puzzle.author = "Author";
        for (const Clue& clue : clues) puzzle.clues.push_back(clue);
    }
    // A clue at 0-based column and row.
    static Clue clue(int direction, const char* solution, int column, int row, const char* text = "text") {
        Clue c;
        c.direction = static_cast<std::int16_t>(direction);
        c.solution = solution;
        c.clue_text = text;
        c.column = static_cast<std::int16_t>(column);
        c.row = static_cast<std::int16_t>(row);
        return c;
    }
    std::string err() {
        dos::std_err().flush();
        return fake.stderr_text();
    }
};

#include "generator/grid_checks.h"

// For the stages after the grid: builds it first, its progress lines dropped.
class BuiltGridTest : public GeneratorTest {
protected:
    Grid grid;
    void build() {
        grid = build_grid();
        dos::std_out().flush();
        fake.clear_output();
    }
};
