// Reading the question file.
#include "common/system/question_file.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>

#include "common/text/strings.h"
#include "platform/paths/paths.h"

namespace brambix {

namespace {

constexpr char kRightOptionMarker = '$';

std::unique_ptr<std::ifstream>& open_file() {
    static std::unique_ptr<std::ifstream> file;
    return file;
}

// The next whole line, right-trimmed; "" at the end of the file.
std::string next_line() {
    std::string line;
    if (!open_file() || !std::getline(*open_file(), line)) return {};
    StrongRtrim(line);
    return line;
}

void show(platform::WindowRef* window, std::string_view text) {
    if (window) window->set_title(text);
}

// An option's text without its marker, which may be a double-byte character.
std::string_view option_text(std::string_view line) {
    if (line.empty()) return line;
    std::size_t marker = static_cast<unsigned char>(line[0]) >= 0x80 && line.size() >= 2 ? 2 : 1;
    return line.substr(marker);
}

}  // namespace

int vcOpenUsageTest(std::string_view path) {
    vcCloseUsageTest();
    auto file = std::make_unique<std::ifstream>(platform::resolve_path(path), std::ios::binary);
    if (!*file) return -1;
    open_file() = std::move(file);
    std::string first = next_line();
    // The leading digits, as the programs wrote the count; saturated, never overflowing.
    long long count = 0;
    for (char c : first) {
        if (c < '0' || c > '9') break;
        count = std::min<long long>(count * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(count);
}

int vcGetUsageQt(platform::WindowRef* question, platform::WindowRef* option1, platform::WindowRef* option2,
                 platform::WindowRef* option3) {
    if (!open_file()) return -1;
    show(question, next_line());
    platform::WindowRef* options[] = {option1, option2, option3};
    int right = 0;
    for (int i = 0; i < 3; ++i) {
        std::string line = next_line();
        if (!line.empty() && line[0] == kRightOptionMarker) right = i;
        show(options[i], option_text(line));
    }
    return right;
}

void vcCloseUsageTest() { open_file().reset(); }

}  // namespace brambix
