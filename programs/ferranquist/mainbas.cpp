// The card program's state, settings, text routines and start-up.
#include "programs/ferranquist/mainbas.h"

#include <QApplication>

#include "common/text/strings.h"
#include "learning-data/ferranquist/library_load.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "programs/common/functions.h"
#include "programs/common/form_setup.h"
#include "programs/common/news_form.h"
#include "programs/common/tips_form.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/select_file_form.h"
#include "programs/ferranquist/select_word_form.h"
#include "window-kit/skin_root.h"

namespace Mainbas {

std::string AppPath;
std::string SkinRoot;
std::string WordFolder;
std::string WordFileName;
std::int32_t MarkedCount = 0;
bool CommandLineMode = false;
std::string SoundFolder;
bool CardOptionsCancelled = false;
std::int32_t PaperChoice = 0;
std::int32_t CardStyleChoice = 0;
std::string PrintFontName;
bool PrintFontBold = false;
bool PrintFontItalic = false;
bool UpperCaseWords = false;

namespace {

constexpr std::string_view kTipsSection = "FerranquistTip";
constexpr std::string_view kTipsKey = "ShowStartUp";
constexpr std::string_view kTipsHelpPage = "kalvo7.chm::htmlsrc/Ferranquist.htm";
// Flags are stored as text, and ReadPrintFontSettings takes only an exact "-1" as set. A stored
// "1" or "True" therefore reads as false.
constexpr std::string_view kTrue = "-1";
constexpr std::string_view kFalse = "0";

// The static inside the function is built on first use. The returned reference lets
// SetProgramEnding replace the ending that EndProgram later runs.
std::function<void()>& Ending() {
    static std::function<void()> ending = [] { QCoreApplication::quit(); };
    return ending;
}

}  // namespace

std::string GetUserSetting(std::string_view key, std::string_view fallback) {
    return platform::settings::get(kApplication, kUserSection, key, fallback);
}

bool SaveUserSetting(std::string_view key, std::string_view value) {
    return platform::settings::save(kApplication, kUserSection, key, value);
}

void ReadPrintFontSettings() {
    PrintFontName = GetUserSetting(kFontNameKey, kDefaultFontName);
    PrintFontBold = GetUserSetting(kFontBoldKey, kFalse) == kTrue;
    // The present flag is the fallback here, so a missing key leaves italic as it was, while a
    // missing bold key clears bold.
    PrintFontItalic = GetUserSetting(kFontItalicKey, PrintFontItalic ? kTrue : kFalse) == kTrue;
}

int FindLastSubstrInStr(std::string_view text, std::string_view substring) {
    // An empty text would match at every position, so it is answered as not found before the
    // search.
    if (substring.empty()) return 0;
    int last = 0;
    // Stepping by one and not by the length of the match lets overlapping matches count: "aa" in
    // "aaa" is found at 0 and 1, and the result is 2.
    for (std::size_t at = text.find(substring); at != std::string_view::npos; at = text.find(substring, at + 1))
        last = static_cast<int>(at) + 1;
    return last;
}

std::string StripExtension(std::string_view file_name) {
    const int dot = FindLastSubstrInStr(file_name, ".");
    // The position is 1-based, so the cut is at dot - 1. "a.b.txt" gives 4 and keeps the three
    // characters "a.b"; ".txt" gives 1 and leaves an empty name. A dot in a folder part counts too
    // when a whole path is passed.
    return std::string(dot == 0 ? file_name : file_name.substr(0, dot - 1));
}

std::string StripTrailingBackslash(std::string_view path) {
    // Just one separator goes, so "/w//" becomes "/w/" and a lone "/" becomes empty, which Main
    // treats as having no installation folder.
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    return std::string(path);
}

std::string DefaultWordFolder() { return platform::resolve_path(CardMessages::kDefaultWordFolder, AppPath); }

// The folder must already end in its separator: "/w/" and "a.txt" give "/w/a.txt", but "/w" would
// give "/wa.txt".
std::string WordFilePath() { return WordFolder + WordFileName; }

StartRequest ReadCommandLine(const std::vector<std::string>& arguments) {
    StartRequest request;
    // One argument that is not blank is enough, and positions do not shift. With " " and "a.txt"
    // the mode is on, the folder is " " and the file name is "a.txt".
    for (const std::string& argument : arguments)
        if (!brambix::TrimBlanks(argument).empty()) request.command_line = true;
    if (!request.command_line) return request;
    if (arguments.size() > 0) request.folder = arguments[0];
    if (arguments.size() > 1) request.file_name = arguments[1];
    return request;
}

QWidget* Main(const std::vector<std::string>& arguments) {
    // 1-3. The installation folder is ours and current from here on.
    std::error_code error;
    // This comes first because the output folder, the skin root and the tray program below all
    // build on AppPath.
    AppPath = StripTrailingBackslash(platform::ensure_installation_folder(error));
    if (AppPath.empty() || !platform::change_folder(AppPath, error)) {
        ShowMessage(CardMessages::kNoInstallationFolder);
        return nullptr;
    }
    comInterface::SetCaptionTexts(kNormalCaption, kDialogCaption);
    // 4. The folder of print files; a read-only installation simply has none.
    if (!platform::file_exists(kOutputFolder, AppPath))
        platform::make_folders(AppPath + "/" + std::string(kOutputFolder), error);
    // 5-7. Skins, the library, the tray program (nothing while it runs).
    SkinRoot = AppPath + "/" + std::string(window_kit::kCardSkinRoot);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kCardSkinRoot));
    ferranquist::vcLoadFerranquist();
    comFunctions::StartTrayLauncher(AppPath);
    // 8, 9. News and the start-up tips.
    adv::CheckNewMessages();
    SelectFileForm::ConfigureTips(kTipsHelpPage);
    qvxtipsbas::ShowTips(false);
    // 10. The word list of the command line, or the chooser.
    const StartRequest request = ReadCommandLine(arguments);
    // The mode and the word file are put into the shared state before the word list is created, so
    // its constructor can already read them.
    CommandLineMode = request.command_line;
    if (CommandLineMode) {
        WordFolder = request.folder;
        WordFileName = request.file_name;
        auto* list = new SelectWordForm();
        list->show();
        list->btSelectAll_Click();
        return list;
    }
    auto* chooser = new SelectFileForm();
    chooser->show();
    return chooser;
}

void ShowMessage(std::string_view text) { platform::notify(std::string(kNormalCaption), std::string(text)); }

bool AskYesNo(std::string_view text) {
    const platform::Notice question{std::string(kNormalCaption), std::string(text), platform::NoticeIcon::Question,
                                    platform::NoticeButtons::YesNo};
    // Any answer other than Yes, such as closing the box, counts as No.
    return platform::notify(question) == platform::kAnswerYes;
}

void EndProgram() {
    // An empty function may have been set as the ending. Calling it would throw
    // std::bad_function_call, so the program then simply goes on.
    if (Ending()) Ending()();
}

void SetProgramEnding(std::function<void()> ending) { Ending() = std::move(ending); }

}  // namespace Mainbas
