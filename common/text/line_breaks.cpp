// Line ends and line breaks of display texts.
#include "common/text/line_breaks.h"

#include <new>

#include "common/text/bytes.h"

namespace brambix {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr std::string_view kCrLf = "\r\n";

bool is_cr_blank_or_tab(char c) { return c == kCr || c == ' ' || c == '\t'; }

std::string broken_lines(const std::string& text, int width) {
    // Widened before subtracting, so the smallest int does not overflow. Widths of 2 or less give
    // a break column of 0 or below, which column 0 already meets, so every blank and every pair
    // breaks.
    const long long break_column = static_cast<long long>(width) - 2;
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 2);
    long long column = 0;
    bool in_pair = false;  // the previous byte was the first of a pair
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kCr || c == kLf) {
            out.push_back(c);
            column = 0;
            in_pair = false;
        } else if (text_bytes::is_high(c) && !in_pair) {
            out.push_back(c);
            ++column;
            in_pair = true;
        } else if (text_bytes::is_high(c)) {
            in_pair = false;
            out.push_back(c);
            // A CR right after the pair already ends the line, so a break here would add an empty
            // one.
            const bool cr_follows = i + 1 < text.size() && text[i + 1] == kCr;
            // The column holds only the first byte of this pair so far. With width 8 the break
            // column is 6: the third character in a row is tested at 5 and stays, the fourth at 7
            // and breaks.
            if (column >= break_column && !cr_follows) {
                out.append(kCrLf);
                column = 0;
            } else {
                ++column;
            }
        } else if (c == ' ') {
            in_pair = false;
            // The break replaces the blank, and a kept blank leaves the column alone. "abcd efgh
            // ijkl" at width 10 has column 4 at the first blank and 8 at the second, which breaks.
            if (column >= break_column) {
                out.append(kCrLf);
                column = 0;
            } else {
                out.push_back(c);
            }
        } else {
            out.push_back(c);
            ++column;
            in_pair = false;
        }
    }
    return out;
}

}  // namespace

int AdjustCrLf(std::string& text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == kCr) {
            const bool has_next = i + 1 < n;
            if (has_next && (text[i + 1] == kLf || is_cr_blank_or_tab(text[i + 1]))) {
                text[i + 1] = kLf;
                ++i;  // that LF is a line end now, not a stray one
            } else if (i > 0 && is_cr_blank_or_tab(text[i - 1])) {
                text[i - 1] = kCr;
                text[i] = kLf;
            }
        } else if (text[i] == kLf) {
            // The blank made here can serve the CR that follows: "\n\rb" first becomes " \rb",
            // then "\r\nb".
            text[i] = ' ';
        }
    }
    return static_cast<int>(n);
}

int BreakLine(std::string& text, int width) {
    try {
        // The result is built in a separate string and assigned only when complete, so a failed
        // allocation cannot leave half-broken text.
        text = broken_lines(text, width);
    } catch (const std::bad_alloc&) {
        // No room for the working copy: the text stays as it was.
    }
    return static_cast<int>(text.size());
}

}  // namespace brambix
