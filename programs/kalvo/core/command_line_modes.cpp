/*
 * Picks the run mode from the first argument and carries out the two modes that work without the
 * main window. Each mode checks its arguments, makes sure no record file leads out of the
 * installation, enters the learner folder, sets KalvoGlobals::UserFolder and hands over to
 * SelectorMain::RunSelector or Digest::RunDigest. The link check resolves names from the current
 * folder, so its place matters: the selector runs it after entering the learner folder, the digest
 * before, with the installation still current. A refusal returns early with a note, before the
 * globals are changed.
 */
#include "programs/kalvo/core/command_line_modes.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>

#include "common/text/strings.h"
#include "programs/common/selector/selector_main.h"
#include "programs/kalvo/books/digest_form.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/caddock/records/unit_file.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace KalvoCommandLine {

namespace {

// A missing argument reads as an empty string, which the later checks then refuse or, for the
// digest's notebook, turn into -1.
std::string Argument(const std::vector<std::string>& arguments, std::size_t n) {
    return n < arguments.size() ? arguments[n] : std::string();
}

bool EndsWithKvr(std::string_view name) {
    // The length must exceed four bytes so that ".kvr" alone, with no name before it, fails;
    // "a.kvr" with five bytes passes.
    return name.size() > 4 && platform::equal_ignoring_ascii_case(name.substr(name.size() - 4), ".kvr");
}

ModeOutcome Refused(std::string note) { return ModeOutcome{true, false, std::move(note)}; }

// The real path of a folder or file, "" when it cannot be had.
std::string RealPath(const std::string& path) {
    std::string real;
    // With a null buffer realpath allocates the result itself, so it has to be freed here. It
    // returns null when a part of the path does not exist, and the result stays "".
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        real = resolved;
        std::free(resolved);
    }
    return real;
}

// The separator is added so that "/opt/kalvo2" does not count as inside "/opt/kalvo". A root of
// "/" is used as it is, since "//" would match no real path. An empty path on either side, meaning
// it could not be resolved, counts as outside.
bool IsInside(const std::string& real, const std::string& real_root) {
    return !real.empty() && !real_root.empty() &&
           (real == real_root || real.starts_with(real_root == "/" ? real_root : real_root + "/"));
}

// Every file of `names` (suite paths from the current folder) that exists lies
// inside the installation once its links are followed.
bool StayInsideInstallation(const std::vector<std::string>& names) {
    const std::string root = RealPath(KalvoGlobals::AppPath);
    for (const std::string& name : names) {
        std::string path = platform::resolve_path(name);
        struct stat st;
        // lstat looks at the link itself, so a link whose target is gone is not skipped here: its
        // real path comes out empty and the next line refuses it.
        if (path.empty() || ::lstat(path.c_str(), &st) != 0) continue;  // not there: nothing to follow
        if (!IsInside(RealPath(path), root)) return false;
    }
    return true;
}

bool IsHandOverName(std::string_view name) { return IsPlainFileName(name) && name.size() <= kMaxFileNameBytes; }

// The record files of a book or notebook that a mode may read or write.
std::vector<std::string> RecordFilesOf(const std::string& base, bool installed_too) {
    // For the book "abc" this gives "abc", "abc.lib" and so on, six names, and with installed_too
    // also "..\bdclib\abc.lib" and its like, twelve in all. The ".." form is right only while a
    // learner folder is current.
    std::vector<std::string> names;
    for (const char* extension : {"", ".lib", ".tag", ".pag", ".dir", ".sel"}) {
        names.push_back(base + extension);
        if (installed_too) names.push_back("..\\bdclib\\" + base + extension);
    }
    return names;
}

}  // namespace

Mode ModeOf(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Mode::Interactive;
    if (arguments[0] == "selector") return Mode::Selector;
    if (arguments[0] == "digest") return Mode::Digest;
    return Mode::Interactive;
}

std::string CheckedLearnerFolder(std::string_view installation, std::string_view argument) {
    // The trimmed name is what gets checked and returned, so callers must go on with the result
    // and not with their own argument.
    std::string name = brambix::TrimBlanks(argument);
    if (!IsPlainFileName(name) || !EndsWithKvr(name)) return {};
    if (!platform::is_folder(name, installation)) return {};
    // A real folder of the installation, not a link to one elsewhere.
    const std::string path = platform::resolve_path(name, installation);
    struct stat st;
    // stat would follow a link and report the folder behind it; lstat makes a link fail the
    // S_ISDIR test.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    if (!IsInside(RealPath(path), RealPath(std::string(installation)))) return {};
    return name;
}

int DigestNotebookNumber(std::string_view argument) {
    int n = -1;
    auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), n);
    // The whole text has to be a number: "7" gives 7, while "7a" stops before the end and gives
    // -1, as do " 7" and an empty argument.
    if (error != std::errc() || end != argument.data() + argument.size()) return -1;
    return n >= 0 && n < LearnerSettings::kNotebookCount ? n : -1;
}

ModeOutcome RunSelectorMode(const std::vector<std::string>& arguments) {
    std::string learner = ProgramSettings::CurrentLearnerName();
    // No registered learner is an ordinary end, not a refusal of the arguments, so the first flag
    // stays false; the same holds below for a book not yet learned.
    if (learner.empty() || learner == ProgramSettings::kNoLearner) return {false, false, "selector: no learner registered"};
    std::string folder = CheckedLearnerFolder(KalvoGlobals::AppPath, Argument(arguments, 1));
    std::string book = Argument(arguments, 2);
    std::string result_file = Argument(arguments, 4);
    if (folder.empty()) return Refused("selector: the learner folder is not a learner folder of the installation");
    if (!comFunctions::IsBookId(book)) return Refused("selector: the book id is not a plain GBK name of at most 64 bytes");
    if (!IsHandOverName(result_file))
        return Refused("selector: the result file is not a plain file name of at most 255 bytes");

    std::error_code error;
    if (!platform::change_folder(platform::resolve_path(folder, KalvoGlobals::AppPath), error))
        return Refused("selector: cannot enter the learner folder");
    std::vector<std::string> touched = RecordFilesOf(book, true);
    touched.push_back(result_file);
    if (!StayInsideInstallation(touched)) return Refused("selector: a record file leads out of the installation");
    KalvoGlobals::UserFolder = folder;
    KalvoGlobals::CurBook = book;
    // A ".dir" file among the installed books selects the question by unit, which is asked with
    // the ".dir" name; without it the book itself is asked about. Only an answer of 1 counts as
    // learned.
    bool learned = platform::is_regular_file("..\\bdclib\\" + book + ".dir")
                       ? caddock::vcIfBookLearnedByUnit(book + ".dir") == 1
                       : caddock::vcIfBookLearned(book) == 1;
    if (!learned) return {false, false, "selector: the book has not been learned"};
    // The tray program's question: learned pages only, the choice alone (no host id).
    SelectorMain::SelectorRequest request;
    request.book = book;
    request.settings_section = folder;
    request.today = platform::today_serial();
    // Flags hold 0 or -1 in this program, so -1 means on.
    request.learned_only = -1;
    request.mode = Argument(arguments, 3);
    request.result_file = result_file;
    const SelectorMain::SelectorResult result = SelectorMain::RunSelector(request);
    return {false, false, result.note.empty() ? std::string() : "selector: " + result.note};
}

ModeOutcome RunDigestMode(const std::vector<std::string>& arguments) {
    int notebook = DigestNotebookNumber(Argument(arguments, 2));
    const std::string folder = CheckedLearnerFolder(KalvoGlobals::AppPath, Argument(arguments, 1));
    if (folder.empty()) return Refused("digest: the learner folder is not a learner folder of the installation");
    const std::string hand_over = Argument(arguments, 3);
    if (!IsHandOverName(hand_over))
        return Refused("digest: the hand-over file is not a plain file name of at most 255 bytes");
    // The notebooks the digest may write, and the hand-over file it reads, seen
    // from the learner folder.
    std::vector<std::string> touched;
    // With notebook 3 only the six names of note3 are checked. With -1 the learner has yet to
    // choose, so all twenty notebooks are checked, 120 names.
    for (int n = 0; n < LearnerSettings::kNotebookCount; ++n) {
        if (notebook >= 0 && n != notebook) continue;
        for (const std::string& name : RecordFilesOf(folder + "\\note" + std::to_string(n), false)) touched.push_back(name);
    }
    touched.push_back("tmpfile\\" + hand_over);
    touched.push_back(hand_over);
    if (!StayInsideInstallation(touched)) return Refused("digest: a record file leads out of the installation");
    std::error_code error;
    if (!platform::change_folder(platform::resolve_path(folder, KalvoGlobals::AppPath), error))
        return Refused("digest: cannot enter the learner folder");
    KalvoGlobals::UserFolder = folder;
    // The learner folder is current by now, so the hand-over file checked above as "tmpfile\..."
    // is reached through "..".
    const Digest::RunResult result = Digest::RunDigest(folder, notebook, "..\\tmpfile\\" + hand_over);
    return {false, result.dialog_shown || notebook < 0, result.note};
}

}  // namespace KalvoCommandLine
