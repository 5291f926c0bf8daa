#include "programs/orvenda/strip_task.h"

#include <limits>
#include <system_error>

#include "learning-data/caddock/records/retests.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/common/numbers.h"

namespace StripTask {

std::string CommandLineOf(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += argument;
    }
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
    for (std::string& line : lines) {
        if (text.empty()) break;
        const std::size_t end = text.find('\n');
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
    constexpr std::int32_t kUnread = std::numeric_limits<std::int32_t>::min();
    std::vector<std::int32_t> words(static_cast<std::size_t>(task_word_count), kUnread);
    if (caddock::vcReadWordsFromKalvoToOrvenda(words, task_word_count) != 0) return {};
    std::vector<std::int32_t> kept;
    for (std::int32_t word : words) {
        if (word == kUnread) return {};  // the file ended early
        if (word >= 0 && word < book_word_count) kept.push_back(word);
    }
    return kept;
}

}  // namespace StripTask
