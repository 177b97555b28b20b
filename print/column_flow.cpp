/*
 * Places items in one forward pass: each column takes items until the next one would cross its
 * bottom, and the following column resumes at that same item. The fit test and the placement count
 * the same spaces and continued headings, so a change to one must be made in the other.
 */
#include "print/column_flow.h"

namespace print {

namespace {

// What an item needs in a column beginning at its top (`first`) or below
// others: a heading needs the clue after it too, a clue that continues a
// list its heading.
double needed(const std::vector<FlowItem>& items, const std::vector<double>& continued_heights, std::size_t i,
              bool first, bool list_begun) {
    const FlowItem& item = items[i];
    double need = (first ? 0 : item.space_before) + item.height;
    // With a heading of 12, a space of 3 and a clue of 10 this asks for 25, so with 20 left the
    // heading moves on too. A heading followed by another heading, or by nothing, asks only for
    // itself.
    if (item.heading && i + 1 < items.size() && !items[i + 1].heading) need += items[i + 1].space_before + items[i + 1].height;
    if (first && !item.heading && list_begun) need += continued_heights[static_cast<std::size_t>(item.list)];
    return need;
}

}  // namespace

std::optional<Flow> flow_columns(const std::vector<FlowItem>& items, const std::vector<double>& continued_heights,
                                 const std::vector<ColumnBox>& columns) {
    Flow flow;
    flow.places.resize(items.size());
    std::size_t next = 0;
    bool list_begun = false;
    for (const ColumnBox& column : columns) {
        double y = column.top;
        bool first = true;
        while (next < items.size()) {
            const FlowItem& item = items[next];
            if (item.heading) list_begun = false;
            // `next` stays put, so the item is tried again at the top of the next column.
            if (y + needed(items, continued_heights, next, first, list_begun) > column.bottom) break;
            FlowPlace& place = flow.places[next];
            place.page = column.page;
            place.x = column.x;
            if (first && !item.heading && list_begun) {
                place.continued = true;
                place.heading_y = y;
                y += continued_heights[static_cast<std::size_t>(item.list)];
            } else if (!first) {
                y += item.space_before;
            }
            place.y = y;
            y += item.height;
            list_begun = true;
            first = false;
            ++next;
        }
        // A column that took nothing still records its top, which keeps the ends matched to the
        // columns by index.
        flow.column_ends.push_back(first ? column.top : y);
    }
    if (next < items.size()) return std::nullopt;
    return flow;
}

}  // namespace print
