// The one-MP3-per-word window.
#include "programs/talbrecht/mp3_by_word_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "learning-data/ferranquist/word_list_audio.h"
#include "platform/text/gbk.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/common/numbers.h"
#include "programs/talbrecht/record_output.h"
#include "programs/talbrecht/recorder_messages.h"
#include "programs/talbrecht/recordmain.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace Mp3ByWord {

// Lets the learner pick a folder and two options, then records the whole word list with one
// library call and closes its window. The constructor creates the controls and restores the stored
// check boxes and folder. btStartRecord_click saves the boxes, passes the folder through
// OutputFolder to CallLibrary and shows the text that ResultMessage picks for the returned count.
// The sound indexes, list path and word count are shared state in recordmain, so they must be
// ready before recording starts. closeEvent releases the indexes and ends the program.
std::string OutputFolder(const std::string& folder) {
    std::string output = platform::utf8_to_gbk(folder);
    if (!output.ends_with('/')) output += '/';
    return output;
}

int CallLibrary(const std::string& output_folder, bool spell, bool upper_case, const platform::ProgressBar& progress,
                platform::Canvas* status) {
    using namespace recordmain;
    // The two pauses and the two read counts are neighbouring integers, so the compiler would not
    // notice a swap: the 150 ms before the meaning comes ahead of the 500 ms after the word.
    return ferranquist::vcGenWordMp3WaveFileByWord(EnglishSoundIndex, ChineseSoundIndex, WordListPath, output_folder,
                                                   WordCount, kPauseBeforeMeaningMs, kPauseAfterWordMs,
                                                   kEnglishReads, kMeaningReads, spell ? 1 : 0, progress,
                                                   upper_case ? 1 : 0, status);
}

std::string ResultMessage(int recorded) {
    using namespace RecorderMessages;
    // Negative and zero are taken out first, so only a positive count reaches the text with a
    // number: -1 reports a failure, 0 reports no sound, and 12 puts "12" between head and tail.
    if (recorded < 0) return std::string(kRecordingFailed);
    if (recorded == 0) return std::string(kNoneOfTheWordsHasSound);
    return std::string(kByWordDoneHead) + std::to_string(recorded) + std::string(kByWordDoneTail);
}

}  // namespace Mp3ByWord

Mp3ByWordForm::Mp3ByWordForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    const window_kit::WindowTable& table = window_kit::kMp3ByWordFormTable;
    // Qt deletes the window after an accepted close, so whoever keeps a pointer to it needs a
    // guarded one, such as the QPointer in main.
    setAttribute(Qt::WA_DeleteOnClose);
    recordmain::BuildRecorderForm(this, table);

    drives_ = new DriveList(this);
    drives_->setGeometry(16, 38, 300, 26);
    folders_ = new FolderList(this);
    folders_->setGeometry(16, 70, 300, 196);
    spell_ = new QCheckBox(QString::fromUtf8("单词拼读"), this);
    spell_->setObjectName("ckSpellWord");
    spell_->setGeometry(16, 300, 140, 22);
    spell_->setChecked(true);
    upper_case_ = new QCheckBox(QString::fromUtf8("文件名大写"), this);
    upper_case_->setObjectName("ckUppercase");
    upper_case_->setGeometry(170, 300, 146, 22);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("prProgress");
    progress_->setGeometry(16, 330, 300, 18);
    progress_->hide();
    status_ = new QLabel(this);
    status_->setObjectName("piProgress");
    status_->setGeometry(16, 352, 300, 20);

    // 1-3. Common load steps and the two check boxes of the last run.
    interface_ = recordmain::LoadRecorderForm(this, "Mp3ByWordForm");
    using recordmain::GetUserSetting;
    if (comNumbers::ReadAsNumber(GetUserSetting(recordmain::kSingleMp3UppercaseKey, "0")) != 0)
        upper_case_->setChecked(true);
    // The box was checked when it was created, so only a stored value that reads as 0 has to
    // change it.
    if (comNumbers::ReadAsNumber(GetUserSetting(recordmain::kSingleMp3SpellKey, "1")) == 0) spell_->setChecked(false);

    // 4. The output folder of the last run; the installation stays current.
    drives_->Pair(folders_, [] { recordmain::ShowMessage(RecorderMessages::kDriveUnreadable); });
    connect(drives_, &QComboBox::currentIndexChanged, this, [this] { drvBack_Change(); });
    connect(folders_, &FolderList::pathChanged, this, [this] { drvBack_Change(); });
    RecordOutput::ShowStoredFolder(drives_, folders_);
    // Restoring the folder may change neither widget and so send no signal; this direct call fills
    // the label in that case too.
    drvBack_Change();
}

Mp3ByWordForm::~Mp3ByWordForm() = default;

QLabel* Mp3ByWordForm::lbFreeSpace() const {
    // The constructor keeps no pointer to this label, so each call looks it up by name. The cast
    // gives null when the result is not a QLabel, and callers must allow for that.
    return qobject_cast<QLabel*>(window_kit::controlByIndex(const_cast<Mp3ByWordForm*>(this), "lbFreeSpace", 0));
}

void Mp3ByWordForm::drvBack_Change() { RecordOutput::ShowFreeSpace(drives_, folders_, lbFreeSpace()); }

void Mp3ByWordForm::btStartRecord_click() {
    int recorded = 0;
    {
        // The block limits the wait cursor and the status canvas: both are gone before the result
        // message appears. The count is declared outside so that it survives.
        const RecordOutput::WaitCursor waiting;
        if (QLabel* free_space = lbFreeSpace()) free_space->hide();
        progress_->show();
        // This handler holds up the event loop, so the bar is painted at once instead of waiting
        // for a later paint event.
        progress_->repaint();
        // The check boxes are kept whatever comes of the recording.
        recordmain::SaveUserSetting(recordmain::kSingleMp3UppercaseKey, upper_case_->isChecked() ? "1" : "0");
        recordmain::SaveUserSetting(recordmain::kSingleMp3SpellKey, spell_->isChecked() ? "1" : "0");
        const platform::ProgressBar bar{[this](int low, int high) {
                                            progress_->setRange(low, high);
                                            progress_->repaint();
                                        },
                                        [this](int position) {
                                            progress_->setValue(position);
                                            progress_->repaint();
                                        }};
        const auto status = RecordOutput::MakeStatusCanvas(status_);
        recorded = Mp3ByWord::CallLibrary(Mp3ByWord::OutputFolder(folders_->ChosenFolder()), spell_->isChecked(),
                                          upper_case_->isChecked(), bar, status.get());
    }
    recordmain::ShowMessage(Mp3ByWord::ResultMessage(recorded));
    // One recording a run.
    close();
}

void Mp3ByWordForm::btEnd_Click() { close(); }

void Mp3ByWordForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // A second close event stops here, so the indexes are closed and the program is ended only
    // once.
    if (unloaded_) return;
    unloaded_ = true;
    recordmain::CloseSoundIndexes();
    recordmain::ReleaseForm(this);
    recordmain::EndProgram();
}

void Mp3ByWordForm::paintEvent(QPaintEvent*) {
    recordmain::PaintRecorderForm(this, window_kit::kMp3ByWordFormTable);
}
