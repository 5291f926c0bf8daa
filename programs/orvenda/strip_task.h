// The task the main program hands the strip: the task file named on the
// command line (three GBK lines ending in CR LF: the book id, "note<n>" for a
// notebook; the book's title; the number of words in "ovtask.dat"), and the
// word numbers of "ovtask.dat" in the learner's folder. Both files stay in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StripTask {

inline constexpr std::size_t kLongestLine = 89;
inline constexpr std::string_view kNotebookPrefix = "note";

struct TaskFile {
    bool opened = false;
    std::string book;   // "" when unopenable
    std::string title;  // GBK
    std::int32_t word_count = 0;
};

// The command line as the start takes it: "" when it holds nothing but blanks.
std::string CommandLineOf(const std::vector<std::string>& arguments);
// True for a task-file name that stays inside the installation: relative and
// without a ".." step.
bool StaysInsideInstallation(std::string_view name);
// One line of the file as the strip reads it: at most 89 bytes, cut at its
// first NUL, blanks removed at both ends.
std::string TaskLine(std::string_view raw);
// The three lines of a task file's text.
TaskFile ParseTaskFile(std::string_view text);
// The task file `name` in the installation folder; not opened when the name
// leaves the installation or the file cannot be read.
TaskFile ReadTaskFile(const std::string& installation, std::string_view name);

// The task's word numbers from "ovtask.dat" (the current folder): numbers at or
// past the book's end are dropped; a count beyond the file's words reads the
// words the file holds; a missing or empty file gives no task at all.
std::vector<std::int32_t> ReadTaskWords(std::int32_t task_word_count, std::int32_t book_word_count);

}  // namespace StripTask
