/*
 * Gives the launcher its access to text files, stored settings, file searches and other programs.
 * Settings are read through ReadRegistryString, which leaves the caller's text alone on failure,
 * and the readers above it build their fallbacks on that. Failures come back as return values or
 * defaults, so callers need no exception handling for them. A line file and a file search carry
 * their state from call to call in their own object; the remaining functions keep none.
 */
#include "programs/halcyrn/launcher_utilities.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "common/system/startup_run.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/process/process.h"
#include "platform/settings/registry.h"
#include "platform/text/gbk.h"
#include "programs/halcyrn/messages.h"

namespace Oldfunctions {

// Three is the least size that works: ReadLine gives fgets one less, and of those 2 bytes one is
// the ending zero, which leaves room for one character. With less, reading would not advance.
CLineFile::CLineFile(std::string path, int buffer_size)
    : path_(std::move(path)), buffer_(static_cast<std::size_t>(std::max(buffer_size, 3))) {}

CLineFile::~CLineFile() { Close(); }

// An open stream is closed first, even when the mode turns out to be out of range. Mode 2 needs an
// existing file, while 1 and 3 create a missing one.
int CLineFile::Open(int mode) {
    static constexpr const char* kModes[] = {"rb", "wb", "r+b", "ab"};
    Close();
    if (mode < 0 || mode > 3) return -1;
    stream_ = std::fopen(path_.c_str(), kModes[mode]);
    return stream_ ? 1 : -1;
}

void CLineFile::Close() {
    if (stream_) std::fclose(stream_);
    // Cleared so that the destructor, or a second Close, does not close the same stream twice.
    stream_ = nullptr;
}

int CLineFile::ReadLine(std::string& text) {
    if (!stream_) return -1;
    // At most buffer size - 2 characters at once.
    const int room = static_cast<int>(buffer_.size()) - 1;
    // With a buffer of 200 the room is 199, and fgets keeps one byte for the ending zero, so up to
    // 198 bytes are read at once.
    if (!std::fgets(buffer_.data(), room, stream_)) return -1;
    const std::size_t length = std::strlen(buffer_.data());
    // Taken before the trimming: "ab \r\n" gives 5 and the text "ab". An empty line gives 2 with
    // an empty text, which keeps it apart from the -1 at the end of the file.
    last_length_ = static_cast<int>(length);
    std::string_view line(buffer_.data(), length);
    const auto kept = line.find_last_not_of("\r\n\t ");
    text.assign(kept == std::string_view::npos ? std::string_view() : line.substr(0, kept + 1));
    return last_length_;
}

// Each line is flushed, so a write error that shows up at the flush is reported for this very
// line. "abc" gives 5, its CR LF included.
int CLineFile::WriteLine(std::string_view text) {
    if (!stream_) return -1;
    std::string line(text);
    line += "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size()) return -1;
    return std::fflush(stream_) == 0 ? static_cast<int>(line.size()) : -1;
}

// `length` goes in as the limit and comes out as the bytes taken: a limit of 3 on a value of 5
// bytes gives 3. A missing value or a negative limit changes neither `text` nor `length`.
int ReadRegistryString(std::string_view root, std::string_view key_path, std::string_view value_name,
                       std::string& text, int& length) {
    const auto value = platform::settings::registry_read(root, key_path, value_name);
    if (!value || length < 0) return -1;
    const std::size_t taken = std::min(value->text.size(), static_cast<std::size_t>(length));
    text.assign(value->text, 0, taken);
    length = static_cast<int>(taken);
    return 0;
}

std::string ReadSuiteSetting(std::string_view section, std::string_view value_name, int most_bytes,
                             std::string_view fallback) {
    const std::string key = std::string(platform::settings::kSettingsKey) + "\\" +
                            std::string(HalcyrnTexts::kSuiteApplication) + "\\" + std::string(section);
    // The text starts as the fallback, and a failed read leaves it so; the result of the read
    // needs no check. A value that exists but is empty comes back empty, unlike in
    // ReadLauncherSetting.
    std::string text(fallback);
    int length = most_bytes;
    ReadRegistryString(platform::settings::kCurrentUser, key, value_name, text, length);
    return text;
}

std::string ReadLauncherSetting(std::string_view value_name, std::string_view fallback) {
    std::string text;
    int length = 4096;
    const int read =
        ReadRegistryString(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey, value_name, text, length);
    return read != 0 || text.empty() ? std::string(fallback) : text;
}

void WriteLauncherSetting(std::string_view value_name, std::string_view value) {
    platform::settings::registry_write_text(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey, value_name,
                                            value);
}

// "0" and "00" are off, "-1" is on. "0x" and " 0" count as on too, because the whole text must be
// a number and from_chars skips no blanks; a number too large for int is on as well.
bool LauncherSettingIsOn(std::string_view value_name) {
    const std::string text = ReadLauncherSetting(value_name, HalcyrnTexts::kSettingOn);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Not a whole number: the default, which is on.
    if (error != std::errc() || end != text.data() + text.size()) return true;
    return number != 0;
}

void SetRunEntry(std::string_view value_name, std::string_view command_line) {
    brambix::vcSetStartupRun(value_name, command_line);
}

void DeleteRunEntry(std::string_view value_name) { brambix::vcRemoveStartupRun(value_name); }

int NextMatchingFile(FindFileIterator& iterator, std::string& name) {
    // The first step takes all names at once, so files that come or go later do not disturb the
    // walk. When nothing matches, count stays 0 and the next call searches again.
    if (iterator.count == 0) {
        iterator.found.clear();
        const std::string folder = platform::suite_folder_part(iterator.pattern);
        const std::string name_pattern = platform::suite_name_part(iterator.pattern);
        // A pattern without a folder searches the current one; a folder that does not resolve
        // gives no names.
        const std::string posix_folder = folder.empty() ? std::string(".") : platform::resolve_path(folder);
        std::vector<std::string> names;
        std::error_code error;
        if (!posix_folder.empty() && platform::list_folder(posix_folder, names, error)) {
            for (const std::string& on_disk : names) {
                // stat follows links, so a link to a regular file is listed, while folders and
                // broken links are left out.
                struct stat st;
                if (::stat((posix_folder + "/" + on_disk).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
                // Names are handed out in GBK, so one that cannot be converted is skipped.
                const auto gbk = platform::utf8_to_gbk_checked(on_disk);
                if (gbk.ok && platform::match_wildcard(gbk.text, name_pattern)) iterator.found.push_back(gbk.text);
            }
        }
        std::sort(iterator.found.begin(), iterator.found.end());
    }
    if (static_cast<std::size_t>(iterator.count) >= iterator.found.size()) {
        // count keeps its value here, so after a walk that found files further calls go on
        // returning 0.
        iterator.found.clear();
        return 0;
    }
    name = iterator.found[static_cast<std::size_t>(iterator.count)];
    ++iterator.count;
    return static_cast<int>(name.size());
}

// The order of the tests matters: 2000 is settled by 400 before the rule for 100 would refuse it,
// 1900 is refused there, and 2024 passes by 4.
bool IsLeapYear(int year) {
    if (year % 400 == 0) return true;
    if (year % 100 == 0) return false;
    return year % 4 == 0;
}

int CountSelectionEntries(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    // Whole division drops an incomplete entry at the end: 10 bytes give 2.
    return static_cast<int>(st.st_size / 4);
}

int RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
               std::chrono::milliseconds limit) {
    // The timeout is tested first so that it is not taken for one of the other outcomes. An exit
    // code other than 0 and an end by a signal both count as having run and give 1; the code
    // itself is not passed on.
    const int result = platform::run_and_wait_at_most(program, arguments, limit);
    if (result == platform::kProcessTimedOut) return -1;
    return result >= 0 || result == platform::kProcessEndedBySignal ? 1 : 0;
}

}  // namespace Oldfunctions
