// What a link label opens: a web page, a help page ("file.chm" or
// "file.chm::htmlsrc/x.htm") and a mail to an address. By default the shell
// openers of brambix (vcHttpPage, vcHtmlHelp, vcSendMailTo without a subject);
// tests put recorders in their place. An opener left empty does nothing. Texts
// are GBK suite text.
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
// The openers of brambix, in place again.
WINDOW_KIT_API LinkOpeners DesktopLinkOpeners();

}  // namespace window_kit
