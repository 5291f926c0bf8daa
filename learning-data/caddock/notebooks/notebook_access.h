// How every writer and every reader of a notebook (or of any record set of the
// learner's folder read like one) meets the others.
//   The lock: NotebookAccess holds the set's platform::RecordSetLock for as long
//   as it lives, so two programs never append at once and a reader never sees a
//   write half done.
//   Repair before use: its first hold in the process completes the folder's
//   journals, rolls back an append that was cut short (see AppendIntent) and
//   mends what older writers could leave out of step: a torn index word, a tag
//   header written twice, tags out of step with the index (vcRestoreNoteBook's
//   fit: blank tags for words a damaged tag file lacks, never a cut of words).
//   A nested hold by a writer that calls another writer repairs nothing, since
//   the outer writer may be mid-way.
//   Exported: every writer of a notebook outside caddock (the dictionary engine,
//   the desktop strip) holds a NotebookAccess for the whole of its write.
//   AppendIntent: before an append grows the three files it notes their sizes in
//   ".kalvo-append-<name>" beside them and removes the note when all three are
//   written; a note found under the lock belongs to a writer that ended, and the
//   files are cut back to the sizes it gives, so the notebook is the old one
//   byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "learning-data/caddock/api.h"
#include "platform/files/record_sets.h"

namespace caddock::detail {

class CADDOCK_API NotebookAccess {
public:
    enum class Repair { Full, OnlyInterrupted };
    // `name` is the notebook's base name (its index file) in the current folder.
    explicit NotebookAccess(std::string_view name, Repair repair = Repair::Full);
    ~NotebookAccess();
    NotebookAccess(const NotebookAccess&) = delete;
    NotebookAccess& operator=(const NotebookAccess&) = delete;

private:
    std::string key_;
    platform::RecordSetLock lock_;
    bool outermost_ = false;
};

// Two notebooks held in one order whatever order they are named in, so that two
// writers of the same pair never wait on each other.
class CADDOCK_API NotebookPairAccess {
public:
    NotebookPairAccess(std::string_view first, std::string_view second);

private:
    std::optional<NotebookAccess> a_, b_;
};

class CADDOCK_API AppendIntent {
public:
    // Notes the sizes of the notebook's library, index and tags.
    explicit AppendIntent(std::string_view name);
    // Removes the note: the append is whole (or given up after cut_back()).
    ~AppendIntent();
    AppendIntent(const AppendIntent&) = delete;
    AppendIntent& operator=(const AppendIntent&) = delete;
    // Cuts the three files back to their noted sizes (an append that failed).
    void cut_back();

private:
    std::string name_;
    std::string note_path_;
};

// Mends the notebook as a reader's first open of it does (the review window
// opening a notebook like a book).
void prepare_notebook_for_reading(std::string_view name);

}  // namespace caddock::detail
