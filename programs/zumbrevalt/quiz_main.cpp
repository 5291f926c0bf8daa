/*
 * Brings the quiz program from its command line to a filled QuizState. Main runs its steps in a
 * fixed order, because later ones use what earlier ones leave: the installation folder is the base
 * for the font, the learner's folder and the task file, and the learner's folder is current before
 * the mode is chosen. A failed required step goes through Refuse, which tells the user and gives
 * exit code 1, while missing sound only sets flags. The windows read the outcome from Quiz().
 */
#include "programs/zumbrevalt/quiz_main.h"

#include <system_error>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include "common/files/caller_file.h"
#include "common/frame/frame.h"
#include "common/sound/word_sound.h"
#include "learning-data/caddock/load/library_load.h"
#include "learning-data/caddock/records/file_names.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/orvenda/strip_task.h"
#include "programs/zumbrevalt/messages.h"
#include "window-kit/skin_root.h"

namespace KalvoTestMain {

namespace {

constexpr int kTaskReadSize = 90;  // one read takes at most 89 bytes
constexpr std::string_view kLearnerFolderEnding = ".kvr";
constexpr std::string_view kPronFont = "font\\qvxlunprn.ttf";
// The id of the font added by Main; -1 means none, which is also what Qt returns when adding
// fails.
int g_pron_font_id = -1;

StartResult Refuse(std::string_view message) {
    platform::notify(std::string(ZbMessages::kNormalCaption), std::string(message), platform::NoticeIcon::None);
    return {false, 1};
}

// Returns an empty name for every case in which no learner can be used, so the caller has one test
// to make. The name becomes part of a folder name, hence the file-name check after the trailing
// blanks are gone.
std::string RegisteredLearner() {
    std::string name = ProgramSettings::CurrentLearnerName();
    if (name == ProgramSettings::kNoLearner) return {};
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty() || !caddock::detail::is_safe_file_name(name)) return {};
    return name;
}

// Moves the file position on by one read, so the order of calls decides which field a line lands
// in. A failed read gives an empty string, the same as an empty line.
std::string ReadTaskLine(brambix::CallerFileObj& file) {
    std::string line;
    if (brambix::vcReadFileForVb(file, line, kTaskReadSize, 1, 1) < 0) return {};
    return comFunctions::CutAtNul(line);
}

}  // namespace

QuizTask ReadQuizTask(const std::string& installation, std::string_view name) {
    // The name comes from the command line, so it is checked before it is resolved to a path or
    // opened.
    if (!StripTask::StaysInsideInstallation(name)) return {};
    const std::string path = platform::resolve_path(name, installation);
    if (path.empty() || !platform::is_regular_file(path)) return {};
    brambix::CallerFileObj file;
    if (brambix::vcOpenFileForVb(file, path, "rb") < 0) return {};
    QuizTask task;
    // Book first, then title, as they stand in the file. With a book line of 100 bytes the first
    // read takes 89 and the title gets the remaining 11.
    task.book = ReadTaskLine(file);
    task.title = ReadTaskLine(file);
    // The book names record files of the learner folder: an id that could lead
    // out of it counts as no book, which the set-up window refuses.
    if (!comFunctions::IsBookId(task.book)) task.book.clear();
    brambix::vcCloseFileForVb(file);
    return task;
}

// Resetting the id makes a second call do nothing.
void RemovePronFont() {
    if (g_pron_font_id >= 0) QFontDatabase::removeApplicationFont(g_pron_font_id);
    g_pron_font_id = -1;
}

StartResult Main(const std::vector<std::string>& arguments) {
    QuizState& q = Quiz();
    // Everything goes back to its defaults, so fields that the steps below leave alone have known
    // values.
    q = QuizState{};
    // 1, 2. Speech and the captions.
    q.SpeechReady = kalvoCmSound::InitSpeech() != 0;
    comInterface::SetCaptionTexts(ZbMessages::kNormalCaption, ZbMessages::kDialogCaption);
    // 3. The installation folder current.
    std::error_code error;
    q.AppPath = platform::ensure_installation_folder(error);
    while (q.AppPath.size() > 1 && q.AppPath.back() == '/') q.AppPath.pop_back();
    // The slashes are stripped first because paths are built as AppPath plus "/..."; a lone "/" is
    // kept, so an empty AppPath means only that no folder was found.
    if (q.AppPath.empty() || !platform::change_folder(q.AppPath, error)) return Refuse(ZbMessages::kNotInstalled);
    // 4. One quiz at a time: the title is held until the program ends.
    InstanceRegistration = platform::presence::Registration::create(ZbMessages::kInstanceTitle, error);
    // The registration sits in a namespace variable, not a local one, so it outlives Main and
    // holds the title while the windows run.
    if (!InstanceRegistration) return Refuse(ZbMessages::kSecondInstance);
    // 5, 6. The skin and the libraries.
    q.SkinRoot = q.AppPath + "/kalvointerface";
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    brambix::vcLoadLuncommon();
    caddock::vcLoadCaddock2001();
    // 7. The phonetic face.
    if (const std::string font = platform::resolve_path(kPronFont, q.AppPath); !font.empty() && QGuiApplication::instance())
        g_pron_font_id = QFontDatabase::addApplicationFont(QString::fromStdString(font));
    // 8. Sound; without it the quiz goes on silent.
    q.AudioReady = brambix::vcIfAudioReady();
    if (q.AudioReady > 0) {
        q.SoundLibFound = kalvoCmSound::FindWordSoundFolder() != 0;
    } else {
        q.SoundLibFound = false;
        platform::notify(std::string(ZbMessages::kNormalCaption), std::string(ZbMessages::kNoSoundCard));
    }
    // 9. The tray launcher.
    comFunctions::StartTrayLauncher(q.AppPath);
    // 10 to 12. The learner, whose folder is current from here on.
    q.LearnerName = RegisteredLearner();
    const std::string learner_folder = q.LearnerName + std::string(kLearnerFolderEnding);
    // An empty name has to be refused by itself: it would turn the folder name into a bare ".kvr".
    if (q.LearnerName.empty() || !platform::is_folder(learner_folder, q.AppPath)) return Refuse(ZbMessages::kNoLearner);
    if (!platform::change_folder(platform::resolve_path(learner_folder, q.AppPath), error))
        return Refuse(ZbMessages::kNoLearner);
    // Set only after the folder change has succeeded, so a non-empty UserFolder means that the
    // learner's folder was entered.
    q.UserFolder = learner_folder;
    cmKalvoCommon::SetUserFolder(q.UserFolder);
    // 13. The command line, compared whole and with its letters' case.
    const std::string command_line = StripTask::CommandLineOf(arguments);
    // Anything but an exact keyword falls through to the last branch: "autotest" is taken as the
    // name of a task file.
    if (command_line == kAutoTestKeyword) {
        q.QuizMode = QuizModes::AutoTest;
        q.CurBook = cmKalvoCommon::GetUserSetting(LearnerKeys::kDefaultBook.name, "");
        q.CurBookTitle.clear();
    } else if (command_line == kEstimateKeyword) {
        q.QuizMode = QuizModes::Estimate;
        q.CurBook = kEstimateBook;
        q.CurBookTitle = ZbMessages::kEstimateTitle;
    } else {
        q.QuizMode = QuizModes::TaskFile;
        // The base is AppPath, since the current folder is the learner's by now. An unreadable
        // file still lets the start succeed, with an empty book.
        const QuizTask task = ReadQuizTask(q.AppPath, command_line);
        q.CurBook = task.book;
        q.CurBookTitle = task.title;
    }
    return {true, 0};
}

}  // namespace KalvoTestMain
