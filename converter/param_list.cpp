/*
 * Parses switch values into linked lists that own their nodes and stay sorted as elements are
 * added. The replacement strings for clue marks are taken from the list in that sorted order, so
 * ("b","a") gives "a" for the first mark. The callers supply the tests for elements and
 * separators, and faults are reported while parsing goes on.
 */
#include "converter/param_list.h"

#include <cstring>
#include <new>

#include "common/diagnostics.h"
#include "common/scanner.h"

// Each step takes the successor out of a node before that node is deleted, so the node's own
// destructor finds nothing left to follow.
ParamNode::~ParamNode() {
    // A long list would otherwise be destroyed one nested call per node.
    std::unique_ptr<ParamNode> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

namespace {

// Byte by byte as unsigned characters; a text that begins another comes first.
bool comes_after(const std::string& text, const std::string& other) {
    return std::strcmp(text.c_str(), other.c_str()) > 0;
}

}  // namespace

ParamNode* param_append(ParamList& list, const char* text) {
    std::unique_ptr<ParamNode> node(new (std::nothrow) ParamNode);
    if (!node) memory_error("Could not save parameter %s", text);
    node->text = text;
    // `place` is the pointer that owns the next node, either the list itself or some node's
    // `next`, so an empty list and an insertion at the front need no case of their own. Adding "c"
    // to "b", "d" stops at the pointer inside "b".
    ParamList* place = &list;
    while (*place && comes_after(node->text, (*place)->text)) place = &(*place)->next;
    // The rest of the list must move into the new node first; overwriting *place before that would
    // destroy it.
    node->next = std::move(*place);
    *place = std::move(node);
    return list.get();
}

ParamList parse_param_list(TokenTest accept, TokenTest separator, const char* list_name) {
    if (accept()) {
        ParamList list;
        param_append(list, token_text);
        scan_next();
        return list;
    }
    if (token_kind == '(') {
        scan_next();
        ParamList list = parse_param_items(accept, separator, list_name);
        // A missing parenthesis is reported, but the elements already read are still returned.
        if (token_kind == ')') scan_next();
        else scan_error("Closing parenthesis expected");
        return list;
    }
    scan_error("%s list expected", list_name);
    return nullptr;
}

ParamList parse_param_items(TokenTest accept, TokenTest separator, const char* list_name) {
    ParamList list;
    if (!accept()) {
        scan_error("%s expected", list_name);
        return list;
    }
    param_append(list, token_text);
    scan_next();
    while (separator()) {
        // The first element has been appended by now, so the list is not null.
        list->separator = static_cast<char>(token_kind);
        scan_next();
        if (accept()) {
            param_append(list, token_text);
            scan_next();
        } else {
            // The loop goes on after this report: in (a,,b) the second comma is reported as a
            // missing element, then taken as a separator, and "b" is still added.
            scan_error("%s expected", list_name);
        }
    }
    return list;
}
