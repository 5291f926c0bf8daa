// DICMAIN: the dictionary program's start and its program-wide values. The
// program lives in the main program's installation folder, which also holds the
// learners' record folders, "tmpfile", "dictlib" and "font". The start makes
// that folder current, holds the title "Ombrel" for the run (a second start is
// refused), adds the pronunciation face, shows the start-up tips and the news,
// looks up the sound folders and shows the splash; the splash's end opens the
// main window (dic_form.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presence/presence.h"

class QComboBox;
class QTreeWidget;
class QWidget;

namespace DICMAIN {

// Every flag is -1 for yes and 0 for no, as the other windows read them.
inline std::string ProgramFolder;  // POSIX, without a trailing separator
inline std::string SkinRoot;       // the skin tree's root, suite text
inline std::string SettingsApp;
inline std::string LearnerName;        // "230026" for none
inline std::string LearnerFolderName;  // the learner's folder as named on disk (GBK), "" for none
inline std::int32_t ChineseDictOpen = 0;
inline std::int32_t TtsReady = 0;
inline std::int32_t DialogOpen = 0;
inline std::int32_t OptionsOpen = 0;
inline std::int32_t DigestOpen = 0;
inline std::int32_t UserDictUnusable = 0;
inline std::int32_t InputKind = -1;
inline std::int32_t ScreenWidth = 0, ScreenHeight = 0;
// The title held from the start to the end of the run.
inline std::unique_ptr<platform::presence::Registration> InstanceRegistration;

// Whether the desktop has a notification area; without one, nothing may hide
// the main window (nothing would bring it back). Tests replace it.
inline std::function<bool()> TrayAvailable;
bool HasTray();

// Runs when the main window has unloaded (the program's end).
inline std::function<void()> OnMainWindowGone;

struct StartResult {
    bool splash_shown = false;
    int exit_code = 0;
};
// The start procedure; needs a QApplication.
StartResult Main();
// Every box of the program carries a caption: a notice of the libraries that
// has none of its own takes the program's, "Ombrel". Wraps the notifier
// installed (nothing without one: the notices then go to standard error).
void CaptionEveryNotice();
// Removes the pronunciation face the start added (the main window's unload).
void RemovePronFont();
// Everything the start set, back to the values before it (tests).
void ResetProgramValues();

std::int32_t OpenChineseDictionary();

// The learner's folder for a registered name: the right-trimmed name with ".kvr",
// found in `program_folder` without regard to letter case, named as on disk; ""
// for no learner, a name that is not a plain file name, or a missing folder.
std::string FindLearnerFolder(std::string_view learner_name, const std::string& program_folder);

// A value of the learner's section (the section "null" while there is none).
std::string GetLearnerSetting(std::string_view learner_folder, std::string_view key, std::string_view fallback);
// The names of notebooks 0 to 19 (GBK).
std::vector<std::string> NotebookNames();
void FillNotebookCombo(QComboBox* combo);
// "<i+1>.<name>" with the notebook's word count in the first sub-column.
void FillNotebookListView(QTreeWidget* list);

// The learner line lbMsg: with AutoSave, the notebook named after it.
std::string LearnerLine(std::string_view learner_name, bool auto_save, std::string_view notebook_name);

// "万能查询范围:" and the range's name; nothing for a range outside 0 to 9.
std::optional<std::string> RangeCaption(int range);

// The large-font scaling of the main window after its size is set (the form
// divided by the ratio and centred) and of the mini toolbar (its controls too);
// nothing but the centring with normal fonts.
void ScaleFormSize(QWidget* form);
void ScaleFormAndControls(QWidget* form);

// The help topic of the program's window.
inline constexpr std::string_view kHelpTopic = "kalvo7.chm::htmlsrc/Ombrel.htm";
inline constexpr std::string_view kPronFont = "font\\pron.fon";

}  // namespace DICMAIN
