// The files cairo writes: PDF pages, and one picture as SVG, EPS or PNG.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "print/output_format.h"
#include "print/paper.h"

typedef struct _cairo cairo_t;

namespace print {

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
