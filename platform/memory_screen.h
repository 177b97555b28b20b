// The in-memory screen: a backend for tests, with a scripted key queue.
//
// It keeps what the display would show (the grid as last shown, the cursor
// and its shape) and counts what it was asked to do, so tests can check
// that the screen layer shows its changes before reading a key.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/screen_backend.h"

namespace video {

// Thrown by read_key when a test's script has no keys left: the test fails
// instead of waiting for ever.
struct KeysExhausted {};

class MemoryScreen : public Backend {
public:
    explicit MemoryScreen(bool monochrome = false, int cursor_row = 0, int cursor_col = 0)
        : monochrome_(monochrome), cursor_row_(cursor_row), cursor_col_(cursor_col) {}

    // --- set-up
    void queue_keys(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }
    void queue_text(const std::string& text);  // each character as its key
    void refuse_open(const std::string& problem) { refusal_ = problem; }
    // Keys queued count as typed while a long piece of work goes on (it
    // sees them waiting); by default they are typed when the screen waits.
    void set_typing_ahead(bool on) { typing_ahead_ = on; }
    // A display of rows x cols cells (at least what open asks for).
    void set_size(int rows, int cols) {
        wanted_rows_ = rows;
        wanted_cols_ = cols;
    }
    // A display that takes UTF-8, as a terminal in a UTF-8 locale.
    void set_utf8(bool on) { utf8_ = on; }
    // Queues a text typed on such a display: ASCII as its bytes, any other
    // character as key_unicode plus its code point.
    void queue_typed(const std::u32string& text);
    // Called at every key read, after the screen was shown and before the
    // key is taken: a test can look at the display, or change the world.
    void on_read(std::function<void(const MemoryScreen&)> watcher) { watcher_ = std::move(watcher); }

    // --- results
    bool is_open() const { return open_; }
    int open_count() const { return open_count_; }
    int show_count() const { return show_count_; }
    int bell_count() const { return bell_count_; }
    std::size_t keys_left() const { return keys_.size(); }
    // The cell the display shows, as of the last show().
    Cell shown(int row, int col) const { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
    // A row of the display as text (character codes only).
    std::string shown_text(int row) const;
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int cursor_row() const { return cursor_row_; }
    int cursor_col() const { return cursor_col_; }
    const CursorShape& shape() const { return shape_; }

    // --- Backend
    bool open(int rows, int cols, std::string& problem) override;
    void size(int& rows, int& cols) const override {
        rows = rows_;
        cols = cols_;
    }
    void close() override { open_ = false; }
    bool monochrome() const override { return monochrome_; }
    bool utf8() const override { return utf8_; }
    void initial_cursor(int& row, int& col) const override;
    void show(const Cell* cells, int cursor_row, int cursor_col, const CursorShape& shape) override;
    void bell() override { ++bell_count_; }
    int read_key() override;
    bool key_waiting() override { return typing_ahead_ && !keys_.empty(); }

private:
    bool monochrome_;
    bool utf8_ = false;
    bool typing_ahead_ = false;
    int initial_row_ = 0, initial_col_ = 0;
    int rows_ = screen_rows, cols_ = screen_cols;
    int wanted_rows_ = 0, wanted_cols_ = 0;
    std::vector<Cell> cells_ = std::vector<Cell>(screen_rows * screen_cols, 0x0720);
    int cursor_row_, cursor_col_;
    CursorShape shape_;
    std::deque<int> keys_;
    std::string refusal_;
    std::function<void(const MemoryScreen&)> watcher_;
    bool open_ = false;
    int open_count_ = 0;
    int show_count_ = 0;
    int bell_count_ = 0;
};

}  // namespace video
