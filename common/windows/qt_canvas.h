// The canvas of platform/ui over a QPainter: the window kit and the programs
// hand it to the drawing routines of the libraries. Text is GBK and is drawn
// with its top-left corner at the given point. A font face the system lacks
// (the phonetic face before it is added) is drawn in the canvas's current font;
// size 0 means the face's default size. System colours come from the palette.
#pragma once

#include <QFont>

#include "common/api.h"
#include "platform/ui/canvas.h"

class QPainter;

namespace brambix {

class BRAMBIX_API QtCanvas final : public platform::Canvas {
public:
    explicit QtCanvas(QPainter& painter);

    void draw_text(platform::Point at, std::string_view gbk, const platform::TextStyle& style) override;
    platform::Size measure_text(std::string_view gbk, const platform::Font& font) override;
    void draw_line(platform::Point from, platform::Point to, platform::Colour colour, int pen_width) override;
    void fill_rect(const platform::Rect& rect, platform::Colour colour) override;
    int draw_text_in_rect(const platform::Rect& rect, std::string_view gbk, const platform::TextStyle& style,
                          unsigned layout) override;

    // The Qt font a canvas font stands for (with the fallback above).
    QFont qt_font(const platform::Font& font) const;
    // The Qt colour of a canvas colour.
    static QColor qt_colour(platform::Colour colour);

private:
    QPainter& painter_;
};

}  // namespace brambix
