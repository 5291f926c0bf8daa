/*
 * Offers a lowest and a highest degree in two lists and hands both to
 * StripDialogRules::TakeDegreeRange on OK. The lists open on the range now held in Strip(). Only a
 * Taken answer repaints the strip, refreshes its tooltip and closes the dialog; the other two
 * answers notify and leave it open for another try.
 */
#include "programs/orvenda/ov_degree_form.h"

#include <algorithm>

#include <QComboBox>
#include <QWidget>

#include "platform/notify/notify.h"
#include "programs/common/form_setup.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/strip_dialog_rules.h"
#include "programs/orvenda/strip_state.h"
#include "window-kit/tables/skin_tables.h"

namespace {
constexpr int kHighestDegree = 5;
}

OvDegreeForm::OvDegreeForm(OvBrowseForm& strip, QWidget* parent)
    : StripDialog(window_kit::kOvDegreeFormTable, parent), strip_(strip) {
    cbMin = PlaceOwn(new QComboBox(this), "cbMin");
    cbMax = PlaceOwn(new QComboBox(this), "cbMax");
    // Degrees are added in order from 0, so a row's index is its degree; btOk_click passes
    // currentIndex() on and relies on this.
    for (QComboBox* list : {cbMin, cbMax})
        for (int degree = 0; degree <= kHighestDegree; ++degree) list->addItem(QString::number(degree));
    // A value outside the list is pulled to its nearer end, 7 to 5 for example, since an index
    // without a row would leave the box blank.
    cbMin->setCurrentIndex(std::clamp(Strip().DegreeMin, 0, kHighestDegree));
    cbMax->setCurrentIndex(std::clamp(Strip().DegreeMax, 0, kHighestDegree));
}

void OvDegreeForm::btOk_click() {
    switch (StripDialogRules::TakeDegreeRange(cbMin->currentIndex(), cbMax->currentIndex())) {
    case StripDialogRules::DegreeAnswer::Reversed:
        platform::notify(comInterface::DialogCaption(), std::string(OvMessages::kReversedRange),
                         platform::NoticeIcon::None);
        return;
    case StripDialogRules::DegreeAnswer::NoWords:
        platform::notify(comInterface::DialogCaption(), std::string(OvMessages::kNoWordsInRange),
                         platform::NoticeIcon::None);
        return;
    case StripDialogRules::DegreeAnswer::Taken:
        // Empty until the next word is shown.
        strip_.piBrowse->repaint();
        strip_.RefreshTooltip();
        accept();
        return;
    }
}

void OvDegreeForm::btCancel_click() { reject(); }
