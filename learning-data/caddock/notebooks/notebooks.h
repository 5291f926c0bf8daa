// NoteBook <name> in the learner's folder ("note" + number for the numbered ones):
//   <name>.lib  a BookLibFile; an empty notebook holds the single byte '$'
//   <name>      its BookIndexFile, one 32-bit offset per word
//   <name>.tag  its WordTagFile, 100 header words then one tag per word
// A consistent notebook has as many tags as index entries and as many records as
// offsets. Every writer and reader holds the notebook (notebook_access.h): one
// writer at a time, and a repair before use. Appends write library, index and
// tags in that order behind a note of the old sizes, so an interrupted append is
// undone whole; every other change replaces the files together (all or nothing).
// Every offset points at a '$' followed by its record; rewritten libraries keep
// two '$' between records where the format asks for it (vcDeleteNoteBookWords).
// Text from outside is cleaned before it is stored (record_text.h).
// The file errors are shown here, through the notifier, caption "Kalvo 7.0".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/records/word_tags.h"

namespace caddock {

// The notebooks a learner's folder holds.
struct NotebookNumbers {
    static constexpr int kLearnerNotebooks = 20;  // 0..19, created with the learner
    static constexpr int kMistakes = 20;          // words answered wrongly
    static constexpr int kEstimateSample = 50;    // the vocabulary estimate's sample
    static constexpr int kScratch = 12;           // the text-to-book conversion's
};

CADDOCK_API std::string notebook_name(int number);  // "note" + number

// Writes note0.lib .. note<n-1>.lib as '$' (a file that cannot be written is skipped).
CADDOCK_API void vcCreateNoteBook(int n);
CADDOCK_API int vcSetCurNoteBook(std::string_view name);  // 0
// Empty a notebook: its tags and index deleted, its library '$'. 0, -1.
CADDOCK_API int vcDeleteNoteBook();  // the current one
CADDOCK_API int vcDeleteNoteBookByName(std::string_view name);
// Words of an index file (size / 4), 0 when missing.
CADDOCK_API int vcGetNotebookWordNum(std::string_view index_path);
CADDOCK_API int vcTmpGetNoteBookWordNum(std::string_view index_path);
CADDOCK_API int vcIfWordInNotebook(int n, std::string_view word);  // 1, 0
// Appends one record, its offset and one zero tag; 0, -1 (after its message).
CADDOCK_API int vcFullAppendNotebook(std::string_view name, std::string_view word, std::string_view meaning,
                                     std::string_view pron);
// Appends the source notebook to the target (a notebook is never merged into
// itself); with the flag the source is emptied and becomes current. 0, -1.
CADDOCK_API int vcMergeNoteBook(int empty_source, std::string_view source, std::string_view target);
// The source's three files over the target's; 0, -1 when one cannot be copied.
CADDOCK_API int vcCopyNoteBook(std::string_view source, std::string_view target);
// Rebuilds notebook n from the words whose delete flag is 0 (all deleted: notebook
// n is emptied); closes the open book library. 0, -1 (the notebook unchanged).
CADDOCK_API int vcDeleteNoteBookWords(int n, std::span<const std::int32_t> offsets, std::span<const WordTag> tags,
                                      std::span<const std::int32_t> delete_flags, int count);
// Rebuilds notebook n's index from its library and fits its tags; 0, -1.
CADDOCK_API int vcRecoverNoteBook(int n);
// Repairs notebook n after an interrupted append; 0, -1.
CADDOCK_API int vcRestoreNoteBook(int n);
// Copies every word of a book into notebook n, which becomes current; the word
// count, 0 on failure.
CADDOCK_API int vcConvertBookToNote(std::string_view book, int n);
// Appends zero tags (the header first when the tag file is new); 0, -1.
CADDOCK_API int vcAppendBlankNoteTags(int count);  // the current notebook
CADDOCK_API int vcFullAppendBlankNoteTags(std::string_view name, int count);
// The whole "notebook.idx"; 0, -1 missing, -2 short read.
CADDOCK_API int vcReadNoteBookIndex(std::vector<std::int32_t>& index);

namespace detail {
std::string current_notebook();  // "" before any vcSetCurNoteBook
// vcRestoreNoteBook's fit of the tags to the index (blank tags for words the
// tag file lacks), for a caller that holds the notebook already; 0, -1.
int restore_notebook_files(std::string_view name);
}  // namespace detail

}  // namespace caddock
