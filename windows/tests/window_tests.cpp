// Windows, frames, dividers and window output on the in-memory screen.
#include <string>

#include "screen_fixture.h"
#include "windows/window.h"

namespace {

// Opens windows at known corners, writes through their cursors and checks exact cells, return
// values and absolute cursor positions. The tests of closing compare snapshots of the whole
// screen, and overlapping windows close in reverse order because each puts back just the cells it
// saved. The fixture resets the defaults before each test and the first WOPEN freezes them, so a
// test that wants other defaults sets them before opening. Expected cells are written as the
// attribute in the high byte and the character code in the low byte.
class Windows : public WindowTest {};

TEST_F(Windows, EmptySizesGiveNullAndDrawNothing) {
    fill_pattern();
    auto before = snapshot();
    // The arguments run column, row, width, height. A size of zero or less is refused before
    // anything is saved or drawn.
    EXPECT_EQ(WOPEN(5, 5, 0, 4, 1, 7), nullptr);
    EXPECT_EQ(WOPEN(5, 5, 4, -1, 1, 7), nullptr);
    EXPECT_EQ(snapshot(), before);
    // Closing null is allowed and returns 0, so the result of a refused open can be passed on
    // unchecked.
    EXPECT_EQ(WCLOSE(nullptr), 0);
}

TEST_F(Windows, EveryBorderStyleDrawsItsSevenCharacters) {
    for (int style = 0; style <= 8; ++style) {
        // Column 10 and row 4 with size 5 by 4 put the right edge on column 14 and the bottom edge
        // on row 7, leaving columns 11 to 13 of rows 5 and 6 inside.
        Window* w = WOPEN(10, 4, 5, 4, style, 0x1E);
        ASSERT_NE(w, nullptr);
        const unsigned char* chars = border_styles[style];
        EXPECT_EQ(scr_peek(4, 10), 0x1E00 | chars[0]) << style;
        EXPECT_EQ(scr_peek(4, 14), 0x1E00 | chars[1]) << style;
        EXPECT_EQ(scr_peek(7, 10), 0x1E00 | chars[2]) << style;
        EXPECT_EQ(scr_peek(7, 14), 0x1E00 | chars[3]) << style;
        for (int col = 11; col <= 13; ++col) {
            EXPECT_EQ(scr_peek(4, col), 0x1E00 | chars[4]) << style;
            EXPECT_EQ(scr_peek(7, col), 0x1E00 | chars[5]) << style;
            EXPECT_EQ(scr_peek(5, col), 0x1E20) << style;  // the inside is blank
        }
        // The left and right edges share one character, so one is checked on each side.
        EXPECT_EQ(scr_peek(5, 10), 0x1E00 | chars[6]) << style;
        EXPECT_EQ(scr_peek(6, 14), 0x1E00 | chars[6]) << style;
        WCLOSE(w);
    }
    EXPECT_EQ(border_styles[5][4], 0x20);  // styles 5 to 8 have a blank top edge
    EXPECT_EQ(border_styles[1][0], 0xC9);
}

TEST_F(Windows, OverlappingWindowsCloseInReverseRestoringExactly) {
    fill_pattern();
    auto before = snapshot();
    // The first window covers columns 5 to 34 of rows 3 to 12, the second columns 20 to 49 of rows
    // 8 to 17. They share columns 20 to 34 of rows 8 to 12.
    Window* a = WOPEN(5, 3, 30, 10, 1, 0x17);
    WPRINTF(a, "first window");
    auto with_a = snapshot();
    Window* b = WOPEN(20, 8, 30, 10, 2, 0x4F);
    WPRINTF(b, "second");
    EXPECT_NE(snapshot(), with_a);
    // The second window saved part of the first one's frame and inside, so it must close while the
    // first is still on the screen.
    WCLOSE(b);
    EXPECT_EQ(snapshot(), with_a);
    WCLOSE(a);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Windows, ThinWindowsSaveAndRestoreWithoutAFrame) {
    fill_pattern();
    auto before = snapshot();
    Window* one = WOPEN(3, 3, 1, 5, 1, 0x17);
    EXPECT_EQ(snapshot(), before);  // width 1: nothing drawn
    WCLOSE(one);
    // With width 2 the left edge is column 3 and the right edge column 4: a frame with no inside.
    Window* two = WOPEN(3, 3, 2, 4, 1, 0x17);
    EXPECT_EQ(scr_peek(3, 3), 0x17C9);
    EXPECT_EQ(scr_peek(3, 4), 0x17BB);
    EXPECT_EQ(scr_peek(4, 3), 0x17BA);
    EXPECT_EQ(scr_peek(4, 4), 0x17BA);
    WCLOSE(two);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Windows, OpenUsesDefaultsAndTurnsTheCursorOff) {
    // A null record makes WDEFAULTS allocate one, which the test deletes at the end. The call
    // comes before the first WOPEN, so the values also reach win_defaults.
    WindowDefaults* mine = WDEFAULTS(nullptr, 3, 0x0E, 0x0B, 0x09, 1);
    Window* w = WOPEN(0, 0, 10, 5, -1, -1);
    EXPECT_EQ(scr_peek(0, 0), 0x09D5);
    EXPECT_EQ(w->text_attribute, 0x0900);  // the frame attribute until WATTR
    EXPECT_EQ(w->scroll, 1);
    // Returns the attribute in use until now, 0x09 from the frame, and switches to the default
    // text attribute 0x0B.
    EXPECT_EQ(WATTR(w, -1), 0x09);
    EXPECT_EQ(w->text_attribute, 0x0B00);
    // After the first window the defaults no longer change.
    WindowDefaults* later = WDEFAULTS(nullptr, 2, 1, 1, 1, 0);
    // The record passed back still takes the new values; only the copy into win_defaults no longer
    // happens.
    EXPECT_EQ(later->border_style, 2);
    EXPECT_EQ(win_defaults.border_style, 3);
    display.queue_keys({1});
    get_key();
    EXPECT_FALSE(display.shape().visible);
    WCLOSE(w);
    delete mine;
    delete later;
}

TEST_F(Windows, PutcWrapsAtTheFrameAndNewLineAndReturn) {
    Window* w = WOPEN(10, 5, 6, 5, 1, 0x17);  // interior columns 11-14, rows 6-8
    // The 'd' fills column 14 and moves the cursor to the right edge, 15, so the 'e' starts row 7.
    EXPECT_EQ(WPUTS("abcdef", w), 6);
    EXPECT_EQ(text_at(6, 11, 4), "abcd");
    EXPECT_EQ(text_at(7, 11, 2), "ef");
    // A return goes to the first inside column of the same row, so the X replaces the 'e'.
    WPUTC('\r', w);
    WPUTC('X', w);
    EXPECT_EQ(char_at(7, 11), 'X');
    WPUTC('\n', w);
    EXPECT_EQ(w->cursor_row, 8);
    EXPECT_EQ(w->cursor_col, 11);
    EXPECT_EQ(scr_row, 8);  // the screen cursor follows
    EXPECT_EQ(scr_col, 11);
    WPUTC(4, w);
    EXPECT_EQ(scr_peek(8, 11), 0x1704);  // control codes are glyphs
    WCLOSE(w);
}

TEST_F(Windows, TabsStopEveryEightScreenColumns) {
    Window* w = WOPEN(12, 2, 40, 5, 1, 0x17);  // interior starts on column 13
    WPUTC('x', w);
    // WMOVE counts from the window's corner: row 1, column 1 is screen row 3, column 13, back on
    // the 'x'.
    WMOVE(1, 1, w);
    EXPECT_EQ(w->cursor_col, 13);
    // The tab writes blanks instead of just moving, so columns 13 to 15 are cleared, the 'x'
    // included, and the cursor stops at 16.
    WPUTC('\t', w);
    EXPECT_EQ(text_at(3, 13, 3), "   ");
    EXPECT_EQ(w->cursor_col, 16);
    WPUTC('\t', w);
    EXPECT_EQ(w->cursor_col, 24);  // eight blanks from a stop
    WCLOSE(w);
}

TEST_F(Windows, FullWindowWithoutScrollRefuses) {
    Window* w = WOPEN(0, 0, 5, 4, 1, 0x17);  // interior 3 x 2
    // Five of the six inside cells are filled, leaving the cursor on the last one at row 2, column
    // 3.
    EXPECT_EQ(WPUTS("abcde", w), 5);
    EXPECT_EQ(WPUTC('f', w), -1);  // the last interior cell is shown, the call refuses
    EXPECT_EQ(char_at(2, 3), 'f');
    EXPECT_EQ(w->cursor_row, 2);
    EXPECT_EQ(w->cursor_col, 1);
    // Output goes on from the start of the last row until it is full again,
    // and stops at once there.
    EXPECT_EQ(WPUTS("ghij", w), -1);
    // The 'i' fills the row and is refused, so the 'j' is never tried.
    EXPECT_EQ(text_at(2, 1, 3), "ghi");
    EXPECT_EQ(char_at(1, 1), 'a');
    WMOVE(2, 1, w);
    EXPECT_EQ(WPUTC('\n', w), -1);  // a new line on the last row refuses too
    // The cursor stands at the start of the last row, which has room for "mor"; the third
    // character fills it and ends the output.
    EXPECT_EQ(WPRINTF(w, "more"), -1);
    WCLOSE(w);
}

TEST_F(Windows, FullWindowWithScrollScrollsTheInterior) {
    Window* w = WOPEN(0, 0, 5, 4, 1, 0x17);
    // Set on the window itself, since the default of 0 was copied into it at opening.
    w->scroll = 1;
    WPUTS("abc", w);
    // The 'f' fills the last cell, which scrolls at once: "def" moves up to row 1, "abc" is lost
    // and row 2 is blank before more text comes.
    WPUTS("def", w);
    EXPECT_EQ(text_at(1, 1, 3), "def");
    EXPECT_EQ(text_at(2, 1, 3), "   ");
    EXPECT_EQ(w->cursor_row, 2);
    EXPECT_EQ(w->cursor_col, 1);
    EXPECT_EQ(scr_peek(0, 0), 0x17C9);  // the frame stays
    WPUTC('\n', w);
    EXPECT_EQ(text_at(1, 1, 3), "   ");
    WCLOSE(w);
}

TEST_F(Windows, PrintfTakes255CharactersAndEndsTheProgramAt256) {
    // The inside is 78 by 6, or 468 cells, so 255 characters fit and a -1 could not come from a
    // full window.
    Window* w = WOPEN(0, 0, 80, 8, 1, 0x17);
    std::string text(255, 'x');
    EXPECT_EQ(WPRINTF(w, "%s", text.c_str()), 255);
    // An empty result is a success of length 0, while an empty format, below, is refused with -1.
    EXPECT_EQ(WPRINTF(w, "%s", ""), 0);
    const char* empty = "";
    EXPECT_EQ(WPRINTF(w, empty), -1);
    EXPECT_EQ(WPRINTF(nullptr, "x"), -1);
    text += 'y';
    // At 256 characters no room is left for the terminator in the 256-byte buffer.
    EXPECT_EQ(exit_status_of([&] { WPRINTF(w, "%s", text.c_str()); }), 1);
    EXPECT_NE(fake.stderr_text().find("String too large in WPRINTF"), std::string::npos);
    EXPECT_FALSE(display.is_open());  // the exit chain gave the display back
    // The display is already closed, so the window is only freed, without restoring its cells.
    delete w;
}

TEST_F(Windows, TitleOverwritesTheTopLineAndLeavesItsAttribute) {
    // Changes just the title attribute, in place: each -1 leaves its field as it was.
    WDEFAULTS(&win_defaults, -1, 0x0E, -1, -1, -1);
    Window* w = WOPEN(2, 2, 20, 5, 1, 0x17);
    WTITLE(w, -1, " %s ", "Files");
    // The title starts right after the corner, and the edge goes on behind its 7 characters.
    EXPECT_EQ(text_at(2, 2, 9), "\xC9 Files \xCD");
    EXPECT_EQ(attribute_at(2, 3), 0x0E);
    EXPECT_EQ(scr_getattr(), 0x0E);
    WTITLE(w, 0x4F, "%s", "");  // an empty result still sets the attribute
    const char* empty = "";
    WTITLE(w, 0x1F, empty);     // an empty format does nothing
    EXPECT_EQ(scr_getattr(), 0x4F);
    WCLOSE(w);
}

TEST_F(Windows, LinearPositionsRoundTrip) {
    Window* w = WOPEN(10, 5, 20, 6, 1, 0x17);
    WMOVE(3, 7, w);
    unsigned position = WGETPOS(w);
    // A position counts 19 to a row for a window 20 wide: 3 * 19 + 7 = 64.
    EXPECT_EQ(position, 3u * 19 + 7);
    // WSETPOS returns the position it replaces, which here is the same one.
    EXPECT_EQ(WSETPOS(position, w), position);
    EXPECT_EQ(w->cursor_row, 8);
    EXPECT_EQ(w->cursor_col, 17);
    // 66 is 3 rows of 19 and 9 over, so the cursor lands on column 10 + 9 = 19.
    WSETPOS(position + 2, w);
    EXPECT_EQ(w->cursor_col, 19);
    WCLOSE(w);
}

TEST_F(Windows, WindowClearFillsTheInteriorInTheTextAttribute) {
    Window* w = WOPEN(0, 0, 6, 4, 1, 0x17);
    WPUTS("abcd", w);
    // Only later output and WCLEAR use the new attribute; the frame keeps 0x17, as checked below.
    WATTR(w, 0x4E);
    WCLEAR(w);
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(scr_peek(1, col), 0x4E20);
    EXPECT_EQ(scr_peek(1, 0), 0x17BA);
    WCLOSE(w);
}

// Serves both line tests: start is the left or top junction, end the right or bottom one.
struct LineCase {
    const char* name;
    int style;       // of the window the line crosses
    int kind;
    unsigned char start, end;  // expected junctions
};

TEST_F(Windows, HorizontalLinesJoinTheFrame) {
    const LineCase cases[] = {
        {"single on double frame", 1, 1, 0xC7, 0xB6},
        {"double on double frame", 1, 2, 0xCC, 0xB9},
        {"single on single frame", 2, 1, 0xC3, 0xB4},
        {"double on single frame", 2, 2, 0xC6, 0xB5},
    };
    for (const auto& c : cases) {
        Window* w = WOPEN(10, 5, 12, 6, c.style, 0x17);
        // Runs from column 10 to 21, the two edges of the window, so both ends meet the frame.
        HLINE(10, 21, 7, 0x1E, c.kind);
        EXPECT_EQ(scr_peek(7, 10), 0x1E00 | c.start) << c.name;
        EXPECT_EQ(scr_peek(7, 21), 0x1E00 | c.end) << c.name;
        EXPECT_EQ(char_at(7, 15), c.kind == 1 ? 0xC4 : 0xCD) << c.name;
        WCLOSE(w);
    }
}

TEST_F(Windows, VerticalLinesJoinAndCrossLines) {
    const LineCase cases[] = {
        {"single on double frame", 1, 1, 0xD1, 0xCF},
        {"double on double frame", 1, 2, 0xCB, 0xCA},
        {"single on single frame", 2, 1, 0xC2, 0xC1},
        {"double on single frame", 2, 2, 0xD2, 0xD0},
    };
    for (const auto& c : cases) {
        Window* w = WOPEN(10, 5, 12, 6, c.style, 0x17);
        // Stays one column inside the frame at both ends, so the only junctions tested are those
        // of the vertical line.
        HLINE(11, 20, 7, 0x17, 1);  // a single line to cross
        VLINE(15, 5, 10, 0x17, c.kind);
        EXPECT_EQ(char_at(5, 15), c.start) << c.name;
        EXPECT_EQ(char_at(10, 15), c.end) << c.name;
        EXPECT_EQ(char_at(7, 15), c.kind == 1 ? 0xC5 : 0xD7) << c.name;  // crossing the single line
        EXPECT_EQ(char_at(6, 15), c.kind == 1 ? 0xB3 : 0xBA) << c.name;
        WCLOSE(w);
    }
    // A line over a corner or text just overwrites it.
    scr_poke(3, 3, 0x07C9);
    HLINE(3, 6, 3, 0x07, 1);
    EXPECT_EQ(char_at(3, 3), 0xC4);
    HLINE(6, 6, 3, 0x07, 1);  // left not before right: nothing
}

TEST_F(Windows, CentredLinesOnTheScreen) {
    scr_setattr(0x0C);
    // On 80 columns, "ab" and "cde" both start at column 39. The empty line between them takes no
    // row: "cde" is on row 8, and the result, 9, is the row after it.
    EXPECT_EQ(VCPRINTF(7, "%s\n\n%s", "ab", "cde"), 9);
    EXPECT_EQ(text_at(7, 39, 2), "ab");
    EXPECT_EQ(text_at(8, 39, 3), "cde");
    EXPECT_EQ(attribute_at(8, 39), 0x0C);
    EXPECT_EQ(exit_status_of([] { VCPRINTF(1, "%s", std::string(256, 'x').c_str()); }), 1);
    EXPECT_NE(fake.stderr_text().find("String overflow in VCPRINTF"), std::string::npos);
}

}  // namespace
