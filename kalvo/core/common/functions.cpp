// The common routines of the programs.
#include "kalvo/core/common/functions.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QScreen>
#include <QWidget>

#include "common/system/registry.h"
#include "kalvo/core/common/form_setup.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/process/command_line.h"
#include "platform/process/process.h"
#include "platform/settings/registry.h"
#include "platform/text/gbk.h"
#include "platform/ui/events.h"

namespace comFunctions {

namespace {

// One list serves the whole process. It is created on first use, so a call before SetCommandArgs
// finds an empty list.
std::vector<std::string>& command_args() {
    static std::vector<std::string> arguments;
    return arguments;
}

// Counts from 1: of {"a", "b"}, n = 2 gives "b". Zero, a negative number or one past the end gives
// an empty string, which a caller cannot tell from an argument that is itself empty.
std::string argument_at(const std::vector<std::string>& arguments, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > arguments.size()) return {};
    return arguments[static_cast<std::size_t>(n) - 1];
}

}  // namespace

// Without a NUL, find returns npos and substr keeps the whole text.
std::string CutAtNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

void SetCommandArgs(std::vector<std::string> arguments) { command_args() = std::move(arguments); }

std::string GetCommandArg(int n) { return argument_at(command_args(), n); }

// Splits the given line afresh and leaves the stored arguments alone.
std::string GetCommandArg(std::string_view command_line, int n) {
    return argument_at(platform::split_command_line(command_line), n);
}

int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    return platform::run_and_wait(program, arguments);
}

// Both halves are integer divisions: an area 1920 wide starting at 0 and a window 401 wide give
// 960 - 200 = 760. A window larger than the area gets a corner outside it.
QPoint CenteredTopLeft(QRect area, QSize window) {
    return {area.left() + area.width() / 2 - window.width() / 2, area.top() + area.height() / 2 - window.height() / 2};
}

void CenterForm(QWidget* window) {
    if (!window) return;
    // A window without a screen of its own is centred on the primary one; with no screen at all it
    // stays where it is.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(CenteredTopLeft(screen->geometry(), window->frameGeometry().size()));
}

// The body runs before the test, so events are pumped once even for a zero or negative time. A
// slow event handler can make the wait longer than asked.
void WaitFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    do {
        platform::pump_events();
    } while (std::chrono::steady_clock::now() < end);
}

void InstallEventPump() {
    platform::set_event_pump([] {
        // The application object is looked up at each call, so the pump can be installed before
        // that object exists and does nothing while there is none.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    });
}

bool FileExists(std::string_view path) {
    // A last path part that starts with a dot counts as not existing, which also covers "." and
    // "..".
    if (path.empty() || platform::suite_name_part(path).starts_with('.')) return false;
    return platform::is_regular_file(path);
}

// Failures are not reported: a path that cannot be resolved, or that names something other than a
// regular file, is simply left alone.
void DeleteFileForced(std::string_view path) {
    std::string resolved = platform::resolve_path(path);
    if (resolved.empty()) return;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
    if (error) return;
    struct stat info {};
    // lstat looks at a link itself, so a symbolic link stops here; chmod follows links and would
    // otherwise change the target's mode.
    if (::lstat(absolute.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    ::chmod(absolute.c_str(), info.st_mode | S_IWUSR);
    platform::delete_regular_file(absolute.string(), error);
}

// Shuffles the first n entries in place and leaves the rest. Going down from the end, each step
// settles position i with a draw bounded by i + 1, so an entry may also stay where it is. For n =
// 3 the steps are i = 2 and i = 1; n of 0 or 1 changes nothing.
void ShuffleIndexes(std::span<std::int32_t> indexes, int n) {
    n = std::clamp(n, 0, static_cast<int>(indexes.size()));
    for (int i = n - 1; i > 0; --i) std::swap(indexes[i], indexes[platform::random_below(i + 1)]);
}

// Zero-padding gives texts such as "2024.03.05", which sort by date as plain text while years have
// four digits.
std::string FormatDateDotted(int day_serial) {
    platform::LocalDateTime date = platform::from_day_serial(day_serial);
    char text[32];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", date.year, date.month, date.day);
    return text;
}

std::string GetSentenceProgramPath() {
    std::string folder;
    int room = brambix::registry_detail::kUnlimitedRoom;
    if (brambix::vcGetKeyValueString(platform::settings::kCurrentUser, "SOFTWARE\\Tarvinsoft\\Sentavo",
                                     "InstallPath", folder, room) != 0)
        return {};
    // Drops a NUL stored with the value and whatever follows it.
    return CutAtNul(folder);
}

namespace {

// The files a copy source names: one file, a folder's files, or a pattern's matches.
bool collect_sources(std::string_view source, std::vector<std::string>& files, bool& single_file) {
    single_file = false;
    const std::string name = platform::suite_name_part(source);
    // Only the last path part is tested, so a wildcard in a folder name is not expanded.
    const bool pattern = name.find_first_of("*?") != std::string::npos;
    std::string folder;
    std::string match = "*";
    if (pattern) {
        // A bare pattern such as "*.wav" has no folder part and searches the current folder.
        folder = platform::resolve_path(platform::suite_folder_part(source).empty() ? std::string_view(".")
                                                                                    : platform::suite_folder_part(source));
        match = name;
    } else {
        std::string resolved = platform::resolve_path(source);
        if (platform::is_regular_file(resolved)) {
            files.push_back(resolved);
            single_file = true;
            return true;
        }
        // A source that is neither file nor folder fails, whereas an empty folder or a pattern
        // without matches returns true with no files, and CopyFiles then answers Copied.
        if (!platform::is_folder(resolved)) return false;
        folder = resolved;
    }
    std::vector<std::string> names;
    std::error_code error;
    if (folder.empty() || !platform::list_folder(folder, names, error)) return false;
    // The folder's entries are matched as UTF-8 while the pattern arrives in GBK, so it is
    // converted once before the loop.
    const std::string match_utf8 = platform::gbk_to_utf8(match);
    for (const std::string& entry : names) {
        std::string path = folder + "/" + entry;
        // Subfolders fail the regular-file test, so a folder's copy takes only its top level.
        if (platform::match_wildcard(entry, match_utf8) && platform::is_regular_file(path)) files.push_back(path);
    }
    return true;
}

}  // namespace

CopyOutcome CopyFiles(std::string_view source, std::string_view destination, const CopyProgress& progress) {
    std::vector<std::string> files;
    bool single_file = false;
    if (source.empty() || destination.empty() || !collect_sources(source, files, single_file))
        return CopyOutcome::Failed;

    std::string target = platform::resolve_path(destination);
    // One file goes to the destination path itself unless that names a folder.
    const bool into_folder = !single_file || platform::is_folder(target) || destination.back() == '\\' ||
                             destination.back() == '/';
    std::error_code error;
    // The folder to create is the target itself or, for one file copied to a new name, its parent:
    // "out/b.txt" needs "out".
    std::string folder = into_folder ? target : std::filesystem::path(target).parent_path().string();
    if (!folder.empty() && !platform::make_folders(folder, error)) return CopyOutcome::Failed;

    const int total = static_cast<int>(files.size());
    for (int done = 0; done < total; ++done) {
        // Progress comes before the cancel question because ShellCopyFiles pumps events in its
        // progress callback, which is where a click on Cancel gets noticed.
        if (progress.on_progress) progress.on_progress(done, total);
        if (progress.cancelled && progress.cancelled()) return CopyOutcome::Aborted;
        const std::string& file = files[static_cast<std::size_t>(done)];
        std::string to = into_folder ? folder + "/" + std::filesystem::path(file).filename().string() : target;
        // A failure or a cancel stops the loop here, and files copied earlier stay at the
        // destination.
        if (!platform::copy_file(file, to, error)) return CopyOutcome::Failed;
    }
    if (progress.on_progress) progress.on_progress(total, total);
    return CopyOutcome::Copied;
}

// Returns 1 when everything was copied and -1 otherwise, after a notice.
int ShellCopyFiles(QWidget* owner, std::string_view source, std::string_view destination) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog dialog(owner);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500);
    // Otherwise reaching the maximum would reset and hide the dialog before close() below.
    dialog.setAutoReset(false);
    CopyProgress progress;
    progress.on_progress = [&dialog](int done, int total) {
        // A maximum of 0 would turn the bar into a busy indicator, so an empty copy uses 1.
        dialog.setMaximum(std::max(total, 1));
        dialog.setValue(done);
        platform::pump_events();
    };
    progress.cancelled = [&dialog] { return dialog.wasCanceled(); };
    // The outcome is taken before close(), because closing a QProgressDialog counts as cancelling
    // it.
    CopyOutcome outcome = CopyFiles(source, destination, progress);
    dialog.close();
    // The wait cursor goes before the notice, which needs the user's click.
    QApplication::restoreOverrideCursor();

    if (outcome == CopyOutcome::Copied) return 1;
    platform::notify(comInterface::NormalCaption(), outcome == CopyOutcome::Failed
                             ? "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC"  // 拷贝失败
                             // 拷贝失败,也许是因为磁盘空间不足
                             : "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC,\xD2\xB2\xD0\xED\xCA\xC7\xD2\xF2\xCE\xAA\xB4\xC5"
                               "\xC5\xCC\xBF\xD5\xBC\xE4\xB2\xBB\xD7\xE3",
                     platform::NoticeIcon::Warning);
    return -1;
}

}  // namespace comFunctions
