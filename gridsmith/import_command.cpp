// gridsmith import: an ipuz or Across Lite .puz file made into a data file.
#include "common/data_file.h"
#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/puz_file.h"
#include "formats/to_data_file.h"
#include "gridsmith/command.h"
#include "gridsmith/data_input.h"
#include "gridsmith/format_files.h"
#include "platform/dos.h"

namespace {

// run_import looks these options up by their long names, so a name changed here must change there
// as well.
constexpr KnownOption import_options[] = {
    {"format", 'f', true},
    {"verbose", 'v', false},
};

// Declared ahead because import_command holds a pointer to run_import, while run_import hands
// import_command to usage_error.
int run_import(const ParsedOptions& options);

}  // namespace

// A const object at namespace scope has internal linkage unless it is first declared extern, so
// without this line other files could not link to the command.
extern const Command import_command;
const Command import_command = {
    "import",
    "[--format=ipuz|puz] IN OUT.GRD",
    "make a data file from an ipuz or Across Lite .puz file",
    "Reads an ipuz crossword or an Across Lite .puz file of any version and writes\n"
    "a data file that GRD takes without a fault: the size, title and author, and\n"
    "every clue with its direction, text, solution and the start cell found from\n"
    "its number. A wrong .puz checksum is a warning; what a data file cannot hold\n"
    "(rebus cells, circles, notes, the copyright, bars, a clue with no light) is\n"
    "named in a warning; a double quote in a text becomes a curly one. A locked\n"
    ".puz, a puzzle that is no crossword and a damaged file are refused (status 2),\n"
    "a puzzle past the data file's limits too (status 1).\n"
    "\n"
    "  -f, --format=FORMAT  ipuz or puz, for a file whose extension is neither\n"
    "  -v, --verbose        say what is read and written, on standard error\n",
    import_options,
    run_import,
};

namespace {

// A FormatError thrown by an importer is reported under the input's name and becomes nullopt, so
// the caller has a single failure to test. Other exceptions pass through.
std::optional<formats::ImportedPuzzle> read_puzzle(const std::string& in, const std::string& bytes,
                                                   ImportFormat format) {
    try {
        if (format == ImportFormat::ipuz) return formats::import_ipuz(bytes);
        // The text matrix test counts only when the bytes do not look like a .puz, so a file that
        // does always goes to import_puz.
        if (!formats::looks_like_puz(bytes) && formats::looks_like_text_matrix(bytes)) {
            report_problem(display_name(in), "error",
                           "this is the text matrix file of the two-file format, not an Across Lite file: "
                           "convert it with GRDCNV, which reads it with its .CLU file");
            return std::nullopt;
        }
        return formats::import_puz(bytes);
    } catch (const formats::FormatError& e) {
        report_problem(display_name(in), "error", e.what());
        return std::nullopt;
    }
}

// write_puzzle takes just a stream, so the converted puzzle is first moved into the shared
// `puzzle`.
bool write_data_file(const std::string& out, Puzzle converted) {
    // Opening comes before the move, so a failed open leaves `puzzle` as it was.
    auto file = OutputFile::open(out, true);
    if (!file) return false;
    puzzle = std::move(converted);
    write_puzzle(file->stream());
    // The shared puzzle is emptied again, whether or not finish() then succeeds.
    puzzle = Puzzle{};
    return file->finish();
}

// The checks that need no file contents come first. Bad usage, unreadable input and failed output
// all give status_usage; status_faults is kept for a puzzle that was read but cannot be converted.
int run_import(const ParsedOptions& options) {
    if (options.operands.size() != 2)
        return usage_error(import_command, options.operands.size() < 2 ? "IN and OUT.GRD are needed"
                                                                       : "only IN and OUT.GRD are taken");
    const std::string& in = options.operands[0];
    const std::string& out = options.operands[1];
    const bool verbose = options.has("verbose");
    if (output_is_input(in, out)) return status_usage;
    if (verbose) dos::std_err().printf("gridsmith import: reading %s\n", display_name(in).c_str());
    // Without --format this is nullopt, and import_format has to decide from the name and the
    // bytes.
    const std::optional<std::string> chosen = options.value("format");
    if (chosen && *chosen != "ipuz" && *chosen != "puz")
        return usage_error(import_command, "unknown format '" + *chosen + "': ipuz or puz");
    const std::optional<std::string> bytes = read_input(in);
    if (!bytes) return status_usage;
    std::string problem;
    const std::optional<ImportFormat> format = import_format(chosen, in, *bytes, problem);
    if (!format) {
        report_problem(display_name(in), "error", problem);
        return status_usage;
    }

    const std::optional<formats::ImportedPuzzle> imported = read_puzzle(in, *bytes, *format);
    if (!imported) return status_usage;
    formats::DataFileResult result = formats::to_data_file(*imported);
    // Warnings are reported even when errors follow and nothing is written.
    for (const std::string& warning : result.warnings) report_problem(display_name(in), "warning", warning);
    for (const std::string& error : result.errors) report_problem(display_name(in), "error", error);
    // Returning before write_data_file means that a puzzle with errors never opens OUT.GRD.
    if (!result.errors.empty()) return status_faults;
    if (verbose) dos::std_err().printf("gridsmith import: writing %s\n", display_name(out).c_str());
    return write_data_file(out, std::move(result.puzzle)) ? status_done : status_usage;
}

}  // namespace
