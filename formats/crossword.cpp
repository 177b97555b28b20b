#include "formats/crossword.h"

namespace formats {

namespace {
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

std::string Entry::label() const { return std::to_string(number) + " " + direction_name(direction); }

int Entry::letter_count() const {
    int count = 0;
    for (char c : solution)
        if (is_ascii_letter(c)) ++count;
    return count;
}

GridNumbering Crossword::reader_numbering() const {
    return number_grid(width, height, [this](int column, int row) { return is_letter(column, row); });
}

std::string enumeration_of(const std::string& solution) {
    std::string result;
    int run = 0;
    auto end_run = [&] {
        if (run == 0) return;
        if (!result.empty()) result += ',';
        result += std::to_string(run);
        run = 0;
    };
    for (char c : solution) {
        if (is_ascii_letter(c)) ++run;
        else end_run();
    }
    end_run();
    return result;
}

}  // namespace formats
