/*
 * Derives labels, letter counts, enumerations and a fresh grid numbering from the stored
 * crossword.
 */
#include "formats/crossword.h"

#include "common/clues.h"

namespace formats {

std::string Entry::label() const { return std::to_string(number) + " " + direction_name(direction); }

int Entry::letter_count() const {
    int count = 0;
    for (int length : word_lengths(solution)) count += length;
    return count;
}

GridNumbering Crossword::reader_numbering() const {
    // The callback tells only which cells hold letters, so the stored `numbers` have no influence
    // on the result and can be checked against it.
    return number_grid(width, height, [this](int column, int row) { return is_letter(column, row); });
}

std::string enumeration_of(const std::string& solution) {
    std::string result;
    for (int length : word_lengths(solution)) result += (result.empty() ? "" : ",") + std::to_string(length);
    return result;
}

}  // namespace formats
