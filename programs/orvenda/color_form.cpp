/*
 * Lets the user try colour pairs on a sample label before the strip takes one. The row number in
 * the list is the pair number, used alike for the preview, the stored setting and the strip.
 * Moving through the list recolours the sample alone, so Cancel has nothing to undo.
 */
#include "programs/orvenda/color_form.h"

#include <QLabel>
#include <QListWidget>

#include "common/windows/qt_canvas.h"
#include "learning-data/caddock/strip/strip_drawing.h"
#include "programs/common/functions.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/strip_dialog_rules.h"
#include "programs/orvenda/strip_state.h"
#include "window-kit/tables/skin_tables.h"

ColorForm::ColorForm(OvBrowseForm& strip, QWidget* parent)
    : StripDialog(window_kit::kColorFormTable, parent), strip_(strip) {
    ColorList = PlaceOwn(new QListWidget(this), "ColorList");
    QFont list_font(QStringLiteral("Arial"));
    list_font.setPointSize(12);
    ColorList->setFont(list_font);
    for (const char* name : StripDialogRules::ColourPairNames()) ColorList->addItem(QString::fromUtf8(name));
    lbSample = PlaceOwn(new QLabel(Screen(OvMessages::kColourSample), this), "lbSample");
    lbSample->setFrameShape(QFrame::Box);
    // A plain label does not paint its palette's Window colour unless told to fill its background.
    lbSample->setAutoFillBackground(true);
    lbSample->setAlignment(Qt::AlignCenter);
    QFont sample_font(Screen(OvMessages::kDefaultFontName));
    sample_font.setPointSize(12);
    lbSample->setFont(sample_font);
    const int pair = Strip().ColorPair;
    // A stored number outside the list selects no row here, but is still passed to ShowPair.
    if (pair >= 0 && pair < ColorList->count()) ColorList->setCurrentRow(pair);
    ShowPair(pair);
    // Connected after the first selection, which therefore does not run the slot; ShowPair has
    // already coloured the sample.
    connect(ColorList, &QListWidget::currentRowChanged, this, &ColorForm::ColorList_click);
    comFunctions::CenterForm(this);
}

void ColorForm::ShowPair(int pair) {
    QPalette palette = lbSample->palette();
    palette.setColor(QPalette::Window, brambix::QtCanvas::qt_colour(caddock::vcGetFingerBackColor(pair)));
    palette.setColor(QPalette::WindowText, brambix::QtCanvas::qt_colour(caddock::vcGetFingerForeColor(pair)));
    lbSample->setPalette(palette);
}

void ColorForm::ColorList_click() { ShowPair(ColorList->currentRow()); }

void ColorForm::btOk_click() {
    const int pair = ColorList->currentRow();
    // Without a current row the number is -1: the setting and the strip keep their colours, and
    // the dialog still closes as accepted.
    if (pair >= 0) {
        Strip().ColorPair = pair;
        strip_.TakeColourPair(pair);
    }
    accept();
}

void ColorForm::btCancel_click() { reject(); }
