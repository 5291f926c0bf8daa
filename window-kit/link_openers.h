// What a link label opens, through the shell openers of brambix: a web page
// (vcHttpPage), a help page (vcHtmlHelp, "file.chm" or "file.chm::htmlsrc/x.htm")
// and a mail to an address (vcSendMailTo without a subject). The program installs
// them once at start; until then a link does nothing. Texts are GBK suite text.
#pragma once

#include <functional>
#include <string>

#include "window-kit/api.h"

namespace window_kit {

struct LinkOpeners {
    std::function<void(const std::string& url)> http_page;
    std::function<void(const std::string& help_path)> html_help;
    std::function<void(const std::string& address)> send_mail_to;
};

WINDOW_KIT_API void SetLinkOpeners(LinkOpeners openers);
WINDOW_KIT_API const LinkOpeners& GetLinkOpeners();

}  // namespace window_kit
