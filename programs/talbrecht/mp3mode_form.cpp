// The MP3 mode window.
#include "programs/talbrecht/mp3mode_form.h"

#include <QLabel>
#include <QRadioButton>

#include "programs/talbrecht/recordmain.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

// Offers two radio buttons and turns the one checked at OK into a value of recordmain::Mp3Choice.
// Only btOk_click writes that variable, just before it accepts; rejecting leaves it untouched, so
// it must already hold "nothing chosen" when the dialog opens.
Mp3modeForm::Mp3modeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    const window_kit::WindowTable& table = window_kit::kMp3modeFormTable;
    recordmain::BuildRecorderForm(this, table);
    // A label that is not found as a QLabel is skipped.
    for (const char* name : {"lbFirm", "lbOption"})
        if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, 0))) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    by_word_ = new QRadioButton(QString::fromUtf8("固定模式"), this);
    by_word_->setObjectName("rbByWord");
    by_word_->setGeometry(20, 18, 200, 24);
    more_choice_ = new QRadioButton(QString::fromUtf8("自选模式"), this);
    more_choice_->setObjectName("rbMoreChoice");
    more_choice_->setGeometry(20, 116, 200, 24);
    // One button is checked from the start, and the two exclude each other as children of one
    // parent, so btOk_click needs to test only this one.
    by_word_->setChecked(true);

    interface_ = recordmain::LoadRecorderForm(this, "Mp3modeForm");
}

Mp3modeForm::~Mp3modeForm() = default;

void Mp3modeForm::btOk_click() {
    recordmain::Mp3Choice = by_word_->isChecked() ? recordmain::kOneMp3PerWord : recordmain::kFreeMp3Mode;
    accept();
}

void Mp3modeForm::btCancel_click() { reject(); }

void Mp3modeForm::paintEvent(QPaintEvent*) {
    recordmain::PaintRecorderForm(this, window_kit::kMp3modeFormTable);
}
