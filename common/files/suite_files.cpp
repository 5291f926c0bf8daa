/*
 * Turns suite paths into POSIX paths and makes the stream, folder and permission calls on the
 * result. open_stream, absolute_posix_path and list_matches go through posix_path and take an
 * empty string from it as the sign of an unusable path, before they touch the disk. list_matches
 * hands out ready POSIX paths in its entries, which is the form make_writable takes.
 */
#include "common/files/suite_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/text/gbk.h"

namespace brambix::files_detail {

std::string posix_path(std::string_view suite_path) {
    if (suite_path.empty()) return {};
    return platform::resolve_path(suite_path);
}

std::string absolute_posix_path(std::string_view suite_path) {
    std::string posix = posix_path(suite_path);
    if (posix.empty()) return {};
    std::error_code error;
    // The error_code form reports a failure instead of throwing; lexically_normal then folds "."
    // and ".." by text alone, without following links.
    std::filesystem::path absolute = std::filesystem::absolute(posix, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

std::FILE* open_stream(std::string_view suite_path, std::string_view mode) {
    // Exactly one of r, w and a may occur, and it must come first: "rb+" passes, while "br" and
    // "rw" are refused.
    if (mode.empty() || mode.find_first_not_of("rwab+t") != std::string_view::npos ||
        mode.find_first_of("rwa") != 0 || mode.find_first_of("rwa", 1) != std::string_view::npos)
        return nullptr;
    std::string posix = posix_path(suite_path);
    if (posix.empty()) return nullptr;
    std::string posix_mode;
    // The C standard knows no "t" in a mode, so it is dropped before fopen sees it.
    for (char c : mode)
        if (c != 't') posix_mode += c;
    return std::fopen(posix.c_str(), posix_mode.c_str());
}

int close_stream(std::FILE*& stream) {
    if (!stream) return -1;
    int rc = std::fclose(stream);
    // After fclose the stream is gone even when the close failed, so the pointer is cleared in
    // both cases.
    stream = nullptr;
    return rc == 0 ? 0 : -1;
}

bool read_line(std::FILE* stream, std::string& line, std::size_t max_bytes) {
    line.clear();
    // With max_bytes 4, "abcdef\n" comes as "abcd" and then "ef\n"; a limit of 0 reads nothing and
    // looks like the end of the file.
    while (line.size() < max_bytes) {
        int c = std::fgetc(stream);
        if (c == EOF) break;
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    return !line.empty();
}

bool list_matches(std::string_view suite_pattern, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::string name_pattern = platform::suite_name_part(suite_pattern);
    std::string folder_part = platform::suite_folder_part(suite_pattern);
    std::string folder = folder_part.empty() ? std::string(".") : posix_path(folder_part);
    // A pattern with a folder but no name part succeeds with no entries, without checking that the
    // folder exists.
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
        // stat follows links, so a link whose target is gone keeps both flags false but is still
        // listed.
        if (stat(found.posix.c_str(), &st) == 0) {
            found.is_folder = S_ISDIR(st.st_mode);
            found.is_regular = S_ISREG(st.st_mode);
        }
        found.is_link = lstat(found.posix.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        entries.push_back(std::move(found));
    }
    closedir(dir);
    return true;
}

void make_writable(const std::string& posix) {
    struct stat st {};
    // The mask keeps the permission and set-id bits and drops the file type, which is no part of
    // what chmod takes.
    if (stat(posix.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        chmod(posix.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

}  // namespace brambix::files_detail
