/*
 * Chooses the output format from the --format value or, without one, from the file name's
 * extension, and gives the formats' names for messages. Both routes fold case and use the same
 * list of names, so they accept the same words.
 */
#include "print/output_format.h"

#include <cctype>

namespace print {

namespace {

std::string lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<OutputFormat> format_named(const std::string& name) {
    if (name == "pdf") return OutputFormat::pdf;
    if (name == "svg") return OutputFormat::svg;
    if (name == "eps") return OutputFormat::eps;
    if (name == "png") return OutputFormat::png;
    return std::nullopt;
}

}  // namespace

std::optional<OutputFormat> output_format(const std::optional<std::string>& option, const std::string& file,
                                          std::string& problem) {
    if (option) {
        // A given option decides alone: when it names no format the call fails, even if the file
        // name has a known extension.
        if (std::optional<OutputFormat> format = format_named(lower(*option))) return format;
        problem = "--format takes pdf, svg, eps or png, not '" + *option + "'";
        return std::nullopt;
    }
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.rfind('/');
    // The dot must come after the last slash: "out.d/grid" has no extension, while
    // "out.d/grid.SVG" gives svg.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        if (std::optional<OutputFormat> format = format_named(lower(file.substr(dot + 1)))) return format;
    problem = file == "-" ? "--format is needed to write standard output"
                          : "the format of '" + file + "' is not known from its name: give --format or .pdf, .svg, .eps, .png";
    return std::nullopt;
}

const char* format_name(OutputFormat format) {
    switch (format) {
    case OutputFormat::pdf: return "PDF";
    case OutputFormat::svg: return "SVG";
    case OutputFormat::eps: return "EPS";
    case OutputFormat::png: return "PNG";
    }
    return "";
}

}  // namespace print
