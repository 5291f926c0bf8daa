// Drawing the libraries' canvas calls with a QPainter.
#include "common/windows/qt_canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "common/windows/qt_text.h"

namespace brambix {

namespace {

// The desktop's system colour indexes the libraries use, and their palette roles.
struct SystemColour {
    unsigned index;
    QPalette::ColorRole role;
};
constexpr SystemColour kSystemColours[] = {
    {1, QPalette::Window},       // the desktop
    {5, QPalette::Base},         // window background
    {8, QPalette::WindowText},   // window text
    {15, QPalette::Button},      // button face
    {18, QPalette::ButtonText},  // button text
};

// The canvas rectangle is stored as edges while QRect takes a corner and a size, so the width and
// height are passed rather than right and bottom.
QRect qt_rect(const platform::Rect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {}

QColor QtCanvas::qt_colour(platform::Colour colour) {
    // A system colour carries its index in the low byte: 0x8000000F gives 15, which the table ties
    // to the palette's Button role. Other values are split into red, green and blue.
    if (platform::is_system_colour(colour)) {
        unsigned index = colour & 0xFF;
        for (const SystemColour& system : kSystemColours)
            if (system.index == index) return QGuiApplication::palette().color(system.role);
        // An index that is not in the table is drawn in the window text colour, so every system
        // colour yields something visible in the palette.
        return QGuiApplication::palette().color(QPalette::WindowText);
    }
    return QColor(platform::red_of(colour), platform::green_of(colour), platform::blue_of(colour));
}

QFont QtCanvas::qt_font(const platform::Font& font) const {
    // The fallback replaces the whole font, not just its face: size, bold and italic then come
    // from the current style too. A bold request of size 0 for a missing face, with a plain
    // current font of size 11, ends up plain at 11 points.
    platform::Font chosen = font;
    if (!chosen.face.empty() && !QFontDatabase::families().contains(windows_detail::to_qstring(chosen.face))) {
        chosen = current_style().font;
        // The current font's own face may be missing as well; clearing it leaves the painter's
        // family in place while the current size and weight still apply.
        if (!chosen.face.empty() && !QFontDatabase::families().contains(windows_detail::to_qstring(chosen.face)))
            chosen.face.clear();
    }
    // Starting from the painter's font lets an empty face or a size of 0 keep the painter's own
    // value.
    QFont qt = painter_.font();
    if (!chosen.face.empty()) qt.setFamily(windows_detail::to_qstring(chosen.face));
    if (chosen.size > 0) qt.setPointSize(chosen.size);
    qt.setBold(chosen.bold);
    qt.setItalic(chosen.italic);
    return qt;
}

void QtCanvas::draw_text(platform::Point at, std::string_view gbk, const platform::TextStyle& style) {
    QFont font = qt_font(style.font);
    QFontMetrics metrics(font);
    QString text = windows_detail::to_qstring(gbk);
    // The font and pen set below are undone by the restore, so the caller's painter state survives
    // the call.
    painter_.save();
    // The background goes down before the text, which it would otherwise cover. It spans the
    // text's advance width and the full line height from the given corner.
    if (style.background)
        painter_.fillRect(QRect(at.x, at.y, metrics.horizontalAdvance(text), metrics.height()),
                          qt_colour(*style.background));
    painter_.setFont(font);
    painter_.setPen(qt_colour(style.colour));
    // Qt places text by its baseline, so the ascent is added to make the point the top-left
    // corner: y 50 with an ascent of 12 puts the baseline at 62.
    painter_.drawText(QPoint(at.x, at.y + metrics.ascent()), text);
    painter_.restore();
}

platform::Size QtCanvas::measure_text(std::string_view gbk, const platform::Font& font) {
    // Uses the same font choice as draw_text, fallback included, so the size measured is the size
    // that gets drawn and filled.
    QFontMetrics metrics(qt_font(font));
    return {metrics.horizontalAdvance(windows_detail::to_qstring(gbk)), metrics.height()};
}

void QtCanvas::draw_line(platform::Point from, platform::Point to, platform::Colour colour, int pen_width) {
    painter_.save();
    painter_.setPen(QPen(qt_colour(colour), pen_width));
    painter_.drawLine(from.x, from.y, to.x, to.y);
    painter_.restore();
}

void QtCanvas::fill_rect(const platform::Rect& rect, platform::Colour colour) {
    painter_.fillRect(qt_rect(rect), qt_colour(colour));
}

int QtCanvas::draw_text_in_rect(const platform::Rect& rect, std::string_view gbk, const platform::TextStyle& style,
                                unsigned layout) {
    // Left and top are the defaults when the centring bits are absent; the word-break and
    // single-line bits are then added independently.
    int flags = (layout & platform::kTextCentre) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (layout & platform::kTextVerticalCentre) ? Qt::AlignVCenter : Qt::AlignTop;
    if (layout & platform::kTextWordBreak) flags |= Qt::TextWordWrap;
    if (layout & platform::kTextSingleLine) flags |= Qt::TextSingleLine;
    QString text = windows_detail::to_qstring(gbk);
    painter_.save();
    painter_.setFont(qt_font(style.font));
    // The bounds depend on the painter's font, so the font must be set first. They cover the
    // laid-out text, not the whole rectangle, and can be larger than it when the text does not
    // fit.
    QRect bounds = painter_.boundingRect(qt_rect(rect), flags, text);
    if (style.background) painter_.fillRect(bounds, qt_colour(*style.background));
    painter_.setPen(qt_colour(style.colour));
    painter_.drawText(qt_rect(rect), flags, text);
    painter_.restore();
    // The height the text needs, which a caller can compare with the rectangle's or use to place
    // what follows.
    return bounds.height();
}

}  // namespace brambix
