/*
 * Turns the name of a menu item into a program start or an opened web page. FindStarter gives the
 * item's row, and RunStarter reads the recorded installation folder, looks for the program and
 * then reports it missing, shows the row's hint or starts it detached. OpenWebItem is a separate
 * path that needs no row. RunStarter may change the current folder of the whole process, which
 * affects every relative path used afterwards.
 */
#include "programs/halcyrn/program_starters.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/system/desktop_open.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"

namespace HalcyrnStarters {
namespace {

namespace T = HalcyrnTexts;
using enum FolderSource;

constexpr int kFolderBytes = 4096;

// The item names must equal those in menu_items.h exactly, because FindStarter compares them case
// by case. "btOmbrel" and "btKalvoDict" start the same program and differ only in the message for
// a missing one. A row with a hint, here "btZumbrevalt", never gets as far as a start.
constexpr StarterRow kStarters[] = {
    {"btKalvo", Suite, "Kalvo.exe", "", T::kKalvoMissing, ""},
    {"btOrvenda", Suite, "orvenda.exe", "", T::kSuiteMissing, ""},
    {"btZumbrevalt", Suite, "zumbrevalt.exe", "", T::kSuiteMissing, T::kZumbrevaltHint},
    {"btFerranquist", Card, "ferranquist.exe", "", T::kSuiteMissing, ""},
    {"btOmbrel", Suite, "ombrel.exe", "", T::kOmbrelMissing, ""},
    {"btKalvoDict", Suite, "ombrel.exe", "", T::kSuiteMissing, ""},
    {"btSentavo", Sentence, "sentavo.exe", "", T::kSentavoMissing, ""},
    {"btSentavoBrowse", Sentence, "sentavo.exe", "Browse", T::kSentavoMissing, ""},
    {"btSentavoSpell", Sentence, "sentavo.exe", "Spell", T::kSentavoMissing, ""},
    {"btSentavoSearch", Sentence, "sentavo.exe", "Search", T::kSentavoMissing, ""},
    {"btSentavoAddSentence", Sentence, "sentavo.exe", "AddSentence", T::kSentavoMissing, ""},
};

// The file type is tested as well because X_OK also succeeds on a folder that the user may enter.
bool Runnable(const std::string& program) {
    return !program.empty() && platform::is_regular_file(program) && ::access(program.c_str(), X_OK) == 0;
}

void Tell(std::string_view text) { platform::notify(std::string(T::kApplicationTitle), std::string(text)); }

}  // namespace

const StarterRow* FindStarter(std::string_view item) {
    for (const StarterRow& row : kStarters)
        if (row.item == item) return &row;
    return nullptr;
}

// A failed read and an empty value both give "". Whether the folder exists is not checked here;
// RunStarter does that.
std::string InstallationFolder(FolderSource source) {
    std::string key;
    switch (source) {
        case Suite:
            key = std::string(platform::settings::kSettingsKey) + "\\" + std::string(T::kSuiteApplication) + "\\" +
                  std::string(T::kUserSection);
            break;
        case Card:
            key = std::string(platform::settings::kSettingsKey) + "\\" + std::string(T::kCardApplication) + "\\" +
                  std::string(T::kUserSection);
            break;
        // This key is complete in itself and takes no common settings prefix, unlike the two
        // above.
        case Sentence: key = std::string(T::kSentenceKey); break;
    }
    std::string text;
    int length = kFolderBytes;
    if (Oldfunctions::ReadRegistryString(platform::settings::kCurrentUser, key, T::kInstallPathValue, text, length) != 0)
        return {};
    return text.empty() ? std::string() : platform::resolve_path(text);
}

StartOutcome RunStarter(const StarterRow& row, const Oldfunctions::ProgramPlace& place, bool keep_folder) {
    const std::string folder = InstallationFolder(row.source);
    const bool folder_there = !folder.empty() && platform::is_folder(folder);
    // The sentence program is not one of ours: only its own folder holds it.
    std::string program;
    if (row.source == Sentence) {
        if (folder_there) program = platform::suite_program_path(folder, row.program);
    } else {
        // A recorded folder that no longer exists is passed as "", so a program in the launcher's
        // own folder can still be found.
        program = place.Find(folder_there ? folder : std::string(), row.program);
    }
    // Without a folder a relative answer would name the current folder's file.
    if (!program.empty() && program.front() != '/') program.clear();
    if (!Runnable(program)) {
        Tell(row.missing);
        return StartOutcome::NotInstalled;
    }
    // Comes after the check for a runnable program, so the hint appears only when the program is
    // installed.
    if (!row.hint.empty()) {
        Tell(row.hint);
        return StartOutcome::HintShown;
    }
    // The program's path is absolute by now, so changing the folder cannot alter which file is
    // started. If the recorded folder is gone, the program's own folder serves:
    // "/opt/suite/ombrel" gives "/opt/suite". A failed change does not stop the start.
    if (!keep_folder) {
        std::error_code error;
        platform::change_folder(folder_there ? folder : std::filesystem::path(program).parent_path().string(), error);
    }
    std::vector<std::string> arguments;
    if (!row.argument.empty()) arguments.emplace_back(row.argument);
    return platform::start_detached(program, arguments) == platform::kProcessStarted ? StartOutcome::Started
                                                                                     : StartOutcome::StartFailed;
}

int OpenWebItem(std::string_view item) {
    const bool home = item == "btArvenny";
    // Unknown items are refused before any setting is read.
    if (!home && item != "btUser") return -1;
    const std::string address =
        platform::settings::get(T::kSuiteApplication, T::kLinksSection, home ? T::kHomePageValue : T::kForumPageValue,
                                home ? T::kHomePageFallback : T::kForumPageFallback);
    return brambix::vcHttpPage(address);
}

}  // namespace HalcyrnStarters
