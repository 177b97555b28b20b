// The question box and the error window.
#include <cstring>

#include "screen_fixture.h"
#include "windows/prompts.h"

namespace {

class Prompts : public WindowTest {};

TEST_F(Prompts, QuestionBoxWidthFollowsTheLongerOfQuestionAndSize) {
    char buffer[80] = "";
    display.queue_keys({key_enter});
    WPROMPT(buffer, " Title: ", 55);  // question of 8; the field is wider
    EXPECT_EQ(shown(10, 5 + 59 - 1, 1), "\xBB");
    display.queue_keys({key_enter});
    WPROMPT(buffer, "Question?", 5);  // 9 characters: 13 wide
    EXPECT_EQ(shown(10, 5, 13), "\xC9Question?\xCD\xCD\xBB");
    EXPECT_EQ(shown(11, 6, 7), "> _____");
    EXPECT_EQ(shown(12, 17, 1), "\xBC");
}

TEST_F(Prompts, QuestionBoxEditsAndPutsTheCursorBack) {
    fill_pattern();
    auto before = snapshot();
    scr_move(3, 4);
    char buffer[80] = "OLD";
    display.queue_keys({key_backspace, 'X', key_enter});
    EXPECT_EQ(WPROMPT(buffer, "Name", 20), buffer);
    EXPECT_STREQ(buffer, "OLX");
    EXPECT_EQ(scr_row, 3);
    EXPECT_EQ(scr_col, 4);
    EXPECT_EQ(snapshot(), before);
    display.queue_keys({'Y', key_esc});
    EXPECT_EQ(WPROMPT(buffer, "Name", 20), nullptr);
    EXPECT_STREQ(buffer, "OLXY");
}

TEST_F(Prompts, ErrorWindowLayoutAndRestore) {
    fill_pattern();
    auto before = snapshot();
    scr_move(2, 3);
    scr_setattr(0x1E);
    display.queue_keys({'k'});
    EXPECT_EQ(WERROR("%s\n%s", "Disk", "not ready"), 'k');
    EXPECT_EQ(shown(7, 38, 4), "Disk");        // (81 - 4) / 2
    EXPECT_EQ(shown(8, 36, 9), "not ready");   // (81 - 9) / 2
    EXPECT_EQ(display.shown(7, 38) >> 8, 12);
    EXPECT_EQ(shown(17, 10, 1), "\xCC");
    EXPECT_EQ(shown(17, 69, 1), "\xB9");
    EXPECT_EQ(shown(17, 40, 1), "\xCD");
    EXPECT_EQ(display.shown(17, 40) >> 8, 4);
    EXPECT_EQ(shown(18, 23, 34), "Press any key to close this window");
    EXPECT_EQ(shown(5, 10, 1), "\xC9");
    EXPECT_EQ(display.shown(5, 10) >> 8, 4);
    EXPECT_EQ(shown(19, 69, 1), "\xBC");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(scr_row, 2);
    EXPECT_EQ(scr_col, 3);
    EXPECT_EQ(scr_getattr(), 0x1E);
}

// A message wider than the window is broken at spaces (a word longer than a
// line inside the word) and nothing of it is left after the window closes.
TEST_F(Prompts, ErrorWindowWrapsAWideMessageInsideItself) {
    fill_pattern();
    auto before = snapshot();
    std::string name = "C:\\" + std::string(70, 'D') + "\\X.GRD";
    display.queue_keys({' '});
    WERROR("Unable to open %s to save clues\nThe file was left as it was", name.c_str());
    EXPECT_EQ(snapshot(), before);
    // What the window showed, row by row: every character of the message,
    // and none outside the window's interior.
    std::string text;
    for (int row = 6; row <= 16; ++row) {
        std::string line = display.shown_text(row);
        for (int col = 0; col < 80; ++col) {
            if (col < 10 || col > 69) {
                EXPECT_EQ(line[col], static_cast<char>(scr_peek(row, col) & 0xFF)) << row;
            }
        }
        std::string inside = line.substr(11, 58);
        std::size_t first = inside.find_first_not_of(' '), last = inside.find_last_not_of(' ');
        if (first != std::string::npos) text += inside.substr(first, last - first + 1) + "|";
    }
    EXPECT_EQ(text, "Unable to open|C:\\" + std::string(53, 'D') + "|" + std::string(17, 'D') +
                        "\\X.GRD to save clues|The file was left as it was|");
}

}  // namespace
