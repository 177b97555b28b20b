/*
 * Joins the grid being composed to the fill engine. Both entry points turn the cells into an
 * engine pattern and fetch the word list, and both return nothing when there is no result to use.
 * choose_word finds one light in the pattern and lets the user pick from the words that fit it;
 * fill_unknown searches the whole pattern while a window shows progress and watches for Esc.
 * Neither changes the grid it is given: the caller receives an entry or a new grid.
 */
#include "editor/grid_words.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <vector>

#include "editor/word_lists.h"
#include "fill/pattern.h"
#include "windows/help.h"
#include "windows/list_box.h"
#include "windows/prompts.h"
#include "windows/screen.h"
#include "windows/window.h"

namespace {

// The engine's pattern of the grid as composed, not as the table places it.
fill::Pattern pattern_of_cells(const PlacedGrid& placed, const Grid& cells) {
    PlacedGrid composed;
    composed.puzzle = placed.puzzle;
    composed.grid = cells;
    return fill::pattern_of(composed);
}

// Null means the reason has already been shown, so callers return without a message of their own.
const fill::Lexicon* lexicon_or_say_why() {
    std::string problem;
    const fill::Lexicon* lexicon = grid_lexicon(problem);
    if (!lexicon) WERROR("%s", problem.c_str());
    return lexicon;
}

std::string capitalised(std::string text) {
    // The cast keeps a character above 127 from reaching toupper as a negative value, for which
    // its behaviour is undefined.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

const char words_help[] =
    "Keys of the words that fit\n"
    "Up, Down, PgUp, PgDn  move to an entry\n"
    "A letter              the next entry that begins with it\n"
    "Enter                 write the entry into the light\n"
    "Esc                   back to the grid, nothing written\n"
    "F1                    this help";

// Context shared by the two list callbacks: the candidates to draw from, and the key that ended
// the choice, which choose_word reads afterwards.
struct WordChoice {
    const std::vector<fill::Candidate>* found;
    int last_key = 0;
};

const char* candidate_line(int index, void* context) {
    // Static because the caller gets a pointer into it; the text holds only until the next call.
    static std::string line;
    const auto& found = *static_cast<WordChoice*>(context)->found;
    const fill::Candidate& c = found[static_cast<std::size_t>(index)];
    char score[16];
    std::snprintf(score, sizeof score, "%6d", c.score);
    // Cutting at 30 and padding to 31 keeps a space before the score: a three-letter entry gets 28
    // spaces, then a score of 250 ends in column 37.
    line = c.entry.substr(0, 30);
    line.resize(31, ' ');
    line += score;
    return line.c_str();
}

// Enter and Esc both answer -1, so the key is noted first to tell them apart later; other keys
// pass through unchanged.
int candidate_key(int key, void* context, int) {
    if (key != key_enter && key != key_esc) return key;
    static_cast<WordChoice*>(context)->last_key = key;
    return -1;
}

}  // namespace

std::optional<std::string> choose_word(const PlacedGrid& placed, const Grid& cells, const Light& light) {
    const fill::Lexicon* lexicon = lexicon_or_say_why();
    if (!lexicon) return std::nullopt;
    fill::Pattern pattern = pattern_of_cells(placed, cells);
    int index = pattern.light_at(light.column, light.row, light.direction);
    if (index < 0) return std::nullopt;
    std::vector<fill::Candidate> found = fill::words_that_fit(pattern.problem, *lexicon, index);
    std::string named = pattern.light_name(static_cast<std::size_t>(index)) + " " +
                        pattern.letters(static_cast<std::size_t>(index), pattern.problem.cells);
    if (found.empty()) {
        WERROR("No word of the lists fits %s\nand leaves every crossing light a word", named.c_str());
        return std::nullopt;
    }
    HelpScope help(words_help);
    WordChoice choice{&found};
    ListBox list;
    WLISTSTYLE(&list, 1, 12, 14, 1, 4, 0x77, candidate_key, candidate_line);
    std::string title = "Words for " + named;
    // Caps the list: of 40000 candidates only the first 32767 are offered.
    int count = static_cast<int>(std::min<std::size_t>(found.size(), 32767));
    int chosen = WLIST(title.c_str(), 20, 3, 0, &choice, count, &list);
    // last_key starts at 0, so a list that ended without Enter counts as no choice; the index is
    // checked before it is used on found.
    if (choice.last_key != key_enter || chosen < 0 || chosen >= count) return std::nullopt;
    return found[static_cast<std::size_t>(chosen)].entry;
}

namespace {

// The window of a fill under way: what it has done, and how to stop it.
class FillWindow {
public:
    explicit FillWindow(int lights) : window_(WOPEN(18, 8, 44, 7, -1, -1)) {
        if (!window_) return;
        WTITLE(window_, -1, " Fill ");
        show({0, lights, 0, 0});
    }
    ~FillWindow() {
        if (window_) WCLOSE(window_);
    }
    // A copy would close the same window twice.
    FillWindow(const FillWindow&) = delete;
    FillWindow& operator=(const FillWindow&) = delete;
    void show(const fill::Progress& p) {
        if (!window_) return;
        WCLEAR(window_);
        WPRINTF(window_, "Filling %d lights\n", p.total);
        WPRINTF(window_, "Filled %d of %d, at most %d so far\n", p.filled, p.total, p.best);
        WPRINTF(window_, "%.1f s\n\nEsc stops it, changing nothing", p.seconds);
        scr_present();
    }

private:
    Window* window_;
};

}  // namespace

std::optional<Grid> fill_unknown(const PlacedGrid& placed, const Grid& cells) {
    fill::Pattern pattern = pattern_of_cells(placed, cells);
    bool open = false;
    // A grid without an open cell is turned away before the word list is fetched.
    for (char c : pattern.problem.cells) open = open || c == fill::open_cell;
    if (!open) {
        WERROR("Every cell has its letter\nNothing to fill");
        return std::nullopt;
    }
    const fill::Lexicon* lexicon = lexicon_or_say_why();
    if (!lexicon) return std::nullopt;
    // Set by the progress callback and handed to the engine through options.stop; it outlives the
    // block below because it is tested again after the search.
    std::atomic<bool> stop{false};
    fill::FillResult result;
    {
        // The enclosing block closes this window as soon as the search returns, before any error
        // message is shown.
        FillWindow window(static_cast<int>(pattern.problem.lights.size()));
        fill::FillOptions options;
        options.stop = &stop;
        options.progress = [&](const fill::Progress& p) {
            window.show(p);
            // Keys typed meanwhile: Esc stops the search; others are dropped.
            while (scr_key_waiting() && !stop)
                if (get_key() == key_esc) stop = true;
        };
        result = fill::fill_grid(pattern.problem, *lexicon, options);
    }
    // Esc read as the search ended stops it all the same: nothing changes.
    if (stop || result.outcome == fill::Outcome::stopped) return std::nullopt;
    if (result.outcome != fill::Outcome::filled) {
        WERROR("%s", scr_first_cells(capitalised(fill::why_no_fill(pattern, result, 0)), 250).c_str());
        return std::nullopt;
    }
    Grid filled = cells;
    // Cells are matched by index and only open ones take a letter, so blocks and letters already
    // entered stay as they were.
    for (std::size_t i = 0; i < filled.size() && i < result.cells.size(); ++i)
        if (filled[i].letter == fill::open_cell) filled[i].letter = result.cells[i];
    return filled;
}
