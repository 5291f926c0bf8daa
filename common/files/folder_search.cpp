#include "common/files/folder_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include "common/files/suite_files.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/text/gbk.h"

namespace brambix {

namespace files_detail {

struct FolderSearch {
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
};

bool list_matches(std::string_view suite_pattern, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::string name_pattern = platform::suite_name_part(suite_pattern);
    std::string folder_part = platform::suite_folder_part(suite_pattern);
    std::string folder = folder_part.empty() ? std::string(".") : posix_path(folder_part);
    if (folder.empty() || name_pattern.empty()) return !folder.empty();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    if (folder.back() != '/') folder += '/';
    while (const dirent* entry = readdir(dir)) {
        // Names on disk are UTF-8; the suite names and patterns are GBK.
        platform::ConversionResult name = platform::utf8_to_gbk_checked(entry->d_name);
        if (!platform::match_wildcard(name.text, name_pattern)) continue;
        FolderEntry found;
        found.posix = folder + entry->d_name;
        found.suite_name = std::move(name.text);
        struct stat st {};
        if (stat(found.posix.c_str(), &st) == 0) {
            found.is_folder = S_ISDIR(st.st_mode);
            found.is_regular = S_ISREG(st.st_mode);
        }
        entries.push_back(std::move(found));
    }
    closedir(dir);
    return true;
}

}  // namespace files_detail

using files_detail::FolderSearch;

FindFileObj::~FindFileObj() { MyFindClose(*this); }

int FindFile(FindFileObj& record, std::string& name) {
    name.clear();
    if (record.started == 0) {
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
    record.data = FindFileData{entry.suite_name, entry.is_folder, 0, 0};
    if (stat(entry.posix.c_str(), &st) == 0) {
        record.data.size = static_cast<std::uint64_t>(st.st_size);
        record.data.last_write_time = st.st_mtime;
    }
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
