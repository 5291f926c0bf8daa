// The card work file and the page range of the card print window.
#include "programs/ferranquist/card_work.h"

#include <algorithm>

#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "common/text/strings.h"
#include "learning-data/ferranquist/print_file.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/ferranquist/card_messages.h"

namespace CardWork {
namespace {

// Turns a range of word-list pages into the card work file. GenRealCardFile leads: it checks the
// range, opens the meaning library and the dictionary, has RealCardBytes build the whole text in
// memory and then replaces the file in one call. RealCardBytes gets its pronunciation lines from
// PronLine. The order of lines for each style is a contract with CardSheetPrinter, which reads
// them back in sequence with no mark between cards.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBackMark = "@@@@";
constexpr std::string_view kNoPron = "  ";
constexpr int kCardsPerPage = 21;
constexpr int kWordLineBytes = 79;  // what the card reader takes of a word line

}  // namespace

// 21 words give (21 + 20) / 21 = 1 page, and 22 words give 2.
int PageCount(int words) { return words <= 0 ? 0 : (words + kCardsPerPage - 1) / kCardsPerPage; }

std::string CheckPageRange(std::string_view start_text, std::string_view end_text, int page_count, int& first,
                           int& last) {
    // `last` is not written when the start page is refused, so use the two numbers only after an
    // empty message. With no words page_count is 0 and every start page is refused.
    first = comNumbers::ReadAsNumber(start_text);
    if (first < 1 || first > page_count)
        return std::string(CardMessages::kStartPageWrongHead) + std::to_string(page_count) +
               std::string(CardMessages::kStartPageWrongTail);
    last = comNumbers::ReadAsNumber(end_text);
    if (last < 1 || last > page_count || last < first) return std::string(CardMessages::kEndPageWrong);
    return {};
}

bool IsSeparatorWord(std::string_view word) {
    // The reader drops trailing blanks, and the skip to the backs stops at any
    // line that begins with "@@@".
    return word.starts_with("@@@");
}

std::string PronLine(brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, std::string_view word,
                     bool front) {
    std::string pron, meaning;
    // A library result of 0 or more settles the matter: even an empty pronunciation then stands,
    // and the dictionary is not asked.
    if (!front || brambix::vcCmGetMeanLibMeanAndPron(meanings, word, meaning, pron) < 0) {
        pron.clear();
        brambix::vcCmGetDictPron(dictionary, word, pron);
    }
    if (pron.empty() || pron == "[]") return std::string(kNoPron);
    ferranquist::vcPronConvert(pron);
    pron = comFunctions::CutAtNul(pron);
    if (pron.size() < 2) return std::string(kNoPron);
    // Five converted characters keep their middle three, and PrintPron puts its own slashes round
    // them. The size test above keeps size() - 2 from wrapping round.
    return pron.substr(1, pron.size() - 2);
}

std::string RealCardBytes(const std::vector<CardWord>& words, int first, int last, int style,
                          brambix::MeanLibObj& meanings, brambix::DictObject& dictionary, int& cards) {
    // Holds pointers into `words`, which must not change meanwhile. Both passes below walk this
    // one list, so the nth back belongs to the nth front.
    std::vector<const CardWord*> chosen;
    const std::size_t end = std::min(words.size(), static_cast<std::size_t>(last) * kCardsPerPage);
    // Pages 2 to 3 take indexes 21 to 62, or stop at the list's end. A word left out is not
    // replaced from the next page, so there may be fewer than 21 cards a page. `first` must be at
    // least 1.
    for (std::size_t i = static_cast<std::size_t>(first - 1) * kCardsPerPage; i < end; ++i)
        if (!IsSeparatorWord(words[i].word)) chosen.push_back(&words[i]);
    cards = static_cast<int>(chosen.size());

    std::string bytes;
    const auto line = [&bytes](std::string_view text) { bytes.append(text).append(kLineEnd); };
    for (const CardWord* card : chosen) {
        // The reader takes a longer word line in pieces, each a card of its own.
        std::string word = card->word;
        brambix::CStrRtrim(word, kWordLineBytes);
        line(word);
        // Looked up by the full word, not by the copy shortened for the file.
        if (style >= 1) line(PronLine(meanings, dictionary, card->word, true));
        if (style == 2) line(card->meaning);
    }
    // Written in style 2 as well, though no backs follow it there.
    line(kBackMark);
    if (style == 2) return bytes;
    for (const CardWord* card : chosen) {
        if (style == 0) line(PronLine(meanings, dictionary, card->word, false));
        line(card->meaning);
    }
    return bytes;
}

std::string WorkFilePath(const std::string& installation) {
    const std::string resolved = platform::resolve_path(kWorkFile, installation);
    if (resolved.empty()) return {};
    // A result that begins with '/' is taken as it is; a relative one is put under the
    // installation folder.
    return resolved.front() == '/' ? resolved : installation + "/" + resolved;
}

// The result stays -1 until the file is written. A refused range or a dictionary that does not
// open fills the message, while a failure to name or write the file leaves it empty.
WorkFileResult GenRealCardFile(const std::vector<CardWord>& words, std::string_view start_text,
                               std::string_view end_text, int style, const std::string& installation) {
    WorkFileResult outcome;
    int first = 0, last = 0;
    outcome.message = CheckPageRange(start_text, end_text, PageCount(static_cast<int>(words.size())), first, last);
    if (!outcome.message.empty()) return outcome;
    outcome.sheets = last - first + 1;

    brambix::MeanLibObj meanings;
    brambix::DictObject dictionary;
    std::string text_buffer;
    const std::string folder = installation + "/";
    // Both opens must return exactly 1, and the dictionary is not tried when the library fails.
    if (brambix::vcCmOpenMeanLib(meanings, folder + std::string(kMeanLib)) != 1 ||
        brambix::vcCmOpenDictDirect(dictionary, folder + std::string(kDictIndex), folder + std::string(kDictExplain),
                                    &text_buffer) != 1) {
        outcome.message = CardMessages::kCardDictionaryMissing;
        return outcome;  // the handles close what they opened
    }
    const std::string bytes = RealCardBytes(words, first, last, style, meanings, dictionary, outcome.cards);
    brambix::vcCmCloseMeanLib(meanings);
    brambix::vcCmCloseDict(dictionary);
    std::error_code error;
    const std::string path = WorkFilePath(installation);
    if (path.empty() || !platform::replace_file_contents(path, bytes, error)) return outcome;
    outcome.result = 1;
    return outcome;
}

}  // namespace CardWork
