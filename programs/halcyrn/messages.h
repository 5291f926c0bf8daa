// The launcher's fixed names and texts (GBK): its settings, the titles it holds
// and looks for, the files it keeps, and the review message.
#pragma once

#include <string_view>

namespace HalcyrnTexts {

// The application title, the caption of every message box of the launcher.
inline constexpr std::string_view kApplicationTitle = "TarvinHalcyrn";
// The quiz's title: no re-test starts while it is held.
inline constexpr std::string_view kQuizWindowTitle = "Zumbrevalt";

// The launcher's own settings: "Software\Tarvinsoft\Tarvin英语" of the current user.
inline constexpr std::string_view kLauncherKey = "Software\\Tarvinsoft\\Tarvin" "\xD3\xA2\xD3\xEF";
inline constexpr std::string_view kAutoStartSetting = "AutoStartHalcyrn";
inline constexpr std::string_view kAutoRemindSetting = "AutoRemind";
inline constexpr std::string_view kSettingOn = "1";
// The start-with-login entry.
inline constexpr std::string_view kRunEntryName = "TrvEnglishHalcyrn";

// The suite's settings the launcher reads: "kalvo7", section "User", and the learner's section.
inline constexpr std::string_view kSuiteApplication = "kalvo7";
inline constexpr std::string_view kUserSection = "User";
inline constexpr std::string_view kInstallPathValue = "InstallPath";
inline constexpr std::string_view kLearnerValue = "name";
inline constexpr std::string_view kNoLearner = "230026";
inline constexpr std::string_view kDefaultBookValue = "DefaultBook";
inline constexpr std::string_view kDefaultBookFallback = "tmp";
inline constexpr std::string_view kBookTitleValue = "DefaultBookChineseName";
// The most bytes taken of the learner's name and of each book value.
inline constexpr int kLearnerNameBytes = 248;
inline constexpr int kBookValueBytes = 198;

// Files, relative to the main program's installation folder.
inline constexpr std::string_view kReviewMarkFile = "tmpfile\\ReviewMark.txt";
inline constexpr std::string_view kLearnerFolderEnding = ".KVR";
inline constexpr std::string_view kUnitFileEnding = ".dir";
inline constexpr std::string_view kSelectionFileEnding = ".sel";
inline constexpr std::string_view kRetestFileEnding = ".tes";

// The programs the reminders start, and their arguments.
inline constexpr std::string_view kMainProgram = "kalvo.exe";
inline constexpr std::string_view kQuizProgram = "zumbrevalt.exe";
inline constexpr std::string_view kSelectorMode = "selector";
inline constexpr std::string_view kUnitSelection = "UnitAuto";
inline constexpr std::string_view kPageSelection = "NormalAuto";
inline constexpr std::string_view kRetestMode = "AutoTest";

// The review message: kReviewStart, the title, kReviewMiddle, the count, and one of the endings.
inline constexpr std::string_view kReviewStart = "\xBD\xF1\xCC\xEC\xC4\xFA\xD3\xD0\xA1\xB6";  // 今天您有《
inline constexpr std::string_view kReviewMiddle = "\xA1\xB7\xCA\xE9\xD6\xD0\xB5\xC4 ";        // 》书中的
// " 个单元需要复习,请启动《Kalvo》进行单词复习"
inline constexpr std::string_view kReviewUnitsEnd =
    " \xB8\xF6\xB5\xA5\xD4\xAA\xD0\xE8\xD2\xAA\xB8\xB4\xCF\xB0,\xC7\xEB\xC6\xF4\xB6\xAF\xA1\xB6"
    "Kalvo\xA1\xB7\xBD\xF8\xD0\xD0\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0";
// " 页需要复习,请启动《Kalvo》进行单词复习"
inline constexpr std::string_view kReviewPagesEnd =
    " \xD2\xB3\xD0\xE8\xD2\xAA\xB8\xB4\xCF\xB0,\xC7\xEB\xC6\xF4\xB6\xAF\xA1\xB6"
    "Kalvo\xA1\xB7\xBD\xF8\xD0\xD0\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0";

// The six menu pictures the installation folder gets when it lacks them.
inline constexpr std::string_view kMenuPictures[] = {
    "halcyrninterface\\btKalvogroup.bmp",   "halcyrninterface\\btKalvogroup-a.bmp",
    "halcyrninterface\\btSentavoGroup.bmp", "halcyrninterface\\btSentavoGroup-a.bmp",
    "halcyrninterface\\btArvenny.bmp",      "halcyrninterface\\btArvenny-a.bmp",
};
inline constexpr std::string_view kInterfaceFolder = "HalcyrnInterface";

}  // namespace HalcyrnTexts
