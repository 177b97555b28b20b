// The line editor's key map, on the in-memory screen.
#include <cstring>
#include <initializer_list>
#include <string>

#include "screen_fixture.h"
#include "windows/line_editor.h"

namespace {

class LineEditor : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window_reset();
        window = WOPEN(10, 5, 40, 3, 1, 0x17);
        WMOVE(1, 2, window);  // the field starts on screen row 6, column 12
    }
    void TearDown() override {
        WKEYFILTER(nullptr);
        WCLOSE(window);
        window_reset();
        ScreenTest::TearDown();
    }
    // Edits `start` in a field of `size` with these keys; the result.
    char* edit(const char* start, int size, std::initializer_list<int> keys) {
        std::strcpy(buffer, start);
        WMOVE(1, 2, window);
        display.queue_keys(keys);
        return WEDIT(buffer, window, size);
    }
    std::string field(int length) { return text_at(6, 12, length); }

    Window* window = nullptr;
    char buffer[80] = {};
};

constexpr int enter = key_enter, esc = key_esc;

TEST_F(LineEditor, EmptyFieldShowsUnderscoresAndTypingFillsIt) {
    EXPECT_EQ(edit("", 10, {'A', 'B', 'C', enter}), buffer);
    EXPECT_STREQ(buffer, "ABC");
    EXPECT_EQ(field(11), "ABC_______ ");
    display.queue_keys({1});
    get_key();
    EXPECT_FALSE(display.shape().visible);  // the cursor goes off again
}

TEST_F(LineEditor, CursorIsShownAtTheFieldWhileEditing) {
    std::strcpy(buffer, "HELLO");
    display.queue_keys({key_home, key_right});
    EXPECT_THROW(WEDIT(buffer, window, 10), video::KeysExhausted);
    EXPECT_TRUE(display.shape().visible);
    EXPECT_EQ(display.cursor_row(), 6);
    EXPECT_EQ(display.cursor_col(), 13);  // after Home and Right
    WKEYFILTER(nullptr);
}

struct EditCase {
    const char* name;
    const char* start;
    int size;
    std::initializer_list<int> keys;
    const char* want;       // buffer afterwards
    bool accepted;          // Enter (true) or Esc (false)
};

TEST_F(LineEditor, KeyMap) {
    const EditCase cases[] = {
        {"full text takes no more", "ABCDEFGHI", 10, {'X', enter}, "ABCDEFGHI", true},
        {"full text in overwrite mode", "ABCDEFGHI", 10, {key_ins, key_home, 'X', enter}, "ABCDEFGHI", true},
        {"insert in the middle", "HELLO", 10, {key_left, key_left, key_left, 'X', enter}, "HEXLLO", true},
        {"overwrite in the middle", "HELLO", 10, {key_ins, key_left, key_left, key_left, 'X', enter}, "HEXLO", true},
        {"overwrite at the end appends", "AB", 10, {key_ins, 'C', enter}, "ABC", true},
        {"backspace at start", "AB", 10, {key_home, key_backspace, enter}, "AB", true},
        {"backspace removes before", "ABC", 10, {key_left, key_backspace, enter}, "AC", true},
        {"del at end", "AB", 10, {key_del, enter}, "AB", true},
        {"del removes at cursor", "ABC", 10, {key_home, key_del, enter}, "BC", true},
        {"home end", "BC", 10, {key_home, 'A', key_end, 'D', enter}, "ABCD", true},
        {"right stops at end", "AB", 10, {key_right, 'C', enter}, "ABC", true},
        {"left stops at start", "AB", 10, {key_home, key_left, 'X', enter}, "XAB", true},
        {"down empties, then X", "HELLO", 10, {key_down, 'X', enter}, "X", true},
        {"down empties, overwrite X", "HELLO", 10, {key_ins, key_down, 'X', enter}, "X", true},
        {"up restores the entry text", "HELLO", 10, {key_backspace, key_backspace, 'Z', key_up, '!', enter},
         "HELLO!", true},
        {"esc keeps the edits", "AB", 10, {'C', esc}, "ABC", false},
        {"keys from 127 are never inserted", "", 10, {127, 130, 255, 315, enter}, "", true},
        {"tab and other control keys ignored", "A", 10, {key_tab, 1, enter}, "A", true},
    };
    for (const auto& c : cases) {
        char* result = edit(c.start, c.size, c.keys);
        EXPECT_STREQ(buffer, c.want) << c.name;
        EXPECT_EQ(result, c.accepted ? buffer : nullptr) << c.name;
        EXPECT_EQ(display.keys_left(), 0u) << c.name;
    }
}

TEST_F(LineEditor, FieldIsRedrawnAfterDeletesAndDown) {
    edit("HELLO", 10, {key_home, key_del, key_end, key_backspace, enter});
    EXPECT_EQ(field(10), "ELL_______");
    edit("HELLO", 10, {key_down, enter});
    EXPECT_EQ(field(10), "__________");
}

TEST_F(LineEditor, ALongerTextIsShownWholeAndCanBeShortened) {
    edit("ABCDEFGHIJKLMN", 12, {key_backspace, key_backspace, key_backspace, 'X', enter});
    EXPECT_STREQ(buffer, "ABCDEFGHIJK");  // 11 characters: no room for X
}

// A text longer than its field: the field shows the part around the
// cursor, and never a cell beyond its own or its window's edge.
TEST_F(LineEditor, ALongTextScrollsInsideItsField) {
    struct Step {
        std::initializer_list<int> keys;
        const char* shown;  // the field's 10 cells and the cell after them
        int cursor_col;
    } steps[] = {
        {{}, "QRSTUVWXY_ ", 21},                                // opened: the cursor after the end
        {{key_home}, "ABCDEFGHIJ ", 12},
        {{key_end, key_left, key_left}, "QRSTUVWXY_ ", 19},     // back within the view: no scroll
        {{key_home, key_right, key_right, key_right, key_right, key_right, key_right, key_right, key_right,
          key_right, key_right, key_right},
         "CDEFGHIJKL ", 21},                                    // the 12th character in the last cell
        {{key_home, key_del}, "BCDEFGHIJK ", 12},
    };
    for (const auto& step : steps) {
        std::strcpy(buffer, "ABCDEFGHIJKLMNOPQRSTUVWXY");
        WMOVE(1, 2, window);
        display.queue_keys(step.keys);
        EXPECT_THROW(WEDIT(buffer, window, 10), video::KeysExhausted);
        EXPECT_EQ(text_at(6, 12, 11), step.shown);
        EXPECT_EQ(display.cursor_row(), 6);
        EXPECT_EQ(display.cursor_col(), step.cursor_col) << step.shown;
    }
    // A field wider than the room left in its window stops at the frame.
    std::strcpy(buffer, std::string(60, 'x').c_str());
    WMOVE(1, 2, window);
    display.queue_keys({key_home});
    EXPECT_THROW(WEDITFIELD(buffer, window, 70, 80), video::KeysExhausted);
    EXPECT_EQ(text_at(6, 12, 37), std::string(37, 'x'));
    EXPECT_EQ(char_at(6, 49), 0xBA);  // the window's right edge
    EXPECT_EQ(text_at(7, 10, 3), "\xC8\xCD\xCD");  // and nothing on the row below
    EXPECT_EQ(std::strlen(buffer), 60u);  // the text is kept whole
}

// WEDITFIELD: a field narrower than the text it takes.
TEST_F(LineEditor, AFieldTakesItsCapacityWhateverItsWidth) {
    std::strcpy(buffer, "");
    WMOVE(1, 2, window);
    display.queue_keys({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', key_backspace, 'z', key_enter});
    EXPECT_EQ(WEDITFIELD(buffer, window, 5, 12), buffer);
    EXPECT_STREQ(buffer, "abcdefghijz");  // 11 bytes: l refused, then room after Backspace
    EXPECT_EQ(text_at(6, 12, 6), "hijz_ ");
}

// On a display that takes UTF-8 a typed character goes in as its bytes,
// and the cursor, Backspace, Del and the field's cells go by characters.
TEST_F(LineEditor, Utf8FieldsMoveAndCountByCharacters) {
    TearDown();
    display.set_utf8(true);
    SetUp();
    const int e_acute = key_unicode + 0xE9, i_diaeresis = key_unicode + 0xEF, euro = key_unicode + 0x20AC;
    struct Case {
        const char* name;
        const char* start;
        int width, capacity;
        std::initializer_list<int> keys;
        const char* want;
        const char* shown;  // the field's cells, code page 437
    } cases[] = {
        {"typed accents", "", 10, 20, {'C', 'a', 'f', e_acute, enter}, "Caf\xc3\xa9", "Caf\x82______"},
        {"backspace takes a whole character", "na\xc3\xafve", 10, 20, {key_left, key_left, key_backspace, enter},
         "nave", "nave______"},
        {"left, del and insert by characters", "\xc3\xa9t\xc3\xa9", 10, 20,
         {key_left, key_left, key_del, i_diaeresis, enter}, "\xc3\xa9\xc3\xaf\xc3\xa9", "\x82\x8b\x82_______"},
        {"overwrite swaps a character for one of other length", "a\xc3\xa9" "b", 10, 20,
         {key_ins, key_home, key_right, 'x', euro, enter}, "ax\xe2\x82\xac", "ax\xa8_______"},
        {"the capacity counts bytes", "", 10, 6, {e_acute, e_acute, e_acute, 'z', enter}, "\xc3\xa9\xc3\xa9z",
         "\x82\x82z_______"},
        {"scrolling counts characters", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 4, 20, {enter},
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\x82\x82\x82_"},
    };
    for (const auto& c : cases) {
        std::strcpy(buffer, c.start);
        WMOVE(1, 2, window);
        display.queue_keys(c.keys);
        WEDITFIELD(buffer, window, c.width, c.capacity);
        EXPECT_STREQ(buffer, c.want) << c.name;
        EXPECT_EQ(field(c.width), c.shown) << c.name;
    }
}

int digits_only(int key) { return key >= 32 && key <= 126 && (key < '0' || key > '9') ? 0 : key; }

TEST_F(LineEditor, Filters) {
    EXPECT_EQ(WKEYFILTER(KEYUPPER), nullptr);
    edit("", 10, {'a', 'b', 'c', enter});
    EXPECT_STREQ(buffer, "ABC");
    EXPECT_EQ(WKEYFILTER(digits_only), KEYUPPER);
    edit("", 10, {'1', 'x', '2', '-', '3', enter});
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(KEYUPPER('z'), 'Z');
    EXPECT_EQ(KEYUPPER('Z'), 'Z');
    EXPECT_EQ(KEYUPPER(130), 130);
    EXPECT_EQ(KEYUPPER(key_home), key_home);
}

}  // namespace
