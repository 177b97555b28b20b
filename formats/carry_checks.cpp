/*
 * Collects, in words, the reasons a puzzle's clues and numbers would not survive a reader that
 * numbers the grid by itself. The numbering check derives the lights from the grid, indexes lights
 * and clues by start cell and direction, and looks each up in the other's table. Clues without a
 * place are reported by one function and skipped by the other, so a caller that needs both checks
 * joins the two lists, as the Exolve export does.
 */
#include "formats/carry_checks.h"

#include <vector>

namespace formats {

namespace {

// What starts at each cell in each direction, found at once: a table of
// two slots a cell, since lookups by the thousand through a map of keys
// took a twentieth of an export.
template <typename T>
class ByStart {
public:
    explicit ByStart(const Crossword& crossword)
        : width_(crossword.width), height_(crossword.height),
          slots_(2 * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), nullptr) {}
    // Keeps only the pointer, so the item must stay where it is while the table is in use. A start
    // outside the grid is ignored, and a second item at the same start and direction replaces the
    // first.
    void put(int column, int row, Direction direction, const T* item) {
        if (inside(column, row)) slots_[slot(column, row, direction)] = item;
    }
    const T* find(int column, int row, Direction direction) const {
        return inside(column, row) ? slots_[slot(column, row, direction)] : nullptr;
    }

private:
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < width_ && row < height_; }
    // Valid only for a cell that `inside` accepts. In a grid 5 wide, column 2 of row 1 is cell 7,
    // so across is slot 14 and down slot 15.
    std::size_t slot(int column, int row, Direction direction) const {
        return 2 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column)) +
               (direction == Direction::across ? 0 : 1);
    }
    // Declared before `slots_`, whose initializer reads both.
    int width_, height_;
    std::vector<const T*> slots_;
};

std::string cell_name(int column, int row) {
    return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

// Reads the grid without a range check, so the light must come from this crossword's own
// numbering.
std::string light_word(const Crossword& crossword, const Light& light) {
    std::string word;
    for (int i = 0; i < light.length; ++i) {
        const bool across = light.direction == Direction::across;
        word += crossword.letter(light.column + (across ? i : 0), light.row + (across ? 0 : i));
    }
    return word;
}

}  // namespace

Reasons unplaced_refusals(const Crossword& crossword, const std::string& format) {
    Reasons reasons;
    for (const Entry& entry : crossword.entries)
        if (!entry.positioned())
            reasons.emplace_back("the clue of " + entry.solution + " has no place in the grid; every " + format +
                              " clue belongs to a light",
                              entry.line);
    return reasons;
}

Reasons numbering_refusals(const Crossword& crossword, const std::string& format) {
    Reasons reasons;
    const GridNumbering derived = crossword.reader_numbering();
    ByStart<Light> lights(crossword);
    for (const Light& light : derived.lights) lights.put(light.column, light.row, light.direction, &light);

    ByStart<Entry> clued(crossword);
    for (const Entry& entry : crossword.entries) {
        if (!entry.positioned()) continue;
        clued.put(entry.column, entry.row, entry.direction, &entry);
        if (entry.letter_count() == 1)
            reasons.emplace_back("clue " + entry.label() + " (" + entry.solution + ") has one letter; " + format +
                              " gives a clue only to a light of two or more",
                              entry.line);
    }
    for (const Light& light : derived.lights) {
        if (clued.find(light.column, light.row, light.direction)) continue;
        // No line is passed, so it stays 0: a light without a clue has no line in the data file.
        reasons.emplace_back("the " + std::string(light.direction == Direction::across ? "across" : "down") +
                          " light " + light_word(crossword, light) + " at " + cell_name(light.column, light.row) +
                          " has no clue (a phantom word); " + format + " needs a clue for every light");
    }
    // Numbers are compared only when the checks above found nothing, so the result never mixes the
    // two kinds of reason.
    if (!reasons.empty()) return reasons;
    // With every light clued and no clue outside a light, the numbers agree;
    // this says so should anything else make them differ.
    for (const Entry& entry : crossword.entries) {
        if (!entry.positioned()) continue;
        // Null when no derived light starts here in this direction; the reason then has no number
        // to name and says "differently".
        const Light* found = lights.find(entry.column, entry.row, entry.direction);
        if (!found || found->number != entry.number)
            reasons.emplace_back("clue " + entry.label() + " would be numbered " +
                              (!found ? std::string("differently") : std::to_string(found->number)) +
                              " by a " + format + " reader",
                              entry.line);
    }
    return reasons;
}

}  // namespace formats
