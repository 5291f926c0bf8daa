// The look of the default skin, in one place: colours, fonts, the pictures of
// every control state, and the window background. The skin generator draws the
// skin files with it; the form builder draws the controls' design pictures with
// it, so a window stays readable even where a skin file is missing.
#pragma once

#include <span>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>

#include "window-kit/api.h"
#include "window-kit/tables/window_table.h"

namespace window_kit::look {

inline constexpr int kTitleBandHeight = 34;
inline constexpr int kGroupPictureSize = 16;  // check boxes and options

inline const QColor kTitleBand{0x2B, 0x5F, 0x8A};
inline const QColor kTitleText{0xFF, 0xFF, 0xFF};
inline const QColor kHeadingText{0xDC, 0xE8, 0xF3};  // the band's heading, a step quieter
inline const QColor kBandDivider{0x5C, 0x88, 0xAE};
inline const QColor kWindowBorder{0x1F, 0x4A, 0x6E};
inline const QColor kPanel{0xF3, 0xF6, 0xFA};
inline const QColor kText{0x2D, 0x37, 0x48};
inline const QColor kMutedText{0x8A, 0x94, 0xA6};
inline const QColor kLinkText{0x2B, 0x6C, 0xB0};
inline const QColor kAccent{0x3B, 0x82, 0xC4};

enum class PictureState { Normal, Hover, Pressed, Disabled, Selected, DisabledSelected };

// The ending of a state's picture name ("", "-a", "-p", "-d", "-s", "-ds").
WINDOW_KIT_API std::string_view EndingOf(PictureState state);
// The states the skin has pictures for, by kind (none for labels and the group
// pictures, which are the fixed common files).
WINDOW_KIT_API std::span<const PictureState> StatesOf(ControlKind kind);

// The font of captions and labels.
WINDOW_KIT_API QFont CaptionFont(int pixel_size = 14, bool bold = false);

// A button's or tab's picture in one state, at the row's size.
WINDOW_KIT_API QImage PaintControl(const ControlRow& row, PictureState state);
// A check box's or option's picture (transparent around the mark).
WINDOW_KIT_API QImage PaintGroupPicture(bool option, bool selected, bool enabled);

// The title style of every titled window, in one place. The band carries the
// window's title label (a Label row that lies inside the band, such as
// "Tarvin英语"), white and bold at its place; the window's heading follows it
// on the band after a thin divider, and stops before the band's buttons.
WINDOW_KIT_API QFont TitleFont();
WINDOW_KIT_API QFont HeadingFont();
// The title label's row: the first Label row inside the band; nullptr for none.
WINDOW_KIT_API const ControlRow* BandTitleRow(std::span<const ControlRow> rows);
// Where the heading is drawn (left-aligned, vertically centred) on a band of
// `width` pixels.
WINDOW_KIT_API QRect HeadingArea(int width, std::span<const ControlRow> rows);

// The background of a skinned window: the title band with its heading, the
// panel, the Panel rows of its table, the frame.
WINDOW_KIT_API void PaintWindowBackground(QPainter& painter, QSize size, const char* heading,
                                          std::span<const ControlRow> rows = {});

}  // namespace window_kit::look
