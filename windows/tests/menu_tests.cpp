// The pop-up menu.
#include <initializer_list>

#include "screen_fixture.h"
#include "windows/menus.h"

namespace {

// Runs WMENU on queued keys and checks the index it returns and the cells it drew. Each run sets
// the style afresh, queues the keys and opens the menu, which reads them until Enter, or Esc where
// the style allows it, closes it. The drawn menu is checked through what the display showed while
// it waited, because the screen beneath is already restored when WMENU returns.
const char* const file_items[] = {"Load from disk", "Save to disk", "Save As..."};

class Menu : public WindowTest {
protected:
    int run(int initial, std::initializer_list<int> keys, bool wrap = false, bool escape = false) {
        WMENUSTYLE(&style, 1, 0x17, 0x1E, 0x1F, 0x77, wrap, escape);
        display.queue_keys(keys);
        return WMENU(" File ", 10, 5, initial, file_items, 3, &style);
    }
    MenuStyle style;
};

TEST_F(Menu, LayoutAndHighlightOfTheCurrentItem) {
    fill_pattern();
    auto before = snapshot();
    EXPECT_EQ(run(1, {key_enter}), 1);
    // As shown while the menu waited: 18 wide (longest item 14 + 4), 7 high.
    EXPECT_EQ(shown(5, 10, 18), "\xC9 File \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(shown(6, 11, 16), std::string(16, ' '));
    // The inside is 16 cells, columns 11 to 26: a space, the longest text of 14 and a space.
    // Shorter items are filled up with blanks.
    EXPECT_EQ(shown(7, 11, 16), " Load from disk ");
    EXPECT_EQ(shown(8, 11, 16), " Save to disk   ");
    EXPECT_EQ(shown(9, 11, 16), " Save As...     ");
    EXPECT_EQ(shown(11, 10, 1), "\xC8");
    EXPECT_EQ(display.shown(7, 11) >> 8, 0x1F);
    // The whole interior row is marked; cells after the item's text keep the
    // frame attribute the window was cleared in.
    for (int col = 11; col <= 23; ++col) EXPECT_EQ(display.shown(8, col) >> 8, 0x1F ^ 0x77) << col;
    // The highlight is an exclusive-or over the cells as they stand. The space and the 12
    // characters of "Save to disk" end at column 23, so from 24 on the result is 0x17 ^ 0x77 =
    // 0x60, not 0x68.
    for (int col = 24; col <= 26; ++col) EXPECT_EQ(display.shown(8, col) >> 8, 0x17 ^ 0x77) << col;
    EXPECT_EQ(display.shown(5, 12) >> 8, 0x1E);  // the title attribute
    EXPECT_EQ(snapshot(), before);               // closed and restored
}

struct MenuCase {
    const char* name;
    int initial;
    // The list only refers to its numbers, which live as long as the table it is written in; a
    // case kept longer than that would need a container of its own.
    std::initializer_list<int> keys;
    bool wrap, escape;
    int want;
};

// The letter search starts after the current item and goes round the end even without the wrap
// flag: from item 1 's' finds 2, and a second 's' comes back to 1.
TEST_F(Menu, Keys) {
    const MenuCase cases[] = {
        {"up on first ignored without wrap", 0, {key_up, key_enter}, false, false, 0},
        {"down on last ignored without wrap", 2, {key_down, key_enter}, false, false, 2},
        {"up on first wraps", 0, {key_up, key_enter}, true, false, 2},
        {"down on last wraps", 2, {key_down, key_enter}, true, false, 0},
        {"down and up", 0, {key_down, key_down, key_up, key_enter}, false, false, 1},
        {"home and end", 1, {key_end, key_enter}, false, false, 2},
        {"home", 2, {key_home, key_enter}, false, false, 0},
        {"initial out of range starts on 0", 7, {key_enter}, false, false, 0},
        {"negative initial starts on 0", -3, {key_enter}, false, false, 0},
        {"esc ignored without the flag", 1, {key_esc, key_enter}, false, false, 1},
        {"esc with the flag", 1, {key_esc}, false, true, -1},
        {"s from the second finds the third", 1, {'s', key_enter}, false, false, 2},
        {"s twice comes back to the second", 1, {'s', 's', key_enter}, false, false, 1},
        {"x changes nothing", 1, {'x', key_enter}, false, false, 1},
        {"l finds load", 2, {'L', key_enter}, false, false, 0},
        {"ctrl-c is just a key", 1, {3, key_enter}, false, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.initial, c.keys, c.wrap, c.escape), c.want) << c.name;
        // Ignored keys must have been read as well, not left for the next case.
        EXPECT_EQ(display.keys_left(), 0u) << c.name;
    }
}

TEST_F(Menu, EscRestoresTheScreen) {
    fill_pattern();
    auto before = snapshot();
    EXPECT_EQ(run(0, {key_esc}, false, true), -1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Menu, YesNoQuestionIsAMenuWhereOneMeansYes) {
    // The order gives the meaning: 0 is No and the starting item, 1 is Yes. With the escape flag
    // off, -1 can't come back.
    const char* const answers[] = {"No", "Yes"};
    WMENUSTYLE(&style, 1, 7, 7, 7, 0x77, 1, 0);
    display.queue_keys({'y', key_enter});
    EXPECT_EQ(WMENU(" Replace the file? ", 20, 8, 0, answers, 2, &style), 1);
    // A long title sets the width: 19 - 2 + 4.
    EXPECT_EQ(shown(8, 20, 21).substr(20), "\xBB");
}

}  // namespace
