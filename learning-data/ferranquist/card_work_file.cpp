#include "learning-data/ferranquist/card_work_file.h"

#include <optional>

#include "common/text/line_breaks.h"
#include "common/text/strings.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace ferranquist {
namespace {

using Layout = CardWorkFileLayout;

std::size_t char_length(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

struct OpenWorkFile {
    bool open = false;
    std::string bytes;
    std::size_t position = 0;

    std::string_view current_line(std::size_t& next_line) const {
        std::size_t end = bytes.find('\n', position);
        next_line = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        if (end > position && bytes[end - 1] == '\r') --end;
        return std::string_view(bytes).substr(position, end - position);
    }
    // The next line, or its next piece of at most `limit` bytes (never inside a
    // double-byte character).
    std::optional<std::string> next_piece(std::size_t limit) {
        if (!open || position >= bytes.size()) return std::nullopt;
        std::size_t next_line = 0;
        std::string_view line = current_line(next_line);
        if (line.size() <= limit) {
            position = next_line;
            return std::string(line);
        }
        std::size_t cut = 0;
        while (cut + char_length(line, cut) <= limit) cut += char_length(line, cut);
        position += cut;
        return std::string(line.substr(0, cut));
    }
    std::optional<std::string> next_line_cut(std::size_t limit) {
        if (!open || position >= bytes.size()) return std::nullopt;
        std::size_t next_line = 0;
        std::string line(current_line(next_line));
        position = next_line;
        brambix::CStrRtrim(line, static_cast<int>(limit));
        return line;
    }
};

OpenWorkFile g_work_file;
std::size_t g_printed_mean_at = 0;

int trimmed_length(std::optional<std::string> line, std::string& out) {
    out.clear();
    if (!line) return -1;
    out = std::move(*line);
    brambix::StrongRtrim(out);
    return static_cast<int>(out.size());
}

}  // namespace

int vcOpenCardWordTmp() {
    g_work_file = {};
    std::error_code error;
    std::string path = platform::resolve_path(Layout::kPath);
    g_work_file.open = !path.empty() && platform::is_regular_file(path) &&
                       platform::read_file_contents(path, g_work_file.bytes, error);
    if (!g_work_file.open) g_work_file.bytes.clear();
    return g_work_file.open ? 0 : -1;
}

void vcCloseCardWordTmp() { g_work_file = {}; }

int vcGetWordFromRealCardFile(std::string& out) {
    int length = trimmed_length(g_work_file.next_piece(Layout::kWordLine), out);
    return length > 0 && platform::equal_ignoring_ascii_case(out, Layout::kBackMark) ? 0 : length;
}

int vcGetPronFromRealCardFile(std::string& out) { return trimmed_length(g_work_file.next_piece(Layout::kPronLine), out); }

int vcGetMeanFromRealCardFile(std::string& out, int width) {
    if (trimmed_length(g_work_file.next_line_cut(Layout::kMeanLine), out) < 0) return -1;
    return brambix::BreakLine(out, width);
}

void vcSkipRealCardFileToBack() {
    while (g_work_file.open && g_work_file.position < g_work_file.bytes.size()) {
        std::size_t next_line = 0;
        bool mark = g_work_file.current_line(next_line).starts_with(Layout::kBackPrefix);
        g_work_file.position = next_line;
        if (mark) return;
    }
}

int vcPreparePrintedCardMean(std::string_view meaning, std::string& out, int mode) {
    out.clear();
    if (mode == -1 || g_printed_mean_at >= meaning.size()) {
        g_printed_mean_at = 0;
        return -1;
    }
    std::string_view rest = meaning.substr(g_printed_mean_at);
    const std::size_t line_end = std::min(rest.find_first_of("\r\n"), rest.size());
    out.assign(rest.substr(0, line_end));
    // Past exactly one line break, so that a lone LF or CR never eats the next line's first byte.
    std::size_t break_length = 0;
    if (line_end < rest.size()) break_length = rest.substr(line_end, 2) == "\r\n" ? 2 : 1;
    g_printed_mean_at += line_end + break_length;
    return static_cast<int>(out.size());
}

}  // namespace ferranquist
