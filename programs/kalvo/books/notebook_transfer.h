// Words moved between books and notebooks, without a window: review pages or a
// whole book saved into a notebook, a notebook made a learner-made book (new or
// appended to one), and a book regrouped into a new learner-made book. The
// dialogs (transfer_forms.h) gather the choices and call these.
//   Every write goes through caddock, which holds the notebook's lock and
//   replaces a book's files as one change: a failed write leaves the old book
//   and the notebook as they were. The current folder stays the learner folder.
//   Messages go through the notifier with the main program's caption; questions
//   through the asker (true is Yes).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/records/word_tags.h"

namespace NotebookTransfer {

using Asker = std::function<bool(std::string_view question)>;

inline constexpr std::string_view kAutoDeleteKey = "NoteToBookAutoDelete";
inline constexpr std::string_view kDefaultNotebookKey = "DefaultDigestNotebook";
inline constexpr int kOriginalOrder = 3;  // the sort kind that leaves the order

// The sort kind of an option Tag: "Normal" 0, "Inverse" 1, "Random" 2, else 3.
int SortKindOf(std::string_view tag);

// Saving into a notebook.
// True (after its message) when notebook n is the one being studied.
bool RefuseStudiedNotebook(int n);
// " n" under "DefaultDigestNotebook".
void RememberNotebook(int n);
struct ReviewWord {
    std::string word, explanation, pronunciation;
};
// The words of the review list from `first_position` on, `count` of them (fewer
// when the list ends), read from the open book library.
std::vector<ReviewWord> ReviewRangeWords(const std::vector<int>& review_words, int first_position, int count,
                                         const std::vector<std::int32_t>& book_index);
// Appends the words to notebook n, emptied first when `overwrite`; stops at the
// first word that cannot be appended (caddock has said why). The words stored.
int SaveWordsIntoNotebook(int n, bool overwrite, const std::vector<ReviewWord>& words);
// The whole book into notebook n, with the book's tags when `keep_degree` and the
// learner's tag file of the book has one tag per word. The count (0: failed),
// after its message.
int SaveBookIntoNotebook(const std::string& book, int n, bool keep_degree);

// Making and regrouping books.
struct BookRequest {
    std::string typed_name;  // as typed; blanks at both ends go
    int min_degree = 0, max_degree = 5;
    int sort_kind = kOriginalOrder;
    bool keep_degree = true;
};
// The refusal of a book name ("" when it can be used): empty (when required),
// a blank, a reserved character, a '.', a control character or text GBK cannot
// hold, or the title of the book being studied (letter case ignored).
std::string_view NameRefusal(std::string_view typed_name, bool name_required, std::string_view current_title);

enum class Outcome { kRefused, kDeclined, kFailed, kDone };
// The notebook being studied (KalvoGlobals::CurBook) into "zj" + name.
Outcome NotebookToBook(const BookRequest& choice, bool auto_delete, const Asker& ask);
// The book being studied into the new book "zj" + name.
Outcome RegroupToNewBook(const BookRequest& choice, const Asker& ask);
// The four files of the learner-made book "zj" + name, each only when there.
void DeleteOldBook(std::string_view name);

}  // namespace NotebookTransfer
