/*
 * Keeps the last notebook choice and repeat option in the user settings, and judges a word before
 * it is appended. CheckDigest only reports and StoreDigest doesn't check again, so the caller must
 * run the check first and settle a repeat itself.
 */
#include "programs/kalvo/review/single_digest.h"

#include <string>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"

namespace review {

namespace {
constexpr const char* kNotebookKey = "DefaultDigestNotebook";
constexpr const char* kRepeatKey = "MakeNoteNoRepeat";
}  // namespace

int DefaultDigestNotebook() {
    const int notebook = comNumbers::ReadAsNumber(cmKalvoCommon::GetUserSetting(kNotebookKey, "0"));
    return notebook >= 0 && notebook < kDigestNotebooks ? notebook : 0;
}

bool DefaultCheckRepeat() { return comNumbers::ReadAsNumber(cmKalvoCommon::GetUserSetting(kRepeatKey, "1")) != 0; }

void RememberDigestChoice(int notebook, bool check_repeat) {
    cmKalvoCommon::SaveUserSetting(kNotebookKey, " " + std::to_string(notebook));
    cmKalvoCommon::SaveUserSetting(kRepeatKey, check_repeat ? "-1" : "0");
}

DigestCheck CheckDigest(int notebook, int studied, bool check_repeat, std::string_view word) {
    // Tested before the repeat lookup, so the studied notebook is reported even when it already
    // holds the word. The sign test keeps -1, a book, from matching.
    if (studied >= 0 && notebook == studied) return DigestCheck::Studied;
    // Only a result of exactly 1 counts as a repeat; any other value leads to Store.
    if (check_repeat && caddock::vcIfWordInNotebook(notebook, word) == 1) return DigestCheck::Repeated;
    return DigestCheck::Store;
}

bool StoreDigest(int notebook, std::string_view word, std::string_view meaning, std::string_view pron) {
    return caddock::vcFullAppendNotebook("note" + std::to_string(notebook), word, meaning, pron) == 0;
}

}  // namespace review
