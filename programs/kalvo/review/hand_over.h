// Handing the review window's pages to the desktop strip, without the window:
// which words go (the review list from the current page's first word on, cut at
// the list's end), the task file the strip reads (the book id, its title and
// the word count, each line ended by CR LF, the count after one blank), and the
// writes in their order. Every write replaces its file whole and is checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace review
