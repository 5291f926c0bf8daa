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
// The start-with-login entry, and the argument it starts the launcher with.
inline constexpr std::string_view kRunEntryName = "TrvEnglishHalcyrn";
inline constexpr std::string_view kLoginArgument = "--login";
// 您的桌面没有显示托盘图标的区域，TarvinHalcyrn无法在这里显示，现在退出。
inline constexpr std::string_view kNoTray = "\xC4\xFA\xB5\xC4\xD7\xC0\xC3\xE6\xC3\xBB\xD3\xD0\xCF\xD4\xCA\xBE\xCD\xD0\xC5\xCC\xCD\xBC\xB1\xEA\xB5\xC4\xC7\xF8\xD3\xF2\xA3\xAC" "TarvinHalcyrn" "\xCE\xDE\xB7\xA8\xD4\xDA\xD5\xE2\xC0\xEF\xCF\xD4\xCA\xBE\xA3\xAC\xCF\xD6\xD4\xDA\xCD\xCB\xB3\xF6\xA1\xA3";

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

// The menu's starters and web items: the folders they read and their messages.
inline constexpr std::string_view kCardApplication = "Ferranquist";
inline constexpr std::string_view kSentenceKey = "SOFTWARE\\Tarvinsoft\\Sentavo";
inline constexpr std::string_view kLinksSection = "Links";
inline constexpr std::string_view kHomePageValue = "HomePage";
inline constexpr std::string_view kHomePageFallback = "https://www.example.org/";
inline constexpr std::string_view kForumPageValue = "ForumPage";
inline constexpr std::string_view kForumPageFallback = "https://www.example.org/forum/";
// 您没有安装Kalvo7.0 (without a blank: the main program's own item)
inline constexpr std::string_view kKalvoMissing = "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Kalvo7.0";
// 您没有安装Kalvo 7.0 (with a blank: the other programs of the suite)
inline constexpr std::string_view kSuiteMissing = "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Kalvo 7.0";
// 您没有安装《Ombrel》
inline constexpr std::string_view kOmbrelMissing = "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0\xA1\xB6Ombrel\xA1\xB7";
// 您没有安装Sentavo
inline constexpr std::string_view kSentavoMissing = "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Sentavo";
// 请启动《Kalvo7.0》，在主界面上点”考试中心“来启动《Zumbrevalt》
inline constexpr std::string_view kZumbrevaltHint =
    "\xC7\xEB\xC6\xF4\xB6\xAF\xA1\xB6Kalvo7.0\xA1\xB7\xA3\xAC\xD4\xDA\xD6\xF7\xBD\xE7\xC3\xE6\xC9\xCF\xB5\xE3\xA1\xB1"
    "\xBF\xBC\xCA\xD4\xD6\xD0\xD0\xC4\xA1\xB0\xC0\xB4\xC6\xF4\xB6\xAF\xA1\xB6Zumbrevalt\xA1\xB7";

// The question before the start with login is switched off, and its caption.
// TarvinHalcyrn只有在启动状态下才会自动提醒您复习单词和强化测验单词。真的不希望它开机启动吗？
inline constexpr std::string_view kAutoStartOffQuestion =
    "TarvinHalcyrn\xD6\xBB\xD3\xD0\xD4\xDA\xC6\xF4\xB6\xAF\xD7\xB4\xCC\xAC\xCF\xC2\xB2\xC5\xBB\xE1\xD7\xD4\xB6\xAF"
    "\xCC\xE1\xD0\xD1\xC4\xFA\xB8\xB4\xCF\xB0\xB5\xA5\xB4\xCA\xBA\xCD\xC7\xBF\xBB\xAF\xB2\xE2\xD1\xE9\xB5\xA5\xB4\xCA"
    "\xA1\xA3\xD5\xE6\xB5\xC4\xB2\xBB\xCF\xA3\xCD\xFB\xCB\xFC\xBF\xAA\xBB\xFA\xC6\xF4\xB6\xAF\xC2\xF0\xA3\xBF";
inline constexpr std::string_view kMakerCaption = "TarvinArvenny";

// The refused quit, two lines in one box.
// 还有TarvinArvenny的软件正在运行，此时不能关闭TarvinHalcyrn。
inline constexpr std::string_view kExitRefusedFirst =
    "\xBB\xB9\xD3\xD0TarvinArvenny\xB5\xC4\xC8\xED\xBC\xFE\xD5\xFD\xD4\xDA\xD4\xCB\xD0\xD0\xA3\xAC\xB4\xCB\xCA\xB1"
    "\xB2\xBB\xC4\xDC\xB9\xD8\xB1\xD5TarvinHalcyrn\xA1\xA3";
// 请退出所有TarvinArvenny软件后再关闭“TarvinHalcyrn”
inline constexpr std::string_view kExitRefusedSecond =
    "\xC7\xEB\xCD\xCB\xB3\xF6\xCB\xF9\xD3\xD0TarvinArvenny\xC8\xED\xBC\xFE\xBA\xF3\xD4\xD9\xB9\xD8\xB1\xD5\xA1\xB0"
    "TarvinHalcyrn\xA1\xB1";

// The tray icon and its tip.
inline constexpr std::string_view kTrayIconFile = "halcyrninterface\\trv16.ico";
inline constexpr std::string_view kTrayTip = "TarvinHalcyrn";

}  // namespace HalcyrnTexts
