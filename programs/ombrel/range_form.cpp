/*
 * Lets the user pick a search range and carries the choice into the program's own range variable.
 * The constructor asks dicrange::Open which choices to enable and which to select; search and OK
 * then both go through ChangeWildSearchRange, which writes its answer to current_range_. That
 * member and target_ are references, so both objects must outlive the dialog.
 */
#include "programs/ombrel/range_form.h"

#include <QPainter>

#include "programs/common/form_setup.h"
#include "programs/ombrel/dic_main.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

const window_kit::WindowTable& Table() { return window_kit::kDicRangeFormTable; }
constexpr const char* kRangeArray = "ImgOpRange";

}  // namespace

RangeForm::RangeForm(dicrange::RangeTarget& target, int& current_range, int history_kind, int left,
                     std::function<void()> re_search, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      target_(target),
      current_range_(current_range),
      re_search_(std::move(re_search)) {
    // 1. A skinned dialog; the ten choices one group.
    setObjectName(QString::fromLatin1(Table().folder));
    setFixedSize(Table().width, Table().height);
    setMouseTracking(true);
    window_kit::BuildControls(this, Table());
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, Table().folder);
    interface_->ConnectMouse();
    ranges_ = std::make_unique<window_kit::CRadioGroup>();
    ranges_->AddRadioButtons(this, QString::fromLatin1(kRangeArray));
    ranges_->InitInterface(Table().folder);
    ranges_->ConnectMouse();

    // 2, 3. Only the lists that exist can be chosen; the current one, else range 0.
    const dicrange::Opening opening = dicrange::Open(target_, current_range_, history_kind);
    for (int range = 0; range < dicrange::kRangeCount; ++range) {
        const QString tag = QString::number(range);
        const bool enabled = opening.enabled[static_cast<std::size_t>(range)];
        ranges_->EnableButton(tag, enabled);
        // A disabled choice takes no press on its label either.
        if (QWidget* label = ranges_->GetLabel(tag)) label->setEnabled(enabled);
    }
    // With current range 4 and its list missing, this selects 0, even if list 0 is missing too.
    // Applying that choice then leaves the range at 4.
    ranges_->SelectButton(QString::number(opening.selected));
    // 4. Beside the main window's result list.
    if (left >= 0) move(left, y());
    // 5, 6.
    DICMAIN::DialogOpen = -1;
    interface_->EnableButton(QStringLiteral("btSearch"), opening.search_enabled);
}

// The two helpers are reset by hand because members would otherwise be destroyed only after this
// body, and so after ReleaseForm.
RangeForm::~RangeForm() {
    DICMAIN::DialogOpen = 0;
    ranges_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

// A tag that is no number makes toInt answer 0, which is also a real range; the flag keeps the two
// apart and gives -1.
int RangeForm::Selected() const {
    bool number = false;
    const int range = ranges_->GetSelectedTag().toInt(&number);
    return number && ranges_->GetSelectedIdx() >= 0 ? range : -1;
}

bool RangeForm::SearchEnabled() const {
    const window_kit::PictureControl* search = interface_->GetButton(QStringLiteral("btSearch"));
    return search && search->isEnabled();
}

// An unknown range finds no button and a disabled one is refused, so neither changes the
// selection.
void RangeForm::PressRange(int range) {
    const window_kit::PictureControl* choice = ranges_->GetButton(QString::number(range));
    if (choice && choice->isEnabled()) ranges_->SelectButton(QString::number(range));
}

void RangeForm::ChangeWildSearchRange() {
    current_range_ = dicrange::ChangeWildSearchRange(target_, Selected(), current_range_);
}

// The range is applied first, so that the repeated search already runs in the new list. An empty
// re_search_ is skipped, since calling it would throw.
void RangeForm::btSearch_click() {
    ChangeWildSearchRange();
    if (re_search_) re_search_();
}

void RangeForm::btOk_click() {
    ChangeWildSearchRange();
    accept();
}

void RangeForm::btCancel_click() { reject(); }
void RangeForm::btWinClose_click() { reject(); }

void RangeForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), Table().heading, Table().controls);
}
