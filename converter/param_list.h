// Parameter lists: switch values that are lists of strings, kept in
// ascending byte order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct ParamNode {
    std::string text;            // the element, a copy of the token text
    char separator = '\0';       // kind of a separator token after it (written, never read)
    std::int16_t value = 0;      // always 0
    std::unique_ptr<ParamNode> next;

    ParamNode() = default;
    ParamNode(const ParamNode&) = delete;
    ParamNode& operator=(const ParamNode&) = delete;
    ~ParamNode();  // unlinks the rest of the list without recursion
};

// A list is its first node; null is no list.
using ParamList = std::unique_ptr<ParamNode>;

// Links a copy of `text` in its sorted place (before any equal element) and
// returns the list's first node.
ParamNode* param_append(ParamList& list, const char* text);

using TokenTest = bool (*)();

// One value at the scanner's current token: an element, or elements in
// parentheses with `separator` tokens between them. Faults are reported at
// the token with `list_name` in the message; null when no list was read.
ParamList parse_param_list(TokenTest accept, TokenTest separator, const char* list_name);
// The elements between the parentheses.
ParamList parse_param_items(TokenTest accept, TokenTest separator, const char* list_name);
