/*
 * Reads what the main program hands over: ReadTaskFile checks the name, loads the text and lets
 * ParseTaskFile cut it into book, title and count, and ReadTaskWords then fetches that many word
 * numbers. Failures come back as an unopened task or an empty list, not as an error code.
 */
#include "programs/orvenda/strip_task.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "learning-data/caddock/records/retests.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/common/numbers.h"

namespace StripTask {

namespace {
constexpr std::string_view kTaskWordsFile = "ovtask.dat";
}  // namespace

std::string CommandLineOf(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += argument;
    }
    // Only tells a blank line from a filled one; leading blanks of a filled line are kept.
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return line;
}

bool StaysInsideInstallation(std::string_view name) {
    const platform::SuitePath path = platform::parse_suite_path(name);
    if (path.absolute || path.components.empty()) return false;
    for (const std::string& component : path.components)
        if (component == "..") return false;
    return !(name.size() >= 2 && name[1] == ':');  // a drive letter
}

std::string TaskLine(std::string_view raw) {
    // The length limit comes first, so leading blanks use up part of the 89 bytes.
    raw = raw.substr(0, kLongestLine);
    raw = raw.substr(0, raw.find('\0'));
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = raw.find_last_not_of(' ');
    return std::string(raw.substr(first, last - first + 1));
}

TaskFile ParseTaskFile(std::string_view text) {
    TaskFile task;
    task.opened = true;
    std::string lines[3];
    // A text with fewer than three lines leaves the remaining ones empty.
    for (std::string& line : lines) {
        if (text.empty()) break;
        const std::size_t end = text.find('\n');
        // Without a line feed `end` is npos, and the rest of the text is the last line.
        std::string_view raw = text.substr(0, end);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        line = TaskLine(raw);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    task.book = lines[0];
    task.title = lines[1];
    task.word_count = comNumbers::ReadAsNumber(lines[2]);
    if (task.word_count < 0) task.word_count = 0;
    return task;
}

TaskFile ReadTaskFile(const std::string& installation, std::string_view name) {
    if (!StaysInsideInstallation(name)) return {};
    const std::string path = platform::resolve_path(name, installation);
    std::string text;
    std::error_code error;
    if (path.empty() || !platform::is_regular_file(path) || !platform::read_file_contents(path, text, error)) return {};
    return ParseTaskFile(text);
}

std::vector<std::int32_t> ReadTaskWords(std::int32_t task_word_count, std::int32_t book_word_count) {
    if (task_word_count <= 0) return {};
    // The count comes from a text file anyone may damage: it never reaches past
    // what "ovtask.dat" holds.
    std::error_code error;
    const std::string path = platform::resolve_path(kTaskWordsFile);
    const std::uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, error);
    // The error must be tested as well: file_size reports failure with the largest possible value,
    // which would pass the size test.
    if (error || size < sizeof(std::int32_t)) return {};
    const std::size_t held = static_cast<std::size_t>(size / sizeof(std::int32_t));
    // A count of 10 against a file of 13 bytes reads 3 words, the odd byte being ignored.
    const std::size_t count = std::min(static_cast<std::size_t>(task_word_count), held);
    std::vector<std::int32_t> words(count, 0);
    if (caddock::vcReadWordsFromKalvoToOrvenda(words, static_cast<int>(count)) != 0) return {};
    std::vector<std::int32_t> kept;
    // Order and duplicates are kept; only numbers outside the book drop out.
    for (std::int32_t word : words)
        if (word >= 0 && word < book_word_count) kept.push_back(word);
    return kept;
}

}  // namespace StripTask
