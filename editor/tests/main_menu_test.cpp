#include "editor/main_menu.h"

#include <cctype>

#include "common/diagnostics.h"
#include "editor/loading.h"
#include "editor_fixture.h"

namespace {

const char* const good_file = "3,1\r\n\"Tiny\",\"Ann\"\r\nACROSS,\"Feline\",\"CAT\",1,1,1\r\n";

// Menu items by the number of Down presses from the first.
enum { LOAD = 0, SAVE = 1, SAVE_AS = 2, ABANDON = 3, ADD = 4, LIST = 5, CROSSWORD = 6, QUIT = 7 };

class MainMenu : public EditorTest {
protected:
    void choose(int item) {
        for (int i = 0; i < item; ++i) queue({DOWN});
        queue({ENTER});
    }
};

TEST_F(MainMenu, QuitWithoutChangesAsksNothing) {
    choose(QUIT);
    main_menu();
    EXPECT_EQ(display.keys_left(), 0u);
}

TEST_F(MainMenu, QuitAfterAConfirmedFormAsksToAbandonChanges) {
    add_sorted(clue("CAT", "Feline", 0, 0));
    editor.changed = true;
    choose(QUIT);
    queue({ENTER});       // "Abandon changes?" No: back to the menu
    choose(QUIT);
    queue({ESC});         // Esc: back to the menu too
    choose(QUIT);
    queue({DOWN, ENTER}); // Yes
    main_menu();
    EXPECT_EQ(display.keys_left(), 0u);
}

TEST_F(MainMenu, AbandonEmptiesOnlyTheClues) {
    add_sorted(clue("CAT", "Feline", 0, 0));
    puzzle.title = "Kept";
    choose(ABANDON);
    queue({ESC});          // "Are you sure?" Esc keeps the clues
    choose(ABANDON);
    queue({DOWN, ENTER});  // Yes
    choose(QUIT);
    main_menu();
    EXPECT_TRUE(puzzle.clues.empty());
    EXPECT_EQ(*puzzle.title, "Kept");
}

TEST_F(MainMenu, EscInTheMenuDoesNothing) {
    queue({ESC, ESC});
    choose(QUIT);
    main_menu();
    EXPECT_EQ(display.keys_left(), 0u);
}

TEST_F(MainMenu, SavingWritesTheFileAndClearsTheChangedFlag) {
    editor.data_file = "OUT.GRD";
    puzzle.width = 3;
    puzzle.height = 1;
    puzzle.title = "Tiny";
    add_sorted(clue("CAT", "Feline", 0, 0));
    editor.changed = true;
    choose(SAVE);
    choose(QUIT);
    main_menu();
    EXPECT_EQ(fake.file("/work/OUT.GRD"), "3,1\r\n\"Tiny\",\"\"\r\nACROSS,\"Feline\",\"CAT\",1,1,0\r\n");
    EXPECT_FALSE(editor.changed);
}

TEST_F(MainMenu, AFailedSaveKeepsTheOldFileAndTheChangedFlag) {
    editor.data_file = "OUT.GRD";
    fake.add_file("/work/OUT.GRD", "old");
    add_sorted(clue("CAT", "Feline", 0, 0));
    editor.changed = true;
    fake.fail_writes_after(4);
    choose(SAVE);
    queue({' '});  // closes the error window
    choose(QUIT);
    queue({DOWN, ENTER});  // the unsaved changes are asked about
    main_menu();
    EXPECT_EQ(display.keys_left(), 0u);
    EXPECT_EQ(fake.file("/work/OUT.GRD"), "old");
    EXPECT_TRUE(editor.changed);
}

// The error window names the cause, and says the file was left as it was
// only when there was one.
TEST_F(MainMenu, AFailedSaveNamesItsCause) {
    struct Case {
        const char* name;
        bool existed;
    } cases[] = {{"OLD.GRD", true}, {"NEW.GRD", false}};
    for (const Case& c : cases) {
        fake.remove("/work/OLD.GRD");
        if (c.existed) fake.add_file("/work/OLD.GRD", "old");
        editor.data_file = c.name;
        puzzle = Puzzle{};
        add_sorted(clue("CAT", "Feline", 0, 0));
        editor.changed = true;
        fake.fail_writes_after(4);
        choose(SAVE);
        queue({SNAPSHOT, ' '});
        choose(QUIT);
        queue({DOWN, ENTER});
        main_menu();
        EXPECT_TRUE(snapshot_shows(std::string("Unable to write clues to ") + c.name)) << c.name;
        EXPECT_TRUE(snapshot_shows("No space left on device")) << c.name;
        EXPECT_EQ(snapshot_shows("The file was left as it was"), c.existed) << c.name;
        EXPECT_FALSE(fake.exists("/work/NEW.GRD")) << c.name;
        fake.fail_writes_after(-1);
    }
}

TEST_F(MainMenu, SaveWithNoCluesShowsAnError) {
    choose(SAVE);
    queue({SNAPSHOT, ' '});
    choose(QUIT);
    main_menu();
    EXPECT_TRUE(snapshot_shows("No clues have been specified"));
    EXPECT_TRUE(snapshot_shows("Nothing to save"));
}

TEST_F(MainMenu, AnAbandonedSelectionKeepsTheChangedFlag) {
    add_sorted(clue("CAT", "Feline", 0, 0));
    editor.changed = true;
    choose(SAVE_AS);
    queue({ESC});  // leaves the file selector
    choose(QUIT);
    queue({ENTER});  // asked: No
    choose(QUIT);
    queue({DOWN, ENTER});
    main_menu();
    EXPECT_EQ(display.keys_left(), 0u);
    EXPECT_TRUE(editor.changed);
}

TEST_F(MainMenu, SaveAsThroughTheFileSelector) {
    add_sorted(clue("CAT", "Feline", 0, 0));
    fake.add_file("/work/OLD.GRD", "x");
    // The list: the parent entry, then OLD.GRD; Enter on it, then the
    // selection field: Down empties it, NEW, Enter.
    choose(SAVE_AS);
    queue({DOWN, ENTER, DOWN, "NEW", ENTER});
    choose(QUIT);
    main_menu();
    EXPECT_EQ(display.keys_left(), 0u);
    EXPECT_NE(fake.file("/work/NEW.GRD").find("CAT"), std::string::npos);
    EXPECT_EQ(fake.file("/work/OLD.GRD"), "x");
}

TEST_F(MainMenu, LoadFromDiskAnsweredNoKeepsBothSetsSorted) {
    add_sorted(clue("ZEBRA", "Striped", 0, 0));
    fake.add_file("/work/A.GRD", good_file);
    choose(LOAD);
    queue({ENTER});              // "Abandon current settings?" No
    queue({DOWN, ENTER, ENTER}); // A.GRD, then its name in the selection field
    queue({' '});                // the load report
    queue({ESC});                // the clue list shown after loading
    choose(QUIT);
    main_menu();
    EXPECT_EQ(display.keys_left(), 0u);
    ASSERT_EQ(puzzle.clues.size(), 2u);
    EXPECT_EQ(*puzzle.clues[0].solution, "CAT");
    EXPECT_EQ(*puzzle.title, "Tiny");
}

class Selector : public EditorTest {};

// Each Load and Save As builds its template from the current directory: an
// edited template is not kept for the next.
TEST_F(Selector, EveryCallStartsFromTheCurrentDirectory) {
    add_sorted(clue("CAT", "Feline", 0, 0));
    for (auto call : {select_and_save, select_and_save}) {
        // The template field: Down empties it, *.BAK, Enter lists; Esc leaves.
        EXPECT_TRUE(run({SNAPSHOT, key_tab, DOWN, "*.BAK", ENTER, SNAPSHOT, ESC}, [&] { EXPECT_FALSE(call()); }));
        EXPECT_TRUE(snapshot_shows("*.BAK"));
        EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { select_and_load(); }));
        EXPECT_TRUE(snapshot_shows("C:\\WORK\\*.GRD"));
        EXPECT_FALSE(snapshot_shows("*.BAK"));
    }
}

// A current directory too deep for the template's 79 characters: the
// selector starts at the root, and its field shows it.
TEST_F(Selector, ADirectoryTooDeepForTheTemplateStartsAtTheRoot) {
    std::string deep = "/work";
    for (int i = 0; i < 9; ++i) deep += "/DIRNAME" + std::to_string(i);
    for (std::size_t end = 6; end != std::string::npos; end = deep.find('/', end + 1))
        fake.add_directory(deep.substr(0, end));
    fake.add_directory(deep);
    fake.set_working_directory(deep);
    fake.add_file("/ROOT.GRD", "x");
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { select_and_load(); }));
    EXPECT_TRUE(snapshot_shows("C:\\*.GRD   "));
    EXPECT_TRUE(snapshot_shows("ROOT.GRD"));
    // One that fits the template but not its field of 64: the field shows
    // the template's end, and the frame and divider stay whole.
    std::string fits = deep.substr(0, deep.find("/DIRNAME7"));
    fake.set_working_directory(fits);
    EXPECT_TRUE(run({SNAPSHOT, ESC}, [] { select_and_load(); }));
    const auto& rows = display.snapshot();
    std::string dos_template = "C:" + fits + "\\*.GRD";
    for (char& c : dos_template) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_GT(dos_template.size(), 64u);
    EXPECT_EQ(rows[5].substr(2, 70), "\xBA " + dos_template.substr(dos_template.size() - 63) + "    \xBA");
    EXPECT_EQ(rows[6].substr(2, 3), "\xC7\xC4\xC4");
}

class Loading : public EditorTest {};

TEST_F(Loading, TheReportCountsTheFaultsOfThisLoadOnly) {
    fake.add_file("/work/BAD.GRD", "3,1\r\n\"T\",\"A\"\r\nSIDEWAYS,\"c\",\"S\",1,1,1\r\n");
    fake.add_file("/work/GOOD.GRD", good_file);
    run({' '}, [] { EXPECT_FALSE(load_in_window("BAD.GRD")); });
    EXPECT_EQ(error_count, 1);
    EXPECT_TRUE(run({SNAPSHOT, ' '}, [] { EXPECT_TRUE(load_in_window("GOOD.GRD")); }));
    EXPECT_TRUE(snapshot_shows("Reading clues from GOOD.GRD"));
    EXPECT_TRUE(snapshot_shows("2 clues read, dimensions 3 by 1"));
    EXPECT_TRUE(snapshot_shows("0 errors detected"));
    EXPECT_TRUE(snapshot_shows("Press any key to continue"));
}

TEST_F(Loading, AFileThatCannotBeOpenedIsShownAndEditingGoesOn) {
    add_sorted(clue("KEPT", "c", 0, 0));
    EXPECT_TRUE(run({SNAPSHOT, ' '}, [] { EXPECT_FALSE(load_in_window("NONE.GRD")); }));
    EXPECT_TRUE(snapshot_shows("Unable to open NONE.GRD to read clues"));
    EXPECT_EQ(puzzle.clues.size(), 1u);
}

TEST_F(Loading, FaultyDetailsKeepTheCluesHeld) {
    add_sorted(clue("KEPT", "c", 0, 0));
    fake.add_file("/work/BAD.GRD", "x,1\r\n\"T\",\"A\"\r\nACROSS,\"c\",\"S\",1,1,1\r\n");
    EXPECT_TRUE(run({' '}, [] { EXPECT_FALSE(load_in_window("BAD.GRD")); }));
    EXPECT_EQ(puzzle.clues.size(), 1u);
    EXPECT_NE(fake.stderr_text().find("Crossword width (number) expected"), std::string::npos);
}

}  // namespace

namespace {

// Hostile files: each ends in a message in a window, and the editing goes on.
class LoadingHostileFiles : public EditorTest {};

TEST_F(LoadingHostileFiles, EveryOneEndsInAMessageAndTheEditingGoesOn) {
    std::string many_lines = "3,1\r\n\"Long\",\"File\"\r\n";
    for (int i = 0; i < 99997; ++i) many_lines += "% a comment line\r\n";
    many_lines += "ACROSS,\"Feline\",\"CAT\",1,1,1\r\n";
    std::string binary;
    for (int i = 0; i < 700; ++i) binary += static_cast<char>((i * 73 + 11) % 256);
    struct Case {
        const char* what;
        std::string bytes;      // the file's bytes; empty name: see fault
        const char* shown;      // what the window shows when the next key is read
        std::size_t clues;      // clues held afterwards (one was held before)
    } cases[] = {
        {"empty file", "", "Unable to read details of crossword", 1},
        {"binary file", binary, "Unable to read details of crossword", 1},
        {"100,000 lines", many_lines, "2 clues read, dimensions 3 by 1", 2},  // the count of the table
        {"a line of 10,000 characters",
         "3,1\r\n\"T\",\"A\"\r\nACROSS,\"" + std::string(10000, 'x') + "\",\"CAT\",1,1,1\r\n", "clues read", 41},
    };
    for (const auto& c : cases) {
        SetUp();
        add_sorted(clue("KEPT", "c", 0, 0));
        fake.add_file("/work/HOSTILE.GRD", c.bytes);
        EXPECT_TRUE(run({SNAPSHOT, ' '}, [] { load_in_window("HOSTILE.GRD"); })) << c.what;
        EXPECT_TRUE(snapshot_shows(c.shown)) << c.what; for (auto& r : display.snapshot()) std::cerr << r << "\n";
        EXPECT_EQ(puzzle.clues.size(), c.clues) << c.what;
        TearDown();
    }
}

TEST_F(LoadingHostileFiles, DirectoriesAndUnreadableFilesAreShownAsNotOpened) {
    fake.add_directory("/work/DIR.GRD");
    fake.add_file("/work/LOCKED.GRD", "3,1\r\n\"T\",\"A\"\r\n");
    fake.fail_open("/work/LOCKED.GRD", dos::HostError::denied);
    for (const char* name : {"DIR.GRD", "LOCKED.GRD"}) {
        EXPECT_TRUE(run({SNAPSHOT, ' '}, [&] { EXPECT_FALSE(load_in_window(name)); })) << name;
        EXPECT_TRUE(snapshot_shows(std::string("Unable to open ") + name + " to read clues")) << name;
    }
}

// A save the platform refuses before writing names the reason it gives,
// and the old file stays byte for byte.
TEST_F(LoadingHostileFiles, ARefusedSaveSaysWhyAndLeavesTheOldFile) {
    fake.add_file("/work/LOCKED.GRD", "old");
    fake.set_read_only("/work/LOCKED.GRD");  // no write bit for anyone
    fake.add_file("/work/DENIED.GRD", "old");
    fake.fail_open("/work/DENIED.GRD", dos::HostError::denied);
    add_sorted(clue("CAT", "Feline", 0, 0));
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {"LOCKED.GRD", "LOCKED.GRD is read-only and was left as it was"},
        {"DENIED.GRD", "Unable to open DENIED.GRD to save clues"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(run({SNAPSHOT, ' '}, [&] { EXPECT_FALSE(save_in_window(c.name)); })) << c.name;
        EXPECT_TRUE(snapshot_shows(c.shown)) << c.name;
        EXPECT_EQ(fake.file(std::string("/work/") + c.name), "old") << c.name;
    }
    EXPECT_EQ(fake.files().size(), 2u);
}

TEST_F(LoadingHostileFiles, AFullDiskLeavesTheOldFileAndSaysSo) {
    fake.add_file("/work/OUT.GRD", "old");
    add_sorted(clue("CAT", "Feline", 0, 0));
    fake.fail_writes_after(0);
    EXPECT_TRUE(run({SNAPSHOT, ' '}, [] { EXPECT_FALSE(save_in_window("OUT.GRD")); }));
    EXPECT_TRUE(snapshot_shows("Unable to write clues to OUT.GRD"));
    EXPECT_TRUE(snapshot_shows("The file was left as it was"));
    EXPECT_EQ(fake.file("/work/OUT.GRD"), "old");
    EXPECT_EQ(fake.files().size(), 1u);
}

}  // namespace
