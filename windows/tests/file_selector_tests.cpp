// The file selector on a directory tree of the fake host.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "windows/file_selector.h"
#include "windows/guards.h"
#include "windows/line_editor.h"

namespace {

// The selector at column 2, row 1: its list window is at (3, 6), item rows
// from screen row 8, texts from column 5; the help lines from row 14,
// column 23; the template at row 4, column 4; the selection at row 12, column 23.
class FileSelector : public WindowTest {
protected:
    // Runs FSELECT on a fake directory tree with queued keys and checks the screen, the returned
    // name and the template buffer. The display calls back at each key read and the callback
    // appends a Seen to reads, so reads[n] is the screen just before key n is taken, counting from
    // 0. The select helper clears reads, so the numbering restarts with each call. Every key list
    // must end with keys that leave the selector.
    void SetUp() override {
        WindowTest::SetUp();
        guards_reset();
        fake.add_directory("/work/sub");
        // This directory, the hidden file and the name of more than eight letters below are there
        // to be left out of the listing.
        fake.add_directory("/work/.git");
        fake.add_file("/work/b.grd", "x");
        fake.add_file("/work/a.grd", "x");
        fake.add_file("/work/c.txt", "x");
        fake.add_file("/work/.hidden.grd", "x");
        fake.add_file("/work/longername.grd", "x");
        fake.add_file("/work/sub/d.grd", "x");
        fake.set_working_directory("/work");
        display.on_read([this](const video::MemoryScreen& screen) { reads.push_back(capture(screen)); });
    }
    void TearDown() override {
        // The callback holds this fixture's address, so it is removed before the fixture goes
        // away.
        display.on_read(nullptr);
        guards_reset();
        WindowTest::TearDown();
    }

    struct Seen {
        std::vector<std::string> items;  // the list's rows, trimmed
        std::string help;                // the first help line, trimmed
        std::string template_text;
        std::string label;
        // Kept untrimmed, so a test sees the whole 12-cell field with its underscores.
        std::string selection;
    };
    // Cuts only trailing spaces; the leading ones tell a file ("  A.GRD") from a directory.
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    static Seen capture(const video::MemoryScreen& screen) {
        Seen seen;
        // Reads the ten item rows, 8 to 17, and skips empty ones, so items holds just the entries
        // shown.
        for (int r = 0; r < 10; ++r) {
            std::string item = trimmed(screen.shown_text(8 + r).substr(5, 14));
            if (!item.empty()) seen.items.push_back(item);
        }
        seen.help = trimmed(screen.shown_text(14).substr(23, 48));
        seen.template_text = trimmed(screen.shown_text(4).substr(4, 64));
        seen.label = trimmed(screen.shown_text(8).substr(23, 13));
        seen.selection = screen.shown_text(12).substr(23, 12);
        return seen;
    }
    char* select(const char* start, std::initializer_list<int> keys) {
        // FSELECT changes this buffer in place, so each call starts from a fresh copy, and tests
        // read the buffer afterwards.
        std::strcpy(template_name, start);
        display.queue_keys(keys);
        reads.clear();
        return FSELECT(2, 1, template_name, " Load a crossword ");
    }

    char template_name[80] = {};
    std::vector<Seen> reads;
};

// The lone mark is the entry for the parent directory; directories come before files, and each
// group is in alphabetical order.
const std::vector<std::string> work_listing = {"\x04", "\x04 SUB", "  A.GRD", "  B.GRD"};

TEST_F(FileSelector, WindowLayoutDividersAndLabels) {
    fill_pattern();
    auto before = snapshot();
    EXPECT_EQ(select("c:\\work\\*.grd", {key_esc}), nullptr);
    // The display still holds what it was sent at the last key read, so the window can be examined
    // after FSELECT has returned, while snapshot sees the restored screen.
    const video::MemoryScreen& s = display;
    EXPECT_EQ(s.shown_text(1).substr(2, 20), "\xC9 Load a crossword \xCD");
    EXPECT_EQ(s.shown_text(2).substr(4, 32), "Display files matching template:");
    EXPECT_EQ(s.shown_text(3).substr(2, 2), "\xC7\xC4");   // full-width divider meets the frame
    EXPECT_EQ(s.shown_text(3).substr(70, 2), "\xC4\xB6");
    EXPECT_EQ(s.shown_text(5).substr(21, 1), "\xC2");      // the vertical divider's top
    EXPECT_EQ(s.shown_text(20).substr(21, 1), "\xCF");     // and its bottom on the frame
    EXPECT_EQ(s.shown_text(7).substr(21, 2), "\xC3\xC4");  // the short lines leave it
    EXPECT_EQ(s.shown_text(7).substr(71, 1), "\xB6");
    EXPECT_EQ(s.shown_text(6).substr(23, 13), "Volume label:");
    EXPECT_EQ(reads[0].label, "None");
    EXPECT_EQ(s.shown_text(10).substr(23, 10), "Selection:");
    EXPECT_EQ(reads[0].template_text, "C:\\WORK\\*.GRD");
    EXPECT_EQ(reads[0].help, "Move cursor over desired file and press RETURN");
    EXPECT_EQ(snapshot(), before);
    EXPECT_STREQ(template_name, "C:\\WORK\\*.GRD");  // upper-cased in place
}

TEST_F(FileSelector, ListingOrderAndEnterOnADirectory) {
    // Down goes from the parent entry to SUB and Enter opens it, so reads[2], taken before Esc,
    // shows the new directory.
    EXPECT_EQ(select("C:\\WORK\\*.GRD", {key_down, key_enter, key_esc}), nullptr);
    EXPECT_EQ(reads[0].items, work_listing);  // no hidden, long or .git names
    EXPECT_EQ(reads[2].template_text, "C:\\WORK\\SUB\\*.GRD");
    EXPECT_EQ(reads[2].items, (std::vector<std::string>{"\x04", "  D.GRD"}));
    EXPECT_STREQ(template_name, "C:\\WORK\\SUB\\*.GRD");
}

TEST_F(FileSelector, ParentEntriesAndDrives) {
    EXPECT_EQ(select("C:\\WORK\\SUB\\*.GRD", {key_enter, key_esc}), nullptr);
    EXPECT_STREQ(template_name, "C:\\WORK\\*.GRD");
    // Enter on the root's parent entry lists the drives, with the backslash gone from the
    // template; Down then moves from A: to B: and Enter opens that drive.
    EXPECT_EQ(select("C:\\*.GRD", {key_enter, key_down, key_enter, key_esc}), nullptr);
    EXPECT_EQ(reads[1].template_text, "C:*.GRD");
    EXPECT_EQ(reads[1].items, (std::vector<std::string>{"\x04 A:", "\x04 B:", "\x04 C:"}));
    EXPECT_EQ(reads[3].template_text, "B:\\*.GRD");
    EXPECT_EQ(reads[3].items, (std::vector<std::string>{"\x04"}));  // a drive the system does not know
    EXPECT_EQ(reads[3].label, "None");
    EXPECT_STREQ(template_name, "B:\\*.GRD");
}

TEST_F(FileSelector, ChoosingAFile) {
    // The first Enter copies the file name into the selection field and the second accepts it, so
    // reads[3] shows the field before that last key.
    EXPECT_STREQ(select("C:\\WORK\\*.GRD", {key_down, key_down, key_enter, key_enter}), "C:\\WORK\\A.GRD");
    EXPECT_EQ(reads[3].selection, "A.GRD_______");
    EXPECT_EQ(reads[3].help, "Edit selection and press RETURN");
    // Down inside a field empties it. NEW has no extension and takes .GRD from the template, while
    // X.T in the next case keeps its own.
    EXPECT_STREQ(select("C:\\WORK\\*.GRD", {key_down, key_down, key_enter, key_down, 'n', 'e', 'w', key_enter}),
                 "C:\\WORK\\NEW.GRD");
    EXPECT_STREQ(select("C:\\WORK\\*.GRD", {key_down, key_down, key_enter, key_down, 'x', '.', 't', key_enter}),
                 "C:\\WORK\\X.T");
}

TEST_F(FileSelector, EnterInAnEmptySelectionDoesNothing) {
    // Key 4 is the Enter on the emptied field; reads[5] shows that the field is still active, and
    // Q then completes a name.
    EXPECT_STREQ(select("C:\\WORK\\*.GRD", {key_down, key_down, key_enter, key_down, key_enter, 'Q', key_enter}),
                 "C:\\WORK\\Q.GRD");
    EXPECT_EQ(reads[5].help, "Edit selection and press RETURN");  // still in the field after the empty Enter
}

TEST_F(FileSelector, WildcardExtensionIsNotGivenToTheName) {
    // Two Tabs lead from the list through the template to the selection. The template's extension
    // is a wildcard, so Z stays without one.
    EXPECT_STREQ(select("C:\\WORK\\*.*", {key_tab, key_tab, key_down, 'z', key_enter}), "C:\\WORK\\Z");
}

TEST_F(FileSelector, TabCyclesAndTabDiscardsTheFieldsEdit) {
    // Once in the fields, Tab alternates between template and selection without visiting the list.
    // The first Esc returns to the list and the second ends the selector.
    EXPECT_EQ(select("C:\\WORK\\*.GRD", {key_tab, 'x', key_tab, 'y', key_tab, key_esc, key_esc}), nullptr);
    // Stops the test here if reads is too short for the indexes below.
    ASSERT_GE(reads.size(), 7u);
    EXPECT_EQ(reads[1].help, "Edit template and press RETURN");
    EXPECT_EQ(reads[3].help, "Edit selection and press RETURN");
    EXPECT_EQ(reads[5].help, "Edit template and press RETURN");
    // Compares just the 13 characters of the template, leaving out whatever the field shows after
    // them.
    EXPECT_EQ(reads[5].template_text.substr(0, 13), "C:\\WORK\\*.GRD");  // the x was discarded
    EXPECT_EQ(reads[6].help, "Move cursor over desired file and press RETURN");
    EXPECT_STREQ(template_name, "C:\\WORK\\*.GRD");
}

TEST_F(FileSelector, EditedTemplateIsUpperCasedAndListed) {
    std::vector<int> keys = {key_tab, key_down};
    for (char c : std::string("c:\\work\\*.txt")) keys.push_back(c);
    keys.push_back(key_enter);
    keys.push_back(key_esc);
    std::strcpy(template_name, "C:\\WORK\\*.GRD");
    // The keys are gathered in a vector, which the select helper cannot take, so they are queued
    // one at a time.
    for (int key : keys) display.queue_keys({key});
    EXPECT_EQ(FSELECT(2, 1, template_name, " Load "), nullptr);
    EXPECT_STREQ(template_name, "C:\\WORK\\*.TXT");
    EXPECT_EQ(reads.back().items, (std::vector<std::string>{"\x04", "\x04 SUB", "  C.TXT"}));
}

TEST_F(FileSelector, EscInAFieldKeepsTheTemplate) {
    // Down empties the template field and q is typed; the first Esc drops that edit and returns to
    // the list, as reads[4] shows.
    EXPECT_EQ(select("C:\\WORK\\*.GRD", {key_tab, key_down, 'q', key_esc, key_esc}), nullptr);
    EXPECT_STREQ(template_name, "C:\\WORK\\*.GRD");
    EXPECT_EQ(reads[4].help, "Move cursor over desired file and press RETURN");
}

TEST_F(FileSelector, NameMatchingNothingListsOnlyDirectories) {
    EXPECT_EQ(select("C:\\WORK\\*.ZZZ", {key_esc}), nullptr);
    // Directories are listed whatever the pattern, so the user can still move elsewhere.
    EXPECT_EQ(reads[0].items, (std::vector<std::string>{"\x04", "\x04 SUB"}));
}

TEST_F(FileSelector, DiskNotReadyIsShownUntilTheDriveAnswers) {
    fake.fail_listings("/", dos::HostError::no_medium, 2);  // then the disk goes in
    int errors = 0;
    // Replaces the callback from SetUp, so it has to record the screens itself as well as count
    // the error windows.
    display.on_read([&](const video::MemoryScreen& screen) {
        if (screen.shown_text(7).find("Disk not ready") != std::string::npos) ++errors;
        reads.push_back(capture(screen));
    });
    // Each x closes one error window and tries the listing again; the third attempt succeeds, and
    // Esc leaves the list.
    EXPECT_EQ(select("C:\\WORK\\*.GRD", {'x', 'x', key_esc}), nullptr);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(reads.back().items, work_listing);
}

TEST_F(FileSelector, EscInTheDiskErrorWindowAbandonsTheSelection) {
    // Far more failures than keys, so only Esc can end this. A single Esc must leave both the
    // error window and the selector, with no key left over.
    fake.fail_listings("/", dos::HostError::no_medium, 100);
    fill_pattern();
    auto before = snapshot();
    EXPECT_EQ(select("C:\\WORK\\*.GRD", {key_esc}), nullptr);
    EXPECT_EQ(display.keys_left(), 0u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FileSelector, PutsThePreviousFilterBackAndLeavesTheAnswerAtFail) {
    WKEYFILTER(KEYUPPER);
    select("C:\\WORK\\*.GRD", {key_esc});
    // The call hands back the filter that was in force and clears it in the same step, so nothing
    // stays set for later tests.
    EXPECT_EQ(WKEYFILTER(nullptr), KEYUPPER);
    EXPECT_EQ(CRITMODE(3), 3);
}

}  // namespace
