// The programs' settings: the shared store (ProgramSettings) with the suite's
// shared values, one section per learner (LearnerSettings) with its keys and the
// defaults their readers give, the ini file "kalvo4.ini" in the Windows folder
// (LearnerIni), and the per-learner routines of the programs (cmKalvoCommon).
// Everything is GBK text; numbers are stored as decimal text, flags as "0"/"-1".
// Sections, keys and applications match without regard to case, so a learner's
// section is the same whether written "tom.kvr" or "tom.KVR".
#pragma once

#include <string>
#include <string_view>

#include "programs/common/api.h"

namespace ProgramSettings {

inline constexpr std::string_view kKalvoApplication = "kalvo7";
inline constexpr std::string_view kOlderApplications[] = {"kalvo2000", "kalvo2003"};
inline constexpr std::string_view kCardApplication = "Ferranquist";
inline constexpr std::string_view kUserSection = "User";
inline constexpr std::string_view kNameKey = "name";
inline constexpr std::string_view kInstallPathKey = "InstallPath";
// The value of "name" (and its default) while no learner is registered.
inline constexpr std::string_view kNoLearner = "230026";

// The value, or the reader's default when the value, section or application is missing.
KALVO_MODULES_API std::string Get(std::string_view application, std::string_view section, std::string_view key,
                                  std::string_view fallback);
// False when the store cannot be written.
KALVO_MODULES_API bool Save(std::string_view application, std::string_view section, std::string_view key,
                            std::string_view value);

// "name" of "kalvo7"/"User": the current learner, kNoLearner when none.
KALVO_MODULES_API std::string CurrentLearnerName();
// Login: the name under "kalvo7" and, for programs of older editions, "kalvo2000" and "kalvo2003".
KALVO_MODULES_API bool SaveCurrentLearnerName(std::string_view name);
// The main program's installation folder: "InstallPath" of "kalvo7"/"User" when
// it names an existing folder, else the installation folder every program of
// this account uses (a fresh home has no stored value); "" when neither exists.
KALVO_MODULES_API std::string KalvoInstallPath();
// "InstallPath" of the card program; "" when missing.
KALVO_MODULES_API std::string CardProgramInstallPath();

}  // namespace ProgramSettings

// One learner's section of "kalvo7", named after the learner's folder ("<name>.KVR").
class KALVO_MODULES_API LearnerSettings {
public:
    explicit LearnerSettings(std::string learner_folder) : folder_(std::move(learner_folder)) {}

    const std::string& Section() const { return folder_; }
    // With the default its readers give (DefaultValue); with an explicit fallback.
    std::string Get(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback) const;
    // False for an empty learner folder or when the store cannot be written.
    bool Save(std::string_view key, std::string_view value) const;

    static constexpr int kNotebookCount = 20;
    // "note<i>inuse" and "book<i>".
    static std::string NotebookInUseKey(int notebook);
    static std::string NotebookNameKey(int notebook);
    // "第 <i+1> 笔记本", except notebook 6 "临时笔记本" and 7 "错误笔记本".
    static std::string DefaultNotebookName(int notebook);
    // The default the readers of a key give ("" for a key they do not know).
    static std::string DefaultValue(std::string_view key);

private:
    std::string folder_;
};

// The keys of a learner's section with the defaults their readers give.
namespace LearnerKeys {
struct Key {
    std::string_view name;
    std::string_view default_value;
};
inline constexpr Key kShowBackground{"ShowBackGround", "0"};
inline constexpr Key kFontName{"FontName", "0"};  // "0": each window keeps its own font
inline constexpr Key kFontSize{"FontSize", "14"};
inline constexpr Key kFontBold{"FontBold", "1"};
inline constexpr Key kFontItalic{"FontItalic", "0"};
inline constexpr Key kDefaultBook{"DefaultBook", ""};
inline constexpr Key kShowGrade{"ShowGrade", "0"};
inline constexpr Key kDefaultDetailIdx{"DefaultDetailIdx", "2"};
inline constexpr Key kCurrentNoteBook{"CurrentNoteBook", "0"};
inline constexpr Key kDefaultDigestNotebook{"DefaultDigestNotebook", "0"};
inline constexpr Key kUsingCard{"usingcard", ""};  // written "no", never read
inline constexpr Key kAll[] = {kShowBackground, kFontName,   kFontSize,         kFontBold,
                               kFontItalic,     kDefaultBook, kShowGrade,       kDefaultDetailIdx,
                               kCurrentNoteBook, kDefaultDigestNotebook, kUsingCard};
inline constexpr std::string_view kInUse = "yes";
inline constexpr std::string_view kNotInUse = "no";
}  // namespace LearnerKeys

// "kalvo4.ini" in the Windows folder: the learner's name and the notebook-in-use
// flags, repeated for programs of older editions (no program of the suite reads it).
// Writes replace the file through a temporary file, under a lock, so two programs
// writing at once lose nothing.
namespace LearnerIni {

inline constexpr std::string_view kFileName = "kalvo4.ini";
inline constexpr std::string_view kUserSection = "user";
inline constexpr std::string_view kNameKey = "name";

KALVO_MODULES_API std::string Path();
// False when the file cannot be written (the folder is created when missing).
KALVO_MODULES_API bool WriteValue(std::string_view section, std::string_view key, std::string_view value);
KALVO_MODULES_API std::string ReadValue(std::string_view section, std::string_view key, std::string_view fallback);
KALVO_MODULES_API bool WriteLearnerName(std::string_view name);
KALVO_MODULES_API bool WriteNotebookInUse(std::string_view learner_folder, int notebook, bool in_use);

// Ini text as the desktop's profile routines keep it (CR LF lines, "[section]",
// "key=value", names without regard to case): a value set, created with its
// section when missing; and a value read.
KALVO_MODULES_API std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                                          std::string_view value);
KALVO_MODULES_API std::string GetIniValue(std::string_view text, std::string_view section, std::string_view key,
                                          std::string_view fallback);

}  // namespace LearnerIni

// The per-learner routines of the main program, the strip and the quiz, over
// the section of the current learner folder, which the program sets at login.
namespace cmKalvoCommon {

KALVO_MODULES_API void SetUserFolder(std::string learner_folder);
KALVO_MODULES_API const std::string& UserFolder();

// The default while no learner folder is set.
KALVO_MODULES_API std::string GetUserSetting(std::string_view key, std::string_view fallback);
// Nothing is stored while no learner folder is set (false).
KALVO_MODULES_API bool SaveUserSetting(std::string_view key, std::string_view value);

// "..\kalvo7.chm::htmlsrc/<topic>": the help file beside the learner folders.
KALVO_MODULES_API std::string HelpTopicPath(std::string_view topic);
// Opens the topic's page; false when it is missing or cannot be opened.
KALVO_MODULES_API bool ShowHelpTopic(std::string_view topic);

}  // namespace cmKalvoCommon
