// gridsmith export: a data file written as ipuz, Across Lite .puz or Exolve.
#include "formats/exporters.h"
#include "formats/format_error.h"
#include "formats/placed_crossword.h"
#include "gridsmith/check_report.h"
#include "gridsmith/command.h"
#include "gridsmith/data_input.h"
#include "gridsmith/format_files.h"
#include "platform/dos.h"

namespace {

constexpr KnownOption export_options[] = {
    {"format", 'f', true},
    {"blank", 'b', false},
    {"charset", '\0', true},
    {"verbose", 'v', false},
};

// Declared ahead because export_command points at it, while its body, further down, hands
// export_command to usage_error.
int run_export(const ParsedOptions& options);

}  // namespace

// A const at namespace scope is visible in its own file only unless it is declared extern first;
// without this line no other file could link to the command.
extern const Command export_command;
const Command export_command = {
    "export",
    "[--format=ipuz|puz|exolve] [--blank] [--charset=iso-8859-1|windows-1252] IN.GRD OUT",
    "write a data file as ipuz, Across Lite .puz or Exolve",
    "Reads the data file as GRD does, places and numbers its words, and writes the\n"
    "puzzle in the format of OUT's extension (.ipuz, .puz, .exolve) or of --format.\n"
    "A puzzle with a fault is not written; check's warnings are shown and the\n"
    "puzzle is written all the same. .puz and Exolve number the grid themselves,\n"
    "so they refuse, with the reason, a light without a clue (a phantom word), a\n"
    "clue of one letter and a clue with no place in the grid; .puz also a side\n"
    "over 255 and a character Windows-1252 has not, Exolve a side over 100.\n"
    "\n"
    "  -f, --format=FORMAT  ipuz, puz or exolve; needed for standard output (-)\n"
    "  -b, --blank          Exolve: an unsolved grid (0 for every letter)\n"
    "      --charset=SET    .puz: iso-8859-1 (the default) writes curly quotes,\n"
    "                       dashes and the like as ' \" - -- ..., which every\n"
    "                       reader shows; windows-1252 keeps them as the bytes\n"
    "                       Across Lite reads\n"
    "  -v, --verbose        say what is read and written, on standard error\n",
    export_options,
    run_export,
};

namespace {

// Names match exactly, case included; nothing comes back for any other, and run_export turns that
// into a usage error.
std::optional<formats::PuzCharset> charset_named(const std::string& name) {
    if (name == "iso-8859-1") return formats::PuzCharset::iso_8859_1;
    if (name == "windows-1252") return formats::PuzCharset::windows_1252;
    return std::nullopt;
}

// Blank reaches the Exolve exporter only and charset the .puz one only; run_export refuses either
// option with another format, so neither is dropped unnoticed.
std::string write_format(const formats::Crossword& crossword, ExportFormat format, bool blank,
                         formats::PuzCharset charset) {
    switch (format) {
    case ExportFormat::ipuz: return formats::export_ipuz(crossword);
    case ExportFormat::puz: return formats::export_puz(crossword, charset);
    case ExportFormat::exolve: return formats::export_exolve(crossword, blank);
    }
    return {};
}

// Settles the options before reading the puzzle and builds the whole output in memory before
// opening OUT, so a refused puzzle never gets as far as the output file.
int run_export(const ParsedOptions& options) {
    if (options.operands.size() != 2)
        return usage_error(export_command, options.operands.size() < 2 ? "IN.GRD and OUT are needed"
                                                                       : "only IN.GRD and OUT are taken");
    const std::string& in = options.operands[0];
    const std::string& out = options.operands[1];
    std::string problem;
    // --format wins over the extension: --format=puz with OUT named a.ipuz writes .puz bytes.
    const std::optional<ExportFormat> format = export_format(options.value("format"), out, problem);
    if (!format) return usage_error(export_command, problem);
    if (options.has("blank") && *format != ExportFormat::exolve)
        return usage_error(export_command, "--blank goes with the Exolve format only");
    formats::PuzCharset charset = formats::PuzCharset::iso_8859_1;
    if (auto name = options.value("charset")) {
        if (*format != ExportFormat::puz) return usage_error(export_command, "--charset goes with the .puz format only");
        const auto named = charset_named(*name);
        if (!named) return usage_error(export_command, "unknown charset '" + *name + "': iso-8859-1 or windows-1252");
        charset = *named;
    }
    const bool verbose = options.has("verbose");
    // Tested before either file is opened for its contents; the reason is already on standard
    // error, so only the status is left to give.
    if (output_is_input(in, out)) return status_usage;

    if (verbose) dos::std_err().printf("gridsmith export: reading %s\n", display_name(in).c_str());
    int status = status_done;
    // read_sound_puzzle takes status by reference, and that is what the command ends with when no
    // puzzle comes back.
    const std::optional<CheckResult> checked = read_sound_puzzle(in, status);
    if (!checked) return status;
    // Check's warnings are told; they do not stop an export.
    for (const Fault& warning : checked->warnings) report_fault(display_name(in), warning, "warning");
    const PlacedGrid& placed = checked->placed;

    std::string bytes;
    try {
        // The conversion and the exporter both run inside the try, so a Refusal from either is
        // reported the same way.
        bytes = write_format(formats::placed_crossword(placed.puzzle, placed.grid), *format, options.has("blank"), charset);
    } catch (const formats::Refusal& refusal) {
        // One refusal can carry several reasons; each gets its own diagnostic, placed at its line
        // of the input rather than of OUT.
        for (const formats::Reason& reason : refusal.reasons())
            report_problem(display_name(in), "error", "cannot be written as " + format_name(*format) + ": " + reason.text,
                           reason.line);
        return status_faults;
    }
    if (verbose) dos::std_err().printf("gridsmith export: writing %s\n", display_name(out).c_str());
    auto file = OutputFile::open(out, false);
    if (!file) return status_usage;
    file->stream().write(bytes);
    // The result of write is not looked at here; finish decides whether the bytes arrived.
    return file->finish() ? status_done : status_usage;
}

}  // namespace
