#include "formats/ipuz_reading.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "common/text_encoding.h"

namespace formats {

namespace {

using Value = IpuzValue;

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

Part root_member(std::string_view key) {
    if (key == "kind") return Part::kind;
    if (key == "dimensions") return Part::dimensions;
    if (key == "puzzle" || key == "solution") return Part::grid;
    if (key == "clues") return Part::clues;
    if (key == "title" || key == "author" || key == "block" || key == "empty") return Part::scalar;
    if (key == "copyright" || key == "notes" || key == "intro" || key == "explanation") return Part::presence;
    return Part::skip;
}

Part clue_member(std::string_view key) {
    if (key == "number" || key == "label" || key == "enumeration") return Part::scalar;
    if (key == "clue") return Part::clue_text;
    if (key == "cells") return Part::cell_list;
    return Part::skip;
}

// The part of a value inside a container of the given part.
Part member_part(Part container, std::string_view key, std::size_t index) {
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

// The reader's handler: builds the parts as it reads. A refusal is kept
// and stops the reading.
class PartsReader {
public:
    explicit PartsReader(rapidjson::Document& document) : document_(document) {}

    bool Null() { return scalar(Value()); }
    bool Bool(bool value) { return scalar(Value(value)); }
    bool Int(int value) { return scalar(Value(value)); }
    bool Uint(unsigned value) { return scalar(Value(value)); }
    bool Int64(std::int64_t value) { return scalar(Value(value)); }
    bool Uint64(std::uint64_t value) { return scalar(Value(value)); }
    bool Double(double value) { return scalar(Value(value)); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return refuse_as_malformed("a number the reader cannot read"); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (lone_surrogate(text, length)) return refuse_as_malformed("a string holds half of a UTF-16 surrogate pair");
        if (next_part() == Part::skip) return scalar(Value());
        return scalar(Value(text, length, allocator()));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        frames_.back().key.assign(text, length);
        return true;
    }
    bool StartObject() { return open(true); }
    bool StartArray() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    // Why the handler stopped the reading, if it did; whether the file is
    // malformed JSON, or JSON no ipuz file is.
    const std::string& refusal() const { return refusal_; }
    bool refused_as_malformed() const { return malformed_; }

private:
    struct Frame {
        Part part;
        Value* node;  // null when not stored
        std::size_t index = 0;
        std::string key;
    };

    rapidjson::Document::AllocatorType& allocator() { return document_.GetAllocator(); }

    // A \u escape of a low surrogate with no high one before it comes out
    // as the three bytes ED B0..BF xx, which are no UTF-8.
    static bool lone_surrogate(const char* text, std::size_t length) {
        for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '\xED', length - (at - text))));) {
            if (++at < text + length && (static_cast<unsigned char>(*at) & 0xE0) == 0xA0) return true;
        }
        return false;
    }

    bool refuse(std::string reason) {
        refusal_ = std::move(reason);
        return false;
    }

    bool refuse_as_malformed(std::string reason) {
        malformed_ = true;
        return refuse(std::move(reason));
    }

    Part next_part() const {
        if (frames_.empty()) return Part::root;
        const Frame& frame = frames_.back();
        return frame.node ? member_part(frame.part, frame.key, frame.index) : Part::skip;
    }

    // Stores the value at the place the reading has reached; null when
    // there are more values than any puzzle needs.
    Value* store(Value&& value) {
        if (++stored_ > most_values) {
            refuse("the ipuz file holds more than " + std::to_string(most_values) +
                   " values in its grids and clues, more than any puzzle a data file holds");
            return nullptr;
        }
        if (frames_.empty()) {
            static_cast<Value&>(document_).Swap(value);
            return &document_;
        }
        Frame& frame = frames_.back();
        if (frame.node->IsArray()) {
            frame.node->PushBack(value, allocator());
            return &(*frame.node)[frame.node->Size() - 1];
        }
        Value name(frame.key.data(), static_cast<rapidjson::SizeType>(frame.key.size()), allocator());
        frame.node->AddMember(name, value, allocator());
        return &(frame.node->MemberEnd() - 1)->value;
    }

    void advance() {
        if (!frames_.empty()) ++frames_.back().index;
    }

    bool scalar(Value&& value) {
        const Part part = next_part();
        if (part == Part::presence && !value.IsNull()) value.SetBool(true);
        if (part != Part::skip && !store(std::move(value))) return false;
        advance();
        return true;
    }

    bool open(bool is_object) {
        if (frames_.size() >= nesting_limit) return refuse("the JSON is nested deeper than an ipuz file is");
        Part part = container_part(next_part(), is_object);
        Value* node = nullptr;
        if (part != Part::skip) {
            Value value(part == Part::presence ? rapidjson::kTrueType
                        : is_object            ? rapidjson::kObjectType
                                               : rapidjson::kArrayType);
            node = store(std::move(value));
            if (!node) return false;
            if (part == Part::presence || part == Part::scalar) node = nullptr;
        }
        advance();
        frames_.push_back({node ? part : Part::skip, node, 0, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    rapidjson::Document& document_;
    std::vector<Frame> frames_;
    std::size_t stored_ = 0;
    std::string refusal_;
    bool malformed_ = false;
};

// Where the reading stopped, as a line and column of the text.
std::string place_in(std::string_view json, std::size_t offset) {
    const std::string_view before = json.substr(0, offset);
    const std::size_t line_start = before.rfind('\n');
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t column = offset - (line_start == std::string_view::npos ? 0 : line_start + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

[[noreturn]] void malformed(std::string_view json, std::size_t offset, std::string what) {
    if (!what.empty() && what.back() == '.') what.pop_back();
    if (!what.empty() && what[0] >= 'A' && what[0] <= 'Z') what[0] = static_cast<char>(what[0] - 'A' + 'a');
    throw FormatError("no ipuz file: the JSON is malformed at " + place_in(json, offset) + " (" + what + ")");
}

}  // namespace

rapidjson::Document read_ipuz_parts(std::string_view json) {
    // The reader takes a NUL byte for the end of the text; in JSON it can
    // stand nowhere.
    if (const std::size_t nul = json.find('\0'); nul != std::string_view::npos)
        malformed(json, nul, "a NUL byte");
    // JSON is UTF-8 throughout; one look at the whole is quicker than the
    // reader's look at each string.
    if (const std::size_t bad = first_invalid_utf8(json); bad != std::string_view::npos)
        malformed(json, bad, "a byte that is no part of UTF-8");
    rapidjson::Document document;
    PartsReader handler(document);
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(json.data(), json.size());
    constexpr unsigned flags = rapidjson::kParseIterativeFlag;
    if (!reader.Parse<flags>(stream, handler)) {
        if (!handler.refusal().empty() && reader.GetParseErrorCode() == rapidjson::kParseErrorTermination) {
            if (handler.refused_as_malformed()) malformed(json, reader.GetErrorOffset(), handler.refusal());
            throw FormatError(handler.refusal());
        }
        malformed(json, reader.GetErrorOffset(), rapidjson::GetParseError_En(reader.GetParseErrorCode()));
    }
    return document;
}

const IpuzValue* ipuz_member(const IpuzValue& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    for (auto member = object.MemberEnd(); member != object.MemberBegin();) {
        --member;
        if (std::string_view(member->name.GetString(), member->name.GetStringLength()) == name) return &member->value;
    }
    return nullptr;
}

std::string ipuz_text(const IpuzValue& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace formats
