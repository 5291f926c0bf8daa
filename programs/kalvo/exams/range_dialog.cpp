/*
 * Gives set-up dialogs their shared word range controls and connects them to an exams::WordRange,
 * which holds the rules. A derived class calls PlaceRangeControls first and OpenRange second; user
 * actions then go to the range object, and its hooks bring back degrees, texts and messages.
 */
#include "programs/kalvo/exams/range_dialog.h"

#include <QComboBox>
#include <QLabel>

#include "platform/notify/notify.h"
#include "programs/common/form_setup.h"
#include "programs/kalvo/core/globals.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"

WordRangeDialog::WordRangeDialog(const window_kit::WindowTable& table, QWidget* parent) : ReviewDialog(table, parent) {}

WordRangeDialog::~WordRangeDialog() = default;

// The two selector buttons share one place, and only the one that suits the book is shown.
void WordRangeDialog::PlaceRangeControls() {
    Interface()->OverlapButton("btSelectGroup", "btSelectUnit");
    Interface()->HideButton(KalvoGlobals::BookHasUnits ? "btSelectGroup" : "btSelectUnit");
    Interface()->ShowButton(KalvoGlobals::BookHasUnits ? "btSelectUnit" : "btSelectGroup");

    cbMin_ = PlaceOwn(new QComboBox(this), "cbMin");
    cbMax_ = PlaceOwn(new QComboBox(this), "cbMax");
    // The items run from 0 to 5 in order, so a box's index is also its degree.
    for (int degree = 0; degree <= 5; ++degree) {
        cbMin_->addItem(QString::number(degree));
        cbMax_->addItem(QString::number(degree));
    }
    // Connected after filling: the first addItem changes the current index, and the handler would
    // then use range_ before OpenRange has created it.
    connect(cbMin_, &QComboBox::currentIndexChanged, this, [this] { DegreeBoxChanged(); });
    connect(cbMax_, &QComboBox::currentIndexChanged, this, [this] { DegreeBoxChanged(); });
}

bool WordRangeDialog::OpenRange(exams::RangeUser user, const exams::RangeGlobals& globals,
                                RunSelectorFunction run_selector) {
    exams::RangeHooks hooks;
    hooks.notify = [](const std::string& message) {
        platform::notify({comInterface::NormalCaption(), message, platform::NoticeIcon::None,
                          platform::NoticeButtons::Ok});
    };
    hooks.run_selector = std::move(run_selector);
    hooks.show_degrees = [this](int low, int high) {
        // Setting the boxes from code fires the same signal as a user's choice. With low 2 and
        // high 4, the first call would otherwise report 2 together with the old high degree.
        setting_degrees_ = true;
        cbMin_->setCurrentIndex(low);
        cbMax_->setCurrentIndex(high);
        setting_degrees_ = false;
    };
    // Goes through the virtual ShowTexts, so a derived dialog can fill further labels.
    hooks.show_texts = [this](const exams::RangeTexts& texts) { ShowTexts(texts); };
    range_ = std::make_unique<exams::WordRange>(
        user, globals,
        exams::RangeBook{KalvoGlobals::CurBook, KalvoGlobals::CurBookTitle, KalvoGlobals::IsNotebook != 0,
                         KalvoGlobals::BookHasUnits != 0},
        hooks);
    SetLabelText("lbCurBook", 0, Screen(KalvoGlobals::CurBookTitle));
    // The result is kept as well as returned, because a derived constructor that calls this has no
    // other way to tell its caller.
    ready_ = range_->Open();
    return ready_;
}

QString WordRangeDialog::LabelText(const char* name) const {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, 0));
    return label ? label->text() : QString();
}

void WordRangeDialog::ShowTexts(const exams::RangeTexts& texts) {
    SetLabelText("lbCurBook", 0, Screen(texts.cur_book));
    SetLabelText("lbRange", 0, Screen(texts.range));
    SetLabelText("lbTotal", 0, Screen(texts.total));
}

void WordRangeDialog::DegreeBoxChanged() {
    if (setting_degrees_) return;
    range_->DegreeBoxesChanged(cbMin_->currentIndex(), cbMax_->currentIndex());
}

// These three need range_, so OpenRange must have run before the buttons can be used.
void WordRangeDialog::btSelectDate_Click() { range_->btSelectDate_Click(); }
void WordRangeDialog::btSelectGroup_Click() { range_->btSelectGroup_Click(); }
void WordRangeDialog::btSelectUnit_click() { range_->btSelectUnit_click(); }
