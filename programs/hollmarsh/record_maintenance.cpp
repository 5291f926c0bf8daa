/*
 * Renames, swaps and deletes record files of fixed book ids in a learner folder. The three record
 * functions build each path with the small helpers and hand it to the brambix file calls without
 * looking at the results, so a book without files does not stop the rest. The substring search at
 * the end stands apart and touches no files.
 */
#include "programs/hollmarsh/record_maintenance.h"

#include <string>

#include "common/files/file_ops.h"

namespace hollmarsh {

namespace {

constexpr std::string_view kTemporaryId = "tmp";

// The extension may be empty: DeleteOldBadBookRecord passes whole file names as the id.
std::string in(std::string_view folder, std::string_view id, std::string_view extension) {
    return std::string(folder) + "\\" + std::string(id) + std::string(extension);
}

void rename(std::string_view folder, std::string_view from, std::string_view to, std::string_view extension) {
    brambix::vcRename(in(folder, from, extension), in(folder, to, extension));
}

void remove(std::string_view folder, std::string_view id, std::string_view extension) {
    brambix::vcUnlink(in(folder, id, extension));
}

std::string class2(int book) { return "2b" + std::to_string(book); }

}  // namespace

void ConvertClass0RecordTo2001(std::string_view szDestDir) {
    struct Rename {
        std::string_view from, to;
    };
    static constexpr Rename kBooks[] = {
        {"0b0", "zj\xC1\xF4\xD1\xA7\xBF\xBC\xCA\xD4\xB4\xCA\xBB\xE3\xBE\xAB\xD1\xA1\xD2\xBB"},  // zj留学考试词汇精选一
        {"0b1", "zj\xC1\xF4\xD1\xA7\xBF\xBC\xCA\xD4\xB4\xCA\xBB\xE3\xBE\xAB\xD1\xA1\xB6\xFE"},  // zj留学考试词汇精选二
        {"0b2", "zj\xC1\xF4\xD1\xA7\xBF\xBC\xCA\xD4\xB4\xCA\xBB\xE3\xBE\xAB\xD1\xA1\xC8\xFD"},  // zj留学考试词汇精选三
    };
    for (const Rename& book : kBooks)
        for (std::string_view extension : {".tag", ".day", ".pag"}) rename(szDestDir, book.from, book.to, extension);
}

void ConvertClass1And2RecordTo2001(std::string_view szDestDir) {
    for (std::string_view extension : {".tag", ".day", ".pag"}) {
        for (auto [a, b] : {std::pair<std::string_view, std::string_view>{"1b0", "1b5"}, {"1b1", "1b6"}}) {
            // For the first pair, 1b5 goes to tmp, 1b0 to 1b5 and tmp to 1b0; without the detour
            // the second name would still be taken. If only 1b0 exists, it simply becomes 1b5.
            rename(szDestDir, b, kTemporaryId, extension);
            rename(szDestDir, a, b, extension);
            rename(szDestDir, kTemporaryId, a, extension);
        }
        for (int k = 0; k < 4; ++k) {
            // With k = 1, 2b1 steps aside to tmp, 2b5 becomes 2b1 and tmp is deleted. The delete
            // also frees the temporary name for the next book.
            rename(szDestDir, class2(k), kTemporaryId, extension);
            rename(szDestDir, class2(k + 4), class2(k), extension);
            remove(szDestDir, kTemporaryId, extension);
        }
    }
}

void DeleteOldBadBookRecord(std::string_view szDir) {
    static constexpr std::string_view kDeleted[] = {
        "1b0.tag",  "1b0.pag",  "1b1.pag",  "1b1.tag",  "1b3.pag",  "1b3.tag",  "1b5.pag",  "1b5.tag",  "1b6.pag",
        "1b6.tag",  "10b0.pag", "10b0.tag", "10b1.pag", "10b1.tag", "10b2.pag", "10b2.tag", "13b1.pag", "13b1.tag"};
    // Qualified: with string_view arguments the search would find std::remove as well.
    for (std::string_view name : kDeleted) hollmarsh::remove(szDir, name, "");
    rename(szDir, "13b0", "14b0", ".tag");
    rename(szDir, "13b0", "14b0", ".pag");
}

int FindLastSubstrInStr(std::string_view szStr, std::string_view szSubStr) {
    // An empty text matches at every position, so the loop would otherwise return the length plus
    // one.
    if (szSubStr.empty()) return -1;
    int last = -1;
    // Moving on by one character lets overlapping matches count: "aa" in "aaa" is found at 0 and
    // 1, and the result is 2.
    for (std::size_t at = szStr.find(szSubStr); at != std::string_view::npos; at = szStr.find(szSubStr, at + 1))
        last = static_cast<int>(at) + 1;
    return last;
}

}  // namespace hollmarsh
