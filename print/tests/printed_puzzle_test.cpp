/*
 * Lays out made-up crosswords on several papers and checks the result mostly through the
 * rectangles that pieces() reports, not through drawn pages. crossword_of builds the puzzle,
 * with() the options, and PrintedPuzzle::lay_out keeps pointers to the crossword and to the shared
 * setter, so both must outlive a layout whose pieces are read or pages drawn. Expected page counts
 * and type sizes are either fixed in the case table or checked by laying the same puzzle out again
 * at a pinned size. One test draws each page with cairo and looks only at its status.
 */
#include "print/printed_puzzle.h"

#include <algorithm>
#include <cmath>
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace print {
namespace {

// One setter serves all tests; being static it outlives every layout that points to it.
const TextSetter& setter() {
    static const TextSetter shared{FontChoice{}};
    return shared;
}

// A square grid without blocks, numbered along its top row and left
// column, and `clues` clues of each direction whose texts run from a few
// words to several lines.
formats::Crossword crossword_of(int side, int clues, std::string title = "A Title") {
    formats::Crossword crossword;
    crossword.width = crossword.height = side;
    crossword.title = std::move(title);
    crossword.author = "An Author";
    crossword.letters.assign(static_cast<std::size_t>(side * side), 'A');
    crossword.numbers.assign(static_cast<std::size_t>(side * side), 0);
    // Clue numbers come from the entries, not from these cells, so a grid of side 22 can carry 150
    // clues in each direction.
    for (int i = 0; i < side; ++i) crossword.numbers[static_cast<std::size_t>(i)] = i + 1;
    const char* words[] = {"wander", "at", "capital", "of", "ancient", "river", "crossing", "quietly", "Hydrogen"};
    for (int direction = 0; direction < 2; ++direction) {
        for (int i = 0; i < clues; ++i) {
            formats::Entry entry;
            entry.direction = direction == 0 ? formats::Direction::across : formats::Direction::down;
            entry.number = i + 1;
            // The clue flow reads an entry's direction, number, text and solution but not its
            // cell, so all entries can share one start.
            entry.column = entry.row = 0;
            // Solutions have 3 to 11 letters, and every fourth gains a second word: i = 4 gives
            // seven letters, a space and AB. lay_out derives the enumeration set after the clue
            // from this.
            entry.solution = std::string(static_cast<std::size_t>(3 + i % 9), 'A') + (i % 4 == 0 ? " AB" : "");
            std::string text;
            // The count runs from 3 to 19 words: i = 1 gives 10, i = 2 gives 17 and i = 5 gives 4.
            // As 7 and 17 share no factor, 17 clues in a row take each length once, which mixes
            // short and wrapped clues in a column.
            for (int w = 0; w < 3 + (i * 7) % 17; ++w) text += std::string(text.empty() ? "" : " ") + words[(i + w) % 9];
            entry.text = text;
            crossword.entries.push_back(entry);
        }
    }
    return crossword;
}

// Boxes that merely touch do not overlap: they must share more than 1e-6 pt both across and down.
bool overlap(const PrintedPuzzle::Piece& a, const PrintedPuzzle::Piece& b) {
    return a.page == b.page && a.x < b.x + b.width - 1e-6 && b.x < a.x + a.width - 1e-6 && a.y < b.y + b.height - 1e-6 &&
           b.y < a.y + a.height - 1e-6;
}

struct Case {
    const char* name;
    int side, clues;
    PrintOptions options;
    int pages;          // expected, the solution's own page counted; 0: as the type rule gives
    double clue_size;   // expected; 0: as the type rule gives
    bool at_foot;       // with_solution: the solved grid at the foot of the last page
};

PrintOptions with(Paper paper, std::optional<double> size = {}, std::optional<int> columns = {}, bool solution = false) {
    PrintOptions options;
    options.paper = paper;
    options.size = size;
    options.columns = columns;
    options.with_solution = solution;
    return options;
}

// Without a column count, lay_out takes as many columns of at least 55 mm, with 5 mm gutters, as
// fit between the 15 mm margins. A4 leaves 180 mm, and (180 + 5) / 60 gives three; the 420 mm
// paper leaves 390 mm, which gives six.
const Case cases[] = {
    {"small", 5, 6, with(a4_paper), 1, 9, false},
    {"small with solution", 5, 6, with(a4_paper, {}, {}, true), 1, 9, true},
    {"daily", 15, 30, with(a4_paper), 0, 0, false},
    {"daily on letter", 15, 30, with(letter_paper), 0, 0, false},
    {"crowded daily", 15, 45, with(a4_paper), 0, 0, false},
    {"sunday", 21, 60, with(a4_paper), 0, 0, false},
    {"sunday over pages", 22, 150, with(a4_paper), 0, 8, false},
    {"sunday with solution at the foot", 22, 150, with(a4_paper, {}, {}, true), 0, 8, true},
    {"daily with solution page", 15, 30, with(a4_paper, {}, {}, true), 2, 0, false},
    {"large type", 15, 38, with(a4_paper, 12.0), 0, 12, false},
    {"two columns", 15, 30, with(a4_paper, {}, 2), 0, 0, false},
    {"one column", 9, 10, with(Paper{150 * points_per_mm, 400 * points_per_mm}, {}, 1), 1, 9, false},
    {"wide paper", 15, 38, with(Paper{420 * points_per_mm, 297 * points_per_mm}), 1, 9, false},
};

// solution_at_foot() is also false when no solution was asked for, so the option has to be tested
// before a page is taken off.
int puzzle_pages(const PrintedPuzzle& printed, const PrintOptions& options) {
    return printed.page_count() - (options.with_solution && !printed.solution_at_foot() ? 1 : 0);
}

// Pinning the size makes lay_out try that size alone, on one page and then on more. A refused
// layout counts as 0 pages, which fails the greater-than checks that use it.
int pages_at(const formats::Crossword& crossword, PrintOptions options, double size) {
    options.size = size;
    LayoutProblem problem;
    const std::optional<PrintedPuzzle> printed = PrintedPuzzle::lay_out(crossword, options, setter(), problem);
    return printed ? puzzle_pages(*printed, options) : 0;
}

// The type rule: the largest size from 9 pt down to 7 pt that puts the
// clues on one page, else 8 pt on as few pages as hold them.
void expect_type_rule(const formats::Crossword& crossword, const PrintOptions& options, const PrintedPuzzle& printed) {
    const double size = printed.clue_size();
    const int pages = puzzle_pages(printed, options);
    if (options.size) {
        EXPECT_EQ(size, *options.size);
    } else if (pages == 1) {
        EXPECT_GE(size, smallest_size);
        EXPECT_LE(size, largest_size);
        // Only the next size up is tried: for 8 pt, the clues at 8.5 pt must run past one page.
        // Halves are exact in binary, so the sum is exactly a size that choose_size steps through.
        if (size < largest_size) {
            EXPECT_GT(pages_at(crossword, options, size + size_step), 1);
        }
    } else {
        EXPECT_EQ(size, two_page_size);
        // If even the smallest type runs over one page, no larger size is expected to fit there
        // either.
        EXPECT_GT(pages_at(crossword, options, smallest_size), 1);
    }
    // Pinned to its own size, the puzzle must still lay out and take no fewer pages; over several
    // pages the count must match exactly.
    EXPECT_GT(pages_at(crossword, options, size), pages - 1);
    if (pages > 1) {
        EXPECT_EQ(pages_at(crossword, options, size), pages);
    }
}

TEST(PrintedPuzzle, PagesTypeAndPlaces) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the layout, so that it is destroyed after it.
        const formats::Crossword crossword = crossword_of(c.side, c.clues);
        LayoutProblem problem;
        const std::optional<PrintedPuzzle> printed = PrintedPuzzle::lay_out(crossword, c.options, setter(), problem);
        // A failed ASSERT leaves the whole test, so later cases do not run; without it the empty
        // optional would be read below.
        ASSERT_TRUE(printed) << problem.text;
        if (c.pages) {
            EXPECT_EQ(printed->page_count(), c.pages);
        }
        if (c.clue_size) {
            EXPECT_EQ(printed->clue_size(), c.clue_size);
        }
        // Cases without a solution expect false here as well.
        EXPECT_EQ(printed->solution_at_foot(), c.at_foot);
        expect_type_rule(crossword, c.options, *printed);

        const std::vector<PrintedPuzzle::Piece> pieces = printed->pieces();
        int clue_texts = 0;
        std::set<int> pages;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const PrintedPuzzle::Piece& piece = pieces[i];
            pages.insert(piece.page);
            clue_texts += piece.what == "clue";
            EXPECT_GE(piece.x, page_margin - 1e-6) << piece.what;
            EXPECT_GE(piece.y, page_margin - 1e-6) << piece.what;
            EXPECT_LE(piece.x + piece.width, c.options.paper.width - page_margin + 1e-6) << piece.what;
            EXPECT_LE(piece.y + piece.height, c.options.paper.height - page_margin + 1e-6) << piece.what;
            // Starting at i + 1 compares each pair once and no piece with itself.
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(overlap(piece, pieces[j])) << piece.what << " " << i << " and " << pieces[j].what << " " << j;
        }
        // A clue is placed whole, so it gives one piece however many lines it wraps to; the factor
        // 2 is for across and down.
        EXPECT_EQ(clue_texts, 2 * c.clues);
        // These puzzles have a title, which stands on each page from 0 to page_count() - 1, so an
        // equal count means that no piece lies on any other page.
        EXPECT_EQ(static_cast<int>(pages.size()), printed->page_count());
    }
}

TEST(PrintedPuzzle, ContinuedHeadingsOpenColumns) {
    // A list that runs on is headed again at the top of each column it
    // continues in: beside the grid, below it, or at the top of a page.
    const formats::Crossword crossword = crossword_of(22, 150);
    LayoutProblem problem;
    const std::optional<PrintedPuzzle> printed = PrintedPuzzle::lay_out(crossword, with(a4_paper), setter(), problem);
    ASSERT_TRUE(printed);
    const std::vector<PrintedPuzzle::Piece> pieces = printed->pieces();
    const auto grid = std::find_if(pieces.begin(), pieces.end(), [](const auto& piece) { return piece.what == "grid"; });
    ASSERT_NE(grid, pieces.end());
    // Columns beside the grid open at its top edge, those below it 10 pt under its bottom edge.
    // The 10 is grid_gap in printed_puzzle.cpp, which is not visible here, so the two must change
    // together.
    const double first_page_tops[] = {grid->y, grid->y + grid->height + 10};
    std::optional<double> later_top;  // one top for every later page, below its title
    int continued = 0;
    for (const PrintedPuzzle::Piece& heading : pieces) {
        if (heading.what != "continued") continue;
        ++continued;
        if (heading.page == 0) {
            const bool at_top = std::any_of(std::begin(first_page_tops), std::end(first_page_tops),
                                            [&](double top) { return std::abs(heading.y - top) < 1e-6; });
            EXPECT_TRUE(at_top) << heading.x << " " << heading.y;
            continue;
        }
        // The first heading met on a later page sets the height that all the others, on any later
        // page, must share.
        if (!later_top) later_top = heading.y;
        EXPECT_NEAR(heading.y, *later_top, 1e-6) << heading.page << " " << heading.x;
        const auto title = std::find_if(pieces.begin(), pieces.end(), [&](const auto& piece) {
            return piece.what == "title" && piece.page == heading.page;
        });
        ASSERT_NE(title, pieces.end()) << heading.page;
        EXPECT_GT(heading.y, title->y + title->height) << heading.page;
        // Clues begin 8 pt below the running head, so the upper bound holds as long as the head is
        // more than 4 pt high.
        EXPECT_LT(heading.y, title->y + 3 * title->height) << heading.page;
    }
    // Keeps the loop from passing without having checked a heading.
    EXPECT_GE(continued, 4);
}

TEST(PrintedPuzzle, EveryLaterPageIsHeadedWithTheTitle) {
    // A page on its own still says which puzzle it belongs to; without a
    // title, a later page begins at its margin.
    for (const std::string title : {"A Title", ""}) {
        SCOPED_TRACE(title);
        const formats::Crossword crossword = crossword_of(22, 150, title);  // the layout points into it
        LayoutProblem problem;
        const std::optional<PrintedPuzzle> printed =
            PrintedPuzzle::lay_out(crossword, with(a4_paper, {}, {}, true), setter(), problem);
        ASSERT_TRUE(printed);
        ASSERT_GE(printed->page_count(), 2);
        std::vector<int> titles(static_cast<std::size_t>(printed->page_count()), 0);
        // Starts at the foot of the paper so that any piece on a later page lowers it.
        double highest_later = a4_paper.height;
        for (const PrintedPuzzle::Piece& piece : printed->pieces()) {
            if (piece.what == "title") {
                ++titles[static_cast<std::size_t>(piece.page)];
                EXPECT_NEAR(piece.y, page_margin, 1.0) << piece.page;
            } else if (piece.page > 0) {
                highest_later = std::min(highest_later, piece.y);
            }
        }
        // Counting per page catches a title set twice as well as one left out, on a solution page
        // too.
        EXPECT_EQ(titles, std::vector<int>(titles.size(), title.empty() ? 0 : 1));
        if (title.empty()) {
            EXPECT_NEAR(highest_later, page_margin, 1.0);
        } else {
            // The running head's height and the 8 pt gap under it both push the clues down, so 5
            // pt is a loose bound.
            EXPECT_GT(highest_later, page_margin + 5);
        }
    }
}

TEST(PrintedPuzzle, RefusesWhatThePaperCannotHold) {
    LayoutProblem problem;
    // Three columns on A4 leave the grid two of them, about 118 mm or 335 pt; 60 cells would be
    // under 6 pt each, against the 13 pt needed.
    EXPECT_FALSE(PrintedPuzzle::lay_out(crossword_of(60, 3), with(a4_paper), setter(), problem));
    EXPECT_NE(problem.text.find("does not fit"), std::string::npos);
    // Twelve columns on A4 leave no room for clue text beside the numbers,
    // in any size allowed; nor do three for type of 30 pt.
    EXPECT_FALSE(PrintedPuzzle::lay_out(crossword_of(15, 30), with(a4_paper, {}, 12), setter(), problem));
    // Twelve columns are (180 - 55) / 12, about 10.4 mm or 29.5 pt wide, while column_holds asks
    // for 5.5 times the size, 38.5 pt at 7 pt, besides the number. The message names the smallest
    // size because none was given.
    EXPECT_NE(problem.text.find("too narrow for clues at 7 pt"), std::string::npos) << problem.text;
    EXPECT_FALSE(PrintedPuzzle::lay_out(crossword_of(15, 30), with(a4_paper, 30.0), setter(), problem));
    // Three columns are about 160 pt wide, and type of 30 pt needs 165 pt besides the number; a
    // single column of 510 pt has the room.
    EXPECT_NE(problem.text.find("too narrow for clues at 30 pt"), std::string::npos) << problem.text;
    EXPECT_TRUE(PrintedPuzzle::lay_out(crossword_of(15, 30), with(a4_paper, 30.0, 1), setter(), problem));
    // Fifteen cells across 100 mm are nearly 19 pt each, but across 50 mm only about 9.4 pt.
    EXPECT_TRUE(grid_picture_size(crossword_of(15, 3), 100 * points_per_mm, problem));
    EXPECT_FALSE(grid_picture_size(crossword_of(15, 3), 50 * points_per_mm, problem));
}

TEST(PrintedPuzzle, DrawsEveryPage) {
    const formats::Crossword crossword = crossword_of(22, 95);
    LayoutProblem problem;
    const std::optional<PrintedPuzzle> printed =
        PrintedPuzzle::lay_out(crossword, with(a4_paper, {}, {}, true), setter(), problem);
    ASSERT_TRUE(printed);
    // A null write function makes cairo discard the PDF, so the test leaves no file behind.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(nullptr, nullptr, a4_paper.width, a4_paper.height);
    cairo_t* cr = cairo_create(surface);
    for (int page = 0; page < printed->page_count(); ++page) {
        printed->draw_page(cr, page);
        cairo_show_page(cr);
    }
    // A cairo context keeps its first error, so one look after the loop covers every page; it has
    // to come before the context is destroyed.
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace print
