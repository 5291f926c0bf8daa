// Pages, mail, text files and help topics in the user's own programs, through
// the desktop's opener with one argument (never a shell, so nothing in a URL,
// address or path can change what runs).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Opens a help topic "<name>.chm::<page>" (or "<name>.chm" alone, its
// "index.htm" or else "htmlsrc/index.htm") as the page
// <installation>/help/<name>/<page> in the browser. Non-zero when opened; 0 when
// the page is missing, names anything outside its help folder, or cannot be
// opened (the learner is told when the desktop cannot open it).
BRAMBIX_API std::intptr_t vcHtmlHelp(std::string_view help_path);

// Opens an http, https, file or mailto URL (an address without a scheme, such as
// "www.x.cn/a", is taken as http) in the default browser; 0, or -1 when the URL
// is refused or the browser cannot be started (which the learner is told).
BRAMBIX_API int vcHttpPage(std::string_view url);

// Opens the default mail program on "mailto:<address>[?subject=<subject>]", both
// percent-encoded (an empty subject adds nothing); 0, or -1 when it cannot be started.
BRAMBIX_API int vcSendMailTo(std::string_view address, std::string_view subject);

// Opens a text file in the user's viewer: the start's result (above 31 when
// started); when there is no viewer to start, shows so and returns the box's answer.
BRAMBIX_API int vcDispFileInWordpad(std::string_view file_path);

namespace desktop_detail {
// The help page a help path names (a POSIX path), "" when it is refused.
BRAMBIX_API std::string help_page_path(std::string_view help_path);
// The URL vcHttpPage hands on, "" when refused.
BRAMBIX_API std::string browser_url(std::string_view url);
// The URL vcSendMailTo hands on.
BRAMBIX_API std::string mail_url(std::string_view address, std::string_view subject);
}  // namespace desktop_detail

}  // namespace brambix
