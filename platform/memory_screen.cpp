// The in-memory screen for tests.
#include "platform/memory_screen.h"

#include <algorithm>

namespace video {

void MemoryScreen::queue_text(const std::string& text) {
    // The unsigned type keeps high bytes positive: 0xE9 is queued as 233, not -23.
    for (unsigned char c : text) keys_.push_back(c);
}

void MemoryScreen::queue_typed(const std::u32string& text) {
    for (char32_t c : text) keys_.push_back(c < 0x80 ? static_cast<int>(c) : key_unicode + static_cast<int>(c));
}

bool MemoryScreen::open(int rows, int cols, std::string& problem) {
    if (!refusal_.empty()) {
        problem = refusal_;
        return false;
    }
    // The larger value wins for each dimension: after set_size(50, 40), open(25, 80) gives 50 x
    // 80.
    rows_ = std::max(rows, wanted_rows_);
    cols_ = std::max(cols, wanted_cols_);
    cells_.assign(static_cast<std::size_t>(rows_ * cols_), 0x0720);
    // Saved now because show overwrites cursor_row_ and cursor_col_.
    initial_row_ = cursor_row_;
    initial_col_ = cursor_col_;
    open_ = true;
    ++open_count_;
    return true;
}

void MemoryScreen::initial_cursor(int& row, int& col) const {
    row = initial_row_;
    col = initial_col_;
}

void MemoryScreen::show(const Cell* cells, int cursor_row, int cursor_col, const CursorShape& shape) {
    // The caller must pass at least rows_ * cols_ cells, row after row.
    cells_.assign(cells, cells + rows_ * cols_);
    cursor_row_ = cursor_row;
    cursor_col_ = cursor_col;
    shape_ = shape;
    ++show_count_;
}

int MemoryScreen::read_key() {
    // Runs before the empty check, so the watcher also sees the read that throws KeysExhausted.
    if (watcher_) watcher_(*this);
    if (keys_.empty()) throw KeysExhausted{};
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

std::string MemoryScreen::shown_text(int row) const {
    std::string text;
    // Only the low byte is the character: 0x0720 gives 0x20, a space.
    for (int col = 0; col < cols_; ++col) text += static_cast<char>(shown(row, col) & 0xFF);
    return text;
}

}  // namespace video
