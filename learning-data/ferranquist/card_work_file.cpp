/*
 * Keeps one work file in memory per process and hands it out line by line; separately, it splits a
 * printed meaning into lines. After a successful open, the word, pronunciation and meaning readers
 * and the skip share one position in the loaded bytes, so the order of calls decides which line
 * each of them gets. A new open or a close replaces that whole state. The splitter has an offset
 * of its own, which neither of them touches.
 */
#include "learning-data/ferranquist/card_work_file.h"

#include <optional>

#include "common/text/line_breaks.h"
#include "common/text/strings.h"
#include "learning-data/caddock/cards/work_file_lines.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace ferranquist {
namespace {

using Layout = CardWorkFileLayout;

using OpenWorkFile = caddock::detail::WorkFileLines;

OpenWorkFile g_work_file;
std::size_t g_printed_mean_at = 0;

// A missing line gives -1 and a blank one 0, so callers can tell the end from an empty line.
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
    // A blank line gives 0 as well; only for the mark does out still hold "@@@@".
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
        // Moved before the mark is acted on, so the mark line is used up and the next reader
        // starts after it.
        g_work_file.position = next_line;
        if (mark) return;
    }
}

int vcPreparePrintedCardMean(std::string_view meaning, std::string& out, int mode) {
    out.clear();
    // The offset is not tied to a text: pass the same meaning until -1 comes back, or start over
    // with mode -1.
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
    // For "a\r\nb" the first call moves the offset by 1 + 2 to 3, the second returns "b" and moves
    // it to 4, and the third returns -1.
    g_printed_mean_at += line_end + break_length;
    return static_cast<int>(out.size());
}

}  // namespace ferranquist
