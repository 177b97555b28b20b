// The exporters on any data file that GRD takes: each export that is not
// refused reads back with the same grid, .puz with every checksum right, and
// ipuz with the numbers GRD gives; a refusal names its reasons. A file that
// does not read back stops the run.
#include <cstdlib>
#include <sstream>

#include "formats/exporters.h"
#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/placed_crossword.h"
#include "formats/puz_file.h"
#include "gridsmith/check_report.h"
#include "harness.h"
#include "fuzz/require.h"

namespace {

// An import has the crossword's grid: a letter where it has one, a block
// where it has none.
void same_cells(const formats::ImportedPuzzle& back, const formats::Crossword& crossword) {
    require(back.width == crossword.width && back.height == crossword.height);
    for (int row = 0; row < crossword.height; ++row)
        for (int column = 0; column < crossword.width; ++column) {
            const std::string& cell = back.cell(column, row);
            if (crossword.is_letter(column, row)) require(cell == std::string(1, crossword.letter(column, row)));
            else require(cell.empty());
        }
}

template <typename Export>
void unless_refused(Export&& write) {
    try {
        write();
    } catch (const formats::Refusal& refusal) {
        require(!refusal.reasons().empty());
    }
}

void check_exports(const formats::Crossword& crossword) {
    unless_refused([&] {
        const formats::ImportedPuzzle back = formats::import_ipuz(formats::export_ipuz(crossword));
        same_cells(back, crossword);
        require(back.numbers == crossword.numbers);
    });
    for (auto charset : {formats::PuzCharset::iso_8859_1, formats::PuzCharset::windows_1252})
        unless_refused([&] {
            const std::string bytes = formats::export_puz(crossword, charset);
            require(formats::decode_puz(bytes).checksum_faults.empty());
            const formats::ImportedPuzzle back = formats::import_puz(bytes);
            same_cells(back, crossword);
        });
    unless_refused([&] {
        // The grid lines stand between exolve-grid: and the clue lists.
        std::istringstream text(formats::export_exolve(crossword, false));
        std::string line;
        while (std::getline(text, line) && line != "  exolve-grid:") {
        }
        for (int row = 0; row < crossword.height; ++row) {
            require(static_cast<bool>(std::getline(text, line)));
            require(line.size() == static_cast<std::size_t>(crossword.width) + 4);
            for (int column = 0; column < crossword.width; ++column) {
                const char shown = line[static_cast<std::size_t>(column) + 4];
                require(shown == (crossword.is_letter(column, row) ? crossword.letter(column, row) : '.'));
            }
        }
        require(std::getline(text, line) && line == "  exolve-across:");
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    host.fake.add_file("/work/puzzle.grd", bytes(data, size));
    host.run([&] {
        std::optional<LoadedPuzzle> loaded = read_data_file("puzzle.grd");
        if (!loaded) return;
        const CheckResult checked = check_puzzle("puzzle.grd", std::move(*loaded), std::nullopt);
        if (!checked.errors.empty() || !checked.loaded.details_read || !checked.has_grid()) return;
        try {
            check_exports(formats::placed_crossword(checked.placed.puzzle, checked.placed.grid));
        } catch (const formats::FormatError&) {
            std::abort();  // an export that its own importer cannot read
        }
    });
    return 0;
}
