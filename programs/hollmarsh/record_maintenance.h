// Maintenance of the book records in a learner folder of an older edition:
// renames, exchanges and deletions by fixed lists of book ids. A record is the
// files "<id>.tag", "<id>.day" and "<id>.pag"; "tmp.<ext>" carries one during an
// exchange. Every step goes through the common library's rename and delete,
// whose failures (a missing source, a taken target) leave the files as they
// are; nothing is reported. Folders are suite paths; names are built as the
// folder, "\" and the file name. No part of the upgrade run calls these.
#pragma once

#include <string_view>

namespace hollmarsh {

// The records of the three class-0 books become learner-made books.
void ConvertClass0RecordTo2001(std::string_view szDestDir);
// Class 1: 1b0 and 1b5, 1b1 and 1b6 exchange their records. Class 2: the
// records of books 4 to 7 take the places of books 0 to 3, whose records go.
void ConvertClass1And2RecordTo2001(std::string_view szDestDir);
// The records of a fixed list of books deleted, and 13b0's moved to 14b0.
void DeleteOldBadBookRecord(std::string_view szDir);
// The 1-based position of the last occurrence of the text, -1 when there is
// none (an empty search text is never found).
int FindLastSubstrInStr(std::string_view szStr, std::string_view szSubStr);

}  // namespace hollmarsh
