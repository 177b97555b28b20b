/*
 * Settles which puzzle format a command means, reads whole input files into memory and opens
 * output files. A format comes from the option first and then from the file's extension; an import
 * can also go by the contents, so its input is read before its format is asked for. Output goes
 * through OutputFile: the caller first rules out writing over the input with output_is_input,
 * writes to stream(), and calls finish() to learn whether the writing worked.
 */
#include "gridsmith/format_files.h"

#include <algorithm>

#include "common/diagnostics.h"
#include "common/output_file.h"
#include "formats/importers.h"
#include "gridsmith/data_input.h"
#include "gridsmith/terminal_safe.h"
#include "platform/dos.h"

namespace {

// A dot before the last slash belongs to a directory: "v1.2/puzzle" has no extension, while
// "v1.2/A.PUZ" gives "puz". "-" has none either.
std::string extension_of(const std::string& file) {
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = file.substr(dot + 1);
    // Lowers A to Z only, whatever the locale.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension;
}

// Serves the option and the extension alike. Only extension_of lowers case, so OUT.PUZ is
// recognised but --format=PUZ is not.
std::optional<ExportFormat> export_format_named(const std::string& name) {
    if (name == "ipuz") return ExportFormat::ipuz;
    if (name == "puz") return ExportFormat::puz;
    if (name == "exolve") return ExportFormat::exolve;
    return std::nullopt;
}

// Far more than the largest puzzle a data file holds takes in any format.
constexpr std::size_t input_limit = 64u << 20;

// Empty when the whole file was read, else what went wrong.
std::string read_all(dos::ByteFile& file, std::string& contents) {
    char buffer[65536];
    for (;;) {
        // A read may return less than the buffer holds; only 0 marks the end.
        const long got = file.read(buffer, sizeof buffer);
        if (got < 0) return "Input/output error";
        if (got == 0) return {};
        contents.append(buffer, static_cast<std::size_t>(got));
        // Tested after each append, so contents can pass the limit by at most one buffer before
        // reading stops. Exactly 64 MiB is still taken.
        if (contents.size() > input_limit) return "larger than 64 MiB, more than any puzzle or word list takes";
    }
}

}  // namespace

std::string format_name(ExportFormat format) {
    switch (format) {
    case ExportFormat::ipuz: return "ipuz";
    case ExportFormat::puz: return ".puz";
    case ExportFormat::exolve: return "Exolve";
    }
    return {};
}

// An option that names no format is an error and does not fall back to the extension. problem is
// set only when nothing is returned.
std::optional<ExportFormat> export_format(const std::optional<std::string>& option, const std::string& file,
                                          std::string& problem) {
    if (option) {
        if (auto format = export_format_named(*option)) return format;
        problem = "unknown format '" + *option + "': ipuz, puz or exolve";
        return std::nullopt;
    }
    if (auto format = export_format_named(extension_of(file))) return format;
    problem = file == "-" ? "standard output needs --format=ipuz, puz or exolve"
                          : "'" + file + "' names no format: give it the extension .ipuz, .puz or .exolve, or use --format";
    return std::nullopt;
}

std::optional<ImportFormat> import_format(const std::optional<std::string>& option, const std::string& file,
                                          const std::string& contents, std::string& problem) {
    // An unknown extension, unlike an unknown option, is no error: "puzzle.json" goes on to be
    // judged by its contents.
    const std::string name = option ? *option : extension_of(file);
    if (name == "ipuz") return ImportFormat::ipuz;
    if (name == "puz") return ImportFormat::puz;
    if (option) {
        problem = "unknown format '" + *option + "': ipuz or puz";
        return std::nullopt;
    }
    // No extension to go by: an Across Lite file carries its mark near the
    // start, ipuz is a JSON object (perhaps wrapped for a web page).
    if (contents.substr(0, 1100).find(std::string("ACROSS&DOWN\0", 12)) != std::string::npos) return ImportFormat::puz;
    if (formats::looks_like_ipuz(contents)) return ImportFormat::ipuz;
    problem = "neither an ipuz nor an Across Lite .puz file (name its format with --format)";
    return std::nullopt;
}

// Nothing returned means the reason has already been reported, so a caller need only stop. An
// empty file gives an empty string, not nothing.
std::optional<std::string> read_input(const std::string& path) {
    std::string contents;
    if (path == "-") {
        const std::string problem = read_all(dos::services().standard(dos::StandardStream::input), contents);
        if (problem.empty()) return contents;
        report_file_problem(display_name(path), problem);
        return std::nullopt;
    }
    dos::HostStat stat;
    dos::HostError error = dos::services().stat(host_path_of(path), stat);
    // A failed stat is passed over here, because the open below fails in its turn and reports its
    // own reason.
    if (error == dos::HostError::none && stat.is_directory) {
        report_file_problem(path, "Is a directory");
        return std::nullopt;
    }
    auto file = dos::services().open(host_path_of(path), dos::OpenMode::read, error);
    if (!file) {
        report_file_problem(path, open_problem_text(error));
        return std::nullopt;
    }
    const std::string problem = read_all(*file, contents);
    // Closed before the problem is looked at, so the file is closed on both paths.
    file->close();
    if (!problem.empty()) {
        report_file_problem(path, problem);
        return std::nullopt;
    }
    return contents;
}

// owned is null for standard output, and finish() tells the two cases apart by that. Otherwise
// stream points at the file owned holds.
OutputFile::OutputFile(std::string path, std::unique_ptr<dos::TextFile> owned, dos::TextFile* stream)
    : path_(std::move(path)), owned_(std::move(owned)), stream_(stream) {}

// Does not call finish(), so a caller that leaves it out hears of no write failure.
OutputFile::~OutputFile() = default;

// Null means the problem has been reported. dos_text matters only for a named file; standard
// output is used as it is.
std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, bool dos_text) {
    if (path == "-") return std::unique_ptr<OutputFile>(new OutputFile(path, nullptr, &dos::std_out()));
    dos::HostStat stat;
    // A failed stat is no obstacle, since a new output file does not exist yet.
    if (dos::services().stat(host_path_of(path), stat) == dos::HostError::none && stat.is_directory) {
        report_file_problem(path, "Is a directory");
        return nullptr;
    }
    dos::HostError error = dos::HostError::none;
    auto file = dos::TextFile::open_host_replacement(host_path_of(path), error, dos_text);
    if (!file) {
        report_file_problem(path, open_problem_text(error));
        return nullptr;
    }
    // Taken before the move, which leaves file empty.
    dos::TextFile* stream = file.get();
    return std::unique_ptr<OutputFile>(new OutputFile(path, std::move(file), stream));
}

namespace {

// The file an operand names; for "-", the file the standard stream is open
// on, which only a regular file behind it makes one (a terminal or a pipe
// may well be both input and output).
bool identify_operand(const std::string& path, dos::StandardStream stream, dos::HostStat& stat) {
    if (path != "-") return dos::services().stat(host_path_of(path), stat) == dos::HostError::none;
    return dos::services().identify_standard(stream, stat) == dos::HostError::none && stat.is_regular;
}

}  // namespace

// Compares device and inode, not names, so "a.grd" and "./a.grd" are found to be one file, as are
// two links to it.
bool output_is_input(const std::string& in, const std::string& out) {
    if (in == "-" && out == "-") return false;
    dos::HostStat read, written;
    // An output that does not exist yet cannot be the input, so a failed lookup counts as
    // different files.
    if (!identify_operand(in, dos::StandardStream::input, read) ||
        !identify_operand(out, dos::StandardStream::output, written))
        return false;
    if (read.device != written.device || read.inode != written.inode) return false;
    const std::string output = out == "-" ? "standard output" : out;
    const std::string input = in == "-" ? ", on standard input" : " " + in;
    report_file_problem(output, "is the input file" + input + "; give the output another name");
    return true;
}

bool OutputFile::finish() {
    // Standard output that cannot be written is reported once, as the
    // program ends.
    if (!owned_) return stream_->flush() && !stream_->failed();
    // Closing settles whether a named file was written, so the result has to be taken from here.
    const bool done = owned_->close();
    if (!done)
        report_file_problem(path_, with_cause("cannot be written", owned_->failure()) +
                                       (owned_->replaces_existing() ? "; the old file is left as it was" : ""));
    return done;
}

void report_problem(const std::string& file, const char* kind, const std::string& message, int line) {
    // The finished text is an argument, not the format string, so a percent sign in a file name or
    // message prints as itself.
    dos::std_err().printf("%s\n", terminal_safe(located_diagnostic(file, line, 0, kind, message)).c_str());
}
