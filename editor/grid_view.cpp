/*
 * Runs the full-screen grid view until Esc: each turn of the loop draws the screen, reads a key
 * and acts on it. The clue table in puzzle is the record, and grid_ and picture_ are derived from
 * it. A change is made on a copy of grid_; apply lets follow_grid carry it into the table within
 * one UndoStep and then makes the picture afresh. Undo and redo change the table itself, so both
 * are rebuilt after them. Cursor and scroll offsets go through move_to, which needs a grid with
 * cells. The choice made with F6 outlives the session in chosen_symmetry.
 */
#include "editor/grid_view.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/forms.h"
#include "editor/grid_layout.h"
#include "editor/grid_words.h"
#include "editor/table_follow.h"
#include "editor/undo.h"
#include "windows/help.h"
#include "windows/line_editor.h"
#include "windows/prompts.h"
#include "windows/screen.h"
#include "windows/window.h"

namespace {

constexpr int key_f4 = 318, key_f5 = 319, key_f6 = 320;

const char grid_view_help[] =
    "Keys of the grid view\n"
    "Arrows      move the cursor; PgUp, PgDn: a page\n"
    "Home, End   the top left, the bottom right\n"
    "Space       turn between across and down\n"
    "A to Z, ?   the letter (? unknown), then on along the light\n"
    "Backspace   clear the cell before; Del: the cell\n"
    "#           block or open the cell and its partner\n"
    "F6          the symmetry of the blocks\n"
    "Tab         the next light\n"
    "Enter       the clue of the light, its text\n"
    "F4          words that fit the light\n"
    "F5          fill every unknown cell\n"
    "Ctrl-Z, Ctrl-Y  undo, redo\n"
    "Esc         back to where F2 was pressed\n"
    "F1          this help\n"
    "\xF8 marks a start; ? a letter still to choose; a clash\n"
    "is white on red, a phantom word yellow on magenta.";

void bell() { scr_putc(7); }

// The symmetry F6 last chose in this run of the editor, kept for the next
// time the view opens.
std::optional<BlockSymmetry> chosen_symmetry;

// One visit to the grid view. It owns its window from constructor to destructor, and copying is
// deleted because two sessions would close the same window.
class GridSession {
public:
    explicit GridSession(int highlighted);
    ~GridSession();
    GridSession(const GridSession&) = delete;
    GridSession& operator=(const GridSession&) = delete;
    void run();

private:
    bool has_grid() const { return !grid_.empty(); }
    Light current() const { return grid_.run_through(column_, row_, direction_); }
    void rebuild();
    void start_on(int highlighted);
    bool act(int key);
    void move_to(int column, int row);
    void apply(const Composition& after);
    void type_letter(char letter);
    void clear_cell(bool before);
    void toggle_block();
    void next_light(bool switch_direction);
    void edit_clue_text();
    void choose_word();
    void fill();
    void draw();
    void draw_grid();
    void draw_panel();
    void draw_light(int& row, int direction);

    // Taken from the screen's size once, when the session begins; the window and the scrolling
    // limits depend on it.
    GridLayout layout_;
    Window* window_ = nullptr;
    // Marks, clue numbers and problems come from here, the letters from grid_. Both must describe
    // the same table, so whoever changes one renews the other.
    GridPicture picture_;
    Composition grid_;
    BlockSymmetry symmetry_ = BlockSymmetry::none;
    // The cursor counts in grid cells from 0, not in screen columns.
    int column_ = 0, row_ = 0, direction_ = direction_across;
    int top_ = 0, left_ = 0;  // the view's first row and column
};

GridSession::GridSession(int highlighted) : layout_(grid_layout(scr_display_cols, scr_display_rows)) {
    // This comes first: the choice of symmetry and the starting cell below both read the grid and
    // the report.
    rebuild();
    const auto& symmetries = picture_.report().symmetries;
    // A remembered quarter turn is passed over on a grid that is not square, where turned cells
    // could fall outside. The choice then goes on to the half turn if the grid has it, and
    // otherwise to none.
    if (chosen_symmetry && (*chosen_symmetry != BlockSymmetry::rotational_90 || grid_.width() == grid_.height()))
        symmetry_ = *chosen_symmetry;
    else if (std::find(symmetries.begin(), symmetries.end(), Symmetry::rotational_180) != symmetries.end())
        symmetry_ = BlockSymmetry::rotational_180;
    start_on(highlighted);
    window_ = WOPEN(0, 0, layout_.cols, layout_.rows, 1, -1);
    if (window_) WATTR(window_, -1);
}

GridSession::~GridSession() {
    // The window is null when it could not be opened; run returns at once in that case too.
    if (!window_) return;
    CURSOR_OFF();
    WCLOSE(window_);
}

void GridSession::rebuild() {
    picture_ = GridPicture(table_of_grid(puzzle));
    // Whether the table counts as empty is asked of the placed copy, after table_of_grid has had
    // its chance to add lights. With clues present the letters are taken as placed; without them
    // every cell is opened.
    grid_ = Composition(picture_.placed(), picture_.placed().puzzle.clues.empty());
}

// On the first cell of the clue, when it has one in the grid; else on the
// first letter cell.
void GridSession::start_on(int highlighted) {
    if (!has_grid()) return;
    // An index outside the table is allowed and leads to the first letter cell, as does a clue
    // that starts outside the grid.
    if (highlighted >= 0 && highlighted < puzzle.clue_count()) {
        const Clue& clue = puzzle.clues[static_cast<std::size_t>(highlighted)];
        if (grid_.inside(clue.column, clue.row)) {
            direction_ = clue.direction == direction_down ? direction_down : direction_across;
            // The view centred on the clue, so that its word shows around it.
            top_ = std::clamp(clue.row - layout_.view_rows / 2, 0, std::max(0, grid_.height() - layout_.view_rows));
            // The offset is held between 0 and the last one that still fills the view. With 21
            // cells in view and a grid 30 wide, column 15 gives 5, while column 28 gives 18, cut
            // to 9.
            left_ = std::clamp(clue.column - layout_.view_cells / 2, 0, std::max(0, grid_.width() - layout_.view_cells));
            move_to(clue.column, clue.row);
            return;
        }
    }
    for (int cell = 0; cell < grid_.width() * grid_.height(); ++cell)
        if (!grid_.is_block(cell % grid_.width(), cell / grid_.width())) {
            move_to(cell % grid_.width(), cell / grid_.width());
            return;
        }
    // Every cell is a block, so the cursor takes the top left corner.
    move_to(0, 0);
}

// The cursor moves, kept in the grid; the view scrolls to keep it in sight.
void GridSession::move_to(int column, int row) {
    // The upper bound must not fall below 0, so the callers make sure there is a grid first.
    column_ = std::clamp(column, 0, grid_.width() - 1);
    row_ = std::clamp(row, 0, grid_.height() - 1);
    if (row_ < top_) top_ = row_;
    // The view moves just far enough: with 21 rows in view from row 0, going to row 21 makes row 1
    // the first.
    if (row_ >= top_ + layout_.view_rows) top_ = row_ - layout_.view_rows + 1;
    if (column_ < left_) left_ = column_;
    if (column_ >= left_ + layout_.view_cells) left_ = column_ - layout_.view_cells + 1;
}

// One change of the grid: the table follows, and the whole is one step.
void GridSession::apply(const Composition& after) {
    {
        // The inner block ends the step as soon as the table has followed, before the picture is
        // made. follow_grid needs the grid both before and after the change, so grid_ is replaced
        // only afterwards.
        UndoStep step;
        follow_grid(puzzle, grid_, after);
    }
    editor.changed = true;
    grid_ = after;
    picture_ = GridPicture(table_of_grid(puzzle));
}

void GridSession::type_letter(char letter) {
    if (grid_.is_block(column_, row_)) return bell();
    // Taken before the change and still right after it, since a letter in place of a letter moves
    // no block.
    Light run = current();
    Composition after = grid_;
    after.set(column_, row_, letter);
    // Typing the letter that already stands there moves the cursor on but makes no undo step.
    if (after.letter(column_, row_) != grid_.letter(column_, row_)) apply(after);
    // The cursor's distance from the start of the run: in a run from column 3, column 5 is step 2,
    // and the cursor goes on to step 3.
    int step = direction_ == direction_across ? column_ - run.column : row_ - run.row;
    if (step + 1 < run.length) {
        int column, row;
        cell_along(run, step + 1, column, row);
        move_to(column, row);
    } else if (run.length >= 2) {
        // At the end of a light the cursor goes to the next one in the same direction and stays
        // put after the last. A single cell with no light in this direction leaves it where it is.
        next_light(false);
    }
}

// Backspace: the cell before the cursor in the light; Del: the cell under it.
void GridSession::clear_cell(bool before) {
    int column = column_, row = row_;
    if (before) {
        (direction_ == direction_across ? column : row) -= 1;
        // The step back stops at the border and at a block, so Backspace does not cross into
        // another light.
        if (!grid_.inside(column, row) || grid_.is_block(column, row)) return bell();
        move_to(column, row);
    }
    if (grid_.is_block(column, row)) return bell();
    // A cell already unknown makes no undo step, though Backspace has moved the cursor by now.
    if (grid_.letter(column, row) == unknown_letter) return;
    Composition after = grid_;
    after.set(column, row, unknown_letter);
    apply(after);
}

void GridSession::toggle_block() {
    // The cell under the cursor decides for all its partners. They are set to one state and not
    // each turned over, so a pair that differed before agrees afterwards.
    bool to_block = !grid_.is_block(column_, row_);
    Composition after = grid_;
    for (int cell : grid_.with_partners(column_, row_, symmetry_))
        after.set(cell % grid_.width(), cell / grid_.width(), to_block ? ' ' : unknown_letter);
    apply(after);
}

// The start of the next light in the direction, in reading order; with
// `switch_direction`, after the last one the first of the other direction.
void GridSession::next_light(bool switch_direction) {
    const int cells = grid_.width() * grid_.height();
    Light run = current();
    // On a block there is no run, so the search begins after the cursor's own cell.
    int from = run.length > 0 ? grid_.index(run.column, run.row) : grid_.index(column_, row_);
    for (int pass = 0; pass < 2; ++pass) {
        for (int cell = from + 1; cell < cells; ++cell) {
            Light light = grid_.run_through(cell % grid_.width(), cell / grid_.width(), direction_);
            // A cell begins a light when the run through it starts at that same cell; later cells
            // of the run give an earlier index.
            if (light.length >= 2 && grid_.index(light.column, light.row) == cell) return move_to(light.column, light.row);
        }
        if (!switch_direction) return;
        // The second pass begins at cell 0, as from becomes -1. If it finds nothing either, this
        // line runs again and restores the first direction.
        direction_ = 1 - direction_;
        from = -1;
    }
}

void GridSession::edit_clue_text() {
    Light run = current();
    if (run.length < 2) return bell();
    // Opened before clues may be added below, so that they and the new text belong to one step.
    UndoStep step;
    // With an empty table the lights on the screen exist only in the picture's copy. They are
    // written into the real table here, so that there is a record to edit.
    if (puzzle.clues.empty()) follow_grid(puzzle, grid_, grid_);
    int index = -1;
    for (int i = 0; i < puzzle.clue_count() && index < 0; ++i) {
        const Clue& clue = puzzle.clues[static_cast<std::size_t>(i)];
        if (clue.column == run.column && clue.row == run.row && clue.direction == run.direction) index = i;
    }
    if (index < 0) {
        // A light the loaded table left without a clue gets one now.
        follow_light(puzzle, grid_, run);
        return edit_clue_text();
    }
    Clue& clue = puzzle.clues[static_cast<std::size_t>(index)];
    if (clue_text_form(clue)) {
        // Clue text is the last key of the editing order, so a new text can move the record among
        // its equals. The reference clue may then name another record and must not be used after
        // this.
        sort_clue_table();
        editor.changed = true;
    }
    // Done after Esc as well, because clues may have been added above before the form was opened.
    picture_ = GridPicture(table_of_grid(puzzle));
}

// F4: the chosen entry written into the current light, one step.
void GridSession::choose_word() {
    Light run = current();
    if (run.length < 2) return bell();
    // The leading :: calls the free function; without it the name would mean this method.
    std::optional<std::string> entry = ::choose_word(picture_.placed(), grid_.cells(), run);
    // Nothing chosen leaves the grid alone. The length must match the run, since the loop below
    // takes one letter of the entry for each cell.
    if (!entry || static_cast<int>(entry->size()) != run.length) return;
    Composition after = grid_;
    for (int step = 0; step < run.length; ++step) {
        int column, row;
        cell_along(run, step, column, row);
        after.set(column, row, (*entry)[static_cast<std::size_t>(step)]);
    }
    apply(after);
}

// F5: a fill found is one step.
void GridSession::fill() {
    std::optional<Grid> filled = fill_unknown(picture_.placed(), grid_.cells());
    if (!filled) return;
    Composition after = grid_;
    // Cells are numbered row by row, so remainder and quotient by the width give column and row:
    // cell 17 in a grid 15 wide is column 2, row 1.
    for (int cell = 0; cell < grid_.width() * grid_.height(); ++cell)
        after.set(cell % grid_.width(), cell / grid_.width(), (*filled)[static_cast<std::size_t>(cell)].letter);
    apply(after);
}

// Tells whether the key had a use here. Except for undo and redo, the methods it calls do their
// own bell and their own update of table and picture.
bool GridSession::act(int key) {
    switch (key) {
    case key_up: move_to(column_, row_ - 1); break;
    case key_down: move_to(column_, row_ + 1); break;
    case key_left: move_to(column_ - 1, row_); break;
    case key_right: move_to(column_ + 1, row_); break;
    case key_page_up:
        // The view is shifted before the cursor, so the cursor keeps its place on the screen where
        // the grid allows. With 21 rows in view of 50, PgDn from row 4 gives first row 21 and
        // cursor row 25.
        top_ = std::max(0, top_ - layout_.view_rows);
        move_to(column_, row_ - layout_.view_rows);
        break;
    case key_page_down:
        top_ = std::clamp(top_ + layout_.view_rows, 0, std::max(0, grid_.height() - layout_.view_rows));
        move_to(column_, row_ + layout_.view_rows);
        break;
    case key_home: move_to(0, 0); break;
    case key_end: move_to(grid_.width() - 1, grid_.height() - 1); break;
    case ' ': direction_ = 1 - direction_; break;
    case key_tab: next_light(true); break;
    case key_backspace: clear_cell(true); break;
    case key_del: clear_cell(false); break;
    case '#': toggle_block(); break;
    // Stored in both places: symmetry_ serves this session, chosen_symmetry the next.
    case key_f6: chosen_symmetry = symmetry_ = next_block_symmetry(symmetry_, grid_.width(), grid_.height()); break;
    case key_enter: edit_clue_text(); break;
    case key_f4: choose_word(); break;
    case key_f5: fill(); break;
    case key_undo:
    case key_redo:
        // With nothing to undo or redo the bell sounds and the key still counts as used.
        if (!(key == key_undo ? undo_change() : redo_change())) return bell(), true;
        // The table has changed underneath, so both derived members are read again, and move_to
        // then brings the cursor inside the grid as it now stands.
        rebuild();
        move_to(column_, row_);
        break;
    default:
        // The bound comes before the cast, which would otherwise fold a large key code onto some
        // ASCII character. Space and # have cases of their own above.
        if (key < 128 && is_letter_cell(static_cast<char>(key))) {
            type_letter(static_cast<char>(KEYUPPER(key)));
            break;
        }
        return false;
    }
    return true;
}

void GridSession::run() {
    if (!window_) return;
    HelpScope help(grid_view_help);
    for (;;) {
        draw();
        int key = get_key();
        if (key == key_esc) return;
        // Without a grid the other keys are dropped here, because move_to and the cell lookups
        // need at least one cell.
        if (has_grid()) act(key);
    }
}

// --- drawing

// A text in one row from `col`, cut at `width` cells.
void put_cut(Window* window, int row, int col, const std::string& text, int width) {
    WMOVE(row, col, window);
    std::size_t at = 0;
    for (int cells = 0; cells < width && at < text.size(); ++cells) {
        // The text advances by whole characters, whose length in bytes may be more than one, so
        // the cut cannot fall inside a character.
        ScreenChar c = scr_next_char(text.c_str() + at, text.size() - at);
        std::string one = text.substr(at, static_cast<std::size_t>(c.length));
        WPUTS(one.c_str(), window);
        at += static_cast<std::size_t>(c.length);
    }
}

// The text broken into rows of the panel, each after the first indented.
std::vector<std::string> panel_pieces(const std::string& text, int width) {
    std::vector<std::string> pieces;
    // Broken one cell narrower than the panel, which leaves room for the indent of the later rows.
    std::string fitted = fit_lines(text, width - 1);
    for (std::size_t start = 0, end; start <= fitted.size(); start = end + 1) {
        // When no line break is left, end becomes the size of the text and the next start lies
        // past it, which ends the loop. An empty text still gives one empty piece.
        end = std::min(fitted.find('\n', start), fitted.size());
        pieces.push_back((start == 0 ? "" : " ") + fitted.substr(start, end - start));
    }
    return pieces;
}

// Draws the part of the grid in view; outside the grid, blank cells.
void GridSession::draw_grid() {
    bool monochrome = scr_mode == 7;
    // The window's attribute already stands in the high byte, so adding the character is enough.
    unsigned blank = window_->text_attribute | ' ';
    Light light = current();
    for (int r = 0; r < layout_.view_rows; ++r)
        for (int c = 0; c < layout_.view_cells; ++c) {
            int column = left_ + c, row = top_ + r;
            unsigned short glyphs[2] = {static_cast<unsigned short>(blank), static_cast<unsigned short>(blank)};
            if (grid_.inside(column, row)) {
                // Only a run of two or more cells is highlighted, so a lone letter or a block
                // under the cursor is not.
                bool lit = light.length >= 2 &&
                           (light.direction == direction_across
                                ? row == light.row && column >= light.column && column < light.column + light.length
                                : column == light.column && row >= light.row && row < light.row + light.length);
                picture_.cell_glyphs(grid_, column, row, lit, monochrome, glyphs);
            }
            // Each grid cell takes two screen columns: with the grid at column 1, cell 3 of the
            // view fills columns 7 and 8.
            scr_poke(layout_.grid_top + r, layout_.grid_left + 2 * c, glyphs[0]);
            scr_poke(layout_.grid_top + r, layout_.grid_left + 2 * c + 1, glyphs[1]);
        }
}

// The light through the cursor in one direction: number, letters, length,
// then its clue's text; two rows and the text's.
void GridSession::draw_light(int& row, int direction) {
    const char* name = direction == direction_across ? "Across" : "Down";
    Light run = grid_.run_through(column_, row_, direction);
    const int width = layout_.panel_width;
    if (run.length < 2) {
        put_cut(window_, row++, layout_.panel_left, std::string("No ") + (direction == direction_across ? "across" : "down") + " light", width);
        // Three rows in all, as many as a light takes, so the panel below does not jump while the
        // cursor moves.
        row += 2;
        return;
    }
    // Null when no clue starts at the head of this run; the number then reads 0 and the text
    // invites Enter.
    const Clue* clue = picture_.clue_at(run.column, run.row, direction);
    char head[48];
    std::snprintf(head, sizeof head, "%d %s (%d) ", clue ? clue->number : 0, name, run.length);
    put_cut(window_, row++, layout_.panel_left, head + grid_.letters(run), width);
    std::string text = clue && clue->clue_text && !clue->clue_text->empty() ? *clue->clue_text : "(no clue text: Enter)";
    std::vector<std::string> pieces = panel_pieces(text, width);
    // The row advances twice even for a short text, and pieces beyond the second are not shown.
    for (std::size_t i = 0; i < 2; ++i, ++row)
        if (i < pieces.size()) put_cut(window_, row, layout_.panel_left, pieces[i], width);
}

void GridSession::draw_panel() {
    int row = 1;
    if (has_grid()) {
        draw_light(row, direction_across);
        draw_light(row, direction_down);
        ++row;
    }
    const int width = layout_.panel_width;
    std::vector<std::string> problems = picture_.problem_lines();
    put_cut(window_, row++, layout_.panel_left, problems.empty() ? "Every word placed" : "Not placed or faulty:", width);
    // Each problem on as many rows as it takes, while there is room.
    const int last_row = layout_.view_rows - 4;
    for (std::size_t i = 0; i < problems.size() && row <= last_row; ++i) {
        std::vector<std::string> pieces = panel_pieces(problems[i], width);
        // A problem is shown whole or not at all, and the last row is kept for the count while
        // more follow. With rows 9 to 17 free, nine problems of one row fit; with ten, row 17 says
        // that 2 more remain.
        if (row + static_cast<int>(pieces.size()) - 1 > last_row || (row == last_row && i + 1 < problems.size())) {
            put_cut(window_, row, layout_.panel_left, "... and " + std::to_string(problems.size() - i) + " more", width);
            break;
        }
        for (const auto& piece : pieces) put_cut(window_, row++, layout_.panel_left, piece, width);
    }
}

void GridSession::draw() {
    char title[96];
    const int rows = grid_.height(), cells = grid_.width();
    // The ranges appear only when part of the grid is out of view, and they count from 1.
    if (rows > layout_.view_rows || cells > layout_.view_cells)
        std::snprintf(title, sizeof title, " Grid %d by %d: rows %d-%d, columns %d-%d ", cells, rows, top_ + 1,
                      std::min(rows, top_ + layout_.view_rows), left_ + 1, std::min(cells, left_ + layout_.view_cells));
    else
        std::snprintf(title, sizeof title, " Grid %d by %d ", puzzle.width, puzzle.height);
    DRAWBOX(window_->left, window_->top, window_->right, window_->bottom, win_defaults.frame_attribute, 1);
    // The window is cleared before the lines, panel and grid are drawn, as each of them would be
    // wiped by it.
    WCLEAR(window_);
    VLINE(layout_.divider_col, 0, layout_.status_row - 1, win_defaults.frame_attribute, 1);
    HLINE(0, layout_.cols - 1, layout_.status_row - 1, win_defaults.frame_attribute, 1);
    WTITLE(window_, -1, "%s", title);  // over the divider's joint when it is long
    draw_panel();
    // Many symmetries may not fit the status line: then they stand in the
    // panel's last rows, in full, and the status line points there in a
    // word short enough to fit beside large figures.
    const int width = layout_.cols - 2;
    std::string status = picture_.status_line();
    if (scr_text_cells(status.c_str()) > width) {
        // The names stand at the end of the status line, so cutting their length leaves the text
        // up to "Symmetry ".
        status = status.substr(0, status.size() - picture_.symmetry_names().size()) + "(right)";
        // Two rows below the last one draw_panel gives to problems, so the two texts keep apart.
        int name_row = layout_.view_rows - 2;
        std::string line = "Symmetry:";
        for (Symmetry s : picture_.report().symmetries) {
            std::string name = symmetry_name(s);
            // The 1 is the blank between names. A name that would pass the panel's width starts a
            // new row.
            if (line.size() + 1 + name.size() > static_cast<std::size_t>(layout_.panel_width)) {
                put_cut(window_, name_row++, layout_.panel_left, line, layout_.panel_width);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + name;
        }
        put_cut(window_, name_row, layout_.panel_left, line, layout_.panel_width);
    }
    put_cut(window_, layout_.status_row, 1, status, width);
    // Without a grid there is no cell for the cursor to stand on, so it is not turned on.
    if (!has_grid()) return;
    std::string blocks = std::string(" F6 blocks: ") + block_symmetry_name(symmetry_) + " ";
    // Set against the right end of the line above the status row: on 80 columns the 17 characters
    // for "none" begin at column 61.
    put_cut(window_, layout_.status_row - 1, layout_.cols - 2 - static_cast<int>(blocks.size()), blocks, width);
    draw_grid();
    // The terminal's cursor on the letter of the cursor's cell.
    scr_move(layout_.grid_top + row_ - top_, layout_.grid_left + 2 * (column_ - left_) + 1);
    scr_flush();
    CURSOR_ON();
}

}  // namespace

// Forgets the F6 choice, so the next session picks its symmetry from the grid's own report.
void reset_grid_view() { chosen_symmetry.reset(); }

void grid_view(int highlighted) {
    // The session closes its window when it goes out of scope, after run has returned.
    GridSession session(highlighted);
    session.run();
}
