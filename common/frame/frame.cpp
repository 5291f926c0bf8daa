// The library frame of brambix. Loading needs no set-up on Linux (there is no OLE
// to initialise), so loading always succeeds and unloading does nothing.
#include "common/frame/frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/notify/notify.h"

namespace brambix {

namespace {

constexpr const char* kTestCaption = "dll";
constexpr const char* kTestText = "tmptmp";
constexpr std::size_t kTestLineMaxChars = 97;

template <std::size_t N>
std::string field_text(const char (&field)[N]) {
    // Stops at the first NUL or at N characters, so an 80-byte field filled without a NUL gives an
    // 80-character string and nothing beyond it is read.
    return std::string(field, strnlen(field, N));
}

template <std::size_t N>
void set_field(char (&field)[N], std::string_view value) {
    // Clearing the whole field first and copying at most N - 1 bytes keeps a NUL at the end; a
    // longer value is cut.
    std::memset(field, 0, N);
    std::memcpy(field, value.data(), std::min(value.size(), N - 1));
}

}  // namespace

void vcLoadLuncommon() {}
void vcTmpTest() { vcLoadLuncommon(); }

// The notices must come before the fill, which overwrites the same fields.
void vcTest(TestRecord& record) {
    platform::notify(kTestCaption, field_text(record.lib_file));
    platform::notify(kTestCaption, field_text(record.idx_file));
    platform::notify(kTestCaption, record.text ? std::string(record.text) : std::string());

    for (int i = 0; i < 4; ++i) record.head[i] = i + 1;
    set_field(record.idx_file, "szIdxFile");
    set_field(record.lib_file, "szLibFile");
    // 19 digits and the NUL fill the 20-byte field exactly.
    set_field(record.digits, "1234567890123456789");
    record.count = 17;
    for (int i = 0; i < 7; ++i) record.numbers[i] = i;
    record.text = kTestText;
}

int vcTest2(std::FILE* stream) {
    if (!stream) return -1;
    // fgets keeps one byte for the NUL, so 98 bytes take 97 characters.
    std::array<char, kTestLineMaxChars + 1> line{};
    if (!std::fgets(line.data(), static_cast<int>(line.size()), stream)) return -1;
    return platform::notify("", std::string(line.data()));
}

}  // namespace brambix
