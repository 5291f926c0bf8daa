#include "programs/orvenda/ov_main.h"

#include <system_error>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include "common/sound/word_sound.h"
#include "common/system/registry.h"
#include "common/frame/frame.h"
#include "learning-data/caddock/load/library_load.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/file_names.h"
#include "learning-data/caddock/records/frame.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "programs/common/detail.h"
#include "programs/common/functions.h"
#include "programs/common/form_setup.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/common/tips_form.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/selector_book_form.h"
#include "programs/orvenda/strip_settings.h"
#include "programs/orvenda/strip_state.h"
#include "programs/orvenda/strip_task.h"
#include "window-kit/skin_root.h"

namespace OvMain {

namespace {

constexpr int kWindows95 = 2;
constexpr int kPageWords = 7;
constexpr std::string_view kLearnerFolderEnding = ".kvr";
constexpr std::string_view kGroupPagesKeyEnding = "GroupPageNum";
constexpr std::string_view kTipsFile = "tip_orvenda.txt";
constexpr std::string_view kTipsApplication = "orvenda";  // named after the program file
constexpr std::string_view kTipsKey = "HintOrvenda";
constexpr std::string_view kTipsHelpPage = "..\\kalvo7.chm::htmlsrc/Orvenda.htm";
constexpr std::string_view kPronFont = "font\\qvxlunprn.ttf";
int g_pron_font_id = -1;

StartResult Refuse(std::string_view message) {
    platform::notify(std::string(OvMessages::kNormalCaption), std::string(message), platform::NoticeIcon::None);
    return {false, 1};
}

// Step 2: the title is held from here to the end of the run; a second start
// raises the first strip and ends, with the message only when that fails.
bool HoldInstanceTitle() {
    std::error_code error;
    InstanceRegistration = platform::presence::Registration::create(OvMessages::kInstanceTitle, error);
    if (InstanceRegistration) return true;
    if (!platform::presence::send_message(OvMessages::kInstanceTitle, platform::presence::Message::Activate))
        Refuse(OvMessages::kSecondInstance);
    return false;
}

// Step 11: the learner's name, "" when none is registered or the name could
// not be a folder's name.
std::string RegisteredLearner() {
    std::string name = ProgramSettings::CurrentLearnerName();
    if (name == ProgramSettings::kNoLearner) return {};
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty() || !caddock::detail::is_safe_file_name(name)) return {};
    return name;
}

}  // namespace

void RemovePronFont() {
    if (g_pron_font_id >= 0) QFontDatabase::removeApplicationFont(g_pron_font_id);
    g_pron_font_id = -1;
}

StartResult Main(const std::vector<std::string>& arguments) {
    StripState& s = Strip();
    s = StripState{};
    // 1. Captions, speech.
    comInterface::SetCaptionTexts(OvMessages::kNormalCaption, OvMessages::kDialogCaption);
    s.SpeechReady = kalvoCmSound::InitSpeech() != 0;
    // 2. One strip at a time.
    if (!HoldInstanceTitle()) return {false, 1};
    // 3. The installation folder current.
    std::error_code error;
    s.AppPath = platform::ensure_installation_folder(error);
    while (s.AppPath.size() > 1 && s.AppPath.back() == '/') s.AppPath.pop_back();
    if (s.AppPath.empty() || !platform::change_folder(s.AppPath, error)) return Refuse(OvMessages::kNotBesideKalvo);
    s.SkinRoot = s.AppPath + "/kalvointerface";
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    // 4. The libraries and the tray launcher.
    caddock::vcLoadCaddock2001();
    brambix::vcLoadLuncommon();
    comFunctions::StartTrayLauncher(s.AppPath);
    // 5. The dictionaries.
    if (Detail::OpenDetailDictionaries() != 0)
        return Refuse(comFunctions::DictionariesFailedMessage(s.AppPath, OvMessages::kDictionaryBroken));
    // 6. The phonetic face, for as long as the program runs.
    if (const std::string font = platform::resolve_path(kPronFont, s.AppPath); !font.empty() && QGuiApplication::instance())
        g_pron_font_id = QFontDatabase::addApplicationFont(QString::fromStdString(font));
    // 7, 8. The flags and the system.
    s.Exiting = false;
    s.IsNotebook = false;
    s.WindowsKind = brambix::vcNtOr95();
    if (s.WindowsKind == kWindows95) return Refuse(OvMessages::kWindows95);
    // 9. Installed beside the main program.
    if (!platform::is_folder("bdclib", s.AppPath)) return Refuse(OvMessages::kNotBesideKalvo);
    // 10. Sound.
    s.TaskWordCount = 0;
    s.AudioReady = brambix::vcIfAudioReady();
    if (s.AudioReady != 0) {
        s.WordSoundFound = kalvoCmSound::FindWordSoundFolder() != 0;
        s.SentenceSoundFound = kalvoCmSound::FindSentenceSoundFolder() != 0;
    }
    // 11, 12. The learner, whose folder is current from here on.
    s.LearnerName = RegisteredLearner();
    const std::string learner_folder = s.LearnerName + std::string(kLearnerFolderEnding);
    if (s.LearnerName.empty() || !platform::is_folder(learner_folder, s.AppPath)) return Refuse(OvMessages::kNoLearner);
    s.UserFolder = learner_folder;
    if (!platform::change_folder(platform::resolve_path(learner_folder, s.AppPath), error))
        return Refuse(OvMessages::kNoLearner);
    cmKalvoCommon::SetUserFolder(s.UserFolder);
    // 13. The tips, unless the learner turned them off.
    qvxtipsbas::ConfigureTips(kTipsFile, kTipsApplication, s.UserFolder, kTipsKey, kTipsHelpPage,
                              OvMessages::kTipsShowAtStart, true);
    qvxtipsbas::ShowTips(false);
    // 14. The book: from the main program's task, or the learner's default book.
    const std::string command_line = StripTask::CommandLineOf(arguments);
    if (command_line.empty()) {
        cmSelectorMain::SelectBookDialog(true, s.CurBook, s.CurBookTitle);
        s.IsNotebook = false;
        caddock::vcSetReviewNoteBookFlag(0);
    } else {
        const StripTask::TaskFile task = StripTask::ReadTaskFile(s.AppPath, command_line);
        s.CurBook = task.book;
        s.CurBookTitle = task.title;
        s.TaskWordCount = task.word_count;
        s.IsNotebook = s.CurBook.starts_with(StripTask::kNotebookPrefix);
        caddock::vcSetReviewNoteBookFlag(s.IsNotebook ? 1 : 0);
    }
    if (s.CurBook.empty() || caddock::vcOpenBookLib(s.CurBook) == caddock::kCannotOpen)
        return Refuse(OvMessages::kBookUnopenable);
    // 15 to 17. The group size, the settings and the full degree range.
    s.GroupWordCount =
        comNumbers::ReadAsNumber(cmKalvoCommon::GetUserSetting(s.CurBook + std::string(kGroupPagesKeyEnding), "5")) *
        kPageWords;
    LoadStripSettings();
    s.DegreeMax = 5;
    s.DegreeMin = 0;
    return {true, 0};
}

}  // namespace OvMain
