// A canvas for tests: records every call in order and measures by a fixed rule,
// so layouts are testable without pixels: every byte is `advance` pixels wide
// (a double-byte GBK character therefore two advances), every line
// `line_height` pixels tall, whatever the font. Text in a rectangle wraps at
// blanks (and at CR, LF or CR LF) to the rectangle's width; a word wider than
// the rectangle stands on a line of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/canvas.h"

namespace platform {

struct CanvasCall {
    enum class Kind { Text, Measure, Line, Fill, TextInRect };
    Kind kind = Kind::Text;
    Point at;                        // Text: origin; Line: start
    Point to;                        // Line: end
    Rect rect;                       // Fill, TextInRect
    std::string text;                // Text, Measure, TextInRect
    TextStyle style;                 // Text, TextInRect; Measure: the font only
    Colour colour = kBlack;          // Line, Fill
    int pen_width = 0;               // Line
    unsigned layout = 0;             // TextInRect
    std::vector<std::string> lines;  // TextInRect: the lines as laid out
};

class RecordingCanvas final : public Canvas {
public:
    static constexpr int kDefaultAdvance = 8;
    static constexpr int kDefaultLineHeight = 16;

    explicit RecordingCanvas(int advance = kDefaultAdvance, int line_height = kDefaultLineHeight)
        : advance_(advance), line_height_(line_height) {}

    void draw_text(Point at, std::string_view gbk, const TextStyle& style) override {
        CanvasCall& call = record(CanvasCall::Kind::Text);
        call.at = at;
        call.text = std::string(gbk);
        call.style = style;
    }

    Size measure_text(std::string_view gbk, const Font& font) override {
        CanvasCall& call = record(CanvasCall::Kind::Measure);
        call.text = std::string(gbk);
        call.style.font = font;
        return {width_of(gbk), line_height_};
    }

    void draw_line(Point from, Point to, Colour colour, int pen_width) override {
        CanvasCall& call = record(CanvasCall::Kind::Line);
        call.at = from;
        call.to = to;
        call.colour = colour;
        call.pen_width = pen_width;
    }

    void fill_rect(const Rect& rect, Colour colour) override {
        CanvasCall& call = record(CanvasCall::Kind::Fill);
        call.rect = rect;
        call.colour = colour;
    }

    int draw_text_in_rect(const Rect& rect, std::string_view gbk, const TextStyle& style, unsigned layout) override {
        CanvasCall& call = record(CanvasCall::Kind::TextInRect);
        call.rect = rect;
        call.text = std::string(gbk);
        call.style = style;
        call.layout = layout;
        call.lines = lay_out(gbk, rect.width(), layout);
        return static_cast<int>(call.lines.size()) * line_height_;
    }

    int width_of(std::string_view gbk) const { return static_cast<int>(gbk.size()) * advance_; }
    int line_height() const { return line_height_; }

    // The texts drawn (at a point or in a rectangle), in order.
    std::vector<std::string> drawn_texts() const {
        std::vector<std::string> texts;
        for (const CanvasCall& call : calls) {
            if (call.kind == CanvasCall::Kind::Text || call.kind == CanvasCall::Kind::TextInRect) {
                texts.push_back(call.text);
            }
        }
        return texts;
    }

    std::vector<CanvasCall> calls;

private:
    CanvasCall& record(CanvasCall::Kind kind) {
        calls.emplace_back();
        calls.back().kind = kind;
        return calls.back();
    }

    std::vector<std::string> lay_out(std::string_view text, int width, unsigned layout) const {
        if (layout & kTextSingleLine) {
            std::string line;
            for (char c : text) {
                if (c != '\r' && c != '\n') line += c;
            }
            return {line};
        }
        std::vector<std::string> lines;
        for (std::string_view paragraph : split_paragraphs(text)) {
            if (!(layout & kTextWordBreak)) {
                lines.emplace_back(paragraph);
                continue;
            }
            std::string line;
            for (std::string_view word : split_words(paragraph)) {
                const std::string joined = line.empty() ? std::string(word) : line + ' ' + std::string(word);
                if (!line.empty() && width_of(joined) > width) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = joined;
                }
            }
            lines.push_back(line);
        }
        return lines;
    }

    static std::vector<std::string_view> split_paragraphs(std::string_view text) {
        std::vector<std::string_view> paragraphs;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') continue;
            paragraphs.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        paragraphs.push_back(text.substr(start));
        return paragraphs;
    }

    static std::vector<std::string_view> split_words(std::string_view paragraph) {
        std::vector<std::string_view> words;
        std::size_t start = 0;
        while (start < paragraph.size()) {
            const std::size_t blank = paragraph.find(' ', start);
            const std::size_t end = blank == std::string_view::npos ? paragraph.size() : blank;
            if (end > start) words.push_back(paragraph.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }

    int advance_;
    int line_height_;
};

}  // namespace platform
