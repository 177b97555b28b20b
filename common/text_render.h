// One renderer of styled text for each output language that a setup file
// can declare. Each takes a data-file text (bytes), reads it under the
// encoding decision and the markup rules, and writes it so that the output
// shows the text as it is, with the markup of the subset as styling.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/markup.h"

enum class EscapeKind { none, html, latex, postscript };

// The kind named in a setup file's declaration (lower case), if it is one.
std::optional<EscapeKind> escape_kind_named(std::string_view name);

// The text for the given output; `none` gives the bytes as they are.
std::string render_text(std::string_view text, EscapeKind kind);
// The same for at most `characters` characters of the text (a line break
// counts as one, tags and references as the characters they make), cut
// before it is converted; `none` cuts the bytes.
std::string render_text(std::string_view text, EscapeKind kind, std::size_t characters);

// HTML: the tags of the subset kept (balanced, lower case), every other
// character as itself in UTF-8 with & < > " ' as references, so that the
// text is safe both between elements and in a quoted attribute value.
std::string render_html(const std::vector<StyledRun>& runs);

// LaTeX: the styles as \textit, \textbf, \underline, \sout (ulem),
// \textsuperscript, \textsubscript, \emph, {\large ...} and {\small ...};
// a line break as \leavevmode\newline (safe where no paragraph has begun);
// two hyphens or two commas kept apart, not ligatures; the special
// characters # $ % & _ { } \ ^ ~ < > | as the commands that print them;
// straight quotes turned the right way round; a tab as a quad. Characters
// that pdflatex with T1 fonts sets (Latin-1, Latin Extended-A, the common
// punctuation) go out as UTF-8; any other is written as '?', so no text can
// stop the run.
std::string render_latex(const std::vector<StyledRun>& runs);

// PostScript: the text for the inside of a string literal "( )": tags
// dropped (a line break as a space), references decoded, the characters
// written as the bytes of Windows-1252 for a font re-encoded that way, a '?'
// for any character it lacks; ( ) and \ escaped, and every byte outside
// printable ASCII as an octal escape, so the PostScript file stays ASCII.
std::string render_postscript(const std::vector<StyledRun>& runs);

// The text without its markup: tags dropped, a line break as one space,
// references decoded; UTF-8.
std::string plain_text(std::string_view text);
std::string plain_text(const std::vector<StyledRun>& runs);
