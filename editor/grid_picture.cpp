/*
 * Works out what the grid view shows about a table: marks for each cell, the figures at the foot
 * and the list of problems. The constructor places the table once and derives the marks from that
 * result, so a picture describes the table as it was then and must be made again after a change.
 * The letters are not kept for drawing: cell_glyphs takes them from the Composition it is given
 * and adds the marks.
 */
#include <cstdio>

#include "editor/grid_view.h"
#include "editor/table_follow.h"

namespace {

// The start glyph is also written as \xF8 in the help text of the grid view, so the two must
// change together.
constexpr unsigned char block_glyph = 0xB1, start_glyph = 0xF8;

struct Attributes {
    // highlight_mask is XORed into the attribute: 0x70 with 0x77 gives 0x07, which swaps the two
    // halves of the byte.
    unsigned letter, block, clash, phantom, highlight_mask;
};
constexpr Attributes colour{0x70, 0x08, 0x4F, 0x5E, 0x77};
constexpr Attributes monochrome_attributes{0x07, 0x07, 0x8F, 0x01, 0x77};

const char* fault_reason(const Fault& fault) {
    switch (fault.kind) {
    case FaultKind::invalid_solution: return "not letters and blanks";
    case FaultKind::duplicate_placing: return "starts where another does";
    case FaultKind::placing: break;
    default: return "";
    }
    switch (fault.placing) {
    case Placing::does_not_fit: return "off the grid";
    case Placing::no_preceding_blank: return "no blank before";
    case Placing::no_succeeding_blank: return "no blank after";
    case Placing::occupied: return "clashes";
    default: return "";
    }
}

}  // namespace

Puzzle table_of_grid(const Puzzle& table) {
    // A table with clues is returned as it stands. An empty one gets clues for the lights of an
    // open grid, in the copy alone, so that looking at the grid does not fill the caller's table.
    if (!table.clues.empty()) return table;
    Puzzle lights = table;
    Composition open_grid(place_puzzle(table), true);
    if (!open_grid.empty()) follow_grid(lights, open_grid, open_grid);
    return lights;
}

GridPicture::GridPicture(const Puzzle& table) {
    placed_ = place_puzzle(table);
    report_ = grid_report(placed_);
    // Without a grid the marks and starts stay empty and the size is not set; the report and the
    // faults can still be asked for.
    if (!placed_.has_grid()) return;
    width_ = placed_.puzzle.width;
    height_ = placed_.puzzle.height;
    marks_.assign(placed_.grid.size(), plain);
    for (auto& starts : starts_) starts.assign(placed_.grid.size(), -1);
    for (std::size_t i = 0; i < placed_.puzzle.clues.size(); ++i) {
        const Clue& clue = placed_.puzzle.clues[i];
        // A clue may lie outside the grid, and its position would then index past the marks.
        if (clue.column < 0 || clue.column >= width_ || clue.row < 0 || clue.row >= height_) continue;
        mark(clue.column, clue.row) |= start;
        // The comparison picks the array: 0 for across, 1 for down. When two clues start in one
        // cell in the same direction, the first in the placed puzzle's order keeps the place.
        int& at = starts_[clue.direction == direction_down][static_cast<std::size_t>(clue.column + clue.row * width_)];
        if (at < 0) at = static_cast<int>(i);
    }
    for (const Phantom& word : placed_.phantoms) mark_word(word.column, word.row, word.direction, word.word, phantom);
    for (const Clash& c : placed_.clashes) mark(c.column, c.row) |= clash;
}

void GridPicture::mark_word(int column, int row, int direction, const std::string& solution, Mark kind) {
    for (char letter : solution) {
        // Characters that are not letter cells are skipped without a step, so they take no room in
        // the grid. Cells beyond the border are passed over but still counted, so a word that
        // begins outside marks the part that lies inside.
        if (!is_letter_cell(letter)) continue;
        if (column >= 0 && column < width_ && row >= 0 && row < height_) mark(column, row) |= kind;
        if (direction == direction_down) ++row;
        else ++column;
    }
}

const Clue* GridPicture::clue_at(int column, int row, int direction) const {
    if (column < 0 || column >= width_ || row < 0 || row >= height_) return nullptr;
    int at = starts_[direction == direction_down][static_cast<std::size_t>(column + row * width_)];
    // The pointer leads into this picture's own copy of the clues and ends with it when the
    // picture is replaced.
    return at < 0 ? nullptr : &placed_.puzzle.clues[static_cast<std::size_t>(at)];
}

void GridPicture::cell_glyphs(const Composition& grid, int column, int row, bool highlighted, bool monochrome,
                              unsigned short glyphs[2]) const {
    const Attributes& a = monochrome ? monochrome_attributes : colour;
    char shown = grid.letter(column, row);
    // The marks are used only when both grids have the same size, as the index would otherwise
    // mean another cell.
    unsigned char marks = grid.width() == width_ && grid.height() == height_ ? mark(column, row) : 0;
    bool letter = shown != ' ';
    // The first test that holds wins: a block hides its marks, and a clash shows before a phantom
    // word.
    unsigned attribute = !letter ? a.block : (marks & clash) ? a.clash : (marks & phantom) ? a.phantom : a.letter;
    if (highlighted) attribute ^= a.highlight_mask;
    unsigned char first = !letter ? block_glyph : (marks & start) ? start_glyph : ' ';
    unsigned char second = letter ? static_cast<unsigned char>(shown) : block_glyph;
    // The attribute is the high byte and the character the low one: 0x70 with 'A' gives 0x7041.
    glyphs[0] = static_cast<unsigned short>(attribute << 8 | first);
    glyphs[1] = static_cast<unsigned short>(attribute << 8 | second);
}

std::string GridPicture::symmetry_names() const {
    std::string names;
    for (Symmetry s : report_.symmetries) names += std::string(names.empty() ? "" : " ") + symmetry_name(s);
    return names.empty() ? "none" : names;
}

std::string GridPicture::status_line() const {
    char figures[96];
    std::snprintf(figures, sizeof figures, "Lights %d Blocks %d Unchecked %d Regions %d Faults %zu Symmetry ",
                  report_.across_lights + report_.down_lights, report_.blocks, report_.unchecked, report_.regions,
                  placed_.faults.size());
    // The symmetry names must stay last: GridSession::draw cuts them off by their length when the
    // line is too wide.
    return figures + symmetry_names();
}

std::vector<std::string> GridPicture::problem_lines() const {
    std::vector<std::string> lines;
    // Lights still to fill show in the grid itself: one line counts them.
    int unfilled = 0;
    for (const Fault& fault : placed_.faults) {
        if (fault.kind == FaultKind::unfilled) {
            ++unfilled;
            continue;
        }
        // A fault without a clue has no record to index below, so its own message stands for it.
        if (fault.clue == no_clue) {
            lines.push_back(fault.message);
            continue;
        }
        const Clue& clue = placed_.puzzle.clues[fault.clue];
        char where[32];
        // Positions are shown counted from 1, column first: column 0, row 4 reads 1,5.
        std::snprintf(where, sizeof where, " %d,%d ", clue.column + 1, clue.row + 1);
        lines.push_back(clue.solution.value_or("") + where + data_file_direction_words[clue.direction] + ": " +
                        fault_reason(fault));
    }
    if (unfilled > 0) lines.push_back(std::to_string(unfilled) + (unfilled == 1 ? " light" : " lights") + " not yet filled");
    return lines;
}
