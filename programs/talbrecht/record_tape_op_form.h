// RecordTapeOpForm: the tape mode's options, asked modally before the playback:
// the pauses between words and before the meaning (seconds), the English
// readings and how often the word is spelled and its meaning read. OK fills
// recordmain::TapeOptions and keeps the choices; Cancel sets its English
// readings to -1; closing by the caption leaves them as they were.
#pragma once

#include <memory>

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace window_kit {
class CInterface;
}

class RecordTapeOpForm : public QDialog {
    Q_OBJECT
public:
    explicit RecordTapeOpForm(QWidget* parent = nullptr);  // Form_Load
    ~RecordTapeOpForm() override;                           // Form_Unload

    QLineEdit* teGapBetweenWords() const { return gap_between_; }
    QLineEdit* teGapInWord() const { return gap_in_word_; }
    QComboBox* cbEReadTimes() const { return read_times_; }
    QRadioButton* rbSpellTimes(int index) const { return spell_reads_[index]; }
    QRadioButton* rbCReadTimes(int index) const { return meaning_reads_[index]; }

public slots:
    void btOk_click();
    void btCancel_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* gap_between_ = nullptr;
    QLineEdit* gap_in_word_ = nullptr;
    QComboBox* read_times_ = nullptr;
    QRadioButton* spell_reads_[3] = {};
    QRadioButton* meaning_reads_[3] = {};
    std::unique_ptr<window_kit::CInterface> interface_;
};
