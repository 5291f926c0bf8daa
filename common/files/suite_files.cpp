#include "common/files/suite_files.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/paths/paths.h"

namespace brambix::files_detail {

std::string posix_path(std::string_view suite_path) {
    if (suite_path.empty()) return {};
    return platform::resolve_path(suite_path);
}

std::string absolute_posix_path(std::string_view suite_path) {
    std::string posix = posix_path(suite_path);
    if (posix.empty()) return {};
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(posix, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

std::FILE* open_stream(std::string_view suite_path, std::string_view mode) {
    if (mode.empty() || mode.find_first_not_of("rwab+t") != std::string_view::npos ||
        mode.find_first_of("rwa") != 0 || mode.find_first_of("rwa", 1) != std::string_view::npos)
        return nullptr;
    std::string posix = posix_path(suite_path);
    if (posix.empty()) return nullptr;
    std::string posix_mode;
    for (char c : mode)
        if (c != 't') posix_mode += c;
    return std::fopen(posix.c_str(), posix_mode.c_str());
}

int close_stream(std::FILE*& stream) {
    if (!stream) return -1;
    int rc = std::fclose(stream);
    stream = nullptr;
    return rc == 0 ? 0 : -1;
}

bool read_line(std::FILE* stream, std::string& line, std::size_t max_bytes) {
    line.clear();
    while (line.size() < max_bytes) {
        int c = std::fgetc(stream);
        if (c == EOF) break;
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    return !line.empty();
}

void make_writable(const std::string& posix) {
    struct stat st {};
    if (stat(posix.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        chmod(posix.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

}  // namespace brambix::files_detail
