// The word display exports over the canvas. Positions, colours and the rule
// line are fixed by the screens that call them; the canvas draws text from its
// top-left corner.
#include "learning-data/caddock/display/word_display.h"

#include <algorithm>
#include <vector>

#include "common/drawing/text_drawing.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/clock/clock.h"
#include "platform/phonetic/phonetic.h"

namespace caddock {
namespace {

using detail::char_length;
using platform::Canvas;
using platform::Point;
using platform::Rect;
using platform::TextStyle;

// The rule line under every review row.
constexpr Point kRuleFrom{0, 22};
constexpr Point kRuleTo{600, 22};

// Windows read at a record's '$'.
constexpr std::size_t kRowWordWindow = 40;
constexpr std::size_t kRowExplainWindow = 190;
constexpr std::size_t kRowExplainEnd = 188;
// Long enough to get past the word, pronunciation and explanation to the comment behind them.
// Whatever lies beyond 700 bytes is not drawn.
constexpr std::size_t kCommentWindow = 700;
constexpr std::size_t kCommentLimit = 498;

// Counted in bytes, so a double-byte character uses two of the 22.
constexpr std::size_t kCardOneLineWord = 22;  // longer card words are wrapped
constexpr int kCardWrapLeft = 10, kCardWrapTop = 15;
constexpr int kBrowseExtraWidth = 40, kBrowseExtraHeight = 13;
constexpr Rect kContrastOrigins{20, 12, 20, 34};  // left/top: the correct word, right/bottom: the typed one
constexpr std::size_t kContrastCorrectLimit = 99;
constexpr std::size_t kContrastTypedLimit = 98;
// Takes the place of a typed word of 99 bytes or more, and is then compared and coloured letter by
// letter as if it had been typed.
constexpr std::string_view kTooLong = "Too long.";
// A gap advances one more than its cell is wide, so neighbouring letter cells stay one unit apart.
constexpr int kLetterCell = 26, kLetterGap = 27;
constexpr int kSampleTopMargin = 3, kSampleLineHeight = 18;
constexpr int kSampleWindowOverlap = 4;
constexpr int kMatchExplainLeft = 10, kMatchExplainTop = 12;

// Read by vcDispWord and vcDispWordOnCard, where any non-zero value means capitals. The three
// flags here are shared by all callers and only affect later drawing; setting one repaints
// nothing.
int g_upper_case = 0;
// Read by vcDispBrowseWord only, so the browse screen can differ from rows and cards. The match
// game uses neither flag and takes its own argument.
int g_browse_upper_case = 0;
// Read by vcDispExplain only; the card explanation strips grades whatever this says.
int g_show_grade = 0;

bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Steps by whole characters because the second byte of a double-byte character can have the value
// of an ASCII letter, and changing it would turn the character into another one.
std::string capitals(std::string_view text) {
    std::string out(text);
    for (std::size_t at = 0; at < out.size(); at += char_length(out, at)) {
        if (out[at] >= 'a' && out[at] <= 'z') out[at] = static_cast<char>(out[at] - 'a' + 'A');
    }
    return out;
}

// "{dd}" at the start of an explanation.
bool starts_with_grade(std::string_view text) {
    // The size test comes first and keeps the four index reads in range. "{07}" passes, "{7}" and
    // "{123}" do not.
    return text.size() >= 4 && text[0] == '{' && text[1] >= '0' && text[1] <= '9' && text[2] >= '0' &&
           text[2] <= '9' && text[3] == '}';
}

// The word of a row: the bytes after the record's '$' up to the first '[',
// its end taken as every reader takes it.
std::string row_word(std::int32_t offset) {
    // The window starts at the record's '$', which substr(1) drops. An empty window has to return
    // before that, since substr(1) on an empty view throws. With no '[' in the window the rest of
    // it is taken.
    std::string window = detail::library_window(offset, kRowWordWindow);
    if (window.empty()) return {};
    std::string_view rest = std::string_view(window).substr(1);
    rest = rest.substr(0, detail::find_char(rest, '['));
    return std::string(detail::word_without_tail(rest));
}

std::string row_pron(std::int32_t offset) {
    std::string pron;
    vcGetPronFromBook(offset, pron);
    return pron;
}

void draw_rule(Canvas& dc, platform::Colour colour) { dc.draw_line(kRuleFrom, kRuleTo, colour, 1); }

// Skips empty text, so callers can pass a missing word or an empty line unchecked.
void draw_current(Canvas& dc, Point at, std::string_view text) {
    if (!text.empty()) dc.draw_text(at, text, dc.current_style());
}

// Works on a copy, so the canvas's own style keeps its colour for the next current-style draw.
TextStyle current_in(Canvas& dc, platform::Colour colour) {
    TextStyle style = dc.current_style();
    style.colour = colour;
    return style;
}

int width_of(Canvas& dc, std::string_view text) { return dc.measure_text(text, dc.current_style().font).width; }

// A blank before every double-byte character, so lines may break between Chinese characters.
std::string breakable(std::string_view text) {
    // Only the text handed to a word-breaking draw gets these blanks. ASCII passes through
    // unchanged, so English words still break only at their own blanks.
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = char_length(text, at);
        if (length == 2) out += ' ';
        out += text.substr(at, length);
        at += length;
    }
    return out;
}

// Drops a "{dd}" wherever it stands, not just at the start: "{07}a{12}b" becomes "ab". Other
// braces are copied as they are.
std::string without_grades(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (starts_with_grade(text.substr(at))) {
            at += 4;
            continue;
        }
        std::size_t length = char_length(text, at);
        out += text.substr(at, length);
        at += length;
    }
    return out;
}

// The first meaning of a Chinese explanation: cut before the earliest separator
// that does not open it. An explanation without Chinese stays whole.
std::string first_meaning(std::string_view text) {
    // Any byte from 0x80 up counts as Chinese. "to go, to leave" therefore keeps its comma and
    // both parts.
    if (std::none_of(text.begin(), text.end(), is_high)) return std::string(text);
    for (std::size_t at = 0; at < text.size(); at += char_length(text, at)) {
        // A separator in first place is passed over, as cutting there would leave an empty
        // meaning.
        if (at == 0) continue;
        std::string_view here = text.substr(at);
        // The full-width separators are compared as two-byte pairs. Since `at` always rests on a
        // character start, a match cannot be made of the halves of two neighbouring characters.
        if (here.starts_with("\xA3\xBB") /* ； */ || here.starts_with("\xA3\xAC") /* ， */ || here[0] == ',' ||
            here[0] == ';') {
            return std::string(text.substr(0, at));
        }
    }
    return std::string(text);
}

// Draws one character at a time from `at`, each in `colour_of(index)`.
template <typename ColourOf>
Point draw_characters(Canvas& dc, Point at, std::string_view text, ColourOf colour_of) {
    // `colour_of` receives the byte index and byte length of the character. The returned point
    // lies just right of the last character, which lets vcContrast carry on drawing from there.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = char_length(text, i);
        std::string_view c = text.substr(i, length);
        dc.draw_text(at, c, current_in(dc, colour_of(i, length)));
        at.x += width_of(dc, c);
        i += length;
    }
    return at;
}

// Centred in a letter cell starting at x.
int cell_left(Canvas& dc, int x, std::string_view text) { return x + (kLetterCell - width_of(dc, text)) / 2; }

// Hyphen and apostrophe count as part of a word, so "well-known" and "don't" are moved to the next
// line whole.
bool is_word_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '\'';
}

// How many bytes of a line fit the width, cut on a character boundary and, inside
// an English word, at the word's start (unless the line is that one word).
std::size_t sample_cut(Canvas& dc, std::string_view line, int width) {
    // The line must be non-empty and wider than `width` as a whole. That keeps `fits` below
    // line.size(), which the read of line[fits] further down relies on.
    std::size_t fits = 0;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t next = at + char_length(line, at);
        if (width_of(dc, line.substr(0, next)) > width) break;
        fits = at = next;
    }
    if (fits == 0) return char_length(line, 0);  // every line shows at least one character
    // The cut falls inside a word when the bytes on both sides of it are word bytes. In "the cat
    // sat" with room for "the ca", `fits` is 6, between 'a' and 't'; `start` moves back to 4 and
    // "cat sat" goes to the next line.
    if (is_word_byte(line[fits]) && is_word_byte(line[fits - 1])) {
        std::size_t start = fits;
        while (start > 0 && is_word_byte(line[start - 1])) --start;
        // A `start` of 0 means the word alone overfills the line. Returning 0 would make
        // vcDispSample loop forever, so the word is split at `fits` instead.
        if (start > 0) return start;
    }
    return fits;
}

}  // namespace

int vcSetUpperCaseFlag(int flag) { return g_upper_case = flag; }
int vcSetBsrUprFlag(int flag) { return g_browse_upper_case = flag; }
int vcShowGrade(int flag) { return g_show_grade = flag; }

// Offset -1 stands for an empty row: no word is drawn, but the rule line still is.
void vcDispWord(std::int32_t offset, Canvas& dc, int x, int y) {
    if (offset != -1) {
        std::string word = row_word(offset);
        draw_current(dc, {x, y}, g_upper_case ? capitals(word) : word);
    }
    draw_rule(dc, platform::kGrey);
}

void vcDispPronun(std::int32_t offset, Canvas& dc, int x, int y) {
    std::string pron = row_pron(offset);
    // An empty pronunciation leaves the row without a rule line, whereas "[]" draws the rule and
    // no text.
    if (pron.empty()) return;
    if (pron != "[]") brambix::DrawPronStr(&dc, pron, x, y);
    draw_rule(dc, platform::kGrey);
}

int vcDispExplain(std::int32_t offset, Canvas& dc, int x, int y) {
    if (offset == -1) {
        draw_rule(dc, platform::kGrey);
        return 0;
    }
    std::string text = detail::cut_explanation(detail::library_window(offset, kRowExplainWindow), true, true,
                                               kRowExplainWindow, kRowExplainEnd);
    if (starts_with_grade(text)) {
        if (g_show_grade) {
            // {07} shows as 7} in red before the explanation.
            std::size_t first_digit = text[1] == '0' ? 2 : 1;
            // The whole remainder is drawn first in the current colour, then its grade again in
            // red at the same point, so the explanation needs no measured offset. For "{07}" the
            // red part is 2 bytes, "7}"; for "{12}" it is 3 bytes, "12}".
            draw_current(dc, {x, y}, std::string_view(text).substr(first_digit));
            dc.draw_text({x, y}, std::string_view(text).substr(first_digit, 4 - first_digit),
                         current_in(dc, platform::kRed));
        } else {
            draw_current(dc, {x, y}, std::string_view(text).substr(4));
        }
    } else {
        draw_current(dc, {x, y}, text);
    }
    int width = width_of(dc, text);
    draw_rule(dc, platform::kGrey);
    return width;
}

void vcDrawUnderLine(Canvas& dc, platform::Colour colour) { draw_rule(dc, colour); }

void vcDispBrowseWord(std::int32_t offset, Canvas& dc, int x, int y, int& width, int& height, int letter_index) {
    std::string word;
    vcGetEnglishWordFromBook(offset, word);
    if (g_browse_upper_case) word = capitals(word);
    draw_current(dc, {x, y}, word);
    platform::Size size = dc.measure_text(word, dc.current_style().font);
    // The size reported is the measured word plus fixed extras of 40 and 13, and it is set whether
    // or not a letter is highlighted.
    width = size.width + kBrowseExtraWidth;
    height = size.height + kBrowseExtraHeight;
    // `letter_index` is a byte position in the word. A negative one, or one past the end,
    // highlights nothing. Otherwise the letter is drawn again in green over the finished word,
    // offset by the measured width of what precedes it.
    if (letter_index >= 0 && static_cast<std::size_t>(letter_index) < word.size()) {
        std::size_t at = static_cast<std::size_t>(letter_index);
        int left = x + width_of(dc, std::string_view(word).substr(0, at));
        dc.draw_text({left, y}, std::string_view(word).substr(at, char_length(word, at)),
                     current_in(dc, platform::kGreen));
    }
}

void vcDispBrowsePron(std::int32_t offset, Canvas& dc, int x, int y) {
    std::string pron = row_pron(offset);
    if (pron.empty()) return;
    // The row and card versions hand the raw text to DrawPronStr; here it is converted first and
    // drawn in the current style.
    PronConvert(pron);
    draw_current(dc, {x, y}, pron);
}

void vcDispBrowseMean(std::int32_t offset, Canvas& dc, int x, int y) {
    std::string mean;
    vcGetExplainFromBook(offset, mean);
    draw_current(dc, {x, y}, mean);
}

void vcContrast(Canvas& dc, std::string_view correct_word, std::string_view typed_word) {
    std::string correct(correct_word.substr(0, kContrastCorrectLimit));
    std::string typed(typed_word.size() > kContrastTypedLimit ? kTooLong : typed_word);
    // Padding makes missing letters visible: "cat" against "cats" is shown as "cat?" with a red
    // '?'. It also ensures `typed` is at least as long as `correct`, which the counting loop below
    // needs in order to stay inside it.
    if (typed.size() < correct.size()) typed.resize(correct.size(), '?');
    // Compares by position, not by best alignment: "recieve" against "receive" differs at bytes 3
    // and 4 only, but one letter left out early shifts everything after it. A character reaching
    // past the end of `correct` counts as different.
    auto same = [&](std::size_t i, std::size_t length) {
        return i + length <= correct.size() && correct.compare(i, length, typed, i, length) == 0;
    };
    draw_characters(dc, {kContrastOrigins.left, kContrastOrigins.top}, correct, [&](std::size_t i, std::size_t n) {
        return same(i, n) ? platform::kBlack : platform::kDarkGreen;
    });
    // The typed word as far as the correct one goes (a double-byte character kept
    // whole), then its extra letters in red.
    std::size_t compared = 0;
    while (compared < correct.size()) compared += char_length(typed, compared);
    std::string_view shown(typed);
    Point end = draw_characters(dc, {kContrastOrigins.right, kContrastOrigins.bottom}, shown.substr(0, compared),
                                [&](std::size_t i, std::size_t n) { return same(i, n) ? platform::kBlack : platform::kRed; });
    if (compared < typed.size()) dc.draw_text(end, shown.substr(compared), current_in(dc, platform::kRed));
}

// Converts in place and returns the new length plus one, the same counting as the word buffer
// exports use.
int PronConvert(std::string& text) {
    text = platform::print_face_text(text);
    return static_cast<int>(text.size()) + 1;
}

void vcDispMatchGameWord(std::int32_t offset, Canvas& dc, int, int, int w, int h, int capitals_flag) {
    if (offset == -1) return;
    std::string word = row_word(offset);
    if (capitals_flag) word = capitals(word);
    const Rect box{0, 0, w - 1, h - 1};
    // A word narrower than w - 2 is centred on one line; a wider one is wrapped. The box starts at
    // (0, 0) because the position arguments are ignored, so the canvas origin has to be the tile's
    // corner.
    unsigned layout = width_of(dc, word) < w - 2 ? platform::kTextCentre | platform::kTextVerticalCentre |
                                                       platform::kTextSingleLine
                                                 : platform::kTextCentre | platform::kTextWordBreak;
    dc.draw_text_in_rect(box, word, dc.current_style(), layout);
}

void vcDispMatchGameExplain(std::int32_t offset, Canvas& dc, int, int, int w, int h, int first_meaning_flag) {
    if (offset == -1) return;
    std::string mean;
    vcGetExplainFromBook(offset, mean);
    // Must come before drawing, as the shortened text is what gets wrapped and centred in the box.
    if (first_meaning_flag) mean = first_meaning(mean);
    dc.draw_text_in_rect({kMatchExplainLeft, kMatchExplainTop, w - 1, h - 1}, mean, dc.current_style(),
                         platform::kTextWordBreak | platform::kTextVerticalCentre);
}

void vcDispWordOnCard(std::int32_t offset, Canvas& dc, int x, int y, int w, int h) {
    std::string word;
    vcGetCardEnglishWord(offset, word);
    if (g_upper_case) word = capitals(word);
    // The choice goes by byte count and not by measured width, so the font in use does not
    // influence it. Wrapped words start 10 to the right and 15 down from the card's corner and are
    // not centred.
    if (word.size() <= kCardOneLineWord) {
        dc.draw_text_in_rect({x, y, x + w - 1, y + h - 1}, word, dc.current_style(),
                             platform::kTextCentre | platform::kTextVerticalCentre | platform::kTextSingleLine);
    } else {
        dc.draw_text_in_rect({x + kCardWrapLeft, y + kCardWrapTop, x + w - 1, y + h - 1}, word, dc.current_style(),
                             platform::kTextWordBreak);
    }
}

void vcDispPronunOnCard(std::int32_t offset, Canvas& dc, int x, int y) {
    std::string pron;
    vcGetCardPron(offset, pron);
    // "[]" is a pronunciation with nothing in it and draws nothing. Cards have no rule line.
    if (!pron.empty() && pron != "[]") brambix::DrawPronStr(&dc, pron, x, y);
}

void vcDispExplainOnCard(std::int32_t offset, Canvas& dc, int x, int y, int w, int h) {
    std::string mean;
    vcGetCardExplain(offset, mean);
    dc.draw_text_in_rect({x, y, x + w - 1, y + h - 1}, breakable(without_grades(mean)), dc.current_style(),
                         platform::kTextWordBreak);
}

void vcDispComment(std::int32_t offset, Canvas& dc, int x, int y, int w, int h) {
    std::string window = detail::library_window(offset, kCommentWindow);
    std::string_view record = window;
    std::size_t close = detail::find_char(record, ']');
    // The comment is looked for only behind the pronunciation's ']', so a record without one shows
    // none.
    if (close == std::string_view::npos) return;
    std::size_t from = close + 1;
    if (from < record.size() && record[from] == '~') ++from;  // the marker after the pronunciation, no comment
    std::size_t mark = std::min(detail::find_char(record, '~', from), detail::find_char(record, '*', from));
    std::size_t end = detail::find_char(record, '$', from);
    // The search starts behind the record's own '$', so a '$' found here opens the next record. A
    // mark after it belongs to that record and must not be shown for this one.
    if (mark == std::string_view::npos || (end != std::string_view::npos && end < mark)) return;
    // `end` is npos when the window holds no further '$'; the comment then runs to the end of the
    // window.
    std::string_view raw = record.substr(mark + 1, std::min(end, record.size()) - mark - 1);
    raw = raw.substr(0, kCommentLimit);
    std::string comment;
    for (std::size_t at = 0; at < raw.size();) {
        std::size_t length = char_length(raw, at);
        char c = raw[at];
        // The blank before each double-byte character gives the word-breaking draw a place to
        // break, as in breakable().
        if (length == 2) {
            comment += ' ';
            comment += raw.substr(at, 2);
        } else if (c == '~' || c == '*') {
            comment += ' ';
        } else if (c == '\\') {
            // "\=" becomes one blank, with the extra ++length stepping over the '='. A backslash
            // before anything else is dropped and the next character is kept.
            if (at + 1 < raw.size() && raw[at + 1] == '=') {
                comment += ' ';
                ++length;
            }
        } else {
            comment += c;
        }
        at += length;
    }
    dc.draw_text_in_rect({x, y, x + w - 1, y + h - 1}, comment, dc.current_style(), platform::kTextWordBreak);
}

int vcGetCaretPos(platform::WindowRef* window) { return window ? window->caret_position().x : 0; }

int vcExtractLetters(std::string_view word, std::string& out) {
    // Holds byte positions of ASCII letters only, so digits, hyphens and double-byte characters
    // are never blanked.
    std::vector<std::size_t> letters;
    for (std::size_t at = 0; at < word.size(); at += char_length(word, at)) {
        char c = word[at];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters.push_back(at);
    }
    out = std::string(word);
    // Without a letter the result is 0 and `out` is the unchanged word. The return also keeps
    // random_below from being asked for a number below 0 choices.
    if (letters.empty()) return 0;
    for (std::size_t at : letters) out[at] = static_cast<char>(out[at] | 0x20);  // ASCII lower case
    std::size_t chosen = letters[static_cast<std::size_t>(platform::random_below(static_cast<int>(letters.size())))];
    out[chosen] = ' ';
    // Taken from `word`, not `out`, so the letter keeps its original case: "Cat" with the first
    // letter chosen gives " at" and returns 'C'.
    return static_cast<unsigned char>(word[chosen]);
}

int vcDispExtractedWord(Canvas& dc, std::string_view text, int letter) {
    int x = 0, last_gap = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = char_length(text, at);
        std::string_view c = text.substr(at, length);
        // Every blank is a gap, including one that was already in the word before vcExtractLetters
        // blanked a letter. A `letter` of 0 shows "_", any other value shows that letter in red.
        if (c == " ") {
            last_gap = x;
            if (letter != 0) {
                std::string shown(1, static_cast<char>(letter));
                dc.draw_text({cell_left(dc, x, shown), 0}, shown, current_in(dc, platform::kRed));
            } else {
                dc.draw_text({cell_left(dc, x, "_"), 0}, "_", dc.current_style());
            }
            x += kLetterGap;
        } else {
            dc.draw_text({x, 0}, c, dc.current_style());
            x += width_of(dc, c);
        }
        at += length;
    }
    // The left edge of the last gap's cell, or 0 if there was none. It fits the `x` of
    // vcDrawCharacter, which centres a letter in the same cell width.
    return last_gap;
}

void vcDrawCharacter(Canvas& dc, int x, int letter) {
    std::string shown(1, static_cast<char>(letter));
    TextStyle style = current_in(dc, platform::kRed);
    // The background colour is set on the copied style, so only this letter gets it.
    style.background = platform::kLightYellow;
    dc.draw_text({cell_left(dc, x, shown), 0}, shown, style);
}

int vcDispSample(Canvas& dc, std::string_view text, int length, int width, int y) {
    // The clamp turns a negative length into 0 and limits one that is too large to the text's
    // size.
    text = text.substr(0, static_cast<std::size_t>(std::clamp<long long>(length, 0, text.size())));
    int line_y = y + kSampleTopMargin;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t line_end = std::min(text.find_first_of("\r\n", at), text.size());
        std::string_view line = text.substr(at, line_end - at);
        // The body runs at least once, so an empty line draws nothing yet still takes up its 18.
        // It ends because `cut` is at least 1 for a non-empty line.
        do {
            std::size_t cut = width_of(dc, line) <= width ? line.size() : sample_cut(dc, line, width);
            draw_current(dc, {0, line_y}, line.substr(0, cut));
            line_y += kSampleLineHeight;
            line.remove_prefix(cut);
        } while (!line.empty());
        at = line_end;  // past one break: CR, LF or CR LF
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    // The top of the line after the last one. With y = 0 and "ab\r\ncd" fitting the width, lines
    // are drawn at 3 and 21 and the result is 39. A break at the very end adds no line.
    return line_y;
}

void vcAdjustSampleForm(platform::WindowRef* window, platform::WindowRef* above, int right_limit) {
    if (!window || !above) return;
    Rect own = window->frame(), upper = above->frame();
    int left = upper.left;
    // Shifts the window left just enough to end at the limit: at 500 with width 200 and limit 640
    // it moves to 440. Vertically it overlaps the upper window by 4.
    if (left + own.width() > right_limit) left = right_limit - own.width();
    window->move(left, upper.bottom - kSampleWindowOverlap);
}

}  // namespace caddock
