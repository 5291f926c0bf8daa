// Starting the desktop's opener.
#include "common/system/launch.h"

#include <chrono>

#include "platform/notify/notify.h"
#include "platform/process/process.h"

namespace brambix::system_detail {

int start_result_code(int process_result) {
    switch (process_result) {
        case platform::kProcessStarted: return kStartedResult;
        case platform::kProgramMissing: return kStartFileNotFound;
        case platform::kProgramNotExecutable: return kStartAccessDenied;
        default: return kStartOutOfResources;
    }
}

namespace {

// How long the opener is watched: its own failures ("no method available")
// come within a fraction of this, while a browser it runs in the foreground
// keeps it going for as long as the browser runs.
constexpr auto kOpenerWatch = std::chrono::milliseconds(1500);

// 无法用系统的默认程序打开它：请确认本机装有浏览器和 xdg-open（软件包 xdg-utils）。
constexpr std::string_view kOpenerFailedText =
    "\xCE\xDE\xB7\xA8\xD3\xC3\xCF\xB5\xCD\xB3\xB5\xC4\xC4\xAC\xC8\xCF\xB3\xCC\xD0\xF2\xB4\xF2\xBF\xAA\xCB\xFC"
    "\xA3\xBA\xC7\xEB\xC8\xB7\xC8\xCF\xB1\xBE\xBB\xFA\xD7\xB0\xD3\xD0\xE4\xAF\xC0\xC0\xC6\xF7\xBA\xCD xdg-open"
    "\xA3\xA8\xC8\xED\xBC\xFE\xB0\xFC xdg-utils\xA3\xA9\xA1\xA3";

}  // namespace

int open_with_desktop(const std::string& target) {
    return platform::start_watched(std::string(kDesktopOpener), {target}, kOpenerWatch);
}

void tell_opener_failed() { platform::notify("", std::string(kOpenerFailedText), platform::NoticeIcon::Warning); }

std::string percent_encode(std::string_view bytes, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : bytes) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved || (c != 0 && keep.find(static_cast<char>(c)) != std::string_view::npos)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

}  // namespace brambix::system_detail
