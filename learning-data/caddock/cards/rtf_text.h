// The RTF pieces of the print files that caddock and the ferranquist library
// write: the header lines, the paragraph pieces, the tab alignment and the
// escaping of text. Built into both libraries from this one source.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace caddock {

struct RtfPieces {
    static constexpr std::string_view kHeader[3] = {
        R"rtf({\rtf1\ansi\ansicpg936\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;}{\f2\fnil\fprq2\fcharset134 \'cb\'ce\'cc\'e5;}{\f3\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f4\fnil \'cb\'ce\'cc\'e5;}{\f5\fnil\fprq2 QVPhonetic;}})rtf",
        R"rtf({\colortbl\red0\green0\blue0;})rtf",
        R"rtf(\deflang1033\horzdoc{\*\fchars !),.:\'3b?\}]\'a1\'a2\'a1\'a3\'a1\'a4\'a1\'a5\'a1\'a6\'a1\'a7\'a1\'a8\'a1\'a9\'a1\'aa\'a1\'ab\'a1\'ac\'a1\'ad\'a1\'af\'a1\'b1\'a1\'b3\'a1\'b5\'a1\'b7\'a1\'b9\'a1\'bb\'a1\'bd\'a1\'bf\'a1\'c3\'a3\'a1\'a3\'a2\'a3\'a7\'a3\'a9\'a3\'ac\'a3\'ae\'a3\'ba\'a3\'bb\'a3\'bf\'a3\'dd\'a3\'e0}{\*\lchars ([\{\'a1\'ae\'a1\'b0\'a1\'b2\'a1\'b4\'a1\'b6\'a1\'b8\'a1\'ba\'a1\'bc\'a1\'be\'a3\'a8\'a3\'db\'a3\'fb\'a3\'ae\'a1\'a4}\pard\nowwrap\nooverflow\plain\lang2052\f3\fs24 )rtf",
    };
    static constexpr std::string_view kParagraph = "\\par ";
    static constexpr std::string_view kWordFont = "\\plain\\f4\\fs21 ";
    static constexpr std::string_view kPronFont = "\\plain\\f5\\fs21 ";
    static constexpr std::string_view kMeaningFont = "\\plain\\lang2052\\f3\\fs21 ";
    static constexpr std::string_view kTab = "\\tab ";
    static constexpr std::string_view kTwoBlanks = "  ";
    static constexpr std::string_view kFiveBlanks = "     ";
    static constexpr std::string_view kFooter = "\\par }";
    static constexpr std::size_t kEscapedMeaningLimit = 395;
};

// Tabs after the first item of a paragraph, by its length in bytes: up to
// `up_to` bytes get `tabs` tabs; a longer item one blank.
struct TabStop {
    std::size_t up_to;
    int tabs;
};
inline constexpr TabStop kTabStops[] = {{6, 3}, {14, 2}, {22, 1}};

namespace detail {
// The tabs (or the one blank) after a first item of that length.
std::string rtf_tabs_after(std::size_t length, std::span<const TabStop> stops = kTabStops);
// Text as RTF: '\', '{' and '}' with a backslash, a tab as "\tab ", both bytes
// of a double-byte character (and any byte outside printable ASCII) as "\'xx";
// pieces are added while the result is shorter than `limit` bytes.
std::string rtf_escaped(std::string_view text, std::size_t limit = std::string_view::npos);
}  // namespace detail

}  // namespace caddock
