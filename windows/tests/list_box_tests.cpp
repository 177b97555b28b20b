// The scrolling list: moves, margins, scrolling, letter search, callbacks.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "windows/list_box.h"

namespace {

// Runs WLIST on queued keys and checks the item it returns, the scroll state left in the ListBox
// and the cells that were on screen. The fixture makes 25 items, and run styles the list, queues
// the keys and opens it. By the time WLIST returns the window is closed, so the helpers read what
// the display last showed while the list waited, not the present screen. The key list has to end
// with a key that closes the list, since WLIST reads until then.
class List : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int i = 0; i < 25; ++i) {
            char text[24];
            std::snprintf(text, sizeof text, "Item %02d", i);
            names.push_back(text);
        }
        // The pointers are taken only once names is full: a push_back that moves the strings to
        // new memory would leave earlier c_str pointers dangling. For the same reason names must
        // not change afterwards.
        for (const auto& name : names) items.push_back(name.c_str());
    }
    // A list at column 5, row 2: item rows are screen rows 4 onwards, text from column 7.
    int run(int count, int page, std::initializer_list<int> keys, int initial = 0) {
        WLISTSTYLE(&list, 2, page, 0x17, 0x1E, 0x1F, 0x77, nullptr, nullptr);
        display.queue_keys(keys);
        return WLIST(" Items ", 5, 2, initial, items.data(), count, &list);
    }
    // The item texts the display showed on the page's rows.
    std::vector<std::string> shown_page(int page) {
        std::vector<std::string> rows;
        for (int r = 0; r < page; ++r) rows.push_back(shown(4 + r, 7, 7));
        return rows;
    }
    // Builds the expected texts apart from names: items_from(12, 10) is "Item 12" to "Item 21".
    static std::vector<std::string> items_from(int first, int count) {
        std::vector<std::string> rows;
        for (int i = first; i < first + count; ++i) {
            char text[24];
            std::snprintf(text, sizeof text, "Item %02d", i);
            rows.push_back(text);
        }
        return rows;
    }
    // Looks at the cell left of the text, whose attribute, in the high byte, is 0x1F ^ 0x77 = 0x68
    // when highlighted. Gives -1 when no row is marked and -2 when several are, so a highlight
    // left behind fails the test too.
    int highlighted_row(int page) {
        int found = -1;
        for (int r = 0; r < page; ++r)
            if ((display.shown(4 + r, 6) >> 8) == (0x1F ^ 0x77)) found = found == -1 ? r : -2;
        return found;
    }

    std::vector<std::string> names;
    std::vector<const char*> items;
    ListBox list;
};


// Row 8 is the lower margin itself; the cursor may stand on it, and only a move past it scrolls.
TEST_F(List, EighthDownMovesWithoutScrolling) {
    EXPECT_EQ(run(25, 10, {key_down, key_down, key_down, key_down, key_down, key_down, key_down, key_down,
                           key_enter}),
              8);
    EXPECT_EQ(list.cursor_row, 8);
    EXPECT_EQ(list.top, 0);
    EXPECT_EQ(shown_page(10), items_from(0, 10));
    EXPECT_EQ(highlighted_row(10), 8);
}

TEST_F(List, TenthDownScrollsPgDnAndEnd) {
    EXPECT_EQ(run(25, 10, {key_down, key_down, key_down, key_down, key_down, key_down, key_down, key_down,
                           key_down, key_down, key_enter}),
              10);
    EXPECT_EQ(list.top, 2);
    EXPECT_EQ(list.cursor_row, 8);
    EXPECT_EQ(shown_page(10), items_from(2, 10));
    EXPECT_EQ(highlighted_row(10), 8);

    // The cursor moves a whole page, but the view follows only as far as the margin asks: item 20
    // on row 8 puts top at 20 - 8 = 12.
    EXPECT_EQ(run(25, 10, {key_page_down, key_enter}, 10), 20);
    EXPECT_EQ(list.top, 12);
    EXPECT_EQ(shown_page(10), items_from(12, 10));

    // The last page starts at 25 - 10 = 15, so at the end of the list the cursor goes past the
    // margin to row 9.
    EXPECT_EQ(run(25, 10, {key_end, key_enter}, 20), 24);
    EXPECT_EQ(list.top, 15);
    EXPECT_EQ(list.cursor_row, 9);
    EXPECT_EQ(shown_page(10), items_from(15, 10));
    EXPECT_EQ(highlighted_row(10), 9);
}

TEST_F(List, MovingUpScrollsAboveTheUpperMargin) {
    // From the last item, seven Ups reach row 2; the eighth scrolls.
    EXPECT_EQ(run(25, 10, {key_end, key_up, key_up, key_up, key_up, key_up, key_up, key_up, key_up,
                           key_enter}),
              16);
    EXPECT_EQ(list.top, 14);
    EXPECT_EQ(list.cursor_row, 2);
    EXPECT_EQ(shown_page(10), items_from(14, 10));
    // Item 16 - 10 = 6 lands on the upper margin, row 2, so top is 6 - 2 = 4.
    EXPECT_EQ(run(25, 10, {key_page_up, key_enter}, 16), 6);
    EXPECT_EQ(shown_page(10), items_from(4, 10));
    EXPECT_EQ(run(25, 10, {key_home, key_enter}, 16), 0);
    EXPECT_EQ(shown_page(10), items_from(0, 10));
    EXPECT_EQ(highlighted_row(10), 0);
}

TEST_F(List, InitialItemIsReachedByAMove) {
    // The margin alone would give top 24 - 8 = 16, but the last full page holds it at 15.
    EXPECT_EQ(run(25, 10, {key_enter}, 24), 24);
    EXPECT_EQ(list.top, 15);
    EXPECT_EQ(run(25, 10, {key_enter}, 30), 0);  // out of range: the first
}

TEST_F(List, FewItemsFitAndDoNotScroll) {
    EXPECT_EQ(run(3, 10, {key_end, key_enter}), 2);
    auto rows = shown_page(10);
    EXPECT_EQ(rows[2], "Item 02");
    for (int r = 3; r < 10; ++r) EXPECT_EQ(rows[static_cast<std::size_t>(r)], "       ") << r;
    // A page move that overshoots stops at the first or last item: 2 - 10 becomes 0, and in the
    // next run 0 + 10 becomes 2.
    EXPECT_EQ(run(3, 10, {key_end, key_page_up, key_enter}), 0);
    EXPECT_EQ(run(3, 10, {key_page_down, key_down, key_enter}), 2);
}

TEST_F(List, PageBelowOneShowsAllAndAnEmptyListGivesMinusOne) {
    EXPECT_EQ(run(5, 0, {key_end, key_enter}), 4);
    // A page of 0 is replaced in the ListBox by the number of items.
    EXPECT_EQ(list.page, 5);
    EXPECT_EQ(run(0, 0, {key_down, key_enter}), -1);
}

TEST_F(List, DefaultMarginsAndCustomOnes) {
    run(25, 10, {key_enter});
    EXPECT_EQ(list.upper_margin, 2);
    EXPECT_EQ(list.lower_margin, 8);
    WLISTSTYLE(&list, 2, 10, 7, 7, 7, 0x77, nullptr, nullptr);
    // Margins of one's own go in between WLISTSTYLE and WLIST. With both on row 4 the cursor stays
    // there and the list moves instead: the fifth Down gives top 5 - 4 = 1, where the default
    // margins would leave it at 0.
    list.lower_margin = 4;
    list.upper_margin = 4;
    display.queue_keys({key_down, key_down, key_down, key_down, key_down, key_enter});
    EXPECT_EQ(WLIST(" Items ", 5, 2, 0, items.data(), 25, &list), 5);
    EXPECT_EQ(list.cursor_row, 4);
    EXPECT_EQ(list.top, 1);
}

TEST_F(List, LetterSearchUsesTheFirstLetterAsItStands) {
    const char* const words[] = {"Apple", "1234", "banana", "Berry", "(C)herry"};
    WLISTSTYLE(&list, 2, 10, 7, 7, 7, 0x77, nullptr, nullptr);
    display.queue_keys({'b', key_enter});
    // The typed b matches the capital in "Berry" but not the small letter in "banana", which is
    // passed over. In the next search "(C)herry" is found by its C, behind the bracket.
    EXPECT_EQ(WLIST(" Fruit ", 5, 2, 0, const_cast<const char**>(words), 5, &list), 3);
    display.queue_keys({'c', key_enter});
    EXPECT_EQ(WLIST(" Fruit ", 5, 2, 0, const_cast<const char**>(words), 5, &list), 4);
    display.queue_keys({'1', key_enter});
    // A digit is not searched for, so the cursor stays on item 0 although "1234" begins with it.
    EXPECT_EQ(WLIST(" Fruit ", 5, 2, 0, const_cast<const char**>(words), 5, &list), 0);
    display.queue_keys({'a', key_enter});  // cyclic: back to the first from the last
    EXPECT_EQ(WLIST(" Fruit ", 5, 2, 4, const_cast<const char**>(words), 5, &list), 0);
}

struct Seen {
    std::vector<int> keys;
    std::vector<int> currents;
};

// Notes each key the list hands over. Returning -1 ends the list; returning the key lets it go on.
int recording_key(int key, void* context, int current) {
    auto* seen = static_cast<Seen*>(context);
    seen->keys.push_back(key);
    seen->currents.push_back(current);
    return key == 'q' ? -1 : key;
}

// The one static buffer is overwritten by the next call, so a text must be used before another is
// asked for.
const char* numbered_item(int index, void*) {
    static char text[24];
    std::snprintf(text, sizeof text, "Line %d", index);
    return text;
}

TEST_F(List, CallbacksSeeKeysContextAndCurrentItem) {
    Seen seen;
    WLISTSTYLE(&list, 2, 4, 7, 7, 7, 0x77, recording_key, numbered_item);
    display.queue_keys({key_down, key_enter, key_tab, 'q'});
    // With a key callback &seen takes the place of the item array and arrives as its context. Down
    // is handled by the list and not handed over, and Enter no longer closes it: 'q' does, and the
    // current item, 1, is returned.
    EXPECT_EQ(WLIST(" Lines ", 5, 2, 0, &seen, 6, &list), 1);
    EXPECT_EQ(seen.keys, (std::vector<int>{key_enter, key_tab, 'q'}));
    EXPECT_EQ(seen.currents, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(shown(4, 7, 6), "Line 0");
}

TEST_F(List, MonochromeSetsTheLowBitsOfTheAttributes) {
    scr_reset();
    video::MemoryScreen mono(true);
    scr_use_backend(&mono);
    window_reset();
    scr_open();
    WLISTSTYLE(&list, 2, 5, 0x10, 0x00, 0x00, 0x77, nullptr, nullptr);
    mono.queue_keys({key_enter});
    WLIST(" Items ", 5, 2, 0, items.data(), 3, &list);
    // The low three bits are set in each: 0x00 becomes 7 and 0x10 becomes 0x17. The highlight is
    // then 7 ^ 0x77 = 0x70.
    EXPECT_EQ(list.text_attribute, 7);
    EXPECT_EQ(list.frame_attribute, 0x17);
    EXPECT_EQ(mono.shown(4, 7) >> 8, 0x70);  // the highlight is inverse video
    // mono ends with this test body, so the screen must be back on the fixture's display before
    // TearDown uses it.
    scr_reset();
    scr_use_backend(&display);
}

TEST_F(List, ScreenIsRestoredAfterwards) {
    fill_pattern();
    auto before = snapshot();
    run(25, 10, {key_page_down, key_down, key_enter});
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
