/*
 * Reads paper sizes and lengths from option text into points. A length is split into its leading
 * number and the unit that follows; a paper size is cut at its 'x' and each side read as a length.
 * The text is put in lower case first, so names and units match in any case.
 */
#include "print/paper.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace print {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<double> points_per_unit(std::string_view unit) {
    if (unit == "mm") return points_per_mm;
    if (unit == "cm") return 10 * points_per_mm;
    if (unit == "in") return points_per_inch;
    if (unit == "pt") return 1.0;
    return std::nullopt;
}

// The number at the start of `text` and what follows it.
std::optional<double> leading_number(std::string_view text, std::string_view& rest) {
    // from_chars ignores the locale and skips no spaces. The fixed form takes no exponent, so
    // "1e3mm" leaves "e3mm", which is no unit. `rest` points into `text`, which must outlive it.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    rest = text.substr(static_cast<std::size_t>(end - text.data()));
    return value;
}

}  // namespace

std::optional<double> parse_length(std::string_view text) {
    const std::string folded = lower(text);
    std::string_view unit;
    const std::optional<double> number = leading_number(folded, unit);
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (!number || !std::isfinite(*number) || *number <= 0) return std::nullopt;
    const std::optional<double> scale = points_per_unit(unit);
    if (!scale) return std::nullopt;
    return *number * *scale;
}

std::optional<Paper> parse_paper(std::string_view text, std::string& problem) {
    const std::string folded = lower(text);
    if (folded == "a4") return a4_paper;
    if (folded == "letter") return letter_paper;
    const std::size_t cross = folded.find('x');
    // Set ahead of the checks so that each early return below carries it; cleared once the paper
    // is accepted.
    problem = "--paper takes a4, letter or WIDTHxHEIGHT with a unit (mm, cm, in, pt), not '" + std::string(text) + "'";
    if (cross == std::string::npos) return std::nullopt;
    std::string width_text = folded.substr(0, cross);
    const std::string height_text = folded.substr(cross + 1);
    std::string_view height_unit;
    if (!leading_number(height_text, height_unit)) return std::nullopt;
    std::string_view width_unit;
    // A bare width borrows the height's unit: "210x297mm" becomes "210mm" and "297mm", while
    // "8.5inx11in" keeps its own.
    if (leading_number(width_text, width_unit) && width_unit.empty()) width_text += height_unit;
    const std::optional<double> width = parse_length(width_text), height = parse_length(height_text);
    if (!width || !height) return std::nullopt;
    for (double side : {*width, *height}) {
        if (side < smallest_paper_side || side > largest_paper_side) {
            problem = "--paper sides run from 100 mm to 5000 mm";
            return std::nullopt;
        }
    }
    problem.clear();
    return Paper{*width, *height};
}

}  // namespace print
