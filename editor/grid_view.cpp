#include "editor/grid_view.h"

#include <algorithm>
#include <cstdio>

#include "windows/help.h"
#include "windows/prompts.h"
#include "windows/screen.h"
#include "windows/window.h"

namespace {

// The window covers the screen: the grid on the left, two screen columns a
// cell, the list of problems on the right, the figures at the foot.
constexpr int view_rows = 21, view_cells = 21;
constexpr int grid_left = 1, grid_top = 1;
constexpr int divider_col = grid_left + 2 * view_cells;
constexpr int panel_left = divider_col + 2, panel_width = 78 - panel_left + 1;
constexpr int status_row = 23;

constexpr unsigned char block_glyph = 0xB1, start_glyph = 0xF8;

const char grid_view_help[] =
    "Keys of the grid view\n"
    "Up, Down, Left, Right  scroll a larger grid by a cell\n"
    "PgUp, PgDn             scroll by a page of rows\n"
    "Home, End              the top left, the bottom right\n"
    "Esc                    back to where F2 was pressed\n"
    "F1                     this help\n"
    "\n"
    "\xF8 marks a cell where a clue starts; a clash is shown in\n"
    "white on red, a phantom word in yellow on magenta.";

struct Attributes {
    unsigned letter, block, clash, phantom, highlight_mask;
};
constexpr Attributes colour{0x70, 0x08, 0x4F, 0x5E, 0x77};
constexpr Attributes monochrome_attributes{0x07, 0x07, 0x8F, 0x01, 0x77};

const char* fault_reason(const Fault& fault) {
    switch (fault.kind) {
    case FaultKind::invalid_solution: return "not letters and blanks";
    case FaultKind::duplicate_placing: return "starts where another does";
    case FaultKind::unfilled: return "not yet filled";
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

// The view's place in the grid, kept inside it.
struct Viewport {
    int top = 0, left = 0;
    int rows, cells;  // of the grid
    void move(int down, int right) {
        top = std::clamp(top + down, 0, std::max(0, rows - view_rows));
        left = std::clamp(left + right, 0, std::max(0, cells - view_cells));
    }
};

}  // namespace

GridPicture::GridPicture(const Puzzle& table, int highlighted) {
    // The placement sorts its copy: each clue keeps its table index (plus 1)
    // as its line, so the highlighted clue can be found in the result.
    Puzzle numbered = table;
    for (std::size_t i = 0; i < numbered.clues.size(); ++i) numbered.clues[i].source_line = static_cast<int>(i) + 1;
    placed_ = place_puzzle(std::move(numbered));
    report_ = grid_report(placed_);
    if (!placed_.has_grid()) return;
    width_ = placed_.puzzle.width;
    height_ = placed_.puzzle.height;
    marks_.assign(placed_.grid.size(), plain);
    for (std::size_t i = 0; i < placed_.puzzle.clues.size(); ++i) {
        const Clue& clue = placed_.puzzle.clues[i];
        if (clue.column >= 0 && clue.column < width_ && clue.row >= 0 && clue.row < height_)
            mark(clue.column, clue.row) |= start;
        if (clue.source_line == highlighted + 1 && clue.solution)
            mark_word(clue.column, clue.row, clue.direction, *clue.solution, highlight);
    }
    for (const Phantom& word : placed_.phantoms) mark_word(word.column, word.row, word.direction, word.word, phantom);
    for (const Clash& c : placed_.clashes) mark(c.column, c.row) |= clash;
}

void GridPicture::mark_word(int column, int row, int direction, const std::string& solution, Mark kind) {
    for (char letter : solution) {
        if (!is_letter(letter)) continue;
        if (column >= 0 && column < width_ && row >= 0 && row < height_) mark(column, row) |= kind;
        if (direction == direction_down) ++row;
        else ++column;
    }
}

void GridPicture::cell_glyphs(int column, int row, bool monochrome, unsigned short glyphs[2]) const {
    const Attributes& a = monochrome ? monochrome_attributes : colour;
    const Cell& cell = placed_.grid[static_cast<std::size_t>(column + row * width_)];
    unsigned char marks = mark(column, row);
    bool letter = cell.letter != ' ';
    unsigned attribute = !letter ? a.block : (marks & clash) ? a.clash : (marks & phantom) ? a.phantom : a.letter;
    if (marks & highlight) attribute ^= a.highlight_mask;
    unsigned char first = !letter ? block_glyph : (marks & start) ? start_glyph : ' ';
    unsigned char second = letter ? static_cast<unsigned char>(cell.letter) : block_glyph;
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
    return figures + symmetry_names();
}

std::vector<std::string> GridPicture::problem_lines() const {
    std::vector<std::string> lines;
    for (const Fault& fault : placed_.faults) {
        if (fault.clue == no_clue) {
            lines.push_back(fault.message);
            continue;
        }
        const Clue& clue = placed_.puzzle.clues[fault.clue];
        char where[32];
        std::snprintf(where, sizeof where, " %d,%d ", clue.column + 1, clue.row + 1);
        lines.push_back(clue.solution.value_or("") + where + data_file_direction_words[clue.direction] + ": " +
                        fault_reason(fault));
    }
    return lines;
}

namespace {

// Draws the part of the grid in view; outside the grid, blank cells.
void draw_grid(const GridPicture& picture, const Viewport& view, unsigned blank) {
    bool monochrome = scr_mode == 7;
    for (int r = 0; r < view_rows; ++r)
        for (int c = 0; c < view_cells; ++c) {
            int column = view.left + c, row = view.top + r;
            unsigned short glyphs[2] = {static_cast<unsigned short>(blank), static_cast<unsigned short>(blank)};
            if (column < view.cells && row < view.rows) picture.cell_glyphs(column, row, monochrome, glyphs);
            scr_poke(grid_top + r, grid_left + 2 * c, glyphs[0]);
            scr_poke(grid_top + r, grid_left + 2 * c + 1, glyphs[1]);
        }
}

// The frame, its dividers and the title.
void draw_title(Window* window, const GridPicture& picture, const Viewport& view) {
    char title[96];
    const Puzzle& p = picture.placed().puzzle;
    if (view.rows > view_rows || view.cells > view_cells)
        std::snprintf(title, sizeof title, " Grid %d by %d: rows %d-%d, columns %d-%d ", p.width, p.height,
                      view.top + 1, std::min(view.rows, view.top + view_rows), view.left + 1,
                      std::min(view.cells, view.left + view_cells));
    else
        std::snprintf(title, sizeof title, " Grid %d by %d ", p.width, p.height);
    DRAWBOX(window->left, window->top, window->right, window->bottom, win_defaults.frame_attribute, 1);
    WCLEAR(window);
    VLINE(divider_col, 0, status_row - 1, win_defaults.frame_attribute, 1);
    HLINE(0, 79, status_row - 1, win_defaults.frame_attribute, 1);
    WTITLE(window, -1, "%s", title);  // over the divider's joint when it is long
}

// A text in one row from `col`, cut at `width` cells.
void put_cut(Window* window, int row, int col, const std::string& text, int width) {
    WMOVE(row, col, window);
    std::size_t at = 0;
    for (int cells = 0; cells < width && at < text.size(); ++cells) {
        ScreenChar c = scr_next_char(text.c_str() + at, text.size() - at);
        std::string one = text.substr(at, static_cast<std::size_t>(c.length));
        WPUTS(one.c_str(), window);
        at += static_cast<std::size_t>(c.length);
    }
}

void draw_frame_and_text(Window* window, const GridPicture& picture, const Viewport& view) {
    draw_title(window, picture, view);
    std::vector<std::string> problems = picture.problem_lines();
    put_cut(window, 1, panel_left, problems.empty() ? "Every word placed" : "Not placed or faulty:", panel_width);
    // Each problem on as many rows as it takes, while there is room.
    constexpr int last_row = view_rows - 4;
    int row = 2;
    for (std::size_t i = 0; i < problems.size() && row <= last_row; ++i) {
        std::vector<std::string> pieces;
        std::string fitted = fit_lines(problems[i], panel_width - 1);
        for (std::size_t start = 0, end; start <= fitted.size(); start = end + 1) {
            end = std::min(fitted.find('\n', start), fitted.size());
            pieces.push_back((start == 0 ? "" : " ") + fitted.substr(start, end - start));
        }
        if (row + static_cast<int>(pieces.size()) - 1 > last_row || (row == last_row && i + 1 < problems.size())) {
            put_cut(window, row, panel_left, "... and " + std::to_string(problems.size() - i) + " more", panel_width);
            break;
        }
        for (const auto& piece : pieces) put_cut(window, row++, panel_left, piece, panel_width);
    }
    // Many symmetries may not fit the status line: then they stand in the
    // panel's last rows, in full, and the status line points there in a
    // word short enough to fit beside large figures.
    std::string status = picture.status_line();
    if (scr_text_cells(status.c_str()) > 78) {
        status = status.substr(0, status.size() - picture.symmetry_names().size()) + "(right)";
        int name_row = view_rows - 2;
        std::string line = "Symmetry:";
        for (Symmetry s : picture.report().symmetries) {
            std::string name = symmetry_name(s);
            if (line.size() + 1 + name.size() > static_cast<std::size_t>(panel_width)) {
                put_cut(window, name_row++, panel_left, line, panel_width);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + name;
        }
        put_cut(window, name_row, panel_left, line, panel_width);
    }
    put_cut(window, status_row, 1, status, 78);
}

}  // namespace

void grid_view(int highlighted) {
    HelpScope help(grid_view_help);
    GridPicture picture(puzzle, highlighted);
    Window* window = WOPEN(0, 0, 80, 25, 1, -1);
    if (!window) return;
    WATTR(window, -1);
    Viewport view{0, 0, picture.placed().has_grid() ? picture.placed().puzzle.height : 0,
                  picture.placed().has_grid() ? picture.placed().puzzle.width : 0};
    unsigned blank = window->text_attribute | ' ';
    draw_frame_and_text(window, picture, view);
    for (;;) {
        if (view.rows > 0) draw_grid(picture, view, blank);
        int key = get_key();
        Viewport before = view;
        switch (key) {
        case key_esc: WCLOSE(window); return;
        case key_up: view.move(-1, 0); break;
        case key_down: view.move(1, 0); break;
        case key_left: view.move(0, -1); break;
        case key_right: view.move(0, 1); break;
        case key_page_up: view.move(-view_rows, 0); break;
        case key_page_down: view.move(view_rows, 0); break;
        case key_home: view.move(-view.rows, -view.cells); break;
        case key_end: view.move(view.rows, view.cells); break;
        default: break;
        }
        if (view.top != before.top || view.left != before.left) draw_frame_and_text(window, picture, view);
    }
}
