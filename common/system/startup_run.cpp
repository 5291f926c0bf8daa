// Start-with-login entries as XDG autostart files.
#include "common/system/startup_run.h"

#include <cerrno>
#include <unistd.h>

#include "common/system/desktop_entry.h"
#include "common/system/special_folders.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"

namespace brambix {

using namespace system_detail;

namespace {

// The one mapping from value name to file, shared by set, remove and check so that they agree on
// the entry. Nothing is cut from the name, not even ".lnk".
std::optional<std::string> entry_path(std::string_view name) {
    auto file = plain_file_name(name);
    if (!file) return std::nullopt;
    return autostart_folder() + "/" + *file + ".desktop";
}

}  // namespace

int vcSetStartupRun(std::string_view name, std::string_view command_line) {
    auto path = entry_path(name);
    auto exec = exec_value(command_arguments(command_line));
    // Checked before the folder is made, so a refused call changes nothing on disk. An empty
    // command line ends here as well.
    if (!path || !exec || exec->empty()) return -1;
    std::error_code error;
    if (!platform::make_folders(autostart_folder(), error)) return -1;
    std::string title = platform::gbk_to_utf8(name);
    EntryFields fields{{"Type", "Application"},
                       {"Name", title},
                       {"Exec", *exec},
                       {"X-GNOME-Autostart-enabled", "true"},
                       {std::string(startup_detail::kCommandLineKey), platform::gbk_to_utf8(command_line)}};
    return write_desktop_entry(*path, fields, 0644) ? 0 : -1;
}

int vcRemoveStartupRun(std::string_view name) {
    auto path = entry_path(name);
    if (!path) return 0;  // no such entry can exist
    // A file that was already missing counts as removed, so the call can be repeated. errno has to
    // be read before another call can change it.
    return ::unlink(path->c_str()) == 0 || errno == ENOENT ? 0 : -1;
}

int vcIfStartupRun(std::string_view name, std::string_view command_line) {
    auto path = entry_path(name);
    if (!path) return 0;
    // Compares the kept command line and not Exec, whose program path was translated. It needs the
    // same conversion to UTF-8 as in vcSetStartupRun, and an entry without this key counts as not
    // set.
    auto kept = read_desktop_key(*path, startup_detail::kCommandLineKey);
    return kept && platform::equal_ignoring_ascii_case(*kept, platform::gbk_to_utf8(command_line)) ? 1 : 0;
}

int vcMakeSureStartupRun(std::string_view name, std::string_view command_line) {
    // Gives 1 when the entry was there, 0 when it was written just now and -1 on failure. An entry
    // with another command line is overwritten.
    return vcIfStartupRun(name, command_line) == 1 ? 1 : vcSetStartupRun(name, command_line);
}

}  // namespace brambix
