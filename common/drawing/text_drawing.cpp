// Text measuring and drawing on a canvas.
#include "common/drawing/text_drawing.h"

namespace brambix {

namespace {

bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool is_word_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '\'';
}

int width_of(platform::Canvas& canvas, std::string_view text) {
    return canvas.measure_text(text, canvas.current_style().font).width;
}

// Whether the high byte at `at` is the second byte of a double-byte character:
// high bytes pair up from the end of their run backwards, a run ending at the
// first byte that is not high (or at `end`).
bool is_second_byte(std::string_view text, std::size_t at, std::size_t end) {
    std::size_t run_end = at;
    while (run_end < end && is_high(text[run_end])) ++run_end;
    return (run_end - at) % 2 == 1;
}

// The length of a line break at `at` (CR LF, a lone CR or a lone LF), 0 when none.
std::size_t line_break_length(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    return text[at] == '\n' ? 1 : 0;
}

// Where the piece of a line too wide for the limit ends (exclusive) and where
// the next line starts.
struct Break {
    std::size_t piece_end;
    std::size_t next;
};

Break break_line(platform::Canvas& canvas, std::string_view text, std::size_t start, std::size_t line_end,
                 int limit) {
    // Shortened one byte at a time until it fits; one byte stays even when
    // nothing fits, so every line makes progress.
    std::size_t fit = line_end - 1;
    while (fit > start + 1 && width_of(canvas, text.substr(start, fit - start)) > limit) --fit;
    std::size_t left_out = fit;
    if (is_high(text[left_out])) {
        if (is_second_byte(text, left_out, line_end)) return {left_out + 1, left_out + 1};  // the character whole
        return {left_out, left_out};
    }
    std::size_t other = left_out;
    while (other > start && is_word_byte(text[other])) --other;
    if (other > start) return {other + 1, other + 1};  // after the last blank or sign that fits
    return {left_out, left_out};                        // one long word: cut where it stops fitting
}

}  // namespace

int vcGetStringHeight(platform::Canvas* canvas, std::optional<std::string_view> text) {
    if (!canvas) return 0;
    return canvas->measure_text(text.value_or(kLineHeightSample), canvas->current_style().font).height;
}

int vcGetTextWidth(platform::Canvas* canvas, std::string_view text) {
    return canvas ? width_of(*canvas, text) : 0;
}

int vcGetStringWidth(platform::Canvas* canvas, std::string_view text) { return vcGetTextWidth(canvas, text); }

std::string_view vcInitDrawTextObj(DrawTextObj& record, std::string_view text) {
    record.text = text;
    return text;
}

void vcDrawLongText(DrawTextObj& record) {
    if (!record.canvas) return;
    platform::Canvas& canvas = *record.canvas;
    std::string_view text = record.text;
    const int start_y = record.y;
    int y = record.y;
    std::size_t start = 0;
    for (;;) {
        std::size_t line_end = start;
        while (line_end < text.size() && text[line_end] != '\r' && text[line_end] != '\n') ++line_end;
        std::string_view line = text.substr(start, line_end - start);

        if (line_end - start <= 1 || width_of(canvas, line) <= record.width_limit) {
            if (!line.empty()) canvas.draw_text({record.x, y}, line, canvas.current_style());
            std::size_t next = line_end + line_break_length(text, line_end);
            if (next >= text.size()) {
                record.height_used = y + record.line_height - start_y;
                return;
            }
            y += record.line_height;
            start = next;
            continue;
        }

        Break piece = break_line(canvas, text, start, line_end, record.width_limit);
        canvas.draw_text({record.x, y}, text.substr(start, piece.piece_end - start), canvas.current_style());
        y += record.line_height;
        // A piece that took the rest of its line also takes the line break, so
        // no empty line follows it.
        if (piece.next == line_end) piece.next += line_break_length(text, line_end);
        if (piece.next >= text.size()) {
            record.height_used = y + record.line_height - start_y;
            return;
        }
        start = piece.next;
    }
}

void DrawPronStr(platform::Canvas* canvas, std::string_view text, int x, int y) {
    if (!canvas) return;
    platform::TextStyle style = canvas->current_style();
    style.font = platform::Font{std::string(kPhoneticFace), 0, true, false};
    canvas->draw_text({x, y}, text, style);
}

void vcDrawLineBackground(platform::Canvas* canvas, int width, int bottom, int step, platform::Colour colour) {
    if (!canvas || step <= 0) return;
    for (long long y = step; y <= bottom; y += step)
        canvas->draw_line({0, static_cast<int>(y)}, {width, static_cast<int>(y)}, colour, 1);
}

}  // namespace brambix
