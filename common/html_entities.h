// The named character references of HTML, sorted by name (byte order).
#pragma once

#include <cstddef>

struct HtmlEntity {
    const char* name;  // without the '&' and the ';'
    const char* utf8;  // the one or two characters it stands for
};

extern const HtmlEntity html_entities[];
extern const std::size_t html_entity_count;
