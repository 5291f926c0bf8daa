// Writing and reading the card work file (the layout is in card_work_file.h).
#include "learning-data/caddock/cards/card_work_file.h"

#include <optional>

#include "common/text/line_breaks.h"
#include "common/text/strings.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/cards/printed_words.h"
#include "learning-data/caddock/records/record_text.h"
#include "learning-data/caddock/cards/work_file_lines.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

using Layout = RealCardLayout;
using detail::kCrLf;

// Words come first, one per line, then the back mark, then two lines per card with its
// pronunciation and explanation. Two cards make 2 + 1 + 4 = 7 lines. The cards are looked up once
// beforehand because both halves need them.
int write_card_work_file(detail::WordSource source, int count, std::span<const std::int32_t> offsets,
                         bool cut_explanation) {
    std::span<const std::int32_t> cards;
    if (!detail::first_offsets(offsets, count, cards)) return kShortWrite;
    std::vector<detail::PrintedWord> words;
    for (std::int32_t offset : cards) words.push_back(detail::printed_word(source, offset));

    std::string file;
    for (const auto& word : words) file.append(word.word).append(kCrLf);
    file.append(Layout::kBackMark).append(kCrLf);
    for (auto& word : words) {
        if (cut_explanation) brambix::CStrRtrim(word.explanation, static_cast<int>(Layout::kExplanationCut));
        file.append(word.pron).append(kCrLf).append(word.explanation).append(kCrLf);
    }
    return detail::replace_file(Layout::kWrittenPath, file) ? kResultOk : kShortWrite;
}

using OpenWorkFile = detail::WorkFileLines;

OpenWorkFile g_work_file;

// Returns -1 when there was no line and 0 for a line with nothing left after trimming, so callers
// can tell the end from a blank line.
int trimmed_length(std::optional<std::string> line, std::string& out) {
    out.clear();
    if (!line) return kCannotOpen;
    out = std::move(*line);
    brambix::StrongRtrim(out);
    return static_cast<int>(out.size());
}

std::size_t g_printed_mean_at = 0;  // where the next printed meaning line starts

}  // namespace

int vcCreateRealCardPrintFile(int count, std::span<const std::int32_t> offsets, int) {
    return write_card_work_file(detail::WordSource::Book, count, offsets, true);
}

int vcCreateRealCardPrintFileFromCards(int count, std::span<const std::int32_t> offsets, int) {
    return write_card_work_file(detail::WordSource::Card, count, offsets, false);
}

int vcOpenCardWordTmp() {
    // Drops whatever state an earlier file left, so a failed open does not leave its lines
    // readable.
    g_work_file = {};
    g_work_file.open = detail::read_file(Layout::kReadPath, g_work_file.bytes);
    if (!g_work_file.open) g_work_file.bytes.clear();
    return g_work_file.open ? kResultOk : kCannotOpen;
}

void vcCloseCardWordTmp() { g_work_file = {}; }

int vcGetWordFromRealCardFile(std::string& out) {
    int length = trimmed_length(g_work_file.next_piece(Layout::kWordLine), out);
    // The back mark, in either letter case, gives 0 like a blank line, while `out` still holds the
    // mark.
    return length > 0 && platform::equal_ignoring_ascii_case(out, Layout::kBackMark) ? 0 : length;
}

int vcGetPronFromRealCardFile(std::string& out) {
    return trimmed_length(g_work_file.next_piece(Layout::kPronLine), out);
}

int vcGetMeanFromRealCardFile(std::string& out) {
    if (trimmed_length(g_work_file.next_line_cut(Layout::kMeanLine), out) < 0) return kCannotOpen;
    return brambix::BreakLine(out, Layout::kMeanWidth);
}

// Hands out one printed line per call and keeps its place between calls, so one meaning must be
// finished, or the place reset with mode -1, before another begins. For "ab", CR LF, "cd" with
// length 6, if both lines fit, the calls give "ab" (place 4), "cd" (place 6 + 5 = 11), then -1
// because 11 > 6, which also resets the place to 0.
int vcPreparePrintedCardMean(std::string_view meaning, int length, std::string& out, int mode) {
    out.clear();
    meaning = meaning.substr(0, static_cast<std::size_t>(std::max(length, 0)));
    if (mode == -1 || length < 0 || g_printed_mean_at > static_cast<std::size_t>(length)) {
        g_printed_mean_at = 0;
        return -1;
    }
    // `length` may exceed the text, so the place can lie past its end without tripping the check
    // above; substr would throw there.
    std::string_view rest = meaning.substr(std::min(g_printed_mean_at, meaning.size()));
    const std::size_t line_end = std::min(rest.find_first_of("\r\n"), rest.size());
    std::size_t taken = 0;
    // Stops before a character that would pass the limit, so a two-byte character is never split.
    while (taken < line_end && taken + detail::char_length(rest, taken) <= Layout::kPrintedMeanLine) {
        taken += detail::char_length(rest, taken);
    }
    out.assign(rest.substr(0, taken));
    if (taken < line_end) {
        g_printed_mean_at += taken;  // the rest of a long line comes next
    } else if (line_end < rest.size()) {
        // Past exactly one line break: CR LF, LF or CR.
        const std::size_t break_length = rest.substr(line_end, 2) == kCrLf ? 2 : 1;
        g_printed_mean_at += line_end + break_length;
    } else {
        g_printed_mean_at = meaning.size() + 5;  // the end: the next call starts over
    }
    return out.empty() ? -1 : brambix::vcMystrlen(out);
}

}  // namespace caddock
