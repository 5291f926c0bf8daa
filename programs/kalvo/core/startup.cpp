/*
 * Takes the program from its command line to either a finished command-line mode or a splash
 * window on screen. Main sets the initial values, enters the installation folder and loads the
 * libraries; the selector and digest modes then run and return, while an interactive start goes
 * through RunInteractiveChecks first. Each refusal shows its own message, and Main undoes what a
 * failed check leaves behind. The order matters, since later steps use AppPath and the current
 * folder that EnterInstallation sets.
 */
#include "programs/kalvo/core/startup.h"

#include <iostream>
#include <system_error>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include "common/frame/frame.h"
#include "common/sound/word_sound.h"
#include "common/system/registry.h"
#include "programs/kalvo/core/command_line_modes.h"
#include "programs/common/copy_sound_form.h"
#include "programs/common/detail.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/news_form.h"
#include "programs/common/sounds.h"
#include "programs/kalvo/core/face_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/messages.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/load/library_load.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/presence/presence.h"
#include "window-kit/skin_root.h"

namespace KalvoGlobals {

namespace {

constexpr std::string_view kNormalCaption = "Kalvo7.0";
constexpr std::string_view kDialogCaption = "Kalvo7.0-Dialog";
constexpr int kWindows95 = 2;
// -1 means that no font is registered, which is also what Qt returns when a font cannot be loaded.
int g_pron_font_id = -1;

// Only shows the message; stopping is up to the caller. It uses the caption constant directly
// because the first refusals come before SetCaptionTexts has run.
void Refuse(std::string_view message) {
    platform::notify(std::string(kNormalCaption), std::string(message), platform::NoticeIcon::Warning);
}

bool AnotherInstanceRuns() { return platform::presence::window_exists(kInstanceTitle); }

// Steps 3 to 5: the installation folder current, captions, skins, libraries.
bool EnterInstallation() {
    std::error_code error;
    AppPath = platform::ensure_installation_folder(error);
    while (AppPath.size() > 1 && AppPath.back() == '/') AppPath.pop_back();
    // Becoming current matters as much as existing: the learner and book files are reached by
    // relative paths later on.
    if (AppPath.empty() || !platform::change_folder(AppPath, error)) {
        Refuse(KalvoMessages::kNoInstallationFolder);
        return false;
    }
    // The generated detail pages show this picture from "tmpfile"; a failed copy is harmless.
    if (!platform::is_regular_file("tmpfile\\savesample.jpg", AppPath)) {
        std::string source = platform::resolve_path("savesample.jpg", AppPath);
        if (platform::is_regular_file(source)) platform::copy_file(source, AppPath + "/tmpfile/savesample.jpg", error);
    }
    comInterface::SetCaptionTexts(kNormalCaption, kDialogCaption);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    brambix::vcLoadLuncommon();
    caddock::vcLoadCaddock2001();
    return true;
}

int AddFontFile(std::string_view suite_path) {
    std::string path = platform::resolve_path(suite_path, AppPath);
    // Qt's font database needs a running QGuiApplication, so without one the font is skipped and
    // -1 returned.
    if (path.empty() || !QGuiApplication::instance()) return -1;
    return QFontDatabase::addApplicationFont(QString::fromStdString(path));
}

}  // namespace

bool RunInteractiveChecks(const std::vector<std::string>& arguments) {
    (void)arguments;
    std::error_code error;
    // Step 7: the hand-over folder, then the tray program (nothing while it runs).
    platform::make_folders(AppPath + "/tmpfile", error);
    comFunctions::StartTrayLauncher(AppPath);
    if (brambix::vcNtOr95() == kWindows95) {
        Refuse(KalvoMessages::kWindows95);
        return false;
    }
    // This registration is what decides for a start with arguments, which skips the window check
    // in Main. It stays in InstanceRegistration so that later starts find this one.
    std::error_code presence_error;
    InstanceRegistration = platform::presence::Registration::create(kInstanceTitle, presence_error);
    if (!InstanceRegistration) {
        Refuse(KalvoMessages::kSecondInstance);
        return false;
    }
    adv::CheckNewMessages();  // shows the news window when new messages arrived
    g_pron_font_id = AddFontFile("font\\pron.fon");
    // Returning false is enough here, as Main closes the dictionaries, removes the font and drops
    // the registration.
    if (Detail::OpenDetailDictionaries() != 0) {
        Refuse(comFunctions::DictionariesFailedMessage(AppPath, KalvoMessages::kDictionaryBroken));
        return false;
    }
    AudioReady = brambix::vcIfAudioReady();
    // A missing sound card is reported but does not stop the start. AudioReady stays 0, which
    // makes CheckSoundFolders return at once.
    if (AudioReady == 0) {
        SoundLibFound[0] = SoundLibFound[1] = 0;
        Refuse(KalvoMessages::kNoSoundCard);
    }
    CurNotebookNo = -1;
    IsNotebook = 0;
    caddock::vcSetReviewNoteBookFlag(0);
    // The print face was installed for good by the library load; the program
    // also takes it for its own print previews and never removes it.
    AddFontFile("font\\qvxlunprn.ttf");
    return true;
}

StartResult Main(const std::vector<std::string>& arguments) {
    SetInitialValues();
    KalvoCommandLine::Mode mode = KalvoCommandLine::ModeOf(arguments);
    // Step 1: only a start without a command line is refused at once.
    if (arguments.empty() && AnotherInstanceRuns()) {
        Refuse(KalvoMessages::kSecondInstance);
        return {false, 1};
    }
    SpeechReady = kalvoCmSound::InitSpeech();
    if (QGuiApplication::instance()) comFunctions::CheckScreenSize();
    if (!EnterInstallation()) return {false, 1};

    // The command-line modes branch off before the interactive checks, so they start no tray
    // program, register no instance and open no dictionaries here.
    if (mode != KalvoCommandLine::Mode::Interactive) {
        KalvoCommandLine::ModeOutcome outcome = mode == KalvoCommandLine::Mode::Selector
                                                    ? KalvoCommandLine::RunSelectorMode(arguments)
                                                    : KalvoCommandLine::RunDigestMode(arguments);
        if (!outcome.note.empty()) std::cerr << "kalvo: " << outcome.note << "\n";
        // The second value is 2 when the mode refused its arguments and 0 otherwise, even if a
        // note was printed.
        return {false, outcome.arguments_refused ? 2 : 0};
    }
    // The same clean-up serves whichever check failed: RemovePronFont ignores an id of -1, and
    // resetting an empty registration does nothing.
    if (!RunInteractiveChecks(arguments)) {
        Detail::CloseDetailDictionaries();
        RemovePronFont();
        InstanceRegistration.reset();
        return {false, 1};
    }
    // Made on the heap because the window must outlive this function, which returns while the
    // splash is still showing.
    auto* splash = new FaceForm();
    splash->show();
    return {true, 0};
}

// True means that the copy window was shown, not that the sounds are now there. Both searches run
// before the test, so a missing sentence folder does not keep the word folder from being looked
// for.
bool CheckSoundFolders() {
    if (AudioReady == 0) return false;
    const bool sentences_found = kalvoCmSound::FindSentenceSoundFolder() != 0;
    const bool words_found = kalvoCmSound::FindWordSoundFolder() != 0;
    if (sentences_found && words_found) return false;
    CopySoundForm copy_sound;
    copy_sound.exec();
    return true;
}

void RemovePronFont() {
    // The id goes back to -1 afterwards, so a second call does nothing.
    if (g_pron_font_id >= 0) QFontDatabase::removeApplicationFont(g_pron_font_id);
    g_pron_font_id = -1;
}

}  // namespace KalvoGlobals
