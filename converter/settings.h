// What one converter run works with, set at start-up by the preference file
// and the command line and read by the conversion.
#pragma once

#include <optional>
#include <string>

#include "common/file_names.h"
#include "converter/param_list.h"

struct ConverterSettings {
    // The data file name as given (upper case); its extension is replaced in
    // place by each file the conversion opens.
    char data_file[extended_name_size] = "";
    std::optional<std::string> author;
    bool author_required = false;
    bool log = false;         // every clue echoed as it is read
    bool memorandum = false;  // a line saying what is converted, first
    bool overwrite = false;   // recorded and listed; the question is asked all the same
    ParamList bar_list;       // replacements of the marks | ~ _ in clue texts
    ParamList tilde_list;
    ParamList underline_list;
};

extern ConverterSettings converter;

constexpr const char* converter_name = "GRDCNV";
