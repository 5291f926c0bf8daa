// Record sets: several files that belong together (a notebook's library, index
// and tags; a made book's index and library) and are only ever changed as one.
//
// The lock: every writer of a record set holds RecordSetLock for the whole of its
// write, from reading what is there to the last byte written, and every reader
// that must see the set whole takes it for its read. It is an flock on a file of
// the hidden lock folder ".kalvo-locks" beside the set's folder (in the
// installation, for a learner folder or "bdclib"), named by a hash of the set's
// absolute path: every writer finds it from the set's path alone, whatever its
// environment. A crash frees it at once, and it is re-entrant within one process
// (a writer that calls another writer of the same set does not wait on itself).
//
// The folders' remains: replace_files_together and move_files_together leave a
// journal in the folder of the first target while they rename, and a guard in
// every other folder the journal names. A journal whose writer is gone is
// completed by tidy_folder of its own folder or of any folder holding one of its
// guards, before that tidy removes the temporary files of processes that no
// longer run; a journal acts only on paths of those folders. Every write through
// this module tidies the folder it writes into first.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/api.h"

namespace platform {

class PLATFORM_API RecordSetLock {
public:
    // `set_path` names the set: a path (relative ones are taken from the current
    // folder) whose folder and name, the name without regard to ASCII case, make
    // the key. Waits until the lock is free.
    explicit RecordSetLock(std::string_view set_path);
    ~RecordSetLock();
    RecordSetLock(const RecordSetLock&) = delete;
    RecordSetLock& operator=(const RecordSetLock&) = delete;

    bool held() const { return held_; }
    const std::error_code& error() const { return error_; }

private:
    std::string lock_path_;
    bool held_ = false;
    std::error_code error_;
};

// The lock file a set's lock takes (for tests and tools).
PLATFORM_API std::string record_set_lock_path(std::string_view set_path);

// Completes the journals of replacements whose writer has ended (those of the
// folder and those its guards name), then removes the temporary files, guards and
// work folders of processes that no longer run. Waits for a journal whose writer
// is still renaming. Only for folders the suite writes: a folder it only reads (a
// backup being restored) is never tidied.
PLATFORM_API void tidy_folder(const std::string& folder);

// A work folder of this process in `parent` (".kalvo-tmp-<pid>-<n>", mode 0700),
// for copies that become real only once they are all done; "" with `error` set.
// The parent is tidied first. A work folder holds files and folders of files.
PLATFORM_API std::string make_work_folder(const std::string& parent, std::error_code& error);
// Removes a work folder: its files, its folders' files, those folders and itself
// (never anything deeper, never through a link). The journals its guards name are
// completed first; while one of them cannot be, the folder stays as it is, and
// the next tidy_folder of its parent tries again.
PLATFORM_API void remove_work_folder(const std::string& folder);

// True for the names of work files: the temporary files and journals of this
// module and of the record writers above it (every such name begins ".kalvo-").
// A copy of a folder (a backup) leaves them out.
PLATFORM_API bool is_work_file_name(std::string_view name);

}  // namespace platform
