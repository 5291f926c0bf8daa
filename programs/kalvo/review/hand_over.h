// Handing the review window's pages to the desktop strip, without the window:
// which words go (the review list from the current page's first word on, cut at
// the list's end), the task file the strip reads (the book id, its title and
// the word count, each line ended by CR LF, the count after one blank), and the
// writes in their order. Every write replaces its file whole and is checked.
// Also the save link of a detail page, handed to the sentence program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/common/detail.h"

namespace review {

class ReviewSession;

inline constexpr std::string_view kStripProgram = "orvenda";
// The task file as the strip is told it: relative to the installation folder.
inline constexpr std::string_view kStripTaskArgument = "tmpfile\\tmpOrvendaFromKalvo.txt";
inline constexpr std::string_view kStripTaskName = "tmpOrvendaFromKalvo.txt";

// Word numbers of `count` review-list entries from the current page's first on.
std::vector<std::int32_t> HandedWords(const ReviewSession& session, int count);
// Their library records, for the card list.
std::vector<std::int32_t> HandedRecords(ReviewSession& session, int count);

// The task file's bytes: "<book>\r\n<title>\r\n <count>\r\n" (a negative count
// has its minus sign in place of the blank).
std::string StripTaskText(std::string_view book, std::string_view title, int count);

// Both write in the learner folder the session was opened on, whichever is
// current. The book's word tags as they stand, so the strip reads the degrees
// set so far.
bool WriteStripTags(ReviewSession& session);
// "ovtask.dat" in the learner folder, then the task file in `installation`'s
// "tmpfile". False at the first write that failed.
bool WriteStripTask(const ReviewSession& session, int count, const std::string& installation);

// The save links of a detail page (the review and the browse window): false,
// after the message saying so, when the sentence program is not installed;
// else the link's example goes to it with the word and explanation of the book
// record shown.
bool SentenceProgramInstalled();
void HandSavedSentenceOver(const Detail::PageLink& link, std::int32_t record);

}  // namespace review
