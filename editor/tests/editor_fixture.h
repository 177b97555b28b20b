// The editor on the fake host services and the in-memory screen, driven by
// scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "common/clues.h"
#include "common/scanner.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/menu_styles.h"
#include "platform/dos.h"
#include "platform/fake_services.h"
#include "platform/memory_screen.h"
#include "windows/line_editor.h"
#include "windows/screen.h"
#include "windows/window.h"

// A key code no keyboard gives: when the editor reads it, the screen as
// shown at that moment is kept for the test, and the next key is read.
constexpr int SNAPSHOT = 0x7FFF;

// The in-memory screen, keeping what it showed when it read SNAPSHOT.
class RecordingScreen : public video::MemoryScreen {
public:
    int read_key() override {
        int key = MemoryScreen::read_key();
        while (key == SNAPSHOT) {
            snapshot_.clear();
            for (int row = 0; row < rows(); ++row) snapshot_.push_back(shown_text(row));
            key = MemoryScreen::read_key();
        }
        return key;
    }
    const std::vector<std::string>& snapshot() const { return snapshot_; }

private:
    std::vector<std::string> snapshot_;
};

// A scripted key, or a text typed key by key.
struct Key {
    Key(int code) : codes{code} {}
    Key(const char* text) : codes(text, text + std::char_traits<char>::length(text)) {}
    std::vector<int> codes;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.set_working_directory("/work");
        dos::install_services(&fake);
        dos::reset_exit_chain();
        reset_scanner();
        scr_use_backend(&display);
        scr_reset();
        window_reset();
        WKEYFILTER(nullptr);
        puzzle = Puzzle{};
        editor = EditorSettings{};
        widths_stale = true;
        WMENUSTYLE(&question_style, 1, 14, 9, 4, 0x77, 0, 1);
        WMENUSTYLE(&menu_style, 1, 14, 9, 4, 0x77, 0, 0);
        scr_open();
    }
    void TearDown() override {
        scr_reset();
        window_reset();
        scr_use_backend(nullptr);
        dos::reset_exit_chain();
        dos::install_services(nullptr);
    }

    // Runs `action` with these keys; true when it used them all and returned.
    void queue(std::initializer_list<Key> keys) {
        for (const Key& key : keys)
            for (int code : key.codes) display.queue_keys({code});
    }
    bool run(std::initializer_list<Key> keys, const std::function<void()>& action) {
        queue(keys);
        action();
        return display.keys_left() == 0;
    }
    // True when the screen kept at SNAPSHOT shows `text`.
    bool snapshot_shows(const std::string& text) {
        for (const auto& row : display.snapshot())
            if (row.find(text) != std::string::npos) return true;
        return false;
    }

    static Clue clue(const char* solution, const char* text, int row, int column,
                     std::int16_t direction = direction_across) {
        return Clue{direction, std::string(text), std::string(solution), static_cast<std::int16_t>(column),
                    static_cast<std::int16_t>(row), 0};
    }

    dos::FakeServices fake;
    RecordingScreen display;
};

// Keys as the editor reads them.
constexpr int ENTER = key_enter, ESC = key_esc, DOWN = key_down, UP = key_up, BACKSPACE = key_backspace;
