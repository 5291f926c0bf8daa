// Drawing of the default skin: one palette, rounded controls, CJK captions.
#include "window-kit/skin_look.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <QFontMetrics>
#include <QPainterPath>

namespace window_kit::look {

namespace {

using S = PictureState;

constexpr int kBandMargin = 14;  // the band's text from the window's edge and its buttons
constexpr int kHeadingGap = 24;  // from the title label's text to the heading, the divider between

// The two lists differ: buttons have no disabled-and-selected picture and toggles have no pressed
// one. StatesOf hands these lists out, so a state added here also becomes a picture file for each
// control of that kind.
constexpr PictureState kButtonStates[] = {S::Normal, S::Hover, S::Pressed, S::Disabled, S::Selected};
constexpr PictureState kToggleStates[] = {S::Normal, S::Hover, S::Selected, S::Disabled, S::DisabledSelected};

// Fill (top and bottom of a gradient), frame and caption colour of one state.
struct Colours {
    // Equal top and bottom colours give a flat fill, which several of the states below use.
    QColor top, bottom, frame, text;
};

// Normal leaves the switch and takes the colours of the last return, as it does in the two
// functions that follow.
Colours button_colours(PictureState state) {
    switch (state) {
    case S::Hover: return {QColor(0x5A, 0xA5, 0xE6), QColor(0x3E, 0x8A, 0xCC), QColor(0x2F, 0x76, 0xB5), Qt::white};
    case S::Pressed: return {QColor(0x27, 0x62, 0x99), QColor(0x2F, 0x72, 0xAE), QColor(0x1F, 0x4F, 0x7D), Qt::white};
    case S::Selected: return {QColor(0x23, 0x59, 0x8A), QColor(0x23, 0x59, 0x8A), QColor(0x1A, 0x44, 0x6B), Qt::white};
    case S::Disabled:
    case S::DisabledSelected:
        return {QColor(0xDC, 0xE1, 0xE7), QColor(0xD3, 0xD9, 0xE0), QColor(0xC3, 0xCA, 0xD3), QColor(0x94, 0x9C, 0xA8)};
    case S::Normal: break;
    }
    return {QColor(0x45, 0x92, 0xD6), QColor(0x30, 0x78, 0xB8), QColor(0x2A, 0x6A, 0xA3), Qt::white};
}

// The quiet variant keeps a pale face with a blue caption; its state shows mostly in the frame and
// in a light tint.
Colours quiet_button_colours(PictureState state) {
    switch (state) {
    case S::Hover: return {QColor(0xEE, 0xF5, 0xFC), QColor(0xE2, 0xEE, 0xFA), kAccent, QColor(0x2B, 0x6C, 0xB0)};
    case S::Pressed: return {QColor(0xCF, 0xE2, 0xF4), QColor(0xDA, 0xE9, 0xF7), QColor(0x2F, 0x72, 0xAE), QColor(0x1F, 0x4F, 0x7D)};
    case S::Selected: return {QColor(0xDA, 0xE9, 0xF7), QColor(0xDA, 0xE9, 0xF7), QColor(0x2F, 0x72, 0xAE), QColor(0x1F, 0x4F, 0x7D)};
    case S::Disabled:
    case S::DisabledSelected:
        return {QColor(0xF1, 0xF3, 0xF6), QColor(0xF1, 0xF3, 0xF6), QColor(0xD5, 0xDA, 0xE0), QColor(0xA6, 0xAE, 0xB8)};
    case S::Normal: break;
    }
    return {Qt::white, QColor(0xF6, 0xF8, 0xFB), QColor(0xA3, 0xB4, 0xC8), QColor(0x2F, 0x5F, 0x8F)};
}

// Pressed shares the Normal colours, since toggles have no picture of their own for it.
Colours toggle_colours(PictureState state) {
    switch (state) {
    case S::Hover: return {QColor(0xF0, 0xF6, 0xFC), QColor(0xE6, 0xEF, 0xF9), QColor(0xB9, 0xCC, 0xE0), QColor(0x2B, 0x6C, 0xB0)};
    case S::Selected: return {Qt::white, Qt::white, QColor(0xB9, 0xCC, 0xE0), QColor(0x1F, 0x4A, 0x6E)};
    case S::Disabled: return {QColor(0xEE, 0xF1, 0xF5), QColor(0xEE, 0xF1, 0xF5), QColor(0xDA, 0xDF, 0xE6), QColor(0xB4, 0xBC, 0xC8)};
    case S::DisabledSelected: return {QColor(0xF9, 0xFA, 0xFC), QColor(0xF9, 0xFA, 0xFC), QColor(0xDA, 0xDF, 0xE6), QColor(0xA0, 0xAA, 0xB8)};
    case S::Pressed:
    case S::Normal: break;
    }
    return {QColor(0xE6, 0xEC, 0xF3), QColor(0xDC, 0xE4, 0xEE), QColor(0xC8, 0xD3, 0xE0), QColor(0x4A, 0x55, 0x68)};
}

// The background stays visible outside the rounded shapes, so it has to match what the control
// lies on: the panel, the title band, or nothing for the group pictures.
QImage blank_picture(QSize size, const QColor& background) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// A null caption draws no text. The painter's pen and font are changed and not put back, so later
// drawing must set its own.
void draw_caption(QPainter& painter, const QRectF& area, const char* caption, const QColor& colour, int pixel_size,
                  bool bold) {
    painter.setPen(colour);
    painter.setFont(CaptionFont(pixel_size, bold));
    painter.drawText(area, Qt::AlignCenter, QString::fromUtf8(caption ? caption : ""));
}

// The capture switch shows its state: the button that turns capture on
// (shown while it is off) has its caption struck through.
constexpr std::string_view kCaptureOffTag = "btEnableFinger";

// Draws a rising diagonal inset by 18% of the width and 22% of the height: in a 100 x 30 area it
// runs from (18, 23.4) to (82, 6.6). The white stroke goes first and is two pixels wider than the
// red one, which leaves a light edge that sets the red off from the caption.
void draw_struck_through(QPainter& painter, const QRectF& area) {
    const QRectF mark = area.adjusted(area.width() * 0.18, area.height() * 0.22, -area.width() * 0.18, -area.height() * 0.22);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(mark.bottomLeft(), mark.topRight());
    painter.setPen(QPen(QColor(0xD6, 0x45, 0x41), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(mark.bottomLeft(), mark.topRight());
}

QImage paint_button(const ControlRow& row, PictureState state, bool quiet) {
    QImage image = blank_picture({row.width, row.height}, kPanel);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colours c = quiet ? quiet_button_colours(state) : button_colours(state);
    // The half-pixel inset puts the centre of the one-pixel frame on pixel centres, so the line
    // stays sharp and is not cut off at the picture's edge.
    QRectF body = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool pressed = state == S::Pressed;
    // The shadow is the body moved down by one, and the face then loses its last row so that the
    // shadow shows below it. At height 30 the face ends at 28.5 instead of 29.5. Pressed and
    // disabled buttons keep the full height and look flat.
    if (!pressed && state != S::Disabled) {  // a soft shadow under a raised button
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1F, 0x4A, 0x6E, 40));
        painter.drawRoundedRect(body.translated(0, 1), 5, 5);
        body.adjust(0, 0, 0, -1);
    }
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, c.top);
    fill.setColorAt(1, c.bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(c.frame, 1));
    painter.drawRoundedRect(body, 5, 5);
    // The line stops 5 pixels from each side, which is the corner radius, so it doesn't run into
    // the curves.
    if (state == S::Hover && !quiet) {  // a light line along the top edge
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        painter.drawLine(QPointF(body.left() + 5, body.top() + 1.5), QPointF(body.right() - 5, body.top() + 1.5));
    }
    // A pressed button's caption moves one pixel right and down. The strike mark uses the same
    // area and so moves with it, and it is drawn last to lie over the text.
    QRectF text_area = body.translated(pressed ? 1 : 0, pressed ? 1 : 0);
    draw_caption(painter, text_area, row.caption, c.text, 14, false);
    if (std::string_view(row.tag ? row.tag : "") == kCaptureOffTag) draw_struck_through(painter, text_area);
    return image;
}

// The title-band buttons draw their glyph from the Tag.
void draw_title_glyph(QPainter& painter, const QRectF& box, std::string_view tag, const char* caption,
                      const QColor& colour) {
    // The glyphs are laid out around the centre of the box with a fixed reach of 5 pixels, so they
    // keep their size on larger buttons. A Tag that matches none of the names below shows its
    // caption instead.
    const QPointF centre = box.center();
    const qreal half = 5;
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (tag == "btWinClose") {
        painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
        painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    } else if (tag == "btWinMin") {
        painter.drawLine(centre + QPointF(-half, 4), centre + QPointF(half, 4));
    } else if (tag == "btWinMax") {
        painter.drawRect(QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half)));
    } else if (tag == "btWinNormal") {
        // Two overlapping windows: the front square spans (-5, -2) to (2, 5) from the centre, and
        // the open line behind it traces just the part of the rear square that the front one
        // leaves visible.
        painter.drawRect(QRectF(centre + QPointF(-half, -half + 3), QSizeF(2 * half - 3, 2 * half - 3)));
        painter.drawPolyline(QPolygonF({centre + QPointF(-half + 3, -half + 3), centre + QPointF(-half + 3, -half),
                                        centre + QPointF(half, -half), centre + QPointF(half, half - 3),
                                        centre + QPointF(half - 3, half - 3)}));
    } else if (tag == "btWinHelp") {
        draw_caption(painter, box, "?", colour, 16, true);
    } else {
        draw_caption(painter, box, caption, colour, 12, false);
    }
}

QImage paint_title_button(const ControlRow& row, PictureState state) {
    QImage image = blank_picture({row.width, row.height}, kTitleBand);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::string_view tag = row.tag ? row.tag : "";
    const bool close = tag == "btWinClose";
    // A default QColor is invalid, and that is the mark for "no plate": Normal and Disabled leave
    // it so, and their glyph lies straight on the title band. The close button gets red plates,
    // the others blue.
    QColor plate;
    if (state == S::Hover) plate = close ? QColor(0xD6, 0x45, 0x41) : QColor(0x3D, 0x76, 0xA6);
    if (state == S::Pressed || state == S::Selected) plate = close ? QColor(0xAE, 0x30, 0x2C) : QColor(0x1E, 0x4A, 0x6F);
    QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (plate.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(plate);
        painter.drawRoundedRect(box, 4, 4);
    }
    QColor glyph = state == S::Disabled ? QColor(0x70, 0x90, 0xAE) : state == S::Normal ? QColor(0xE4, 0xEE, 0xF7) : Qt::white;
    // Only the pressed glyph shifts, by one pixel downwards; the plate stays in place.
    draw_title_glyph(painter, box.translated(0, state == S::Pressed ? 1 : 0), tag, row.caption, glyph);
    return image;
}

QImage paint_toggle(const ControlRow& row, PictureState state) {
    QImage image = blank_picture({row.width, row.height}, kPanel);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colours c = toggle_colours(state);
    const qreal radius = 6;
    // Unlike the buttons, the bottom edge isn't inset, so the tab's sides run down to the
    // picture's last row and meet what lies below.
    QRectF r = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, 0);
    // The path is never closed. Filling closes it by itself, but the pen follows only the drawn
    // segments, so no frame line appears along the bottom. Each rounded corner is a curve with the
    // rectangle's corner as its control point.
    QPainterPath tab;  // rounded at the top, open at the bottom
    tab.moveTo(r.bottomLeft());
    tab.lineTo(r.left(), r.top() + radius);
    tab.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    tab.lineTo(r.right() - radius, r.top());
    tab.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    tab.lineTo(r.bottomRight());
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, c.top);
    fill.setColorAt(1, c.bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(c.frame, 1));
    painter.drawPath(tab);
    const bool selected = state == S::Selected || state == S::DisabledSelected;
    if (selected) {  // the accent bar of the selected tab
        painter.setPen(Qt::NoPen);
        // The bar turns grey when the selected tab is disabled, so the selection can still be
        // seen.
        painter.setBrush(state == S::Selected ? kAccent : QColor(0xC3, 0xCC, 0xD8));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(r.left() + 1, r.top() + 0.5, r.width() - 2, 4), 2, 2);
        painter.drawPath(bar);
    }
    // Lowering the top of the area by 2 moves the centred caption of a selected tab down by 1,
    // away from the bar. Bold is used only while the tab is also enabled.
    draw_caption(painter, r.adjusted(0, selected ? 2 : 0, 0, 0), row.caption, c.text, 14, state == S::Selected);
    return image;
}

}  // namespace

// The ending becomes part of the picture's file name, so each state needs its own or one picture
// would overwrite another. Normal has none and is stored under the plain Tag.
std::string_view EndingOf(PictureState state) {
    switch (state) {
    case S::Hover: return "-a";
    case S::Pressed: return "-p";
    case S::Disabled: return "-d";
    case S::Selected: return "-s";
    case S::DisabledSelected: return "-ds";
    case S::Normal: break;
    }
    return "";
}

// The spans refer to constant arrays and stay valid for the whole run. An empty span means the
// kind has no pictures per control; check boxes and options fall under it because they share the
// group pictures.
std::span<const PictureState> StatesOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::QuietButton:
    case ControlKind::TitleButton: return kButtonStates;
    case ControlKind::Toggle: return kToggleStates;
    default: return {};
    }
}

// The size is in pixels, not points, so text keeps its size in the fixed-size pictures whatever
// the screen's resolution.
QFont CaptionFont(int pixel_size, bool bold) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Kinds that have no drawing give a null image, so callers have to expect one.
QImage PaintControl(const ControlRow& row, PictureState state) {
    switch (row.kind) {
    case ControlKind::Button: return paint_button(row, state, false);
    case ControlKind::QuietButton: return paint_button(row, state, true);
    case ControlKind::TitleButton: return paint_title_button(row, state);
    case ControlKind::Toggle: return paint_toggle(row, state);
    case ControlKind::Checkbox:
    case ControlKind::Option:
        // The state is split into two flags: DisabledSelected becomes selected and not enabled,
        // while Hover and Pressed look the same as Normal.
        return PaintGroupPicture(row.kind == ControlKind::Option,
                                 state == S::Selected || state == S::DisabledSelected,
                                 state != S::Disabled && state != S::DisabledSelected);
    default: return {};
    }
}

// The ground is transparent, so the same picture can lie on any background. The dot and the tick
// below have fixed coordinates that don't follow kGroupPictureSize; a new size means new numbers
// there.
QImage PaintGroupPicture(bool option, bool selected, bool enabled) {
    const int n = kGroupPictureSize;
    QImage image = blank_picture({n, n}, Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(0, 0, n, n).adjusted(1, 1, -1, -1);
    QColor frame = !enabled ? QColor(0xC3, 0xCA, 0xD3) : selected ? QColor(0x2F, 0x76, 0xB5) : QColor(0x86, 0x97, 0xAD);
    QColor face = !enabled ? QColor(0xEC, 0xEF, 0xF3) : Qt::white;
    QColor mark = enabled ? kAccent : QColor(0xAE, 0xB8, 0xC4);
    painter.setPen(QPen(frame, 1.2));
    if (option) {
        painter.setBrush(face);
        painter.drawEllipse(r);
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mark);
            painter.drawEllipse(r.center(), 3.6, 3.6);
        }
    } else {
        painter.setBrush(selected ? mark : face);
        // For an enabled box this repeats the frame colour already chosen. It matters for a
        // disabled one, whose frame takes the colour of its fill instead of the lighter disabled
        // frame.
        if (selected) painter.setPen(QPen(enabled ? QColor(0x2F, 0x76, 0xB5) : QColor(0xAE, 0xB8, 0xC4), 1.2));
        painter.drawRoundedRect(r, 3, 3);
        if (selected) {
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(QPolygonF({QPointF(4.2, 8.2), QPointF(7, 11), QPointF(11.8, 5.2)}));
        }
    }
    return image;
}

// HeadingArea measures the title with this font, so the title label has to be drawn with it too,
// or the gap before the heading will be wrong.
QFont TitleFont() { return CaptionFont(15, true); }
QFont HeadingFont() { return CaptionFont(14, false); }

// Finds the first label that lies wholly inside the title band; one that reaches below it doesn't
// count. The result points into `rows` and is valid only as long as they are, and it is null when
// no label fits.
const ControlRow* BandTitleRow(std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows)
        if (row.kind == ControlKind::Label && row.top >= 0 && row.top + row.height <= kTitleBandHeight) return &row;
    return nullptr;
}

// The heading gets the space between the title's text and the leftmost title button. With a title
// at 14 whose text is 80 wide in a 200 wide label, left is 14 + 80 + 24 = 118. In a 600 wide
// window with buttons at 510 and 540, right is 510 - 14 = 496, so the area is 378 wide.
QRect HeadingArea(int width, std::span<const ControlRow> rows) {
    int left = kBandMargin;
    if (const ControlRow* title = BandTitleRow(rows)) {
        const int text = QFontMetrics(TitleFont()).horizontalAdvance(QString::fromUtf8(title->caption ? title->caption : ""));
        // The text's width counts, not the label's, so a wide label with a short title leaves no
        // hole. The label's width is the limit when the text is longer.
        left = title->left + std::min(text, title->width) + kHeadingGap;
    }
    int right = width - kBandMargin;
    for (const ControlRow& row : rows)
        if (row.kind == ControlKind::TitleButton) right = std::min(right, row.left - kBandMargin);
    // When title and buttons leave no room, the width becomes 0 instead of negative.
    return QRect(left, 0, std::max(0, right - left), kTitleBandHeight);
}

// Paints from back to front: the ground, the white panels, the title band, the heading and at last
// the border. A panel that reaches into the band is therefore covered by it.
void PaintWindowBackground(QPainter& painter, QSize size, const char* heading, std::span<const ControlRow> rows) {
    const QRect all(QPoint(0, 0), size);
    painter.fillRect(all, kPanel);
    for (const ControlRow& row : rows) {
        if (row.kind != ControlKind::Panel) continue;
        // Save and restore keep antialiasing and the panel's pen and brush inside this loop, so
        // the straight lines of the band and border stay sharp.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xC8, 0xD3, 0xE0), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(row.left + 0.5, row.top + 0.5, row.width - 1, row.height - 1), 3, 3);
        painter.restore();
    }
    QRect band(0, 0, size.width(), kTitleBandHeight);
    painter.fillRect(band, kTitleBand);
    painter.fillRect(QRect(0, kTitleBandHeight, size.width(), 1), kWindowBorder);
    if (heading && *heading) {
        // With a title present, a one-pixel divider stands in the middle of the gap: for an area
        // that starts at 118 it is at 106, and it stays 10 pixels clear of the band's top and
        // bottom.
        const QRect area = HeadingArea(size.width(), rows);
        if (BandTitleRow(rows))
            painter.fillRect(QRect(area.left() - kHeadingGap / 2, 10, 1, kTitleBandHeight - 20), kBandDivider);
        painter.setPen(kHeadingText);
        painter.setFont(HeadingFont());
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(heading));
    }
    painter.setPen(kWindowBorder);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle's size, so
    // without the -1 they would fall outside the window. Coming last, the border also lies over
    // the band's ends.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

}  // namespace window_kit::look
