// Desktop and menu shortcuts as desktop entries.
#include "common/system/shortcuts.h"

#include <cerrno>
#include <unistd.h>

#include "common/files/file_ops.h"
#include "common/system/desktop_entry.h"
#include "common/system/special_folders.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/process/command_line.h"
#include "platform/text/gbk.h"

namespace brambix {

using namespace system_detail;

namespace {

constexpr std::string_view kLinkExtension = ".lnk";
constexpr std::string_view kEntryExtension = ".desktop";

// Shortcuts on the desktop are started from there, so desktops want them executable.
constexpr unsigned kShortcutMode = 0755;

// Shared by the three delete calls. Only the link name is checked here, so a caller that builds
// the folder from outside text must check that part itself. A file that is not there gives -1,
// unlike in vcRemoveStartupRun.
int delete_entry(const std::string& folder, std::string_view link_name) {
    auto file = shortcut_detail::entry_file_name(link_name);
    if (!file) return -1;
    std::string path = folder + "/" + *file;
    return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

}  // namespace

namespace shortcut_detail {

std::optional<std::string> entry_file_name(std::string_view link_name) {
    auto name = plain_file_name(link_name);
    if (!name) return std::nullopt;
    // The strict comparison keeps the subtraction from wrapping on short names and leaves a bare
    // ".lnk" uncut, so the part before ".desktop" never becomes empty.
    if (name->size() > kLinkExtension.size() &&
        platform::equal_ignoring_ascii_case(std::string_view(*name).substr(name->size() - kLinkExtension.size()),
                                            kLinkExtension))
        name->resize(name->size() - kLinkExtension.size());
    return *name + std::string(kEntryExtension);
}

}  // namespace shortcut_detail

int vcAddShortCutToDeskTop(std::string_view target, std::string_view arguments, std::string_view link_name,
                           std::string_view working_folder, int /*hotkey: desktop entries have none*/) {
    auto file = shortcut_detail::entry_file_name(link_name);
    // Names, target and arguments are all checked before the first change on disk, so a refused
    // call leaves no folder or file behind.
    if (!file || target.empty()) return -1;
    std::vector<std::string> command{program_binary(target)};
    // Split first, then converted one by one: `selector "a b"` adds the two arguments selector and
    // a b.
    for (const std::string& argument : platform::split_command_line(arguments))
        command.push_back(platform::gbk_to_utf8(argument));
    auto exec = exec_value(command);
    if (!exec) return -1;

    // Taken from the checked file name, so "Kalvo7.lnk" is shown as "Kalvo7".
    std::string title = file->substr(0, file->size() - kEntryExtension.size());
    EntryFields fields{{"Type", "Application"}, {"Name", title}, {"Comment", ""}, {"Exec", *exec}};
    if (!working_folder.empty()) fields.emplace_back("Path", platform::resolve_path(working_folder));

    std::error_code error;
    std::string folder = desktop_folder();
    if (!platform::make_folders(folder, error)) return -1;
    return write_desktop_entry(folder + "/" + *file, fields, kShortcutMode) ? 0 : -1;
}

int vcDeleteDeskTopShortCut(std::string_view link_name) { return delete_entry(desktop_folder(), link_name); }

int vcDeleteItemInProgramGroup(std::string_view group, std::string_view item) {
    // The group becomes a folder in the path, so a name such as ".." has to be stopped here;
    // delete_entry checks the item.
    auto group_folder = plain_file_name(group);
    if (!group_folder) return -1;
    return delete_entry(applications_folder() + "/" + *group_folder, item);
}

int vcDeleteItemInStartMenu(std::string_view item) {
    // Comes before the name check, so the notice appears for a refused name too.
    platform::notify("", std::string(item));
    return delete_entry(applications_folder(), item);
}

int vcDeleteSt5unst(std::string_view folder) {
    if (folder.empty()) return -1;
    // Joined without a separator: "/setup" would give the pattern "/setupst5unst.*", "/setup/" the
    // intended one. An empty folder is refused above because the bare pattern would name no folder
    // at all.
    return vcBatDeleteFile(std::string(folder) + "st5unst.*");
}

}  // namespace brambix
