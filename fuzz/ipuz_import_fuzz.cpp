// The ipuz importer and the conversion into a data file's crossword: any
// bytes give a puzzle or a FormatError.
#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/to_data_file.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        formats::to_data_file(formats::import_ipuz(bytes(data, size)));
    } catch (const formats::FormatError&) {
    }
    return 0;
}
