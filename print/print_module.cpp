// The printing module: a job from the gridsmith command drawn with cairo
// into the bytes of its file.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "common/text_render.h"
#include "print/page_output.h"
#include "print/print_job.h"
#include "print/printed_puzzle.h"

namespace {

// Uses malloc because gridsmith_print_free releases the copy with free. Gives null when memory
// runs out, so a problem can arrive without its text.
char* copy_of(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Copies the job's C data into C++ objects. Title, author and each solution must not be null, as a
// string cannot be made from a null pointer; only an entry's text may be.
formats::Crossword crossword_of(const GridsmithPrintJob& job) {
    formats::Crossword crossword;
    crossword.width = job.width;
    crossword.height = job.height;
    crossword.title = job.title;
    crossword.author = job.author;
    // Each side is widened before multiplying, so the product is not limited to int. Letters and
    // numbers must both hold this many cells: they are read by count, not up to a terminator.
    const std::size_t cells = static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height);
    crossword.letters.assign(job.letters, cells);
    crossword.numbers.assign(job.numbers, job.numbers + cells);
    for (std::size_t i = 0; i < job.entry_count; ++i) {
        const GridsmithPrintEntry& given = job.entries[i];
        formats::Entry entry;
        entry.direction = given.direction == 0 ? formats::Direction::across : formats::Direction::down;
        entry.number = given.number;
        if (given.text) entry.text = given.text;
        entry.solution = given.solution;
        crossword.entries.push_back(std::move(entry));
    }
    return crossword;
}

print::PrintOptions options_of(const GridsmithPrintJob& job) {
    print::PrintOptions options;
    options.paper = {job.paper_width, job.paper_height};
    // Fields the job leaves open are not assigned, so PrintOptions keeps its own defaults for
    // them.
    if (job.has_size) options.size = job.size;
    if (job.columns > 0) options.columns = job.columns;
    options.solved = job.solved != 0;
    options.with_solution = job.with_solution != 0;
    return options;
}

// Sets only status and problem: what was filled in before, such as the page count or the font
// found, still reaches the caller.
void refuse(GridsmithPrintResult& result, int status, const std::string& problem) {
    result.status = status;
    result.problem = copy_of(problem);
}

void print_job(const GridsmithPrintJob& job, GridsmithPrintResult& result) {
    const formats::Crossword crossword = crossword_of(job);
    print::FontChoice fonts;
    if (job.font) fonts.text = job.font;
    const print::TextSetter setter(fonts);
    // Reported before the layout, so the caller learns the family even when the puzzle is then
    // refused.
    if (job.font) result.font_found = copy_of(setter.text_family_found());
    const auto format = static_cast<print::OutputFormat>(job.format);

    print::Document document;
    document.title = plain_text(crossword.title);
    document.dots_per_inch = job.dots_per_inch;
    print::LayoutProblem problem;
    // Declared outside the branch because the draw function refers to it and runs only later,
    // inside write_document.
    std::optional<print::PrintedPuzzle> puzzle;
    // A picture of the grid alone skips the layout: laid_out, pages and columns stay 0 in the
    // result, and the document keeps its default of one page.
    if (job.grid_only) {
        const std::optional<print::Paper> size = print::grid_picture_size(crossword, job.grid_width, problem);
        if (!size) return refuse(result, 1, problem.text);
        document.size = *size;
        document.draw = [&](cairo_t* cr, int) {
            print::draw_grid_picture(cr, setter, crossword, job.grid_width, job.solved != 0);
        };
    } else {
        puzzle = print::PrintedPuzzle::lay_out(crossword, options_of(job), setter, problem);
        if (!puzzle) return refuse(result, 1, problem.text);
        result.laid_out = 1;
        result.pages = puzzle->page_count();
        result.columns = puzzle->columns();
        result.clue_size = puzzle->clue_size();
        result.solution_at_foot = puzzle->solution_at_foot();
        // Checked before drawing, since the other formats have no place for a second page: a
        // puzzle of 2 pages asked for as SVG gets status 1, with pages still set to 2.
        if (format != print::OutputFormat::pdf && result.pages > 1)
            return refuse(result, 1,
                          "the puzzle takes " + std::to_string(result.pages) + " pages and " +
                              print::format_name(format) + " holds one: write a PDF, or give --grid-only");
        document.pages = result.pages;
        document.size = puzzle->paper();
        document.draw = [&](cairo_t* cr, int page) { puzzle->draw_page(cr, page); };
    }
    std::string drawing_problem;
    const std::optional<std::string> bytes = print::write_document(format, document, drawing_problem);
    if (!bytes) return refuse(result, 2, drawing_problem);
    // The extra byte keeps the request above zero, as malloc(0) may return null and would look
    // like a lack of memory. No terminator is written, so the caller must go by length.
    result.bytes = static_cast<char*>(std::malloc(bytes->size() + 1));
    if (!result.bytes) return refuse(result, 2, "out of memory");
    std::memcpy(result.bytes, bytes->data(), bytes->size());
    result.length = bytes->size();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void gridsmith_print(const GridsmithPrintJob* job,
                                                                      GridsmithPrintResult* result) {
    *result = GridsmithPrintResult{};
    // An exception must not leave a C function for a caller with a C++ runtime of its own, so
    // standard exceptions become status 2 with their text. The result is cleared first, so
    // pointers not yet filled are null and can still be passed to free.
    try {
        print_job(*job, *result);
    } catch (const std::exception& error) {
        refuse(*result, 2, error.what());
    }
}

// The memory goes back through the module that allocated it. Free accepts null, so this works for
// a refused job too, and clearing the result means a second call frees nothing.
extern "C" __attribute__((visibility("default"))) void gridsmith_print_free(GridsmithPrintResult* result) {
    std::free(result->bytes);
    std::free(result->problem);
    std::free(result->font_found);
    *result = GridsmithPrintResult{};
}
