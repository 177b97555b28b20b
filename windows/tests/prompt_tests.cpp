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

}  // namespace
