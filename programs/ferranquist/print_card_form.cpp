// The card print window.
#include "programs/ferranquist/print_card_form.h"

#include <optional>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include "common/system/desktop_open.h"
#include "learning-data/ferranquist/card_work_file.h"
#include "platform/files/files.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_sheets.h"
#include "programs/ferranquist/mainbas.h"
#include "programs/ferranquist/print_job.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr std::string_view kHelpPage = "kalvo7.chm::htmlsrc/PrintCards.htm";
constexpr QRect kListPlace{16, 96, 508, 304};
constexpr QRect kScrollPlace{524, 96, 20, 304};
constexpr QRect kStartPlace{92, 436, 50, 26};
constexpr QRect kEndPlace{238, 436, 50, 26};
constexpr int kLargeChange = 5;
// Taken off the second column while the width is still in twips, before the division to pixels.
constexpr int kMeaningColumnTrim = 60;  // twips

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

QLabel* Label(const QWidget* form, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, QString::fromLatin1(name), 0));
}

// The hourglass while a step runs, restored on every way out.
struct BusyPointer {
    // Qt keeps override cursors on a stack, so each one set here needs exactly one restore, which
    // the destructor gives.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

PrintCardForm::PrintCardForm(std::vector<CardWork::CardWord> words, std::function<void()> closed, QWidget* parent)
    : window_kit::SkinnedForm(window_kit::kPrintCardFormTable, parent),
      words_(std::move(words)),
      closed_(std::move(closed)) {
    setObjectName("PrintCardForm");
    // Qt deletes the window after an accepted close, so it must be created with new, and callers
    // must not keep its pointer beyond that. The deletion is deferred to the event loop, which
    // lets Print call close() and still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    comInterface::SetupForm(this, false);
    comFunctions::CenterForm(this);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "PrintCardForm");
    interface_->ConnectMouse();
    if (Mainbas::CardStyleChoice == 2) interface_->HideButton("btBackOnly");
    else interface_->ShowButton("btBackOnly");
    if (QLabel* title = Label(this, "lbFormTitle")) title->setFont(window_kit::look::CaptionFont(15, true));

    list_ = new QTreeWidget(this);
    list_->setObjectName("lsvWord");
    list_->setGeometry(kListPlace);
    list_->setRootIsDecorated(false);
    list_->setFont(window_kit::look::CaptionFont(13));
    list_->setUniformRowHeights(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setSectionsClickable(false);
    list_->setHeaderLabels({Screen("\xB5\xA5\xB4\xCA"), Screen("\xBD\xE2\xCA\xCD")});  // 单词, 解释
    const int width = kListPlace.width() * window_kit::kTwipsPerPixel;
    // The first column takes a third of the list, 508 / 3 = 169 whole pixels, and the second takes
    // the rest less the trim.
    list_->setColumnWidth(0, width / 3 / window_kit::kTwipsPerPixel);
    list_->setColumnWidth(1, (width - width / 3 - kMeaningColumnTrim) / window_kit::kTwipsPerPixel);

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("vsPage");
    scroll_->setGeometry(kScrollPlace);
    scroll_->setTracking(false);  // a drag changes the page when the thumb is let go
    start_ = new QLineEdit(QStringLiteral("1"), this);
    start_->setObjectName("teStartPageNo");
    start_->setGeometry(kStartPlace);
    end_ = new QLineEdit(this);
    end_->setObjectName("teEndPageNo");
    end_->setGeometry(kEndPlace);
    // The list and the two fields would otherwise use Home, End and the page keys themselves. The
    // filter hands these keys to PageKey first.
    for (QWidget* child : {static_cast<QWidget*>(list_), static_cast<QWidget*>(start_), static_cast<QWidget*>(end_)})
        child->installEventFilter(this);

    page_count_ = CardWork::PageCount(static_cast<int>(words_.size()));
    // Scroll values are 0-based pages, so three sheets give the range 0 to 2. The lower bound of 0
    // keeps the range valid when there are no words.
    scroll_->setRange(0, std::max(0, page_count_ - 1));
    scroll_->setPageStep(kLargeChange);
    scroll_->setValue(0);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { vsPage_Change(); });
    // With tracking off, sliderMoved still fires during a drag. It updates only the page label,
    // and the list waits for valueChanged.
    connect(scroll_, &QScrollBar::sliderMoved, this, [this](int value) { vsPage_Scroll(value); });
    // Together with the "1" in the start field this makes the whole set of sheets the default
    // print range.
    end_->setText(QString::number(page_count_));
    // The word total comes from the shared MarkedCount and not from words_, so the count must
    // already match the words handed over.
    if (QLabel* total = Label(this, "lbTotal"))
        total->setText(Screen(std::string(CardMessages::kPagesHead) + std::to_string(page_count_) +
                              std::string(CardMessages::kPagesMiddle) + std::to_string(Mainbas::MarkedCount) +
                              std::string(CardMessages::kPagesTail)));
    // The scroll bar already stands at 0 and sends no change signal, so the first page is filled
    // by hand.
    DisplayPage(0);
}

PrintCardForm::~PrintCardForm() = default;

std::string PrintCardForm::CurPageText() const {
    const QLabel* label = Label(this, "lbCurPageNo");
    return label ? platform::utf8_to_gbk(label->text().toStdString()) : std::string();
}

std::string PrintCardForm::TotalText() const {
    const QLabel* label = Label(this, "lbTotal");
    return label ? platform::utf8_to_gbk(label->text().toStdString()) : std::string();
}

bool PrintCardForm::BackOnlyShown() const {
    // isHidden looks at the button's own hidden state, so the answer also holds while the window
    // itself is not yet on screen. isVisible would be false then.
    const QWidget* button = interface_->GetButton("btBackOnly");
    return button && !button->isHidden();
}

void PrintCardForm::DisplayPage(int page) {
    list_->clear();
    for (int i = 1; i <= CardPrint::kCardsPerSheet; ++i) {
        // The page is 0-based and the card number 1-based. With 21 cards to a sheet, card 1 of
        // page 1 is word 1 * 21 + 1 - 1 = 21, the 22nd word. Numbering starts again at 1 on each
        // page.
        const std::size_t at = static_cast<std::size_t>(page) * CardPrint::kCardsPerSheet + i - 1;
        // The last sheet may be partly filled, and a page past the end just shows an empty list.
        if (at >= words_.size()) break;
        new QTreeWidgetItem(list_, {QString::number(i) + ". " + Screen(words_[at].word), Screen(words_[at].meaning)});
    }
    if (QLabel* label = Label(this, "lbCurPageNo"))
        label->setText(Screen(std::string(CardMessages::kPageHead) + std::to_string(page + 1) +
                              std::string(CardMessages::kPageTail)));
}

void PrintCardForm::vsPage_Change() {
    current_page_ = scroll_->value();
    // Turning a page also moves the start of the print range to that sheet. The end field stays,
    // so moving to page 3 of 5 sets up sheets 3 to 5.
    start_->setText(QString::number(current_page_ + 1));
    DisplayPage(current_page_);
}

// The current page and the start field are left alone during a drag; vsPage_Change sets them once
// the thumb is released.
void PrintCardForm::vsPage_Scroll(int value) {
    if (QLabel* label = Label(this, "lbCurPageNo"))
        label->setText(Screen(std::string(CardMessages::kPageHead) + std::to_string(value + 1) +
                              std::string(CardMessages::kPageTail)));
}

// The keys only move the scroll bar, and its change signal does the rest through vsPage_Change. At
// the first or last page the value does not change and nothing is redrawn, yet the key still
// counts as handled.
bool PrintCardForm::PageKey(int key) {
    switch (key) {
    case Qt::Key_PageUp: scroll_->setValue(std::max(0, current_page_ - 1)); return true;
    case Qt::Key_PageDown: scroll_->setValue(std::min(page_count_ - 1, current_page_ + 1)); return true;
    case Qt::Key_End: scroll_->setValue(page_count_ - 1); return true;
    case Qt::Key_Home: scroll_->setValue(0); return true;
    default: return false;
    }
}

// The window sees the page keys first, whichever control has the focus.
bool PrintCardForm::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the key here, so Home and End in the number fields turn pages and do
    // not move the text cursor.
    if (event->type() == QEvent::KeyPress && PageKey(static_cast<QKeyEvent*>(event)->key())) return true;
    return window_kit::SkinnedForm::eventFilter(watched, event);
}

void PrintCardForm::keyPressEvent(QKeyEvent* event) {
    if (!PageKey(event->key())) window_kit::SkinnedForm::keyPressEvent(event);
}

int PrintCardForm::GenRealCardFile(int style) {
    const CardWork::WorkFileResult outcome =
        CardWork::GenRealCardFile(words_, start_->text().toStdString(), end_->text().toStdString(), style,
                                  Mainbas::AppPath);
    // The message is shown here, which is why Print returns without a word of its own on a
    // negative result.
    if (!outcome.message.empty()) Mainbas::ShowMessage(outcome.message);
    // Print passes this count to the sheet printer, so the work file must be generated before each
    // print.
    cards_ = outcome.cards;
    return outcome.result;
}

void PrintCardForm::Print(bool fronts) {
    try {
        // The optional lets the hourglass be ended early, before a message or dialog, while an
        // early return or an exception still restores the pointer.
        std::optional<BusyPointer> busy(std::in_place);
        if (GenRealCardFile(Mainbas::CardStyleChoice) < 0) return;
        if (ferranquist::vcOpenCardWordTmp() != 0) {
            busy.reset();
            Mainbas::ShowMessage(CardMessages::kCardFileUnreadable);
            close();
            return;
        }
        busy.reset();  // the print dialog, when one shows, has the normal pointer
        std::unique_ptr<CardPrint::PrintSurface> surface = CardPrint::NewPrintJob(this, CardPrint::PrintKind::Cards);
        if (!surface) {  // the learner cancelled the print dialog
            // From the successful open onwards, every way out has to close the work file: this
            // one, the normal one below and the exception handler.
            ferranquist::vcCloseCardWordTmp();
            return;
        }
        busy.emplace();
        CardPrint::CardSheetPrinter sheets(*surface, Mainbas::CardStyleChoice, Mainbas::PaperChoice, cards_);
        const bool printed = fronts ? sheets.PrintCardFace() : sheets.PrintCardBack();
        // The print surface is destroyed before the work file is closed and the result is
        // announced. The sheet printer was built on this surface, so nothing may be printed
        // through it after this.
        surface.reset();
        ferranquist::vcCloseCardWordTmp();
        busy.reset();
        if (!printed) {
            Mainbas::ShowMessage(CardMessages::kPrinterFailed);
            close();
            return;
        }
        Mainbas::ShowMessage(fronts ? CardMessages::kFrontsPrinted : CardMessages::kBacksPrinted);
    } catch (const std::exception&) {
        // Leaving the try block has already destroyed the hourglass and the surface, so the
        // message appears under the normal pointer. The window stays open, unlike after a failed
        // print, and the learner can try again.
        ferranquist::vcCloseCardWordTmp();
        Mainbas::ShowMessage(CardMessages::kPrinterNotReady);
    }
}

void PrintCardForm::btPrint_click() { Print(true); }
void PrintCardForm::btBackOnly_Click() { Print(false); }
void PrintCardForm::btImportantHelp_click() { brambix::vcHtmlHelp(kHelpPage); }
void PrintCardForm::btExit_click() { close(); }

void PrintCardForm::closeEvent(QCloseEvent* event) {
    const std::string path = CardWork::WorkFilePath(Mainbas::AppPath);
    std::error_code error;
    // A failed deletion is ignored, so a leftover file does not keep the window from closing.
    if (!path.empty() && platform::is_regular_file(path)) platform::delete_regular_file(path, error);
    comInterface::ReleaseForm(this);
    event->accept();
    // The callback is taken out of the member before it runs, so a second close event cannot run
    // it again.
    if (closed_) std::exchange(closed_, nullptr)();
}
