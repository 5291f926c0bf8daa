// The card program's files of the installation: its start-up tips and a few
// word-list files in its default folder of word files, with and without
// meaning lines, cut from the books' words.
#include "demo/card_files.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "demo/documents.h"
#include "platform/files/files.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

// The card program's usage tips, one a line (GBK).
constexpr const char* kCardTips[] = {
    "\xCF\xC8\xD4\xDA\xD7\xF3\xB1\xDF\xD1\xA1\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xAC\xD4\xD9\xD4\xDA\xD3\xD2\xB1\xDF\xD1\xA1\xB5\xA5\xB4\xCA\xCE\xC4\xBC\xFE\xA3\xAC\xC8\xBB\xBA\xF3\xB5\xE3\xA1\xB0\xCF\xC2\xD2\xBB\xB2\xBD\xA1\xB1\xA1\xA3",  // 先在左边选文件夹，再在右边选单词文件，然后点“下一步”。
    "\xD4\xDA\xB5\xA5\xB4\xCA\xC7\xB0\xC3\xE6\xB4\xF2\xB9\xB4\xD7\xF6\xB1\xEA\xBC\xC7\xA3\xAC\xD6\xBB\xD3\xD0\xB1\xEA\xBC\xC7\xC1\xCB\xB5\xC4\xB5\xA5\xB4\xCA\xB2\xC5\xBB\xE1\xB4\xF2\xD3\xA1\xBB\xF2\xC2\xBC\xD2\xF4\xA1\xA3",  // 在单词前面打勾做标记，只有标记了的单词才会打印或录音。
    "\xA1\xB0\xBF\xBD\xB1\xB4\xC9\xF9\xD2\xF4\xA1\xB1\xB0\xD1\xB9\xE2\xC5\xCC\xC9\xCF\xB5\xC4\xB5\xA5\xB4\xCA\xC9\xF9\xD2\xF4\xBF\xBD\xB1\xB4\xB5\xBD\xD3\xB2\xC5\xCC\xA3\xAC\xD2\xD4\xBA\xF3\xBE\xCD\xB2\xBB\xD0\xE8\xD2\xAA\xB7\xC5\xB9\xE2\xC5\xCC\xC1\xCB\xA1\xA3",  // “拷贝声音”把光盘上的单词声音拷贝到硬盘，以后就不需要放光盘了。
    "\xB5\xA5\xB4\xCA\xCE\xC4\xBC\xFE\xCA\xC7\xC6\xD5\xCD\xA8\xB5\xC4\xCE\xC4\xB1\xBE\xCE\xC4\xBC\xFE\xA3\xBA\xD2\xBB\xD0\xD0\xD3\xA2\xCE\xC4\xB5\xA5\xB4\xCA\xA3\xAC\xCF\xC2\xD2\xBB\xD0\xD0\xBF\xC9\xD2\xD4\xCA\xC7\xCB\xFC\xB5\xC4\xD6\xD0\xCE\xC4\xBD\xE2\xCA\xCD\xA1\xA3",  // 单词文件是普通的文本文件：一行英文单词，下一行可以是它的中文解释。
};

// The help pages of the card program's two windows (GBK).
constexpr std::pair<const char*, const char*> kCardHelpPages[] = {
    {"SelectFileForm.htm", "\xD1\xA1\xD4\xF1\xB5\xA5\xB4\xCA\xCE\xC4\xBC\xFE\xA3\xBA\xCF\xC8\xD1\xA1\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xAC\xD4\xD9\xD1\xA1\xB5\xA5\xB4\xCA\xCE\xC4\xBC\xFE\xA3\xAC\xC8\xBB\xBA\xF3\xB5\xE3\xA1\xB0\xCF\xC2\xD2\xBB\xB2\xBD\xA1\xB1\xB8\xF8\xB5\xA5\xB4\xCA\xD7\xF6\xB1\xEA\xBC\xC7\xA1\xA3"},  // 选择单词文件：先选文件夹，再选单词文件，然后点“下一步”给单词做标记。
    {"SelectWordForm.htm", "\xD1\xA1\xD4\xF1\xB5\xA5\xB4\xCA\xA3\xBA\xD4\xDA\xB5\xA5\xB4\xCA\xC7\xB0\xC3\xE6\xB4\xF2\xB9\xB4\xD7\xF6\xB1\xEA\xBC\xC7\xA3\xAC\xC8\xBB\xBA\xF3\xB4\xF2\xD3\xA1\xBF\xA8\xC6\xAC\xBB\xF2\xD0\xA1\xB2\xE1\xD7\xD3\xA3\xAC\xBB\xF2\xD5\xDF\xD6\xC6\xD7\xF7\xC9\xF9\xD2\xF4\xCE\xC4\xBC\xFE\xA1\xA3"},  // 选择单词：在单词前面打勾做标记，然后打印卡片或小册子，或者制作声音文件。
};

// "Ferranquist词库", as the name is on disk.
constexpr const char* kWordListFolder = "Ferranquist\xE8\xAF\x8D\xE5\xBA\x93";

// Each list takes the next part of the first book's words.
constexpr std::size_t kWordsPerList = 30;
struct WordListPlan {
    const char* name;  // on disk
    bool with_meanings;
    bool every_third_bare;  // every third word without its meaning line
};
constexpr WordListPlan kWordLists[] = {
    {"\xE5\xB8\xB8\xE7\x94\xA8\xE8\xAF\x8D.txt", true, false},  // 常用词.txt
    {"words-only.txt", false, false},
    {"mixed.txt", true, true},
};

bool write(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code code;
    fs::create_directories(path.parent_path(), code);
    if (!code && platform::replace_file_contents(path.string(), text, code)) return true;
    error = "cannot write " + path.string() + ": " + code.message();
    return false;
}

}  // namespace

bool write_card_files(const std::string& folder, const std::vector<ChosenBook>& books, std::string& error) {
    const fs::path root(folder);
    std::string tips;
    for (const char* line : kCardTips) tips += std::string(line) + "\r\n";
    if (!write(root / "ferranquisttip.txt", tips, error)) return false;
    for (const auto& [name, text] : kCardHelpPages)
        if (!write(root / kHelpFolder / name, help_page_text(text), error)) return false;

    const std::vector<const DemoWord*> none;
    const std::vector<const DemoWord*>& words = books.empty() ? none : books.front().words;
    const std::size_t part = std::clamp<std::size_t>(words.size() / std::size(kWordLists), 1, kWordsPerList);
    std::size_t first = 0;
    for (const WordListPlan& plan : kWordLists) {
        std::string text;
        for (std::size_t i = first; i < std::min(words.size(), first + part); ++i) {
            text += words[i]->word + "\r\n";
            const bool meaning = plan.with_meanings && !words[i]->meanings.empty() &&
                                 !(plan.every_third_bare && i % 3 == 2);
            if (meaning) text += words[i]->meanings.front() + "\r\n";
        }
        if (!write(root / kWordListFolder / plan.name, text, error)) return false;
        first += part;
    }
    return true;
}

}  // namespace demo
