#include "formats/ipuz_reading.h"

#include <string>
#include <vector>

#include "formats/format_error.h"

namespace formats {

namespace {

using Json = nlohmann::json;

constexpr int nesting_limit = 64;  // far deeper than any ipuz file needs
// Far more than the largest puzzle a data file holds (16383 cells in each
// grid, and a clue for each light) could give: a bound on what is stored.
constexpr std::size_t most_values = std::size_t{1} << 19;

// What a value is to import, from where it stands.
enum class Part {
    skip,        // not read: not stored
    presence,    // only that it is there: stored as true (or null)
    scalar,      // stored; a container here is stored empty
    root, kind, dimensions, grid, row, cell, cell_object, style,
    clues, clue_list, clue_entry, clue_array, clue_object, clue_text, clue_text_object, cell_list, cell_pair,
};

Part root_member(const std::string& key) {
    if (key == "kind") return Part::kind;
    if (key == "dimensions") return Part::dimensions;
    if (key == "puzzle" || key == "solution") return Part::grid;
    if (key == "clues") return Part::clues;
    if (key == "title" || key == "author" || key == "block" || key == "empty") return Part::scalar;
    if (key == "copyright" || key == "notes" || key == "intro" || key == "explanation") return Part::presence;
    return Part::skip;
}

Part clue_member(const std::string& key) {
    if (key == "number" || key == "label" || key == "enumeration") return Part::scalar;
    if (key == "clue") return Part::clue_text;
    if (key == "cells") return Part::cell_list;
    return Part::skip;
}

// The part of a value inside a container of the given part.
Part member_part(Part container, const std::string& key, std::size_t index) {
    switch (container) {
    case Part::root: return root_member(key);
    case Part::kind: return Part::scalar;
    case Part::dimensions: return key == "width" || key == "height" ? Part::scalar : Part::skip;
    case Part::grid: return Part::row;
    case Part::row: return Part::cell;
    case Part::cell_object: return key == "cell" || key == "value" ? Part::scalar : key == "style" ? Part::style : Part::skip;
    case Part::style: return key == "shapebg" ? Part::scalar : key == "barred" ? Part::presence : Part::skip;
    case Part::clues: return Part::clue_list;
    case Part::clue_list: return Part::clue_entry;
    case Part::clue_array: return index == 0 ? Part::scalar : index == 1 ? Part::clue_text : Part::skip;
    case Part::clue_object: return clue_member(key);
    case Part::clue_text_object: return key == "text" ? Part::scalar : Part::skip;
    case Part::cell_list: return index == 0 ? Part::cell_pair : Part::skip;
    case Part::cell_pair: return index < 2 ? Part::scalar : Part::skip;
    default: return Part::skip;
    }
}

// The part of a container that stands where `part` is expected; `scalar`
// means kept empty.
Part container_part(Part part, bool is_object) {
    switch (part) {
    case Part::skip:
    case Part::presence: return part;
    case Part::root:
    case Part::dimensions:
    case Part::style:
    case Part::clues: return is_object ? part : Part::scalar;
    case Part::kind:
    case Part::grid:
    case Part::row:
    case Part::clue_list:
    case Part::cell_list:
    case Part::cell_pair: return is_object ? Part::scalar : part;
    case Part::cell: return is_object ? Part::cell_object : Part::scalar;
    case Part::clue_entry: return is_object ? Part::clue_object : Part::clue_array;
    case Part::clue_text: return is_object ? Part::clue_text_object : Part::scalar;
    default: return Part::scalar;
    }
}

// nlohmann's SAX interface: builds the parts as it reads.
class PartsReader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return scalar(nullptr); }
    bool boolean(bool value) { return scalar(value); }
    bool number_integer(number_integer_t value) { return scalar(value); }
    bool number_unsigned(number_unsigned_t value) { return scalar(value); }
    bool number_float(number_float_t value, const string_t&) { return scalar(value); }
    bool string(string_t& value) { return scalar(std::move(value)); }
    bool binary(binary_t&) { return scalar(nullptr); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool key(string_t& key) {
        frames_.back().key = std::move(key);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        throw FormatError(std::string("no ipuz file: the JSON is malformed (") + e.what() + ")");
    }

    Json take() { return std::move(root_); }

private:
    struct Frame {
        Part part;
        Json* node;  // null when not stored
        std::size_t index = 0;
        std::string key;
    };

    Part next_part() const {
        if (frames_.empty()) return Part::root;
        const Frame& frame = frames_.back();
        return frame.node ? member_part(frame.part, frame.key, frame.index) : Part::skip;
    }

    // Stores the value at the place the reading has reached.
    Json* store(Json value) {
        if (++stored_ > most_values)
            throw FormatError("the ipuz file holds more than " + std::to_string(most_values) +
                              " values in its grids and clues, more than any puzzle a data file holds");
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *frames_.back().node;
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& member = container[frames_.back().key];
        member = std::move(value);
        return &member;
    }

    void advance() {
        if (!frames_.empty()) ++frames_.back().index;
    }

    bool scalar(Json value) {
        const Part part = next_part();
        if (part == Part::presence && !value.is_null()) value = true;
        if (part != Part::skip) store(std::move(value));
        advance();
        return true;
    }

    bool open(bool is_object) {
        if (frames_.size() >= nesting_limit) throw FormatError("the JSON is nested deeper than an ipuz file is");
        Part part = container_part(next_part(), is_object);
        Json* node = nullptr;
        if (part == Part::presence) {
            store(true);
        } else if (part == Part::scalar) {
            store(is_object ? Json::object() : Json::array());
        } else if (part != Part::skip) {
            node = store(is_object ? Json::object() : Json::array());
        }
        advance();
        frames_.push_back({node ? part : Part::skip, node, 0, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Frame> frames_;
    std::size_t stored_ = 0;
};

}  // namespace

Json read_ipuz_parts(std::string_view json) {
    PartsReader reader;
    Json::sax_parse(json.begin(), json.end(), &reader);
    return reader.take();
}

}  // namespace formats
