/*
 * Runs parse_length and parse_paper over tables of accepted and refused text, converting in points
 * and comparing paper sides in millimetres.
 */
#include "print/paper.h"

#include <cmath>
#include <gtest/gtest.h>

namespace print {
namespace {

// The unit must follow the number directly, in small or capital letters; a bare number, a space,
// an exponent or nan is refused. As 0mm is itself refused, 0 is free to mark refusal in the table.
TEST(Paper, Lengths) {
    const struct {
        const char* text;
        double points;  // 0: refused
    } cases[] = {
        {"72pt", 72}, {"1in", 72}, {"25.4mm", 72}, {"2.54cm", 72}, {"100MM", 100 * points_per_mm},
        {"0.5in", 36}, {"180", 0}, {"mm", 0}, {"0mm", 0}, {"-5mm", 0}, {"5 mm", 0}, {"5furlongs", 0},
        {"1e3mm", 0}, {"", 0}, {"nanmm", 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> length = parse_length(c.text);
        if (c.points == 0) {
            EXPECT_FALSE(length) << c.text;
        } else {
            ASSERT_TRUE(length) << c.text;
            EXPECT_NEAR(*length, c.points, 1e-9) << c.text;
        }
    }
}

// One unit at the end serves both sides, as in 210x297mm, or each side has its own, as in
// 21cmx300mm. 50x297mm and 210x6000mm are well formed but refused for their size.
TEST(Paper, Names) {
    const struct {
        const char* text;
        double width_mm, height_mm;  // 0: refused
    } cases[] = {
        {"a4", 210, 297},          {"A4", 210, 297},       {"letter", 215.9, 279.4},
        {"210x297mm", 210, 297},   {"8.5inx11in", 215.9, 279.4}, {"21cmx300mm", 210, 300},
        {"230X300MM", 230, 300},   {"a3", 0, 0},           {"210x297", 0, 0},
        {"x297mm", 0, 0},          {"210mmx", 0, 0},       {"50x297mm", 0, 0},
        {"210x6000mm", 0, 0},      {"210x297mmx3", 0, 0},
    };
    for (const auto& c : cases) {
        std::string problem;
        const std::optional<Paper> paper = parse_paper(c.text, problem);
        if (c.width_mm == 0) {
            EXPECT_FALSE(paper) << c.text;
            // The string is new for each case, so an earlier message cannot satisfy this.
            EXPECT_FALSE(problem.empty()) << c.text;
        } else {
            ASSERT_TRUE(paper) << c.text << ": " << problem;
            EXPECT_NEAR(paper->width / points_per_mm, c.width_mm, 1e-6) << c.text;
            EXPECT_NEAR(paper->height / points_per_mm, c.height_mm, 1e-6) << c.text;
        }
    }
}

}  // namespace
}  // namespace print
