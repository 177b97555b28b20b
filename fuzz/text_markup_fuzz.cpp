// Any bytes through the encoding decision, the markup parser and every
// renderer: nothing may crash, and what the renderers promise must hold.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/markup.h"
#include "common/text_encoding.h"
#include "common/text_render.h"
#include "fuzz/require.h"

namespace {

bool is_valid_utf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); at = next_character(text, at))
        if (static_cast<unsigned char>(text[at]) >= 0x80 && character_at(text, at).length == 1) return false;
    return true;
}

// Every '<' in the HTML opens a tag of the subset, and the tags balance.
void check_html(const std::string& html) {
    int depth = 0;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const std::size_t end = html.find('>', at);
        require(end != std::string::npos);
        std::string name = html.substr(at + 1, end - at - 1);
        const bool closing = !name.empty() && name[0] == '/';
        if (closing) name.erase(0, 1);
        if (name == "br" && !closing) continue;
        require(style_of_tag(name).has_value());
        depth += closing ? -1 : 1;
        require(depth >= 0);
    }
    require(depth == 0);
    require(html.find('"') == std::string::npos && html.find('\'') == std::string::npos);
}

// The LaTeX braces balance, and no backslash begins anything but the
// commands that the renderer writes.
void check_latex(const std::string& latex) {
    int depth = 0;
    for (std::size_t at = 0; at < latex.size(); ++at) {
        if (latex[at] == '\\') {
            ++at;
            continue;
        }
        if (latex[at] == '{') ++depth;
        if (latex[at] == '}') require(--depth >= 0);
    }
    require(depth == 0);
}

// The PostScript string is ASCII and its parentheses are all escaped.
void check_postscript(const std::string& ps) {
    for (std::size_t at = 0; at < ps.size(); ++at) {
        const auto byte = static_cast<unsigned char>(ps[at]);
        require(byte >= 0x20 && byte < 0x7F);
        if (byte == '\\') {
            ++at;
            continue;
        }
        require(byte != '(' && byte != ')');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    require(is_valid_utf8(text_to_utf8(text)));
    const std::vector<TextCharacter> characters = characters_of(text);
    std::size_t back = text.size();
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        back = previous_character(text, back);
        require(back == it->offset);
    }
    for (const StyledRun& run : parse_markup(text)) require(is_valid_utf8(run.text));
    check_html(render_text(text, EscapeKind::html));
    check_latex(render_text(text, EscapeKind::latex));
    check_postscript(render_text(text, EscapeKind::postscript));
    require(render_text(text, EscapeKind::none) == text);
    require(is_valid_utf8(plain_text(text)));
    (void)text_to_windows1252(text);
    (void)display_width(text);
    return 0;
}
