// Any bytes as a grid file: nothing may crash, a grid read is whole and
// within a data file's limits, writing it and reading it back gives the same
// grid, and its pattern's lights cover only its cells.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fill/grid_file.h"
#include "fill/pattern.h"
#include "fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fill::GridFileRead read = fill::read_grid_file(text);
    require(read.grid.has_value() == read.faults.empty());
    if (!read.grid) return 0;
    const fill::GridFile& grid = *read.grid;
    require(grid.width >= 0 && grid.height >= 1);
    require(static_cast<long>(grid.width) * grid.height <= 16383);
    require(grid.cells.size() == static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height));
    const fill::GridFileRead again = fill::read_grid_file(fill::grid_file_text(grid));
    if (grid.width > 0) {
        require(again.grid.has_value());
        require(again.grid->cells == grid.cells);
    }
    if (grid.width == 0) return 0;
    const fill::Pattern pattern = fill::pattern_of(fill::placed_grid_of(grid), &grid.row_lines);
    require(pattern.puzzle.clues.size() == pattern.problem.lights.size());
    for (const std::vector<int>& light : pattern.problem.lights) {
        require(light.size() >= 2);
        for (int cell : light) require(grid.cells[static_cast<std::size_t>(cell)] != fill::block_cell);
    }
    return 0;
}
