// Every window table of the suite, for the windows and the skin generator.
#pragma once

#include <span>
#include <string_view>

#include "window-kit/api.h"
#include "window-kit/tables/window_table.h"

class QImage;

namespace window_kit {

// The buttons of every root's common folder.
WINDOW_KIT_API extern const WindowTable kCommonButtonsTable;
// A sample window of the kit: every kind of control on one skinned window.
WINDOW_KIT_API extern const WindowTable kSampleFormTable;

// The skinned confirmation box and the notice window.
WINDOW_KIT_API extern const WindowTable kLgMsgBoxFormTable;
WINDOW_KIT_API extern const WindowTable kMySimpleMsgFormTable;

// The news viewer, the tips viewer and the sound-copying window.
WINDOW_KIT_API extern const WindowTable kAdvFormTable;
WINDOW_KIT_API extern const WindowTable kQvxTipsFormTable;
WINDOW_KIT_API extern const WindowTable kCopySoundFormTable;

// The main program's login window.
WINDOW_KIT_API extern const WindowTable kRegisterFormTable;

// The main window of the main program.
WINDOW_KIT_API extern const WindowTable kMainFormTable;

// The chooser of learner management and the backup and restore windows.
WINDOW_KIT_API extern const WindowTable kManageUserFormTable;
WINDOW_KIT_API extern const WindowTable kBackupFormTable;
WINDOW_KIT_API extern const WindowTable kRestoreFormTable;

// The review selection: the page selector, the unit selector (in the page
// selector's folder), the review style and the own intervals.
WINDOW_KIT_API extern const WindowTable kSelectDateFormTable;
WINDOW_KIT_API extern const WindowTable kUnitDateFormTable;
WINDOW_KIT_API extern const WindowTable kReviewStyleFormTable;
WINDOW_KIT_API extern const WindowTable kUserIntervalFormTable;
// The study plan and the unit chooser.
WINDOW_KIT_API extern const WindowTable kPlanFormTable;
WINDOW_KIT_API extern const WindowTable kListUnitFormTable;

// The book chooser and its dialogs of preset degrees and record reset.
WINDOW_KIT_API extern const WindowTable kSelectBookFormTable;
WINDOW_KIT_API extern const WindowTable kPresetDegreeFormTable;
WINDOW_KIT_API extern const WindowTable kRecoverBookFormTable;

// The notebook manager and its dialogs: sorting, naming, adding words,
// copying, merging and importing a word file.
WINDOW_KIT_API extern const WindowTable kNewNoteFormTable;
WINDOW_KIT_API extern const WindowTable kSortFormTable;
WINDOW_KIT_API extern const WindowTable kRenameFormTable;
WINDOW_KIT_API extern const WindowTable kAddWdFormTable;
WINDOW_KIT_API extern const WindowTable kCopyFormTable;
WINDOW_KIT_API extern const WindowTable kMergeFormTable;
WINDOW_KIT_API extern const WindowTable kFileToNoteFormTable;
// The digest, saving review words into a notebook, a notebook made a book and
// the regrouping of a book.
WINDOW_KIT_API extern const WindowTable kDigestFormTable;
WINDOW_KIT_API extern const WindowTable kSaveToNoteFormTable;
WINDOW_KIT_API extern const WindowTable kNoteToBookFormTable;
WINDOW_KIT_API extern const WindowTable kRearrangeFormTable;

// The card program's word-file chooser and word marking list.
WINDOW_KIT_API extern const WindowTable kSelectFileFormTable;
WINDOW_KIT_API extern const WindowTable kSelectWordFormTable;
// The card options and the card print window.
WINDOW_KIT_API extern const WindowTable kPrintCardOpFormTable;
WINDOW_KIT_API extern const WindowTable kPrintCardFormTable;
// Adding meanings, the booklet options and the print file.
WINDOW_KIT_API extern const WindowTable kAppendMeanFormTable;
WINDOW_KIT_API extern const WindowTable kPrintManualOpFormTable;
WINDOW_KIT_API extern const WindowTable kFreePrintFormTable;

// The desktop strip's book chooser.
WINDOW_KIT_API extern const WindowTable kSelectorBookFormTable;
// The strip's options, degree, speed and colour dialogs, word preview and
// notebook chooser.
WINDOW_KIT_API extern const WindowTable kSettingFormTable;
WINDOW_KIT_API extern const WindowTable kOvDegreeFormTable;
WINDOW_KIT_API extern const WindowTable kSpeedFormTable;
WINDOW_KIT_API extern const WindowTable kColorFormTable;
WINDOW_KIT_API extern const WindowTable kPreviewFormTable;
WINDOW_KIT_API extern const WindowTable kSelectorNotebookFormTable;
// The strip window's frame pictures, drawn into the "kalvointerface" root's
// "OvBrowseForm" folder as <name>.bmp (those with a transparent surround, the
// title pictures, as <name>.gif); sizes in pixels.
struct StripFramePicture {
    const char* name;  // "ImgTitle", "ImgBack", ...
    int width, height;
};
WINDOW_KIT_API std::span<const StripFramePicture> StripFramePictures();
// A null image for a name it does not know.
WINDOW_KIT_API QImage PaintStripFramePicture(std::string_view name);

// The recorder's MP3 mode choice and its recording window of numbered files.
WINDOW_KIT_API extern const WindowTable kMp3modeFormTable;
WINDOW_KIT_API extern const WindowTable kRecordFileFormTable;
// The recorder's one-MP3-per-word window, its tape options and tape playback.
WINDOW_KIT_API extern const WindowTable kMp3ByWordFormTable;
WINDOW_KIT_API extern const WindowTable kRecordTapeOpFormTable;
WINDOW_KIT_API extern const WindowTable kRecordTapeFormTable;

// The review window, and its degree icons: "<d>.GIF" and "0<t>.GIF" (0 to 5) of
// the folder, pictures of width x height pixels.
WINDOW_KIT_API extern const WindowTable kReviewFormTable;
// The review window's page-range dialog.
WINDOW_KIT_API extern const WindowTable kRangeFormTable;
// The review window's word search, page turning, degree range, progress report
// and word display settings.
WINDOW_KIT_API extern const WindowTable kSearchFormTable;
WINDOW_KIT_API extern const WindowTable kTurnPageFormTable;
WINDOW_KIT_API extern const WindowTable kSpellFormTable;
WINDOW_KIT_API extern const WindowTable kClozeFormTable;
WINDOW_KIT_API extern const WindowTable kBoardFormTable;
// The drills' and the score board's own pictures (the faces, the pen, the
// board's banner and its four score pictures), drawn into the window's folder
// of the skin as <name>.bmp; a null image for a name it does not know.
struct WindowPicture {
    const WindowTable* table;
    const char* name;
    int width, height;
};
WINDOW_KIT_API std::span<const WindowPicture> PracticePictures();
WINDOW_KIT_API QImage PaintPracticePicture(std::string_view name);

// Automatic browsing over a range of the review window's words.
WINDOW_KIT_API extern const WindowTable kBrowseFormTable;
WINDOW_KIT_API extern const WindowTable kDegreeFormTable;
WINDOW_KIT_API extern const WindowTable kReportFormTable;
WINDOW_KIT_API extern const WindowTable kDisplaySettingFormTable;
// The review window's batch deletion, word editing and saving one word into a
// notebook.
WINDOW_KIT_API extern const WindowTable kDeleteFormTable;
WINDOW_KIT_API extern const WindowTable kModiWordFormTable;
WINDOW_KIT_API extern const WindowTable kSingleDigestFormTable;
// The choice test: kind chooser, set-up, test pages and results.
WINDOW_KIT_API extern const WindowTable kTestModeFormTable;
WINDOW_KIT_API extern const WindowTable kTestMainFormTable;
WINDOW_KIT_API extern const WindowTable kETestFormTable;
WINDOW_KIT_API extern const WindowTable kResultFormTable;
// The games: the hub, the falling-words game with its game-over board and speed
// chooser, and the memory-match game. Their own pictures, in the window's
// folder (found as any picture): the ship, the launch flash, the missile, the
// title, the game-over image, the card back and face; the match game's
// backgrounds are "pic\bg1.jpg" to "pic\bg22.jpg" of its folder.
WINDOW_KIT_API extern const WindowTable kGameMainFormTable;
WINDOW_KIT_API extern const WindowTable kStarWarFormTable;
WINDOW_KIT_API extern const WindowTable kLoseFormTable;
WINDOW_KIT_API extern const WindowTable kGameSpeedFormTable;
WINDOW_KIT_API extern const WindowTable kMatchFormTable;
inline constexpr const char* kShipPicture = "ship";
inline constexpr const char* kLaunchPicture = "launch";
inline constexpr const char* kMissilePicture = "missile";
inline constexpr const char* kGameTitlePicture = "title";
inline constexpr const char* kGameOverPicture = "gameover";
inline constexpr const char* kCardBackPicture = "cardback";
inline constexpr const char* kCardFacePicture = "cardface";
inline constexpr int kMatchBackgrounds = 22;
// The falling-words play field's colour (0xRRGGBB), the backdrop of its pictures.
inline constexpr unsigned kGameFieldRgb = 0x101830;
struct DegreeIconTable {
    const char* folder;
    int width, height;
};
WINDOW_KIT_API extern const DegreeIconTable kReviewDegreeIcons;

// The recall quiz's set-up window and quiz window.
WINDOW_KIT_API extern const WindowTable kAutoTestFormTable;
// The AutoTest window is the set-up window cut below part 1 (its separator
// lines at kAutoTestLineTop): the launcher's picture "imgHalcyrn" and the
// background "ImgSmall" of that size, drawn into the "AutoTestForm" folder.
inline constexpr int kAutoTestHeight = 416;
inline constexpr int kAutoTestLineTop = 353;
inline constexpr int kAutoTestPartRowTop = 322;  // "考试内容" and the Part1 box
WINDOW_KIT_API QImage PaintAutoTestSmallBackground();
WINDOW_KIT_API extern const WindowTable kThinkFormTable;
// The quiz's question-count dialog and its dialog of the re-test records left.
WINDOW_KIT_API extern const WindowTable kSelectQtNumFormTable;
WINDOW_KIT_API extern const WindowTable kDelayOpFormTable;

// The dictionary program's main window.
WINDOW_KIT_API extern const WindowTable kDicFormTable;
// The dictionary's mini toolbar.
WINDOW_KIT_API extern const WindowTable kToolbarFormTable;
// The dictionary's dialogs of saving words into the learner's notebooks.
WINDOW_KIT_API extern const WindowTable kDicDigestFormTable;
WINDOW_KIT_API extern const WindowTable kSelectNotebookFormTable;
WINDOW_KIT_API extern const WindowTable kSaveNearFormTable;
WINDOW_KIT_API extern const WindowTable kHistoryFormTable;
// The dictionary's options dialog and its search range dialog.
WINDOW_KIT_API extern const WindowTable kDicOptionFormTable;
WINDOW_KIT_API extern const WindowTable kDicRangeFormTable;

// The dictionary's finger-window bars and capture tray icons, drawn into the
// "ombrelinterface" root's "finger" folder as <name>.bmp (icons as .png).
struct FingerPicture {
    const char* name;  // "SOUNDBAR", "TTSSOUNDBAR", "NOSOUNDBAR", "QVXDICT", "NOQVXDICT"
    int width, height;
};
WINDOW_KIT_API std::span<const FingerPicture> FingerPictures();
// A null image for a name it does not know.
WINDOW_KIT_API QImage PaintFingerPicture(std::string_view name);

// The listening game, and its pictures drawn on the play field's sky colour
// into the "kalvointerface" root's "ShootForm" folder as <name>.bmp.
WINDOW_KIT_API extern const WindowTable kShootFormTable;
inline constexpr unsigned kShootSkyRgb = 0x101830;
struct ShootPicture {
    const char* name;  // "imgWeakPlane", "imgArmedPlane", "imgMissile", "imgSatelite", "ImgExplode"
    int width, height;
};
WINDOW_KIT_API std::span<const ShootPicture> ShootPictures();
// A null image for a name it does not know.
WINDOW_KIT_API QImage PaintShootPicture(std::string_view name);

// Follow-reading with recording and waveforms.
WINDOW_KIT_API extern const WindowTable kWaveFormTable;

// All tables, in the order the generator draws them.
WINDOW_KIT_API std::span<const WindowTable* const> SkinWindowTables();
// The skin roots a table's pictures go into.
WINDOW_KIT_API std::span<const std::string_view> SkinRootsOf(const WindowTable& table);

}  // namespace window_kit
