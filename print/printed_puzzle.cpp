#include "print/printed_puzzle.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <pango/pangocairo.h>

#include "print/column_flow.h"
#include "print/grid_drawing.h"

namespace print {

namespace {

// The author in the largest clue type, the headings bold in the clue type:
// each size and weight more is another font for fontconfig to match, a
// tenth of the time a page takes.
constexpr double title_size = 14, author_size = largest_size;
constexpr double header_gap = 8;       // below the title and author
constexpr double grid_gap = 10;        // between the grid and the clues below it
constexpr double foot_gap = 14;        // above the solution at the foot
constexpr double grid_height_share = 0.62;  // of the page the puzzle's grid may take
constexpr const char* list_names[] = {"Across", "Down"};
// The smallest cell of the solution's grid: letters of 6.5 pt or more.
constexpr double smallest_solution_cell = 16;

double heading_size(double size) { return size; }

double baseline(const Layout& layout) { return pango_units_to_double(pango_layout_get_baseline(layout.get())); }

// What is drawn for one flowed item.
struct ItemDrawing {
    Layout text;    // the heading, or the clue's text with its enumeration
    Layout number;  // a clue's number; null for a heading or a clue without one
    double number_right = 0;  // from the column's left edge
    double number_drop = 0;   // so that the number shares the text's first baseline
};

struct SizedClues {
    double size = 0;
    std::vector<FlowItem> items;
    std::vector<ItemDrawing> drawings;
    std::vector<double> continued_heights;
    std::vector<Layout> continued;
};

}  // namespace

struct PrintedPuzzle::Plan {
    const formats::Crossword* crossword = nullptr;
    const TextSetter* setter = nullptr;
    PrintOptions options;
    double left = 0, top = 0, right = 0, bottom = 0;  // the content box
    int columns = 1;
    double column_width = 0;
    Layout title, author;
    Layout running_head;   // the title on every page after the first; null without a title
    double later_top = 0;  // where a later page's clues begin, below its running head
    double grid_top = 0, cell = 0, grid_width = 0, grid_height = 0;
    int first_beside = 1;  // the first column right of the grid
    SizedClues clues;
    Flow flow;
    int pages = 1;             // of the puzzle, the solution's page not counted
    bool solution_page = false;
    double solution_cell = 0, solution_y = 0;
    Layout solution_heading;

    int page_count() const { return pages + (solution_page ? 1 : 0); }
    double column_x(int column) const { return left + column * (column_width + column_gutter); }
    double grid_bottom() const { return grid_top + grid_height; }
    double band_top() const { return grid_bottom() + grid_gap; }

    std::vector<ColumnBox> columns_up_to(int page_count, double limit) const {
        std::vector<ColumnBox> boxes;
        for (int page = 0; page < page_count; ++page) {
            const double end = page == page_count - 1 ? limit : bottom;
            if (page == 0) {
                for (int column = first_beside; column < columns; ++column)
                    boxes.push_back({0, column_x(column), grid_top, std::min(end, grid_bottom())});
                for (int column = 0; column < columns; ++column) boxes.push_back({0, column_x(column), band_top(), end});
            } else {
                for (int column = 0; column < columns; ++column) boxes.push_back({page, column_x(column), later_top, end});
            }
        }
        return boxes;
    }

    std::optional<Flow> flow_on(int page_count, double end) const {
        const double lowest = page_count == 1 ? grid_top : later_top;
        return balanced_flow(clues.items, clues.continued_heights, lowest, end,
                             [&](double limit) { return columns_up_to(page_count, limit); });
    }

    // The largest cell (up to largest_cell) that fits the grid in the room.
    double cell_size_for(double width, double height) const {
        return std::min({largest_cell, (width - frame_width) / crossword->width, (height - frame_width) / crossword->height});
    }

    SizedClues size_clues(double size) const;
    bool column_holds(double size) const;
    bool each_clue_fits() const;
    // The clue type and the pages; false when no size allowed fits the
    // columns.
    bool choose_size();
    void place_solution();
    template <typename Text, typename GridAt>
    void visit(Text text, GridAt grid) const;
};

namespace {

std::string widest_number(const formats::Crossword& crossword) {
    int most = 0;
    for (const formats::Entry& entry : crossword.entries) most = std::max(most, entry.number);
    // Every digit drawn as wide as the widest ("8" in most faces).
    return std::string(std::to_string(most).size(), '8');
}

}  // namespace

SizedClues PrintedPuzzle::Plan::size_clues(double size) const {
    SizedClues sized;
    sized.size = size;
    const Layout widest = setter->words(widest_number(*crossword), size, Weight::bold);
    const double number_room = logical_box(widest).width + 0.5 * size;
    const double text_width = column_width - number_room;
    for (int list = 0; list < 2; ++list) {
        const std::string name = list_names[list];
        const Layout heading = setter->words(name, heading_size(size), Weight::bold, column_width);
        const Layout continued = setter->words(name + " (continued)", heading_size(size), Weight::bold, column_width);
        sized.continued.push_back(continued);
        sized.continued_heights.push_back(logical_box(continued).height + 0.25 * size);
        bool any = false;
        for (const formats::Entry& entry : crossword->entries) {
            if (static_cast<int>(entry.direction) != list) continue;
            if (!any) {
                sized.items.push_back({logical_box(heading).height + 0.25 * size, 0.9 * size, true, list});
                sized.drawings.push_back({heading, nullptr});
                any = true;
            }
            ItemDrawing drawing;
            drawing.text = setter->text(entry.text.value_or(""), size, text_width, Weight::regular,
                                        formats::enumeration_of(entry.solution));
            if (entry.number > 0) {
                drawing.number = setter->words(std::to_string(entry.number), size, Weight::bold);
                drawing.number_right = number_room - 0.5 * size;
                drawing.number_drop = baseline(drawing.text) - baseline(drawing.number);
            }
            sized.items.push_back({logical_box(drawing.text).height, 0.25 * size, false, list});
            sized.drawings.push_back(std::move(drawing));
        }
    }
    return sized;
}

// Whether a column holds the clue numbers and at least five ems of text
// beside them at `size`. The numbers are measured at the largest size and
// scaled (outlines unhinted scale exactly): every size measured is another
// font for fontconfig to match, in threads of pango's own.
bool PrintedPuzzle::Plan::column_holds(double size) const {
    const double measured_at = options.size.value_or(largest_size);
    const Layout widest = setter->words(widest_number(*crossword), measured_at, Weight::bold);
    return logical_box(widest).width * size / measured_at + 0.5 * size + 5 * size <= column_width;
}

// Whether every clue, headed as a continued list, fits in a column of a
// page: else no number of pages holds them.
bool PrintedPuzzle::Plan::each_clue_fits() const {
    for (const FlowItem& item : clues.items)
        if (item.height + clues.continued_heights[static_cast<std::size_t>(item.list)] > bottom - later_top) return false;
    return true;
}

bool PrintedPuzzle::Plan::choose_size() {
    std::vector<double> sizes;
    if (options.size)
        sizes.push_back(*options.size);
    else
        for (double size = largest_size; size >= smallest_size - 1e-9; size -= size_step) sizes.push_back(size);
    std::erase_if(sizes, [&](double size) { return !column_holds(size); });
    if (sizes.empty()) return false;
    for (double size : sizes) {
        clues = size_clues(size);
        if (std::optional<Flow> fitted = flow_on(1, bottom)) {
            flow = std::move(*fitted);
            pages = 1;
            return true;
        }
    }
    const bool two_pages_size_fits = std::find(sizes.begin(), sizes.end(), two_page_size) != sizes.end();
    if (!options.size) clues = size_clues(two_pages_size_fits ? two_page_size : sizes.back());
    if (!each_clue_fits()) return false;
    for (pages = 2; pages <= most_pages; ++pages) {
        if (std::optional<Flow> fitted = flow_on(pages, bottom)) {
            flow = std::move(*fitted);
            return true;
        }
    }
    return false;
}

void PrintedPuzzle::Plan::place_solution() {
    if (!options.with_solution) return;
    const double width = right - left;
    const formats::Crossword& grid = *crossword;
    solution_heading = setter->words("Solution", heading_size(clues.size), Weight::bold);
    const double heading = logical_box(solution_heading).height + 0.25 * clues.size;
    // At the foot: a smaller grid below the clues of the last page.
    double cell = std::min(cell_size_for(width, bottom - later_top), std::max(smallest_solution_cell, 0.6 * this->cell));
    const double foot = foot_gap + heading + grid_extent(grid.height, cell);
    if (cell >= smallest_solution_cell && bottom - foot > (pages == 1 ? grid_bottom() : later_top)) {
        if (std::optional<Flow> fitted = flow_on(pages, bottom - foot)) {
            double lowest = pages == 1 ? grid_bottom() : later_top;
            const std::vector<ColumnBox> boxes = columns_up_to(pages, bottom);
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].page == pages - 1) lowest = std::max(lowest, fitted->column_ends[i]);
            flow = std::move(*fitted);
            solution_cell = cell;
            solution_y = lowest + foot_gap;
            return;
        }
    }
    solution_page = true;
    solution_cell =
        std::min(cell_size_for(width, bottom - later_top - heading), std::max(smallest_solution_cell, 0.8 * this->cell));
    solution_y = later_top;
}

// Every piece of the pages in drawing order: text(page, layout, x, y, what)
// for a block of text (its layout's top left at x, y), and grid(page, x, y,
// cell, solved, what) for a grid.
template <typename Text, typename GridAt>
void PrintedPuzzle::Plan::visit(Text text, GridAt grid) const {
    double y = top;
    if (title) {
        text(0, title, left, y, "title");
        y += logical_box(title).height + 2;
    }
    if (author) text(0, author, left, y, "author");
    if (running_head)
        for (int page = 1; page < page_count(); ++page) text(page, running_head, left, top, "title");
    grid(0, left, grid_top, cell, options.solved, "grid");
    for (std::size_t i = 0; i < clues.items.size(); ++i) {
        const FlowPlace& place = flow.places[i];
        const ItemDrawing& drawing = clues.drawings[i];
        const FlowItem& item = clues.items[i];
        if (place.continued)
            text(place.page, clues.continued[static_cast<std::size_t>(item.list)], place.x, place.heading_y, "continued");
        if (drawing.number)
            text(place.page, drawing.number, place.x + drawing.number_right - logical_box(drawing.number).width,
                 place.y + drawing.number_drop, "number");
        if (item.heading)
            text(place.page, drawing.text, place.x, place.y, "heading");
        else
            text(place.page, drawing.text, place.x + drawing.number_right + 0.5 * clues.size, place.y, "clue");
    }
    if (options.with_solution) {
        const int page = solution_page ? pages : pages - 1;
        text(page, solution_heading, left, solution_y, "heading");
        grid(page, left, solution_y + logical_box(solution_heading).height + 0.25 * clues.size, solution_cell, true,
             "solution");
    }
}

PrintedPuzzle::PrintedPuzzle(std::unique_ptr<Plan> plan) : plan_(std::move(plan)) {}
PrintedPuzzle::~PrintedPuzzle() = default;
PrintedPuzzle::PrintedPuzzle(PrintedPuzzle&&) noexcept = default;
PrintedPuzzle& PrintedPuzzle::operator=(PrintedPuzzle&&) noexcept = default;

namespace {

std::string format_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string format_points(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f mm", points / points_per_mm);
    return text;
}

}  // namespace

std::optional<PrintedPuzzle> PrintedPuzzle::lay_out(const formats::Crossword& crossword, const PrintOptions& options,
                                                    const TextSetter& setter, LayoutProblem& problem) {
    auto plan = std::make_unique<Plan>();
    plan->crossword = &crossword;
    plan->setter = &setter;
    plan->options = options;
    plan->left = page_margin;
    plan->top = page_margin;
    plan->right = options.paper.width - page_margin;
    plan->bottom = options.paper.height - page_margin;
    const double width = plan->right - plan->left;
    plan->columns = options.columns.value_or(
        std::clamp(static_cast<int>((width + column_gutter) / (55 * points_per_mm + column_gutter)), 1, most_columns));
    plan->column_width = (width - (plan->columns - 1) * column_gutter) / plan->columns;

    double y = plan->top;
    if (!crossword.title.empty()) {
        plan->title = setter.text(crossword.title, title_size, width, Weight::bold);
        y += logical_box(plan->title).height + 2;
    }
    if (!crossword.author.empty()) {
        plan->author = setter.text(crossword.author, author_size, width);
        y += logical_box(plan->author).height;
    }
    if (plan->title || plan->author) y += header_gap;
    plan->grid_top = y;
    // A page after the first is headed with the title, so that a page on
    // its own still says which puzzle it belongs to.
    plan->later_top = plan->top;
    if (!crossword.title.empty()) {
        plan->running_head = setter.text(crossword.title, author_size, width, Weight::bold);
        plan->later_top += logical_box(plan->running_head).height + header_gap;
    }

    // The grid takes the columns but the last (all of one column).
    const int grid_columns = std::max(1, plan->columns - 1);
    const double grid_room = grid_columns * plan->column_width + (grid_columns - 1) * column_gutter;
    plan->cell = plan->cell_size_for(grid_room, grid_height_share * (plan->bottom - y));
    if (plan->cell < smallest_cell) {
        problem.text = "a grid " + std::to_string(crossword.width) + (crossword.width == 1 ? " cell" : " cells") +
                       " wide and " + std::to_string(crossword.height) +
                       " high does not fit on paper " + format_points(options.paper.width) + " by " +
                       format_points(options.paper.height) + " with cells of 13 pt or more: give a larger --paper";
        return std::nullopt;
    }
    plan->grid_width = grid_extent(crossword.width, plan->cell);
    plan->grid_height = grid_extent(crossword.height, plan->cell);
    plan->first_beside = plan->columns;
    for (int column = 0; column < plan->columns; ++column)
        if (plan->column_x(column) >= plan->left + plan->grid_width + 0.7 * column_gutter) {
            plan->first_beside = column;
            break;
        }
    if (!plan->choose_size()) {
        problem.text = "columns " + format_points(plan->column_width) + " wide are too narrow for clues at " +
                       (options.size ? format_number(*options.size) : format_number(smallest_size)) +
                       " pt: give fewer --columns" + (options.size ? " or a smaller --size" : "");
        return std::nullopt;
    }
    plan->place_solution();
    return PrintedPuzzle(std::move(plan));
}

int PrintedPuzzle::page_count() const { return plan_->page_count(); }
Paper PrintedPuzzle::paper() const { return plan_->options.paper; }
double PrintedPuzzle::clue_size() const { return plan_->clues.size; }
int PrintedPuzzle::columns() const { return plan_->columns; }
bool PrintedPuzzle::solution_at_foot() const { return plan_->options.with_solution && !plan_->solution_page; }

void PrintedPuzzle::draw_page(cairo_t* cr, int page) const {
    const Plan& plan = *plan_;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    plan.visit(
        [&](int on, const Layout& layout, double x, double y, const char*) {
            if (on != page) return;
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout(cr, layout.get());
        },
        [&](int on, double x, double y, double cell, bool solved, const char*) {
            if (on == page) draw_grid(cr, *plan.setter, *plan.crossword, x, y, cell, solved);
        });
    cairo_restore(cr);
}

std::vector<PrintedPuzzle::Piece> PrintedPuzzle::pieces() const {
    const Plan& plan = *plan_;
    std::vector<Piece> pieces;
    plan.visit(
        [&](int page, const Layout& layout, double x, double y, const char* what) {
            const Box box = logical_box(layout);
            pieces.push_back({page, x + box.x, y + box.y, box.width, box.height, what});
        },
        [&](int page, double x, double y, double cell, bool, const char* what) {
            pieces.push_back({page, x, y, grid_extent(plan.crossword->width, cell), grid_extent(plan.crossword->height, cell),
                              what});
        });
    return pieces;
}

std::optional<Paper> grid_picture_size(const formats::Crossword& crossword, double width, LayoutProblem& problem) {
    const double cell = (width - frame_width) / crossword.width;
    if (cell < smallest_cell) {
        char text[160];
        std::snprintf(text, sizeof text, "--grid-width gives cells of %.1f pt; %.0f pt or more are needed (%s or more)",
                      cell, smallest_cell, format_points(grid_extent(crossword.width, smallest_cell) + 1).c_str());
        problem.text = text;
        return std::nullopt;
    }
    return Paper{width, grid_extent(crossword.height, cell)};
}

void draw_grid_picture(cairo_t* cr, const TextSetter& setter, const formats::Crossword& crossword, double width,
                       bool solved) {
    draw_grid(cr, setter, crossword, 0, 0, (width - frame_width) / crossword.width, solved);
}

}  // namespace print
