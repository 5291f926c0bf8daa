// The book chooser's hidden choice: how the main window makes the learner's
// default book current again at its load and after a change of learner. The
// chooser's opening highlights the book stored under "DefaultBook" (class and
// book by the book id, with the chooser's fall-backs), its highlighting reads the
// book's word count (and throws away a learner-made book's record that no longer
// has one tag per word), and its choice with the window hidden makes that book
// current. The chooser window itself will own these steps; the catalogue is
// "..\bookindex.txt" and the books folder "..\bdclib\", seen from the learner folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SelectBookChoice {

// The entries of the class list: "您自己添加的书本" (class 0), then the
// catalogue's class titles, so a catalogue class's position is its number.
std::vector<std::string> ClassEntries();
// The entries of a class's book list: a catalogue class's titles, or the
// learner-made books' names without "zj" ("空" when there is none).
std::vector<std::string> BookEntries(int book_class);

// The highlighted book, as the chooser's opening leaves it.
struct Highlight {
    int book_class = 0;
    int book = -1;       // position in the book list; -1 when the list is empty
    std::string title;   // the book list entry (GBK)
    std::string id;      // "1b0", "zj<name>"
    int words = 0;       // 0 when the index is missing or empty
};
// The class and book that the stored id asks for, with the fall-backs of the
// chooser's opening (class 0 for a class that does not exist, the first book
// for a position past the end or a learner-made name that is gone).
Highlight HighlightFor(std::string_view default_book);
// The id of an entry: "zj" + the trimmed entry in class 0, else class "b" book.
std::string BookId(int book_class, int book, std::string_view entry);

// What highlighting a book does beyond choosing it: the word count, and for a
// learner-made book the removal of its ".tag" and ".pag" from the learner
// folder when the tag file's word count differs from the index's; the
// per-book "GroupPageNum" into KalvoGlobals::PagesPerGroup.
void TakeHighlighted(Highlight& highlight);

// SelectBookForm::btLearnThis_click with the window loaded hidden and its Tag
// empty: makes the default book current (CurBook, CurBookTitle, CurWordCount,
// BookHasUnits, book mode), stores "DefaultBook" and "DefaultBookChineseName",
// clears the notebook-in-use flags: 1. A book without words: CurBook "" and 0.
int RestoreDefaultBook();

}  // namespace SelectBookChoice
