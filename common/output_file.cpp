/*
 * Begins and finishes the replacement of an output file: a caller either goes on with a working
 * file or the program has ended with the host's cause in its message.
 */
#include "common/output_file.h"

#include "common/diagnostics.h"
#include "platform/dos.h"

std::string with_cause(const std::string& text, dos::HostError error, const char* separator) {
    const std::string cause = dos::host_error_text(error);
    return cause.empty() ? text : text + separator + cause;
}

void report_read_only(const std::string& name) {
    fatal_error(read_only_message, name.c_str());
}

std::unique_ptr<dos::TextFile> open_output_file(const std::string& name, const char* failure_format) {
    dos::HostError error = dos::HostError::none;
    auto file = dos::TextFile::open_replacement(name, error);
    if (file) return file;
    // Tested before the general failure because this message states its own cause; failure_format
    // would get the host's text added after it.
    if (error == dos::HostError::read_only) report_read_only(name);
    fatal_error(with_cause(failure_format, error).c_str(), name.c_str());
}

void finish_output_file(std::unique_ptr<dos::TextFile>& file, const std::string& name) {
    if (!file->close()) fatal_error(with_cause("Could not finish writing file %s", file->failure()).c_str(), name.c_str());
}
