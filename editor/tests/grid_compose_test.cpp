// Composing in the grid view on the in-memory screen: letters and blocks
// typed in, each symmetry, undo and redo of every step, the cursor's start
// and a larger screen.
#include "common/data_file.h"
#include "editor/grid_view.h"
#include "editor/undo.h"
#include "editor/word_lists.h"
#include "editor_fixture.h"

namespace {

constexpr int F4 = 318, F5 = 319, F6 = 320, HASH = '#', CTRL_Z = key_undo, CTRL_Y = key_redo, RIGHT = key_right, DEL = key_del,
              TAB = key_tab;

class GridCompose : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        forget_changes();
        reset_grid_view();
        forget_grid_lexicon();
    }
    void TearDown() override {
        forget_changes();
        forget_grid_lexicon();
        EditorTest::TearDown();
    }
    void empty_puzzle(int width, int height) {
        puzzle = Puzzle{};
        puzzle.width = static_cast<std::int16_t>(width);
        puzzle.height = static_cast<std::int16_t>(height);
        puzzle.title = "T";
        puzzle.author = "A";
    }
    std::string saved() {
        fake.add_file("/work/CHECK.GRD", "");
        write_data_file("CHECK.GRD");
        return fake.file("/work/CHECK.GRD");
    }
    // The grid as the view shows it: `#` a block, else the letter.
    std::vector<std::string> shown_grid(int width, int height) {
        std::vector<std::string> rows;
        for (int r = 0; r < height; ++r) {
            std::string row;
            for (int c = 0; c < width; ++c) {
                unsigned char letter = static_cast<unsigned char>(display.snapshot()[static_cast<std::size_t>(1 + r)][static_cast<std::size_t>(2 + 2 * c)]);
                row += letter == 0xB1 ? '#' : static_cast<char>(letter);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// A 3 x 3 from nothing: the letters typed row after row, the cursor going
// on to the next light at the end of each; the clues' texts by Enter.
TEST_F(GridCompose, AGridFromNothing) {
    empty_puzzle(3, 3);
    EXPECT_TRUE(run({"catorewet", key_home, ENTER, "Pet", ENTER, ' ', ENTER, "Grass", ENTER, ESC},
                    [] { grid_view(-1); }));
    EXPECT_EQ(saved(),
              "3,3\r\n\"T\",\"A\"\r\nDOWN,\"\",\"ARE\",2,1,2\r\nACROSS,\"Pet\",\"CAT\",1,1,1\r\n"
              "DOWN,\"Grass\",\"COW\",1,1,1\r\nACROSS,\"\",\"ORE\",1,2,4\r\nDOWN,\"\",\"TET\",3,1,3\r\n"
              "ACROSS,\"\",\"WET\",1,3,5\r\n");
    EXPECT_TRUE(editor.changed);
}

// `#` turns the cell and its partners under the symmetry that F6 chose; the
// status shows the symmetry, and the table has a clue for each light.
TEST_F(GridCompose, BlocksWithEachSymmetry) {
    struct Case {
        int f6;  // presses from rotational-180
        const char* name;
        std::vector<std::string> grid;
    } cases[] = {
        {0, "rotational-180", {"#????", "?????", "?????", "?????", "????#"}},
        {1, "rotational-90", {"#???#", "?????", "?????", "?????", "#???#"}},
        {2, "left-right", {"#???#", "?????", "?????", "?????", "?????"}},
        {3, "up-down", {"#????", "?????", "?????", "?????", "#????"}},
        {4, "none", {"#????", "?????", "?????", "?????", "?????"}},
        {5, "rotational-180", {"#????", "?????", "?????", "?????", "????#"}},
    };
    for (const auto& c : cases) {
        SetUp();
        empty_puzzle(5, 5);
        queue({});
        for (int i = 0; i < c.f6; ++i) queue({F6});
        EXPECT_TRUE(run({HASH, SNAPSHOT, ESC}, [] { grid_view(-1); })) << c.name;
        EXPECT_EQ(shown_grid(5, 5), c.grid) << c.name;
        EXPECT_TRUE(snapshot_shows(std::string("F6 blocks: ") + c.name)) << c.name;
        int lights = 0;
        for (const auto& clue : puzzle.clues) lights += clue.solution->size() >= 2;
        EXPECT_EQ(static_cast<int>(puzzle.clues.size()), lights) << c.name;
        // The block again opens the cells: two lights a row and column more.
        EXPECT_TRUE(run({key_home, HASH, SNAPSHOT, ESC}, [] { grid_view(-1); })) << c.name;
        EXPECT_EQ(shown_grid(5, 5), std::vector<std::string>(5, "?????")) << c.name;
        EXPECT_EQ(puzzle.clues.size(), 10u) << c.name;
        TearDown();
    }
    // Rotational-90 is left out on a grid that is not square.
    SetUp();
    empty_puzzle(5, 3);
    EXPECT_TRUE(run({F6, SNAPSHOT, ESC}, [] { grid_view(-1); }));
    EXPECT_TRUE(snapshot_shows("F6 blocks: left-right"));
}

// Each step undone gives the file as it was before it, and redone the file
// after it, byte for byte.
TEST_F(GridCompose, UndoAndRedoOfEachStep) {
    struct Case {
        const char* what;
        std::initializer_list<Key> setup, keys;  // each from the top left
        std::vector<std::string> grid;           // before the step
    } cases[] = {
        {"a letter", {}, {"x"}, {"CAT", "ORE", "WET"}},
        {"a block with its partner", {}, {RIGHT, HASH}, {"CAT", "ORE", "WET"}},
        {"a block opened with its partner", {RIGHT, HASH}, {RIGHT, HASH}, {"C#T", "ORE", "W#T"}},
        {"a cell cleared", {}, {DEL}, {"CAT", "ORE", "WET"}},
        {"a cell cleared by Backspace", {}, {RIGHT, BACKSPACE}, {"CAT", "ORE", "WET"}},
        {"a clue's text", {}, {ENTER, "New", ENTER}, {"CAT", "ORE", "WET"}},
    };
    for (const auto& c : cases) {
        SetUp();
        empty_puzzle(3, 3);
        EXPECT_TRUE(run({"catorewet", ESC}, [] { grid_view(-1); }));
        queue(c.setup);
        EXPECT_TRUE(run({ESC}, [] { grid_view(-1); })) << c.what;
        const std::string before = saved();
        queue(c.keys);
        EXPECT_TRUE(run({ESC}, [] { grid_view(-1); })) << c.what;
        const std::string after = saved();
        EXPECT_NE(after, before) << c.what;
        EXPECT_TRUE(run({CTRL_Z, SNAPSHOT, ESC}, [] { grid_view(-1); })) << c.what;
        EXPECT_EQ(saved(), before) << c.what;
        EXPECT_EQ(shown_grid(3, 3), c.grid) << c.what;
        EXPECT_TRUE(run({CTRL_Y, ESC}, [] { grid_view(-1); })) << c.what;
        EXPECT_EQ(saved(), after) << c.what;
        TearDown();
    }
}

// F2 on a clue opens the view on its first cell, scrolled to it, in its
// direction; the panel shows the lights through the cursor.
TEST_F(GridCompose, TheCursorStartsOnTheClue) {
    puzzle = Puzzle{};
    puzzle.width = 90;
    puzzle.height = 90;
    add_sorted(clue("TOP", "First", 0, 0));
    add_sorted(clue("DEEP", "Far down", 78, 40, direction_down));
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { grid_view(0); }));  // the table: DEEP, TOP
    // The view centred on the clue's first cell, row 79 and column 41.
    EXPECT_TRUE(snapshot_shows("Grid 90 by 90: rows 69-89, columns 31-51")) << display.snapshot()[0];
    EXPECT_TRUE(snapshot_shows("2 Down (4) DEEP"));
    EXPECT_TRUE(snapshot_shows("Far down"));
    EXPECT_TRUE(snapshot_shows("No across light"));
    EXPECT_EQ(display.cursor_row(), 1 + 78 - 68);
    EXPECT_EQ(display.cursor_col(), 1 + 2 * (40 - 30) + 1);
}

// A terminal of 120 x 40 shows 36 rows and 34 cells of the grid and a
// panel of 46 columns.
TEST_F(GridCompose, ALargerScreenShowsMore) {
    TearDown();
    display.set_size(40, 120);
    SetUp();
    puzzle = Puzzle{};
    puzzle.width = 40;
    puzzle.height = 40;
    add_sorted(clue("TOP", "First", 0, 0));
    add_sorted(clue("FAR", "Last", 35, 31));
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { grid_view(-1); }));
    EXPECT_TRUE(snapshot_shows("Grid 40 by 40: rows 1-36, columns 1-34"));
    const auto& rows = display.snapshot();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows[36].substr(1 + 2 * 31, 6), "\xF8" "F A R");  // FAR's cells on the last row in view
    EXPECT_EQ(static_cast<unsigned char>(rows[0][69]), 0xD1);     // the divider after 34 cells
    EXPECT_NE(rows[38].find("Lights 2"), std::string::npos);
}

// A small word list for F4 and F5.
const char* const words = "CAT;60\nCOT;40\nCUT\nORE\nARE\nTET\nWET\nCOW;70\nAWE\nTOT\nOAR\nEWE\n";

// F4 lists the words that fit the light, best first; Enter writes the one
// chosen, one step; Esc writes nothing.
TEST_F(GridCompose, WordsThatFit) {
    fake.add_file("/work/WORDS", words);
    fake.set_environment("GRIDSMITH_WORDS", "/work/WORDS");
    empty_puzzle(3, 1);
    EXPECT_TRUE(run({"c?t", key_home, F4, SNAPSHOT, DOWN, ENTER, ESC}, [] { grid_view(-1); }));
    EXPECT_TRUE(snapshot_shows("Words for 1 Across C?T"));
    EXPECT_TRUE(snapshot_shows("CAT                                60"));
    EXPECT_TRUE(snapshot_shows("COT                                40"));
    EXPECT_FALSE(snapshot_shows("COW"));
    ASSERT_EQ(puzzle.clues.size(), 1u);
    EXPECT_EQ(*puzzle.clues[0].solution, "CUT");  // CAT 60, CUT 50, COT 40: the second
    EXPECT_TRUE(run({F4, ESC, CTRL_Z, ESC}, [] { grid_view(-1); }));
    EXPECT_EQ(*puzzle.clues[0].solution, "C?T");  // Esc wrote nothing; the word was one step
}

// F5 fills every unknown cell, one step; a grid without a fill says why,
// naming the light; without any list, the three ways to get one.
TEST_F(GridCompose, FillAndItsFailures) {
    fake.add_file("/work/WORDS", words);
    fake.set_environment("GRIDSMITH_WORDS", "/work/WORDS");
    empty_puzzle(3, 3);
    EXPECT_TRUE(run({"c", key_home, F5, ESC}, [] { grid_view(-1); }));
    for (const Clue& clue : puzzle.clues) EXPECT_EQ(clue.solution->find('?'), std::string::npos) << *clue.solution;
    EXPECT_EQ(puzzle.clues.size(), 6u);
    EXPECT_TRUE(run({CTRL_Z, SNAPSHOT, ESC}, [] { grid_view(-1); }));
    EXPECT_EQ(shown_grid(3, 3), (std::vector<std::string>{"C??", "???", "???"}));
    // No light of the list begins with X.
    EXPECT_TRUE(run({key_home, "x", F5, SNAPSHOT, ' ', ESC}, [] { grid_view(-1); }));
    EXPECT_TRUE(snapshot_shows("No fill exists: 1 Across X?? has no entry left"));
    EXPECT_EQ(shown_grid(3, 3)[0], "X??");
    // Without a word list.
    TearDown();
    SetUp();
    fake.set_environment("GRIDSMITH_WORDS", "");
    empty_puzzle(3, 3);
    EXPECT_TRUE(run({F5, SNAPSHOT, ' ', F4, ' ', ESC}, [] { grid_view(-1); }));
    EXPECT_TRUE(snapshot_shows("No word list to take words from"));
    EXPECT_TRUE(snapshot_shows("GRIDSMITH_WORDS"));
}

// Esc while the search runs stops it and changes nothing.
TEST_F(GridCompose, EscStopsAFill) {
    fake.add_file("/work/WORDS", words);
    fake.set_environment("GRIDSMITH_WORDS", "/work/WORDS");
    empty_puzzle(3, 3);
    const std::string before = saved();
    display.set_typing_ahead(true);
    EXPECT_TRUE(run({F5, ESC, ESC}, [] { grid_view(-1); }));
    display.set_typing_ahead(false);
    EXPECT_EQ(saved(), before);
    EXPECT_FALSE(can_undo());
}

}  // namespace
