// The terminal backend of the screen layer, on ncursesw.
#pragma once

#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/screen_backend.h"

namespace video {

class TerminalScreen : public Backend {
public:
    // `device` is the terminal to take over; the controlling one by default.
    explicit TerminalScreen(std::string device = "/dev/tty") : device_(std::move(device)) {}
    ~TerminalScreen() override { close(); }

    bool open(int rows, int cols, std::string& problem) override;
    void close() override;
    bool monochrome() const override { return monochrome_; }
    bool utf8() const override { return unicode_; }
    void initial_cursor(int& row, int& col) const override { row = col = 0; }
    void size(int& rows, int& cols) const override {
        rows = rows_;
        cols = cols_;
    }
    void show(const Cell* cells, int cursor_row, int cursor_col, const CursorShape& shape) override;
    void bell() override;
    int read_key() override;
    bool key_waiting() override;

private:
    bool take_over(std::string& problem);
    void set_up_colours();
    void draw_cell(int row, int col, Cell cell);
    void follow_resize();
    void set_paste_marks(bool on);
    void come_back();
    int wait_for_bytes(int timeout_ms);

    std::string device_;
    int fd_ = -1;
    void* screen_ = nullptr;    // the ncurses SCREEN
    void* out_ = nullptr;       // FILE* the screen writes through
    bool open_ = false;
    bool monochrome_ = false;
    bool unicode_ = false;
    bool sixteen_colours_ = false;
    std::string saved_locale_;
    int rows_ = 0, cols_ = 0;
    std::vector<Cell> shown_;   // what the terminal shows
    bool redraw_all_ = true;
    int cursor_visibility_ = -1;
    KeyDecoder decoder_;
};

}  // namespace video
