// The screen layer on the in-memory screen.
#include <csignal>
#include <vector>

#include "platform/signals.h"

#include "screen_fixture.h"

namespace {

// Checks the screen layer by calling its functions and reading back cells with scr_peek, the
// cursor variables and the state of the in-memory display. The fixture installs that display and
// opens the screen before each test. A test that needs another display therefore calls scr_reset
// before swapping the backend, and puts `display` back before it ends. A poked cell can be peeked
// at once, but the display's own copy and cursor shape are compared after a key read or a close.
class Screen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scr_open();
    }
};

TEST_F(Screen, OpenFindsTheDisplayOnceAndHoldsTheStreams) {
    EXPECT_EQ(scr_rows, 25);
    EXPECT_EQ(scr_cols, 80);
    // Mode 7 is what a monochrome display gives, as the next test shows.
    EXPECT_NE(scr_mode, 7);
    scr_move(3, 4);
    scr_open();  // a second call keeps what the first found
    EXPECT_EQ(scr_row, 3);
    EXPECT_EQ(display.open_count(), 1);
}

TEST_F(Screen, MonochromeDisplayIsMode7) {
    // Without this reset scr_open would keep the display the fixture already opened and never look
    // at the monochrome one.
    scr_reset();
    video::MemoryScreen mono(true);
    scr_use_backend(&mono);
    scr_open();
    EXPECT_EQ(scr_mode, 7);
    // `mono` is a local, so the screen layer has to let go of it before the test returns and
    // TearDown resets the screen again.
    scr_reset();
    scr_use_backend(&display);
}

TEST_F(Screen, RefusedDisplayEndsWithStatus1AndAMessage) {
    scr_reset();
    video::MemoryScreen small;
    small.refuse_open("The terminal has 70 columns and 20 rows");
    scr_use_backend(&small);
    EXPECT_EQ(exit_status_of([] { scr_open(); }), 1);
    EXPECT_NE(fake.stderr_text().find("70 columns"), std::string::npos);
    EXPECT_EQ(small.show_count(), 0);  // nothing drawn
    scr_reset();
    scr_use_backend(&display);
}

TEST_F(Screen, PokePeekAndTheDiamond) {
    // A cell holds the attribute in its high byte and the character code in its low byte: 0x1E04
    // is attribute 0x1E with code 4.
    scr_poke(2, 3, 0x1E04);
    EXPECT_EQ(scr_peek(2, 3), 0x1E04);
    scr_setattr(0x0C);
    scr_move(5, 0);
    scr_putc(4);
    EXPECT_EQ(scr_peek(5, 0), 0x0C04);  // code 4 is a glyph, not a control
    EXPECT_EQ(video::cp437_glyph(static_cast<unsigned char>(4)), U'\u2666');
}

struct TeletypeCase {
    const char* name;
    int row, col;    // cursor before
    int c;
    int want_row, want_col;
};

TEST_F(Screen, TeletypeCursorRules) {
    // Each case starts from its own cursor, so their order does not matter. For the tab at 75 the
    // next multiple of 8 is 80, one past the last column, so the cursor stops at 79 instead of
    // wrapping.
    const TeletypeCase cases[] = {
        {"printable advances", 3, 10, 'x', 3, 11},
        {"last column wraps", 3, 79, 'x', 4, 0},
        {"tab to next multiple of 8", 3, 13, 9, 3, 16},
        {"tab on a stop moves 8", 3, 16, 9, 3, 24},
        {"tab at 75 stops at 79", 3, 75, 9, 3, 79},
        {"backspace", 3, 10, 8, 3, 9},
        {"backspace at 0 stays", 3, 0, 8, 3, 0},
        {"line feed", 3, 10, 10, 4, 0},
        {"vertical tab", 3, 10, 11, 4, 0},
        {"form feed", 3, 10, 12, 4, 0},
        {"carriage return", 3, 10, 13, 3, 0},
        {"127 ignored", 3, 10, 127, 3, 10},
        {"bell does not move", 3, 10, 7, 3, 10},
    };
    for (const auto& c : cases) {
        // Puts a known 'A' under the cursor, so that a backspace or a 127 that erased it would be
        // seen below.
        scr_poke(c.row, c.col, 0x0741);
        scr_move(c.row, c.col);
        scr_putc(c.c);
        EXPECT_EQ(scr_row, c.want_row) << c.name;
        EXPECT_EQ(scr_col, c.want_col) << c.name;
        if (c.c == 8 || c.c == 127) {
            EXPECT_EQ(scr_peek(c.row, c.col), 0x0741) << c.name << " erased nothing";
        }
    }
    // One case in the table sends code 7, so a count of 1 also shows that no other code rang the
    // bell.
    EXPECT_EQ(display.bell_count(), 1);
}

TEST_F(Screen, LastCellScrollsTheWholeScreen) {
    scr_move(0, 0);
    scr_puts("top");
    scr_setattr(0x1F);
    scr_move(24, 79);
    // The character is written at row 24, column 79, then the cursor wraps past the last row. The
    // screen moves up by one, which carries the Z to row 23.
    scr_putc('Z');
    EXPECT_EQ(char_at(23, 79), 'Z');
    EXPECT_EQ(scr_row, 24);
    EXPECT_EQ(scr_col, 0);
    for (int col = 0; col < 80; ++col) EXPECT_EQ(scr_peek(24, col), 0x1F20);
    EXPECT_NE(text_at(0, 0, 3), "top");  // the first row scrolled away
}

TEST_F(Screen, LineFeedOnLastRowScrollsWithBlankRowInCurrentAttribute) {
    scr_move(24, 0);
    scr_puts("bottom");
    // Set after "bottom" is written, so the attribute of the new row must come from the moment of
    // the scroll and not from the text above it.
    scr_setattr(0x4E);
    scr_putc('\n');
    EXPECT_EQ(text_at(23, 0, 6), "bottom");
    EXPECT_EQ(scr_peek(24, 0), 0x4E20);
    EXPECT_EQ(scr_row, 24);
}

TEST_F(Screen, SaveRestoreAndScrollRectangles) {
    fill_pattern();
    auto before = snapshot();
    // Both corners are inclusive: rows 5 to 7 and columns 10 to 13 make 3 rows of 4 cells.
    std::vector<ScreenCell> saved(3 * 4);
    scr_save_box(saved.data(), 5, 10, 7, 13);
    // A positive count moves the rows up. The pattern's attributes run from 1 to 15, so a cell of
    // 0x1720 can only come from the blanking.
    scr_scroll(1, 5, 10, 7, 13, 0x17);
    EXPECT_EQ(scr_peek(5, 10), before[6 * 80 + 10]);     // up one row
    EXPECT_EQ(scr_peek(7, 13), 0x1720);                  // blank row in the attribute
    EXPECT_EQ(scr_peek(5, 14), before[5 * 80 + 14]);     // outside untouched
    scr_restore_box(saved.data(), 5, 10, 7, 13);
    EXPECT_EQ(snapshot(), before);
    // A negative count moves the rows down: row 5 lands on row 7, and rows 5 and 6 become blank.
    scr_scroll(-2, 5, 10, 7, 13, 0x17);
    EXPECT_EQ(scr_peek(7, 10), before[5 * 80 + 10]);     // down two rows
    EXPECT_EQ(scr_peek(5, 10), 0x1720);
    EXPECT_EQ(scr_peek(6, 10), 0x1720);
}

TEST_F(Screen, ChangesAreShownBeforeEachKeyAndHardwareCursorFollowsFlushOnly) {
    scr_poke(1, 1, 0x0741);
    scr_move(4, 5);
    // The 0 and the 256 are not delivered as keys, so these four entries serve just two get_key
    // calls.
    display.queue_keys({'a', 0, 256, 13});
    EXPECT_EQ(get_key(), 'a');
    EXPECT_EQ(display.shown(1, 1), 0x0741);
    // scr_move changed only the layer's own position. The display's cursor stays at row 0 until
    // scr_flush, even though a key read has shown the changed cells.
    EXPECT_EQ(display.cursor_row(), 0);  // not flushed yet
    scr_flush();
    EXPECT_EQ(get_key(), 13);  // 0 and 256 are skipped
    EXPECT_EQ(display.cursor_row(), 4);
    EXPECT_EQ(display.cursor_col(), 5);
}

TEST_F(Screen, HideAndShowCursorCount) {
    video::CursorShape found = display.shape();
    // The shape is compared after a get_key each time, with one queued key for each of the four
    // reads.
    display.queue_keys({1, 2, 3, 4});
    // A surplus show must not be counted in advance, or it would cancel one of the two hides
    // below.
    scr_show_cursor();  // without a hide: nothing changes
    get_key();
    EXPECT_EQ(display.shape(), found);
    scr_hide_cursor();
    scr_hide_cursor();
    get_key();
    EXPECT_FALSE(display.shape().visible);
    scr_show_cursor();
    get_key();
    EXPECT_FALSE(display.shape().visible);  // count is still 1
    scr_show_cursor();
    get_key();
    EXPECT_EQ(display.shape(), found);
}

TEST_F(Screen, CursorOnUsesDefaultLinesAfterHide) {
    display.queue_keys({1, 2, 3});
    scr_hide_cursor();
    CURSOR_ON();
    get_key();
    EXPECT_TRUE(display.shape().visible);
    EXPECT_EQ(display.shape().first_line, 5);
    EXPECT_EQ(display.shape().last_line, 6);
    CURSOR_OFF();
    get_key();
    EXPECT_FALSE(display.shape().visible);
    EXPECT_EQ(display.shape().first_line, 5);  // lines kept for the next CURSOR_ON
    CURSOR_ON();
    CURSOR_ON();  // a visible cursor is left alone
    get_key();
    EXPECT_TRUE(display.shape().visible);
}

TEST_F(Screen, CloseShowsTheLastChangesAndGivesTheDisplayBack) {
    scr_poke(0, 0, 0x0758);
    // No key is read after the poke, so the close itself has to bring the cell to the display.
    scr_close();
    EXPECT_FALSE(display.is_open());
    EXPECT_EQ(display.shown(0, 0), 0x0758);
}

TEST_F(Screen, TheExitChainGivesTheDisplayBack) {
    // The test never calls scr_close: ending the program runs the exit chain, and that closes the
    // display.
    EXPECT_EQ(exit_status_of([] { dos::exit_program(1); }), 1);
    EXPECT_FALSE(display.is_open());
}

TEST_F(Screen, PrintfFormats) {
    scr_move(2, 0);
    EXPECT_EQ(scr_printf("%d-%s", 42, "ab"), 5);
    EXPECT_EQ(text_at(2, 0, 5), "42-ab");
}

// Text on a display that takes UTF-8: each character of the shared rule is
// one cell (its code page 437 code, or the stand-in when it has none); any
// other display shows every byte as a cell, as it always did.
TEST_F(Screen, TextCellsFollowTheEncodingRuleOnAUtf8Display) {
    struct Case {
        const char* what;
        bool utf8;
        const char* text;
        std::vector<int> cells;
    } cases[] = {
        {"accents", true, "Caf\xc3\xa9 na\xc3\xafve", {'C', 'a', 'f', 0x82, ' ', 'n', 'a', 0x8B, 'v', 'e'}},
        {"a lone byte is its CP437 character", true, "\xe9t\xe9", {0xE9, 't', 0xE9}},
        {"no CP437 form: the stand-in", true, "\xc5\x82\xe2\x82\xac!", {0xA8, 0xA8, '!'}},
        {"a cut sequence is its bytes", true, "\xe2\x82", {0xE2, 0x82}},
        {"not UTF-8: the bytes as today", false, "Caf\xc3\xa9", {'C', 'a', 'f', 0xC3, 0xA9}},
    };
    for (const auto& c : cases) {
        display.set_utf8(c.utf8);
        // Runs the fixture's set-up again by hand: its scr_reset and scr_open make the screen take
        // up the encoding just chosen. The TearDown at the end of the loop body matches it.
        SetUp();
        EXPECT_EQ(scr_utf8, c.utf8) << c.what;
        scr_move(3, 0);
        scr_puts(c.text);
        std::vector<int> cells;
        // Reads one cell more than expected, so that a character too many fails the comparison.
        for (int col = 0; col < static_cast<int>(c.cells.size()) + 1; ++col) cells.push_back(scr_peek(3, col) & 0xFF);
        std::vector<int> want = c.cells;
        want.push_back(' ');  // nothing after the text
        EXPECT_EQ(cells, want) << c.what;
        EXPECT_EQ(scr_text_cells(c.text), static_cast<int>(c.cells.size())) << c.what;
        TearDown();
    }
}

}  // namespace
