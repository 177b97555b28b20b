#include "editor/forms.h"

#include "common/data_file.h"
#include "editor/clue_list.h"
#include "editor_fixture.h"

namespace {

class Forms : public EditorTest {};

TEST_F(Forms, NewClueTakesItsFieldsInOrder) {
    // Solution, clue, row, column (both shown counting from 1), direction.
    EXPECT_TRUE(run({"zebra", ENTER, "Striped", ENTER, DOWN, "3", ENTER, DOWN, "4", ENTER, DOWN, ENTER},
                    add_new_clue));
    ASSERT_EQ(puzzle.clues.size(), 1u);
    const Clue& c = puzzle.clues[0];
    EXPECT_EQ(*c.solution, "ZEBRA");  // typed in lower case, kept in upper case
    EXPECT_EQ(*c.clue_text, "Striped");
    EXPECT_EQ(c.row, 2);
    EXPECT_EQ(c.column, 3);
    EXPECT_EQ(c.direction, direction_down);
    EXPECT_TRUE(editor.changed);
}

TEST_F(Forms, AnUnconfirmedFieldEndsTheFormWithoutAChange) {
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
    } cases[] = {
        {"Esc in Clue?", {"CAT", ENTER, "Feline", ESC}},
        {"Esc in Solution?", {"CAT", ESC}},
        {"Esc in Row?", {"CAT", ENTER, ENTER, "1", ESC}},
        {"Esc after an empty solution was refused", {ENTER, ' ', ESC}},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_TRUE(run(c.keys, add_new_clue)) << c.what;
        EXPECT_TRUE(puzzle.clues.empty()) << c.what;
        EXPECT_FALSE(editor.changed) << c.what;
        TearDown();
    }
}

// An empty clue text is a clue text; an empty solution or number cannot be
// saved, so it is refused with a message and asked for again, the form
// kept as typed.
TEST_F(Forms, EmptyFieldsAreTakenOrRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
        const char* message;  // shown in the error window; null: none
        const char* solution, *text;
        int row, column;
    } cases[] = {
        {"empty clue text", {"CAT", ENTER, ENTER, DOWN, "2", ENTER, DOWN, "3", ENTER, ENTER}, nullptr, "CAT", "", 1, 2},
        {"empty solution", {ENTER, SNAPSHOT, ' ', "DOG", ENTER, "Pet", ENTER, ENTER, ENTER, ENTER},
         "A clue needs a solution", "DOG", "Pet", 0, 0},
        {"solution cleared with Down", {"X", DOWN, ENTER, SNAPSHOT, ' ', "EWE", ENTER, ENTER, ENTER, ENTER, ENTER},
         "A clue needs a solution", "EWE", "", 0, 0},
        {"empty row", {"CAT", ENTER, "Feline", ENTER, DOWN, ENTER, SNAPSHOT, ' ', "4", ENTER, ENTER, ENTER},
         "A number is needed", "CAT", "Feline", 3, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_TRUE(run(c.keys, add_new_clue)) << c.what;
        if (c.message) {
            EXPECT_TRUE(snapshot_shows(c.message)) << c.what;
        }
        ASSERT_EQ(puzzle.clues.size(), 1u) << c.what;
        EXPECT_EQ(*puzzle.clues[0].solution, c.solution) << c.what;
        EXPECT_EQ(*puzzle.clues[0].clue_text, c.text) << c.what;
        EXPECT_EQ(puzzle.clues[0].row, c.row) << c.what;
        EXPECT_EQ(puzzle.clues[0].column, c.column) << c.what;
        EXPECT_TRUE(editor.changed) << c.what;
        TearDown();
    }
}

TEST_F(Forms, RowIsShownCountingFromOne) {
    add_sorted(clue("APPLE", "Fruit", 0, 4));
    EXPECT_TRUE(run({ENTER, ENTER, SNAPSHOT, ESC}, [] { clue_form(puzzle.clues[0]); }));
    EXPECT_TRUE(snapshot_shows("Row?"));
    EXPECT_TRUE(snapshot_shows("> 1_"));
}

TEST_F(Forms, ColumnIsShownCountingFromOne) {
    add_sorted(clue("APPLE", "Fruit", 0, 4));
    EXPECT_TRUE(run({ENTER, ENTER, ENTER, SNAPSHOT, ESC}, [] { clue_form(puzzle.clues[0]); }));
    EXPECT_TRUE(snapshot_shows("Column?"));
    EXPECT_TRUE(snapshot_shows("> 5_"));
}

TEST_F(Forms, EscLeavesTheRecordAsItWas) {
    add_sorted(clue("APPLE", "Fruit", 0, 4));
    EXPECT_TRUE(run({DOWN, "PEAR", ENTER, ENTER, ENTER, ESC}, [] { EXPECT_FALSE(clue_form(puzzle.clues[0])); }));
    EXPECT_EQ(*puzzle.clues[0].solution, "APPLE");
    EXPECT_FALSE(editor.changed);
}

TEST_F(Forms, ConfirmedFormReplacesTheRecord) {
    add_sorted(clue("APPLE", "Fruit", 0, 4));
    EXPECT_TRUE(run({DOWN, "zulu", ENTER, ENTER, DOWN, "0", ENTER, ENTER, ENTER}, [] { clue_form(puzzle.clues[0]); }));
    EXPECT_EQ(*puzzle.clues[0].solution, "ZULU");
    EXPECT_EQ(puzzle.clues[0].row, -1);  // row 0 typed: no position
    EXPECT_EQ(puzzle.clues[0].column, 4);
}

// A clue longer than the field (the corpus has them) stays inside the
// prompt, and Enter keeps it whole.
TEST_F(Forms, AClueLongerThanItsFieldStaysInsideThePromptAndWhole) {
    std::string long_text;
    for (int i = 0; long_text.size() < 220; ++i) long_text += "word" + std::to_string(i) + " ";
    add_sorted(clue("APPLE", long_text.c_str(), 0, 4));
    EXPECT_TRUE(run({ENTER, SNAPSHOT, ENTER, ESC}, [] { clue_form(puzzle.clues[0]); }));
    const auto& rows = display.snapshot();
    // The prompt is columns 5 to 63 of rows 10 to 12.
    EXPECT_EQ(rows[11].substr(5, 3), "\xBA> ");
    EXPECT_EQ(rows[11].substr(8, 55), long_text.substr(long_text.size() - 54) + "_");
    EXPECT_EQ(rows[11].substr(63), "\xBA" + std::string(16, ' '));
    EXPECT_EQ(rows[12], std::string(5, ' ') + "\xC8" + std::string(57, '\xCD') + "\xBC" + std::string(16, ' '));
    EXPECT_EQ(rows[13], std::string(80, ' '));
    EXPECT_EQ(*puzzle.clues[0].clue_text, long_text);
}

// Every text field takes up to 255 bytes, the data file's limit, in its
// field of 55 cells; a character of several bytes counts all of them. A
// record must still fit on its line of 255 characters: a longer one is
// refused with a message and its form asked again as typed.
TEST_F(Forms, TextFieldsTakeTheDataFilesWholeText) {
    std::string typed(300, 'c');
    for (const char* question : {"Solution?", "Clue?", "Title?", "Author?"}) {
        std::optional<std::string> field;
        EXPECT_TRUE(run({typed.c_str(), ENTER}, [&] { edit_text_field(field, question); }));
        EXPECT_EQ(field->size(), 255u) << question;
    }
    std::string two_hundred(200, 'w');
    EXPECT_TRUE(run({"ab", ENTER, two_hundred.c_str(), ENTER, DOWN, "1", ENTER, DOWN, "1", ENTER, ENTER}, add_new_clue));
    EXPECT_EQ(*puzzle.clues[0].clue_text, two_hundred);
    // 40 more letters of solution make a line of 260 characters; five fewer fit.
    EXPECT_TRUE(run({key_end, std::string(40, 'x').c_str(), ENTER, ENTER, ENTER, ENTER, ENTER, SNAPSHOT, ' ', key_end,
                     BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, ENTER, ENTER, ENTER, ENTER, ENTER},
                    [] { EXPECT_TRUE(clue_form(puzzle.clues[0])); }));
    EXPECT_TRUE(snapshot_shows("The clue would take a line of 260 characters"));
    EXPECT_EQ(*puzzle.clues[0].solution, "AB" + std::string(35, 'X'));
    EXPECT_EQ(record_line(puzzle.clues[0]).size(), 255u);
    std::string half(127, 't');
    EXPECT_TRUE(run({DOWN, "1", ENTER, DOWN, "1", ENTER, half.c_str(), ENTER, half.c_str(), ENTER, SNAPSHOT, ESC, ESC},
                    [] { EXPECT_FALSE(puzzle_form()); }));
    EXPECT_TRUE(snapshot_shows("The title and author would take a line of 259 characters"));
}

// On a display that takes UTF-8: accented text shown as its characters,
// typed as UTF-8, and the list's columns counted in characters.
TEST_F(Forms, AccentsOnAUtf8Display) {
    TearDown();
    display.set_utf8(true);
    SetUp();
    add_sorted(clue("CAFE", "Caf\xc3\xa9 na\xc3\xafve", 0, 0));
    display.queue_keys({ENTER, SNAPSHOT, key_end, BACKSPACE});
    display.queue_typed(U"\u00e8s!");
    display.queue_keys({ENTER, ENTER, ENTER, ENTER});
    clue_form(puzzle.clues[0]);
    EXPECT_TRUE(snapshot_shows("> Caf\x82 na\x8Bve_"));
    EXPECT_EQ(*puzzle.clues[0].clue_text, "Caf\xc3\xa9 na\xc3\xafv\xc3\xa8s!");
    add_sorted(clue("TEA", "Drink", 0, 0));
    EXPECT_STREQ(format_clue_line(0, nullptr), "\"CAFE\" 1 1 ACROSS \"Caf\xc3\xa9 na\xc3\xafv\xc3\xa8s!\"");
    EXPECT_STREQ(format_clue_line(1, nullptr), "\"TEA \" 1 1 ACROSS \"Drink       \"");
    // Number fields take digits only, accented keys included.
    std::int16_t value = 0;
    display.queue_keys({DOWN, '1', key_unicode + 0xB2, '2', ENTER});
    edit_number_field(value, "Width?", 0);
    EXPECT_EQ(value, 12);
}

TEST_F(Forms, TextFieldsRefuseTheDoubleQuote) {
    EXPECT_TRUE(run({"A\"B", ENTER, "Say \"hi\"", ENTER, DOWN, "1", ENTER, DOWN, "1", ENTER, ENTER}, add_new_clue));
    EXPECT_EQ(*puzzle.clues[0].solution, "AB");
    EXPECT_EQ(*puzzle.clues[0].clue_text, "Say hi");
}

TEST_F(Forms, NumberFieldsTakeDigitsOnlyAndRefuseValuesBeyondSixteenBits) {
    std::int16_t value = 4;
    // Letters are refused; 40000 is shown an error window (any key closes it)
    // and asked again as typed, then shortened to 4000.
    EXPECT_TRUE(run({DOWN, "4x0000", ENTER, ' ', BACKSPACE, ENTER}, [&] { edit_number_field(value, "Row?", 1); }));
    EXPECT_EQ(value, 3999);
    value = 0;
    EXPECT_TRUE(run({DOWN, "32767", ENTER}, [&] { EXPECT_TRUE(edit_number_field(value, "Width?", 0)); }));
    EXPECT_EQ(value, 32767);
    // Row and Column are saved as shown: 32767 is the largest there too.
    // 32768 is refused with that figure, and Esc at the question asked
    // again keeps the value.
    EXPECT_TRUE(run({DOWN, "32767", ENTER}, [&] { EXPECT_TRUE(edit_number_field(value, "Row?", 1)); }));
    EXPECT_EQ(value, 32766);
    for (const char* question : {"Row?", "Column?"}) {
        value = 5;
        EXPECT_TRUE(run({DOWN, "32768", ENTER, SNAPSHOT, ' ', ESC},
                        [&] { EXPECT_FALSE(edit_number_field(value, question, 1)); }));
        EXPECT_EQ(value, 5) << question;
        EXPECT_TRUE(snapshot_shows("Number 32768 is too large")) << question;
        EXPECT_TRUE(snapshot_shows("The largest is 32767")) << question;
    }
}

TEST_F(Forms, PuzzleFormTakesAnEmptyTitleOrAuthor) {
    puzzle.width = 15;
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { puzzle_form(); }));
    EXPECT_TRUE(snapshot_shows("> 15_"));
    EXPECT_TRUE(run({DOWN, "7", ENTER, DOWN, "5", ENTER, "My title", ENTER, ENTER}, [] { EXPECT_TRUE(puzzle_form()); }));
    EXPECT_EQ(puzzle.width, 7);  // an empty author is an author
    EXPECT_EQ(*puzzle.author, "");
    EXPECT_TRUE(run({DOWN, "15", ENTER, ENTER, "Gone", ESC}, [] { EXPECT_FALSE(puzzle_form()); }));
    EXPECT_EQ(puzzle.width, 7);  // Esc: nothing changed
    EXPECT_EQ(*puzzle.title, "My title");
    editor.changed = false;
    EXPECT_TRUE(run({DOWN, "17", ENTER, DOWN, "9", ENTER, DOWN, "My title", ENTER, "Me", ENTER},
                    [] { EXPECT_TRUE(puzzle_form()); }));
    EXPECT_EQ(puzzle.width, 17);
    EXPECT_EQ(puzzle.height, 9);
    EXPECT_EQ(*puzzle.title, "My title");
    EXPECT_EQ(*puzzle.author, "Me");
    EXPECT_TRUE(editor.changed);
}

class ClueList : public EditorTest {};

TEST_F(ClueList, LinesAreLaidOutInColumnsAndCutAt55) {
    add_sorted(clue("CAT", "Feline", 0, 9));
    add_sorted(clue("TUB", "Bath", 11, 2, direction_down));
    EXPECT_STREQ(format_clue_line(0, nullptr), "\"CAT\"  1 10 ACROSS \"Feline\"");
    EXPECT_STREQ(format_clue_line(1, nullptr), "\"TUB\" 12  3 DOWN   \"Bath  \"");
    add_sorted(clue("LONGWORD", std::string(60, 'x').c_str(), 0, 0));
    std::string line = format_clue_line(0, nullptr);
    EXPECT_EQ(line.size(), 55u);
    // Cut after 55 characters, not bytes, on a display that takes UTF-8.
    TearDown();
    display.set_utf8(true);
    SetUp();
    add_sorted(clue("E", (std::string(50, 'x') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9").c_str(), 0, 0));
    EXPECT_EQ(format_clue_line(0, nullptr), "\"E\" 1 1 ACROSS \"" + std::string(39, 'x'));
    puzzle.clues[0].solution = "\xc3\xa9";
    widths_stale = true;
    EXPECT_EQ(format_clue_line(0, nullptr), "\"\xc3\xa9\" 1 1 ACROSS \"" + std::string(39, 'x'));
    EXPECT_EQ(line.substr(0, 31), "\"CAT     \"  1 10 ACROSS \"Feline");
}

TEST_F(ClueList, AnEditedClueKeepsItsPlaceAndLayoutUntilTheNextAddition) {
    add_sorted(clue("APPLE", "Fruit", 0, 0));
    add_sorted(clue("MANGO", "Fruit", 0, 0));
    format_clue_line(0, nullptr);
    *puzzle.clues[0].solution = "ZULUZULU";
    EXPECT_STREQ(format_clue_line(0, nullptr), "\"ZULUZULU\" 1 1 ACROSS \"Fruit\"");  // widths measured before
    add_sorted(clue("KIWI", "Fruit", 0, 0));
    EXPECT_STREQ(format_clue_line(0, nullptr), "\"KIWI    \" 1 1 ACROSS \"Fruit\"");
    EXPECT_EQ(*puzzle.clues[2].solution, "ZULUZULU");
}

TEST_F(ClueList, EnterOffersDeletionAndNoEditsTheClue) {
    add_sorted(clue("APPLE", "Fruit", 0, 0));
    add_sorted(clue("MANGO", "Fruit", 0, 0));
    // Enter on MANGO, Yes: deleted; the list comes back; Esc leaves it.
    EXPECT_TRUE(run({DOWN, ENTER, DOWN, ENTER, ESC}, clue_list));
    ASSERT_EQ(puzzle.clues.size(), 1u);
    EXPECT_EQ(*puzzle.clues[0].solution, "APPLE");
    EXPECT_TRUE(editor.changed);  // a deletion is unsaved work
    // Enter, No: the clue form; its Esc comes back to the list.
    EXPECT_TRUE(run({ENTER, ENTER, ESC, ESC}, clue_list));
    EXPECT_EQ(puzzle.clues.size(), 1u);
    // Deleting the only clue leaves the list.
    EXPECT_TRUE(run({ENTER, DOWN, ENTER}, clue_list));
    EXPECT_TRUE(puzzle.clues.empty());
}

TEST_F(ClueList, EmptyTableShowsAnErrorInstead) {
    EXPECT_TRUE(run({SNAPSHOT, ' '}, clue_list));
    EXPECT_TRUE(snapshot_shows("No clues have been specified"));
    EXPECT_TRUE(snapshot_shows("Nothing to edit"));
}

}  // namespace

// A paste into a field is typed text, its line ends one blank each run, and
// never ends the field; a paste where no field is ignored.
TEST_F(Forms, APasteIsTextInAFieldOnly) {
    constexpr int begin = video::key_paste_begin, end = video::key_paste_end;
    std::optional<std::string> text = std::string();
    EXPECT_TRUE(run({begin, "Small", '\r', '\n', '\r', "furry", '\t', "pet\x1b", end, ENTER},
                    [&] { EXPECT_TRUE(edit_text_field(text, "Clue?")); }));
    EXPECT_EQ(*text, "Small furry pet");
    // At a question, the pasted Y and Enter are no answer: the keys after are.
    EXPECT_TRUE(run({begin, "y", '\r', end, ENTER}, [] { EXPECT_FALSE(ask("Sure?", menu_style)); }));
}
