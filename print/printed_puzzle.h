// The printed puzzle: the page layout of a placed crossword and its drawing
// with cairo. The title and author head the first page, the grid stands at
// its top left, and the clues flow in balanced columns beside the grid and
// then below it, page after page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/crossword.h"
#include "print/paper.h"
#include "print/text_setter.h"

typedef struct _cairo cairo_t;

namespace print {

struct PrintOptions {
    Paper paper = a4_paper;
    std::optional<double> size;  // the clue type in points; else chosen
    std::optional<int> columns;  // else as many as the paper is wide for
    bool solved = false;         // the puzzle's grid with its letters
    bool with_solution = false;  // a solved grid after the puzzle, headed "Solution"
};

// The clue type sizes tried, largest first, for the puzzle on one page; the
// pages it takes at two_page_size otherwise.
constexpr double largest_size = 9, smallest_size = 7, size_step = 0.5, two_page_size = 8;
constexpr double page_margin = 15 * points_per_mm;
constexpr double column_gutter = 5 * points_per_mm;
constexpr double largest_cell = 9 * points_per_mm;
constexpr int most_columns = 12;
constexpr int most_pages = 1000;

// Why a puzzle cannot be printed on the paper asked for.
struct LayoutProblem {
    std::string text;
};

class PrintedPuzzle {
public:
    // Lays the puzzle out; nothing, with the problem, when it cannot be
    // printed as asked (a grid too large for the paper).
    static std::optional<PrintedPuzzle> lay_out(const formats::Crossword& crossword, const PrintOptions& options,
                                                const TextSetter& setter, LayoutProblem& problem);
    ~PrintedPuzzle();
    PrintedPuzzle(PrintedPuzzle&&) noexcept;
    PrintedPuzzle& operator=(PrintedPuzzle&&) noexcept;

    int page_count() const;
    Paper paper() const;
    double clue_size() const;
    int columns() const;
    bool solution_at_foot() const;  // with_solution: on the last puzzle page, not a page of its own
    void draw_page(cairo_t* cr, int page) const;

    // Where each piece stands: the grids and every block of text (title,
    // author, a heading, a clue's number, a clue's text), by their logical
    // boxes, in points on their page.
    struct Piece {
        int page = 0;
        double x = 0, y = 0, width = 0, height = 0;
        std::string what;  // "grid", "solution", "title", "author", "heading", "continued", "number", "clue"
    };
    std::vector<Piece> pieces() const;

    struct Plan;

private:
    explicit PrintedPuzzle(std::unique_ptr<Plan> plan);
    std::unique_ptr<Plan> plan_;
};

// The grid alone for layout software, `width` points wide (frame included).
// Nothing, with the problem, when its cells would be too small to print.
std::optional<Paper> grid_picture_size(const formats::Crossword& crossword, double width, LayoutProblem& problem);
void draw_grid_picture(cairo_t* cr, const TextSetter& setter, const formats::Crossword& crossword, double width,
                       bool solved);

}  // namespace print
