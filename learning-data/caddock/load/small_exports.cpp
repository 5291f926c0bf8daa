// Learner folders, the viewer, line checks and the other small exports.
#include "learning-data/caddock/load/small_exports.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "common/system/desktop_open.h"
#include "common/system/launch.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/presence/presence.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"

namespace caddock {
namespace {

// Serves a set of unrelated small calls over the current folder, text files and windows. The
// folder search lists its matches at the first call into g_search, hands out one name per call,
// and is emptied by the close. Both word-list checks run one line reader with a different test.
// The record reset first proves that the current folder is a learner's folder and only then
// deletes. The screen size comes through a callback that a program registers, and window styles
// live in a map kept for the whole process.
constexpr std::string_view kLearnerFolderPattern = "*.kvr";
constexpr std::size_t kLineBytes = 99;  // what one line read takes at most
constexpr const char* kCardPrinter = "prtcrd.exe";
constexpr std::string_view kRecordPatterns[] = {"*.tag", "note*.*"};
constexpr const char* kInstalledRecordFiles[] = {"sorvec.lib", "zarpsamp.lib", "other.lib"};

// The running folder search: the names found, and the next to hand out.
struct FolderSearch {
    std::vector<std::string> names;
    std::size_t next = 0;
};
FolderSearch g_search;

std::string current_folder() {
    std::error_code error;
    return platform::current_folder(error);
}

bool next_client(std::string& name) {
    if (g_search.next >= g_search.names.size()) return false;
    name = g_search.names[g_search.next++];
    return true;
}

bool has_high_byte(std::string_view line) {
    // Plain char may be signed, where such a byte is negative and would never reach 0x80 without
    // the cast.
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The first line (from 1) that `bad` accepts, 0 when none, -1 when unreadable.
template <typename IsBad>
int first_bad_line(std::string_view text_file, IsBad bad) {
    std::string bytes;
    std::error_code error;
    if (!platform::read_file_contents(platform::resolve_path(text_file), bytes, error)) return -1;
    int number = 0;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line feed takes the rest; a final line feed does not add an empty
        // line after it.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // The test stands at the end so that an empty line still counts as one. A line of 250
        // bytes is read as 99, 99 and 52 and takes three numbers, which also shifts whether the
        // lines after it are odd or even.
        do {  // a long line is read as several
            std::string_view piece = line.substr(0, kLineBytes);
            line.remove_prefix(piece.size());
            ++number;
            if (bad(number, piece)) return number;
        } while (!line.empty());
    }
    return 0;
}

// The current folder is "<name>.KVR" directly inside the installation folder.
bool in_learner_folder(std::string& learner_folder, std::string& installation) {
    std::error_code error;
    // Both paths are resolved through symbolic links and dots, so that the parent comparison below
    // compares real folders.
    std::filesystem::path current = std::filesystem::weakly_canonical(current_folder(), error);
    std::filesystem::path home = std::filesystem::weakly_canonical(platform::installation_folder(), error);
    // The second call above resets `error`, so a failure of the first one shows as an empty
    // `current`.
    if (error || current.empty() || current.parent_path() != home) return false;
    std::string name = current.filename().string();
    if (!platform::match_wildcard(name, kLearnerFolderPattern)) return false;
    learner_folder = current.string();
    installation = home.string();
    return true;
}

}  // namespace

int vcFindFirstClient(std::string& name) {
    // Cleared before anything can fail, so after a failed search vcFindNextClient finds nothing
    // either.
    g_search = FolderSearch{};
    std::vector<std::string> entries;
    std::error_code error;
    std::string folder = current_folder();
    if (folder.empty() || !platform::list_folder(folder, entries, error)) return 0;
    // The whole list is taken now; folders made or removed later do not change a running search.
    for (const std::string& entry : entries) {
        if (platform::match_wildcard(entry, kLearnerFolderPattern) && platform::is_folder(folder + "/" + entry))
            g_search.names.push_back(platform::utf8_to_gbk(entry));
    }
    return next_client(name) ? 1 : 0;
}

int vcFindNextClient(std::string& name) { return next_client(name) ? 1 : 0; }

void vcCloseFindHandle() { g_search = FolderSearch{}; }

int vcMkDir(std::string_view folder) {
    std::string path = platform::resolve_path(folder);
    if (path.empty()) return 1;
    // A file of that name gives 2 just as a folder does.
    if (platform::file_exists(path)) return 2;
    // Makes the last level only: a parent that does not exist gives 1.
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : 1;
}

int vcFindWordpad(std::string_view file_path) { return brambix::vcDispFileInWordpad(file_path); }

int vcCheckFileFormat(std::string_view text_file) {
    return first_bad_line(text_file, [](int number, std::string_view line) { return number % 2 == 1 && has_high_byte(line); });
}

int vcCheckFileFormatNoMean(std::string_view text_file) {
    return first_bad_line(text_file, [](int, std::string_view line) { return has_high_byte(line); });
}

int vcFindLastConlum(std::string_view text) {
    std::size_t at = text.rfind(';');
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

int vcMergeString(std::string& buffer, std::string_view text) {
    // An empty buffer does not end with a line feed either, so merging "abc" into it gives CR LF
    // and the text, length 5.
    if (!buffer.ends_with('\n')) buffer += "\r\n";
    buffer += text;
    return static_cast<int>(buffer.size());
}

void vcSleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(std::max(milliseconds, 0))); }

int vcFindWindow(std::string_view title) { return platform::presence::window_exists(title) ? 1 : 0; }

int vcStartCardPrinter() {
    std::string program = platform::suite_program_path(current_folder(), kCardPrinter);
    return brambix::system_detail::start_result_code(platform::start_detached(program, {}));
}

int vcInit() {
    std::string learner, installation;
    if (!in_learner_folder(learner, installation)) return -1;
    std::vector<std::string> entries;
    std::error_code error;
    platform::list_folder(learner, entries, error);
    for (const std::string& entry : entries) {
        bool record = std::any_of(std::begin(kRecordPatterns), std::end(kRecordPatterns),
                                  [&](std::string_view pattern) { return platform::match_wildcard(entry, pattern); });
        std::string path = learner + "/" + entry;
        // The file test keeps a folder whose name fits a pattern from being deleted.
        if (record && platform::is_regular_file(path)) platform::delete_regular_file(path, error);
    }
    for (const char* name : kInstalledRecordFiles) {
        std::string path = platform::resolve_path(name, installation);
        if (platform::is_regular_file(path)) platform::delete_regular_file(path, error);
    }
    return 0;
}

namespace {
ScreenExtentSource& screen_extent_source() {
    // Built at first use, so a source can be set even while other files' static objects are still
    // being constructed.
    static ScreenExtentSource source;
    return source;
}
std::map<platform::WindowRef*, std::int32_t>& class_styles() {
    static std::map<platform::WindowRef*, std::int32_t> styles;
    return styles;
}
}  // namespace

void vcGetScreenExtent(std::int32_t& width, std::int32_t& height) {
    width = 0;
    height = 0;
    // An empty function tests false; calling it would throw, so without a source both sizes stay
    // 0.
    if (screen_extent_source()) screen_extent_source()(width, height);
}

void SetScreenExtentSource(ScreenExtentSource source) { screen_extent_source() = std::move(source); }

std::int32_t vcNoClose(platform::WindowRef* window, int flag) {
    if (!window) return 0;
    // A window seen for the first time gets an entry of 0, which is then its previous style.
    std::int32_t& style = class_styles()[window];
    const std::int32_t previous = style;
    style = flag ? (style | kNoCloseStyle) : (style & ~kNoCloseStyle);
    return previous;
}

}  // namespace caddock
