// The paper a page is printed on and the lengths the options give, in
// points (1/72 inch), the unit cairo draws in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace print {

constexpr double points_per_inch = 72.0;
constexpr double points_per_mm = points_per_inch / 25.4;

struct Paper {
    double width = 0, height = 0;  // points
    friend bool operator==(const Paper&, const Paper&) = default;
};

constexpr Paper a4_paper = {210 * points_per_mm, 297 * points_per_mm};
constexpr Paper letter_paper = {8.5 * points_per_inch, 11 * points_per_inch};
// The sides a paper may have: room for the margins and a grid, and no more
// than a PDF page holds.
constexpr double smallest_paper_side = 100 * points_per_mm;
constexpr double largest_paper_side = 5000 * points_per_mm;

// A length with its unit: "180mm", "18cm", "7in", "500pt"; nothing for
// anything else (a bare number, an unknown unit, zero or less).
std::optional<double> parse_length(std::string_view text);

// "a4", "letter" (any case) or WIDTHxHEIGHT with a unit on each side or on
// the last ("210x297mm", "8.5inx11in"). Nothing, with the problem in words,
// when it names no paper or one outside the sides above.
std::optional<Paper> parse_paper(std::string_view text, std::string& problem);

}  // namespace print
