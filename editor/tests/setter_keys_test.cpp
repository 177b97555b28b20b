// The keys for today's setter: undo and redo, the list keeping its place,
// finding a clue, help on every screen and the grid view, on the in-memory
// screen.
#include <fstream>
#include <sstream>

#include "common/data_file.h"
#include "editor/clue_list.h"
#include "editor/find.h"
#include "editor/forms.h"
#include "editor/grid_view.h"
#include "editor/loading.h"
#include "editor/main_menu.h"
#include "editor/undo.h"
#include "editor_fixture.h"
#include "windows/help.h"

namespace {

constexpr int RIGHT_KEY = key_right;
constexpr int CTRL_Z = key_undo, CTRL_Y = key_redo, F1 = key_f1, F2 = key_f2, F3 = key_f3;
enum { LOAD = 0, SAVE = 1, SAVE_AS = 2, ABANDON = 3, ADD = 4, LIST = 5, CROSSWORD = 6, QUIT = 7 };

const char* const pets =
    "3,3\r\n\"Pets\",\"Ann\"\r\nACROSS,\"Feline\",\"CAT\",1,1,1\r\nDOWN,\"Milk\",\"COW\",1,1,1\r\n"
    "DOWN,\"Bath\",\"TUB\",3,1,2\r\n";

class SetterKeys : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        forget_changes();
        editor.data_file = "PETS.GRD";
        fake.add_file("/work/PETS.GRD", pets);
        fake.add_file("/work/OTHER.GRD", "5,5\r\n\"Other\",\"Bob\"\r\nACROSS,\"Bee\",\"BEE\",1,1,1\r\n");
    }
    void TearDown() override {
        forget_changes();
        EditorTest::TearDown();
    }
    void load_pets() {
        display.queue_keys({' '});
        load_in_window("PETS.GRD");
    }
    void choose(int item) {
        for (int i = 0; i < item; ++i) queue({DOWN});
        queue({ENTER});
    }
    // The data file as a save of the puzzle now would write it.
    std::string saved() {
        fake.add_file("/work/CHECK.GRD", "");
        write_data_file("CHECK.GRD");
        return fake.file("/work/CHECK.GRD");
    }
};

// Every kind of step taken back and done again, the saved file compared
// byte for byte with the file as it was.
TEST_F(SetterKeys, UndoAndRedoOfEveryKindOfStep) {
    load_pets();
    const std::string original = saved();
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;  // from the main menu, back to it
        bool empties = false;             // the table is empty after the step
    } cases[] = {
        {"a clue form", {DOWN, DOWN, DOWN, DOWN, DOWN, ENTER, ENTER, ENTER, ENTER, key_end, "s", ENTER, ENTER,
                         ENTER, ENTER, ESC}},
        {"a deletion", {DOWN, DOWN, DOWN, DOWN, DOWN, ENTER, DOWN, ENTER, DOWN, ENTER, ESC}},
        {"an added clue", {DOWN, DOWN, DOWN, DOWN, ENTER, "EWE", ENTER, "Sheep", ENTER, DOWN, "2", ENTER, DOWN,
                           "2", ENTER, ENTER}},
        {"the puzzle form", {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER, DOWN, "4", ENTER, ENTER, ENTER, ENTER}},
        {"an abandon", {DOWN, DOWN, DOWN, ENTER, DOWN, ENTER}, true},
        {"a load with the table emptied", {ENTER, DOWN, ENTER, DOWN, DOWN, ENTER, ENTER, ' ', ESC}},
        {"a load added to the table", {ENTER, ENTER, DOWN, DOWN, ENTER, ENTER, ' ', ESC}},
    };
    for (const auto& c : cases) {
        queue(c.keys);
        queue({CTRL_Z});
        choose(QUIT);
        queue({DOWN, ENTER});  // undo sets the changed flag: Quit asks
        editor.changed = false;
        main_menu();
        EXPECT_EQ(display.keys_left(), 0u) << c.what;
        EXPECT_EQ(saved(), original) << c.what;
        EXPECT_TRUE(editor.changed) << c.what;
        queue({CTRL_Y, CTRL_Y});  // the second has nothing to redo
        choose(QUIT);
        if (!c.empties) queue({DOWN, ENTER});  // an empty table is left without a question
        main_menu();
        EXPECT_NE(saved(), original) << c.what;
        queue({CTRL_Z});
        choose(QUIT);
        queue({DOWN, ENTER});
        main_menu();
        EXPECT_EQ(saved(), original) << c.what;
    }
    // The load from the command line is the starting state: nothing more to undo.
    queue({CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z});
    choose(QUIT);
    queue({DOWN, ENTER});
    main_menu();
    EXPECT_EQ(saved(), original);
}

// The clue list's highlighted solution as the display shows it.
std::string highlighted_solution(const video::MemoryScreen& d) {
    for (int row = 0; row < 25; ++row)
        if ((d.shown(row, 8) >> 8) == (4 ^ 0x77)) return d.shown_text(row).substr(8, 3);
    return {};
}

TEST_F(SetterKeys, UndoInTheClueListShowsTheTableAsItWas) {
    load_pets();
    // Delete TUB (the list then stands on COW, the last); Ctrl-Z brings it
    // back and the list shows it; Ctrl-Y deletes it again.
    EXPECT_TRUE(run({DOWN, DOWN, ENTER, DOWN, ENTER, SNAPSHOT, CTRL_Z, SNAPSHOT, ESC}, clue_list));
    EXPECT_TRUE(snapshot_shows("\"TUB\""));
    EXPECT_EQ(puzzle.clues.size(), 3u);
    EXPECT_TRUE(run({CTRL_Y, ESC}, clue_list));
    EXPECT_EQ(puzzle.clues.size(), 2u);
    // On the last clue, an undo that takes it away leaves the list open, on
    // the new last clue.
    {
        UndoStep step;
        add_sorted(clue("ZOO", "Animals", 1, 0));
    }
    std::string shown;
    display.on_read([&](const video::MemoryScreen& d) {
        if (d.keys_left() == 1) shown = highlighted_solution(d);
    });
    EXPECT_TRUE(run({key_end, CTRL_Z, ESC}, clue_list));
    display.on_read(nullptr);
    EXPECT_EQ(puzzle.clues.size(), 2u);
    EXPECT_EQ(shown, "COW");
}

// Letters typed in the grid view change solutions and so the list's order:
// back in the list, every line shows the table as it is now, the list stands
// on the clue F2 was pressed on, and Enter edits the clue it shows.
TEST_F(SetterKeys, TheListShowsTheTableTheGridViewLeft) {
    struct Case {
        const char* name;
        std::initializer_list<Key> in_view;  // from F2 on the list's line to Esc
        int line;                            // the list's line F2 is pressed on
        const char* shown;                   // the highlighted solution after
        const char* gone;                    // a solution no longer in the table
    } cases[] = {
        // CAT becomes ZAT and COW ZOW: the table reads TUB, ZAT, ZOW.
        {"first cell retyped", {"Z", ESC}, 0, "ZAT", "\"CAT\""},
        // TUB becomes TUG, and stays last.
        {"last cell retyped", {key_down, key_down, "G", ESC}, 2, "TUG", "\"TUB\""},
    };
    for (const auto& c : cases) {
        SetUp();
        load_pets();  // CAT Feline, COW Milk, TUB Bath
        for (int i = 0; i < c.line; ++i) queue({DOWN});
        queue({F2});
        queue(c.in_view);
        std::string shown;
        const std::size_t after_view = 6;  // the keys from the first SNAPSHOT on
        display.on_read([&](const video::MemoryScreen& d) {
            if (d.keys_left() == after_view) shown = highlighted_solution(d);
        });
        queue({SNAPSHOT, ENTER, ENTER, SNAPSHOT, ESC, ESC});
        clue_list();
        display.on_read(nullptr);
        EXPECT_EQ(display.keys_left(), 0u) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(snapshot_shows(std::string("> ") + c.shown)) << c.name << ": the form edits another clue";
        for (const auto& clue : puzzle.clues) EXPECT_NE("\"" + *clue.solution + "\"", c.gone) << c.name;
        TearDown();
    }
}

TEST_F(SetterKeys, AtLeastAHundredStepsAreKept) {
    for (int i = 0; i < 120; ++i) {
        UndoStep step;
        add_sorted(clue(("W" + std::to_string(i)).c_str(), "c", 0, 0));
    }
    int undone = 0;
    while (undo_change()) ++undone;
    EXPECT_GE(undone, 100);
    EXPECT_EQ(puzzle.clues.size(), 120u - static_cast<std::size_t>(undone));
    EXPECT_FALSE(undo_change());  // nothing left: nothing happens
}

// After the clue form or a deletion the list opens again on that clue, or
// on the one after the deleted clue.
TEST_F(SetterKeys, TheListKeepsItsPlace) {
    load_pets();  // CAT, COW, TUB
    std::string shown;
    display.on_read([&](const video::MemoryScreen& d) {
        if (d.keys_left() == 1) shown = highlighted_solution(d);
    });
    // COW's form confirmed as it was: the list is on COW again.
    EXPECT_TRUE(run({DOWN, ENTER, ENTER, ENTER, ENTER, ENTER, ENTER, ENTER, ESC}, clue_list));
    EXPECT_EQ(shown, "COW");
    // CAT deleted: the list is on the clue after it.
    EXPECT_TRUE(run({ENTER, DOWN, ENTER, ESC}, clue_list));
    EXPECT_EQ(shown, "COW");
    // The last clue deleted: the list is on the new last.
    EXPECT_TRUE(run({DOWN, ENTER, DOWN, ENTER, ESC}, clue_list));
    EXPECT_EQ(shown, "COW");
    display.on_read(nullptr);
}

TEST_F(SetterKeys, FindMovesToTheNextClueThatHoldsTheText) {
    load_pets();  // CAT Feline, COW Milk, TUB Bath
    std::vector<std::string> found;
    display.on_read([&](const video::MemoryScreen& d) {
        if (d.keys_left() == 12 || d.keys_left() == 10 || d.keys_left() == 8) found.push_back(highlighted_solution(d));
    });
    // "T" ignoring case from COW: TUB; F3 and Enter: round to CAT, then TUB.
    // "zz" finds nothing and says so.
    EXPECT_TRUE(run({DOWN, F3, DOWN, "T", ENTER, F3, ENTER, F3, ENTER, F3, DOWN, "zz", ENTER, SNAPSHOT, ' ', ESC},
                    clue_list));
    display.on_read(nullptr);
    EXPECT_EQ(found, (std::vector<std::string>{"TUB", "CAT", "TUB"}));
    EXPECT_TRUE(snapshot_shows("No clue holds \"zz\""));
    EXPECT_TRUE(holds_text("Caf\xc3\xa9", folded("CAF\xc3\x89")));  // Latin-1 letters fold too
    EXPECT_FALSE(holds_text("Cafe", folded("caf\xc3\xa9")));
}

// The text a search did not find is shown in whole characters: an accented
// one longer in bytes than in characters is never cut inside a character.
TEST_F(SetterKeys, AnAccentedTextFoundNowhereIsShownWhole) {
    TearDown();
    display.set_utf8(true);
    SetUp();
    load_pets();
    queue({F3, DOWN});  // the text offered emptied
    display.queue_typed(U"x" + std::u32string(39, U'\u00e9'));
    queue({ENTER, SNAPSHOT, ' ', ESC});
    clue_list();
    EXPECT_EQ(display.keys_left(), 0u);
    EXPECT_TRUE(snapshot_shows("No clue holds \"x" + std::string(39, '\x82') + "\""));
}

// F1 on every screen: a window listing its keys, and the screen given back,
// its cursor where it stood.
TEST_F(SetterKeys, HelpOnEveryScreen) {
    struct Case {
        const char* screen;
        std::initializer_list<Key> to;    // from the main menu to the screen
        std::initializer_list<Key> back;  // from the screen back to the main menu
        const char* shows;
    } cases[] = {
        {"main menu", {}, {}, "Keys of the main menu"},
        {"clue list", {DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}, {ESC}, "Keys of the clue list"},
        {"question", {DOWN, DOWN, DOWN, ENTER}, {ESC}, "Keys of a question"},
        {"text field", {DOWN, DOWN, DOWN, DOWN, ENTER}, {ESC}, "Keys of a text field"},
        {"number field", {DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER}, {ESC}, "Keys of a number field"},
        {"file selector", {DOWN, DOWN, ENTER}, {ESC}, "Keys of the file selector"},
        {"grid view", {F2}, {ESC}, "Keys of the grid view"},
        {"error window", {DOWN, DOWN, DOWN, DOWN, DOWN, ENTER, F3, DOWN, "qq", ENTER}, {' ', ESC},
         "Keys of the error window"},
    };
    auto rows = [&] {
        std::vector<std::string> r;
        for (int row = 0; row < 25; ++row) r.push_back(display.shown_text(row));
        r.push_back("cursor " + std::to_string(display.cursor_row()) + "," + std::to_string(display.cursor_col()));
        return r;
    };
    for (const auto& c : cases) {
        SetUp();
        load_pets();
        queue(c.to);
        std::size_t before_f1 = display.keys_left();
        queue({F1, 'x'});
        queue(c.back);
        choose(QUIT);
        std::size_t at_f1 = display.keys_left() - before_f1;
        std::vector<std::string> before, during, after;
        display.on_read([&](const video::MemoryScreen& d) {
            if (d.keys_left() == at_f1) before = rows();
            if (d.keys_left() == at_f1 - 1) during = rows();
            if (d.keys_left() == at_f1 - 2) after = rows();
        });
        main_menu();
        display.on_read(nullptr);
        EXPECT_EQ(display.keys_left(), 0u) << c.screen;
        std::string shown;
        for (const auto& row : during) shown += row;
        EXPECT_NE(shown.find(c.shows), std::string::npos) << c.screen;
        EXPECT_NE(shown.find("F1 "), std::string::npos) << c.screen;
        EXPECT_EQ(before, after) << c.screen;
        TearDown();
    }
}

// The grid view of a corpus puzzle shows its published grid.
TEST_F(SetterKeys, TheGridViewShowsAPublishedGrid) {
    std::ifstream data(GRIDSMITH_CORPUS "/BP001.GRD", std::ios::binary), solved(GRIDSMITH_CORPUS "/BP001.SOL");
    if (!data || !solved) GTEST_SKIP() << "no corpus at " << GRIDSMITH_CORPUS;
    std::stringstream bytes;
    bytes << data.rdbuf();
    fake.add_file("/work/BP001.GRD", bytes.str());
    display.queue_keys({' '});
    load_in_window("BP001.GRD");
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { grid_view(-1); }));
    const auto& rows = display.snapshot();
    std::string line;
    for (int row = 1; std::getline(solved, line); ++row) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        std::string shown;
        for (std::size_t c = 0; c < line.size(); ++c) {
            unsigned char letter = static_cast<unsigned char>(rows[static_cast<std::size_t>(row)][2 + 2 * c]);
            shown += letter == 0xB1 ? '.' : static_cast<char>(letter);
        }
        EXPECT_EQ(shown, line) << "row " << row;
    }
    EXPECT_TRUE(snapshot_shows("Every word placed"));
    EXPECT_TRUE(snapshot_shows("Faults 0 Symmetry rotational-180"));
}

// A clash in the contrasting attribute, a word off the grid and one without
// a blank after it listed, the highlighted clue's cells marked.
TEST_F(SetterKeys, TheGridViewShowsClashesAndWordsItCannotPlace) {
    fake.add_file("/work/BAD.GRD",
                  "5,3\r\n\"Bad\",\"Me\"\r\nACROSS,\"a\",\"CAT\",1,1,1\r\nDOWN,\"b\",\"CUB\",1,1,1\r\n"
                  "ACROSS,\"c\",\"BAD\",1,3,3\r\nACROSS,\"d\",\"OFFSIDE\",1,99,4\r\nDOWN,\"e\",\"TOP\",3,1,2\r\n");
    display.queue_keys({' '});
    load_in_window("BAD.GRD");
    // The table: BAD, CAT, CUB, OFFSIDE, TOP. Placed in reading order, TOP
    // comes before BAD, whose D then clashes with TOP's P at 3,3.
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { grid_view(1); }));
    EXPECT_TRUE(snapshot_shows("OFFSIDE 1,99 ACROSS: off the grid"));
    EXPECT_TRUE(snapshot_shows("BAD 1,3 ACROSS: clashes"));
    EXPECT_TRUE(snapshot_shows("Faults 2"));
    // The display still shows the view as it was at the last key.
    auto attribute = [&](int column, int row) { return display.shown(1 + row, 2 + 2 * column) >> 8; };
    EXPECT_EQ(display.shown(3, 6) & 0xFF, 'P');  // the letter placed first stays
    EXPECT_EQ(attribute(2, 2), 0x4F);            // the clash
    EXPECT_EQ(attribute(0, 0), 0x70 ^ 0x77);     // CAT, highlighted
    EXPECT_EQ(attribute(2, 0), 0x70 ^ 0x77);
    EXPECT_EQ(attribute(0, 1), 0x70);            // CUB's U, not
}

// The largest legal grid scrolls: the arrow keys by a cell, PgDn by a page
// of rows, End to the bottom right corner; the title says which part shows.
TEST_F(SetterKeys, ALargeGridScrolls) {
    puzzle = Puzzle{};
    puzzle.width = 127;
    puzzle.height = 129;
    add_sorted(clue("TOP", "a", 0, 0));
    add_sorted(clue("END", "b", 128, 124));
    EXPECT_TRUE(run({DOWN, RIGHT_KEY, key_page_down, key_end, SNAPSHOT, ESC},
                    [] { grid_view(-1); }));
    EXPECT_TRUE(snapshot_shows("Grid 127 by 129: rows 109-129, columns 107-127"));
    const auto& rows = display.snapshot();
    EXPECT_EQ(rows[21].substr(1, 42).substr(36), "\xF8" "E N D");  // END's cells in the last three columns
}

// A large grid symmetric every way has figures and names too long for the
// status line together: the names stand in the panel, and the status line
// is never cut short.
TEST_F(SetterKeys, SymmetriesThatDoNotFitTheStatusLineStandInThePanel) {
    puzzle = Puzzle{};
    puzzle.width = 127;
    puzzle.height = 129;
    const std::string row_of_letters(127, 'A');
    for (int row = 0; row < 129; row += 2) add_sorted(clue(row_of_letters.c_str(), "c", row, 0));
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { grid_view(-1); }));
    const std::string status = display.snapshot()[23].substr(1, 78);
    EXPECT_EQ(status.find("Lights 65 Blocks 8128 Unchecked 8255 Regions 65 Faults 0 Symmetry "), 0u) << status;
    EXPECT_EQ(status.back(), ' ') << "the status line is cut: " << status;
    EXPECT_TRUE(snapshot_shows("Symmetry: rotational-180"));
}

// A new puzzle has no size yet: the view shows GRD's reason and no grid.
TEST_F(SetterKeys, APuzzleWithoutAGridSaysWhy) {
    puzzle = Puzzle{};
    add_sorted(clue("CAT", "a", 0, 0));
    EXPECT_TRUE(run({SNAPSHOT, key_down, ESC}, [] { grid_view(0); }));
    EXPECT_TRUE(snapshot_shows("Not placed or faulty:"));
    EXPECT_TRUE(snapshot_shows("A crossword of 0 by 0 cells"));
    EXPECT_TRUE(snapshot_shows("\xB3  cannot be generated: width and "));  // the message whole, on its rows
    EXPECT_TRUE(snapshot_shows("\xB3  height must be at least 1"));
    EXPECT_TRUE(snapshot_shows("Lights 0 Blocks 0 Unchecked 0 Regions 0 Faults 1"));
    EXPECT_EQ(display.snapshot()[1].substr(1, 42), std::string(42, ' '));
}

// Two across words one above the other make three down runs no clue
// accounts for: phantom words, in their own colour (the light through the
// cursor, CAT, highlighted over it).
TEST_F(SetterKeys, TheGridViewColoursPhantomWords) {
    puzzle = Puzzle{};
    puzzle.width = 3;
    puzzle.height = 2;
    add_sorted(clue("CAT", "a", 0, 0));
    add_sorted(clue("DOG", "b", 1, 0));
    EXPECT_TRUE(run({ESC}, [] { grid_view(-1); }));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(display.shown(1 + row, 2 + 2 * column) >> 8, row == 0 ? 0x5E ^ 0x77 : 0x5E) << column << "," << row;
}

}  // namespace
