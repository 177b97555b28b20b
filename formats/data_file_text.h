// Text from another format made into data-file text: UTF-8 whose markup
// reads back as the same styled runs, and without what a quoted string of
// the data file cannot hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/markup.h"

namespace formats {

struct DataFileText {
    std::string text;
    int quotes = 0;    // double quotes made curly
    int controls = 0;  // line ends, tabs and other control characters made blanks
};

// The runs written as markup of the subset; a character that would read as
// markup (an '&' before a reference, a '<' before a tag) is written as a
// reference, so the text reads back as exactly these runs.
DataFileText data_file_text(std::vector<StyledRun> runs);
// Styled text (ipuz), UTF-8.
DataFileText data_file_text_of_markup(std::string_view text);
// Plain text (.puz) as styled text: '&' and '<' as references.
std::string markup_of_plain(std::string_view text);

}  // namespace formats
