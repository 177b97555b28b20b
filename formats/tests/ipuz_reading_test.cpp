// The one-pass reader of ipuz JSON: what it keeps, what it reads past, and
// the bounds it holds whatever the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "formats/format_error.h"
#include "formats/ipuz_reading.h"

using namespace formats;
using Json = nlohmann::json;

namespace {

// The parts kept, as a JSON value to compare: objects without order.
Json kept(std::string_view json) { return Json::parse(ipuz_text(read_ipuz_parts(json))); }

}  // namespace

// Both sides are compared as parsed JSON, so the order of names in an object makes no difference.
TEST(IpuzReading, KeepsWhatImportReadsAndNothingElse) {
    struct Case {
        const char* what;
        const char* json;
        const char* parts;  // the JSON kept
    };
    const Case cases[] = {
        {"root fields", R"({"kind": ["k"], "title": "T", "author": null, "extensions": {"x": [1, 2, [3]]}, "n": 5})",
         R"({"author": null, "kind": ["k"], "title": "T"})"},
        {"notes only as there", R"({"notes": {"long": [1, 2, 3]}, "intro": null, "copyright": "2024 Ann"})",
         R"({"copyright": true, "intro": null, "notes": true})"},
        {"dimensions", R"({"dimensions": {"width": 3, "height": 2, "depth": 9}})",
         R"({"dimensions": {"height": 2, "width": 3}})"},
        {"cells", R"({"puzzle": [[1, "#", {"cell": 2, "style": {"shapebg": "circle", "barred": "T", "color": "red"}, "x": [1]}]]})",
         R"({"puzzle": [[1, "#", {"cell": 2, "style": {"barred": true, "shapebg": "circle"}}]]})"},
        {"a container where a scalar belongs is kept empty",
         R"({"title": {"text": [1, 2]}, "puzzle": [[[1, [2]], {"cell": [3]}]], "kind": [{"a": 1}]})",
         R"({"kind": [{}], "puzzle": [[[], {"cell": []}]], "title": {}})"},
        {"clues", R"({"clues": {"Across": ["1 Pet", [2, "Cow", "extra"], {"number": 3, "clue": {"text": "Web", "x": 1},
                      "cells": [[1, 3], [2, 3]], "answer": "WEB", "enumeration": "3"}]}})",
         R"({"clues": {"Across": ["1 Pet", [2, "Cow"], {"number": 3, "clue": {"text": "Web"}, "cells": [[1, 3]],
                      "enumeration": "3"}]}})"},
        {"not an object", "[1, [2]]", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kept(c.json), Json::parse(c.parts));
    }
}

TEST(IpuzReading, RefusesWhatNoIpuzFileHolds) {
    struct Case {
        const char* what;
        std::string json;
        const char* message;
    };
    // The row holds 600001 numbers, above the limit of 524288 values, and is otherwise well
    // formed, so only the count can refuse it.
    std::string many = R"({"puzzle": [[)";
    for (int i = 0; i < 600000; ++i) many += "0,";
    many += "0]]}";
    // The brackets are all closed and lie under a name that is not kept, so the depth limit must
    // hold for skipped values as well.
    std::string deep_but_skipped = R"({"extensions": )" + std::string(100, '[') + std::string(100, ']') + "}";
    // Lines and columns count from 1 and point at the place where reading failed: the first text
    // is 10 characters long, so its missing value is reported at column 11. The NUL case gives its
    // length, 4, because a C string would end at the NUL.
    const Case cases[] = {
        {"malformed", R"({"title": )", "the JSON is malformed at line 1, column 11"},
        {"trailing text", "{\n} x", "the JSON is malformed at line 2, column 3"},
        {"a NUL byte, which the reader would take for the end", std::string("{}\0x", 4), "malformed at line 1, column 3"},
        {"invalid UTF-8", "{\"title\": \"\xC3(\"}", "the JSON is malformed"},
        {"a lone low surrogate", R"({"title": "\uDC00"})", "half of a UTF-16 surrogate pair"},
        {"a lone high surrogate", R"({"title": "\uD800x"})", "the JSON is malformed"},
        {"a lone surrogate where nothing is kept", R"({"x": "\uDFFF"})", "half of a UTF-16 surrogate pair"},
        {"deep nesting", std::string(100000, '['), "nested deeper than an ipuz file is"},
        {"deep nesting where nothing is kept", deep_but_skipped, "nested deeper than an ipuz file is"},
        {"more values than any puzzle", many, "holds more than 524288 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read_ipuz_parts(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Empty arrays where nothing is read cost nothing to keep.
    std::string empties = R"({"kind": ["k"], "extensions": [)";
    // As many values as in the refused case above, yet accepted: the limit counts what is kept,
    // not what is read past.
    for (int i = 0; i < 600000; ++i) empties += "[],";
    EXPECT_EQ(kept(empties + "[]]}"), Json::parse(R"({"kind": ["k"]})"));
}

// A name given twice in an object: the last counts, as JSON readers take it.
TEST(IpuzReading, TheLastOfANameGivenTwiceCounts) {
    // The second "dimensions" replaces the first as a whole. The two are not merged, so the width
    // of the first is gone.
    const auto parts = read_ipuz_parts(R"({"title": "A", "dimensions": {"width": 1}, "title": "B", "dimensions": {"height": 2}})");
    const IpuzValue* title = ipuz_member(parts, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ipuz_text(*title), R"("B")");
    EXPECT_EQ(ipuz_text(*ipuz_member(parts, "dimensions")), R"({"height":2})");
    // A name the file does not give comes back as a null pointer, which callers must test before
    // using it.
    EXPECT_EQ(ipuz_member(parts, "author"), nullptr);
}
