// The recording window of numbered audio files.
#include "programs/talbrecht/record_file_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QRadioButton>

#include "common/system/desktop_open.h"
#include "common/text/strings.h"
#include "common/windows/qt_canvas.h"
#include "learning-data/ferranquist/word_list_audio.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/common/numbers.h"
#include "programs/common/simple_msg_form.h"
#include "programs/talbrecht/record_output.h"
#include "programs/talbrecht/recorder_messages.h"
#include "programs/talbrecht/recordmain.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace RecordFile {

namespace {

// Checks the typed recording settings, gathers them into one Recording and hands it to the library
// call that fits RecordMode. The functions in RecordFile work on plain text and numbers, while the
// form reads the controls, shows complaints and keeps the settings. btStartRecord_click goes from
// input errors to output prefix, readings, pauses, recording, result and saved settings, and then
// closes the window. A rejected value returns early with the window still open. The sound indexes,
// word list and mode are shared state in recordmain, and closeEvent closes the indexes.
constexpr std::int32_t kLongestPause = 10000;

bool IsFullPathForm(std::string_view name) {
    return (name.size() >= 2 && name[1] == ':') || (!name.empty() && name.front() == '/');
}

}  // namespace

// The first failed check decides the message, and an empty result means that the input passed. The
// tests for empty boxes come before those on content, so a blank name is reported as missing and
// not as Chinese.
std::string FirstInputError(std::string_view file_name, std::string_view start_number,
                            std::string_view words_per_file, bool all_in_one) {
    const std::string name = brambix::TrimBlanks(file_name);
    if (name.empty()) return std::string(RecorderMessages::kNoFileName);
    if (brambix::TrimBlanks(start_number).empty()) return std::string(RecorderMessages::kNoStartNumber);
    const std::string group = brambix::TrimBlanks(words_per_file);
    if (group.empty()) return std::string(RecorderMessages::kNoWordsPerFile);
    if (brambix::IsEnglishWord(name) == 0) return std::string(RecorderMessages::kChineseFileName);
    // A name only names a file in the chosen folder, unless it is a full path.
    if (!IsFullPathForm(name) && name.find_first_of("/\\") != std::string::npos)
        return std::string(RecorderMessages::kFileNameHoldsFolder);
    // Numbering starts at 1 or higher: "0" and "-3" are both refused.
    if (comNumbers::ReadAsNumber(start_number) <= 0) return std::string(RecorderMessages::kBadStartNumber);
    // The library divides by the count.
    if (!all_in_one && comNumbers::ReadAsNumber(group) < 1) return std::string(RecorderMessages::kNoWordsPerFile);
    return {};
}

// A full path is returned as typed and the chosen folder is ignored. Otherwise the two are joined:
// folder "/home/a" and name "unit1" give "/home/a/unit1". No number or extension is added here.
std::string OutputPrefix(std::string_view file_name, const std::string& folder) {
    const std::string name = brambix::TrimBlanks(file_name);
    if (IsFullPathForm(name)) return name;
    // The folder as the absolute path it is, which the status line shows too.
    std::string prefix = platform::utf8_to_gbk(folder);
    // GBK never uses the byte of '/' inside a two-byte character, so looking at the last byte is
    // enough even after a Chinese folder name.
    if (!prefix.ends_with('/')) prefix += '/';
    return prefix + name;
}

// Takes seconds as text and accepts 0 to 10000 ms, both ends included: "0.5" gives 500 and passes,
// "12" gives 12000 and fails. The output is written before the range is tested, so it may be used
// only when the result is true.
bool PauseMilliseconds(std::string_view seconds, std::int32_t& milliseconds) {
    milliseconds = comNumbers::RoundHalfToEven(comNumbers::LeadingNumber(brambix::TrimBlanks(seconds)) * 1000);
    return milliseconds >= 0 && milliseconds <= kLongestPause;
}

// The reverse of PauseMilliseconds. Dividing by 1000.0 keeps the fraction: 500 becomes 0.5, where
// whole-number division would give 0.
std::string PauseSecondsText(std::int32_t milliseconds) { return comNumbers::NumberText(milliseconds / 1000.0); }

int CallLibrary(const Recording& recording, const platform::ProgressBar& progress, platform::Canvas* status) {
    using namespace recordmain;
    const Recording& r = recording;
    // Only kModeMp3 has a library call of its own; every other mode goes to the second call.
    if (RecordMode == kModeMp3)
        return ferranquist::vcGenWordMp3WaveFile(EnglishSoundIndex, ChineseSoundIndex, WordListPath, r.output_prefix,
                                                 WordCount, r.gap_in_word, r.gap_between_words, r.group_size,
                                                 r.english_first, r.english_reads, r.meaning_reads, r.spell_reads,
                                                 r.start_number, progress, status);
    // The start number follows the progress bar in this call but precedes it in the one above. The
    // flag near the end is -1 for kModeMp3Cd and 0 for the remaining modes.
    return ferranquist::vcGenWordCdWaveFile(EnglishSoundIndex, ChineseSoundIndex, WordListPath, r.output_prefix,
                                            WordCount, r.gap_in_word, r.gap_between_words, r.group_size,
                                            r.english_first, r.english_reads, r.meaning_reads, r.spell_reads, progress,
                                            r.start_number, RecordMode == kModeMp3Cd ? -1 : 0, status);
}

}  // namespace RecordFile

namespace {

QLineEdit* TextBox(QWidget* form, const char* name, QRect place) {
    auto* box = new QLineEdit(form);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

// Buttons of one row share an object name, so the form tells them apart by their place in its
// member arrays.
QRadioButton* Option(QWidget* form, const char* name, const char* caption, QRect place) {
    auto* option = new QRadioButton(QString::fromUtf8(caption), form);
    option->setObjectName(name);
    option->setGeometry(place);
    return option;
}

// The option of a stored index 0 to 2; any other value keeps the first choice.
void ChooseStored(QRadioButton* const (&options)[3], std::string_view key) {
    const std::int32_t index = recordmain::GetUserNumber(key);
    if (index >= 0 && index <= 2) options[index]->setChecked(true);
}

}  // namespace

RecordFileForm::RecordFileForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    const window_kit::WindowTable& table = window_kit::kRecordFileFormTable;
    // Deletion is deferred until control is back in the event loop, so btStartRecord_click can
    // still return normally after its own close().
    setAttribute(Qt::WA_DeleteOnClose);
    recordmain::BuildRecorderForm(this, table);

    drives_ = new DriveList(this);
    drives_->setGeometry(16, 38, 270, 26);
    folders_ = new FolderList(this);
    folders_->setGeometry(16, 70, 270, 196);
    file_name_ = TextBox(this, "teFileName", {304, 38, 240, 26});
    start_number_ = TextBox(this, "teStartNo", {404, 72, 60, 26});
    // The start number is neither saved nor restored, so each new window begins at 1.
    start_number_->setText("1");
    gap_between_ = TextBox(this, "teGapBetweenWords", {478, 114, 64, 26});
    gap_in_word_ = TextBox(this, "teGapInWord", {478, 144, 64, 26});
    read_times_ = new QComboBox(this);
    read_times_->setObjectName("cbEReadTimes");
    read_times_->setGeometry(478, 174, 64, 26);
    const char* const reads[] = {"不读", "1 次", "和单词一样"};
    const int read_left[] = {312, 374, 436};
    for (int i = 0; i < 3; ++i) {
        // The place in the array is the choice that gets stored: 0 for no reading, 1 for one, 2
        // for as many as the word has. The third caption is the longest and gets the wider box.
        meaning_reads_[i] = Option(this, "rbCReadTimes", reads[i], {read_left[i], 224, i == 2 ? 110 : 60, 22});
        spell_reads_[i] = Option(this, "rbSpellTimes", reads[i], {read_left[i], 266, i == 2 ? 110 : 60, 22});
    }
    // Each row of options is a group of its own.
    auto* meaning_group = new QButtonGroup(this);
    auto* spell_group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        meaning_group->addButton(meaning_reads_[i], i);
        spell_group->addButton(spell_reads_[i], i);
    }
    // One reading is the starting choice, which ChooseStored leaves alone when the stored index is
    // out of range.
    meaning_reads_[1]->setChecked(true);
    spell_reads_[1]->setChecked(true);
    english_first_ = Option(this, "rbEnglishFirst", "先单词后解释", {304, 300, 120, 22});
    // Qt does not let the checked button of an exclusive set be cleared. Without exclusion this
    // single button works as an on/off value, so a stored 0 can switch it off.
    english_first_->setAutoExclusive(false);
    // The learner never sees this button: its value comes from the settings and goes back to them
    // after a recording.
    english_first_->hide();
    split_[0] = Option(this, "rbSplitFile", "所有单词都录制在同一个文件里", {16, 308, 300, 22});
    split_[1] = Option(this, "rbSplitFile", "每", {16, 334, 48, 22});
    auto* split_group = new QButtonGroup(this);
    // The ids are what idClicked hands to rbSplitFile_Click: 0 for one file, 1 for several.
    for (int i = 0; i < 2; ++i) split_group->addButton(split_[i], i);
    connect(split_group, &QButtonGroup::idClicked, this, [this](int index) { rbSplitFile_Click(index); });
    group_ = TextBox(this, "teGroup", {64, 332, 56, 26});
    progress_ = new QProgressBar(this);
    progress_->setObjectName("prProgress");
    progress_->setGeometry(16, 370, 528, 18);
    progress_->hide();
    status_ = new QLabel(this);
    status_->setObjectName("piProgress");
    status_->setGeometry(16, 392, 528, 20);

    // 1. Common load steps.
    interface_ = recordmain::LoadRecorderForm(this, "RecordFileForm");
    // The button is hidden through interface_, so this has to follow LoadRecorderForm.
    interface_->HideButton("btImportantHelp");
    // 2-4. Readings, pauses.
    for (int i = 1; i <= 5; ++i) read_times_->addItem(QString::number(i));
    read_times_->setCurrentIndex(0);
    // The settings hold milliseconds, while the boxes show and take seconds.
    gap_between_->setText(QString::fromStdString(
        RecordFile::PauseSecondsText(recordmain::GetUserNumber(recordmain::kFileGapBetweenWordsKey))));
    gap_in_word_->setText(QString::fromStdString(
        RecordFile::PauseSecondsText(recordmain::GetUserNumber(recordmain::kFileGapInWordKey))));
    // The setting is a list index, not a count: a stored 2 selects the entry "3".
    read_times_->setCurrentIndex(recordmain::GetUserNumber(recordmain::kFileEReadTimesKey));
    // 5. Meaning and spelling readings.
    ChooseStored(meaning_reads_, recordmain::kFileCReadModeKey);
    ChooseStored(spell_reads_, recordmain::kFileSpellModeKey);
    // 6, 7. Order, words per file, one file or several.
    english_first_->setChecked(recordmain::GetUserNumber(recordmain::kEnglishFirstKey) != 0);
    group_->setText(QString::number(recordmain::GetUserNumber(recordmain::kGroupWordNumKey)));
    // Any value other than zero means one file, so the "-1" saved by btStartRecord_click selects
    // button 0.
    const int split = recordmain::GetUserNumber(recordmain::kAllInOneKey) != 0 ? 0 : 1;
    split_[split]->setChecked(true);
    // setChecked does not send idClicked, so the words-per-file box is enabled or disabled by a
    // direct call.
    rbSplitFile_Click(split);

    // 8. The output folder of the last run; a drive or folder that is gone leaves the installation's.
    drives_->Pair(folders_, [] { recordmain::ShowMessage(RecorderMessages::kDriveUnreadable); });
    connect(drives_, &QComboBox::currentIndexChanged, this, [this] { drvBack_Change(); });
    connect(folders_, &FolderList::pathChanged, this, [this] { drvBack_Change(); });
    RecordOutput::ShowStoredFolder(drives_, folders_);
    // Fills the free space label even when restoring the folder sent no change signal.
    drvBack_Change();
}

RecordFileForm::~RecordFileForm() = default;

QLabel* RecordFileForm::lbFreeSpace() const {
    // Looked up by name on each call, and null if the control found is not a QLabel.
    return qobject_cast<QLabel*>(window_kit::controlByIndex(const_cast<RecordFileForm*>(this), "lbFreeSpace", 0));
}

// Disabling the box keeps its text, so the number is still there when the learner goes back to
// several files.
void RecordFileForm::rbSplitFile_Click(int index) { group_->setEnabled(index != 0); }

void RecordFileForm::drvBack_Change() { RecordOutput::ShowFreeSpace(drives_, folders_, lbFreeSpace()); }

// The caller uses the result both as the stored setting and to work out the readings. With no
// button checked it is 0, no reading.
int RecordFileForm::ChosenIndex(QRadioButton* const (&options)[3]) {
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked()) return i;
    return 0;
}

// On a bad value the box gets the focus with its text selected, so typing replaces it. The caller
// must stop when this returns false.
bool RecordFileForm::TakePause(QLineEdit* box, std::string_view complaint, std::int32_t& milliseconds) {
    if (RecordFile::PauseMilliseconds(platform::utf8_to_gbk(box->text().toStdString()), milliseconds)) return true;
    recordmain::ShowMessage(complaint);
    box->setFocus();
    box->selectAll();
    return false;
}

void RecordFileForm::btStartRecord_click() {
    const std::string file_name = platform::utf8_to_gbk(file_name_->text().toStdString());
    const std::string start_text = start_number_->text().toStdString();
    const std::string group_text = group_->text().toStdString();
    // 1. The typed values.
    const std::string complaint = RecordFile::FirstInputError(file_name, start_text, group_text, split_[0]->isChecked());
    // Nothing has been saved at this point, so a refused entry leaves the settings as they were.
    if (!complaint.empty()) return recordmain::ShowMessage(complaint);
    const std::int32_t start_number = comNumbers::ReadAsNumber(start_text);
    // 2, 3. Where the files go, kept for the next run.
    const std::string output_prefix = RecordFile::OutputPrefix(file_name, folders_->ChosenFolder());
    // Drive and folder are saved before the pauses are checked, so they are kept even when a bad
    // pause stops the recording.
    recordmain::SaveUserSetting(recordmain::kRecordDriveKey, drives_->Drive());
    recordmain::SaveUserSetting(recordmain::kRecordPathKey, platform::to_suite_path(folders_->Path()));
    // 4, 5. Words per file and the readings.
    const std::int32_t group_size =
        split_[0]->isChecked() ? kAllWordsInOneFile : comNumbers::ReadAsNumber(brambix::TrimBlanks(group_text));
    // The list starts at one reading, so index 0 means 1 and index 4 means 5.
    const std::int32_t english_reads = read_times_->currentIndex() + 1;
    const int meaning_choice = ChosenIndex(meaning_reads_);
    const int spell_choice = ChosenIndex(spell_reads_);
    // With three word readings, choice 0 gives 0, choice 1 gives 1 and choice 2 gives 3. Spelling
    // follows the same rule.
    const std::int32_t meaning_reads = meaning_choice == 0 ? 0 : meaning_choice == 1 ? 1 : english_reads;
    const std::int32_t spell_reads = spell_choice == 0 ? 0 : spell_choice == 1 ? 1 : english_reads;
    // True is -1 here, both for the library and in the saved setting; loading tests only for a
    // value other than zero.
    const std::int32_t english_first = english_first_->isChecked() ? -1 : 0;
    // 6. The pauses.
    std::int32_t gap_between_words = 0, gap_in_word = 0;
    // Both pauses are checked before any recording starts, and the first bad one ends the click
    // with a single message.
    if (!TakePause(gap_between_, RecorderMessages::kBadGapBetweenWords, gap_between_words)) return;
    if (!TakePause(gap_in_word_, RecorderMessages::kBadGapInWord, gap_in_word)) return;
    // 7-9. The files, then what came of them.
    const int recorded = Record({output_prefix, group_size, start_number, gap_in_word, gap_between_words,
                                 english_first, english_reads, meaning_reads, spell_reads});
    ReportResult(recorded);
    // 10. The settings, whatever the result.
    recordmain::SaveUserNumber(recordmain::kFileGapBetweenWordsKey, gap_between_words);
    recordmain::SaveUserNumber(recordmain::kFileGapInWordKey, gap_in_word);
    // Turns the count back into the list index that the constructor expects: three readings are
    // saved as 2.
    recordmain::SaveUserNumber(recordmain::kFileEReadTimesKey, english_reads - 1);
    recordmain::SaveUserNumber(recordmain::kEnglishFirstKey, english_first);
    // The choice is saved and not the resulting count, so "as many as the word" still follows the
    // word when its readings change later.
    recordmain::SaveUserNumber(recordmain::kFileCReadModeKey, meaning_choice);
    recordmain::SaveUserNumber(recordmain::kFileSpellModeKey, spell_choice);
    // With one file for all words, group_size holds kAllWordsInOneFile. The stored words per file
    // is left alone here, so the learner's own number is not overwritten by that marker.
    if (split_[0]->isChecked()) {
        recordmain::SaveUserSetting(recordmain::kAllInOneKey, "-1");
    } else {
        recordmain::SaveUserNumber(recordmain::kGroupWordNumKey, group_size);
        recordmain::SaveUserSetting(recordmain::kAllInOneKey, "0");
    }
    // 11. One recording a run.
    progress_->hide();
    // This comes last because closeEvent ends the program, and the settings have to be saved by
    // then.
    close();
}

int RecordFileForm::Record(const RecordFile::Recording& recording) {
    progress_->show();
    progress_->repaint();
    // The cursor lasts until this method returns, so it is already gone when ReportResult shows
    // its message.
    const RecordOutput::WaitCursor waiting;
    // The library drives the bar and the status picture on this thread; each
    // step is painted at once.
    const platform::ProgressBar bar{[this](int low, int high) {
                                        progress_->setRange(low, high);
                                        progress_->repaint();
                                    },
                                    [this](int position) {
                                        progress_->setValue(position);
                                        progress_->repaint();
                                    }};
    // The canvas belongs to this method and is only lent to the library for the length of the
    // call.
    const auto status = RecordOutput::MakeStatusCanvas(status_);
    return RecordFile::CallLibrary(recording, bar, status.get());
}

void RecordFileForm::ReportResult(int recorded) {
    using namespace RecorderMessages;
    // Positive counts are handled first and return from both branches, so the last line sees only
    // zero or a negative result.
    if (recorded > 0) {
        const std::string count = std::to_string(recorded);
        // MP3 results go through ShowMessage with their own wording. The other modes use
        // ShowSimpleMsg with a title and differ only in the end of the text.
        if (recordmain::RecordMode == recordmain::kModeMp3)
            return recordmain::ShowMessage(std::string(kMp3DoneHead) + count + std::string(kMp3DoneTail));
        const std::string_view tail = recordmain::RecordMode == recordmain::kModeMp3Cd ? kMp3CdDoneTail : kWavDoneTail;
        return ShowSimpleMsg(kNoticeTitle, std::string(kDoneHead) + count + std::string(tail));
    }
    recordmain::ShowMessage(recorded == 0 ? kNoWordHasSound : kRecordingFailed);
}

// Leaving this way saves no settings; only btStartRecord_click does that.
void RecordFileForm::btExit_click() { close(); }

void RecordFileForm::btImportantHelp_click() { brambix::vcHtmlHelp("kalvo7.chm::htmlsrc/RecordFileForm.htm"); }

void RecordFileForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // The flag makes the steps below run once, however many close events arrive.
    if (unloaded_) return;
    unloaded_ = true;
    recordmain::CloseSoundIndexes();
    recordmain::ReleaseForm(this);
    recordmain::EndProgram();
}

void RecordFileForm::paintEvent(QPaintEvent*) {
    recordmain::PaintRecorderForm(this, window_kit::kRecordFileFormTable);
}
