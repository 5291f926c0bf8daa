// The tape options window.
#include "programs/talbrecht/record_tape_op_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/text/gbk.h"
#include "programs/talbrecht/record_file_form.h"
#include "programs/talbrecht/recorder_messages.h"
#include "programs/talbrecht/recordmain.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// A row of the three choices "不读", "1 次", "和单词一样", the middle one chosen
// unless the stored index says another.
void BuildChoices(QWidget* form, QRadioButton* (&options)[3], const char* name, int top, std::string_view key) {
    const char* const captions[] = {"不读", "1 次", "和单词一样"};
    const int left[] = {36, 112, 188};
    auto* group = new QButtonGroup(form);
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(QString::fromUtf8(captions[i]), form);
        // All three buttons share one object name; code tells them apart by their place in the
        // array, which is also their id in the group.
        options[i]->setObjectName(name);
        options[i]->setGeometry(left[i], top, i == 2 ? 120 : 70, 22);
        group->addButton(options[i], i);
    }
    const std::int32_t stored = recordmain::GetUserNumber(key);
    // The stored number becomes an array index, so it is range-checked here as well as in
    // GetUserNumber: 2 picks the third button, while 3 or -1 would pick the middle one.
    options[stored >= 0 && stored <= 2 ? stored : 1]->setChecked(true);
}

// Returns the index that is saved in the settings and that Reads turns into a count; with no
// button checked it is 0, no reading.
int Chosen(QRadioButton* const (&options)[3]) {
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked()) return i;
    return 0;
}

// The setting is kept in milliseconds but shown in seconds, so a stored 1500 appears as 1.5.
// TakeGap makes the opposite conversion on OK.
QLineEdit* GapBox(QWidget* form, const char* name, int top, std::string_view key) {
    auto* box = new QLineEdit(form);
    box->setObjectName(name);
    box->setGeometry(232, top, 80, 26);
    box->setText(QString::fromStdString(RecordFile::PauseSecondsText(recordmain::GetUserNumber(key))));
    return box;
}

// The gap in milliseconds, or the complaint with the box's text selected.
bool TakeGap(QLineEdit* box, std::string_view complaint, std::int32_t& milliseconds) {
    // Qt gives UTF-8 while the suite's text is GBK, so the typed text is converted before it is
    // parsed.
    if (RecordFile::PauseMilliseconds(platform::utf8_to_gbk(box->text().toStdString()), milliseconds)) return true;
    recordmain::ShowMessage(complaint);
    box->setFocus();
    box->selectAll();
    return false;
}

// With three English readings, choices 0, 1 and 2 give 0, 1 and 3 readings.
std::int32_t Reads(int choice, std::int32_t english_reads) { return choice == 0 ? 0 : choice == 1 ? 1 : english_reads; }

}  // namespace

RecordTapeOpForm::RecordTapeOpForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    const window_kit::WindowTable& table = window_kit::kRecordTapeOpFormTable;
    recordmain::BuildRecorderForm(this, table);

    gap_between_ = GapBox(this, "teGapBetweenWords", 46, recordmain::kTapeGapBetweenWordsKey);
    gap_in_word_ = GapBox(this, "teGapInWord", 80, recordmain::kTapeGapInWordKey);
    read_times_ = new QComboBox(this);
    read_times_->setObjectName("cbEReadTimes");
    read_times_->setGeometry(232, 114, 80, 26);
    // Item index 0 stands for one reading and index 4 for five; the setting stores the index, not
    // the count.
    for (int n = 1; n <= 5; ++n) read_times_->addItem(QString::number(n));
    read_times_->setCurrentIndex(recordmain::GetUserNumber(recordmain::kTapeEReadTimesKey));
    BuildChoices(this, spell_reads_, "rbSpellTimes", 174, recordmain::kTapeSpellModeKey);
    BuildChoices(this, meaning_reads_, "rbCReadTimes", 226, recordmain::kTapeCReadModeKey);

    interface_ = recordmain::LoadRecorderForm(this, "RecordTapeOpForm");
}

RecordTapeOpForm::~RecordTapeOpForm() = default;

void RecordTapeOpForm::btOk_click() {
    // Both gaps are read into locals first, so a refused one leaves the window open with
    // TapeOptions and the settings untouched.
    std::int32_t gap_between = 0, gap_in_word = 0;
    if (!TakeGap(gap_between_, RecorderMessages::kBadGapBetweenWords, gap_between)) return;
    if (!TakeGap(gap_in_word_, RecorderMessages::kBadGapInWord, gap_in_word)) return;
    const std::int32_t english_reads = read_times_->currentIndex() + 1;
    const int meaning_choice = Chosen(meaning_reads_);
    const int spell_choice = Chosen(spell_reads_);
    // The values are positional: English, meaning and spelling readings, then the gap inside a
    // word before the gap between words. They must follow the field order of TapeOptionsRecord.
    recordmain::TapeOptions = {english_reads, Reads(meaning_choice, english_reads), Reads(spell_choice, english_reads),
                               gap_in_word, gap_between};
    recordmain::SaveUserNumber(recordmain::kTapeGapBetweenWordsKey, gap_between);
    recordmain::SaveUserNumber(recordmain::kTapeGapInWordKey, gap_in_word);
    // The choice index is saved rather than the count. "Same as the word" therefore stays tied to
    // the English readings when those change: saved as 2, it gives 3 readings now and 5 after a
    // change to five.
    recordmain::SaveUserNumber(recordmain::kTapeCReadModeKey, meaning_choice);
    recordmain::SaveUserNumber(recordmain::kTapeSpellModeKey, spell_choice);
    // Back to the combo index, 0 to 4, which is the range kSettings allows for this key.
    recordmain::SaveUserNumber(recordmain::kTapeEReadTimesKey, english_reads - 1);
    accept();
}

void RecordTapeOpForm::btCancel_click() {
    // Main goes on only with at least one English reading, so -1 stops the program before the
    // playback window.
    recordmain::TapeOptions.EnglishReads = -1;
    reject();
}

void RecordTapeOpForm::paintEvent(QPaintEvent*) {
    recordmain::PaintRecorderForm(this, window_kit::kRecordTapeOpFormTable);
}
