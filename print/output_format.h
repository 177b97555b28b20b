// The files gridsmith print writes, told from a name or --format: what the
// command knows before it draws anything.
#pragma once

#include <optional>
#include <string>

namespace print {

enum class OutputFormat { pdf, svg, eps, png };

// The format --format names when given, else the file name's extension (any
// case); nothing, with the problem in words, when neither names one.
std::optional<OutputFormat> output_format(const std::optional<std::string>& option, const std::string& file,
                                          std::string& problem);
const char* format_name(OutputFormat format);  // "PDF", "SVG", ...

// The PNG's resolution: the default and the range --dpi takes.
constexpr int default_dots_per_inch = 200, least_dots_per_inch = 36, most_dots_per_inch = 1200;

}  // namespace print
