/*
 * Carries out the book chooser's maintenance commands: each checks its input, calls the caddock
 * library or deletes files, and turns the return code into a message and a result for the caller.
 * Ids travel without folder or ending; the code adds endings such as ".lib", ".tag" or ".dir"
 * where a file is meant. Questions pass through one answerer shared by the whole process, so a run
 * without a person can reply to them. The word list depends on its order of calls: the index is
 * opened, read and closed before the library is opened, printed from and closed.
 */
#include "programs/kalvo/books/book_maintenance.h"

#include <cstdlib>

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "common/text/strings.h"
#include "learning-data/caddock/cards/print_files.h"
#include "learning-data/caddock/notebooks/made_books.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/file_names.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/retests.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/main_window_link.h"
#include "programs/kalvo/books/book_choice.h"
#include "programs/kalvo/books/book_messages.h"

namespace BookMaintenance {

namespace {

using caddock::detail::BookTitleProblem;

// Holds the wait cursor for as long as the object lives, so leaving the scope by any path gives
// the old cursor back. Qt stacks override cursors, so each one set needs exactly one restore.
class WaitCursor {
public:
    WaitCursor() {
        // qGuiApp is null when no GUI application was made, and then there is no cursor to set.
        if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qGuiApp) QGuiApplication::restoreOverrideCursor();
    }
};

// Joins without checking, so callers must refuse an unusable name themselves. For the name "abc"
// the id is "zjabc".
std::string MadeBookId(std::string_view name) { return std::string(BookChoice::kLearnerBookPrefix) + std::string(name); }
// The path is relative, so it leads to the right place only while the learner's folder is current.
std::string InBooksFolder(std::string_view name) { return std::string(BookChoice::kBooksFolder) + std::string(name); }

}  // namespace

void Say(std::string_view text, bool warning) {
    platform::notify(comInterface::NormalCaption(), std::string(text),
                     warning ? platform::NoticeIcon::Warning : platform::NoticeIcon::Information);
}

namespace {
// Made on first use, so it is ready even for a call during static initialisation. An empty
// function means that the real box asks.
QuestionAnswerer& Answerer() {
    static QuestionAnswerer answerer;
    return answerer;
}
}  // namespace

QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer) {
    // A moved-from function is in an unspecified state, so the new answerer must be assigned right
    // after. Passing the returned value back in restores the earlier behaviour.
    QuestionAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

bool Ask(std::string_view text) {
    if (Answerer()) return Answerer()(text);
    return comInterface::ShowMessageBox(text, 0);
}

// A setting that was never written reads as "1", so the hint appears until the learner says no.
// atoi gives 0 for text that is no number, so such a value also keeps the hint away.
void OfferLearnHint(std::string_view key, std::string_view text) {
    if (std::atoi(ProgramSettings::Get(ProgramSettings::kKalvoApplication, ProgramSettings::kUserSection, key, "1")
                      .c_str()) == 0)
        return;
    if (QWidget* main = MainWindow().Window()) {
        main->show();
        main->raise();
        main->activateWindow();
    }
    // This calls the notifier itself rather than Ask, to get Yes and No buttons. Whatever answer
    // is not kAnswerYes counts as no and turns the hint off for good.
    const bool yes = Answerer() ? Answerer()(text)
                                : platform::notify({comInterface::NormalCaption(), std::string(text),
                                                    platform::NoticeIcon::Question, platform::NoticeButtons::YesNo}) ==
                                      platform::kAnswerYes;
    if (!yes) ProgramSettings::Save(ProgramSettings::kKalvoApplication, ProgramSettings::kUserSection, key, "0");
}

// An empty result means the title is accepted, which is what MakeNewBook tests for. The return
// after the switch catches a value that has no case, so an unknown problem refuses the title.
std::string_view TitleRefusal(std::string_view title) {
    switch (caddock::detail::book_title_problem(title)) {
        case BookTitleProblem::kNone: return {};
        case BookTitleProblem::kEmpty: return BookMessages::kNoNewBookName;
        case BookTitleProblem::kBlank: return BookMessages::kBlankInTitle;
        case BookTitleProblem::kReservedCharacter: return BookMessages::kReservedInTitle;
        case BookTitleProblem::kUnusable: return BookMessages::kUnusableTitle;
    }
    return BookMessages::kUnusableTitle;
}

// The first failing check decides the message, so the order counts: a name of three blanks gets
// the "no name" text, not the one about blanks. Trimming serves that test alone; the name goes on
// as typed.
NewBookOutcome MakeNewBook(const BookPair& pair, std::string_view typed_name, NewBookMode mode) {
    std::string_view refusal;
    if (pair.ids[0].empty()) refusal = BookMessages::kNoBookA;
    else if (pair.ids[1].empty()) refusal = BookMessages::kNoBookB;
    else if (pair.ids[0] == pair.ids[1]) refusal = BookMessages::kSameBooks;
    else if (brambix::TrimBlanks(typed_name).empty()) refusal = BookMessages::kNoNewBookName;
    else refusal = TitleRefusal(typed_name);  // the name becomes "zj<name>" in the books folder
    if (!refusal.empty()) {
        Say(refusal);
        return NewBookOutcome::kRefused;
    }
    const std::string id = MadeBookId(typed_name);
    // Must be tested before the library runs, because afterwards the file is there either way. The
    // answer also decides between kReplaced and kMade at the end.
    const bool exists = platform::is_regular_file(InBooksFolder(id + ".lib"));
    if (exists && !Ask(BookMessages::kOverwriteQuestion)) return NewBookOutcome::kDeclined;

    int result;
    {
        // The inner block ends before any message is shown, so the wait cursor is gone when the
        // learner has to click.
        WaitCursor wait;
        // The library writes both new files together: an old book of that name
        // is replaced only once the new one is complete.
        auto make = mode == NewBookMode::kSum ? caddock::vcMergeTwoBook : caddock::vcSubOneBook;
        // Each book goes in as a pair, index then library: A, B, then the new one. Keep A before
        // B, since a difference depends on the order.
        result = make(InBooksFolder(pair.ids[0]), InBooksFolder(pair.ids[0] + ".lib"), InBooksFolder(pair.ids[1]),
                      InBooksFolder(pair.ids[1] + ".lib"), InBooksFolder(id), InBooksFolder(id + ".lib"));
    }
    // Below zero is a failure, zero means no words were left to write, and above zero the book was
    // made.
    if (result < 0) {
        Say(BookMessages::kCannotMakeBook);
        return NewBookOutcome::kFailed;
    }
    if (result == 0) {
        Say(BookMessages::kNewBookEmpty);
        return NewBookOutcome::kEmpty;
    }
    return exists ? NewBookOutcome::kReplaced : NewBookOutcome::kMade;
}

// Clears the shared files first, then the current learner's own. Files that other learners keep
// for this book are not looked for.
void DeleteLearnerMadeBook(std::string_view name) {
    // The id becomes part of paths to be deleted, so it is checked as a plain file name first. An
    // empty name would leave the bare prefix as the id.
    const std::string id = MadeBookId(name);
    // A listed name is one file name; anything else names no book of ours.
    if (name.empty() || !caddock::detail::is_safe_file_name(id)) return;
    const std::string books = BookChoice::BooksFolder();
    const std::string learner = BookChoice::LearnerFolder();
    BookChoice::DeleteFileIn(books, id);
    BookChoice::DeleteFileIn(books, id + ".lib");
    BookChoice::DeleteFileIn(learner, id + ".tag");
    BookChoice::DeleteFileIn(learner, id + ".pag");
    std::vector<std::string> names;
    std::error_code error;
    // A learner folder that is unknown or cannot be listed ends the work without a message; the
    // re-test records then stay.
    if (learner.empty() || !platform::list_folder(learner, names, error)) return;
    for (const std::string& file : names) {
        // The folder listing is UTF-8 while ids are GBK, so a name is converted before it is
        // compared. The names were gathered beforehand, so deleting does not disturb the walk.
        const std::string gbk = platform::utf8_to_gbk(file);
        if (caddock::is_retest_record_of(gbk, id)) BookChoice::DeleteFileIn(learner, gbk);
    }
}

// The degree is cast without a range check, so the caller must pass a valid WordTag value. Only
// kCannotOpen counts as failure.
bool PresetDegree(const std::string& id, int degree) {
    const bool done = caddock::vcPresetDegree(id, static_cast<caddock::WordTag>(degree)) != caddock::kCannotOpen;
    Say(done ? BookMessages::kPresetDone : BookMessages::kPresetFailed);
    return done;
}

bool ResetRecord(const std::string& id, int choice) {
    const std::string learner = BookChoice::LearnerFolder();
    // The presence of "<id>.dir" is what marks a unit book here, and the choice is then not used.
    if (platform::is_regular_file(id + ".dir", learner)) {
        // A unit book's record is its unit file; its degrees stay whatever was asked.
        BookChoice::DeleteFileIn(learner, id + ".dir");
        return true;
    }
    if (caddock::vcRecoverBook(id, choice) == caddock::kCannotOpen) {
        Say(BookMessages::kResetFailed);
        return false;
    }
    return true;
}

// Walks the title character by character in GBK. If the check refuses ':', "A:B" becomes "A_B",
// while a title of nothing but colons gives the id.
std::string WordListFileName(std::string_view title, std::string_view id) {
    // Bytes that are not valid GBK cannot be split into characters reliably, so the id is used.
    if (!platform::is_valid_gbk(title)) return std::string(id);
    std::string name;
    bool usable = false;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(title[i]);
        // A two-byte character is copied whole. Its second byte can equal an ASCII one such as the
        // backslash (0x5C), and testing it alone would break the character.
        if (c >= 0x80 && i + 1 < title.size()) {
            name.append(title.substr(i, 2));
            ++i;
            usable = true;
            continue;
        }
        // The check judges whole titles, so each single-byte character is passed as a title of its
        // own.
        const std::string one(1, static_cast<char>(c));
        const bool refused = caddock::detail::book_title_problem(one) != BookTitleProblem::kNone;
        name += refused ? '_' : static_cast<char>(c);
        // One accepted character is enough; underscores put in as replacements do not count.
        usable = usable || !refused;
    }
    return usable ? name : std::string(id);
}

// The count comes from opening the index and the offsets from reading it; both are handed to the
// print call together.
bool WriteWordList(const std::string& id, std::string_view title) {
    const int count = caddock::vcOpenBookIdxAndReturnNum(id);
    if (count < 0) {
        Say(BookMessages::kIndexOpenError, true);
        return false;
    }
    std::vector<std::int32_t> offsets;
    const int read = caddock::vcReadBookIndex(offsets);
    // Closed before the result is looked at, so a failed read does not leave the index open. The
    // library below is handled the same way.
    caddock::vcCloseBookIdx();
    if (read != caddock::kResultOk) {
        Say(BookMessages::kIndexReadError, true);
        return false;
    }
    if (caddock::vcOpenBookLib(id) < 0) {
        Say(BookMessages::kLibraryOpenError);
        return false;
    }
    const std::string file = WordListFileName(title, id) + ".txt";
    const int written = caddock::vcCreatePrintFile(file, count, offsets, caddock::PrintTypes::kPlainText);
    caddock::vcCloseBookLib();
    if (written != caddock::kResultOk) {
        Say(BookMessages::kPrintFileError, true);
        return false;
    }
    return true;
}

}  // namespace BookMaintenance
