// The fixed pictures of the check-box and option groups in the common folder,
// by state, and loading one into a control. Internal to the kit.
#pragma once

#include <string>
#include <string_view>

#include "window-kit/picture_control.h"

namespace window_kit::detail {

// "checkbox" or "radio", then "", "-s", "-d" or "-ds", then ".gif".
std::string fixed_group_picture(std::string_view base, bool selected, bool enabled);

// Loads common folder + name into the control when it is there; the control
// keeps its picture otherwise.
void show_fixed_picture(PictureControl* control, const std::string& common_dir, const std::string& name);

}  // namespace window_kit::detail
