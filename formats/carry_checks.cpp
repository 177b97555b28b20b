/*
 * Gathers the reasons a crossword cannot go into a format whose reader numbers the grid itself.
 * The grid is numbered afresh from its letters, and the resulting lights are matched with the
 * clues by start cell and direction. Clues without a place are reported by one function and
 * skipped by the other, so a caller needs both for a full answer. An empty list means that nothing
 * was found.
 */
#include "formats/carry_checks.h"

#include <map>
#include <tuple>

namespace formats {

namespace {

using StartKey = std::tuple<int, int, Direction>;  // row, column, direction

// Cells count from 0 in the code and from 1 in messages: column 0, row 2 gives "column 1, row 3".
std::string cell_name(int column, int row) {
    return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

// Steps along one axis only: a down light of length 3 from column 2, row 1 reads rows 1, 2 and 3
// of column 2.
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
    std::map<StartKey, const Light*> lights;
    // The map points into `derived.lights`, so `derived` must outlive it and stay unchanged.
    for (const Light& light : derived.lights) lights[{light.row, light.column, light.direction}] = &light;

    std::map<StartKey, const Entry*> clued;
    for (const Entry& entry : crossword.entries) {
        if (!entry.positioned()) continue;
        clued[{entry.row, entry.column, entry.direction}] = &entry;
        if (entry.letter_count() == 1)
            reasons.emplace_back("clue " + entry.label() + " (" + entry.solution + ") has one letter; " + format +
                              " gives a clue only to a light of two or more",
                              entry.line);
    }
    for (const Light& light : derived.lights) {
        // Only the start and direction count here; a clue with a wrong number still covers its
        // light and is left to the last loop.
        if (clued.count({light.row, light.column, light.direction})) continue;
        reasons.emplace_back("the " + std::string(light.direction == Direction::across ? "across" : "down") +
                          " light " + light_word(crossword, light) + " at " + cell_name(light.column, light.row) +
                          " has no clue (a phantom word); " + format + " needs a clue for every light");
    }
    // Numbers are compared only when the checks above found nothing, so their reasons are never
    // mixed with number mismatches.
    if (!reasons.empty()) return reasons;
    // With every light clued and no clue outside a light, the numbers agree;
    // this says so should anything else make them differ.
    for (const Entry& entry : crossword.entries) {
        if (!entry.positioned()) continue;
        auto found = lights.find({entry.row, entry.column, entry.direction});
        if (found == lights.end() || found->second->number != entry.number)
            reasons.emplace_back("clue " + entry.label() + " would be numbered " +
                              (found == lights.end() ? std::string("differently")
                                                     : std::to_string(found->second->number)) +
                              " by a " + format + " reader",
                              entry.line);
    }
    return reasons;
}

}  // namespace formats
