/*
 * Fetches a book word's stored texts for editing, looks up a dictionary meaning for typed text,
 * and hands the edited texts to the session to be saved. No state is kept here between calls: the
 * caller holds the texts and carries the pronunciation from the read, through any look-up, to the
 * save.
 */
#include "programs/kalvo/review/word_edit.h"

#include <cctype>

#include "common/dict/dictionary.h"
#include "common/text/strings.h"
#include "learning-data/caddock/records/book_library.h"
#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/kalvo/review/review_session.h"

namespace review {

namespace {

// The cast matters: GBK bytes of 0x80 and above may be negative as char, which std::isspace must
// not be given.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

EditTexts ReadEditTexts(std::int32_t offset) {
    EditTexts texts;
    caddock::vcGetEnglishWordFromBook(offset, texts.word);
    caddock::vcGetExplainFromBook(offset, texts.meaning);
    caddock::vcGetPronFromBook(offset, texts.pron);
    texts.word = comFunctions::CutAtNul(texts.word);
    texts.meaning = comFunctions::CutAtNul(texts.meaning);
    texts.pron = comFunctions::CutAtNul(texts.pron);
    return texts;
}

DictAnswer LookUpMeaning(std::string_view word, std::string& pron) {
    DictAnswer answer;
    const std::string_view key = Trim(word);
    if (key.empty()) return answer;
    answer.asked = true;
    int found = 0;
    if (brambix::vcIsExpress(key)) {
        found = brambix::vcCmGetDictExpMean(Detail::ExpDict, key, answer.meaning);
    } else {
        std::string dict_pron;
        found = brambix::vcCmGetDictMeanAndPron(Detail::WordDict, key, &answer.meaning, &dict_pron);
        // Clearing on a miss keeps the previous word's pronunciation from being saved with the new
        // word.
        pron = found >= 1 ? comFunctions::CutAtNul(dict_pron) : std::string();
    }
    answer.found = found >= 1;
    answer.meaning = answer.found ? comFunctions::CutAtNul(answer.meaning) : std::string();
    return answer;
}

EditSave SaveEdit(ReviewSession& session, int word_no, std::string_view word, std::string_view meaning,
                  std::string_view pron) {
    const std::string_view english = Trim(word);
    const std::string_view mean = Trim(meaning);
    // The test follows trimming, so a box holding just blanks counts as missing. The pronunciation
    // may be empty.
    if (english.empty() || mean.empty()) return EditSave::Missing;
    return session.AppendEditedWord(word_no, english, mean, pron) ? EditSave::Saved : EditSave::NotSaved;
}

}  // namespace review
