// Outside pages through the web-page opener.
#include "programs/common/outside_page.h"

#include <string>

#include "common/system/desktop_open.h"
#include "platform/paths/paths.h"
#include "window-kit/link_openers.h"

bool OpenOutsidePage(std::string_view address) {
    const std::string url = brambix::desktop_detail::browser_url(address);
    auto has_scheme = [&url](std::string_view scheme) {
        return url.size() > scheme.size() && platform::equal_ignoring_ascii_case(std::string_view(url).substr(0, scheme.size()), scheme);
    };
    if (!has_scheme("http://") && !has_scheme("https://")) return false;
    const auto& opener = window_kit::GetLinkOpeners().http_page;
    if (!opener) return false;
    opener(std::string(address));
    return true;
}
