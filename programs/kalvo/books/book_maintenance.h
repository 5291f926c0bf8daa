// The book chooser's maintenance commands without a window: a new learner-made
// book from the sum or the difference of two books, deleting a learner-made
// book, presetting one degree for every word of a book, resetting the learner's
// record of a book, and the plain-text word list of a catalogue book. Each
// shows its messages through the notifier and never changes the current folder
// (the learner's): the books folder is reached as "..\bdclib\" from it, and
// deletions go by absolute path.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace BookMaintenance {

// The chooser's caption for its messages, with the icon the texts ask for.
void Say(std::string_view text, bool warning = false);
// The chooser's questions go to the skinned confirmation box (OK for Yes,
// Cancel for No), as every question of the programs does; a test installs its
// own answerer (an empty one puts the box back) and gets the previous one.
using QuestionAnswerer = std::function<bool(std::string_view question)>;
QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer);
bool Ask(std::string_view text);
// The hint after a book or notebook was chosen, asked over the main window
// (brought back in front first) with 是 and 否 through the same answerer; 否
// turns it off: `key` of the program's "User" section becomes "0".
void OfferLearnHint(std::string_view key, std::string_view text);

// Book A and book B of the two-book commands: ids and the shown captions.
struct BookPair {
    std::string ids[2];
    std::string captions[2];  // "A: " / "B: " + the book's title
};

enum class NewBookMode { kSum = 0, kDifference = 1 };
enum class NewBookOutcome {
    kRefused,   // a check failed (its message shown): nothing written
    kDeclined,  // a book of that name exists and the learner kept it
    kFailed,    // the library could not read or write (message shown)
    kEmpty,     // the new book would hold no words (message shown)
    kMade,      // a new book
    kReplaced,  // an old book of that name replaced
};
// The checks, the overwrite question, then the library's sum or difference into
// "..\bdclib\zj<name>" and its ".lib". The success message is the caller's, as
// it adds the new name to its list first.
NewBookOutcome MakeNewBook(const BookPair& pair, std::string_view typed_name, NewBookMode mode);
// The message for a typed title the book-title check refuses ("" when none).
std::string_view TitleRefusal(std::string_view title);

// Deletes the learner-made book "zj<name>": its index and library in the books
// folder, the current learner's ".tag" and ".pag" of it and its own re-test
// records (never those of a book whose name merely begins the same).
void DeleteLearnerMadeBook(std::string_view name);

// Every word of the book gets that degree in the learner's "<id>.tag"; the
// message of success or failure shown. True on success.
bool PresetDegree(const std::string& id, int degree);
// The record reset of the dialog's choice (0 pages only, 1 with the degrees):
// a unit book loses its learner's "<id>.dir" alone; another book its ".pag" or
// every "<id>.*". False when nothing was there to delete (message shown).
bool ResetRecord(const std::string& id, int choice);

// The file name of a catalogue title's word list: every character the book-title
// check refuses becomes '_'; a title with nothing usable left gives the id.
std::string WordListFileName(std::string_view title, std::string_view id);
// Writes the catalogue book's "<title>.txt" (a word line and a meaning line a
// word) in the learner folder; false after the message of what failed.
bool WriteWordList(const std::string& id, std::string_view title);

}  // namespace BookMaintenance
