// Which part of a borderless window drags it: the first title piece found in the
// window's title chooses a caption zone in client pixels. Pure rules, no Qt.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/api.h"

namespace brambix {

struct CaptionZone {
    std::string_view title_piece;
    int x_limit;             // x < x_limit (or x < width - x_limit when from_right)
    bool x_from_right;
    int y_limit;             // y < y_limit
    bool either;             // true: x or y inside; false: both
};

// Looked for in this order; the first piece found in the title wins.
inline constexpr CaptionZone kCaptionZones[] = {
    {"Dialog", 35, true, 30, false},        // dialogs: the top strip, without the close button
    {"Ombrel", 507, false, 21, false},      // the dictionary window
    {"Kalvo", 715, false, 60, false},       // the main window (and the card program's)
    {"Orvenda", 68, false, 8, true},        // the strip: its left end or its top edge
    {"Zumbrevalt", 400, false, 40, false},  // the quiz window
};

// Only this many bytes of a title are read.
inline constexpr std::size_t kTitleBytesRead = 89;

// The zone a title chooses, null for none.
BRAMBIX_API const CaptionZone* caption_zone_for(std::string_view title);
// Whether a client point of a window with that title and client width drags it.
BRAMBIX_API bool in_caption_zone(std::string_view title, int client_width, int x, int y);
// The strip's own variant: x at most 64 or y below 8, whatever the title.
BRAMBIX_API bool in_strip_caption_zone(int x, int y);

}  // namespace brambix
