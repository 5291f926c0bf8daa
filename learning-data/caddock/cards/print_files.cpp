// Writing the print files and the numbered code file (the layout is in print_files.h).
#include "learning-data/caddock/cards/print_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/cards/printed_words.h"
#include "learning-data/caddock/records/record_text.h"
#include "platform/files/files.h"

namespace caddock {
namespace {

using Rtf = RtfPieces;
using detail::kCrLf;

// Only the explanation is held to the 395-byte limit; word and pronunciation are escaped whole.
// Each arrangement lines up its second item with tabs counted from the first item's raw length,
// since escaping makes text longer than it prints: a four-byte GBK word escapes to 16 bytes, which
// would get one tab instead of three.
void append_paragraph(std::string& file, int type, const detail::PrintedWord& word) {
    const std::string w = detail::rtf_escaped(word.word);
    const std::string p = detail::rtf_escaped(word.pron);
    const std::string e = detail::rtf_escaped(word.explanation, Rtf::kEscapedMeaningLimit);
    file += Rtf::kParagraph;
    switch (type) {
        case PrintTypes::kWordPronMeaning:
            file.append(Rtf::kWordFont).append(w).append(detail::rtf_tabs_after(word.word.size()));
            file.append(Rtf::kPronFont).append(p).append(Rtf::kTwoBlanks).append(Rtf::kMeaningFont).append(e);
            break;
        case PrintTypes::kWordMeaningPron:
            file.append(Rtf::kWordFont).append(w).append(detail::rtf_tabs_after(word.word.size()));
            file.append(Rtf::kMeaningFont).append(e).append(Rtf::kTwoBlanks).append(Rtf::kPronFont).append(p);
            break;
        case PrintTypes::kPronWordMeaning:
            // The pronunciation leads here, so its length picks the tabs; an empty one counts as 0
            // bytes and gets three, which keeps the word in its column.
            file.append(Rtf::kPronFont).append(p).append(detail::rtf_tabs_after(word.pron.size()));
            file.append(Rtf::kWordFont).append(w).append(Rtf::kFiveBlanks).append(Rtf::kMeaningFont).append(e);
            break;
        case PrintTypes::kEmptyParagraphs:
            break;
        default:
            return;  // a bare paragraph mark, without a line end
    }
    file += kCrLf;
}

// Builds the whole file in memory and hands it over in one replace_file call, so a failure never
// leaves a half-written list. With a count of 0 the RTF types still give header and footer, and
// plain text gives an empty file.
int write_print_file(detail::WordSource source, std::string_view output_path, int count,
                     std::span<const std::int32_t> offsets, int type) {
    std::span<const std::int32_t> records;
    // A negative count, or one above the number of offsets, ends here before the output file is
    // touched.
    if (!detail::first_offsets(offsets, count, records)) return kShortWrite;
    const bool plain = type == PrintTypes::kPlainText;
    std::string file;
    if (!plain) {
        for (std::string_view line : Rtf::kHeader) file.append(line).append(kCrLf);
    }
    for (std::int32_t offset : records) {
        const detail::PrintedWord word = detail::printed_word(source, offset);
        if (plain) {
            // Nothing is escaped or shortened in plain text, and an empty explanation still gets
            // its line, so a reader can rely on two lines per record.
            file.append(word.word).append(kCrLf).append(word.explanation).append(kCrLf);
        } else {
            append_paragraph(file, type, word);
        }
    }
    // The brace in the footer closes the group that the first header line opens with "{\rtf1".
    if (!plain) file += Rtf::kFooter;
    return detail::replace_file(output_path, file) ? kResultOk : kShortWrite;
}

// A full run is 181 entries, which code_line numbers "(1)" to "(181)".
struct CodeFileLayout {
    static constexpr std::string_view kPath = "tmpcode.txt";
    static constexpr int kFirstEntry = 0;
    static constexpr int kLastEntry = 180;
};

// Kept between vcPrintCode calls; -1 means that no run is open, and entries other than 0 are then
// dropped.
int g_code_file = -1;  // the open numbered code file

void close_code_file() {
    if (g_code_file >= 0) ::close(g_code_file);
    g_code_file = -1;
}

std::string code_line(int n, std::string_view text) {
    std::string entry(text.substr(0, text.find('\0')));
    for (char& c : entry) {
        if (c == '\r' || c == '\n') c = ' ';  // one line per entry
    }
    // Widened before adding 1, so that the largest int does not overflow.
    return "(" + std::to_string(static_cast<long long>(n) + 1) + ")" + entry + "\n";
}

// A write may take only part of the bytes, so the rest is offered again; an interrupted call is
// retried, and a result of 0 counts as failure so the loop cannot spin.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int vcCreatePrintFile(std::string_view output_path, int count, std::span<const std::int32_t> offsets, int type) {
    return write_print_file(detail::WordSource::Book, output_path, count, offsets, type);
}

int vcCreateCardPrintFile(std::string_view output_path, int count, std::span<const std::int32_t> offsets,
                          int type) {
    return write_print_file(detail::WordSource::Card, output_path, count, offsets, type);
}

void vcPrintCode(int n, std::string_view text) {
    const std::string line = code_line(n, text);
    if (n == CodeFileLayout::kFirstEntry) {
        // A run that never reached entry 180 is still open here; closing it first keeps its
        // descriptor from leaking.
        close_code_file();
        // A new file replaces an old one whole; the later lines are appended to it.
        std::string path = detail::posix(CodeFileLayout::kPath);
        std::error_code error;
        // This already stores the line of entry 0. On failure g_code_file stays -1, so the rest of
        // the run writes nothing.
        if (path.empty() || !platform::replace_file_contents(path, line, error)) return;
        g_code_file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } else if (g_code_file < 0 || !write_all(g_code_file, line)) {
        return;
    }
    // Checked after the write, so the last entry's own line is in the file before it closes.
    if (n == CodeFileLayout::kLastEntry) close_code_file();
}

}  // namespace caddock
