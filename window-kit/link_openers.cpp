// The program's link openers, brambix's shell openers unless replaced.
#include "window-kit/link_openers.h"

#include "common/system/desktop_open.h"

namespace window_kit {

namespace {
LinkOpeners& openers() {
    // Built at first use, so it is ready even for callers during static initialisation.
    // SetLinkOpeners assigns into this same object, so references from GetLinkOpeners see the new
    // openers.
    static LinkOpeners value = DesktopLinkOpeners();
    return value;
}
}  // namespace

LinkOpeners DesktopLinkOpeners() {
    // Order follows the struct's fields.
    return {
        [](const std::string& url) { brambix::vcHttpPage(url); },
        [](const std::string& help_path) { brambix::vcHtmlHelp(help_path); },
        [](const std::string& address) { brambix::vcSendMailTo(address, ""); },
    };
}

void SetLinkOpeners(LinkOpeners value) { openers() = std::move(value); }

const LinkOpeners& GetLinkOpeners() { return openers(); }

}  // namespace window_kit
