#include "programs/kalvo/core/command_line_modes.h"

#include <charconv>
#include <system_error>

#include "common/text/strings.h"
#include "programs/common/selector/selector_main.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace KalvoCommandLine {

namespace {

std::string Argument(const std::vector<std::string>& arguments, std::size_t n) {
    return n < arguments.size() ? arguments[n] : std::string();
}

bool EndsWithKvr(std::string_view name) {
    return name.size() > 4 && platform::equal_ignoring_ascii_case(name.substr(name.size() - 4), ".kvr");
}

ModeOutcome Refused(std::string note) { return ModeOutcome{true, false, std::move(note)}; }

}  // namespace

Mode ModeOf(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Mode::Interactive;
    if (arguments[0] == "selector") return Mode::Selector;
    if (arguments[0] == "digest") return Mode::Digest;
    return Mode::Interactive;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::string CheckedLearnerFolder(std::string_view installation, std::string_view argument) {
    std::string name = brambix::TrimBlanks(argument);
    if (!IsPlainFileName(name) || !EndsWithKvr(name)) return {};
    if (!platform::is_folder(name, installation)) return {};
    return name;
}

int DigestNotebookNumber(std::string_view argument) {
    int n = -1;
    auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), n);
    if (error != std::errc() || end != argument.data() + argument.size()) return -1;
    return n >= 0 && n < LearnerSettings::kNotebookCount ? n : -1;
}

ModeOutcome RunSelectorMode(const std::vector<std::string>& arguments) {
    std::string learner = ProgramSettings::CurrentLearnerName();
    if (learner.empty() || learner == ProgramSettings::kNoLearner) return {false, false, "selector: no learner registered"};
    std::string folder = CheckedLearnerFolder(KalvoGlobals::AppPath, Argument(arguments, 1));
    std::string book = Argument(arguments, 2);
    std::string result_file = Argument(arguments, 4);
    if (folder.empty()) return Refused("selector: the learner folder is not a learner folder of the installation");
    if (!IsPlainFileName(book)) return Refused("selector: the book id is not a plain name");
    if (!IsPlainFileName(result_file)) return Refused("selector: the result file is not a plain file name");

    std::error_code error;
    if (!platform::change_folder(platform::resolve_path(folder, KalvoGlobals::AppPath), error))
        return Refused("selector: cannot enter the learner folder");
    KalvoGlobals::UserFolder = folder;
    KalvoGlobals::CurBook = book;
    bool learned = platform::is_regular_file("..\\bdclib\\" + book + ".dir")
                       ? caddock::vcIfBookLearnedByUnit(book + ".dir") == 1
                       : caddock::vcIfBookLearned(book) == 1;
    if (!learned) return {false, false, "selector: the book has not been learned"};
    // The tray program's question: learned pages only, the choice alone (no host id).
    SelectorMain::SelectorRequest request;
    request.book = book;
    request.settings_section = folder;
    request.today = platform::today_serial();
    request.learned_only = -1;
    request.mode = Argument(arguments, 3);
    request.result_file = result_file;
    const SelectorMain::SelectorResult result = SelectorMain::RunSelector(request);
    return {false, false, result.note.empty() ? std::string() : "selector: " + result.note};
}

ModeOutcome RunDigestMode(const std::vector<std::string>& arguments) {
    int notebook = DigestNotebookNumber(Argument(arguments, 2));
    if (CheckedLearnerFolder(KalvoGlobals::AppPath, Argument(arguments, 1)).empty())
        return Refused("digest: the learner folder is not a learner folder of the installation");
    if (!IsPlainFileName(Argument(arguments, 3))) return Refused("digest: the hand-over file is not a plain file name");
    // TODO(digest window): DigestForm stores at once for 0-19 and asks otherwise;
    // it arrives with the notebooks. Until then nothing is stored.
    if (notebook >= 0)
        return {false, false, "digest: the digest window is not part of this build; nothing stored in notebook " +
                                  std::to_string(notebook)};
    return {false, true, "digest: the digest window is not part of this build; nothing chosen"};
}

}  // namespace KalvoCommandLine
