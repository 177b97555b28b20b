#include "print/column_flow.h"

#include <gtest/gtest.h>

namespace print {
namespace {

FlowItem heading(int list) { return {10, 5, true, list}; }
FlowItem clue(double height, int list) { return {height, 2, false, list}; }

const std::vector<double> continued = {12, 12};

TEST(ColumnFlow, FillsColumnsInOrderAndRepeatsHeadings) {
    // Two columns 40 high: the heading and two clues fill the first, the
    // third clue opens the second under the continued heading.
    const std::vector<FlowItem> items = {heading(0), clue(10, 0), clue(10, 0), clue(10, 0)};
    const std::optional<Flow> flow = flow_columns(items, continued, {{0, 0, 0, 40}, {0, 100, 0, 40}});
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->places[2].x, 0);
    EXPECT_EQ(flow->places[2].y, 10 + 2 + 10 + 2);  // space before each clue below another
    EXPECT_FALSE(flow->places[2].continued);
    EXPECT_EQ(flow->places[3].x, 100);
    EXPECT_TRUE(flow->places[3].continued);
    EXPECT_EQ(flow->places[3].heading_y, 0);
    EXPECT_EQ(flow->places[3].y, 12);  // no space before at a column's top
    EXPECT_EQ(flow->column_ends, (std::vector<double>{34, 22}));
}

TEST(ColumnFlow, HeadingStaysWithItsFirstClue) {
    // The second list's heading fits at the foot of the first column, its
    // first clue does not: both go to the next column, without a continued
    // heading there.
    const std::vector<FlowItem> items = {heading(0), clue(10, 0), heading(1), clue(10, 1)};
    const std::optional<Flow> flow = flow_columns(items, continued, {{0, 0, 0, 30}, {0, 100, 0, 30}});
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->places[2].x, 100);
    EXPECT_EQ(flow->places[2].y, 0);
    EXPECT_FALSE(flow->places[2].continued);
    EXPECT_FALSE(flow->places[3].continued);
    EXPECT_EQ(flow->places[3].y, 12);
}

TEST(ColumnFlow, TooLittleRoom) {
    const std::vector<FlowItem> items = {heading(0), clue(10, 0), clue(50, 0)};
    EXPECT_FALSE(flow_columns(items, continued, {{0, 0, 0, 40}, {0, 100, 0, 40}}));
    EXPECT_FALSE(flow_columns(items, continued, {}));
    EXPECT_TRUE(flow_columns({}, continued, {}));
}

TEST(ColumnFlow, BalancedOverColumns) {
    // Twelve clues of 10 in three columns up to 200 high: four in each, the
    // last page ending as high as it can.
    std::vector<FlowItem> items = {heading(0)};
    for (int i = 0; i < 12; ++i) items.push_back(clue(10, 0));
    auto columns = [](double limit) {
        return std::vector<ColumnBox>{{0, 0, 0, limit}, {0, 100, 0, limit}, {0, 200, 0, limit}};
    };
    const std::optional<Flow> flow = balanced_flow(items, continued, 0, 200, columns);
    ASSERT_TRUE(flow);
    ASSERT_EQ(flow->column_ends.size(), 3u);
    const double first = flow->column_ends[0];
    for (double end : flow->column_ends) {
        EXPECT_LE(end, first + 0.01);
        EXPECT_GE(end, first - 12.1);  // within one clue of each other
    }
    EXPECT_LT(first, 60);
    EXPECT_FALSE(balanced_flow(items, continued, 0, 15, columns));
}

}  // namespace
}  // namespace print
