// Caption zones by window title.
#include "common/windows/drag_zones.h"

namespace brambix {

const CaptionZone* caption_zone_for(std::string_view title) {
    // A title shorter than the limit, even an empty one, passes through whole, because substr
    // clamps the count to what is there.
    title = title.substr(0, kTitleBytesRead);
    for (const CaptionZone& zone : kCaptionZones)
        if (title.find(zone.title_piece) != std::string_view::npos) return &zone;
    return nullptr;
}

bool in_caption_zone(std::string_view title, int client_width, int x, int y) {
    const CaptionZone* zone = caption_zone_for(title);
    if (!zone) return false;
    // Counting from the right, a "Dialog" window 400 wide has its limit at 400 - 35 = 365, so x
    // 364 is inside and 365 is not.
    bool x_inside = x < (zone->x_from_right ? client_width - zone->x_limit : zone->x_limit);
    bool y_inside = y < zone->y_limit;
    return zone->either ? (x_inside || y_inside) : (x_inside && y_inside);
}

bool in_strip_caption_zone(int x, int y) { return x <= 64 || y < 8; }

}  // namespace brambix
