// Clue lists flowed into columns: pure geometry, in points, y growing down.
// A clue is never split; a heading stays with the clue after it; a column
// that continues a list begins with that list's "continued" heading.
#pragma once

#include <optional>
#include <vector>

namespace print {

struct FlowItem {
    double height = 0;
    double space_before = 0;  // dropped at the top of a column
    bool heading = false;     // begins list `list`, kept with the item after it
    int list = 0;
};

struct ColumnBox {
    int page = 0;
    double x = 0, top = 0, bottom = 0;
};

struct FlowPlace {
    int page = 0;
    double x = 0, y = 0;
    // A clue at the top of a column that continues its list: the list's
    // continued heading stands at heading_y, above it.
    bool continued = false;
    double heading_y = 0;
};

struct Flow {
    std::vector<FlowPlace> places;  // one per item
    std::vector<double> column_ends;  // how far down each column is filled, by column
};

// Fills the columns in order, each as far as it goes. `continued_heights`
// gives each list's continued heading by list. Nothing when the items do not
// all fit.
std::optional<Flow> flow_columns(const std::vector<FlowItem>& items, const std::vector<double>& continued_heights,
                                 const std::vector<ColumnBox>& columns);

// The flow that ends highest on its last page: the smallest limit between
// `lowest` and `highest` at which everything fits (`columns_up_to(limit)`
// gives the columns whose last page ends there), found to a tenth of a
// point, so that the columns of the last page come out balanced. Nothing
// when it does not fit even at `highest`.
template <typename Columns>
std::optional<Flow> balanced_flow(const std::vector<FlowItem>& items, const std::vector<double>& continued_heights,
                                  double lowest, double highest, Columns columns_up_to) {
    std::optional<Flow> best = flow_columns(items, continued_heights, columns_up_to(highest));
    if (!best) return std::nullopt;
    double fits = highest, fails = lowest;
    while (fits - fails > 0.1) {
        const double middle = (fits + fails) / 2;
        if (std::optional<Flow> flow = flow_columns(items, continued_heights, columns_up_to(middle))) {
            best = std::move(flow);
            fits = middle;
        } else {
            fails = middle;
        }
    }
    return best;
}

}  // namespace print
