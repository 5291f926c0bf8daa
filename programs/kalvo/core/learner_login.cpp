/*
 * Lists the learners, checks new names and logs a learner in, either by a typed or listed name or
 * from the name registered earlier. LogInTyped converts the screen text and passes it to LogIn,
 * which makes the folder if needed, stores the name, and ends with the learner folder current and
 * the globals set. At start-up RegisteredLearnerFolder only finds the folder, and
 * EnterLearnerFolder then makes it current.
 */
#include "programs/kalvo/core/learner_login.h"

#include <algorithm>
#include <system_error>

#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/messages.h"
#include "programs/kalvo/core/command_line_modes.h"
#include "learning-data/caddock/records/file_names.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/load/small_exports.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"

namespace LearnerLogin {

namespace {

// Counted in bytes, so a name of double-byte characters can have 32 of them.
constexpr std::size_t kLongestName = 64;
constexpr std::string_view kFolderEnding = ".KVR";

// Paths are resolved against AppPath, so the result does not depend on the folder current before;
// "." leads to the installation folder itself.
bool EnterFolder(const std::string& suite_path) {
    std::string path = platform::resolve_path(suite_path, KalvoGlobals::AppPath);
    std::error_code error;
    return !path.empty() && platform::change_folder(path, error);
}

void MarkCardNotInUse(const std::string& folder) {
    LearnerSettings(folder).Save(LearnerKeys::kUsingCard.name, LearnerKeys::kNotInUse);
}

// True when one of `symbols` stands in the name outside a double-byte
// character (whose trail byte may be a backslash or '|').
bool HasSymbolOutsidePairs(std::string_view name, std::string_view symbols) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (static_cast<unsigned char>(name[i]) >= 0x80) {
            // Skips the trail byte as well: in the pair 0x95 0x5C the second byte equals a
            // backslash but belongs to the character.
            ++i;
            continue;
        }
        if (symbols.find(name[i]) != std::string_view::npos) return true;
    }
    return false;
}

LoginResult Refusal(std::string_view message, platform::NoticeIcon icon = platform::NoticeIcon::None) {
    return LoginResult{false, false, std::string(message), icon};
}

}  // namespace

std::vector<std::string> ListLearners(const std::string& installation) {
    std::vector<std::string> learners;
    std::error_code error;
    // The search calls take no folder and work on the current one, so the installation is made
    // current for their sake and the earlier folder is put back at the end. If the installation
    // cannot be entered, the list is empty.
    std::string previous = platform::current_folder(error);
    if (!platform::change_folder(installation, error)) return learners;
    std::string name;
    // The ending is cut off by length: "abc.KVR" has seven bytes and becomes "abc". A name of four
    // bytes or fewer is kept whole.
    for (int found = caddock::vcFindFirstClient(name); found == 1; found = caddock::vcFindNextClient(name))
        learners.push_back(name.size() > kFolderEnding.size() ? name.substr(0, name.size() - kFolderEnding.size())
                                                               : name);
    caddock::vcCloseFindHandle();
    if (!previous.empty()) platform::change_folder(previous, error);
    return learners;
}

// Returns the message that refuses the name, or an empty view when it may be used. The GBK check
// has to come before the symbol search, which steps over bytes in pairs and relies on the pairs
// being whole.
std::string_view NewNameRefusal(std::string_view name) {
    if (name.empty()) return KalvoMessages::kNameMissing;
    if (name.find(' ') != std::string_view::npos) return KalvoMessages::kNameHasBlank;
    if (name.size() > kLongestName) return KalvoMessages::kNameTooLong;
    if (!platform::is_valid_gbk(name)) return KalvoMessages::kNameNotGbk;
    if (name == ProgramSettings::kNoLearner) return KalvoMessages::kNameReserved;
    // The name becomes a folder, a settings section, the learner value of the
    // whole suite and part of folder patterns ("name.KVR"): one safe path
    // component without wildcards or the characters Windows-style names refuse,
    // and no '.' (the list shows a folder's name up to its ending only).
    const bool control_character = std::any_of(name.begin(), name.end(), [](char c) {
        // char may be signed; without the cast a byte such as 0xC4 would be negative and pass for
        // a control character.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control_character || HasSymbolOutsidePairs(name, "./\\:*?\"<>|") || !caddock::detail::is_safe_file_name(name))
        return KalvoMessages::kNameForbidden;
    return {};
}

LoginResult LogInTyped(std::string_view screen_text) {
    platform::ConversionResult gbk = platform::utf8_to_gbk_checked(screen_text);
    if (!gbk.ok) return Refusal(KalvoMessages::kNameNotGbk);
    return LogIn(gbk.text, false);
}

LoginResult LogIn(std::string_view text, bool from_list) {
    // Only leading blanks are dropped: " abc" becomes "abc", while a typed "abc " keeps its blank
    // and is refused below. Text of blanks alone becomes the empty name.
    std::size_t first = text.find_first_not_of(' ');
    std::string name(first == std::string_view::npos ? std::string_view() : text.substr(first));
    std::string folder = name + std::string(kFolderEnding);
    // New folders go into the installation folder whatever was current before.
    if (!EnterFolder(".")) return Refusal(KalvoMessages::kNoInstallationFolder);

    bool created = false;
    if (!from_list) {
        if (std::string_view refusal = NewNameRefusal(name); !refusal.empty())
            return Refusal(refusal, name.empty() ? platform::NoticeIcon::Warning : platform::NoticeIcon::None);
        // 1 is a failure and 0 a newly made folder; any other value enters the folder without
        // creating notebooks.
        int made = caddock::vcMkDir(folder);
        if (made == 1) return Refusal(KalvoMessages::kFolderNotCreated);
        if (!EnterFolder(folder)) return Refusal(KalvoMessages::kNoLearnerFolder);
        MarkCardNotInUse(folder);
        if (made == 0) {
            // The call gets a count but no folder, so the learner folder must already be current.
            caddock::vcCreateNoteBook(LearnerSettings::kNotebookCount);
            created = true;
        }
    } else {
        if (name.empty()) return Refusal(KalvoMessages::kListedNameEmpty, platform::NoticeIcon::Warning);
        // A listed name skips NewNameRefusal, so a folder whose name a new learner could not take,
        // for instance one with a blank, can still be entered.
        if (!KalvoCommandLine::IsPlainFileName(name) || !EnterFolder(folder))
            return Refusal(KalvoMessages::kNoLearnerFolder);
        MarkCardNotInUse(folder);
    }

    if (!EnterFolder(".")) return Refusal(KalvoMessages::kNoInstallationFolder);
    ProgramSettings::SaveCurrentLearnerName(name);
    LearnerIni::WriteLearnerName(name);
    if (!EnterFolder(folder)) return Refusal(KalvoMessages::kNoLearnerFolder);
    MarkCardNotInUse(folder);

    // The globals change only after the last folder change has succeeded, so a refused login
    // leaves the previous learner's values in them.
    KalvoGlobals::LearnerName = name;
    KalvoGlobals::UserFolder = folder;
    cmKalvoCommon::SetUserFolder(folder);
    // Must follow the assignment of UserFolder, which tells it whose marks to reset.
    KalvoGlobals::ResetNotebookInUseFlags();
    return LoginResult{true, created, {}, platform::NoticeIcon::None};
}

std::string RegisteredLearnerFolder() {
    std::string name = ProgramSettings::CurrentLearnerName();
    if (name == ProgramSettings::kNoLearner) {
        KalvoGlobals::UserFolder.clear();
        KalvoGlobals::LearnerName.clear();
        return {};
    }
    // The name is kept even if its folder proves unusable; only UserFolder is then empty, and the
    // caller sees that from the empty result.
    KalvoGlobals::LearnerName = name;
    // Trailing blanks are dropped for the folder only: a stored "abc  " gives "abc.kvr", while
    // LearnerName keeps the blanks.
    std::size_t last = name.find_last_not_of(' ');
    std::string folder = (last == std::string::npos ? std::string() : name.substr(0, last + 1)) + ".kvr";
    bool usable = KalvoCommandLine::IsPlainFileName(folder) && platform::is_folder(folder, KalvoGlobals::AppPath);
    KalvoGlobals::UserFolder = usable ? folder : std::string();
    return KalvoGlobals::UserFolder;
}

bool EnterLearnerFolder(const std::string& folder) {
    if (!EnterFolder(folder)) return false;
    cmKalvoCommon::SetUserFolder(folder);
    return true;
}

}  // namespace LearnerLogin
