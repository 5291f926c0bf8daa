// The strip's book chooser without a window: its classes (row 0 the learner-made
// books, then the catalogue's sections), a class's books, the book ids, the rows
// the stored "DefaultBook" preselects, what highlighting a book does and what OK
// answers. The current folder is the learner's folder: the catalogue is
// "..\bookindex.txt", the books "..\bdclib\". Book ids: class "b" row ("1b0"),
// or "zj" + name for a learner-made book (its index "..\bdclib\zj<name>").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BookChooser {

inline constexpr std::string_view kCatalogue = "..\\bookindex.txt";
inline constexpr std::string_view kLearnerBookPattern = "..\\bdclib\\zj*.";
inline constexpr std::string_view kLearnerBookPrefix = "zj";

// The class list: the learner-made books, then the catalogue's section titles
// (only the first row when the catalogue cannot be read).
std::vector<std::string> ClassEntries();
// The names of the learner-made books without "zj", in the folder's order.
std::vector<std::string> LearnerMadeBooks();
// A class's book list: the learner-made books ("空" when there is none), or the
// lines of the catalogue's section (none for a section without lines).
std::vector<std::string> BookEntries(int class_row);
// "zj" + the trimmed row text in class 0, else class "b" row.
std::string BookId(int class_row, int book_row, std::string_view row_text);

// The rows "DefaultBook" names: "zj..." is class 0 with book row -1 (found by
// name); "" is class 1, book 0; else the numbers before and after its first "b".
struct DefaultRows {
    int class_row = 1;
    int book_row = 0;
};
DefaultRows DefaultRowsOf(std::string_view default_book);
// The class row to select: the default's when the list has it, else 0.
int ClassRowToSelect(const DefaultRows& rows, int class_count);
// The book row to select in the filled list: by name (the default without its
// first two characters) for book row -1, else by number; the first row when
// neither fits; -1 for an empty list.
int BookRowToSelect(const DefaultRows& rows, std::string_view default_book, const std::vector<std::string>& books);

// Highlighting a book: its word count (0 when its index is missing or empty);
// for a learner-made book, the discard of its stale ".tag", ".pag" and ".day".
int TakeHighlighted(int class_row, const std::string& id);

// What OK does.
enum class OkAnswer {
    Take,              // the book is chosen and the chooser unloads
    ChooseABook,       // "您必须选择一本书.", the chooser stays
    ShowWithoutCancel, // a silent call on a book without words: show the chooser, Cancel disabled
    NoWords,           // "没有单词，不能学习。请选其他的书。", the chooser stays
};
OkAnswer AnswerOk(int words, bool book_row_selected, bool shown);

}  // namespace BookChooser
