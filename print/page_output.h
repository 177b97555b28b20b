// The files cairo writes: PDF pages, and one picture as SVG, EPS or PNG.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "print/paper.h"

typedef struct _cairo cairo_t;

namespace print {

enum class OutputFormat { pdf, svg, eps, png };

// The format --format names when given, else the file name's extension (any
// case); nothing, with the problem in words, when neither names one.
std::optional<OutputFormat> output_format(const std::optional<std::string>& option, const std::string& file,
                                          std::string& problem);
const char* format_name(OutputFormat format);  // "PDF", "SVG", ...

// The PNG's resolution: the default and the range --dpi takes.
constexpr int default_dots_per_inch = 200, least_dots_per_inch = 36, most_dots_per_inch = 1200;

struct Document {
    std::string title;  // UTF-8, for the PDF's information
    int pages = 1;      // a picture has one
    Paper size;
    std::function<void(cairo_t*, int page)> draw;
    int dots_per_inch = default_dots_per_inch;  // a PNG's
};

// The file's bytes; nothing, with cairo's reason, when it cannot be made.
std::optional<std::string> write_document(OutputFormat format, const Document& document, std::string& problem);

}  // namespace print
