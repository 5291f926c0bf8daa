/*
 * Keeps one output stream for the whole process behind a mutex that each public call holds from
 * start to end, so threads cannot mix bytes within a line.
 */
#include "common/files/temp_line_file.h"

#include <cstdio>
#include <mutex>

#include "common/files/suite_files.h"

namespace brambix {
namespace {

std::mutex temp_file_lock;
std::FILE* temp_file = nullptr;

// The caller must hold temp_file_lock already: std::mutex is not recursive, so locking here would
// hang.
void close_locked() {
    if (temp_file) std::fclose(temp_file);
    temp_file = nullptr;
}

}  // namespace

int vcOpenTmpFile(std::string_view path) {
    std::lock_guard guard(temp_file_lock);
    close_locked();
    // When this open fails the earlier file is closed all the same, and later writes give -1.
    temp_file = files_detail::open_stream(path, "wb");
    return temp_file ? 1 : -1;
}

int vcWriteTmpFileLine(std::string_view text) {
    std::lock_guard guard(temp_file_lock);
    if (!temp_file) return -1;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), temp_file) != text.size()) return -1;
    return static_cast<int>(text.size());
}

void vcCloseTmpFile() {
    std::lock_guard guard(temp_file_lock);
    close_locked();
}

}  // namespace brambix
