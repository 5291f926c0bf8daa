// The recorder's state, command line, settings and start-up.
#include "programs/talbrecht/recordmain.h"

#include <charconv>

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include "common/text/strings.h"
#include "learning-data/ferranquist/library_load.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/process/command_line.h"
#include "platform/settings/settings.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/common/message_box_form.h"
#include "programs/talbrecht/mp3_by_word_form.h"
#include "programs/talbrecht/mp3mode_form.h"
#include "programs/talbrecht/record_file_form.h"
#include "programs/talbrecht/record_tape_form.h"
#include "programs/talbrecht/record_tape_op_form.h"
#include "programs/talbrecht/recorder_messages.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/window_table.h"
#include "window-kit/skin_root.h"

namespace recordmain {

// Holds the state the recorder's windows share and starts the program. Main enters the
// installation folder, sets up the skins, copies the command line into these globals, opens both
// sound indexes and only then creates the first window for the mode; it returns null when there is
// none to show. The windows read the globals and take their settings through the helpers here,
// which check numbers against kSettings. They finish through CloseSoundIndexes and EndProgram.
std::string AppPath;
std::string SkinRoot;
std::string WordListPath;
std::int32_t RecordMode = kModeWav;
std::int32_t WordCount = 0;
std::string SoundFolder;
ferranquist::SoundIndexHandle EnglishSoundIndex;
ferranquist::SoundIndexHandle ChineseSoundIndex;
std::int32_t Mp3Choice = kNothingChosen;
TapeOptionsRecord TapeOptions;

// Each row holds a key, its default as text and the lowest and highest number accepted.
// GetUserNumber applies the limits. The drive and path rows hold text, so their limits of 0 mean
// nothing for GetUserSetting, which does not look at this table.
const SettingDefault kSettings[17] = {
    {kRecordDriveKey, "c", 0, 0},
    {kRecordPathKey, "\\", 0, 0},
    {kFileGapBetweenWordsKey, "1000", 0, 10000},
    {kFileGapInWordKey, "1000", 0, 10000},
    {kFileEReadTimesKey, "1", 0, 4},
    {kFileCReadModeKey, "1", 0, 2},
    {kFileSpellModeKey, "1", 0, 2},
    {kEnglishFirstKey, "-1", -1, 0},
    {kGroupWordNumKey, "20", 1, 1000000},
    {kAllInOneKey, "0", -1, 0},
    {kSingleMp3UppercaseKey, "0", 0, 1},
    {kSingleMp3SpellKey, "1", 0, 1},
    {kTapeGapBetweenWordsKey, "1000", 0, 10000},
    {kTapeGapInWordKey, "1000", 0, 10000},
    {kTapeEReadTimesKey, "0", 0, 4},
    {kTapeCReadModeKey, "1", 0, 2},
    {kTapeSpellModeKey, "1", 0, 2},
};

namespace {

// The function-local static is built on first use, so it does not depend on the order in which
// globals are initialized. The returned reference lets SetProgramEnding replace the stored
// function.
std::function<void()>& Ending() {
    static std::function<void()> ending = [] { QCoreApplication::quit(); };
    return ending;
}

// A whole decimal number and nothing else.
bool ParseWhole(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing must stop exactly at the end, so "12" and "-1" pass, while "", "+1", " 1", "1.5" and
    // a number too large for 32 bits fail.
    return !text.empty() && error == std::errc() && stop == end;
}

RecorderCommandLine FromArguments(const std::vector<std::string>& arguments) {
    // A missing argument reads as an empty string, so a short command line still gives a complete
    // record, with wav as the mode.
    auto argument = [&arguments](std::size_t n) {
        return n < arguments.size() ? arguments[n] : std::string();
    };
    RecorderCommandLine line;
    line.word_list = argument(0);
    line.mode = ModeOf(argument(1));
    line.word_count = comNumbers::ReadAsNumber(argument(2));
    line.sound_folder = argument(3);
    return line;
}

std::string IndexOpenMessage(std::string_view index_name) {
    return std::string(RecorderMessages::kIndexOpenHead) + std::string(index_name) +
           std::string(RecorderMessages::kIndexOpenTail);
}

}  // namespace

// The comparison is exact and case-sensitive; any other word, including "MP3" or an empty one,
// selects wav.
std::int32_t ModeOf(std::string_view mode_word) {
    if (mode_word == "mp3") return kModeMp3;
    if (mode_word == "tape") return kModeTape;
    if (mode_word == "mp3cd") return kModeMp3Cd;
    return kModeWav;
}

RecorderCommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    std::vector<std::string> taken;
    for (const std::string& argument : arguments) {
        std::string text = brambix::TrimBlanks(argument);
        // Quotes that survived the shell are removed: "abc" with its quotes is five characters and
        // becomes the middle three. A lone quote becomes empty.
        if (!text.empty() && text.front() == '"') text = text.size() >= 2 ? text.substr(1, text.size() - 2) : "";
        taken.push_back(std::move(text));
    }
    return FromArguments(taken);
}

// Here the whole command line is one text, and the platform's splitter takes the place of the
// trimming and unquoting done in the other overload.
RecorderCommandLine ReadCommandLine(std::string_view command_text) {
    return FromArguments(platform::split_command_line(command_text));
}

// Returns null for a key not in the table, which GetUserNumber turns into 0.
const SettingDefault* FindSetting(std::string_view key) {
    for (const SettingDefault& setting : kSettings)
        if (setting.key == key) return &setting;
    return nullptr;
}

std::string GetUserSetting(std::string_view key, std::string_view fallback) {
    return platform::settings::get(kApplication, kUserSection, key, fallback);
}

bool SaveUserSetting(std::string_view key, std::string_view value) {
    return platform::settings::save(kApplication, kUserSection, key, value);
}

// A missing, malformed or out-of-range setting gives the table's default, so callers can use the
// result as an index or count within the row's limits. For the tape's English readings (0 to 4,
// default 0), a stored "3" gives 3, while "7" or "x" gives 0.
std::int32_t GetUserNumber(std::string_view key) {
    const SettingDefault* setting = FindSetting(key);
    if (!setting) return 0;
    std::int32_t fallback = 0;
    ParseWhole(setting->fallback, fallback);
    std::int32_t value = 0;
    if (!ParseWhole(brambix::TrimBlanks(GetUserSetting(key, setting->fallback)), value) || value < setting->lowest ||
        value > setting->highest)
        return fallback;
    return value;
}

bool SaveUserNumber(std::string_view key, std::int32_t value) { return SaveUserSetting(key, std::to_string(value)); }

void SetupForm(QWidget* form) {
    if (!form) return;
    // The length is passed explicitly because a string_view need not end in a NUL.
    form->setWindowTitle(QString::fromUtf8(kCaption.data(), static_cast<int>(kCaption.size())));
    comFunctions::CenterForm(form);
}

// Does nothing, but gives the windows and the message box set-up a counterpart to SetupForm to
// call.
void ReleaseForm(QWidget*) {}

void BuildRecorderForm(QWidget* form, const window_kit::WindowTable& table) {
    form->setObjectName(QString::fromLatin1(table.folder));
    form->setFixedSize(table.width, table.height);
    // Without tracking, Qt sends move events only while a button is held.
    form->setMouseTracking(true);
    window_kit::BuildControls(form, table);
}

// Call this only from the form's paintEvent, since Qt lets a painter work on a widget only there.
void PaintRecorderForm(QWidget* form, const window_kit::WindowTable& table) {
    QPainter painter(form);
    window_kit::look::PaintWindowBackground(painter, form->size(), nullptr, table.controls);
}

// Callers build their controls first and keep the returned object in a member, because they go on
// using it to show, hide and enable buttons.
std::unique_ptr<window_kit::CInterface> LoadRecorderForm(QWidget* form, std::string_view form_name) {
    SetupForm(form);
    auto interface = std::make_unique<window_kit::CInterface>();
    interface->InitInterface(form, form_name);
    interface->ConnectMouse();
    return interface;
}

// Stops at the first index that fails, having shown a message naming it. The English index may
// then be open already, so the caller closes both. SoundFolder must end in a separator, because
// the index names are appended directly.
bool OpenSoundIndexes() {
    if (ferranquist::vcOpenSoundIdx(EnglishSoundIndex, SoundFolder + std::string(kEnglishIndexName), SoundFolder) ==
        -1) {
        ShowMessage(IndexOpenMessage(kEnglishIndexName));
        return false;
    }
    if (ferranquist::vcOpenSoundIdx(ChineseSoundIndex, SoundFolder + std::string(kChineseIndexName), SoundFolder) ==
        -1) {
        ShowMessage(IndexOpenMessage(kChineseIndexName));
        return false;
    }
    return true;
}

// Also runs after a failed OpenSoundIndexes, when a handle may never have been opened.
void CloseSoundIndexes() {
    ferranquist::vcCloseSoundIdx(EnglishSoundIndex);
    ferranquist::vcCloseSoundIdx(ChineseSoundIndex);
}

QWidget* Main(const std::vector<std::string>& arguments) {
    // 1. The installation folder is ours and current from here on.
    std::error_code error;
    // The loop below cuts trailing slashes, so paths can be built as AppPath + "/" + name. A lone
    // "/" is kept.
    AppPath = platform::ensure_installation_folder(error);
    while (AppPath.size() > 1 && AppPath.back() == '/') AppPath.pop_back();
    if (AppPath.empty() || !platform::change_folder(AppPath, error)) return nullptr;
    // 2, 3. The tray program (nothing while it runs), the skins, the confirmation box's set-up.
    comFunctions::StartTrayLauncher(AppPath);
    SkinRoot = AppPath + "/" + std::string(window_kit::kCardSkinRoot);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kCardSkinRoot));
    // Message boxes get the same caption and centring as the recorder's own windows; set here,
    // before any window opens.
    lgMsgbox::SetFormSetup([](QWidget* form, bool) { SetupForm(form); }, ReleaseForm);
    ferranquist::vcLoadFerranquist();

    // 4. The card program's hand-over.
    const RecorderCommandLine line = ReadCommandLine(arguments);
    // Copied into globals because the windows take no such arguments: the tape window, for one,
    // reads the list path and word count from here.
    RecordMode = line.mode;
    WordListPath = line.word_list;
    WordCount = line.word_count;
    SoundFolder = line.sound_folder;
    // The folder's own separator may be missing; the index names follow it.
    if (!SoundFolder.empty() && SoundFolder.back() != '\\' && SoundFolder.back() != '/') SoundFolder += '\\';

    // 5, 6. Both sound libraries, or nothing.
    if (!OpenSoundIndexes()) {
        CloseSoundIndexes();
        return nullptr;
    }

    // 7. The first window.
    if (RecordMode == kModeMp3) {
        // Reset first, so that closing the dialog without choosing still reads as nothing chosen.
        Mp3Choice = kNothingChosen;
        {
            // The block destroys the dialog before the next window is created.
            Mp3modeForm choice;
            choice.exec();
        }
        if (Mp3Choice == kNothingChosen) return nullptr;
        if (Mp3Choice == kOneMp3PerWord) {
            // Allocated with new because the window has to outlive Main, which returns while it is
            // still open.
            auto* by_word = new Mp3ByWordForm();
            by_word->show();
            return by_word;
        }
    } else if (RecordMode == kModeTape) {
        // Zero means not confirmed. OK sets at least 1, Cancel sets -1 and closing by the caption
        // leaves the 0, so one test below covers both ways of declining.
        TapeOptions.EnglishReads = 0;
        {
            RecordTapeOpForm options;
            options.exec();
        }
        if (TapeOptions.EnglishReads < 1) return nullptr;
        auto* tape = new RecordTapeForm();
        tape->show();
        return tape;
    }
    // Reached by wav and mp3cd, and by mp3 when the choice was not one file per word.
    auto* recording = new RecordFileForm();
    recording->show();
    return recording;
}

void ShowMessage(std::string_view text) { platform::notify(std::string(kCaption), std::string(text)); }

void EndProgram() {
    // An empty function is skipped, since calling one would throw.
    if (Ending()) Ending()();
}

// Replaces the default, which quits the application; an empty function makes EndProgram do
// nothing.
void SetProgramEnding(std::function<void()> ending) { Ending() = std::move(ending); }

}  // namespace recordmain
