// What export and import share: the format a file name or --format names,
// the input read whole as bytes, the output replaced safely, and problems
// reported in the form compilers use.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace dos {
class TextFile;
}

enum class ExportFormat { ipuz, puz, exolve };
enum class ImportFormat { ipuz, puz };

// "ipuz", ".puz", "Exolve", as messages name them.
std::string format_name(ExportFormat format);

// The format of --format when given, else of the file name's extension (any
// case); nothing, with the problem in words, when neither names one.
std::optional<ExportFormat> export_format(const std::optional<std::string>& option, const std::string& file,
                                          std::string& problem);
// For import, a file without a known extension is told by its contents; an
// unknown --format is a usage problem, contents of neither format are not.
std::optional<ImportFormat> import_format(const std::optional<std::string>& option, const std::string& file,
                                          const std::string& contents, std::string& problem);

// The whole file ("-" is standard input); nothing when it cannot be read,
// which is reported.
std::optional<std::string> read_input(const std::string& path);

// An output file ("-" is standard output) that replaces the old one safely:
// the old file stays until finish() succeeds, and a run that ends before
// leaves it as it was.
class OutputFile {
public:
    // Null, reported, when it cannot be begun. With `dos_text` "\n" is
    // written as CR LF (the data file's line ends); otherwise bytes as given.
    static std::unique_ptr<OutputFile> open(const std::string& path, bool dos_text);
    dos::TextFile& stream() { return *stream_; }
    // Puts the new file in place; false, reported, when anything failed.
    bool finish();
    ~OutputFile();

private:
    OutputFile(std::string path, std::unique_ptr<dos::TextFile> owned, dos::TextFile* stream);
    std::string path_;
    std::unique_ptr<dos::TextFile> owned_;
    dos::TextFile* stream_;
};

// True, reported, when OUT is the file IN (by another name or a link too):
// writing it would replace the puzzle being read.
bool output_is_input(const std::string& in, const std::string& out);

// "FILE:LINE: KIND: MESSAGE" on standard error (KIND is error or warning),
// without the line when it is 0.
void report_problem(const std::string& file, const char* kind, const std::string& message, int line = 0);
