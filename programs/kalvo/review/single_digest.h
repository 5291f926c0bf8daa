// Saving one word, with its meaning and pronunciation, into one of the learner's
// twenty notebooks, without the dialog: the notebook and the repeat check the
// dialog opens with, the checks of a store, and the store (through caddock,
// which holds the notebook's lock for the append). Texts are GBK.
#pragma once

#include <string_view>

namespace review {

inline constexpr int kDigestNotebooks = 20;

// "DefaultDigestNotebook": the notebook used last, 0 when the stored number is
// outside 0 to 19.
int DefaultDigestNotebook();
// "MakeNoteNoRepeat": any number but 0 ticks "CheckRepeat".
bool DefaultCheckRepeat();
// Remembers the choice: the notebook as " <n>", the check as "-1" or "0".
void RememberDigestChoice(int notebook, bool check_repeat);

enum class DigestCheck {
    Store,
    Studied,    // "不能把单词存入正在学的笔记本": the notebook being studied
    Repeated,   // the notebook holds the word already: ask first
};
// `studied` is the number of the notebook being studied, -1 for a book.
DigestCheck CheckDigest(int notebook, int studied, bool check_repeat, std::string_view word);

// Appends the word to notebook n; false when caddock could not (it said why).
bool StoreDigest(int notebook, std::string_view word, std::string_view meaning, std::string_view pron);

}  // namespace review
