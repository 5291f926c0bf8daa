/*
 * Starts the dictionary program and holds the helpers its windows share for learner folders,
 * notebook names and captions. Main runs a fixed series of steps, leaves what it finds in the
 * DICMAIN variables, and gives up early when the folder or the instance title cannot be had.
 * ProgramFolder has to be set first, because the temporary folder, the tray launcher and the
 * pronunciation font are all found from it. The notebook functions later combine it with
 * LearnerFolderName to read names and word counts. ResetProgramValues undoes the start so that it
 * can be run again in the same process.
 */
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/user_dictionary.h"

#include <system_error>

#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTreeWidget>

#include "common/frame/frame.h"
#include "common/oldbooks/old_books.h"
#include "common/sound/word_sound.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/word_lists.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/news_form.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/common/tips_form.h"
#include "programs/ombrel/face_form.h"
#include "programs/ombrel/messages.h"
#include "programs/ombrel/search_core.h"
#include "window-kit/skin_root.h"

namespace DICMAIN {

namespace {

constexpr std::string_view kTipsFile = "tip_ombrel.txt";
constexpr std::string_view kTipsApplication = "ombrel";  // the program's file name
constexpr std::string_view kTipsSection = "ombrelTip";
constexpr std::string_view kTipsKey = "StartupTip";
constexpr std::string_view kLearnerFolderEnding = ".kvr";
constexpr std::string_view kNoLearnerSection = "null";
// The id Qt gave the pronunciation font, or -1 for none. Qt also returns -1 for a font it cannot
// load, so both cases look alike to RemovePronFont.
int g_pron_font_id = -1;

// Stored names are GBK while QString::fromStdString reads UTF-8, so text must pass through here
// before it reaches a widget.
QString ScreenText(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

void Say(std::string_view text) {
    platform::notify(std::string(DicMessages::kNormalCaption), std::string(text), platform::NoticeIcon::None);
}

}  // namespace

// Setting an empty notifier hands back the installed one, which is then wrapped. If there was
// none, the empty notifier simply stays in place.
void CaptionEveryNotice() {
    const platform::Notifier shown = platform::set_notifier({});
    if (!shown) return;
    // The old notifier is captured by value, because the wrapper goes on using it after this
    // function has returned.
    platform::set_notifier([shown](const platform::Notice& notice) {
        if (!notice.caption.empty()) return shown(notice);
        // The notice arrives as const, so the caption is filled in on a copy.
        platform::Notice captioned = notice;
        captioned.caption = std::string(DicMessages::kNormalCaption);
        return shown(captioned);
    });
}

// A replacement in TrayAvailable is asked afresh on each call; while it is empty, Qt answers.
bool HasTray() { return TrayAvailable ? TrayAvailable() : QSystemTrayIcon::isSystemTrayAvailable(); }

// InputKind goes back to -1, not 0, to match its initial value. TrayAvailable and OnMainWindowGone
// are callbacks set from outside and stay as they are.
void ResetProgramValues() {
    DataAccess::CloseUserDictionary();
    ProgramFolder.clear();
    SkinRoot.clear();
    SettingsApp.clear();
    LearnerName.clear();
    LearnerFolderName.clear();
    ChineseDictOpen = TtsReady = DialogOpen = OptionsOpen = DigestOpen = UserDictUnusable = 0;
    InputKind = -1;
    ScreenWidth = ScreenHeight = 0;
    RemovePronFont();
    InstanceRegistration.reset();
}

// Setting the id back to -1 makes a second call do nothing, which matters because both the main
// window's unload and ResetProgramValues come here.
void RemovePronFont() {
    if (g_pron_font_id >= 0) QFontDatabase::removeApplicationFont(g_pron_font_id);
    g_pron_font_id = -1;
}

// Returns {false, 1} when the start is refused and {true, 0} once the splash is showing. The main
// window does not exist yet at that point: the splash's timer or input opens it, so the caller
// must go on to run the event loop.
StartResult Main() {
    // 1. The program's folder is the installation folder, made current.
    std::error_code error;
    // Failure is recognised by the empty result, not by the error code. The loop below turns
    // "/opt/x//" into "/opt/x" and stops at one character, so "/" survives.
    ProgramFolder = platform::ensure_installation_folder(error);
    // 7. Without a trailing separator (the root folder keeps its one).
    while (ProgramFolder.size() > 1 && ProgramFolder.back() == '/') ProgramFolder.pop_back();
    if (ProgramFolder.empty() || !platform::change_folder(ProgramFolder, error)) return {false, 1};
    // 2 to 4. Captions, the hand-over folder, the skin tree.
    comInterface::SetCaptionTexts(DicMessages::kNormalCaption, DicMessages::kDialogCaption);
    platform::make_folders(ProgramFolder + "/tmpfile", error);
    // The skin root must be known to the window kit before the splash is built, since the splash
    // looks for its picture in the skin folders.
    SkinRoot = window_kit::InstalledSkinRoot(window_kit::kDictionarySkinRoot);
    window_kit::SetSkinRoot(SkinRoot);
    // 5, 6. The common library, then the tray launcher unless it runs.
    brambix::vcLoadLuncommon();
    // This and the steps above also run in a second start, which is only turned away below.
    comFunctions::StartTrayLauncher(ProgramFolder);
    UserDictUnusable = 0;
    // 9. One dictionary at a time.
    InstanceRegistration = platform::presence::Registration::create(DicMessages::kInstanceTitle, error);
    // Any null registration is treated as another running instance. The object stays in a
    // program-wide variable because the title is held only as long as it lives.
    if (!InstanceRegistration) {
        Say(DicMessages::kSecondInstance);
        return {false, 1};
    }
    // 10. The pronunciation face, for this program only.
    if (const std::string font = platform::resolve_path(kPronFont, ProgramFolder); !font.empty())
        g_pron_font_id = QFontDatabase::addApplicationFont(QString::fromStdString(font));
    SettingsApp = "NewOmbrel";
    // 12, 13. Start-up tips and news.
    qvxtipsbas::ConfigureTips(kTipsFile, kTipsApplication, kTipsSection, kTipsKey, kHelpTopic, DicMessages::kTipsCaption,
                              true);
    qvxtipsbas::ShowTips(false);
    adv::CheckNewMessages();
    DialogOpen = 0;
    // 15. The learner's own dictionary; without it capture uses the main one alone.
    DataAccess::OpenUserDictionary();
    // 16, 17. Sound, and the word sound library the engine speaks from.
    if (brambix::vcIfAudioReady() == 0) Say(DicMessages::kNoSoundCard);
    // The index path is built from WordSoundFolder only after a successful search; otherwise the
    // engine is given an empty path.
    const bool words_found = kalvoCmSound::FindWordSoundFolder() != 0;
    kalvoCmSound::FindSentenceSoundFolder();
    ombrel::vcSetPronSndIdxFile(words_found ? KalvoGlobals::WordSoundFolder + std::string(kalvoCmSound::kWordIndex)
                                            : std::string());
    // 18. The splash; its end opens the main window.
    auto* splash = new faceForm();
    // The splash has no parent and its pointer is not kept, so closing it is what frees it.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    return {true, 0};
}

// Centring comes last because the right position depends on the size just set.
void ScaleFormSize(QWidget* form) {
    if (!form) return;
    if (comInterface::IsLargeFont())
        form->resize(comInterface::ScaleFormSize(form->size(), comInterface::GetLargeFontRatio()));
    comFunctions::CenterForm(form);
}

void ScaleFormAndControls(QWidget* form) {
    if (!form) return;
    if (comInterface::IsLargeFont()) comInterface::ScaleFormForLargeFont(form, comInterface::GetLargeFontRatio());
    comFunctions::CenterForm(form);
}

// Converts the engine's result to the program's flag values: -1 from the engine becomes 0 (not
// open), anything else becomes -1 (open). The return value is 0 either way, so callers must look
// at ChineseDictOpen.
std::int32_t OpenChineseDictionary() {
    ChineseDictOpen = ombrel::vcOpenSorvce() == -1 ? 0 : -1;
    return 0;
}

// For the name "Anna  " the spaces are dropped and "Anna.kvr" is looked up; if the disk holds
// "ANNA.KVR", that spelling is returned. Trimming comes before the comparison with kNoLearner, so
// a padded placeholder is recognised too.
std::string FindLearnerFolder(std::string_view learner_name, const std::string& program_folder) {
    std::string name(learner_name);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty() || name == ProgramSettings::kNoLearner) return {};
    // A name that would step out of the folder or into another is no learner's.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") return {};
    const std::string wanted = name + std::string(kLearnerFolderEnding);
    const std::string path = platform::resolve_path(wanted, program_folder);
    if (path.empty() || !platform::is_folder(path)) return {};
    const std::size_t slash = path.find_last_of('/');
    // Only the last part of the resolved path is kept, converted to GBK because settings sections
    // and suite paths use that encoding.
    return platform::utf8_to_gbk(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string GetLearnerSetting(std::string_view learner_folder, std::string_view key, std::string_view fallback) {
    return ProgramSettings::Get(ProgramSettings::kKalvoApplication,
                                learner_folder.empty() ? kNoLearnerSection : learner_folder, key, fallback);
}

// The position in the result is the notebook's number, and a notebook without a stored name gets
// its own default, so no entry is skipped.
std::vector<std::string> NotebookNames() {
    std::vector<std::string> names;
    for (int i = 0; i < LearnerSettings::kNotebookCount; ++i)
        names.push_back(GetLearnerSetting(LearnerFolderName, LearnerSettings::NotebookNameKey(i),
                                          LearnerSettings::DefaultNotebookName(i)));
    return names;
}

// Clearing first and adding in order keeps each combo index equal to the notebook number.
void FillNotebookCombo(QComboBox* combo) {
    if (!combo) return;
    combo->clear();
    for (const std::string& name : NotebookNames()) combo->addItem(ScreenText(name));
}

void FillNotebookListView(QTreeWidget* list) {
    if (!list) return;
    list->clear();
    const std::vector<std::string> names = NotebookNames();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::number(i + 1) + "." + ScreenText(names[static_cast<std::size_t>(i)]));
        int count = 0;
        // Rows are numbered from 1 but note files from 0: the row "3." counts the words of
        // "<learner folder>\note2". Without a learner there is no folder to look in, so the count
        // stays 0.
        if (!LearnerFolderName.empty())
            count = brambix::vcGetKalvoNotebookWordNum(platform::to_suite_path(ProgramFolder) + "\\" +
                                                       LearnerFolderName + "\\note" + std::to_string(i));
        item->setText(1, QString::number(count));
    }
}

// Only trailing spaces are trimmed from the name, and notebook_name is ignored unless auto_save is
// set.
std::string LearnerLine(std::string_view learner_name, bool auto_save, std::string_view notebook_name) {
    std::string name(learner_name);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::string line = std::string(DicMessages::kLearnerLineStart) + name;
    if (auto_save)
        return line + std::string(DicMessages::kLearnerLineNotebook) + std::string(notebook_name) +
               std::string(DicMessages::kLearnerLineEnd);
    return line + std::string(DicMessages::kLearnerLinePlain);
}

// The bounds are checked before the cast, since a negative range would turn into a huge index.
std::optional<std::string> RangeCaption(int range) {
    if (range < 0 || range >= ombrel::kSearchRangeCount) return std::nullopt;
    return std::string(DicMessages::kRangeCaption) + ombrel::kSearchRanges[static_cast<std::size_t>(range)].label;
}

}  // namespace DICMAIN
