/*
 * Passes words from the review session to other programs through library calls and a text file.
 * HandedWords picks the words that both HandedRecords and WriteStripTask use. The two strip
 * writers enter the learner folder first and give false when that fails. The last two functions
 * serve the sentence program.
 */
#include "programs/kalvo/review/hand_over.h"

#include <algorithm>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/retests.h"
#include "learning-data/caddock/records/word_tags.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/review_session.h"

namespace review {

// Both ends are clamped, so a negative position or count, or a position past the end, gives a
// valid range that may be empty. With 10 entries, a first position of 7 and a count of 7, last is
// min(10, 14) = 10 and three words go.
std::vector<std::int32_t> HandedWords(const ReviewSession& session, int count) {
    const std::vector<int>& list = session.ReviewWords();
    const std::size_t first = std::min(static_cast<std::size_t>(std::max(session.CurPageFirstPos(), 0)), list.size());
    const std::size_t last = std::min(list.size(), first + static_cast<std::size_t>(std::max(count, 0)));
    return {list.begin() + static_cast<std::ptrdiff_t>(first), list.begin() + static_cast<std::ptrdiff_t>(last)};
}

std::vector<std::int32_t> HandedRecords(ReviewSession& session, int count) {
    std::vector<std::int32_t> records;
    for (std::int32_t word : HandedWords(session, count)) records.push_back(session.BookIndex()[static_cast<std::size_t>(word)]);
    return records;
}

std::string StripTaskText(std::string_view book, std::string_view title, int count) {
    std::string text;
    text.append(book).append("\r\n").append(title).append("\r\n");
    if (count >= 0) text += ' ';
    text.append(std::to_string(count)).append("\r\n");
    return text;
}

bool WriteStripTags(ReviewSession& session) {
    const InLearnerFolder in_folder(session.Setup());
    if (!in_folder.Entered()) return false;
    // Set before the write, so the library holds this session's kind of book when the tags are
    // written.
    caddock::vcSetReviewNoteBookFlag(session.Setup().notebook ? -1 : 0);
    return caddock::vcWriteWordTagFile(session.Setup().book, session.WordTags()) == caddock::kResultOk;
}

bool WriteStripTask(const ReviewSession& session, int count, const std::string& installation) {
    const std::vector<std::int32_t> words = HandedWords(session, count);
    const InLearnerFolder in_folder(session.Setup());
    if (!in_folder.Entered()) return false;
    // The task file comes last, so when the word file fails the earlier task file stays as it was.
    // The task carries the number of words really handed over, not `count`: 7 asked with 3 left
    // gives 3.
    if (caddock::vcWriteWordsFromKalvoToOrvenda(words, static_cast<int>(words.size())) != caddock::kResultOk) return false;
    std::error_code error;
    return platform::replace_file_contents(installation + "/tmpfile/" + std::string(kStripTaskName),
                                           StripTaskText(session.Setup().book, session.Setup().title,
                                                         static_cast<int>(words.size())),
                                           error);
}

bool SentenceProgramInstalled() {
    if (!comFunctions::GetSentenceProgramPath().empty()) return true;
    platform::notify(comInterface::NormalCaption(), std::string(ReviewMessages::kSaveNeedsSentenceProgram),
                     platform::NoticeIcon::None);
    return false;
}

// Does not check for the sentence program itself, so SentenceProgramInstalled has to be asked
// first.
void HandSavedSentenceOver(const Detail::PageLink& link, std::int32_t record) {
    std::string word, explanation;
    caddock::vcGetEnglishWordFromBook(record, word);
    caddock::vcGetExplainFromBook(record, explanation);
    Detail::HandOffSavedSentence(link, comFunctions::CutAtNul(word), comFunctions::CutAtNul(explanation));
}

}  // namespace review
