/*
 * Fills setup strings without printf. parse_directive reads one directive for both users of the
 * syntax: check_format, which matches a string against the kinds of its values and words the first
 * fault, and ParsedFormat, which splits it into text and directives. append_to then walks those
 * pieces and passes each fitting value through write_value to justify, which does the padding. A
 * string should pass check_format first, because the filling side drops what does not fit without
 * reporting it.
 */
#include "generator/format.h"

#include <algorithm>

namespace {

using Directive = FormatDirective;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads a directive that starts at `format[start]` (just after its '%').
// Returns true when it is sound; else false, with what is wrong in
// `problem` when asked for.
bool parse_directive(std::string_view format, std::size_t start, Directive& d, std::string* problem = nullptr) {
    // Always returns false, so that a refusal is a single return statement; `problem` is null when
    // the caller wants no wording.
    auto refuse = [&](std::string what) {
        if (problem) *problem = std::move(what);
        return false;
    };
    std::size_t i = start;
    // Flags may repeat and come in any order. A leading 0 is taken here, so "%05d" gives the zero
    // flag and a width of 5.
    for (; i < format.size(); ++i) {
        char c = format[i];
        if (c == '-') d.left = true;
        else if (c == '+') d.plus = true;
        else if (c == ' ') d.space = true;
        else if (c == '#') d.alternate = true;
        else if (c == '0') d.zero = true;
        else break;
    }
    auto number = [&](int& value) -> bool {
        value = 0;
        for (; i < format.size() && is_digit(format[i]); ++i) {
            value = value * 10 + (format[i] - '0');
            // Stopping at the first value above the limit keeps a long run of digits from
            // overflowing: 9999 is refused at 999. No digits at all give 0.
            if (value > max_format_width) return false;
        }
        return true;
    };
    if (!number(d.width)) return refuse("a width above " + std::to_string(max_format_width));
    if (i < format.size() && format[i] == '.') {
        ++i;
        // A point without digits means precision 0, which differs from the -1 of a directive
        // without a point.
        if (!number(d.precision)) return refuse("a precision above " + std::to_string(max_format_width));
    }
    if (i >= format.size()) return refuse("a directive cut off at the end of the string (write %% for a percent sign)");
    d.conversion = format[i];
    d.end = i + 1;
    switch (d.conversion) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c': case 's': return true;
    case '*': return refuse("'*' in a directive, which is not allowed");
    case 'h': case 'l': case 'L': case 'j': case 'z': case 't': case 'q':
        return refuse("a length modifier, which is not allowed");
    default: return refuse(std::string("the unknown directive %") + d.conversion);
    }
}

bool wants_string(char conversion) { return conversion == 's'; }

const char* kind_name(ValueKind kind) {
    switch (kind) {
    case ValueKind::integer: return "an integer";
    case ValueKind::string: return "a string";
    case ValueKind::character: return "a character";
    }
    return "a value";
}

// Counts from 1; check_format raises its counter before it asks, so the index never falls below
// the table.
std::string ordinal(int n) {
    static const char* const words[] = {"first", "second", "third", "fourth", "fifth"};
    return n <= 5 ? words[n - 1] : std::to_string(n) + "th";
}

// Padding comes from a run of its character: appending a run of known
// length is cheaper than filling, and a width never exceeds the run.
constexpr std::string_view spaces("                                                                                "
                                   "                                                                                "
                                   "                                                                                "
                                   "                ");
constexpr std::string_view zeros("00000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                  "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                  "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                  "0000000000000000");
// pad cuts its count to the length of the run, so a higher max_format_width needs longer runs, or
// wide fields would come out short.
static_assert(spaces.size() >= max_format_width && zeros.size() >= max_format_width);

void pad(std::string& out, int count, char with) {
    if (count <= 0) return;
    const std::string_view run = with == '0' ? zeros : spaces;
    out.append(run.data(), std::min(static_cast<std::size_t>(count), run.size()));
}

// Writes `body` (sign and prefix first) padded to the directive's width.
void justify(std::string& out, const Directive& d, std::string_view prefix, std::string_view body, bool zero_fill) {
    // For "%05d" and -42 the prefix is "-", the body "42" and the fill 2. Zeros go between prefix
    // and body, giving "-0042"; spaces go before the prefix, or after the body when left is set.
    int fill = d.width - static_cast<int>(prefix.size() + body.size());
    if (fill <= 0 && prefix.empty()) {  // the common case: nothing to pad
        out.append(body);
        return;
    }
    if (!d.left && !zero_fill) pad(out, fill, ' ');
    if (!prefix.empty()) out.append(prefix);
    if (zero_fill && !d.left) pad(out, fill, '0');
    out.append(body);
    if (d.left) pad(out, fill, ' ');
}

// The digits of `value` in `base`, written backwards from the end of `end`;
// returns where they begin.
char* digits_of(unsigned long value, unsigned base, bool upper, char* end) {
    const char* digit_chars = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The test comes after the first digit, so that zero still gives "0".
    do {
        *--end = digit_chars[value % base];
        value /= base;
    } while (value != 0);
    return end;
}

void write_integer(std::string& out, const Directive& d, long value) {
    std::string_view prefix;
    unsigned long magnitude;
    unsigned base = 10;
    if (d.conversion == 'd' || d.conversion == 'i') {
        // Negated as unsigned, because the smallest long has no positive counterpart and negating
        // it as a long would overflow.
        magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        if (value < 0) prefix = "-";
        else if (d.plus) prefix = "+";
        else if (d.space) prefix = " ";
    } else {
        magnitude = static_cast<unsigned int>(value);  // as printf's unsigned int
        if (d.conversion == 'x' || d.conversion == 'X') base = 16;
        if (d.conversion == 'o') base = 8;
    }
    // Room for a precision of max_format_width, an octal zero and the digits.
    char buffer[max_format_width + 32];
    char* const end = buffer + sizeof buffer;
    char* digits = digits_of(magnitude, base, d.conversion == 'X', end);
    // As in printf, zero with a precision of 0 has no digits; a sign or padding may still be
    // written.
    if (d.precision == 0 && magnitude == 0) digits = end;
    while (end - digits < d.precision) *--digits = '0';
    // The octal mark counts as a digit and is added only where no zero leads already: 8 gives
    // "010" under both "%#o" and "%#.3o".
    if (d.alternate && base == 8 && (digits == end || *digits != '0')) *--digits = '0';
    if (d.alternate && base == 16 && magnitude != 0) prefix = d.conversion == 'X' ? "0X" : "0x";
    // A precision switches zero filling off: "%05.3d" of 7 gives two spaces and "007".
    justify(out, d, prefix, std::string_view(digits, static_cast<std::size_t>(end - digits)),
            d.zero && !d.left && d.precision < 0);
}

void write_value(std::string& out, const Directive& d, const FormatValue& value) {
    // Here render_text applies the precision, since cutting its result afterwards could split an
    // escape. The plain branch below cuts by bytes instead.
    if (d.conversion == 's' && value.escape != EscapeKind::none) {
        const std::string text = d.precision >= 0 ? render_text(value.text, value.escape, static_cast<std::size_t>(d.precision))
                                                  : render_text(value.text, value.escape);
        justify(out, d, "", text, false);
    } else if (d.conversion == 's') {
        std::string_view text(value.text);
        if (d.precision >= 0 && text.size() > static_cast<std::size_t>(d.precision))
            text = text.substr(0, static_cast<std::size_t>(d.precision));
        justify(out, d, "", text, false);
    } else if (d.conversion == 'c') {
        char c = static_cast<char>(value.number);
        // The view has length 1 whatever the character, so even a NUL is written as one byte.
        justify(out, d, "", std::string_view(&c, 1), false);
    } else {
        write_integer(out, d, value.number);
    }
}

}  // namespace

// Values left over at the end are no fault: a setup string may use fewer than it receives, but
// only from the front and in order.
std::string check_format(std::string_view format, const std::vector<ValueKind>& kinds) {
    auto next = kinds.begin();
    int directive = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // Both percent signs are passed together, or the second would be read as the start of a
        // directive.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        Directive d;
        std::string problem;
        bool sound = parse_directive(format, i + 1, d, &problem);
        ++directive;
        if (!sound) return "the " + ordinal(directive) + " directive has " + problem;
        std::string text(format.substr(i, d.end - i));
        if (next == kinds.end()) {
            return "the " + ordinal(directive) + " directive " + text + " asks for a value, but this string receives " +
                   (kinds.size() == 0 ? std::string("none") : "only " + std::to_string(kinds.size()));
        }
        // Only strings are told apart from the rest: %d accepts a character and %c an integer, as
        // both travel in the number field.
        if (wants_string(d.conversion) != (*next == ValueKind::string)) {
            return "the " + ordinal(directive) + " directive " + text + " asks for " +
                   (wants_string(d.conversion) ? "a string" : "a number or character") + ", but the value there is " +
                   kind_name(*next);
        }
        ++next;
        // One short of the end, because the loop adds one.
        i = d.end - 1;
    }
    return {};
}

// Pieces hold offsets into text_ rather than pointers, so they stay good when text_ grows or the
// object is copied.
ParsedFormat::ParsedFormat(std::string_view format) : source_(format) {
    auto add_text = [&](std::string_view run) {
        if (run.empty()) return;
        // Neighbouring text is merged, so "50%% off" becomes the single piece "50% off".
        if (!pieces_.empty() && !pieces_.back().is_directive) {
            pieces_.back().length += run.size();
        } else {
            Piece piece;
            piece.start = text_.size();
            piece.length = run.size();
            pieces_.push_back(piece);
        }
        text_.append(run);
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            // The text up to the next directive, in one piece.
            std::size_t directive = std::min(format.find('%', i), format.size());
            add_text(format.substr(i, directive - i));
            i = directive - 1;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            add_text("%");
            ++i;
            continue;
        }
        Piece piece;
        piece.is_directive = true;
        if (!parse_directive(format, i + 1, piece.directive)) return;  // ruled out when the setup file was read
        i = piece.directive.end - 1;
        pieces_.push_back(piece);
    }
}

// Values are used up in order, one for each directive. A value of the wrong kind is used up too,
// which keeps the later ones matched to their directives.
void ParsedFormat::append_to(std::string& out, std::initializer_list<FormatValue> values) const {
    const FormatValue* next = values.begin();
    for (const Piece& piece : pieces_) {
        if (!piece.is_directive) {
            out.append(text_, piece.start, piece.length);
            continue;
        }
        // Goes on rather than stopping, so that the text after a directive without a value is
        // still written.
        if (next == values.end()) continue;
        const FormatValue& value = *next++;
        if (wants_string(piece.directive.conversion) == (value.kind == ValueKind::string))
            write_value(out, piece.directive, value);
    }
}

// Parses the format anew at each call; a string filled many times is better kept as a
// ParsedFormat.
void append_formatted(std::string& out, std::string_view format, std::initializer_list<FormatValue> values) {
    ParsedFormat(format).append_to(out, values);
}

std::string formatted(std::string_view format, std::initializer_list<FormatValue> values) {
    std::string out;
    append_formatted(out, format, values);
    return out;
}
