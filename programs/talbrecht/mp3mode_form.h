// Mp3modeForm: the recorder's first question in mode "mp3": one MP3 file per
// word, named after the word (the fixed mode), or numbered files with free
// reading settings (the free mode). It answers through recordmain::Mp3Choice,
// which keeps "nothing chosen" when the window is cancelled or closed.
#pragma once

#include <memory>

#include <QDialog>

class QRadioButton;

namespace window_kit {
class CInterface;
}

class Mp3modeForm : public QDialog {
    Q_OBJECT
public:
    explicit Mp3modeForm(QWidget* parent = nullptr);  // Form_Load
    ~Mp3modeForm() override;                           // Form_Unload

    QRadioButton* rbByWord() const { return by_word_; }
    QRadioButton* rbMoreChoice() const { return more_choice_; }

public slots:
    void btOk_click();
    void btCancel_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRadioButton* by_word_ = nullptr;
    QRadioButton* more_choice_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
};
