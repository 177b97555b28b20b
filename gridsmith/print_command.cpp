// gridsmith print: a data file as print-ready PDF pages, or one picture
// (the grid alone for layout software, or a one-page puzzle) as SVG, EPS,
// PNG or PDF.
#include <cmath>
#include <cstdio>
#include <strings.h>

#include "common/text_render.h"
#include "formats/placed_crossword.h"
#include "gridsmith/check_report.h"
#include "gridsmith/command.h"
#include "gridsmith/data_input.h"
#include "gridsmith/format_files.h"
#include "platform/dos.h"
#include "platform/loadable_module.h"
#include "print/output_format.h"
#include "print/paper.h"
#include "print/print_job.h"
#include "print/printed_puzzle.h"

namespace {

// Long name, short name (0 for none), and whether a value follows. read_request and run_print look
// options up by these same long names as plain strings, so a name changed here must be changed
// there too; the compiler does not notice a mismatch.
constexpr KnownOption print_options[] = {
    {"format", 'f', true},   {"paper", 'p', true},        {"size", 's', true},
    {"columns", 0, true},    {"font", 0, true},           {"grid-only", 'g', false},
    {"grid-width", 0, true}, {"solution", 0, false},      {"with-solution", 0, false},
    {"dpi", 0, true},        {"verbose", 'v', false},
};

// Declared ahead because the two need each other: print_command holds the function's address, and
// run_print names print_command in its usage errors.
int run_print(const ParsedOptions& options);

}  // namespace

// A const at namespace scope is private to its file unless it is first declared extern; this line
// lets other files refer to the command.
extern const Command print_command;
const Command print_command = {
    "print",
    "[OPTIONS] IN.GRD OUT",
    "print a data file as PDF pages, or its grid as SVG, EPS, PNG or PDF",
    "Reads the data file as GRD does and draws the puzzle: title and author, the\n"
    "grid at the top left and the clues in balanced columns beside and below it.\n"
    "The format is OUT's extension (.pdf, .svg, .eps, .png) or --format; SVG, EPS\n"
    "and PNG hold one page. A puzzle with a fault is not written.\n"
    "\n"
    "  -f, --format=FORMAT   pdf, svg, eps or png; needed for standard output (-)\n"
    "  -p, --paper=PAPER     a4 (the default), letter or WIDTHxHEIGHT with a unit\n"
    "                        (mm, cm, in, pt), e.g. 230x300mm\n"
    "  -s, --size=PT         the clues' type size; else the largest from 9 pt\n"
    "                        down to 7 pt that puts them on one page, or 8 pt\n"
    "      --columns=N       the clue columns across the page (1 to 12)\n"
    "      --font=FAMILY     the clues' font: any fontconfig family\n"
    "      --solution        the grid with its letters\n"
    "      --with-solution   the puzzle, then a solved grid headed \"Solution\"\n"
    "  -g, --grid-only       the grid alone, for layout software\n"
    "      --grid-width=LEN  its width with a unit (default 100mm)\n"
    "      --dpi=N           a PNG's resolution in dots per inch (default 200)\n"
    "  -v, --verbose         say what is read, chosen and written, on standard error\n",
    print_options,
    run_print,
};

namespace {

// In points, like the other lengths here; the help text above states the same 100mm in words.
constexpr double default_grid_width = 100 * print::points_per_mm;
// Points, both ends allowed. The message for a bad --size spells the numbers out, so it has to
// change with them.
constexpr double smallest_type = 4, largest_type = 30;

// The initial values stand for options that were not given; read_request overwrites the rest.
struct PrintRequest {
    print::OutputFormat format = print::OutputFormat::pdf;
    print::PrintOptions layout;
    print::FontChoice fonts;
    bool grid_only = false;
    double grid_width = default_grid_width;
    // Tells a family the user chose from the default one: only a chosen family is passed to the
    // module and can lead to the warning about a missing font.
    bool font_named = false;
    int dots_per_inch = print::default_dots_per_inch;
};

// The type size of --size: points, with or without "pt".
std::optional<double> type_size(const std::string& text) {
    std::optional<double> size = print::parse_length(text);
    // Text that does not parse as it stands gets a second try as points, so "9" is read as "9pt".
    // Text with a unit of its own that parses the first time is kept as that length.
    if (!size) size = print::parse_length(text + "pt");
    if (!size || *size < smallest_type || *size > largest_type) return std::nullopt;
    return size;
}

// What the options ask for; the problem in words when they do not go together.
std::optional<PrintRequest> read_request(const ParsedOptions& options, const std::string& out, std::string& problem) {
    // Checks run in a fixed order and the first that fails sets `problem`, so one message is given
    // even when several options are wrong. The format comes first because the --dpi check needs
    // it.
    PrintRequest request;
    const std::optional<print::OutputFormat> format = print::output_format(options.value("format"), out, problem);
    if (!format) return std::nullopt;
    request.format = *format;
    if (const auto paper = options.value("paper")) {
        const std::optional<print::Paper> parsed = print::parse_paper(*paper, problem);
        if (!parsed) return std::nullopt;
        request.layout.paper = *parsed;
    }
    if (const auto size = options.value("size")) {
        request.layout.size = type_size(*size);
        if (!request.layout.size) {
            problem = "--size takes a type size from 4 to 30 points, not '" + *size + "'";
            return std::nullopt;
        }
    }
    if (const auto columns = options.value("columns")) {
        char* end = nullptr;
        const long count = std::strtol(columns->c_str(), &end, 10);
        // `end` must reach the end of the text, so "3x" is refused. A number too big for long is
        // clamped by strtol to the largest long and then fails the upper bound, which also makes
        // the cast to int below lose nothing.
        if (columns->empty() || *end != '\0' || count < 1 || count > print::most_columns) {
            problem = "--columns takes a number from 1 to 12, not '" + *columns + "'";
            return std::nullopt;
        }
        request.layout.columns = static_cast<int>(count);
    }
    if (const auto font = options.value("font")) {
        if (font->empty()) {
            problem = "--font needs a family name";
            return std::nullopt;
        }
        request.fonts.text = *font;
        request.font_named = true;
    }
    if (const auto dpi = options.value("dpi")) {
        char* end = nullptr;
        const long dots = std::strtol(dpi->c_str(), &end, 10);
        if (dpi->empty() || *end != '\0' || dots < print::least_dots_per_inch || dots > print::most_dots_per_inch) {
            problem = "--dpi takes a number from 36 to 1200, not '" + *dpi + "'";
            return std::nullopt;
        }
        // Refused rather than ignored for the other formats. The number is checked first, so a
        // malformed --dpi with a PDF is reported as a bad number.
        if (request.format != print::OutputFormat::png) {
            problem = "--dpi goes with a PNG";
            return std::nullopt;
        }
        request.dots_per_inch = static_cast<int>(dots);
    }
    request.grid_only = options.has("grid-only");
    if (const auto width = options.value("grid-width")) {
        const std::optional<double> length = print::parse_length(*width);
        // Tested before the length, so without --grid-only the user hears of the missing option
        // even if the width is malformed as well.
        if (!request.grid_only) {
            problem = "--grid-width goes with --grid-only";
            return std::nullopt;
        }
        if (!length || *length > print::largest_paper_side) {
            problem = "--grid-width takes a length with a unit (mm, cm, in, pt) up to 5000mm, not '" + *width + "'";
            return std::nullopt;
        }
        request.grid_width = *length;
    }
    // The names are looked up as options and also put into the message, so they are written
    // without the dashes.
    for (const char* page_option : {"paper", "size", "columns"}) {
        if (request.grid_only && options.has(page_option)) {
            problem = std::string("--") + page_option + " lays out pages: it does not go with --grid-only";
            return std::nullopt;
        }
    }
    request.layout.solved = options.has("solution");
    request.layout.with_solution = options.has("with-solution");
    if (request.layout.solved && request.layout.with_solution) {
        problem = "--solution and --with-solution do not go together";
        return std::nullopt;
    }
    // --solution is still allowed with --grid-only, where it gives one solved grid;
    // --with-solution asks for a second grid and has no place in a single picture.
    if (request.grid_only && request.layout.with_solution) {
        problem = "--with-solution makes pages, not the grid alone: give --solution for a solved grid";
        return std::nullopt;
    }
    return request;
}

// The module that draws: beside the program as installed
// (PREFIX/lib/gridsmith), else where this build made it.
std::vector<std::string> print_module_paths() {
    // The first path goes up from the program's own directory, so an installed tree can be moved
    // as a whole; the second is fixed when the program is built.
    return {dos::program_directory() + "/../lib/gridsmith/gridsmith-print.so", GRIDSMITH_BUILD_PRINT_MODULE};
}

// The job the module draws: the placed crossword and what was asked.
struct PrintJobData {
    std::vector<GridsmithPrintEntry> entries;
    // Holds pointers into `entries` above and into the crossword and the request, and owns none of
    // them. A copy of this struct would still point at the entries of the first, so it is filled
    // and used in place.
    GridsmithPrintJob job{};
};

// The crossword and the request must outlive the job, since their strings are passed as pointers.
// The entries are all added before their address is taken further down, because push_back may move
// the array.
void fill_job(PrintJobData& data, const formats::Crossword& crossword, const PrintRequest& request) {
    for (const formats::Entry& entry : crossword.entries)
        data.entries.push_back({entry.direction == formats::Direction::across ? 0 : 1, entry.number,
                                entry.text ? entry.text->c_str() : nullptr, entry.solution.c_str()});
    GridsmithPrintJob& job = data.job;
    job.width = crossword.width;
    job.height = crossword.height;
    job.title = crossword.title.c_str();
    job.author = crossword.author.c_str();
    job.letters = crossword.letters.c_str();
    job.numbers = crossword.numbers.data();
    job.entries = data.entries.data();
    job.entry_count = data.entries.size();
    job.format = static_cast<int>(request.format);
    job.paper_width = request.layout.paper.width;
    job.paper_height = request.layout.paper.height;
    job.has_size = request.layout.size.has_value();
    job.size = request.layout.size.value_or(0);
    // 0 stands for no choice, which cannot clash with a real one because --columns accepts no
    // number below 1. The size has the flag has_size for the same purpose.
    job.columns = request.layout.columns.value_or(0);
    job.font = request.font_named ? request.fonts.text.c_str() : nullptr;
    job.solved = request.layout.solved;
    job.with_solution = request.layout.with_solution;
    job.grid_only = request.grid_only;
    job.grid_width = request.grid_width;
    job.dots_per_inch = request.dots_per_inch;
}

// A family asked for that fontconfig does not have is replaced by another;
// the user is told which.
void warn_of_missing_font(const PrintRequest& request, const char* found) {
    if (!request.font_named || !found) return;
    const std::string& wanted = request.fonts.text;
    // --font may hold a list separated by commas, of which the first family is the one compared:
    // for "One,Two" that is "One". Without a comma find returns npos and the whole text is taken.
    // Case is ignored, so "one" found for "One" gives no warning.
    const std::string first = wanted.substr(0, wanted.find(','));
    if (strcasecmp(found, first.c_str()) != 0)
        dos::std_err().printf("gridsmith: warning: font '%s' is not installed; the clues are set in '%s'\n",
                              first.c_str(), found);
}

void say_layout(const GridsmithPrintResult& result) {
    dos::std_err().printf("gridsmith print: %d page%s, clues at %g pt in %d column%s%s\n", result.pages,
                          result.pages == 1 ? "" : "s", result.clue_size, result.columns,
                          result.columns == 1 ? "" : "s", result.solution_at_foot ? ", the solution at the foot" : "");
}

// The file's bytes drawn by the module; nothing, reported, when it cannot be
// loaded or the puzzle cannot be printed, with the exit status.
std::optional<std::string> drawn_file(const formats::Crossword& crossword, const PrintRequest& request,
                                      const std::string& in, const std::string& out, bool verbose, int& status) {
    std::string problem;
    const dos::LoadableModule module = dos::LoadableModule::load(print_module_paths(), problem);
    // The functions are found by name at run time and cast, so the compiler cannot check that the
    // module was built with the same signatures and structs as this program.
    const auto print = reinterpret_cast<GridsmithPrintFunction>(module.function(GRIDSMITH_PRINT_FUNCTION));
    const auto release = reinterpret_cast<GridsmithPrintFreeFunction>(module.function(GRIDSMITH_PRINT_FREE_FUNCTION));
    // Both are required before anything is drawn, since a result that could not be released must
    // not be made. An empty `problem` here means that no load error was given, so the missing
    // function is named as the cause.
    if (!print || !release) {
        report_file_problem("gridsmith-print.so", "the printing module cannot be loaded: " +
                                                      (problem.empty() ? std::string("it lacks its functions") : problem));
        status = status_usage;
        return std::nullopt;
    }
    PrintJobData data;
    fill_job(data, crossword, request);
    GridsmithPrintResult result{};
    print(&data.job, &result);
    // Done before the status is looked at, so a replaced font is mentioned even if the drawing
    // failed. The name belongs to the result and has to be read before the release.
    warn_of_missing_font(request, result.font_found);
    if (verbose && result.laid_out) say_layout(result);
    std::optional<std::string> bytes;
    if (result.status == 0) {
        // Copied by length, not up to a zero byte, because a PNG or PDF may contain zeros; the
        // copy outlives the release below.
        bytes.emplace(result.bytes, result.length);
    } else if (result.status == 1) {
        // Status 1 is laid to the puzzle: the message names the input and the exit status is that
        // of faults. Other failures name the output and end with status_usage.
        report_problem(display_name(in), "error", std::string("cannot be printed: ") + result.problem);
        status = status_faults;
    } else {
        report_file_problem(display_name(out), std::string("cannot be drawn: ") + result.problem);
        status = status_usage;
    }
    // Reached on success and failure alike, after the last use of the bytes, the problem text and
    // the font name. `module` is still loaded at this point, as it goes out of scope after this
    // call.
    release(&result);
    return bytes;
}

// Options are judged before a file is read, and the drawing is finished before OUT is opened, so a
// usage error, a faulty puzzle or a failed drawing leaves an existing OUT untouched.
int run_print(const ParsedOptions& options) {
    if (options.operands.size() != 2)
        return usage_error(print_command, options.operands.size() < 2 ? "IN.GRD and OUT are needed"
                                                                      : "only IN.GRD and OUT are taken");
    const std::string& in = options.operands[0];
    const std::string& out = options.operands[1];
    std::string problem;
    const std::optional<PrintRequest> request = read_request(options, out, problem);
    if (!request) return usage_error(print_command, problem);
    const bool verbose = options.has("verbose");
    if (output_is_input(in, out)) return status_usage;

    if (verbose) dos::std_err().printf("gridsmith print: reading %s\n", display_name(in).c_str());
    int status = status_done;
    const std::optional<CheckResult> checked = read_sound_puzzle(in, status);
    if (!checked) return status;
    // Kept in a local until the drawing is done, because the job points at its strings and
    // numbers.
    const formats::Crossword crossword = formats::placed_crossword(checked->placed.puzzle, checked->placed.grid);

    const std::optional<std::string> bytes = drawn_file(crossword, *request, in, out, verbose, status);
    if (!bytes) return status;
    if (verbose) dos::std_err().printf("gridsmith print: writing %s\n", display_name(out).c_str());
    // false keeps the bytes as drawn; turning each "\n" into CR LF would damage a PNG or PDF.
    auto file = OutputFile::open(out, false);
    if (!file) return status_usage;
    file->stream().write(*bytes);
    return file->finish() ? status_done : status_usage;
}

}  // namespace
