/*
 * Turns an imported puzzle into the puzzle a data file can hold, collecting what is lost as
 * warnings and what cannot be held as errors. One Conversion object does a single pass: it checks
 * the size and the letters, converts the texts, places each clue on a light, and then sorts,
 * numbers and reports on the finished list. The steps share the letter grid and the set of start
 * cells already taken, so their order matters. Nothing here reports a problem by throwing; a
 * caller must look at the errors before using the puzzle, which may be only partly filled when
 * there are some.
 */
#include "formats/to_data_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "common/data_file.h"
#include "formats/data_file_text.h"
#include "generator/grid_checks.h"
#include "generator/references.h"

namespace formats {

namespace {

// Cells count from 0 in the code and from 1 in messages, so index 6 of a grid 3 wide is told as
// "column 1, row 3".
std::string cell_name(int column, int row) {
    return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

std::string clue_name(const ImportedClue& clue) {
    return "clue " + (clue.label.empty() ? std::string("without a number") : clue.label) + " " +
           direction_name(clue.direction);
}

class Conversion {
public:
    // The importer's warnings are copied in first, so they stand before those of the conversion.
    explicit Conversion(const ImportedPuzzle& imported) : in_(imported) { result_.warnings = imported.warnings; }

    // May be called once per object: result_ is a member, so it is moved out explicitly to spare a
    // copy and is left empty of its contents.
    DataFileResult run() {
        // The size comes first because read_letters allocates and indexes by it, and the letters
        // come before the clues because placing a clue reads them.
        if (!check_size()) return std::move(result_);
        if (!read_letters()) return std::move(result_);
        result_.puzzle.width = static_cast<std::int16_t>(in_.width);
        result_.puzzle.height = static_cast<std::int16_t>(in_.height);
        result_.puzzle.title = text("the title", in_.title);
        result_.puzzle.author = text("the author", in_.author);
        check_line(title_author_line(result_.puzzle.title, result_.puzzle.author), "the title and author");
        for (const ImportedClue& clue : in_.clues) add(clue);
        // A file that has no clues at all passes this test, and its lights are then reported as
        // unclued. Only a file whose clues were all left out is refused here.
        if (!in_.clues.empty() && result_.puzzle.clues.empty()) {
            result_.errors.push_back(none_placed());
            return std::move(result_);
        }
        // Too many clues is an error that does not end the run, so lines that are too long are
        // still reported along with it.
        if (result_.puzzle.clues.size() > static_cast<std::size_t>(max_clues))
            result_.errors.push_back("the puzzle has " + std::to_string(result_.puzzle.clues.size()) +
                                     " clues; a data file holds at most " + std::to_string(max_clues));
        // Numbering must come before report_references, whose messages name each clue by its final
        // number.
        number_as_grd();
        report_unclued_lights();
        report_references();
        return std::move(result_);
    }

private:
    bool check_size() {
        const long cells = static_cast<long>(in_.width) * in_.height;
        if (in_.width < 1 || in_.height < 1 || cells > max_grid_cells) {
            result_.errors.push_back("a grid of " + std::to_string(in_.width) + " by " + std::to_string(in_.height) +
                                     " cells is past the data file's limit of " + std::to_string(max_grid_cells) +
                                     " cells");
            return false;
        }
        return true;
    }

    // Every cell a block or one letter A to Z.
    bool read_letters() {
        // A blank in letters_ stands for a block, and is_letter relies on this. An empty cell of
        // the import is skipped below and so stays a block.
        letters_.assign(static_cast<std::size_t>(in_.width * in_.height), ' ');
        for (int row = 0; row < in_.height; ++row) {
            for (int column = 0; column < in_.width; ++column) {
                const std::string& cell = in_.cell(column, row);
                if (cell.empty()) continue;
                char c = cell[0];
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                // The size test also catches accented letters, which take more than one byte in
                // UTF-8.
                if (cell.size() != 1 || c < 'A' || c > 'Z') {
                    result_.errors.push_back("the solution at " + cell_name(column, row) + " is \"" + cell +
                                             "\": a data file holds only the letters A to Z");
                    // Goes on to the next cell, so that all cells at fault are named in one run.
                    continue;
                }
                letters_[static_cast<std::size_t>(column + row * in_.width)] = c;
            }
        }
        return result_.errors.empty();
    }

    bool is_letter(int column, int row) const {
        return letters_[static_cast<std::size_t>(column + row * in_.width)] != ' ';
    }

    // Converts a text and gives at most one warning of each kind for it, however many characters
    // were changed.
    std::string text(const std::string& what, const std::string& utf8) {
        DataFileText converted = data_file_text_of_markup(utf8);
        if (converted.quotes > 0)
            result_.warnings.push_back("the double quotes in " + what +
                                       " became curly quotes: a data file cannot hold a straight one in a text");
        if (converted.controls > 0)
            result_.warnings.push_back("the line ends, tabs or control characters in " + what + " became blanks");
        return std::move(converted.text);
    }

    // A line exactly as long as the limit passes. Anything longer is an error, since the reader of
    // the data file would not take it whole.
    void check_line(const std::string& line, const std::string& what) {
        if (line.size() > data_line_limit)
            result_.errors.push_back(what + " makes a data-file line of " + std::to_string(line.size()) +
                                     " characters; the data file reads at most " +
                                     std::to_string(data_line_limit));
    }

    // Why a file whose every clue was left out is refused: a data file of
    // the grid alone would lose all of them.
    std::string none_placed() const {
        // The example is the label of the first clue that has neither a number nor a start cell.
        // Without such a clue it stays empty and the sentence reads on without the brackets.
        std::string example;
        for (const ImportedClue& clue : in_.clues)
            if (!clue.number && !clue.start_column && !clue.label.empty()) {
                example = " (such as \"" + clue.label + "\")";
                break;
            }
        return "none of the " + std::to_string(in_.clues.size()) +
               " clues has a light in the grid: a clue is placed by the cells it gives or by a number" + example +
               " that a cell of the grid holds";
    }

    // The start cell: the file's own cells, else the cell with the number.
    bool find_start(const ImportedClue& clue, int& column, int& row) {
        // Cells given by the file decide alone: when they lie outside the grid the clue is not
        // placed, and its number is not tried instead.
        if (clue.start_column && clue.start_row) {
            column = *clue.start_column;
            row = *clue.start_row;
            return column >= 0 && row >= 0 && column < in_.width && row < in_.height;
        }
        if (!clue.number) return false;
        // The index is built by the first clue that needs it, so a file whose clues all give their
        // cells does without it.
        if (cell_of_number_.empty()) index_numbers();
        auto found = cell_of_number_.find(*clue.number);
        if (found == cell_of_number_.end()) return false;
        // Turns the index back into a cell: index 6 in a grid 3 wide is column 0, row 2.
        column = found->second % in_.width;
        row = found->second / in_.width;
        return true;
    }

    // A file whose grid carries no numbers is numbered as its readers do.
    void index_numbers() {
        std::vector<int> numbers = in_.numbers;
        // A single number above 0 in the grid is enough for the file's own numbering to be used as
        // it stands.
        if (std::none_of(numbers.begin(), numbers.end(), [](int n) { return n > 0; }))
            numbers = number_grid(in_.width, in_.height, [this](int c, int r) { return is_letter(c, r); }).numbers;
        // emplace leaves an existing entry alone, so when a number occurs twice its first cell in
        // reading order counts.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (numbers[i] > 0) cell_of_number_.emplace(numbers[i], static_cast<int>(i));
    }

    // The light's letters with a blank between the words of the enumeration,
    // when its figures add up to the light.
    std::string solution_of(int column, int row, Direction direction, int length, const std::string& enumeration) {
        // With the letters AVEIT and the enumeration "3,2" the result is "AVE IT"; with "3,3" the
        // sum is 6 and not 5, so the letters come back without a blank.
        std::string letters;
        for (int i = 0; i < length; ++i) {
            const bool across = direction == Direction::across;
            letters += letters_[static_cast<std::size_t>(column + (across ? i : 0) + (row + (across ? 0 : i)) * in_.width)];
        }
        std::vector<int> words;
        int figure = -1;
        // The added comma closes the last figure, which would otherwise not reach words. Any
        // character that is not a digit ends a figure, so "3-2" is read like "3,2".
        for (char c : enumeration + ",") {
            if (c >= '0' && c <= '9') {
                figure = (figure < 0 ? 0 : figure * 10) + (c - '0');
                // No word can be longer than the light. Stopping here also keeps a long row of
                // digits from overflowing the int.
                if (figure > length) return letters;
            } else if (figure >= 0) {
                words.push_back(figure);
                figure = -1;
            }
        }
        int sum = 0;
        for (int w : words) sum += w;
        if (words.size() < 2 || sum != length) return letters;
        std::string spaced;
        std::size_t at = 0;
        for (int w : words) {
            if (!spaced.empty()) spaced += ' ';
            spaced += letters.substr(at, static_cast<std::size_t>(w));
            at += static_cast<std::size_t>(w);
        }
        return spaced;
    }

    void add(const ImportedClue& clue) {
        int column = 0, row = 0;
        const bool across = clue.direction == Direction::across;
        // A clue is placed only where a light begins, so the cell before it must be a block or the
        // edge. The order of the tests matters: find_start has to confirm that the cell is inside
        // the grid before is_letter indexes it, and column > 0 keeps the look back from reaching
        // the end of the row above.
        if (!find_start(clue, column, row) || !is_letter(column, row) ||
            (across ? column > 0 && is_letter(column - 1, row) : row > 0 && is_letter(column, row - 1))) {
            result_.warnings.push_back(clue_name(clue) + " has no light in the grid: left out");
            return;
        }
        // Of two clues for the same light the first in the file is kept. The same set later tells
        // which lights have no clue.
        if (!starts_.insert({row, column, clue.direction}).second) {
            result_.warnings.push_back(clue_name(clue) + " starts where another " + direction_name(clue.direction) +
                                       " clue does: left out");
            return;
        }
        const int length = run_length(in_.width, in_.height, [this](int c, int r) { return is_letter(c, r); },
                                      column, row, clue.direction);
        Clue record;
        record.direction = across ? direction_across : direction_down;
        record.column = static_cast<std::int16_t>(column);
        record.row = static_cast<std::int16_t>(row);
        record.clue_text = text(clue_name(clue), clue.text);
        record.solution = solution_of(column, row, clue.direction, length, clue.enumeration);
        // A provisional number, 0 when the file gives none; number_as_grd replaces it.
        record.number = static_cast<std::int16_t>(clue.number.value_or(0));
        // Pushed together with the clue, so that the same index finds both until the clues are
        // sorted.
        file_numbers_.push_back(clue.number);
        result_.puzzle.clues.push_back(std::move(record));
    }

    // GRD numbers the start cells in reading order; a file that numbers them
    // otherwise is told of, since GRD prints its own numbers.
    void number_as_grd() {
        auto& clues = result_.puzzle.clues;
        // Positions are sorted instead of the clues themselves, because file_numbers_ still
        // follows the order in which the clues were added.
        std::vector<std::size_t> order(clues.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        auto key = [&](std::size_t i) { return std::make_tuple(clues[i].row, clues[i].column, clues[i].direction); };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
        std::vector<Clue> sorted;
        // No cell has the index -1, so the first clue gets number 1. Clues that start in the same
        // cell share a number: start cells 0, 0, 2 and 6 give 1, 1, 2 and 3.
        int number = 0, last_cell = -1;
        for (std::size_t i : order) {
            Clue clue = std::move(clues[i]);
            const int cell = clue.column + clue.row * in_.width;
            if (cell != last_cell) ++number;
            last_cell = cell;
            if (file_numbers_[i] && *file_numbers_[i] != number)
                result_.warnings.push_back("clue " + std::to_string(*file_numbers_[i]) + " " +
                                           (clue.direction == direction_across ? "Across" : "Down") +
                                           " is numbered " + std::to_string(number) +
                                           " by GRD, which numbers the clues in reading order");
            clue.number = static_cast<std::int16_t>(number);
            sorted.push_back(std::move(clue));
        }
        clues = std::move(sorted);
        for (const Clue& clue : clues) {
            // Measured only after numbering, so that a message names the clue by the number GRD
            // will print.
            const std::string line = record_line(clue, true);
            if (line.size() > data_line_limit)  // the clue's name is made only for the message
                check_line(line, "clue " + std::to_string(clue.number) + " " +
                                     (clue.direction == direction_across ? "Across" : "Down"));
        }
    }

    void report_unclued_lights() {
        // Lists the lights of the letter grid afresh and looks each up in starts_. The row, column
        // and direction must stand in the same order as add stores them.
        const GridNumbering lights = number_grid(in_.width, in_.height, [this](int c, int r) { return is_letter(c, r); });
        for (const Light& light : lights.lights)
            if (!starts_.count({light.row, light.column, light.direction}))
                result_.warnings.push_back(std::string("the ") + (light.direction == Direction::across ? "across" : "down") +
                                           " light at " + cell_name(light.column, light.row) +
                                           " has no clue: GRD will name it a phantom word");
    }

    // A text that begins with = or ~ and another clue's solution is a
    // reference to GRD, which prints "See 4 Across" in its place.
    void report_references() {
        // Built from the sorted and numbered list, since a reference may name a clue that comes
        // later in it.
        const ReferenceIndex index(result_.puzzle.clues);
        for (const Clue& clue : result_.puzzle.clues)
            if (index.target(clue))
                result_.warnings.push_back("the text of clue " + std::to_string(clue.number) + " " +
                                           (clue.direction == direction_across ? "Across" : "Down") + ", \"" +
                                           *clue.clue_text + "\", reads as a cross-reference in a data file: GRD "
                                           "prints the number of the clue it names in its place");
    }

    // Held by reference, so the imported puzzle must outlive the conversion.
    const ImportedPuzzle& in_;
    DataFileResult result_;
    std::string letters_;
    // From a clue number to its cell index, column + row * width; empty until find_start first
    // needs it.
    std::map<int, int> cell_of_number_;
    std::set<std::tuple<int, int, Direction>> starts_;
    // The numbers the file gave, in the order the clues were added; empty entries belong to clues
    // placed by their cells alone.
    std::vector<std::optional<int>> file_numbers_;
};

}  // namespace

// Each call makes its own Conversion, so nothing carries over from one puzzle to the next.
DataFileResult to_data_file(const ImportedPuzzle& imported) { return Conversion(imported).run(); }

}  // namespace formats
