// Word-list import into the current notebook and the module's meaning library.
#include "learning-data/caddock/notebooks/word_import.h"

#include "common/dict/mean_lib.h"
#include "common/text/strings.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/notebooks/notebook_access.h"
#include "learning-data/caddock/notebooks/notebook_messages.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/record_text.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/notify/notify.h"

namespace caddock {
namespace {

// Fills the current notebook from a text file, looking up what the list does not give. Both
// imports read the list into trimmed lines and feed words to a NotebookImport, which holds the
// notebook, gathers library, index and tags in memory and writes them only in finish, so start
// comes before add and finish last. vcAddFileToNoteBook decides line by line whether a meaning
// follows its word, while vcConvertGoodLibFileToNoteBook takes strict pairs. The meaning library
// is a global that callers open and close.
constexpr std::size_t kLineBytes = 97;
constexpr std::size_t kGivenMeaningBytes = 90;
constexpr std::size_t kFoundMeaningBytes = 150;
constexpr std::string_view kNoMeaningFile = "nomeanword.txt";
constexpr std::string_view kExpIndex = "..\\dictlib\\sorvexp.idx";
constexpr std::string_view kExpLibrary = "..\\dictlib\\sorvexp.lib";

// The import's own messages; the notebook file messages are notebook_messages.h's.
struct ImportMessages {
    static constexpr std::string_view kNoMeaningHeading =
        // 以下单词或词组找不到词义，未被添加进笔记本。请自行添加词义后，另存为其他文件，再进行装入。
        "\xD2\xD4\xCF\xC2\xB5\xA5\xB4\xCA\xBB\xF2\xB4\xCA\xD7\xE9\xD5\xD2\xB2\xBB\xB5\xBD\xB4\xCA\xD2\xE5\xA3\xAC"
        "\xCE\xB4\xB1\xBB\xCC\xED\xBC\xD3\xBD\xF8\xB1\xCA\xBC\xC7\xB1\xBE\xA1\xA3\xC7\xEB\xD7\xD4\xD0\xD0\xCC\xED"
        "\xBC\xD3\xB4\xCA\xD2\xE5\xBA\xF3\xA3\xAC\xC1\xED\xB4\xE6\xCE\xAA\xC6\xE4\xCB\xFB\xCE\xC4\xBC\xFE\xA3\xAC"
        "\xD4\xD9\xBD\xF8\xD0\xD0\xD7\xB0\xC8\xEB\xA1\xA3";
    static constexpr std::string_view kListCannotOpen =  // 要装入的文件打不开.
        "\xD2\xAA\xD7\xB0\xC8\xEB\xB5\xC4\xCE\xC4\xBC\xFE\xB4\xF2\xB2\xBB\xBF\xAA.";
};
using detail::NotebookMessages;

// Shared by the three calls on the meaning library and by vcAddFileToNoteBook, which does not open
// it itself.
brambix::MeanLibObj g_meaning_library;

int fail(std::string_view caption, std::string_view text) {
    platform::notify(std::string(caption), std::string(text));
    return kCannotOpen;
}

// At most `limit` bytes without splitting a double-byte character.
std::string cut_to(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        // With limit 5 and three double-byte characters, end goes to 2, then 4, and stops because
        // 6 is past the limit, so 4 bytes are kept.
        std::size_t next = end + detail::char_length(text, end);
        if (next > limit) break;
        end = next;
    }
    return std::string(text.substr(0, end));
}

// A line as the import reads it: at most 97 bytes, leading blanks and tabs and
// trailing blanks, tabs, CR and LF removed.
std::string read_line(std::string_view line) {
    std::string text = cut_to(line, kLineBytes);
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> split_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        // Blank lines keep their place, because both imports pair a word with the line after it. A
        // newline at the very end adds no entry: "a\nb\n" gives 2 lines.
        lines.push_back(read_line(std::string_view(bytes).substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// The word of a word line: cut at its first '[', trailing blanks removed.
std::string word_of(std::string line) {
    line = line.substr(0, detail::find_char(line, '['));
    const std::size_t last = line.find_last_not_of(" \t");
    line.resize(last == std::string::npos ? 0 : last + 1);
    return line;
}

std::string first_line(std::string_view text) { return std::string(text.substr(0, text.find_first_of("\r\n"))); }

// The notebook being filled: its old contents (appending) and what is added,
// held for the whole import.
class NotebookImport {
public:
    NotebookImport(std::string name, bool overwrite) : access_(name), name_(std::move(name)), overwrite_(overwrite) {}

    // Reads what an append keeps; false after the message.
    bool start() {
        if (overwrite_) {
            library_ = std::string(1, detail::kSeparator);
            tags_ = detail::blank_tag_file(0);
            return true;
        }
        const std::string library_path = name_ + ".lib";
        // A missing file is an empty start, but one that exists and cannot be read stops the
        // import, since finish would write over its words.
        if (detail::file_size(library_path) && !detail::read_file(library_path, library_)) {
            fail(NotebookMessages::kCaption, NotebookMessages::kLibraryCannotOpen);
            return false;
        }
        if (detail::file_size(name_) && !detail::read_file(name_, index_)) {
            fail(name_, NotebookMessages::kIndexCannotOpen);
            return false;
        }
        index_.resize(index_.size() / 4 * 4);
        if (detail::file_size(name_ + ".tag")) detail::read_file(name_ + ".tag", tags_);
        tags_.resize(tags_.size() / 4 * 4);
        if (tags_.size() < WordTagLayout::kHeaderBytes) tags_.resize(WordTagLayout::kHeaderBytes, '\0');
        // New records go on the final '$'; a library without one gets it first.
        if (library_.empty() || library_.back() != detail::kSeparator) library_ += detail::kSeparator;
        return true;
    }

    void add(std::string_view word, std::string_view pron, std::string_view meaning) {
        // The library ends in '$' after start and after each add, and that '$' opens the new
        // record. From "$", adding "ab[p]m$" at offset 0 makes 8 bytes, so the next offset is 7.
        // Index and tags each grow by one entry to stay in step.
        const auto offset = static_cast<std::uint32_t>(library_.size() - 1);
        library_ += detail::clean_word(word) + detail::bracketed_pron(pron) + detail::clean_field(meaning);
        library_ += detail::kSeparator;
        index_.append(reinterpret_cast<const char*>(&offset), 4);
        tags_.append(4, '\0');
        ++added_;
    }

    int finish() {
        const std::string library_path = name_ + ".lib", tag_path = name_ + ".tag";
        const detail::FileContents files[] = {{library_path, library_}, {name_, index_}, {tag_path, tags_}};
        // Nothing reaches the disk before this call. The files are replaced even when no word was
        // added, so an overwriting import can leave an empty notebook.
        if (!detail::replace_files(files)) return fail(NotebookMessages::kCaption, NotebookMessages::kLibraryWriteError);
        return added_;
    }

private:
    // Has to stay the first member: the constructor builds it from name before name_ takes that
    // string by move. It is also destroyed last.
    detail::NotebookAccess access_;
    std::string name_;
    bool overwrite_;
    std::string library_, index_, tags_;
    int added_ = 0;
};

// Opens the text file and the current notebook; nullopt-like false after the message.
bool read_word_list(std::string_view text_file, std::vector<std::string>& lines) {
    std::string bytes;
    if (!detail::read_file(text_file, bytes)) {
        fail(NotebookMessages::kCaption, ImportMessages::kListCannotOpen);
        return false;
    }
    lines = split_lines(bytes);
    return true;
}

std::string dictionary_pron(brambix::DictObject& dict, std::string_view word) {
    std::string pron;
    brambix::vcCmGetDictPron(dict, word, pron);
    return pron;
}

}  // namespace

int vcOpenMeanLib(std::string_view path) { return brambix::vcCmOpenMeanLib(g_meaning_library, path) == 1 ? 1 : -1; }

void vcCloseMeanLib() { brambix::vcCmCloseMeanLib(g_meaning_library); }

int vcGetExplainFromMeanLib(std::string_view word, std::string& out) {
    return brambix::vcCmGetMeanLibMean(g_meaning_library, word, out);
}

int vcAddFileToNoteBook(brambix::DictObject& dict, std::string_view text_file, int overwrite) {
    // Removed first, so that a list left by an earlier import cannot be taken for this one's.
    detail::delete_file(kNoMeaningFile);
    const std::string notebook = detail::current_notebook();
    if (notebook.empty()) return fail(NotebookMessages::kCaption, NotebookMessages::kLibraryCannotOpen);
    std::vector<std::string> lines;
    if (!read_word_list(text_file, lines)) return kCannotOpen;
    NotebookImport target(notebook, overwrite != 0);
    if (!target.start()) return kCannotOpen;

    // Declared before expressions, which is given its address, so that it is destroyed after it.
    std::string expression_text;
    brambix::ExpDictObject expressions;
    // Failure here does not stop the import; phrases without a given meaning then go to the
    // no-meaning list.
    const bool have_expressions =
        brambix::vcInitExpDictObject(expressions, kExpIndex, kExpLibrary, &expression_text) >= 0 &&
        brambix::vcCmOpenExpDict(expressions) == 0;
    std::string no_meaning;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || !brambix::IsEnglishWord(lines[i])) continue;  // the next line is read as a word line
        const std::string word = word_of(lines[i]);
        const std::string next = i + 1 < lines.size() ? cut_to(lines[i + 1], kGivenMeaningBytes) : std::string();
        std::string meaning, pron;
        // A next line that is not English is this word's meaning. Otherwise i stays and that line
        // gets its own turn: "go" and "run" are two words to look up. Words with a space go to the
        // expression dictionary, others to the meaning library and, when it finds nothing, to
        // dict, which can supply the pronunciation too.
        if (!next.empty() && !brambix::IsEnglishWord(next)) {
            meaning = next;
            ++i;  // the meaning line is used up
        } else if (word.find(' ') != std::string::npos) {
            if (have_expressions) brambix::vcCmGetDictExpMean(expressions, word, meaning);
        } else if (vcGetExplainFromMeanLib(word, meaning) <= 0) {
            brambix::vcCmGetDictMeanAndPron(dict, word, &meaning, &pron);
        }
        // Tested only now, so that the meaning line after an empty word has already been used up.
        if (word.empty()) continue;
        meaning = first_line(cut_to(meaning, kFoundMeaningBytes));
        if (meaning.empty()) {
            if (no_meaning.empty()) no_meaning = std::string(ImportMessages::kNoMeaningHeading) + "\r\n";
            no_meaning += word + "\r\n";
            continue;
        }
        if (pron.empty()) pron = dictionary_pron(dict, word);
        target.add(word, pron, meaning);
    }
    if (have_expressions) brambix::vcCmCloseExpDict(expressions);
    // Written before finish, so the list is there even if the notebook cannot be replaced. The
    // words in it are not part of the returned count.
    if (!no_meaning.empty()) detail::replace_file(kNoMeaningFile, no_meaning);
    return target.finish();
}

int vcConvertGoodLibFileToNoteBook(brambix::DictObject& dict, std::string_view text_file) {
    const std::string notebook = detail::current_notebook();
    if (notebook.empty()) return fail(NotebookMessages::kCaption, NotebookMessages::kLibraryCannotOpen);
    std::vector<std::string> lines;
    if (!read_word_list(text_file, lines)) return kCannotOpen;
    NotebookImport target(notebook, true);
    // The result can be ignored, as start has no failing path when overwriting.
    target.start();
    // Lines count strictly in twos, so a blank line holds a place too. A word whose meaning is
    // empty or absent is still added, unlike in vcAddFileToNoteBook.
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::string word = word_of(lines[i]);
        if (word.empty()) continue;
        const std::string meaning = i + 1 < lines.size() ? cut_to(lines[i + 1], kGivenMeaningBytes) : std::string();
        target.add(word, dictionary_pron(dict, word), meaning);
    }
    return target.finish();
}

}  // namespace caddock
