// The book chooser's decisions without a window: the catalogue and its classes,
// the learner-made books, the book ids, which book the stored default asks for,
// what highlighting a book does, and the choice that makes a book the current
// study. The chooser window (select_book_form.h) only shows these and forwards
// the learner's clicks.
//
// The current folder is the learner's folder: the catalogue is
// "..\bookindex.txt" and the books folder "..\bdclib\", both seen from it.
// The catalogue is GBK text read line by line; a line holds at most 89 bytes
// (the rest of a longer line is a line of its own, cut between two characters);
// a line holding "####" opens the next class (numbered from 1), every other line
// up to the next class line is the title of one book of that class (numbered
// from 0; a blank line is a book with an empty title); lines before the first
// class line are never shown. Book ids: class "b" book ("1b0"), or "zj" + name
// for a learner-made book, whose index is "..\bdclib\zj<name>" (no extension).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BookChoice {

inline constexpr std::string_view kCatalogue = "..\\bookindex.txt";
inline constexpr std::string_view kBooksFolder = "..\\bdclib\\";
inline constexpr std::string_view kLearnerBookPrefix = "zj";
inline constexpr std::size_t kLongestCatalogueLine = 89;

// The catalogue text with every line longer than 89 bytes split into lines of
// at most 89 bytes, never inside a double-byte character.
std::string SplitLongCatalogueLines(std::string_view text);
// The class titles and a class's book titles of a catalogue text.
std::vector<std::string> CatalogueClasses(std::string_view text);
std::vector<std::string> CatalogueBooks(std::string_view text, int book_class);

// The entries of the class list: "您自己添加的书本" (class 0), then the
// installed catalogue's class titles, so a catalogue class's position is its
// number. A missing or unreadable catalogue leaves class 0 alone.
std::vector<std::string> ClassEntries();
// The names of the learner-made books (without "zj"), in the folder's order.
std::vector<std::string> LearnerMadeBooks();
// The entries of a class's book list: a catalogue class's titles, or the
// learner-made books' names ("空" when there is none).
std::vector<std::string> BookEntries(int book_class);
// The id of an entry: "zj" + the trimmed entry in class 0, else class "b" book.
std::string BookId(int book_class, int book, std::string_view entry);

// The class and book the stored "DefaultBook" asks for, with the fall-backs of
// the chooser's opening: "" is class 1, book 0; a class the list lacks is class 0;
// a learner-made name that is gone, or a position past the class's end, is the
// first entry. `book` is -1 only for an empty list.
struct Position {
    int book_class = 0;
    int book = -1;
};
Position PositionFor(std::string_view default_book, const std::vector<std::string>& class_entries);
// The book position in a filled list: by name for a learner-made id in class 0,
// else by number, the first entry when neither fits.
int BookPositionIn(std::string_view default_book, int book_class, const std::vector<std::string>& books);

// The highlighted book and what highlighting it found out.
struct Highlight {
    int book_class = 0;
    int book = -1;        // position in the book list; -1: nothing highlighted
    std::string title;    // the book list entry (GBK)
    std::string id;       // "1b0", "zj<name>"
    int words = 0;        // 0 when the index is missing or empty
    bool has_record = false;  // the learner folder holds <id>.dir or <id>.pag
};
Highlight HighlightOf(int book_class, int book, std::string_view entry);

// What highlighting a book does: its word count, whether the learner has a
// record of it, for a learner-made book the removal of its ".tag" and ".pag"
// when the tag file's word count differs from the index's (only when the index
// was read: a failed read never costs the learner a record), and the book's
// "GroupPageNum" into KalvoGlobals::PagesPerGroup.
void TakeHighlighted(Highlight& highlight);

// The choice of a highlighted book with words: book mode on (no notebook), the
// study variables of KalvoGlobals set, "DefaultBook" and "DefaultBookChineseName"
// stored. The notebook-in-use flags are the window's next step.
void MakeCurrent(const Highlight& highlight);

// The number at the start of a text after blanks (0 when there is none).
int LeadingNumber(std::string_view text);
// The learner's pages a group of the book: the setting "<id>GroupPageNum" ("5").
int GroupPagesOf(std::string_view id);

// The absolute folder of the learner (the current folder) and of the books.
std::string LearnerFolder();
std::string BooksFolder();
// Deletes the regular file of that name in the absolute folder (its name
// matched without regard to case) when it is there.
void DeleteFileIn(const std::string& folder, std::string_view name);

}  // namespace BookChoice
