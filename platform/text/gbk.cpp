#include "platform/text/gbk.h"

#include <iconv.h>

namespace platform {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// An iconv descriptor for the life of one conversion.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole of `in`; false when any byte of it could not be converted.
    bool convert(std::string_view in, std::string& out) {
        char* src = const_cast<char*>(in.data());
        std::size_t src_left = in.size();
        char buffer[512];
        while (src_left > 0) {
            char* dst = buffer;
            std::size_t dst_left = sizeof buffer;
            std::size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc == static_cast<std::size_t>(-1) && dst != buffer) continue;  // output full
            if (rc == static_cast<std::size_t>(-1)) {
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

private:
    iconv_t cd_;
};

bool is_lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool is_trail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Length of the UTF-8 sequence that starts at `pos` (1 for a stray byte).
std::size_t utf8_length(std::string_view in, std::size_t pos) {
    unsigned char c = static_cast<unsigned char>(in[pos]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    std::size_t n = 1;
    while (n < len && pos + n < in.size() && (static_cast<unsigned char>(in[pos + n]) & 0xC0) == 0x80) ++n;
    return n;
}

void note_problem(ConversionResult& result, std::size_t at) {
    if (result.ok) {
        result.ok = false;
        result.bad_at = at;
    }
}

}  // namespace

bool is_valid_gbk(std::string_view gbk) {
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) continue;
        if (!is_lead(c) || i + 1 >= gbk.size() || !is_trail(static_cast<unsigned char>(gbk[i + 1]))) return false;
        ++i;
    }
    return true;
}

ConversionResult gbk_to_utf8_checked(std::string_view gbk) {
    ConversionResult result;
    Iconv cd("UTF-8", "GB18030");
    if (!cd.valid()) {
        note_problem(result, 0);
        return result;
    }
    // Valid runs go to iconv whole; a byte that starts no valid pair becomes U+FFFD.
    // Checking pairs here also keeps GB18030's four-byte codes out: GBK has none.
    std::size_t run = 0;
    auto flush = [&](std::size_t end) {
        if (end > run && !cd.convert(gbk.substr(run, end - run), result.text)) note_problem(result, run);
    };
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) continue;
        if (is_lead(c) && i + 1 < gbk.size() && is_trail(static_cast<unsigned char>(gbk[i + 1]))) {
            ++i;
            continue;
        }
        flush(i);
        note_problem(result, i);
        result.text += kReplacementUtf8;
        run = i + 1;
    }
    flush(gbk.size());
    return result;
}

std::string gbk_to_utf8(std::string_view gbk) { return gbk_to_utf8_checked(gbk).text; }

ConversionResult utf8_to_gbk_checked(std::string_view utf8, std::string_view replacement) {
    ConversionResult result;
    Iconv cd("GB18030", "UTF-8");
    if (!cd.valid()) {
        note_problem(result, 0);
        return result;
    }
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = utf8_length(utf8, i);
        if (n == 1 && static_cast<unsigned char>(utf8[i]) < 0x80) {
            result.text += utf8[i];
        } else {
            std::string code;
            // Anything that is not one GBK pair (invalid UTF-8, a four-byte code) is replaced.
            if (cd.convert(utf8.substr(i, n), code) && code.size() == 2) {
                result.text += code;
            } else {
                note_problem(result, i);
                result.text += replacement;
            }
        }
        i += n;
    }
    return result;
}

std::string utf8_to_gbk(std::string_view utf8) { return utf8_to_gbk_checked(utf8).text; }

}  // namespace platform
