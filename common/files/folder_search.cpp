/*
 * Walks a list of matches that the first FindFile call gathers and the record's handle owns. The
 * started flag and the handle form the state together: 0 begins a new search, and a non-zero flag
 * with a null handle means the search is over. MyFindClose frees the list and also serves the
 * destructor.
 */
#include "common/files/folder_search.h"

#include <sys/stat.h>

#include "common/files/suite_files.h"
#include "platform/files/files.h"

namespace brambix {

namespace files_detail {

struct FolderSearch {
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
};

}  // namespace files_detail

using files_detail::FolderSearch;

FindFileObj::~FindFileObj() { MyFindClose(*this); }

int FindFile(FindFileObj& record, std::string& name) {
    name.clear();
    if (record.started == 0) {
        // A caller may reset the flag halfway through a search; the old list is freed here before
        // its pointer is overwritten.
        MyFindClose(record);
        auto* search = new FolderSearch;
        if (!files_detail::list_matches(record.pattern, search->entries) || search->entries.empty()) {
            delete search;
            return 0;
        }
        record.handle = search;
        record.started = 1;
    }
    FolderSearch* search = record.handle;
    if (!search) return 0;
    if (search->next >= search->entries.size()) {
        MyFindClose(record);
        return 0;
    }
    const files_detail::FolderEntry& entry = search->entries[search->next++];
    struct stat st {};
    // Size and time stay 0 when stat fails, as for a file deleted since the list was taken.
    record.data = FindFileData{entry.suite_name, entry.is_folder, 0, 0};
    if (stat(entry.posix.c_str(), &st) == 0) {
        record.data.size = static_cast<std::uint64_t>(st.st_size);
        record.data.last_write_time = st.st_mtime;
    }
    // The name is copied before the close below, because entry lives inside the list being freed.
    name = entry.suite_name;
    if (search->next >= search->entries.size()) MyFindClose(record);  // run out: close at once
    return static_cast<int>(name.size());
}

void MyFindClose(FindFileObj& record) {
    delete record.handle;
    record.handle = nullptr;
}

int vcIfFileExist(std::string_view path, int wildcards_allowed) {
    if (path.empty()) return 0;
    if (!wildcards_allowed) return platform::file_exists(path) ? 1 : 0;
    std::vector<files_detail::FolderEntry> entries;
    return files_detail::list_matches(path, entries) && !entries.empty() ? 1 : 0;
}

}  // namespace brambix
