// Text laid out with pango for the printed page: data-file texts with their
// markup as styles, typographic quotes, the enumeration kept on the line of
// the clue's last word, and fontconfig's fallback for characters the chosen
// font lacks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace print {

// The families: any fontconfig family (or a list of them, the first that
// holds a character setting it). Where a family is not installed, or lacks
// a character, fontconfig gives the nearest that has it (DejaVu's, when
// fonts-liberation is missing). One family each: every family of a list is
// more matching for fontconfig, for every size.
struct FontChoice {
    std::string text = "Liberation Serif";    // clues, headings, title
    std::string numbers = "Liberation Sans";  // the grid's numbers and letters
};

using Layout = std::shared_ptr<PangoLayout>;

struct Box {
    double x = 0, y = 0, width = 0, height = 0;  // points, from the layout's top left
};

// The logical box (what lines take) and the ink box (what is drawn).
Box logical_box(const Layout& layout);
Box ink_box(const Layout& layout);

enum class Weight { regular, bold };

class TextSetter {
public:
    explicit TextSetter(FontChoice fonts);
    ~TextSetter();
    TextSetter(const TextSetter&) = delete;
    TextSetter& operator=(const TextSetter&) = delete;

    // A data-file text (bytes, with markup) in the text font, wrapped at
    // `width` points (0: no wrapping), with `enumeration` ("4,3") after it
    // in brackets, joined to its last word.
    Layout text(std::string_view data_text, double size, double width, Weight weight = Weight::regular,
                std::string_view enumeration = {}) const;
    // UTF-8 of the program's own (a number, a heading) in the text font or
    // the numbers' font.
    Layout words(std::string_view utf8, double size, Weight weight = Weight::regular, double width = 0) const;
    Layout grid_text(std::string_view utf8, double size, Weight weight = Weight::regular) const;

    // The family fontconfig gives for the text font's first choice, to tell
    // whether the one asked for is installed.
    std::string text_family_found() const;

private:
    Layout make(const std::string& family, double size, Weight weight, double width) const;
    FontChoice fonts_;
    PangoContext* context_;
};

}  // namespace print
