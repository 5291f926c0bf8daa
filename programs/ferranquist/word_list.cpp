// The word list's core.
#include "programs/ferranquist/word_list.h"

#include <algorithm>

#include "common/files/word_file.h"
#include "learning-data/ferranquist/export_file.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/mainbas.h"

namespace CardWords {

namespace {
constexpr int kLineBuffer = 200;  // a line is read up to 198 bytes
}

// The rows are cleared before the path is looked at, so a failed call leaves none behind.
bool ReadWordFile(const std::string& path, std::vector<WordRow>& rows) {
    rows.clear();
    brambix::WordFileObj file;
    std::string buffer;
    if (path.empty() || brambix::vcInitWordFileObj(file, path, buffer, kLineBuffer) != 1) return false;
    // These two live outside the loop because the check after it looks at what the last call, the
    // one that gave -1, left in the word.
    std::string word, meaning;
    int result;
    while ((result = brambix::vcGetNextWordFromWordFile(file, word, meaning)) != -1)
        if (result > 0) rows.push_back({word, meaning});
    brambix::vcCloseWordFileObj(file);
    // The file ended on a word without a meaning line after it.
    if (!word.empty()) rows.push_back({word, ""});
    return true;
}

// The open export file is not held here, so open, write and close must run in this order. The
// words go in as copies, which keeps the caller's rows unchanged, and the result is that of the
// close.
bool WriteWordFile(const std::string& path, const std::vector<WordRow>& rows) {
    if (ferranquist::vcOpenExportFile(path) != 1) return false;
    for (const WordRow& row : rows) {
        std::string word = row.word, meaning = row.meaning;
        ferranquist::vcWriteExportFile(word, meaning);
    }
    return ferranquist::vcCloseExportFile() == 1;
}

std::string CountText(int rows, int marked) {
    return std::string(CardMessages::kCountHead) + std::to_string(rows) + std::string(CardMessages::kCountMiddle) +
           std::to_string(marked) + std::string(CardMessages::kCountTail);
}

// Lowering touches ASCII letters alone, and words that differ just in case are ordered by their
// bytes. Identical words keep their earlier order, because neither compares less and the sort is
// stable.
void SortByWord(std::vector<WordRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const WordRow& a, const WordRow& b) {
        const std::string left = platform::ascii_lower(a.word), right = platform::ascii_lower(b.word);
        return left != right ? left < right : a.word < b.word;
    });
}

// Marked rows keep their order. With meanings each takes two lines, even when the meaning is
// empty, so lines can be paired by position.
std::string PortableText(const std::vector<WordRow>& rows, bool with_meanings) {
    std::string text;
    for (const WordRow& row : rows) {
        if (!row.marked) continue;
        text += row.word + "\r\n";
        if (with_meanings) text += row.meaning + "\r\n";
    }
    return text;
}

// With no row marked the file is still replaced, by an empty text, and the result is 0; -1 is kept
// for a path that does not resolve or a failed write.
int WritePortableFile(const std::vector<WordRow>& rows, bool with_meanings) {
    std::error_code error;
    const std::string path = platform::resolve_path(Mainbas::kPortableFile);
    if (path.empty() || !platform::replace_file_contents(path, PortableText(rows, with_meanings), error)) return -1;
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const WordRow& row) { return row.marked; }));
}

std::vector<std::string> RecorderArguments(std::string_view mode, int words, std::string_view sound_folder) {
    return {std::string(Mainbas::kPortableFile), std::string(mode), std::to_string(words), std::string(sound_folder)};
}

}  // namespace CardWords
