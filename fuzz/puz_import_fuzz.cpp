// The .puz importer and the conversion into a data file's crossword: any
// bytes give a puzzle or a FormatError, never a read past the buffer.
#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/to_data_file.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes in a buffer of exactly their size, so a read past it is seen.
    const std::string input = bytes(data, size);
    try {
        formats::to_data_file(formats::import_puz(input));
    } catch (const formats::FormatError&) {
    }
    formats::looks_like_text_matrix(input);
    return 0;
}
