// Fixed group pictures by state.
#include "window-kit/group_pictures.h"

#include "window-kit/skin_root.h"

namespace window_kit::detail {

std::string fixed_group_picture(std::string_view base, bool selected, bool enabled) {
    // For example, "checkbox" selected but not enabled gives "checkbox-ds.gif".
    std::string_view ending = enabled ? (selected ? kSelectedEnding : std::string_view())
                                      : (selected ? kDisabledSelectedEnding : kDisabledEnding);
    return std::string(base) + std::string(ending) + ".gif";
}

void show_fixed_picture(PictureControl* control, const std::string& common_dir, const std::string& name) {
    // Folder and name are joined with nothing between them, so the folder must already end in a
    // separator.
    if (control) control->loadPicture(common_dir + name);
}

}  // namespace window_kit::detail
