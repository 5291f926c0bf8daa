/*
 * Connects four degree lists and an auto-hide check box to a DegreePanel, which holds the ranges
 * and decides the outcome, while the review session counts the words. A selection change goes from
 * a list's signal to MainRangeChanged or TmpRangeChanged, through the panel to the session, and
 * comes back to Show as an outcome that updates the label, the review window and the close timer.
 * The busy flag has to be set around selections made by code, because Qt emits currentIndexChanged
 * for those too.
 */
#include "programs/kalvo/review/degree_form.h"

#include <QComboBox>
#include <QLabel>

#include "programs/common/form_setup.h"
#include "programs/common/message_box_form.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr const char* kAutoHide = "AutoHide";
constexpr const char* kAutoHideKey = "DegreeAutoHide";
constexpr int kCloseDelayMs = 100;
// Indexed by the List enum, so the order must match kDegreeMin, kDegreeMax, kTmpMin, kTmpMax.
constexpr const char* kListNames[] = {"lsDegreeMin", "lsDegreeMax", "lsTmpMin", "lsTmpMax"};

}  // namespace

DegreeForm::DegreeForm(ReviewForm& review, QWidget* parent)
    : ReviewDialog(window_kit::kDegreeFormTable, parent), review_(review) {
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString& tag, bool ticked) {
        if (tag == kAutoHide) SaveAutoHide(ticked);
    });
    for (int list = kDegreeMin; list <= kTmpMax; ++list) {
        auto* box = PlaceOwn(new QComboBox(this), kListNames[list]);
        // Items run from 0 in steps of one, so an item's index is its degree; Selected and
        // SetSelected rely on that. The first item added moves the index from -1 to 0, which
        // filters nothing because the signal is connected only below.
        for (int degree = 0; degree <= review::kMaxDegree; ++degree) box->addItem(QString::number(degree));
        lists_[static_cast<std::size_t>(list)] = box;
        const bool main = list == kDegreeMin || list == kDegreeMax;
        connect(box, &QComboBox::currentIndexChanged, this, [this, main] {
            if (main)
                MainRangeChanged();
            else
                TmpRangeChanged();
        });
    }
    checkboxes_->SelectButton(kAutoHide,
                              comNumbers::ReadAsNumber(cmKalvoCommon::GetUserSetting(kAutoHideKey, "0")) != 0 ? 1 : 0);
    timerClose_.setSingleShot(true);
    timerClose_.setInterval(kCloseDelayMs);
    connect(&timerClose_, &QTimer::timeout, this, [this] {
        // The ranges may have lost their words since the timer started.
        if (panel_.CanClose()) accept();
    });
}

// Defined here because unique_ptr needs the complete CCheckboxGroup to delete it, and the header
// only declares that class.
DegreeForm::~DegreeForm() { checkboxes_.reset(); }

void DegreeForm::Init(const review::DegreeFilter& current, int words_in_range) {
    // Without the flag each of the four selections could start a filter on ranges that are only
    // partly set.
    panel_.SetBusy(true);
    SetSelected(kDegreeMin, current.min_degree);
    SetSelected(kDegreeMax, current.max_degree);
    SetSelected(kTmpMin, current.min_tmp);
    SetSelected(kTmpMax, current.max_tmp);
    panel_.Init(current, words_in_range);
    SetLabelText("lbWordsInRange", 0, Screen(panel_.CountLine()));
    panel_.SetBusy(false);
}

int DegreeForm::Selected(List list) const { return lists_[list]->currentIndex(); }

void DegreeForm::SetSelected(List list, int degree) { lists_[list]->setCurrentIndex(degree); }

QString DegreeForm::CountLine() const {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbWordsInRange", 0));
    return label ? label->text() : QString();
}

bool DegreeForm::AutoHideTicked() const { return checkboxes_->IsSelected(kAutoHide); }

void DegreeForm::ToggleAutoHide() { SaveAutoHide(checkboxes_->ChangeSelection(kAutoHide)); }

void DegreeForm::SaveAutoHide(bool ticked) { cmKalvoCommon::SaveUserSetting(kAutoHideKey, ticked ? "-1" : "0"); }

void DegreeForm::MainRangeChanged() {
    if (panel_.Busy()) return;
    // The flag keeps the two resets from filtering, so one choice costs one SelectWords call
    // instead of up to three. It must be cleared again before MainRangeChosen, which answers
    // Ignored while it is set.
    panel_.SetBusy(true);
    SetSelected(kTmpMin, 0);
    SetSelected(kTmpMax, review::kMaxDegree);
    panel_.SetBusy(false);
    Show(panel_.MainRangeChosen(Selected(kDegreeMin), Selected(kDegreeMax), [this](const review::DegreeFilter& f) {
        return review_.Session().SelectWords(f.min_degree, f.max_degree, f.min_tmp, f.max_tmp);
    }));
}

void DegreeForm::TmpRangeChanged() {
    if (panel_.Busy()) return;
    Show(panel_.TmpRangeChosen(Selected(kTmpMin), Selected(kTmpMax), [this](const review::DegreeFilter& f) {
        return review_.Session().SelectWords(f.min_degree, f.max_degree, f.min_tmp, f.max_tmp);
    }));
}

void DegreeForm::Show(review::DegreePanel::Outcome outcome) {
    if (outcome == review::DegreePanel::Outcome::Ignored) return;
    SetLabelText("lbWordsInRange", 0, Screen(panel_.CountLine()));
    if (outcome == review::DegreePanel::Outcome::NoWords) {
        timerClose_.stop();  // the review window keeps its page and the panel stays
        return;
    }
    review_.DisplayReviewPage();
    // Starting a running QTimer restarts it, so the delay counts from the latest choice.
    if (AutoHideTicked()) timerClose_.start();
}

void DegreeForm::btClose_click() { reject(); }
void DegreeForm::btWinClose_click() { reject(); }

void DegreeForm::reject() {
    if (!panel_.CanClose()) {
        comInterface::ShowMessageBox(ReviewMessages::kCannotCloseEmpty, lgMsgBoxForm::kOkOnly);
        return;
    }
    ReviewDialog::reject();
}
