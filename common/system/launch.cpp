// Starting the desktop's opener.
#include "common/system/launch.h"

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

int open_with_desktop(const std::string& target) {
    return platform::start_detached(std::string(kDesktopOpener), {target});
}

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
