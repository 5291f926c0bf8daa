// The program's link openers.
#include "window-kit/link_openers.h"

namespace window_kit {

namespace {
LinkOpeners& openers() {
    static LinkOpeners value;
    return value;
}
}  // namespace

void SetLinkOpeners(LinkOpeners value) { openers() = std::move(value); }

const LinkOpeners& GetLinkOpeners() { return openers(); }

}  // namespace window_kit
